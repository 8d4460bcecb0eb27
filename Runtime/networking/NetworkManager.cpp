/*
 * Runs one network peer as server or client: starts and tears down sessions, pumps incoming
 * packets, keeps the registries of players and views, and sends view states at a set rate. Update
 * drives it: packets taken from the peer go through HandlePacket to the master server's client or
 * to HandleMessage, then SendViewStates walks the synced views. The peer type, the player list and
 * the view lists are shared by nearly all of it. Disconnect puts the session's part of that state
 * back, and StartServer works only from there. Scripts are told of a lost connection or player
 * before the matching records are cleared.
 */
#include "Runtime/networking/NetworkManager.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/networking/BuiltinRPCPayloads.h"
#include "Runtime/networking/ConnectionTester.h"
#include "Runtime/networking/HostResolution.h"
#include "Runtime/networking/MasterServerInterface.h"
#include "Runtime/networking/NetworkMessageIdentifiers.h"
#include "Runtime/networking/NetworkView.h"
#include "Runtime/networking/WallClock.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageBroadcast.h"
#include "Runtime/objects/messages/MessageData.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <algorithm>
#include <cstdarg>

namespace
{
constexpr uint16_t kFacilitatorPort = 50005;
constexpr uint16_t kConnectionTesterPort = 10737;
constexpr uint16_t kProxyPort = 10746;
constexpr int32_t kDefaultMinimumAllocatableViewIDs = 100;
constexpr float kDefaultSendRate = 15.0f;
constexpr double kNATTargetWaitSeconds = 5.0;
// Handed to scripts as the argument of OnFailedToConnect when the wait above runs out.
constexpr int32_t kNATTargetNoResponse = -5;
// The stored map node carries meta flag 1, as its references do.
constexpr TransferMetaFlags kAssetToPrefabMetaFlags = 0x1;

// A binary address of 0 means "not set yet": StartConnectionTest then resolves the default tester
// host into it and leaves the port as given here.
RakNet::SystemAddress AddressZero(uint16_t port)
{
    return RakNet::SystemAddress{0, port};
}

// Reads 0 while the manager table holds no time manager, so a network manager can be updated
// without one.
double RealTimeSinceStartup()
{
    auto* time = static_cast<TimeManager*>(FindManagerInTable(kTimeManagerSlot));
    return time != nullptr ? time->GetRealtimeSinceStartup() : 0.0;
}

// Without a manager the level counts as 0: NetError still reports then, while NetLog (level 1) and
// NetLogVerbose (level 2) stay silent.
int32_t CurrentDebugLevel()
{
    const NetworkManager* manager = FindNetworkManager();
    return manager != nullptr ? manager->GetDebugLevel() : 0;
}

void ReportAtLevel(int32_t minimumLevel, ReportMode mode, int32_t contextInstanceID, const char* format,
                   va_list arguments)
{
    // Tested before the text is formatted, so a suppressed message costs no string.
    if (CurrentDebugLevel() < minimumLevel)
        return;
    // This uses the argument list up; the caller that started it must end it and not read from it
    // again.
    const EngineString text = VFormat(format, arguments);
    ReportStringObject(text.c_str(), mode, contextInstanceID);
}
} // namespace

NetworkManager::NetworkManager(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_Peer(RakNet::RakNetworkFactory::GetRakPeerInterface()),
      m_FacilitatorAddress(AddressZero(kFacilitatorPort)),
      m_TesterAddress(AddressZero(kConnectionTesterPort)), m_ProxyAddress(AddressZero(kProxyPort)),
      m_RealTime(&RealTimeSinceStartup), m_WallClock(&WallClockSeconds)
{
    // The four callbacks capture this, so the peer must not outlive the manager:
    // CleanupBeforeDestroy or the destructor destroys it.
    m_Peer->RegisterAsRemoteProcedureCall(kRPCNetworkInstantiate, [this](RakNet::RPCParameters* call)
                                          { OnRPCNetworkInstantiate(*call); });
    m_Peer->RegisterAsRemoteProcedureCall(kRPCNetworkDestroy, [this](RakNet::RPCParameters* call)
                                          { OnRPCNetworkDestroy(*call); });
    m_Peer->RegisterAsRemoteProcedureCall(kRPCReceiveViewIDBatch,
                                          [this](RakNet::RPCParameters* call) { ReceiveViewIDBatch(*call); });
    m_Peer->RegisterAsRemoteProcedureCall(kRPCRequestViewIDBatch,
                                          [this](RakNet::RPCParameters* call) { RequestViewIDBatch(*call); });
    m_Peer->SetOccasionalPing(true);
    // Comes last because it works on the new peer and the views. A fresh manager thereby starts
    // with the same values that a finished session leaves behind.
    Disconnect(0, true);
}

NetworkManager::~NetworkManager()
{
    RakNet::RakNetworkFactory::DestroyRakPeerInterface(m_Peer);
}

void NetworkManager::Reset()
{
    Super::Reset();
    m_DebugLevel = 0;
    m_SendRate = kDefaultSendRate;
    m_AssetToPrefab.clear();
}

void NetworkManager::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    RebuildPrefabToAsset();
}

void NetworkManager::SetAssetToPrefab(const AssetToPrefab& assetToPrefab)
{
    m_AssetToPrefab = assetToPrefab;
    RebuildPrefabToAsset();
}

// Builds the inverse of m_AssetToPrefab, from a prefab's instance ID to its GUID. It has to run
// after the table is loaded or replaced, or lookups by prefab would answer from the former table.
void NetworkManager::RebuildPrefabToAsset()
{
    m_PrefabToAsset.clear();
    for (const auto& [guid, prefab] : m_AssetToPrefab)
        m_PrefabToAsset.emplace(prefab.GetInstanceID(), guid);
}

void NetworkManager::CleanupBeforeDestroy()
{
    RakNet::RakNetworkFactory::DestroyRakPeerInterface(m_Peer);
    // Marks the peer as gone: Disconnect, Update and the password and local address methods test
    // for null before using it.
    m_Peer = nullptr;
    m_PingQueue.Stop();
    Super::CleanupBeforeDestroy();
}

// Goes further than Disconnect, which keeps the configuration for the next session: here the
// facilitator, tester and proxy addresses, the proxy password and the view ID minimum go back to
// their defaults too.
void NetworkManager::Shutdown()
{
    Disconnect(100, true);
    m_MinimumAllocatableViewIDs = kDefaultMinimumAllocatableViewIDs;
    DetachNATPunchthrough();
    m_FacilitatorAddress = AddressZero(kFacilitatorPort);
    m_ConnectionTester.reset();
    m_TesterAddress = AddressZero(kConnectionTesterPort);
    m_TesterStatus = -1;
    m_MaxConnections = 0;
    m_PingQueue.JoinThread();
    m_ProxyAddress = AddressZero(kProxyPort);
    m_UseProxy = false;
    m_ProxyPassword.clear();
}

// Ends the session but not the peer object, which can be started again. A negative or zero
// blockMilliseconds is passed on as 0. With resetSecurity false, encryption and the incoming
// password are left as they are.
void NetworkManager::Disconnect(int32_t blockMilliseconds, bool resetSecurity)
{
    if (MasterServerInterface* masterServer = FindMasterServerInterface())
    {
        // Must precede the peer's shutdown: the row is removed over this same peer, and afterwards
        // there would be no connection left to carry the request.
        masterServer->UnregisterHost();
        masterServer->ShutDownQueryPeer();
    }
    if (m_Peer != nullptr)
        m_Peer->Shutdown(blockMilliseconds > 0 ? static_cast<unsigned>(blockMilliseconds) : 0, 0,
                         RakNet::LOW_PRIORITY);
    // Depends on m_PeerType still holding the old role, so it has to run before the resets below.
    // After ServerLost the type is already kPeerNone, and scripts are not told a second time.
    if (m_PeerType == kPeerServer || m_PeerType == kPeerClient)
        SendNetworkMessageToScripts(Messages::OnDisconnectedFromServer,
                                    RakNet::ID_DISCONNECTION_NOTIFICATION);
    if (resetSecurity && m_Peer != nullptr)
    {
        m_Peer->DisableSecurity();
        m_Peer->SetIncomingPassword(nullptr, 0);
    }
    m_Players.clear();
    m_PeerType = kPeerNone;
    m_MessageQueueRunning = true;
    m_SendGroupMask = 0;
    m_RPCBuffer.clear();
    m_ServerAddress = RakNet::UNASSIGNED_SYSTEM_ADDRESS;
    m_ServerPassword.clear();
    m_PlayerID = -1;
    m_LastPlayerID = 0;
    // A value below any clock reading of 0 or more lets the next session send at once: at rate 15
    // and time 0, 0 > -1 + 0.067 holds.
    m_LastSendTime = -1.0;
    m_AwaitingNATTarget = false;
    m_InitIndexBits.clear();
    // The views outlive the session, so what they remember about its players is dropped here; they
    // stay registered.
    for (NetworkView* view : m_AllViews)
        view->ResetNetworkState();
}

bool NetworkManager::StartServer(int32_t connectionLimit, uint16_t port)
{
    if (m_Peer == nullptr || m_Peer->IsActive() || m_PeerType != kPeerNone)
    {
        NetError(0, "Cannot start a server while a connection is running; disconnect first.");
        return false;
    }
    // The peer takes a 16-bit limit, and a plain cast would wrap: 65537 would become 1. Clamped,
    // it becomes 65535, and -5 becomes 0.
    const unsigned short limit =
        static_cast<unsigned short>(std::clamp(connectionLimit, 0, int32_t(UINT16_MAX)));
    RakNet::SocketDescriptor descriptor(port, nullptr);
    if (!m_Peer->Startup(limit, 0, &descriptor, 1))
    {
        ErrorString(Format("Failed to start a server on port %d.", static_cast<int>(port)).c_str());
        return false;
    }
    // Set only once Startup has succeeded, so a failed start leaves the type at kPeerNone and can
    // be tried again.
    m_MaxConnections = limit;
    m_PeerType = kPeerServer;
    m_PlayerID = 0;
    // All 32 group bits are set, so SendViewStates skips no view with a group from 0 to 31.
    m_SendGroupMask = ~0u;
    // The server is player 0 and its own source of view IDs; clients ask for batches through
    // kRPCRequestViewIDBatch.
    m_ViewIDAllocator.Initialize(m_ViewIDBatchSize, m_MinimumAllocatableViewIDs, 0, 0);
    NetLog(0, "Running as server. Player ID is 0.");
    return true;
}

// Moves an existing facilitator connection to the new address; without one, only the address
// changes. The peer must exist, as it is used unchecked.
void NetworkManager::SetFacilitatorAddress(const RakNet::SystemAddress& address)
{
    m_Peer->CloseConnection(m_FacilitatorAddress, true, 0, RakNet::LOW_PRIORITY);
    m_PreviousFacilitatorAddress = m_FacilitatorAddress;
    m_FacilitatorAddress = address;
    m_NATPunchthroughClient.SetFacilitator(address);
    // The close above is graceful, so the old connection may still be winding down. The last
    // argument counts such a connection as connected, which is how the code knows that there was
    // one to replace.
    if (m_Peer->IsConnected(m_PreviousFacilitatorAddress, false, true) &&
        !m_Peer->Connect(address.ToString(false).c_str(), address.port, nullptr, 0, 0, 12, 500))
        ErrorString("Internal problem connecting to new facilitator address");
}

void NetworkManager::SetDefaultHosts(const std::string& facilitator, const std::string& proxy,
                                     const std::string& tester)
{
    m_DefaultFacilitatorHost = facilitator;
    m_DefaultProxyHost = proxy;
    m_DefaultTesterHost = tester;
}

void NetworkManager::StartConnectionTest(int32_t phase)
{
    if (m_TesterAddress.binaryAddress == 0 &&
        !ResolveIPv4Address(m_DefaultTesterHost, m_TesterAddress.binaryAddress))
        ErrorString("Cannot resolve connection tester address, you must be connected to the internet before "
                    "using it or set the address to something accessible to you.");
    // Destroys the running tester before the next one is built; the assignment alone would
    // construct the new one while the old one still exists.
    m_ConnectionTester.reset();
    m_ConnectionTester = std::make_unique<ConnectionTester>(
        m_TesterAddress, static_cast<ConnectionTester::Phase>(phase), m_WallClock);
}

// Needs a test in progress: m_ConnectionTester is used without a null check.
void NetworkManager::ReachedByTester()
{
    m_TesterStatus = 2;
    m_ConnectionTester->ReachedByTester();
}

// Starts the wait that Update ends with OnFailedToConnect, unless m_AwaitingNATTarget is cleared
// first. A second call restarts the five seconds.
void NetworkManager::AwaitNATTarget()
{
    m_AwaitingNATTarget = true;
    m_NATRequestTime = m_WallClock();
}

void NetworkManager::Update()
{
    m_CurrentPacket = nullptr;
    if (m_Peer == nullptr)
        return;
    // While the message queue is stopped nothing is taken from the peer, so messages wait there;
    // timeouts, pings, the connection test and sending go on.
    RakNet::Packet* packet = m_MessageQueueRunning ? m_Peer->ReceiveIgnoreRPC() : nullptr;
    if (m_AwaitingNATTarget && m_WallClock() - m_NATRequestTime > kNATTargetWaitSeconds)
    {
        m_AwaitingNATTarget = false;
        NetError(0, "Unable to connect internally to NAT target(s), no response.");
        SendNetworkMessageToScripts(Messages::OnFailedToConnect, kNATTargetNoResponse);
    }
    m_PingQueue.Service();
    if (m_ConnectionTester != nullptr)
        m_TesterStatus = m_ConnectionTester->Update();
    while (packet != nullptr)
    {
        HandlePacket(*packet);
        m_Peer->DeallocatePacket(packet);
        // A handler may have stopped the queue. Leaving before the next receive matters, since a
        // packet already taken out could not be put back.
        if (!m_MessageQueueRunning)
            break;
        packet = m_Peer->ReceiveIgnoreRPC();
    }
    m_CurrentPacket = nullptr;
    if (!m_Peer->IsActive())
        return;
    const double now = m_RealTime();
    // Example: with rate 15 and a last send at 10.0, the next one comes in the first step after
    // 10.067. A rate of 0 gives an infinite interval, so no states are sent.
    if (now > m_LastSendTime + 1.0 / static_cast<double>(m_SendRate) && !m_Players.empty())
    {
        SendViewStates();
        m_LastSendTime = now;
    }
    // What this step queued (the states, answers to the messages) leaves now rather than at the next step.
    m_Peer->SendQueued();
    RakNet::RakSleep(0);
}

// A client sends only the views it owns, to the server. A server goes through all synced views and
// hands SendState the owner's address with the flag set to true.
void NetworkManager::SendViewStates()
{
    const RakNet::SystemAddress ownAddress = GetLocalAddress();
    // By position, the list read again at each step: a send does not change it, and nothing can pull it away
    // mid-walk.
    for (size_t index = 0; index < m_SyncedViews.size(); ++index)
    {
        NetworkView* view = m_SyncedViews[index];
        const int32_t group = view->GetGroup();
        // The range test comes first because shifting a 32-bit mask by a negative count or by 32
        // and more is undefined. For a mask of 0x5, groups 0 and 2 pass and group 1 is skipped.
        if (group < 0 || group >= 32 || (m_SendGroupMask >> group & 1u) == 0)
            continue;
        if (IsClient())
        {
            if (view->GetOwnerAddress() == ownAddress)
                view->SendState(m_ServerAddress, false);
        }
        else if (IsServer())
            view->SendState(view->GetOwnerAddress(), true);
    }
}

// Adding a view twice has no effect. The view goes into m_AllViews, under its current ID, and into
// one of the synced and unsynced lists, chosen by its setting at this moment.
void NetworkManager::AddView(NetworkView& view)
{
    if (std::find(m_AllViews.begin(), m_AllViews.end(), &view) != m_AllViews.end())
        return;
    m_AllViews.push_back(&view);
    m_ViewsByID[view.GetViewID()].push_back(&view);
    if (view.GetStateSynchronization() != NetworkView::kSynchronizationOff)
        m_SyncedViews.push_back(&view);
    else
        m_UnsyncedViews.push_back(&view);
}

void NetworkManager::RemoveView(NetworkView& view)
{
    if (std::find(m_AllViews.begin(), m_AllViews.end(), &view) == m_AllViews.end())
        return;
    for (std::vector<NetworkView*>* list : {&m_AllViews, &m_SyncedViews, &m_UnsyncedViews})
        list->erase(std::remove(list->begin(), list->end(), &view), list->end());
    // Looks under the ID the view has now, so ViewIDChanged must have been told of earlier
    // changes; otherwise a pointer to the removed view would stay in the map.
    ForgetViewID(view, view.GetViewID());
}

// Drops an ID's entry with its last view. FindView relies on this: an entry that exists holds at
// least one view.
void NetworkManager::ForgetViewID(NetworkView& view, const NetworkViewID& viewID)
{
    const auto found = m_ViewsByID.find(viewID);
    if (found == m_ViewsByID.end())
        return;
    std::vector<NetworkView*>& views = found->second;
    views.erase(std::remove(views.begin(), views.end(), &view), views.end());
    if (views.empty())
        m_ViewsByID.erase(found);
}

// To be called after the view has taken its new ID, with the old one as previous. An unregistered
// view is ignored, since AddView will file it under the ID it has by then.
void NetworkManager::ViewIDChanged(NetworkView& view, const NetworkViewID& previous)
{
    if (std::find(m_AllViews.begin(), m_AllViews.end(), &view) == m_AllViews.end())
        return;
    ForgetViewID(view, previous);
    m_ViewsByID[view.GetViewID()].push_back(&view);
}

NetworkView* NetworkManager::FindView(const NetworkViewID& viewID) const
{
    const auto found = m_ViewsByID.find(viewID);
    // The usual case, answered by the map alone; the lists are walked only when several views
    // share the ID.
    if (found != m_ViewsByID.end() && found->second.size() == 1)
        return found->second.front();
    // Views sharing an ID: the first of the synced views, else of the unsynced ones.
    if (found != m_ViewsByID.end())
        for (const std::vector<NetworkView*>* list : {&m_SyncedViews, &m_UnsyncedViews})
            for (NetworkView* view : *list)
                if (view->GetViewID() == viewID)
                    return view;
    // A miss is reported here as well as returned as null, so callers need not log it, but must
    // test the result.
    ErrorString(
        Format("View ID %s not found during lookup. Strange behaviour may occur", viewID.ToString().c_str())
            .c_str());
    return nullptr;
}

void NetworkManager::HandlePacket(RakNet::Packet& packet)
{
    MasterServerInterface* masterServer = FindMasterServerInterface();
    // Sorted out by sender address before the message identifier is read, so these packets never
    // reach HandleMessage.
    if (masterServer != nullptr && packet.systemAddress == masterServer->GetMasterServerAddress())
    {
        masterServer->HandleMasterServerMessage(packet);
        return;
    }
    m_CurrentPacket = &packet;
    HandleMessage(GetPacketIdentifier(packet.data, packet.length));
    // Update frees the packet right after this returns, so the pointer must not stay set.
    m_CurrentPacket = nullptr;
}

std::string NetworkManager::GetIPAddress(int32_t playerIndex) const
{
    // Index -2 is asked for by a server behind the proxy, and the answer is the proxy's address.
    // In other cases it is looked up like any index.
    if (playerIndex == -2 && IsServer() && m_UseProxy)
        return m_ProxyAddress.ToString(false);
    for (const NetworkPlayerRecord& record : m_Players)
    {
        if (record.playerIndex != playerIndex)
            continue;
        if (record.address == RakNet::UNASSIGNED_SYSTEM_ADDRESS)
            return std::string();
        return record.address.ToString(false);
    }
    return std::string();
}

int32_t NetworkManager::GetPlayerIndexFromAddress(const RakNet::SystemAddress& address) const
{
    for (const NetworkPlayerRecord& record : m_Players)
        if (record.address == address)
            return record.playerIndex;
    return -1;
}

// The pointer leads into m_Players, so it must not be kept across anything that can change the
// list, such as a message to scripts.
NetworkPlayerRecord* NetworkManager::GetPlayerRecord(const RakNet::SystemAddress& address)
{
    for (NetworkPlayerRecord& record : m_Players)
        if (record.address == address)
            return &record;
    return nullptr;
}

RakNet::SystemAddress NetworkManager::GetAddressFromIndex(int32_t playerIndex) const
{
    for (const NetworkPlayerRecord& record : m_Players)
        if (record.playerIndex == playerIndex)
            return record.address;
    return RakNet::UNASSIGNED_SYSTEM_ADDRESS;
}

bool NetworkManager::IsPlayerInGroup(const RakNet::SystemAddress& address, int32_t group) const
{
    for (const NetworkPlayerRecord& record : m_Players)
        if (record.address == address)
            return group >= 0 && group < 32 && (record.sendGroupMask >> group & 1u) != 0;
    NetLog(0, "NetworkPlayer instance not found for address %s, probably not connected",
           address.ToString().c_str());
    return false;
}

// 0 means that the peer is not running.
unsigned short NetworkManager::GetLocalPort() const
{
    if (m_Peer == nullptr || !m_Peer->IsActive())
        return 0;
    return m_Peer->GetInternalID(RakNet::UNASSIGNED_SYSTEM_ADDRESS, 0).port;
}

RakNet::SystemAddress NetworkManager::GetLocalAddress() const
{
    return m_Peer != nullptr ? m_Peer->GetInternalID(RakNet::UNASSIGNED_SYSTEM_ADDRESS, 0)
                             : RakNet::UNASSIGNED_SYSTEM_ADDRESS;
}

bool NetworkManager::IsPasswordProtected() const
{
    if (m_Peer == nullptr)
        return false;
    // One byte of room is enough, since only the length matters: it goes in as the room and comes
    // back as the bytes written, 0 without a password.
    char password[1];
    int length = sizeof(password);
    m_Peer->GetIncomingPassword(password, &length);
    return length > 0;
}

void NetworkManager::SetIncomingPassword(const std::string& password)
{
    if (m_Peer == nullptr)
        return;
    if (password.empty())
        m_Peer->SetIncomingPassword(nullptr, 0);
    else
        m_Peer->SetIncomingPassword(password.data(), static_cast<int>(password.size()));
}

// Gives a new player the lowest free slot in the views' per-player flags. With bits 1,0,1 it
// returns 1; with 1,1 no bit is clear, so the set grows and it returns 2.
int32_t NetworkManager::AllocateInitIndex()
{
    const size_t index = m_InitIndexBits.find_first_clear();
    if (index < m_InitIndexBits.size())
        m_InitIndexBits.set(index);
    else
        m_InitIndexBits.push_back(true);
    // A slot may have belonged to a player who left. Without this reset, the views would treat the
    // new player as having the initial state already and keep the old scope.
    for (NetworkView* view : m_AllViews)
    {
        view->SetInitialStateSent(static_cast<int32_t>(index), false);
        view->SetScope(static_cast<int32_t>(index), true);
    }
    return static_cast<int32_t>(index);
}

void NetworkManager::RemovePlayer(const RakNet::SystemAddress& address)
{
    const int32_t playerIndex = GetPlayerIndexFromAddress(address);
    if (playerIndex == -1)
    {
        ErrorString("A client which was not in the connected player list disconnected. ???");
        return;
    }
    // Marked before the message, so that code run by the scripts can tell this player is leaving
    // while the record is still there.
    GetPlayerRecord(address)->disconnecting = true;
    SendNetworkMessageToScripts(Messages::OnPlayerDisconnected, playerIndex);
    // The scripts may have changed the list: the record is looked up again.
    for (auto record = m_Players.begin(); record != m_Players.end(); ++record)
    {
        if (!(record->address == address))
            continue;
        // Frees the slot for AllocateInitIndex. The bounds test covers a player without a slot (a
        // negative index) and a bit set that is shorter than the index.
        if (record->initIndex >= 0 && static_cast<size_t>(record->initIndex) < m_InitIndexBits.size())
            m_InitIndexBits.reset(static_cast<size_t>(record->initIndex));
        m_Players.erase(record);
        // The erase invalidates the iterator, so the loop must not go on.
        return;
    }
}

// Scripts get the message while the role and the player list are still in place. The other session
// state stays until Disconnect.
void NetworkManager::ServerLost(int32_t reason)
{
    SendNetworkMessageToScripts(Messages::OnDisconnectedFromServer, reason);
    m_PeerType = kPeerNone;
    m_Players.clear();
}

// A null argument puts the default clock back. The real-time clock paces the sending; the wall
// clock times the NAT wait and the connection tester.
void NetworkManager::SetClocks(SecondsClock realTime, SecondsClock wallClock)
{
    m_RealTime = realTime != nullptr ? realTime : &RealTimeSinceStartup;
    m_WallClock = wallClock != nullptr ? wallClock : &WallClockSeconds;
}

template <typename TransferFunction> void NetworkManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_DebugLevel, "m_DebugLevel");
    // The stored name is spelled differently from the field. It is part of the data format, so it
    // has to stay as it is, and so does the order of these fields.
    transfer.Transfer(m_SendRate, "m_Sendrate");
    transfer.Transfer(m_AssetToPrefab, "m_AssetToPrefab", kAssetToPrefabMetaFlags);
}

OXLEN_DEFINE_TRANSFER(NetworkManager)

void SendNetworkMessageToScripts(const EngineMessage& message, int32_t argument)
{
    MessageData data(argument, kMessageParameterInt);
    SendMessageToActiveGameObjects(message, data);
}

NetworkManager& GetNetworkManager()
{
    // For callers that know the manager exists; code that may run without one uses
    // FindNetworkManager and tests for null.
    return static_cast<NetworkManager&>(GetManagerFromTable(kNetworkManagerSlot));
}

NetworkManager* FindNetworkManager()
{
    return static_cast<NetworkManager*>(FindManagerInTable(kNetworkManagerSlot));
}

void NetError(int32_t contextInstanceID, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    ReportAtLevel(0, kReportError, contextInstanceID, format, arguments);
    va_end(arguments);
}

void NetLog(int32_t contextInstanceID, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    ReportAtLevel(1, kReportLog, contextInstanceID, format, arguments);
    va_end(arguments);
}

// Uses the same comparison as the log functions, so a caller can skip preparing costly arguments
// for a message that would be dropped.
bool NetLogsAtLevel(int32_t level)
{
    return CurrentDebugLevel() >= level;
}

void NetLogVerbose(int32_t contextInstanceID, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    ReportAtLevel(2, kReportLog, contextInstanceID, format, arguments);
    va_end(arguments);
}

void RegisterNetworkManagerClass()
{
    RegisterClassOf<NetworkManager>();
}
