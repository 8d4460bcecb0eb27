/*
 * Checks how a FixedBlockPool rounds its sizes, grows, reuses blocks and refuses oversized
 * requests, and how the registry takes over pools. A pool gets memory in bubbles, each divided
 * into equal blocks, and adds a bubble only when no block is left. Registered pools belong to the
 * registry, which is global to the process, so its test clears it first and again at the end.
 */
#include "Runtime/foundation/containers/FixedBlockPool.h"
#include "Runtime/foundation/containers/FixedBlockPoolRegistry.h"
#include "Runtime/testsupport/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <set>

TEST(FixedBlockPool, SizesAreRoundedUp)
{
    struct Case
    {
        uint32_t blockSize;
        uint32_t bubbleSize;
        uint32_t expectedBlockSize;
        uint32_t expectedBubbleSize;
    };
    const Case cases[] = {
        {4, 5000, 8, 8192},          // at least 8 bytes; bubbles in multiples of 4,096
        {12, 32768, 16, 32768},      // blocks are a multiple of 8 so that free links stay aligned
        {10000, 4096, 10000, 12288}, // a bubble always holds at least one block
    };
    // In the third case 4,096 is too small for a 10,000-byte block, so the bubble grows to 3 *
    // 4,096 = 12,288 and holds one block. The second gives 32,768 / 16 = 2,048 blocks.
    for (const Case& c : cases)
    {
        FixedBlockPool pool("test", c.blockSize, c.bubbleSize, kMemPoolAlloc);
        EXPECT_EQ(pool.GetBlockSize(), c.expectedBlockSize) << c.blockSize;
        EXPECT_EQ(pool.GetBubbleSize(), c.expectedBubbleSize) << c.blockSize;
        EXPECT_EQ(pool.GetBlocksPerBubble(), c.expectedBubbleSize / c.expectedBlockSize) << c.blockSize;
        EXPECT_NE(pool.Allocate(), nullptr);
    }
}

TEST(FixedBlockPool, GrowsABubbleAtATimeAndReusesFreedBlocksFirst)
{
    FixedBlockPool pool("test", 32, 4096, kMemPoolAlloc);
    ASSERT_EQ(pool.GetBlocksPerBubble(), 128u);
    // Creating a pool reserves no bubble; the first Allocate does.
    EXPECT_EQ(pool.GetBubbleCount(), 0u);

    std::set<char*> blocks;
    char* first = static_cast<char*>(pool.Allocate());
    blocks.insert(first);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % 16, 0u);
    // Blocks of a new bubble are handed out in address order.
    char* second = static_cast<char*>(pool.Allocate());
    EXPECT_EQ(second, first + 32);
    blocks.insert(second);
    // Starts at 2 because two blocks are already taken. The 128th block fills the bubble exactly,
    // so a second one must not appear yet.
    for (int index = 2; index < 128; ++index)
        blocks.insert(static_cast<char*>(pool.Allocate()));
    EXPECT_EQ(pool.GetBubbleCount(), 1u);

    char* fromSecondBubble = static_cast<char*>(pool.Allocate());
    EXPECT_EQ(pool.GetBubbleCount(), 2u);
    blocks.insert(fromSecondBubble);
    // The set drops duplicates, so 129 entries mean that no address was handed out twice.
    EXPECT_EQ(blocks.size(), 129u);

    // The freed block is returned before the untouched ones of the second bubble; the next request
    // then carries on there, one block after its first. Freeing null changes nothing.
    pool.Deallocate(second);
    pool.Deallocate(nullptr);
    EXPECT_EQ(pool.Allocate(), second);
    EXPECT_EQ(pool.Allocate(), fromSecondBubble + 32);
}

TEST(FixedBlockPool, RequestLargerThanABlockIsRefused)
{
    ConsoleCapture console;
    FixedBlockPool pool("test", 8, 4096, kMemPoolAlloc);
    // A request equal to the block size fits; one byte more yields null and a single error.
    EXPECT_NE(pool.Allocate(8), nullptr);
    EXPECT_EQ(pool.Allocate(9), nullptr);
    ASSERT_EQ(console.Texts().size(), 1u);
    // The whole text is compared, line number included, so a change to the wording or to that
    // number fails here.
    EXPECT_EQ(
        console.Texts()[0].text,
        "requested larger amount than block size! requested: 9, blocksize: 8\n \n(Filename:  Line: 142)\n\n");
    EXPECT_EQ(console.Texts()[0].level, kConsoleError);
}

TEST(FixedBlockPoolRegistry, OwnsRegisteredPoolsUntilShutdown)
{
    // Another test of this process may have run the start-up callbacks, which make the registry.
    CleanupFixedBlockPoolRegistry();
    ConsoleCapture console;
    // Without a registry the pool is reported but not taken over, so it still belongs to the test,
    // which deletes it below under the label it was allocated with.
    FixedBlockPool* early = OXLEN_NEW(FixedBlockPool, kMemPoolAlloc, "early", 16, 4096, kMemPoolAlloc);
    RegisterFixedBlockPool(early);
    EXPECT_TRUE(console.Contains("no pool registry exists"));
    EXPECT_EQ(GetRegisteredFixedBlockPoolCount(), 0);
    OXLEN_DELETE(early, kMemPoolAlloc);

    InitializeFixedBlockPoolRegistry();
    for (int index = 0; index < 2; ++index)
    {
        // Both pools bear the same name and still count as two, so the name is not a unique key.
        FixedBlockPool* pool = OXLEN_NEW(FixedBlockPool, kMemPoolAlloc, "mempoolalloc", 24,
                                         FixedBlockPool::kDefaultBubbleSize, kMemPoolAlloc);
        // The block is never given back, so cleanup has to release a bubble that is still in use.
        // After registration the test must not delete the pool itself.
        pool->Allocate();
        RegisterFixedBlockPool(pool);
    }
    EXPECT_EQ(GetRegisteredFixedBlockPoolCount(), 2);
    // Destroys both pools and their bubbles (the sanitizer build checks that nothing leaks).
    CleanupFixedBlockPoolRegistry();
    EXPECT_EQ(GetRegisteredFixedBlockPoolCount(), 0);
}
