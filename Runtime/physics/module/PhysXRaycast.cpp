/*
 * Answers ray queries for the rest of the engine, singly or in batches. Raycast and RaycastAll
 * forward to the physics manager, while Intersect handles many segments with a single scene
 * overlap: FindCandidateShapes gathers shapes and their world boxes, SegmentTouchesAnyBox discards
 * segments that miss them, and NearestHitOfSegment casts the remainder against exact geometry.
 * CreatePhysXRaycast must run before callers can reach the object through the shared interface,
 * and DestroyPhysXRaycast withdraws it again.
 */
#include "Runtime/physics/module/PhysXRaycast.h"
#include "Platform/PhysX/PxGeometryQuery.h"
#include "Platform/PhysX/PxScene.h"
#include "Platform/PhysX/PxShape.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/physics/bodies/Rigidbody.h"
#include "Runtime/physics/colliders/Collider.h"
#include "Runtime/physics/manager/PhysicsManager.h"
#include "Runtime/physics/manager/PhysicsStartup.h"
#include "Runtime/physics/module/SegmentBounds.h"
#include "Runtime/physics/queries/CastFilter.h"
#include "Runtime/player/loop/ModuleInterfaces.h"

#include <cmath>
#include <memory>

namespace
{
constexpr float kIntersectBoxGrowth = 1e-5f;
constexpr float kShortestSegment = 1e-6f;

Vector3f FromPx(const physx::PxVec3& v)
{
    return Vector3f(v.x, v.y, v.z);
}

physx::PxVec3 ToPx(const Vector3f& v)
{
    return physx::PxVec3(v.x, v.y, v.z);
}

Vector3f AbsoluteOf(const Vector3f& v)
{
    return Vector3f(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z));
}

// Two boxes are apart if on some axis their centres lie further apart than the sum of their
// extents. Centres 0 and 3 with extents 1 and 2 just touch, which counts as overlap.
bool BoxesOverlap(const AABB& a, const AABB& b)
{
    for (int axis = 0; axis < 3; ++axis)
        if (std::fabs(a.m_Center[axis] - b.m_Center[axis]) > a.m_Extent[axis] + b.m_Extent[axis])
            return false;
    return true;
}

// The shapes whose geometry overlaps the box, at most the buffer's size, with their world boxes.
int32_t FindCandidateShapes(const MinMaxAABB& bounds, uint32_t layerMask, bool staticOnly,
                            int32_t triggerInteraction, physx::PxOverlapHit* touched, AABB* boxes)
{
    physx::PxScene* scene = GetPhysXScene();
    if (scene == nullptr)
        return 0;
    const Vector3f centre = (bounds.m_Min + bounds.m_Max) * 0.5f;
    // The growth keeps the box from being flat: segments lying in one horizontal plane give a half
    // height of 0, and PhysX needs positive half extents.
    const Vector3f half = (bounds.m_Max - bounds.m_Min) * 0.5f +
                          Vector3f(kIntersectBoxGrowth, kIntersectBoxGrowth, kIntersectBoxGrowth);
    // Non-blocking, so accepted shapes are reported as touches and collected in the buffer instead
    // of one blocking hit ending the search.
    CastFilter filter(nullptr, false, layerMask, triggerInteraction);
    // Only the pre-filter is requested; the filter's distance test in postFilter plays no part in
    // an overlap.
    physx::PxQueryFlags flags = physx::PxQueryFlag::eSTATIC | physx::PxQueryFlag::ePREFILTER;
    if (!staticOnly)
        flags |= physx::PxQueryFlag::eDYNAMIC;
    // The capacity must not exceed the length of the arrays behind touched and boxes, which
    // Intersect sizes with the same constant. Shapes beyond it are not considered.
    physx::PxOverlapBuffer buffer(touched, PhysXRaycast::kMaxIntersectShapes);
    scene->overlap(physx::PxBoxGeometry(ToPx(half)), physx::PxTransform(ToPx(centre)), buffer,
                   physx::PxQueryFilterData(physx::PxFilterData(), flags), &filter);
    const auto count = static_cast<int32_t>(buffer.getNbTouches());
    for (int32_t index = 0; index < count; ++index)
    {
        const physx::PxShape& shape = *touched[index].shape;
        // The factor 1.0 leaves the bounds unscaled; the fixed growth is added below, so thin
        // shapes also get a box with some depth.
        const physx::PxBounds3 world =
            physx::PxGeometryQuery::getWorldBounds(shape.getGeometry().any(), shape.worldPose(), 1.0f);
        boxes[index] = AABB(FromPx(world.getCenter()),
                            FromPx(world.getExtents()) +
                                Vector3f(kIntersectBoxGrowth, kIntersectBoxGrowth, kIntersectBoxGrowth));
    }
    return count;
}

// The nearest hit of the segment among the candidates whose boxes it meets; false without one.
bool NearestHitOfSegment(const RaycastSegment& segment, const physx::PxOverlapHit* touched, const AABB* boxes,
                         int32_t candidateCount, RaycastIntersection& result)
{
    Vector3f direction = segment.end - segment.start;
    const float length = Magnitude(direction);
    // Returning here also keeps the division below away from a zero length.
    if (length <= kShortestSegment)
        return false;
    direction = direction / length;
    // Half the segment vector, made positive on each axis, is the box's extent. From (0, 0, 0) to
    // (4, 0, 2) the centre is (2, 0, 1) and the extent (2, 0, 1), plus the growth.
    const AABB segmentBox((segment.start + segment.end) * 0.5f,
                          AbsoluteOf(direction * (length * 0.5f)) +
                              Vector3f(kIntersectBoxGrowth, kIntersectBoxGrowth, kIntersectBoxGrowth));
    // Infinity doubles as the mark for "nothing hit yet", which the return value tests.
    float nearest = INFINITY;
    for (int32_t index = 0; index < candidateCount; ++index)
    {
        if (!BoxesOverlap(segmentBox, boxes[index]))
            continue;
        const physx::PxShape& shape = *touched[index].shape;
        const auto* collider = static_cast<const Collider*>(shape.userData);
        // Triggers are dropped here even when triggerInteraction let them through the overlap, so
        // that argument cannot make Intersect report one.
        if (collider == nullptr || collider->GetIsTrigger())
            continue;
        physx::PxRaycastHit hit;
        const physx::PxU32 hits = physx::PxGeometryQuery::raycast(
            ToPx(segment.start), ToPx(direction), shape.getGeometry().any(), shape.worldPose(), length,
            physx::PxHitFlag::ePOSITION | physx::PxHitFlag::eNORMAL | physx::PxHitFlag::eDISTANCE, 1, &hit);
        // A cast that starts inside a shape reports distance 0 and is ignored, so a segment does
        // not hit the shape it begins in.
        if (hits == 0 || !(hit.distance > 0.0f))
            continue;
        const float squared = SqrMagnitude(FromPx(hit.position) - segment.start);
        // Squared distances order the hits just as plain ones would. At equal distance the earlier
        // candidate stays.
        if (!(squared < nearest))
            continue;
        nearest = squared;
        result.point = FromPx(hit.position);
        result.normal = FromPx(hit.normal);
        result.colliderInstanceID = collider->GetInstanceID();
        const Rigidbody* body = collider->GetRigidbody();
        // For a collider without a rigid body, its own ID fills the body field too.
        result.bodyInstanceID = body != nullptr ? body->GetInstanceID() : collider->GetInstanceID();
    }
    return nearest != INFINITY;
}

std::unique_ptr<PhysXRaycast>& InstalledRaycast()
{
    static std::unique_ptr<PhysXRaycast> raycast;
    return raycast;
}
} // namespace

int32_t PhysXRaycast::Intersect(const RaycastSegment* segments, int32_t segmentCount,
                                RaycastIntersection* results, uint32_t layerMask, bool staticOnly,
                                int32_t triggerInteraction)
{
    if (segments == nullptr || segmentCount <= 0)
        return 0;
    const MinMaxAABB bounds = ComputeSegmentBounds(segments, segmentCount);
    dynamic_array<physx::PxOverlapHit> touched(kMemTempAlloc);
    touched.resize(kMaxIntersectShapes);
    dynamic_array<AABB> boxes(kMemTempAlloc);
    boxes.resize(kMaxIntersectShapes);
    const int32_t candidateCount =
        FindCandidateShapes(bounds, layerMask, staticOnly, triggerInteraction, touched.data(), boxes.data());
    if (candidateCount == 0)
        return 0;
    int32_t written = 0;
    for (int32_t index = 0; index < segmentCount; ++index)
    {
        // A cheap box test first, so that segments far from the candidates cost no geometry casts.
        if (!SegmentTouchesAnyBox(segments[index], boxes.data(), candidateCount))
            continue;
        RaycastIntersection result;
        if (!NearestHitOfSegment(segments[index], touched.data(), boxes.data(), candidateCount, result))
            continue;
        // Results are packed, and segmentIndex leads back to the input. If segments 0 and 2 of
        // three hit, results[0] has index 0, results[1] has index 2 and the return value is 2. The
        // caller's array needs room for segmentCount entries.
        result.segmentIndex = index;
        results[written++] = result;
    }
    return written;
}

bool PhysXRaycast::Raycast(const Ray& ray, float distance, uint32_t layerMask, int32_t triggerInteraction,
                           RaycastHit& hit)
{
    PhysicsManager* manager = FindPhysicsManager();
    // Without a manager the answer is false and hit is left as it was.
    return manager != nullptr && manager->Raycast(ray, hit, layerMask, triggerInteraction, distance);
}

void PhysXRaycast::RaycastAll(const Ray& ray, float distance, uint32_t layerMask, int32_t triggerInteraction,
                              dynamic_array<RaycastHit>& hits)
{
    PhysicsManager* manager = FindPhysicsManager();
    if (manager == nullptr)
        return;
    const dynamic_array<RaycastHit>& found =
        manager->RaycastAll(ray, layerMask, triggerInteraction, distance);
    if (found.empty())
        return;
    // Hits are appended; what the caller's array already held stays in front.
    hits.reserve(hits.size() + found.size());
    for (const RaycastHit& one : found)
        hits.push_back(one);
}

GameObject* PhysXRaycast::GetHitCollider(const RaycastHit& hit)
{
    const auto* collider = static_cast<const Collider*>(hit.collider);
    if (collider == nullptr)
        return nullptr;
    // The body's object takes precedence, so a collider on a child object reports the object that
    // carries the rigid body.
    if (const Rigidbody* body = collider->GetRigidbody())
        return body->GetGameObject();
    return collider->GetGameObject();
}

void CreatePhysXRaycast()
{
    InstalledRaycast() = std::make_unique<PhysXRaycast>();
    SetRaycastInterface(InstalledRaycast().get());
}

void DestroyPhysXRaycast()
{
    // The interface is cleared before the object is freed, so it is not left pointing at freed
    // memory. An implementation installed by someone else stays in place.
    if (GetRaycastInterface() == InstalledRaycast().get())
        SetRaycastInterface(nullptr);
    InstalledRaycast().reset();
}
