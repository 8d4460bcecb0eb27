#pragma once
// What the kit's benchmarks hand the kit: a plain 16-aligned allocator, errors printed to standard error, a
// dispatcher that runs each task at once on the calling thread, and a filter that makes every pair a solid
// contact.
#include "Platform/PhysX/PxFoundation.h"
#include "Platform/PhysX/PxScene.h"

#include <cstdio>
#include <cstdlib>

namespace kit_bench
{
class PlainAllocator : public physx::PxAllocatorCallback
{
public:
    void* allocate(size_t size, const char*, const char*, int) override
    {
        return std::aligned_alloc(16, (size + 15) & ~size_t(15));
    }
    void deallocate(void* pointer) override { std::free(pointer); }
};

class PrintingErrors : public physx::PxErrorCallback
{
public:
    void reportError(physx::PxErrorCode::Enum code, const char* message, const char* file, int line) override
    {
        std::fprintf(stderr, "kit report %d: %s (%s:%d)\n", code, message, file, line);
    }
};

class InlineDispatcher : public physx::PxCpuDispatcher
{
public:
    void submitTask(physx::PxBaseTask& task) override
    {
        task.run();
        task.release();
    }
    physx::PxU32 getWorkerCount() const override { return 0; }
};

inline physx::PxFilterFlags SolidPairs(physx::PxFilterObjectAttributes, physx::PxFilterData,
                                       physx::PxFilterObjectAttributes, physx::PxFilterData,
                                       physx::PxPairFlags& pairFlags, const void*, physx::PxU32)
{
    pairFlags = physx::PxPairFlag::eSOLVE_CONTACT | physx::PxPairFlag::eDETECT_DISCRETE_CONTACT;
    return physx::PxFilterFlag::eDEFAULT;
}
} // namespace kit_bench
