/*
 * Drives a real thread group and judges it by the console lines it prints and by counts of the
 * work items that ran. The fixture captures the console, and RunPhase hands one shared work list
 * to the group with a processor for each thread. Each test creates its own group, which the
 * teardown releases unless the test has done so and cleared the pointer.
 */
#include "Platform/Enlighten/HLRTThreadGroup.h"
#include "Platform/Enlighten/ThreadGroup.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/threads/Mutex.h"
#include "Runtime/foundation/utility/ServiceSlot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
// The console lines the workers and the group print, from any thread.
Mutex g_ConsoleMutex;
std::vector<std::string> g_ConsoleLines;

// Workers call this concurrently, so only the shared list is touched under the lock; the
// formatting uses a local buffer, which cuts a line at 255 characters.
int CaptureConsoleLine(int32_t, const char* format, va_list arguments)
{
    char line[256];
    std::vsnprintf(line, sizeof(line), format, arguments);
    ScopedMutexLock lock(g_ConsoleMutex);
    g_ConsoleLines.push_back(line);
    return 0;
}

class HLRTThreadGroupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_ConsoleLines.clear();
        ServiceSlot<ConsoleLogHook>::Install(&CaptureConsoleLine);
    }
    void TearDown() override
    {
        // The group is released while the hook is still installed, so that lines printed during
        // its shutdown are captured too.
        if (group != nullptr)
            group->Release();
        ServiceSlot<ConsoleLogHook>::Install(nullptr);
    }

    static size_t LinesStarting(const std::string& start)
    {
        ScopedMutexLock lock(g_ConsoleMutex);
        size_t count = 0;
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a prefix test.
        for (const std::string& line : g_ConsoleLines)
            count += line.rfind(start, 0) == 0 ? 1 : 0;
        return count;
    }

    // Runs one phase of the items on the group, one processor per worker over the shared list.
    void RunPhase(size_t itemCount, Enlighten::ILimiter* limiter = nullptr)
    {
        std::vector<Enlighten::Worker::WorkItem> items;
        for (size_t item = 0; item < itemCount; ++item)
            items.push_back(
                [this](int32_t threadIndex)
                {
                    // Items run on several threads at once, hence the atomic counters.
                    ranItems.fetch_add(1);
                    if (threadIndex < 0 || threadIndex >= group->GetNumThreads())
                        badIndexes.fetch_add(1);
                });
        worker.SetWorkList(std::move(items));
        std::vector<Enlighten::TaskProcessor> processors;
        // The group receives a bare pointer with no count, so the array must hold exactly one
        // processor per thread. Processors and list are reused or destroyed after the call, which
        // therefore has to outlast all the work.
        for (int32_t index = 0; index < group->GetNumThreads(); ++index)
            processors.push_back({&worker, limiter, index});
        group->RunTaskProcessors(processors.data(), "Enlighten Solvers");
    }

    HLRTThreadGroup* group = nullptr;
    Enlighten::Worker worker;
    std::atomic<int> ranItems{0};
    std::atomic<int> badIndexes{0};
};

// Stops each processor after its first item.
class FirstItemLimiter final : public Enlighten::ILimiter
{
public:
    bool ShouldStop() override { return true; }
};

TEST_F(HLRTThreadGroupTest, StartsNamedWorkersOncePerStartAndStopsIdempotently)
{
    group = HLRTThreadGroup::Create(3);
    EXPECT_EQ(group->GetNumThreads(), 3);
    // Stopping before the first start is allowed and leaves the thread list empty.
    group->StopWorkers();
    EXPECT_TRUE(group->GetThreads().empty());

    group->StartWorkers();
    ASSERT_EQ(group->GetThreads().size(), 3u);
    for (const Thread* thread : group->GetThreads())
    {
        ASSERT_NE(thread, nullptr);
        EXPECT_STREQ(thread->GetName(), "EnlightenWorker");
    }
    group->StartWorkers();
    RunPhase(0);
    EXPECT_EQ(LinesStarting("Setting up 3 worker threads for Enlighten."), 2u);
    // The first start's workers were joined, the second's ran their (empty) tasks: each printed its line.
    EXPECT_EQ(LinesStarting("  Thread -> id: "), 6u);

    group->StopWorkers();
    group->StopWorkers();
    // After a stop the list keeps its three slots, now null, so its size does not tell whether
    // workers are running.
    ASSERT_EQ(group->GetThreads().size(), 3u);
    for (const Thread* thread : group->GetThreads())
        EXPECT_EQ(thread, nullptr);
    EXPECT_EQ(LinesStarting("Setting up"), 2u);
}

TEST_F(HLRTThreadGroupTest, APhaseReturnsOnlyWhenEveryItemRanEvenOnAnEmptyList)
{
    group = HLRTThreadGroup::Create(4);
    group->StartWorkers();
    RunPhase(0);
    EXPECT_EQ(ranItems.load(), 0);
    for (int phase = 1; phase <= 3; ++phase)
    {
        RunPhase(37);
        // The count is never reset between phases: 37, 74, then 111.
        EXPECT_EQ(ranItems.load(), 37 * phase);
    }
    FirstItemLimiter limiter;
    RunPhase(40, &limiter);
    // The limiter is asked after an item, not before, so each of the four processors runs one and
    // stops: 111 + 4 = 115, with 36 items left unrun.
    EXPECT_EQ(ranItems.load(), 37 * 3 + 4);
    EXPECT_EQ(badIndexes.load(), 0);
}

TEST_F(HLRTThreadGroupTest, ReleasingAGroupWhoseWorkersSleepEndsThemWithoutMoreWork)
{
    group = HLRTThreadGroup::Create(2);
    group->StartWorkers();
    RunPhase(5);
    group->Release();
    // Keeps the teardown from releasing the group a second time.
    group = nullptr;
    EXPECT_EQ(ranItems.load(), 5);
    EXPECT_EQ(LinesStarting("  Thread -> id: "), 2u);
}
} // namespace
