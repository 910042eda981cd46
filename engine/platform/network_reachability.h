#pragma once
// Whether the internet can be reached, as far as the machine itself can tell without sending
// anything: it has a default route. The route tables are parsed by pure functions so tests can
// feed them sample text.
#include <string_view>

namespace engine {

enum class NetworkReachability {
    NotReachable,
    ReachableViaLocalAreaNetwork, ///< a desktop has no carrier data network to tell apart
};

/// True when the text of /proc/net/route holds a route that is up with destination 00000000.
bool HasIpv4DefaultRoute(std::string_view procNetRoute);
/// True when the text of /proc/net/ipv6_route holds a ::/0 route that is up and not a reject
/// route (the kernel keeps an unreachable ::/0 on the loopback device).
bool HasIpv6DefaultRoute(std::string_view procNetIpv6Route);

/// Reads the system's route tables now. A table that cannot be read counts as no route.
NetworkReachability SystemNetworkReachability();

} // namespace engine
