/*
 * Counts the references on light tasks and hands a task to the dispatcher when its count drops
 * from one to zero; releasing a finished task takes a reference off its continuation, so chained
 * tasks run in order.
 */
#include "Platform/PhysX/PxTask.h"

namespace physx
{
void PxLightCpuTask::setContinuation(PxTaskManager& taskManager, PxBaseTask* continuation)
{
    m_TaskManager = &taskManager;
    m_ReferenceCount.store(1);
    m_Continuation = continuation;
    // A continuation that is itself a light task must be prepared before this call: its own
    // setContinuation stores 1 and would wipe out the reference added here.
    if (m_Continuation != nullptr)
        m_Continuation->addReference();
}

void PxLightCpuTask::addReference()
{
    if (m_TaskManager != nullptr)
        m_TaskManager->addReference(*this);
    else
        m_ReferenceCount.fetch_add(1);
}

void PxLightCpuTask::removeReference()
{
    if (m_TaskManager != nullptr)
        m_TaskManager->decrReference(*this);
    else
        m_ReferenceCount.fetch_sub(1);
}

void PxLightCpuTask::release()
{
    if (m_Continuation != nullptr)
        m_Continuation->removeReference();
}

void PxTaskManager::addReference(PxLightCpuTask& task)
{
    task.m_ReferenceCount.fetch_add(1);
}

void PxTaskManager::decrReference(PxLightCpuTask& task)
{
    // fetch_sub returns the count before the subtraction, so 1 marks the last reference, and only
    // one of several racing threads can see it.
    if (task.m_ReferenceCount.fetch_sub(1) == 1)
        m_Dispatcher.submitTask(task);
}
} // namespace physx
