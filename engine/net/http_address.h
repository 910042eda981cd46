#pragma once
// The check behind IsAllowedHttpAddress, done with libcurl's own URL parser so that the address
// a send goes to is exactly the one that was checked: the parsed form is handed to the transfer.
#include <memory>
#include <string>
#include <string_view>

#include <curl/curl.h>

namespace engine {

struct CurlUrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using CurlUrl = std::unique_ptr<CURLU, CurlUrlDeleter>;

struct AllowedHttpAddress {
    CurlUrl url;        ///< null when the address was refused
    bool https = false; ///< else plain http to a loopback host
};

/// The parsed address when IsAllowedHttpAddress accepts `url`; else an empty url and `why`.
AllowedHttpAddress ParseAllowedHttpAddress(std::string_view url, std::string* why);

/// `url` fit for a log line: without user information (a password must not reach the log),
/// control characters shown as '?', and at most 200 characters.
std::string AddressForLog(std::string_view url);

} // namespace engine
