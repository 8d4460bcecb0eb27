/*
 * Drives a memory manager through its life: inactive, when the fallback heap serves every label;
 * active, when labels lead to named allocators; and torn down, when they lead to the fallback
 * again. Tests allocate by label, ask FindOwningAllocator who holds the block, and use counts or
 * used bytes to see that a release reached that owner. AttachThread on the main thread activates a
 * manager and DetachThread there tears it down, while other threads attach and detach only
 * themselves. The thread's stack sits in a thread-local slot that managers share, so one manager
 * must be detached before another attaches on the same thread.
 */
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/memory/StackAllocator.h"
#include "Runtime/foundation/memory/TLSAllocator.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "support/ActiveMemoryManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define OXLEN_TESTS_UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test is nested because a preprocessor without __has_feature could not parse the
// call, even behind a defined() in the same condition.
#define OXLEN_TESTS_UNDER_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(OXLEN_TESTS_UNDER_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#endif

namespace
{
// Far more than an address space can supply, yet low enough that adding a header or rounding up
// for alignment does not wrap around to a small size.
constexpr size_t kImpossibleSize = SIZE_MAX / 4;
}

// The result is a multiple of 16 but not always a power of two: 33 gives 48 and 100 gives 112.
// Zero gives 16, not 0.
TEST(MemoryManagerAlignment, RoundsUpToMultiplesOf16)
{
    const uint32_t cases[][2] = {{0, 16},  {1, 16},  {8, 16},  {16, 16}, {17, 32},
                                 {32, 32}, {33, 48}, {48, 48}, {64, 64}, {100, 112}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundAlignment(c[0]), c[1]) << c[0];
}

TEST(MemoryManagerInactive, EveryLabelIsServedByTheFallbackHeap)
{
    // No thread attaches, so the manager stays inactive for the whole test, and even the temporary
    // labels get ordinary heap blocks.
    MemoryManager manager;
    EXPECT_FALSE(manager.IsActive());
    for (MemoryLabel label : {kMemDefault, kMemNewDelete, kMemBaseObject, kMemTempAlloc, kMemTempJobAlloc})
    {
        void* block = manager.Allocate(40, 16, label, 0, "", __LINE__);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(manager.FindOwningAllocator(block), manager.FallbackHeap()) << label;
        manager.Deallocate(block, label);
    }
    EXPECT_EQ(manager.FallbackHeap()->AllocationCount(), 0);
    EXPECT_EQ(std::string(manager.FallbackHeap()->GetName()), "ALLOC_FALLBACK");
}

using MemoryManagerActive = ActiveMemoryManagerTest;

// Compares allocators by name, since a label's allocator is reached only through the manager.
// Several labels may share one allocator, as the geometry and texture labels do.
TEST_F(MemoryManagerActive, RoutesLabelsToTheDefaultAllocators)
{
    struct Route
    {
        MemoryLabel label;
        const char* allocator;
    };
    const Route routes[] = {
        {kMemDefault, "ALLOC_DEFAULT"},         {kMemString, "ALLOC_DEFAULT"},
        {kMemSketchUp, "ALLOC_DEFAULT"},        {kMemTempOverflow, "ALLOC_DEFAULT"},
        {kMemNewDelete, "IOS new_delete"},      {kMemBaseObject, "ALLOC_GAMEOBJECT"},
        {kMemTempAlloc, "ALLOC_TEMP_THREAD"},   {kMemTempJobAlloc, "ALLOC_TEMP_JOB"},
        {kMemDynamicGeometry, "ALLOC_GFX"},     {kMemVertexData, "ALLOC_GFX"},
        {kMemImmediateGeometry, "ALLOC_GFX"},   {kMemGeometry, "ALLOC_GFX"},
        {kMemBatchedGeometry, "ALLOC_GFX"},     {kMemTexture, "ALLOC_GFX"},
        {kMemParticles, "ALLOC_DEFAULT"},       {kMemProfiler, "ALLOC_PROFILER"},
        {kMemMemoryProfiler, "ALLOC_PROFILER"}, {kMemMemoryProfilerString, "ALLOC_PROFILER"},
    };
    for (const Route& route : routes)
        EXPECT_EQ(std::string(Allocator(route.label).GetName()), route.allocator) << route.label;

    for (MemoryLabel label = 0; label < kMemLabelCount; ++label)
    {
        // These three labels carry the temporary flag, including kMemTempOverflow, although that
        // one is routed to the default heap.
        const bool temporary =
            label == kMemTempAlloc || label == kMemTempJobAlloc || label == kMemTempOverflow;
        EXPECT_EQ(Manager().LabelFlags(label), temporary ? MemoryManager::kTemporaryLabelFlag : 0u) << label;
    }

    // The order is part of the expectation. The per-thread stack allocator is not in this list
    // even though a label leads to it, and neither is the fallback heap.
    std::vector<std::string> listed;
    for (int index = 0; index < Manager().AllocatorCount(); ++index)
        listed.push_back(Manager().AllocatorAt(index)->GetName());
    EXPECT_EQ(listed, (std::vector<std::string>{"ALLOC_DEFAULT", "ALLOC_TEMP_JOB", "IOS new_delete",
                                                "ALLOC_GAMEOBJECT", "ALLOC_GFX", "ALLOC_PROFILER"}));
    // kMemLabelCount is the first value past the valid labels, and looking it up gives null.
    EXPECT_EQ(Manager().AllocatorForLabel(kMemLabelCount), nullptr);
}

TEST_F(MemoryManagerActive, ServesEveryAlignmentRoundedAndSizeZeroAsOneByte)
{
    for (uint32_t alignment : {0u, 1u, 17u, 48u, 64u, 4096u})
    {
        for (MemoryLabel label : {kMemDefault, kMemNewDelete, kMemTempAlloc, kMemTempJobAlloc})
        {
            void* block = Manager().Allocate(24, alignment, label, 0, "", __LINE__);
            ASSERT_NE(block, nullptr);
            const uint32_t rounded = RoundAlignment(alignment);
            // Keeps only the lowest set bit, the largest power of two that divides the alignment.
            // For 48 that is 16, so such a block is checked for 16 only; for 17, rounded to 32, it
            // is 32.
            const uint32_t powerOfTwoFactor = rounded & (0u - rounded);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % powerOfTwoFactor, 0u) << alignment << " " << label;
            Manager().Deallocate(block, label);
        }
    }
    // A request for zero bytes still yields a real block, which has to be released like any other.
    void* empty = Manager().Allocate(0, 16, kMemDefault, 0, "", __LINE__);
    EXPECT_EQ(Allocator(kMemDefault).BlockSize(empty), 1u);
    Manager().Deallocate(empty, kMemDefault);
}

TEST_F(MemoryManagerActive, BlockReleasedUnderAnotherLabelIsReleasedByItsOwner)
{
    // The main thread's stack allocator object lives in the default heap.
    const int32_t defaultBlocks = Allocator(kMemDefault).AllocationCount();
    BaseAllocator& gameObjects = Allocator(kMemBaseObject);
    BaseAllocator& graphics = Allocator(kMemTexture);
    void* object = Manager().Allocate(64, 16, kMemBaseObject, 0, "", __LINE__);
    void* texture = Manager().Allocate(64, 16, kMemTexture, 0, "", __LINE__);
    void* job = Manager().Allocate(64, 16, kMemTempJobAlloc, 0, "", __LINE__);
    EXPECT_EQ(OwnerName(object), "ALLOC_GAMEOBJECT");
    EXPECT_EQ(OwnerName(texture), "ALLOC_GFX");
    EXPECT_EQ(OwnerName(job), "ALLOC_TEMP_JOB");
    EXPECT_EQ(gameObjects.AllocationCount(), 1);

    // Each label passed here leads to a different allocator than the one that made the block. The
    // release has to go by the pointer, or the counts below would not return to their starting
    // values.
    Manager().Deallocate(object, kMemDefault);
    Manager().Deallocate(texture, kMemNewDelete);
    Manager().Deallocate(job, kMemString);
    EXPECT_EQ(gameObjects.AllocationCount(), 0);
    EXPECT_EQ(graphics.AllocationCount(), 0);
    // For the job allocator the check is on used bytes, which must be back at 0.
    EXPECT_EQ(Allocator(kMemTempJobAlloc).UsedBytes(), 0u);
    EXPECT_EQ(Allocator(kMemDefault).AllocationCount(), defaultBlocks);
}

TEST_F(MemoryManagerActive, ReallocationIntoAnotherAllocatorCopiesTheSmallerSizeAndReleasesTheOld)
{
    const int32_t defaultBlocks = Allocator(kMemDefault).AllocationCount();
    auto* bytes = static_cast<unsigned char*>(Manager().Allocate(64, 16, kMemDefault, 0, "", __LINE__));
    for (int i = 0; i < 64; ++i)
        bytes[i] = static_cast<unsigned char>(i);

    // The label asks for another allocator, so the block cannot be resized in place: 32 of the 64
    // bytes are copied and the old block is released.
    auto* shrunk =
        static_cast<unsigned char*>(Manager().Reallocate(bytes, 32, 16, kMemBaseObject, 0, "", __LINE__));
    ASSERT_NE(shrunk, nullptr);
    EXPECT_EQ(OwnerName(shrunk), "ALLOC_GAMEOBJECT");
    EXPECT_EQ(Allocator(kMemBaseObject).BlockSize(shrunk), 32u);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(shrunk[i], i);
    EXPECT_EQ(Allocator(kMemDefault).AllocationCount(), defaultBlocks);

    auto* grown =
        static_cast<unsigned char*>(Manager().Reallocate(shrunk, 4000, 16, kMemTexture, 0, "", __LINE__));
    EXPECT_EQ(OwnerName(grown), "ALLOC_GFX");
    // Growing from 32 to 4000 bytes copies the old 32, so index 31 is the last byte with a known
    // value.
    EXPECT_EQ(grown[31], 31);
    EXPECT_EQ(Allocator(kMemBaseObject).AllocationCount(), 0);

    // A failed move leaves the old block valid.
    EXPECT_EQ(Manager().Reallocate(grown, kImpossibleSize, 16, kMemBaseObject,
                                   kAllocateOptionReturnNullIfOutOfMemory, "", __LINE__),
              nullptr);
    EXPECT_EQ(grown[31], 31);
    // Reallocating to size 0 releases the block and returns null. Here null means success, unlike
    // in the failed move before it.
    EXPECT_EQ(Manager().Reallocate(grown, 0, 16, kMemTexture, 0, "", __LINE__), nullptr);
    EXPECT_EQ(Allocator(kMemTexture).AllocationCount(), 0);
}

TEST_F(MemoryManagerActive, TemporaryReallocationFallsBackToTheDefaultLabel)
{
    const int32_t defaultBlocks = Allocator(kMemDefault).AllocationCount();
    void* temporary = Manager().Allocate(100, 16, kMemTempAlloc, 0, "", __LINE__);
    // Fills the whole block, so that byte 99, the last one, shows after the move that all 100
    // bytes were copied.
    std::memset(temporary, 3, 100);
    // Larger than the thread's stack: the stack overflows into the job allocator, which is still temporary.
    void* moved = Manager().Reallocate(temporary, 2 * MemoryManager::kMainThreadStackSize, 16, kMemTempAlloc,
                                       0, "", __LINE__);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(static_cast<unsigned char*>(moved)[99], 3);
    EXPECT_EQ(OwnerName(moved), "ALLOC_TEMP_JOB");
    Manager().Deallocate(moved, kMemTempAlloc);
    EXPECT_EQ(Allocator(kMemDefault).AllocationCount(), defaultBlocks);
}

TEST_F(MemoryManagerActive, TemporaryRequestOfAThreadWithoutStackIsServedByTheDefaultHeap)
{
    const int32_t defaultBlocks = Allocator(kMemDefault).AllocationCount();
    // The name is copied out as a string because the block is already released when the main
    // thread looks at it.
    std::string owner;
    // This thread never calls AttachThread, so it has no stack of its own to serve the temporary
    // label.
    std::thread unattached(
        [&]
        {
            void* block = Manager().Allocate(128, 16, kMemTempAlloc, 0, "", __LINE__);
            owner = OwnerName(block);
            Manager().Deallocate(block, kMemTempAlloc);
        });
    unattached.join();
    EXPECT_EQ(owner, "ALLOC_DEFAULT");
    EXPECT_EQ(Allocator(kMemDefault).AllocationCount(), defaultBlocks);

    // The same label on the attached main thread is served by its stack, so the choice depends on
    // the calling thread.
    void* onMainThread = Manager().Allocate(128, 16, kMemTempAlloc, 0, "", __LINE__);
    EXPECT_EQ(OwnerName(onMainThread), "ALLOC_TEMP_THREAD");
    Manager().Deallocate(onMainThread, kMemTempAlloc);
}

TEST_F(MemoryManagerActive, OutOfMemoryReportNamesTheLabelAndListsEveryAllocator)
{
    ConsoleCapture console;
    // The alignment of 17 appears in the report as 32, the rounded value, and 77 is the line
    // number the report must repeat.
    EXPECT_EQ(Manager().Allocate(kImpossibleSize, 17, kMemTexture, 0, "", 77), nullptr);

    const std::string expectedStart = "Could not allocate memory: System out of memory!\n"
                                      "Trying to allocate: " +
                                      std::to_string(kImpossibleSize) +
                                      "B with 32 alignment. MemoryLabel: Texture\n"
                                      "Allocation happend at: Line:77 in \n"
                                      "Memory overview\n\n"
                                      "[ ALLOC_DEFAULT ] used: ";
    ASSERT_FALSE(console.Texts().empty());
    const std::string printed = console.Texts()[0].text;
    // Compares only the beginning, since the used byte count that follows it is not fixed.
    EXPECT_EQ(printed.substr(0, expectedStart.size()), expectedStart);
    // Counts the overview entries by their opening bracket and space. The search resumes one
    // character further on, so an entry is not counted twice.
    size_t overviewLines = 0;
    for (size_t at = printed.find("[ "); at != std::string::npos; at = printed.find("[ ", at + 1))
        ++overviewLines;
    EXPECT_EQ(overviewLines, 6u);
    EXPECT_NE(printed.find("[ ALLOC_PROFILER ] used: 0B | peak: 0B | reserved: 0B \n"), std::string::npos);
    // Printed, then reported as an error.
    ASSERT_EQ(console.Texts().size(), 2u);
    // The second text may go on after the first one, so only its beginning has to match.
    EXPECT_EQ(console.Texts()[1].text.substr(0, printed.size()), printed);

    console.Clear();
    // A label beyond the named ones does not stop the report, which calls it Custom.
    EXPECT_EQ(Manager().Allocate(kImpossibleSize, 16, kMemLabelCount + 3, 0, "", 5), nullptr);
    EXPECT_TRUE(console.Contains("MemoryLabel: Custom\n"));

    console.Clear();
    // With this option the caller expects a possible null, so the failure is silent: no text may
    // reach the console.
    EXPECT_EQ(
        Manager().Allocate(kImpossibleSize, 16, kMemDefault, kAllocateOptionReturnNullIfOutOfMemory, "", 5),
        nullptr);
    EXPECT_TRUE(console.Texts().empty());
}

TEST_F(MemoryManagerActive, TeardownReturnsEveryLabelToTheFallbackHeap)
{
    // A second manager next to the fixture's one, not yet attached and so still inactive.
    MemoryManager manager;
    void* early = manager.Allocate(48, 16, kMemString, 0, "", __LINE__);
    ASSERT_EQ(manager.FindOwningAllocator(early), manager.FallbackHeap());

    // The fixture's manager owns this thread's stack; a second one shares the thread-local slot, so
    // tear the fixture's down first.
    Manager().DetachThread();
    manager.AttachThread(0);
    ASSERT_TRUE(manager.IsActive());
    EXPECT_EQ(std::string(manager.AllocatorForLabel(kMemString)->GetName()), "ALLOC_DEFAULT");
    // The block dates from before the activation, while its label now leads to ALLOC_DEFAULT. It
    // must go back to the fallback heap, whose count drops to 0.
    manager.Deallocate(early, kMemString);
    EXPECT_EQ(manager.FallbackHeap()->AllocationCount(), 0);

    void* temporary = manager.Allocate(48, 16, kMemTempAlloc, 0, "", __LINE__);
    manager.Deallocate(temporary, kMemTempAlloc);
    // A C library block of operator new's label outlives the teardown (as a static's does at exit).
    void* outliving = manager.Allocate(48, 16, kMemNewDelete, 0, "", __LINE__);
    manager.DetachThread();

    // Freed after the teardown it still goes back to the C library (a leak checker sees it freed).
    BaseAllocator* outlivingOwner = manager.FindOwningAllocator(outliving);
    ASSERT_NE(outlivingOwner, nullptr);
    EXPECT_EQ(std::string(outlivingOwner->GetName()), "IOS new_delete");
    manager.Deallocate(outliving, kMemNewDelete);
    // Once released, the pointer belongs to no allocator, so the ownership record is gone even
    // though the manager is torn down.
    EXPECT_EQ(manager.FindOwningAllocator(outliving), nullptr);

    EXPECT_FALSE(manager.IsActive());
    // The fallback heap is the one allocator left in the list, and it serves the temporary label
    // below as well.
    EXPECT_EQ(manager.AllocatorCount(), 1);
    EXPECT_EQ(manager.ThreadLocalAllocator(), nullptr);
    for (MemoryLabel label = 0; label < kMemLabelCount; ++label)
        EXPECT_EQ(manager.AllocatorForLabel(label), manager.FallbackHeap()) << label;
    void* late = manager.Allocate(48, 16, kMemTempAlloc, 0, "", __LINE__);
    EXPECT_EQ(manager.FindOwningAllocator(late), manager.FallbackHeap());
    manager.Deallocate(late, kMemTempAlloc);
    EXPECT_EQ(manager.FallbackHeap()->AllocationCount(), 0);

    // Attaching again after teardown gives no stack and does not reactivate.
    manager.AttachThread(0);
    EXPECT_FALSE(manager.IsActive());
}

TEST_F(MemoryManagerActive, MainThreadStackGrowsAfterAFrameThatOverflowed)
{
    // Stays valid through the resizes below: the stack object is the same and only its capacity
    // changes.
    StackAllocator* stack = Manager().ThreadLocalAllocator()->ThreadAllocatorOfThisThread();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->Capacity(), MemoryManager::kMainThreadStackSize);
    // Leaves at most 1024 bytes on the stack, so the next request of 100 KiB cannot fit and
    // overflows into the job allocator.
    void* filler =
        Manager().Allocate(MemoryManager::kMainThreadStackSize - 1024, 16, kMemTempAlloc, 0, "", __LINE__);
    void* overflow = Manager().Allocate(100 * 1024, 16, kMemTempAlloc, 0, "", __LINE__);
    EXPECT_EQ(OwnerName(overflow), "ALLOC_TEMP_JOB");
    Manager().Deallocate(overflow, kMemTempAlloc);
    // The stack is empty again before the frame update, which matters because a live block
    // prevents a resize, as the end of this test shows.
    Manager().Deallocate(filler, kMemTempAlloc);

    Manager().PerFrameUpdate();
    // The growth comes from the update, not from the allocation that overflowed: the frame that
    // ran short is served by the job allocator and the next one has a larger stack.
    EXPECT_EQ(stack->Capacity(), 2u * 1024 * 1024);
    EXPECT_EQ(Manager().ThreadLocalAllocator()->ReservedBytes(), 2u * 1024 * 1024);

    // The size can also go down, here from 2 MiB to 256 KiB, as long as nothing is live on the
    // stack.
    EXPECT_TRUE(Manager().SetThreadTempAllocatorSize(262144));
    EXPECT_EQ(stack->Capacity(), 262144u);
    // A live block points into the stack's memory, so changing the size now must be refused.
    void* live = Manager().Allocate(16, 16, kMemTempAlloc, 0, "", __LINE__);
    EXPECT_FALSE(Manager().SetThreadTempAllocatorSize(65536));
    Manager().Deallocate(live, kMemTempAlloc);
}

TEST_F(MemoryManagerActive, AThreadThatEndsWithoutDetachingGivesItsStackBack)
{
    // Threads not started through Thread (and the main thread at exit) end without detaching.
    const size_t mainStack = Manager().ThreadLocalAllocator()->ReservedBytes();
    // Filled in by the thread while it runs, since its stack no longer counts once it has ended.
    std::atomic<size_t> whileAttached{0};
    std::thread attached(
        [&]
        {
            Manager().AttachThread(0);
            void* temporary = Manager().Allocate(64, 16, kMemTempAlloc, 0, "", __LINE__);
            EXPECT_EQ(OwnerName(temporary), "ALLOC_TEMP_THREAD");
            Manager().Deallocate(temporary, kMemTempAlloc);
            whileAttached.store(Manager().ThreadLocalAllocator()->ReservedBytes());
        });
    attached.join();
    // Reserved bytes cover the stacks of all attached threads together: first the main stack plus
    // one thread stack, then the main stack alone after the thread has ended.
    EXPECT_EQ(whileAttached.load(), mainStack + MemoryManager::kThreadStackSize);
    EXPECT_EQ(Manager().ThreadLocalAllocator()->ReservedBytes(), mainStack);

    // A thread whose manager was torn down while it ran still gives its stack's memory back (a leak
    // checker sees it) and touches nothing of the manager.
    std::atomic<bool> tornDown{false};
    // The two flags fix the order: the thread attaches, the main thread tears the manager down,
    // and only then may the thread end. Its cleanup at exit therefore runs without an active
    // manager.
    std::atomic<bool> stackAttached{false};
    std::thread outlives(
        [&]
        {
            Manager().AttachThread(0);
            stackAttached.store(true);
            while (!tornDown.load())
                std::this_thread::yield();
        });
    while (!stackAttached.load())
        std::this_thread::yield();
    // On the main thread this tears down the whole manager, although the other thread still has
    // its stack.
    Manager().DetachThread();
    tornDown.store(true);
    outlives.join();
    EXPECT_FALSE(Manager().IsActive());
}

TEST_F(MemoryManagerActive, UnknownPointersAreOwnedByNobody)
{
    int onTheStack = 0;
    // Comes straight from the C library, so it is a valid heap pointer that the manager has not
    // handed out.
    void* foreign = std::malloc(64);
    EXPECT_EQ(Manager().FindOwningAllocator(&onTheStack), nullptr);
    EXPECT_EQ(Manager().FindOwningAllocator(foreign), nullptr);
    // While active, a block nobody owns goes to the C library.
    Manager().Deallocate(foreign, kMemDefault);
}

TEST(MemoryManagerSystemBlocks, EveryLabelIsServedByTheCLibraryThroughTheSameAllocators)
{
    Thread::SetMainThread();
    MemoryManager manager(MemoryManager::BlockSource::kSystemAllocator);
    // Made before the activation. In this mode the fallback is already a C library allocator,
    // which its name shows.
    void* early = manager.Allocate(40, 16, kMemDefault, 0, "", __LINE__);
    EXPECT_EQ(manager.FindOwningAllocator(early), manager.FallbackHeap());
    EXPECT_EQ(std::string(manager.FallbackHeap()->GetName()), "IOS new_delete");

    manager.AttachThread(0);
    ASSERT_TRUE(manager.IsActive());
    // With system blocks there is neither a thread stack nor a job allocator, so the temporary
    // labels lead to ALLOC_DEFAULT in the routes below, and ALLOC_TEMP_JOB is absent from the
    // list.
    EXPECT_EQ(manager.ThreadStackWhileLive(), nullptr);
    EXPECT_EQ(manager.JobAllocator(), nullptr);
    std::vector<std::string> listed;
    for (int index = 0; index < manager.AllocatorCount(); ++index)
        listed.push_back(manager.AllocatorAt(index)->GetName());
    EXPECT_EQ(listed, (std::vector<std::string>{"ALLOC_DEFAULT", "IOS new_delete", "ALLOC_GAMEOBJECT",
                                                "ALLOC_GFX", "ALLOC_PROFILER"}));
    struct Route
    {
        MemoryLabel label;
        const char* allocator;
    };
    for (const Route& route : {Route{kMemDefault, "ALLOC_DEFAULT"}, Route{kMemTempAlloc, "ALLOC_DEFAULT"},
                               Route{kMemTempJobAlloc, "ALLOC_DEFAULT"},
                               Route{kMemBaseObject, "ALLOC_GAMEOBJECT"}, Route{kMemTexture, "ALLOC_GFX"}})
    {
        // One byte, a small block and a large one, so that ownership is checked across very
        // different sizes.
        for (size_t size : {size_t(1), size_t(40), size_t(100000)})
        {
            void* block = manager.Allocate(size, 16, route.label, 0, "", __LINE__);
            ASSERT_NE(block, nullptr);
            std::memset(block, 0x5A, size);
            const BaseAllocator* owner = manager.FindOwningAllocator(block);
            ASSERT_NE(owner, nullptr);
            EXPECT_EQ(std::string(owner->GetName()), route.allocator) << route.label << " " << size;
            block = manager.Reallocate(block, size + 10, 16, route.label, 0, "", __LINE__);
            ASSERT_NE(block, nullptr);
            // The last byte of the old size must survive the growth by 10 bytes.
            EXPECT_EQ(static_cast<unsigned char*>(block)[size - 1], 0x5A);
            manager.Deallocate(block, route.label);
        }
    }
    // A block made before the start goes back to the C library once the manager runs.
    manager.Deallocate(early, kMemDefault);
    // All blocks are released by now, the early one included, so no allocator may still count one.
    // This has to come before DetachThread, which takes the active allocators out of the list.
    for (int index = 0; index < manager.AllocatorCount(); ++index)
        EXPECT_EQ(manager.AllocatorAt(index)->AllocationCount(), 0) << manager.AllocatorAt(index)->GetName();
    manager.DetachThread();
}

// Blocks of many sizes from the system lie in many regions under the sanitizer, whose allocator keeps each
// size class apart; the frame's update reports no memory beyond the ownership table for them.
TEST(MemoryManagerSystemBlocks, BlocksOfManySizesAreNotReportedAsMemoryBeyondTheTable)
{
    Thread::SetMainThread();
    MemoryManager manager(MemoryManager::BlockSource::kSystemAllocator);
    manager.AttachThread(0);
    std::vector<void*> blocks;
    // Doubles from 16 bytes to 1 MiB and adds a size half as large again at each step: 16, 24, 32,
    // 48 and so on, 34 blocks in all.
    for (size_t size = 16; size <= size_t(1) << 20; size *= 2)
        for (size_t extra : {size_t(0), size / 2})
            blocks.push_back(manager.Allocate(size + extra, 16, kMemDefault, 0, "", __LINE__));
    // The capture starts after the allocations, so it holds only what the frame update prints. The
    // blocks stay live through it, because the update has to see them.
    ConsoleCapture console;
    manager.PerFrameUpdate();
    EXPECT_EQ(console.All(), "");
    for (void* block : blocks)
        manager.Deallocate(block, kMemDefault);
    manager.DetachThread();
}

// A block smaller than a pointer, released on another thread, is linked into its owner's returned list
// through its first word: the system block holds that word, and the owner takes the block back.
TEST(MemoryManagerSystemBlocks, TinyBlocksReleasedOnAnotherThreadGoBackToTheirOwner)
{
    Thread::SetMainThread();
    MemoryManager manager(MemoryManager::BlockSource::kSystemAllocator);
    manager.AttachThread(0);
    std::vector<void*> blocks;
    // With 8-byte pointers, 1, 3 and 7 are too small to hold the link and 8 just fits.
    for (size_t size : {size_t(1), size_t(3), size_t(7), size_t(8)})
    {
        void* block = manager.Allocate(size, 16, kMemString, 0, "", __LINE__);
        ASSERT_NE(block, nullptr);
        std::memset(block, 0x33, size);
        blocks.push_back(block);
    }
    std::thread releaser(
        [&]
        {
            // The releasing thread attaches as a thread of its own, so the blocks are foreign to
            // it and cannot simply rejoin its own free memory.
            manager.AttachThread(0);
            for (void* block : blocks)
                manager.Deallocate(block, kMemString);
            manager.DetachThread();
        });
    // After the join all four releases are done, so the owner's next allocation finds the complete
    // list.
    releaser.join();
    // The next allocations on the owner take the returned blocks in.
    void* after = manager.Allocate(2, 16, kMemString, 0, "", __LINE__);
    ASSERT_NE(after, nullptr);
    manager.Deallocate(after, kMemString);
    // The counts reach 0 only if the returned blocks were taken back as well as the last one
    // released.
    for (int index = 0; index < manager.AllocatorCount(); ++index)
        EXPECT_EQ(manager.AllocatorAt(index)->AllocationCount(), 0) << manager.AllocatorAt(index)->GetName();
    manager.DetachThread();
}

#if defined(OXLEN_TESTS_UNDER_ADDRESS_SANITIZER)
// The engine's blocks are the C library's under the sanitizer: the byte after a block is a red zone, and a
// released block stays poisoned, so that an overflow or a use after the release is seen where it happens.
TEST(ProcessMemoryManager, UnderTheAddressSanitizerEveryBlockHasRedZonesAndIsPoisonedOnceReleased)
{
    for (MemoryLabel label : {kMemDefault, kMemString, kMemBaseObject, kMemTempAlloc, kMemTempJobAlloc})
    {
        // Goes through the allocation macros and so through the process's own manager, not one
        // constructed by the test.
        auto* block = static_cast<char*>(OXLEN_MALLOC(label, 40));
        ASSERT_NE(block, nullptr);
        // The 40 bytes are offsets 0 to 39, so 39 is the last one that may be touched and 40 the
        // first in the red zone.
        EXPECT_FALSE(__asan_address_is_poisoned(block)) << label;
        EXPECT_FALSE(__asan_address_is_poisoned(block + 39)) << label;
        EXPECT_TRUE(__asan_address_is_poisoned(block + 40)) << label;
        OXLEN_FREE(label, block);
        EXPECT_TRUE(__asan_address_is_poisoned(block)) << label;
    }
    // A block of a general heap, which keeps a header and alignment bytes in its system memory.
    Thread::SetMainThread();
    MemoryManager heaps;
    heaps.AttachThread(0);
    // An odd size, so the poison has to begin right after the requested bytes and not after a size
    // rounded up to the alignment.
    auto* large = static_cast<char*>(heaps.Allocate(100001, 16, kMemDefault, 0, "", __LINE__));
    EXPECT_FALSE(__asan_address_is_poisoned(large + 100000));
    EXPECT_TRUE(__asan_address_is_poisoned(large + 100001));
    heaps.Deallocate(large, kMemDefault);
    EXPECT_TRUE(__asan_address_is_poisoned(large));
    // Detached before the next manager attaches, because both use this thread's slot.
    heaps.DetachThread();
    MemoryManager manager(MemoryManager::BlockSource::kSystemAllocator);
    manager.AttachThread(0);
    // With system blocks even a temporary request is a block of its own instead of a slice of a
    // stack, which is why it too is followed by a red zone.
    auto* small = static_cast<char*>(manager.Allocate(24, 16, kMemTempAlloc, 0, "", __LINE__));
    EXPECT_TRUE(__asan_address_is_poisoned(small + 24));
    manager.Deallocate(small, kMemTempAlloc);
    EXPECT_TRUE(__asan_address_is_poisoned(small));
    manager.DetachThread();
}
#endif
