#pragma once
#include "Platform/PhysX/PxQueryReport.h"
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/player/loop/RaycastInterface.h"

// The kit callback of the all-hits ray cast: every batch of touches is converted and appended to the list
// in the kit's order; the query always goes on.
struct RaycastCallback final : physx::PxRaycastCallback
{
    RaycastCallback(physx::PxRaycastHit* touchBuffer, physx::PxU32 capacity, dynamic_array<RaycastHit>& hits)
        : physx::PxRaycastCallback(touchBuffer, capacity), output(hits)
    {
    }

    physx::PxAgain processTouches(const physx::PxRaycastHit* buffer, physx::PxU32 count) override;

    dynamic_array<RaycastHit>& output;
};
