// The manager's ray casts through the scene: the layer mask, the trigger policy, rays starting inside a
// shape, endless rays, the all-hits list; and the ray-cast interface's lifetime with the kit.
#include "Runtime/physics/manager/PhysicsManager.h"
#include "Runtime/physics/manager/PhysicsStartup.h"
#include "Runtime/physics/tests/ColliderFixture.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/player/loop/RaycastInterface.h"

#include <algorithm>
#include <limits>
#include <string>

namespace
{
// Each test places box or sphere colliders along the z axis, casts rays from the origin up that
// axis, and checks which colliders the manager reports. The tests share one ray and an infinite
// length, so a row or case differs only in its scene, mask, trigger interaction or range. BoxAt
// builds the scenes on top of the fixture's object and collider helpers. The last fixture wraps
// the same set-up and tear-down to check when the ray-cast interface exists, then casts through
// it.
const Ray kAlongZ(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 1.0f));
constexpr float kEndless = std::numeric_limits<float>::infinity();

class SceneQueryTest : public ColliderTest
{
protected:
    // Puts a box with its centre at z, so the ray meets its near face 0.5 earlier: BoxAt(6) is hit
    // at distance 5.5. The layer is set on the object before the collider is added.
    BoxCollider& BoxAt(float z, uint32_t layer = 0, bool trigger = false)
    {
        GameObject& object = NewObject(Vector3f(0.0f, 0.0f, z));
        object.SetLayer(layer);
        return AddCollider<BoxCollider>(object, [trigger](BoxCollider& box) { box.SetIsTrigger(trigger); });
    }
};
} // namespace

TEST_F(SceneQueryTest, TheClosestHitFollowsTheMaskAndTheTriggerPolicy)
{
    // The trigger is nearest and the layer 8 box farthest, so each wrongly applied filter changes
    // which collider comes first.
    BoxCollider& trigger = BoxAt(3.0f, 0, true);
    BoxCollider& near = BoxAt(6.0f, 0);
    BoxCollider& far = BoxAt(10.0f, 8);
    struct Case
    {
        uint32_t mask;
        int32_t interaction;
        bool settingHitsTriggers;
        const Collider* expected;
    };
    // Interaction 0 follows the manager's setting, 1 ignores triggers and 2 hits them whatever the
    // setting says. The last row shows that the mask still applies when triggers count: only layer
    // 8 passes, so the far box is hit.
    const Case cases[] = {
        {0u, 2, true, nullptr},         {0xFFFFFFFFu, 1, true, &near},    {1u << 8, 1, true, &far},
        {0xFFFFFFFFu, 0, false, &near}, {0xFFFFFFFFu, 0, true, &trigger}, {0xFFFFFFFFu, 2, false, &trigger},
        {1u << 8, 2, true, &far},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE("mask " + std::to_string(row.mask) + ", interaction " + std::to_string(row.interaction) +
                     ", setting " + std::to_string(row.settingHitsTriggers));
        // The setting stays on the manager from one row to the next, so every row sets it, even
        // where the interaction overrides it.
        manager->SetQueriesHitTriggers(row.settingHitsTriggers);
        RaycastHit hit;
        // No real hit has a negative distance, so a miss that wrote to the record would show.
        hit.distance = -7.0f;
        const bool found = manager->Raycast(kAlongZ, hit, row.mask, row.interaction, kEndless);
        EXPECT_EQ(found, row.expected != nullptr);
        if (row.expected == nullptr)
        {
            EXPECT_EQ(hit.distance, -7.0f) << "a miss leaves the record unwritten";
            continue;
        }
        EXPECT_EQ(hit.collider, row.expected);
        // The cast holds because every expected collider in the table is a box. The hits fall at
        // 2.5 for the trigger, 5.5 for the near box and 9.5 for the far one.
        const float expectedDistance = static_cast<const BoxCollider*>(row.expected)
                                           ->GetGameObject()
                                           ->GetTransformComponent()
                                           ->GetPosition()
                                           .z -
                                       0.5f;
        EXPECT_NEAR(hit.distance, expectedDistance, 1e-4f);
        EXPECT_NEAR(hit.point.z, expectedDistance, 1e-4f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
        EXPECT_EQ(hit.faceIndex, -1);
    }
}

TEST_F(SceneQueryTest, ARayStartingInsideABoxHitsWhatLiesBeyond)
{
    // This box spans -0.5 to 0.5 and so contains the ray's origin. Neither the closest-hit nor the
    // all-hits cast may report it.
    BoxAt(0.0f);
    BoxCollider& beyond = BoxAt(5.0f);
    RaycastHit hit;
    ASSERT_TRUE(manager->Raycast(kAlongZ, hit, 0xFFFFFFFFu, 1, kEndless));
    EXPECT_EQ(hit.collider, &beyond);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);

    const dynamic_array<RaycastHit>& all = manager->RaycastAll(kAlongZ, 0xFFFFFFFFu, 1, kEndless);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].collider, &beyond);
}

TEST_F(SceneQueryTest, ASphereHitHasNoFaceAndAnEndlessRayIsTheLargestFloat)
{
    GameObject& object = NewObject(Vector3f(0.0f, 0.0f, 1e6f));
    auto& sphere = AddCollider<SphereCollider>(object);
    RaycastHit endless;
    ASSERT_TRUE(manager->Raycast(kAlongZ, endless, 0xFFFFFFFFu, 0, kEndless));
    RaycastHit largest;
    // An infinite length must behave as the largest finite float, so both casts are expected to
    // give exactly the same distance, not merely a close one.
    ASSERT_TRUE(manager->Raycast(kAlongZ, largest, 0xFFFFFFFFu, 0, std::numeric_limits<float>::max()));
    EXPECT_EQ(endless.collider, &sphere);
    EXPECT_EQ(endless.faceIndex, -1);
    EXPECT_EQ(endless.distance, largest.distance);
    EXPECT_EQ(manager->RaycastAll(kAlongZ, 0xFFFFFFFFu, 0, kEndless).size(), 1u);
    // The sphere is a million units away, so a range of 1000 has to miss it; this shows that a
    // finite length does limit the cast.
    RaycastHit tooShort;
    EXPECT_FALSE(manager->Raycast(kAlongZ, tooShort, 0xFFFFFFFFu, 0, 1000.0f));
}

TEST_F(SceneQueryTest, AnAllHitsRayThroughTwoHundredCollidersReturnsEveryOneOnce)
{
    std::vector<const Collider*> boxes;
    // The centres run 2, 4, ... 400, which leaves a gap of 1 between neighbouring unit boxes, so
    // none of them touch.
    for (int index = 0; index < 200; ++index)
        boxes.push_back(&BoxAt(2.0f + 2.0f * static_cast<float>(index)));
    const dynamic_array<RaycastHit>& all = manager->RaycastAll(kAlongZ, 0xFFFFFFFFu, 0, kEndless);
    ASSERT_EQ(all.size(), 200u);
    std::vector<const Collider*> hit;
    for (const RaycastHit& one : all)
        hit.push_back(static_cast<const Collider*>(one.collider));
    // The order of the hits is not part of this check. Sorting both lists by address makes them
    // equal only if every box appears exactly once; a duplicate would push another box out of the
    // 200.
    std::sort(hit.begin(), hit.end());
    std::sort(boxes.begin(), boxes.end());
    EXPECT_EQ(hit, boxes);
    EXPECT_TRUE(manager->RaycastAll(kAlongZ, 0u, 0, kEndless).empty());
}

namespace
{
// No ray-cast interface before the manager's class start-up starts the kit, none after its clean-up.
class RaycastInterfaceLifetimeTest : public SceneQueryTest
{
protected:
    void SetUp() override
    {
        // Checked before the base set-up, since that is what starts the kit and makes the
        // interface available.
        EXPECT_EQ(GetRaycastInterface(), nullptr);
        SceneQueryTest::SetUp();
    }
    void TearDown() override
    {
        SceneQueryTest::TearDown();
        EXPECT_EQ(GetRaycastInterface(), nullptr);
    }
};
} // namespace

TEST_F(RaycastInterfaceLifetimeTest, TheInterfaceCastsThroughTheManagerWhileTheKitIsStarted)
{
    IRaycast* raycast = GetRaycastInterface();
    ASSERT_NE(raycast, nullptr);
    BoxCollider& box = BoxAt(4.0f);
    RaycastHit hit;
    // The interface takes the length before the mask and the record last, unlike the manager's own
    // Raycast.
    ASSERT_TRUE(raycast->Raycast(kAlongZ, kEndless, 0xFFFFFFFFu, 0, hit));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_EQ(raycast->GetHitCollider(hit), box.GetGameObject());
}
