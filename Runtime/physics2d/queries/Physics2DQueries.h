#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/Ray.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/player/loop/Physics2DInterface.h"

#include <box2d/b2_world_callbacks.h>
#include <cstdint>

class b2BroadPhase;
class Collider2D;
struct b2RayCastInput;

// The cast length used for an infinite distance, and for a segment whose length overflows.
inline constexpr float kInfiniteCast2DLength = 100000.0f;

// A depth band made usable: −infinity and +infinity become the largest finite floats, and the two ends are
// swapped when min is not below max.
void NormalizeDepthBand(float& minDepth, float& maxDepth);

// The ray cast through the Box2D world that keeps every collider along the segment once, at its nearest
// fraction, filtered by the layer mask, the depth band and the settings' trigger rule.
class Raycast2DQuery : public b2RayCastCallback
{
public:
    Raycast2DQuery(int32_t layerMask, float minDepth, float maxDepth, const Vector2f& origin,
                   const Vector2f& segmentEnd);
    ~Raycast2DQuery() override;

    // The hits, sorted by ascending fraction (equal fractions in no set order). Start hits (the colliders
    // holding the origin, at fraction 0) come first when forced or when the settings let queries start in
    // colliders; the cast itself runs only for a segment longer than 2^-23.
    int32_t Run(bool forceStartHits);
    dynamic_array<RaycastHit2D>& GetHits() { return m_Hits; }

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override;
    // The broad phase's ray cast callback of Run's single walk: the start hit of a fixture holding the
    // origin, then the fixture's own ray cast reported through ReportFixture.
    float RayCastCallback(const b2RayCastInput& input, int32_t proxyId);

private:
    void AddStartHit(b2Fixture& fixture);

    int32_t m_LayerMask;
    float m_MinDepth;
    float m_MaxDepth;
    Vector2f m_Origin;
    Vector2f m_SegmentEnd;
    dynamic_array<RaycastHit2D> m_Hits;
    // The settings' trigger rule, read once per query.
    bool m_HitTriggers;
    // Run's walk: whether it adds start hits, their normal, and the broad phase it walks.
    bool m_StartHits = false;
    Vector2f m_StartNormal;
    const b2BroadPhase* m_BroadPhase = nullptr;
};

// The colliders whose fixtures hold a point, filtered as the ray cast filters them, each once.
class OverlapPointQuery2D : public b2QueryCallback
{
public:
    OverlapPointQuery2D(const Vector2f& point, int32_t layerMask, float minDepth, float maxDepth,
                        dynamic_array<Collider2D*>& results);
    ~OverlapPointQuery2D() override;

    bool ReportFixture(b2Fixture* fixture) override;

private:
    Vector2f m_Point;
    int32_t m_LayerMask;
    float m_MinDepth;
    float m_MaxDepth;
    dynamic_array<Collider2D*>& m_Results;
    bool m_HitTriggers;
};

// The world z of the collider's transform, which the flat world keeps beside it.
float GetCollider2DDepth(const Collider2D& collider);

// The nearest hits of the ray (direction normalised, distance +infinity as 100000 units with fractions
// scaled back), at most bufferSize of them copied into the buffer; the count copied.
int32_t Physics2DRaycast(const Vector2f& origin, const Vector2f& direction, float distance, int32_t layerMask,
                         float minDepth, float maxDepth, RaycastHit2D* hits, int32_t bufferSize);
// Every hit of the same cast, in order; their number.
int32_t Physics2DRaycastAll(const Vector2f& origin, const Vector2f& direction, float distance,
                            int32_t layerMask, float minDepth, float maxDepth,
                            dynamic_array<RaycastHit2D>& hits);
// The colliders holding the point, by ascending depth; their number.
int32_t Physics2DOverlapPoint(const Vector2f& point, int32_t layerMask, float minDepth, float maxDepth,
                              dynamic_array<Collider2D*>& results);
// The 2D colliders a 3D ray meets at their depths within the distance, nearest along the ray first, each
// with the point where the ray crosses its depth and the fraction of the distance; their number. A ray that
// keeps its depth meets none.
int32_t Physics2DGetRayIntersectionAll(const Ray& ray, int32_t layerMask, float distance,
                                       dynamic_array<RaycastHit2D>& hits);
