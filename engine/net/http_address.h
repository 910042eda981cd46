#pragma once
// The check behind IsAllowedHttpAddress, done with libcurl's own URL parser so that the address
// a send goes to is exactly the one that was checked: the parsed form is handed to the transfer.
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/curl_library.h"

namespace engine {

/// A parsed URL exists only once libcurl is loaded, so the deleter can take the table as given.
struct CurlUrlDeleter {
    void operator()(CURLU* url) const { LoadCurl()->url_cleanup(url); }
};
using CurlUrl = std::unique_ptr<CURLU, CurlUrlDeleter>;

struct AllowedHttpAddress {
    CurlUrl url;        ///< null when the address was refused
    bool https = false; ///< else plain http to a loopback host
};

/// The parsed address when IsAllowedHttpAddress accepts `url`; else an empty url and `why`.
/// Loads libcurl unless the address is refused before it comes to parsing.
AllowedHttpAddress ParseAllowedHttpAddress(std::string_view url, std::string* why);

/// `url` fit for a log line: without user information (a password must not reach the log),
/// control characters shown as '?', and at most 200 characters.
std::string AddressForLog(std::string_view url);

} // namespace engine
