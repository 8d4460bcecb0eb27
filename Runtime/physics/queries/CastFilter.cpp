/*
 * Decides for PhysX scene queries which shapes count as hits, by ignored actor, trigger setting,
 * ignored pairs and layer mask.
 */
#include "Runtime/physics/queries/CastFilter.h"
#include "Platform/PhysX/PxShape.h"
#include "Runtime/physics/manager/PhysicsManager.h"

bool QueriesHitTriggers(int32_t triggerInteraction)
{
    // 2 includes triggers and 1 excludes them; other values defer to the manager's setting, or
    // include triggers when there is no manager.
    if (triggerInteraction == 2)
        return true;
    if (triggerInteraction == 1)
        return false;
    const PhysicsManager* manager = FindPhysicsManager();
    return manager == nullptr || manager->GetQueriesHitTriggers();
}

// The trigger setting is resolved once here, so a later change in the manager does not affect an
// existing filter.
CastFilter::CastFilter(const physx::PxRigidActor* ignoredActor, bool blocking, uint32_t layerMask,
                       int32_t triggerInteraction)
    : m_IgnoredActor(ignoredActor),
      m_HitType(blocking ? physx::PxQueryHitType::eBLOCK : physx::PxQueryHitType::eTOUCH),
      m_LayerMask(layerMask), m_HitTriggers(QueriesHitTriggers(triggerInteraction))
{
}

physx::PxQueryHitType::Enum CastFilter::preFilter(const physx::PxFilterData& filterData,
                                                  const physx::PxShape* shape,
                                                  const physx::PxRigidActor* actor, physx::PxHitFlags&)
{
    if (actor != nullptr && actor == m_IgnoredActor)
        return physx::PxQueryHitType::eNONE;
    if (shape->getFlags().isSet(physx::PxShapeFlag::eTRIGGER_SHAPE) && !m_HitTriggers)
        return physx::PxQueryHitType::eNONE;
    const PhysicsManager* manager = FindPhysicsManager();
    if (manager != nullptr && manager->IsColliderPairIgnored(filterData, shape->getQueryFilterData()))
        return physx::PxQueryHitType::eNONE;
    // The layer sits in the low byte: a word0 of 0x105 means layer 5, accepted if the mask has bit
    // 0x20.
    const uint32_t layer = shape->getQueryFilterData().word0 & 0xffu;
    // A layer word above 31 names no layer of the mask.
    if (layer >= 32 || (m_LayerMask & (1u << layer)) == 0)
        return physx::PxQueryHitType::eNONE;
    return m_HitType;
}

physx::PxQueryHitType::Enum CastFilter::postFilter(const physx::PxFilterData&, const physx::PxQueryHit& hit)
{
    const auto& located = static_cast<const physx::PxLocationHit&>(hit);
    // Drops hits at distance 0, where the query already starts in contact with the shape.
    return located.distance > 0.0f ? m_HitType : physx::PxQueryHitType::eNONE;
}
