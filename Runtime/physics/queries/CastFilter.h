#pragma once
#include "Platform/PhysX/PxQueryReport.h"

#include <cstdint>

// The filter of the manager's scene queries: drops the ignored actor, triggers unless they are wanted, pairs
// of colliders that ignore each other and shapes on layers outside the mask; an accepted shape becomes a
// block (closest-hit queries) or a touch (all-hits queries). Exact hits at distance 0 (a ray starting inside
// a shape) are dropped.
class CastFilter final : public physx::PxQueryFilterCallback
{
public:
    // Trigger interaction 0 takes the manager's queries-hit-triggers setting as it is now, 1 ignores
    // triggers, 2 hits them.
    CastFilter(const physx::PxRigidActor* ignoredActor, bool blocking, uint32_t layerMask,
               int32_t triggerInteraction);

    physx::PxQueryHitType::Enum preFilter(const physx::PxFilterData& filterData, const physx::PxShape* shape,
                                          const physx::PxRigidActor* actor,
                                          physx::PxHitFlags& queryFlags) override;
    physx::PxQueryHitType::Enum postFilter(const physx::PxFilterData& filterData,
                                           const physx::PxQueryHit& hit) override;

    bool GetHitTriggers() const { return m_HitTriggers; }

private:
    const physx::PxRigidActor* m_IgnoredActor;
    physx::PxQueryHitType::Enum m_HitType;
    uint32_t m_LayerMask;
    bool m_HitTriggers;
};

// Whether trigger shapes count for a query of the interaction (0 the manager's setting, 1 never, 2 always).
bool QueriesHitTriggers(int32_t triggerInteraction);
