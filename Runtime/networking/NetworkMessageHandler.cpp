// The network manager's handling of each arriving packet by its identifier, and both sides of the connection
// handshake: the accepted connection asks the server for an initialization (131), which the server answers
// with a player index and view-ID batches (129), whose arrival makes this peer a client.
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/networking/HostResolution.h"
#include "Runtime/networking/NetworkManager.h"
#include "Runtime/networking/NetworkMessageIdentifiers.h"
#include "Runtime/networking/NetworkMessages.h"
#include "Runtime/networking/NetworkView.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageBroadcast.h"
#include "Runtime/objects/messages/MessageData.h"

#include <algorithm>
#include <cstdint>

namespace
{
// Twelve tries 500 ms apart: a host that never answers is given up after about six seconds, and
// only then does the failure arrive as a message.
constexpr unsigned kConnectAttempts = 12;
constexpr unsigned kMillisecondsBetweenConnectAttempts = 500;
constexpr int32_t kProxyUnreachable = -2;
constexpr int32_t kConnectFailed = -3;

// For refusals whose text needs no formatting. Scripts receive the raw message identifier as the
// integer argument, so its numeric value is visible to them and has to stay stable.
void ReportConnectionError(uint8_t identifier, const char* text)
{
    ErrorString(text);
    SendNetworkMessageToScripts(Messages::OnFailedToConnect, identifier);
}
} // namespace

// Pure dispatch: the identifier only selects the branch, while the handlers read sender, data and
// length from the current packet themselves. Without a current packet nothing happens, so it has
// to be set before the call and stay set until the call returns.
void NetworkManager::HandleMessage(uint8_t identifier)
{
    if (m_CurrentPacket == nullptr)
        return;
    // A reference into the packet, good only while the packet is alive; the longer handlers below
    // take their own copy.
    const RakNet::SystemAddress& sender = m_CurrentPacket->systemAddress;
    switch (identifier)
    {
    case 1: // carries nothing for this protocol
        return;
    case RakNet::ID_RPC:
    {
        // The peer gets the whole packet, identifier included, and runs the registered call. An
        // empty string means the call was handled; other text is the reason it was not.
        const std::string problem =
            m_Peer->HandleRPCPacket(reinterpret_cast<const char*>(m_CurrentPacket->data),
                                    static_cast<int>(m_CurrentPacket->length), sender);
        if (!problem.empty())
            NetError(0, "%s", problem.c_str());
        return;
    }
    case RakNet::ID_CONNECTION_REQUEST_ACCEPTED:
        ConnectionAccepted();
        return;
    case RakNet::ID_CONNECTION_ATTEMPT_FAILED:
        ErrorString(
            Format("The connection request to %s failed. Are you sure the server can be connected to?",
                   sender.ToString().c_str())
                .c_str());
        SendNetworkMessageToScripts(Messages::OnFailedToConnect, identifier);
        return;
    case RakNet::ID_ALREADY_CONNECTED:
        NetError(0,
                 "Failed to connect to %s because this system is already connected. This can occur when the "
                 "network connection is disconnected too quickly for the remote system to receive the "
                 "disconnect notification, for example when using Network.Disconnect(0).",
                 sender.ToString().c_str());
        SendNetworkMessageToScripts(Messages::OnFailedToConnect, identifier);
        return;
    // The order of the tests matters: the tester may connect to a peer in any role, so it is
    // recognised before the server test. On a server the connection alone creates no player; the
    // record is made when the client's initialization request arrives.
    case RakNet::ID_NEW_INCOMING_CONNECTION:
        // The connection tester reached this peer.
        if (sender == m_TesterAddress)
        {
            if (m_ConnectionTester != nullptr)
                ReachedByTester();
            return;
        }
        if (IsServer())
        {
            NetLog(0, "New connection established (%s)", sender.ToString().c_str());
            return;
        }
        // The second argument sends the other side a disconnection notification, so it learns of
        // the refusal at once and need not wait for a timeout.
        m_Peer->CloseConnection(sender, true, 0, RakNet::LOW_PRIORITY);
        NetError(0, "New incoming connection but not a server.");
        return;
    case RakNet::ID_NO_FREE_INCOMING_CONNECTIONS:
        ReportConnectionError(identifier,
                              "The system we attempted to connect to is not accepting new connections.");
        return;
    // An orderly leave and a timeout take the same path; the identifier travels along as the
    // reason, which is how scripts tell the two apart.
    case RakNet::ID_DISCONNECTION_NOTIFICATION:
    case RakNet::ID_CONNECTION_LOST:
        ConnectionClosed(identifier);
        return;
    case RakNet::ID_RSA_PUBLIC_KEY_MISMATCH:
        ReportConnectionError(identifier,
                              "We preset an RSA public key which does not match what the system we "
                              "connected to is using.");
        return;
    case RakNet::ID_CONNECTION_BANNED:
        ReportConnectionError(identifier, "We are banned from the system we attempted to connect to.");
        return;
    // Two passwords are in play when a proxy is used, the proxy's and the server's; the sender's
    // address decides which one the text blames.
    case RakNet::ID_INVALID_PASSWORD:
        ReportConnectionError(identifier,
                              sender == m_ProxyAddress
                                  ? "The proxy server is using a password and has refused our connection "
                                    "because we did not set it correctly."
                                  : "The remote system is using a password and has refused our connection "
                                    "because we did not set the correct password.");
        return;
    case RakNet::ID_MODIFIED_PACKET:
        ErrorString("A packet has been tampered with in transit.");
        return;
    case RakNet::ID_PONG:
        LogString(Format("Received pong from %s", sender.ToString().c_str()).c_str());
        // The flag is cleared before connecting, so a second pong from the target does not start a
        // second connection. Address and port come from the pong packet, and the password is the
        // one stored for the server.
        if (m_AwaitingNATTarget)
        {
            m_AwaitingNATTarget = false;
            ConnectToServer(sender.ToString(false), sender.port, m_ServerPassword);
        }
        return;
    case RakNet::ID_NAT_TARGET_NOT_CONNECTED:
    case RakNet::ID_NAT_TARGET_CONNECTION_LOST:
    case RakNet::ID_NAT_PUNCHTHROUGH_FAILED:
    case RakNet::ID_NAT_PUNCHTHROUGH_SUCCEEDED:
        ReceivePunchthroughResult(identifier);
        return;
    case kNetworkProxyRelayInit:
        ReceiveProxyRelayAnswer();
        return;
    case kNetworkClientInitialization:
        ReceiveClientInitialization();
        return;
    case kNetworkRemoveRPCs:
        ReceiveRemoveRPCs();
        return;
    // The offset of 1 skips the identifier, leaving the read position at the protocol version that
    // InitializeNewClient reads first. The unassigned address marks the request as direct, not
    // relayed.
    case kNetworkClientInitRequest:
        CopyPacketToMessageStream(1);
        InitializeNewClient(RakNet::UNASSIGNED_SYSTEM_ADDRESS);
        return;
    case kNetworkRelayedFromClient:
        ReceiveRelayedMessage();
        return;
    // Nothing is skipped here: the header reader takes the identifier from the stream too, and
    // ReceiveStateMessage passes it on to the view.
    case kNetworkStateUpdate:
    case kNetworkInitialState:
        CopyPacketToMessageStream(0);
        ReceiveStateMessage(sender);
        return;
    default:
        NetError(0, "Unhandled message %d from %s", identifier, sender.ToString().c_str());
        return;
    }
}

// One identifier answers every connection this peer asked for, so the sender's address and the
// peer's role tell them apart: facilitator, then proxy, and whatever remains is a client that
// reached its server or its relay.
void NetworkManager::ConnectionAccepted()
{
    const RakNet::SystemAddress sender = m_CurrentPacket->systemAddress;
    if (m_NATPunchthroughAttached && sender == m_FacilitatorAddress && !IsServer())
    {
        NetLog(0, "Connected to facilitator at %s\n", sender.ToString().c_str());
        NetLog(0, "Doing NAT punch through to %s using %s\n", m_NATTargetGUID.ToString().c_str(),
               sender.ToString().c_str());
        // This only asks the facilitator for a path. The outcome arrives later as one of the four
        // punch-through identifiers and goes to ReceivePunchthroughResult.
        m_NATPunchthroughClient.OpenNAT(m_NATTargetGUID, sender);
        return;
    }
    // A server has nothing to request here; the open connection is what lets clients reach it
    // through the facilitator.
    if (sender == m_FacilitatorAddress && IsServer())
    {
        NetLog(0, "Connected to facilitator at %s\n", sender.ToString().c_str());
        return;
    }
    if (sender == m_ProxyAddress && IsServer())
    {
        // The setting can change between the connect call and its answer, so it is tested again
        // before a relay is requested.
        if (!m_UseProxy)
        {
            ErrorString("Connected to proxy server but proxy support not enabled.");
            return;
        }
        // The message stream is one shared scratch buffer for reading and writing. Without the
        // reset, bytes of the previous message would be sent ahead of this request. The proxy's
        // answer comes back as message 136.
        m_MessageStream.Reset();
        WriteProxyRelayRequest(m_MessageStream);
        if (!m_Peer->Send(&m_MessageStream, RakNet::HIGH_PRIORITY, RakNet::RELIABLE_ORDERED, 0, sender,
                          false))
        {
            ErrorString("Failed to send server init to proxy server.");
            return;
        }
        NetLog(0, "Sending init req. to proxy server at %s", sender.ToString().c_str());
        return;
    }

    // A client reached its server, or the proxy that relays to it.
    m_MessageStream.Reset();
    // The connection itself is to the proxy, so the request has to name the real server and carry
    // its password; ConnectToServer stored both before connecting.
    if (m_UseProxy)
    {
        ProxiedClientInitRequest request;
        request.server = m_ServerAddress;
        request.hasPassword = !m_ServerPassword.empty();
        request.password = m_ServerPassword;
        request.usesNATPunchthrough = m_NATPunchthroughAttached;
        WriteProxiedClientInitRequest(m_MessageStream, request);
        NetLog(0, "Sending init req. to %s, relayed through proxy", m_ServerAddress.ToString().c_str());
    }
    else
    {
        WriteClientInitRequest(m_MessageStream);
        // A direct connect was given the host as text, so the server's address is first known
        // here. ReceiveClientInitialization compares against it and would refuse the server's
        // answer if it were not stored.
        m_ServerAddress = sender;
    }
    if (!m_Peer->Send(&m_MessageStream, RakNet::HIGH_PRIORITY, RakNet::RELIABLE_ORDERED, 0, sender, false))
        ErrorString("Failed to send client init to server.");
    NetLog(0, "Connected to %s\n", sender.ToString().c_str());
}

// Works by elimination: connections that are not players (old servers, tester, facilitator, proxy)
// are sorted out first, because the last two branches remove a player or treat the server as gone.
void NetworkManager::ConnectionClosed(uint8_t reason)
{
    const RakNet::SystemAddress sender = m_CurrentPacket->systemAddress;
    // After a redirection a server still holds connections to the address it moved away from;
    // their end must not reach RemovePlayer.
    if ((sender == m_PreviousMasterServerAddress || sender == m_PreviousFacilitatorAddress) && IsServer())
        return;
    if (sender == m_TesterAddress)
        return;
    if (sender == m_FacilitatorAddress && IsServer())
    {
        // Success means only that the attempt has started. The new connection is reported by the
        // facilitator branch of ConnectionAccepted.
        if (m_Peer->Connect(m_FacilitatorAddress.ToString(false).c_str(), m_FacilitatorAddress.port, nullptr,
                            0, 0, kConnectAttempts, kMillisecondsBetweenConnectAttempts))
            LogString("Connection lost to NAT facilitator, reconnecting.\n");
        else
            ErrorString(Format("Failed to reconnect to NAT facilitator at %s\n",
                               m_FacilitatorAddress.ToString().c_str())
                            .c_str());
        return;
    }
    // For a client the proxy is the only way to its server, so scripts get the same message as for
    // a lost server. A server only logs the loss.
    if (sender == m_ProxyAddress)
    {
        NetLogVerbose(0, "Lost connection to proxy server at %s", sender.ToString().c_str());
        if (IsClient())
            SendNetworkMessageToScripts(Messages::OnDisconnectedFromServer, reason);
        return;
    }
    if (IsServer())
    {
        // Logged before the removal, because the player index is looked up in the record that
        // RemovePlayer deletes.
        NetLog(0, "A client has disconnected from this server. Player ID %d, IP %s",
               GetPlayerIndexFromAddress(sender), sender.ToString().c_str());
        RemovePlayer(sender);
        return;
    }
    LogString("The server has disconnected from the client. Most likely the server has shut down.");
    ServerLost(reason);
}

// Replaces whatever the shared stream held with the full packet, then moves only the read
// position. An offset of 0 starts at the identifier, 1 just after it, and relayed messages start
// past their envelope.
void NetworkManager::CopyPacketToMessageStream(size_t byteOffset)
{
    m_MessageStream.Reset();
    m_MessageStream.Write(reinterpret_cast<const char*>(m_CurrentPacket->data), m_CurrentPacket->length);
    m_MessageStream.IgnoreBytes(byteOffset);
}

// The step that turns a connecting peer into a client. The message is decoded into a local first,
// so a malformed one changes no player, allocator or role state and a later valid one can still be
// accepted.
void NetworkManager::ReceiveClientInitialization()
{
    const RakNet::SystemAddress sender = m_CurrentPacket->systemAddress;
    // Only the server this peer connected to (or the proxy relaying it) initializes it, once: any other peer
    // would turn a server into a client or add a second server record.
    const bool fromServer = sender == m_ServerAddress || (m_UseProxy && sender == m_ProxyAddress);
    if (IsServer() || IsClient() || !fromServer)
    {
        NetError(0,
                 "An initialization from %s, which is not the server this peer is connecting to, is refused.",
                 sender.ToString().c_str());
        return;
    }
    CopyPacketToMessageStream(0);
    ClientInitialization initialization;
    if (!ReadClientInitialization(m_MessageStream, initialization))
    {
        NetError(0, "The initialization from %s is malformed; it is ignored.", sender.ToString().c_str());
        return;
    }
    // Set before the allocator is initialized, which takes it as an argument; IsMine later
    // compares a view ID's owner with this same number.
    m_PlayerID = initialization.clientPlayerIndex;
    m_ViewIDAllocator.Initialize(initialization.batchSize, m_MinimumAllocatableViewIDs,
                                 initialization.serverPlayerIndex, m_PlayerID);
    for (uint32_t batch : initialization.batches)
        m_ViewIDAllocator.AddOwnBatch(batch);

    // A client's list gets the server as its entry. The address is the packet's sender, thus the
    // proxy's when relayed, so state messages arriving that way find this record.
    NetworkPlayerRecord server;
    server.playerIndex = initialization.serverPlayerIndex;
    server.initIndex = 0;
    server.address = sender;
    m_Players.push_back(server);

    // Role, player ID, view-ID batches and server record are all in place before
    // OnConnectedToServer goes out, so scripts can use the network from inside that message.
    m_PeerType = kPeerClient;
    // All 32 group bits set: sending starts enabled for every group.
    m_SendGroupMask = ~0u;
    // From here on the server is addressed through the proxy. The real address was needed only for
    // the proxied request, and ConnectToServer sets it afresh for the next proxied attempt.
    if (m_UseProxy)
        m_ServerAddress = m_ProxyAddress;
    MessageData none;
    SendMessageToActiveGameObjects(Messages::OnConnectedToServer, none);
    NetLog(0, "Set player ID to %d\n", m_PlayerID);
}

// Expects the read position of the message stream at the client's protocol version. Every refusal
// comes before the first change, so a rejected request uses up no player index, initialization
// index or view-ID batch.
void NetworkManager::InitializeNewClient(const RakNet::SystemAddress& relayAddress)
{
    const RakNet::SystemAddress sender = m_CurrentPacket->systemAddress;
    const bool relayed = !(relayAddress == RakNet::UNASSIGNED_SYSTEM_ADDRESS);
    // Two addresses from here on: the player is registered under its own address, while the answer
    // goes to the sender, which is the proxy for a relayed client.
    const RakNet::SystemAddress playerAddress = relayed ? relayAddress : sender;
    // Only a server hands out players, and one record per address: a repeated request would add a second
    // player for the same connection and take batches for nobody.
    if (!IsServer())
    {
        NetError(0, "An initialization request from %s reached a peer that is not a server; it is ignored.",
                 playerAddress.ToString().c_str());
        return;
    }
    if (GetPlayerRecord(playerAddress) != nullptr)
    {
        NetError(0, "A second initialization request from %s is refused: the player is already connected.",
                 playerAddress.ToString().c_str());
        return;
    }
    int32_t protocolVersion = 0;
    if (!m_MessageStream.Read(protocolVersion))
    {
        NetError(0, "The initialization request from %s is malformed; it is ignored.",
                 playerAddress.ToString().c_str());
        return;
    }
    // Counts up from 0, the server's own index, so the first client becomes 1. Unlike the
    // initialization index, which is the lowest free one, a departed player's index is not taken
    // up again here.
    const int32_t playerIndex = ++m_LastPlayerID;
    NetLogVerbose(0, "Network protocol version %d connected", protocolVersion);

    // The request has been read, so the same stream can now hold the answer; resetting any earlier
    // would lose the protocol version.
    m_MessageStream.Reset();
    NetworkPlayerRecord record;
    record.playerIndex = playerIndex;
    record.initIndex = AllocateInitIndex();
    record.address = playerAddress;
    record.relayed = relayed;
    record.guid = m_CurrentPacket->guid.ToString();
    if (relayed)
        NetLog(0, "Registering new proxied client %s", relayAddress.ToString().c_str());
    // The list gets a copy. The local record stays valid for the replay below even if the vector
    // reallocates.
    m_Players.push_back(record);

    ClientInitialization initialization;
    initialization.serverPlayerIndex = m_PlayerID;
    initialization.clientPlayerIndex = playerIndex;
    initialization.batchSize = m_ViewIDAllocator.GetBatchSize();
    // The minimum divided by the batch size, rounded up, and at least one. With 100 and 50: 99 /
    // 50 = 1, plus 1 gives 2 batches; with 101 it gives 3. A minimum of 0 or less still gives one
    // batch, and a batch size of 0 skips the division. 64-bit arithmetic keeps the subtraction
    // from overflowing.
    const int64_t batchSize = initialization.batchSize;
    const int64_t batchCount =
        std::max<int64_t>(batchSize > 0 ? (int64_t(m_MinimumAllocatableViewIDs) - 1) / batchSize : 0, 0) + 1;
    for (int64_t batch = 0; batch < batchCount; ++batch)
        initialization.batches.push_back(m_ViewIDAllocator.AllocateBatch(playerIndex));
    NetLogVerbose(0, "Allocated %d batches of size %u for player %d", static_cast<int>(batchCount),
                  initialization.batchSize, playerIndex);
    // The client's address is included only for a relayed client, where the message goes to the
    // proxy and has to name its recipient.
    WriteClientInitialization(m_MessageStream, initialization, relayed ? &relayAddress : nullptr);
    if (m_Peer->Send(&m_MessageStream, RakNet::HIGH_PRIORITY, RakNet::RELIABLE_ORDERED, 0, sender, false))
        NetLog(0, "Sent initalization to player %d", playerIndex);
    else
        ErrorString("Failed to send initialization message to new client");

    // The replay comes before OnPlayerConnected. In the other order, a buffered call made in that
    // handler could reach the new player twice, once live and once from the buffer.
    SendBufferedRPCs(record);
    SendNetworkMessageToScripts(Messages::OnPlayerConnected, playerIndex);
}

// Unwraps a message the proxy forwards and handles it as if the named client had sent it directly.
// Only calls, state, disconnection and the initialization request are accepted in this form.
void NetworkManager::ReceiveRelayedMessage()
{
    const RakNet::SystemAddress sender = m_CurrentPacket->systemAddress;
    // Only the configured proxy speaks for other players; no message moves its address.
    if (!m_UseProxy || !(sender == m_ProxyAddress))
    {
        NetError(0, "A relayed message from %s, which is not the proxy server, is refused.",
                 sender.ToString().c_str());
        return;
    }
    RelayedMessage relayed;
    if (!ParseRelayedMessage(m_CurrentPacket->data, m_CurrentPacket->length, relayed))
    {
        NetError(0, "The relayed message from %s is malformed; it is ignored.", sender.ToString().c_str());
        return;
    }
    // The same address under which InitializeNewClient registers a relayed player, so lookups by
    // it find the player's record and not the proxy.
    const RakNet::SystemAddress& client = relayed.client;
    switch (relayed.innerIdentifier)
    {
    case RakNet::ID_RPC:
    {
        // Pointer and length move by the same offset. The subtraction relies on the parse above
        // having refused packets shorter than the envelope, since an unsigned length would wrap
        // around.
        const std::string problem = m_Peer->HandleRPCPacket(
            reinterpret_cast<const char*>(m_CurrentPacket->data) + kRelayedMessageOffset,
            static_cast<int>(m_CurrentPacket->length - kRelayedMessageOffset), client);
        if (!problem.empty())
            NetError(0, "Error receiving proxy RPC: %s", problem.c_str());
        return;
    }
    case kNetworkStateUpdate:
    case kNetworkInitialState:
        NetLog(0, "State update from client %s, through proxy", client.ToString().c_str());
        CopyPacketToMessageStream(kRelayedMessageOffset);
        ReceiveStateMessage(client);
        return;
    // A relayed client has no connection of its own to this server, so its leaving shows up here
    // and not in ConnectionClosed.
    case RakNet::ID_DISCONNECTION_NOTIFICATION:
        NetLog(0, "A proxied client has disconnected from this server. Player ID %d, IP %s",
               GetPlayerIndexFromAddress(client), client.ToString().c_str());
        RemovePlayer(client);
        return;
    case kNetworkClientInitRequest:
    {
        // The inner identifier, after the time stamp when one comes first.
        CopyPacketToMessageStream(kRelayedMessageOffset + (relayed.timestamped ? 9 : 0) + 1);
        // A relayed request carries the proxy's version ahead of the client's protocol version.
        // Reading it here leaves the stream where InitializeNewClient expects it; otherwise that
        // method would take the proxy's version for the client's.
        int32_t proxyVersion = 0;
        if (!m_MessageStream.Read(proxyVersion))
        {
            NetError(0, "The relayed message from %s is malformed; it is ignored.",
                     sender.ToString().c_str());
            return;
        }
        NetLogVerbose(0, "Proxy version %d", proxyVersion);
        InitializeNewClient(client);
        return;
    }
    default:
        NetError(0, "Unhandled relayed message %d from %s", relayed.innerIdentifier,
                 client.ToString().c_str());
        return;
    }
}

// Returning 0 means only that the attempt is under way. Acceptance, refusal or timeout arrives
// later as a packet and is handled in HandleMessage.
int32_t NetworkManager::ConnectToServer(const std::string& host, uint16_t port, const std::string& password)
{
    DetachNATPunchthrough();
    if (m_UseProxy)
    {
        // A binary address of 0 stands for not yet resolved. The result is stored in the member,
        // so later connects skip the lookup; the port is left as configured.
        if (m_ProxyAddress.binaryAddress == 0 &&
            !ResolveIPv4Address(m_DefaultProxyHost, m_ProxyAddress.binaryAddress))
        {
            ErrorString("Cannot resolve proxy address, make sure you are connected to the internet before "
                        "connecting to a server.");
            return kProxyUnreachable;
        }
        // The proxy's own password is used for this connection. The server's password travels
        // inside the request sent once the proxy accepts.
        if (!m_Peer->Connect(m_ProxyAddress.ToString(false).c_str(), m_ProxyAddress.port,
                             m_ProxyPassword.data(), static_cast<int>(m_ProxyPassword.size()), 0,
                             kConnectAttempts, kMillisecondsBetweenConnectAttempts))
        {
            ErrorString(Format("Failed to connect to proxy server at %s\n", m_ProxyAddress.ToString().c_str())
                            .c_str());
            return kProxyUnreachable;
        }
        NetLog(0, "Sent connect request to proxy at %s\n", m_ProxyAddress.ToString().c_str());
        m_ServerAddress = RakNet::UNASSIGNED_SYSTEM_ADDRESS;
        m_ServerAddress.SetBinaryAddress(host.c_str());
        m_ServerAddress.port = port;
        // An empty argument leaves the stored password as it was.
        if (!password.empty())
            m_ServerPassword = password;
    }
    else if (!m_Peer->Connect(host.c_str(), port, password.data(), static_cast<int>(password.size()), 0,
                              kConnectAttempts, kMillisecondsBetweenConnectAttempts))
    {
        ErrorString(
            "Failed to connect. This is caused by an incorrect parameters, internal error or too many "
            "existing connections.");
        return kConnectFailed;
    }
    // The role stays unset until the server's initialization arrives, so IsClient is still false
    // after a successful return.
    NetLog(0, "Running as client. No player ID set yet.");
    return 0;
}

// Runs a chain of checks and hands the state to the view only when all pass. For a relayed message
// the sender is the client's address, not the proxy's, so group and ownership are judged by the
// actual player.
void NetworkManager::ReceiveStateMessage(const RakNet::SystemAddress& sender)
{
    StateMessageHeader header;
    if (!ReadStateMessageHeader(m_MessageStream, header))
    {
        NetError(0, "The state message from %s is malformed; it is ignored.", sender.ToString().c_str());
        return;
    }
    NetworkMessageInfoValue info;
    // Milliseconds to seconds: a time stamp of 2500 becomes 2.5.
    info.time = static_cast<double>(header.time) / 1000.0;
    info.sender = GetPlayerIndexFromAddress(sender);
    info.viewID = header.viewID;
    NetworkView* view = FindView(header.viewID);
    if (view == nullptr)
    {
        NetError(0, "Received state update for view id' %s' but the NetworkView doesn't exist",
                 header.viewID.ToString().c_str());
        return;
    }
    const NetworkPlayerRecord* record = GetPlayerRecord(sender);
    const int32_t group = view->GetGroup();
    // The range test has to stand before the shift, because shifting a 32-bit mask by a negative
    // count or by 32 and more is undefined. With group 3 and mask 8, 8 >> 3 & 1 is 1 and the state
    // passes. A sender without a record is dropped the same way.
    if (record == nullptr || group < 0 || group >= 32 || (record->receiveGroupMask >> group & 1u) == 0)
    {
        NetLog(view->GetInstanceID(),
               "Received state update for view '%s' and ignored it because the channel %d is disabled.\n",
               header.viewID.ToString().c_str(), group);
        return;
    }
    if (IsClient())
    {
        // On a client an owner address other than zero marks a view this player owns. Its state
        // flows from here to the server, so an incoming one is dropped and does not overwrite the
        // local state.
        if (!(view->GetOwnerAddress() == RakNet::SystemAddress{0, 0}))
        {
            NetError(0,
                     "State update for an object this players owns has been received. Packet was ignored.");
            return;
        }
        if (!(sender == (m_UseProxy ? m_ProxyAddress : m_ServerAddress)))
        {
            NetError(
                0,
                "State update was received from someone else than the server. Packet was ignored. Sender "
                "was %s",
                sender.ToString().c_str());
            return;
        }
    }
    // Any client of the group could otherwise move any view: a server takes a view's state from its owner
    // only.
    if (IsServer() && !(view->GetOwnerAddress() == sender))
    {
        NetError(0, "State update for view ID %s from %s, which does not own the view, was ignored.",
                 header.viewID.ToString().c_str(), sender.ToString().c_str());
        return;
    }
    // The read position is now just past the header, at the view's own data; the identifier tells
    // the view which of the two state messages it is reading.
    view->ReceiveState(m_MessageStream, info, header.identifier);
}
