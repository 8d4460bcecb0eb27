/*
 * Checks a queue that accepts tasks from several threads and runs them on the thread that calls
 * for a pass. A task is a function and a user pointer, here a recorder that notes each run in
 * order. A task queued during a pass waits for the next one, so a task that queues more work
 * cannot keep a pass going forever.
 */
#include "Runtime/foundation/threads/MainThreadTaskQueue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

using ::testing::ElementsAre;

namespace
{
struct Recorder
{
    MainThreadTaskQueue* queue = nullptr;
    std::vector<int> runs;
};

int g_Value = 0;

// Reads the global when the task runs, not when it is queued, so the recorded number tells when
// the run happened.
void RecordValue(void* userData)
{
    static_cast<Recorder*>(userData)->runs.push_back(g_Value);
}

// Queues itself again while it runs: that task belongs to the next pass.
void RecordAndRequeue(void* userData)
{
    Recorder& recorder = *static_cast<Recorder*>(userData);
    recorder.runs.push_back(-1);
    recorder.queue->Queue(&RecordValue, userData);
}

TEST(MainThreadTaskQueueTest, TasksFromAnotherThreadRunInOrderInTheNextPass)
{
    MainThreadTaskQueue queue;
    Recorder recorder{&queue, {}};
    std::thread worker(
        [&]
        {
            for (int task = 0; task < 3; ++task)
                queue.Queue(&RecordValue, &recorder);
        });
    worker.join();
    // Set after the worker has finished queueing, so three sevens prove that the tasks waited for
    // the pass.
    g_Value = 7;
    queue.RunQueuedTasks();
    EXPECT_THAT(recorder.runs, ElementsAre(7, 7, 7));

    queue.Queue(&RecordAndRequeue, &recorder);
    recorder.runs.clear();
    // This pass records only -1. The follow-up queued by the task adds 7 in the next pass, and the
    // pass after that finds nothing.
    queue.RunQueuedTasks();
    EXPECT_THAT(recorder.runs, ElementsAre(-1));
    queue.RunQueuedTasks();
    EXPECT_THAT(recorder.runs, ElementsAre(-1, 7));
    queue.RunQueuedTasks();
    EXPECT_THAT(recorder.runs, ElementsAre(-1, 7));
}

TEST(MainThreadTaskQueueTest, ThreadsQueueWhileTheMainThreadRuns)
{
    MainThreadTaskQueue queue;
    Recorder recorder{&queue, {}};
    constexpr int kTasksPerThread = 2000;
    std::vector<std::thread> workers;
    for (int thread = 0; thread < 3; ++thread)
        workers.emplace_back(
            [&]
            {
                for (int task = 0; task < kTasksPerThread; ++task)
                    queue.Queue(&RecordValue, &recorder);
            });
    // The workers only queue the recorder's address. Its vector is touched by this thread alone,
    // inside the passes, and so needs no lock.
    while (recorder.runs.size() < 3u * kTasksPerThread)
        queue.RunQueuedTasks();
    for (std::thread& worker : workers)
        worker.join();
    // One more pass after the joins would reveal a task that was queued or run twice, as the total
    // must stay at 6000.
    queue.RunQueuedTasks();
    EXPECT_EQ(recorder.runs.size(), 3u * kTasksPerThread);
}
} // namespace
