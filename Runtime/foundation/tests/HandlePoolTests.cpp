#include "Runtime/foundation/containers/HandlePool.h"
#include "Runtime/testsupport/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <set>

TEST(HandlePool, GenerationsInvalidateFreedHandles)
{
    HandlePool pool(kMemDefault);
    const uint32_t first = pool.Allocate();
    EXPECT_EQ(first, 0x01000001u);
    EXPECT_TRUE(pool.IsValid(first));
    pool.Free(first);
    EXPECT_FALSE(pool.IsValid(first));

    const uint32_t again = pool.Allocate();
    EXPECT_EQ(again, 0x02000001u);
    EXPECT_FALSE(pool.IsValid(first));
    EXPECT_TRUE(pool.IsValid(again));
    EXPECT_FALSE(pool.IsValid(0));
    EXPECT_FALSE(pool.IsValid(0x00FFFFFFu));
}

TEST(HandlePool, GrowsWithUniqueIndicesAndReusesTheLastFreed)
{
    HandlePool pool(kMemDefault);
    std::set<uint32_t> indices;
    for (int index = 0; index < 1000; ++index)
        indices.insert(pool.AllocateIndex());
    EXPECT_EQ(indices.size(), 1000u);
    EXPECT_EQ(*indices.begin(), 1u);
    EXPECT_EQ(*indices.rbegin(), 1000u);

    pool.FreeIndex(500);
    pool.FreeIndex(20);
    EXPECT_EQ(pool.AllocateIndex(), 20u);
    EXPECT_EQ(pool.AllocateIndex(), 500u);
    EXPECT_EQ(pool.AllocateIndex(), 1001u);
}

TEST(HandlePool, FreeAllPushesInAscendingOrder)
{
    HandlePool pool(kMemDefault);
    const uint32_t a = pool.Allocate();
    const uint32_t b = pool.Allocate();
    const uint32_t c = pool.Allocate();
    pool.Free(b);
    pool.FreeAll();
    EXPECT_FALSE(pool.IsValid(a));
    EXPECT_FALSE(pool.IsValid(c));
    // 1 then 3 are pushed in front of the already free 2, so 3 is the head; generations keep counting.
    EXPECT_EQ(pool.Allocate(), 0x02000003u);
    EXPECT_EQ(pool.Allocate(), 0x02000001u);
    EXPECT_EQ(pool.Allocate(), 0x02000002u);
}

TEST(HandlePool, FreeingAHandleNotInUseIsReportedAndChangesNothing)
{
    ConsoleCapture console;
    HandlePool pool(kMemDefault);
    const uint32_t stale = pool.Allocate();
    pool.Free(stale);
    const uint32_t current = pool.Allocate();
    // A second free of the old handle must not release the index its new owner holds.
    pool.Free(stale);
    pool.FreeIndex(7);
    pool.FreeIndex(0);
    EXPECT_TRUE(pool.IsValid(current));
    EXPECT_EQ(console.Texts().size(), 3u);
    EXPECT_TRUE(console.Contains("Freeing a handle that is not in use"));

    // A double free would have put index 1 on the free list twice.
    EXPECT_NE(pool.AllocateIndex(), pool.AllocateIndex());
}
