/*
 * Converts a batch of ray touches and appends it to the caller's list, copying u and v itself
 * because the shared conversion leaves them out.
 */
#include "Runtime/physics/queries/RaycastCallback.h"
#include "Runtime/physics/queries/RaycastHit.h"

physx::PxAgain RaycastCallback::processTouches(const physx::PxRaycastHit* buffer, physx::PxU32 count)
{
    output.reserve(output.size() + count);
    for (physx::PxU32 index = 0; index < count; ++index)
    {
        RaycastHit hit;
        ConvertRaycastHit(buffer[index], hit);
        hit.barycentric = Vector2f(buffer[index].u, buffer[index].v);
        output.push_back(hit);
    }
    return true;
}
