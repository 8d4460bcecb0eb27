#include "PeerHarness.h"

#include "Platform/RakNet/RemoteProcedureCalls.h"

#include <string>
#include <thread>

using namespace RakNet;

namespace
{
BitStream Numbered(uint32_t number)
{
    BitStream message;
    message.Write(static_cast<uint8_t>(ID_USER_PACKET_ENUM));
    message.Write(number);
    return message;
}

uint32_t NumberOf(const std::vector<unsigned char>& bytes)
{
    BitStream stream(bytes.data(), bytes.size());
    uint8_t identifier = 0;
    uint32_t number = 0;
    stream.Read(identifier);
    stream.Read(number);
    return number;
}
} // namespace

TEST_F(NetworkKitTest, AThousandReliableOrderedMessagesArriveAllInOrder)
{
    TestPeer server;
    TestPeer client;
    ASSERT_TRUE(server.Start(2));
    ASSERT_TRUE(client.Start(2));
    Connect(client, server);
    for (uint32_t number = 0; number < 1000; ++number)
    {
        const BitStream message = Numbered(number);
        ASSERT_TRUE(client.peer->Send(&message, HIGH_PRIORITY, RELIABLE_ORDERED, 0, server.Address(), false));
    }
    ASSERT_TRUE(PumpUntil({&client, &server}, [&] { return server.received.size() == 1000; }));
    for (uint32_t number = 0; number < 1000; ++number)
        ASSERT_EQ(NumberOf(server.received[number]), number);
    EXPECT_EQ(server.packets[0].systemAddress, client.Address());
}

TEST_F(NetworkKitTest, UnreliableSequencedMessagesNeverArriveOutOfOrder)
{
    TestPeer server;
    TestPeer client;
    ASSERT_TRUE(server.Start(2));
    ASSERT_TRUE(client.Start(2));
    Connect(client, server);
    for (uint32_t number = 0; number < 300; ++number)
    {
        const BitStream message = Numbered(number);
        ASSERT_TRUE(
            client.peer->Send(&message, HIGH_PRIORITY, UNRELIABLE_SEQUENCED, 0, server.Address(), false));
        if (number % 50 == 0)
            client.Pump();
    }
    // The last one is sent reliably after them, so the test knows when the unreliable ones have had their
    // chance.
    const BitStream last = Numbered(1000);
    ASSERT_TRUE(client.peer->Send(&last, HIGH_PRIORITY, RELIABLE_ORDERED, 0, server.Address(), false));
    ASSERT_TRUE(PumpUntil(
        {&client, &server},
        [&] { return server.Count(ID_USER_PACKET_ENUM) > 0 && NumberOf(server.received.back()) == 1000; }));
    PumpFor({&client, &server}, std::chrono::milliseconds(50));
    std::vector<uint32_t> unreliable;
    for (const auto& bytes : server.received)
        if (NumberOf(bytes) != 1000)
            unreliable.push_back(NumberOf(bytes));
    ASSERT_FALSE(unreliable.empty());
    for (size_t index = 1; index < unreliable.size(); ++index)
        EXPECT_LT(unreliable[index - 1], unreliable[index]);
}

TEST_F(NetworkKitTest, ABroadcastReachesEveryConnectedPeerButTheOneNamed)
{
    TestPeer server;
    TestPeer first;
    TestPeer second;
    ConnectTwoClients(server, first, second);
    ASSERT_FALSE(HasFatalFailure());
    const BitStream message = Numbered(7);
    ASSERT_TRUE(server.peer->Send(&message, HIGH_PRIORITY, RELIABLE_ORDERED, 0, first.Address(), true));
    ASSERT_TRUE(PumpUntil({&server, &first, &second}, [&] { return second.received.size() == 1; }));
    PumpFor({&server, &first, &second}, std::chrono::milliseconds(50));
    EXPECT_TRUE(first.received.empty());
    EXPECT_EQ(NumberOf(second.received[0]), 7u);
    // A broadcast naming no one reaches both.
    const BitStream everyone = Numbered(8);
    ASSERT_TRUE(
        server.peer->Send(&everyone, HIGH_PRIORITY, RELIABLE_ORDERED, 0, UNASSIGNED_SYSTEM_ADDRESS, true));
    ASSERT_TRUE(PumpUntil({&server, &first, &second},
                          [&] { return first.received.size() == 1 && second.received.size() == 2; }));
    EXPECT_EQ(NumberOf(first.received[0]), 8u);
    EXPECT_EQ(NumberOf(second.received[1]), 8u);
    // Nothing goes to an address no connection has, and nothing empty goes anywhere.
    EXPECT_FALSE(server.peer->Send(&message, HIGH_PRIORITY, RELIABLE_ORDERED, 0, server.Address(), false));
    EXPECT_FALSE(server.peer->Send("", 0, HIGH_PRIORITY, RELIABLE_ORDERED, 0, first.Address(), false));
}

// Sends wait for the next service, and a receiver drops what it has not handed over when a disconnection
// notice comes: a close or a waiting shutdown sends its notice only after what was sent before it.
TEST_F(NetworkKitTest, WhatIsSentBeforeACloseOrAShutdownArrivesBeforeItsNotice)
{
    TestPeer server;
    ASSERT_TRUE(server.Start(2));
    const auto sendThree = [&](TestPeer& client)
    {
        for (uint32_t number = 0; number < 3; ++number)
        {
            const BitStream message = Numbered(number);
            ASSERT_TRUE(
                client.peer->Send(&message, HIGH_PRIORITY, RELIABLE_ORDERED, 0, server.Address(), false));
        }
    };
    const auto expectThreeThenTheNotice = [&]
    {
        ASSERT_EQ(server.received.size(), 4u);
        for (uint32_t number = 0; number < 3; ++number)
            EXPECT_EQ(NumberOf(server.received[number]), number);
        EXPECT_EQ(server.received[3][0], ID_DISCONNECTION_NOTIFICATION);
    };
    {
        TestPeer closing;
        ASSERT_TRUE(closing.Start(2));
        Connect(closing, server);
        sendThree(closing);
        closing.peer->CloseConnection(server.Address(), true);
        ASSERT_TRUE(
            PumpUntil({&closing, &server}, [&] { return server.Count(ID_DISCONNECTION_NOTIFICATION) == 1; }));
        expectThreeThenTheNotice();
    }
    server.received.clear();
    {
        TestPeer shuttingDown;
        ASSERT_TRUE(shuttingDown.Start(2));
        Connect(shuttingDown, server);
        sendThree(shuttingDown);
        // The shutdown waits on this thread while the server is serviced on its own.
        bool noticed = false;
        std::thread serving(
            [&] {
                noticed =
                    PumpUntil({&server}, [&] { return server.Count(ID_DISCONNECTION_NOTIFICATION) == 1; });
            });
        shuttingDown.peer->Shutdown(1000);
        serving.join();
        ASSERT_TRUE(noticed);
        expectThreeThenTheNotice();
    }
}

TEST_F(NetworkKitTest, ACallByNameRunsOnTheReceiverWithItsArgumentsAndTimeStamp)
{
    TestPeer server;
    TestPeer client;
    ASSERT_TRUE(server.Start(2));
    ASSERT_TRUE(client.Start(2));
    Connect(client, server);
    int calls = 0;
    SystemAddress sender;
    RakNetTime timestamp = 0;
    uint32_t argument = 0;
    bool flag = false;
    BitSize_t bits = 0;
    server.peer->RegisterAsRemoteProcedureCall(
        "Greet",
        [&](RPCParameters* parameters)
        {
            ++calls;
            sender = parameters->sender;
            timestamp = parameters->remoteTimestamp;
            bits = parameters->numberOfBitsOfData;
            BitStream arguments(parameters->input, (parameters->numberOfBitsOfData + 7) / 8);
            arguments.Read(flag);
            arguments.Read(argument);
            EXPECT_STREQ(parameters->functionName, "Greet");
            EXPECT_EQ(parameters->recipient, server.peer.get());
        });
    BitStream arguments;
    arguments.Write1();
    arguments.Write(static_cast<uint32_t>(42));
    const RakNetTime sent = 123456;
    ASSERT_TRUE(client.peer->RPC("Greet", &arguments, HIGH_PRIORITY, RELIABLE_ORDERED, 0, server.Address(),
                                 false, &sent));
    ASSERT_TRUE(client.peer->RPC("Greet", &arguments, HIGH_PRIORITY, RELIABLE_ORDERED, 0, server.Address(),
                                 false, nullptr));
    ASSERT_TRUE(PumpUntil({&client, &server}, [&] { return calls == 2; }));
    EXPECT_TRUE(server.received.empty());
    EXPECT_EQ(sender, client.Address());
    EXPECT_EQ(timestamp, 0u);
    EXPECT_EQ(bits, 33u);
    EXPECT_TRUE(flag);
    EXPECT_EQ(argument, 42u);

    // Handed over instead of run, a call starts with its time stamp and runs through HandleRPCPacket.
    server.ignoreRPC = true;
    ASSERT_TRUE(client.peer->RPC("Greet", &arguments, HIGH_PRIORITY, RELIABLE_ORDERED, 0, server.Address(),
                                 false, &sent));
    ASSERT_TRUE(PumpUntil({&client, &server}, [&] { return server.received.size() == 1; }));
    const std::vector<unsigned char>& packet = server.received[0];
    ASSERT_GE(packet.size(), 10u);
    EXPECT_EQ(packet[0], ID_TIMESTAMP);
    EXPECT_EQ(packet[9], ID_RPC);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(server.peer->HandleRPCPacket(reinterpret_cast<const char*>(packet.data()),
                                           static_cast<int>(packet.size()), server.packets[0].systemAddress),
              "");
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(timestamp, sent);
}

TEST_F(NetworkKitTest, ACallThatCannotRunAnswersWhy)
{
    RakPeerInterface peer;
    SystemAddress sender;
    sender.SetBinaryAddress("127.0.0.1");
    sender.port = 5000;
    peer.RegisterAsRemoteProcedureCall("Known", [](RPCParameters*) {});

    BitStream unknown;
    WriteRPCFrame(unknown, "Missing", nullptr, nullptr);
    EXPECT_EQ(peer.HandleRPCPacket(reinterpret_cast<const char*>(unknown.GetData()),
                                   static_cast<int>(unknown.GetNumberOfBytesUsed()), sender),
              "Remote procedure call 'Missing' from 127.0.0.1:5000 names no registered function");

    BitStream arguments;
    arguments.Write(static_cast<uint32_t>(1));
    BitStream call;
    WriteRPCFrame(call, "Known", &arguments, nullptr);
    EXPECT_EQ(
        peer.HandleRPCPacket(reinterpret_cast<const char*>(call.GetData()),
                             static_cast<int>(call.GetNumberOfBytesUsed()) - 2, sender),
        "Remote procedure call 'Known' from 127.0.0.1:5000 announces 32 bits of arguments but carries fewer");

    const char notACall[] = {static_cast<char>(ID_USER_PACKET_ENUM), 0};
    EXPECT_EQ(peer.HandleRPCPacket(notACall, sizeof(notACall), sender),
              "Malformed remote procedure call from 127.0.0.1:5000");
    EXPECT_EQ(peer.HandleRPCPacket(nullptr, 0, sender),
              "Malformed remote procedure call from 127.0.0.1:5000");

    peer.UnregisterAsRemoteProcedureCall("Known");
    BitStream empty;
    WriteRPCFrame(empty, "Known", nullptr, nullptr);
    EXPECT_NE(peer.HandleRPCPacket(reinterpret_cast<const char*>(empty.GetData()),
                                   static_cast<int>(empty.GetNumberOfBytesUsed()), sender),
              "");
}

TEST_F(NetworkKitTest, ACallThroughTheProxyIsWrappedForTheFinalReceiver)
{
    TestPeer proxy;
    TestPeer server;
    ASSERT_TRUE(proxy.Start(2));
    ASSERT_TRUE(server.Start(2));
    Connect(server, proxy);
    proxy.ignoreRPC = true;
    SystemAddress finalReceiver;
    finalReceiver.SetBinaryAddress("10.9.8.7");
    finalReceiver.port = 0x1234;
    BitStream arguments;
    arguments.Write(static_cast<uint8_t>(0xAB));
    const RakNetTime stamp = 0x0102030405060708ull;
    ASSERT_TRUE(server.peer->RPC("Relayed", &arguments, HIGH_PRIORITY, RELIABLE_ORDERED, 0, proxy.Address(),
                                 false, &stamp, 134, finalReceiver));
    ASSERT_TRUE(PumpUntil({&proxy, &server}, [&] { return proxy.received.size() == 1; }));
    const std::vector<unsigned char> expected = {
        134, 0xF5, 0xF6, 0xF7, 0xF8, 0x12, 0x34,                          // wrapper: inverted 10.9.8.7, port
        27,  1,    2,    3,    4,    5,    6,    7,   8,                  // time stamp
        11,  0,    0,    0,    7,    'R',  'e',  'l', 'a', 'y', 'e', 'd', // the call by name
        0,   0,    0,    8,    0xAB};                                     // 8 argument bits
    EXPECT_EQ(proxy.received[0], expected);

    int calls = 0;
    proxy.peer->RegisterAsRemoteProcedureCall("Relayed",
                                              [&](RPCParameters* parameters)
                                              {
                                                  ++calls;
                                                  EXPECT_EQ(parameters->remoteTimestamp, stamp);
                                                  EXPECT_EQ(parameters->input[0], 0xAB);
                                                  EXPECT_EQ(parameters->sender, finalReceiver);
                                              });
    EXPECT_EQ(proxy.peer->HandleRPCPacket(reinterpret_cast<const char*>(expected.data()) + 7,
                                          static_cast<int>(expected.size()) - 7, finalReceiver),
              "");
    EXPECT_EQ(calls, 1);
}

namespace
{
class CountingPlugin : public PluginInterface
{
public:
    void OnAttach(RakPeerInterface*) override { ++attached; }
    void OnDetach(RakPeerInterface*) override { ++detached; }
    void Update(RakPeerInterface*) override { ++updates; }
    PluginReceiveResult OnReceive(RakPeerInterface*, Packet* packet) override
    {
        if (packet->data[0] != ID_USER_PACKET_ENUM)
            return RR_CONTINUE_PROCESSING;
        ++consumed;
        return RR_STOP_PROCESSING_AND_DEALLOCATE;
    }

    int attached = 0;
    int detached = 0;
    int updates = 0;
    int consumed = 0;
};
} // namespace

TEST_F(NetworkKitTest, AnAttachedPluginSeesPacketsBeforeTheCallerAndMayConsumeThem)
{
    TestPeer server;
    TestPeer client;
    ASSERT_TRUE(server.Start(2));
    ASSERT_TRUE(client.Start(2));
    Connect(client, server);
    CountingPlugin plugin;
    server.peer->AttachPlugin(&plugin);
    server.peer->AttachPlugin(&plugin);
    EXPECT_EQ(plugin.attached, 1);
    const BitStream message = Numbered(1);
    ASSERT_TRUE(client.peer->Send(&message, HIGH_PRIORITY, RELIABLE_ORDERED, 0, server.Address(), false));
    ASSERT_TRUE(PumpUntil({&client, &server}, [&] { return plugin.consumed == 1; }));
    EXPECT_TRUE(server.received.empty());
    EXPECT_GT(plugin.updates, 0);
    server.peer->DetachPlugin(&plugin);
    EXPECT_EQ(plugin.detached, 1);
    ASSERT_TRUE(client.peer->Send(&message, HIGH_PRIORITY, RELIABLE_ORDERED, 0, server.Address(), false));
    ASSERT_TRUE(PumpUntil({&client, &server}, [&] { return server.received.size() == 1; }));
    EXPECT_EQ(plugin.consumed, 1);
}
