#pragma once
#include "Platform/PhysX/PxTypes.h"

#include <cstddef>

// The kit's base: the allocator and error callbacks its user supplies, and the foundation object that holds
// them. One foundation exists per process; every kit object takes its memory from the foundation's
// allocator and every failure the kit finds goes to its error callback.
namespace physx
{
// The kit's version word; creation calls refuse any other.
constexpr PxU32 PX_PHYSICS_VERSION = 0x03030100;

struct PxErrorCode
{
    enum Enum
    {
        eNO_ERROR = 0,
        eDEBUG_INFO = 1,
        eDEBUG_WARNING = 2,
        eINVALID_PARAMETER = 4,
        eINVALID_OPERATION = 8,
        eOUT_OF_MEMORY = 16,
        eINTERNAL_ERROR = 32,
        eABORT = 64,
        ePERF_WARNING = 128,
        eMASK_ALL = -1
    };
};

class PxAllocatorCallback
{
public:
    virtual ~PxAllocatorCallback() = default;
    // Memory of at least size bytes, aligned to 16; typeName, file and line say what asks for it.
    virtual void* allocate(size_t size, const char* typeName, const char* filename, int line) = 0;
    virtual void deallocate(void* pointer) = 0;
};

class PxErrorCallback
{
public:
    virtual ~PxErrorCallback() = default;
    virtual void reportError(PxErrorCode::Enum code, const char* message, const char* file, int line) = 0;
};

class PxFoundation
{
public:
    // Ends the foundation; every other kit object must be released before.
    void release();

    PxErrorCallback& getErrorCallback() const { return m_ErrorCallback; }
    PxAllocatorCallback& getAllocatorCallback() const { return m_AllocatorCallback; }
    // The codes that reach the error callback (a mask of PxErrorCode values); all of them at first.
    void setErrorLevel(PxErrorCode::Enum mask = PxErrorCode::eMASK_ALL) { m_ErrorLevel = mask; }
    PxErrorCode::Enum getErrorLevel() const { return m_ErrorLevel; }

    PxFoundation(PxAllocatorCallback& allocator, PxErrorCallback& errorCallback)
        : m_AllocatorCallback(allocator), m_ErrorCallback(errorCallback)
    {
    }

private:
    PxAllocatorCallback& m_AllocatorCallback;
    PxErrorCallback& m_ErrorCallback;
    PxErrorCode::Enum m_ErrorLevel = PxErrorCode::eMASK_ALL;
};

// The process's foundation; null when the version is not the kit's or a foundation exists already.
PxFoundation* PxCreateFoundation(PxU32 version, PxAllocatorCallback& allocator,
                                 PxErrorCallback& errorCallback);
} // namespace physx
