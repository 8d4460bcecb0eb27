// The runtime's allocators: chained blocks, the in-place buffer and the labelled heap.
#include "Runtime/animation/vantor/memory/ChainedAllocator.h"
#include "Runtime/animation/vantor/memory/InPlaceAllocator.h"
#include "Runtime/animation/vantor/memory/VantorAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
// The bytes each block of the chain was obtained with, head first.
std::vector<size_t> ChainRequests(const vantor::memory::ChainedAllocator& chain)
{
    std::vector<size_t> requests;
    for (const auto* block = chain.GetHeadBlock(); block != nullptr; block = block->next)
        requests.push_back(block->capacity + vantor::memory::ChainedAllocator::kBlockOverhead);
    return requests;
}

bool IsInsideBlock(const vantor::memory::ChainedAllocator::Block& block, const void* pointer, size_t size)
{
    const uint8_t* p = static_cast<const uint8_t*>(pointer);
    return p >= block.start && p + size <= block.start + block.capacity;
}

TEST(VantorChainedAllocator, AFirstLargeRequestGetsTheBlockSizeThenABlockOfItsOwn)
{
    vantor::memory::ChainedAllocator chain(4096);
    void* large = chain.Allocate(5000, 16);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(large) % 16, 0u);
    EXPECT_EQ(ChainRequests(chain), (std::vector<size_t>{4135, 5054}));
    const auto& second = *chain.GetHeadBlock()->next;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(second.start) % 16, 0u);
    EXPECT_TRUE(IsInsideBlock(second, large, 5000));

    void* small = chain.Allocate(8, 4);
    EXPECT_TRUE(IsInsideBlock(second, small, 8));
    EXPECT_EQ(ChainRequests(chain).size(), 2u);

    // Nothing is asked and nothing advances for an empty request; it only rounds.
    const uint8_t* before = chain.GetCurrent();
    void* empty = chain.Allocate(0, 4);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(empty) % 4, 0u);
    EXPECT_LT(static_cast<const uint8_t*>(empty) - before, 4);
    EXPECT_EQ(chain.GetCurrent(), empty);
    EXPECT_EQ(chain.Allocate(0, 4), empty);
    EXPECT_EQ(ChainRequests(chain).size(), 2u);

    chain.Reset();
    EXPECT_EQ(chain.GetHeadBlock(), nullptr);
    EXPECT_EQ(chain.GetCurrent(), nullptr);
}

TEST(VantorChainedAllocator, ReserveMakesAFirstBlockOfExactlyTheSizeAndLaterOnesOfAtLeastTheBlockSize)
{
    vantor::memory::ChainedAllocator chain(4096);
    chain.Reserve(0);
    EXPECT_EQ(chain.GetHeadBlock(), nullptr);
    chain.Reserve(300);
    EXPECT_EQ(ChainRequests(chain), (std::vector<size_t>{339}));
    EXPECT_EQ(chain.GetCurrent(), chain.GetHeadBlock()->start);
    // The reserved room serves the following requests.
    void* record = chain.Allocate(300, 1);
    EXPECT_TRUE(IsInsideBlock(*chain.GetHeadBlock(), record, 300));
    chain.Reserve(10);
    EXPECT_EQ(ChainRequests(chain), (std::vector<size_t>{339, 4135}));
    chain.Reserve(0);
    EXPECT_EQ(ChainRequests(chain).size(), 2u);
}

TEST(VantorChainedAllocator, RequestsThatCannotBeMetLeaveTheChainAsItWas)
{
    vantor::memory::ChainedAllocator chain(64);
    ASSERT_NE(chain.Allocate(8, 8), nullptr);
    const uint8_t* before = chain.GetCurrent();
    EXPECT_EQ(chain.Allocate(SIZE_MAX - 8, 16), nullptr);
    chain.Reserve(SIZE_MAX - 8);
    EXPECT_EQ(ChainRequests(chain).size(), 1u);
    EXPECT_EQ(chain.GetCurrent(), before);
}

TEST(VantorInPlaceAllocator, AFullBufferAnswersNullAndKeepsItsPosition)
{
    alignas(16) uint8_t buffer[64];
    vantor::memory::InPlaceAllocator allocator(buffer, sizeof(buffer));
    EXPECT_EQ(allocator.Allocate(60, 16), buffer);
    EXPECT_EQ(allocator.Allocate(8, 4), nullptr);
    EXPECT_EQ(allocator.GetCurrent(), buffer + 60);
    EXPECT_EQ(allocator.Allocate(4, 4), buffer + 60);
    EXPECT_EQ(allocator.Allocate(0, 1), buffer + 64);
}

TEST(VantorAllocatorOverTheHeap, AnswersMemoryOfTheRequestedAlignment)
{
    vantor::memory::VantorAllocator allocator(kMemAnimation);
    for (size_t align : {4u, 16u, 64u})
    {
        void* memory = allocator.Allocate(24, align);
        ASSERT_NE(memory, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(memory) % align, 0u) << align;
        allocator.Deallocate(memory);
    }
}
} // namespace
