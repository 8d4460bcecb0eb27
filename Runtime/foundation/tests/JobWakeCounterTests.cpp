// The job queue's wake counter: wake-ups kept for workers not yet asleep, and several sleepers woken at once.

#include "Runtime/foundation/jobs/JobWakeCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
TEST(JobWakeCounterTest, AWakeUpSignalledBeforeTheWaitIsKeptForIt)
{
    JobWakeCounter counter(4);
    counter.Signal();
    counter.Wait();
    // Nobody sleeps now, so there is nobody to wake.
    EXPECT_EQ(counter.WakeSleepers(3), 0);
}

TEST(JobWakeCounterTest, WakingSeveralSleepersAtOnceReleasesEachOfThem)
{
    constexpr int32_t kSleepers = 6;
    JobWakeCounter counter(kSleepers);
    std::atomic<int32_t> awake{0};
    std::vector<std::thread> sleepers;
    for (int32_t index = 0; index < kSleepers; ++index)
        sleepers.emplace_back(
            [&]
            {
                counter.Wait();
                awake.fetch_add(1);
            });
    // Woken in groups as they fall asleep; never more than asked for, and never a wake-up left over.
    int32_t woken = 0;
    while (woken < kSleepers)
    {
        const int32_t now = counter.WakeSleepers(kSleepers - woken);
        EXPECT_LE(now, kSleepers - woken);
        woken += now;
        std::this_thread::yield();
    }
    for (std::thread& sleeper : sleepers)
        sleeper.join();
    EXPECT_EQ(awake.load(), kSleepers);
    EXPECT_EQ(counter.WakeSleepers(1), 0);
}
} // namespace
