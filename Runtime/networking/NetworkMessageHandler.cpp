// The network manager's handling of each arriving packet by its identifier, and the client's side of the
// connection handshake: the accepted connection asks the server for an initialization, whose arrival makes
// this peer a client.
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/networking/NetworkManager.h"
#include "Runtime/networking/NetworkMessageIdentifiers.h"
#include "Runtime/networking/NetworkMessages.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageBroadcast.h"
#include "Runtime/objects/messages/MessageData.h"

namespace
{
constexpr unsigned kConnectAttempts = 12;
constexpr unsigned kMillisecondsBetweenConnectAttempts = 500;

void ReportConnectionError(uint8_t identifier, const char* text)
{
    ErrorString(text);
    SendNetworkMessageToScripts(Messages::OnFailedToConnect, identifier);
}
} // namespace

void NetworkManager::HandleMessage(uint8_t identifier)
{
    if (m_CurrentPacket == nullptr)
        return;
    const RakNet::SystemAddress& sender = m_CurrentPacket->systemAddress;
    switch (identifier)
    {
    case 1: // carries nothing for this protocol
        return;
    case RakNet::ID_RPC:
    {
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
    case RakNet::ID_NEW_INCOMING_CONNECTION:
        // A connection from the connection tester is the tester's, and no tester runs here.
        if (sender == m_TesterAddress)
            return;
        if (IsServer())
        {
            NetLog(0, "New connection established (%s)", sender.ToString().c_str());
            return;
        }
        m_Peer->CloseConnection(sender, true, 0, RakNet::LOW_PRIORITY);
        NetError(0, "New incoming connection but not a server.");
        return;
    case RakNet::ID_NO_FREE_INCOMING_CONNECTIONS:
        ReportConnectionError(identifier,
                              "The system we attempted to connect to is not accepting new connections.");
        return;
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
    case kNetworkClientInitialization:
        ReceiveClientInitialization();
        return;
    default:
        NetError(0, "Unhandled message %d from %s", identifier, sender.ToString().c_str());
        return;
    }
}

void NetworkManager::ConnectionAccepted()
{
    const RakNet::SystemAddress sender = m_CurrentPacket->systemAddress;
    if (sender == m_FacilitatorAddress && IsServer())
    {
        NetLog(0, "Connected to facilitator at %s\n", sender.ToString().c_str());
        return;
    }
    if (sender == m_ProxyAddress && IsServer())
    {
        if (!m_UseProxy)
        {
            ErrorString("Connected to proxy server but proxy support not enabled.");
            return;
        }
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
        m_ServerAddress = sender;
    }
    if (!m_Peer->Send(&m_MessageStream, RakNet::HIGH_PRIORITY, RakNet::RELIABLE_ORDERED, 0, sender, false))
        ErrorString("Failed to send client init to server.");
    NetLog(0, "Connected to %s\n", sender.ToString().c_str());
}

void NetworkManager::ConnectionClosed(uint8_t reason)
{
    const RakNet::SystemAddress sender = m_CurrentPacket->systemAddress;
    if (sender == m_TesterAddress)
        return;
    if (sender == m_FacilitatorAddress && IsServer())
    {
        if (m_Peer->Connect(m_FacilitatorAddress.ToString(false).c_str(), m_FacilitatorAddress.port, nullptr,
                            0, 0, kConnectAttempts, kMillisecondsBetweenConnectAttempts))
            LogString("Connection lost to NAT facilitator, reconnecting.\n");
        else
            ErrorString(Format("Failed to reconnect to NAT facilitator at %s\n",
                               m_FacilitatorAddress.ToString().c_str())
                            .c_str());
        return;
    }
    if (sender == m_ProxyAddress)
    {
        NetLogVerbose(0, "Lost connection to proxy server at %s", sender.ToString().c_str());
        if (IsClient())
            SendNetworkMessageToScripts(Messages::OnDisconnectedFromServer, reason);
        return;
    }
    if (IsServer())
    {
        NetLog(0, "A client has disconnected from this server. Player ID %d, IP %s",
               GetPlayerIndexFromAddress(sender), sender.ToString().c_str());
        RemovePlayer(sender);
        return;
    }
    LogString("The server has disconnected from the client. Most likely the server has shut down.");
    ServerLost(reason);
}

void NetworkManager::ReceiveClientInitialization()
{
    const RakNet::SystemAddress sender = m_CurrentPacket->systemAddress;
    m_MessageStream.Reset();
    m_MessageStream.Write(reinterpret_cast<const char*>(m_CurrentPacket->data), m_CurrentPacket->length);
    ClientInitialization initialization;
    if (!ReadClientInitialization(m_MessageStream, initialization))
    {
        NetError(0, "The initialization from %s is malformed; it is ignored.", sender.ToString().c_str());
        return;
    }
    m_PlayerID = initialization.clientPlayerIndex;
    m_ViewIDAllocator.Initialize(initialization.batchSize, m_MinimumAllocatableViewIDs,
                                 initialization.serverPlayerIndex, m_PlayerID);
    for (uint32_t batch : initialization.batches)
        m_ViewIDAllocator.AddOwnBatch(batch);

    NetworkPlayerRecord server;
    server.playerIndex = initialization.serverPlayerIndex;
    server.initIndex = 0;
    server.address = sender;
    m_Players.push_back(server);

    m_PeerType = kPeerClient;
    m_SendGroupMask = ~0u;
    if (m_UseProxy)
        m_ServerAddress = m_ProxyAddress;
    MessageData none;
    SendMessageToActiveGameObjects(Messages::OnConnectedToServer, none);
    NetLog(0, "Set player ID to %d\n", m_PlayerID);
}
