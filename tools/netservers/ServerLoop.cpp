#include "tools/netservers/ServerLoop.h"

#include "Platform/RakNet/NetworkKit.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace netservers
{
namespace
{
constexpr std::chrono::seconds kLifetime{60};
// Packets handled between two looks at standard input and the clock, so that a flood cannot hold the loop.
constexpr int kPacketsPerPass = 4096;
constexpr size_t kMaximumLineBytes = 4096;

// Reads what standard input carries, handing each whole line over (a line longer than 4,096 bytes is
// dropped); true once it has reached its end (or failed).
bool ReadInput(std::string& pending, const std::function<void(const std::string&)>& handleLine)
{
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, 0) <= 0)
        return false;
    if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 && (input.revents & POLLIN) == 0)
        return true;
    char buffer[256];
    const ssize_t count = read(STDIN_FILENO, buffer, sizeof(buffer));
    if (count <= 0)
        return true;
    pending.append(buffer, static_cast<size_t>(count));
    for (size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n'))
    {
        if (handleLine)
            handleLine(pending.substr(0, end));
        pending.erase(0, end + 1);
    }
    if (pending.size() > kMaximumLineBytes)
        pending.clear();
    return false;
}
} // namespace

bool ReadPortArgument(int argc, char** argv, unsigned short& port)
{
    char* end = nullptr;
    const long value = argc >= 2 ? std::strtol(argv[1], &end, 10) : -1;
    if (argc < 2 || end == argv[1] || *end != '\0' || value < 0 || value > 65535)
    {
        std::fprintf(stderr, "usage: %s PORT (0: any free port) ...\n", argc > 0 ? argv[0] : "server");
        return false;
    }
    port = static_cast<unsigned short>(value);
    return true;
}

bool StartServerPeer(RakNet::RakPeerInterface& peer, unsigned short maxConnections, unsigned short port)
{
    if (!RakNet::StartNetworkKit())
        return false;
    RakNet::SocketDescriptor descriptor(port, "127.0.0.1");
    if (!peer.Startup(maxConnections, 0, &descriptor, 1))
    {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%u\n", port);
        RakNet::StopNetworkKit();
        return false;
    }
    std::printf("port %u\n", peer.GetInternalID().port);
    std::fflush(stdout);
    return true;
}

void RunServerLoop(RakNet::RakPeerInterface& peer, const std::function<void(RakNet::Packet&)>& handle,
                   const std::function<void(const std::string&)>& handleLine,
                   const std::function<void()>& idle)
{
    const auto end = std::chrono::steady_clock::now() + kLifetime;
    std::string pending;
    while (std::chrono::steady_clock::now() < end && !ReadInput(pending, handleLine))
    {
        for (int taken = 0; taken < kPacketsPerPass; ++taken)
        {
            // Calls by name are handed over too: the servers run none, and the proxy passes them on.
            RakNet::Packet* packet = peer.ReceiveIgnoreRPC();
            if (packet == nullptr)
                break;
            handle(*packet);
            peer.DeallocatePacket(packet);
        }
        if (idle)
            idle();
        peer.SendQueued();
        RakNet::RakSleep(1);
    }
    peer.Shutdown(100);
    RakNet::StopNetworkKit();
}
} // namespace netservers
