/*
 * Steps a scene and returns only once its completion task has been released, so one task object
 * can serve step after step.
 */
#include "Runtime/physics/glue/CompletionTask.h"
#include "Platform/PhysX/PxScene.h"
#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/threads/CpuPause.h"

void CompletionTask::Prepare(physx::PxScene& scene)
{
    m_Done.store(false, std::memory_order_relaxed);
    setContinuation(*scene.getTaskManager(), nullptr);
}

void SimulatePhysicsScene(physx::PxScene& scene, float elapsedTime, CompletionTask& task)
{
    task.Prepare(scene);
    scene.simulate(elapsedTime, &task, nullptr, 0, true);
    // While this reference is held the task cannot be dispatched, and the loop below would never
    // end.
    task.removeReference();
    while (!task.IsDone())
        if (!RunOneJobIfAny())
            CpuPause();
    scene.fetchResults(true);
}
