#pragma once
#include "Platform/PhysX/PxFoundation.h"

#include <new>
#include <utility>

// What every part of the kit uses of the foundation: its allocator for the kit's own objects and its error
// callback for the failures the kit finds.
namespace physx::kit
{
// The process's foundation, null before PxCreateFoundation and after its release.
PxFoundation* Foundation();

// Sends a formatted report to the foundation's error callback when its error level lets the code through.
void ReportError(PxErrorCode::Enum code, const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// Ids of actors and shapes, in creation order: the order of pairs and reports, the same in every run.
PxU32 NextObjectId();

void* Allocate(size_t size, const char* typeName, const char* file, int line);
void Deallocate(void* pointer);

// A kit object made in the foundation's memory, and its end.
template <typename T, typename... Arguments> T* Create(const char* typeName, Arguments&&... arguments)
{
    void* memory = Allocate(sizeof(T), typeName, __FILE__, __LINE__);
    return memory != nullptr ? new (memory) T(std::forward<Arguments>(arguments)...) : nullptr;
}
template <typename T> void Destroy(T* object)
{
    if (object == nullptr)
        return;
    object->~T();
    Deallocate(object);
}
} // namespace physx::kit

#define PX_REPORT(code, ...) ::physx::kit::ReportError((code), __FILE__, __LINE__, __VA_ARGS__)
