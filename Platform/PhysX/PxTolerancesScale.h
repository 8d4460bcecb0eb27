#pragma once
#include "Platform/PhysX/PxTypes.h"

namespace physx
{
// The typical length, mass and speed of the simulated world, from which the kit's default tolerances follow.
class PxTolerancesScale
{
public:
    bool isValid() const { return length > 0.0f && mass > 0.0f && speed > 0.0f; }

    PxReal length = 1.0f;
    PxReal mass = 1000.0f;
    PxReal speed = 10.0f;
};
} // namespace physx
