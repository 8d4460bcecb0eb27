// Runs with the program's operator new/delete replaced and the process-wide memory manager active, as
// in the player.
#include "Runtime/foundation/memory/BaseAllocator.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/memory/StackAllocator.h"
#include "Runtime/foundation/memory/TLSAllocator.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/testsupport/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace
{
// Allocated by static initialisation, before the manager is active.
std::vector<int>* const g_EarlyBlock = new std::vector<int>(10, 7);

// Answers "none" for a pointer that no allocator of the process-wide manager claims, so a failed
// lookup shows up as a readable mismatch.
std::string OwnerName(const void* pointer)
{
    const BaseAllocator* owner = GetMemoryManager().FindOwningAllocator(pointer);
    return owner != nullptr ? owner->GetName() : "none";
}

// Under the address sanitizer the process-wide manager takes every block from the C library: no thread has a
// temporary stack then, and the fallback heap is the C library's too.
bool ManagerTakesBlocksFromTheSystem()
{
    // The missing thread-local allocator is the sign used for this setup, so the tests need no
    // compile-time switch.
    return GetMemoryManager().ThreadLocalAllocator() == nullptr;
}
} // namespace

TEST(NewDeleteRouting, OperatorNewIsServedByTheNewDeleteAllocator)
{
    auto value = std::make_unique<int64_t>(42);
    EXPECT_EQ(OwnerName(value.get()), "IOS new_delete");
    EXPECT_EQ(GetMemoryManager().AllocatorForLabel(kMemNewDelete)->GetName(), std::string("IOS new_delete"));

    // Two hundred characters do not fit inside the string object, so the text is allocated through
    // operator new.
    std::string text(200, 'x');
    EXPECT_EQ(OwnerName(text.data()), "IOS new_delete");
}

TEST(NewDeleteRouting, ZeroSizedNewGivesDistinctAlignedBlocks)
{
    // C++ requires a non-null pointer even for a size of zero, and a different one for each block
    // still alive. Both blocks are therefore held until the comparison is done.
    void* first = ::operator new(0);
    void* second = ::operator new[](0);
    EXPECT_NE(first, second);
    for (void* block : {first, second})
    {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
        EXPECT_GE(GetMemoryManager().FindOwningAllocator(block)->BlockSize(block), 4u);
    }
    ::operator delete(first);
    ::operator delete[](second);

    void* quiet = ::operator new(0, std::nothrow);
    ASSERT_NE(quiet, nullptr);
    EXPECT_EQ(OwnerName(quiet), "IOS new_delete");
    ::operator delete(quiet, std::nothrow);
}

TEST(NewDeleteRouting, FailedNewReportsAndThrowsWhileTheNoThrowFormAnswersNull)
{
    ConsoleCapture console;
    // Far more than any system can supply, yet well below SIZE_MAX, so adding room for a header or
    // alignment cannot wrap it round to a small size that would succeed.
    const size_t impossible = SIZE_MAX / 4;
    void* block = nullptr;
    // The exception leaves before the assignment, so the pointer keeps its null.
    EXPECT_THROW(block = ::operator new(impossible), std::bad_alloc);
    EXPECT_EQ(block, nullptr);
    EXPECT_TRUE(console.Contains("Could not allocate memory: System out of memory!\n"));
    EXPECT_TRUE(console.Contains("MemoryLabel: NewDelete\n"));
    EXPECT_TRUE(console.Contains("Allocation happend at: Line:0 in Overloaded New\n"));

    EXPECT_EQ(::operator new(impossible, std::nothrow), nullptr);
    EXPECT_TRUE(console.Contains("Could not allocate memory: System out of memory!\n"))
        << "the no-throw form reports too";
}

TEST(NewDeleteRouting, BlocksFromBeforeActivationAreReleasedThroughTheFallbackHeap)
{
    // The block was taken during static initialisation, before main attached the main thread, and
    // so belongs to the fallback heap rather than to the new/delete allocator.
    EXPECT_EQ(GetMemoryManager().FindOwningAllocator(g_EarlyBlock), GetMemoryManager().FallbackHeap());
    EXPECT_EQ(OwnerName(g_EarlyBlock),
              ManagerTakesBlocksFromTheSystem() ? "IOS new_delete" : "ALLOC_FALLBACK");
    EXPECT_EQ(g_EarlyBlock->at(9), 7);
    // Read before the delete, which gives back two blocks: the vector object and the separate
    // storage of its ten ints. The count must therefore fall by exactly 2.
    const int32_t before = GetMemoryManager().FallbackHeap()->AllocationCount();
    const void* vectorBlock = g_EarlyBlock;
    delete g_EarlyBlock;
    if (ManagerTakesBlocksFromTheSystem())
        EXPECT_EQ(GetMemoryManager().FindOwningAllocator(vectorBlock), nullptr);
    else
        EXPECT_EQ(GetMemoryManager().FallbackHeap()->AllocationCount(), before - 2);
}

namespace
{
// Filled in by the started thread and read by the test only after Join, so it needs no lock.
struct ThreadObservation
{
    std::string temporaryOwner;
    bool hasStack = false;
    size_t stackCapacity = 0;
};

// Runs on the thread under test, because both the temporary allocation and the stack lookup depend
// on the calling thread. The findings go back through the data pointer, as the return value is not
// used.
void* ObserveTemporaryAllocator(void* data)
{
    auto* observation = static_cast<ThreadObservation*>(data);
    MemoryManager& manager = GetMemoryManager();
    void* block = manager.Allocate(100, 16, kMemTempAlloc, 0, "", __LINE__);
    // Asked while the block is still allocated; after the Deallocate below, no owner could be
    // expected.
    observation->temporaryOwner = OwnerName(block);
    StackAllocator* stack = manager.ThreadLocalAllocator() != nullptr
                                ? manager.ThreadLocalAllocator()->ThreadAllocatorOfThisThread()
                                : nullptr;
    observation->hasStack = stack != nullptr;
    observation->stackCapacity = stack != nullptr ? stack->Capacity() : 0;
    // Given back on the thread that took it and before that thread ends, since its stack goes away
    // with it.
    manager.Deallocate(block, kMemTempAlloc);
    return nullptr;
}
} // namespace

TEST(NewDeleteRouting, EveryEngineThreadGetsItsOwnTemporaryStackUntilItEnds)
{
    MemoryManager& manager = GetMemoryManager();
    if (ManagerTakesBlocksFromTheSystem())
    {
        // Temporary blocks are the default heap's, each one of the C library's.
        ThreadObservation observation;
        Thread thread;
        thread.Run(&ObserveTemporaryAllocator, &observation);
        thread.Join();
        EXPECT_FALSE(observation.hasStack);
        EXPECT_EQ(observation.temporaryOwner, "ALLOC_DEFAULT");
        return;
    }
    // Only the main thread may have a stack at this point, so the reserved bytes equal its stack
    // size. A thread left running by an earlier test would break this.
    const size_t reservedBefore = manager.ThreadLocalAllocator()->ReservedBytes();
    EXPECT_EQ(reservedBefore, MemoryManager::kMainThreadStackSize);

    ThreadObservation observation;
    Thread thread;
    thread.Run(&ObserveTemporaryAllocator, &observation);
    thread.Join();

    EXPECT_TRUE(observation.hasStack);
    EXPECT_EQ(observation.stackCapacity, MemoryManager::kThreadStackSize);
    EXPECT_EQ(observation.temporaryOwner, "ALLOC_TEMP_THREAD");
    // Holds only after Join: the ended thread has given its stack back and the total is what it
    // was before.
    EXPECT_EQ(manager.ThreadLocalAllocator()->ReservedBytes(), reservedBefore);
}

int main(int argc, char** argv)
{
    // The main thread is named first and then attached, which activates the manager. Both happen
    // before the test framework starts, so its allocations and the tests' own already go through
    // the active manager, and the main thread's stack is there for the tests to measure.
    Thread::SetMainThread();
    GetMemoryManager().AttachThread(0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
