#pragma once
#include "Platform/PhysX/PxFoundation.h"

// The physics kit's memory, from the engine allocator under the Physics label, 16-byte aligned.
class NovodexAllocator : public physx::PxAllocatorCallback
{
public:
    void* allocate(size_t size, const char* typeName, const char* filename, int line) override;
    void deallocate(void* pointer) override;
};
