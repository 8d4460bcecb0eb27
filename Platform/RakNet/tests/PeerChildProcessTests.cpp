#include "PeerHarness.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>

using namespace RakNet;

namespace
{
// Waits up to 10 seconds for the child to end; a child still running then is killed. Its exit status, or -1.
int WaitForChild(pid_t child)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return -1;
}
} // namespace

TEST_F(NetworkKitTest, APeerInAnotherProcessConnectsSendsInOrderCallsAndLeavesWithANotice)
{
    TestPeer server;
    ASSERT_TRUE(server.Start(2));
    server.peer->SetIncomingPassword("across", 6);
    RakNetTime callTime = 0;
    uint32_t callerProcess = 0;
    server.peer->RegisterAsRemoteProcedureCall(
        "FromChild",
        [&](RPCParameters* parameters)
        {
            callTime = parameters->remoteTimestamp;
            BitStream arguments(parameters->input, (parameters->numberOfBitsOfData + 7) / 8);
            arguments.Read(callerProcess);
        });

    const std::string port = std::to_string(server.Port());
    char program[] = OXLEN_RAKNET_TEST_PEER;
    char password[] = "across";
    char* arguments[] = {program, const_cast<char*>(port.c_str()), password, nullptr};
    pid_t child = 0;
    const RakNetTime started = GetTime();
    ASSERT_EQ(posix_spawn(&child, program, nullptr, nullptr, arguments, environ), 0);

    const bool arrived =
        PumpUntil({&server}, [&] { return server.Count(ID_USER_PACKET_ENUM) == 100 && callTime != 0; });
    SystemAddress childAddress;
    if (arrived)
    {
        EXPECT_EQ(server.Count(ID_NEW_INCOMING_CONNECTION), 1u);
        childAddress = server.packets[0].systemAddress;
        uint32_t expected = 0;
        for (const auto& bytes : server.received)
        {
            if (bytes[0] != ID_USER_PACKET_ENUM)
                continue;
            BitStream message(bytes.data(), bytes.size());
            uint8_t identifier = 0;
            uint32_t number = 0;
            message.Read(identifier);
            message.Read(number);
            EXPECT_EQ(number, expected++);
        }
        EXPECT_EQ(callerProcess, static_cast<uint32_t>(child));
        // One clock on this machine: the child's stamp lies between the spawn and now.
        EXPECT_GE(callTime, started);
        EXPECT_LE(callTime, GetTime());
        const char done[] = {static_cast<char>(ID_USER_PACKET_ENUM + 1)};
        EXPECT_TRUE(server.peer->Send(done, 1, HIGH_PRIORITY, RELIABLE_ORDERED, 0, childAddress, false));
        EXPECT_TRUE(PumpUntil({&server}, [&] { return server.Count(ID_DISCONNECTION_NOTIFICATION) == 1; }));
    }
    EXPECT_TRUE(arrived);
    EXPECT_EQ(WaitForChild(child), 0);
}
