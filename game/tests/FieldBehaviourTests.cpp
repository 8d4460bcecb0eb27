#include "game/field/AimingActor.h"
#include "game/field/ChaseRunner.h"
#include "game/field/FieldBehaviours.h"
#include "game/field/FieldController.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/SceneController.h"
#include "game/input/InputHub.h"
#include "game/screens/PauseMenu.h"
#include "game/state/GameStateStore.h"
#include "script_api/random/Random.h"
#include "support/ChaseRunnerFixture.h"

#include "Runtime/player/startup/GlobalRandomState.h"

#include <string>
#include <vector>

// An aiming actor that counts its defeats instead of failing the field.
struct DefeatCountingAimer : Morrowcart::AimingActor
{
    int32_t defeats;

    void Defeat() override { defeats += 1; }
};

namespace
{
using chase_runner_test::ChaseRunnerTest;
namespace api = OxlenEngine;

void RegisterFieldBehaviourTestImage(script_runtime::ImageBuilder& image)
{
    chase_runner_test::RegisterChaseRunnerTestImage(image);
    image.Class<DefeatCountingAimer, Morrowcart::AimingActor>("Tests", "DefeatCountingAimer")
        .Field<&DefeatCountingAimer::defeats>("defeats")
        .VirtualMethod<&DefeatCountingAimer::Defeat>("Defeat");
}

// The small field behaviours over the runners' physics: the field's listed objects, the player at (150, 0).
class FieldBehaviourTest : public ChaseRunnerTest
{
protected:
    FieldBehaviourTest() : ChaseRunnerTest(&RegisterFieldBehaviourTestImage) {}

    // A trap at the place: a sphere trigger of radius 12 (off until it arms; reaching 10 toward the field
    // from where it armed), a sprite of two animations, the
    // delay and a linger of 2 seconds.
    Morrowcart::TimedTrap* NewTrap(api::Vector3 at, float delay)
    {
        GameObject* trapObject = NewGameObject("Trap", false);
        trapObject->GetTransformComponent()->SetLocalPosition(Vector3f(at.x, at.y, at.z));
        auto* sphere = Produce<SphereCollider>();
        sphere->Reset();
        sphere->SetRadius(12.0f);
        sphere->SetIsTrigger(true);
        sphere->SetEnabled(false);
        trapObject->AddComponentInternal(sphere);
        trapObject->AddComponentInternal(Produce<MeshRenderer>());
        NewSprite(trapObject, 2, 1);
        auto* trap = GameBehaviour<Morrowcart::TimedTrap>(trapObject, "TimedTrap");
        trap->delay = delay;
        trap->linger = 2.0f;
        trapObject->Activate();
        return trap;
    }
    // An aiming actor (its behaviour off, so that it takes no input) on a body with a sphere at the place.
    DefeatCountingAimer* NewAimer(api::Vector3 at)
    {
        GameObject* aimerObject = NewGameObject("Aimer", false);
        aimerObject->GetTransformComponent()->SetLocalPosition(Vector3f(at.x, at.y, at.z));
        auto* rigidbody = Produce<Rigidbody>();
        rigidbody->Reset();
        rigidbody->SetUseGravity(false);
        aimerObject->AddComponentInternal(rigidbody);
        auto* sphere = Produce<SphereCollider>();
        sphere->Reset();
        sphere->SetRadius(3.0f);
        aimerObject->AddComponentInternal(sphere);
        auto* aimer = TestBehaviour<DefeatCountingAimer>(aimerObject, "DefeatCountingAimer");
        aimer->set_enabled(false);
        aimerObject->Activate();
        return aimer;
    }
    // Sets the scene clock and runs a frame.
    void FrameAt(float clock)
    {
        Morrowcart::SceneController::GameTime = clock;
        RunFrame();
    }
};

TEST_F(FieldBehaviourTest, ATrapArmsWithinItsDrawnDelayDefeatsWhatTouchesItAndGoesAfterItsLinger)
{
    // Delay 10 is drawn once into 4 to 11 seconds.
    SeedGlobalRandomState(3);
    const float drawn = 10.0f * api::Random::Range(0.4f, 1.1f);
    SeedGlobalRandomState(3);
    // Apart from each other, all within the trap's reach.
    Morrowcart::ChaseRunner* live = NewRunner("ChaseRunner", {4.0f, 0.0f, 0.0f}, true, 0.0f);
    Morrowcart::ChaseRunner* down = NewRunner("ChaseRunner", {-6.0f, -2.0f, 0.0f}, true, 0.0f);
    DefeatCountingAimer* aimer = NewAimer({0.0f, 8.0f, 0.0f});
    Morrowcart::TimedTrap* trap = NewTrap({0.0f, 0.0f, 0.0f}, 10.0f);
    FrameAt(100.0f);
    ASSERT_FLOAT_EQ(trap->delay, drawn);
    EXPECT_GE(trap->delay, 4.0f);
    EXPECT_LE(trap->delay, 11.0f);
    down->defeated = true;
    FrameAt(100.0f + drawn);
    EXPECT_FALSE(trap->armed) << "at the delay exactly";

    FrameAt(100.0f + drawn + 0.01f);
    EXPECT_TRUE(trap->armed);
    EXPECT_FLOAT_EQ(trap->get_transform()->get_position().z, -10.0f);
    EXPECT_TRUE(trap->GetComponent<api::SphereCollider>()->get_enabled());
    FrameAt(100.0f + drawn + 0.02f);
    FrameAt(100.0f + drawn + 0.03f);
    EXPECT_TRUE(live->defeated) << "a live runner is defeated";
    EXPECT_EQ(aimer->defeats, 1);
    EXPECT_EQ((*lifecycle->achievements->counts)[1], 1) << "one runner's defeat: the defeated one is ignored";

    FrameAt(100.0f + drawn + 2.0f);
    ASSERT_TRUE(Alive(trap)) << "linger seconds after arming, not yet past them";
    FrameAt(100.0f + drawn + 2.1f);
    RunFrame();
    EXPECT_FALSE(Alive(trap));
}

TEST_F(FieldBehaviourTest, AnObstacleStandsAtItsDepthAndItsAvoidSphereCoversItsBox)
{
    GameObject* avoidPrefab = NewPrefabObject("Avoid");
    auto* avoidSphere = Produce<SphereCollider>();
    avoidSphere->Reset();
    avoidSphere->SetIsTrigger(true);
    avoidPrefab->AddComponentInternal(avoidSphere);
    avoidPrefab->Activate();
    GameObject* obstacleObject = NewBox("Obstacle", {20.0f, 30.0f, 0.0f}, 4.0f, 14, false);
    static_cast<BoxCollider*>(obstacleObject->FindComponentExact(ClassID::BoxCollider))
        ->SetCenter(Vector3f(1.0f, 2.0f, 0.0f));
    auto* obstacle = GameBehaviour<Morrowcart::FieldObstacle>(obstacleObject, "FieldObstacle");
    obstacle->depthOffset = 0.5f;
    obstacle->avoidPrefab = Handle<api::GameObject>(avoidPrefab);
    obstacleObject->Activate();
    RunFrame();
    // (bounds centre y 32 + y 30) / 300 + the offset.
    const api::Vector3 at = obstacle->get_transform()->get_localPosition();
    EXPECT_FLOAT_EQ(at.z, 62.0f / 300.0f + 0.5f);
    EXPECT_FLOAT_EQ(obstacle->home.z, at.z);
    EXPECT_FLOAT_EQ(obstacle->home.x, 20.0f);
    ASSERT_EQ(obstacle->get_transform()->get_childCount(), 1);
    api::Transform* avoid = obstacle->get_transform()->GetChild(0);
    EXPECT_FLOAT_EQ(avoid->get_localPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(avoid->GetComponent<api::SphereCollider>()->get_radius(), 16.0f);
}

TEST_F(FieldBehaviourTest, AnAimingActorTouchingATargetTakesItAndTheHitCounterCountsItsHits)
{
    DefeatCountingAimer* aimer = NewAimer({40.0f, 0.0f, 0.0f});
    aimer->remainingTargets = 3;
    GameObject* targetObject = NewGameObject("Target", false);
    targetObject->GetTransformComponent()->SetLocalPosition(Vector3f(40.0f, 0.0f, 0.0f));
    auto* targetSphere = Produce<SphereCollider>();
    targetSphere->Reset();
    targetSphere->SetRadius(2.0f);
    targetSphere->SetIsTrigger(true);
    targetObject->AddComponentInternal(targetSphere);
    auto* target = GameBehaviour<Morrowcart::FieldTarget>(targetObject, "FieldTarget");
    target->kind = 1;
    target->amount = 4;
    field->fieldObjects->Add(target);
    targetObject->Activate();
    RunFrame();
    RunFrame();
    EXPECT_EQ(field->tallies.kind1, 4);
    EXPECT_EQ(aimer->remainingTargets, 2);
    EXPECT_FALSE(Alive(target));
    EXPECT_FALSE(Listed(field->fieldObjects, target));

    // The tally by name adds the kind's amount again.
    auto* second = GameBehaviour<Morrowcart::FieldTarget>(NewGameObject("Second"), "FieldTarget");
    second->kind = 1;
    second->amount = 4;
    second->AddTally();
    EXPECT_EQ(field->tallies.kind1, 8);

    // The hit counter counts; disarming resets it and switches its box off. Its third hit reaches the kind-19
    // sequence (tested with the sequence).
    GameObject* counterObject = NewBox("Counter", {0.0f, 0.0f, 0.0f}, 2.0f, 0, false);
    auto* counter = GameBehaviour<Morrowcart::HitCounter>(counterObject, "HitCounter");
    counterObject->Activate();
    for (int32_t i = 0; i < 2; ++i)
        counter->RegisterHit();
    EXPECT_EQ(counter->hits, 2);
    counter->Disarm();
    EXPECT_EQ(counter->hits, 0);
    EXPECT_FALSE(counter->GetComponent<api::BoxCollider>()->get_enabled());

    auto* link = GameBehaviour<Morrowcart::ClearableLink>(NewGameObject("Link"), "ClearableLink");
    link->link = counter;
    link->Clear();
    EXPECT_EQ(link->link, nullptr);
}

TEST_F(FieldBehaviourTest, ThePauseHookStopsTheFieldOnceAndTheMenusResumeBringsItBack)
{
    GameObject* uiRoot = NewGameObject("Menu", false);
    scene->pauseMenuRoot = Handle<api::GameObject>(uiRoot);
    GameObject* hookObject = NewGameObject("Pause Hook", false);
    auto* hook = GameBehaviour<Morrowcart::FieldPauseHook>(hookObject, "FieldPauseHook");
    api::GameObject* fieldUi = Handle<api::GameObject>(NewGameObject("Field UI"));
    hook->fieldUi = fieldUi;
    hookObject->Activate();
    ASSERT_EQ(Morrowcart::FieldPauseHook::get_Instance(), hook);

    // During a practice run nothing pauses.
    Morrowcart::GameStateStore::ScriptedRun = true;
    hook->Pause();
    EXPECT_TRUE(fieldUi->get_activeSelf());
    Morrowcart::GameStateStore::ScriptedRun = false;

    // The app object's pause reaches the hook: the clock stops, the menu shows, the music pauses.
    sounds->musicSource->set_clip(NewClip("Music", 5.0f));
    sounds->musicSource->Play();
    Morrowcart::AppLifecycle::OpenPauseMenus();
    EXPECT_FALSE(fieldUi->get_activeSelf());
    EXPECT_FLOAT_EQ(Morrowcart::SceneController::get_RateFactor(), 0.0f);
    EXPECT_TRUE(Handle<api::GameObject>(uiRoot)->get_activeSelf());
    EXPECT_FALSE(sounds->musicSource->get_isPlaying());

    // Pausing while paused does nothing: the menu closed by hand stays closed.
    Handle<api::GameObject>(uiRoot)->SetActive(false);
    hook->Pause();
    EXPECT_FALSE(Handle<api::GameObject>(uiRoot)->get_activeSelf());

    // The menu's resume shows the field's interface again and starts the clock and the music.
    Handle<api::GameObject>(uiRoot)->SetActive(true);
    GameObject* menuObject = NewGameObject("Pause Menu", false);
    auto* menu = GameBehaviour<Morrowcart::PauseMenu>(menuObject, "PauseMenu");
    menu->Resume();
    EXPECT_TRUE(fieldUi->get_activeSelf());
    EXPECT_FLOAT_EQ(Morrowcart::SceneController::get_RateFactor(), 1.0f);
    EXPECT_TRUE(sounds->musicSource->get_isPlaying());
    EXPECT_FALSE(Handle<api::GameObject>(uiRoot)->get_activeSelf());
}
} // namespace
