#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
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

// A segment of a batch intersection: a word the caller owns (not read), the start and end points.
struct RaycastSegment
{
    uint32_t callerWord = 0;
    Vector3f start;
    Vector3f end;
};
static_assert(sizeof(RaycastSegment) == 28);

// The closest hit of one segment of a batch intersection: the segment's index, the hit point and normal,
// the hit collider's instance id and that of its attached rigid body (the collider's own without one).
struct RaycastIntersection
{
    int32_t segmentIndex = 0;
    Vector3f point;
    Vector3f normal;
    int32_t colliderInstanceID = 0;
    int32_t bodyInstanceID = 0;
};

// The physics scene's ray casts (GetRaycastInterface; null while the physics kit is not started).
class IRaycast
{
public:
    virtual ~IRaycast() = default;

    // The closest hit of each segment among the colliders on the layers of the mask (static ones only when
    // staticOnly), triggers by the interaction; one record per hitting segment, in segment order, into
    // results (room for one per segment). Answers the number written.
    virtual int32_t Intersect(const RaycastSegment* segments, int32_t segmentCount,
                              RaycastIntersection* results, uint32_t layerMask, bool staticOnly,
                              int32_t triggerInteraction) = 0;

    // The closest hit of the ray (its direction normalised) within the distance, among colliders on the
    // layers of the mask; trigger colliders by the interaction (0 the physics settings, 1 never, 2 always).
    virtual bool Raycast(const Ray& ray, float distance, uint32_t layerMask, int32_t triggerInteraction,
                         RaycastHit& hit) = 0;
    // Appends every hit of the ray, in the physics scene's order; a miss leaves the list as it was.
    virtual void RaycastAll(const Ray& ray, float distance, uint32_t layerMask, int32_t triggerInteraction,
                            dynamic_array<RaycastHit>& hits) = 0;
    // The game object of the rigidbody the hit collider is attached to, else of the collider itself.
    virtual GameObject* GetHitCollider(const RaycastHit& hit) = 0;
};
