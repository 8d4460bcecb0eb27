#pragma once
#include "Runtime/player/loop/RaycastInterface.h"

// The ray-cast interface over the physics manager's scene queries; it lives while the physics kit is
// started (the manager's class start-up makes it, its clean-up ends it).
class PhysXRaycast final : public IRaycast
{
public:
    // One scene overlap of the box around every segment (grown by 1e-5) finds at most 256 candidate
    // shapes; each segment longer than 1e-6 that meets a candidate's box is cast against the geometry of
    // the candidates whose boxes it meets, triggers and shapes without collider skipped; the nearest hit
    // beyond the start counts.
    int32_t Intersect(const RaycastSegment* segments, int32_t segmentCount, RaycastIntersection* results,
                      uint32_t layerMask, bool staticOnly, int32_t triggerInteraction) override;
    bool Raycast(const Ray& ray, float distance, uint32_t layerMask, int32_t triggerInteraction,
                 RaycastHit& hit) override;
    void RaycastAll(const Ray& ray, float distance, uint32_t layerMask, int32_t triggerInteraction,
                    dynamic_array<RaycastHit>& hits) override;
    GameObject* GetHitCollider(const RaycastHit& hit) override;

    // The most candidate shapes one intersection tests.
    static constexpr int32_t kMaxIntersectShapes = 256;
};

// Installs the interface as the process's ray-cast interface; Destroy removes and frees it.
void CreatePhysXRaycast();
void DestroyPhysXRaycast();
