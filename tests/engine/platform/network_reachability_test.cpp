/*
 * Feeds routing tables as text to two functions that decide whether a default route exists, one
 * for IPv4 and one for IPv6. The texts follow the layout of Linux's /proc/net/route and
 * /proc/net/ipv6_route, so the results do not depend on the network of the machine running the
 * tests.
 */
#include "engine/platform/network_reachability.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr const char* kIpv4Header =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
// This route is up, but its destination and mask are not zero, so on its own it is no default
// route.
constexpr const char* kIpv4Subnet = "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";

TEST(NetworkReachability, Ipv4NeedsADefaultRouteThatIsUp) {
    struct Case {
        std::string table;
        bool expected;
    };
    // Flags is a hexadecimal bit set in which 1 means up and 2 means via a gateway. So 0003 is a
    // usable default route, while 0002 lacks the up bit.
    const Case cases[] = {
        {std::string(kIpv4Header) + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n" +
             kIpv4Subnet,
         true},
        // The default route after a subnet route, spaces for tabs, no final newline.
        {std::string(kIpv4Header) + kIpv4Subnet +
             "wlan0 00000000 0101A8C0 0003 0 0 600 00000000 0 0 0",
         true},
        {std::string(kIpv4Header) + kIpv4Subnet, false}, // no default
        {std::string(kIpv4Header) + "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\n",
         false}, // down
        {kIpv4Header, false},
        {"", false}, // unreadable file
        {"eth0\t00000000\tzz\tnot-hex\n", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasIpv4DefaultRoute(c.table), c.expected) << c.table;
}

TEST(NetworkReachability, Ipv6NeedsAnUpDefaultRouteThatIsNotTheLoopbacksRejectRoute) {
    // An IPv6 address is written here as 32 hex digits without colons, so this is the all-zero
    // address.
    const std::string zeros(32, '0');
    const std::string subnet = "fd000000000000000000000000000000 40 " + zeros + " 00 " + zeros +
                               " 00000100 00000001 00000000 00000001     eth0\n";
    const std::string viaGateway = zeros + " 00 " + zeros +
                                   " 00 fd000000000000000000000000000001 00000400 00000002 "
                                   "00000000 00000003     eth0\n";
    // The flags are the next to last column. 00200200 has the reject bit 200 set and the up bit
    // clear.
    const std::string loopbackReject =
        zeros + " 00 " + zeros + " 00 " + zeros + " ffffffff 00000001 00000000 00200200       lo\n";
    // `ip -6 route add unreachable default`: up, but a reject route.
    const std::string unreachableDefault =
        zeros + " 00 " + zeros + " 00 " + zeros + " 00000400 00000001 00000000 00000201     eth0\n";
    // Flags 2 is the gateway bit without the up bit.
    const std::string downDefault =
        zeros + " 00 " + zeros + " 00 " + zeros + " 00000400 00000001 00000000 00000002     eth0\n";
    // A ::/0 destination needs its prefix length 00; this one is a /64 of the all-zero network.
    const std::string zeroNetwork =
        zeros + " 40 " + zeros + " 00 " + zeros + " 00000100 00000001 00000000 00000001     eth0\n";

    // The usable route stands between two lines that do not count, so neither of them may decide
    // the result.
    EXPECT_TRUE(HasIpv6DefaultRoute(subnet + viaGateway + loopbackReject));
    EXPECT_FALSE(HasIpv6DefaultRoute(subnet + loopbackReject));
    EXPECT_FALSE(HasIpv6DefaultRoute(downDefault));
    EXPECT_FALSE(HasIpv6DefaultRoute(unreachableDefault));
    EXPECT_FALSE(HasIpv6DefaultRoute(zeroNetwork));
    EXPECT_FALSE(HasIpv6DefaultRoute(""));
}

} // namespace
} // namespace engine
