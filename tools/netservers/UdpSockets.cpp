/*
 * Opens IPv4 datagram sockets and reports their ports; after binding to port 0, BoundPort tells
 * which one the system chose.
 */
#include "tools/netservers/UdpSockets.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace netservers
{
int OpenUdpSocket(uint32_t address, uint16_t port)
{
    const int socketHandle = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socketHandle < 0)
        return -1;
    sockaddr_in bound{};
    bound.sin_family = AF_INET;
    // Stored unconverted because the caller passes network order; only the port needs htons.
    bound.sin_addr.s_addr = address;
    bound.sin_port = htons(port);
    if (bind(socketHandle, reinterpret_cast<const sockaddr*>(&bound), sizeof(bound)) != 0)
    {
        // The caller gets no handle to close, so a failed bind must release it here.
        close(socketHandle);
        return -1;
    }
    return socketHandle;
}

uint16_t BoundPort(int socketHandle)
{
    sockaddr_in bound{};
    socklen_t length = sizeof(bound);
    if (getsockname(socketHandle, reinterpret_cast<sockaddr*>(&bound), &length) != 0)
        return 0;
    return ntohs(bound.sin_port);
}
} // namespace netservers
