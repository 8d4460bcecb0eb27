/*
 * Runs one connection test against a tester server and reports its outcome as a status number. The
 * constructor opens a peer and starts connecting; Update, which has to be called repeatedly, takes
 * the peer's packets, and the one that reports the connection makes StartTest begin either NAT
 * type detection or a port test. A later packet or ReachedByTester ends the test through Finish,
 * which stores the status and goes idle; Update then returns the stored status.
 */
#include "Runtime/networking/ConnectionTester.h"

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/networking/NetworkManager.h"

namespace
{
constexpr double kTestTimeoutSeconds = 60.0;
constexpr uint8_t kTestRequest = 253;
constexpr uint8_t kTesterAnswer = 254;
// Packets taken in one update, so that a flood cannot hold the frame.
constexpr int kMaximumTesterPacketsPerUpdate = 256;
// The statuses of the translation kinds 0 to 4.
constexpr int32_t kStatusOfNatType[] = {2, 7, 8, 5, 6};
} // namespace

ConnectionTester::ConnectionTester(const RakNet::SystemAddress& testerAddress, Phase phase,
                                   SecondsClock wallClock)
    : m_Phase(phase), m_Peer(RakNet::RakNetworkFactory::GetRakPeerInterface()),
      m_NatTypeDetection(new RakNet::NatTypeDetectionClient()), m_TesterAddress(testerAddress),
      m_WallClock(wallClock), m_StartTime(wallClock())
{
    // Port 0 lets the system choose a free port. Connect only begins the attempt; its outcome
    // arrives later as a packet taken by Update.
    RakNet::SocketDescriptor descriptor(0, nullptr);
    if (!m_Peer->Startup(1, 30, &descriptor, 1) ||
        !m_Peer->Connect(testerAddress.ToString(false).c_str(), testerAddress.port, nullptr, 0, 0, 12, 500))
    {
        ErrorString(
            Format("Failed to start a connection test against %s", testerAddress.ToString().c_str()).c_str());
        m_Status = -2;
        m_Phase = kIdle;
        return;
    }
    m_Peer->AttachPlugin(m_NatTypeDetection);
}

ConnectionTester::~ConnectionTester()
{
    // The peer refers to the attached plugin, so the plugin is detached before it is deleted, and
    // the peer goes last.
    m_Peer->DetachPlugin(m_NatTypeDetection);
    delete m_NatTypeDetection;
    RakNet::RakNetworkFactory::DestroyRakPeerInterface(m_Peer);
}

int32_t ConnectionTester::Update()
{
    // Counted from construction, so the time spent connecting is part of the 60 seconds.
    if (m_Phase > kIdle && m_WallClock() - m_StartTime > kTestTimeoutSeconds)
    {
        LogString("Timeout during connection test");
        m_Phase = kIdle;
        return -2;
    }
    if (!m_Peer->IsActive() || m_Phase <= kIdle)
        return m_Status;
    // The peer and the phase are checked again before each packet, as handling one may finish the
    // test and shut the peer down.
    for (int taken = 0; taken < kMaximumTesterPacketsPerUpdate && m_Peer->IsActive() && m_Phase > kIdle;
         ++taken)
    {
        RakNet::Packet* packet = m_Peer->Receive();
        if (packet == nullptr)
            break;
        HandlePacket(*packet);
        m_Peer->DeallocatePacket(packet);
    }
    return m_Status;
}

void ConnectionTester::HandlePacket(const RakNet::Packet& packet)
{
    if (packet.length == 0)
        return;
    const uint8_t identifier = packet.data[0];
    switch (identifier)
    {
    case RakNet::ID_CONNECTION_REQUEST_ACCEPTED:
        StartTest();
        break;
    case RakNet::ID_ALREADY_CONNECTED:
        NetLog(0, "Already connected to connection tester, attempting to trigger new test.");
        StartTest();
        break;
    case RakNet::ID_CONNECTION_ATTEMPT_FAILED:
        NetLog(0, "Failed to connect to connection tester at %s", packet.systemAddress.ToString().c_str());
        Finish(-2);
        break;
    case RakNet::ID_NO_FREE_INCOMING_CONNECTIONS:
        NetError(0, "The connection tester is not accepting new connections, test finished.");
        Finish(-2);
        break;
    case RakNet::ID_DISCONNECTION_NOTIFICATION:
        NetLog(0, "Disconnected from connection tester.");
        Finish(-2);
        break;
    case RakNet::ID_CONNECTION_LOST:
        NetError(0, "Lost connection to connection tester.");
        Finish(-2);
        break;
    case RakNet::ID_CONNECTION_BANNED:
        NetLog(0, "The connection tester has banned this connection.");
        Finish(-2);
        break;
    case RakNet::ID_NAT_TYPE_DETECTION_RESULT:
    {
        // The kind is the byte after the identifier: kind 1 gives status 7. A packet without that
        // byte gives -1 and is refused like a kind above 4.
        const int type = packet.length > 1 ? packet.data[1] : -1;
        if (type >= 0 && type < static_cast<int>(std::size(kStatusOfNatType)))
            Finish(kStatusOfNatType[type]);
        else
        {
            NetError(0, "Connection Tester returned invalid NAT type.");
            Finish(-2);
        }
        break;
    }
    case kTesterAnswer:
        Finish(3);
        break;
    default:
        NetLog(0, "Received invalid message type %d from connection tester at %s", identifier,
               packet.systemAddress.ToString().c_str());
        break;
    }
}

void ConnectionTester::StartTest()
{
    // The plugin does the detection, and its result comes back through Update as an
    // ID_NAT_TYPE_DETECTION_RESULT packet.
    if (m_Phase == kNatTypeTest)
    {
        NetLog(0, "Starting NAT connection test.");
        m_NatTypeDetection->DetectNATType(m_TesterAddress);
        return;
    }
    const NetworkManager* manager = FindNetworkManager();
    // This is the network manager's port, not that of the test's own peer; without a manager 0 is
    // sent.
    const int32_t port = manager != nullptr ? manager->GetLocalPort() : 0;
    RakNet::BitStream request;
    request.Write(kTestRequest);
    request.Write(port);
    m_Peer->Send(&request, RakNet::HIGH_PRIORITY, RakNet::RELIABLE, 0, m_TesterAddress, false);
    NetLog(0, "Connection Tester requesting test on external IP and port %d", port);
}

// Ends the test in whatever phase it is, with the status that translation kind 0 also gives.
void ConnectionTester::ReachedByTester()
{
    Finish(2);
}

void ConnectionTester::Finish(int32_t status)
{
    m_Status = status;
    // Being idle stops the packet loop and the timeout check. The shutdown that follows can block
    // for up to 200 milliseconds while outstanding messages go out.
    m_Phase = kIdle;
    m_Peer->Shutdown(200, 0, RakNet::LOW_PRIORITY);
}
