#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum InternetReachability : int32_t
{
    kNotReachable = 0,
    kReachableViaCarrierDataNetwork = 1,
    kReachableViaLocalAreaNetwork = 2,
};

// Reachability flags in the platform's encoding.
enum ReachabilityFlags : uint32_t
{
    kReachabilityReachable = 1u << 1,
    kReachabilityConnectionRequired = 1u << 2,
    kReachabilityIsWWAN = 1u << 18,
};

// The answer for a set of flags; not reachable when the flags could not be read.
InternetReachability ReachabilityFromFlags(bool flagsRead, uint32_t flags);

// One network interface as the system lists it.
struct NetworkInterfaceState
{
    std::string name;
    uint32_t flags;          // IFF_UP, IFF_RUNNING, IFF_LOOPBACK, ...
    bool hasInternetAddress; // an IPv4 address, or an IPv6 address outside the link-local range
    // The dotted quads of its IPv4 addresses in the system's order; "" where the text could not be made.
    std::vector<std::string> ipv4Addresses = {};
};

// The reachability flags of the default route on Linux: reachable when an interface other than loopback
// is up, running and has an Internet address; through the carrier's network (WWAN) when every such
// interface is a cellular modem (names starting "ww", "rmnet" or "ccmni"). Linux has no equivalent of
// "connection required", so that flag is never set.
uint32_t ReachabilityFlagsFromInterfaces(const std::vector<NetworkInterfaceState>& interfaces);

// The system's interfaces through getifaddrs; false when they cannot be listed.
bool ListNetworkInterfaces(std::vector<NetworkInterfaceState>& interfaces);

// 0 not reachable, 1 through the carrier's data network, 2 through a local area network.
InternetReachability GetInternetReachability();
