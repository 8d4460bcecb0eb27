/*
 * Steps position, scale, rotation and screen-position tweens by fixed frame times and compares the
 * transforms with values worked out for linear easing. A test starts a tween with Do or DoFrom,
 * advances it with Frame, then reads the transform, the listener's counters or the recorded end
 * calls. The argument after the duration is the delay, and a negative duration makes the tween
 * repeat with that cycle length. Running tweens sit in one static pump, so some tests also check
 * its count to see that nothing is left behind.
 */
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "sprite_ui/text/KitScreenPlacement.h"
#include "sprite_ui/tweens/TransformTweens.h"
#include "support/TweenFixture.h"

#include <gmock/gmock.h>

namespace
{
using SpriteUI::AnimatePosition;
using SpriteUI::AnimateScale;
using ::testing::ElementsAre;

using TransformTweenTest = TweenTest;

TEST_F(TransformTweenTest, AZeroChangeStillBroadcastsEveryStepAndToReReadsItsStartAfterTheDelay)
{
    OxlenEngine::GameObject* still = Subject("Still", Vector3f(1.0f, 2.0f, 3.0f));
    AnimatePosition::Do(still, AnimMode::By, {0.0f, 0.0f, 0.0f}, Linear(), 1.0f, 0.0f, nullptr, nullptr);
    // Taken after Do, so a broadcast sent while the tween starts does not count towards the two
    // frames below.
    const int32_t first = Listener(still)->moved;
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_EQ(Listener(still)->moved, first + 2);
    ExpectVector(Position(still), {1.0f, 2.0f, 3.0f});

    OxlenEngine::GameObject* mover = Subject("Mover");
    AnimatePosition::Do(mover, AnimMode::To, {10.0f, 0.0f, 0.0f}, Linear(), 1.0f, 0.5f, nullptr, nullptr);
    // Moved during the delay. The change of 10 was already fixed at Do, from 0 to 10, while the
    // start is read again once the delay is over.
    mover->get_transform()->set_localPosition({5.0f, 0.0f, 0.0f});
    // 0.75 less the 0.5 delay leaves a quarter of the run: 5 + 10 * 0.25 = 7.5. The end is
    // therefore 5 + 10 = 15, not the 10 given as the target.
    Frame(0.75f);
    ExpectVector(Position(mover), {7.5f, 0.0f, 0.0f});
    Frame(1.0f);
    ExpectVector(Position(mover), {15.0f, 0.0f, 0.0f});
}

TEST_F(TransformTweenTest, ARepeatingByTweenMovesOnEachCycleOrReplaysWithRestartOnRepeat)
{
    for (bool restart : {false, true})
    {
        SCOPED_TRACE(restart);
        OxlenEngine::GameObject* subject = Subject("Mover");
        AnimatePosition* tween = AnimatePosition::Do(subject, AnimMode::By, {10.0f, 0.0f, 0.0f}, Linear(),
                                                     -1.0f, 0.0f, nullptr, nullptr);
        tween->pingPong = false;
        tween->restartOnRepeat = restart;
        // The two frames add up to one and a half cycles. Carrying on gives 10 + 5 = 15, while a
        // restart begins again at 0 and gives 5.
        Frame(0.5f);
        Frame(1.0f);
        ExpectVector(Position(subject), {restart ? 5.0f : 15.0f, 0.0f, 0.0f});
        // A repeating tween does not end by itself, so it is stopped before the next pass starts
        // another one.
        KitAnimationPump::StopAnimation(tween);
    }

    // A By scale multiplies once, then adds the same change every cycle.
    OxlenEngine::GameObject* grower = Subject("Grower");
    AnimateScale* scale =
        AnimateScale::Do(grower, AnimMode::By, {2.0f, 2.0f, 2.0f}, Linear(), -1.0f, 0.0f, nullptr, nullptr);
    scale->pingPong = false;
    Frame(1.0f);
    ExpectVector(grower->get_transform()->get_localScale(), {2.0f, 2.0f, 2.0f});
    // The first cycle took the scale from 1 to 1 * 2 = 2, a change of 1. The second adds that 1
    // again and gives 3, where multiplying again would give 4.
    Frame(1.0f);
    ExpectVector(grower->get_transform()->get_localScale(), {3.0f, 3.0f, 3.0f});
    EXPECT_GT(Listener(grower)->scaled, 0);
}

TEST_F(TransformTweenTest, EulerAnglesTurnTheLongWayAndRotationsTheShortWay)
{
    OxlenEngine::GameObject* euler = Subject("Euler");
    SpriteUI::AnimateEulerAngles::DoFrom(euler, AnimMode::FromTo, {0.0f, 0.0f, 0.0f}, {0.0f, 350.0f, 0.0f},
                                         Linear(), 1.0f, 0.0f, nullptr, nullptr);
    OxlenEngine::GameObject* rotation = Subject("Rotation");
    SpriteUI::AnimateRotation::DoFrom(rotation, AnimMode::FromTo, {0.0f, 0.0f, 0.0f}, {0.0f, 350.0f, 0.0f},
                                      Linear(), 1.0f, 0.0f, nullptr, nullptr);
    Frame(0.5f);
    // Angles are interpolated as plain numbers, so halfway from 0 to 350 is 175. The rotation
    // takes the 10 degrees backwards instead, and halfway is -5, read back as 355.
    EXPECT_NEAR(euler->get_transform()->get_localEulerAngles().y, 175.0f, 1e-3f);
    EXPECT_NEAR(rotation->get_transform()->get_localEulerAngles().y, 355.0f, 1e-2f);
    EXPECT_GT(Listener(euler)->turned, 0);
    Frame(1.0f);
    EXPECT_NEAR(euler->get_transform()->get_localEulerAngles().y, 350.0f, 1e-3f);
    EXPECT_NEAR(rotation->get_transform()->get_localEulerAngles().y, 350.0f, 1e-2f);
}

TEST_F(TransformTweenTest, ATweenWhoseSubjectIsDestroyedCompletesOnceAndLeavesThePump)
{
    OxlenEngine::GameObject* subject = Subject("Doomed");
    // Repeats without end, so an end call can come only from the loss of its subject.
    AnimatePosition::Do(subject, AnimMode::By, {10.0f, 0.0f, 0.0f}, Linear(), -1.0f, 0.0f, nullptr, OnEnd());
    Frame(0.25f);
    OxlenEngine::Object::DestroyImmediateNow(subject);
    Frame(0.25f);
    // One more frame than is needed to notice the loss: a second end call would show up as an
    // extra element in the list.
    Frame(0.25f);
    EXPECT_THAT(TakeCalls(), ElementsAre("end 500-"));
    EXPECT_EQ(KitAnimationPump::get_RunningCount(), 0);
}

TEST_F(TransformTweenTest, AScreenPositionTweenMovesThePlacementOrLogsItsAbsence)
{
    cameras.NewCamera("Camera", Vector3f(0.0f, 0.0f, -10.0f));

    OxlenEngine::GameObject* bare = Subject("Bare");
    {
        // Captures just the failing start, so the count of one line is not disturbed by what
        // follows.
        ConsoleCapture console;
        SpriteUI::AnimateScreenPosition::Do(bare, AnimMode::To, {1.0f, 2.0f, 3.0f}, Linear(), 1.0f, 0.0f,
                                            nullptr, nullptr);
        const std::vector<ConsoleCapture::Line> lines = console.Texts();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].text.find("\"Bare\" has no KitScreenPlacement"), std::string::npos);
    }
    // Without a placement there is nothing to move, so no tween may stay in the pump.
    EXPECT_EQ(KitAnimationPump::get_RunningCount(), 0);

    OxlenEngine::GameObject* placed = Subject("Placed");
    auto* placement = AddBehaviour<SpriteUI::KitScreenPlacement>(
        static_cast<GameObject*>(placed->GetCachedPtr()), "KitScreenPlacement");
    // Measures the screen position from the lower left corner, which lets the expected world x and
    // y equal the screen values.
    placement->relativeTo->horizontal = SpriteUI::ScreenHorizontal::FromLeft;
    placement->relativeTo->vertical = SpriteUI::ScreenVertical::FromBottom;
    SpriteUI::AnimateScreenPosition::DoFrom(placed, AnimMode::FromTo, {0.0f, 0.0f, 10.0f},
                                            {100.0f, 50.0f, 10.0f}, Linear(), 1.0f, 0.0f, nullptr, nullptr);
    Frame(0.5f);
    ExpectVector(placement->screenPos, {50.0f, 25.0f, 10.0f});
    // The screen z is a distance from the camera: the camera stands at -10, so a depth of 10 lands
    // on world z 0.
    ExpectVector(placed->get_transform()->get_position(), {50.0f, 25.0f, 0.0f});
    Frame(1.0f);
    ExpectVector(placed->get_transform()->get_position(), {100.0f, 50.0f, 0.0f});
}
} // namespace
