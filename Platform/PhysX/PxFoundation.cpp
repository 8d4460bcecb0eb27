/*
 * Creates and ends the process's foundation and gives the rest of the kit its services through it.
 * One atomic pointer holds the current foundation: creation sets it, release clears it, and the
 * kit functions read it afresh at each call. Without a foundation, allocation answers null, and
 * freeing and error reports do nothing, so objects must return their memory before the foundation
 * ends. Object ids come from a counter of their own and need no foundation.
 */
#include "Platform/PhysX/PxFoundation.h"
#include "Platform/PhysX/internal/KitServices.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace physx
{
namespace
{
std::atomic<PxFoundation*> g_Foundation{nullptr};
}

PxFoundation* PxCreateFoundation(PxU32 version, PxAllocatorCallback& allocator,
                                 PxErrorCallback& errorCallback)
{
    if (version != PX_PHYSICS_VERSION)
    {
        char message[128];
        std::snprintf(message, sizeof(message),
                      "Wrong version: foundation version is 0x%08x, tried to create 0x%08x",
                      PX_PHYSICS_VERSION, version);
        errorCallback.reportError(PxErrorCode::eINVALID_PARAMETER, message, __FILE__, __LINE__);
        return nullptr;
    }
    if (g_Foundation.load() != nullptr)
    {
        errorCallback.reportError(
            PxErrorCode::eINVALID_OPERATION,
            "Foundation object exists already. Only one instance per process can be created.", __FILE__,
            __LINE__);
        return nullptr;
    }
    void* memory = allocator.allocate(sizeof(PxFoundation), "PxFoundation", __FILE__, __LINE__);
    if (memory == nullptr)
    {
        errorCallback.reportError(PxErrorCode::eOUT_OF_MEMORY,
                                  "Memory allocation for foundation object failed.", __FILE__, __LINE__);
        return nullptr;
    }
    // Built in place in the user's memory, so release has to run the destructor and free the block
    // by hand.
    PxFoundation* foundation = new (memory) PxFoundation(allocator, errorCallback);
    g_Foundation.store(foundation);
    return foundation;
}

void PxFoundation::release()
{
    // Taken out first, because the member may not be read once the destructor has run.
    PxAllocatorCallback& allocator = m_AllocatorCallback;
    g_Foundation.store(nullptr);
    this->~PxFoundation();
    allocator.deallocate(this);
}

namespace kit
{
PxFoundation* Foundation()
{
    return g_Foundation.load();
}

PxU32 NextObjectId()
{
    static std::atomic<PxU32> s_NextId{1};
    // fetch_add answers the value before the addition, so the first id is 1; the unsigned counter
    // wraps to 0 after 2^32 ids.
    return s_NextId.fetch_add(1);
}

void ReportError(PxErrorCode::Enum code, const char* file, int line, const char* format, ...)
{
    PxFoundation* foundation = Foundation();
    // Codes are single bits tested against the mask: a level of 12 lets 4 and 8 through and drops
    // 16. eNO_ERROR is 0 and so passes no mask.
    if (foundation == nullptr ||
        (static_cast<int>(code) & static_cast<int>(foundation->getErrorLevel())) == 0)
        return;
    char message[1024];
    va_list arguments;
    va_start(arguments, format);
    // Longer text is cut to 1023 characters and its terminator.
    std::vsnprintf(message, sizeof(message), format, arguments);
    va_end(arguments);
    foundation->getErrorCallback().reportError(code, message, file, line);
}

void* Allocate(size_t size, const char* typeName, const char* file, int line)
{
    PxFoundation* foundation = Foundation();
    if (foundation == nullptr)
        return nullptr;
    void* memory = foundation->getAllocatorCallback().allocate(size, typeName, file, line);
    if (memory == nullptr)
        ReportError(PxErrorCode::eOUT_OF_MEMORY, file, line, "Allocation of %zu bytes for %s failed.", size,
                    typeName);
    return memory;
}

void Deallocate(void* pointer)
{
    if (pointer == nullptr)
        return;
    if (PxFoundation* foundation = Foundation())
        foundation->getAllocatorCallback().deallocate(pointer);
}
} // namespace kit
} // namespace physx
