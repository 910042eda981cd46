#include "engine/audio/openal_library.h"

#include <dlfcn.h>

namespace engine {

namespace {

struct LoadedLibrary {
    OpenAlApi api;
    std::string error; ///< empty when every entry point was found
};

LoadedLibrary Load() {
    LoadedLibrary out;
    // Never closed: the library's mixer threads may outlive any one backend.
    void* library = dlopen("libopenal.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        out.error = std::string("the OpenAL library cannot be loaded: ") + (why ? why : "unknown");
        return out;
    }
#define MOTOWAY_OPENAL_RESOLVE(type, name)                                                         \
    out.api.name = reinterpret_cast<type>(dlsym(library, #name));                                  \
    if (!out.api.name && out.error.empty()) out.error = "the OpenAL library has no " #name;
    MOTOWAY_OPENAL_FUNCTIONS(MOTOWAY_OPENAL_RESOLVE)
#undef MOTOWAY_OPENAL_RESOLVE
    return out;
}

} // namespace

const OpenAlApi* LoadOpenAl(std::string* whyNot) {
    static const LoadedLibrary loaded = Load();
    if (!loaded.error.empty()) {
        if (whyNot) *whyNot = loaded.error;
        return nullptr;
    }
    return &loaded.api;
}

} // namespace engine
