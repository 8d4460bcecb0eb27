#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/AllocationOwnershipMap.h"
#include "Runtime/foundation/memory/DynamicHeapAllocator.h"
#include "Runtime/foundation/memory/IphoneNewLabelAllocator.h"
#include "Runtime/foundation/memory/LowLevelAllocator.h"
#include "Runtime/foundation/memory/OxlenDefaultAllocator.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/SanitizerRegionReports.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

using GeneralHeap = OxlenDefaultAllocator<LowLevelAllocator>;
using PooledHeap = DynamicHeapAllocator<LowLevelAllocator>;

TEST(GeneralHeap, AlignedBlockHasHeaderAndFilledPadding)
{
    GeneralHeap heap("ALLOC_TEST");
    auto* block = static_cast<unsigned char*>(heap.Allocate(24, 64));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 64, 0u);
    EXPECT_EQ(heap.BlockSize(block), 24u);
    EXPECT_TRUE(heap.Owns(block));

    uint64_t header = 0;
    std::memcpy(&header, block - 8, sizeof(header));
    EXPECT_EQ(header >> 1, 24u);
    if ((header & 1) != 0)
    {
        uint32_t padding = 0;
        std::memcpy(&padding, block - 12, sizeof(padding));
        ASSERT_GE(padding, 8u);
        for (uint32_t i = 0; i < padding - 4; ++i)
            EXPECT_EQ(block[-12 - static_cast<int>(i) - 1], 0xAA) << i;
    }
    EXPECT_EQ(heap.UsedBytes(), 24u);
    EXPECT_EQ(heap.ReservedBytes(), 24u + 23u);
    EXPECT_EQ(heap.AllocationCount(), 1);
    heap.Deallocate(block);
    EXPECT_FALSE(heap.Owns(block));
    EXPECT_EQ(heap.UsedBytes(), 0u);
    EXPECT_EQ(heap.PeakUsedBytes(), 24u);
}

TEST(GeneralHeap, ReleasingBlocksTakesTheirBookkeepingAndOwnership)
{
    GeneralHeap heap("ALLOC_TEST");
    void* first = heap.Allocate(16, 16);
    void* second = heap.Allocate(16, 16);
    // The second block may have added map tables: measure after both, so the check does not depend on
    // where malloc placed them.
    const size_t withBothBlocks = heap.BookkeepingBytes();
    heap.Deallocate(first);
    heap.Deallocate(second);
    EXPECT_LT(heap.BookkeepingBytes(), withBothBlocks - 23);
    EXPECT_FALSE(heap.Owns(first));
    EXPECT_FALSE(heap.Owns(second));
}

TEST(GeneralHeap, ReallocationKeepsDataAndAlignmentAndFailureKeepsTheBlock)
{
    GeneralHeap heap("ALLOC_TEST");
    auto* block = static_cast<unsigned char*>(heap.Allocate(40, 128));
    for (int i = 0; i < 40; ++i)
        block[i] = static_cast<unsigned char>(i + 1);
    for (size_t size : {100000u, 8u, 3000u})
    {
        auto* moved = static_cast<unsigned char*>(heap.Reallocate(block, size, 128));
        ASSERT_NE(moved, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(moved) % 128, 0u);
        EXPECT_EQ(heap.BlockSize(moved), size);
        EXPECT_TRUE(heap.Owns(moved));
        for (size_t i = 0; i < 8; ++i)
            EXPECT_EQ(moved[i], i + 1);
        block = moved;
    }
    EXPECT_EQ(heap.Reallocate(block, SIZE_MAX / 4, 16), nullptr);
    EXPECT_TRUE(heap.Owns(block));
    EXPECT_EQ(heap.UsedBytes(), 3000u);
    EXPECT_EQ(heap.AllocationCount(), 1);
    EXPECT_TRUE(heap.TryDeallocate(block));
    EXPECT_FALSE(heap.TryDeallocate(block));
}

TEST(GeneralHeap, ForeignAddressesAreNotOwnedAndClaimNoRegion)
{
    GeneralHeap heap("ALLOC_TEST");
    void* block = heap.Allocate(32, 16);
    const int regions = heap.RegionCount();
    int local = 0;
    void* foreign = std::malloc(32);
    for (uintptr_t address : {uintptr_t(0x1000), uintptr_t(0x0000123400000000), uintptr_t(0x00007ff000000010),
                              reinterpret_cast<uintptr_t>(&local), reinterpret_cast<uintptr_t>(foreign)})
        EXPECT_FALSE(heap.Owns(reinterpret_cast<void*>(address))) << std::hex << address;
    EXPECT_EQ(heap.RegionCount(), regions);
    std::free(foreign);
    heap.Deallocate(block);
}

// Blocks released on another thread than the one that allocated them: ownership ends at once, the
// statistics count the release, and the owner reuses the memory later; blocks of a thread that ended are
// still owned and can be released from any thread.
TEST(GeneralHeap, BlocksReleasedOnAnotherThreadAreNoLongerOwnedAndLeaveTheStatistics)
{
    GeneralHeap heap("ALLOC_TEST");
    constexpr int kBlocks = 200;
    std::vector<void*> mainBlocks;
    for (int i = 0; i < kBlocks; ++i)
        mainBlocks.push_back(heap.Allocate(8 + static_cast<size_t>(i % 50) * 16, 16));
    std::vector<void*> workerBlocks;
    std::thread worker(
        [&]
        {
            for (void* block : mainBlocks)
                EXPECT_TRUE(heap.TryDeallocate(block));
            for (void* block : mainBlocks)
                EXPECT_FALSE(heap.Owns(block));
            EXPECT_FALSE(heap.TryDeallocate(mainBlocks[0])) << "a second release finds no owner";
            for (int i = 0; i < kBlocks; ++i)
                workerBlocks.push_back(heap.Allocate(700 + static_cast<size_t>(i), 16));
        });
    worker.join();
    EXPECT_EQ(heap.UsedBytes(), size_t(kBlocks) * 700 + size_t(kBlocks) * (kBlocks - 1) / 2);
    EXPECT_EQ(heap.AllocationCount(), kBlocks);

    // The worker ended: its blocks stay owned until they are released here.
    for (void* block : workerBlocks)
        EXPECT_TRUE(heap.Owns(block));
    for (void* block : workerBlocks)
        EXPECT_TRUE(heap.TryDeallocate(block));
    for (void* block : workerBlocks)
        EXPECT_FALSE(heap.Owns(block));
    EXPECT_EQ(heap.UsedBytes(), 0u);
    EXPECT_EQ(heap.AllocationCount(), 0);
    EXPECT_EQ(heap.ReservedBytes(), 0u);

    // The main thread takes its returned blocks back and keeps allocating correctly.
    void* again = heap.Allocate(24, 16);
    EXPECT_TRUE(heap.Owns(again));
    EXPECT_EQ(heap.UsedBytes(), 24u);
    heap.Deallocate(again);
}

TEST(GeneralHeap, FreedSmallBlocksAreOwnedOnlyWhileHandedOut)
{
    // A small block freed by its thread waits in its page still recorded: it is not owned, a second
    // release of it is refused on any thread, and it is owned again once handed out. 32, 36 and 40 bytes
    // share a size class; 48 bytes is the next one.
    GeneralHeap heap("ALLOC_TEST");
    void* block = heap.Allocate(32, 16);
    heap.Deallocate(block);
    EXPECT_FALSE(heap.Owns(block));
    EXPECT_FALSE(heap.TryDeallocate(block));
    std::thread(
        [&]
        {
            EXPECT_FALSE(heap.Owns(block));
            EXPECT_FALSE(heap.TryDeallocate(block));
        })
        .join();
    EXPECT_EQ(heap.UsedBytes(), 0u);

    void* again = heap.Allocate(40, 16);
    ASSERT_EQ(again, block) << "the freed slot is reused";
    EXPECT_TRUE(heap.Owns(again));
    EXPECT_EQ(heap.BlockSize(again), 40u);
    EXPECT_EQ(heap.UsedBytes(), 40u);

    // Released on another thread, then taken back by the owner when its bin runs empty.
    std::thread([&] { EXPECT_TRUE(heap.TryDeallocate(again)); }).join();
    EXPECT_FALSE(heap.Owns(again));
    void* third = heap.Allocate(48, 16);
    EXPECT_TRUE(heap.Owns(third));
    EXPECT_FALSE(heap.Owns(again)) << "the returned block is free";
    EXPECT_EQ(heap.UsedBytes(), 48u);
    EXPECT_EQ(heap.AllocationCount(), 1);
    std::vector<void*> sameClass;
    while (sameClass.size() < 100000 && (sameClass.empty() || sameClass.back() != again))
        sameClass.push_back(heap.Allocate(36, 16));
    EXPECT_EQ(sameClass.back(), again) << "the returned block is reused";
    EXPECT_TRUE(heap.Owns(again));
    EXPECT_EQ(heap.UsedBytes(), 48u + 36u * sameClass.size());
    heap.Deallocate(third);
    for (void* each : sameClass)
        heap.Deallocate(each);
    EXPECT_EQ(heap.UsedBytes(), 0u);
    EXPECT_EQ(heap.AllocationCount(), 0);
}

// Several threads allocate and release at once, each releasing blocks of the others: at the quiet points
// the summed statistics are exact.
TEST(GeneralHeap, StatisticsSummedOverThreadsAreExactAtQuietPoints)
{
    GeneralHeap heap("ALLOC_TEST");
    constexpr int kThreads = 4;
    constexpr int kBlocks = 500;
    std::vector<std::vector<void*>> blocks(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                for (int i = 0; i < kBlocks; ++i)
                {
                    // A short-lived block of its own as well, released on the spot.
                    heap.Deallocate(heap.Allocate(64, 16));
                    blocks[t].push_back(heap.Allocate(static_cast<size_t>(t + 1) * 10, t == 3 ? 64 : 16));
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    threads.clear();
    EXPECT_EQ(heap.UsedBytes(), size_t(kBlocks) * (10 + 20 + 30 + 40));
    EXPECT_EQ(heap.AllocationCount(), kThreads * kBlocks);
    EXPECT_EQ(heap.ReservedBytes(), heap.UsedBytes() + size_t(kThreads * kBlocks) * 23);
    EXPECT_GE(heap.PeakUsedBytes(), heap.UsedBytes());

    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                for (void* block : blocks[(t + 1) % kThreads])
                {
                    EXPECT_TRUE(heap.Owns(block));
                    EXPECT_TRUE(heap.TryDeallocate(block));
                    heap.Deallocate(heap.Allocate(32, 16));
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(heap.UsedBytes(), 0u);
    EXPECT_EQ(heap.AllocationCount(), 0);
    for (const std::vector<void*>& list : blocks)
        for (void* block : list)
            EXPECT_FALSE(heap.Owns(block));
}

// Small blocks of every class, several full pages of the larger ones, released on another thread: those of
// a thread that still runs come back to it (the full pages as well as the page it allocates from), those of a
// thread that ended empty its pages, so that the next thread serves the same sizes from those pages only.
TEST(GeneralHeap, SmallBlocksReleasedElsewhereComeBackToTheirPagesWhileTheThreadRunsAndAfterItEnded)
{
    GeneralHeap heap("ALLOC_TEST");
    constexpr size_t kBlocks = 6000;
    auto allocate = [&](std::vector<void*>& blocks)
    {
        for (size_t i = 0; i < kBlocks; ++i)
            blocks.push_back(heap.Allocate(1 + (i * 16) % HeapShard::kMaxSmallSize, 16));
    };
    auto pagesOf = [](const std::vector<void*>& blocks)
    {
        std::set<uintptr_t> pages;
        for (void* block : blocks)
            pages.insert(reinterpret_cast<uintptr_t>(block) & ~(uintptr_t(SmallPage::kSize) - 1));
        return pages;
    };
    auto releaseElsewhere = [&](const std::vector<void*>& blocks)
    {
        std::thread(
            [&]
            {
                for (void* block : blocks)
                    EXPECT_TRUE(heap.TryDeallocate(block));
            })
            .join();
    };

    // A running thread: here. Released on another thread, the blocks come back and serve again, so
    // allocating the same sizes takes no new page.
    std::vector<void*> mine;
    allocate(mine);
    const std::set<uintptr_t> myPages = pagesOf(mine);
    releaseElsewhere(mine);
    EXPECT_EQ(heap.UsedBytes(), 0u);
    std::vector<void*> again;
    allocate(again);
    for (uintptr_t page : pagesOf(again))
        EXPECT_TRUE(myPages.count(page) != 0) << std::hex << page;
    for (void* block : again)
        heap.Deallocate(block);

    // A thread that ended: its blocks released here, then a new thread allocating the same sizes.
    std::vector<void*> ended;
    std::thread([&] { allocate(ended); }).join();
    const std::set<uintptr_t> endedPages = pagesOf(ended);
    for (void* block : ended)
        EXPECT_TRUE(heap.TryDeallocate(block));
    for (void* block : ended)
        EXPECT_FALSE(heap.Owns(block));
    EXPECT_EQ(heap.UsedBytes(), 0u);
    EXPECT_EQ(heap.AllocationCount(), 0);
    std::vector<void*> next;
    std::thread(
        [&]
        {
            allocate(next);
            for (uintptr_t page : pagesOf(next))
                EXPECT_TRUE(endedPages.count(page) != 0) << std::hex << page;
            for (void* block : next)
                heap.Deallocate(block);
        })
        .join();
    EXPECT_EQ(heap.UsedBytes(), 0u);
}

namespace
{
// Made before the thread's first use of the heap, so it ends after the heap's own per-thread state was
// made: its destructor runs among the thread's last ones (as static objects released at exit do).
struct ReleasedAtThreadEnd
{
    GeneralHeap* heap = nullptr;
    void* block = nullptr;
    ~ReleasedAtThreadEnd()
    {
        if (heap == nullptr)
            return;
        heap->Deallocate(block);
        heap->Deallocate(heap->Allocate(48, 16));
    }
};
} // namespace

TEST(GeneralHeap, AThreadsLastDestructorsStillUseItsShardWhichIsThenGivenUp)
{
    GeneralHeap heap("ALLOC_TEST");
    uintptr_t segment = 0;
    std::thread(
        [&]
        {
            static thread_local ReleasedAtThreadEnd held;
            held.heap = &heap;
            held.block = heap.Allocate(32, 16);
            segment = reinterpret_cast<uintptr_t>(held.block) >> 22;
        })
        .join();
    EXPECT_EQ(heap.UsedBytes(), 0u);
    EXPECT_EQ(heap.AllocationCount(), 0);

    // The ended thread's shard was given up after those destructors: the next thread adopts it.
    std::thread(
        [&]
        {
            void* block = heap.Allocate(32, 16);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(block) >> 22, segment);
            heap.Deallocate(block);
        })
        .join();
}

// Addresses inside a small block, or between its slot and the next, are not blocks: they are neither
// owned nor released, and the block around them stays intact.
TEST(GeneralHeap, AddressesInsideSmallBlocksAreNeitherOwnedNorReleased)
{
    GeneralHeap heap("ALLOC_TEST");
    auto* block = static_cast<unsigned char*>(heap.Allocate(100, 16));
    auto* next = static_cast<unsigned char*>(heap.Allocate(100, 16));
    std::memset(block, 0x5A, 100);
    for (ptrdiff_t offset : {-16, -8, 1, 8, 16, 48, 96, 112})
    {
        unsigned char* inside = block + offset;
        if (inside == next)
            continue;
        EXPECT_FALSE(heap.Owns(inside)) << offset;
        EXPECT_FALSE(heap.TryDeallocate(inside)) << offset;
        std::thread([&] { EXPECT_FALSE(heap.TryDeallocate(inside)) << offset; }).join();
    }
    EXPECT_TRUE(heap.Owns(block));
    EXPECT_TRUE(heap.Owns(next));
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(block[i], 0x5A) << i;
    EXPECT_EQ(heap.AllocationCount(), 2);
    heap.Deallocate(block);
    heap.Deallocate(next);
    EXPECT_EQ(heap.UsedBytes(), 0u);
}

// Enough small blocks of every class to fill many pages, released in a scattered order, a third of them
// on another thread: pages that empty serve other classes afterwards, and no block is handed out twice.
TEST(GeneralHeap, SmallBlocksOverManyPagesAreReusedAcrossClassesWithoutOverlap)
{
    GeneralHeap heap("ALLOC_TEST");
    struct Placed
    {
        unsigned char* block;
        size_t size;
    };
    auto fill = [&](std::vector<Placed>& placed, size_t count, size_t step)
    {
        for (size_t i = 0; i < count; ++i)
        {
            const size_t size = 1 + (i * step) % HeapShard::kMaxSmallSize;
            auto* block = static_cast<unsigned char*>(heap.Allocate(size, 16));
            ASSERT_NE(block, nullptr);
            ASSERT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
            std::memset(block, static_cast<int>(i & 0xFF), size);
            placed.push_back({block, size});
        }
    };
    auto intact = [](const std::vector<Placed>& placed)
    {
        for (size_t i = 0; i < placed.size(); ++i)
            for (size_t byte = 0; byte < placed[i].size; ++byte)
                if (placed[i].block[byte] != static_cast<unsigned char>(i & 0xFF))
                    return false;
        return true;
    };

    std::vector<Placed> first;
    fill(first, 30000, 37);
    ASSERT_TRUE(intact(first));
    std::vector<void*> elsewhere;
    for (size_t i = 0; i < first.size(); ++i)
    {
        const size_t index = (i * 7919) % first.size();
        if (index % 3 == 0)
            elsewhere.push_back(first[index].block);
        else
            heap.Deallocate(first[index].block);
    }
    std::thread(
        [&]
        {
            for (void* block : elsewhere)
                EXPECT_TRUE(heap.TryDeallocate(block));
        })
        .join();
    for (const Placed& placed : first)
        EXPECT_FALSE(heap.Owns(placed.block));
    EXPECT_EQ(heap.UsedBytes(), 0u);
    EXPECT_EQ(heap.AllocationCount(), 0);

    // Other sizes now: the emptied pages and the returned blocks serve them.
    std::vector<Placed> second;
    fill(second, 30000, 101);
    EXPECT_TRUE(intact(second));
    size_t expected = 0;
    for (const Placed& placed : second)
    {
        EXPECT_TRUE(heap.Owns(placed.block));
        expected += placed.size;
    }
    EXPECT_EQ(heap.UsedBytes(), expected);
    for (const Placed& placed : second)
        heap.Deallocate(placed.block);
    EXPECT_EQ(heap.UsedBytes(), 0u);
}

namespace
{
// The resident 4 KB pages among those the blocks lie in.
size_t ResidentPagesOf(const std::vector<void*>& blocks)
{
    const uintptr_t pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    std::set<uintptr_t> pages;
    for (void* block : blocks)
        pages.insert(reinterpret_cast<uintptr_t>(block) & ~(pageSize - 1));
    size_t resident = 0;
    for (uintptr_t page : pages)
    {
        unsigned char state = 0;
        if (mincore(reinterpret_cast<void*>(page), pageSize, &state) == 0 && (state & 1) != 0)
            ++resident;
    }
    return resident;
}
} // namespace

// Emptied pages keep their memory (so that a load after an unload touches no fresh memory) up to the bound;
// releasing them, from any thread, gives all but a few back to the system, and they serve again afterwards.
TEST(GeneralHeap, EmptiedPagesKeepTheirMemoryUpToTheBoundUntilReleased)
{
    GeneralHeap heap("ALLOC_TEST");
    constexpr size_t kPages = HeapShard::kRetainedEmptyPages + 64;
    const size_t blocksPerPage = SmallPage::kSize / HeapShard::SlotSizeOf(HeapShard::ClassOf(512));
    std::vector<void*> blocks;
    auto fill = [&](size_t pages)
    {
        for (size_t i = 0; i < pages * blocksPerPage; ++i)
        {
            blocks.push_back(heap.Allocate(512, 16));
            ASSERT_NE(blocks.back(), nullptr);
            std::memset(blocks.back(), 0x5A, 512);
        }
    };
    fill(kPages);
    HeapShard* shard = heap.ThisThreadShardIfAttached();
    ASSERT_NE(shard, nullptr);
    EXPECT_EQ(shard->CommittedEmptyPages(), 0u);
    for (void* block : blocks)
        heap.Deallocate(block);
    EXPECT_EQ(shard->CommittedEmptyPages(), HeapShard::kRetainedEmptyPages);
    EXPECT_EQ(heap.RetainedPageBytes(), size_t(HeapShard::kRetainedEmptyPages) * SmallPage::kSize);
    const size_t pagesPerSmallPage = SmallPage::kSize / static_cast<size_t>(sysconf(_SC_PAGESIZE));
    EXPECT_GE(ResidentPagesOf(blocks), HeapShard::kRetainedEmptyPages * pagesPerSmallPage);

    std::thread([&] { heap.ReleaseRetainedPages(); }).join();
    EXPECT_EQ(shard->CommittedEmptyPages(), HeapShard::kKeptEmptyPages);
    EXPECT_EQ(heap.RetainedPageBytes(), size_t(HeapShard::kKeptEmptyPages) * SmallPage::kSize);
    // The kept pages, the bin's page and the segments' record pages may stay resident.
    EXPECT_LE(ResidentPagesOf(blocks), (HeapShard::kKeptEmptyPages + 1) * pagesPerSmallPage + 64);

    // The pages serve again: the kept ones first, then those given back.
    blocks.clear();
    fill(2 * HeapShard::kKeptEmptyPages);
    EXPECT_EQ(shard->CommittedEmptyPages(), 0u);
    EXPECT_EQ(heap.UsedBytes(), blocks.size() * 512);
    for (void* block : blocks)
        heap.Deallocate(block);
    EXPECT_EQ(heap.UsedBytes(), 0u);
}

namespace
{
// The console texts written while a RegionReportCounter lives, and how many of them are the region report:
// the test captures leave that report out in a sanitizer build, so the ownership map's own tests count it
// through a console hook of their own.
struct RegionReportCounter
{
    RegionReportCounter() { texts = regionReports = 0; }

    static int Count(int32_t, const char* format, va_list arguments)
    {
        char text[256];
        std::vsnprintf(text, sizeof(text), format, arguments);
        ++texts;
        regionReports += std::strstr(text, kRegionBeyondTableReport) != nullptr ? 1 : 0;
        return 0;
    }

    static inline int texts = 0;
    static inline int regionReports = 0;
    ScopedService<ConsoleLogHook> installed{&RegionReportCounter::Count};
};
} // namespace

TEST(OwnershipMap, AddressesInMoreRegionsThanTheTableHoldsStayCorrect)
{
    RegionReportCounter console;
    AllocationOwnershipMap map;
    size_t bookkeeping = 0;
    std::vector<const void*> blocks;
    for (uintptr_t region = 0; region < 8; ++region)
        blocks.push_back(reinterpret_cast<const void*>((region << 32) | 0x12345670));
    for (const void* block : blocks)
        ASSERT_TRUE(map.Mark(block, bookkeeping));
    EXPECT_EQ(map.RegionCount(), 8);
    EXPECT_EQ(console.texts, 0) << "nothing is reported while recording";
    // Region 0 and four more fit the table; the sixth, seventh and eighth are reported, once each.
    AllocationOwnershipMap::ReportRegionsBeyondTable(map.TakeUnreportedRegions());
    EXPECT_EQ(map.TakeUnreportedRegions(), 0);
    EXPECT_EQ(console.regionReports, 3);
    EXPECT_EQ(console.texts, 3);

    for (const void* block : blocks)
    {
        EXPECT_TRUE(map.Contains(block));
        EXPECT_FALSE(map.Contains(static_cast<const char*>(block) + 16));
    }
    EXPECT_FALSE(map.Contains(reinterpret_cast<const void*>(uintptr_t(99) << 32 | 0x12345670)));
    for (const void* block : blocks)
        EXPECT_TRUE(map.Clear(block, bookkeeping));
    for (const void* block : blocks)
        EXPECT_FALSE(map.Contains(block));
    EXPECT_FALSE(map.Clear(blocks[0], bookkeeping));
}

// A sanitizer build reports regions wherever its allocator lands; the test captures of such a build leave the
// report out, so that a test reading every text or counting its reports meets only its own. Elsewhere the
// report is a text like any other.
TEST(OwnershipMap, TheCapturesOfASanitizerBuildLeaveOutTheRegionReport)
{
    std::vector<std::string> expected{"own report"};
    if (!kSanitizerPlacesBlocksBeyondTheTable)
        expected.insert(expected.begin(), kRegionBeyondTableReport);
    {
        ReportCapture reports;
        AllocationOwnershipMap::ReportRegionsBeyondTable(1);
        ReportStringAtLine("own report", kReportError, 7);
        reports.ExpectTexts(testing::ElementsAreArray(expected));
        EXPECT_EQ(reports.Console().Contains(kRegionBeyondTableReport),
                  !kSanitizerPlacesBlocksBeyondTheTable);
    }
    {
        ConsoleCapture console;
        AllocationOwnershipMap::ReportRegionsBeyondTable(1);
        ReportStringAtLine("own report", kReportError, 7);
        const std::vector<ConsoleCapture::Line> lines = console.Texts();
        ASSERT_EQ(lines.size(), expected.size());
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].text.rfind(expected[i], 0), 0u) << lines[i].text;
    }
}

TEST(PooledHeap, LargeRequestIsADirectBlockAndReleasingItRestoresReservedBytes)
{
    PooledHeap heap(1024 * 1024, 0, true, "ALLOC_TEST");
    void* small = heap.Allocate(100, 16);
    const size_t reserved = heap.ReservedBytes();
    EXPECT_EQ(reserved, 1024u * 1024u);

    void* large = heap.Allocate(2 * 1024 * 1024, 16);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(large) % 16, 0u);
    EXPECT_EQ(heap.PoolCount(), 1);
    EXPECT_EQ(heap.BlockSize(large), 2u * 1024 * 1024);
    EXPECT_EQ(heap.ReservedBytes(), reserved + 2 * 1024 * 1024);
    EXPECT_TRUE(heap.Owns(large));
    EXPECT_TRUE(heap.TryDeallocate(large));
    EXPECT_EQ(heap.ReservedBytes(), reserved);
    EXPECT_FALSE(heap.TryDeallocate(large));

    EXPECT_TRUE(heap.CheckIntegrity());
    heap.Deallocate(small);
    // The pool emptied and went back to the system.
    EXPECT_EQ(heap.PoolCount(), 0);
    EXPECT_EQ(heap.ReservedBytes(), 0u);
    EXPECT_EQ(heap.UsedBytes(), 0u);
}

TEST(PooledHeap, RequestOfAQuarterPoolIsNotTriedAgainstOlderPools)
{
    constexpr size_t kPool = 1024 * 1024;
    PooledHeap heap(kPool, 0, true, "ALLOC_TEST");
    constexpr size_t kPiece = 240 * 1024;
    std::vector<void*> older;
    while (heap.PoolCount() < 2)
        older.push_back(heap.Allocate(kPiece, 16));
    // Fill the newest pool too, then make room in the oldest one.
    void* newest = older.back();
    older.pop_back();
    std::vector<void*> filling;
    for (int i = 0; i < 3; ++i)
        filling.push_back(heap.Allocate(kPiece, 16));
    ASSERT_EQ(heap.PoolCount(), 2);
    heap.Deallocate(older.back());
    older.pop_back();

    const size_t reserved = heap.ReservedBytes();
    void* quarter = heap.Allocate(kPool / 4, 16);
    EXPECT_EQ(heap.ReservedBytes(), reserved + kPool / 4) << "served as a direct block";
    void* belowQuarter = heap.Allocate(kPool / 4 - 16, 16);
    EXPECT_EQ(heap.ReservedBytes(), reserved + kPool / 4) << "served by the older pool";
    EXPECT_EQ(heap.PoolCount(), 2);
    EXPECT_TRUE(heap.CheckIntegrity());

    for (void* block : older)
        heap.Deallocate(block);
    for (void* block : filling)
        heap.Deallocate(block);
    for (void* block : {newest, quarter, belowQuarter})
        heap.Deallocate(block);
    EXPECT_EQ(heap.ReservedBytes(), 0u);
    EXPECT_EQ(heap.AllocationCount(), 0);
}

TEST(PooledHeap, ReallocationGrowsInPoolAndMovesOutWhenTooLarge)
{
    PooledHeap heap(1024 * 1024, 0, true, "ALLOC_TEST");
    auto* block = static_cast<unsigned char*>(heap.Allocate(64, 16));
    std::memset(block, 9, 64);
    auto* grown = static_cast<unsigned char*>(heap.Reallocate(block, 4096, 16));
    EXPECT_EQ(grown, block);
    EXPECT_GE(heap.UsedBytes(), 4096u);
    auto* direct = static_cast<unsigned char*>(heap.Reallocate(grown, 3 * 1024 * 1024, 64));
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(direct) % 64, 0u);
    EXPECT_EQ(direct[63], 9);
    EXPECT_EQ(heap.PoolCount(), 0);
    EXPECT_EQ(heap.Reallocate(direct, 0, 16), nullptr);
    EXPECT_EQ(heap.AllocationCount(), 0);
    EXPECT_EQ(heap.ReservedBytes(), 0u);
}

TEST(NewDeleteAllocator, OwnsOnlyItsOwnBlocks)
{
    IphoneNewLabelAllocator allocator;
    void* block = allocator.Allocate(100, 16);
    void* foreign = std::malloc(100);
    int local = 0;
    EXPECT_TRUE(allocator.Owns(block));
    EXPECT_GE(allocator.BlockSize(block), 100u);
    EXPECT_FALSE(allocator.Owns(foreign));
    EXPECT_FALSE(allocator.Owns(&local));
    EXPECT_FALSE(allocator.Owns(nullptr));
    EXPECT_FALSE(allocator.TryDeallocate(foreign));

    std::memset(block, 5, 100);
    void* moved = allocator.Reallocate(block, 5000, 64);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(moved) % 64, 0u);
    EXPECT_EQ(static_cast<unsigned char*>(moved)[99], 5);
    EXPECT_TRUE(allocator.Owns(moved));
    EXPECT_TRUE(allocator.TryDeallocate(moved));
    EXPECT_FALSE(allocator.Owns(moved));
    EXPECT_EQ(allocator.UsedBytes(), 0u);
    std::free(foreign);
}
