/*
 * Judges from the local network interfaces alone how the Internet would be reached; no traffic is
 * sent. The interfaces are listed and merged by name, reduced to platform-style reachability
 * flags, and the flags are turned into the answer. The last two steps work purely on their
 * arguments, so they can be run on made-up interfaces or flags.
 */
#include "Runtime/platform_ios/InternetReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <arpa/inet.h>

#include <algorithm>
#include <string_view>

namespace
{
bool IsCellularInterface(std::string_view name)
{
    for (std::string_view prefix : {"ww", "rmnet", "ccmni"})
    {
        // substr stops at the end of a short name, so no length check is needed. "wwan0" matches
        // "ww", while "wlan0" matches nothing and counts as local network.
        if (name.substr(0, prefix.size()) == prefix)
            return true;
    }
    return false;
}

bool IsInternetAddress(const sockaddr* address)
{
    if (address == nullptr)
        return false;
    if (address->sa_family == AF_INET)
        return true;
    // A link-local IPv6 address reaches only its own link and can exist without a router, so it
    // does not prove Internet access.
    if (address->sa_family == AF_INET6)
        return !IN6_IS_ADDR_LINKLOCAL(&reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr);
    return false;
}
} // namespace

InternetReachability ReachabilityFromFlags(bool flagsRead, uint32_t flags)
{
    if (!flagsRead || (flags & kReachabilityReachable) == 0)
        return kNotReachable;
    // A connection still to be made rules out only non-carrier routes: flags 6 give not reachable,
    // but 262150, the same with the WWAN bit, gives the carrier network.
    if ((flags & kReachabilityConnectionRequired) != 0 && (flags & kReachabilityIsWWAN) == 0)
        return kNotReachable;
    if ((flags & kReachabilityIsWWAN) != 0)
        return kReachableViaCarrierDataNetwork;
    return kReachableViaLocalAreaNetwork;
}

uint32_t ReachabilityFlagsFromInterfaces(const std::vector<NetworkInterfaceState>& interfaces)
{
    bool throughLocalNetwork = false;
    bool throughCarrier = false;
    for (const NetworkInterfaceState& state : interfaces)
    {
        const bool usable = (state.flags & IFF_UP) != 0 && (state.flags & IFF_RUNNING) != 0 &&
                            (state.flags & IFF_LOOPBACK) == 0 && state.hasInternetAddress;
        if (!usable)
            continue;
        if (IsCellularInterface(state.name))
            throughCarrier = true;
        else
            throughLocalNetwork = true;
    }
    // Tested first so that a local network wins when both kinds are usable: "wlan0" beside
    // "rmnet0" answers local area network.
    if (throughLocalNetwork)
        return kReachabilityReachable;
    if (throughCarrier)
        return kReachabilityReachable | kReachabilityIsWWAN;
    return 0;
}

bool ListNetworkInterfaces(std::vector<NetworkInterfaceState>& interfaces)
{
    ifaddrs* list = nullptr;
    // Returns before the caller's vector is cleared, so a failure leaves its old contents in
    // place.
    if (getifaddrs(&list) != 0)
        return false;
    interfaces.clear();
    // getifaddrs gives one record per address; gather them by interface.
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next)
    {
        auto found = std::find_if(interfaces.begin(), interfaces.end(),
                                  [entry](const NetworkInterfaceState& state)
                                  { return state.name == entry->ifa_name; });
        if (found == interfaces.end())
        {
            interfaces.push_back({entry->ifa_name, entry->ifa_flags, false});
            // Looked up again because push_back may move the elements and invalidate the earlier
            // iterator.
            found = interfaces.end() - 1;
        }
        // Accumulated over the records, so a later link-local or non-Internet address does not
        // undo an earlier match. The address may be null.
        found->hasInternetAddress = found->hasInternetAddress || IsInternetAddress(entry->ifa_addr);
        if (entry->ifa_addr != nullptr && entry->ifa_addr->sa_family == AF_INET)
        {
            char text[INET_ADDRSTRLEN] = {};
            const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
            const bool converted = inet_ntop(AF_INET, &address->sin_addr, text, sizeof(text)) != nullptr;
            // A failed conversion still adds an entry, which keeps the texts in step with the
            // addresses.
            found->ipv4Addresses.push_back(converted ? text : "");
        }
    }
    // Names and address texts have been copied into the vector by now; nothing may point into the
    // list after this.
    freeifaddrs(list);
    return true;
}

InternetReachability GetInternetReachability()
{
    std::vector<NetworkInterfaceState> interfaces;
    const bool listed = ListNetworkInterfaces(interfaces);
    return ReachabilityFromFlags(listed, listed ? ReachabilityFlagsFromInterfaces(interfaces) : 0);
}
