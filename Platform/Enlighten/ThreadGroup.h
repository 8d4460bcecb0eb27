#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// How the kit's update thread hands the heavy phases of an update to the engine's threads: a phase is one
// shared list of work items; every task processor takes the next item of the list until none is left, so
// faster threads take more items.
namespace Enlighten
{
// One phase's items, each run with the index of the thread that takes it.
class Worker
{
public:
    using WorkItem = std::function<void(int32_t threadIndex)>;

    // Replaces the list; only while no task processor runs.
    void SetWorkList(std::vector<WorkItem> items);
    // Runs the next item not yet taken; false when none was left.
    bool RunNextItem(int32_t threadIndex);

private:
    std::vector<WorkItem> m_Items;
    std::atomic<size_t> m_Next{0};
};

// Asked after every work item whether the processor should stop.
class ILimiter
{
public:
    virtual ~ILimiter() = default;
    virtual bool ShouldStop() = 0;
};

// One thread's share of a phase: the shared list, the optional limiter and the thread's index.
struct TaskProcessor
{
    Worker* worker;
    ILimiter* limiter;
    int32_t threadIndex;
};

// The work step of a task processor: runs the next item of the worker's list; false when none was left.
bool ExecuteWorkerStep(Worker& worker, int32_t threadIndex);

// The engine's threads for the kit. The update thread calls StartWorkers when it begins, RunTaskProcessors
// with exactly GetNumThreads processors for each phase (returning when every processor has finished) and
// StopWorkers when it ends; Release destroys the group.
class IThreadGroup
{
public:
    virtual void Release() = 0;
    virtual void StartWorkers() = 0;
    virtual void StopWorkers() = 0;
    virtual int32_t GetNumThreads() const = 0;
    virtual void RunTaskProcessors(TaskProcessor* processors, const char* phaseName) = 0;

protected:
    virtual ~IThreadGroup() = default;
};
} // namespace Enlighten
