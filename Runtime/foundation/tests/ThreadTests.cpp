/*
 * Exercises the thread, mutex and semaphore wrappers with real threads. Small static routines are
 * handed to Thread and report back through the data pointer, whose object must outlive the run, so
 * tests join before reading results or leaving the scope. Lock and semaphore tests use std::thread
 * as the second party, which keeps them independent of the Thread class. Several checks pass
 * simply by returning: a lost signal or a blocked join would show up as a hang.
 */
#include "Runtime/foundation/threads/AbsoluteTime.h"
#include "Runtime/foundation/threads/Mutex.h"
#include "Runtime/foundation/threads/Semaphore.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/testsupport/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <pthread.h>
#include <string>
#include <thread>
#include <vector>

namespace
{
void* ReturnAtOnce(void* data)
{
    return data;
}

// The data pointer is the Thread object itself, so the routine can watch its own quit flag. It
// ends only after someone requests a quit.
void* PollUntilQuit(void* data)
{
    auto* thread = static_cast<Thread*>(data);
    while (!thread->IsQuitRequested())
        Thread::Sleep(0.001);
    return nullptr;
}

// Polls up to 5000 times with a 1 ms sleep, so a thread that does not stop makes the test fail
// after some seconds and not hang.
bool WaitUntilStopped(const Thread& thread)
{
    for (int i = 0; i < 5000 && thread.IsRunning(); ++i)
        Thread::Sleep(0.001);
    return !thread.IsRunning();
}
} // namespace

TEST(Thread, RoutineThatReturnsClearsTheRunningFlagBeforeJoin)
{
    Thread thread;
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(thread.GetPriority(), kNormalPriority);
    thread.Run(&ReturnAtOnce, nullptr);
    // Waits without joining, which shows that the flag is cleared by the routine's return and not
    // by Join.
    EXPECT_TRUE(WaitUntilStopped(thread));
    thread.Join();
    EXPECT_FALSE(thread.IsRunning());

    // It may run again.
    thread.Run(&ReturnAtOnce, nullptr);
    thread.Join();
    EXPECT_FALSE(thread.IsRunning());
}

TEST(Thread, JoinWithQuitRequestEndsAPollingRoutine)
{
    Thread thread;
    thread.Run(&PollUntilQuit, &thread, 256 * 1024);
    // Cannot race with the end of the routine, because that one keeps polling until the quit
    // request below.
    EXPECT_TRUE(thread.IsRunning());
    thread.Join(true);
    EXPECT_FALSE(thread.IsRunning());
    // The request remains set after the join, so callers can still see why the thread ended.
    EXPECT_TRUE(thread.IsQuitRequested());
}

namespace
{
struct NameCheck
{
    char kernelName[32] = {};
};

void* ReadKernelName(void* data)
{
    // Must run on the named thread, as it asks for the name of the calling one. The test reads the
    // buffer after Join.
    pthread_getname_np(pthread_self(), static_cast<NameCheck*>(data)->kernelName, 32);
    return nullptr;
}
} // namespace

TEST(Thread, LongNamesAreCutForTheKernelOnly)
{
    // Linux keeps 15 characters plus a terminator. AsyncReadManager has 16 and loses its last
    // letter, BatchDeleteObjects becomes BatchDeleteObje, and OxlenWorker fits unchanged.
    for (const char* name : {"AsyncReadManager", "BatchDeleteObjects", "OxlenWorker"})
    {
        NameCheck check;
        Thread thread;
        thread.SetName(name);
        thread.Run(&ReadKernelName, &check);
        thread.Join();
        EXPECT_EQ(std::string(check.kernelName), std::string(name).substr(0, 15));
        EXPECT_STREQ(thread.GetName(), name);
    }
}

namespace
{
void* JoinSelf(void* data)
{
    static_cast<Thread*>(data)->Join(false);
    return nullptr;
}
} // namespace

TEST(Thread, JoiningItselfIsReportedAndTheOwnerCanStillJoin)
{
    ConsoleCapture console;
    Thread thread;
    thread.SetName("SelfJoiner");
    thread.Run(&JoinSelf, &thread);
    // Waiting here lets the self-join fail and return first, so it cannot overlap with the owner's
    // join.
    EXPECT_TRUE(WaitUntilStopped(thread));
    thread.Join();
    EXPECT_TRUE(console.Contains("***Thread 'SelfJoiner' tried to join itself!***"));
    // 35 is EDEADLK on Linux, the error pthread_join gives to a thread that joins itself.
    EXPECT_TRUE(console.Contains("Error joining threads: 35"));
    // Two messages in all: the owner's later join succeeds and adds none.
    EXPECT_EQ(console.Texts().size(), 2u);
}

TEST(Thread, PrioritiesApplyWithoutFailingUnderTheDefaultPolicy)
{
    for (ThreadPriority priority : {kLowPriority, kBelowNormalPriority, kHighPriority})
    {
        Thread thread;
        thread.SetPriority(priority);
        thread.Run(&PollUntilQuit, &thread);
        // The polling routine is still alive here, so this changes the priority of a running
        // thread, while the earlier call set it before the start.
        thread.SetPriority(kNormalPriority);
        EXPECT_EQ(thread.GetPriority(), kNormalPriority);
        thread.Join(true);
    }
}

TEST(Thread, MainThreadIdentityAndSleep)
{
    Thread::SetMainThread();
    EXPECT_TRUE(Thread::CurrentThreadIsMainThread());
    // Starts as the wrong answer, so the check passes only if the worker really wrote false.
    bool workerIsMain = true;
    std::thread worker([&] { workerIsMain = Thread::CurrentThreadIsMainThread(); });
    worker.join();
    EXPECT_FALSE(workerIsMain);

    const uint64_t before = GetAbsoluteTime();
    Thread::Sleep(0.02);
    const uint64_t slept = AbsoluteTimeToNanoseconds(GetAbsoluteTime() - before);
    // Only a lower bound of 20 ms is checked, since a scheduler may wake the thread later.
    EXPECT_GE(slept, 20000000u);
    // A negative duration has to return at once; reaching the end of the test is the check.
    Thread::Sleep(-1.0);
}

TEST(Mutex, IsRecursiveAndExcludesOtherThreads)
{
    Mutex mutex;
    mutex.Lock();
    EXPECT_TRUE(mutex.TryLock());
    bool otherTook = true;
    // The attempt needs another thread, because the owner of a recursive mutex would succeed
    // again.
    std::thread other([&] { otherTook = mutex.TryLock(); });
    other.join();
    EXPECT_FALSE(otherTook);
    mutex.Unlock();
    // Two acquisitions need two releases; after just one the mutex would still be held and the
    // next thread would fail.
    mutex.Unlock();

    std::thread after(
        [&]
        {
            otherTook = mutex.TryLock();
            // The thread that took the lock also releases it, as ownership belongs to the thread.
            if (otherTook)
                mutex.Unlock();
        });
    after.join();
    EXPECT_TRUE(otherTook);
}

TEST(Mutex, ScopedLockSerialisesCounters)
{
    Mutex mutex;
    int counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < 10000; ++i)
                {
                    ScopedMutexLock outer(mutex);
                    // Locks the same mutex again on purpose. Without recursion this line would
                    // deadlock in the first round.
                    ScopedMutexLock inner(mutex);
                    ++counter;
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    // 4 threads times 10000 steps. The counter is a plain int, so an overlap between threads could
    // lose steps and give less.
    EXPECT_EQ(counter, 40000);
}

TEST(Semaphore, CountsSignalsFromAnyThread)
{
    Semaphore semaphore;
    std::atomic<int> consumed{0};
    std::thread consumer(
        [&]
        {
            // Waits exactly 100 times, matching 4 producers with 25 signals each. Signals sent
            // before a wait are kept in the count, so the start order does not matter.
            for (int i = 0; i < 100; ++i)
            {
                semaphore.Wait();
                ++consumed;
            }
        });
    std::vector<std::thread> producers;
    for (int t = 0; t < 4; ++t)
    {
        producers.emplace_back(
            [&]
            {
                for (int i = 0; i < 25; ++i)
                    semaphore.Signal();
            });
    }
    for (std::thread& producer : producers)
        producer.join();
    consumer.join();
    EXPECT_EQ(consumed.load(), 100);
}

TEST(Semaphore, ResetDropsTheCountAndDestroyEndsIt)
{
    Semaphore semaphore;
    semaphore.Signal();
    semaphore.Signal();
    // Both signals are dropped, so the count is 0 and the waiter has to block.
    semaphore.Reset();
    std::atomic<bool> woke{false};
    std::thread waiter(
        [&]
        {
            semaphore.Wait();
            woke = true;
        });
    Thread::Sleep(0.02);
    EXPECT_FALSE(woke.load()) << "the signals before the reset are gone";
    semaphore.Signal();
    waiter.join();
    EXPECT_TRUE(woke.load());

    // Called after the waiter was joined, so nobody is blocked on the semaphore when it goes away.
    semaphore.Destroy();
    EXPECT_FALSE(semaphore.IsCreated());
    semaphore.Signal();
    // After Destroy, a wait returns and does not block, even though no other thread exists to
    // signal it.
    semaphore.Wait();
}
