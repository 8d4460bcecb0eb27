/*
 * Runs a server's connection tests against child processes on the loopback address and checks the
 * status the manager ends with. A test starts a child, passes its port on through TestAgainst and
 * then steps the manager, where -1 means that there is no result yet. The manager reads a fake
 * clock, so a timeout can be reached by adding to one variable, while waiting for real traffic
 * uses the steady clock. Tests with several cases shut the manager down and start the server again
 * after each one.
 */
#include "Platform/RakNet/NetworkKit.h"
#include "Platform/RakNet/tests/ChildServer.h"
#include "Runtime/networking/ConnectionTester.h"
#include "Runtime/networking/tests/NetworkTestPeers.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gtest/gtest.h>

#include <chrono>

namespace
{
// A global, because the manager takes its clocks as plain function pointers; SetUp puts it back
// after a test that moved it.
double g_WallClock = 5000.0;

double FakeWallClock()
{
    return g_WallClock;
}

// A network manager running as a server whose connection tests run against a tester in a child process.
class ConnectionTesterTest : public NetworkManagerStartTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, since the manager used below comes from it.
        NetworkManagerStartTest::SetUp();
        g_WallClock = 5000.0;
        manager->SetClocks(&FakeWallClock, &FakeWallClock);
        ASSERT_TRUE(manager->StartServer(4, 0));
    }

    void TestAgainst(const ChildServer& tester, int32_t phase)
    {
        ASSERT_NE(tester.Port(), 0);
        RakNet::SystemAddress address;
        address.SetBinaryAddress("127.0.0.1");
        address.port = tester.Port();
        manager->SetTesterAddress(address);
        manager->StartConnectionTest(phase);
    }

    // Steps the manager until the tester status leaves -1; false after 2 s.
    bool RunUntilStatus()
    {
        // The fake clock stands still here, so the limit has to come from a real one.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < deadline)
        {
            manager->Update();
            if (manager->GetTesterStatus() != -1)
                return true;
            RakNet::RakSleep(1);
        }
        return false;
    }
};

TEST_F(ConnectionTesterTest, TheTesterReachesAServerThatIsNotBehindATranslator)
{
    ChildServer tester{OXLEN_CONNECTION_TESTER};
    TestAgainst(tester, ConnectionTester::kReachabilityTest);
    ASSERT_TRUE(RunUntilStatus());
    EXPECT_EQ(manager->GetTesterStatus(), 2);
    // Once the result is in, the tester must be idle again.
    EXPECT_EQ(manager->GetConnectionTester()->GetPhase(), ConnectionTester::kIdle);
}

TEST_F(ConnectionTesterTest, EachTranslationKindTheTesterAnswersGivesItsStatus)
{
    // No type given: the tester measures none between them.
    const struct
    {
        const char* answer;
        int32_t status;
    } cases[] = {{nullptr, 2}, {"0", 2}, {"1", 7}, {"2", 8}, {"3", 5}, {"4", 6}, {"5", -2}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.answer != nullptr ? test.answer : "measured");
        // With an argument the child answers that number; without one it measures. Answer 5 is not
        // a known kind, so it must give -2 and a report.
        ChildServer tester = test.answer != nullptr ? ChildServer(OXLEN_CONNECTION_TESTER, {test.answer})
                                                    : ChildServer(OXLEN_CONNECTION_TESTER);
        // Made before the test starts, so that a report raised while stepping is caught.
        ReportCapture reports;
        TestAgainst(tester, ConnectionTester::kNatTypeTest);
        ASSERT_TRUE(RunUntilStatus());
        EXPECT_EQ(manager->GetTesterStatus(), test.status);
        if (test.status == -2)
        {
            EXPECT_TRUE(reports.ExpectReports({"Connection Tester returned invalid NAT type."}));
        }
        manager->Disconnect(0, false);
        manager->Shutdown();
        ASSERT_TRUE(manager->StartServer(4, 0));
    }
}

TEST_F(ConnectionTesterTest, TheTesterMeasuresEachKindOfTranslatorInFrontOfTheTest)
{
    const struct
    {
        const char* kind;
        int32_t status;
    } cases[] = {{"full-cone", 7}, {"address-restricted", 8}, {"port-restricted", 5}, {"symmetric", 6}};
    ChildServer tester{OXLEN_CONNECTION_TESTER};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.kind);
        // The box plays the translator of the given kind between the test's peer and the tester.
        ChildServer box{OXLEN_NAT_BOX, {test.kind, "127.0.0.2"}};
        ASSERT_NE(box.Port(), 0);
        // The test's own peer, started now, is behind the translator.
        RakNet::SetProcessGateway(Loopback(box.Port()));
        TestAgainst(tester, ConnectionTester::kNatTypeTest);
        // Cleared as soon as the test's peer is running, so that the server started again below
        // does not go through the box.
        RakNet::SetProcessGateway(RakNet::UNASSIGNED_SYSTEM_ADDRESS);
        ASSERT_TRUE(RunUntilStatus());
        EXPECT_EQ(manager->GetTesterStatus(), test.status);
        manager->Shutdown();
        ASSERT_TRUE(manager->StartServer(4, 0));
    }
}

TEST_F(ConnectionTesterTest, ATesterThatStaysSilentEndsTheTestOnceAfterSixtySeconds)
{
    // Our master server accepts the connection and ignores the request.
    ChildServer silent{OXLEN_MASTER_SERVER};
    TestAgainst(silent, ConnectionTester::kNatTypeTest);
    // These steps give the connection real time to come up; the status must still be -1
    // afterwards, as the fake clock has not moved.
    for (int step = 0; step < 50; ++step)
    {
        manager->Update();
        RakNet::RakSleep(1);
    }
    EXPECT_EQ(manager->GetTesterStatus(), -1);
    // One second more than the sixty-second limit, so the next update ends the test.
    g_WallClock += 61.0;
    ReportCapture reports;
    manager->Update();
    EXPECT_EQ(manager->GetTesterStatus(), -2);
    EXPECT_TRUE(reports.ExpectReports({"Timeout during connection test"}));
    // The failure shows for a single update: the status goes from -2 back to -1 and the timeout is
    // not raised again.
    manager->Update();
    EXPECT_EQ(manager->GetTesterStatus(), -1);
}
} // namespace
