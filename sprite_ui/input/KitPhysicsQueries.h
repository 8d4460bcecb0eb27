#pragma once
#include "script_api/math/Geometry.h"
#include "sprite_ui/input/PointerInfo.h"

#include <cstdint>
#include <vector>

namespace OxlenEngine
{
struct Component;
struct Transform;
} // namespace OxlenEngine

namespace SpriteUI
{
// What the kit asks of physics until the script API has it: ray casts against the colliders on a layer mask
// (triggers included) and what a hit record tells. A collider is a component handle. The issue that brings
// physics to the script API installs the real service at the kit image's start; without one every cast
// misses.
class KitPhysicsQueries
{
public:
    virtual ~KitPhysicsQueries() = default;

    // The nearest hit within the distance on the mask's layers: true and the hit filled, else false and the
    // hit untouched.
    virtual bool Raycast(const OxlenEngine::Ray& ray, KitRaycastHit& hit, float distance, int32_t mask) = 0;
    // Every hit within the distance on the mask's layers, in no particular order, written over the caller's
    // list (kept by the caller from call to call, so that a cast allocates nothing on the script heap).
    virtual void RaycastAll(const OxlenEngine::Ray& ray, float distance, int32_t mask,
                            std::vector<KitRaycastHit>& hits) = 0;
    // The collider that was hit; null for an empty record.
    virtual OxlenEngine::Component* HitCollider(const KitRaycastHit& hit) = 0;
    // The transform of the hit rigid body when there is one, else of the collider; null for an empty record.
    virtual OxlenEngine::Transform* HitTransform(const KitRaycastHit& hit) = 0;
    virtual float HitDistance(const KitRaycastHit& hit) = 0;
    virtual OxlenEngine::Vector3 HitPoint(const KitRaycastHit& hit) = 0;
};
} // namespace SpriteUI
