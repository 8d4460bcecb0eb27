#include "Runtime/physics/glue/PhysxJobDispatcher.h"
#include "Runtime/foundation/jobs/JobScheduling.h"

namespace
{
void RunPhysxTask(void* userData)
{
    auto* task = static_cast<physx::PxBaseTask*>(userData);
    task->run();
    task->release();
}
} // namespace

void PhysxJobDispatcher::submitTask(physx::PxBaseTask& task)
{
    // Nobody waits on the job: the task says itself when it is done.
    JobWaitHandle dropped;
    ScheduleSingleJob(dropped, &RunPhysxTask, &task);
}

physx::PxU32 PhysxJobDispatcher::getWorkerCount() const
{
    return static_cast<physx::PxU32>(GetJobWorkerCount());
}
