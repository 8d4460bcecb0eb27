/*
 * Checks the temporary-memory allocators by comparing returned addresses, byte contents and
 * running counters with hand-computed values. The stack tests place blocks in a buffer, release
 * them in and out of order, and follow requests that do not fit into the job allocator and on to
 * the overflow label. The linear tests do the same for pieces cut from shared blocks, first on one
 * thread and then with pieces released by threads that did not allocate them. An allocator built
 * inside a test borrows the fixture's manager, and its test releases what it took before the
 * allocator goes out of scope, mostly ending with a check for zero used bytes.
 */
#include "Runtime/foundation/memory/StackAllocator.h"
#include "Runtime/foundation/memory/TLSAllocator.h"
#include "Runtime/foundation/memory/ThreadsafeLinearAllocator.h"
#include "Runtime/foundation/threads/Mutex.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "support/ActiveMemoryManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

using StackAllocatorTest = ActiveMemoryManagerTest;

TEST_F(StackAllocatorTest, ReleasingInReverseOrderReturnsTheTopToTheStart)
{
    // The stack belongs to the test and is separate from the one the manager uses for this thread,
    // so its counters start at zero.
    StackAllocator stack(4096, "ALLOC_TEMP_THREAD", Manager());
    void* a = stack.Allocate(100, 16);
    void* b = stack.Allocate(200, 32);
    void* c = stack.Allocate(50, 16);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % 32, 0u);
    EXPECT_EQ(stack.BlockSize(b), 200u);
    // Used bytes add up the requested sizes, 100 + 200 + 50, without headers or alignment gaps.
    // Those 48 bookkeeping bytes are 16 for each of the three blocks.
    EXPECT_EQ(stack.UsedBytes(), 350u);
    EXPECT_EQ(stack.BookkeepingBytes(), 48u);
    EXPECT_TRUE(stack.Owns(b));

    // Top first: c, then b, then a, so each release can pop its block straight away.
    for (void* block : {c, b, a})
        EXPECT_TRUE(stack.TryDeallocate(block));
    EXPECT_EQ(stack.UsedBytes(), 0u);
    EXPECT_EQ(stack.AllocationCount(), 0);
    // Getting the address of a back proves that the top really moved down, which the counters
    // alone would not show.
    EXPECT_EQ(stack.Allocate(100, 16), a) << "the next block starts at the buffer start again";
}

TEST_F(StackAllocatorTest, MiddleBlockIsReclaimedTogetherWithTheTopAboveIt)
{
    StackAllocator stack(4096, "ALLOC_TEMP_THREAD", Manager());
    void* a = stack.Allocate(64, 16);
    void* b = stack.Allocate(64, 16);
    void* c = stack.Allocate(64, 16);
    // With c still above it, b can only be marked as released; the top cannot drop past a live
    // block.
    stack.Deallocate(b);
    void* d = stack.Allocate(16, 16);
    EXPECT_GT(d, c) << "b's space stays taken while c lies above it";
    stack.Deallocate(d);
    stack.Deallocate(c);
    // Releasing c exposes the already released b, so the top falls through both and the next 64
    // bytes land at b's old address. Had only c been popped, the result would be c.
    EXPECT_EQ(stack.Allocate(64, 16), b) << "c and b were reclaimed in one pop";
    stack.Deallocate(b);
    stack.Deallocate(a);
    EXPECT_EQ(stack.UsedBytes(), 0u);
}

// Separates what is counted from what is occupied: the counters drop at the moment of release or
// shrink, even where the space itself cannot be reused yet.
TEST_F(StackAllocatorTest, StatisticsFollowReleasesAndResizesBelowTheTop)
{
    StackAllocator stack(4096, "ALLOC_TEMP_THREAD", Manager());
    void* a = stack.Allocate(100, 16);
    void* b = stack.Allocate(200, 64);
    void* c = stack.Allocate(50, 16);
    EXPECT_EQ(stack.PeakUsedBytes(), 350u);

    stack.Deallocate(b);
    // 350 - 200 = 150, although b's bytes still lie between a and c.
    EXPECT_EQ(stack.UsedBytes(), 150u) << "a released block below the top no longer counts";
    EXPECT_EQ(stack.AllocationCount(), 2);
    // Shrinking a block that is not on top keeps its address and changes just its recorded size,
    // so used bytes go from 150 to 90 and c is untouched.
    EXPECT_EQ(stack.Reallocate(a, 40, 16), a);
    EXPECT_EQ(stack.BlockSize(a), 40u);
    EXPECT_EQ(stack.BlockSize(c), 50u) << "the blocks above a shrunk block keep their sizes";
    EXPECT_EQ(stack.UsedBytes(), 90u);

    void* d = stack.Allocate(300, 16);
    EXPECT_EQ(stack.UsedBytes(), 390u);
    // 90 + 300 = 390 passes the earlier peak of 350. The peak follows requested bytes in live
    // blocks, so the 200 held by the released b are not part of it.
    EXPECT_EQ(stack.PeakUsedBytes(), 390u) << "a new peak while a released block is held below";
    EXPECT_EQ(stack.Reallocate(d, 10, 16), d);
    EXPECT_EQ(stack.UsedBytes(), 100u);
    // a, c and d are live at 16 bytes each; the released b has left this count too, or it would be
    // 64.
    EXPECT_EQ(stack.BookkeepingBytes(), 48u);

    stack.Deallocate(d);
    stack.Deallocate(c);
    EXPECT_EQ(stack.UsedBytes(), 40u) << "c and the released b were reclaimed together";
    EXPECT_EQ(stack.AllocationCount(), 1);
    stack.Deallocate(a);
    EXPECT_EQ(stack.UsedBytes(), 0u);
    EXPECT_EQ(stack.AllocationCount(), 0);
    // The peak outlives the release of every block, so emptying the stack does not reset it.
    EXPECT_EQ(stack.PeakUsedBytes(), 390u);
}

TEST_F(StackAllocatorTest, SizesNearTheTopOfTheAddressRangeNeverFitTheBuffer)
{
    // Sizes whose rounding would wrap around must not be placed in the 4 KB buffer.
    StackAllocator stack(4096, "ALLOC_TEMP_THREAD", Manager());
    // A live block of 32 bytes makes a failed request visible: if one moved the top or the
    // counters, used bytes would no longer read 32.
    void* below = stack.Allocate(32, 16);
    // The first three sizes wrap to a small number once a header and alignment are added. The last
    // one does not wrap but has the top bit set, so it would turn negative in a signed comparison.
    for (size_t size : {SIZE_MAX, SIZE_MAX - 8, SIZE_MAX - 40, SIZE_MAX / 2 + 1})
    {
        for (size_t alignment : {16u, 64u})
        {
            SCOPED_TRACE(testing::Message() << size << " at " << alignment);
            // AllocateInBuffer reports a misfit as null, whereas Allocate would go on to the
            // overflow path.
            EXPECT_EQ(stack.AllocateInBuffer(size, alignment), nullptr);
            EXPECT_EQ(stack.UsedBytes(), 32u);
        }
    }
    // An odd capacity still places blocks on 16-byte steps up to its last whole step.
    StackAllocator odd(100, "ALLOC_TEMP_THREAD", Manager());
    void* first = odd.AllocateInBuffer(1, 16);
    void* second = odd.AllocateInBuffer(40, 16);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The 1-byte block is rounded up to 16 and followed by the next 16-byte header, which makes
    // 32. From the buffer start, the blocks sit at 16 and 48, and the second ends at 88, rounded
    // to 96.
    EXPECT_EQ(static_cast<char*>(second) - static_cast<char*>(first), 32);
    // The 4 bytes that remain cannot hold even a header, so the smallest request fails as well.
    EXPECT_EQ(odd.AllocateInBuffer(1, 16), nullptr) << "96 bytes of the 100 are taken";
    odd.Deallocate(second);
    odd.Deallocate(first);
    stack.Deallocate(below);
}

// Follows a request down the chain: the stack's buffer, then the job allocator, then the overflow
// label. The stack stays the front door, so overflowed blocks are resized and released through it.
TEST_F(StackAllocatorTest, FullStackOverflowsIntoTheJobAllocatorThenTheOverflowLabel)
{
    StackAllocator stack(1024, "ALLOC_TEMP_THREAD", Manager());
    void* inBuffer = stack.Allocate(900, 16);
    // 900 of the 1024 bytes are taken, so 200 more do not fit and the job allocator serves them.
    void* job = stack.Allocate(200, 16);
    void* overflow = stack.Allocate(300000, 16);
    EXPECT_TRUE(stack.Owns(inBuffer));
    EXPECT_EQ(OwnerName(inBuffer), "none") << "a stack of the test's own, not this thread's";
    EXPECT_EQ(Manager().FindOwningAllocator(job)->GetName(), std::string("ALLOC_TEMP_JOB"));
    EXPECT_TRUE(Allocator(kMemTempJobAlloc).Owns(overflow))
        << "the job allocator passed it on to TempOverflow";
    // 200 + 300000: the stack counts whatever left its buffer, no matter which allocator finally
    // holds it.
    EXPECT_EQ(stack.OverflowBytes(), 300200u);

    std::memset(job, 1, 200);
    void* grownJob = stack.Reallocate(job, 1000, 16);
    // Byte 199 is the last one of the old size, so it shows that the whole old content came along
    // to the grown block.
    EXPECT_EQ(static_cast<unsigned char*>(grownJob)[199], 1);
    // The old 200 are replaced by 1000, giving 300000 + 1000.
    EXPECT_EQ(stack.OverflowBytes(), 301000u);
    // Ownership covers overflowed blocks too, not just addresses inside the buffer.
    EXPECT_TRUE(stack.Owns(grownJob));

    stack.Deallocate(grownJob);
    stack.Deallocate(overflow);
    stack.Deallocate(inBuffer);
    EXPECT_EQ(stack.OverflowBytes(), 0u);
    EXPECT_EQ(Allocator(kMemTempJobAlloc).UsedBytes(), 0u);

    // The buffer is resized here, once every block is released; live blocks would otherwise point
    // into the old buffer.
    stack.PerFrameUpdate();
    // 1024 + 301000 is 302024. Doubling from 1024 reaches 262144, which is too small, and then
    // 524288.
    EXPECT_EQ(stack.Capacity(), 524288u) << "doubled up to capacity + peak overflow";
    EXPECT_EQ(stack.ReservedBytes(), 524288u);
    // The update also starts a new measuring period, so an overflow that has been answered does
    // not enlarge the buffer again.
    EXPECT_EQ(stack.PeakOverflowBytes(), 0u);
}

TEST_F(StackAllocatorTest, TopBlockGrowsInPlaceAndOthersMove)
{
    StackAllocator stack(4096, "ALLOC_TEMP_THREAD", Manager());
    auto* lower = static_cast<unsigned char*>(stack.Allocate(32, 16));
    auto* top = static_cast<unsigned char*>(stack.Allocate(32, 16));
    std::memset(lower, 4, 32);
    // Nothing lies above the top block, so it can extend into free space and keep its address.
    EXPECT_EQ(stack.Reallocate(top, 1000, 16), top);
    EXPECT_EQ(stack.BlockSize(top), 1000u);
    EXPECT_EQ(stack.Reallocate(lower, 16, 16), lower) << "shrinking never moves";
    // Growing to 64 bytes would run into the block above, so the content is copied to a new block
    // at the top.
    auto* moved = static_cast<unsigned char*>(stack.Reallocate(lower, 64, 16));
    EXPECT_GT(moved, top);
    // After the shrink to 16 bytes, index 15 is the last byte that the move has to preserve.
    EXPECT_EQ(moved[15], 4);
    stack.Deallocate(moved);
    stack.Deallocate(top);
    // Reallocate released the old place of the moved block itself; the test only frees the new
    // address, and the count still reaches zero.
    EXPECT_EQ(stack.UsedBytes(), 0u);
}

using TLSAllocatorTest = ActiveMemoryManagerTest;

TEST_F(TLSAllocatorTest, SecondInstanceIsReported)
{
    // The capture has to exist before the second allocator, because the message is produced during
    // that object's lifetime.
    ConsoleCapture console;
    {
        TLSAllocator<StackAllocator> second("ALLOC_TEMP_THREAD", Manager());
    }
    EXPECT_TRUE(
        console.Contains("Only one instance of the TLS allocator is allowed because of TLS implementation"));
}

using LinearAllocatorTest = ActiveMemoryManagerTest;

TEST_F(LinearAllocatorTest, PiecesCarryTheirHeaderAndLargeRequestsOverflow)
{
    ThreadsafeLinearAllocator linear(262144, 4, "ALLOC_TEMP_JOB", Manager());
    auto* block = static_cast<unsigned char*>(linear.Allocate(100, 64));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 64, 0u);
    EXPECT_EQ(linear.BlockSize(block), 100u);
    // The marker sits in the 4 bytes directly before the piece. Copying it out with memcpy avoids
    // reading those bytes through a pointer of another type.
    uint32_t marker = 0;
    std::memcpy(&marker, block - 4, sizeof(marker));
    EXPECT_EQ(marker, ThreadsafeLinearAllocator::kLiveMarker);

    // The overflow label belongs to the manager and may already hold allocations, so the test
    // compares differences and not absolute counts.
    const int32_t overflowBefore = Allocator(kMemTempOverflow).AllocationCount();
    // The request is 31 bytes short of a block, yet with its header and rounding it is too large
    // to be served from one and goes to the overflow label.
    void* large = linear.Allocate(262144 - 16 - 15, 16);
    EXPECT_EQ(linear.OverflowCount(), 1u);
    EXPECT_EQ(Allocator(kMemTempOverflow).AllocationCount(), overflowBefore + 1);
    EXPECT_TRUE(linear.Owns(large));
    // Still the one block made for the first piece: an oversized request does not use up a further
    // block.
    EXPECT_EQ(linear.BlockCount(), 1u);

    linear.Deallocate(block);
    // The header stays readable after the release because the piece lies inside a block the
    // allocator keeps.
    std::memcpy(&marker, block - 4, sizeof(marker));
    EXPECT_EQ(marker, ThreadsafeLinearAllocator::kReleasedMarker);
    linear.Deallocate(large);
    EXPECT_EQ(linear.OverflowCount(), 0u);
    EXPECT_EQ(Allocator(kMemTempOverflow).AllocationCount(), overflowBefore);
    EXPECT_EQ(linear.UsedBytes(), 0u);
}

TEST_F(LinearAllocatorTest, EmptiedBlockIsReusedAndFullBlocksOverflowUntilOneEmpties)
{
    constexpr uint32_t kBlock = 4096;
    ThreadsafeLinearAllocator linear(kBlock, 2, "ALLOC_TEMP_JOB", Manager());
    std::vector<void*> first;
    // Allocates until a request no longer fits the first block. The loop makes no assumption about
    // how many pieces a block holds; the last one pushed is the one that opened the second block,
    // so it is taken out of the first block's list.
    while (linear.BlockCount() < 2)
        first.push_back(linear.Allocate(1000, 16));
    void* second = first.back();
    first.pop_back();
    EXPECT_EQ(linear.CurrentBlockIndex(), 1);

    // Fill the second block too: with both blocks full, requests overflow.
    std::vector<void*> secondFill;
    while (linear.OverflowCount() == 0)
        secondFill.push_back(linear.Allocate(1000, 16));
    // With no block able to take pieces there is no current one, which is reported as -1.
    EXPECT_EQ(linear.CurrentBlockIndex(), -1);
    // The loop stops right after the first overflow, so the last piece is the one outside the
    // blocks.
    void* overflowed = secondFill.back();
    secondFill.pop_back();
    // Two blocks of 4096 are reserved; the overflowed piece is not part of this figure.
    EXPECT_EQ(linear.ReservedBytes(), 2u * kBlock);

    // Releasing every piece of the first block makes it current again, from its start.
    for (void* block : first)
        linear.Deallocate(block);
    EXPECT_EQ(linear.CurrentBlockIndex(), 0);
    void* reused = linear.Allocate(1000, 16);
    EXPECT_EQ(reused, first.front());
    // The piece that overflowed earlier stays where it is until released, even though a block has
    // room again.
    EXPECT_EQ(linear.OverflowCount(), 1u);

    for (void* block : secondFill)
        linear.Deallocate(block);
    for (void* block : {second, overflowed, reused})
        linear.Deallocate(block);
    EXPECT_EQ(linear.UsedBytes(), 0u);
    EXPECT_EQ(linear.OverflowCount(), 0u);
}

TEST_F(LinearAllocatorTest, PiecesReleasedOnOtherThreadsKeepTheBlocksConsistent)
{
    ThreadsafeLinearAllocator linear(16384, 8, "ALLOC_TEMP_JOB", Manager());
    constexpr int kThreads = 4;
    constexpr int kRounds = 2000;
    // Sized before the threads start. Each producer touches just its own inner vector, so the
    // lists need no lock.
    std::vector<std::vector<unsigned char*>> produced(kThreads);
    std::atomic<int> corrupted{0};

    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t)
    {
        producers.emplace_back(
            [&, t]
            {
                for (int round = 0; round < kRounds; ++round)
                {
                    // Sizes run from 16 to 715 and change every round, so pieces of different
                    // lengths lie next to each other.
                    const size_t size = 16 + static_cast<size_t>((round * 37 + t) % 700);
                    auto* block = static_cast<unsigned char*>(linear.Allocate(size, 16));
                    // Fills with the thread number plus one, 1 to 4, so bytes written by a
                    // neighbouring thread are recognised.
                    std::memset(block, t + 1, size);
                    produced[t].push_back(block);
                    // Keeps up to 16 pieces live per thread and releases the oldest, which mixes
                    // releases with allocations in shared blocks.
                    if (produced[t].size() > 16)
                    {
                        unsigned char* oldest = produced[t].front();
                        produced[t].erase(produced[t].begin());
                        const size_t oldSize = linear.BlockSize(oldest);
                        for (size_t i = 0; i < oldSize; ++i)
                            corrupted += oldest[i] != t + 1;
                        linear.Deallocate(oldest);
                    }
                }
            });
    }
    for (std::thread& producer : producers)
        producer.join();
    EXPECT_EQ(corrupted.load(), 0);

    // Release the rest from threads other than the ones that allocated.
    std::vector<std::thread> consumers;
    // Consumer t takes the list of producer t + 1, with the last wrapping to producer 0. Each list
    // has one reader, and the producers were joined first, so again no lock is needed.
    for (int t = 0; t < kThreads; ++t)
    {
        consumers.emplace_back(
            [&, t]
            {
                for (unsigned char* block : produced[(t + 1) % kThreads])
                    linear.Deallocate(block);
            });
    }
    for (std::thread& consumer : consumers)
        consumer.join();
    EXPECT_EQ(linear.UsedBytes(), 0u);
    EXPECT_EQ(linear.OverflowCount(), 0u);
}

TEST_F(LinearAllocatorTest, ThreadsChunkStartsOverOnceItsPiecesAreReleasedHereOrElsewhere)
{
    ThreadsafeLinearAllocator linear(16384, 4, "ALLOC_TEMP_JOB", Manager());
    std::vector<void*> pieces;
    for (int i = 0; i < 6; ++i)
        pieces.push_back(linear.Allocate(64, 16));
    void* first = pieces.front();

    // Half released by this thread, half by another: only when both are done is the chunk empty.
    for (int i = 0; i < 3; ++i)
        linear.Deallocate(pieces[i]);
    // An address above the last piece shows that the three released pieces are not reused while
    // others in the chunk are live.
    void* whileHalfLive = linear.Allocate(64, 16);
    EXPECT_GT(whileHalfLive, pieces.back()) << "three pieces are still live";
    linear.Deallocate(whileHalfLive);
    // Joining at once makes the other thread's releases complete before this thread looks at the
    // counters.
    std::thread(
        [&]
        {
            for (int i = 3; i < 6; ++i)
                linear.Deallocate(pieces[i]);
        })
        .join();
    EXPECT_EQ(linear.UsedBytes(), 0u);

    void* again = linear.Allocate(64, 16);
    EXPECT_EQ(again, first) << "the emptied chunk is bumped from its start again";
    linear.Deallocate(again);
    EXPECT_EQ(linear.UsedBytes(), 0u);
}

TEST_F(LinearAllocatorTest, ThreadsThatEndLeaveTheirChunksForReuse)
{
    // Four blocks of four chunks: were a thread's chunk kept after it ends, 16 threads would take every
    // block and later requests would overflow.
    ThreadsafeLinearAllocator linear(16384, 4, "ALLOC_TEMP_JOB", Manager());
    void* outlived = nullptr;
    for (int round = 0; round < 100; ++round)
    {
        // The thread is joined within its own round, so the rounds run one after another, and
        // capturing the loop variable and the outlived pointer by reference is sound.
        std::thread(
            [&]
            {
                void* piece = linear.Allocate(100, 16);
                if (round == 0)
                    outlived = piece;
                else
                    linear.Deallocate(piece);
            })
            .join();
    }
    EXPECT_EQ(linear.OverflowCount(), 0u);
    EXPECT_GT(linear.UsedBytes(), 0u) << "the first thread's piece is still live";
    // Releases the piece long after its allocating thread has ended, so the release may not depend
    // on that thread's state.
    linear.Deallocate(outlived);
    EXPECT_EQ(linear.UsedBytes(), 0u);
    void* later = linear.Allocate(100, 16);
    EXPECT_EQ(linear.OverflowCount(), 0u);
    linear.Deallocate(later);
}

TEST_F(LinearAllocatorTest, ManyThreadsReleasingEachOthersPiecesKeepContentsAndCounts)
{
    ThreadsafeLinearAllocator linear(65536, 16, "ALLOC_TEMP_JOB", Manager());
    constexpr int kThreads = 8;
    constexpr int kRounds = 3000;
    // Each thread hands every other piece to its neighbour through a mailbox and releases the rest itself.
    struct Mailbox
    {
        Mutex mutex;
        std::vector<unsigned char*> pieces;
    };
    // Created at full size and not resized, since other threads lock these mailboxes in place.
    std::vector<Mailbox> mailboxes(kThreads);
    std::atomic<int> corrupted{0};
    std::atomic<int> finished{0};
    // The releasing thread does not know which value the owner wrote, so it compares every byte
    // with the first one. The check must come before the release, after which the bytes may be
    // reused.
    auto releaseChecked = [&](unsigned char* piece)
    {
        const size_t size = linear.BlockSize(piece);
        for (size_t i = 1; i < size; ++i)
            corrupted += piece[i] != piece[0];
        linear.Deallocate(piece);
    };
    auto drain = [&](Mailbox& box)
    {
        // Swapping the list out keeps the lock short: the neighbour can post again while these
        // pieces are checked and released outside it.
        std::vector<unsigned char*> taken;
        {
            ScopedMutexLock lock(box.mutex);
            taken.swap(box.pieces);
        }
        for (unsigned char* piece : taken)
            releaseChecked(piece);
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                std::vector<unsigned char*> own;
                for (int round = 0; round < kRounds; ++round)
                {
                    const size_t size = 8 + static_cast<size_t>((round * 53 + t * 11) % 900);
                    auto* piece =
                        static_cast<unsigned char*>(linear.Allocate(size, round % 3 == 0 ? 64 : 16));
                    std::memset(piece, (t * 31 + round) & 0xFF, size);
                    // Even rounds go to the neighbour and odd ones stay here. The piece is filled
                    // before it is posted, and the mailbox lock makes the content visible to the
                    // receiver.
                    if (round % 2 == 0)
                    {
                        ScopedMutexLock lock(mailboxes[(t + 1) % kThreads].mutex);
                        mailboxes[(t + 1) % kThreads].pieces.push_back(piece);
                    }
                    else
                        own.push_back(piece);
                    if (own.size() > 8)
                    {
                        releaseChecked(own.front());
                        own.erase(own.begin());
                    }
                    if (round % 16 == 0)
                        drain(mailboxes[t]);
                }
                for (unsigned char* piece : own)
                    releaseChecked(piece);
                // Counted after this thread's last post. Once the count reaches 8, no mailbox can
                // receive anything more.
                finished.fetch_add(1);
                while (finished.load() < kThreads)
                    drain(mailboxes[t]);
                // A neighbour may post between the last drain of the loop and the final count, so
                // one more pass is needed to leave nothing behind.
                drain(mailboxes[t]);
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(corrupted.load(), 0);
    EXPECT_EQ(linear.UsedBytes(), 0u);
    EXPECT_EQ(linear.OverflowCount(), 0u);
}
