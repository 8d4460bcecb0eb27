/*
 * Drives one ENet host as a peer with password-checked connections, remote calls, plug-ins and raw
 * datagrams. Receive and ReceiveIgnoreRPC go through NextPacket, which services the host on the
 * caller's thread once m_Packets is empty; the handlers turn ENet's events into packets in that
 * queue. A connection goes through challenge, response and verdict before user data flows, and its
 * progress is kept in a Connection record reached from both m_Connections and ENet's peer->data.
 * Datagrams foreign to ENet share its socket and come in through the interception callback.
 * Startup has to succeed first: without a host, sends and connects return false.
 */
#include "Platform/RakNet/RakPeerInterface.h"

#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/NetworkKit.h"
#include "Platform/RakNet/UnconnectedPing.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace RakNet
{
namespace
{
// Channel 0 carries reliable ordered frames, channel 1 unreliable sequenced ones.
constexpr size_t kChannelCount = 2;
constexpr enet_uint8 kReliableChannel = 0;
constexpr enet_uint8 kUnreliableChannel = 1;
// ENet slots beyond the connection limit, so that a peer over the limit is told so instead of being ignored.
constexpr size_t kSpareSlots = 8;
// The data of ENet's disconnect command: a peer's own close, or the end of a refused handshake. A time-out
// carries 0.
constexpr enet_uint32 kGracefulDisconnect = 0x4F580001;
constexpr enet_uint32 kRefusedDisconnect = 0x4F580002;
constexpr enet_uint32 kPingIntervalOn = ENET_PEER_PING_INTERVAL;
// With occasional pings off ENet still pings, only more rarely, so a link that has gone silent is
// still noticed.
constexpr enet_uint32 kPingIntervalOff = 2000;
// Events taken from ENet in one receive call, so that a flood cannot hold the caller.
constexpr int kMaximumEventsPerService = 4096;
// Packets handed back are kept for the next ones (a service's worth, of the common small sizes), so that a
// stream of messages costs no allocation per packet.
constexpr size_t kMaximumSparePackets = kMaximumEventsPerService;
// Measured against a packet's storage capacity: at most 4096 spares of 256 bytes, about 1 MB of
// message bytes, stay with a peer.
constexpr size_t kMaximumSparePacketBytes = 256;
// How long an incoming connection may leave its challenge unanswered: the connect attempt window of a peer
// connecting with the default attempts (12 x 500 ms). Past it the connection is dropped, so that connections
// left half-open cannot hold every slot.
constexpr RakNetTime kChallengeAnswerWindow = 12 * 500;
// The least time ENet waits for an acknowledgement before it sends a reliable frame again. Its own timer is
// the round-trip estimate plus four deviations, which on the loopback or a local network comes to a few
// milliseconds; but the other side acknowledges only when its program services its host (once a frame), and a
// process the scheduler holds back on a busy machine stops for several milliseconds. A shorter timer sends
// everything in flight again though nothing was lost: the copies overflow the receiver's socket buffer, and
// what that buffer then drops waits out the doubled timers.
constexpr enet_uint32 kRetransmissionFloor = 50;

// The peer whose host is being serviced on this thread: ENet's interception callback names only the host.
thread_local RakPeerInterface* t_ServicingPeer = nullptr;

// Names the serviced peer for as long as a call into enet_host_service lasts. The destructor puts
// the previous peer back instead of null, so servicing a second peer from inside the first one's
// callback leaves the first one named afterwards. Any new call to enet_host_service needs such a
// scope, or raw datagrams fall through to ENet unseen.
class ServicingScope
{
public:
    explicit ServicingScope(RakPeerInterface* peer) : m_Previous(t_ServicingPeer) { t_ServicingPeer = peer; }
    ~ServicingScope() { t_ServicingPeer = m_Previous; }
    ServicingScope(const ServicingScope&) = delete;
    ServicingScope& operator=(const ServicingScope&) = delete;

private:
    RakPeerInterface* m_Previous;
};

// ENet calls this for each datagram before it parses it. 1 tells ENet that the datagram is dealt
// with, 0 lets ENet treat it as its own protocol.
int ENET_CALLBACK InterceptRawDatagram(ENetHost* host, ENetEvent*)
{
    if (t_ServicingPeer == nullptr)
        return 0;
    return t_ServicingPeer->InterceptDatagram(host->receivedData, host->receivedDataLength,
                                              host->receivedAddress.host, host->receivedAddress.port)
               ? 1
               : 0;
}

bool IsReliable(PacketReliability reliability)
{
    return reliability == RELIABLE || reliability == RELIABLE_ORDERED || reliability == RELIABLE_SEQUENCED;
}

SystemAddress AddressOf(const ENetPeer* peer)
{
    return SystemAddress{peer->address.host, peer->address.port};
}
} // namespace

// One link to another system, from the first connect to the end. An outgoing link goes Connecting,
// AwaitingChallenge, AwaitingVerdict, Accepted; an incoming one starts its handshake at
// AwaitingResponse. The records are held by pointer, so the address stored in peer->data stays
// good while m_Connections grows or shrinks around it.
struct RakPeerInterface::Connection
{
    enum class State
    {
        // Outgoing: ENet is connecting.
        Connecting,
        // Outgoing: ENet connected, the challenge has not come.
        AwaitingChallenge,
        // Outgoing: the challenge is answered, the verdict has not come.
        AwaitingVerdict,
        // Incoming: the challenge is sent, the answer has not come.
        AwaitingResponse,
        // The one state in which user data is sent or delivered and in which FindAccepted finds
        // the connection.
        Accepted,
        // Refused by a verdict; ends without a notice.
        Refused,
        // Closed by this side; ends without a notice.
        Closing
    };

    ENetPeer* peer = nullptr;
    // The remote system as the caller knows it. With a gateway in use ENet's own peer address is
    // the route instead, so lookups compare this field and not the ENet peer's.
    SystemAddress address;
    // Unassigned until the other side's challenge or an accepted response brings it.
    RakNetGUID guid;
    State state = State::Connecting;
    bool outgoing = false;
    // Outgoing: what Connect was given, kept until the challenge arrives and the proof can be
    // computed.
    std::string password;
    // Incoming: the random bytes sent in the challenge. JudgeResponse needs the same bytes again
    // to work out the proof it expects.
    ChallengeNonce nonce{};
    // The time-out for the link once ENet has connected. An outgoing attempt runs under its own
    // attempt window until then.
    RakNetTime establishedTimeout = 0;
    // Incoming: when the challenge's answer is due.
    RakNetTime answerDeadline = 0;

    // The handshake states. They count towards the connection limit, so several simultaneous
    // attempts cannot together exceed it.
    bool InProgress() const
    {
        return state == State::Connecting || state == State::AwaitingChallenge ||
               state == State::AwaitingVerdict || state == State::AwaitingResponse;
    }
};

// Draws the peer's GUID. Without random bytes the clock mixed with the object's address stands in,
// which still differs between two peers alive in one process.
RakPeerInterface::RakPeerInterface()
{
    uint64_t guid = 0;
    if (!DrawRandomBytes(reinterpret_cast<unsigned char*>(&guid), sizeof(guid)))
        guid = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               reinterpret_cast<uintptr_t>(this);
    // All bits set means "unassigned", so a draw of exactly that value becomes 0.
    m_Guid.g = guid == UNASSIGNED_RAKNET_GUID.g ? 0 : guid;
}

// Closes without waiting: each connection gets one immediate disconnect. Attached plug-ins are
// still called through OnShutdown when a host is running, so they have to outlive the peer or be
// detached first.
RakPeerInterface::~RakPeerInterface()
{
    Shutdown(0);
}

bool RakPeerInterface::Startup(unsigned short maxConnections, int, SocketDescriptor* socketDescriptors,
                               unsigned socketDescriptorCount, int)
{
    // A second start reports success and ignores its arguments; another port or limit needs a
    // Shutdown first.
    if (m_Host != nullptr)
        return true;
    if (!IsNetworkKitStarted())
        return false;
    ENetAddress address{ENET_HOST_ANY, 0};
    // Only the first descriptor is used. Without one the host listens on every address at a port
    // the system picks, which GetInternalID can then tell.
    if (socketDescriptors != nullptr && socketDescriptorCount > 0)
    {
        address.port = socketDescriptors[0].port;
        if (socketDescriptors[0].hostAddress[0] != '\0' &&
            enet_address_set_host_ip(&address, socketDescriptors[0].hostAddress) != 0)
            return false;
    }
    // A limit of 32 gives 40 ENet slots. The limit itself is kept by CountActiveConnections, so
    // the extra eight can take a connection just long enough to refuse it with a verdict. The two
    // zeros leave the bandwidth unlimited.
    m_Host =
        enet_host_create(&address, static_cast<size_t>(maxConnections) + kSpareSlots, kChannelCount, 0, 0);
    if (m_Host == nullptr)
        return false;
    m_Host->intercept = InterceptRawDatagram;
    m_MaximumConnections = maxConnections;
    // The process-wide gateway is a default: a translator already set on this peer through
    // SetGateway stays in force.
    if (!m_Gateway.InUse() && !(GetProcessGateway() == UNASSIGNED_SYSTEM_ADDRESS))
        m_Gateway.Use(GetProcessGateway());
    return true;
}

void RakPeerInterface::Shutdown(unsigned int blockDuration, unsigned char, PacketPriority)
{
    if (m_Host == nullptr)
        return;
    // Plug-ins hear of the shutdown while the host and the connections still exist, so what they
    // send from OnShutdown goes out with the flush below.
    for (PluginInterface* plugin : m_Plugins)
        plugin->OnShutdown(this);
    // What was sent before the shutdown leaves before the disconnections. Waiting, a connection's notice goes
    // once the other side has acknowledged all of it: a receiver drops what has not yet been handed over when
    // the notice comes.
    enet_host_flush(m_Host);
    for (const auto& connection : m_Connections)
    {
        if (blockDuration > 0)
            enet_peer_disconnect_later(connection->peer, kGracefulDisconnect);
        else
            enet_peer_disconnect_now(connection->peer, kGracefulDisconnect);
    }
    if (blockDuration > 0)
    {
        // Services the host so that acknowledgements come in, until every peer is disconnected or
        // the time is up. Each round waits up to 1 ms, which keeps the loop from spinning.
        // Messages that arrive now are destroyed unread, since their queue is about to be cleared,
        // and no notices are queued.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(blockDuration);
        ServicingScope scope(this);
        ENetEvent event;
        while (std::any_of(m_Connections.begin(), m_Connections.end(),
                           [](const auto& connection)
                           { return connection->peer->state != ENET_PEER_STATE_DISCONNECTED; }) &&
               std::chrono::steady_clock::now() < deadline)
        {
            if (enet_host_service(m_Host, &event, 1) > 0 && event.type == ENET_EVENT_TYPE_RECEIVE)
                enet_packet_destroy(event.packet);
        }
        // Peers that did not finish in time get one last disconnect, sent without waiting for an
        // answer.
        for (const auto& connection : m_Connections)
            if (connection->peer->state != ENET_PEER_STATE_DISCONNECTED)
                enet_peer_disconnect_now(connection->peer, kGracefulDisconnect);
    }
    // ENet's peers must not keep pointers to the records freed next.
    for (const auto& connection : m_Connections)
        connection->peer->data = nullptr;
    // Packets still queued for the caller are lost here; packets already handed out belong to the
    // caller and stay valid.
    m_Connections.clear();
    m_Packets.clear();
    enet_host_destroy(m_Host);
    m_Host = nullptr;
}

bool RakPeerInterface::IsActive() const
{
    return m_Host != nullptr;
}

bool RakPeerInterface::Connect(const char* host, unsigned short remotePort, const char* passwordData,
                               int passwordDataLength, unsigned, unsigned sendConnectionAttemptCount,
                               unsigned timeBetweenSendConnectionAttemptsMS, RakNetTime timeoutTime)
{
    if (m_Host == nullptr || host == nullptr)
        return false;
    SystemAddress remote;
    // Takes dotted-quad text only, so a host name fails here.
    if (!remote.SetBinaryAddress(host))
        return false;
    remote.port = remotePort;
    // Attempts in progress count too. With a limit of 1, a second Connect fails while the first is
    // still in its handshake.
    if (CountActiveConnections() >= m_MaximumConnections)
        return false;
    // ENet connects to the route, but the record keeps the remote address, which callers use for
    // sending and closing and find in each packet.
    const SystemAddress route = RouteTo(remote);
    if (route == UNASSIGNED_SYSTEM_ADDRESS)
        return false;
    const ENetAddress address{route.binaryAddress, route.port};
    ENetPeer* peer = enet_host_connect(m_Host, &address, kChannelCount, 0);
    if (peer == nullptr)
        return false;
    auto connection = std::make_unique<Connection>();
    connection->peer = peer;
    connection->address = remote;
    connection->outgoing = true;
    if (passwordData != nullptr && passwordDataLength > 0)
        connection->password.assign(passwordData, static_cast<size_t>(passwordDataLength));
    // 0 means the peer's default time-out. It takes effect in HandleConnect, not yet here.
    connection->establishedTimeout = timeoutTime > 0 ? timeoutTime : m_DefaultTimeout;
    // The whole time allowed for the attempt: 12 attempts 500 ms apart give 6000 ms. Each factor
    // is at least 1, because a window of 0 would make ENet fall back on its own time-outs.
    const enet_uint32 window =
        std::max(1u, sendConnectionAttemptCount) * std::max(1u, timeBetweenSendConnectionAttemptsMS);
    enet_peer_timeout(peer, 0, window, window);
    // Marks the ENet peer as outgoing. HandleConnect tells the two directions apart by this
    // pointer, so it has to be set before the host is next serviced.
    peer->data = connection.get();
    m_Connections.push_back(std::move(connection));
    // Sends the connect request now and not at the next service. True means only that the attempt
    // has begun; its outcome arrives as a packet.
    enet_host_flush(m_Host);
    return true;
}

void RakPeerInterface::CloseConnection(SystemAddress target, bool sendDisconnectionNotification,
                                       unsigned char, PacketPriority)
{
    if (m_Host == nullptr)
        return;
    // The matches are collected first, because ForgetConnection erases from m_Connections and
    // would upset a loop running over it.
    std::vector<Connection*> closing;
    for (const auto& connection : m_Connections)
        if (connection->address == target && connection->state != Connection::State::Closing)
            closing.push_back(connection.get());
    for (Connection* connection : closing)
    {
        if (sendDisconnectionNotification)
        {
            // The notice waits until what was sent before it is acknowledged (see Shutdown).
            enet_peer_disconnect_later(connection->peer, kGracefulDisconnect);
            // Lets HandleDisconnect drop the record without a notice, as the caller asked for the
            // close. A closing connection no longer counts towards the limit and takes no more
            // user data.
            connection->state = Connection::State::Closing;
        }
        else
        {
            // A reset tells the other side nothing, so it finds out by its time-out. ENet raises
            // no disconnect event for it either, which is why the record is removed here.
            enet_peer_reset(connection->peer);
            ForgetConnection(*connection);
        }
    }
    enet_host_flush(m_Host);
}

bool RakPeerInterface::IsConnected(SystemAddress systemAddress, bool includeInProgress,
                                   bool includeDisconnecting) const
{
    // Accepted always matches, handshakes and closing connections only on request. A refused
    // connection matches under no flag.
    return std::any_of(m_Connections.begin(), m_Connections.end(),
                       [&](const auto& connection)
                       {
                           if (!(connection->address == systemAddress))
                               return false;
                           return connection->state == Connection::State::Accepted ||
                                  (includeInProgress && connection->InProgress()) ||
                                  (includeDisconnecting && connection->state == Connection::State::Closing);
                       });
}

unsigned short RakPeerInterface::NumberOfConnections() const
{
    return static_cast<unsigned short>(std::count_if(
        m_Connections.begin(), m_Connections.end(),
        [](const auto& connection) { return connection->state == Connection::State::Accepted; }));
}

unsigned short RakPeerInterface::GetMaximumNumberOfPeers() const
{
    return m_MaximumConnections;
}

SystemAddress RakPeerInterface::GetInternalID(SystemAddress, int index) const
{
    if (m_Host == nullptr || index != 0)
        return UNASSIGNED_SYSTEM_ADDRESS;
    // Read from the socket and not from the Startup arguments, so the real port is known even when
    // port 0 was asked for. A peer bound to every address reports the any-address as its host.
    ENetAddress bound{};
    if (enet_socket_get_address(m_Host->socket, &bound) != 0)
        return UNASSIGNED_SYSTEM_ADDRESS;
    return SystemAddress{bound.host, bound.port};
}

RakNetGUID RakPeerInterface::GetGuidFromSystemAddress(SystemAddress systemAddress) const
{
    // The unassigned address asks for this peer's own GUID. Any other address needs an accepted
    // connection; during a handshake the answer is the unassigned GUID.
    if (systemAddress == UNASSIGNED_SYSTEM_ADDRESS)
        return m_Guid;
    const Connection* connection = FindAccepted(systemAddress);
    return connection != nullptr ? connection->guid : UNASSIGNED_RAKNET_GUID;
}

void RakPeerInterface::SetIncomingPassword(const char* passwordData, int passwordDataLength)
{
    if (passwordData == nullptr || passwordDataLength <= 0)
        m_IncomingPassword.clear();
    else
        m_IncomingPassword.assign(passwordData, static_cast<size_t>(passwordDataLength));
}

void RakPeerInterface::GetIncomingPassword(char* passwordData, int* passwordDataLength)
{
    if (passwordDataLength == nullptr)
        return;
    // passwordDataLength is the buffer's size going in and the number of bytes copied coming out.
    // A 10-byte password with a size of 4 copies 4 bytes and reports 4. No terminator is added,
    // and a negative size comes back as 0.
    const int length = std::min(*passwordDataLength, static_cast<int>(m_IncomingPassword.size()));
    if (passwordData != nullptr && length > 0)
        std::memcpy(passwordData, m_IncomingPassword.data(), static_cast<size_t>(length));
    *passwordDataLength = std::max(length, 0);
}

void RakPeerInterface::DisableSecurity() {}

void RakPeerInterface::SetOccasionalPing(bool doPing)
{
    // Remembered for later connections, which get their interval in HandleConnect; the loop
    // changes those that exist.
    m_OccasionalPing = doPing;
    for (const auto& connection : m_Connections)
        enet_peer_ping_interval(connection->peer, doPing ? kPingIntervalOn : kPingIntervalOff);
}

void RakPeerInterface::SetTimeoutTime(RakNetTime timeMS, SystemAddress target)
{
    // The unassigned address means every connection and also sets the default for later ones. A
    // single target leaves the default as it is.
    const bool everyConnection = target == UNASSIGNED_SYSTEM_ADDRESS;
    if (everyConnection)
        m_DefaultTimeout = timeMS;
    for (const auto& connection : m_Connections)
    {
        if (!everyConnection && !(connection->address == target))
            continue;
        connection->establishedTimeout = timeMS;
        // While ENet is still connecting, the attempt window from Connect stays in force. The
        // stored value replaces it in HandleConnect.
        if (connection->state != Connection::State::Connecting)
            ApplyTimeout(*connection, timeMS);
    }
}

void RakPeerInterface::ApplyTimeout(Connection& connection, RakNetTime timeMS)
{
    // Zero restores ENet's own time-outs.
    const enet_uint32 limit = static_cast<enet_uint32>(std::min<RakNetTime>(timeMS, 0xFFFFFFFFu));
    // With minimum and maximum equal, ENet's count of retransmissions cannot end the link earlier:
    // 10000 gives up only once a reliable frame has gone 10 seconds unacknowledged.
    enet_peer_timeout(connection.peer, 0, limit, limit);
}

Packet* RakPeerInterface::Receive()
{
    return NextPacket(true);
}

Packet* RakPeerInterface::ReceiveIgnoreRPC()
{
    return NextPacket(false);
}

// Hands out the next packet that neither a plug-in nor a remote call takes, or null when the queue
// runs dry. The packet then belongs to the caller, who gives it back with DeallocatePacket.
Packet* RakPeerInterface::NextPacket(bool dispatchCalls)
{
    for (PluginInterface* plugin : m_Plugins)
        plugin->Update(this);
    // The host is serviced once the packets already taken from it are handed over: a service sends what waits
    // (acknowledgements included) and reads the socket, which is wasted for every packet still queued.
    if (m_Host != nullptr && m_Packets.empty())
        Service();
    while (!m_Packets.empty())
    {
        // Taken off the queue before the plug-ins see it, so a plug-in may queue further packets
        // from OnReceive. Those land at the back and are reached by this same loop.
        std::unique_ptr<Packet> packet = std::move(m_Packets.front());
        m_Packets.pop_front();
        PluginReceiveResult result = RR_CONTINUE_PROCESSING;
        for (PluginInterface* plugin : m_Plugins)
        {
            result = plugin->OnReceive(this, packet.get());
            if (result != RR_CONTINUE_PROCESSING)
                break;
        }
        // The plug-in owns the packet from here. Releasing it leaves a null pointer, which
        // KeepSparePacket below ignores.
        if (result == RR_STOP_PROCESSING)
            packet.release();
        if (result != RR_CONTINUE_PROCESSING)
        {
            KeepSparePacket(std::move(packet));
            continue;
        }
        // Remote calls run here, inside Receive, and the loop goes on to the next packet. The
        // error text of a failed call is dropped. ReceiveIgnoreRPC skips this step and returns the
        // call as an ordinary packet.
        if (dispatchCalls && IsRPCPacket(packet->data, packet->length))
        {
            HandleRPCPacket(reinterpret_cast<const char*>(packet->data), static_cast<int>(packet->length),
                            packet->systemAddress);
            KeepSparePacket(std::move(packet));
            continue;
        }
        return packet.release();
    }
    return nullptr;
}

void RakPeerInterface::DeallocatePacket(Packet* packet)
{
    KeepSparePacket(std::unique_ptr<Packet>(packet));
}

// Sends what waits in ENet's queues without reading the socket, so no events or packets come of
// it. It suits a burst that should leave before the next Receive.
void RakPeerInterface::SendQueued()
{
    if (m_Host == nullptr)
        return;
    KeepRetransmissionFloor();
    enet_host_flush(m_Host);
}

void RakPeerInterface::KeepRetransmissionFloor()
{
    // ENet sets a reliable frame's timer as it sends it, from the estimate and the deviation; a deviation of
    // at least a quarter of the floor keeps the timer at the floor or above.
    for (const auto& connection : m_Connections)
        connection->peer->roundTripTimeVariance =
            std::max(connection->peer->roundTripTimeVariance, kRetransmissionFloor / 4);
}

void RakPeerInterface::KeepSparePacket(std::unique_ptr<Packet> packet)
{
    // The test uses the capacity, which a reused buffer keeps even when it last held a short
    // message. A packet that does not qualify is freed as the pointer goes out of scope.
    if (packet != nullptr && m_SparePackets.size() < kMaximumSparePackets &&
        packet->storage.capacity() <= kMaximumSparePacketBytes)
        m_SparePackets.push_back(std::move(packet));
}

void RakPeerInterface::Service()
{
    ServicingScope scope(this);
    ENetEvent event;
    // Each round takes one event. Whatever is left over after 4096 events waits in ENet for the
    // next service.
    for (int taken = 0; taken < kMaximumEventsPerService && m_Host != nullptr; ++taken)
    {
        // Repeated before each service, because every acknowledgement ENet reads moves its
        // estimate and can bring the deviation down again.
        KeepRetransmissionFloor();
        // A timeout of 0 only polls. Zero events and an error both end the loop.
        if (enet_host_service(m_Host, &event, 0) <= 0)
            break;
        switch (event.type)
        {
        case ENET_EVENT_TYPE_CONNECT:
            HandleConnect(event.peer);
            break;
        case ENET_EVENT_TYPE_DISCONNECT:
            HandleDisconnect(event.peer, event.data);
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            HandleFrame(event.peer, event.packet->data, event.packet->dataLength);
            // Can go at once, since QueuePacket has copied any payload into storage of its own.
            enet_packet_destroy(event.packet);
            break;
        case ENET_EVENT_TYPE_NONE:
            break;
        }
    }
    // Comes after the events, so an answer that has already arrived still counts even if its
    // deadline has just passed.
    if (m_Host != nullptr)
        DropUnansweredChallenges();
}

void RakPeerInterface::DropUnansweredChallenges()
{
    const RakNetTime now = GetTime();
    // Collected first for the same reason as in CloseConnection: forgetting a connection changes
    // the list.
    std::vector<Connection*> overdue;
    for (const auto& connection : m_Connections)
        if (connection->state == Connection::State::AwaitingResponse && now >= connection->answerDeadline)
            overdue.push_back(connection.get());
    for (Connection* connection : overdue)
    {
        // An immediate disconnect raises no event here, so the record is removed by hand. No
        // notice is queued either: the caller has never heard of this connection.
        enet_peer_disconnect_now(connection->peer, kRefusedDisconnect);
        ForgetConnection(*connection);
    }
}

void RakPeerInterface::HandleConnect(ENetPeer* peer)
{
    enet_peer_ping_interval(peer, m_OccasionalPing ? kPingIntervalOn : kPingIntervalOff);
    // Connect stored a record in peer->data, so a pointer here means an outgoing link and null an
    // incoming one.
    if (auto* outgoing = static_cast<Connection*>(peer->data))
    {
        // Moves on only from Connecting, so a connection closed in the meantime stays closing.
        if (outgoing->state == Connection::State::Connecting)
        {
            outgoing->state = Connection::State::AwaitingChallenge;
            // From here the attempt window gives way to the time-out for an established link.
            ApplyTimeout(*outgoing, outgoing->establishedTimeout);
        }
        return;
    }
    // Counted before the newcomer is added. With a limit of 4 and 3 active connections it gets in;
    // with 4 it is refused.
    const bool full = CountActiveConnections() >= m_MaximumConnections;
    auto incoming = std::make_unique<Connection>();
    incoming->peer = peer;
    // Turns the address ENet sees into the remote system's own, so that an incoming connection is
    // named in the same terms as an outgoing one.
    incoming->address = m_Gateway.RemoteOf(AddressOf(peer));
    incoming->establishedTimeout = m_DefaultTimeout;
    peer->data = incoming.get();
    Connection& connection = *incoming;
    m_Connections.push_back(std::move(incoming));
    ApplyTimeout(connection, connection.establishedTimeout);
    // Without random bytes there can be no challenge, so that case is refused in the same way as a
    // full peer.
    if (full || !DrawRandomBytes(connection.nonce.data(), connection.nonce.size()))
    {
        Refuse(connection, ID_NO_FREE_INCOMING_CONNECTIONS);
        return;
    }
    connection.state = Connection::State::AwaitingResponse;
    // A challenge sent at 10000 ms is due at 16000 ms; DropUnansweredChallenges ends the
    // connection from then on.
    connection.answerDeadline = GetTime() + kChallengeAnswerWindow;
    SendFrame(connection, EncodeChallengeFrame(m_Guid, connection.nonce), true);
}

void RakPeerInterface::HandleDisconnect(ENetPeer* peer, uint32_t data)
{
    auto* connection = static_cast<Connection*>(peer->data);
    // Null means the record was already forgotten, so there is nothing left to report.
    if (connection == nullptr)
        return;
    // What the caller hears depends on how far the connection had come. A failed outgoing attempt
    // and the loss of an accepted link are reported. An unanswered incoming one was never
    // announced, a refused one has already reported its verdict if it was outgoing, and a closing
    // one ends at the caller's own wish.
    switch (connection->state)
    {
    case Connection::State::Connecting:
    case Connection::State::AwaitingChallenge:
    case Connection::State::AwaitingVerdict:
        QueueNotice(ID_CONNECTION_ATTEMPT_FAILED, *connection);
        break;
    case Connection::State::Accepted:
        // Only the other side's deliberate close counts as a disconnection. A time-out carries 0
        // and so becomes a lost connection.
        QueueNotice(data == kGracefulDisconnect ? ID_DISCONNECTION_NOTIFICATION : ID_CONNECTION_LOST,
                    *connection);
        break;
    case Connection::State::AwaitingResponse:
    case Connection::State::Refused:
    case Connection::State::Closing:
        break;
    }
    // Last, because the notice copies its address and GUID from the record.
    ForgetConnection(*connection);
}

void RakPeerInterface::HandleFrame(ENetPeer* peer, const unsigned char* data, size_t length)
{
    auto* connection = static_cast<Connection*>(peer->data);
    ConnectionFrame frame;
    // Frames that do not parse, or that come from a peer already forgotten, are dropped and the
    // link stays up.
    if (connection == nullptr || !ParseConnectionFrame(data, length, frame))
        return;
    using State = Connection::State;
    switch (frame.kind)
    {
    case FrameKind::UserData:
        // Unreliable data uses another channel and can overtake the verdict. What arrives before
        // acceptance is dropped.
        if (connection->state == State::Accepted && frame.payloadLength > 0)
            QueuePacket(frame.payload, frame.payloadLength, *connection);
        break;
    case FrameKind::Challenge:
        // Direction and state are both checked, so a repeated challenge, or one sent by the
        // connecting side, has no effect.
        if (connection->outgoing && connection->state == State::AwaitingChallenge)
            AnswerChallenge(*connection, frame);
        break;
    case FrameKind::Response:
        if (!connection->outgoing && connection->state == State::AwaitingResponse)
            JudgeResponse(*connection, frame);
        break;
    case FrameKind::Verdict:
        if (!connection->outgoing)
            break;
        // Acceptance is valid only after this side has sent its proof. A refusal may come earlier,
        // as a full peer sends its verdict in place of a challenge.
        if (frame.verdict == ID_CONNECTION_REQUEST_ACCEPTED)
        {
            if (connection->state != State::AwaitingVerdict)
                break;
            connection->state = State::Accepted;
        }
        else if (connection->state == State::AwaitingChallenge || connection->state == State::AwaitingVerdict)
            connection->state = State::Refused;
        else
            break;
        // The verdict byte is itself the identifier of the packet the caller receives.
        QueueNotice(frame.verdict, *connection);
        break;
    }
}

// Proves knowledge of the password without sending it: the reply carries a proof computed from the
// password and the other side's nonce.
void RakPeerInterface::AnswerChallenge(Connection& connection, const ConnectionFrame& frame)
{
    PasswordProof proof{};
    // Without a proof nothing is sent and the state stays, so the attempt ends when the other side
    // stops waiting for its answer.
    if (!ComputePasswordProof(connection.password, frame.nonce, proof))
        return;
    connection.guid = frame.guid;
    connection.state = Connection::State::AwaitingVerdict;
    SendFrame(connection, EncodeResponseFrame(m_Guid, proof), true);
}

void RakPeerInterface::JudgeResponse(Connection& connection, const ConnectionFrame& frame)
{
    PasswordProof expected{};
    // The expected proof comes from this peer's password and the nonce it sent on this very
    // connection, so a proof made for another nonce does not fit. A failed computation is refused
    // like a wrong password.
    if (!ComputePasswordProof(m_IncomingPassword, connection.nonce, expected) ||
        !ProofsEqual(expected, frame.proof))
    {
        Refuse(connection, ID_INVALID_PASSWORD);
        return;
    }
    // Reached only with the right password. The connection being judged is not yet accepted and so
    // cannot match itself.
    const bool alreadyConnected =
        std::any_of(m_Connections.begin(), m_Connections.end(),
                    [&](const auto& other)
                    { return other->state == Connection::State::Accepted && other->guid == frame.guid; });
    if (alreadyConnected)
    {
        Refuse(connection, ID_ALREADY_CONNECTED);
        return;
    }
    connection.guid = frame.guid;
    connection.state = Connection::State::Accepted;
    // Queued before the caller learns of the connection. Reliable data sent in response uses the
    // same ordered channel and therefore arrives after the verdict.
    SendFrame(connection, EncodeVerdictFrame(ID_CONNECTION_REQUEST_ACCEPTED), true);
    QueueNotice(ID_NEW_INCOMING_CONNECTION, connection);
}

// Sends the verdict and then closes. The delayed disconnect waits until the verdict is
// acknowledged; an immediate one could discard it and leave the other side with a bare failure.
// The refused connection stops counting towards the limit at once but keeps its ENet slot until
// the disconnect is through.
void RakPeerInterface::Refuse(Connection& connection, uint8_t verdict)
{
    SendFrame(connection, EncodeVerdictFrame(verdict), true);
    connection.state = Connection::State::Refused;
    enet_peer_disconnect_later(connection.peer, kRefusedDisconnect);
}

void RakPeerInterface::QueuePacket(const unsigned char* data, size_t length, const Connection& connection)
{
    std::unique_ptr<Packet> packet;
    if (m_SparePackets.empty())
        packet = std::make_unique<Packet>();
    else
    {
        // A spare may hold anything from its last use, so every field is set again below.
        packet = std::move(m_SparePackets.back());
        m_SparePackets.pop_back();
    }
    packet->storage.assign(data, data + length);
    // Taken after the assignment, which may have moved the buffer. A 5-byte message gets length 5
    // and bitSize 40.
    packet->data = packet->storage.data();
    packet->length = static_cast<uint32_t>(length);
    packet->bitSize = static_cast<BitSize_t>(length * 8);
    packet->systemAddress = connection.address;
    packet->guid = connection.guid;
    // The one place where packets enter the queue: user data, notices, pongs and pushed-back
    // packets keep the order in which they came.
    m_Packets.push_back(std::move(packet));
}

void RakPeerInterface::QueueNotice(uint8_t identifier, const Connection& connection)
{
    QueuePacket(&identifier, 1, connection);
}

bool RakPeerInterface::SendFrame(Connection& connection, const std::vector<unsigned char>& frame,
                                 bool reliable)
{
    ENetPacket* packet =
        enet_packet_create(frame.data(), frame.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (packet == nullptr)
        return false;
    if (!SendPacket(connection, packet, reliable))
    {
        // ENet takes the packet over only when the send succeeds; after a failure it still belongs
        // to this side.
        enet_packet_destroy(packet);
        return false;
    }
    return true;
}

bool RakPeerInterface::SendPacket(Connection& connection, ENetPacket* packet, bool reliable)
{
    return enet_peer_send(connection.peer, reliable ? kReliableChannel : kUnreliableChannel, packet) == 0;
}

bool RakPeerInterface::SendUserData(const unsigned char* data, size_t length, PacketReliability reliability,
                                    SystemAddress systemAddress, bool broadcast)
{
    if (m_Host == nullptr || data == nullptr || length == 0)
        return false;
    const bool reliable = IsReliable(reliability);
    // The frame is written once into the packet, which serves every receiver of a broadcast: ENet counts the
    // references and frees it once the last receiver is done with it.
    ENetPacket* packet = enet_packet_create(nullptr, length + kUserDataFrameHeaderBytes,
                                            reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (packet == nullptr)
        return false;
    WriteUserDataFrame(packet->data, data, length);
    bool sent = false;
    // In a broadcast the address names the one system to leave out, and the unassigned address
    // leaves out none. The result is true once a single connection took the packet, and false when
    // no one is connected.
    if (broadcast)
    {
        for (const auto& connection : m_Connections)
            if (connection->state == Connection::State::Accepted && !(connection->address == systemAddress))
                sent = SendPacket(*connection, packet, reliable) || sent;
    }
    else if (Connection* connection = FindAccepted(systemAddress))
        sent = SendPacket(*connection, packet, reliable);
    // No connection took a reference, so ENet will not free the packet.
    if (packet->referenceCount == 0)
        enet_packet_destroy(packet);
    // The frame waits in ENet's queue until the host is next serviced, so that the frames sent between two
    // services leave packed together, several to a datagram, instead of one datagram each: a burst of small
    // datagrams overflows the receiver's socket buffer and the lost ones wait out ENet's retransmission time.
    return sent;
}

bool RakPeerInterface::Send(const char* data, int length, PacketPriority, PacketReliability reliability, char,
                            SystemAddress systemAddress, bool broadcast)
{
    if (length <= 0)
        return false;
    return SendUserData(reinterpret_cast<const unsigned char*>(data), static_cast<size_t>(length),
                        reliability, systemAddress, broadcast);
}

bool RakPeerInterface::Send(const BitStream* bitStream, PacketPriority, PacketReliability reliability, char,
                            SystemAddress systemAddress, bool broadcast)
{
    if (bitStream == nullptr)
        return false;
    return SendUserData(bitStream->GetData(), bitStream->GetNumberOfBytesUsed(), reliability, systemAddress,
                        broadcast);
}

void RakPeerInterface::RegisterAsRemoteProcedureCall(const char* uniqueID, RPCFunction function)
{
    // A second registration under the same name replaces the first; an empty function is ignored.
    if (uniqueID != nullptr && function)
        m_Functions[uniqueID] = std::move(function);
}

void RakPeerInterface::UnregisterAsRemoteProcedureCall(const char* uniqueID)
{
    if (uniqueID != nullptr)
        m_Functions.erase(uniqueID);
}

bool RakPeerInterface::RPC(const char* uniqueID, const BitStream* parameters, PacketPriority priority,
                           PacketReliability reliability, char orderingChannel, SystemAddress systemAddress,
                           bool broadcast, const RakNetTime* includedTimestamp)
{
    if (uniqueID == nullptr)
        return false;
    BitStream frame;
    WriteRPCFrame(frame, uniqueID, parameters, includedTimestamp);
    return Send(&frame, priority, reliability, orderingChannel, systemAddress, broadcast);
}

// Wraps the call for a relay: the relay identifier, then the final receiver's address, then the
// complete call frame. The result speaks only of the first leg, to systemAddress, and not of the
// final receiver.
bool RakPeerInterface::RPC(const char* uniqueID, const BitStream* parameters, PacketPriority priority,
                           PacketReliability reliability, char orderingChannel, SystemAddress systemAddress,
                           bool broadcast, const RakNetTime* includedTimestamp, unsigned char relayIdentifier,
                           SystemAddress finalReceiver)
{
    if (uniqueID == nullptr)
        return false;
    BitStream call;
    WriteRPCFrame(call, uniqueID, parameters, includedTimestamp);
    BitStream wrapped;
    wrapped.Write(static_cast<uint8_t>(relayIdentifier));
    wrapped.Write(finalReceiver);
    wrapped.Write(call);
    return Send(&wrapped, priority, reliability, orderingChannel, systemAddress, broadcast);
}

// Runs the named function and returns an empty text, or a description of why the call could not be
// made. NextPacket discards the text, while a direct caller can show it.
std::string RakPeerInterface::HandleRPCPacket(const char* data, int length, SystemAddress sender)
{
    RPCFrame frame;
    const RPCFrameProblem problem =
        length > 0 && data != nullptr
            ? ParseRPCFrame(reinterpret_cast<const unsigned char*>(data), static_cast<size_t>(length), frame)
            : RPCFrameProblem::Malformed;
    if (problem == RPCFrameProblem::Malformed)
        return "Malformed remote procedure call from " + sender.ToString();
    if (problem == RPCFrameProblem::ShortArguments)
        return "Remote procedure call '" + frame.name + "' from " + sender.ToString() + " announces " +
               std::to_string(frame.argumentBits) + " bits of arguments but carries fewer";
    const auto found = m_Functions.find(frame.name);
    if (found == m_Functions.end())
        return "Remote procedure call '" + frame.name + "' from " + sender.ToString() +
               " names no registered function";
    // The function may unregister itself while it runs.
    const RPCFunction function = found->second;
    // input and functionName point into the local frame, so the function must copy whatever it
    // wants to keep after it returns.
    RPCParameters parameters;
    parameters.input = frame.arguments.data();
    parameters.numberOfBitsOfData = frame.argumentBits;
    parameters.sender = sender;
    parameters.recipient = this;
    // A call without a time stamp shows 0.
    parameters.remoteTimestamp = frame.hasTimestamp ? frame.timestamp : 0;
    parameters.functionName = frame.name.c_str();
    function(&parameters);
    return std::string();
}

void RakPeerInterface::Ping(const char* host, unsigned short remotePort, bool onlyReplyOnAcceptingConnections)
{
    if (m_Host == nullptr || host == nullptr)
        return;
    SystemAddress remote;
    if (!remote.SetBinaryAddress(host))
        return;
    remote.port = remotePort;
    // The send time travels in the ping and comes back in the pong. A ping sent at 5000 whose
    // ID_PONG packet is read at 5030 took 30 ms there and back, including the wait until Receive
    // was called.
    const UnconnectedDatagram datagram = EncodeUnconnectedPing(GetTime(), onlyReplyOnAcceptingConnections);
    SendRawDatagram(datagram.data(), datagram.size(), remote);
}

bool RakPeerInterface::SetGateway(SystemAddress translator)
{
    return m_Gateway.Use(translator);
}

// Sends past ENet but on its socket, so the receiver sees the same address and port as for the
// peer's connections. The data goes at once, unqueued and with no retransmission.
bool RakPeerInterface::SendRawDatagram(const unsigned char* data, size_t length, SystemAddress systemAddress)
{
    if (m_Host == nullptr || data == nullptr || length == 0)
        return false;
    const SystemAddress route = RouteTo(systemAddress);
    if (route == UNASSIGNED_SYSTEM_ADDRESS)
        return false;
    const ENetAddress address{route.binaryAddress, route.port};
    ENetBuffer buffer;
    // ENet's buffer type has no const form; sending only reads the bytes.
    buffer.data = const_cast<unsigned char*>(data);
    buffer.dataLength = length;
    // True only if the socket took the whole datagram, which says nothing about its arrival.
    return enet_socket_send(m_Host->socket, &address, &buffer, 1) == static_cast<int>(length);
}

void RakPeerInterface::PushBackPacket(const unsigned char* data, size_t length, SystemAddress systemAddress,
                                      RakNetGUID guid)
{
    // A temporary record without an ENet peer, made only because QueuePacket reads the address and
    // GUID from one. The packet goes to the back of the queue and passes the plug-ins like any
    // other.
    Connection sender;
    sender.address = systemAddress;
    sender.guid = guid;
    QueuePacket(data, length, sender);
}

SystemAddress RakPeerInterface::RouteTo(SystemAddress systemAddress)
{
    // Without a gateway an address is its own route. The unassigned address means no route, and
    // both Connect and SendRawDatagram give up on it.
    return m_Gateway.InUse() ? m_Gateway.RouteTo(systemAddress, GetInternalID().port) : systemAddress;
}

// Sorts a datagram before ENet sees it: first the gateway's notices, then pings and pongs, then
// the plug-ins. True keeps it from ENet; false means nobody claimed it and ENet parses it as
// protocol.
bool RakPeerInterface::InterceptDatagram(const unsigned char* data, size_t length, uint32_t host,
                                         uint16_t port)
{
    if (m_Gateway.TakeNotice(data, length, SystemAddress{host, port}))
        return true;
    const SystemAddress sender = m_Gateway.RemoteOf(SystemAddress{host, port});
    RakNetTime time = 0;
    const UnconnectedKind kind = ParseUnconnectedDatagram(data, length, time);
    // Plug-ins are asked in the order they were attached, and the first to take the datagram ends
    // the search.
    if (kind == UnconnectedKind::None)
        return std::any_of(m_Plugins.begin(), m_Plugins.end(),
                           [&](PluginInterface* plugin)
                           { return plugin->OnRawDatagram(this, data, length, sender); });
    if (kind == UnconnectedKind::Pong)
    {
        BitStream pong;
        pong.Write(static_cast<uint8_t>(ID_PONG));
        // This is the time from this peer's own ping, returned unchanged, so the caller can
        // subtract it from GetTime.
        pong.Write(static_cast<uint64_t>(time));
        PushBackPacket(pong.GetData(), pong.GetNumberOfBytesUsed(), sender, UNASSIGNED_RAKNET_GUID);
        return true;
    }
    // A full peer stays silent on this kind of ping but still takes the datagram, as ENet could
    // make nothing of it.
    if (kind == UnconnectedKind::PingIfAccepting && CountActiveConnections() >= m_MaximumConnections)
        return true;
    UnconnectedDatagram answer = EncodeUnconnectedPong(time);
    // Answers the address the datagram physically came from. That is already the route back, so no
    // translation is needed.
    ENetAddress address{host, port};
    ENetBuffer buffer;
    buffer.data = answer.data();
    buffer.dataLength = answer.size();
    enet_socket_send(m_Host->socket, &address, &buffer, 1);
    return true;
}

void RakPeerInterface::AttachPlugin(PluginInterface* plugin)
{
    // Attaching a plug-in twice has no effect; a second entry would show it every packet twice.
    // The peer stores only the pointer and never deletes the plug-in.
    if (plugin == nullptr || std::find(m_Plugins.begin(), m_Plugins.end(), plugin) != m_Plugins.end())
        return;
    m_Plugins.push_back(plugin);
    plugin->OnAttach(this);
}

void RakPeerInterface::DetachPlugin(PluginInterface* plugin)
{
    const auto found = std::find(m_Plugins.begin(), m_Plugins.end(), plugin);
    if (found == m_Plugins.end())
        return;
    // Removed before OnDetach runs, so the peer makes no further calls to it after that one.
    m_Plugins.erase(found);
    plugin->OnDetach(this);
}

RakPeerInterface::Connection* RakPeerInterface::FindAccepted(SystemAddress systemAddress) const
{
    for (const auto& connection : m_Connections)
        if (connection->state == Connection::State::Accepted && connection->address == systemAddress)
            return connection.get();
    return nullptr;
}

// What counts against the limit: accepted connections and running handshakes. Refused and closing
// ones are left out, so their place is free at once.
unsigned RakPeerInterface::CountActiveConnections() const
{
    return static_cast<unsigned>(std::count_if(m_Connections.begin(), m_Connections.end(),
                                               [](const auto& connection) {
                                                   return connection->state == Connection::State::Accepted ||
                                                          connection->InProgress();
                                               }));
}

void RakPeerInterface::ForgetConnection(Connection& connection)
{
    // ENet reuses its peer slots and leaves this pointer alone. A stale one would make
    // HandleConnect take the slot's next incoming connection for an outgoing one and read a freed
    // record.
    connection.peer->data = nullptr;
    // Frees the record, so the reference passed in is dead once this method returns.
    m_Connections.erase(std::remove_if(m_Connections.begin(), m_Connections.end(),
                                       [&](const auto& held) { return held.get() == &connection; }),
                        m_Connections.end());
}

// The caller owns the peer and gives it back to DestroyRakPeerInterface, which also shuts it down
// if it is still running.
RakPeerInterface* RakNetworkFactory::GetRakPeerInterface()
{
    return new RakPeerInterface();
}

void RakNetworkFactory::DestroyRakPeerInterface(RakPeerInterface* peer)
{
    delete peer;
}
} // namespace RakNet
