#pragma once
#include "Runtime/foundation/math/Ray.h"
#include "Runtime/foundation/math/Vector2.h"

#include <cstdint>

class Component;
class GameObject;

// One hit of a 2D ray cast: the centroid (the point itself for ray casts), the point and normal, the distance
// from the origin, the fraction of the cast's length and the 2D collider hit. Scripts read the same layout
// with the collider's script object in the last field.
struct RaycastHit2D
{
    Vector2f centroid;
    Vector2f point;
    Vector2f normal;
    float distance = 0.0f;
    float fraction = 0.0f;
    Component* collider = nullptr;
};
static_assert(sizeof(void*) != 8 || sizeof(RaycastHit2D) == 40);

// The 2D physics manager as the script bindings reach it (GetPhysics2DManager; null while no 2D physics
// module is registered).
class IPhysics2D
{
public:
    virtual ~IPhysics2D() = default;

    // The 2D colliders on the layers of the mask that the 3D ray meets within the distance, at the depth
    // (world z) of each; true when one is met, the nearest along the ray written out.
    virtual bool Raycast(const Ray& ray, uint32_t layerMask, RaycastHit2D& hit, float distance) = 0;
    // The game object of the 2D rigidbody the hit collider is attached to, else of the collider itself.
    virtual GameObject* GetHitObject(const RaycastHit2D& hit) = 0;
};
