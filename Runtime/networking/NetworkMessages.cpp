/*
 * Turns the protocol's messages into bit streams and back through matching writers and readers.
 * The two sides of a pair list the same fields in the same order, and nothing in the stream names
 * a field, so a change to one must be made in the other. No state is kept between calls: the
 * stream's read position carries the progress, which lets ReadRelayWrapper take off the wrapper
 * and another reader go on with the message inside.
 */
#include "Runtime/networking/NetworkMessages.h"

#include "Runtime/networking/NetworkMessageIdentifiers.h"

using RakNet::BitStream;

namespace
{
void WriteIdentifier(BitStream& stream, uint8_t identifier)
{
    stream.Write(identifier);
}

// The byte is consumed even when it does not match, so another reader can only be tried after the
// read position is put back.
bool ReadIdentifier(BitStream& stream, uint8_t expected)
{
    uint8_t identifier = 0;
    return stream.Read(identifier) && identifier == expected;
}
} // namespace

void WriteClientInitRequest(BitStream& stream)
{
    WriteIdentifier(stream, kNetworkClientInitRequest);
    stream.Write(kNetworkProtocolVersion);
}

bool ReadClientInitRequest(BitStream& stream, int32_t& protocolVersion)
{
    return ReadIdentifier(stream, kNetworkClientInitRequest) && stream.Read(protocolVersion);
}

void WriteProxiedClientInitRequest(BitStream& stream, const ProxiedClientInitRequest& request)
{
    WriteIdentifier(stream, kNetworkProxiedClientInitRequest);
    stream.Write(kNetworkProtocolVersion);
    stream.Write(request.server);
    // The flag goes first because the length and the characters follow only when it is set.
    stream.Write(request.hasPassword);
    if (request.hasPassword)
    {
        stream.Write(static_cast<uint64_t>(request.password.size()));
        stream.Write(request.password.data(), request.password.size());
    }
    stream.Write(request.usesNATPunchthrough);
    // The version goes out a second time at the end; the reader requires both and hands back
    // neither.
    stream.Write(kNetworkProtocolVersion);
}

bool ReadProxiedClientInitRequest(BitStream& stream, ProxiedClientInitRequest& request)
{
    int32_t version = 0;
    if (!ReadIdentifier(stream, kNetworkProxiedClientInitRequest) || !stream.Read(version) ||
        !stream.Read(request.server) || !stream.Read(request.hasPassword))
        return false;
    // A reused request may still hold an older password; a message without one must leave it
    // empty.
    request.password.clear();
    if (request.hasPassword)
    {
        uint64_t length = 0;
        // The length comes from the peer, so it is held against the whole bytes left before the
        // resize: with 47 unread bits, 5 characters pass and 6 are refused.
        if (!stream.Read(length) || length > stream.GetNumberOfUnreadBits() / 8)
            return false;
        request.password.resize(static_cast<size_t>(length));
        stream.Read(request.password.data(), request.password.size());
    }
    int32_t trailingVersion = 0;
    return stream.Read(request.usesNATPunchthrough) && stream.Read(trailingVersion);
}

void WriteClientInitialization(BitStream& stream, const ClientInitialization& initialization,
                               const RakNet::SystemAddress* relayedClient)
{
    // The wrapper is written in place here, in the layout of WriteRelayWrapper.
    // ReadClientInitialization expects 129 first, so a wrapped message has to go through
    // ReadRelayWrapper before it.
    if (relayedClient != nullptr)
    {
        WriteIdentifier(stream, kNetworkRelayToClient);
        stream.Write(*relayedClient);
    }
    WriteIdentifier(stream, kNetworkClientInitialization);
    stream.Write(kNetworkProtocolVersion);
    stream.Write(initialization.serverPlayerIndex);
    stream.Write(initialization.clientPlayerIndex);
    stream.Write(initialization.batchSize);
    stream.Write(static_cast<uint32_t>(initialization.batches.size()));
    for (uint32_t batch : initialization.batches)
        stream.Write(batch);
}

bool ReadClientInitialization(BitStream& stream, ClientInitialization& initialization)
{
    int32_t version = 0;
    uint32_t count = 0;
    if (!ReadIdentifier(stream, kNetworkClientInitialization) || !stream.Read(version) ||
        !stream.Read(initialization.serverPlayerIndex) || !stream.Read(initialization.clientPlayerIndex) ||
        !stream.Read(initialization.batchSize) || !stream.Read(count))
        return false;
    // Each batch index takes 32 bits: a count beyond what the stream holds is refused before any allocation.
    if (count > stream.GetNumberOfUnreadBits() / 32)
        return false;
    initialization.batches.resize(count);
    // The count check guarantees the bits for these reads (3 batches need 96), so their results
    // are not tested.
    for (uint32_t& batch : initialization.batches)
        stream.Read(batch);
    return true;
}

bool WriteRemoveRPCsRequest(BitStream& stream, const RemoveRPCsRequest& request)
{
    WriteIdentifier(stream, kNetworkRemoveRPCs);
    stream.Write(request.playerIndex);
    // On failure the identifier and the player index are already in the stream, so the caller has
    // to discard it.
    if (!request.viewID.Write(stream))
        return false;
    stream.Write(request.groupMask);
    return true;
}

bool ReadRemoveRPCsRequest(BitStream& stream, RemoveRPCsRequest& request)
{
    return ReadIdentifier(stream, kNetworkRemoveRPCs) && stream.Read(request.playerIndex) &&
           request.viewID.Read(stream) && stream.Read(request.groupMask);
}

bool WriteStateMessageHeader(BitStream& stream, const StateMessageHeader& header)
{
    if (header.throughProxy)
        WriteIdentifier(stream, kNetworkProxiedStateUpdate);
    // Without the proxy byte the time stamp's identifier is byte 0, the time bytes 1 to 8 and the
    // message's identifier byte 9, where GetPacketIdentifier looks for it.
    WriteIdentifier(stream, RakNet::ID_TIMESTAMP);
    stream.Write(header.time);
    WriteIdentifier(stream, header.identifier);
    return header.viewID.Write(stream);
}

bool ReadStateMessageHeader(BitStream& stream, StateMessageHeader& header)
{
    // Starting from defaults makes a message without a time stamp answer time 0 and one without
    // the proxy byte answer false for throughProxy.
    header = StateMessageHeader();
    uint8_t identifier = 0;
    if (!stream.Read(identifier))
        return false;
    if (identifier == kNetworkProxiedStateUpdate)
    {
        header.throughProxy = true;
        if (!stream.Read(identifier))
            return false;
    }
    // After a time stamp the identifier variable is read again, so the check below sees the state
    // message's own identifier in either form.
    if (identifier == RakNet::ID_TIMESTAMP && (!stream.Read(header.time) || !stream.Read(identifier)))
        return false;
    if (identifier != kNetworkStateUpdate && identifier != kNetworkInitialState)
        return false;
    header.identifier = identifier;
    return header.viewID.Read(stream);
}

void WriteRelayWrapper(BitStream& stream, const RakNet::SystemAddress& finalReceiver,
                       const BitStream& message)
{
    WriteIdentifier(stream, kNetworkRelayToClient);
    stream.Write(finalReceiver);
    stream.Write(message);
}

bool ReadRelayWrapper(BitStream& stream, RakNet::SystemAddress& finalReceiver)
{
    return ReadIdentifier(stream, kNetworkRelayToClient) && stream.Read(finalReceiver);
}

void WriteRelayedMessage(BitStream& stream, const RakNet::SystemAddress& client, const BitStream& message)
{
    WriteIdentifier(stream, kNetworkRelayedFromClient);
    stream.Write(client);
    stream.Write(message);
}

bool ParseRelayedMessage(const unsigned char* data, size_t length, RelayedMessage& message)
{
    // More than 7 bytes means the identifier, the six-byte address and at least one byte of the
    // client's message are present, so the next three steps cannot run short.
    if (data == nullptr || length <= kRelayedMessageOffset || data[0] != kNetworkRelayedFromClient)
        return false;
    BitStream stream(data, length);
    stream.IgnoreBytes(1);
    stream.Read(message.client);
    uint8_t identifier = 0;
    stream.Read(identifier);
    message.timestamped = identifier == RakNet::ID_TIMESTAMP;
    message.time = 0;
    // The stamp needs nine more bytes: the time at 8 to 15 and the identifier at 16. When they are
    // missing the message is already partly filled, so its fields count only after a true answer.
    if (message.timestamped && (!stream.Read(message.time) || !stream.Read(identifier)))
        return false;
    message.innerIdentifier = identifier;
    return true;
}

void WriteRelayedClientInitRequest(BitStream& stream, const RakNet::SystemAddress& client,
                                   int32_t proxyVersion)
{
    // The layout is 135 at byte 0, the address from 1, 131 at 7, the proxy's version from 8 and
    // the protocol version from 12. ParseRelayedMessage therefore reports 131 as the inner
    // identifier.
    WriteIdentifier(stream, kNetworkRelayedFromClient);
    stream.Write(client);
    WriteIdentifier(stream, kNetworkClientInitRequest);
    stream.Write(proxyVersion);
    stream.Write(kNetworkProtocolVersion);
}

bool ReadRelayedClientInitRequest(BitStream& stream, RakNet::SystemAddress& client, int32_t& proxyVersion,
                                  int32_t& protocolVersion)
{
    return ReadIdentifier(stream, kNetworkRelayedFromClient) && stream.Read(client) &&
           ReadIdentifier(stream, kNetworkClientInitRequest) && stream.Read(proxyVersion) &&
           stream.Read(protocolVersion);
}

void WriteProxyRelayRequest(BitStream& stream)
{
    WriteIdentifier(stream, kNetworkProxyRelayInit);
    stream.Write(kNetworkProtocolVersion);
}

bool ReadProxyRelayRequest(BitStream& stream, int32_t& version)
{
    // The request and the answer share identifier 136 and both go on with a 32-bit version, so
    // this would also accept an answer. The receiver has to know from its own role which of the
    // two it holds.
    return ReadIdentifier(stream, kNetworkProxyRelayInit) && stream.Read(version);
}

void WriteProxyRelayAnswer(BitStream& stream, const ProxyRelayAnswer& answer)
{
    WriteIdentifier(stream, kNetworkProxyRelayInit);
    stream.Write(answer.proxyVersion);
    stream.Write(answer.relayPort);
}

bool ReadProxyRelayAnswer(BitStream& stream, ProxyRelayAnswer& answer)
{
    return ReadIdentifier(stream, kNetworkProxyRelayInit) && stream.Read(answer.proxyVersion) &&
           stream.Read(answer.relayPort);
}
