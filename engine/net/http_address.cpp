#include "engine/net/http_address.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>

#include "engine/net/http_client.h"

namespace engine {
namespace {

/// `prefix` is in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
               return std::tolower(static_cast<unsigned char>(c)) == lower;
           });
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && StartsWithNoCase(a, b);
}

/// A part of a parsed URL, or nothing when the URL has no such part.
bool GetPart(const CurlApi& curl, CURLU* url, CURLUPart part, std::string& out) {
    char* text = nullptr;
    if (curl.url_get(url, part, &text, 0) != CURLUE_OK) return false;
    out = text;
    curl.free(text);
    return true;
}

/// 127.0.0.0/8, ::1 or localhost, as libcurl's parser left the host (IPv4 in dotted form,
/// IPv6 in brackets).
bool IsLoopbackHost(std::string_view host) {
    if (EqualsNoCase(host, "localhost")) return true;
    std::string bare(host);
    if (bare.size() > 2 && bare.front() == '[' && bare.back() == ']') {
        bare = bare.substr(1, bare.size() - 2);
        in6_addr v6{};
        return inet_pton(AF_INET6, bare.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
    }
    in_addr v4{};
    return inet_pton(AF_INET, bare.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

AllowedHttpAddress Refuse(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return {};
}

} // namespace

AllowedHttpAddress ParseAllowedHttpAddress(std::string_view url, std::string* why) {
    if (url.empty()) return Refuse(why, "the address is empty");
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f)
            return Refuse(why, "the address holds a space or a control character");
        if (byte >= 0x80) return Refuse(why, "the address is not plain ASCII");
    }
    const bool https = StartsWithNoCase(url, "https://");
    if (!https && !StartsWithNoCase(url, "http://"))
        return Refuse(why, "only http:// and https:// addresses are allowed");
    // libcurl reads "https:///x" as the host "x"; an address without an authority names no host.
    const std::size_t authority = https ? 8 : 7;
    if (url.size() == authority || std::string_view("/?#").find(url[authority]) != url.npos)
        return Refuse(why, "the address has no host");

    std::string noLibrary;
    const CurlApi* curl = LoadCurl(&noLibrary);
    if (!curl) return Refuse(why, "the address cannot be checked: " + noLibrary);
    CurlUrl parsed(curl->url());
    if (!parsed) return Refuse(why, "out of memory");
    const std::string text(url);
    if (CURLUcode rc = curl->url_set(parsed.get(), CURLUPART_URL, text.c_str(), 0); rc != CURLUE_OK)
        return Refuse(why, std::string("the address does not parse: ") + curl->url_strerror(rc));

    std::string part;
    if (GetPart(*curl, parsed.get(), CURLUPART_USER, part) ||
        GetPart(*curl, parsed.get(), CURLUPART_PASSWORD, part))
        return Refuse(why, "the address carries user information");
    if (!GetPart(*curl, parsed.get(), CURLUPART_HOST, part) || part.empty())
        return Refuse(why, "the address has no host");
    if (!https) {
        std::string zone;
        if (GetPart(*curl, parsed.get(), CURLUPART_ZONEID, zone) || !IsLoopbackHost(part))
            return Refuse(why, "plain http:// is allowed to a loopback host only");
    }
    return {std::move(parsed), https};
}

std::string AddressForLog(std::string_view url) {
    std::string shown(url.substr(0, 200));
    if (const std::size_t start = shown.find("://"); start != std::string::npos) {
        const std::size_t host = start + 3;
        const std::size_t end = std::min(shown.find_first_of("/?#", host), shown.size());
        if (const std::size_t at = shown.rfind('@', end); at != std::string::npos && at >= host)
            shown.replace(host, at + 1 - host, "***@");
    }
    for (char& c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) c = '?';
    }
    return shown;
}

bool IsAllowedHttpAddress(std::string_view url, std::string* why) {
    return ParseAllowedHttpAddress(url, why).url != nullptr;
}

} // namespace engine
