// oxlen_net_proxy PORT FIRST LAST: the proxy relay on 127.0.0.1 (PORT 0: any free port, printed as "port N").
// A server asks for a relay (136 and the version) and gets the proxy's version and a relay port of its own
// from FIRST to LAST (0 when none is free; an empty range when FIRST is above LAST); it is reached through
// the proxy as the proxy's address at that port, or as its own address. A client names its server in its
// relayed initialization request (132); from then on the proxy passes the client's messages to the server
// wrapped with the client's address (135: the request as 131 with the proxy's version, a relayed state
// update without its 133), and the server's wrapped messages for its clients (134) on to them. A server's
// relay port is free again once it leaves; a relayed client's leaving reaches its server as a relayed 19.
// Ends when standard input closes or after 60 seconds.
#include "Platform/RakNet/RakPeerInterface.h"
#include "tools/netservers/NetProxy.h"
#include "tools/netservers/ServerLoop.h"

#include <cstdio>
#include <cstdlib>

namespace
{
constexpr unsigned short kMaximumConnections = 32;

bool ReadRelayPort(const char* text, long& port)
{
    char* end = nullptr;
    port = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && port >= 1 && port <= 65535;
}
} // namespace

int main(int argc, char** argv)
{
    unsigned short port = 0;
    long firstPort = 0;
    long lastPort = 0;
    if (argc != 4 || !ReadRelayPort(argv[2], firstPort) || !ReadRelayPort(argv[3], lastPort))
    {
        std::fprintf(stderr, "usage: %s PORT FIRST LAST (the relay ports, 1 to 65535)\n", argv[0]);
        return 1;
    }
    RakNet::RakPeerInterface peer;
    if (!netservers::ReadPortArgument(argc, argv, port) ||
        !netservers::StartServerPeer(peer, kMaximumConnections, port))
        return 1;
    NetProxy proxy(peer, firstPort, lastPort);
    netservers::RunServerLoop(peer, [&](RakNet::Packet& packet) { proxy.Handle(packet); });
    return 0;
}
