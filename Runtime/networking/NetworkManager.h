#pragma once
#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/NatPunchthroughClient.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Platform/RakNet/RemoteProcedureCalls.h"
#include "Runtime/foundation/containers/DynamicBitArray.h"
#include "Runtime/foundation/hash/GUID.h"
#include "Runtime/networking/AssetGUIDTransfer.h"
#include "Runtime/networking/BufferedRPC.h"
#include "Runtime/networking/NetworkPlayerRecord.h"
#include "Runtime/networking/NetworkViewIDAllocator.h"
#include "Runtime/networking/PingQueue.h"
#include "Runtime/objects/classes/DeclareClass.h"
#include "Runtime/objects/managers/GameManager.h"
#include "Runtime/objects/messages/EngineMessage.h"
#include "Runtime/objects/registry/PPtr.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class GameObject;
class MonoBehaviour;
class ConnectionTester;
class NetworkView;
class Transform;
struct NetworkInstantiatePayload;
struct ScriptingMethodInfo;

// The legacy networking's global manager (managers-table slot 13): the kit's peer, the connected players, the
// state send clock and the ping queue. The player loop runs its Update in the network step and its Shutdown
// at the player's quit. Stored form: the base, "m_DebugLevel" (int), "m_Sendrate" (float) and
// "m_AssetToPrefab" (a map from asset GUID to prefab, in GUID order, the first of a GUID stored twice kept).
class NetworkManager : public GlobalGameManager
{
    OXLEN_CLASS(NetworkManager, GlobalGameManager)

public:
    enum PeerType : int32_t
    {
        kPeerNone = 0,
        kPeerServer = 1,
        kPeerClient = 2
    };
    using AssetToPrefab = std::map<GUID, PPtr<GameObject>, AssetGUIDLess>;
    // Seconds: the real time since start-up (the state sends) and the wall clock (the NAT target's wait).
    using SecondsClock = double (*)();

    NetworkManager(MemoryLabel label, ObjectCreationMode mode);
    ~NetworkManager() override;

    // Debug level 0, send rate 15, no prefabs.
    void Reset() override;
    // Rebuilds the map from prefab instance ID to asset GUID (the first entry of an instance ID wins).
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CleanupBeforeDestroy() override;
    bool IgnoreInUnusedAssetScan() const override { return true; }
    // Disconnects (100 ms) and puts the facilitator, tester and proxy settings back; unconditional.
    void Shutdown() override;
    void Update() override;

    OXLEN_DECLARE_TRANSFER

    // Shuts the peer down, tells scripts of a lost server when connected and forgets every player.
    void Disconnect(int32_t blockMilliseconds, bool resetSecurity);
    // Starts the peer as a server for up to connectionLimit players on the port (0: the system picks one) of
    // every local address: player index 0, the view-ID batches handed out from here. False, reported, when
    // a connection is already running or the peer cannot start.
    bool StartServer(int32_t connectionLimit, uint16_t port);
    // Connects to a server (or to it through the proxy when the proxy is in use): 0 when the attempt
    // started, -2 when the proxy cannot be reached, -3 when the connect call fails.
    int32_t ConnectToServer(const std::string& host, uint16_t port, const std::string& password);
    // A punched-through NAT target is waited for: its pong connects to it, silence for 5 s fails.
    void AwaitNATTarget();

    int32_t GetPlayerID() const { return m_PlayerID; }
    // The player's address without port ("" when no record has it); -2 on a server through the proxy: the
    // proxy's address.
    std::string GetIPAddress(int32_t playerIndex) const;
    int32_t GetPlayerIndexFromAddress(const RakNet::SystemAddress& address) const;
    NetworkPlayerRecord* GetPlayerRecord(const RakNet::SystemAddress& address);
    RakNet::SystemAddress GetAddressFromIndex(int32_t playerIndex) const;
    bool IsPlayerInGroup(const RakNet::SystemAddress& address, int32_t group) const;
    int32_t GetConnectionCount() const { return static_cast<int32_t>(m_Players.size()); }
    std::vector<NetworkPlayerRecord>& GetPlayerRecords() { return m_Players; }
    unsigned short GetLocalPort() const;
    RakNet::SystemAddress GetLocalAddress() const;
    bool IsPasswordProtected() const;
    void SetIncomingPassword(const std::string& password);
    int32_t GetMaxConnections() const { return m_MaxConnections; }
    bool IsNATPunchthroughAttached() const { return m_NATPunchthroughAttached; }
    bool IsServer() const { return m_PeerType == kPeerServer; }
    bool IsClient() const { return m_PeerType == kPeerClient; }

    // The lowest free initialization index, taken; a new one at the end when all are taken.
    int32_t AllocateInitIndex();
    // A client left the server: "OnPlayerDisconnected" with its index, then the record goes.
    void RemovePlayer(const RakNet::SystemAddress& address);
    // The server went away: "OnDisconnectedFromServer" with the reason, and no players.
    void ServerLost(int32_t reason);

    int32_t GetDebugLevel() const { return m_DebugLevel; }
    void SetDebugLevel(int32_t level) { m_DebugLevel = level; }
    float GetSendRate() const { return m_SendRate; }
    // State sends per second of real time.
    void SetSendRate(float rate) { m_SendRate = rate; }
    double GetLastSendTime() const { return m_LastSendTime; }
    const AssetToPrefab& GetAssetToPrefab() const { return m_AssetToPrefab; }
    // The prefabs instantiations name by asset GUID (and the map back from prefab to GUID).
    void SetAssetToPrefab(const AssetToPrefab& assetToPrefab);
    const std::map<int32_t, GUID>& GetPrefabToAsset() const { return m_PrefabToAsset; }
    bool IsMessageQueueRunning() const { return m_MessageQueueRunning; }
    void SetMessageQueueRunning(bool running) { m_MessageQueueRunning = running; }
    RakNet::RakPeerInterface& GetPeer() { return *m_Peer; }
    PingQueue& GetPingQueue() { return m_PingQueue; }
    const RakNet::Packet* GetCurrentPacket() const { return m_CurrentPacket; }
    void SetClocks(SecondsClock realTime, SecondsClock wallClock);

    const NetworkViewIDAllocator& GetViewIDAllocator() const { return m_ViewIDAllocator; }
    // What a server hands a new client: batches of this many view IDs (taken when the server starts), enough
    // for at least the minimum.
    void SetViewIDBatchSize(uint32_t batchSize) { m_ViewIDBatchSize = batchSize; }
    void SetMinimumAllocatableViewIDs(int32_t minimum) { m_MinimumAllocatableViewIDs = minimum; }
    // Settings of the proxy relay: in use or not, and its address.
    void SetUseProxy(bool useProxy) { m_UseProxy = useProxy; }
    void SetProxyAddress(const RakNet::SystemAddress& address) { m_ProxyAddress = address; }
    const RakNet::SystemAddress& GetProxyAddress() const { return m_ProxyAddress; }
    const RakNet::SystemAddress& GetServerAddress() const { return m_ServerAddress; }
    // Moves to another facilitator: the connection to the current one closes, and when the peer still counts
    // as connected to it, the new one is connected.
    void SetFacilitatorAddress(const RakNet::SystemAddress& address);
    const RakNet::SystemAddress& GetFacilitatorAddress() const { return m_FacilitatorAddress; }
    // The hosts resolved (getaddrinfo) when the facilitator's, the proxy's or the tester's address is 0:
    // settings, each "127.0.0.1" unless set (ours are the only servers).
    void SetDefaultHosts(const std::string& facilitator, const std::string& proxy, const std::string& tester);
    // Client: attaches the punch-through plug-in and connects to the facilitator (address 0: its default host
    // with the facilitator's port); once connected it asks there for a way to the target server, and connects
    // to the server when the punch-through succeeds. False when the facilitator cannot be resolved or
    // reached.
    bool ConnectToNATTarget(RakNet::RakNetGUID target, const std::string& password);
    // Server (initialized): attaches the plug-in and connects to the facilitator, so that clients behind
    // address translation can punch through to it. False as above.
    bool AcceptNATPunchthrough();
    // Starts a connection test of the phase (1 the translation kind, 2 reachability) against the tester
    // (address 0: its default host with the tester's port), replacing a test that runs; its status is taken
    // into the tester status at each step.
    void StartConnectionTest(int32_t phase);
    void SetTesterAddress(const RakNet::SystemAddress& address) { m_TesterAddress = address; }
    int32_t GetTesterStatus() const { return m_TesterStatus; }
    const ConnectionTester* GetConnectionTester() const { return m_ConnectionTester.get(); }
    // The master server a redirection moved the host away from: its notices change nothing on a server.
    void SetPreviousMasterServerAddress(const RakNet::SystemAddress& address)
    {
        m_PreviousMasterServerAddress = address;
    }

    // The handling of one arriving packet (the current packet) under its identifier.
    void HandleMessage(uint8_t identifier);
    // One arriving packet, the current packet while it is handled under its identifier.
    void HandlePacket(RakNet::Packet& packet);

    // Remote procedure calls. Modes: the low two bits 1 or 2 make a server relay the call to every other
    // player, bit value 4 keeps it in the buffer for players who join later.
    enum RPCMode : int32_t
    {
        kRPCRelayMask = 3,
        kRPCBuffered = 4
    };
    // Sends the call to every player in the group but the excluded address and those disconnecting; a player
    // behind the proxy through the proxy.
    void SendRPC(const char* name, const RakNet::BitStream& stream, RakNet::PacketPriority priority,
                 const RakNet::SystemAddress& excludedAddress, const RakNet::RakNetTime* timestamp,
                 int32_t group);
    void AddRPCToBuffer(const char* name, int32_t playerIndex, const NetworkViewID& viewID, int32_t group,
                        const RakNet::BitStream& stream);
    // The server's side of a call it received: relayed and buffered by the mode.
    void RelayRPC(const char* name, int32_t mode, const NetworkViewID& viewID, int32_t group,
                  const RakNet::RakNetTime* timestamp, const RakNet::SystemAddress& sender,
                  const RakNet::BitStream& stream);
    // Replays the buffer to one new player, every call with one time stamp.
    void SendBufferedRPCs(const NetworkPlayerRecord& record);
    // A client asks the server (130); elsewhere the buffered calls in a group of the mask, of the view ID
    // (any: the zero ID) and of the player (any: -1) go.
    void RemoveRPCs(int32_t playerIndex, const NetworkViewID& viewID, uint32_t groupMask);
    const std::vector<BufferedRPC>& GetRPCBuffer() const { return m_RPCBuffer; }
    // Unpacks the call's arguments by the method's parameter types and calls it on the behaviour's
    // instance; an enumerator it returns runs as a coroutine. False, reported, when the arguments do not
    // match the parameters or the method threw.
    bool InvokeRPC(MonoBehaviour& behaviour, ScriptingMethodInfo* method, RakNet::BitStream& stream,
                   const RakNet::SystemAddress& sender, const NetworkViewID& viewID,
                   RakNet::RakNetTime timestamp, int32_t contextInstanceID);
    // The clone of the payload's prefab (or of one of its components) at the position and rotation, its
    // views given the IDs, woken, and told of its instantiation; none (reported) when it cannot be made.
    Object* NetworkInstantiate(const NetworkInstantiatePayload& payload, const RakNet::SystemAddress& sender,
                               RakNet::RakNetTime timestamp);
    // "OnNetworkInstantiate" of every script behaviour of the hierarchy, parent first, with a
    // NetworkMessageInfo of the time stamp in seconds, the sender and the zero view ID.
    void CallOnNetworkInstantiate(Transform& transform, const RakNet::SystemAddress& sender,
                                  RakNet::RakNetTime timestamp);
    // The network views: those that synchronise state (mode other than off), those that do not, and all.
    void AddView(NetworkView& view);
    void RemoveView(NetworkView& view);
    const std::vector<NetworkView*>& GetSyncedViews() const { return m_SyncedViews; }
    const std::vector<NetworkView*>& GetAllViews() const { return m_AllViews; }
    // The synced views, then the unsynced ones; none (reported) when no view has the ID.
    NetworkView* FindView(const NetworkViewID& viewID) const;
    // A view in the lists takes another ID.
    void ViewIDChanged(NetworkView& view, const NetworkViewID& previous);
    // The number of player initialization indices handed out so far (taken or freed).
    size_t GetInitIndexCount() const { return m_InitIndexBits.size(); }
    bool IsUsingProxy() const { return m_UseProxy; }
    uint16_t GetRelayPort() const { return m_RelayPort; }

    // True when the view ID belongs to this peer's player.
    bool IsMine(const NetworkViewID& viewID) const
    {
        return m_ViewIDAllocator.FindOwner(viewID) == m_PlayerID;
    }

private:
    // The kit accepted a connection this peer asked for: a client asks its server for an initialization.
    void ConnectionAccepted();
    // A connection ended with the notice's identifier as the reason.
    void ConnectionClosed(uint8_t reason);
    // The connection tester connected to this peer: the test ends with status 2.
    void ReachedByTester();
    // The server's initialization of this client: its player index and view-ID batches.
    void ReceiveClientInitialization();
    // Server: a client's initialization request (131), its protocol version next in the message stream;
    // relayAddress is the client's own address when the proxy relayed the request, else unassigned.
    void InitializeNewClient(const RakNet::SystemAddress& relayAddress);
    // Server: a message a client sent through the proxy (135).
    void ReceiveRelayedMessage();
    // 69, 71, 73, 74: the facilitator's and the target's punch-through results.
    void ReceivePunchthroughResult(uint8_t identifier);
    // 136 from the proxy: the relay port it granted this server, or none.
    void ReceiveProxyRelayAnswer();
    // Attaches the punch-through plug-in and connects to the facilitator.
    bool ConnectToFacilitator();
    void DetachNATPunchthrough();
    // The current packet's bytes into the message stream, its read position after the first byteOffset.
    void CopyPacketToMessageStream(size_t byteOffset);
    // Server: a client's request to remove buffered calls (130).
    void ReceiveRemoveRPCs();
    // A state message (127 or 128) in the message stream from the sender: checked and handed to its view.
    void ReceiveStateMessage(const RakNet::SystemAddress& sender);
    // The synced views of a group this peer sends send their state: a client its own views to the server, a
    // server every view to everyone but its owner.
    void SendViewStates();
    void ForgetViewID(NetworkView& view, const NetworkViewID& viewID);
    // The map from prefab instance ID to asset GUID, the first entry of an instance ID winning.
    void RebuildPrefabToAsset();
    // The built-in calls that move view-ID batches: a client asks the server for one, the server hands one
    // to the client.
    void RequestViewIDBatch(const RakNet::RPCParameters& call);
    void ReceiveViewIDBatch(const RakNet::RPCParameters& call);
    // "__RPCNetworkDestroy": the view's game object goes; a server passes the call on to the view's group.
    void OnRPCNetworkDestroy(const RakNet::RPCParameters& call);
    // "__RPCNetworkInstantiate": in an enabled group the prefab is cloned; a server passes the call on to the
    // other players and buffers it, once the view IDs are found to be the sender's own.
    void OnRPCNetworkInstantiate(const RakNet::RPCParameters& call);

    RakNet::RakPeerInterface* m_Peer = nullptr;
    bool m_MessageQueueRunning = true;
    PeerType m_PeerType = kPeerNone;
    int32_t m_PlayerID = -1;
    int32_t m_LastPlayerID = 0;
    int32_t m_MinimumAllocatableViewIDs = 100;
    uint32_t m_ViewIDBatchSize = 50;
    RakNet::Packet* m_CurrentPacket = nullptr;
    RakNet::BitStream m_MessageStream;
    RakNet::SystemAddress m_ServerAddress;
    std::string m_ServerPassword;
    std::vector<NetworkPlayerRecord> m_Players;
    std::vector<BufferedRPC> m_RPCBuffer;
    std::vector<NetworkView*> m_SyncedViews;
    std::vector<NetworkView*> m_UnsyncedViews;
    std::vector<NetworkView*> m_AllViews;
    // The views by ID, for the lookup of every arriving state.
    std::unordered_map<NetworkViewID, std::vector<NetworkView*>, NetworkViewIDHash> m_ViewsByID;
    int32_t m_DebugLevel = 0;
    float m_SendRate = 15.0f;
    double m_LastSendTime = -1.0;
    uint32_t m_SendGroupMask = 0;
    bool m_NATPunchthroughAttached = false;
    RakNet::NatPunchthroughClient m_NATPunchthroughClient;
    RakNet::RakNetGUID m_NATTargetGUID;
    std::string m_DefaultFacilitatorHost = "127.0.0.1";
    std::string m_DefaultProxyHost = "127.0.0.1";
    std::string m_DefaultTesterHost = "127.0.0.1";
    RakNet::SystemAddress m_FacilitatorAddress;
    RakNet::SystemAddress m_PreviousFacilitatorAddress;
    RakNet::SystemAddress m_PreviousMasterServerAddress;
    bool m_AwaitingNATTarget = false;
    double m_NATRequestTime = 0.0;
    DynamicBitArray m_InitIndexBits;
    int32_t m_TesterStatus = -1;
    std::unique_ptr<ConnectionTester> m_ConnectionTester;
    RakNet::SystemAddress m_TesterAddress;
    int32_t m_MaxConnections = 0;
    PingQueue m_PingQueue;
    NetworkViewIDAllocator m_ViewIDAllocator;
    RakNet::SystemAddress m_ProxyAddress;
    bool m_UseProxy = false;
    std::string m_ProxyPassword;
    uint16_t m_RelayPort = 0;
    AssetToPrefab m_AssetToPrefab;
    std::map<int32_t, GUID> m_PrefabToAsset;
    SecondsClock m_RealTime;
    SecondsClock m_WallClock;
};

// The manager in slot 13; FindNetworkManager answers null when the slot is empty.
NetworkManager& GetNetworkManager();
NetworkManager* FindNetworkManager();

// Reports tied to the manager's debug level: NetError at level 0 and up (as an error), NetLog at 1 and up
// and NetLogVerbose at 2 and up (as log lines); with a context object's instance ID, or 0. Without a manager
// the level counts as 0.
void NetError(int32_t contextInstanceID, const char* format, ...) __attribute__((format(printf, 2, 3)));
void NetLog(int32_t contextInstanceID, const char* format, ...) __attribute__((format(printf, 2, 3)));
void NetLogVerbose(int32_t contextInstanceID, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Whether NetLog (level 1) or NetLogVerbose (level 2) would report: a caller whose arguments cost something
// to make asks first.
bool NetLogsAtLevel(int32_t level);

// The engine message with one integer argument, to every active game object.
void SendNetworkMessageToScripts(const EngineMessage& message, int32_t argument);

void RegisterNetworkManagerClass();
