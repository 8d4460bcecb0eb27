// The arcade run in the player: the default data folder's "Arcade" scene driven by injected keys and touches.
#include "Platform/UIKit/TouchDispatcher.h"
#include "Platform/UIKit/UIScreen.h"
#include "game/field/ArcadeRunManager.h"
#include "game/field/ArcadeTriggers.h"
#include "game/field/ChaserSpawner.h"
#include "game/field/SteeringBody.h"
#include "game/flow/FlowTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"
#include "script_api/audio/Audio.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/transforms/TransformHandle.h"
#include "support/GameScenesFixture.h"
#include "support/InjectedKeys.h"
#include "support/PresentedFrame.h"
#include "tools/datafolder/KitSpriteScene.h"

#include <cmath>
#include <cstdlib>

namespace
{
namespace api = OxlenEngine;
using Morrowcart::ArcadeRunManager;
using Morrowcart::SteeringBody;

// The player on the game's scenes, audio mixed into the capture output, the arcade scene loaded and its
// vehicle resting on the track.
class ArcadeSceneTest : public GameScenesTest
{
protected:
    void SetUp() override
    {
        setenv("OXLEN_AUDIO_OUTPUT", "capture", 1);
        GameScenesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        api::Application::LoadLevel(Morrowcart::NewString(Morrowcart::SceneTexts::kArcadeScene));
        for (int frame = 0; frame < 40 && (vehicle == nullptr || !vehicle->grounded); ++frame)
        {
            RunFrame();
            vehicle = SteeringBody::get_Instance();
            manager = ArcadeRunManager::get_Instance();
        }
    }
    void TearDown() override
    {
        InjectKey(SDL_KEYUP, SDLK_a);
        GameScenesTest::TearDown();
    }

    bool SegmentOn(int32_t segment) { return (*(*manager->segments)[segment])[0]->get_activeSelf(); }
    float VehicleX() { return vehicle->get_transform()->get_position().x; }
    // Puts the vehicle just above the track at x and lets the physics step find what it meets there.
    void MoveVehicleTo(float x)
    {
        vehicle->get_transform()->set_position({x, kArcadeVehicleStart.y + 4.0f, 0.0f});
        vehicle->body->set_velocity({0.0f, 0.0f, 0.0f});
        for (int frame = 0; frame < 3; ++frame)
            RunFrame();
    }
    // The frame's pixel over the world point, the view kRunViewHeight high around the camera's place.
    Rgb Over(const PresentedFrame& frame, float x, float y, float cameraX)
    {
        const float pixelsPerUnit = static_cast<float>(frame.height) / kRunViewHeight;
        return frame.At(
            static_cast<int32_t>(static_cast<float>(frame.width) * 0.5f + (x - cameraX) * pixelsPerUnit),
            static_cast<int32_t>(static_cast<float>(frame.height) * 0.5f - y * pixelsPerUnit));
    }

    SteeringBody* vehicle = nullptr;
    ArcadeRunManager* manager = nullptr;
};

const Rgb kArcadePostColour{kKitSheetCellColors[0].r, kKitSheetCellColors[0].g, kKitSheetCellColors[0].b};

TEST_F(ArcadeSceneTest, HoldingADrivesTheVehicleLeftAcrossASegmentMarkTheWindowMovesAndTheEngineFollows)
{
    ASSERT_NE(vehicle, nullptr) << console->All();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->segments, nullptr) << console->All();
    ASSERT_TRUE(vehicle->grounded);
    EXPECT_TRUE(vehicle->engineSource->get_isPlaying());
    EXPECT_EQ(vehicle->engineSource->get_clip(), vehicle->engineClip);
    EXPECT_TRUE(SegmentOn(1));
    EXPECT_FALSE(SegmentOn(2));
    const float postX = ArcadeSegmentStart(1);
    const float postY = kArcadeGroundTop + 150.0f;
    const float startX = VehicleX();
    const PresentedFrame before(&RunFrame);
    ASSERT_TRUE(before.decoded) << console->All();
    const float cameraBefore = vehicle->follower->get_position().x;
    EXPECT_TRUE(Near(Over(before, postX, postY, cameraBefore), kArcadePostColour))
        << before.width << " x " << before.height;

    InjectKey(SDL_KEYDOWN, SDLK_a);
    for (int frame = 0; frame < 80 && !SegmentOn(2); ++frame)
        RunFrame();
    EXPECT_TRUE(SegmentOn(2)) << "the window moved to segment 1";
    EXPECT_LT(VehicleX(), postX + kArcadeVehicleWidth);
    EXPECT_LT(vehicle->speedRatio, -0.3f);
    // The engine moved from its start toward the speed's volume and pitch.
    const float ratio = std::fabs(vehicle->speedRatio);
    EXPECT_GT(vehicle->engineSource->get_volume(), 0.2f);
    EXPECT_LT(std::fabs(vehicle->engineSource->get_pitch() - (ratio + 0.5f)),
              std::fabs(1.0f - (ratio + 0.5f)));
    const PresentedFrame after(&RunFrame);
    ASSERT_TRUE(after.decoded);
    InjectKey(SDL_KEYUP, SDLK_a);
    // The camera followed the vehicle, so the post moved across the view: it shows where it stands now and
    // no longer where it stood.
    const float cameraAfter = vehicle->follower->get_position().x;
    EXPECT_LT(cameraAfter, cameraBefore - 300.0f);
    EXPECT_LT(VehicleX(), startX);
    EXPECT_TRUE(Near(Over(after, postX, postY, cameraAfter), kArcadePostColour));
    EXPECT_FALSE(
        Near(Over(after, cameraAfter + postX - cameraBefore, postY, cameraAfter), kArcadePostColour));
}

TEST_F(ArcadeSceneTest, ATouchOnTheLeftHalfSteersLeftAndOneOnTheRightHalfRight)
{
    ASSERT_NE(vehicle, nullptr) << console->All();
    const CGSize screen = UIScreen::MainScreen()->Bounds().size;
    TouchDispatcher fingers;
    const float startX = VehicleX();
    const CGPoint left{screen.width * 0.25, screen.height * 0.5};
    fingers.ContactBegan(1, left, Now());
    for (int frame = 0; frame < 6; ++frame)
        RunFrame();
    fingers.ContactEnded(1, left, Now());
    RunFrame();
    const float leftX = VehicleX();
    EXPECT_LT(leftX, startX - 10.0f);
    EXPECT_LT(vehicle->body->get_velocity().x, 0.0f);

    const CGPoint right{screen.width * 0.75, screen.height * 0.5};
    fingers.ContactBegan(2, right, Now());
    for (int frame = 0; frame < 12; ++frame)
        RunFrame();
    fingers.ContactEnded(2, right, Now());
    RunFrame();
    EXPECT_GT(vehicle->body->get_velocity().x, 0.0f);
}

TEST_F(ArcadeSceneTest, OverTheBonusPickupAndBackToTheGoalShowsTheGoalAndMarksItsUnlock)
{
    ASSERT_NE(vehicle, nullptr) << console->All();
    auto* goal = api::GameObject::Find(Morrowcart::NewString("Goal Pickup"))
                     ->GetComponent<Morrowcart::PickupTrigger>();
    // Before bonus mode the goal does nothing and stays armed.
    MoveVehicleTo(kArcadeGoalX);
    EXPECT_FALSE(manager->goalObject->get_activeSelf());
    EXPECT_FALSE(goal->used);
    MoveVehicleTo(kArcadeBonusX);
    EXPECT_TRUE(Morrowcart::ChaserSpawner::get_Instance()->bonusMode);
    EXPECT_TRUE(manager->bonusObject->get_activeSelf());
    EXPECT_FALSE(manager->preBonusObject->get_activeSelf());
    MoveVehicleTo(kArcadeGoalX);
    EXPECT_TRUE(manager->goalObject->get_activeSelf());
    EXPECT_TRUE(goal->used);
    ASSERT_NE(Morrowcart::GameStateStore::FlagSetA, nullptr);
    EXPECT_TRUE((*Morrowcart::GameStateStore::FlagSetA)[8]);
}

TEST_F(ArcadeSceneTest, AWreckEndsTheRunShowingTheEndPanel)
{
    ASSERT_NE(vehicle, nullptr) << console->All();
    EXPECT_FALSE(manager->endPanel->get_activeSelf()) << "hidden at the start";
    MoveVehicleTo(kArcadeWreckX);
    EXPECT_TRUE(manager->endPanel->get_activeSelf());
    EXPECT_TRUE(manager->endPanel2->get_activeSelf());
    EXPECT_EQ(manager->deadCount, 6);
    EXPECT_FALSE(vehicle->get_gameObject()->get_activeSelf());
}
} // namespace
