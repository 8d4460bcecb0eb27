/*
 * Checks a shake effect that displaces an object around a rest position by a random amount per
 * Update and shrinks its strength by a decay. The tests call Shake and Update by hand and compare
 * the local position with the known rest.
 */
#include "Runtime/player/startup/GlobalRandomState.h"
#include "game/flow/ShakeEffect.h"
#include "script_api/transforms/TransformHandle.h"
#include "support/ServicesFixture.h"

namespace
{
namespace api = OxlenEngine;

// A shaken object resting at (1, 2, 3); one Update per frame.
class ShakeEffectTest : public ServicesTest
{
protected:
    ShakeEffectTest() : ServicesTest([](script_runtime::ImageBuilder&) {}) {}

    void SetUp() override
    {
        ServicesTest::SetUp();
        // The displacements are random; a fixed seed makes a run repeatable.
        SeedGlobalRandomState(5);
        shake = NewComponent<Morrowcart::ShakeEffect>("Shaken");
        shake->get_transform()->set_localPosition(kRest);
    }
    api::Vector3 Position() { return shake->get_transform()->get_localPosition(); }
    bool AtRest() { return Equal(Position(), kRest); }
    // Compares exactly on purpose: after a shake the object must be back at its rest position
    // without rounding drift.
    static bool Equal(api::Vector3 a, api::Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    static float DistanceFrom(api::Vector3 a, api::Vector3 b) { return api::Vector3::Distance(a, b); }

    static constexpr api::Vector3 kRest{1.0f, 2.0f, 3.0f};
    Morrowcart::ShakeEffect* shake = nullptr;
};

TEST_F(ShakeEffectTest, AShakeMovesOnceAFrameWithinItsShrinkingStrengthThenRestsExactly)
{
    shake->Shake(1.0f, 0.25f);
    // Strength 1 less 0.25 per update allows 1, 0.75, 0.5 and 0.25. The fifth update has no
    // strength left and puts the object at rest.
    const float radii[] = {1.0f, 0.75f, 0.5f, 0.25f};
    for (float radius : radii)
    {
        shake->Update();
        EXPECT_FALSE(AtRest());
        EXPECT_LE(DistanceFrom(Position(), kRest), radius + 1e-5f);
    }
    shake->Update();
    EXPECT_TRUE(AtRest());
    EXPECT_FALSE(shake->shaking);
    // Spent, the object stays where it rests.
    shake->Update();
    EXPECT_TRUE(AtRest());
}

TEST_F(ShakeEffectTest, ASecondShakeCentresOnTheRestPositionNotOnTheDisplacedOne)
{
    shake->Shake(1.0f, 0.1f);
    shake->Update();
    ASSERT_FALSE(AtRest());
    // Starting again first returns the object to rest. Taking the displaced position as the new
    // centre would let it wander with every restart.
    shake->Shake(0.5f, 0.5f);
    EXPECT_TRUE(Equal(shake->restPosition, kRest));
    EXPECT_TRUE(AtRest());
    shake->Update();
    EXPECT_LE(DistanceFrom(Position(), kRest), 0.5f + 1e-5f);
    shake->Update();
    EXPECT_TRUE(AtRest());
}

TEST_F(ShakeEffectTest, NoDecayShakesUntilANewShakeWithADecayIsStarted)
{
    shake->Shake(0.5f, 0.0f);
    for (int frame = 0; frame < 100; ++frame)
        shake->Update();
    EXPECT_TRUE(shake->shaking);
    EXPECT_FALSE(AtRest());
    // Strength 0.5 and decay 1 leave one moving update; the second ends the shake.
    shake->Shake(0.5f, 1.0f);
    shake->Update();
    shake->Update();
    EXPECT_TRUE(AtRest());
    EXPECT_FALSE(shake->shaking);
}
} // namespace
