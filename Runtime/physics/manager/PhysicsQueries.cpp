/*
 * Answers ray queries against the process's one PhysX scene, either for the closest blocking hit
 * or for a list of hits. Both methods build a CastFilter from the caller's layer mask and trigger
 * choice, then go through one helper that fetches the scene afresh on each call. Without a scene
 * the helper casts nothing, and the callers give back false or an empty list.
 */
#include "Platform/PhysX/PxScene.h"
#include "Runtime/physics/manager/PhysicsManager.h"
#include "Runtime/physics/manager/PhysicsStartup.h"
#include "Runtime/physics/queries/CastFilter.h"
#include "Runtime/physics/queries/RaycastCallback.h"
#include "Runtime/physics/queries/RaycastHit.h"

#include <cmath>

namespace
{
// The largest float: an endless ray.
constexpr float kEndlessRayDistance = 3.4028235e38f;

// The common ray call: position, normal, distance and texture coordinates wanted; static and dynamic shapes
// through both filter passes.
bool CastRayThroughScene(const Ray& ray, float maxDistance, physx::PxRaycastCallback& callback,
                         CastFilter& filter)
{
    physx::PxScene* scene = GetPhysXScene();
    if (scene == nullptr)
        return false;
    // Only INFINITY is replaced, so the kit gets a finite length; other distances pass unchanged.
    if (maxDistance == INFINITY)
        maxDistance = kEndlessRayDistance;
    const physx::PxHitFlags hitFlags = physx::PxHitFlag::ePOSITION | physx::PxHitFlag::eNORMAL |
                                       physx::PxHitFlag::eDISTANCE | physx::PxHitFlag::eUV;
    const physx::PxQueryFilterData filterData(
        physx::PxFilterData(), physx::PxQueryFlag::eSTATIC | physx::PxQueryFlag::eDYNAMIC |
                                   physx::PxQueryFlag::ePREFILTER | physx::PxQueryFlag::ePOSTFILTER);
    const physx::PxVec3 origin(ray.origin.x, ray.origin.y, ray.origin.z);
    const physx::PxVec3 direction(ray.direction.x, ray.direction.y, ray.direction.z);
    return scene->raycast(origin, direction, maxDistance, callback, hitFlags, filterData, &filter);
}
} // namespace

bool PhysicsManager::Raycast(const Ray& ray, RaycastHit& hit, uint32_t layerMask, int32_t triggerInteraction,
                             float maxDistance)
{
    CastFilter filter(nullptr, true, layerMask, triggerInteraction);
    physx::PxRaycastBuffer closest;
    // The result can be dropped: hasBlock starts false in the buffer and stays false without a
    // scene or a blocking shape, and hit then keeps its former content.
    CastRayThroughScene(ray, maxDistance, closest, filter);
    if (!closest.hasBlock)
        return false;
    ConvertRaycastHit(closest.block, hit);
    hit.barycentric = Vector2f(closest.block.u, closest.block.v);
    return true;
}

// The returned list is the manager's own member, so the next call overwrites it; a caller that
// needs the hits longer must copy them.
const dynamic_array<RaycastHit>& PhysicsManager::RaycastAll(const Ray& ray, uint32_t layerMask,
                                                            int32_t triggerInteraction, float maxDistance)
{
    // Emptied without giving up its storage: the list only grows.
    m_RaycastHits.resize(0);
    CastFilter filter(nullptr, false, layerMask, triggerInteraction);
    // PhysX hands touches over in batches no larger than this reused buffer.
    RaycastCallback callback(m_TouchBuffer.data(), static_cast<physx::PxU32>(m_TouchBuffer.size()),
                             m_RaycastHits);
    CastRayThroughScene(ray, maxDistance, callback, filter);
    return m_RaycastHits;
}
