/*
 * Finds the device's IPv4 address in two ways. One connects a UDP socket to the probe address and
 * reads back the local address the system chose; the other copies the addresses of the running
 * interfaces into a fixed table. The first falls back on the second when connect or getsockname
 * fails. The probe address is shared by the whole process.
 */
#include "Runtime/networking/LocalAddress.h"

#include "Runtime/foundation/logging/Logging.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace
{
constexpr const char* kUnknownAddress = "0.0.0.0";
constexpr uint16_t kProbePort = 80;

// A function-local static is built on first use, so it is ready even for a caller that runs during
// static initialization.
std::string& ProbeAddress()
{
    static std::string probe = "192.0.2.1";
    return probe;
}

std::string FirstScannedAddress()
{
    InterfaceAddressTable table;
    if (GetInterfaceAddresses(table) > 0)
        return table[0];
    return kUnknownAddress;
}
} // namespace

void SetLocalAddressProbe(const std::string& dottedQuad)
{
    ProbeAddress() = dottedQuad;
}

const std::string& GetLocalAddressProbe()
{
    return ProbeAddress();
}

std::string GetLocalIP()
{
    const int udp = socket(AF_INET, SOCK_DGRAM, 0);
    if (udp < 0)
    {
        std::perror("GetLocalIP: Error setting socket");
        return kUnknownAddress;
    }
    sockaddr_in probe{};
    probe.sin_family = AF_INET;
    probe.sin_port = htons(kProbePort);
    probe.sin_addr.s_addr = inet_addr(ProbeAddress().c_str());
    if (connect(udp, reinterpret_cast<const sockaddr*>(&probe), sizeof(probe)) != 0)
    {
        // The error is printed before the scan, whose own system calls could change errno.
        std::perror("GetLocalIP: Error during connect");
        const std::string scanned = FirstScannedAddress();
        close(udp);
        return scanned;
    }
    sockaddr_in bound{};
    socklen_t boundLength = sizeof(bound);
    if (getsockname(udp, reinterpret_cast<sockaddr*>(&bound), &boundLength) != 0)
    {
        std::perror("GetLocalIP: Error using getsockname");
        const std::string scanned = FirstScannedAddress();
        close(udp);
        return scanned;
    }
    close(udp);
    // inet_ntoa answers a pointer to a static buffer; the returned string copies it at once.
    return inet_ntoa(bound.sin_addr);
}

int GetInterfaceAddresses(InterfaceAddressTable& table)
{
    std::memset(table, 0, sizeof(table));
    std::vector<NetworkInterfaceState> interfaces;
    if (!ListNetworkInterfaces(interfaces))
    {
        std::perror("Error getting interface addresses");
        return 0;
    }
    return ScanInterfaceAddresses(interfaces, table);
}

int ScanInterfaceAddresses(const std::vector<NetworkInterfaceState>& interfaces, InterfaceAddressTable& table)
{
    // The parameter is a reference to an array, so sizeof gives all 160 bytes and not the size of
    // a pointer.
    std::memset(table, 0, sizeof(table));
    int count = 0;
    for (const NetworkInterfaceState& state : interfaces)
    {
        if ((state.flags & IFF_UP) == 0)
            continue;
        for (const std::string& address : state.ipv4Addresses)
        {
            if (address.empty() || address.size() >= static_cast<size_t>(kInterfaceAddressLength))
            {
                PrintToConsole("%s: inet_ntop failed!\n", state.name.c_str());
                continue;
            }
            std::memcpy(table[count], address.c_str(), address.size() + 1);
            // The loopback's text stays in the slot until the next address overwrites it.
            if (address != "127.0.0.1" && ++count == kInterfaceAddressSlots)
                return count;
        }
    }
    return count;
}
