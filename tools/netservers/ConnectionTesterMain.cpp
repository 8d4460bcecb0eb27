// oxlen_connection_tester PORT [TYPE]: the connection tester on 127.0.0.1 (PORT 0: any free port, printed as
// "port N"). A reachability request (253 and the tested port) makes it connect back to that port from its own
// address, which the tested peer sees as a new incoming connection; when that fails it answers 254. A NAT
// type request (107) is answered with 108 and TYPE when given (any number 0 to 255, for the tests of the
// answers), else with 0 when the request came from the address and port the peer is bound to (no translation
// between); a translated request is not measured and gets no answer. Ends when standard input closes or after
// 60 seconds.
#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "tools/netservers/ServerLoop.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace
{
constexpr unsigned short kMaximumConnections = 32;
constexpr unsigned char kTestRequest = 253;
constexpr unsigned char kTesterAnswer = 254;

class ConnectionTesterServer
{
public:
    ConnectionTesterServer(RakNet::RakPeerInterface& peer, int forcedType)
        : m_Peer(peer), m_ForcedType(forcedType)
    {
    }

    void Handle(const RakNet::Packet& packet)
    {
        if (packet.length == 0)
            return;
        RakNet::BitStream stream(packet.data + 1, packet.length - 1);
        switch (packet.data[0])
        {
        case kTestRequest:
        {
            int32_t port = 0;
            if (!stream.Read(port) || port <= 0 || port > 65535)
                return;
            RakNet::SystemAddress tested = packet.systemAddress;
            tested.port = static_cast<uint16_t>(port);
            if (m_Peer.Connect(tested.ToString(false).c_str(), tested.port, nullptr, 0, 0, 4, 250))
                m_ConnectingBack[tested] = packet.systemAddress;
            else
                Answer(packet.systemAddress);
            break;
        }
        case RakNet::ID_CONNECTION_ATTEMPT_FAILED:
        {
            const auto found = m_ConnectingBack.find(packet.systemAddress);
            if (found != m_ConnectingBack.end())
            {
                Answer(found->second);
                m_ConnectingBack.erase(found);
            }
            break;
        }
        case RakNet::ID_CONNECTION_REQUEST_ACCEPTED:
            m_ConnectingBack.erase(packet.systemAddress);
            break;
        case RakNet::ID_NAT_TYPE_DETECTION_REQUEST:
            AnswerNatType(packet, stream);
            break;
        default:
            break;
        }
    }

private:
    struct AddressLess
    {
        bool operator()(const RakNet::SystemAddress& left, const RakNet::SystemAddress& right) const
        {
            return left.binaryAddress != right.binaryAddress ? left.binaryAddress < right.binaryAddress
                                                             : left.port < right.port;
        }
    };

    void Answer(const RakNet::SystemAddress& requester)
    {
        const char answer[] = {static_cast<char>(kTesterAnswer)};
        m_Peer.Send(answer, 1, RakNet::HIGH_PRIORITY, RakNet::RELIABLE_ORDERED, 0, requester, false);
    }

    void AnswerNatType(const RakNet::Packet& packet, RakNet::BitStream& stream)
    {
        RakNet::SystemAddress bound;
        if (!stream.Read(bound))
            return;
        int type = m_ForcedType;
        if (type < 0)
        {
            const bool sameAddress =
                bound.binaryAddress == 0 || bound.binaryAddress == packet.systemAddress.binaryAddress;
            if (!sameAddress || bound.port != packet.systemAddress.port)
            {
                std::fprintf(stderr, "a translated address (%s seen as %s) is not measured\n",
                             bound.ToString().c_str(), packet.systemAddress.ToString().c_str());
                return;
            }
            type = 0;
        }
        const char answer[] = {static_cast<char>(RakNet::ID_NAT_TYPE_DETECTION_RESULT),
                               static_cast<char>(type)};
        m_Peer.Send(answer, 2, RakNet::HIGH_PRIORITY, RakNet::RELIABLE_ORDERED, 0, packet.systemAddress,
                    false);
    }

    RakNet::RakPeerInterface& m_Peer;
    int m_ForcedType;
    // Where the tester connects back, and who asked for it.
    std::map<RakNet::SystemAddress, RakNet::SystemAddress, AddressLess> m_ConnectingBack;
};
} // namespace

int main(int argc, char** argv)
{
    unsigned short port = 0;
    char* end = nullptr;
    const long forcedType = argc == 3 ? std::strtol(argv[2], &end, 10) : -1;
    if (argc > 3 || (argc == 3 && (end == argv[2] || *end != '\0' || forcedType < 0 || forcedType > 255)))
    {
        std::fprintf(stderr, "usage: %s PORT [TYPE 0 to 255]\n", argv[0]);
        return 1;
    }
    RakNet::RakPeerInterface peer;
    if (!netservers::ReadPortArgument(argc, argv, port) ||
        !netservers::StartServerPeer(peer, kMaximumConnections, port))
        return 1;
    ConnectionTesterServer server(peer, static_cast<int>(forcedType));
    netservers::RunServerLoop(peer, [&](RakNet::Packet& packet) { server.Handle(packet); });
    return 0;
}
