#pragma once
#include "Runtime/foundation/math/Ray.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/math/Vector3.h"

#include <cstdint>

class Component;
class GameObject;

// The nearest hit of a ray cast through the physics scene: the point and surface normal, the mesh triangle
// (-1 for other shapes), the distance along the ray, the barycentric coordinates in the triangle and the
// collider hit.
struct RaycastHit
{
    Vector3f point;
    Vector3f normal;
    int32_t faceIndex = -1;
    float distance = 0.0f;
    Vector2f barycentric;
    Component* collider = nullptr;
};

// The physics module's ray casts as the script bindings reach them (GetRaycastInterface; null while no
// physics module is registered).
class IRaycast
{
public:
    virtual ~IRaycast() = default;

    // The closest hit of the ray (its direction normalised) within the distance, among colliders on the
    // layers of the mask; trigger colliders by the interaction (0 the physics settings, 1 never, 2 always).
    virtual bool Raycast(const Ray& ray, float distance, uint32_t layerMask, int32_t triggerInteraction,
                         RaycastHit& hit) = 0;
    // The game object of the rigidbody the hit collider is attached to, else of the collider itself.
    virtual GameObject* GetHitCollider(const RaycastHit& hit) = 0;
};
