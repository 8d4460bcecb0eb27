#include "NetworkNamespace.h"

#include "Runtime/networking/IcmpPing.h"
#include "Runtime/networking/PingQueue.h"
#include "Runtime/networking/PingTime.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
// Waits up to 3 seconds for the ping to end.
bool WaitUntilDone(PingTime& ping)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (ping.IsDone())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}
} // namespace

TEST(IcmpPing, TheChecksumFoldsHostOrderWordsAndTheEchoRequestCarriesIt)
{
    const uint8_t bytes[] = {0x00, 0x01, 0xF2, 0x03, 0xF4, 0xF5, 0xF6, 0xF7};
    EXPECT_EQ(ComputeICMPChecksum(bytes, sizeof(bytes)), 0x0D22);
    const uint8_t odd[] = {0x01, 0x02, 0x03};
    EXPECT_EQ(ComputeICMPChecksum(odd, sizeof(odd)), static_cast<uint16_t>(~(0x0201 + 0x03)));

    const EchoRequest request = BuildEchoRequest();
    EXPECT_EQ(request[0], 8);
    EXPECT_EQ(request[1], 0);
    EXPECT_EQ(request[4] | request[5] | request[6] | request[7], 0);
    for (size_t index = 8; index < 63; ++index)
        EXPECT_EQ(request[index], 'X');
    EXPECT_EQ(request[63], 0);
    // A request with its checksum in place sums to zero.
    EXPECT_EQ(ComputeICMPChecksum(request.data(), request.size()), 0);
}

TEST(IcmpPing, APingWithoutAnAddressEndsDoneWithoutATime)
{
    ReportCapture reports;
    auto* ping = new PingTime("");
    ping->Retain();
    PingThreadMain(ping);
    EXPECT_TRUE(ping->IsDone());
    EXPECT_EQ(ping->GetTime(), -1);
    ping->Release();
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, "No IP present in PingTime structure.");
}

TEST(IcmpPingInNamespace, APingToTheLoopbackMeasuresATime)
{
    OXLEN_IN_NETWORK_NAMESPACE("");
    auto* ping = new PingTime("127.0.0.1");
    ping->Retain();
    PingQueue queue;
    queue.Enqueue(ping);
    queue.Service();
    ASSERT_TRUE(WaitUntilDone(*ping));
    EXPECT_GE(ping->GetTime(), 0);
    ping->Release();
}

TEST(IcmpPingInNamespace, AnUnansweredPingEndsAfterASecondWithoutATime)
{
    OXLEN_IN_NETWORK_NAMESPACE("echo 1 > /proc/sys/net/ipv4/icmp_echo_ignore_all");
    auto* ping = new PingTime("127.0.0.1");
    ping->Retain();
    const auto start = std::chrono::steady_clock::now();
    PingQueue queue;
    queue.Enqueue(ping);
    queue.Service();
    ASSERT_TRUE(WaitUntilDone(*ping));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(900));
    EXPECT_EQ(ping->GetTime(), -1);
    ping->Release();
}

TEST(IcmpPingInNamespace, QueuedPingsRunOneAfterTheOther)
{
    OXLEN_IN_NETWORK_NAMESPACE("echo 1 > /proc/sys/net/ipv4/icmp_echo_ignore_all");
    auto* first = new PingTime("127.0.0.1");
    auto* second = new PingTime("127.0.0.1");
    first->Retain();
    second->Retain();
    PingQueue queue;
    queue.Enqueue(first);
    queue.Enqueue(second);
    queue.Service();
    EXPECT_EQ(queue.GetQueuedCount(), 1u);
    // The thread is busy with the first: servicing again starts nothing.
    queue.Service();
    EXPECT_EQ(queue.GetQueuedCount(), 1u);
    ASSERT_TRUE(WaitUntilDone(*first));
    EXPECT_FALSE(second->IsDone());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (queue.GetQueuedCount() > 0 && std::chrono::steady_clock::now() < deadline)
    {
        queue.Service();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(WaitUntilDone(*second));
    EXPECT_EQ(second->GetTime(), -1);
    first->Release();
    second->Release();
}

TEST(PingQueue, StoppingReleasesWhatIsStillQueued)
{
    auto* ping = new PingTime("192.0.2.1");
    ping->Retain();
    {
        PingQueue queue;
        queue.Enqueue(ping);
        queue.Stop();
        EXPECT_EQ(queue.GetQueuedCount(), 0u);
    }
    EXPECT_FALSE(ping->IsDone());
    ping->Release();
}
