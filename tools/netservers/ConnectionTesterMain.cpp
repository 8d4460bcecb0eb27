// oxlen_connection_tester PORT [TYPE]: the connection tester on 127.0.0.1 (PORT 0: any free port, printed as
// "port N"). A reachability request (253 and the tested port) makes it connect back to that port from its own
// address, which the tested peer sees as a new incoming connection; when that fails it answers 254. A NAT
// type request (107) is answered with 108 and TYPE when given (any number 0 to 255, for the tests of the
// answers); else it is measured: 0 when the request came from the address and port the peer is bound to (no
// translation between). Otherwise the tester probes the outside address the request came from
// (Platform/RakNet/NatTypeDetectionFrames.h): from a second address, 127.0.0.4 (answered: 1, full cone), then
// from its own address at another port (answered: 2, address-restricted); then it has the peer send a mapping
// check to that other port: from the same outside port, 3 (port-restricted), from another one, 4 (symmetric).
// A probe counts as unanswered after 200 ms. Ends when standard input closes or after 60 seconds.
#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/NatTypeDetectionFrames.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "tools/netservers/ServerLoop.h"
#include "tools/netservers/UdpSockets.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <vector>

namespace
{
constexpr unsigned short kMaximumConnections = 32;
constexpr unsigned char kTestRequest = 253;
constexpr unsigned char kTesterAnswer = 254;
constexpr const char* kSecondAddress = "127.0.0.4";
constexpr RakNet::RakNetTime kProbeWait = 200;
constexpr RakNet::RakNetTime kMappingCheckWait = 2000;

// A probe socket on the dotted-quad address at any port; -1 when it cannot be opened.
int OpenProbeSocket(const char* address)
{
    in_addr host{};
    return inet_pton(AF_INET, address, &host) == 1 ? netservers::OpenUdpSocket(host.s_addr, 0) : -1;
}

class ConnectionTesterServer
{
public:
    ConnectionTesterServer(RakNet::RakPeerInterface& peer, int forcedType)
        : m_Peer(peer), m_ForcedType(forcedType), m_SecondAddressSocket(OpenProbeSocket(kSecondAddress)),
          m_OtherPortSocket(OpenProbeSocket("127.0.0.1"))
    {
    }

    ~ConnectionTesterServer()
    {
        for (const int socketHandle : {m_SecondAddressSocket, m_OtherPortSocket})
            if (socketHandle >= 0)
                close(socketHandle);
    }

    ConnectionTesterServer(const ConnectionTesterServer&) = delete;
    ConnectionTesterServer& operator=(const ConnectionTesterServer&) = delete;

    // Takes the probes' answers and the mapping checks, and moves each measurement on when its wait is over.
    void Idle()
    {
        TakeDatagrams(m_SecondAddressSocket);
        TakeDatagrams(m_OtherPortSocket);
        const RakNet::RakNetTime now = RakNet::GetTime();
        for (auto measurement = m_Measurements.begin(); measurement != m_Measurements.end();)
        {
            if (now < measurement->deadline)
            {
                ++measurement;
                continue;
            }
            if (measurement->step == Step::SecondAddressProbe)
            {
                measurement->step = Step::OtherPortProbe;
                Probe(*measurement, m_OtherPortSocket);
            }
            else if (measurement->step == Step::OtherPortProbe)
            {
                measurement->step = Step::MappingCheck;
                measurement->deadline = now + kMappingCheckWait;
                RakNet::BitStream request;
                request.Write(static_cast<uint8_t>(RakNet::ID_NAT_TYPE_MAPPING_CHECK));
                request.Write(netservers::BoundPort(m_OtherPortSocket));
                request.Write(measurement->nonce);
                m_Peer.Send(&request, RakNet::HIGH_PRIORITY, RakNet::RELIABLE_ORDERED, 0,
                            measurement->outside, false);
            }
            else
            {
                std::fprintf(stderr, "no mapping check came from %s\n",
                             measurement->outside.ToString().c_str());
                measurement = m_Measurements.erase(measurement);
                continue;
            }
            ++measurement;
        }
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
        const bool sameAddress =
            bound.binaryAddress == 0 || bound.binaryAddress == packet.systemAddress.binaryAddress;
        if (m_ForcedType >= 0 || (sameAddress && bound.port == packet.systemAddress.port))
        {
            AnswerType(packet.systemAddress, m_ForcedType >= 0 ? m_ForcedType : 0);
            return;
        }
        if (m_SecondAddressSocket < 0 || m_OtherPortSocket < 0)
        {
            std::fprintf(stderr, "cannot probe %s: no probe sockets\n",
                         packet.systemAddress.ToString().c_str());
            return;
        }
        Measurement measurement;
        measurement.outside = packet.systemAddress;
        measurement.nonce = m_Random();
        m_Measurements.push_back(measurement);
        Probe(m_Measurements.back(), m_SecondAddressSocket);
    }

    void AnswerType(const RakNet::SystemAddress& to, int type)
    {
        const char answer[] = {static_cast<char>(RakNet::ID_NAT_TYPE_DETECTION_RESULT),
                               static_cast<char>(type)};
        m_Peer.Send(answer, 2, RakNet::HIGH_PRIORITY, RakNet::RELIABLE_ORDERED, 0, to, false);
    }

    enum class Step
    {
        SecondAddressProbe,
        OtherPortProbe,
        MappingCheck
    };

    // A translated peer being measured: where its request came from, and how far the measurement is.
    struct Measurement
    {
        RakNet::SystemAddress outside;
        uint64_t nonce = 0;
        Step step = Step::SecondAddressProbe;
        RakNet::RakNetTime deadline = 0;
    };

    void Probe(Measurement& measurement, int socketHandle)
    {
        const RakNet::DetectionDatagram probe =
            RakNet::EncodeDetection(RakNet::DetectionKind::Probe, measurement.nonce);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = measurement.outside.binaryAddress;
        to.sin_port = htons(measurement.outside.port);
        sendto(socketHandle, probe.data(), probe.size(), 0, reinterpret_cast<const sockaddr*>(&to),
               sizeof(to));
        measurement.deadline = RakNet::GetTime() + kProbeWait;
    }

    void TakeDatagrams(int socketHandle)
    {
        unsigned char datagram[64];
        sockaddr_in from{};
        socklen_t fromLength = sizeof(from);
        for (ssize_t length = 0; (length = recvfrom(socketHandle, datagram, sizeof(datagram), 0,
                                                    reinterpret_cast<sockaddr*>(&from), &fromLength)) >= 0;
             fromLength = sizeof(from))
        {
            RakNet::DetectionKind kind = RakNet::DetectionKind::Probe;
            uint64_t nonce = 0;
            if (!RakNet::ParseDetection(datagram, static_cast<size_t>(length), kind, nonce))
                continue;
            for (auto measurement = m_Measurements.begin(); measurement != m_Measurements.end();
                 ++measurement)
            {
                if (measurement->nonce != nonce)
                    continue;
                int type = -1;
                if (kind == RakNet::DetectionKind::ProbeAnswer)
                    type = socketHandle == m_SecondAddressSocket ? 1 : 2;
                else if (kind == RakNet::DetectionKind::MappingCheck &&
                         measurement->step == Step::MappingCheck)
                    type = from.sin_addr.s_addr == measurement->outside.binaryAddress &&
                                   ntohs(from.sin_port) == measurement->outside.port
                               ? 3
                               : 4;
                if (type < 0)
                    break;
                AnswerType(measurement->outside, type);
                m_Measurements.erase(measurement);
                break;
            }
        }
    }

    RakNet::RakPeerInterface& m_Peer;
    int m_ForcedType;
    // Where the tester connects back, and who asked for it.
    std::map<RakNet::SystemAddress, RakNet::SystemAddress, AddressLess> m_ConnectingBack;
    int m_SecondAddressSocket;
    int m_OtherPortSocket;
    std::vector<Measurement> m_Measurements;
    std::mt19937_64 m_Random{std::random_device{}()};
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
    netservers::RunServerLoop(
        peer, [&](RakNet::Packet& packet) { server.Handle(packet); }, {}, [&] { server.Idle(); });
    return 0;
}
