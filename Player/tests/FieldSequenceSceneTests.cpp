#include "Platform/UIKit/TouchDispatcher.h"
#include "Platform/UIKit/UIScreen.h"
#include "Runtime/player/startup/GlobalRandomState.h"
#include "game/field/AimingActor.h"
#include "game/field/ChaseRunner.h"
#include "game/field/ClimbRace.h"
#include "game/field/FieldController.h"
#include "game/field/FieldHud.h"
#include "game/field/Kind19Set.h"
#include "game/field/PointerActor.h"
#include "game/field/ThreeStageTarget.h"
#include "game/field/ThrowerBody.h"
#include "game/state/GameStateStore.h"
#include "game/state/LookupTexts.h"
#include "game/state/MemberRecord.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "script_api/application/Application.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "support/PresentedFrame.h"
#include "support/RunViewPixels.h"
#include "support/RunViewPoints.h"
#include "support/ScriptedFieldFixture.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{
namespace api = OxlenEngine;
using Store = Morrowcart::GameStateStore;

using FieldSequenceSceneTest = FullScreenFrames<ScriptedFieldTest>;

TEST_F(FieldSequenceSceneTest, AClimbRaceDrivenByTapsOnItsControlClimbsToTheTopAndIsWonWithItsPanel)
{
    Morrowcart::FieldController* field = StartField(20);
    ASSERT_NE(field, nullptr) << console->All();
    ASSERT_EQ(field->areaKind, 20);
    Morrowcart::ClimbRace* race = field->kind20Runner;
    ASSERT_NE(race, nullptr);
    EXPECT_TRUE(race->thrower->keepWalking) << "its start prepared the race";
    auto* control = race->climber->GetComponentInChildren<SpriteUI::UIButton>();
    ASSERT_NE(control, nullptr);
    api::Transform* climber = race->climber->get_transform();

    // Nine taps on the control beside the climber: three poses, one step up.
    for (int tap = 0; tap < 9; ++tap)
        TapAt(control->get_transform()->get_position());
    EXPECT_EQ(race->climbState, 3) << console->All();
    EXPECT_FLOAT_EQ(climber->get_localPosition().y, race->climbStep);
    EXPECT_TRUE(race->revealed);
    RunFrame();
    EXPECT_LT(race->get_transform()->get_localPosition().y, 0.0f) << "the set sinks as the climber rises";

    // The control stays with the climber, which the sinking keeps in view, until the top.
    ASSERT_TRUE(TapTheClimbToTheTop(*race));
    EXPECT_GT(climber->get_localPosition().y, 1500.0f);

    // The thrower walks up and throws, and the closing ends the field as won.
    for (int frame = 0; frame < 400 && field->get_gameObject()->get_activeSelf(); ++frame)
        RunFrame();
    EXPECT_TRUE(race->closingStarted);
    EXPECT_FALSE(field->get_gameObject()->get_activeSelf()) << "the field ended";
    EXPECT_TRUE(field->hud->kind20WonPanel->get_activeSelf()) << console->All();
}

// The climb race's field on a main screen of the size (its view 768 world units high, so that its width in
// world units follows the screen's shape).
template <int Width, int Height> class ClimbRaceViewTest : public FieldSequenceSceneTest
{
protected:
    void SetUp() override
    {
        UIScreen::ConfigureMainScreen({static_cast<double>(Width), static_cast<double>(Height)}, 1.0);
        FieldSequenceSceneTest::SetUp();
    }

    // Whether the pixel shows the cliff's grey rock (its stone in the shades of its face, ledges, cracks and
    // edges, blended by the sheet's filtering), not the field's night-blue ground.
    static bool ShowsTheCliffsRock(const Rgb& pixel)
    {
        const int32_t brightest = std::max({pixel.r, pixel.g, pixel.b});
        const int32_t darkest = std::min({pixel.r, pixel.g, pixel.b});
        return brightest - darkest <= 16 && darkest >= 40;
    }

    // The race's cliff shows on both sides of the view's middle, above the climber and its control, its
    // climber and pursuer stand within the view's width, and the pursuer heads for the climber.
    void ExpectTheRaceInTheViewsMiddle()
    {
        Morrowcart::FieldController* field = StartField(20);
        ASSERT_NE(field, nullptr) << console->All();
        Morrowcart::ClimbRace* race = field->kind20Runner;
        ASSERT_NE(race, nullptr);
        const float halfWidth = Morrowcart::FieldController::HalfFieldWidth();
        EXPECT_NEAR(halfWidth, 384.0f * Width / Height, 0.5f);
        for (api::Component* piece : {static_cast<api::Component*>(race->climber->get_transform()),
                                      static_cast<api::Component*>(race->pursuer)})
            EXPECT_LT(std::abs(piece->get_transform()->get_position().x), halfWidth - 24.0f);
        const PresentedFrame frame(&RunFrame);
        ASSERT_TRUE(frame.decoded) << console->All();
        for (const float x : {-120.0f, 120.0f})
        {
            const Rgb pixel = PixelOverRunView(frame, x, 200.0f);
            EXPECT_TRUE(ShowsTheCliffsRock(pixel))
                << x << ": " << pixel.r << ", " << pixel.g << ", " << pixel.b;
        }

        // The pursuer, its leader the climber, goes straight up at it.
        const api::Vector3 climberAt = race->climber->get_transform()->get_position();
        const float pursuerFrom = race->pursuer->get_transform()->get_position().y;
        for (int frame = 0; frame < 8; ++frame)
            RunFrame();
        const api::Vector3 pursuerAt = race->pursuer->get_transform()->get_position();
        EXPECT_NEAR(pursuerAt.x, climberAt.x, 2.0f);
        EXPECT_GT(pursuerAt.y, pursuerFrom + 20.0f);
    }
};

using ClimbRaceNarrowViewTest = ClimbRaceViewTest<1024, 768>;
using ClimbRaceWideViewTest = ClimbRaceViewTest<1280, 720>;

TEST_F(ClimbRaceNarrowViewTest, TheClimbRaceStandsInTheMiddleOfAView1024PixelsWide)
{
    ExpectTheRaceInTheViewsMiddle();
}

TEST_F(ClimbRaceWideViewTest, TheClimbRaceStandsInTheMiddleOfAView1280PixelsWide)
{
    ExpectTheRaceInTheViewsMiddle();
}

TEST_F(FieldSequenceSceneTest,
       AKind19FieldWalksItsActorInOpensTheTurningAndARotorPastTheTargetOpensTheApproachers)
{
    Morrowcart::FieldController* field = StartField(19);
    ASSERT_NE(field, nullptr) << console->All();
    ASSERT_EQ(field->areaKind, 19);
    Morrowcart::Kind19Set* set = field->kind19Set;
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->actorA, field->playerObjectA->GetComponent<Morrowcart::AimingActor>());
    EXPECT_TRUE(set->actorA->get_gameObject()->get_activeSelf()) << "player one's actor walks in";
    const float startX = set->actorA->get_transform()->get_position().x;
    const float approachX = set->approachPoint->get_transform()->get_position().x;

    float nearest = std::abs(startX - approachX);
    for (int frame = 0; frame < 200 && set->state != 3; ++frame)
    {
        RunFrame();
        nearest = std::min(nearest, std::abs(set->actorA->get_transform()->get_position().x - approachX));
    }
    ASSERT_EQ(set->state, 3) << console->All();
    EXPECT_LT(nearest, 20.0f) << "it walked to the approach point";
    EXPECT_FALSE(set->liftCover->get_activeSelf());
    EXPECT_FALSE(set->actorA->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(set->actorB->frozen);

    // A finger drags player B up, whose control cranks the rotor: past 27 degrees the second picture shows,
    // at the target the settling, then the approacher phase.
    ASSERT_TRUE(set->sceneSpriteA->get_gameObject()->get_activeSelf());
    const float swappedAt = DragTheRotorThroughItsTurn(*set);
    EXPECT_EQ(set->state, 4) << "the turn reached the target "
                             << set->rotor->get_transform()->get_eulerAngles().y;
    EXPECT_GT(swappedAt, 27.0f);
    EXPECT_LT(swappedAt, 40.0f) << "the second picture showed as the turn passed 27 degrees";
    EXPECT_TRUE(set->sceneSpriteB->get_gameObject()->get_activeSelf());
    EXPECT_NEAR(set->rotor->get_transform()->get_eulerAngles().y, 170.0f, 8.0f);
    for (int frame = 0; frame < 200 && set->state != 5; ++frame)
        RunFrame();
    ASSERT_EQ(set->state, 5) << console->All();
    EXPECT_FLOAT_EQ(set->targetAngle, 350.0f);
    EXPECT_EQ(field->player, set->actorA);
    EXPECT_TRUE(set->actorA->get_gameObject()->get_activeSelf());
    EXPECT_EQ(set->approachers->GetCount(), 3);
    EXPECT_TRUE(set->stageObjectA->get_gameObject()->get_activeSelf());
}

TEST_F(FieldSequenceSceneTest, AKind19FieldLostHandsTheRunItsClimbRaceInTheFieldsEndScene)
{
    Morrowcart::FieldController* field = StartField(19);
    ASSERT_NE(field, nullptr) << console->All();
    Morrowcart::FieldController::EndField(false);
    Morrowcart::FieldController* climb = nullptr;
    for (int frame = 0; frame < 120 && climb == nullptr; ++frame)
    {
        RunFrame();
        Morrowcart::FieldController* now = Morrowcart::FieldController::get_Instance();
        if (now != nullptr && now != field && now->startTime != 0.0f)
            climb = now;
    }
    ASSERT_NE(climb, nullptr) << console->All();
    EXPECT_EQ(Morrowcart::Utf8(api::Application::get_loadedLevelName()), Morrowcart::LookupTexts::kLevelL2);
    EXPECT_EQ(climb->areaKind, 20);
    ASSERT_NE(climb->kind20Runner, nullptr);
    EXPECT_TRUE(climb->kind20Runner->thrower->keepWalking);
}
} // namespace
