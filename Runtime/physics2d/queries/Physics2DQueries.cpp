/*
 * Answers 2D ray casts, point overlaps and 3D ray intersections against the Box2D world. Box2D's
 * broad phase proposes fixtures, a shared filter turns each into a collider or rejects it, and the
 * query objects keep one entry per collider. The entry functions normalise the direction and depth
 * band first, run a query, then sort and reshape its hits. Depth is unknown to Box2D, so it is
 * read from the collider's transform in the filter and again when sorting. A missing world gives
 * empty results.
 */
#include "Runtime/physics2d/queries/Physics2DQueries.h"

#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics2d/colliders/Collider2D.h"
#include "Runtime/physics2d/manager/Physics2DWorld.h"
#include "Runtime/physics2d/settings/Physics2DSettings.h"

#include <algorithm>
#include <box2d/b2_body.h>
#include <box2d/b2_broad_phase.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <cmath>
#include <limits>
#include <utility>

namespace
{
// Segments at most this long (squared) are no cast, and give start hits a zero normal.
constexpr float kShortestSquaredSegment = 1.4210855e-14f;
// Used for two tests on a 3D ray: its depth change over the whole length, and the z part of its
// unit direction, which is later a divisor.
constexpr float kFlatRayDepthChange = 1e-6f;

bool QueriesHitTriggers()
{
    const Physics2DSettings* settings = FindPhysics2DSettings();
    // Without a settings object the query takes the permissive answer, here and in the start rule
    // below.
    return settings == nullptr || settings->GetQueriesHitTriggers();
}

bool QueriesStartInColliders()
{
    const Physics2DSettings* settings = FindPhysics2DSettings();
    return settings == nullptr || settings->GetQueriesStartInColliders();
}

b2World* QueryWorld()
{
    Physics2DWorld* world = GetPhysics2DWorld();
    return world != nullptr ? world->GetBox2DWorld() : nullptr;
}

// The fixture's collider when the query may see it: a solid fixture or one the settings let queries hit,
// a collider on a game object whose layer is in the mask, at a depth inside the band.
Collider2D* QueryableCollider(b2Fixture& fixture, int32_t layerMask, float minDepth, float maxDepth,
                              bool hitTriggers)
{
    if (fixture.IsSensor() && !hitTriggers)
        return nullptr;
    auto* collider = reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer);
    if (collider == nullptr || collider->GetGameObject() == nullptr)
        return nullptr;
    const uint32_t layer = collider->GetGameObject()->GetLayer();
    // The range check comes first because shifting a 32-bit value by 32 or more is undefined.
    // Layer 5, for example, passes when bit 5 (value 32) is set in the mask.
    if (layer >= 32 || (static_cast<uint32_t>(layerMask) & (1u << layer)) == 0)
        return nullptr;
    const float depth = GetCollider2DDepth(*collider);
    // Both ends of the band are inclusive.
    if (depth < minDepth || depth > maxDepth)
        return nullptr;
    return collider;
}

float SquaredLength(const Vector2f& vector)
{
    return vector.x * vector.x + vector.y * vector.y;
}

Vector2f UnitDirection2D(const Vector2f& direction)
{
    const float length = std::sqrt(SquaredLength(direction));
    // Written as a negation so that a NaN length is caught with zero. The zero vector makes the
    // segment's end equal its origin, so no cast runs and only start hits can be found.
    if (!(length > 0.0f))
        return Vector2f(0.0f, 0.0f);
    return Vector2f(direction.x / length, direction.y / length);
}

// The shared set-up of the two 2D ray casts: the hits of the segment in order, fractions of an infinite
// cast scaled to units.
int32_t RunRaycast2D(const Vector2f& origin, const Vector2f& direction, float distance, int32_t layerMask,
                     float minDepth, float maxDepth, dynamic_array<RaycastHit2D>& hits)
{
    const Vector2f unit = UnitDirection2D(direction);
    const bool infinite = distance == std::numeric_limits<float>::infinity();
    const float length = infinite ? kInfiniteCast2DLength : distance;
    Vector2f end(origin.x + length * unit.x, origin.y + length * unit.y);
    const Vector2f delta(end.x - origin.x, end.y - origin.y);
    // The square overflows long before the length itself does: an offset of 1e30 units is a finite
    // float, but its square is infinite. The end is then set from the fallback length instead.
    if (!std::isfinite(std::sqrt(SquaredLength(delta))))
        end = Vector2f(origin.x + kInfiniteCast2DLength * unit.x, origin.y + kInfiniteCast2DLength * unit.y);
    NormalizeDepthBand(minDepth, maxDepth);
    Raycast2DQuery query(layerMask, minDepth, maxDepth, origin, end);
    const int32_t count = query.Run(false);
    hits = std::move(query.GetHits());
    if (infinite)
        for (RaycastHit2D& hit : hits)
            hit.fraction *= kInfiniteCast2DLength;
    return count;
}
} // namespace

void NormalizeDepthBand(float& minDepth, float& maxDepth)
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    if (minDepth == -kInfinity)
        minDepth = -std::numeric_limits<float>::max();
    if (maxDepth == kInfinity)
        maxDepth = std::numeric_limits<float>::max();
    // Callers may give the ends in either order: a ray going from z 10 to z -5 arrives as (10, -5)
    // and leaves as (-5, 10).
    if (!(minDepth < maxDepth))
        std::swap(minDepth, maxDepth);
}

float GetCollider2DDepth(const Collider2D& collider)
{
    const Transform* transform = collider.GetGameObject()->GetTransformComponent();
    return transform != nullptr ? transform->GetPosition().z : 0.0f;
}

Raycast2DQuery::Raycast2DQuery(int32_t layerMask, float minDepth, float maxDepth, const Vector2f& origin,
                               const Vector2f& segmentEnd)
    : m_LayerMask(layerMask), m_MinDepth(minDepth), m_MaxDepth(maxDepth), m_Origin(origin),
      m_SegmentEnd(segmentEnd), m_Hits(kMemTempAlloc), m_HitTriggers(QueriesHitTriggers())
{
}

Raycast2DQuery::~Raycast2DQuery() = default;

int32_t Raycast2DQuery::Run(bool forceStartHits)
{
    m_Hits.clear();
    const Vector2f back(m_Origin.x - m_SegmentEnd.x, m_Origin.y - m_SegmentEnd.y);
    const float squaredLength = SquaredLength(back);
    // A segment too short to cast has no usable direction: dividing by its length for the start
    // normal would give a meaningless or infinite result.
    const bool castable = squaredLength > kShortestSquaredSegment;
    const bool startHits = forceStartHits || QueriesStartInColliders();
    b2World* world = QueryWorld();
    if (castable && world != nullptr)
    {
        // Every fixture holding the origin lies on the segment too, so one walk of the broad phase's tree
        // finds the start hits and the cast's hits together.
        const float length = std::sqrt(squaredLength);
        // Points from the segment's end back to its origin. For origin (0, 0) and end (3, 4) the
        // length is 5 and the normal is (-0.6, -0.8).
        m_StartNormal = Vector2f(back.x / length, back.y / length);
        m_StartHits = startHits;
        m_BroadPhase = &world->GetContactManager().m_broadPhase;
        b2RayCastInput input;
        input.p1 = b2Vec2(m_Origin.x, m_Origin.y);
        input.p2 = b2Vec2(m_SegmentEnd.x, m_SegmentEnd.y);
        input.maxFraction = 1.0f;
        // The tree calls RayCastCallback for the proxies the segment may cross. The callback looks
        // up proxies through m_BroadPhase, which is therefore set only for the length of this
        // walk.
        m_BroadPhase->RayCast(this, input);
        m_BroadPhase = nullptr;
        // The tree visits proxies in its own order, not by distance, so the nearest hit is known
        // only after sorting.
        std::sort(m_Hits.begin(), m_Hits.end(),
                  [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
    }
    else if (startHits)
    {
        // With no segment to walk, or no world, start hits come from a point overlap instead. It
        // returns each collider once, so no duplicate check is needed here.
        dynamic_array<Collider2D*> inside(kMemTempAlloc);
        Physics2DOverlapPoint(m_Origin, m_LayerMask, m_MinDepth, m_MaxDepth, inside);
        for (Collider2D* collider : inside)
            m_Hits.push_back(RaycastHit2D{m_Origin, m_Origin, Vector2f(0.0f, 0.0f), 0.0f, 0.0f, collider});
    }
    return static_cast<int32_t>(m_Hits.size());
}

float Raycast2DQuery::RayCastCallback(const b2RayCastInput& input, int32_t proxyId)
{
    const auto* proxy = static_cast<const b2FixtureProxy*>(m_BroadPhase->GetUserData(proxyId));
    b2Fixture* fixture = proxy->fixture;
    const b2Vec2 origin(m_Origin.x, m_Origin.y);
    const b2AABB& box = proxy->aabb;
    // A cheap box test, edges included, spares most fixtures the exact point test in AddStartHit.
    if (m_StartHits && box.lowerBound.x <= origin.x && origin.x <= box.upperBound.x &&
        box.lowerBound.y <= origin.y && origin.y <= box.upperBound.y)
        AddStartHit(*fixture);
    b2RayCastOutput output;
    // Box2D's circle and polygon casts report no hit when the ray starts inside the shape, hence
    // the separate start hits above. Returning the incoming maxFraction leaves the segment
    // unclipped.
    if (!fixture->RayCast(&output, input, proxy->childIndex))
        return input.maxFraction;
    const b2Vec2 point = (1.0f - output.fraction) * input.p1 + output.fraction * input.p2;
    return ReportFixture(fixture, point, output.normal, output.fraction);
}

void Raycast2DQuery::AddStartHit(b2Fixture& fixture)
{
    Collider2D* collider = QueryableCollider(fixture, m_LayerMask, m_MinDepth, m_MaxDepth, m_HitTriggers);
    if (collider == nullptr)
        return;
    const b2Vec2 origin(m_Origin.x, m_Origin.y);
    // The proxy's box can hold the origin while the shape does not, for example near the corner of
    // a circle's box.
    if (!fixture.GetShape()->TestPoint(fixture.GetBody()->GetTransform(), origin))
        return;
    const RaycastHit2D start{m_Origin, m_Origin, m_StartNormal, 0.0f, 0.0f, collider};
    // Another fixture of the same collider may already have been hit farther along the segment.
    // The start hit replaces it, and at fraction 0 no later hit can displace it.
    for (RaycastHit2D& hit : m_Hits)
    {
        if (hit.collider != collider)
            continue;
        hit = start;
        return;
    }
    m_Hits.push_back(start);
}

float Raycast2DQuery::ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                                    float fraction)
{
    Collider2D* collider = QueryableCollider(*fixture, m_LayerMask, m_MinDepth, m_MaxDepth, m_HitTriggers);
    // A negative return makes Box2D ignore this fixture and carry on with the segment as it was.
    if (collider == nullptr)
        return -1.0f;
    const Vector2f hitPoint(point.x, point.y);
    const Vector2f offset(hitPoint.x - m_Origin.x, hitPoint.y - m_Origin.y);
    const float distance = fraction > 0.0f ? std::sqrt(SquaredLength(offset)) : 0.0f;
    const RaycastHit2D found{hitPoint, hitPoint, Vector2f(normal.x, normal.y), distance, fraction, collider};
    for (RaycastHit2D& hit : m_Hits)
    {
        if (hit.collider != collider)
            continue;
        // A collider with several fixtures keeps its nearest hit: after one at fraction 0.6, a hit
        // at 0.4 replaces it and one at 0.8 is dropped.
        if (fraction < hit.fraction)
            hit = found;
        // Returning 1 keeps the whole segment in play. Returning the hit's fraction would clip the
        // cast there and lose the colliders behind it.
        return 1.0f;
    }
    m_Hits.push_back(found);
    return 1.0f;
}

OverlapPointQuery2D::OverlapPointQuery2D(const Vector2f& point, int32_t layerMask, float minDepth,
                                         float maxDepth, dynamic_array<Collider2D*>& results)
    : m_Point(point), m_LayerMask(layerMask), m_MinDepth(minDepth), m_MaxDepth(maxDepth), m_Results(results),
      m_HitTriggers(QueriesHitTriggers())
{
}

OverlapPointQuery2D::~OverlapPointQuery2D() = default;

bool OverlapPointQuery2D::ReportFixture(b2Fixture* fixture)
{
    Collider2D* collider = QueryableCollider(*fixture, m_LayerMask, m_MinDepth, m_MaxDepth, m_HitTriggers);
    // Returning true means "go on with the next fixture", not "accepted". The duplicate check
    // precedes the point test, so a collider already found costs no further geometry test.
    if (collider == nullptr || std::find(m_Results.begin(), m_Results.end(), collider) != m_Results.end())
        return true;
    if (fixture->GetShape()->TestPoint(fixture->GetBody()->GetTransform(), b2Vec2(m_Point.x, m_Point.y)))
        m_Results.push_back(collider);
    return true;
}

int32_t Physics2DRaycast(const Vector2f& origin, const Vector2f& direction, float distance, int32_t layerMask,
                         float minDepth, float maxDepth, RaycastHit2D* hits, int32_t bufferSize)
{
    dynamic_array<RaycastHit2D> all(kMemTempAlloc);
    // Hits are sorted already, so cutting the count keeps the nearest: 7 hits and a buffer of 4
    // give the first 4. A negative buffer size is raised to 0 below and copies nothing.
    const int32_t count =
        std::min(RunRaycast2D(origin, direction, distance, layerMask, minDepth, maxDepth, all), bufferSize);
    std::copy_n(all.begin(), std::max(count, 0), hits);
    return std::max(count, 0);
}

int32_t Physics2DRaycastAll(const Vector2f& origin, const Vector2f& direction, float distance,
                            int32_t layerMask, float minDepth, float maxDepth,
                            dynamic_array<RaycastHit2D>& hits)
{
    return RunRaycast2D(origin, direction, distance, layerMask, minDepth, maxDepth, hits);
}

int32_t Physics2DOverlapPoint(const Vector2f& point, int32_t layerMask, float minDepth, float maxDepth,
                              dynamic_array<Collider2D*>& results)
{
    results.clear();
    b2World* world = QueryWorld();
    if (world == nullptr)
        return 0;
    NormalizeDepthBand(minDepth, maxDepth);
    OverlapPointQuery2D query(point, layerMask, minDepth, maxDepth, results);
    b2AABB box;
    box.lowerBound = b2Vec2(point.x, point.y);
    // A box of zero size is enough, since the broad phase only picks out boxes overlapping the
    // point; the query object then tests the exact shape.
    box.upperBound = box.lowerBound;
    world->QueryAABB(&query, box);
    std::sort(results.begin(), results.end(),
              [](const Collider2D* a, const Collider2D* b)
              { return GetCollider2DDepth(*a) < GetCollider2DDepth(*b); });
    return static_cast<int32_t>(results.size());
}

int32_t Physics2DGetRayIntersectionAll(const Ray& ray, int32_t layerMask, float distance,
                                       dynamic_array<RaycastHit2D>& hits)
{
    hits.clear();
    const Vector3f& origin = ray.origin;
    Vector3f direction = ray.direction;
    const float directionLength =
        std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    if (!(directionLength > 0.0f))
        return 0;
    direction =
        Vector3f(direction.x / directionLength, direction.y / directionLength, direction.z / directionLength);
    const bool infinite = distance == std::numeric_limits<float>::infinity();
    const float length = infinite ? kInfiniteCast2DLength : distance;
    const float endDepth = origin.z + direction.z * length;
    // Such a ray never crosses from one depth to another, so the plane crossings computed below
    // would have no definite place.
    if (std::fabs(origin.z - endDepth) <= kFlatRayDepthChange)
        return 0;

    float minDepth = origin.z;
    float maxDepth = endDepth;
    NormalizeDepthBand(minDepth, maxDepth);
    const Vector2f origin2D(origin.x, origin.y);
    const Vector2f end2D(origin.x + length * direction.x, origin.y + length * direction.y);
    Raycast2DQuery query(layerMask, minDepth, maxDepth, origin2D, end2D);
    // Start hits are forced whatever the settings say: a collider covering the origin in x and y
    // may lie deeper along the ray. A ray straight along z has a 2D segment of zero length and
    // finds its candidates only this way.
    query.Run(true);
    dynamic_array<RaycastHit2D>& candidates = query.GetHits();
    const bool deeper = endDepth > origin.z;
    // Run's order by 2D fraction says nothing about depth, so candidates are put in the order in
    // which the ray reaches their depths.
    std::sort(candidates.begin(), candidates.end(),
              [deeper](const RaycastHit2D& a, const RaycastHit2D& b)
              {
                  const float depthA = GetCollider2DDepth(*static_cast<const Collider2D*>(a.collider));
                  const float depthB = GetCollider2DDepth(*static_cast<const Collider2D*>(b.collider));
                  return deeper ? depthA < depthB : depthA > depthB;
              });

    // The flat surface of each candidate faces the ray's origin side: normal (0, 0, 1) for a ray going
    // deeper, (0, 0, -1) otherwise.
    const float normalZ = deeper ? 1.0f : -1.0f;
    const float normalDotDirection = normalZ * direction.z;
    if (std::fabs(normalDotDirection) <= kFlatRayDepthChange)
        return 0;
    for (const RaycastHit2D& candidate : candidates)
    {
        const auto* collider = static_cast<const Collider2D*>(candidate.collider);
        const float offset = -(normalZ * GetCollider2DDepth(*collider));
        // Ray against plane, with t in units because the direction has unit length. From z -10
        // with direction z 0.5 to a collider at depth 5, offset is -5 and t is -(-10 - 5) / 0.5 =
        // 30.
        const float t = -(normalZ * origin.z + offset) / normalDotDirection;
        // Colliders at the ray's own starting depth give t = 0 and are left out.
        if (!(t > 0.0f))
            continue;
        const Vector2f point(origin.x + t * direction.x, origin.y + t * direction.y);
        // The 2D query showed only that the flattened ray touches the collider somewhere; the ray
        // must be over it at the moment it crosses its depth.
        if (!collider->OverlapPoint(point))
            continue;
        RaycastHit2D hit = candidate;
        hit.centroid = point;
        hit.point = point;
        hit.distance = t;
        // For an infinite distance the fraction is the distance in units, as in the 2D casts;
        // otherwise t = 15 over a distance of 60 gives 0.25.
        hit.fraction = infinite ? t : t / distance;
        hits.push_back(hit);
    }
    return static_cast<int32_t>(hits.size());
}
