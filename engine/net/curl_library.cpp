#include "engine/net/curl_library.h"

#include "engine/platform/shared_library.h"

namespace engine {

namespace {

LoadedTable<CurlApi> Load() {
    LoadedTable<CurlApi> out;
    // Debian's libcurl4 and libcurl3-gnutls have the same interface; either will do.
    SharedLibrary library("libcurl", {"libcurl.so.4", "libcurl-gnutls.so.4"});
#define MOTOWAY_CURL_RESOLVE(name) library.Resolve(out.api.name, "curl_" #name);
    MOTOWAY_CURL_FUNCTIONS(MOTOWAY_CURL_RESOLVE)
#undef MOTOWAY_CURL_RESOLVE
    out.error = library.error();
    return out;
}

} // namespace

const CurlApi* LoadCurl(std::string* whyNot) {
    static const LoadedTable<CurlApi> loaded = Load();
    return loaded.Get(whyNot);
}

} // namespace engine
