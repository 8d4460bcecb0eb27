/*
 * Copies a pair's contact points into the caller's buffer, up to its size: 6 points into 4 slots
 * writes 4.
 */
#include "Platform/PhysX/PxSimulationEventCallback.h"

#include <algorithm>

namespace physx
{
PxU32 PxContactPair::extractContacts(PxContactPairPoint* userBuffer, PxU32 bufferSize) const
{
    if (userBuffer == nullptr || contactPoints == nullptr)
        return 0;
    const PxU32 count = std::min(bufferSize, contactCount);
    std::copy(contactPoints, contactPoints + count, userBuffer);
    return count;
}
} // namespace physx
