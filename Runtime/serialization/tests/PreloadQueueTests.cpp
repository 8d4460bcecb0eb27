/*
 * Drives a PreloadQueue with operations that log what is done to them, and checks start of the
 * thread, ordering, holding back, frame budgets and shutdown. The queue's thread runs an
 * operation's RunOnPreloadThread; the main thread later integrates and finishes it through
 * IntegrateStep, IntegrateFrame or CompleteAll. Both threads write to one locked log, which the
 * tests compare with the expected order. Tests that depend on timing hold the thread with a
 * semaphore or wait for a status before going on, and the budget test replaces the queue's clock
 * with one that moves when operations finish.
 */
#include "Runtime/foundation/threads/Semaphore.h"
#include "Runtime/serialization/loading/PreloadManagerOperation.h"
#include "Runtime/serialization/loading/PreloadQueue.h"
#include "Runtime/serialization/loading/PreloadServices.h"
#include "Runtime/serialization/loading/ProceduralTextureWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace
{
// What the operations of a test did, in order, from either thread.
class Log
{
public:
    void Add(const std::string& entry)
    {
        // Run entries come from the preload thread and finish entries from the main thread, so
        // both go through the lock.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Entries.push_back(entry);
    }
    std::vector<std::string> Entries()
    {
        // Returns a copy made under the lock, so a caller can walk it while the thread goes on
        // adding entries.
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Entries;
    }

private:
    std::mutex m_Mutex;
    std::vector<std::string> m_Entries;
};

// The tests' clock: advanced by the operations' main-thread steps.
std::atomic<uint64_t> g_Now{0};
uint64_t FakeClock()
{
    return g_Now.load();
}

// An operation whose behaviour is set through public fields. Fields the test changes or reads
// while the thread may be at work are atomic; the plain ones are set before the operation is
// enqueued.
class RecordingOperation : public PreloadManagerOperation
{
public:
    RecordingOperation(std::string name, Log& log)
        : PreloadManagerOperation(kMemSerialization), m_Name(std::move(name)), m_Log(log)
    {
    }

    void RunOnPreloadThread() override
    {
        // Set before the wait on the gate, so a test that sees it knows the thread has taken this
        // operation and is held in it or about to be.
        started = true;
        if (gate != nullptr)
            gate->Wait();
        m_Log.Add("run " + m_Name);
    }
    bool IntegrateSliced(int32_t timeSliceMs) override
    {
        // Integration is done in one call; the slice is kept so a test can see how many
        // milliseconds were offered.
        lastSlice = timeSliceMs;
        return true;
    }
    void FinishOnMainThread() override
    {
        // Finishing is what costs time on the fake clock, so the budget arithmetic does not depend
        // on how fast the machine is.
        g_Now += finishNanoseconds;
        m_Log.Add("finish " + m_Name);
    }
    bool DemandsCompletion() const override { return demandsCompletion; }
    bool LetsThreadContinue() const override { return letsThreadContinue; }
    bool GetAllowSceneActivation() const override { return allowActivation; }

    // Borrowed, not owned: the semaphore must outlive the run. Null means the operation runs
    // without stopping.
    Semaphore* gate = nullptr;
    std::atomic<bool> started{false};
    std::atomic<bool> allowActivation{true};
    bool demandsCompletion = false;
    bool letsThreadContinue = true;
    uint64_t finishNanoseconds = 0;
    // Stays at -1 until IntegrateSliced has been called.
    std::atomic<int32_t> lastSlice{-1};

private:
    std::string m_Name;
    Log& m_Log;
};

class PreloadQueueTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The queue is shut down first, which ends the thread and drops the queue's references;
        // the creator's references go last, so no operation disappears while the queue may still
        // use it.
        m_Queue.Shutdown();
        for (RecordingOperation* operation : m_Operations)
            operation->Release();
    }

    // The test keeps the creator's reference.
    RecordingOperation& Make(const std::string& name, int32_t priority = 0)
    {
        RecordingOperation* operation = OXLEN_NEW(RecordingOperation, kMemSerialization, name, log);
        operation->SetPriority(priority);
        m_Operations.push_back(operation);
        return *operation;
    }

    // Polls for exactly this status and has no time limit. Use it for a status that lasts, such as
    // loaded on an operation that is held back; one that is passed through quickly could be missed
    // and the loop would not end.
    static void WaitForStatus(const PreloadManagerOperation& operation, PreloadOperationStatus status)
    {
        while (operation.GetStatus() != status)
            Thread::Sleep(0.001);
    }

    Log log;
    PreloadQueue m_Queue;

private:
    std::vector<RecordingOperation*> m_Operations;
};

TEST_F(PreloadQueueTest, TheThreadStartsWithTheFirstStepAfterAnEnqueueAndTakesHigherPrioritiesFirst)
{
    // With nothing queued a step reports false and leaves the thread unstarted.
    EXPECT_FALSE(m_Queue.IntegrateStep(0, 4));
    EXPECT_FALSE(m_Queue.IsRunning()) << "nothing queued";
    Semaphore gate;
    RecordingOperation& busy = Make("busy");
    // The gate keeps the thread inside this operation until the other three are queued. Without it
    // the thread could take "zero" before the two of priority 5 had arrived.
    busy.gate = &gate;
    m_Queue.Enqueue(busy);
    EXPECT_FALSE(m_Queue.IsRunning());
    // One reference is the creator's, the other the queue's, taken by Enqueue.
    EXPECT_EQ(busy.GetReferenceCount(), 2);
    m_Queue.IntegrateStep(0, 4);
    EXPECT_TRUE(m_Queue.IsRunning());
    EXPECT_EQ(m_Queue.GetPriority(), kBelowNormalPriority);
    while (!busy.started)
        Thread::Sleep(0.001);

    m_Queue.Enqueue(Make("zero", 0));
    m_Queue.Enqueue(Make("five a", 5));
    m_Queue.Enqueue(Make("five b", 5));
    gate.Signal();
    m_Queue.CompleteAll();
    EXPECT_FALSE(m_Queue.HasWork());
    EXPECT_EQ(m_Queue.GetPriority(), kBelowNormalPriority);
    // The thread runs them in the order it takes them; the main thread finishes them in that order.
    std::vector<std::string> runs, finishes;
    // The prefix picks the list and the text after the first space is the name: "run five a" goes
    // to runs as "five a", "finish five a" to finishes as "five a".
    for (const std::string& entry : log.Entries())
        (entry.rfind("run ", 0) == 0 ? runs : finishes).push_back(entry.substr(entry.find(' ') + 1));
    // Busy was already taken; then priority 5 comes before 0, and the two equal priorities keep
    // the order in which they were enqueued.
    const std::vector<std::string> expected = {"busy", "five a", "five b", "zero"};
    EXPECT_EQ(runs, expected);
    EXPECT_EQ(finishes, expected);
    EXPECT_TRUE(busy.IsDone());
    EXPECT_EQ(busy.GetReferenceCount(), 1) << "the queue's reference is released";
}

// The main thread sets priorities (the script API's setter) while the thread chooses among the queued
// operations by them: what is set before the choice decides it, and a change during it is read safely.
TEST_F(PreloadQueueTest, APriorityChangedOnTheMainThreadDecidesWhatTheThreadTakesNext)
{
    Semaphore gate;
    RecordingOperation& busy = Make("busy");
    busy.gate = &gate;
    m_Queue.Enqueue(busy);
    m_Queue.IntegrateStep(0, 4);
    while (!busy.started)
        Thread::Sleep(0.001);
    RecordingOperation& raised = Make("raised", 0);
    RecordingOperation& last = Make("last", 1);
    m_Queue.Enqueue(raised);
    m_Queue.Enqueue(Make("five", 5));
    m_Queue.Enqueue(last);
    // Raised from 0 to 9 while the thread is still held, so it must overtake "five", although it
    // was enqueued first with the lowest priority.
    raised.SetPriority(9);
    gate.Signal();
    // This change may fall before, during or after the thread's choice. The outcome is the same
    // each way, because both 1 and 2 lie below 5 and nothing of lower priority is left once
    // "raised" is 9.
    last.SetPriority(2);
    // The thread chooses while the main thread holds no lock of the queue's.
    while (!raised.started)
        Thread::Sleep(0.001);
    m_Queue.CompleteAll();
    std::vector<std::string> runs;
    for (const std::string& entry : log.Entries())
        if (entry.rfind("run ", 0) == 0)
            runs.push_back(entry.substr(4));
    const std::vector<std::string> expected = {"busy", "raised", "five", "last"};
    EXPECT_EQ(runs, expected);
    EXPECT_EQ(last.GetPriority(), 2);
}

TEST_F(PreloadQueueTest, AnOperationWaitingForActivationHoldsBackEveryLaterOneUntilCompleteAll)
{
    RecordingOperation& waiting = Make("waiting");
    waiting.allowActivation = false;
    RecordingOperation& later = Make("later");
    m_Queue.Enqueue(waiting);
    m_Queue.Enqueue(later);
    m_Queue.IntegrateStep(0, 4);
    // The thread goes on past the waiting operation, since letsThreadContinue is true, and loads
    // the later one as well. Once this one is loaded, the frames below have nothing left to wait
    // for but the activation.
    WaitForStatus(later, kPreloadLoaded);
    for (int32_t frame = 0; frame < 3; ++frame)
        m_Queue.IntegrateFrame();
    EXPECT_EQ(waiting.GetStatus(), kPreloadLoaded);
    EXPECT_EQ(later.GetStatus(), kPreloadLoaded);
    m_Queue.CompleteAll();
    EXPECT_TRUE(waiting.IsDone());
    EXPECT_TRUE(later.IsDone());
    // CompleteAll finishes the waiting operation despite its flag, and the later one still comes
    // after it.
    EXPECT_EQ(log.Entries().back(), "finish later");
}

TEST_F(PreloadQueueTest, OneOperationDemandingCompletionMakesTheFrameFinishEverything)
{
    RecordingOperation& first = Make("first");
    RecordingOperation& demanding = Make("demanding");
    demanding.demandsCompletion = true;
    first.allowActivation = false; // finished only because everything is completed
    m_Queue.Enqueue(first);
    m_Queue.Enqueue(demanding);
    // A single frame is enough here: it starts the thread, waits for both operations and finishes
    // the first one too, though that one does not allow activation.
    m_Queue.IntegrateFrame();
    EXPECT_TRUE(first.IsDone());
    EXPECT_TRUE(demanding.IsDone());
    EXPECT_FALSE(m_Queue.HasWork());
}

TEST_F(PreloadQueueTest, AFrameSpendsItsBudgetBetweenOperations)
{
    // The named priorities have budgets of their own; other values, such as 3 and 9, get the 4 ms
    // of below-normal.
    EXPECT_EQ(PreloadQueue::FrameBudgetMs(kLowPriority), 2);
    EXPECT_EQ(PreloadQueue::FrameBudgetMs(kBelowNormalPriority), 4);
    EXPECT_EQ(PreloadQueue::FrameBudgetMs(kNormalPriority), 10);
    EXPECT_EQ(PreloadQueue::FrameBudgetMs(3), 4);
    EXPECT_EQ(PreloadQueue::FrameBudgetMs(kHighPriority), 50);
    EXPECT_EQ(PreloadQueue::FrameBudgetMs(9), 4);

    m_Queue.SetClock(&FakeClock);
    RecordingOperation& slow = Make("slow");
    // Nanoseconds: 5 ms, more than the whole 4 ms budget of a frame at the default priority.
    slow.finishNanoseconds = 5000000;
    RecordingOperation& quick = Make("quick");
    quick.finishNanoseconds = 2000000;
    RecordingOperation& third = Make("third");
    for (RecordingOperation* operation : {&slow, &quick, &third})
        m_Queue.Enqueue(*operation);
    // The step that starts the thread must not finish anything yet.
    slow.allowActivation = false;
    m_Queue.IntegrateStep(0, 4);
    // The three have equal priority and run in enqueue order, so when the third is loaded the
    // others are too, and the frames below measure finishing alone.
    WaitForStatus(third, kPreloadLoaded);
    slow.allowActivation = true;

    // The budget is looked at between operations: slow is offered 4 ms, takes 5 and is still
    // finished, but quick has to wait for the next frame.
    m_Queue.IntegrateFrame();
    EXPECT_EQ(slow.lastSlice, 4);
    EXPECT_TRUE(slow.IsDone());
    EXPECT_FALSE(quick.IsDone()) << "5 ms spent of 4";
    // A new frame starts with the full 4 ms: quick takes 2, and the remaining 2 are offered to
    // third, which costs nothing.
    m_Queue.IntegrateFrame();
    EXPECT_TRUE(quick.IsDone());
    EXPECT_EQ(third.lastSlice, 2) << "4 ms less the 2 the first took";
    EXPECT_TRUE(third.IsDone());
}

// One object plays both texture services. It always reports procedural work as pending and keeps
// the stopping flag of each update.
class CountingTextures : public PreloadTextureServices, public ProceduralTextureWork
{
public:
    void ProcessPendingTextureUploads() override { ++uploads; }
    bool IsProceduralWorkPending() override { return true; }
    void UpdateProceduralWork(bool stopping) override { updates.push_back(stopping); }
    void WaitForProceduralWork() override {}
    void CountProceduralLoad() override {}

    int32_t uploads = 0;
    std::vector<bool> updates;
};

TEST_F(PreloadQueueTest, AFrameWithNothingQueuedRunsOnlyTheTextureSteps)
{
    CountingTextures textures;
    ServiceSlot<PreloadTextureServices>::Install(&textures);
    ServiceSlot<ProceduralTextureWork>::Install(&textures);
    m_Queue.IntegrateFrame();
    // The slots hold the address of a local object, so they are emptied before it goes out of
    // scope and before the checks.
    ServiceSlot<ProceduralTextureWork>::Install(nullptr);
    ServiceSlot<PreloadTextureServices>::Install(nullptr);
    EXPECT_EQ(textures.uploads, 1);
    // Exactly one update, with the stopping flag false.
    EXPECT_EQ(textures.updates, std::vector<bool>{false});
    EXPECT_FALSE(m_Queue.IsRunning());
}

// Counts how often the coroutine was resumed and how often its data was cleaned up.
struct CoroutineRecord
{
    int32_t resumed = 0;
    int32_t cleanedUp = 0;
};

TEST_F(PreloadQueueTest, ShutdownReleasesQueuedOperationsUnrunWithTheirCoroutineCleanedUp)
{
    RecordingOperation& queued = Make("queued");
    CoroutineRecord record;
    // The record is passed as the data of both callbacks: the first counts a resume, the last a
    // clean-up.
    queued.SetCoroutineCallback([](Object*, void* data) { ++static_cast<CoroutineRecord*>(data)->resumed; },
                                nullptr, &record,
                                [](void* data) { ++static_cast<CoroutineRecord*>(data)->cleanedUp; });
    m_Queue.Enqueue(queued);
    // No step has run since the enqueue, so the thread was never started and the operation is
    // dropped unrun. Its coroutine is not resumed, yet the clean-up must still happen once so that
    // its data is not leaked.
    m_Queue.Shutdown();
    EXPECT_EQ(record.resumed, 0);
    EXPECT_EQ(record.cleanedUp, 1);
    EXPECT_EQ(queued.GetReferenceCount(), 1);
    EXPECT_FALSE(queued.IsDone());
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(m_Queue.HasWork());
}

TEST_F(PreloadQueueTest, ShutdownFinishesAnOperationTheThreadWaitsOnAndEndsTheThread)
{
    RecordingOperation& holding = Make("holding");
    // The thread may not go on to other work while this operation is unfinished, and the next flag
    // keeps the main thread's steps from finishing it. Shutdown has to finish it itself, or it
    // would wait for a thread that never ends.
    holding.letsThreadContinue = false;
    holding.allowActivation = false;
    m_Queue.Enqueue(holding);
    m_Queue.IntegrateStep(0, 4);
    WaitForStatus(holding, kPreloadLoaded);
    m_Queue.Shutdown();
    EXPECT_TRUE(holding.IsDone());
    EXPECT_FALSE(m_Queue.IsRunning());

    // A later step starts the thread again for new work.
    RecordingOperation& next = Make("next");
    m_Queue.Enqueue(next);
    // CompleteAll also starts the thread when it is not running, so the queue remains usable after
    // Shutdown.
    m_Queue.CompleteAll();
    EXPECT_TRUE(next.IsDone());
}
} // namespace
