#pragma once
#include "script_api/physics/PhysicsComponents.h"
#include "sprite_ui/support/KitObjects.h"

namespace SpriteUI
{
// The object's first collider; null without a live object or collider.
inline OxlenEngine::Collider* ColliderOf(OxlenEngine::GameObject* gameObject)
{
    return Exists(gameObject) ? Alive(gameObject->GetComponent<OxlenEngine::Collider>()) : nullptr;
}

// The object's first collider when it is of exactly that kind (BoxCollider, SphereCollider, ...); null
// otherwise.
template <typename Kind> Kind* ColliderOfKind(OxlenEngine::GameObject* gameObject)
{
    return OxlenEngine::AsInstanceOf<Kind>(ColliderOf(gameObject));
}

// The hit's collider when it is still alive; null for an empty record.
inline OxlenEngine::Collider* HitColliderOf(const OxlenEngine::RaycastHit& hit)
{
    return Alive(hit.get_collider());
}
} // namespace SpriteUI
