#pragma once
#include "Platform/PhysX/PxTask.h"

#include <atomic>

namespace physx
{
class PxScene;
}

// The task a scene step ends with: it marks the step done for the thread that waits for it.
class CompletionTask : public physx::PxLightCpuTask
{
public:
    void run() override {}
    const char* getName() const override { return "Completion Task"; }
    // The task has no continuation. The dispatcher calls release last, after run: marking the step done
    // there is the task's last touch, since the waiting thread may prepare the task for the next step, or
    // destroy it, as soon as it is done.
    void release() override { m_Done.store(true, std::memory_order_release); }

    bool IsDone() const { return m_Done.load(std::memory_order_acquire); }
    // One reference (the caller's), the scene's task manager, no continuation, not done.
    void Prepare(physx::PxScene& scene);

private:
    std::atomic<bool> m_Done{false};
};

// Steps the scene by elapsedTime with the task: the step runs as engine jobs while this thread runs queued
// jobs itself until the task is done (so the step completes without worker threads too); then the step's
// results and reports are fetched on this thread.
void SimulatePhysicsScene(physx::PxScene& scene, float elapsedTime, CompletionTask& task);
