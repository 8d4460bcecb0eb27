#include "Runtime/foundation/jobs/JobFreeCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace
{
struct FreeNode
{
    std::atomic<FreeNode*> next{nullptr};
    std::atomic<int> takenCount{0};
};

using Batch = JobFreeBatch<FreeNode>;
} // namespace

TEST(JobFreeCache, NodesGivenOnOneThreadAreTakenOnAnotherOnceEach)
{
    // Three full batches go to the pool; the nodes of a batch not yet full stay with the giving cache, which
    // takes them back first. A node pushed alone is found after the batches.
    JobFreePool<FreeNode> pool;
    constexpr uint32_t kGiven = Batch::kCapacity * 3 + 5;
    std::vector<FreeNode> nodes(kGiven + 1);
    JobFreeCache<FreeNode> giver;
    for (uint32_t index = 0; index < kGiven; ++index)
        giver.Give(&nodes[index], pool);
    pool.Loose().Push(&nodes[kGiven]);

    JobFreeCache<FreeNode> taker;
    std::set<FreeNode*> taken;
    while (FreeNode* node = taker.Take(pool))
        EXPECT_TRUE(taken.insert(node).second);
    EXPECT_EQ(taken.size(), Batch::kCapacity * 3 + 1);
    EXPECT_EQ(taken.count(&nodes[kGiven]), 1u);

    std::set<FreeNode*> kept;
    while (FreeNode* node = giver.Take(pool))
        EXPECT_TRUE(kept.insert(node).second);
    EXPECT_EQ(kept.size(), 5u);
    for (FreeNode* node : kept)
        EXPECT_EQ(taken.count(node), 0u);
}

TEST(JobFreeCache, NodesPassedBackAndForthBetweenThreadsAreNeverHandedOutTwice)
{
    // One thread takes nodes (as a scheduling thread takes groups) and hands them to another, which gives
    // them back (as a worker releasing groups); each node is held by at most one side at a time.
    JobFreePool<FreeNode> pool;
    constexpr uint32_t kNodes = 1000;
    std::vector<FreeNode> nodes(kNodes);
    for (FreeNode& node : nodes)
        pool.Loose().Push(&node);

    constexpr uint32_t kRounds = 200000;
    std::atomic<FreeNode*> handOff[64] = {};
    std::atomic<bool> done{false};
    std::thread releaser(
        [&]
        {
            JobFreeCache<FreeNode> cache;
            uint32_t slot = 0;
            while (!done.load())
            {
                if (FreeNode* node = handOff[slot % 64].exchange(nullptr))
                {
                    node->takenCount.fetch_sub(1);
                    cache.Give(node, pool);
                }
                ++slot;
            }
            for (std::atomic<FreeNode*>& entry : handOff)
            {
                if (FreeNode* node = entry.exchange(nullptr))
                {
                    node->takenCount.fetch_sub(1);
                    cache.Give(node, pool);
                }
            }
        });

    JobFreeCache<FreeNode> cache;
    int doubleTakes = 0;
    for (uint32_t round = 0; round < kRounds; ++round)
    {
        FreeNode* node = cache.Take(pool);
        if (node == nullptr)
        {
            std::this_thread::yield();
            continue;
        }
        if (node->takenCount.fetch_add(1) != 0)
            ++doubleTakes;
        FreeNode* expected = nullptr;
        while (!handOff[round % 64].compare_exchange_weak(expected, node))
        {
            expected = nullptr;
            std::this_thread::yield();
        }
    }
    done.store(true);
    releaser.join();
    EXPECT_EQ(doubleTakes, 0);
}
