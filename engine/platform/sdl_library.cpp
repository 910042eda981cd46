/*
 * Resolves the X-macro list into one table in a function-local static, so a failed load is
 * remembered as well and not tried again.
 */
#include "engine/platform/sdl_library.h"

#include "engine/core/assert.h"
#include "engine/platform/shared_library.h"

namespace engine {

namespace {

LoadedTable<SdlApi> Load() {
    LoadedTable<SdlApi> out;
    SharedLibrary library("SDL2", {"libSDL2-2.0.so.0"});
#define MOTOWAY_SDL_RESOLVE(name) library.Resolve(out.api.name, #name);
    MOTOWAY_SDL_FUNCTIONS(MOTOWAY_SDL_RESOLVE)
#undef MOTOWAY_SDL_RESOLVE
    out.error = library.error();
    // The handle stays open after `library` goes, so the copied pointers remain valid.
    return out;
}

const LoadedTable<SdlApi>& Loaded() {
    static const LoadedTable<SdlApi> loaded = Load();
    return loaded;
}

} // namespace

const SdlApi* LoadSdl(std::string* whyNot) {
    return Loaded().Get(whyNot);
}

const SdlApi& Sdl() {
    const SdlApi* api = LoadSdl();
    MW_ASSERT(api != nullptr, "SDL is used before a window or its input loaded it");
    return *api;
}

} // namespace engine
