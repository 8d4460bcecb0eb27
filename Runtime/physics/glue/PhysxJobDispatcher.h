#pragma once
#include "Platform/PhysX/PxTask.h"

// Runs the physics kit's tasks as engine jobs: one job per task, which runs it and then releases it.
class PhysxJobDispatcher : public physx::PxCpuDispatcher
{
public:
    void submitTask(physx::PxBaseTask& task) override;
    // The engine job queue's worker count.
    physx::PxU32 getWorkerCount() const override;
};
