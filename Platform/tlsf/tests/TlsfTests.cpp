/*
 * Exercises TlsfHeap over a fixed block of memory, checking pointers, usable sizes and the heap's
 * own view of its blocks. The fixture builds a new heap for every test, and its walk turns the
 * block list into totals that the tests compare before and after their calls. Most tests end by
 * expecting a single free block again, which holds only if the released memory has been merged.
 * The last test needs no heap and checks refused creation.
 */
#include "Platform/tlsf/Tlsf.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace
{
class TlsfTest : public ::testing::Test
{
protected:
    static constexpr size_t kPoolBytes = 256 * 1024;

    void SetUp() override
    {
        // The heap hands out addresses inside this vector, so it must not be resized again until
        // TearDown has destroyed the heap.
        m_Memory.resize(kPoolBytes);
        m_Heap = TlsfHeap::Create(m_Memory.data(), m_Memory.size());
        ASSERT_NE(m_Heap, nullptr);
    }
    void TearDown() override { TlsfHeap::Destroy(m_Heap); }

    struct WalkTotals
    {
        size_t usedBlocks = 0;
        size_t freeBlocks = 0;
        size_t freeBytes = 0;
    };
    WalkTotals Walk() const
    {
        WalkTotals totals;
        // The lambda captures nothing; the totals reach it through the user pointer.
        m_Heap->Walk(
            [](void*, size_t size, bool used, void* user)
            {
                auto* t = static_cast<WalkTotals*>(user);
                if (used)
                    ++t->usedBlocks;
                else
                {
                    ++t->freeBlocks;
                    t->freeBytes += size;
                }
            },
            &totals);
        return totals;
    }

    std::vector<unsigned char> m_Memory;
    TlsfHeap* m_Heap = nullptr;
};
} // namespace

TEST_F(TlsfTest, FreshPoolIsOneFreeBlockThatCanBeTakenWhole)
{
    const WalkTotals fresh = Walk();
    EXPECT_EQ(fresh.usedBlocks, 0u);
    ASSERT_EQ(fresh.freeBlocks, 1u);

    // The whole block is reachable once the request is rounded down to the size class boundary.
    void* block = m_Heap->Allocate(fresh.freeBytes / 2);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % TlsfHeap::kAlignment, 0u);
    EXPECT_GE(TlsfHeap::UsableSize(block), fresh.freeBytes / 2);
    m_Heap->Free(block);
    // Taking half splits the block, so the same count and byte total show that the remainder was
    // joined again and no bytes were lost.
    EXPECT_EQ(Walk().freeBlocks, 1u);
    EXPECT_EQ(Walk().freeBytes, fresh.freeBytes);
}

TEST_F(TlsfTest, ReleasedNeighboursMergeBackIntoOneBlock)
{
    const size_t freeBytes = Walk().freeBytes;
    void* a = m_Heap->Allocate(100);
    void* b = m_Heap->Allocate(200);
    void* c = m_Heap->Allocate(300);
    ASSERT_TRUE(a && b && c);
    // 100 is rounded up to the next multiple of 16, which is 112.
    EXPECT_EQ(TlsfHeap::UsableSize(a), 112u);
    EXPECT_EQ(Walk().usedBlocks, 3u);

    m_Heap->Free(b);
    EXPECT_TRUE(m_Heap->Check());
    // The hole left by b lies between two used blocks and cannot merge, so it counts beside the
    // free rest of the pool.
    EXPECT_EQ(Walk().freeBlocks, 2u);
    m_Heap->Free(a);
    // By now a has joined b's hole; releasing c has to merge with free memory on both sides.
    m_Heap->Free(c);
    EXPECT_TRUE(m_Heap->Check());
    EXPECT_EQ(Walk().freeBlocks, 1u);
    EXPECT_EQ(Walk().freeBytes, freeBytes);
}

TEST_F(TlsfTest, AlignedAllocationHonoursEveryAlignment)
{
    std::vector<void*> blocks;
    for (size_t alignment : {16u, 32u, 64u, 128u, 4096u})
    {
        for (size_t size : {1u, 24u, 1000u})
        {
            void* block = m_Heap->AllocateAligned(alignment, size);
            ASSERT_NE(block, nullptr) << alignment << " " << size;
            EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignment, 0u);
            EXPECT_GE(TlsfHeap::UsableSize(block), size);
            // Filling the full requested size would damage neighbouring bookkeeping if a block
            // were too short, and Check would then see it.
            std::memset(block, 0x5A, size);
            blocks.push_back(block);
        }
    }
    EXPECT_TRUE(m_Heap->Check());
    for (void* block : blocks)
        m_Heap->Free(block);
    EXPECT_TRUE(m_Heap->Check());
    EXPECT_EQ(Walk().freeBlocks, 1u);
}

TEST_F(TlsfTest, ReallocateGrowsAndShrinksInPlaceWhenTheNeighbourIsFree)
{
    void* block = m_Heap->Allocate(64);
    std::memset(block, 7, 64);
    void* grown = m_Heap->Reallocate(block, 16, 4000);
    EXPECT_EQ(grown, block);
    EXPECT_GE(TlsfHeap::UsableSize(grown), 4000u);
    void* shrunk = m_Heap->Reallocate(grown, 16, 32);
    EXPECT_EQ(shrunk, block);
    EXPECT_EQ(TlsfHeap::UsableSize(shrunk), 32u);
    EXPECT_EQ(static_cast<unsigned char*>(shrunk)[31], 7);
    EXPECT_TRUE(m_Heap->Check());
    // The tail cut off by shrinking must join the free rest; left separate, it would make two free
    // blocks.
    EXPECT_EQ(Walk().freeBlocks, 1u);
}

TEST_F(TlsfTest, ReallocateMovesWithinThePoolWhenBlockedAndKeepsTheBlockOnFailure)
{
    void* block = m_Heap->Allocate(64);
    // Takes the space directly behind the block, so that growing to 1000 bytes has to move it.
    void* wall = m_Heap->Allocate(64);
    for (int i = 0; i < 64; ++i)
        static_cast<unsigned char*>(block)[i] = static_cast<unsigned char>(i);

    void* moved = m_Heap->Reallocate(block, 16, 1000);
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, block);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(static_cast<unsigned char*>(moved)[i], i);

    EXPECT_EQ(m_Heap->Reallocate(moved, 16, kPoolBytes), nullptr);
    // A failed call leaves the old block valid with its contents, and the caller still owns it.
    EXPECT_EQ(static_cast<unsigned char*>(moved)[63], 63);

    void* realigned = m_Heap->Reallocate(moved, 256, 64);
    ASSERT_NE(realigned, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(realigned) % 256, 0u);
    EXPECT_EQ(static_cast<unsigned char*>(realigned)[10], 10);

    // Size zero releases the block and returns null, which is why only the wall is left to free.
    EXPECT_EQ(m_Heap->Reallocate(realigned, 16, 0), nullptr);
    m_Heap->Free(wall);
    EXPECT_TRUE(m_Heap->Check());
    EXPECT_EQ(Walk().usedBlocks, 0u);
}

TEST_F(TlsfTest, ExhaustedPoolAnswersNull)
{
    std::vector<void*> blocks;
    while (void* block = m_Heap->Allocate(1000))
        blocks.push_back(block);
    // 262144 / 1000 gives at most 262 blocks; the bound of 200 leaves room for overhead and
    // rounding.
    EXPECT_GT(blocks.size(), 200u);
    EXPECT_EQ(m_Heap->Allocate(kPoolBytes), nullptr);
    EXPECT_EQ(m_Heap->Allocate(size_t(1) << 40), nullptr);
    for (void* block : blocks)
        m_Heap->Free(block);
    EXPECT_EQ(Walk().freeBlocks, 1u);
}

TEST_F(TlsfTest, RandomMixKeepsTheHeapConsistentAndBlocksIntact)
{
    // The fixed seed repeats the same sequence on every run, so a failure can be reproduced.
    std::mt19937 random(1234);
    struct Live
    {
        unsigned char* block;
        size_t size;
        unsigned char fill;
    };
    std::vector<Live> live;
    for (int step = 0; step < 20000; ++step)
    {
        const int action = static_cast<int>(random() % 3);
        // An empty list forces an allocation, since the index below is taken modulo its size.
        if (action == 0 || live.empty())
        {
            const size_t size = 1 + random() % 2000;
            const size_t alignment = size_t(16) << (random() % 4);
            auto* block = static_cast<unsigned char*>(m_Heap->AllocateAligned(alignment, size));
            if (block == nullptr)
                continue;
            const auto fill = static_cast<unsigned char>(random());
            std::memset(block, fill, size);
            live.push_back({block, size, fill});
        }
        else
        {
            const size_t index = random() % live.size();
            Live entry = live[index];
            ASSERT_EQ(entry.block[0], entry.fill);
            ASSERT_EQ(entry.block[entry.size - 1], entry.fill);
            if (action == 1)
            {
                m_Heap->Free(entry.block);
                live.erase(live.begin() + static_cast<long>(index));
            }
            else
            {
                const size_t size = 1 + random() % 3000;
                auto* moved = static_cast<unsigned char*>(m_Heap->Reallocate(entry.block, 16, size));
                // The size is at least 1, so null means failure here; the old block and its entry
                // stay as they were.
                if (moved == nullptr)
                    continue;
                // Only the smaller size survives: going from 500 to 2000 bytes, or from 2000 to
                // 500, checks byte 499.
                const size_t kept = size < entry.size ? size : entry.size;
                ASSERT_EQ(moved[kept - 1], entry.fill);
                // Refills up to the new size, so that the last-byte check also holds for the grown
                // part.
                std::memset(moved, entry.fill, size);
                live[index] = {moved, size, entry.fill};
            }
        }
        if (step % 1000 == 0)
        {
            ASSERT_TRUE(m_Heap->Check());
        }
    }
    EXPECT_EQ(Walk().usedBlocks, live.size());
    for (const Live& entry : live)
        m_Heap->Free(entry.block);
    EXPECT_TRUE(m_Heap->Check());
    EXPECT_EQ(Walk().freeBlocks, 1u);
}

TEST(Tlsf, CreateRefusesMemoryTooSmallForAPool)
{
    std::vector<unsigned char> memory(256);
    EXPECT_EQ(TlsfHeap::Create(memory.data(), memory.size()), nullptr);
    // One mebibyte would be ample, so the null address alone causes this refusal.
    EXPECT_EQ(TlsfHeap::Create(nullptr, 1 << 20), nullptr);
}
