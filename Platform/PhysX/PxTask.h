#pragma once
#include "Platform/PhysX/PxTypes.h"

#include <atomic>

// The kit's tasks and how they reach threads: the user's CPU dispatcher runs each task it is given; a task
// manager submits a light task to the dispatcher when the last reference on it is removed.
namespace physx
{
class PxTaskManager;

class PxBaseTask
{
public:
    virtual ~PxBaseTask() = default;
    virtual void run() = 0;
    virtual const char* getName() const = 0;
    virtual void addReference() = 0;
    virtual void removeReference() = 0;
    virtual PxI32 getReference() const = 0;
    // Called by the dispatcher once run has returned.
    virtual void release() = 0;

    PxTaskManager* getTaskManager() const { return m_TaskManager; }

protected:
    PxTaskManager* m_TaskManager = nullptr;
};

class PxCpuDispatcher
{
public:
    virtual ~PxCpuDispatcher() = default;
    // Runs task (run, then release) on some thread, now or later.
    virtual void submitTask(PxBaseTask& task) = 0;
    virtual PxU32 getWorkerCount() const = 0;
};

// A task that runs once its reference count falls to zero and then removes a reference from its
// continuation, if it has one.
class PxLightCpuTask : public PxBaseTask
{
public:
    // Prepares the task for one run: one reference (the caller's), the manager that submits it, and the
    // task that waits for it (which gains a reference until this one is released).
    void setContinuation(PxTaskManager& taskManager, PxBaseTask* continuation);
    PxBaseTask* getContinuation() const { return m_Continuation; }

    void addReference() override;
    void removeReference() override;
    PxI32 getReference() const override { return m_ReferenceCount.load(); }
    void release() override;

protected:
    PxBaseTask* m_Continuation = nullptr;
    std::atomic<PxI32> m_ReferenceCount{0};

    friend class PxTaskManager;
};

class PxTaskManager
{
public:
    explicit PxTaskManager(PxCpuDispatcher& dispatcher) : m_Dispatcher(dispatcher) {}

    PxCpuDispatcher* getCpuDispatcher() const { return &m_Dispatcher; }
    void addReference(PxLightCpuTask& task);
    // Submits the task to the dispatcher when this was its last reference.
    void decrReference(PxLightCpuTask& task);

private:
    PxCpuDispatcher& m_Dispatcher;
};
} // namespace physx
