#pragma once
// libcurl's entry points, loaded from its shared library the first time an address is checked or
// a send is made. A run that sends nothing never maps libcurl and the thirty-odd libraries behind
// it (TLS, name lookup, compression), which was a measurable share of the game's start.
//
// Members drop the "curl_" prefix: libcurl's header defines curl_easy_setopt and its kin as
// function-like macros (argument type checks under GCC), and a member of the same name would be
// expanded at each call.
#include <string>

#include <curl/curl.h>

namespace engine {

#define MOTOWAY_CURL_FUNCTIONS(X)                                                                  \
    X(global_init)                                                                                 \
    X(free)                                                                                        \
    X(slist_append)                                                                                \
    X(slist_free_all)                                                                              \
    X(easy_init)                                                                                   \
    X(easy_cleanup)                                                                                \
    X(easy_setopt)                                                                                 \
    X(easy_getinfo)                                                                                \
    X(easy_strerror)                                                                               \
    X(multi_init)                                                                                  \
    X(multi_cleanup)                                                                               \
    X(multi_add_handle)                                                                            \
    X(multi_remove_handle)                                                                         \
    X(multi_perform)                                                                               \
    X(multi_poll)                                                                                  \
    X(multi_wakeup)                                                                                \
    X(multi_info_read)                                                                             \
    X(multi_strerror)                                                                              \
    X(url)                                                                                         \
    X(url_cleanup)                                                                                 \
    X(url_set)                                                                                     \
    X(url_get)                                                                                     \
    X(url_strerror)

/// The libcurl functions the engine calls, each named without its "curl_" prefix.
struct CurlApi {
#define MOTOWAY_CURL_MEMBER(name) decltype(&::curl_##name) name = nullptr;
    MOTOWAY_CURL_FUNCTIONS(MOTOWAY_CURL_MEMBER)
#undef MOTOWAY_CURL_MEMBER
};

/// The library's entry points, loaded on the first call and kept for the life of the process;
/// nullptr (with the reason in `whyNot`) when the library or one of them is missing.
const CurlApi* LoadCurl(std::string* whyNot = nullptr);

} // namespace engine
