/*
 * Checks the actors that player two and the pointer steer: a helper that walks, carries, throws
 * and can be defeated, a partner that aims and shoots, and an actor that follows the mouse in
 * height. HelperActorTest builds the input hub and a helper listed on the field; SecondActorTest
 * adds a partner below player B. The tests mostly write the input state directly and call Update,
 * OnCollisionEnter or another method themselves, without waiting for physics. Sprites get named
 * animations, so that a pose can be read back by name. Much of the input and field state is
 * static, so the fixtures set it anew for each test.
 */
#include "Runtime/player/input/InputManager.h"
#include "Runtime/testsupport/sprite_ui/EngineCameras.h"
#include "game/field/ActorTexts.h"
#include "game/field/AimingActor.h"
#include "game/field/CargoItem.h"
#include "game/field/EightWayActor.h"
#include "game/field/FieldBehaviours.h"
#include "game/field/Kind19Set.h"
#include "game/field/PointerActor.h"
#include "game/field/SecondAimingActor.h"
#include "game/input/InputHub.h"
#include "game/input/PlayerKeyMap.h"
#include "game/state/GameStateStore.h"
#include "script_api/physics/Collision.h"
#include "script_api/time/Time.h"
#include "sprite_ui/controls/UISlider.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/ChaseRunnerFixture.h"
#include "support/LivesHudFixture.h"
#include "support/TestFont.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
using chase_runner_test::ChaseRunnerTest;
namespace api = OxlenEngine;
using Store = Morrowcart::GameStateStore;
using Morrowcart::ActorTexts::kAimFacings;
using Morrowcart::ActorTexts::kCarryFacings;

constexpr int32_t kSecondPlayerConfirm = 303;

// The helper's animations: the five walking facings, the five carrying ones, the ten throws and the pose
// once it is down; the hand's four poses.
std::vector<std::string> HelperAnimations()
{
    std::vector<std::string> names;
    // The aim set has nine facings, and the walking ones are at its even places: 0, 2, 4, 6 and 8.
    for (int32_t i = 0; i < 5; ++i)
        names.emplace_back(kAimFacings[i * 2]);
    for (std::string_view name : kCarryFacings)
        names.emplace_back(name);
    for (std::string_view name : Morrowcart::ActorTexts::kThrowPoses)
        names.emplace_back(name);
    names.emplace_back(Morrowcart::ActorTexts::kHelperDown);
    return names;
}

// The field's actors of player two and the pointer over the runners' scene: an input hub (both players
// in the dual-stick mode), the aim input open; the helper at (0, 0) on a rigid body with a box collider, a
// sprite of its animations, a hand of the four poses and the four effects, listed on the field.
class HelperActorTest : public ChaseRunnerTest
{
protected:
    void SetUp() override
    {
        ChaseRunnerTest::SetUp();
        // The schemes are set before the hub is made, so that it starts with both players in this
        // mode.
        Store::InputSchemeA = 0;
        Store::InputSchemeB = 0;
        Morrowcart::InputHub::InitializeStatics();
        {
            ReportCapture reports;
            reports.Ignore("Binding joystick", "the hub binds its joystick maps");
            reports.Ignore("No input hub in the scene: one was made on demand", "the hub is made on demand");
            reports.IgnoreMode(kReportScriptLog, "the hub is made on demand and binds its joystick maps");
            hub = Morrowcart::InputHub::get_Instance();
        }
        Morrowcart::FieldController::AimInputOpen = true;

        // Made inactive, so that the body, the sprite, the hand and the effects are all in place
        // before the helper wakes with the Activate call further down.
        GameObject* helperObject = NewBox("Helper", {0.0f, 0.0f, 0.0f}, 10.0f, 0, false);
        auto* rigidbody = Produce<Rigidbody>();
        rigidbody->Reset();
        rigidbody->SetUseGravity(false);
        helperObject->AddComponentInternal(rigidbody);
        NamedActorSprite(helperObject, HelperAnimations());
        helper = GameBehaviour<Morrowcart::EightWayActor>(helperObject, "EightWayActor");
        helper->speed = 40.0f;
        helper->turnRate = 1.0e6f;
        GameObject* handObject = NewGameObject("Hand", false);
        // Below the helper, so the throw test can read the hand's offset as a local position.
        handObject->GetTransformComponent()->SetParent(helperObject->GetTransformComponent(), false);
        helper->hand = NamedActorSprite(handObject, {"Hand1", "Hand2", "Hand3", "Hand4"});
        handObject->Activate();
        api::GameObject** effects[] = {&helper->effectA, &helper->effectB, &helper->effectC,
                                       &helper->effectD};
        for (api::GameObject** effect : effects)
            *effect = Handle<api::GameObject>(NewGameObject("Effect", false));
        helperObject->Activate();
        field->helperObject = helper->get_gameObject();
        // Defeat takes the helper off this list, which a test can see only if it was on it.
        field->fieldObjects->Add(helper);
    }
    void TearDown() override
    {
        // The input manager is shared between tests, so a key left down would still be held in the
        // next one.
        GetInputManager().SetKeyState(kSecondPlayerConfirm, false);
        ChaseRunnerTest::TearDown();
    }

    // Makes one state per name, with two frames in each, and writes the names into the states for
    // PlayingOf to read back.
    static SpriteUI::StateSprite* NamedActorSprite(GameObject* gameObject,
                                                   const std::vector<std::string>& names)
    {
        SpriteUI::StateSprite* sprite = NewSprite(gameObject, static_cast<int32_t>(names.size()), 2);
        for (size_t i = 0; i < names.size(); ++i)
            (*sprite->states)[i]->name = Morrowcart::NewString(names[i]);
        return sprite;
    }
    // Gives an empty string when nothing plays, so a comparison fails with a readable message
    // instead of reading through null.
    static std::string PlayingOf(SpriteUI::StateSpriteBase* sprite)
    {
        SpriteUI::UVAnimation* animation = sprite->GetCurAnim();
        return animation != nullptr ? Morrowcart::Utf8(animation->name) : std::string();
    }
    // Player two's stick (its pad map's aim vector).
    void SetStick(api::Vector2 v) { (*hub->padMaps)[1]->aimVector = v; }
    Morrowcart::FieldTarget* NewItem(const char* name)
    {
        GameObject* itemObject = NewGameObject(name, false);
        auto* item = GameBehaviour<Morrowcart::FieldTarget>(itemObject, "FieldTarget");
        itemObject->Activate();
        return item;
    }
    // Player one's actor on a box, not woken.
    Morrowcart::AimingActor* NewAimingActor(api::Vector3 at)
    {
        return GameBehaviour<Morrowcart::AimingActor>(NewBox("Aiming", at, 10.0f, 0, false), "AimingActor");
    }
    // A collision made by hand with nothing but its collider filled in. The tests pass it to
    // OnCollisionEnter directly, and no physics step is needed.
    static api::Collision* CollisionWith(api::Component* other)
    {
        auto* collision = script_runtime::New<api::Collision>();
        collision->m_Collider = other->GetComponent<api::Collider>();
        return collision;
    }
    // Left is shown by turning the actor half round its vertical axis. The angle is derived from a
    // rotation, hence the small tolerance.
    bool Mirrored(api::Component* component) const
    {
        return std::fabs(component->get_transform()->get_eulerAngles().y - 180.0f) < 1e-3f;
    }

    Morrowcart::InputHub* hub = nullptr;
    Morrowcart::EightWayActor* helper = nullptr;
};

TEST_F(HelperActorTest, TheStickBeyondAQuarterWalksTheHelperOneOfEightWaysUnlessItThrowsOrTheAimIsClosed)
{
    struct Case
    {
        api::Vector2 stick;
        bool throwing;
        bool aimOpen;
        float signX, signY;
    };
    // The bound is on the stick's length and is exclusive: 0.25 does nothing, while (-0.2, 0.2),
    // about 0.28 long, walks although neither axis reaches a quarter. Each axis counts by its sign
    // alone, so an upward 0.01 beside 0.5 gives a full diagonal.
    const Case cases[] = {
        {{0.25f, 0.0f}, false, true, 0.0f, 0.0f},  {{0.26f, 0.0f}, false, true, 1.0f, 0.0f},
        {{-0.2f, 0.2f}, false, true, -1.0f, 1.0f}, {{0.0f, -0.9f}, false, true, 0.0f, -1.0f},
        {{0.5f, 0.01f}, false, true, 1.0f, 1.0f},  {{0.9f, 0.0f}, true, true, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SetStick(c.stick);
        helper->throwing = c.throwing;
        helper->Update();
        const api::Vector3 at = helper->get_transform()->get_localPosition();
        // The target is put far ahead along the chosen way, in proportion to the frame's time; a
        // frame of 0.1 s would give 2500 units.
        const float reach = api::Time::get_deltaTime() * 25000.0f;
        EXPECT_NEAR(helper->target.x, at.x + c.signX * reach, 1e-2f) << c.stick.x << ", " << c.stick.y;
        EXPECT_NEAR(helper->target.y, at.y + c.signY * reach, 1e-2f) << c.stick.x << ", " << c.stick.y;
    }
    // With the field's aim input closed the stick is not read: the target stays.
    helper->throwing = false;
    Morrowcart::FieldController::AimInputOpen = false;
    // A value no walking step would leave behind, so an unchanged target proves that the stick was
    // ignored.
    helper->target = {300.0f, 5.0f, 0.0f};
    SetStick({0.9f, 0.0f});
    helper->Update();
    EXPECT_FLOAT_EQ(helper->target.x, 300.0f);
}

TEST_F(HelperActorTest, TheHelperFacesEightWaysByTheCarryingOrWalkingSetMirroredLeftAndNotWhileThrowing)
{
    // The row is the place in the five-facing set, and the facing is one of eight. Mirrored rows 1
    // to 3 count back from 8: row 3 gives facing 5, row 2 gives 6 and row 1 gives 7. Rows 0 and 4
    // keep their number when mirrored.
    struct Case
    {
        float degrees;
        int32_t row;
        int32_t facing;
        bool mirrored;
    };
    // The wrapped angle is the degrees less 90; each bound belongs to its own row.
    const Case cases[] = {
        {90.0f, 0, 0, false},  {112.5f, 0, 0, false},  {113.0f, 1, 1, false}, {157.5f, 1, 1, false},
        {202.5f, 2, 2, false}, {247.5f, 3, 3, false},  {248.0f, 4, 4, false}, {270.0f, 4, 4, false},
        {271.0f, 4, 4, true},  {292.5f, 3, 5, true},   {337.5f, 2, 6, true},  {382.5f, 1, 7, true},
        {427.5f, 0, 0, true},  {-270.0f, 0, 0, false},
    };
    // Whether the helper carries is decided by targetItem here. Angles, rows and mirroring are the
    // same for both sets; only the animation names differ.
    for (bool carrying : {false, true})
    {
        helper->targetItem = carrying ? NewItem("Item") : nullptr;
        for (const Case& c : cases)
        {
            // Traced: 112.5 less 90 is 22.5, still row 0, and 113 gives 23, row 1. 271 gives 181,
            // which wraps to -179: row 4 again, but mirrored. 427.5 gives 337.5, which wraps to
            // -22.5 and row 0 mirrored.
            helper->FaceByAngle(c.degrees);
            const std::string_view expected = carrying ? kCarryFacings[c.row] : kAimFacings[c.row * 2];
            EXPECT_EQ(PlayingOf(helper->GetSprite()), expected) << c.degrees;
            EXPECT_EQ(helper->facing, c.facing) << c.degrees;
            EXPECT_EQ(Mirrored(helper), c.mirrored) << c.degrees;
        }
    }
    helper->throwing = true;
    helper->FaceByAngle(90.0f);
    EXPECT_EQ(helper->facing, 0) << "unchanged from the last case";
    EXPECT_EQ(PlayingOf(helper->GetSprite()), kCarryFacings[0]);
    // The telling call: 200 less 90 is 110, which would be facing 2, while 90 above would have
    // given facing 0 in any case.
    helper->FaceByAngle(200.0f);
    EXPECT_EQ(helper->facing, 0);
}

TEST_F(HelperActorTest, AThrowPosesTheHandEffectAndBodyByFacingAndItemAndEndsAfterAFifthOfASecond)
{
    // One row for each facing: where the hand goes and how it is turned, then the hand, effect and
    // body numbers with cargo and with empty hands. The body with cargo is twice the facing's row
    // and the empty one is one more, so facing 3 has 6 and 7. Facings 5 to 7 reuse the bodies of 3
    // to 1.
    struct Row
    {
        float handX, handY, handZ;
        int32_t carryHand, carryEffect, carryBody, emptyHand, emptyEffect, emptyBody;
    };
    const Row rows[] = {
        {0, 47, 90, 1, 2, 0, 3, 0, 1},    {47, 47, 0, 2, 3, 2, 4, 1, 3},   {47, 0, 0, 1, 2, 4, 3, 0, 5},
        {47, -47, -90, 2, 3, 6, 4, 1, 7}, {0, -47, -90, 1, 2, 8, 3, 0, 9}, {47, -47, -180, 2, 3, 6, 4, 1, 7},
        {47, 0, -180, 1, 2, 4, 3, 0, 5},  {47, 47, 90, 2, 3, 2, 4, 1, 3},
    };
    api::GameObject* const effects[] = {helper->effectA, helper->effectB, helper->effectC, helper->effectD};
    // An angle set as -90 can come back as 270. Adding two full turns before the remainder brings
    // both to 270, and -180 to 180.
    const auto normalised = [](float degrees) { return std::fmod(degrees + 720.0f, 360.0f); };
    for (bool carrying : {false, true})
        for (int32_t facing = 0; facing < 8; ++facing)
        {
            const Row& row = rows[facing];
            helper->cargoItem = carrying ? Handle<api::GameObject>(NewGameObject("Cargo")) : nullptr;
            // Cleared for each case, as Throw does nothing while a throw is still running.
            helper->throwing = false;
            // Switched off by hand, so that an effect left over from the previous case cannot
            // count for this one.
            for (api::GameObject* effect : effects)
                effect->SetActive(false);
            helper->facing = facing;
            helper->Throw();
            EXPECT_TRUE(helper->throwing);
            const api::Vector3 handAt = helper->hand->get_transform()->get_localPosition();
            EXPECT_FLOAT_EQ(handAt.x, row.handX) << facing;
            EXPECT_FLOAT_EQ(handAt.y, row.handY) << facing;
            EXPECT_NEAR(normalised(helper->hand->get_transform()->get_eulerAngles().z), normalised(row.handZ),
                        1e-3f)
                << facing;
            const int32_t hand = carrying ? row.carryHand : row.emptyHand;
            const int32_t effect = carrying ? row.carryEffect : row.emptyEffect;
            const int32_t body = carrying ? row.carryBody : row.emptyBody;
            EXPECT_EQ(PlayingOf(helper->hand), "Hand" + std::to_string(hand)) << facing << " " << carrying;
            // Exactly one of the four effects may be on, the one the row names.
            for (int32_t i = 0; i < 4; ++i)
                EXPECT_EQ(effects[i]->get_activeSelf(), i == effect) << facing << " " << carrying;
            EXPECT_EQ(PlayingOf(helper->GetSprite()), "Throw" + std::to_string(body))
                << facing << " " << carrying;
        }
    // A throw while one runs does nothing; the last one ends after 0.2 s with the effects hidden and the
    // facing shown again.
    helper->facing = 0;
    // The loop ended with facing 7 and cargo, whose body is Throw2. A new throw at facing 0 would
    // have shown Throw0.
    helper->Throw();
    EXPECT_EQ(PlayingOf(helper->GetSprite()), "Throw2") << "the running throw's pose stays";
    // Nothing but passing frames ends the throw: it is still running after the first frame and
    // over after the second.
    RunFrame();
    EXPECT_TRUE(helper->throwing);
    RunFrame();
    EXPECT_FALSE(helper->throwing);
    for (api::GameObject* effect : effects)
        EXPECT_FALSE(effect->get_activeSelf());
}

TEST_F(HelperActorTest, TheHelperCarriesOneItemAndHandsItToPlayerOneWhoTakesCargoOnlyBelowTwo)
{
    Morrowcart::FieldTarget* item = NewItem("Item");
    GameObject* cargoObject = NewGameObject("Cargo", false);
    // The clip is made at a level the last check can recognise, so what is heard there can be told
    // to be this pickup.
    GameBehaviour<Morrowcart::CargoItem>(cargoObject, "CargoItem")->pickupClip =
        NewClip("Pickup", kClipSeconds, kMissLevel);
    cargoObject->Activate();
    api::GameObject* cargo = Handle<api::GameObject>(cargoObject);
    // The helper has room for one load in all. With an item it refuses a second item and also
    // cargo; further down, with cargo, it refuses an item.
    EXPECT_TRUE(helper->TakeTargetItem(item));
    EXPECT_FALSE(helper->TakeTargetItem(NewItem("Second")));
    EXPECT_FALSE(helper->TakeCargoItem(cargo));
    EXPECT_EQ(helper->targetItem, item);

    Morrowcart::AimingActor* aiming = NewAimingActor({20.0f, 0.0f, 0.0f});
    // The carried icons the hand-over of cargo shows.
    field->livesHud = lives_hud_test::NewLivesHud();
    // The delivery shows in this counter, which goes from 3 to 2.
    aiming->remainingTargets = 3;
    {
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptLog, "the received item logs its lines");
        helper->OnCollisionEnter(CollisionWith(aiming->get_transform()));
    }
    EXPECT_EQ(aiming->remainingTargets, 2) << "the item is delivered to player one";
    EXPECT_EQ(helper->targetItem, nullptr);

    EXPECT_TRUE(helper->TakeCargoItem(cargo));
    EXPECT_FALSE(helper->TakeTargetItem(item));
    // Two is player one's limit. The touch changes nothing on either side, so the helper can try
    // again later with the same cargo.
    aiming->carriedCount = 2;
    helper->OnCollisionEnter(CollisionWith(aiming->get_transform()));
    EXPECT_EQ(helper->cargoItem, cargo) << "a full actor leaves the cargo with the helper";
    EXPECT_EQ(aiming->carriedCount, 2);
    Heard();
    // With one place free the same touch succeeds: the count goes from 1 to 2 and the helper lets
    // go of the cargo.
    aiming->carriedCount = 1;
    helper->OnCollisionEnter(CollisionWith(aiming->get_transform()));
    EXPECT_EQ(aiming->carriedCount, 2);
    EXPECT_EQ(helper->cargoItem, nullptr);
    EXPECT_NEAR(Heard(), kMissLevel, 1e-3f) << "the cargo's pickup clip sounds at the hand-over";
}

TEST_F(HelperActorTest, AFieldTargetGoesIntoAFreeHelperHiddenAndAFullHelperLeavesItWhereItIs)
{
    Morrowcart::FieldTarget* item = NewItem("Item");
    // The item does the work: its trigger offers itself to the actor that touched it, and once
    // taken it is switched off and hung below the helper.
    item->OnTriggerEnter(helper->GetComponent<api::Collider>());
    EXPECT_EQ(helper->targetItem, item);
    EXPECT_FALSE(item->get_gameObject()->get_activeSelf());
    EXPECT_EQ(item->get_transform()->get_parent(), helper->get_transform());

    Morrowcart::FieldTarget* second = NewItem("Second");
    // The helper is full, so the second item stays active for somebody to pick up later.
    second->OnTriggerEnter(helper->GetComponent<api::Collider>());
    EXPECT_EQ(helper->targetItem, item);
    EXPECT_TRUE(second->get_gameObject()->get_activeSelf());
}

TEST_F(HelperActorTest, ADefeatedHelperIsPinnedDropsItsItemsUnderTheControllerAndLeavesTheFieldList)
{
    Morrowcart::FieldTarget* item = NewItem("Item");
    item->OnTriggerEnter(helper->GetComponent<api::Collider>());
    // Moved away from the origin first, so that the place where the helper falls differs from
    // where it was made.
    helper->get_transform()->set_localPosition({30.0f, 12.0f, 0.0f});
    helper->Defeat();
    EXPECT_TRUE(helper->down);
    EXPECT_EQ(PlayingOf(helper->GetSprite()), Morrowcart::ActorTexts::kHelperDown);
    // Without its collider the fallen helper can no longer be touched.
    EXPECT_FALSE(helper->GetComponent<api::BoxCollider>()->get_enabled());
    EXPECT_FALSE(Listed(field->fieldObjects, helper));
    EXPECT_EQ(helper->targetItem, nullptr);
    // The item was hidden below the helper. It has to change its parent and be switched on again
    // to be back in play.
    EXPECT_EQ(item->get_transform()->get_parent(), field->get_transform());
    EXPECT_TRUE(item->get_gameObject()->get_activeSelf());

    // Down, it stays where it fell whatever its stick says.
    SetStick({0.9f, 0.0f});
    // Pushed to 80 by hand; the next update puts it back to x = 30, where it was defeated.
    helper->get_transform()->set_localPosition({80.0f, 0.0f, 0.0f});
    helper->Update();
    EXPECT_FLOAT_EQ(helper->get_transform()->get_localPosition().x, 30.0f);
}

TEST_F(HelperActorTest, ALiveRunnerBeatsTheHelperUnlessItDefeatsCreatures)
{
    Morrowcart::ChaseRunner* first = NewRunner("ChaseRunner", {40.0f, 0.0f, 0.0f});
    // The flag decides who loses when the two touch: set, it is the runner; cleared, it is the
    // helper.
    helper->defeatsCreatures = true;
    helper->OnCollisionEnter(CollisionWith(first));
    EXPECT_TRUE(first->defeated);
    EXPECT_FALSE(helper->down);
    helper->OnCollisionEnter(CollisionWith(first));
    EXPECT_FALSE(helper->down) << "a defeated runner does nothing";

    helper->defeatsCreatures = false;
    // A fresh runner, because the first one is already defeated and could not beat the helper.
    Morrowcart::ChaseRunner* second = NewRunner("ChaseRunner", {-40.0f, 0.0f, 0.0f});
    helper->OnCollisionEnter(CollisionWith(second));
    EXPECT_TRUE(helper->down);
    EXPECT_FALSE(second->defeated);
}

TEST_F(HelperActorTest, ABodyInItsCompanionPhaseMakesForTheHelperUntilTheHelperIsDown)
{
    Morrowcart::ChaseRunner* runner = NewRunner("ChaseRunner", {40.0f, 0.0f, 0.0f});
    helper->get_transform()->set_localPosition({-20.0f, 30.0f, 0.0f});
    // The phase is counted from this time, so setting it to the current game time puts the runner
    // at its very beginning.
    runner->companionPhaseStart = Morrowcart::SceneController::GameTime;
    EXPECT_FLOAT_EQ(runner->NextTarget().x, -20.0f);
    EXPECT_FLOAT_EQ(runner->NextTarget().y, 30.0f);
    // The phase itself still runs; the helper being down is enough to send the runner back to its
    // usual target.
    helper->down = true;
    EXPECT_FLOAT_EQ(runner->NextTarget().x, 150.0f) << "the chase target: the player";
}

// Player two's actor below player B (a sprite of one two-frame animation), not woken, in aim mode with a
// dead zone of 10, its sprite of the nine aim facings and the idle aim; player two's shots reset bar B and
// write the supply text.
class SecondActorTest : public HelperActorTest
{
protected:
    void SetUp() override
    {
        HelperActorTest::SetUp();
        GameObject* playerB = NewGameObject("Player B", false);
        // The frame this sprite is on matters to the partner: on frame 1 the partner is lifted,
        // which the test of the places uses.
        parentSprite = NamedActorSprite(playerB, {"Bob"});
        playerB->Activate();
        GameObject* partnerObject = NewBox("Partner", {0.0f, 0.0f, 0.0f}, 10.0f, 0, false);
        partnerObject->GetTransformComponent()->SetParent(playerB->GetTransformComponent(), false);
        std::vector<std::string> names(std::begin(kAimFacings), std::end(kAimFacings));
        names.emplace_back(Morrowcart::ActorTexts::kIdleAim);
        partner = GameBehaviour<Morrowcart::SecondAimingActor>(partnerObject, "SecondAimingActor");
        // The partner is never woken (its start would look for skins): its sprite is awake on an object of
        // its own.
        GameObject* look = NewGameObject("Partner Look", false);
        partner->sprite = NamedActorSprite(look, names);
        look->Activate();
        partner->mode = 1;
        partner->deadZone = 10.0f;
        api::GameObject* barHolder = Handle<api::GameObject>(NewGameObject("Bars", false));
        api::GameObject* bar = Handle<api::GameObject>(NewGameObject("Bar B"));
        // The holder is inactive, so the bar below it is not active in the scene. The slider is
        // added only after that, while its object is out of play.
        bar->get_transform()->SetParent(barHolder->get_transform());
        field->barB = bar->AddComponent<SpriteUI::UISlider>();
        field->supplyText = NewTestLabel("Supply", NewTestFontAsset("Font"));
        Store::Supply8 = 10;
        Morrowcart::SceneController::ShotMode = 0;
        Morrowcart::SceneController::FieldSetupMode = 0;
    }
    // A shot is made below the field controller, so its children can be counted. Other children
    // may be there too, which is why the tests compare with a count taken before.
    int32_t Shots() const { return field->get_transform()->get_childCount(); }
    // Player two's fire key (Right Shift) held (a frame after it went down) or let go this frame, and its
    // stick, for the next updates.
    void Hold(bool held, api::Vector2 stick)
    {
        // Only a press runs a frame here. After a release the caller's Update must come in the
        // same frame, while the key still counts as just let go. The stick is written to the move
        // vector, unlike the helper's SetStick, which writes the aim vector.
        GetInputManager().SetKeyState(kSecondPlayerConfirm, held);
        if (held)
            RunFrame();
        (*hub->padMaps)[1]->moveVector = stick;
    }

    SpriteUI::StateSprite* parentSprite = nullptr;
    Morrowcart::SecondAimingActor* partner = nullptr;
};

TEST_F(SecondActorTest, InModeThreeTheStageChoosesThePlaceAnOtherStageKeepsItAndFrameOneOfTheParentLifts)
{
    // Mode 3 places the actor from the stage number alone, even while it is frozen.
    partner->mode = 3;
    partner->frozen = true;
    struct Case
    {
        int32_t stage;
        api::Vector3 place;
    };
    const Case cases[] = {{0, {7.0f, 1.3f, -0.1f}},  {1, {7.0f, 4.3f, -0.1f}},  {2, {7.0f, -0.7f, -0.1f}},
                          {3, {2.0f, 0.3f, -0.1f}},  {4, {7.0f, -0.7f, -0.1f}}, {5, {13.0f, 4.3f, -0.1f}},
                          {6, {50.0f, 60.0f, 0.0f}}, {-1, {50.0f, 60.0f, 0.0f}}};
    for (bool lifted : {false, true})
    {
        // Puts the parent on a chosen frame of its only animation. Frame 1 lifts the partner by 3,
        // so stage 0 gives 4.3 instead of 1.3. The lift also applies to a kept place: 60 becomes
        // 63.
        parentSprite->PlayAnimIndexFrom(0, lifted ? 1 : 0);
        for (const Case& c : cases)
        {
            Store::StageIndex = c.stage;
            // Set back before each case, so that a place or a lift from the case before is not
            // carried along, and stages 6 and -1 have a known place to keep.
            partner->get_transform()->set_localPosition({50.0f, 60.0f, 0.0f});
            partner->Update();
            const api::Vector3 at = partner->get_transform()->get_localPosition();
            EXPECT_NEAR(at.x, c.place.x, 1e-4f) << c.stage;
            EXPECT_NEAR(at.y, c.place.y + (lifted ? 3.0f : 0.0f), 1e-4f)
                << c.stage << (lifted ? " lifted" : "");
        }
    }
    // Mode 3 takes no movement step.
    partner->target = {200.0f, 0.0f, 0.0f};
    // The target is far off, yet the step stays zero.
    partner->MoveStep();
    EXPECT_EQ(partner->stepSq, 0.0f);
}

TEST_F(SecondActorTest, InKindNineteenPlayerTwoWaitsAtItsPlaceInTheIdleAimUntilTheSequencesApproacherPhase)
{
    field->areaKind = 19;
    // The sequence's messages never run: only its state is read.
    field->kind19Set =
        Handle<api::GameObject>(NewGameObject("Kind 19 Set", false))->AddComponent<Morrowcart::Kind19Set>();
    Store::StageIndex = 2;
    // 0, 3 and 4 are phases in which player two waits; 5 is the one in which it plays.
    for (const int32_t state : {0, 3, 4, 5})
    {
        field->kind19Set->state = state;
        // Cleared in each round, so that a drag found after Update comes from that Update.
        partner->drag = {0.0f, 0.0f};
        // Full input is given in every phase, so the waiting ones show that it is ignored and not
        // merely absent.
        Hold(true, {0.9f, 0.0f});
        partner->Update();
        const api::Vector3 at = partner->get_transform()->get_localPosition();
        EXPECT_NEAR(at.y, 15.5f, 1e-4f) << state;
        EXPECT_NEAR(at.z, -0.1f, 1e-4f) << state;
        // The place is the same in all the phases; only the pose and the reading of the input
        // change with phase 5.
        if (state != 5)
        {
            EXPECT_EQ(PlayingOf(partner->GetSprite()), Morrowcart::ActorTexts::kIdleAim) << state;
            EXPECT_EQ(partner->drag.get_magnitude(), 0.0f) << state;
        }
        else
        {
            EXPECT_GT(partner->drag.get_magnitude(), partner->deadZone) << "player two reads its input";
        }
    }
}

TEST_F(SecondActorTest, PlayerTwoHoldsToFireOnlyWithoutAMapOfItsOwnOrASharedPadElseFiresOnRelease)
{
    // How many shots are expected while the key is held and how many when it is let go, for each
    // of player two's schemes.
    struct Case
    {
        int32_t schemeB;
        int32_t whileHeld;
        int32_t onRelease;
    };
    // Player two's stick moves it in the dual-stick mode; with a map of its own the fire key aims.
    for (const Case& c : {Case{0, 1, 0}, Case{1, 0, 1}})
    {
        Store::InputSchemeB = c.schemeB;
        const int32_t before = Shots();
        // Filled before the hold and again before the release, so that each half can fire and a
        // shot shows by emptying it.
        Morrowcart::FieldController::BarBFull = true;
        Hold(true, {0.8f, 0.0f});
        partner->Update();
        // A second update with the key still held: scheme 0 has fired once in the two updates, not
        // twice, with bar B no longer full after the shot.
        partner->Update();
        EXPECT_EQ(Shots() - before, c.whileHeld) << "scheme " << c.schemeB << ", held";
        EXPECT_EQ(Morrowcart::FieldController::BarBFull, c.whileHeld == 0) << "a shot resets bar B";
        EXPECT_GT(partner->drag.get_magnitude(), 10.0f);
        Morrowcart::FieldController::BarBFull = true;
        // In scheme 0 the stick returns to rest and the full bar is not spent. In scheme 1 the
        // stick stays at 0.8, and letting go of the key is what fires.
        Hold(false, c.schemeB == 0 ? api::Vector2{0.0f, 0.0f} : api::Vector2{0.8f, 0.0f});
        partner->Update();
        EXPECT_EQ(Shots() - before, c.whileHeld + c.onRelease) << "scheme " << c.schemeB << ", let go";
        EXPECT_EQ(Morrowcart::FieldController::BarBFull, c.onRelease == 0);
        EXPECT_EQ(partner->drag.get_magnitude(), 0.0f);
        // Leaves the frame in which the key went up, so that the next case does not see that
        // release.
        RunFrame();
    }
}

TEST_F(SecondActorTest, PlayerTwosStickAimFacesTheWayItsShotGoes)
{
    // Without the fire key the stick only aims: left, the actor faces left (mirrored), with or without
    // pull-back, as its shot would go.
    for (bool pullBack : {false, true})
    {
        partner->invertDrag = pullBack;
        // Pull-back turns the drag against the stick, so the stick is pushed right in one round
        // and left in the other. Both give a drag to the left.
        Hold(false, {pullBack ? 0.8f : -0.8f, 0.0f});
        partner->Update();
        // Facing 6 is the sideways one in its mirrored form, the same number the helper has when
        // it looks left.
        EXPECT_EQ(partner->facing, 6) << (pullBack ? "pulled back" : "pushed");
        EXPECT_TRUE(Mirrored(partner)) << (pullBack ? "pulled back" : "pushed");
        EXPECT_LT(partner->drag.x, 0.0f) << "the shot would go along the drag, to the left";
        // The stick goes back to rest and one update runs, so that the next round starts without
        // the old aim.
        Hold(false, {0.0f, 0.0f});
        partner->Update();
    }
}

TEST_F(SecondActorTest, AnArmouredPartnerBeatsARunnerAndACaptureOutsideKindElevenHidesItAndHurtsItsMember)
{
    Morrowcart::ChaseRunner* runner = NewRunner("ChaseRunner", {40.0f, 0.0f, 0.0f});
    // With armour the touch costs the runner, and the partner is not even frozen by it.
    partner->armoured = true;
    partner->OnCollisionEnter(CollisionWith(runner));
    EXPECT_TRUE(runner->defeated);
    EXPECT_FALSE(partner->frozen);

    // Switched on first, so that finding it off after the defeat shows that the capture hid it.
    partner->get_gameObject()->SetActive(true);
    partner->member = Morrowcart::NewMemberRecord();
    partner->member->Health = 50;
    // The change is signed and is added to the member's health: 50 and -10 give 40.
    field->healthChange = -10;
    field->areaKind = 8;
    partner->Defeat();
    EXPECT_TRUE(partner->captured);
    EXPECT_FALSE(partner->get_gameObject()->get_activeSelf());
    EXPECT_EQ(partner->member->Health, 40);
}

TEST_F(HelperActorTest, ThePointerActorsHeightFollowsTheMouseWithinItsLimitsTheTopWinningWhenTheyCross)
{
    // A main camera is needed because the mouse position is in screen pixels and the actor's
    // height is in the world. In this setup one pixel is one unit, so a mouse at 30 gives a height
    // of 30.
    EngineCameras cameras;
    cameras.Start();
    scene->mainCamera = cameras.NewCamera("Camera", Vector3f(0.0f, 0.0f, 0.0f));
    GameObject* pointerObject = NewGameObject("Pointer", false);
    pointerObject->GetTransformComponent()->SetLocalPosition(Vector3f(5.0f, 0.0f, 3.0f));
    auto* pointer = GameBehaviour<Morrowcart::PointerActor>(pointerObject, "PointerActor");
    struct Case
    {
        int32_t kind;
        int32_t bottom, top;
        float mouseY;
        float expectedY;
    };
    // The height is first raised to the bottom limit and then cut to the top one. With a bottom of
    // 60 and a top of 20, a mouse at 0 goes to 60 and then down to 20, and a mouse at 90 ends at
    // 20 as well.
    const Case cases[] = {{0, 10, 50, 80.0f, 50.0f}, {0, 10, 50, 30.0f, 30.0f}, {0, 10, 50, 2.0f, 10.0f},
                          {0, 60, 20, 0.0f, 20.0f},  {0, 60, 20, 90.0f, 20.0f}, {19, 10, 50, 80.0f, 70.0f},
                          {19, 10, 50, 2.0f, 5.0f}};
    // Kind 19 has limits of its own: the mouse at 80 stops at 70 and not at 50, and at 2 it stops
    // at 5 and not at 10.
    pointer->topLimitMode19 = 70;
    pointer->bottomLimitMode19 = 5;
    for (const Case& c : cases)
    {
        field->areaKind = c.kind;
        pointer->bottomLimit = c.bottom;
        pointer->topLimit = c.top;
        // The x of 77 matches neither the mouse's 120 nor the actor's 5, and the z of 0 differs
        // from the actor's 3. The checks can thus tell that x is left alone and z is taken from
        // the actor.
        pointer->target = {77.0f, 0.0f, 0.0f};
        GetInputManager().SetMousePosition({120.0f, c.mouseY});
        pointer->FollowPointer();
        EXPECT_FLOAT_EQ(pointer->target.x, 77.0f) << "the target's x is kept";
        EXPECT_FLOAT_EQ(pointer->target.y, c.expectedY) << c.kind << " " << c.mouseY;
        EXPECT_FLOAT_EQ(pointer->target.z, 3.0f) << "the actor's own depth";
    }
}
} // namespace
