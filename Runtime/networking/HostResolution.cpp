/*
 * Asks the system resolver for IPv4 results only and takes the first one; the output address is
 * written only on success, before the result list is freed.
 */
#include "Runtime/networking/HostResolution.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

bool ResolveIPv4Address(const std::string& host, uint32_t& address)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
        return false;
    address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return true;
}
