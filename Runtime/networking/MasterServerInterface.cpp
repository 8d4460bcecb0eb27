/*
 * Registers a running game with the master server and fetches host lists from it, over two peers:
 * host rows travel through the network manager's peer, queries through the peer owned here. A
 * request made without a connection starts one and leaves a pending flag; when the server accepts,
 * the flag is cleared and the request is repeated from the stored names. Update sends the timed
 * host rows, closes an idle query peer and handles its packets. Both kinds of request share the
 * game type and the server address, and scripts learn of the outcome through messages.
 */
#include "Runtime/networking/MasterServerInterface.h"

#include "Platform/RakNet/MessageIdentifiers.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/networking/HostResolution.h"
#include "Runtime/networking/LocalAddress.h"
#include "Runtime/networking/NetworkManager.h"
#include "Runtime/networking/NetworkMessageIdentifiers.h"
#include "Runtime/networking/WallClock.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <cctype>
#include <cstring>

namespace
{
// RegisterHost silently drops a call that comes sooner than this after the last row sent.
constexpr double kRegistrationSpacingSeconds = 2.0;
constexpr double kIdleQuerySeconds = 20.0;
// Packets taken from the own peer in one update, so that a flood cannot hold the frame.
constexpr int kMaximumPacketsPerUpdate = 4096;
// The longest master server message logged, in bytes.
constexpr uint32_t kMaximumServerMessageBytes = 4096;
constexpr uint8_t kUpdateModeCreateOrUpdate = 1;

// These indexes must keep the order of the columns in EmptyHostRow. The host list reader expects
// the same order, shifted by its four leading cells.
enum HostRowCell
{
    kRowNat,
    kRowGameName,
    kRowConnectedPlayers,
    kRowPlayerLimit,
    kRowPassword,
    kRowAddresses,
    kRowPort,
    kRowComment
};

// Gives each cell its column name and type but no value; BuildHostRow fills in the values by
// index.
std::array<RakNet::CellUpdate, 8> EmptyHostRow()
{
    using RakNet::ColumnType;
    const std::pair<const char*, ColumnType> columns[] = {{"NAT", ColumnType::Numeric},
                                                          {"Game name", ColumnType::Text},
                                                          {"Connected players", ColumnType::Numeric},
                                                          {"Player limit", ColumnType::Numeric},
                                                          {"Password protected", ColumnType::Numeric},
                                                          {"IP address", ColumnType::Binary},
                                                          {"Port", ColumnType::Numeric},
                                                          {"Comment", ColumnType::Text}};
    std::array<RakNet::CellUpdate, 8> row;
    for (size_t index = 0; index < row.size(); ++index)
    {
        row[index].columnName = columns[index].first;
        row[index].columnType = columns[index].second;
    }
    return row;
}

// The bytes as text, non-printable ones escaped (\xNN).
std::string PrintableText(const std::vector<char>& bytes)
{
    std::string text;
    for (const char byte : bytes)
    {
        // isprint is undefined for negative values other than EOF, so the byte is made unsigned
        // first: 0xE9 then comes out as the text \xE9.
        const auto value = static_cast<unsigned char>(byte);
        if (std::isprint(value))
            text += byte;
        else
            text += Format("\\x%02X", value).c_str();
    }
    return text;
}
} // namespace

MasterServerInterface::MasterServerInterface(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_Peer(RakNet::RakNetworkFactory::GetRakPeerInterface()),
      m_HostRow(EmptyHostRow()), m_WallClock(&WallClockSeconds)
{
    // Idle time is counted from construction, so a peer that was never queried is not taken for
    // one idle since time zero.
    m_LastQueryTime = Now();
}

MasterServerInterface::~MasterServerInterface()
{
    RakNet::RakNetworkFactory::DestroyRakPeerInterface(m_Peer);
}

void MasterServerInterface::CleanupBeforeDestroy()
{
    RakNet::RakNetworkFactory::DestroyRakPeerInterface(m_Peer);
    // The null pointer makes a later Update return at once and keeps the destructor from handing
    // over the destroyed peer a second time.
    m_Peer = nullptr;
    Super::CleanupBeforeDestroy();
}

// Null restores the default clock. The query time is taken anew because readings from two
// different clocks cannot be subtracted.
void MasterServerInterface::SetClock(SecondsClock wallClock)
{
    m_WallClock = wallClock != nullptr ? wallClock : &WallClockSeconds;
    m_LastQueryTime = Now();
}

// A nonzero address counts as resolved, so the name is looked up once and a redirected address is
// kept until Shutdown clears it. After a failure the address stays 0 and the next call tries
// again. The lookup blocks the caller.
bool MasterServerInterface::ResolveMasterServerAddress()
{
    if (m_MasterServerAddress.binaryAddress != 0)
        return true;
    if (!ResolveIPv4Address(m_DefaultHost, m_MasterServerAddress.binaryAddress))
    {
        ErrorString(
            "Cannot resolve master server address, you must be connected to the internet before using it "
            "or set the address to something accessible to you.");
        return false;
    }
    return true;
}

void MasterServerInterface::StartQueryConnection()
{
    ResolveMasterServerAddress();
    // Port 0 lets the system choose a free local port for the query peer.
    RakNet::SocketDescriptor descriptor(0, nullptr);
    if (!m_Peer->Startup(1, 30, &descriptor, 1, -99999))
    {
        SendNetworkMessageToScripts(Messages::OnFailedToConnectToMasterServer, -2);
        return;
    }
    m_Peer->AttachPlugin(&m_QueryClient);
    // Success here means only that the attempt has begun; its outcome arrives later as a packet.
    // Scripts get -2 when the peer cannot start and -3 when the attempt cannot begin.
    if (!m_Peer->Connect(m_MasterServerAddress.ToString(false).c_str(), m_MasterServerAddress.port, nullptr,
                         0, 0, 12, 500))
    {
        if (m_Peer->NumberOfConnections() >= m_Peer->GetMaximumNumberOfPeers())
            ErrorString("Internal error while connecting to master server. Too many connected peers.");
        else
            ErrorString("Internal error while attempting to connect to master server.");
        SendNetworkMessageToScripts(Messages::OnFailedToConnectToMasterServer, -3);
    }
}

// Answers true only when rows can be sent right now. Otherwise it starts a connection, if there is
// a network manager, and the caller must stop: the registration is repeated once the server
// accepts.
bool MasterServerInterface::EnsureHostConnection()
{
    ResolveMasterServerAddress();
    NetworkManager* manager = FindNetworkManager();
    if (manager == nullptr)
        return false;
    RakNet::RakPeerInterface& peer = manager->GetPeer();
    if (peer.IsConnected(m_MasterServerAddress) && peer.IsActive())
        return true;
    ConnectHostToMasterServer();
    return false;
}

void MasterServerInterface::ConnectHostToMasterServer()
{
    NetworkManager* manager = FindNetworkManager();
    if (manager == nullptr)
        return;
    if (!manager->GetPeer().Connect(m_MasterServerAddress.ToString(false).c_str(), m_MasterServerAddress.port,
                                    nullptr, 0, 0, 12, 500))
    {
        ErrorString("Internal error while attempting to connect to master server\n");
        SendNetworkMessageToScripts(Messages::OnFailedToConnectToMasterServer, -5);
    }
    NetLog(0, "Attempting to connect to master server at %s:%d",
           m_MasterServerAddress.ToString(false).c_str(), m_MasterServerAddress.port);
    // While this is set, RegisterHost returns at once and Update sends no timed row. The
    // acceptance message clears it and registers again from the stored names.
    m_PendingRegistration = true;
}

void MasterServerInterface::RegisterHost(const std::string& gameType, const std::string& gameName,
                                         const std::string& comment)
{
    // With the last row sent at 10.0 seconds, a call at 11.5 is dropped and one at 12.0 goes
    // through.
    if (m_PendingRegistration || Now() - m_LastUpdateTime < kRegistrationSpacingSeconds)
        return;
    NetworkManager* manager = FindNetworkManager();
    if (gameType.empty())
    {
        ErrorString("Empty game type given during host registration, aborting");
        SendNetworkMessageToScripts(Messages::OnMasterServerEvent, 0);
        return;
    }
    if (gameName.empty())
    {
        ErrorString("Empty game name given during host registration, aborting");
        SendNetworkMessageToScripts(Messages::OnMasterServerEvent, 1);
        return;
    }
    // A local port of 0 is taken to mean that the host is not running. The event codes 0, 1 and 2
    // tell scripts which of the three checks failed.
    if (manager == nullptr || manager->GetLocalPort() == 0)
    {
        ErrorString("It's not possible to register a host until it is running.");
        SendNetworkMessageToScripts(Messages::OnMasterServerEvent, 2);
        return;
    }
    // The names are stored before the connection is checked, since the repeat after acceptance
    // reads them from here. In that repeat the arguments refer to these same members, so they must
    // not be cleared before the assignment.
    m_GameType = gameType;
    m_GameName = gameName;
    m_Comment = comment;
    manager->GetPeer().AttachPlugin(&m_RegistrationClient);
    if (!EnsureHostConnection())
        return;
    // The answer is ignored on purpose of the call: unlike an update, a registration is sent even
    // when the row has not changed.
    BuildHostRow();
    m_LastUpdateTime = Now();
    SendRow(false);
    const bool nat = manager->IsNATPunchthroughAttached();
    NetLogVerbose(0,
                  "Sent host registration to master server, registering a %sNAT assisted game as\n "
                  "\"%s\", %d, %d, %s, \"%s\"",
                  nat ? "" : "non-", m_GameName.c_str(),
                  static_cast<int>(m_HostRow[kRowConnectedPlayers].cell.number),
                  static_cast<int>(m_HostRow[kRowPlayerLimit].cell.number),
                  m_HostRow[kRowPassword].cell.number != 0 ? "password protected" : "not password protected",
                  m_Comment.c_str());
    m_Registered = true;
}

// Builds the row from the manager's present state and compares it with the last one kept. True
// means that m_HostRow was replaced and should be sent; false means that there is no manager or
// nothing changed.
bool MasterServerInterface::BuildHostRow()
{
    NetworkManager* manager = FindNetworkManager();
    if (manager == nullptr)
        return false;
    InterfaceAddressTable addresses{};
    const int count = GetInterfaceAddresses(addresses);
    if (count <= 0)
        ErrorString("Could not retrieve internal IP address. Host registration failed.");
    // A server that is not dedicated counts itself as a player: 3 connections with a limit of 8
    // are listed as 4 of 9, on a dedicated server as 3 of 8.
    const int32_t self = m_DedicatedServer ? 0 : 1;
    std::array<RakNet::CellUpdate, 8> row = EmptyHostRow();
    row[kRowNat].cell.SetNumber(manager->IsNATPunchthroughAttached() ? 1 : 0);
    row[kRowGameName].cell.SetText(m_GameName);
    row[kRowConnectedPlayers].cell.SetNumber(manager->GetConnectionCount() + self);
    row[kRowPlayerLimit].cell.SetNumber(manager->GetMaxConnections() + self);
    row[kRowPassword].cell.SetNumber(manager->IsPasswordProtected() ? 1 : 0);
    // Only the filled slots are sent, so two addresses make 32 bytes, which the host list reader
    // splits into 16-byte slots again.
    row[kRowAddresses].cell.SetBytes(reinterpret_cast<const unsigned char*>(addresses),
                                     static_cast<size_t>(std::max(count, 0)) * kInterfaceAddressLength);
    row[kRowPort].cell.SetNumber(manager->GetLocalPort());
    row[kRowComment].cell.SetText(m_Comment);
    bool unchanged = !row[kRowAddresses].cell.bytes.empty();
    // The loop ends at the first cell that differs, as one difference is enough to send the row.
    for (size_t index = 0; index < row.size() && unchanged; ++index)
        unchanged = row[index].cell == m_HostRow[index].cell;
    if (unchanged)
        return false;
    m_HostRow = row;
    return true;
}

// Sends m_HostRow as it stands, so BuildHostRow must have run before. Callers ask for the row
// identifier only when m_RowID is not -1, because the cast would turn -1 into a huge number.
void MasterServerInterface::SendRow(bool withRowID)
{
    m_RegistrationClient.UpdateRow(m_ProtocolHeader, m_GameType.c_str(), nullptr, kUpdateModeCreateOrUpdate,
                                   withRowID, withRowID ? static_cast<uint32_t>(m_RowID) : 0,
                                   m_HostRow.data(), static_cast<unsigned>(m_HostRow.size()),
                                   m_MasterServerAddress, false);
}

void MasterServerInterface::SendHostUpdate()
{
    if (m_PendingUpdate)
    {
        NetLog(0, "Still waiting for a master server reponse to another host update, ignoring this update.");
        return;
    }
    NetworkManager* manager = FindNetworkManager();
    // The order matters. BuildHostRow remembers the new row as the one to compare with, so
    // building it before the connection is up would make a later call find no change and never
    // send it.
    if (manager == nullptr || !EnsureHostConnection() || !BuildHostRow())
        return;
    // The time moves on only when a row is sent. Once the interval has passed, an unchanged row is
    // therefore compared again on each Update, and a change then goes out without a further wait.
    m_LastUpdateTime = Now();
    // -1 means that the server has not yet given this host a row identifier.
    if (m_RowID == -1)
    {
        SendRow(false);
        NetLog(0, "Sent new host update to master server");
    }
    else
    {
        SendRow(true);
        NetLog(0, "Sent host update to master server with identifier %d", m_RowID);
    }
    m_Registered = true;
}

void MasterServerInterface::UnregisterHost()
{
    if (NetworkManager* manager = FindNetworkManager())
    {
        // The removal needs the game type, the row identifier and the attached client, so it comes
        // before the detaching and the clearing below.
        if (manager->GetPeer().IsConnected(m_MasterServerAddress))
            m_RegistrationClient.RemoveRow(m_GameType.c_str(), nullptr, static_cast<uint32_t>(m_RowID),
                                           m_MasterServerAddress, false);
        if (manager->IsServer())
            manager->GetPeer().DetachPlugin(&m_RegistrationClient);
    }
    m_RowID = -1;
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_Registered = false;
}

// Closes the query connection but keeps the peer object; StartQueryConnection starts it and
// attaches the client again.
void MasterServerInterface::ShutDownQueryPeer()
{
    m_Peer->Shutdown(200, 0, RakNet::LOW_PRIORITY);
    m_Peer->DetachPlugin(&m_QueryClient);
}

void MasterServerInterface::QueryHostList(const std::string& gameType)
{
    // Taken before the checks, so even a call that ends early puts off the idle shutdown.
    m_LastQueryTime = Now();
    if (m_PendingQuery)
        return;
    if (gameType.empty())
    {
        ErrorString("Empty game type given in QueryHostList(), aborting query.");
        return;
    }
    // Kept for the repeat after the connection is accepted, and because ReadHostList gives this
    // game type to each host in the reply.
    m_GameType = gameType;
    ResolveMasterServerAddress();
    if (m_Peer->IsActive() && m_Peer->IsConnected(m_MasterServerAddress))
        m_QueryClient.QueryTable(m_ProtocolHeader, m_GameType.c_str(), nullptr, m_MasterServerAddress, false);
    else
    {
        StartQueryConnection();
        m_PendingQuery = true;
    }
}

void MasterServerInterface::Update()
{
    if (m_Peer == nullptr)
        return;
    // This comes before the test for an active peer because host rows use the network manager's
    // peer, not this one. With an interval of 10 and the last row sent at 100, the next is due
    // just after 110; an interval of 0 or less turns timed updates off.
    if (m_UpdateInterval > 0 && m_Registered && Now() - m_LastUpdateTime > m_UpdateInterval &&
        m_GameName.size() >= 2 && !m_PendingRegistration)
        SendHostUpdate();
    if (!m_Peer->IsActive())
        return;
    // A query made after this shutdown finds the peer inactive and opens a new connection.
    if (!m_Registered && !m_PendingRegistration && Now() - m_LastQueryTime > kIdleQuerySeconds)
        m_Peer->Shutdown(50, 0, RakNet::LOW_PRIORITY);
    // The peer is tested on each pass because handling a packet can shut it down, as a redirection
    // does.
    for (int taken = 0; taken < kMaximumPacketsPerUpdate && m_Peer->IsActive(); ++taken)
    {
        RakNet::Packet* packet = m_Peer->Receive();
        if (packet == nullptr)
            break;
        HandleMasterServerMessage(*packet);
        // The packet belongs to the peer and is given back here, so the handler must not keep
        // pointers into it.
        m_Peer->DeallocatePacket(packet);
    }
}

void MasterServerInterface::HandleMasterServerMessage(const RakNet::Packet& packet)
{
    // With at least one byte present, the length - 1 used for the payload streams below cannot
    // wrap round.
    if (packet.length == 0)
        return;
    const std::string sender = packet.systemAddress.ToString();
    const uint8_t identifier = packet.data[0];
    switch (identifier)
    {
    case RakNet::ID_CONNECTION_REQUEST_ACCEPTED:
        NetLog(0, "Connected to master server at %s", sender.c_str());
        // Each flag is cleared before its request is repeated, because the called method returns
        // early while its own flag is set. If the connection is still not usable, the call starts
        // a new attempt and marks it pending again.
        if (m_PendingRegistration)
        {
            m_PendingRegistration = false;
            RegisterHost(m_GameType, m_GameName, m_Comment);
        }
        if (m_PendingQuery)
        {
            m_PendingQuery = false;
            QueryHostList(m_GameType);
        }
        if (m_PendingUpdate)
        {
            m_PendingUpdate = false;
            SendHostUpdate();
        }
        break;
    case RakNet::ID_CONNECTION_ATTEMPT_FAILED:
        ErrorString(Format("Failed to connect to master server at %s", sender.c_str()).c_str());
        // Failures reported by a packet give scripts the packet's identifier; those found locally
        // give negative numbers, so the two cannot be confused.
        SendNetworkMessageToScripts(Messages::OnFailedToConnectToMasterServer, identifier);
        m_PendingRegistration = m_PendingUpdate = m_Registered = false;
        break;
    case RakNet::ID_ALREADY_CONNECTED:
        NetError(
            0, "Already connected to the master server, the server probably hasn't cleaned up because of an "
               "abrupt disconnection.");
        SendNetworkMessageToScripts(Messages::OnFailedToConnectToMasterServer, identifier);
        m_PendingQuery = false;
        break;
    case RakNet::ID_DISCONNECTION_NOTIFICATION:
        NetLog(0, "Disconnected from master server");
        SendNetworkMessageToScripts(Messages::OnDisconnectedFromMasterServer, identifier);
        m_PendingQuery = false;
        break;
    case RakNet::ID_CONNECTION_LOST:
    {
        const NetworkManager* manager = FindNetworkManager();
        if (manager != nullptr && manager->IsServer())
        {
            NetLog(0, "Lost connection to master server, reconnecting and resending host info");
            // The flags are cleared first so that SendHostUpdate does not stop at a pending
            // update. With the connection gone, that call reconnects and the host is registered
            // again on acceptance.
            m_PendingRegistration = m_PendingUpdate = m_Registered = false;
            SendHostUpdate();
        }
        else
        {
            ErrorString("Connection with master server lost");
            SendNetworkMessageToScripts(Messages::OnDisconnectedFromMasterServer, identifier);
            m_PendingQuery = false;
        }
        break;
    }
    case RakNet::ID_CONNECTION_BANNED:
        ErrorString("Temporarily banned from the master server");
        SendNetworkMessageToScripts(Messages::OnFailedToConnectToMasterServer, identifier);
        break;
    case RakNet::ID_DATABASE_QUERY_REPLY:
        // The list is filled before the event goes out, so a script that reacts to event 4 can
        // read the new hosts.
        ReadHostList(packet);
        SendNetworkMessageToScripts(Messages::OnMasterServerEvent, 4);
        break;
    case RakNet::ID_DATABASE_UNKNOWN_TABLE:
        ErrorString("Unkown game type");
        break;
    case RakNet::ID_DATABASE_INCORRECT_PASSWORD:
        ErrorString("Incorrect master server password");
        break;
    case kMasterServerRowIdentifier:
    {
        RakNet::BitStream stream(packet.data + 1, packet.length - 1);
        uint32_t rowID = 0;
        stream.Read(rowID);
        NetLog(0, "Received identifier %u from master server", rowID);
        SendNetworkMessageToScripts(Messages::OnMasterServerEvent, 3);
        // Later updates and the removal of the row name it by this number.
        m_RowID = static_cast<int32_t>(rowID);
        break;
    }
    case kMasterServerRedirection:
        Redirect(packet);
        break;
    case kMasterServerMessage:
        LogServerMessage(packet);
        break;
    default:
        NetError(0, "Unknown message from master server (%s) %d", sender.c_str(), identifier);
        break;
    }
}

void MasterServerInterface::ReadHostList(const RakNet::Packet& packet)
{
    NetLog(0, "Incoming host list query response from master server.");
    RakNet::BitStream stream(packet.data + 1, packet.length - 1);
    RakNet::DataTable table;
    // Cleared before the reply is read, so a malformed one leaves an empty list and not the hosts
    // of an earlier query.
    m_HostList.clear();
    if (!RakNet::DeserializeTable(stream, table))
    {
        ErrorString("Received malformed data in the host list from the master server\n");
        return;
    }
    // The leading :: is needed because the member function of the same name hides the free one.
    m_HostList = ::ReadHostList(table, m_GameType);
}

void MasterServerInterface::Redirect(const RakNet::Packet& packet)
{
    RakNet::BitStream stream(packet.data + 1, packet.length - 1);
    RakNet::SystemAddress master;
    RakNet::SystemAddress facilitator;
    stream.Read(master);
    stream.Read(facilitator);
    NetworkManager* manager = FindNetworkManager();
    // A copy is needed because the member is overwritten below, while the manager and
    // CloseConnection still need the old address.
    const RakNet::SystemAddress previous = m_MasterServerAddress;
    if (manager != nullptr)
    {
        manager->SetFacilitatorAddress(facilitator);
        manager->SetPreviousMasterServerAddress(previous);
    }
    m_MasterServerAddress = master;
    // These flags describe the old server; a pending update left set would also make
    // SendHostUpdate return without doing anything.
    m_PendingRegistration = m_PendingUpdate = m_Registered = false;
    if (manager != nullptr && manager->IsServer())
    {
        manager->GetPeer().CloseConnection(previous, true, 0, RakNet::LOW_PRIORITY);
        NetLog(0, "Redirecting master server host updates to %s", master.ToString().c_str());
        NetLog(0, "Changing facilitator location to %s", facilitator.ToString().c_str());
        // The new address is not connected yet, so this normally starts the connection and the row
        // follows after acceptance.
        SendHostUpdate();
    }
    else
    {
        NetLog(0, "Redirecting master server host list queries to %s", master.ToString().c_str());
        NetLog(0, "Changing facilitator location to %s", facilitator.ToString().c_str());
        // The old connection is closed first, so the query below opens one to the new address and
        // is sent when that is accepted.
        ShutDownQueryPeer();
        QueryHostList(m_GameType);
    }
}

void MasterServerInterface::LogServerMessage(const RakNet::Packet& packet)
{
    RakNet::BitStream stream(packet.data + 1, packet.length - 1);
    uint32_t length = 0;
    if (!stream.Read(length) || length < 1)
        return;
    // The length comes from the wire: only the bytes that arrived are read, at most 4,096.
    const uint32_t available = stream.GetNumberOfUnreadBits() / 8;
    // A claimed length of 10,000 gives 300 when 300 bytes arrived and 4,096 when 6,000 did.
    std::vector<char> bytes(std::min({length, available, kMaximumServerMessageBytes}));
    if (!bytes.empty())
        stream.Read(bytes.data(), bytes.size());
    LogString(Format("Message from master server: %s", PrintableText(bytes).c_str()).c_str());
}

// Returns to the starting settings without destroying the peer, so the object can be used again.
// The default host name and the clock are kept.
void MasterServerInterface::Shutdown()
{
    m_Peer->Shutdown(100, 0, RakNet::LOW_PRIORITY);
    m_HostList.clear();
    // A zero address makes the next use resolve the default host again, which also ends the effect
    // of a redirection.
    m_MasterServerAddress = RakNet::SystemAddress{0, kMasterServerPort};
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_PendingRegistration = m_PendingQuery = m_PendingUpdate = m_Registered = false;
    m_RowID = -1;
    m_UpdateInterval = 10;
    m_DedicatedServer = false;
}

// Only the base class's data is transferred; registration, query state and host list exist only at
// run time.
template <typename TransferFunction> void MasterServerInterface::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

OXLEN_DEFINE_TRANSFER(MasterServerInterface)

MasterServerInterface* FindMasterServerInterface()
{
    // The cast is unchecked, so this slot must hold nothing but a MasterServerInterface.
    return static_cast<MasterServerInterface*>(FindManagerInTable(kMasterServerInterfaceSlot));
}

void RegisterMasterServerInterfaceClass()
{
    RegisterClassOf<MasterServerInterface>();
}
