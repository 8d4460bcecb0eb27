#pragma once
#include "script_api/math/Geometry.h"
#include "script_api/math/Vector2.h"
#include "sprite_ui/input/PointerInfo.h"

#include <cstdint>
#include <vector>

namespace OxlenEngine
{
struct Component;
struct GameObject;
struct Object;
struct Transform;
} // namespace OxlenEngine

namespace SpriteUI
{
// The exact kind of a collider; Other for a kind the kit does not copy or fit.
enum class ColliderKind : int32_t
{
    Other = 0,
    Box = 1,
    Sphere = 2,
    Capsule = 3,
    Mesh = 4,
};

// What the kit asks of physics until the script API has it: ray casts against the colliders on a layer mask
// (triggers included), what a hit record tells, the colliders the controls make, fit and copy, and the torque
// the game's touch spin gives a rigid body. A collider or a body is a component handle. Once physics lands
// in the script API, the real service is installed at the kit image's start; without one every cast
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
    // The texture coordinate of the hit mesh at the hit point; zero for an empty record.
    virtual OxlenEngine::Vector2 HitTextureCoord(const KitRaycastHit& hit) = 0;
    // The cast against the one collider within the distance: true and the hit filled, else false and the hit
    // untouched.
    virtual bool ColliderRaycast(OxlenEngine::Component* collider, const OxlenEngine::Ray& ray,
                                 KitRaycastHit& hit, float distance) = 0;

    // The object's first collider, null when it has none; its exact kind.
    virtual OxlenEngine::Component* GetCollider(OxlenEngine::GameObject* gameObject) = 0;
    virtual ColliderKind KindOf(OxlenEngine::Component* collider) = 0;
    // A new box collider on the object; a new collider of exactly the model's kind.
    virtual OxlenEngine::Component* AddBoxCollider(OxlenEngine::GameObject* gameObject) = 0;
    virtual OxlenEngine::Component* AddColliderLike(OxlenEngine::GameObject* gameObject,
                                                    OxlenEngine::Component* model) = 0;
    virtual bool GetIsTrigger(OxlenEngine::Component* collider) = 0;
    virtual void SetIsTrigger(OxlenEngine::Component* collider, bool value) = 0;
    // The centre in the object's local space, of a box, a sphere or a capsule.
    virtual OxlenEngine::Vector3 GetCenter(OxlenEngine::Component* collider) = 0;
    virtual void SetCenter(OxlenEngine::Component* collider, OxlenEngine::Vector3 value) = 0;
    virtual OxlenEngine::Vector3 GetBoxSize(OxlenEngine::Component* box) = 0;
    virtual void SetBoxSize(OxlenEngine::Component* box, OxlenEngine::Vector3 value) = 0;
    // The radius of a sphere or a capsule.
    virtual float GetRadius(OxlenEngine::Component* collider) = 0;
    virtual void SetRadius(OxlenEngine::Component* collider, float value) = 0;
    virtual float GetCapsuleHeight(OxlenEngine::Component* capsule) = 0;
    virtual void SetCapsuleHeight(OxlenEngine::Component* capsule, float value) = 0;
    // The capsule's axis: 0 x, 1 y, 2 z.
    virtual int32_t GetCapsuleDirection(OxlenEngine::Component* capsule) = 0;
    virtual void SetCapsuleDirection(OxlenEngine::Component* capsule, int32_t value) = 0;
    virtual OxlenEngine::Object* GetMeshColliderMesh(OxlenEngine::Component* meshCollider) = 0;
    virtual void SetMeshColliderMesh(OxlenEngine::Component* meshCollider, OxlenEngine::Object* mesh) = 0;
    virtual bool GetConvex(OxlenEngine::Component* meshCollider) = 0;
    virtual void SetConvex(OxlenEngine::Component* meshCollider, bool value) = 0;
    // The collider's axis-aligned box in world space.
    virtual OxlenEngine::Bounds GetWorldBounds(OxlenEngine::Component* collider) = 0;

    // A world-space torque added to the rigid body as a continuous force.
    virtual void AddTorque(OxlenEngine::Component* body, OxlenEngine::Vector3 torque) = 0;
};
} // namespace SpriteUI
