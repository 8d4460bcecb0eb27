#pragma once
#include "Platform/PhysX/PxTypes.h"

// The byte streams cooking writes into and mesh creation reads from; the user implements them.
namespace physx
{
class PxOutputStream
{
public:
    // Writes count bytes; answers how many were written.
    virtual PxU32 write(const void* src, PxU32 count) = 0;

protected:
    virtual ~PxOutputStream() = default;
};

class PxInputStream
{
public:
    // Reads up to count bytes into dest; answers how many were read (fewer at the end of the data).
    virtual PxU32 read(void* dest, PxU32 count) = 0;

protected:
    virtual ~PxInputStream() = default;
};
} // namespace physx
