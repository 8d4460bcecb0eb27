// The other peer of the kit's two-process test: connects to 127.0.0.1 at the port given, with the password
// given, sends 100 numbered reliable messages and one call by name, waits for the test's "done" message and
// shuts down with a notice. It ends itself after 10 seconds whatever happens.
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/NetworkKit.h"
#include "Platform/RakNet/RakPeerInterface.h"

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstring>
#include <string_view>

using namespace RakNet;

namespace
{
constexpr unsigned char kDoneMessage = ID_USER_PACKET_ENUM + 1;

// Takes packets until the condition holds for one of them; false at the deadline.
template <class Condition>
bool WaitFor(RakPeerInterface& peer, std::chrono::steady_clock::time_point deadline, Condition condition)
{
    while (std::chrono::steady_clock::now() < deadline)
    {
        while (Packet* packet = peer.Receive())
        {
            const bool met = condition(*packet);
            peer.DeallocatePacket(packet);
            if (met)
                return true;
        }
        RakSleep(1);
    }
    return false;
}
} // namespace

int main(int argc, char** argv)
{
    alarm(10);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(9);
    if (argc != 3)
        return 64;
    unsigned short port = 0;
    const std::string_view portText(argv[1]);
    if (std::from_chars(portText.data(), portText.data() + portText.size(), port).ec != std::errc())
        return 64;
    if (!StartNetworkKit())
        return 1;
    int status = 0;
    {
        RakPeerInterface peer;
        SocketDescriptor descriptor(0, "127.0.0.1");
        const int passwordLength = static_cast<int>(std::strlen(argv[2]));
        if (!peer.Startup(1, 0, &descriptor, 1) ||
            !peer.Connect("127.0.0.1", port, argv[2], passwordLength, 0, 10, 100))
            status = 1;
        SystemAddress server;
        if (status == 0 && !WaitFor(peer, deadline,
                                    [&](const Packet& packet)
                                    {
                                        server = packet.systemAddress;
                                        return packet.data[0] == ID_CONNECTION_REQUEST_ACCEPTED;
                                    }))
            status = 2;
        for (uint32_t number = 0; status == 0 && number < 100; ++number)
        {
            BitStream message;
            message.Write(static_cast<uint8_t>(ID_USER_PACKET_ENUM));
            message.Write(number);
            if (!peer.Send(&message, HIGH_PRIORITY, RELIABLE_ORDERED, 0, server, false))
                status = 3;
        }
        BitStream arguments;
        arguments.Write(static_cast<uint32_t>(getpid()));
        const RakNetTime now = GetTime();
        if (status == 0 &&
            !peer.RPC("FromChild", &arguments, HIGH_PRIORITY, RELIABLE_ORDERED, 0, server, false, &now))
            status = 4;
        if (status == 0 &&
            !WaitFor(peer, deadline, [](const Packet& packet) { return packet.data[0] == kDoneMessage; }))
            status = 5;
        peer.Shutdown(200);
    }
    StopNetworkKit();
    return status;
}
