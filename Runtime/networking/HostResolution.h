#pragma once
#include <cstdint>
#include <string>

// The IPv4 address of a host name or dotted quad (getaddrinfo), in network byte order; false when it has
// none.
bool ResolveIPv4Address(const std::string& host, uint32_t& address);
