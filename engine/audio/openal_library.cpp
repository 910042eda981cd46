/*
 * Fills the table of OpenAL function pointers by name, with one Resolve call for each entry of the
 * header's function list.
 */
#include "engine/audio/openal_library.h"

#include "engine/platform/shared_library.h"

namespace engine {

namespace {

LoadedTable<OpenAlApi> Load() {
    LoadedTable<OpenAlApi> out;
    SharedLibrary library("OpenAL", {"libopenal.so.1"});
#define MOTOWAY_OPENAL_RESOLVE(type, name) library.Resolve(out.api.name, #name);
    MOTOWAY_OPENAL_FUNCTIONS(MOTOWAY_OPENAL_RESOLVE)
#undef MOTOWAY_OPENAL_RESOLVE
    out.error = library.error();
    return out;
}

} // namespace

const OpenAlApi* LoadOpenAl(std::string* whyNot) {
    // The static keeps a failed load as well, so later calls give the first outcome without trying
    // again.
    static const LoadedTable<OpenAlApi> loaded = Load();
    return loaded.Get(whyNot);
}

} // namespace engine
