// The port pool taken from and returned to by many threads at once (run under ThreadSanitizer too).
#include "Runtime/director/graph/Playable.h"
#include "Runtime/director/graph/PlayablePorts.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace
{
// Stresses the port pool from several threads and then audits it on one. Six threads take and
// return records of every size class while a seventh builds and destroys nodes that draw on the
// same pool. After all are joined, each class must show no record in use, and taking as many
// records as were allocated must yield each one once.
TEST(PlayablePortPoolThreads, RecordsTakenAndReturnedOnManyThreadsKeepTheirCounts)
{
    CreatePlayablePortPool(1.0f);
    PlayablePortPool& pool = *GetPlayablePortPool();
    constexpr int kThreadCount = 6;
    constexpr int kRounds = 3000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreadCount; ++t)
        threads.emplace_back(
            [&pool, t]
            {
                std::vector<PlayablePorts*> held;
                for (int round = 0; round < kRounds; ++round)
                {
                    // The offset by t starts the threads on different classes, so takes of several
                    // classes overlap.
                    const int32_t sizeClass = (round + t) % PlayablePorts::kSizeClassCount;
                    PlayablePorts* ports = pool.Take(sizeClass);
                    // Writing to the record lets ThreadSanitizer notice one handed to two threads
                    // at once.
                    ports->inputs.push_back(PlayableInput{1.0f, nullptr});
                    held.push_back(ports);
                    // Up to three records stay held between rounds, so returns are mixed with
                    // takes and arrive in a different order than a plain take and return pair.
                    if (held.size() > 3)
                    {
                        pool.Return(held.front());
                        held.erase(held.begin());
                    }
                }
                for (PlayablePorts* ports : held)
                    pool.Return(ports);
            });
    // Nodes made and grown on other threads take records of their own too.
    threads.emplace_back(
        []
        {
            for (int round = 0; round < 200; ++round)
            {
                Playable mixer;
                Playable inputs[6];
                for (Playable& input : inputs)
                    mixer.SetInputConnection(&input, -1);
            }
        });
    for (std::thread& thread : threads)
        thread.join();

    for (int32_t sizeClass = 0; sizeClass < PlayablePorts::kSizeClassCount; ++sizeClass)
    {
        EXPECT_EQ(pool.InUseCount(sizeClass), 0) << sizeClass;
        // Every record ever made is on the free stack exactly once.
        pool.Refill();
        // Read after Refill, which may add records and clears the ran-empty mark that the check
        // below relies on.
        const int32_t allocated = pool.AllocatedCount(sizeClass);
        std::set<PlayablePorts*> free;
        std::vector<PlayablePorts*> taken;
        for (int32_t i = 0; i < allocated; ++i)
        {
            PlayablePorts* ports = pool.Take(sizeClass);
            EXPECT_TRUE(free.insert(ports).second);
            taken.push_back(ports);
        }
        // A record lost from the stack would make one of the takes find it empty and set this
        // mark.
        EXPECT_FALSE(pool.RanEmpty()) << sizeClass;
        EXPECT_EQ(pool.AllocatedCount(sizeClass), allocated) << sizeClass;
        for (PlayablePorts* ports : taken)
            pool.Return(ports);
    }
    DestroyPlayablePortPool();
}
} // namespace
