/*
 * Tells whether the machine has a default route by scanning the kernel's two route tables as text.
 * Each table is read whole, cut into lines and then into fields, and a test looks at one line's
 * fields at a time until one matches. The IPv6 table is read only when the IPv4 one holds no
 * match. Nothing is kept between calls, so each question reads afresh.
 */
#include "engine/platform/network_reachability.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace engine {

namespace {

// Route flags from the kernel's route.h.
constexpr unsigned kRouteUp = 0x0001;
constexpr unsigned kRouteReject = 0x0200;

// The views point into `line`, so they last only as long as its text. A run of blanks counts as
// one separator, so no field is empty.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
        const std::size_t begin = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t')
            ++at;
        if (at > begin) out.push_back(line.substr(begin, at - begin));
    }
    return out;
}

// The last line needs no newline. A blank line reaches `matches` as an empty list, so a test must
// check the size before it indexes.
template <class F> bool AnyLine(std::string_view text, F&& matches) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        if (matches(Fields(line))) return true;
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return false;
}

// The whole field must be hex digits: "0003" gives 3, while "3x" stops early and fails.
bool Hex(std::string_view s, unsigned& out) {
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out, 16);
    return !s.empty() && ec == std::errc{} && ptr == s.data() + s.size();
}

bool AllZeros(std::string_view s) {
    return !s.empty() && s.find_first_not_of('0') == s.npos;
}

// A file that cannot be opened gives an empty string, in which AnyLine finds no line.
std::string ReadFile(const char* path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

bool HasIpv4DefaultRoute(std::string_view table) {
    // Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT (the first line
    // names them and fails the flag test).
    return AnyLine(table, [](const std::vector<std::string_view>& f) {
        unsigned flags = 0;
        return f.size() >= 4 && f[1] == "00000000" && Hex(f[3], flags) && (flags & kRouteUp);
    });
}

bool HasIpv6DefaultRoute(std::string_view table) {
    // Destination, prefix length, source, prefix length, next hop, metric, refcount, use,
    // flags, device.
    return AnyLine(table, [](const std::vector<std::string_view>& f) {
        unsigned flags = 0;
        // Flags 00000201 have both the up and the reject bit, so such a route does not count.
        return f.size() >= 10 && f[0].size() == 32 && AllZeros(f[0]) && f[1] == "00" &&
               Hex(f[8], flags) && (flags & kRouteUp) && !(flags & kRouteReject);
    });
}

NetworkReachability SystemNetworkReachability() {
    const bool route = HasIpv4DefaultRoute(ReadFile("/proc/net/route")) ||
                       HasIpv6DefaultRoute(ReadFile("/proc/net/ipv6_route"));
    return route ? NetworkReachability::ReachableViaLocalAreaNetwork
                 : NetworkReachability::NotReachable;
}

} // namespace engine
