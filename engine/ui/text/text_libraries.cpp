/*
 * Fills the function table by name from four shared libraries, once per process, and hands out its
 * address or the reason why there is none.
 */
#include "engine/ui/text/text_libraries.h"

#include "engine/core/log.h"
#include "engine/platform/shared_library.h"

namespace engine {

namespace {

LoadedTable<TextLibraries> Load() {
    LoadedTable<TextLibraries> out;
    SharedLibrary harfbuzz("HarfBuzz", {"libharfbuzz.so.0"});
    SharedLibrary freetype("FreeType", {"libfreetype.so.6"});
    SharedLibrary fontconfig("fontconfig", {"libfontconfig.so.1"});
    SharedLibrary fribidi("FriBidi", {"libfribidi.so.0"});
    SharedLibrary* from = nullptr;
// Each list expands to one Resolve per name, against the library that from points to at that
// moment.
#define MOTOWAY_TEXT_RESOLVE(name) from->Resolve(out.api.name, #name);
    from = &harfbuzz;
    MOTOWAY_HARFBUZZ_FUNCTIONS(MOTOWAY_TEXT_RESOLVE)
    from = &freetype;
    MOTOWAY_FREETYPE_FUNCTIONS(MOTOWAY_TEXT_RESOLVE)
    from = &fontconfig;
    MOTOWAY_FONTCONFIG_FUNCTIONS(MOTOWAY_TEXT_RESOLVE)
    from = &fribidi;
    MOTOWAY_FRIBIDI_FUNCTIONS(MOTOWAY_TEXT_RESOLVE)
#undef MOTOWAY_TEXT_RESOLVE
    for (const SharedLibrary* library : {&harfbuzz, &freetype, &fontconfig, &fribidi}) {
        if (library->error().empty()) continue;
        out.error = library->error();
        Log::Error("text: {}; no text will show", out.error);
        break;
    }
    return out;
}

} // namespace

const TextLibraries* LoadTextLibraries(std::string* whyNot) {
    // A local static is initialised once even with several threads, and a failed load is kept too,
    // so later calls do not retry.
    static const LoadedTable<TextLibraries> loaded = Load();
    return loaded.Get(whyNot);
}

} // namespace engine
