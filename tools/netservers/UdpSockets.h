#pragma once
#include <cstdint>

// The plain UDP sockets of the translator and the tester beside their peers.
namespace netservers
{
// A non-blocking UDP socket bound to the IPv4 address (network order) at the port (0: any); -1 when it
// cannot be opened.
int OpenUdpSocket(uint32_t address, uint16_t port);
// The port the socket is bound to.
uint16_t BoundPort(int socketHandle);
} // namespace netservers
