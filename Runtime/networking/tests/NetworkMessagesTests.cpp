/*
 * Pins the wire form of the networking messages and of the built-in call payloads. Most tests
 * write a message, compare its bytes or bit count with numbers worked out by hand, read it back
 * and compare the fields. Many then hand shortened copies to the same reader, which must refuse
 * them, and forged lengths and counts are refused too. The readers move through the stream they
 * are given, so a wrapper is read first and the message inside it from the same stream afterwards.
 */
#include "Runtime/networking/BuiltinRPCPayloads.h"
#include "Runtime/networking/NetworkMessageIdentifiers.h"
#include "Runtime/networking/NetworkMessages.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gtest/gtest.h>

#include <vector>

using RakNet::BitStream;
using RakNet::SystemAddress;

namespace
{
SystemAddress Address(const char* text, uint16_t port)
{
    SystemAddress address;
    address.SetBinaryAddress(text);
    address.port = port;
    return address;
}

// Copies the used bytes without moving the read position, so a stream can be compared first and
// read afterwards. A partly filled last byte is included whole.
std::vector<unsigned char> Bytes(const BitStream& stream)
{
    return std::vector<unsigned char>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
}

// Every prefix of the message, cut at each byte, is refused by its reader.
template <class Reader> void ExpectEveryCutRefused(const BitStream& whole, Reader read)
{
    const std::vector<unsigned char> bytes = Bytes(whole);
    for (size_t length = 0; length + 1 < bytes.size(); ++length)
    {
        // Each cut gets its own stream, so reading starts at the first byte and not where the last
        // attempt stopped.
        BitStream cut(bytes.data(), length);
        EXPECT_FALSE(read(cut)) << "cut at " << length << " of " << bytes.size();
    }
}
} // namespace

TEST(NetworkMessages, ClientInitRequestIsItsIdentifierAndVersionOne)
{
    BitStream stream;
    WriteClientInitRequest(stream);
    // One identifier byte, then the version as a 32-bit number with its highest byte first.
    EXPECT_EQ(Bytes(stream), (std::vector<unsigned char>{131, 0, 0, 0, 1}));
    int32_t version = 0;
    ASSERT_TRUE(ReadClientInitRequest(stream, version));
    EXPECT_EQ(version, 1);
    ExpectEveryCutRefused(stream,
                          [](BitStream& cut)
                          {
                              int32_t value;
                              return ReadClientInitRequest(cut, value);
                          });
}

TEST(NetworkMessages, ProxiedInitRequestCarriesServerPasswordAndPunchthroughFlag)
{
    for (const bool withPassword : {false, true})
    {
        ProxiedClientInitRequest request;
        request.server = Address("10.1.2.3", 25000);
        request.hasPassword = withPassword;
        request.password = withPassword ? "secret" : "";
        request.usesNATPunchthrough = true;
        BitStream stream;
        WriteProxiedClientInitRequest(stream, request);
        // Identifier 8, a 32-bit number, address 48 (four bytes and the port), one bit for the
        // password, one for punchthrough and a last 32-bit number: 122 bits. A password adds a
        // 64-bit length and 6 * 8 bits for "secret", 234 in all.
        EXPECT_EQ(stream.GetNumberOfBitsUsed(), 8u + 32 + 48 + 1 + (withPassword ? 64 + 48 : 0) + 1 + 32);
        ProxiedClientInitRequest read;
        ASSERT_TRUE(ReadProxiedClientInitRequest(stream, read));
        EXPECT_EQ(read.server, request.server);
        EXPECT_EQ(read.hasPassword, withPassword);
        // Without a password neither length nor text is on the wire; the single bit tells the
        // reader to skip them.
        EXPECT_EQ(read.password, request.password);
        EXPECT_TRUE(read.usesNATPunchthrough);
        ExpectEveryCutRefused(stream,
                              [](BitStream& cut)
                              {
                                  ProxiedClientInitRequest value;
                                  return ReadProxiedClientInitRequest(cut, value);
                              });
    }
    // A password length far beyond the message.
    BitStream forged;
    forged.Write(static_cast<uint8_t>(132));
    forged.Write(static_cast<int32_t>(1));
    forged.Write(Address("1.2.3.4", 1));
    forged.Write1();
    // The length claims 2^40 while the message ends right after it. The reader has to refuse it
    // rather than trust the number.
    forged.Write(static_cast<uint64_t>(1) << 40);
    ProxiedClientInitRequest read;
    EXPECT_FALSE(ReadProxiedClientInitRequest(forged, read));
}

TEST(NetworkMessages, ClientInitializationRoundTripsDirectAndBehindTheRelayPrefix)
{
    ClientInitialization initialization;
    initialization.serverPlayerIndex = 0;
    initialization.clientPlayerIndex = 2;
    initialization.batchSize = 50;
    initialization.batches = {3, 4};
    BitStream direct;
    WriteClientInitialization(direct, initialization, nullptr);
    // 29 bytes: the identifier, five 32-bit numbers (1, server index 0, client index 2, batch size
    // 50, batch count 2) and then the batches 3 and 4. All have their highest byte first.
    EXPECT_EQ(Bytes(direct), (std::vector<unsigned char>{129, 0,  0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0,
                                                         0,   50, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4}));
    ClientInitialization read;
    ASSERT_TRUE(ReadClientInitialization(direct, read));
    EXPECT_EQ(read.clientPlayerIndex, 2);
    EXPECT_EQ(read.batchSize, 50u);
    EXPECT_EQ(read.batches, initialization.batches);
    ExpectEveryCutRefused(direct,
                          [](BitStream& cut)
                          {
                              ClientInitialization value;
                              return ReadClientInitialization(cut, value);
                          });

    const SystemAddress client = Address("192.168.0.9", 4000);
    BitStream relayed;
    // Passing a client address puts the relay prefix in front; with null the message goes out
    // bare.
    WriteClientInitialization(relayed, initialization, &client);
    SystemAddress receiver;
    // Takes off the prefix and leaves the stream at the inner message, so the ordinary reader can
    // carry on from there.
    ASSERT_TRUE(ReadRelayWrapper(relayed, receiver));
    EXPECT_EQ(receiver, client);
    ASSERT_TRUE(ReadClientInitialization(relayed, read));
    // The same struct was filled before, so this also shows that reading replaces the batches
    // instead of adding to them.
    EXPECT_EQ(read.batches, initialization.batches);

    // A batch count the message cannot hold is refused before anything is allocated.
    BitStream forged;
    forged.Write(static_cast<uint8_t>(129));
    // Four fields with harmless values bring the reader to the batch count, the one that lies.
    for (int field = 0; field < 4; ++field)
        forged.Write(static_cast<int32_t>(1));
    forged.Write(static_cast<uint32_t>(0xFFFFFFFF));
    EXPECT_FALSE(ReadClientInitialization(forged, read));
}

TEST(NetworkMessages, RemoveRPCsAndStateHeadersCarryViewIDsAndRefuseUnwritableOnes)
{
    // Player index -1 and a full group mask are both written as four 0xFF bytes, so the message is
    // 1 + 4 + 2 + 4 = 11 bytes. The view ID takes two of them.
    RemoveRPCsRequest request{-1, NetworkViewID::Allocated(300), 0xFFFFFFFF};
    BitStream stream;
    ASSERT_TRUE(WriteRemoveRPCsRequest(stream, request));
    EXPECT_EQ(Bytes(stream),
              (std::vector<unsigned char>{130, 0xFF, 0xFF, 0xFF, 0xFF, 0x4B, 0x01, 0xFF, 0xFF, 0xFF, 0xFF}));
    RemoveRPCsRequest read;
    ASSERT_TRUE(ReadRemoveRPCsRequest(stream, read));
    EXPECT_EQ(read.playerIndex, -1);
    EXPECT_EQ(read.viewID, request.viewID);
    EXPECT_EQ(read.groupMask, 0xFFFFFFFFu);

    for (const bool throughProxy : {false, true})
    {
        StateMessageHeader header{throughProxy, 123456789, kNetworkInitialState,
                                  NetworkViewID::Scene(2000, 3)};
        BitStream state;
        ASSERT_TRUE(WriteStateMessageHeader(state, header));
        // Time stamp identifier 1, time 8, message identifier 1 and view ID 4 make 14 bytes; the
        // proxy byte in front makes 15.
        EXPECT_EQ(state.GetNumberOfBytesUsed(), (throughProxy ? 1u : 0u) + 1 + 8 + 1 + 4);
        // The proxy byte is stepped over first, because the time stamp is recognised when it is
        // the first byte.
        EXPECT_EQ(GetPacketIdentifier(state.GetData() + (throughProxy ? 1 : 0), state.GetNumberOfBytesUsed()),
                  kNetworkInitialState);
        StateMessageHeader readHeader;
        ASSERT_TRUE(ReadStateMessageHeader(state, readHeader));
        // The reader works out from the first byte whether the message came through the proxy; the
        // caller does not tell it.
        EXPECT_EQ(readHeader.throughProxy, throughProxy);
        EXPECT_EQ(readHeader.time, 123456789u);
        EXPECT_EQ(readHeader.identifier, kNetworkInitialState);
        EXPECT_EQ(readHeader.viewID, header.viewID);
        ExpectEveryCutRefused(state,
                              [](BitStream& cut)
                              {
                                  StateMessageHeader value;
                                  return ReadStateMessageHeader(cut, value);
                              });
    }

    ReportCapture reports;
    // Refusing such an ID is also reported. The report is expected here and must not fail the
    // test.
    reports.Ignore("lies outside the ranges", "the view IDs here have no wire form");
    BitStream refused;
    // 536870912 is 2^29, an ID without a wire form, so both writers answer false. Callers have to
    // check the result before sending.
    EXPECT_FALSE(
        WriteRemoveRPCsRequest(refused, RemoveRPCsRequest{1, NetworkViewID::Allocated(536870912), 1}));
    EXPECT_FALSE(WriteStateMessageHeader(
        refused, StateMessageHeader{false, 0, kNetworkStateUpdate, NetworkViewID::Allocated(536870912)}));
}

TEST(NetworkMessages, RelayedMessagesFindTheInnerIdentifierAfterAnOptionalTimeStamp)
{
    const SystemAddress client = Address("172.16.5.6", 7000);
    BitStream plain;
    plain.Write(static_cast<uint8_t>(kNetworkRemoveRPCs));
    BitStream relayed;
    WriteRelayedMessage(relayed, client, plain);
    RelayedMessage message;
    ASSERT_TRUE(ParseRelayedMessage(relayed.GetData(), relayed.GetNumberOfBytesUsed(), message));
    EXPECT_EQ(message.client, client);
    EXPECT_FALSE(message.timestamped);
    EXPECT_EQ(message.innerIdentifier, kNetworkRemoveRPCs);
    // An untimed message has its identifier right after the relay prefix.
    EXPECT_EQ(relayed.GetData()[kRelayedMessageOffset], kNetworkRemoveRPCs);

    BitStream stamped;
    stamped.Write(static_cast<uint8_t>(RakNet::ID_TIMESTAMP));
    stamped.Write(static_cast<uint64_t>(5000));
    stamped.Write(static_cast<uint8_t>(kNetworkStateUpdate));
    BitStream relayedStamped;
    WriteRelayedMessage(relayedStamped, client, stamped);
    ASSERT_TRUE(
        ParseRelayedMessage(relayedStamped.GetData(), relayedStamped.GetNumberOfBytesUsed(), message));
    EXPECT_TRUE(message.timestamped);
    EXPECT_EQ(message.time, 5000u);
    EXPECT_EQ(message.innerIdentifier, kNetworkStateUpdate);
    // The prefix takes 7 bytes, one for the identifier and six for the address. The time stamp
    // identifier and the time take 9 more, so the inner identifier is at 7 + 9 = 16.
    EXPECT_EQ(relayedStamped.GetData()[16], kNetworkStateUpdate);
    // Sixteen bytes end just before the identifier at index 16. Cutting at the prefix leaves no
    // inner message at all. Both are refused.
    EXPECT_FALSE(ParseRelayedMessage(relayedStamped.GetData(), 16, message));
    EXPECT_FALSE(ParseRelayedMessage(relayedStamped.GetData(), kRelayedMessageOffset, message));

    BitStream initRequest;
    // The proxy's version 3 is passed in, while the protocol version 1 is added by the writer.
    WriteRelayedClientInitRequest(initRequest, client, 3);
    SystemAddress readClient;
    int32_t proxyVersion = 0;
    int32_t protocolVersion = 0;
    ASSERT_TRUE(ReadRelayedClientInitRequest(initRequest, readClient, proxyVersion, protocolVersion));
    EXPECT_EQ(readClient, client);
    EXPECT_EQ(proxyVersion, 3);
    EXPECT_EQ(protocolVersion, 1);
}

TEST(NetworkMessages, RelayWrapperAndProxyRelayInitializationRoundTrip)
{
    const SystemAddress receiver = Address("10.0.0.7", 9000);
    BitStream inner;
    inner.Write(static_cast<uint8_t>(kNetworkClientInitialization));
    // A single bit after the identifier makes the inner message 9 bits long, not a whole number of
    // bytes.
    inner.Write1();
    BitStream wrapped;
    WriteRelayWrapper(wrapped, receiver, inner);
    // 65 bits: the inner message is appended bit for bit, without padding to the next byte.
    EXPECT_EQ(wrapped.GetNumberOfBitsUsed(), 8u + 48 + 9);
    SystemAddress read;
    ASSERT_TRUE(ReadRelayWrapper(wrapped, read));
    EXPECT_EQ(read, receiver);
    uint8_t identifier = 0;
    bool bit = false;
    // The stream now stands at the inner message, and its odd bit has survived the wrapping.
    ASSERT_TRUE(wrapped.Read(identifier) && wrapped.Read(bit));
    EXPECT_TRUE(bit);

    BitStream request;
    WriteProxyRelayRequest(request);
    int32_t version = 0;
    ASSERT_TRUE(ReadProxyRelayRequest(request, version));
    EXPECT_EQ(version, 1);
    BitStream answer;
    WriteProxyRelayAnswer(answer, ProxyRelayAnswer{4, 10800});
    // The relay port takes two bytes with the high one first: 10800 is 0x2A30.
    EXPECT_EQ(Bytes(answer), (std::vector<unsigned char>{136, 0, 0, 0, 4, 0x2A, 0x30}));
    ProxyRelayAnswer readAnswer;
    ASSERT_TRUE(ReadProxyRelayAnswer(answer, readAnswer));
    EXPECT_EQ(readAnswer.proxyVersion, 4);
    EXPECT_EQ(readAnswer.relayPort, 10800);
    ExpectEveryCutRefused(answer,
                          [](BitStream& cut)
                          {
                              ProxyRelayAnswer value;
                              return ReadProxyRelayAnswer(cut, value);
                          });
}

TEST(BuiltinRPCPayloads, InstantiateBatchAndDestroyPayloadsRoundTrip)
{
    NetworkInstantiatePayload payload;
    payload.group = 3;
    // The last word has all bits set, so a word cut short or read with a sign would show.
    payload.prefabGuid = {1, 2, 3, 0xFFFFFFFF};
    payload.componentIndex = 2;
    // These fractions are exact in binary floating point, so the values read back can be compared
    // for equality.
    payload.position = Vector3f(1.0f, -2.0f, 3.5f);
    payload.rotation = Quaternionf(0.0f, 0.5f, 0.0f, 0.5f);
    payload.viewIDs = {NetworkViewID::Allocated(50), NetworkViewID::Allocated(20000)};
    BitStream stream;
    ASSERT_TRUE(WriteNetworkInstantiatePayload(stream, payload));
    // Group 32, GUID 128, component index 8, position 96, rotation 128 and ID count 32, then the
    // IDs: 50 fits in 16 bits, 20000 needs 32. Together 472 bits, or 59 bytes.
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 32u + 128 + 8 + 96 + 128 + 32 + 16 + 32);
    NetworkInstantiatePayload read;
    ASSERT_TRUE(ReadNetworkInstantiatePayload(stream, read));
    EXPECT_EQ(read.group, 3);
    EXPECT_EQ(read.prefabGuid, payload.prefabGuid);
    EXPECT_EQ(read.componentIndex, 2);
    EXPECT_EQ(read.position, payload.position);
    EXPECT_EQ(read.rotation, payload.rotation);
    EXPECT_EQ(read.viewIDs, payload.viewIDs);
    ExpectEveryCutRefused(stream,
                          [](BitStream& cut)
                          {
                              NetworkInstantiatePayload value;
                              return ReadNetworkInstantiatePayload(cut, value);
                          });

    BitStream batch;
    // The same payload a server sends when it hands a client another batch.
    WriteViewIDBatchPayload(batch, 7);
    uint32_t readBatch = 0;
    ASSERT_TRUE(ReadViewIDBatchPayload(batch, readBatch));
    EXPECT_EQ(readBatch, 7u);

    BitStream destroy;
    // The result is checked because the payload holds a view ID, and writing one can fail.
    ASSERT_TRUE(WriteNetworkDestroyPayload(destroy, NetworkViewID::Scene(5, 1)));
    NetworkViewID destroyed;
    ASSERT_TRUE(ReadNetworkDestroyPayload(destroy, destroyed));
    EXPECT_EQ(destroyed, NetworkViewID::Scene(5, 1));
}

TEST(NetworkMessageIdentifiers, ATimeStampedPacketIsHandledUnderTheByteAfterTheTime)
{
    // A time stamp identifier, eight bytes of time, then the real identifier 129 at index 9.
    const unsigned char stamped[] = {27, 0, 0, 0, 0, 0, 0, 0, 1, 129};
    EXPECT_EQ(GetPacketIdentifier(stamped, sizeof(stamped)), 129);
    // With 9 bytes nothing follows the time, so the time stamp's own identifier is the answer, and
    // the byte beyond the given length is not read.
    EXPECT_EQ(GetPacketIdentifier(stamped, 9), 27);
    EXPECT_EQ(GetPacketIdentifier(stamped + 9, 1), 129);
    // An empty packet gives 0, and its null pointer is not followed.
    EXPECT_EQ(GetPacketIdentifier(nullptr, 0), 0);
}
