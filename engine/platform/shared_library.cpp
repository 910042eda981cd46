/*
 * Tries a library's sonames in order and looks up entry points in the one that loads, keeping the
 * first failure as text.
 */
#include "engine/platform/shared_library.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* what, std::initializer_list<const char*> sonames)
    : m_what(what) {
    std::string tried;
    for (const char* soname : sonames) {
        m_handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
        if (m_handle) return;
        const char* why = dlerror();
        tried += (tried.empty() ? "" : "; ") + std::string(why ? why : soname);
    }
    m_error = "the " + m_what + " library cannot be loaded: " + tried;
}

void* SharedLibrary::Find(const char* name) {
    // The constructor has already recorded why nothing is open.
    if (!m_handle) return nullptr;
    dlerror(); // a stale message must not be taken for this look-up's
    void* address = dlsym(m_handle, name);
    // Later misses still return nullptr but leave the first message.
    if (!address && m_error.empty()) m_error = "the " + m_what + " library has no " + name;
    return address;
}

} // namespace engine
