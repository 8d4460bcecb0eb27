#pragma once
#include "Runtime/platform_ios/InternetReachability.h"

#include <string>
#include <vector>

// The device's own IPv4 position without any connection: the address it uses towards the outside, and the
// addresses its interfaces carry.

inline constexpr int kInterfaceAddressSlots = 10;
inline constexpr int kInterfaceAddressLength = 16;
using InterfaceAddressTable = char[kInterfaceAddressSlots][kInterfaceAddressLength];

// The outside address a UDP socket is connected to (port 80) so that the system picks its route; nothing is
// ever sent to it. A setting: a dotted quad, by default one of the documentation ranges.
void SetLocalAddressProbe(const std::string& dottedQuad);
const std::string& GetLocalAddressProbe();

// The address the route towards the probe leaves from; when the route cannot be found, the first scanned
// interface address; "0.0.0.0" when there is none. Its failures are written to the standard error stream.
std::string GetLocalIP();

// Clears the table and fills it with the IPv4 texts of the interfaces that are up, in the system's order,
// "127.0.0.1" taking no slot, at most 10; answers how many.
int GetInterfaceAddresses(InterfaceAddressTable& table);
// The same over a given interface list.
int ScanInterfaceAddresses(const std::vector<NetworkInterfaceState>& interfaces,
                           InterfaceAddressTable& table);
