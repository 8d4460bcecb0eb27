// The arcade run in the player: the default data folder's "Arcade" scene driven by injected keys and touches.
#include "Platform/UIKit/TouchDispatcher.h"
#include "Platform/UIKit/UIScreen.h"
#include "Runtime/player/startup/GlobalRandomState.h"
#include "game/field/ArcadeRunManager.h"
#include "game/field/ArcadeTriggers.h"
#include "game/field/ChaserSpawner.h"
#include "game/field/SteeringBody.h"
#include "game/field/SteeringControls.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/SceneController.h"
#include "game/input/MenuNavigator.h"
#include "game/input/PauseMenuInput.h"
#include "game/screens/ScreenTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"
#include "script_api/audio/Audio.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/sprites/StateSpriteBase.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/GameScenesFixture.h"
#include "support/InjectedKeys.h"
#include "support/PresentedFrame.h"
#include "support/PropPictureReadBack.h"
#include "support/RunViewPoints.h"
#include "support/SceneGameObjects.h"
#include "support/SheetPictureReadBack.h"
#include "tools/datafolder/KitSpriteScene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
namespace api = OxlenEngine;
using Morrowcart::ArcadeRunManager;
using Morrowcart::Chaser;
using Morrowcart::ChaserSpawner;
using Morrowcart::SteeringBody;

// The player on the game's scenes, audio mixed into the capture output, the arcade scene loaded and its
// vehicle resting on the track.
class ArcadeSceneTest : public FullScreenFrames<GameScenesTest>
{
protected:
    void SetUp() override
    {
        setenv("OXLEN_AUDIO_OUTPUT", "capture", 1);
        GameScenesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The chasers' places are the same every run.
        SeedGlobalRandomState(3);
        api::Application::LoadLevel(Morrowcart::NewString(Morrowcart::SceneTexts::kArcadeScene));
        WaitForTheRun();
    }
    void TearDown() override
    {
        InjectKey(SDL_KEYUP, SDLK_a);
        InjectKey(SDL_KEYUP, SDLK_d);
        api::Time::set_timeScale(1.0f);
        GameScenesTest::TearDown();
    }

    // Frames until the arcade scene's vehicle and manager have started and the vehicle rests on the track.
    void WaitForTheRun()
    {
        vehicle = nullptr;
        manager = nullptr;
        for (int frame = 0; frame < 40 && (vehicle == nullptr || !vehicle->grounded); ++frame)
        {
            RunFrame();
            vehicle = SteeringBody::get_Instance();
            manager = ArcadeRunManager::get_Instance();
        }
    }
    static std::vector<Chaser*> Active()
    {
        std::vector<Chaser*> chasers;
        ScriptingList<Chaser*>& active = *ChaserSpawner::get_Instance()->active;
        for (int32_t i = 0; i < active.GetCount(); ++i)
            chasers.push_back(active[i]);
        return chasers;
    }
    static float X(api::Component* component) { return component->get_transform()->get_position().x; }
    // Whether the x lies in the spawn area around the centre.
    static bool InArea(float x, float centre)
    {
        return x >= centre - kArcadeAreaWidth * 0.5f && x <= centre + kArcadeAreaWidth * 0.5f;
    }
    // A chaser put into play: where, and whether in bonus mode.
    struct Placing
    {
        Chaser* chaser;
        float x;
        bool bonus;
    };
    // One frame; the chasers it placed are added to the list.
    void RunSpawningFrame(std::vector<Placing>& placed)
    {
        const std::vector<Chaser*> before = Active();
        RunFrame();
        for (Chaser* chaser : Active())
            if (std::find(before.begin(), before.end(), chaser) == before.end())
                placed.push_back({chaser, X(chaser), chaser->bonusAtSpawn});
    }
    // A tap on the end panel's button: its place on the screen from the camera it hangs below.
    void TapExit(const char* name)
    {
        api::Transform* button = manager->endPanel->get_transform()->Find(Morrowcart::NewString(name));
        ASSERT_NE(button, nullptr) << name;
        const api::Vector3 at = button->get_position();
        const api::Vector3 camera = manager->camera->get_transform()->get_position();
        const CGPoint point = RunViewPoints().Over(at.x - camera.x, at.y - camera.y);
        TouchDispatcher fingers;
        TapAt(fingers, point, 7);
    }
    // Drives right into the wreck: the run is lost.
    void DriveIntoTheWreck()
    {
        InjectKey(SDL_KEYDOWN, SDLK_d);
        for (int frame = 0; frame < 120 && manager->deadCount != 6; ++frame)
            RunFrame();
        InjectKey(SDL_KEYUP, SDLK_d);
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

// The red of the posts' bands, which lies at their middle.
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
    // The vehicle is the sheet's wagon in one of its two frames, not a plain cell.
    std::vector<KitSheetArea> looks{KitArcadeVehicleArea(0), KitArcadeVehicleArea(1)};
    for (int32_t cell = 0; cell < 4; ++cell)
        looks.push_back({kKitSheetCellSide * cell, 0, kKitSheetCellSide, kKitSheetCellSide});
    const api::Vector3 vehicleAt = vehicle->get_transform()->get_position();
    const int32_t shown =
        ClosestSheetPicture(looks,
                            [&](float u, float v)
                            {
                                return Over(before, vehicleAt.x + (u - 0.5f) * kArcadeVehicleWidth,
                                            vehicleAt.y + (0.5f - v) * kArcadeVehicleHeight, cameraBefore);
                            });
    EXPECT_TRUE(shown == 0 || shown == 1) << shown;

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

TEST_F(ArcadeSceneTest, EscapeOpensThePauseMenuWhoseResumeTheConfirmKeyPressesAndTheRunBlocksTheNavigator)
{
    ASSERT_NE(vehicle, nullptr) << console->All();
    auto* pause = api::Object::FindObjectOfType<Morrowcart::PauseMenuInput>();
    ASSERT_NE(pause, nullptr);
    Morrowcart::MenuNavigator* navigator = Morrowcart::MenuNavigator::get_Instance();
    ASSERT_NE(navigator, nullptr);
    const auto tap = [](SDL_Keycode key)
    {
        InjectKey(SDL_KEYDOWN, key);
        RunFrame();
        InjectKey(SDL_KEYUP, key);
        // Past the navigator's click interval.
        for (int frame = 0; frame < 4; ++frame)
            RunFrame();
    };
    const auto focused = [navigator]
    { return SpriteUI::Exists(navigator->current) ? navigator->current->get_gameObject() : nullptr; };
    // The run goes on: the listener blocks the navigator, which takes no focus from the keys.
    EXPECT_TRUE(pause->running);
    tap(SDLK_UP);
    tap(SDLK_SPACE);
    EXPECT_EQ(focused(), nullptr);
    EXPECT_TRUE(vehicle->get_gameObject()->get_activeSelf());

    tap(SDLK_ESCAPE);
    ASSERT_TRUE(pause->menuOpen);
    EXPECT_EQ(api::Time::get_timeScale(), 0.0f);
    EXPECT_FALSE(Morrowcart::MenuNavigator::HasBlockers());
    EXPECT_TRUE(pause->panelB->get_activeInHierarchy());
    EXPECT_FALSE(manager->endPanel->get_activeSelf()) << "a pause is no lost run";
    api::GameObject* resume = focused();
    ASSERT_NE(resume, nullptr);
    EXPECT_EQ(Morrowcart::Utf8(resume->get_name()), "Resume");

    // The confirm key presses the focused "Resume": the run goes on, blocking the navigator again.
    tap(SDLK_SPACE);
    EXPECT_FALSE(pause->menuOpen);
    EXPECT_TRUE(pause->running);
    EXPECT_EQ(api::Time::get_timeScale(), 1.0f);
    EXPECT_TRUE(Morrowcart::MenuNavigator::HasBlockers());
    EXPECT_FALSE(manager->endPanel2->get_activeSelf());

    // A lost run forces the menu open on its exits, "Restart" focused; the menu key keeps it open.
    DriveIntoTheWreck();
    RunFrame();
    RunFrame();
    EXPECT_TRUE(pause->forced);
    EXPECT_FALSE(Morrowcart::MenuNavigator::HasBlockers());
    ASSERT_NE(focused(), nullptr);
    EXPECT_EQ(Morrowcart::Utf8(focused()->get_name()), "Restart");
    tap(SDLK_ESCAPE);
    EXPECT_TRUE(pause->menuOpen);
    EXPECT_TRUE(manager->endPanel->get_activeInHierarchy());
}

// The run's hints say what the keys do: the arrow keys steer (the left arrow held drives the vehicle left),
// and the paused menu's hint below "Resume" names the confirm key that presses it.
TEST_F(ArcadeSceneTest, TheHintsNameTheArrowKeysThatSteerAndTheKeyThatGoesOnFromThePause)
{
    ASSERT_NE(vehicle, nullptr) << console->All();
    const auto hint = [](const char* name)
    {
        GameObject* object = FindSceneGameObject(name);
        auto* label = object != nullptr ? static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(object))
                                              ->GetComponent<SpriteUI::SpriteText>()
                                        : nullptr;
        return label != nullptr && label->get_gameObject()->get_activeInHierarchy()
                   ? Morrowcart::Utf8(label->get_Text())
                   : std::string();
    };
    EXPECT_EQ(hint("Steer Hint"), Morrowcart::ScreenTexts::kHintD0);
    const float startX = VehicleX();
    InjectKey(SDL_KEYDOWN, SDLK_LEFT);
    for (int frame = 0; frame < 20; ++frame)
        RunFrame();
    InjectKey(SDL_KEYUP, SDLK_LEFT);
    EXPECT_LT(VehicleX(), startX - 20.0f);
    EXPECT_LT(vehicle->speedRatio, 0.0f);

    EXPECT_EQ(hint("Resume Hint"), "") << "the pause buttons show while the run is paused only";
    InjectKey(SDL_KEYDOWN, SDLK_ESCAPE);
    RunFrame();
    InjectKey(SDL_KEYUP, SDLK_ESCAPE);
    RunFrame();
    RunFrame();
    EXPECT_EQ(hint("Resume Hint"), "Press Space to go on");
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

TEST_F(ArcadeSceneTest, ChasersComeFromTheNormalAreaRunAtTheNearVehicleAndGoBackOnceLeftBehind)
{
    ASSERT_NE(vehicle, nullptr) << console->All();
    ChaserSpawner& spawner = *ChaserSpawner::get_Instance();
    std::vector<Placing> placed;
    for (int frame = 0; frame < 40 && static_cast<int32_t>(Active().size()) < kArcadeChasers; ++frame)
        RunSpawningFrame(placed);
    ASSERT_EQ(static_cast<int32_t>(placed.size()), kArcadeChasers);
    for (const Placing& placing : placed)
    {
        EXPECT_TRUE(InArea(placing.x, kArcadeNormalAreaX)) << placing.x;
        EXPECT_FALSE(placing.bonus);
    }
    EXPECT_EQ(spawner.pool->GetCount(), 0);

    // The vehicle set down just beyond the last chaser toward the start: it runs at it.
    Chaser* chaser = placed.back().chaser;
    for (const Placing& placing : placed)
        if (X(placing.chaser) > X(chaser))
            chaser = placing.chaser;
    const float chaserX = X(chaser);
    MoveVehicleTo(chaserX + 70.0f);
    EXPECT_EQ(chaser->get_transform()->get_localScale().x, 1.0f);
    EXPECT_GT(chaser->GetComponent<api::Rigidbody>()->get_velocity().x, 0.0f);
    EXPECT_GT(X(chaser), chaserX);
    EXPECT_TRUE(chaser->get_gameObject()->get_activeSelf()) << "the vehicle at rest leaves it in play";

    // Left more than 150 behind, it goes back to the pool; with every slot taken before, the freed slots are
    // filled at once, from the pool of recycled chasers, in the normal area.
    vehicle->get_transform()->set_position({X(chaser) - 200.0f, kArcadeVehicleStart.y + 4.0f, 0.0f});
    vehicle->body->set_velocity({0.0f, 0.0f, 0.0f});
    std::vector<Placing> again;
    const auto placedAgain = [&]
    {
        return std::find_if(again.begin(), again.end(),
                            [&](const Placing& placing) { return placing.chaser == chaser; });
    };
    for (int frame = 0; frame < 8 && placedAgain() == again.end(); ++frame)
        RunSpawningFrame(again);
    ASSERT_NE(placedAgain(), again.end());
    EXPECT_TRUE(InArea(placedAgain()->x, kArcadeNormalAreaX)) << placedAgain()->x;
    EXPECT_EQ(spawner.active->GetCount() + spawner.pool->GetCount(), kArcadeChasers);
}

TEST_F(ArcadeSceneTest, DrivingThroughRunsChasersOverWithSplatsAndAfterTheBonusTheyComeFromTheBonusArea)
{
    ASSERT_NE(vehicle, nullptr) << console->All();
    std::vector<Placing> placed;
    for (int frame = 0; frame < 40 && static_cast<int32_t>(Active().size()) < kArcadeChasers; ++frame)
        RunSpawningFrame(placed);
    // Over the bonus pickup and on through the chasers beyond it: those the vehicle meets are run over, the
    // others left behind; from the bonus on, the freed slots are filled from the bonus area.
    const float beyond = kArcadeNormalAreaX - kArcadeAreaWidth * 0.5f - 160.0f;
    InjectKey(SDL_KEYDOWN, SDLK_a);
    for (int frame = 0; frame < 300 && VehicleX() > beyond; ++frame)
        RunSpawningFrame(placed);
    InjectKey(SDL_KEYUP, SDLK_a);
    for (int frame = 0; frame < 8; ++frame)
        RunSpawningFrame(placed);
    ASSERT_LT(VehicleX(), beyond);
    ASSERT_TRUE(ChaserSpawner::get_Instance()->bonusMode);
    std::vector<api::GameObject*> splats;
    auto* objects = static_cast<ScriptingArrayOf<api::GameObject*>*>(
        api::Object::FindObjectsOfType(api::SystemTypeOf<api::GameObject>()));
    for (uint64_t i = 0; i < objects->length; ++i)
        if (Morrowcart::Utf8((*objects)[i]->get_name()) == "Splat(Clone)")
            splats.push_back((*objects)[i]);
    ASSERT_FALSE(splats.empty());
    int32_t fromBonus = 0;
    for (const Placing& placing : placed)
    {
        EXPECT_TRUE(InArea(placing.x, placing.bonus ? kArcadeBonusAreaX : kArcadeNormalAreaX)) << placing.x;
        fromBonus += placing.bonus ? 1 : 0;
    }
    EXPECT_GT(fromBonus, 0);
    // Every chaser in play was placed in bonus mode: those placed before it are all gone.
    for (Chaser* chaser : Active())
        EXPECT_TRUE(chaser->bonusAtSpawn) << X(chaser);

    // A splat shows where its chaser was run over, the sheet's red blot (read back made six times larger for
    // the frame), and nothing of it above its flat strip.
    api::Transform* splat = splats.front()->get_transform();
    const api::Vector3 at = splat->get_position();
    MoveVehicleTo(at.x + 120.0f);
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded);
    const float cameraX = vehicle->follower->get_position().x;
    EXPECT_FALSE(Near(Over(frame, at.x, at.y + 12.0f, cameraX), kArcadePostColour));
    constexpr float kLarger = 6.0f;
    splat->set_localScale({kLarger, kLarger, 1.0f});
    const PresentedFrame larger(&RunFrame);
    splat->set_localScale({1.0f, 1.0f, 1.0f});
    ASSERT_TRUE(larger.decoded);
    EXPECT_EQ(ClosestSheetPicture(WithPlainCells({kKitArcadeSplatArea}),
                                  [&](float u, float v)
                                  {
                                      return Over(larger, at.x + (u - 0.5f) * kArcadeCrashSide * kLarger,
                                                  at.y + (0.5f - v) * kArcadeChaserSide * 0.25f * kLarger,
                                                  cameraX);
                                  }),
              0)
        << at.x << ", " << at.y;
}

TEST_F(ArcadeSceneTest, ALostRunRestartsAfreshFromItsEndPanelAndTheNextOneIsLeftForTheHub)
{
    ASSERT_NE(vehicle, nullptr) << console->All();
    DriveIntoTheWreck();
    ASSERT_EQ(manager->deadCount, 6);
    ASSERT_TRUE(manager->endPanel->get_activeSelf());

    // Restart from a paused run: time runs again and the arcade scene starts over.
    api::Time::set_timeScale(0.0f);
    const SteeringBody* lost = vehicle;
    TapExit("Restart");
    for (int frame = 0; frame < 20 && SteeringBody::get_Instance() == lost; ++frame)
        RunFrame();
    EXPECT_EQ(api::Time::get_timeScale(), 1.0f);
    WaitForTheRun();
    ASSERT_NE(vehicle, nullptr);
    EXPECT_NE(vehicle, lost);
    EXPECT_EQ(LoadedLevel(), Morrowcart::SceneTexts::kArcadeScene);
    EXPECT_EQ(manager->deadCount, 0);
    EXPECT_FALSE(manager->endPanel->get_activeSelf());
    EXPECT_TRUE(vehicle->get_gameObject()->get_activeSelf());
    EXPECT_EQ(Morrowcart::Utf8(Morrowcart::SceneController::get_CurrentLevelName()), "");

    // The fresh run lost too, and left.
    DriveIntoTheWreck();
    ASSERT_EQ(manager->deadCount, 6);
    TapExit("Leave");
    for (int frame = 0; frame < 20 && LoadedLevel() != Morrowcart::SceneTexts::kHubScene; ++frame)
        RunFrame();
    EXPECT_EQ(LoadedLevel(), Morrowcart::SceneTexts::kHubScene);
}
} // namespace
