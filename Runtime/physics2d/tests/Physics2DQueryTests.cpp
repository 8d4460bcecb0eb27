// The 2D queries over the test box colliders: the flat ray casts with their depth band, layer mask,
// trigger and start-inside rules, the point overlap, and the 3D ray against colliders at their depths.
#include "Collider2DFixture.h"
#include "Runtime/physics2d/queries/Physics2DQueries.h"

#include <limits>

namespace
{
// Places unit boxes at chosen positions and checks which of them each query returns, in what order
// and with what hit values. A flat query works in x and y and uses a collider's z just as a depth
// to filter by. A 3D ray instead meets each collider in the plane of its depth. The infinities
// serve as open depth bands and as unlimited cast lengths. Trigger and start-inside behaviour is
// read from the shared settings object, so a test that changes it affects its own later queries.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

class Physics2DQueryTest : public Collider2DTest
{
protected:
    // A unit box collider (or a trigger) at the position, its depth the position's z.
    TestBoxCollider2D* Box(const char* name, const Vector3f& position, bool isTrigger = false)
    {
        return AddCollider(*NewGameObject(name, position), isTrigger);
    }
    // The defaults switch filtering off: the band is open at both ends and a mask of -1 has every
    // layer bit set.
    dynamic_array<RaycastHit2D> CastAll(const Vector2f& origin, const Vector2f& direction, float distance,
                                        float minDepth = -kInfinity, float maxDepth = kInfinity,
                                        int32_t layerMask = -1)
    {
        dynamic_array<RaycastHit2D> hits(kMemTempAlloc);
        Physics2DRaycastAll(origin, direction, distance, layerMask, minDepth, maxDepth, hits);
        return hits;
    }
};

TEST_F(Physics2DQueryTest, RayCastsReportEachColliderOnceInOrder)
{
    TestBoxCollider2D* inside = Box("inside", Vector3f(0.0f, 0.0f, 0.0f));
    // Two boxes of one collider along the ray: 2.5 and 4.5 from the origin.
    TestBoxCollider2D* twoBoxes = AddCollider(
        *NewGameObject("two", Vector3f(3.0f, 0.0f, 0.0f)), false,
        {TestBoxCollider2D::Box{Vector2f(2.0f, 0.0f)}, TestBoxCollider2D::Box{Vector2f(0.0f, 0.0f)}});
    // Its near face is at 7.5, so it comes last on a ray from the origin.
    TestBoxCollider2D* far = Box("far", Vector3f(8.0f, 0.0f, 0.0f));

    // The direction has length 2 on purpose. The collider at 2.5 must still report 2.5 / 10 =
    // 0.25, so the direction's length does not stretch the cast.
    dynamic_array<RaycastHit2D> hits = CastAll(Vector2f(0.0f, 0.0f), Vector2f(2.0f, 0.0f), 10.0f);
    // Four boxes lie on the ray but three hits come back, because the collider with two boxes
    // counts once, by its nearer face. That box is listed second, so taking the first shape found
    // would give 4.5.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, inside);
    EXPECT_EQ(hits[0].fraction, 0.0f);
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[0].point, Vector2f(0.0f, 0.0f));
    // A start inside a collider has no surface to take a normal from, so the hit reports the
    // reverse of the ray's direction.
    EXPECT_EQ(hits[0].normal, Vector2f(-1.0f, 0.0f));
    EXPECT_EQ(hits[1].collider, twoBoxes);
    EXPECT_NEAR(hits[1].fraction, 0.25f, 1e-5f);
    EXPECT_NEAR(hits[1].distance, 2.5f, 1e-5f);
    EXPECT_EQ(hits[1].centroid, hits[1].point);
    EXPECT_EQ(hits[1].normal, Vector2f(-1.0f, 0.0f));
    EXPECT_EQ(hits[2].collider, far);

    // With room for a single result the nearest hit must be the one kept, here the start hit at
    // distance 0.
    RaycastHit2D nearest[1];
    ASSERT_EQ(Physics2DRaycast(Vector2f(0.0f, 0.0f), Vector2f(1.0f, 0.0f), 10.0f, -1, -kInfinity, kInfinity,
                               nearest, 1),
              1);
    EXPECT_EQ(nearest[0].collider, inside);

    settings->SetQueriesStartInColliders(false);
    hits = CastAll(Vector2f(0.0f, 0.0f), Vector2f(1.0f, 0.0f), 10.0f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, twoBoxes);

    // An infinite distance casts 100000 units and gives fractions in units.
    hits = CastAll(Vector2f(-2.5f, 0.0f), Vector2f(1.0f, 0.0f), kInfinity);
    // The box around the origin counts again although start hits are still off, because this ray
    // begins outside it at x = -2.5 and enters at -0.5.
    ASSERT_EQ(hits.size(), 3u);
    // The tolerance is wider than for the distance, since a tiny fraction of the 100000-unit cast
    // is scaled back up and its rounding error grows with it.
    EXPECT_NEAR(hits[0].fraction, 2.0f, 1e-2f);
    EXPECT_NEAR(hits[0].distance, 2.0f, 1e-5f);
    EXPECT_TRUE(CastAll(Vector2f(-2.5f, 0.0f), Vector2f(-1.0f, 0.0f), kInfinity).empty());
}

TEST_F(Physics2DQueryTest, FiltersTriggersLayersAndDepths)
{
    TestBoxCollider2D* trigger = Box("trigger", Vector3f(2.0f, 0.0f, 0.0f), true);
    TestBoxCollider2D* deep = Box("deep", Vector3f(4.0f, 0.0f, 3.0f));
    TestBoxCollider2D* layered = Box("layered", Vector3f(6.0f, 0.0f, 0.0f));
    // The layer changes after the collider exists, so the queries must see the new layer rather
    // than the one at creation.
    layered->GetGameObject()->SetLayer(5);
    const Vector2f origin(0.0f, 0.0f);
    const Vector2f right(1.0f, 0.0f);

    struct Case
    {
        const char* name;
        float minDepth;
        float maxDepth;
        int32_t layerMask;
        bool hitTriggers;
        // Listed in the order along the ray, because the comparison below covers order as well as
        // content.
        std::vector<const Collider2D*> expected;
    };
    const Case cases[] = {
        {"everything", -kInfinity, kInfinity, -1, true, {trigger, deep, layered}},
        {"no triggers", -kInfinity, kInfinity, -1, false, {deep, layered}},
        {"band below the deep one", 0.0f, 2.0f, -1, true, {trigger, layered}},
        {"band around it", 2.0f, 4.0f, -1, true, {deep}},
        {"band given swapped", 4.0f, 2.0f, -1, true, {deep}},
        {"layer 5 left out", -kInfinity, kInfinity, ~(1 << 5), true, {trigger, deep}},
    };
    for (const Case& c : cases)
    {
        // Set anew for each case, as the settings outlive the loop pass and the case without
        // triggers would otherwise spoil the following ones.
        settings->SetQueriesHitTriggers(c.hitTriggers);
        std::vector<const Collider2D*> found;
        for (const RaycastHit2D& hit : CastAll(origin, right, 10.0f, c.minDepth, c.maxDepth, c.layerMask))
            found.push_back(static_cast<const Collider2D*>(hit.collider));
        EXPECT_EQ(found, c.expected) << c.name;

        dynamic_array<Collider2D*> overlapping(kMemTempAlloc);
        // The point lies in the trigger's box alone: the next box starts at x = 3.5. The same
        // filters must therefore give either just the trigger or nothing.
        Physics2DOverlapPoint(Vector2f(2.0f, 0.0f), c.layerMask, c.minDepth, c.maxDepth, overlapping);
        const bool triggerFound = overlapping.size() == 1 && overlapping[0] == trigger;
        const bool triggerExpected =
            std::find(c.expected.begin(), c.expected.end(), trigger) != c.expected.end();
        EXPECT_EQ(triggerFound, triggerExpected) << c.name;
    }
}

TEST_F(Physics2DQueryTest, ZeroDirectionGivesStartHitsOnly)
{
    TestBoxCollider2D* lower = Box("lower", Vector3f(0.0f, 0.0f, 1.0f));
    // The box spans x from -0.3 to 0.7, so it also contains the start point of the cast.
    TestBoxCollider2D* upper = Box("upper", Vector3f(0.2f, 0.0f, -1.0f));
    Box("aside", Vector3f(3.0f, 0.0f, 0.0f));

    dynamic_array<RaycastHit2D> hits = CastAll(Vector2f(0.0f, 0.0f), Vector2f(0.0f, 0.0f), 10.0f);
    ASSERT_EQ(hits.size(), 2u);
    for (const RaycastHit2D& hit : hits)
    {
        // The reverse of a zero direction is zero, so these start hits carry no usable normal.
        EXPECT_EQ(hit.normal, Vector2f(0.0f, 0.0f));
        EXPECT_EQ(hit.fraction, 0.0f);
    }
    dynamic_array<Collider2D*> overlapping(kMemTempAlloc);
    ASSERT_EQ(Physics2DOverlapPoint(Vector2f(0.1f, 0.0f), -1, -kInfinity, kInfinity, overlapping), 2);
    // Overlaps come sorted by rising depth: -1 precedes 1 although that collider was created
    // second.
    EXPECT_EQ(overlapping[0], upper);
    EXPECT_EQ(overlapping[1], lower);
}

TEST_F(Physics2DQueryTest, ThreeDimensionalRaysMeetCollidersAtTheirDepths)
{
    TestBoxCollider2D* near = Box("near", Vector3f(0.0f, 0.0f, 1.0f));
    Box("behind", Vector3f(0.0f, 0.0f, 4.0f));
    Box("beside", Vector3f(3.0f, 0.0f, 2.0f));
    Box("before the origin", Vector3f(0.0f, 0.0f, -20.0f));

    RaycastHit2D hit;
    // This ray runs inside the plane of depth 1, straight through the near box, yet it never
    // crosses that plane and so meets nothing.
    EXPECT_FALSE(
        Manager().Raycast(Ray(Vector3f(-5.0f, 0.0f, 1.0f), Vector3f(1.0f, 0.0f, 0.0f)), ~0u, hit, 20.0f));
    ASSERT_TRUE(
        Manager().Raycast(Ray(Vector3f(0.1f, 0.1f, -10.0f), Vector3f(0.0f, 0.0f, 1.0f)), ~0u, hit, 50.0f));
    EXPECT_EQ(hit.collider, near);
    EXPECT_EQ(hit.point, Vector2f(0.1f, 0.1f));
    // From z = -10 to depth 1 is 11 units of the 50 allowed. The collider at depth 4 would be met
    // at 14, and the one at -20 lies behind the start.
    EXPECT_FLOAT_EQ(hit.fraction, 11.0f / 50.0f);
    EXPECT_EQ(Manager().GetHitObject(hit), near->GetGameObject());
    // Too short to reach depth 1; from behind the near one is met last.
    EXPECT_FALSE(
        Manager().Raycast(Ray(Vector3f(0.0f, 0.0f, -10.0f), Vector3f(0.0f, 0.0f, 1.0f)), ~0u, hit, 5.0f));
    dynamic_array<RaycastHit2D> all(kMemTempAlloc);
    ASSERT_EQ(Physics2DGetRayIntersectionAll(Ray(Vector3f(0.0f, 0.0f, 10.0f), Vector3f(0.0f, 0.0f, -1.0f)),
                                             -1, kInfinity, all),
              3);
    // Looking down from z = 10, the depths 4, 1 and -20 are met after 6, 9 and 30 units, so the
    // order follows the ray and not the depth value.
    EXPECT_STREQ(static_cast<const Collider2D*>(all[0].collider)->GetGameObject()->GetName(), "behind");
    EXPECT_EQ(all[1].collider, near);
    // With an infinite distance the fraction is given in units, as in the flat casts.
    EXPECT_FLOAT_EQ(all[1].fraction, 9.0f);
    // A slanted ray crosses depth 2 at x = 3, inside the box beside.
    ASSERT_TRUE(
        Manager().Raycast(Ray(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(3.0f, 0.0f, 2.0f)), ~0u, hit, 10.0f));
    // At depth 1 the same ray is at x = 1.5, outside the near box, which ends at 0.5, so that
    // closer plane gives no hit.
    EXPECT_STREQ(static_cast<const Collider2D*>(hit.collider)->GetGameObject()->GetName(), "beside");
}
} // namespace
