// The runtime's allocators: chained blocks, the graph arena, the in-place buffer and the labelled heap.
#include "Runtime/animation/vantor/memory/ChainedAllocator.h"
#include "Runtime/animation/vantor/memory/GraphArena.h"
#include "Runtime/animation/vantor/memory/InPlaceAllocator.h"
#include "Runtime/animation/vantor/memory/VantorAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
// The bytes each block of the chain was obtained with, head first.
std::vector<size_t> ChainRequests(const vantor::memory::ChainedAllocator& chain)
{
    std::vector<size_t> requests;
    // Capacity counts only the usable bytes, so the overhead is added back to get the size asked
    // of the heap. Walking from the head lists the blocks in the order they were chained.
    for (const auto* block = chain.GetHeadBlock(); block != nullptr; block = block->next)
        requests.push_back(block->capacity + vantor::memory::ChainedAllocator::kBlockOverhead);
    return requests;
}

bool IsInsideBlock(const vantor::memory::ChainedAllocator::Block& block, const void* pointer, size_t size)
{
    const uint8_t* p = static_cast<const uint8_t*>(pointer);
    // The end may coincide with the block's end, so a piece that fills the block exactly still
    // counts as inside.
    return p >= block.start && p + size <= block.start + block.capacity;
}

TEST(VantorChainedAllocator, AFirstLargeRequestGetsTheBlockSizeThenABlockOfItsOwn)
{
    vantor::memory::ChainedAllocator chain(4096);
    void* large = chain.Allocate(5000, 16);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(large) % 16, 0u);
    // The first block has the chain's block size, 4096 + 39 of overhead = 4135. The request
    // doesn't fit there and gets a second block with room for the worst alignment: 5000 + 15 + 39
    // = 5054.
    EXPECT_EQ(ChainRequests(chain), (std::vector<size_t>{4135, 5054}));
    const auto& second = *chain.GetHeadBlock()->next;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(second.start) % 16, 0u);
    EXPECT_TRUE(IsInsideBlock(second, large, 5000));

    // The alignment slack is usable: the second block holds 5015 bytes and the large piece ends at
    // 5000, so these 8 bytes end at 5008.
    void* small = chain.Allocate(8, 4);
    EXPECT_TRUE(IsInsideBlock(second, small, 8));
    EXPECT_EQ(ChainRequests(chain).size(), 2u);

    // Nothing is asked and nothing advances for an empty request; it only rounds.
    const uint8_t* before = chain.GetCurrent();
    void* empty = chain.Allocate(0, 4);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(empty) % 4, 0u);
    EXPECT_LT(static_cast<const uint8_t*>(empty) - before, 4);
    EXPECT_EQ(chain.GetCurrent(), empty);
    // Empty requests don't get addresses of their own; asking again gives the same pointer, and so
    // may the next real request.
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
    // The full block can't hold 10 more bytes, so another is chained, and it is raised from 10 to
    // the block size: 4096 + 39 = 4135.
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
    // Adding the 15 bytes of alignment slack to this size would wrap around to 6. Unless the
    // overflow is caught, a tiny block would pass for a huge one.
    EXPECT_EQ(chain.Allocate(SIZE_MAX - 8, 16), nullptr);
    chain.Reserve(SIZE_MAX - 8);
    // The one block is that of the 8-byte request; neither failed call may chain a block or move
    // the position.
    EXPECT_EQ(ChainRequests(chain).size(), 1u);
    EXPECT_EQ(chain.GetCurrent(), before);
}

TEST(VantorGraphArena, PiecesStayApartAlignedAndIntactAcrossBlocks)
{
    vantor::memory::GraphArena arena(1024);
    struct Piece
    {
        uint8_t* bytes;
        size_t size;
    };
    std::vector<Piece> pieces;
    // Sizes of every kind: empty, odd, one class edge and the next, the largest piece, the heap's first.
    const size_t sizes[] = {0, 1, 15, 16, 17, 100, 500, 1000, 2048, 2049, 5000};
    for (int round = 0; round < 12; ++round)
        for (const size_t size : sizes)
        {
            auto* bytes = static_cast<uint8_t*>(arena.Allocate(size, 16));
            ASSERT_NE(bytes, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(bytes) % 16, 0u) << size;
            // Each piece is filled with its own index, and checked only after all have been
            // written, so an overlap shows as a foreign value. With 12 * 11 = 132 pieces no value
            // repeats within a byte.
            std::memset(bytes, static_cast<int>(pieces.size() & 0xff), size);
            pieces.push_back({bytes, size});
        }
    EXPECT_GT(arena.GetBlockCount(), 1u);
    for (size_t index = 0; index < pieces.size(); ++index)
        for (size_t offset = 0; offset < pieces[index].size; ++offset)
            ASSERT_EQ(pieces[index].bytes[offset], index & 0xff) << "piece " << index << " byte " << offset;
    // Only the pointer is passed, so the arena itself has to tell its own pieces from those it
    // took from the heap.
    for (const Piece& piece : pieces)
        arena.Deallocate(piece.bytes);
}

TEST(VantorGraphArena, AFreedPieceServesTheNextRequestOfItsClassOnly)
{
    vantor::memory::GraphArena arena;
    void* first = arena.Allocate(40, 8);
    // A second piece stays in use behind the first, so getting the first address back later means
    // that the freed piece was reused.
    arena.Allocate(40, 8);
    arena.Deallocate(first);
    // 40 and 48 bytes share a class, 64 does not.
    void* other = arena.Allocate(64, 16);
    EXPECT_NE(other, first);
    EXPECT_EQ(arena.Allocate(48, 16), first);
    // The freed piece is handed out once; while it is in use, the next request of its class gets
    // another.
    EXPECT_NE(arena.Allocate(48, 16), first);
    // States coming and going take no further block.
    const size_t blocks = arena.GetBlockCount();
    // Each round frees the piece that the next one takes. Without reuse the loop would use up
    // 700,000 bytes and need more blocks.
    for (int step = 0; step < 1000; ++step)
        arena.Deallocate(arena.Allocate(700, 16));
    EXPECT_EQ(arena.GetBlockCount(), blocks);
}

TEST(VantorGraphArena, OverAlignedAndLargeRequestsComeFromTheHeap)
{
    vantor::memory::GraphArena arena;
    void* aligned = arena.Allocate(32, 64);
    void* large = arena.Allocate(100000, 16);
    ASSERT_NE(aligned, nullptr);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned) % 64, 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(large) % 16, 0u);
    // An arena takes no block until a piece needs one. The 32-byte request is small enough for a
    // piece, but its alignment of 64 sends it to the heap.
    EXPECT_EQ(arena.GetBlockCount(), 0u);
    std::memset(large, 1, 100000);
    arena.Deallocate(aligned);
    arena.Deallocate(large);
    arena.Deallocate(nullptr);
}

TEST(VantorInPlaceAllocator, AFullBufferAnswersNullAndKeepsItsPosition)
{
    alignas(16) uint8_t buffer[64];
    vantor::memory::InPlaceAllocator allocator(buffer, sizeof(buffer));
    EXPECT_EQ(allocator.Allocate(60, 16), buffer);
    // 60 + 8 would pass the end at 64. The refusal leaves the position at 60, so the smaller
    // request below still gets the last four bytes.
    EXPECT_EQ(allocator.Allocate(8, 4), nullptr);
    EXPECT_EQ(allocator.GetCurrent(), buffer + 60);
    EXPECT_EQ(allocator.Allocate(4, 4), buffer + 60);
    // An empty request succeeds even in a full buffer. The pointer is one past the end, so it
    // isn't null but must not be dereferenced.
    EXPECT_EQ(allocator.Allocate(0, 1), buffer + 64);
}

TEST(VantorAllocatorOverTheHeap, AnswersMemoryOfTheRequestedAlignment)
{
    vantor::memory::VantorAllocator allocator(kMemAnimation);
    // 64 is more than a plain heap allocation usually guarantees, so the alignment has to be
    // passed on to the heap.
    for (size_t align : {4u, 16u, 64u})
    {
        void* memory = allocator.Allocate(24, align);
        ASSERT_NE(memory, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(memory) % align, 0u) << align;
        allocator.Deallocate(memory);
    }
}
} // namespace
