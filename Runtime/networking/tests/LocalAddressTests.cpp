#include "NetworkNamespace.h"

#include "Runtime/networking/LocalAddress.h"
#include "Runtime/testsupport/ConsoleCapture.h"

#include <net/if.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
NetworkInterfaceState Interface(const char* name, uint32_t flags, std::vector<std::string> addresses)
{
    return NetworkInterfaceState{name, flags, !addresses.empty(), std::move(addresses)};
}

std::vector<std::string> Slots(const InterfaceAddressTable& table, int count)
{
    std::vector<std::string> slots;
    for (int slot = 0; slot < count; ++slot)
        slots.emplace_back(table[slot]);
    return slots;
}
} // namespace

TEST(InterfaceScan, TakesUpIPv4AddressesInOrderSkipsTheLoopbackAndStopsAtTen)
{
    const uint32_t up = IFF_UP | IFF_RUNNING;
    std::vector<NetworkInterfaceState> interfaces = {
        Interface("lo", up | IFF_LOOPBACK, {"127.0.0.1"}),
        Interface("eth0", up, {"10.0.0.1"}),
        Interface("down0", 0, {"10.9.9.9"}),
        Interface("lo2", up, {"127.0.0.1"}),
        Interface("eth1", up, {"10.0.0.2", "10.0.0.3"}),
        Interface("none", up, {}),
    };
    InterfaceAddressTable table;
    EXPECT_EQ(ScanInterfaceAddresses(interfaces, table), 3);
    EXPECT_EQ(Slots(table, 3), (std::vector<std::string>{"10.0.0.1", "10.0.0.2", "10.0.0.3"}));
    // The loopback's text stays in the slot after the last address.
    EXPECT_STREQ(table[3], "");

    std::vector<std::string> many;
    for (int index = 1; index <= 12; ++index)
        many.push_back("192.168.1." + std::to_string(index));
    const std::vector<NetworkInterfaceState> crowded = {Interface("eth0", up, many)};
    EXPECT_EQ(ScanInterfaceAddresses(crowded, table), 10);
    EXPECT_EQ(Slots(table, 10), std::vector<std::string>(many.begin(), many.begin() + 10));
}

TEST(InterfaceScan, AnAddressWithoutTextIsReportedOnTheConsoleAndSkipped)
{
    ConsoleCapture console;
    const std::vector<NetworkInterfaceState> interfaces = {Interface("odd0", IFF_UP, {"", "10.1.1.1"})};
    InterfaceAddressTable table;
    EXPECT_EQ(ScanInterfaceAddresses(interfaces, table), 1);
    EXPECT_STREQ(table[0], "10.1.1.1");
    EXPECT_TRUE(console.Contains("odd0: inet_ntop failed!"));
}

TEST(LocalAddressInNamespace, OnlyTheLoopbackGivesNoAddress)
{
    OXLEN_IN_NETWORK_NAMESPACE("");
    InterfaceAddressTable table;
    EXPECT_EQ(GetInterfaceAddresses(table), 0);
    EXPECT_EQ(GetLocalIP(), "0.0.0.0");
}

TEST(LocalAddressInNamespace, TheRouteTowardsTheProbeGivesItsSourceAddress)
{
    OXLEN_IN_NETWORK_NAMESPACE(
        "ip addr add 198.51.100.7/24 dev lo && ip route add default via 198.51.100.7 dev lo");
    SetLocalAddressProbe("203.0.113.9");
    EXPECT_EQ(GetLocalIP(), "198.51.100.7");
    InterfaceAddressTable table;
    EXPECT_EQ(GetInterfaceAddresses(table), 1);
    EXPECT_STREQ(table[0], "198.51.100.7");
}
