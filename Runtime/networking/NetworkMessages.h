#pragma once
#include "Platform/RakNet/BitStream.h"
#include "Runtime/networking/NetworkViewID.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Builders and readers of the legacy protocol's messages. A builder appends the whole message, identifier
// first, to the stream; one that carries a view ID answers false when the ID has no wire form, and the
// message must not be sent. A reader starts at the stream's read position with the identifier, answers false
// for a wrong identifier or a message that ends early, and never reads past the stream's end.

inline constexpr int32_t kNetworkProtocolVersion = 1;

// 131: the client asks the server for its initialization.
void WriteClientInitRequest(RakNet::BitStream& stream);
bool ReadClientInitRequest(RakNet::BitStream& stream, int32_t& protocolVersion);

// 132: the same, sent to the proxy, naming the server; the proxy outside this system reads the password,
// so it travels as it is given.
struct ProxiedClientInitRequest
{
    RakNet::SystemAddress server;
    bool hasPassword = false;
    std::string password;
    bool usesNATPunchthrough = false;
};
void WriteProxiedClientInitRequest(RakNet::BitStream& stream, const ProxiedClientInitRequest& request);
bool ReadProxiedClientInitRequest(RakNet::BitStream& stream, ProxiedClientInitRequest& request);

// 129: the server's answer with the player indices and the client's view-ID batches. For a client behind the
// proxy the message is preceded by the relay wrapper's identifier and the client's address.
struct ClientInitialization
{
    int32_t serverPlayerIndex = 0;
    int32_t clientPlayerIndex = 0;
    uint32_t batchSize = 0;
    std::vector<uint32_t> batches;
};
void WriteClientInitialization(RakNet::BitStream& stream, const ClientInitialization& initialization,
                               const RakNet::SystemAddress* relayedClient);
bool ReadClientInitialization(RakNet::BitStream& stream, ClientInitialization& initialization);

// 130: a client asks the server to remove buffered calls (player -1: any player).
struct RemoveRPCsRequest
{
    int32_t playerIndex = -1;
    NetworkViewID viewID;
    uint32_t groupMask = 0;
};
bool WriteRemoveRPCsRequest(RakNet::BitStream& stream, const RemoveRPCsRequest& request);
bool ReadRemoveRPCsRequest(RakNet::BitStream& stream, RemoveRPCsRequest& request);

// 127 and 128: the head of a state message (the packed state follows it): 133 first when a client sends
// through the proxy, then the time stamp, the identifier and the view ID.
struct StateMessageHeader
{
    bool throughProxy = false;
    uint64_t time = 0;
    uint8_t identifier = 0;
    NetworkViewID viewID;
};
bool WriteStateMessageHeader(RakNet::BitStream& stream, const StateMessageHeader& header);
// Accepts the message with or without the proxy byte and with or without the time stamp (time 0 then).
bool ReadStateMessageHeader(RakNet::BitStream& stream, StateMessageHeader& header);

// 134: a message the proxy passes on to the final receiver.
void WriteRelayWrapper(RakNet::BitStream& stream, const RakNet::SystemAddress& finalReceiver,
                       const RakNet::BitStream& message);
// Reads the identifier and the address; the wrapped message is what remains.
bool ReadRelayWrapper(RakNet::BitStream& stream, RakNet::SystemAddress& finalReceiver);

// 135: a client's message as the proxy relays it: the client's address at byte 1, the client's message from
// byte 7 (its identifier there, or after the time stamp at byte 16).
struct RelayedMessage
{
    RakNet::SystemAddress client;
    bool timestamped = false;
    uint64_t time = 0;
    uint8_t innerIdentifier = 0;
};
inline constexpr size_t kRelayedMessageOffset = 7;
void WriteRelayedMessage(RakNet::BitStream& stream, const RakNet::SystemAddress& client,
                         const RakNet::BitStream& message);
bool ParseRelayedMessage(const unsigned char* data, size_t length, RelayedMessage& message);
// A relayed 131: after the inner identifier the proxy's version, then the client's protocol version.
void WriteRelayedClientInitRequest(RakNet::BitStream& stream, const RakNet::SystemAddress& client,
                                   int32_t proxyVersion);
bool ReadRelayedClientInitRequest(RakNet::BitStream& stream, RakNet::SystemAddress& client,
                                  int32_t& proxyVersion, int32_t& protocolVersion);

// 136: the server asks the proxy for a relay port; the proxy answers with its version and the port (0: none).
void WriteProxyRelayRequest(RakNet::BitStream& stream);
bool ReadProxyRelayRequest(RakNet::BitStream& stream, int32_t& version);
struct ProxyRelayAnswer
{
    int32_t proxyVersion = 0;
    uint16_t relayPort = 0;
};
void WriteProxyRelayAnswer(RakNet::BitStream& stream, const ProxyRelayAnswer& answer);
bool ReadProxyRelayAnswer(RakNet::BitStream& stream, ProxyRelayAnswer& answer);
