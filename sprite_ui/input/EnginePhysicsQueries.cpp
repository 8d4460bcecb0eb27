/*
 * Carries the kit's physics queries to the engine: casts go to Physics or to a single collider,
 * and shape properties go to the matching collider class. Hits are copied into the kit's own
 * record on the way out and turned back into an engine record when a derived value is needed.
 * Handles are checked for life and class on each call through ExistingAs, Exists or Alive, so
 * stale ones fall through to the neutral answer. The object has no state of its own; installing
 * and removing it only changes the service slot.
 */
#include "sprite_ui/input/EnginePhysicsQueries.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "script_api/meshes/Mesh.h"
#include "script_api/physics/Physics.h"
#include "script_api/physics/PhysicsComponents.h"
#include "sprite_ui/support/KitObjects.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// The engine's hit record and the kit's have the same fields in the same order.
KitRaycastHit KitHitOf(const api::RaycastHit& hit)
{
    // The values are matched by position, not by name: m_FaceID lands in faceIndex and m_UV in
    // barycentric. Reordering the fields of either record means changing this list and the one in
    // EngineHitOf together.
    return {hit.m_Point, hit.m_Normal, hit.m_FaceID, hit.m_Distance, hit.m_UV, hit.m_Collider};
}

// The way back from KitHitOf, except that the collider is checked again: one destroyed since the
// cast becomes null in the engine record, while the numbers are kept.
api::RaycastHit EngineHitOf(const KitRaycastHit& hit)
{
    return {hit.point,    hit.normal,      hit.faceIndex,
            hit.distance, hit.barycentric, ExistingAs<api::Collider>(hit.collider)};
}
} // namespace

bool EnginePhysicsQueries::Raycast(const api::Ray& ray, KitRaycastHit& hit, float distance, int32_t mask)
{
    // The engine writes into a local record, so on a miss the caller's hit keeps its old content.
    // Only the return value tells whether hit was filled.
    api::RaycastHit engineHit{};
    if (!api::Physics::Raycast(ray, engineHit, distance, mask, api::QueryTriggerInteraction::Collide))
        return false;
    hit = KitHitOf(engineHit);
    return true;
}

void EnginePhysicsQueries::RaycastAll(const api::Ray& ray, float distance, int32_t mask,
                                      std::vector<KitRaycastHit>& hits)
{
    // Cleared before the cast, so a null array from the engine leaves an empty list rather than
    // earlier hits. The order is the engine's; nothing is sorted by distance here.
    hits.clear();
    ScriptingArrayOf<api::RaycastHit>* all =
        api::Physics::RaycastAll(ray, distance, mask, api::QueryTriggerInteraction::Collide);
    if (all == nullptr)
        return;
    for (uint64_t index = 0; index < all->length; ++index)
        hits.push_back(KitHitOf((*all)[index]));
}

api::Component* EnginePhysicsQueries::HitCollider(const KitRaycastHit& hit)
{
    // A hit may be held longer than its collider lives, so the handle is checked at the time of
    // asking.
    return Alive(hit.collider);
}

api::Transform* EnginePhysicsQueries::HitTransform(const KitRaycastHit& hit)
{
    // The kit's record has no transform, so the engine record is rebuilt to let the engine work it
    // out from the hit.
    return EngineHitOf(hit).get_transform();
}

float EnginePhysicsQueries::HitDistance(const KitRaycastHit& hit)
{
    // A plain copy from the time of the cast, still readable after the collider is gone.
    return hit.distance;
}

api::Vector3 EnginePhysicsQueries::HitPoint(const KitRaycastHit& hit)
{
    return hit.point;
}

api::Vector2 EnginePhysicsQueries::HitTextureCoord(const KitRaycastHit& hit)
{
    // Not stored in the kit's record either; the rebuilt engine record derives it.
    return EngineHitOf(hit).get_texCoord();
}

// Asks one collider instead of the whole scene, so there is no layer mask and no trigger setting
// to pass. As in Raycast, hit is written only on success.
bool EnginePhysicsQueries::ColliderRaycast(api::Component* collider, const api::Ray& ray, KitRaycastHit& hit,
                                           float distance)
{
    api::Collider* handle = ExistingAs<api::Collider>(collider);
    api::RaycastHit engineHit{};
    // The null test must come first, since the cast is a member call on the handle.
    if (handle == nullptr || !handle->Raycast(ray, engineHit, distance))
        return false;
    hit = KitHitOf(engineHit);
    return true;
}

api::Component* EnginePhysicsQueries::GetCollider(api::GameObject* gameObject)
{
    // Checked on both sides of the lookup: the object before it is asked, and the collider it
    // returns, so the caller gets a live collider or null.
    return Exists(gameObject) ? Alive(gameObject->GetComponent<api::Collider>()) : nullptr;
}

// Tries the four classes in turn. Other covers a collider of a further class as well as a null or
// destroyed handle, so it doesn't prove that a collider exists.
ColliderKind EnginePhysicsQueries::KindOf(api::Component* collider)
{
    if (ExistingAs<api::BoxCollider>(collider) != nullptr)
        return ColliderKind::Box;
    if (ExistingAs<api::SphereCollider>(collider) != nullptr)
        return ColliderKind::Sphere;
    if (ExistingAs<api::CapsuleCollider>(collider) != nullptr)
        return ColliderKind::Capsule;
    if (ExistingAs<api::MeshCollider>(collider) != nullptr)
        return ColliderKind::Mesh;
    return ColliderKind::Other;
}

api::Component* EnginePhysicsQueries::AddBoxCollider(api::GameObject* gameObject)
{
    return Exists(gameObject) ? gameObject->AddComponent<api::BoxCollider>() : nullptr;
}

// Copies only the kind of the model: size, centre, radius, mesh and trigger flag stay as the
// engine creates them, and the caller sets what it needs. A null or destroyed model has kind
// Other, so nothing is added and null is returned.
api::Component* EnginePhysicsQueries::AddColliderLike(api::GameObject* gameObject, api::Component* model)
{
    if (!Exists(gameObject))
        return nullptr;
    switch (KindOf(model))
    {
    case ColliderKind::Box:
        return gameObject->AddComponent<api::BoxCollider>();
    case ColliderKind::Sphere:
        return gameObject->AddComponent<api::SphereCollider>();
    case ColliderKind::Capsule:
        return gameObject->AddComponent<api::CapsuleCollider>();
    case ColliderKind::Mesh:
        return gameObject->AddComponent<api::MeshCollider>();
    case ColliderKind::Other:
        break;
    }
    return nullptr;
}

bool EnginePhysicsQueries::GetIsTrigger(api::Component* collider)
{
    api::Collider* handle = ExistingAs<api::Collider>(collider);
    return handle != nullptr && handle->get_isTrigger();
}

void EnginePhysicsQueries::SetIsTrigger(api::Component* collider, bool value)
{
    if (api::Collider* handle = ExistingAs<api::Collider>(collider))
        handle->set_isTrigger(value);
}

// The centre is read through the three classes that offer it here, so the handle is tried as each:
// a capsule fails the first two casts and is answered by the third. A mesh collider gets the zero
// vector.
api::Vector3 EnginePhysicsQueries::GetCenter(api::Component* collider)
{
    if (auto* box = ExistingAs<api::BoxCollider>(collider))
        return box->get_center();
    if (auto* sphere = ExistingAs<api::SphereCollider>(collider))
        return sphere->get_center();
    if (auto* capsule = ExistingAs<api::CapsuleCollider>(collider))
        return capsule->get_center();
    return {};
}

// Must cover the same classes as GetCenter, or a value written here could not be read back.
void EnginePhysicsQueries::SetCenter(api::Component* collider, api::Vector3 value)
{
    if (auto* box = ExistingAs<api::BoxCollider>(collider))
        box->set_center(value);
    else if (auto* sphere = ExistingAs<api::SphereCollider>(collider))
        sphere->set_center(value);
    else if (auto* capsule = ExistingAs<api::CapsuleCollider>(collider))
        capsule->set_center(value);
}

api::Vector3 EnginePhysicsQueries::GetBoxSize(api::Component* box)
{
    api::BoxCollider* handle = ExistingAs<api::BoxCollider>(box);
    return handle != nullptr ? handle->get_size() : api::Vector3{};
}

void EnginePhysicsQueries::SetBoxSize(api::Component* box, api::Vector3 value)
{
    if (api::BoxCollider* handle = ExistingAs<api::BoxCollider>(box))
        handle->set_size(value);
}

// Only spheres and capsules have a radius here; a box or mesh collider answers 0.
float EnginePhysicsQueries::GetRadius(api::Component* collider)
{
    if (auto* sphere = ExistingAs<api::SphereCollider>(collider))
        return sphere->get_radius();
    if (auto* capsule = ExistingAs<api::CapsuleCollider>(collider))
        return capsule->get_radius();
    return 0.0f;
}

void EnginePhysicsQueries::SetRadius(api::Component* collider, float value)
{
    if (auto* sphere = ExistingAs<api::SphereCollider>(collider))
        sphere->set_radius(value);
    else if (auto* capsule = ExistingAs<api::CapsuleCollider>(collider))
        capsule->set_radius(value);
}

float EnginePhysicsQueries::GetCapsuleHeight(api::Component* capsule)
{
    api::CapsuleCollider* handle = ExistingAs<api::CapsuleCollider>(capsule);
    return handle != nullptr ? handle->get_height() : 0.0f;
}

void EnginePhysicsQueries::SetCapsuleHeight(api::Component* capsule, float value)
{
    if (api::CapsuleCollider* handle = ExistingAs<api::CapsuleCollider>(capsule))
        handle->set_height(value);
}

// The fallback 0 can't be told from a capsule whose direction is 0; use KindOf first where that
// matters.
int32_t EnginePhysicsQueries::GetCapsuleDirection(api::Component* capsule)
{
    api::CapsuleCollider* handle = ExistingAs<api::CapsuleCollider>(capsule);
    return handle != nullptr ? handle->get_direction() : 0;
}

void EnginePhysicsQueries::SetCapsuleDirection(api::Component* capsule, int32_t value)
{
    if (api::CapsuleCollider* handle = ExistingAs<api::CapsuleCollider>(capsule))
        handle->set_direction(value);
}

api::Object* EnginePhysicsQueries::GetMeshColliderMesh(api::Component* meshCollider)
{
    api::MeshCollider* handle = ExistingAs<api::MeshCollider>(meshCollider);
    return handle != nullptr ? handle->get_sharedMesh() : nullptr;
}

void EnginePhysicsQueries::SetMeshColliderMesh(api::Component* meshCollider, api::Object* mesh)
{
    // Only the collider decides whether the setter runs. A mesh argument that is null, destroyed
    // or not a Mesh is passed on as null, replacing the mesh already set.
    if (api::MeshCollider* handle = ExistingAs<api::MeshCollider>(meshCollider))
        handle->set_sharedMesh(ExistingAs<api::Mesh>(mesh));
}

// False means either a mesh collider that isn't convex or a handle that is no live mesh collider.
bool EnginePhysicsQueries::GetConvex(api::Component* meshCollider)
{
    api::MeshCollider* handle = ExistingAs<api::MeshCollider>(meshCollider);
    return handle != nullptr && handle->get_convex();
}

void EnginePhysicsQueries::SetConvex(api::Component* meshCollider, bool value)
{
    if (api::MeshCollider* handle = ExistingAs<api::MeshCollider>(meshCollider))
        handle->set_convex(value);
}

// Works on the base Collider class, so kinds that KindOf calls Other are answered too.
api::Bounds EnginePhysicsQueries::GetWorldBounds(api::Component* collider)
{
    api::Collider* handle = ExistingAs<api::Collider>(collider);
    return handle != nullptr ? handle->get_bounds() : api::Bounds{};
}

// Takes the Rigidbody's handle, not the collider's; a collider passed here is ignored.
void EnginePhysicsQueries::AddTorque(api::Component* body, api::Vector3 torque)
{
    if (api::Rigidbody* handle = ExistingAs<api::Rigidbody>(body))
        handle->AddTorque(torque);
}

namespace
{
EnginePhysicsQueries s_EnginePhysics;
} // namespace

void InstallEnginePhysicsQueries()
{
    if (ServiceSlot<KitPhysicsQueries>::Get() == nullptr)
        ServiceSlot<KitPhysicsQueries>::Install(&s_EnginePhysics);
}

void RemoveEnginePhysicsQueries()
{
    if (ServiceSlot<KitPhysicsQueries>::Get() == &s_EnginePhysics)
        ServiceSlot<KitPhysicsQueries>::Install(nullptr);
}
} // namespace SpriteUI
