/*
 * Drives the aiming actor by direct calls: facing, shooting, collecting, delivering, reaching the
 * goal and staying in a hazard, with two short tests for a rotation helper and the stick
 * indicator. The fixture builds the actor inactive, wires its fields, activates it, makes it the
 * field's player and runs a frame, so its tests start after the actor's set-up. Much of the state
 * is static, in the store, the scene controller and the field controller, so tests set what they
 * depend on first. Results are read from the store, the animation, the sounds and the result
 * display, which must be closed between checks.
 */
#include "Runtime/testsupport/script_api/BindingOverride.h"
#include "game/field/ActorTexts.h"
#include "game/field/AimingActor.h"
#include "game/field/FacingTexts.h"
#include "game/field/FieldBehaviours.h"
#include "game/field/FieldObject.h"
#include "game/field/FieldTexts.h"
#include "game/field/HazardZone.h"
#include "game/field/LivesHud.h"
#include "game/field/ObstacleClearer.h"
#include "game/flow/StateTextTable.h"
#include "game/input/StickIndicator.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/PersistenceStore.h"
#include "game/state/StateTexts.h"
#include "script_api/time/Time.h"
#include "sprite_ui/controls/UISlider.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/FieldShotFixture.h"
#include "support/LivesHudFixture.h"
#include "support/LoaderPrefab.h"
#include "support/ResultHudFixture.h"
#include "support/TestFont.h"

#include <cmath>
#include <deque>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using field_shot_test::FieldShotTest;
namespace api = OxlenEngine;
using Store = Morrowcart::GameStateStore;

// An eighth of a second is exact in binary, so eight frames add up to exactly one second. The
// hazard test at the end depends on that.
constexpr float kFrame = 0.125f;

// The draws the random number binding hands out, in order.
std::deque<float> g_Draws;
// Takes the next scripted draw, or 0.5 once the queue is empty. In the shot cases 0.5 doesn't save
// ammunition, so an unscripted draw falls on the side of a normal shot.
float NextDraw()
{
    const float draw = g_Draws.empty() ? 0.5f : g_Draws.front();
    if (!g_Draws.empty())
        g_Draws.pop_front();
    return draw;
}

// The shots' field (FieldShotTest) with player one's actor at (20, 10) beside the field controller: a rigid
// body (a frame's force moves it by its step), a sphere, a state sprite with the nine aim facings and the
// idle aim, its skin template under "Skins", and its aim root with three dots. The actor's input is closed
// (the field's aim input shut) unless a test opens it; the store holds a leader.
class AimingActorTest : public FieldShotTest
{
protected:
    void SetUp() override
    {
        FieldShotTest::SetUp();
        // These are statics that outlive a test, so each one is set again here. EnsureMembers must
        // come before any test reads the members, since several take slot 0 as the leader.
        Morrowcart::FieldController::AimInputOpen = false;
        Morrowcart::FieldController::BarAFull = true;
        Store::StoreIntA = 0;
        Store::Supply8 = 10;
        Store::ScriptedStep = 0;
        Store::EnsureMembers();
        skins = NewGameObject("Skins");
        // Built inactive and activated once its sprite has its states, so that the sprite doesn't
        // start without animations.
        GameObject* skin = NewGameObject("Skin", false);
        Handle<api::GameObject>(skin)->get_transform()->set_parent(
            Handle<api::GameObject>(skins)->get_transform());
        SpriteUI::StateSprite* skinSprite = NewActorSprite(skin);
        skin->Activate();

        GameObject* actorObject = NewGameObject("Actor", false);
        actorObject->GetTransformComponent()->SetLocalPosition(Vector3f(20.0f, 10.0f, 0.0f));
        auto* rigidbody = Produce<Rigidbody>();
        rigidbody->Reset();
        rigidbody->SetUseGravity(false);
        // A force F held for one frame moves a body by F * kFrame * kFrame / mass. With this mass
        // the frame length cancels out and the move is F / 2300, so a force of 2300 moves the
        // actor by one unit.
        rigidbody->SetMass(2300.0f * kFrame * kFrame);
        actorObject->AddComponentInternal(rigidbody);
        auto* sphere = Produce<SphereCollider>();
        sphere->Reset();
        sphere->SetRadius(5.0f);
        actorObject->AddComponentInternal(sphere);
        NewActorSprite(actorObject);
        actor = GameBehaviour<Morrowcart::AimingActor>(actorObject, "AimingActor");
        actor->speed = 80.0f;
        actor->turnRate = 1.0e6f;
        actor->deadZone = 10.0f;
        actor->hazardInterval = 1.0f;
        // Far enough in the past that the first contact with a hazard is already beyond the
        // interval of 1 and applies at once.
        actor->lastHazardTime = -100.0f;
        actor->skinTemplates = Morrowcart::NewArray<SpriteUI::StateSprite*>(1);
        (*actor->skinTemplates)[0] = skinSprite;
        // The clips differ in level, 0.3 and 0.7, which is how a test tells from Heard which of
        // them played.
        actor->emptyClip = NewClip("Empty", kClipSeconds, 0.3f);
        actor->hazardClip = NewClip("Hazard", kClipSeconds, 0.7f);
        GameObject* root = NewGameObject("Aim Root", false);
        actor->aimRoot = Handle<api::GameObject>(root);
        // The root hangs below the actor and the dots below the root, so the dots' local positions
        // are measured from the aim root.
        actor->aimRoot->get_transform()->set_parent(actor->get_transform());
        actor->aimDots = Morrowcart::NewArray<api::GameObject*>(3);
        for (uint64_t i = 0; i < 3; ++i)
        {
            api::GameObject* dot = Handle<api::GameObject>(NewGameObject("Dot"));
            dot->get_transform()->set_parent(actor->aimRoot->get_transform());
            (*actor->aimDots)[i] = dot;
        }
        actor->hitFlash = Handle<api::GameObject>(NewGameObject("Flash", false));
        // Activation waits until the fields above are wired, because the set-up reads the skin
        // templates and the aim root. The frame run at the end lets that set-up finish before the
        // test body begins.
        actorObject->Activate();
        field->player = actor;
        RunFrame();
    }

    // The nine aim facings and the idle aim, one frame each.
    static SpriteUI::StateSprite* NewActorSprite(GameObject* gameObject)
    {
        auto* sprite = GameBehaviour<SpriteUI::StateSprite>(gameObject, "StateSprite");
        sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(10);
        for (uint64_t i = 0; i < 10; ++i)
        {
            // States 0 to 8 carry the aim facings' names and state 9 the idle aim's. The names
            // matter, since the tests compare the playing animation by name.
            auto* definition = script_runtime::New<SpriteUI::FrameAnimDef>();
            definition->ConstructWithName(Morrowcart::NewString(i < 9 ? Morrowcart::ActorTexts::kAimFacings[i]
                                                                      : Morrowcart::ActorTexts::kIdleAim));
            // The rate also serves as a mark: 4 is this skin, and the skin test gives its second
            // template 9 to tell the two apart.
            definition->framesPerSecond = 4.0f;
            definition->loopCount = -1;
            definition->frameObjects = SpriteUI::NewKitArray<SpriteUI::SpriteFrameObject*>(2);
            for (uint64_t frame = 0; frame < 2; ++frame)
            {
                auto* frameObject = script_runtime::New<SpriteUI::SpriteFrameObject>();
                frameObject->ConstructDefault();
                (*definition->frameObjects)[frame] = frameObject;
            }
            (*sprite->states)[i] = definition;
        }
        return sprite;
    }

    // Gives an empty string when no animation is set, so a comparison fails with a readable
    // message and no null is followed.
    std::string Playing() const
    {
        SpriteUI::UVAnimation* animation = actor->GetSprite()->GetCurAnim();
        return animation != nullptr ? Morrowcart::Utf8(animation->name) : std::string();
    }
    // A mirrored actor is one turned by 180 degrees about the vertical axis; its scale isn't
    // looked at.
    bool Mirrored() const { return std::fabs(actor->get_transform()->get_eulerAngles().y - 180.0f) < 1e-3f; }
    // With the target at its own place the actor counts as standing, which is the case where
    // FaceByAngle uses the finer sectors and moves the dots.
    void Stand() { actor->target = actor->get_transform()->get_localPosition(); }

    Morrowcart::AimingActor* actor = nullptr;
    GameObject* skins = nullptr;
};

// Nothing is called here: the checks read what activation and the fixture's one frame left behind.
// The target equals the starting x of 20, so the actor begins at rest.
TEST_F(AimingActorTest, TheSetUpTakesTheSkinHidesItsHolderAndTheAimAndStandsPausedFacingDown)
{
    EXPECT_EQ(Playing(), "Face4");
    EXPECT_FALSE(actor->GetSprite()->get_IsAnimating());
    EXPECT_FALSE(skins->IsSelfActive()) << "the templates' holder";
    EXPECT_FALSE(actor->aimRoot->get_activeSelf());
    EXPECT_FLOAT_EQ(actor->target.x, 20.0f);
}

TEST_F(AimingActorTest, InTheLivesFieldWithMoreThanOneLifeTheActorWearsTheLastSkin)
{
    GameObject* lastSkin = NewGameObject("Last Skin", false);
    SpriteUI::StateSprite* last = NewActorSprite(lastSkin);
    for (uint64_t i = 0; i < last->states->length; ++i)
        (*last->states)[i]->framesPerSecond = 9.0f;
    lastSkin->Activate();
    auto* templates = Morrowcart::NewArray<SpriteUI::StateSprite*>(2);
    (*templates)[0] = (*actor->skinTemplates)[0];
    (*templates)[1] = last;
    // The templates are swapped after the set-up has already dressed the actor, so the lambda
    // below calls ApplySkin again before it reads the rate.
    actor->skinTemplates = templates;
    field->areaKind = 1;
    field->livesHud = GameBehaviour<Morrowcart::LivesHud>(NewGameObject("Lives Hud", false), "LivesHud");
    const auto worn = [&]
    {
        actor->ApplySkin();
        return (*actor->GetSprite()->get_States())[0]->framesPerSecond;
    };
    // Both conditions are needed: kind 1 with two lives wears the last skin, kind 1 with one life
    // the first, and kind 0 the first even with five lives.
    for (const auto& [kind, lives, framesPerSecond] :
         {std::tuple{1, 2, 9.0f}, std::tuple{1, 1, 4.0f}, std::tuple{0, 5, 4.0f}})
    {
        field->areaKind = kind;
        field->livesHud->lives = lives;
        EXPECT_FLOAT_EQ(worn(), framesPerSecond) << "kind " << kind << ", " << lives << " lives";
    }
}

TEST_F(AimingActorTest, StandingItFacesSixteenSectorsMirroredOnTheLeftWalkingEightWithoutMovingTheDots)
{
    // One angle with the pose it should give: the index of the aim animation, the coarser facing
    // from 0 to 7, and whether the actor is mirrored. Animation 7, for example, goes with facing 3
    // on the right and 5 on the left.
    struct Case
    {
        float degrees;
        int32_t animation;
        int32_t facing;
        bool mirrored;
    };
    // The wrapped angle x is the degrees less 90; each bound is inclusive on its own row.
    const Case cases[] = {
        {450.0f, 0, 0, true},   {101.25f, 0, 0, false}, {101.5f, 1, 0, false},  {123.75f, 1, 0, false},
        {124.0f, 2, 1, false},  {146.25f, 2, 1, false}, {168.75f, 3, 1, false}, {191.25f, 4, 2, false},
        {213.75f, 5, 2, false}, {236.25f, 6, 3, false}, {258.75f, 7, 3, false}, {259.0f, 8, 4, false},
        {270.0f, 8, 4, false},  {270.5f, 8, 4, true},   {281.25f, 7, 5, true},  {303.75f, 6, 5, true},
        {326.25f, 5, 6, true},  {348.75f, 4, 6, true},  {371.25f, 3, 7, true},  {393.75f, 2, 7, true},
        {416.25f, 1, 0, true},  {438.75f, 0, 0, true},  {60.0f, 1, 0, true},    {-300.0f, 1, 0, true},
    };
    // Standing has to be set up before the loop; with a target elsewhere the walking sectors would
    // be used and the table wouldn't hold.
    Stand();
    actor->mode = 1;
    for (const Case& c : cases)
    {
        // The angle less 90 is wrapped to the half turn on either side of zero. 270 gives 180 and
        // isn't mirrored; 270.5 gives 180.5, wraps to -179.5 and is. 101.25 gives 11.25, the last
        // value of animation 0, and 101.5 is already in animation 1.
        actor->FaceByAngle(c.degrees);
        EXPECT_EQ(Playing(), Morrowcart::ActorTexts::kAimFacings[c.animation]) << c.degrees;
        EXPECT_EQ(actor->facing, c.facing) << c.degrees;
        EXPECT_EQ(Mirrored(), c.mirrored) << c.degrees;
        EXPECT_FALSE(actor->GetSprite()->get_IsAnimating()) << "a standing pose in mode 1";
    }

    // With the aim shown the dots lie 64, 96 and 128 units along the aim, the root unturned at depth -80.
    actor->aimRoot->SetActive(true);
    // 135 less 90 is an aim of 45 degrees, up and to the right, so x and y are equal: the first
    // dot is at 64 * 0.7071, about 45.25, on both axes.
    actor->FaceByAngle(135.0f);
    const float half = std::sqrt(0.5f);
    for (uint64_t i = 0; i < 3; ++i)
    {
        const api::Vector3 at = (*actor->aimDots)[i]->get_transform()->get_localPosition();
        const float distance = 64.0f + 32.0f * static_cast<float>(i);
        EXPECT_NEAR(at.x, half * distance, 1e-3f);
        EXPECT_NEAR(at.y, half * distance, 1e-3f);
    }
    // The depth is checked in world space, since the root is a child of the actor and its local
    // depth would depend on the actor's.
    EXPECT_EQ(actor->aimRoot->get_transform()->get_position().z, -80.0f);

    // Walking: the field body's eight sectors, and the dots stay.
    actor->target = {500.0f, 10.0f, 0.0f};
    // The far target makes the actor walk. Angle 0 becomes -90, which is facing 6 and mirrored,
    // and the dots must still lie where the 135 degree aim put them.
    actor->FaceByAngle(0.0f);
    EXPECT_EQ(Playing(), Morrowcart::FacingTexts::kRoleNames[16]);
    EXPECT_EQ(actor->facing, 6);
    EXPECT_TRUE(Mirrored());
    EXPECT_NEAR((*actor->aimDots)[0]->get_transform()->get_localPosition().x, half * 64.0f, 1e-3f);
}

// The turn is x cos - y sin and x sin + y cos. For (0, 2) by 90 degrees that gives (-2, 0); a
// clockwise turn would give (2, 0). The tolerance is needed because the cosine of 90 degrees isn't
// exactly zero in floating point.
TEST(DirectionalActorRotationTest, Rotate2DTurnsCounterClockwiseByTheDegrees)
{
    struct Case
    {
        float x, y, degrees, expectedX, expectedY;
    };
    const Case cases[] = {
        {1.0f, 0.0f, 90.0f, 0.0f, 1.0f},
        {0.0f, 2.0f, 90.0f, -2.0f, 0.0f},
        {1.0f, 1.0f, -90.0f, 1.0f, -1.0f},
        {1.0f, 0.0f, 5.0f, std::cos(5.0f * 0.017453292f), std::sin(5.0f * 0.017453292f)},
    };
    for (const Case& c : cases)
    {
        const api::Vector2 turned = Morrowcart::DirectionalActor::Rotate2D(c.x, c.y, c.degrees);
        EXPECT_NEAR(turned.x, c.expectedX, 1e-5f) << c.degrees;
        EXPECT_NEAR(turned.y, c.expectedY, 1e-5f) << c.degrees;
    }
}

TEST_F(AimingActorTest, AShotUsesTheAmmunitionByModeAndSaverWithoutFallingBelowZeroAndARefusalOnlySounds)
{
    // The binding takes a plain function pointer, so the lambda can't capture anything; that is
    // why the draws wait in a variable at namespace scope.
    BindingOverride draws(
        "OxlenEngine.Random::get_value()", +[] { return NextDraw(); });
    // One shot: the mode, the saver and the supply going in, the draws it should take, then the
    // supply and the number of shots that should come out.
    struct Case
    {
        int32_t shotMode;
        bool saver;
        int32_t supply;
        int32_t areaKind;
        std::vector<float> draws;
        int32_t expectedSupply;
        int32_t expectedShots;
    };
    // Mode 0 fires one shot and mode 2 three, each costing one from the supply, which stops at 0.
    // With the saver, a draw up to 0.1 makes a shot free: mode 2 with 0.05, 0.5 and 0.1 pays once,
    // so 5 becomes 4. Area kind 19 allows a shot with nothing left, and mode 3 fires none.
    const Case cases[] = {
        {0, false, 4, 0, {}, 3, 1},
        {1, true, 4, 0, {0.1f}, 4, 1},
        {1, true, 4, 0, {0.11f}, 3, 1},
        {0, false, 0, 19, {}, 0, 1},
        {2, false, 2, 0, {}, 0, 3},
        {2, false, 1, 0, {}, 0, 3},
        {2, true, 5, 0, {0.05f, 0.5f, 0.1f}, 4, 3},
        {2, true, 1, 0, {0.5f, 0.5f, 0.5f}, 0, 3},
        {3, false, 4, 0, {}, 4, 0},
        {0, false, 0, 0, {}, 0, 0},
    };
    // The supply text and bar A that each possible shot rewrites and resets.
    api::GameObject* barHolder = Handle<api::GameObject>(NewGameObject("Bars", false));
    api::GameObject* bar = Handle<api::GameObject>(NewGameObject("Bar A"));
    bar->get_transform()->SetParent(barHolder->get_transform());
    field->barA = bar->AddComponent<SpriteUI::UISlider>();
    field->supplyText = NewTestLabel("Supply", NewTestFontAsset("Font"));
    Morrowcart::SceneController::FieldSetupMode = 0;
    for (const Case& c : cases)
    {
        // A possible shot clears this flag, and a cleared flag refuses the next one, so it has to
        // be set again for each case.
        Morrowcart::FieldController::BarAFull = true;
        field->supplyText->set_Text(Morrowcart::NewString("before"));
        Morrowcart::SceneController::ShotMode = c.shotMode;
        actor->ammoSaver = c.saver;
        Store::Supply8 = c.supply;
        field->areaKind = c.areaKind;
        g_Draws.assign(c.draws.begin(), c.draws.end());
        // The shots join the field controller's children.
        const int32_t childrenBefore = field->get_transform()->get_childCount();
        actor->Shoot(0.0f, 1.0f);
        EXPECT_EQ(Store::Supply8, c.expectedSupply) << c.shotMode << " " << c.supply;
        EXPECT_EQ(field->get_transform()->get_childCount() - childrenBefore, c.expectedShots)
            << c.shotMode << " " << c.supply;
        // Together with the expected supply this fixes the number of draws: one for each shot with
        // the saver on, none without it.
        EXPECT_TRUE(g_Draws.empty()) << "every scripted draw is taken";
        // Mode 3 with a supply of 4 counts as possible too: no shot appears, yet the bar is reset
        // and the text rewritten.
        const bool possible = c.supply > 0 || c.areaKind == 19;
        EXPECT_EQ(Morrowcart::FieldController::BarAFull, !possible) << c.shotMode << " " << c.supply;
        if (possible && c.expectedSupply > 0)
        {
            EXPECT_EQ(script_runtime::StringToUtf8(field->supplyText->get_Text()),
                      "Shot: " + std::to_string(c.expectedSupply));
        }
    }

    // A refused shot plays the empty clip and nothing else; the bar not full refuses too.
    Store::Supply8 = 3;
    Morrowcart::SceneController::ShotMode = 0;
    Morrowcart::FieldController::BarAFull = false;
    // Discards what the earlier shots sounded, so the next reading holds the refusal's clip alone.
    Heard();
    actor->Shoot(1.0f, 0.0f);
    EXPECT_NEAR(Heard(), 0.3f, 1e-3f);
    EXPECT_EQ(Store::Supply8, 3);
}

TEST_F(AimingActorTest, TheCountersEndTheFieldAtTheGoalOrWhenNothingRemainsAndAdvanceThePractice)
{
    // The result display must be in place before the first count, since being shown is the sign
    // that the field has ended.
    field->hud = result_hud_test::NewResultHud(NewTestFontAsset("Font"));
    api::GameObject* hud = field->hud->get_gameObject();
    // Reads whether the display is shown and then closes it. Without the closing, one ending would
    // make all later checks true.
    const auto ended = [&]
    {
        const bool shown = hud->get_activeSelf();
        result_hud_test::CloseResultHud(*field->hud);
        return shown;
    };
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the field's end and the received items log their lines");

    // No goal: collecting never ends the field; a goal ends it once reached.
    for (int32_t i = 0; i < 3; ++i)
        actor->CountCollected();
    EXPECT_FALSE(ended());
    actor->collectCount = 0;
    actor->collectGoal = 2;
    actor->CountCollected();
    EXPECT_FALSE(ended());
    actor->CountCollected();
    EXPECT_TRUE(ended());

    // The practice steps: 2 on any collection, 4 at the third, 7 at the ninth, others left alone.
    actor->collectGoal = 0;
    // One collection during the practice: the step before it, the count before it, and the step
    // expected afterwards. The collection itself adds one, so countBefore 2 is the third item.
    struct Step
    {
        int32_t from;
        int32_t countBefore;
        int32_t expected;
    };
    // Step 4 stays at the second item and moves to 5 at the third; step 7 stays at the eighth.
    // Step 7 at the ninth is left for below, because it also saves and loads a scene.
    for (const Step& s : {Step{2, 5, 3}, Step{4, 1, 4}, Step{4, 2, 5}, Step{7, 7, 7}, Step{6, 2, 6}})
    {
        Store::ScriptedStep = s.from;
        actor->collectCount = s.countBefore;
        actor->CountCollected();
        EXPECT_EQ(Store::ScriptedStep, s.expected) << s.from << " at " << s.countBefore + 1;
    }
    // The ninth item saves the game and loads the closing scene, so the loader and the phrase
    // marks have to exist before it is counted.
    InstallLoaderPrefab();
    Store::UsedPhraseMarks = Morrowcart::NewArray<bool>(2);
    reports.Ignore("Coroutine couldn't be started",
                   "the save hands on through the app object, kept inactive");
    Store::ScriptedStep = 7;
    actor->collectCount = 8;
    actor->CountCollected();
    EXPECT_EQ(Store::ScriptedStep, 8);
    EXPECT_EQ(Morrowcart::Utf8(Morrowcart::SceneController::CurrentLevelName),
              Morrowcart::ActorTexts::kPracticeEndScene);
    EXPECT_EQ(Morrowcart::PersistenceStore::GetInt(std::string(Morrowcart::StateTexts::kSavePresentKey)), 1);

    // Delivery ends the field whenever nothing remains, also with nothing carried; picking up and
    // delivering refresh the lives display's carried icons.
    field->livesHud = lives_hud_test::NewLivesHud();
    // The goal text is worked out from this total and what remains: after the delivery below, 3
    // less 1 gives "Delivered 2 of 3".
    field->goalCount = 3;
    const auto shownIcons = [&]
    {
        return int{!(*field->livesHud->carriedIcons)[0]->get_IsHidden()} +
               int{!(*field->livesHud->carriedIcons)[1]->get_IsHidden()};
    };
    // Nothing remains and nothing is carried, and the delivery still ends the field: the end
    // depends on what remains, not on having brought something.
    actor->remainingTargets = 0;
    actor->carriedCount = 0;
    actor->Deliver();
    EXPECT_TRUE(ended());
    actor->remainingTargets = 3;
    actor->PickUp();
    EXPECT_EQ(shownIcons(), 1);
    actor->PickUp();
    EXPECT_EQ(shownIcons(), 2);
    // Two is the most the actor can carry, which matches the two icons read above.
    EXPECT_FALSE(actor->CanCarry());
    // A delivery takes the whole load off the remaining targets at once, 3 less 2, and empties the
    // load. One is left, so the field goes on.
    actor->Deliver();
    EXPECT_EQ(shownIcons(), 0);
    EXPECT_EQ(script_runtime::StringToUtf8(field->livesHud->goalText->get_Text()), "Delivered 2 of 3");
    EXPECT_EQ(actor->remainingTargets, 1);
    EXPECT_EQ(actor->carriedCount, 0);
    EXPECT_FALSE(ended());

    // A received item is tallied; only the last one ends the field, never a count already at 0 or below.
    const auto item = [](int32_t kind, int32_t amount)
    {
        auto* target = script_runtime::New<Morrowcart::FieldTarget>();
        target->kind = kind;
        target->amount = amount;
        return target;
    };
    // One target was left from the delivery above, so this item brings the count to 0 and ends the
    // field. An item lowers the count by one whatever its amount; the amount goes into the tally
    // of its kind.
    actor->ReceiveItem(item(2, 5));
    EXPECT_TRUE(ended());
    EXPECT_EQ(field->tallies.kind2, 5);
    actor->ReceiveItem(item(2, 1));
    actor->ReceiveItem(item(9, 1));
    EXPECT_FALSE(ended());
    // The count goes on from 0 to -1 and -2. The field ends at exactly 0, so these later items
    // don't end it a second time.
    EXPECT_EQ(actor->remainingTargets, -2);
    EXPECT_EQ(field->tallies.kind2, 6);

    // A failed field with the award advances its achievement.
    const int32_t failures = (*lifecycle->achievements->counts)[15];
    // The argument decides about the achievement alone: the field ends either way, and count 15
    // moves just for true.
    Morrowcart::DirectionalActor::FailField(false);
    EXPECT_TRUE(ended());
    EXPECT_EQ((*lifecycle->achievements->counts)[15], failures);
    Morrowcart::DirectionalActor::FailField(true);
    EXPECT_TRUE(ended());
    EXPECT_EQ((*lifecycle->achievements->counts)[15], failures + 1);
}

TEST_F(AimingActorTest, TheSetsGoalEndsTheGuidedPracticeWithTheRunsPracticeSettingsAndLoadsTheRun)
{
    GameObject* goalObject = NewGameObject("Goal", false);
    GameBehaviour<Morrowcart::ObstacleClearer>(goalObject, "ObstacleClearer");
    auto* box = Produce<BoxCollider>();
    box->Reset();
    goalObject->AddComponentInternal(box);
    InstallLoaderPrefab();
    Store::UsedPhraseMarks = Morrowcart::NewArray<bool>(2);
    ReportCapture reports;
    reports.Ignore("Coroutine couldn't be started",
                   "the save hands on through the app object, kept inactive");
    reports.IgnoreMode(kReportScriptLog, "the save logs the run text it writes");
    // The values from here to the members differ from those expected afterwards, so that each
    // check in the table proves a write and doesn't pass on a leftover.
    Store::ScriptedStep = 81;
    Store::Supply2 = 5;
    Store::Supply1 = 0.2f;
    // The route count is taken at the practice's route type, not at the one the run had.
    Store::TravelLevel = 2;
    Store::ConsumptionLevel = 0;
    Store::StoreIntB = 700;
    Store::SavedMemberName = Morrowcart::NewString("");
    const char* names[5] = {"Ada", "Bram", "Cleo", "Dov", "Esme"};
    // The party starts with all five alive and with status 0, so the deaths of members 2 to 4 can
    // come from nowhere but the goal.
    for (uint64_t slot = 0; slot < 5; ++slot)
    {
        (*Store::Members)[slot]->Name = Morrowcart::NewString(names[slot]);
        (*Store::Members)[slot]->Health = 80;
        (*Store::Members)[slot]->Status = 0;
    }
    // The contact is passed in by hand and the goal object is never activated, so physics can't
    // report the same contact a second time.
    actor->OnTriggerEnter(Handle<api::Collider>(box));

    const auto member = [](uint64_t slot) { return (*Store::Members)[slot]; };
    // The conditions are evaluated while this table is built, once and after the trigger; the loop
    // below then names each one that doesn't hold. Bram's name has to be remembered before member
    // 1 is renamed, or the guide's name would be stored in its place.
    const std::vector<std::tuple<const char*, bool>> checks = {
        {"step 9", Store::ScriptedStep == 9},
        {"supply 2 is 60", Store::Supply2 == 60},
        {"supply 1 is 0.75", Store::Supply1 == 0.75f},
        {"route type 1", Store::TravelLevel == 1},
        {"the int after it 1", Store::ConsumptionLevel == 1},
        {"progress -3 route counts",
         Store::StoreIntB == -3 * (39 + 2 * Morrowcart::StateTextTable::GetStageValueA())},
        {"member 1's name remembered", Morrowcart::Utf8(Store::SavedMemberName) == "Bram"},
        {"member 1 renamed", Morrowcart::Utf8(member(1)->Name) == Morrowcart::FieldTexts::kPracticeGuideName},
        {"the leader and member 1 with the party", member(0)->Status == 0 && member(1)->Status == 0},
        {"members 2 to 4 dead", member(2)->Status == 3 && member(3)->Status == 3 && member(4)->Status == 3 &&
                                    member(4)->Health == 0},
        {"saved",
         Morrowcart::PersistenceStore::GetInt(std::string(Morrowcart::StateTexts::kSavePresentKey)) == 1},
        {"the actor hidden", actor->GetSprite()->get_IsHidden()},
        {"the run scene loading", Morrowcart::Utf8(Morrowcart::SceneController::CurrentLevelName) ==
                                      Morrowcart::FieldTexts::kPracticeGuideEndScene},
    };
    for (const auto& [check, holds] : checks)
        EXPECT_TRUE(holds) << check;
}

TEST_F(AimingActorTest, TheSetsGoalRevealsTheRewardUnderTheRevealTextAndOtherwiseEndsTheField)
{
    OxlenEngine::TextAsset* font = NewTestFontAsset("Font");
    field->hud = result_hud_test::NewResultHud(font);
    field->statusText = NewTestLabel("Status", font);
    field->goalClip = NewClip("Goal", kClipSeconds, 0.5f);
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the field's end logs its lines");
    reports.Ignore("Coroutine couldn't be started",
                   "the field's end hands on through the inactive app object");
    // This collider has no obstacle clearer on its object, which is what tells the goal from other
    // colliders.
    GameObject* plain = NewGameObject("Plain", false);
    auto* plainBox = Produce<BoxCollider>();
    plainBox->Reset();
    plain->AddComponentInternal(plainBox);
    // The practice step and the area text going in, and whether the goal should reveal its reward.
    // A case that doesn't reveal has to end the field.
    struct GoalCase
    {
        int32_t step;
        const char* areaText;
        bool revealed;
    };
    const std::string reveal(Morrowcart::FieldTexts::kGoalRevealAreaText);
    // The area text decides, not the step: the reveal text works at steps 0 and 9 alike, while
    // another text or none at all ends the field.
    for (const GoalCase& c :
         {GoalCase{0, reveal.c_str(), true}, GoalCase{9, reveal.c_str(), true},
          GoalCase{0, "A crate of your own to haul.", false}, GoalCase{0, nullptr, false}})
    {
        // A goal is made for each case, because a reveal hides the one it was reached through.
        GameObject* goalObject = NewGameObject("Goal", false);
        GameBehaviour<Morrowcart::ObstacleClearer>(goalObject, "ObstacleClearer");
        auto* box = Produce<BoxCollider>();
        box->Reset();
        goalObject->AddComponentInternal(box);
        goalObject->Activate();
        auto* goal = GameBehaviour<Morrowcart::FieldObject>(goalObject, "FieldObject");
        field->goalMarker = goal;
        Store::ScriptedStep = c.step;
        Store::StoreTextC = c.areaText != nullptr ? Morrowcart::NewString(c.areaText) : nullptr;
        field->statusText->set_Text(Morrowcart::NewString(""));
        actor->OnTriggerEnter(Handle<api::Collider>(plainBox));
        EXPECT_FALSE(field->hud->get_gameObject()->get_activeSelf()) << "a plain collider does nothing";
        actor->OnTriggerEnter(Handle<api::Collider>(box));
        // Read before the display is closed on the next line, which would hide the ending.
        const bool ended = field->hud->get_gameObject()->get_activeSelf();
        result_hud_test::CloseResultHud(*field->hud);
        EXPECT_EQ(ended, !c.revealed) << c.step << " " << (c.areaText ? c.areaText : "(none)");
        EXPECT_EQ(goal->get_gameObject()->get_activeSelf(), !c.revealed) << c.step;
        EXPECT_EQ(script_runtime::StringToUtf8(field->statusText->get_Text()),
                  c.revealed ? std::string(Morrowcart::FieldTexts::kGoalReachedText) : std::string())
            << c.step;
        // Unlike the guided practice's goal at step 81, neither outcome moves the practice step.
        EXPECT_EQ(Store::ScriptedStep, c.step);
    }
}

TEST_F(AimingActorTest, TheStickIndicatorsKnobStandsOffItsBaseAgainstTheVectorByItsRadiusRounded)
{
    GameObject* stickObject = NewGameObject("Stick", false);
    auto* stick = GameBehaviour<Morrowcart::StickIndicator>(stickObject, "StickIndicator");
    stick->stickBase = Handle<api::GameObject>(NewGameObject("Base"));
    stick->knob = Handle<api::GameObject>(NewGameObject("Knob"));
    stick->radius = 30.0f;
    stick->stickBase->get_transform()->set_position({10.4f, 20.0f, -1.2f});
    stick->Show(3.0f, 4.0f);
    const api::Vector3 knob = stick->knob->get_transform()->get_position();
    EXPECT_EQ(knob.x, -8.0f);
    EXPECT_EQ(knob.y, -4.0f);
    EXPECT_EQ(knob.z, -1.0f);
}

TEST_F(AimingActorTest, AStayingHazardAppliesOncePerIntervalOfRealTimeAlsoAtTimeScaleZero)
{
    GameObject* zoneObject = NewGameObject("Zone", false);
    GameBehaviour<Morrowcart::HazardZone>(zoneObject, "HazardZone");
    auto* box = Produce<BoxCollider>();
    box->Reset();
    zoneObject->AddComponentInternal(box);
    auto* zone = Handle<api::Collider>(box);
    GameObject* plain = NewGameObject("Plain", false);
    auto* plainBox = Produce<BoxCollider>();
    plainBox->Reset();
    plain->AddComponentInternal(plainBox);
    field->hazardChange = -10;
    Morrowcart::MemberRecord* leader = (*Store::Members)[0];
    leader->SecondMeter = 50;
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the leader's meter falling below 33 is reported");

    // Scaled time stands still from here on, so an interval measured with it would let the first
    // hit through and then no other.
    api::Time::set_timeScale(0.0f);
    Heard();
    std::vector<int32_t> appliedAt;
    for (int32_t frame = 0; frame < 20; ++frame)
    {
        // Comparing the meter before and after both contacts records the frames with a hit; the
        // plain collider is passed too, to show that it adds none.
        const int32_t before = leader->SecondMeter;
        actor->OnTriggerStay(zone);
        actor->OnTriggerStay(Handle<api::Collider>(plainBox));
        if (leader->SecondMeter != before)
            appliedAt.push_back(frame);
        if (frame == 0)
        {
            EXPECT_TRUE(actor->hitFlash->get_activeSelf());
            EXPECT_NEAR(Heard(), 0.7f, 1e-3f) << "the hazard clip";
        }
        // The frame runs after the contact, so the contact in frame n comes n eighths of a second
        // after the first one.
        RunFrame();
    }
    api::Time::set_timeScale(1.0f);
    // Frames of 1/8 s of real time: the first stay applies, then the first stay more than a second later.
    EXPECT_EQ(appliedAt, (std::vector<int32_t>{0, 9, 18}));
    // The gap must exceed the interval: frame 8 is exactly one second after frame 0 and does
    // nothing, frame 9 applies. Three hits of -10 take the meter from 50 to 20, and the second,
    // from 40 to 30, is the one that passes below 33.
    EXPECT_EQ(leader->SecondMeter, 20);
    // Two frames are a quarter of a second, well past the flash's 0.1 s, and they run with the
    // time scale back at 1.
    for (int32_t frame = 0; frame < 2; ++frame)
        RunFrame();
    EXPECT_FALSE(actor->hitFlash->get_activeSelf()) << "hidden 0.1 s later";
}
} // namespace
