#include "Platform/UIKit/TouchDispatcher.h"
#include "Platform/UIKit/WindowContacts.h"
#include "game/field/AimingActor.h"
#include "game/field/ChaseRunner.h"
#include "game/field/DeliveryPoint.h"
#include "game/field/EightWayActor.h"
#include "game/field/FieldController.h"
#include "game/field/FieldPools.h"
#include "game/field/PointerActor.h"
#include "game/field/ShotTexts.h"
#include "game/flow/SceneController.h"
#include "game/screens/TouchInput.h"
#include "game/state/GameStateStore.h"
#include "game/state/LookupTexts.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "script_api/application/Application.h"
#include "script_api/objects/HandleCasts.h"
#include "script_api/transforms/TransformHandle.h"
#include "support/GameScenesFixture.h"
#include "support/HeldFieldWaves.h"
#include "support/InjectedKeys.h"
#include "support/PresentedFrame.h"
#include "support/RunViewPixels.h"
#include "support/RunViewPoints.h"
#include "support/SheetPictureReadBack.h"
#include "tools/datafolder/FieldScene.h"
#include "tools/datafolder/GameScenes.h"
#include "tools/datafolder/KitSpriteScene.h"
#include "tools/datafolder/SharedSceneParts.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace
{
namespace api = OxlenEngine;
using Store = Morrowcart::GameStateStore;

// The player on the game's field scene "Road" and its real camera (768 world units high, centred on the
// origin): player one's actor takes the mouse (a finger moves and presses it), the touches and the keys as
// the window system hands them over, and draws its aim facings in the kit sheet's cells.
class FieldActorSceneTest : public GameScenesTest
{
protected:
    void SetUp() override
    {
        GameScenesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        view.emplace();
        Store::Supply8 = 10;
        Morrowcart::SceneController::ShotMode = 0;
    }

    // The field loaded and started: with a record from the run's end, else as the scene holds it; its waves
    // held back unless asked to run.
    Morrowcart::AimingActor* StartField(bool withRecord, bool runWaves = false)
    {
        if (withRecord)
            Store::EndRun(Morrowcart::ValueRecord::MakeKind0(3, 5, 4, 2, Morrowcart::NewString("Road test"),
                                                             20.0f, 2.0f, 0.5f, 6.0f, 7.0f, 1.5f),
                          1);
        else
            api::Application::LoadLevel(Morrowcart::NewString(Morrowcart::LookupTexts::kLevelL3));
        Morrowcart::FieldController* field = nullptr;
        for (int frame = 0; frame < 40 && (field == nullptr || field->startTime == 0.0f); ++frame)
        {
            RunFrame();
            field = Morrowcart::FieldController::get_Instance();
        }
        if (field == nullptr)
            return nullptr;
        if (!runWaves)
            HoldFieldWaves(*field);
        RunFrame();
        return api::AsInstanceOf<Morrowcart::AimingActor>(field->player);
    }

    CGPoint Over(float x, float y) const { return view->Over(x, y); }
    static api::Vector3 WorldOf(Morrowcart::AimingActor* actor)
    {
        return actor->get_transform()->get_position();
    }

    void Tap(CGPoint point) { TapAt(fingers, point); }
    // A finger lands on the point and moves by the step (world units) for the frames, staying down.
    void DragFrom(CGPoint from, float step, int frames)
    {
        fingers.ContactBegan(2, from, Now());
        RunFrame();
        for (int frame = 1; frame <= frames; ++frame)
        {
            at = CGPoint{from.x + view->Points(static_cast<float>(frame) * step), from.y};
            fingers.ContactMoved(2, at, Now());
            RunFrame();
        }
    }
    // The finger lifts; the frame after the touch table shows it the actor takes the release.
    void Lift()
    {
        fingers.ContactEnded(2, at, Now());
        RunFrame();
        RunFrame();
    }

    // The sheet's colour at the texel of its top row.
    static Rgb SheetColour(int32_t texel)
    {
        const ColorRGBA32& colour = kKitSheetCellColors[texel / kKitSheetCellSide];
        return {colour.r, colour.g, colour.b};
    }

    // The window system's mouse event at the world point, then a frame.
    void Mouse(uint32_t type, api::Vector3 point)
    {
        const CGPoint window = Over(point.x, point.y);
        SDL_Event event{};
        event.type = type;
        const auto x = static_cast<int32_t>(std::lround(window.x));
        const auto y = static_cast<int32_t>(std::lround(window.y));
        const auto time = static_cast<uint32_t>(Now() * 1000.0);
        if (type == SDL_MOUSEMOTION)
            event.motion = {type, time, 0, 0, SDL_BUTTON_LMASK, x, y, 0, 0};
        else
            event.button = {type,
                            time,
                            0,
                            0,
                            SDL_BUTTON_LEFT,
                            static_cast<uint8_t>(type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED),
                            1,
                            0,
                            x,
                            y};
        contacts.Handle(event);
        mouseAt = point;
        RunFrame();
    }
    // The left button pressed at the start and moved 60 units toward the point in four steps; let go when
    // asked.
    void MouseDrag(api::Vector3 start, api::Vector3 toward, bool release)
    {
        const float length = std::max(std::hypot(toward.x - start.x, toward.y - start.y), 1.0f);
        Mouse(SDL_MOUSEBUTTONDOWN, start);
        for (int step = 1; step <= 4; ++step)
        {
            const float along = 15.0f * static_cast<float>(step) / length;
            Mouse(SDL_MOUSEMOTION,
                  {start.x + (toward.x - start.x) * along, start.y + (toward.y - start.y) * along, 0.0f});
        }
        if (release)
            Mouse(SDL_MOUSEBUTTONUP, mouseAt);
    }

    std::optional<RunViewPoints> view;
    CGPoint at{};
    TouchDispatcher fingers;
    WindowContacts contacts;
    api::Vector3 mouseAt{};
};

// The tests of FieldActorSceneTest that read the presented frame: the default screen, multisampled.
using FieldActorPixelTest = FullScreenFrames<FieldActorSceneTest>;

TEST_F(FieldActorPixelTest, AClickWalksTheActorADragAimsMirroredWithThreeDotsItsReleaseShootsAndTheKeysFire)
{
    Morrowcart::AimingActor* actor = StartField(false);
    ASSERT_NE(actor, nullptr) << console->All();
    ASSERT_TRUE(Morrowcart::FieldController::AimInputOpen);
    EXPECT_FALSE(actor->aimRoot->get_activeSelf());

    // A click (the finger is the mouse) walks the actor to the point.
    const api::Vector3 start = WorldOf(actor);
    const api::Vector2 goal{start.x + 150.0f, start.y + 100.0f};
    Tap(Over(goal.x, goal.y));
    for (int frame = 0; frame < 12; ++frame)
        RunFrame();
    const api::Vector3 walked = WorldOf(actor);
    EXPECT_NEAR(walked.x, goal.x, 10.0f);
    EXPECT_NEAR(walked.y, goal.y, 10.0f);

    // A drag to the left past the dead zone aims: three dots along the aim, the actor facing left (A4,
    // mirrored: its cell's colours swap sides).
    DragFrom(Over(walked.x, walked.y), -12.0f, 4);
    EXPECT_TRUE(actor->aimRoot->get_activeSelf());
    for (uint64_t index = 0; index < 3; ++index)
    {
        const api::Vector3 dot = (*actor->aimDots)[index]->get_transform()->get_localPosition();
        EXPECT_NEAR(dot.x, -(64.0f + 32.0f * static_cast<float>(index)), 1e-2f) << index;
        EXPECT_NEAR(dot.y, 0.0f, 1e-2f) << index;
    }
    EXPECT_EQ(actor->facing, 6);
    const PresentedFrame aiming(&RunFrame);
    ASSERT_TRUE(aiming.decoded) << console->All();
    const api::Vector3 standing = WorldOf(actor);
    // It shows the hunter aiming level (A4), mirrored: read from right to left the frame shows that picture
    // of the nine, and the rifle's barrel, which points right in the sheet, lies left of the actor.
    std::vector<KitSheetArea> facings;
    for (int32_t facing = 0; facing < kKitHunterFacingCount; ++facing)
        facings.push_back(KitHunterArea(facing));
    const auto mirroredAt = [&](float u, float v)
    {
        return PixelOverRunView(aiming, standing.x + (0.5f - u) * kFieldActorWidth,
                                standing.y + (0.5f - v) * kFieldActorHeight);
    };
    EXPECT_EQ(ClosestSheetPicture(facings, mirroredAt), 4);
    const KitSheetArea level = facings[4];
    const double barrelTexel = kHunterShoulder[0] + kHunterBarrelReach - 1.5;
    const ColorRGBA32 barrel = KitSheetTexelColour(level.x + static_cast<int32_t>(barrelTexel),
                                                   level.row + static_cast<int32_t>(kHunterShoulder[1]));
    const auto u = static_cast<float>((barrelTexel + 0.5) / kKitHunterWidth);
    const auto v = static_cast<float>((kHunterShoulder[1] + 0.5) / kKitHunterHeight);
    EXPECT_TRUE(Near(mirroredAt(u, v), {barrel.r, barrel.g, barrel.b})) << "the barrel drawn on the left";
    EXPECT_FALSE(Near(mirroredAt(1.0f - u, v), {barrel.r, barrel.g, barrel.b}))
        << "nothing of it on the right";

    // The release fires one pooled shot; the ammunition falls by one.
    ScriptingList<api::GameObject*>* freeShots = (*Morrowcart::ShotPool::Instance->pools)[0];
    const int32_t free = freeShots->GetCount();
    Lift();
    EXPECT_EQ(Store::Supply8, 9);
    EXPECT_EQ(freeShots->GetCount(), free - 1);
    EXPECT_FALSE(actor->aimRoot->get_activeSelf());

    // The shot emptied bar A, which refills before the next shot may go.
    EXPECT_FALSE(Morrowcart::FieldController::BarAFull);
    for (int frame = 0; frame < 600 && !Morrowcart::FieldController::BarAFull; ++frame)
        RunFrame();
    ASSERT_TRUE(Morrowcart::FieldController::BarAFull);

    // The left arrow aims and Space fires once while both are held.
    InjectKey(SDL_KEYDOWN, SDLK_LEFT);
    RunFrame();
    RunFrame();
    EXPECT_TRUE(actor->aimRoot->get_activeSelf());
    InjectKey(SDL_KEYDOWN, SDLK_SPACE);
    for (int frame = 0; frame < 3; ++frame)
        RunFrame();
    EXPECT_EQ(Store::Supply8, 8);
    InjectKey(SDL_KEYUP, SDLK_SPACE);
    InjectKey(SDL_KEYUP, SDLK_LEFT);
    RunFrame();
    RunFrame();
    EXPECT_FALSE(actor->aimRoot->get_activeSelf());
    EXPECT_EQ(Store::Supply8, 8);
}

// A mouse drag from the actor toward the point, as the window system hands it over: the left button
// pressed on the actor and moved 60 units toward the point in four steps while held; let go unless asked
// to stay down.
TEST_F(FieldActorSceneTest, AMouseDragFromTheActorLaysItsAimDotsFromTheActorAndItsReleaseShoots)
{
    Morrowcart::AimingActor* actor = StartField(false);
    ASSERT_NE(actor, nullptr) << console->All();
    const api::Vector3 from = WorldOf(actor);
    MouseDrag(from, {from.x + 60.0f, from.y + 80.0f, 0.0f}, false);
    ASSERT_TRUE(actor->aimRoot->get_activeSelf());
    // The dots lie along the aim from the actor itself, 64, 96 and 128 units out.
    for (uint64_t index = 0; index < 3; ++index)
    {
        const api::Vector3 dot = (*actor->aimDots)[index]->get_transform()->get_position();
        const float distance = 64.0f + 32.0f * static_cast<float>(index);
        EXPECT_NEAR(dot.x, from.x + 0.6f * distance, 12.0f) << index;
        EXPECT_NEAR(dot.y, from.y + 0.8f * distance, 12.0f) << index;
    }
    ScriptingList<api::GameObject*>* freeShots = (*Morrowcart::ShotPool::Instance->pools)[0];
    const int32_t free = freeShots->GetCount();
    Mouse(SDL_MOUSEBUTTONUP, mouseAt);
    RunFrame();
    EXPECT_EQ(Store::Supply8, 9);
    EXPECT_EQ(freeShots->GetCount(), free - 1);
}

// A shot may meet a runner's body in the same step as its hit box, or before it (a runner standing on the
// actor, a slow frame): here the runner's hit box is switched off, so that only its body meets the shot.
TEST_F(FieldActorSceneTest, AShotThatMeetsARunnersBodyDownsTheRunner)
{
    Morrowcart::AimingActor* actor = StartField(false);
    ASSERT_NE(actor, nullptr) << console->All();
    Morrowcart::FieldController* field = Morrowcart::FieldController::get_Instance();
    const api::Vector3 from = WorldOf(actor);
    api::GameObject* runnerObject = field->SpawnAt(field->commonPrefab, {0.0f, 0.0f, 0.0f});
    ASSERT_NE(runnerObject, nullptr);
    runnerObject->get_transform()->set_position({from.x + 160.0f, from.y, 0.0f});
    runnerObject->GetComponentInChildren<api::BoxCollider>()->set_enabled(false);
    auto* runner = runnerObject->GetComponent<Morrowcart::ChaseRunner>();
    RunFrame();
    MouseDrag(from, runnerObject->get_transform()->get_position(), true);
    for (int frame = 0; frame < 30 && !runner->defeated; ++frame)
        RunFrame();
    EXPECT_TRUE(runner->defeated) << console->All();
    EXPECT_EQ(console->All().find(Morrowcart::ShotTexts::kMissLog), std::string::npos);
}

// At the tests' eight frames a second a shot flies 75 units a frame, farther than a runner's hit box and
// the shot are wide together (68): with the runner standing still halfway between two of the shot's
// frames, no frame finds the shot over the runner, yet the shot meets it on the way and downs it.
TEST_F(FieldActorSceneTest, AShotDownsARunnerItCrossesBetweenTwoFrames)
{
    Morrowcart::AimingActor* actor = StartField(false);
    ASSERT_NE(actor, nullptr) << console->All();
    Morrowcart::FieldController* field = Morrowcart::FieldController::get_Instance();
    api::GameObject* runnerObject = field->SpawnAt(field->commonPrefab, {0.0f, 0.0f, 0.0f});
    ASSERT_NE(runnerObject, nullptr);
    auto* runner = runnerObject->GetComponent<Morrowcart::ChaseRunner>();
    runner->speed = 0.0f;
    const float frameStep = 600.0f * static_cast<float>(kFrameSeconds);
    const api::Vector3 from = WorldOf(actor);
    MouseDrag(from, {from.x + 100.0f, from.y, 0.0f}, false);
    // The shot leaves from where the actor stands at the release: the runner two and a half frames ahead.
    const api::Vector3 launch = WorldOf(actor);
    const api::Vector3 standing{launch.x + 2.5f * frameStep, launch.y, 0.0f};
    runnerObject->get_transform()->set_position(standing);
    ScriptingList<api::GameObject*>* freeShots = (*Morrowcart::ShotPool::Instance->pools)[0];
    ASSERT_GT(freeShots->GetCount(), 0);
    api::Transform* shot = (*freeShots)[0]->get_transform();
    Mouse(SDL_MOUSEBUTTONUP, mouseAt);
    // Nearest to the runner, a frame of the shot stands this far from it.
    float nearest = 1.0e9f;
    for (int frame = 0; frame < 30 && !runner->defeated; ++frame)
    {
        if (shot->get_gameObject()->get_activeSelf())
            nearest = std::min(nearest, api::Vector3::Distance(shot->get_position(), standing));
        RunFrame();
    }
    EXPECT_TRUE(runner->defeated) << console->All();
    EXPECT_GT(nearest, 0.5f * (kFieldRunnerHitBoxSide + 2.0f * game_scenes::kShotRadius))
        << "no frame met the runner";
    EXPECT_EQ(console->All().find(Morrowcart::ShotTexts::kMissLog), std::string::npos);
}

// A finger's drag from the actor: each move adds its step to the actor's drag in the frame it comes, the
// first one as well (the field's touch table is polled before the actor reads it).
TEST_F(FieldActorSceneTest, EachMoveOfADragAddsToTheActorsDragInItsOwnFrame)
{
    Morrowcart::AimingActor* actor = StartField(false);
    ASSERT_NE(actor, nullptr) << console->All();
    const api::Vector3 from = WorldOf(actor);
    const CGPoint start = Over(from.x, from.y);
    fingers.ContactBegan(2, start, Now());
    RunFrame();
    EXPECT_EQ(actor->drag.x, 0.0f);
    float moved = 0.0f;
    for (int step = 1; step <= 4; ++step)
    {
        at = CGPoint{start.x + view->Points(12.0f * static_cast<float>(step)), start.y};
        fingers.ContactMoved(2, at, Now());
        RunFrame();
        api::Vector2 delta{};
        ASSERT_TRUE(Morrowcart::TouchInput::GetDelta(0, delta));
        EXPECT_GT(delta.x, 0.0f) << step;
        moved += delta.x;
        EXPECT_FLOAT_EQ(actor->drag.x, moved) << "move " << step;
        EXPECT_EQ(actor->drag.y, 0.0f) << step;
    }
}

TEST_F(FieldActorSceneTest, TheWalkingActorCollectsTheSupplyPickupForEightAmmunition)
{
    Morrowcart::AimingActor* actor = StartField(false);
    ASSERT_NE(actor, nullptr) << console->All();
    api::GameObject* pickup = api::GameObject::Find(Morrowcart::NewString("Supply Pickup"));
    ASSERT_NE(pickup, nullptr);
    const api::Vector3 at = pickup->get_transform()->get_position();
    EXPECT_EQ(Store::Supply8, 10);

    // A click on the pickup walks the actor onto it.
    Tap(Over(at.x, at.y));
    for (int frame = 0; frame < 16 && api::Object::op_Implicit(pickup); ++frame)
        RunFrame();
    EXPECT_FALSE(api::Object::op_Implicit(pickup)) << console->All();
    EXPECT_EQ(Store::Supply8, 18);
    EXPECT_NEAR(WorldOf(actor).x, at.x, 40.0f);
    EXPECT_NEAR(WorldOf(actor).y, at.y, 40.0f);
}

TEST_F(FieldActorSceneTest, WithTheRunsRecordADragShootsAndAClickWalks)
{
    Morrowcart::FieldController::AimInputOpen = false;
    Morrowcart::AimingActor* actor = StartField(true);
    ASSERT_NE(actor, nullptr) << console->All();
    ASSERT_TRUE(Morrowcart::FieldController::AimInputOpen);
    const api::Vector3 start = WorldOf(actor);
    DragFrom(Over(start.x, start.y), -12.0f, 4);
    EXPECT_TRUE(actor->aimRoot->get_activeSelf());
    Lift();
    EXPECT_EQ(Store::Supply8, 9) << "the release fires one shot";

    Tap(Over(start.x, start.y - 120.0f));
    for (int frame = 0; frame < 12; ++frame)
        RunFrame();
    EXPECT_NEAR(WorldOf(actor).y, start.y - 120.0f, 10.0f);
}

TEST_F(FieldActorPixelTest, PlayerTwosKeysSendTheHelperBesideThePlayerWalkItRightThenUpAndThrow)
{
    Morrowcart::AimingActor* actor = StartField(false);
    ASSERT_NE(actor, nullptr) << console->All();
    // Player two's stick is its move keys (I, J, K, L); Right Shift is its action and its fire.
    Store::InputSchemeB = 1;
    Morrowcart::FieldController* field = Morrowcart::FieldController::get_Instance();
    api::GameObject* helperObject = field->helperObject;
    ASSERT_FALSE(helperObject->get_activeSelf());
    auto* helper = helperObject->GetComponent<Morrowcart::EightWayActor>();
    ASSERT_NE(helper, nullptr);

    const int32_t budget = field->spawnBudget;
    InjectKey(SDL_KEYDOWN, SDLK_RSHIFT);
    RunFrame();
    ASSERT_TRUE(helperObject->get_activeSelf()) << console->All();
    const api::Vector3 sentAt = helperObject->get_transform()->get_position();
    EXPECT_NEAR(sentAt.x, WorldOf(actor).x, 1e-3f) << "beside the player";
    EXPECT_NEAR(sentAt.y, WorldOf(actor).y, 1e-3f);
    EXPECT_EQ(field->spawnBudget, static_cast<int32_t>(static_cast<float>(budget) * 1.2f));
    InjectKey(SDL_KEYUP, SDLK_RSHIFT);
    RunFrame();

    // L walks it right, away from the player; then I walks it up. The pixels where it arrives turn to its
    // walking look.
    const auto walk = [&](SDL_Keycode key, int frames)
    {
        InjectKey(SDL_KEYDOWN, key);
        for (int frame = 0; frame < frames; ++frame)
            RunFrame();
        InjectKey(SDL_KEYUP, key);
        RunFrame();
        RunFrame();
        return helperObject->get_transform()->get_position();
    };
    const api::Vector3 start = helperObject->get_transform()->get_position();
    const api::Vector3 right = walk(SDLK_l, 8);
    EXPECT_GT(right.x - start.x, 100.0f) << console->All();
    const PresentedFrame before(&RunFrame);
    ASSERT_TRUE(before.decoded) << console->All();
    const api::Vector3 rested = helperObject->get_transform()->get_position();
    const api::Vector3 up = walk(SDLK_i, 5);
    EXPECT_GT(up.y - rested.y, 60.0f);
    // Straight up, not diagonally: the physics steps of a frame, which the machine's speed decides, may push
    // it a little sideways off the player it stood by.
    EXPECT_LT(std::abs(up.x - rested.x), 0.1f * (up.y - rested.y)) << "straight up";
    const PresentedFrame after(&RunFrame);
    ASSERT_TRUE(after.decoded) << console->All();
    const api::Vector3 arrived = helperObject->get_transform()->get_position();
    // Beside its hand, which stands over its middle until it throws.
    const float side = arrived.x + 13.0f;
    const Rgb walking = SheetColour(kKitSheetCellSide * 1);
    EXPECT_TRUE(Near(PixelOverRunView(after, side, arrived.y), walking))
        << "its walking look where it arrived";
    EXPECT_FALSE(Near(PixelOverRunView(before, side, arrived.y), walking)) << "nothing of it there before";

    // Right Shift again throws: the throw's pose in the sheet's yellow cell, over after a fifth of a second.
    InjectKey(SDL_KEYDOWN, SDLK_RSHIFT);
    RunFrame();
    InjectKey(SDL_KEYUP, SDLK_RSHIFT);
    EXPECT_TRUE(helper->throwing);
    EXPECT_EQ(field->spawnBudget, static_cast<int32_t>(static_cast<float>(budget) * 1.2f))
        << "the helper is out: the button sends no second one";
    const PresentedFrame throwing(&RunFrame);
    const api::Vector3 thrownAt = helperObject->get_transform()->get_position();
    EXPECT_TRUE(
        Near(PixelOverRunView(throwing, thrownAt.x + 13.0f, thrownAt.y), SheetColour(kKitSheetCellSide * 3)));
    RunFrame();
    RunFrame();
    EXPECT_FALSE(helper->throwing);
}

// The helper's movement step runs once a frame and its force moves it in the frame's first physics step; the
// frame's later physics steps (six of the test's eighth of a second) must not carry it on.
TEST_F(FieldActorSceneTest, TheHelperWalksAtMostItsSpeedAndStandsStillOnceItsKeyIsUp)
{
    ASSERT_NE(StartField(false), nullptr) << console->All();
    Store::InputSchemeB = 1;
    Morrowcart::FieldController* field = Morrowcart::FieldController::get_Instance();
    api::GameObject* helperObject = field->helperObject;
    auto* helper = helperObject->GetComponent<Morrowcart::EightWayActor>();
    ASSERT_NE(helper, nullptr);
    InjectKey(SDL_KEYDOWN, SDLK_RSHIFT);
    RunFrame();
    InjectKey(SDL_KEYUP, SDLK_RSHIFT);
    RunFrame();
    ASSERT_TRUE(helperObject->get_activeSelf()) << console->All();
    const float most = helper->speed * static_cast<float>(kFrameSeconds) + 0.5f;

    // 40 frames walking right and down (K and L), then 80 with the keys up: positions sampled each frame.
    api::Vector3 last = helperObject->get_transform()->get_position();
    const api::Vector3 start = last;
    InjectKey(SDL_KEYDOWN, SDLK_l);
    InjectKey(SDL_KEYDOWN, SDLK_k);
    float restMost = 0.0f;
    for (int frame = 0; frame < 120; ++frame)
    {
        if (frame == 40)
        {
            InjectKey(SDL_KEYUP, SDLK_l);
            InjectKey(SDL_KEYUP, SDLK_k);
        }
        RunFrame();
        const api::Vector3 now = helperObject->get_transform()->get_position();
        const float moved = std::hypot(now.x - last.x, now.y - last.y);
        EXPECT_LE(moved, most) << "frame " << frame;
        if (frame > 43)
            restMost = std::max(restMost, moved);
        last = now;
    }
    EXPECT_GT(last.x - start.x, 100.0f) << "it walked right";
    EXPECT_LT(last.y, start.y - 100.0f) << "and down";
    EXPECT_LT(restMost, 0.5f) << "no back-and-forth at rest";
}

TEST_F(FieldActorSceneTest, InKindSixteenPlayerBsHeightFollowsTheMouseWithinItsLimits)
{
    Store::EndRun(Morrowcart::ValueRecord::Make(16, 3, 5, 4, 2, Morrowcart::NewString("Road test"), 20.0f,
                                                2.0f, 0.5f, 6.0f, 7.0f, 1.5f),
                  1);
    Morrowcart::FieldController* field = nullptr;
    for (int frame = 0; frame < 40 && (field == nullptr || field->startTime == 0.0f); ++frame)
    {
        RunFrame();
        field = Morrowcart::FieldController::get_Instance();
    }
    ASSERT_NE(field, nullptr) << console->All();
    HoldFieldWaves(*field);
    RunFrame();
    auto* pointer = api::AsInstanceOf<Morrowcart::PointerActor>(field->player);
    ASSERT_NE(pointer, nullptr) << console->All();
    EXPECT_FALSE(field->playerObjectA->get_activeSelf());

    // The finger is the mouse: above the top limit (300) the actor makes for the top; below it, for the
    // finger's height. Its target's x stays.
    const float startX = pointer->target.x;
    float lastHeight = pointer->get_transform()->get_position().y;
    for (const float height : {360.0f, 120.0f})
    {
        fingers.ContactBegan(3, Over(pointer->get_transform()->get_position().x, height), Now());
        for (int frame = 0; frame < 20; ++frame)
            RunFrame();
        fingers.ContactEnded(3, Over(pointer->get_transform()->get_position().x, height), Now());
        RunFrame();
        EXPECT_NEAR(pointer->target.y, std::min(height, 300.0f), 2.0f) << height;
        EXPECT_FLOAT_EQ(pointer->target.x, startX) << height;
        const float reached = pointer->get_transform()->get_position().y;
        if (height > 300.0f)
            EXPECT_GT(reached, lastHeight + 150.0f) << "it went up toward the top";
        else
            EXPECT_LT(reached, lastHeight - 50.0f) << "it came down toward the finger";
        lastHeight = reached;
    }
}
TEST_F(FieldActorSceneTest, TheRoadsDeliveryPointBooksWhatTheActorCarriesWhenItWalksIn)
{
    Morrowcart::AimingActor* actor = StartField(true);
    ASSERT_NE(actor, nullptr) << console->All();
    auto* point = api::Object::FindObjectOfType<Morrowcart::DeliveryPoint>();
    ASSERT_NE(point, nullptr);
    actor->carriedCount = 1;
    actor->remainingTargets = 3;
    // The actor stands beside the point and walks into it.
    const api::Vector3 at = point->get_transform()->get_position();
    actor->get_transform()->set_position({at.x - 120.0f, at.y, at.z});
    actor->target = point->GetPosition();
    for (int frame = 0; frame < 20 && actor->carriedCount > 0; ++frame)
        RunFrame();
    EXPECT_EQ(actor->carriedCount, 0);
    EXPECT_EQ(actor->remainingTargets, 2);
    // The view scrolls by moving the field; the point stays where it stands on it.
    EXPECT_FLOAT_EQ(point->GetPosition().x, kFieldDeliveryPosition.x);
    EXPECT_FLOAT_EQ(point->GetPosition().y, kFieldDeliveryPosition.y);
}
} // namespace

namespace
{
TEST_F(FieldActorSceneTest, ShotsIntoTheRunningWavesPlaySixHundredFramesWithoutAScriptException)
{
    Store::Supply8 = 1000;
    Morrowcart::AimingActor* actor = StartField(false, true);
    ASSERT_NE(actor, nullptr) << console->All();
    // The arrows aim round the four ways, a shot each time the bar allows; the runners chase the actor and
    // collide with it (the frames draw from the fixture's fixed seed).
    const SDL_Keycode aims[] = {SDLK_LEFT, SDLK_UP, SDLK_RIGHT, SDLK_DOWN};
    for (int frame = 0; frame < 600; ++frame)
    {
        const SDL_Keycode aim = aims[(frame / 24) % 4];
        switch (frame % 24)
        {
        case 0:
            InjectKey(SDL_KEYDOWN, aim);
            break;
        case 2:
            InjectKey(SDL_KEYDOWN, SDLK_SPACE);
            break;
        case 5:
            InjectKey(SDL_KEYUP, SDLK_SPACE);
            InjectKey(SDL_KEYUP, aim);
            break;
        default:
            break;
        }
        RunFrame();
    }
    EXPECT_FALSE(console->Contains("Exception")) << console->All();
    EXPECT_LT(Store::Supply8, 1000) << "the actor shot";
}
} // namespace
