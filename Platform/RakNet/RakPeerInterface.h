#pragma once
#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/ConnectionFrames.h"
#include "Platform/RakNet/GatewayRoutes.h"
#include "Platform/RakNet/PluginInterface.h"
#include "Platform/RakNet/RakNetTypes.h"
#include "Platform/RakNet/RemoteProcedureCalls.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct _ENetHost;
struct _ENetPeer;
struct _ENetPacket;

namespace RakNet
{
// One peer of the kit over one ENet host. ENet gives the connections, reliable ordered delivery (channel 0),
// unreliable sequenced delivery (channel 1) and time-outs; the peer adds the handshake with its password
// challenge and peer limit, the notices a caller receives as packets, remote procedure calls by name and
// unconnected pings. Nothing runs on a thread of its own: Receive and Send drive ENet on the caller's thread,
// so a peer is used from one thread only.
class RakPeerInterface
{
public:
    RakPeerInterface();
    ~RakPeerInterface();
    RakPeerInterface(const RakPeerInterface&) = delete;
    RakPeerInterface& operator=(const RakPeerInterface&) = delete;

    // Opens the host on the first descriptor's address and port (port 0: the system picks one). The thread
    // sleep and priority are accepted and have no effect (there is no thread). True when running, also when
    // it already ran; false when the kit is not started or the socket cannot be opened.
    bool Startup(unsigned short maxConnections, int threadSleepTimer, SocketDescriptor* socketDescriptors,
                 unsigned socketDescriptorCount, int threadPriority = -99999);
    // Closes every connection with a disconnection notice, waits up to blockDuration milliseconds for the
    // notices to be taken, then closes the host. Queued packets are dropped.
    void Shutdown(unsigned int blockDuration, unsigned char orderingChannel = 0,
                  PacketPriority disconnectionNotificationPriority = LOW_PRIORITY);
    bool IsActive() const;

    // Starts connecting to a dotted-quad host (names are not resolved). ENet retries for attemptCount ×
    // timeBetweenAttempts milliseconds; then ID_CONNECTION_ATTEMPT_FAILED arrives. True when the attempt
    // started; false when not running, the host is not an address, or every connection is in use.
    // timeoutTime above 0 is the connection's time-out once connected.
    bool Connect(const char* host, unsigned short remotePort, const char* passwordData,
                 int passwordDataLength, unsigned connectionSocketIndex = 0,
                 unsigned sendConnectionAttemptCount = 12, unsigned timeBetweenSendConnectionAttemptsMS = 500,
                 RakNetTime timeoutTime = 0);
    // Closes the connection to the system: with the notification the other side receives
    // ID_DISCONNECTION_NOTIFICATION, without it the other side sees the connection lost once it times out.
    // This side receives nothing.
    void CloseConnection(SystemAddress target, bool sendDisconnectionNotification,
                         unsigned char orderingChannel = 0,
                         PacketPriority disconnectionNotificationPriority = LOW_PRIORITY);
    // A connection whose handshake has finished; includeInProgress also counts those still connecting.
    bool IsConnected(SystemAddress systemAddress, bool includeInProgress = false,
                     bool includeDisconnecting = false) const;
    unsigned short NumberOfConnections() const;
    unsigned short GetMaximumNumberOfPeers() const;
    // The bound address and port of the host (the unassigned address when not running); this kit has one
    // socket, so the address asked about and index 0 are the same, and other indices are unassigned.
    SystemAddress GetInternalID(SystemAddress systemAddress = UNASSIGNED_SYSTEM_ADDRESS, int index = 0) const;
    RakNetGUID GetMyGUID() const { return m_Guid; }
    RakNetGUID GetGuidFromSystemAddress(SystemAddress systemAddress) const;

    // Connecting peers must prove they hold this password (none: an empty one) to be accepted.
    void SetIncomingPassword(const char* passwordData, int passwordDataLength);
    void GetIncomingPassword(char* passwordData, int* passwordDataLength);
    // The kit has no key exchange or encryption to turn off; accepted for the callers' sake.
    void DisableSecurity();
    // ENet keeps every connection alive with pings; on: every 500 ms (ENet's interval), off: every 2 s.
    void SetOccasionalPing(bool doPing);
    // The time-out of the connection to the system (unassigned: of every connection, now and later).
    void SetTimeoutTime(RakNetTime timeMS, SystemAddress target);

    // The next packet for the caller, or none. Receive runs arriving remote procedure calls itself and hands
    // over the rest; ReceiveIgnoreRPC hands over calls too, for the caller's own dispatch (HandleRPCPacket).
    Packet* Receive();
    Packet* ReceiveIgnoreRPC();
    void DeallocatePacket(Packet* packet);
    // Sends what waits in the queue now, without reading anything (the next service would send it).
    void SendQueued();

    // Sends to the system, or with broadcast to every connected system but that one. The priority and the
    // ordering channel have no effect. False when not running, when there is nothing to send or when no
    // connected system is reached.
    bool Send(const char* data, int length, PacketPriority priority, PacketReliability reliability,
              char orderingChannel, SystemAddress systemAddress, bool broadcast);
    bool Send(const BitStream* bitStream, PacketPriority priority, PacketReliability reliability,
              char orderingChannel, SystemAddress systemAddress, bool broadcast);

    void RegisterAsRemoteProcedureCall(const char* uniqueID, RPCFunction function);
    void UnregisterAsRemoteProcedureCall(const char* uniqueID);
    // Calls the function of that name on the system (or, with broadcast, on every other one), with the
    // arguments' bits and, when given, the time stamp.
    bool RPC(const char* uniqueID, const BitStream* parameters, PacketPriority priority,
             PacketReliability reliability, char orderingChannel, SystemAddress systemAddress, bool broadcast,
             const RakNetTime* includedTimestamp);
    // The same call relayed by a proxy: sent to the proxy at systemAddress wrapped as the relay identifier,
    // the final receiver's address and the call's bytes.
    bool RPC(const char* uniqueID, const BitStream* parameters, PacketPriority priority,
             PacketReliability reliability, char orderingChannel, SystemAddress systemAddress, bool broadcast,
             const RakNetTime* includedTimestamp, unsigned char relayIdentifier, SystemAddress finalReceiver);
    // Runs the call the bytes carry as if it came from the sender. Answers "" when a registered function ran,
    // else the reason (a malformed call, an unknown name, fewer argument bits than announced).
    std::string HandleRPCPacket(const char* data, int length, SystemAddress sender);

    // Sends an unconnected ping to a dotted-quad host; its pong arrives as an ID_PONG packet carrying the
    // time of the ping. A peer answers pings while running (with onlyReplyOnAcceptingConnections: while it
    // has a free connection).
    void Ping(const char* host, unsigned short remotePort, bool onlyReplyOnAcceptingConnections);

    // Reaches every system through a loopback address translator listening at the address (as behind a
    // router: the systems see the translator's outside address, and this peer still names them by their own).
    // Set before connecting; false when the translator cannot be asked.
    bool SetGateway(SystemAddress translator);
    // One raw datagram on the peer's socket, beside the connections (for the plug-ins' own exchanges).
    bool SendRawDatagram(const unsigned char* data, size_t length, SystemAddress systemAddress);
    // Queues a packet for the caller as if the system had sent it (the plug-ins' results).
    void PushBackPacket(const unsigned char* data, size_t length, SystemAddress systemAddress,
                        RakNetGUID guid);

    void AttachPlugin(PluginInterface* plugin);
    void DetachPlugin(PluginInterface* plugin);

    // The host's interception of raw datagrams (unconnected pings and pongs, the gateway's notices, the
    // plug-ins' datagrams); public for ENet's callback.
    bool InterceptDatagram(const unsigned char* data, size_t length, uint32_t host, uint16_t port);

private:
    struct Connection;

    Packet* NextPacket(bool dispatchCalls);
    void Service();
    void KeepRetransmissionFloor();
    void HandleConnect(_ENetPeer* peer);
    void HandleDisconnect(_ENetPeer* peer, uint32_t data);
    void HandleFrame(_ENetPeer* peer, const unsigned char* data, size_t length);
    // Drops the incoming connections whose challenge went unanswered past its window.
    void DropUnansweredChallenges();
    void AnswerChallenge(Connection& connection, const ConnectionFrame& frame);
    void JudgeResponse(Connection& connection, const ConnectionFrame& frame);
    void Refuse(Connection& connection, uint8_t verdict);
    void QueuePacket(const unsigned char* data, size_t length, const Connection& connection);
    void KeepSparePacket(std::unique_ptr<Packet> packet);
    void QueueNotice(uint8_t identifier, const Connection& connection);
    bool SendFrame(Connection& connection, const std::vector<unsigned char>& frame, bool reliable);
    // Queues the packet for the connection; ENet holds a reference to it from then on.
    static bool SendPacket(Connection& connection, _ENetPacket* packet, bool reliable);
    bool SendUserData(const unsigned char* data, size_t length, PacketReliability reliability,
                      SystemAddress systemAddress, bool broadcast);
    Connection* FindAccepted(SystemAddress systemAddress) const;
    unsigned CountActiveConnections() const;
    void ForgetConnection(Connection& connection);
    void ApplyTimeout(Connection& connection, RakNetTime timeMS);
    // Where the socket sends to reach the system: its route through the gateway, or the system itself.
    SystemAddress RouteTo(SystemAddress systemAddress);

    _ENetHost* m_Host = nullptr;
    RakNetGUID m_Guid;
    unsigned short m_MaximumConnections = 0;
    std::string m_IncomingPassword;
    bool m_OccasionalPing = false;
    RakNetTime m_DefaultTimeout = 0;
    std::vector<std::unique_ptr<Connection>> m_Connections;
    std::deque<std::unique_ptr<Packet>> m_Packets;
    std::vector<std::unique_ptr<Packet>> m_SparePackets;
    std::map<std::string, RPCFunction> m_Functions;
    std::vector<PluginInterface*> m_Plugins;
    GatewayRoutes m_Gateway;
};

// The kit's factory of peers.
class RakNetworkFactory
{
public:
    static RakPeerInterface* GetRakPeerInterface();
    static void DestroyRakPeerInterface(RakPeerInterface* peer);
};
} // namespace RakNet
