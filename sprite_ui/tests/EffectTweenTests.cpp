/*
 * Runs the punch, jitter, shake and oscillate effects on test objects by hand-fed frame times and
 * checks where the objects stand. An effect is started through its own call or from a parameter
 * record, the frames then drive the shared animation pump, and a finished effect must leave its
 * object at the rest position. Since the pump counts running effects across objects, the tests
 * also use that count to see that an effect has really ended.
 */
#include "Runtime/player/startup/GlobalRandomState.h"
#include "sprite_ui/tweens/EffectTweens.h"
#include "sprite_ui/tweens/KitAnimationParams.h"
#include "support/TweenFixture.h"

#include <gmock/gmock.h>

#include <cmath>

namespace
{
using SpriteUI::OscillatePosition;
using SpriteUI::PunchPosition;
using ::testing::SizeIs;

class EffectTweenTest : public TweenTest
{
protected:
    void SetUp() override
    {
        TweenTest::SetUp();
        // A fixed seed makes the random draws of the jitters and of negative magnitudes the same
        // on each run.
        SeedGlobalRandomState(1234);
    }
    static Vector3 Angles(OxlenEngine::GameObject* subject)
    {
        return subject->get_transform()->get_localEulerAngles();
    }
};

TEST_F(EffectTweenTest, APunchRestsAtBothEndsAndKicksOnThePunchCurve)
{
    OxlenEngine::GameObject* subject = Subject("Punched", Vector3f(2.0f, 0.0f, 0.0f));
    PunchPosition::Do(subject, nullptr, nullptr, {1.0f, 0.0f, 0.0f}, 1.0f, 0.0f);
    // A frame of no length must still leave the object at rest, since the punch curve is zero at
    // 0.
    Frame(0.0f);
    ExpectVector(Position(subject), {2.0f, 0.0f, 0.0f});
    Frame(0.075f);
    ExpectVector(Position(subject), {2.0f + 0.59460356f, 0.0f, 0.0f});
    // 0.075 + 0.925 reaches the full second, so this frame ends the punch.
    Frame(0.925f);
    ExpectVector(Position(subject), {2.0f, 0.0f, 0.0f});
    EXPECT_GE(Listener(subject)->moved, 3);
    EXPECT_EQ(KitAnimationPump::get_RunningCount(), 0);
}

TEST_F(EffectTweenTest, ANegativeMagnitudeIsDrawnOnceBetweenOneAndItsSize)
{
    PunchPosition* punch =
        PunchPosition::Do(Subject("Punched"), nullptr, nullptr, {-3.0f, 0.0f, 2.0f}, 1.0f, 0.0f);
    const Vector3 drawn = punch->magnitude;
    // The x of -3 asks for a random size between 1 and 3. Zero and positive parts, here y and z,
    // are taken as they are.
    EXPECT_GE(drawn.x, 1.0f);
    EXPECT_LE(drawn.x, 3.0f);
    EXPECT_EQ(drawn.y, 0.0f);
    EXPECT_EQ(drawn.z, 2.0f);
    Frame(0.25f);
    Frame(0.25f);
    // Two more frames must leave the drawn magnitude alone; a draw per frame would make the object
    // jump about.
    ExpectVector(punch->magnitude, drawn);
}

TEST_F(EffectTweenTest, ASecondEffectOfTheKindEndsTheFirstAtItsRestAndMovesAroundTheNewPosition)
{
    OxlenEngine::GameObject* subject = Subject("Punched");
    PunchPosition* first = PunchPosition::Do(subject, nullptr, OnEnd(), {1.0f, 0.0f, 0.0f}, 1.0f, 0.0f);
    Frame(0.075f);
    // The kicked position is kept because the second effect will swing around it.
    const float kicked = Position(subject).x;
    PunchPosition* second = PunchPosition::Do(subject, nullptr, nullptr, {0.0f, 1.0f, 0.0f}, 1.0f, 0.0f);
    EXPECT_NE(first, second);
    EXPECT_THAT(TakeCalls(), SizeIs(1));
    // Starting the second effect ends the first, which calls its end handler and puts the object
    // back at 0.
    ExpectVector(Position(subject), {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(KitAnimationPump::get_RunningCount(), 1);
    Frame(0.075f);
    // Although the object stood at 0 right after the start, the next frame places it around the
    // position it had when the second punch was asked for: x is the kicked value, y the new kick.
    ExpectVector(Position(subject), {kicked, 0.59460356f, 0.0f});
}

TEST_F(EffectTweenTest, AJitterStaysWithinItsShrinkingBoundAndEndsExactlyAtTheStart)
{
    OxlenEngine::GameObject* subject = Subject("Jittered", Vector3f(5.0f, 5.0f, 5.0f));
    const Vector3 rest = Position(subject);
    SpriteUI::JitterPosition::Do(subject, nullptr, nullptr, {1.0f, 2.0f, 0.5f}, 1.0f, 0.0f);
    float moved = 0.0f;
    for (int32_t step = 1; step < 10; ++step)
    {
        Frame(0.1f);
        // The bound falls with the time left: after step 3 it is 0.7, so x may be off by 0.7, y by
        // 1.4 and z by 0.35. The small extra covers rounding.
        const float left = 1.0f - 0.1f * static_cast<float>(step) + 1e-4f;
        const Vector3 position = Position(subject);
        EXPECT_LE(std::abs(position.x - 5.0f), left);
        EXPECT_LE(std::abs(position.y - 5.0f), 2.0f * left);
        EXPECT_LE(std::abs(position.z - 5.0f), 0.5f * left);
        // A jitter that stood still would pass every bound above, so the movement is summed up and
        // must be more than zero.
        moved += std::abs(position.x - 5.0f);
    }
    EXPECT_GT(moved, 0.0f);
    // Nine steps make 0.9 s, so this frame overshoots the end, and the object must still land
    // exactly on its start.
    Frame(0.5f);
    EXPECT_EQ(KitAnimationPump::get_RunningCount(), 0);
    const Vector3 end = Position(subject);
    EXPECT_EQ(end.x, rest.x);
    EXPECT_EQ(end.y, rest.y);
    EXPECT_EQ(end.z, rest.z);
}

TEST_F(EffectTweenTest, AShakeFromARecordSwingsItsPeriodsWithFallingAmplitude)
{
    OxlenEngine::GameObject* subject = Subject("Shaken");
    SpriteUI::KitAnimationParams* record = SpriteUI::KitAnimationParams::Make(nullptr);
    // The first vector holds the amplitude and the second the number of periods, here 1 and 2 on
    // x.
    record->vec = {1.0f, 0.0f, 0.0f};
    record->vec2 = {2.0f, 0.0f, 0.0f};
    record->duration = 1.0f;
    KitAnimation* shake = KitAnimationPump::GetAnimation(SpriteUI::AnimType::ShakePosition);
    // A start without an object is refused, and the same animation must still be usable for the
    // real start below.
    EXPECT_FALSE(shake->Start(nullptr, record));
    ASSERT_TRUE(shake->Start(subject, record));
    // sin(p × 2π × 2) × (1 − p): the peaks and troughs of two periods.
    Frame(0.125f);
    // At 0.125 the sine is sin(π/2) = 1 and 0.875 of the amplitude is left. Each further 0.25 s is
    // half a period: the sign flips and the swing shrinks by 0.25.
    EXPECT_NEAR(Position(subject).x, 0.875f, 1e-4f);
    for (float expected : {-0.625f, 0.375f, -0.125f})
    {
        Frame(0.25f);
        EXPECT_NEAR(Position(subject).x, expected, 1e-4f);
    }
    Frame(0.125f);
    ExpectVector(Position(subject), {0.0f, 0.0f, 0.0f});
}

TEST_F(EffectTweenTest, AnOscillationEndsWhereItsCountLeavesItThenSnapsBack)
{
    struct Case
    {
        float count;
        float nearEnd;
    };
    // The expected values are the sine just before the end, at 0.99 of the way. For 1.25 periods
    // that is 445.5°, the same as 85.5°, so the object is still near its peak of 2 when it has to
    // snap back.
    for (Case c :
         {Case{1.25f, 2.0f * 0.99691733f}, Case{0.5f, 2.0f * 0.031410757f}, Case{1.0f, -2.0f * 0.06279052f}})
    {
        SCOPED_TRACE(c.count);
        OxlenEngine::GameObject* subject = Subject("Swung");
        OscillatePosition::Do(subject, nullptr, nullptr, {2.0f, 0.0f, 0.0f}, c.count, 1.0f, 0.0f);
        Frame(0.99f);
        EXPECT_NEAR(Position(subject).x, c.nearEnd, 1e-3f);
        Frame(0.01f);
        ExpectVector(Position(subject), {0.0f, 0.0f, 0.0f});
    }
}

TEST_F(EffectTweenTest, ANegativeRotationSwingsTheOtherWayWhereANegativePositionIsDrawn)
{
    OxlenEngine::GameObject* turned = Subject("Turned");
    SpriteUI::OscillateRotation* rotation =
        SpriteUI::OscillateRotation::Do(turned, nullptr, nullptr, {-30.0f, 0.0f, 0.0f}, 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(rotation->magnitude.x, -30.0f);
    Frame(0.25f);
    // A quarter of one period is the peak of the sine, so the turn is -30°, which is read back as
    // 330°.
    EXPECT_NEAR(Angles(turned).x, 330.0f, 1e-2f);
    EXPECT_GT(Listener(turned)->turned, 0);
    Frame(0.75f);
    ExpectVector(Angles(turned), {0.0f, 0.0f, 0.0f});

    // For a position both the magnitude and the count are negative here, and both are drawn: 1 to
    // 30 for the one, 1 to 2 for the other.
    OscillatePosition* position =
        OscillatePosition::Do(Subject("Moved"), nullptr, nullptr, {-30.0f, 0.0f, 0.0f}, -2.0f, 1.0f, 0.0f);
    EXPECT_GE(position->magnitude.x, 1.0f);
    EXPECT_LE(position->magnitude.x, 30.0f);
    EXPECT_GE(position->oscillations, 1.0f);
    EXPECT_LE(position->oscillations, 2.0f);
}
} // namespace
