// The network manager's punch-through (the plug-in and the facilitator connection, the results 69, 71, 73,
// 74) and the proxy's relay answer (136).
#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/networking/HostResolution.h"
#include "Runtime/networking/NetworkManager.h"
#include "Runtime/networking/NetworkMessages.h"
#include "Runtime/objects/messages/EngineMessages.h"

namespace
{
// Twelve attempts 500 ms apart spread the connection try over about six seconds, for the target
// and the facilitator alike.
constexpr unsigned kPunchthroughConnectAttempts = 12;
constexpr unsigned kMillisecondsBetweenPunchthroughConnectAttempts = 500;
constexpr unsigned kFacilitatorConnectAttempts = 12;
constexpr unsigned kMillisecondsBetweenFacilitatorConnectAttempts = 500;
// Both values are negative and go to scripts as the argument of OnServerInitialized, so a handler
// can tell a granted relay port (-2) from a refused one (-1).
constexpr int32_t kRelayGranted = -2;
constexpr int32_t kRelayRefused = -1;
} // namespace

// Only the facilitator connection starts here. The target and the password are kept for later:
// ReceivePunchthroughResult uses the password once the hole is punched. True means the attempt has
// started, not that the target was reached.
bool NetworkManager::ConnectToNATTarget(RakNet::RakNetGUID target, const std::string& password)
{
    m_NATTargetGUID = target;
    m_ServerPassword = password;
    return ConnectToFacilitator();
}

// The accepting side names no target and sets no password; it only has to be connected to the
// facilitator.
bool NetworkManager::AcceptNATPunchthrough()
{
    return ConnectToFacilitator();
}

bool NetworkManager::ConnectToFacilitator()
{
    // A binary address of 0 means not resolved yet. Once set, the address is reused by later calls
    // without another lookup.
    if (m_FacilitatorAddress.binaryAddress == 0 &&
        !ResolveIPv4Address(m_DefaultFacilitatorHost, m_FacilitatorAddress.binaryAddress))
    {
        ErrorString("Cannot resolve NAT facilitator address.");
        return false;
    }
    // The flag keeps the plug-in from being attached twice when several calls come here. It stays
    // attached if the connection below fails, until DetachNATPunchthrough.
    if (!m_NATPunchthroughAttached)
    {
        m_Peer->AttachPlugin(&m_NATPunchthroughClient);
        m_NATPunchthroughAttached = true;
    }
    m_NATPunchthroughClient.SetFacilitator(m_FacilitatorAddress);
    // Connect only starts the attempt; whether the facilitator answers shows up later as a
    // received packet.
    if (!m_Peer->Connect(m_FacilitatorAddress.ToString(false).c_str(), m_FacilitatorAddress.port, nullptr, 0,
                         0, kFacilitatorConnectAttempts, kMillisecondsBetweenFacilitatorConnectAttempts))
    {
        ErrorString(
            Format("Failed to connect to NAT facilitator at %s\n", m_FacilitatorAddress.ToString().c_str())
                .c_str());
        return false;
    }
    return true;
}

void NetworkManager::DetachNATPunchthrough()
{
    // The flag makes a second call harmless and lets ConnectToFacilitator attach the plug-in again
    // afterwards.
    if (m_NATPunchthroughAttached)
        m_Peer->DetachPlugin(&m_NATPunchthroughClient);
    m_NATPunchthroughAttached = false;
}

// The failures are handled inside the switch and return there; a successful punch-through takes
// the default case and goes on below it.
void NetworkManager::ReceivePunchthroughResult(uint8_t identifier)
{
    const RakNet::Packet& packet = *m_CurrentPacket;
    RakNet::BitStream stream(packet.data, packet.length);
    // Skips the one-byte message identifier, which the caller has already read.
    stream.IgnoreBits(8);
    switch (identifier)
    {
    case RakNet::ID_NAT_TARGET_NOT_CONNECTED:
    {
        RakNet::RakNetGUID target;
        stream.Read(target);
        ErrorString(Format("NAT target %s not connected to NAT facilitator %s\n", target.ToString().c_str(),
                           m_FacilitatorAddress.ToString().c_str())
                        .c_str());
        // Scripts receive the message identifier itself as the reason for the failure.
        SendNetworkMessageToScripts(Messages::OnFailedToConnect, identifier);
        return;
    }
    case RakNet::ID_NAT_TARGET_CONNECTION_LOST:
    {
        RakNet::RakNetGUID target;
        stream.Read(target);
        ErrorString(Format("Connection to target %s lost\n", target.ToString().c_str()).c_str());
        SendNetworkMessageToScripts(Messages::OnFailedToConnect, identifier);
        return;
    }
    case RakNet::ID_NAT_PUNCHTHROUGH_FAILED:
    {
        // A missing bit counts as this side not having initiated.
        bool initiated = false;
        stream.Read(initiated);
        // Only the side that initiated tells its scripts, since only it was trying to connect; the
        // receiving side just logs the failure.
        if (initiated)
        {
            ErrorString(Format("Initiating NAT punchthrough attempt to target %s failed\n",
                               packet.guid.ToString().c_str())
                            .c_str());
            SendNetworkMessageToScripts(Messages::OnFailedToConnect, identifier);
        }
        else
            ErrorString(Format("Receiving NAT punchthrough attempt from target %s failed\n",
                               packet.guid.ToString().c_str())
                            .c_str());
        return;
    }
    default:
        break;
    }
    const RakNet::SystemAddress sender = packet.systemAddress;
    // The byte after the identifier is nonzero on the initiating side. A packet of one byte counts
    // as accepted, and the length is tested first so that data[1] is not read past the end. The
    // accepting side has nothing more to do, because the initiator opens the connection.
    if (packet.length < 2 || packet.data[1] == 0)
    {
        NetLog(0, "Successfully accepted NAT punchthrough connection from %s\n", sender.ToString().c_str());
        return;
    }
    NetLog(0, "Successfully performed NAT punchthrough to %s\n", sender.ToString().c_str());
    // The punched address becomes the server's address, and the connection to it uses the password
    // stored by ConnectToNATTarget.
    m_ServerAddress = sender;
    if (!m_Peer->Connect(sender.ToString(false).c_str(), sender.port, m_ServerPassword.c_str(),
                         static_cast<int>(m_ServerPassword.size()), 0, kPunchthroughConnectAttempts,
                         kMillisecondsBetweenPunchthroughConnectAttempts))
        ErrorString(
            "Failed to connect. This is caused by an incorrect parameters, internal error or too many "
            "existing connections.");
}

void NetworkManager::ReceiveProxyRelayAnswer()
{
    // Only the proxy in use grants relay ports: any other peer would set where this server is reached.
    const RakNet::SystemAddress sender = m_CurrentPacket->systemAddress;
    if (!m_UseProxy || !(sender == m_ProxyAddress))
    {
        NetError(0, "Proxy relay answer from %s, which is not the proxy in use, was ignored.",
                 sender.ToString().c_str());
        return;
    }
    RakNet::BitStream stream(m_CurrentPacket->data, m_CurrentPacket->length);
    ProxyRelayAnswer answer;
    if (!ReadProxyRelayAnswer(stream, answer))
    {
        NetError(0, "Malformed proxy relay answer from %s", sender.ToString().c_str());
        return;
    }
    NetLogVerbose(0, "Proxy version %d", answer.proxyVersion);
    // Port 0 is the proxy's way of saying that it had none to give; m_RelayPort then keeps its
    // earlier value.
    if (answer.relayPort != 0)
    {
        // Stored before scripts are told, so that whatever their handler triggers already finds
        // the new port.
        m_RelayPort = answer.relayPort;
        NetLogVerbose(0, "Successfully initialized relay service from proxy server. Using port %u.",
                      static_cast<unsigned>(answer.relayPort));
        SendNetworkMessageToScripts(Messages::OnServerInitialized, kRelayGranted);
    }
    else
    {
        NetLogVerbose(0,
                      "Failed to initialize relay service from proxy server. No available ports reported.");
        SendNetworkMessageToScripts(Messages::OnServerInitialized, kRelayRefused);
    }
}
