/*
 * Combines material values and counts a material's references.
 */
#include "Platform/PhysX/PxMaterial.h"
#include "Platform/PhysX/PxPhysics.h"

#include <algorithm>

namespace physx
{
PxReal CombineMaterialValues(PxCombineMode::Enum mode, PxReal a, PxReal b)
{
    switch (mode)
    {
    case PxCombineMode::eMIN:
        return std::min(a, b);
    case PxCombineMode::eMULTIPLY:
        return a * b;
    case PxCombineMode::eMAX:
        return std::max(a, b);
    // Covers eAVERAGE and values outside the enum.
    default:
        return 0.5f * (a + b);
    }
}

void PxMaterial::release()
{
    releaseReference();
}

void PxMaterial::releaseReference()
{
    // The user's release and the shapes' share this count, so whichever goes last tells PxPhysics.
    if (--m_References == 0)
        m_Physics.materialEnded(*this);
}
} // namespace physx
