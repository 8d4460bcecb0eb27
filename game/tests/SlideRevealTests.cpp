/*
 * Runs a SlideReveal through reveals and hides in small steps and checks three things that must
 * agree: its fraction, the part of the sprite left uncut, and the object's position. Each test
 * builds a slide with NewSlide, starts it with a reveal or hide call, and then drives it with
 * Frame, which moves the shared scene clock before running one engine frame. Positions are written
 * as shares of one sprite size along the reveal direction: 0 is home and -1 is one size back. The
 * fixture's expectations rest on the numbers that NewSlide sets.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "game/flow/SceneController.h"
#include "game/screens/ScreenTexts.h"
#include "game/screens/SlideReveal.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "support/AvatarListFixture.h"
#include "support/ScriptedService.h"
#include "support/ServicesFixture.h"

#include <optional>
#include <string>

namespace
{
namespace api = OxlenEngine;
using Morrowcart::SlideDirection;

void RegisterSlideTestImage(script_runtime::ImageBuilder& image)
{
    services_test::RegisterScriptedService(image);
}

// A slide on a 40 x 20 sprite whose object stands at (100, 50, 0) scaled (2, 3, 1), so that a vertical
// slide moves 60 and a horizontal one 80; the scene clock is set by the test and frames of 1/8 s run the
// slide's coroutines and its Update.
class SlideRevealTest : public ServicesTest
{
protected:
    SlideRevealTest() : ServicesTest(&RegisterSlideTestImage) {}

    void SetUp() override
    {
        ServicesTest::SetUp();
        Morrowcart::SceneController::InitializeStatics();
        // The location is passed by hand because a default argument would be evaluated inside
        // emplace and point into the standard library instead of here.
        reports.emplace(std::source_location::current());
        reports->Ignore("which is not a Oxlen engine type", "the game's test image has no mesh classes");
    }
    void TearDown() override
    {
        // Ends the capture before the base fixture tears down. Left to the member's own
        // destructor, it would live on until after TearDown.
        reports.reset();
        ServicesTest::TearDown();
    }

    Morrowcart::SlideReveal* NewSlide(SlideDirection direction, bool startHidden)
    {
        SpriteUI::StateSprite* sprite = NewFramedSprite("Sign");
        sprite->SetSize(40.0f, 20.0f);
        api::GameObject* gameObject = sprite->get_gameObject();
        // The object stays inactive while the component is added and its fields are set, so that
        // the slide starts with its direction and startHidden already in place. The size, position
        // and scale are also set before the slide first runs.
        gameObject->SetActive(false);
        gameObject->get_transform()->set_position({100.0f, 50.0f, 0.0f});
        gameObject->get_transform()->set_localScale({2.0f, 3.0f, 1.0f});
        auto* slide = gameObject->AddComponent<Morrowcart::SlideReveal>();
        slide->direction = direction;
        slide->startHidden = startHidden;
        gameObject->SetActive(true);
        // One frame lets the slide start up before a test calls it.
        RunFrames(1);
        return slide;
    }
    // One frame with the scene clock moved on by the seconds.
    void Frame(float clockStep)
    {
        // The clock moves first, so the slide's Update in this frame already sees the new time. A
        // step of 0 still runs the coroutines, which is how the tests start a slide without
        // advancing it.
        Morrowcart::SceneController::GameTime += clockStep;
        RunFrames(1);
    }
    // The reveal direction's unit vector times the slide's size.
    static api::Vector3 Step(SlideDirection direction)
    {
        switch (direction)
        {
        case SlideDirection::Up:
            return {0.0f, 60.0f, 0.0f};
        case SlideDirection::Down:
            return {0.0f, -60.0f, 0.0f};
        case SlideDirection::Left:
            return {-80.0f, 0.0f, 0.0f};
        case SlideDirection::Right:
            return {80.0f, 0.0f, 0.0f};
        }
        // A value outside the enum gives no step, so ExpectAt would then expect the home position
        // for whatever share.
        return {};
    }
    // The home position moved by the reveal step times the share.
    static void ExpectAt(Morrowcart::SlideReveal* slide, float share)
    {
        // For Up and a share of -0.75 this expects y = 50 + 60 * -0.75 = 5, with x still at 100.
        const api::Vector3 step = Step(slide->direction);
        const api::Vector3 at = slide->get_transform()->get_position();
        EXPECT_NEAR(at.x, 100.0f + step.x * share, 1e-3f);
        EXPECT_NEAR(at.y, 50.0f + step.y * share, 1e-3f);
    }
    // The fraction the direction's truncation call keeps, read where that call writes it.
    static float Kept(Morrowcart::SlideReveal* slide)
    {
        SpriteUI::StateSprite* sprite = slide->sprite;
        switch (slide->direction)
        {
        case SlideDirection::Up:
            return sprite->truncBottomRight.y;
        case SlideDirection::Down:
            return sprite->truncTopLeft.y;
        case SlideDirection::Left:
            return sprite->truncBottomRight.x;
        case SlideDirection::Right:
            return sprite->truncTopLeft.x;
        }
        // No kept fraction can be negative, so a direction outside the four cannot pass for a real
        // cut.
        return -1.0f;
    }

    std::optional<ReportCapture> reports;
};

constexpr SlideDirection kDirections[] = {SlideDirection::Up, SlideDirection::Down, SlideDirection::Left,
                                          SlideDirection::Right};

TEST_F(SlideRevealTest, AHiddenRevealJumpsOneSizeBackAndSlidesHomeOverItsSecondsOfSceneClock)
{
    for (SlideDirection direction : kDirections)
    {
        SCOPED_TRACE(static_cast<int>(direction));
        Morrowcart::SlideReveal* slide = NewSlide(direction, true);
        // A slide that starts hidden is hidden by its cut alone: nothing of the sprite is kept,
        // yet the object stands at home.
        EXPECT_EQ(slide->fraction, 0.0f);
        EXPECT_EQ(Kept(slide), 0.0f);
        ExpectAt(slide, 0.0f);

        slide->Reveal(1.0f);
        // A delay of 0 starts the slide in the next frame.
        EXPECT_FALSE(slide->revealing);
        Frame(0.0f);
        ASSERT_TRUE(slide->revealing);
        ExpectAt(slide, -1.0f);
        // A quarter of the one second has passed: a quarter of the sprite shows, and the object
        // has come a quarter of its size back towards home.
        Frame(0.25f);
        EXPECT_FLOAT_EQ(slide->fraction, 0.25f);
        EXPECT_FLOAT_EQ(Kept(slide), 0.25f);
        ExpectAt(slide, -0.75f);
        // A stopped clock stops the slide.
        Frame(0.0f);
        EXPECT_FLOAT_EQ(slide->fraction, 0.25f);
        ExpectAt(slide, -0.75f);
        Frame(0.5f);
        ExpectAt(slide, -0.25f);
        // The steps add up to 0.25 + 0.5 + 0.5 = 1.25 s, past the duration, so the exact 1 below
        // checks that the fraction is capped and the object does not overshoot home.
        Frame(0.5f);
        EXPECT_EQ(slide->fraction, 1.0f);
        EXPECT_FALSE(slide->revealing);
        ExpectAt(slide, 0.0f);
        // The whole sprite shows: no cut is left.
        EXPECT_FALSE(slide->sprite->truncated);
    }
}

TEST_F(SlideRevealTest, AHideLeavesItOneSizeAwayWhereTheNextRevealStartsWithoutAJump)
{
    for (SlideDirection direction : kDirections)
    {
        SCOPED_TRACE(static_cast<int>(direction));
        Morrowcart::SlideReveal* slide = NewSlide(direction, false);
        // A hide runs the other way from home: after 0.25 of its 0.5 s half is cut away and the
        // object stands half a size back, for Up at y = 50 - 30 = 20.
        slide->Hide(0.5f);
        Frame(0.0f);
        ASSERT_TRUE(slide->hiding);
        EXPECT_EQ(slide->fraction, 1.0f);
        Frame(0.25f);
        EXPECT_FLOAT_EQ(slide->fraction, 0.5f);
        EXPECT_FLOAT_EQ(Kept(slide), 0.5f);
        ExpectAt(slide, -0.5f);
        Frame(0.5f);
        EXPECT_EQ(slide->fraction, 0.0f);
        EXPECT_FALSE(slide->hiding);
        // The finished hide has left the object one size back already. The flag makes the next
        // reveal leave out its jump, which would otherwise put it at -2.
        EXPECT_TRUE(slide->skipOffset);
        ExpectAt(slide, -1.0f);

        slide->Reveal(0.5f);
        Frame(0.0f);
        // The reveal uses the flag up as it starts, so it holds for one reveal only.
        EXPECT_FALSE(slide->skipOffset);
        ExpectAt(slide, -1.0f);
        Frame(1.0f);
        EXPECT_EQ(slide->fraction, 1.0f);
        ExpectAt(slide, 0.0f);
    }
}

TEST_F(SlideRevealTest, TwoRevealsStartedTogetherEachJumpAndEndOneSizeAway)
{
    Morrowcart::SlideReveal* slide = NewSlide(SlideDirection::Right, true);
    slide->Reveal(0.5f);
    slide->Reveal(0.5f);
    Frame(0.0f);
    // Both coroutines start in the same frame and each takes its jump: x = 100 - 2 * 80 = -60. The
    // slide then covers one size, which ends it at x = 20, a share of -1, although the fraction
    // reaches 1.
    ExpectAt(slide, -2.0f);
    Frame(1.0f);
    EXPECT_EQ(slide->fraction, 1.0f);
    ExpectAt(slide, -1.0f);
}

TEST_F(SlideRevealTest, ADelayHoldsTheStartAndADurationOfZeroEndsAtOnce)
{
    Morrowcart::SlideReveal* slide = NewSlide(SlideDirection::Up, true);
    // The duration comes first, then the delay. The delay runs on frame time and not on the scene
    // clock, which stands still here: two frames make 0.25 s, short of 0.3, and the third makes
    // 0.375 s.
    slide->RevealAfter(0.0f, 0.3f);
    Frame(0.0f);
    Frame(0.0f);
    EXPECT_FALSE(slide->revealing);
    ExpectAt(slide, 0.0f);
    Frame(0.0f);
    ASSERT_TRUE(slide->revealing);
    ExpectAt(slide, -1.0f);
    // With a duration of 0 the slide ends in the frame after its start, even though the clock has
    // not moved.
    Frame(0.0f);
    EXPECT_EQ(slide->fraction, 1.0f);
    EXPECT_FALSE(slide->revealing);
    ExpectAt(slide, 0.0f);

    // A negative duration ends at once in the same way as 0: one frame to start, one to finish.
    slide->HideAfter(-1.0f, 0.0f);
    Frame(0.0f);
    Frame(0.0f);
    EXPECT_EQ(slide->fraction, 0.0f);
    EXPECT_TRUE(slide->skipOffset);
    ExpectAt(slide, -1.0f);
}

TEST_F(SlideRevealTest, ADirectionOutsideTheFourNeitherCutsNorMovesAndAMissingSpriteIsReported)
{
    // The slide still has to run its fraction up to 1 and stop, with neither a cut nor a move
    // along the way.
    Morrowcart::SlideReveal* slide = NewSlide(static_cast<SlideDirection>(7), false);
    slide->Reveal(0.5f);
    Frame(0.0f);
    Frame(1.0f);
    EXPECT_EQ(slide->fraction, 1.0f);
    EXPECT_FALSE(slide->revealing);
    EXPECT_FALSE(slide->sprite->truncated);
    EXPECT_EQ(slide->get_transform()->get_position().x, 100.0f);

    // A second capture, so that this report is checked apart from those of the fixture's own
    // capture. The message ends with the name of the object that lacks the sprite.
    ReportCapture missing;
    auto* bare = script_runtime::New<api::GameObject>();
    bare->ConstructWithName(S("Bare"));
    bare->AddComponent<Morrowcart::SlideReveal>();
    RunFrames(1);
    EXPECT_TRUE(missing.ExpectReports({std::string(Morrowcart::ScreenTexts::kMissingSlideSprite) + "Bare"}));
}
} // namespace
