// The job queue's wake counter: wake-ups kept for workers not yet asleep, several sleepers woken at once, and
// no wake-up lost between workers falling asleep and a shutdown waking them.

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

// Workers that sleep and wake in a loop, then a shutdown's wake-up for each: every worker wakes and sees the
// quit. A lost wake-up leaves a worker asleep and the join waiting for good (the run's time limit fails it);
// the standard library's counting semaphore of g++ 12 lost one in a few thousand rounds.
TEST(JobWakeCounterTest, EveryWorkerWakesForTheShutdownAfterRoundsOfWakeUps)
{
    constexpr int32_t kWorkers = 4;
    for (int32_t round = 0; round < 3000; ++round)
    {
        JobWakeCounter counter(kWorkers);
        std::atomic<bool> quit{false};
        std::vector<std::thread> workers;
        for (int32_t index = 0; index < kWorkers; ++index)
            workers.emplace_back(
                [&counter, &quit]
                {
                    while (!quit.load())
                        counter.Wait();
                });
        for (int32_t wake = 0; wake < 50; ++wake)
        {
            if (wake % 2 == 0)
                counter.Signal();
            else
                counter.WakeSleepers(1 + wake % 3);
        }
        quit.store(true);
        for (int32_t index = 0; index < kWorkers; ++index)
            counter.Signal();
        for (std::thread& worker : workers)
            worker.join();
    }
}
} // namespace
