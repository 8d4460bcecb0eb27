#pragma once
#include "Platform/PhysX/PxMath.h"

// A position in double precision: where a character controller stands, kept exact far from the origin.
namespace physx
{
using PxExtended = double;

struct PxExtendedVec3
{
    constexpr PxExtendedVec3() = default;
    constexpr PxExtendedVec3(PxExtended ax, PxExtended ay, PxExtended az) : x(ax), y(ay), z(az) {}

    PxExtended x = 0.0;
    PxExtended y = 0.0;
    PxExtended z = 0.0;
};

inline PxVec3 toVec3(const PxExtendedVec3& v)
{
    return PxVec3(static_cast<PxReal>(v.x), static_cast<PxReal>(v.y), static_cast<PxReal>(v.z));
}

inline PxExtendedVec3 toExtended(const PxVec3& v)
{
    return PxExtendedVec3(v.x, v.y, v.z);
}
} // namespace physx
