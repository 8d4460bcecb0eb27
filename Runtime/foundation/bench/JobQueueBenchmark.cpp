// The job queue beside the same work on one thread, a plain std::thread pool with as many threads as the
// queue has workers, and oneTBB (parallel_for, task_group): a parallel-for over 1,000,000 cheap items split
// with ComputeJobCountForRange, and 100,000 tiny jobs scheduled one by one with a fence each, as one job
// list or as one parallel job over 100,000 indices (its body called through a pointer per index, or known at
// compile time and inlined into the loop over each chunk), and then waited for. The wake-up latency: the
// start of one job scheduled while every worker sleeps, beside a semaphore post to one sleeping thread. Ratio
// rows against the peers close the output.
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/jobs/JobRangeSplitting.h"
#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/CpuPause.h"
#include "Runtime/foundation/threads/Semaphore.h"
#include "Runtime/foundation/threads/Thread.h"

#include <benchmark/benchmark.h>
#include <tbb/blocked_range.h>
#include <tbb/global_control.h>
#include <tbb/parallel_for.h>
#include <tbb/task_group.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
constexpr uint32_t kItems = 1000000;
constexpr uint32_t kMinimumItemsPerJob = 1000;
constexpr uint32_t kTinyJobs = 100000;

using TaskFunction = void (*)(void* data, uint32_t index);

// A fixed set of std::threads taking tasks from one queue under a mutex and a condition variable.
class PlainThreadPool
{
public:
    explicit PlainThreadPool(int threadCount)
    {
        for (int index = 0; index < threadCount; ++index)
            m_Threads.emplace_back([this] { Work(); });
    }
    ~PlainThreadPool()
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Quit = true;
        }
        m_TaskReady.notify_all();
        for (std::thread& thread : m_Threads)
            thread.join();
    }

    void Submit(TaskFunction function, void* data, uint32_t index)
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Tasks.push_back(Task{function, data, index});
            ++m_Unfinished;
        }
        m_TaskReady.notify_one();
    }

    void WaitForAll()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_AllDone.wait(lock, [this] { return m_Unfinished == 0; });
    }

private:
    struct Task
    {
        TaskFunction function;
        void* data;
        uint32_t index;
    };

    void Work()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        for (;;)
        {
            m_TaskReady.wait(lock, [this] { return m_Quit || !m_Tasks.empty(); });
            if (m_Tasks.empty())
                return;
            const Task task = m_Tasks.front();
            m_Tasks.pop_front();
            lock.unlock();
            task.function(task.data, task.index);
            lock.lock();
            if (--m_Unfinished == 0)
                m_AllDone.notify_all();
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_TaskReady;
    std::condition_variable m_AllDone;
    std::deque<Task> m_Tasks;
    uint32_t m_Unfinished = 0;
    bool m_Quit = false;
    std::vector<std::thread> m_Threads;
};

// One cheap item: a degree-8 polynomial of the input.
float CheapItem(float x)
{
    float value = 0.5f;
    for (int term = 0; term < 8; ++term)
        value = value * x + 0.25f;
    return value;
}

struct ParallelFor
{
    std::vector<float> input = std::vector<float>(kItems);
    std::vector<float> output = std::vector<float>(kItems);
    JobRangeBlock blocks[kMaxJobsPerRange];
    uint32_t blockCount = 0;

    ParallelFor()
    {
        for (uint32_t index = 0; index < kItems; ++index)
            input[index] = static_cast<float>(index % 1000) * 0.001f;
        blockCount =
            SplitRangeIntoBlocks(blocks, kItems, ComputeJobCountForRange(kItems, kMinimumItemsPerJob));
    }

    void Run(uint32_t start, uint32_t count)
    {
        for (uint32_t index = start; index < start + count; ++index)
            output[index] = CheapItem(input[index]);
    }

    static void RunBlock(void* data, uint32_t index)
    {
        auto* work = static_cast<ParallelFor*>(data);
        work->Run(work->blocks[index].start, work->blocks[index].count);
    }
};

void ParallelForOneThread(benchmark::State& state)
{
    ParallelFor work;
    for (auto _ : state)
    {
        work.Run(0, kItems);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}

void ParallelForJobQueue(benchmark::State& state)
{
    ParallelFor work;
    state.counters["jobs"] = work.blockCount;
    JobWaitHandle fence;
    for (auto _ : state)
    {
        ScheduleParallelJob(fence, &ParallelFor::RunBlock, &work, work.blockCount);
        WaitForJobGroup(fence);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}

void ParallelForTbb(benchmark::State& state)
{
    ParallelFor work;
    for (auto _ : state)
    {
        tbb::parallel_for(tbb::blocked_range<uint32_t>(0, work.blockCount, 1),
                          [&work](const tbb::blocked_range<uint32_t>& range)
                          {
                              for (uint32_t block = range.begin(); block != range.end(); ++block)
                                  ParallelFor::RunBlock(&work, block);
                          });
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}

void ParallelForThreadPool(benchmark::State& state)
{
    ParallelFor work;
    PlainThreadPool pool(GetJobWorkerCount());
    for (auto _ : state)
    {
        for (uint32_t block = 0; block < work.blockCount; ++block)
            pool.Submit(&ParallelFor::RunBlock, &work, block);
        pool.WaitForAll();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}

// One tiny job: writes one slot.
void TinyJob(void* slot)
{
    *static_cast<uint32_t*>(slot) += 1;
}

void TinyTask(void* slots, uint32_t index)
{
    TinyJob(static_cast<uint32_t*>(slots) + index);
}

benchmark::Counter PerJob()
{
    return benchmark::Counter(kTinyJobs,
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void TinyJobsOneThread(benchmark::State& state)
{
    std::vector<uint32_t> slots(kTinyJobs);
    for (auto _ : state)
    {
        for (uint32_t index = 0; index < kTinyJobs; ++index)
            TinyTask(slots.data(), index);
        benchmark::ClobberMemory();
    }
    state.counters["per_job"] = PerJob();
}

void TinyJobsJobQueue(benchmark::State& state)
{
    std::vector<uint32_t> slots(kTinyJobs);
    std::vector<JobWaitHandle> fences(kTinyJobs);
    for (auto _ : state)
    {
        for (uint32_t index = 0; index < kTinyJobs; ++index)
            ScheduleSingleJob(fences[index], &TinyJob, &slots[index]);
        for (JobWaitHandle& fence : fences)
            WaitForJobGroup(fence);
    }
    state.counters["per_job"] = PerJob();
}

void TinyJobsJobList(benchmark::State& state)
{
    std::vector<uint32_t> slots(kTinyJobs);
    std::vector<JobListEntry> jobs(kTinyJobs);
    for (uint32_t index = 0; index < kTinyJobs; ++index)
        jobs[index] = {&TinyJob, &slots[index]};
    JobWaitHandle fence;
    for (auto _ : state)
    {
        ScheduleJobList(fence, jobs.data(), kTinyJobs);
        WaitForJobGroup(fence);
    }
    state.counters["per_job"] = PerJob();
}

void TinyJobsParallelJob(benchmark::State& state)
{
    std::vector<uint32_t> slots(kTinyJobs);
    JobWaitHandle fence;
    for (auto _ : state)
    {
        ScheduleParallelJob(fence, &TinyTask, slots.data(), kTinyJobs);
        WaitForJobGroup(fence);
    }
    state.counters["per_job"] = PerJob();
}

// The same body known at compile time: inlined into the loop over each chunk, as oneTBB inlines its lambda.
void TinyJobsParallelJobInlined(benchmark::State& state)
{
    std::vector<uint32_t> slots(kTinyJobs);
    JobWaitHandle fence;
    for (auto _ : state)
    {
        ScheduleParallelJob<&TinyTask>(fence, slots.data(), kTinyJobs);
        WaitForJobGroup(fence);
    }
    state.counters["per_job"] = PerJob();
}

void TinyJobsTbbParallelFor(benchmark::State& state)
{
    std::vector<uint32_t> slots(kTinyJobs);
    for (auto _ : state)
    {
        tbb::parallel_for(tbb::blocked_range<uint32_t>(0, kTinyJobs, 1),
                          [&slots](const tbb::blocked_range<uint32_t>& range)
                          {
                              for (uint32_t index = range.begin(); index != range.end(); ++index)
                                  TinyTask(slots.data(), index);
                          });
    }
    state.counters["per_job"] = PerJob();
}

void TinyJobsTbbTaskGroup(benchmark::State& state)
{
    std::vector<uint32_t> slots(kTinyJobs);
    for (auto _ : state)
    {
        tbb::task_group group;
        for (uint32_t index = 0; index < kTinyJobs; ++index)
            group.run([slot = &slots[index]] { TinyJob(slot); });
        group.wait();
    }
    state.counters["per_job"] = PerJob();
}

void TinyJobsThreadPool(benchmark::State& state)
{
    std::vector<uint32_t> slots(kTinyJobs);
    PlainThreadPool pool(GetJobWorkerCount());
    for (auto _ : state)
    {
        for (uint32_t index = 0; index < kTinyJobs; ++index)
            pool.Submit(&TinyTask, slots.data(), index);
        pool.WaitForAll();
    }
    state.counters["per_job"] = PerJob();
}
// Set by the woken side: the moment it runs.
std::atomic<int64_t> g_WokenAt{0};

int64_t NowNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void MarkWoken(void*)
{
    g_WokenAt.store(NowNanoseconds(), std::memory_order_release);
}

// Each iteration leaves the threads idle for 2 ms (longer than a worker watches for work), then times `wake`
// until the woken side runs.
template <typename Wake> void TimeWakeUps(benchmark::State& state, Wake wake)
{
    for (auto _ : state)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        g_WokenAt.store(0, std::memory_order_relaxed);
        const int64_t start = NowNanoseconds();
        wake();
        int64_t woken = 0;
        while ((woken = g_WokenAt.load(std::memory_order_acquire)) == 0)
            CpuPause();
        state.SetIterationTime(static_cast<double>(woken - start) * 1e-9);
    }
}

void WakeLatencyJobQueue(benchmark::State& state)
{
    JobWaitHandle fence;
    TimeWakeUps(state, [&] { ScheduleSingleJob(fence, &MarkWoken, nullptr); });
    WaitForJobGroup(fence);
}

void WakeLatencySemaphore(benchmark::State& state)
{
    Semaphore semaphore;
    std::atomic<bool> quit{false};
    std::thread sleeper(
        [&]
        {
            for (;;)
            {
                semaphore.Wait();
                if (quit.load())
                    return;
                MarkWoken(nullptr);
            }
        });
    TimeWakeUps(state, [&] { semaphore.Signal(); });
    quit.store(true);
    semaphore.Signal();
    sleeper.join();
}
} // namespace

BENCHMARK(ParallelForOneThread)
    ->Name("ParallelFor1M/OneThread")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(ParallelForJobQueue)->Name("ParallelFor1M/JobQueue")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ParallelForTbb)->Name("ParallelFor1M/TbbParallelFor")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ParallelForThreadPool)
    ->Name("ParallelFor1M/ThreadPool")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(TinyJobsOneThread)->Name("TinyJobs100k/OneThread")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TinyJobsJobQueue)->Name("TinyJobs100k/JobQueue")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TinyJobsJobList)->Name("TinyJobs100k/JobList")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TinyJobsParallelJob)
    ->Name("TinyJobs100k/ParallelJob")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(TinyJobsParallelJobInlined)
    ->Name("TinyJobs100k/ParallelJobInlined")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(TinyJobsTbbParallelFor)
    ->Name("TinyJobs100k/TbbParallelFor")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(TinyJobsTbbTaskGroup)
    ->Name("TinyJobs100k/TbbTaskGroup")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(TinyJobsThreadPool)->Name("TinyJobs100k/ThreadPool")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WakeLatencyJobQueue)
    ->Name("WakeLatency/JobQueue")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200)
    ->UseManualTime();
BENCHMARK(WakeLatencySemaphore)
    ->Name("WakeLatency/Semaphore")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200)
    ->UseManualTime();

int main(int argc, char** argv)
{
    // As at engine start-up: the main thread, the memory manager, then the job queue.
    Thread::SetMainThread();
    GetMemoryManager().AttachThread(0);
    CreateJobQueue();
    // oneTBB gets as many threads as the queue's workers plus the waiting thread.
    tbb::global_control threads(tbb::global_control::max_allowed_parallelism,
                                static_cast<size_t>(GetJobWorkerCount()) + 1);
    benchmark::AddCustomContext("job_workers", std::to_string(GetJobWorkerCount()));
    // Targets: single jobs with their own fence within 2x of task_group, one job list within 1.2x, one
    // parallel job over every index (its body inlined, as oneTBB's lambda is) within 2x of parallel_for with
    // a grain of 1.
    bench_ratios::RunAndPrintRatios(
        &argc, argv,
        {
            {"TinyJobs100k/JobQueue/real_time", "TinyJobs100k/TbbTaskGroup/real_time", 2.0},
            {"TinyJobs100k/JobList/real_time", "TinyJobs100k/TbbTaskGroup/real_time", 1.2},
            {"TinyJobs100k/ParallelJobInlined/real_time", "TinyJobs100k/TbbParallelFor/real_time", 2.0},
            {"TinyJobs100k/ParallelJob/real_time", "TinyJobs100k/TbbParallelFor/real_time", 0},
            {"ParallelFor1M/JobQueue/real_time", "ParallelFor1M/TbbParallelFor/real_time", 0},
            {"ParallelFor1M/JobQueue/real_time", "ParallelFor1M/OneThread/real_time", 0},
            {"WakeLatency/JobQueue/iterations:200/manual_time",
             "WakeLatency/Semaphore/iterations:200/manual_time", 0},
        });
    DestroyJobQueue();
    return 0;
}
