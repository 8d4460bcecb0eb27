/*
 * Tests what the field controller does for a second player and how a field ends. The action key
 * sends either the helper or the partner, chosen by areaKind and the static store, and in some
 * kinds this changes the spawn budget, the interval or player A's collectGoal. In kind 11 with the
 * partner out, the controller takes over captures and keeps the field going until both characters
 * are taken. The tests write the controller's fields and the store directly, so those values must
 * be set before the button, capture or end call. The last test uses the plain controller fixture
 * and replaces the engine's level name call.
 */
#include "support/FieldControllerFixture.h"

namespace
{
// The lives field's end with the second player's pieces: player two's action key (Right Shift) and its hub,
// the helper (an eight-way actor on a box, with a sprite) and the partner (player two's actor on a box, with
// a sprite, hidden), spawn budget 10 every 4 s, player A at (30, 20, 5) and the kind-8 and kind-9 sets'
// partner points at (70, -20, 0.5) and (50, 5, 0.5).
class FieldHelperTest : public LivesFieldTest
{
protected:
    static constexpr int32_t kActionKey = 303;

    void SetUp() override
    {
        LivesFieldTest::SetUp();
        reports->Ignore("Binding joystick", "the hub binds its joystick maps");
        reports->Ignore("No joystick profile", "the hub binds its joystick maps");
        reports->Ignore("No input hub in the scene: one was made on demand", "the hub is made on demand");
        Morrowcart::GameStateStore::InputSchemeA = 0;
        Morrowcart::GameStateStore::InputSchemeB = 0;
        Morrowcart::InputHub::InitializeStatics();
        // The hub is made on demand by this call and reports as it is made, so the ignores above
        // have to be in place first.
        Morrowcart::InputHub::get_Instance();
        field->helperObject = NewFieldTestObject("Helper", false);
        field->helperObject->AddComponent<OxlenEngine::BoxCollider>();
        field->helperObject->AddComponent<SpriteUI::StateSprite>();
        helper = field->helperObject->AddComponent<Morrowcart::EightWayActor>();
        field->partnerObject = NewFieldTestObject("Partner", false);
        field->partnerObject->AddComponent<OxlenEngine::BoxCollider>();
        field->partnerObject->AddComponent<SpriteUI::StateSprite>();
        partner = field->partnerObject->AddComponent<Morrowcart::SecondAimingActor>();
        field->kind11Set = NewThrowerSet(12);
        // Round bases for the pace checks: a fifth more gives 12 and 4 / 1.2, half more gives 15
        // and 4 / 1.5.
        field->spawnBudget = 10;
        field->spawnInterval = 4.0f;
        playerA->get_transform()->set_position(OxlenEngine::Vector3{30.0f, 20.0f, 5.0f});
        // Makes a set with its partnerPoint filled in. The point's z of 0.5 is not taken over,
        // since the partner keeps the depth 0.01 from its call.
        const auto newPair = [](OxlenEngine::Vector3 partnerAt)
        {
            auto* pair = NewFieldTestObject("Set")->AddComponent<Morrowcart::RefPairSet>();
            pair->partnerPoint = NewFieldTestObject("Partner Point");
            pair->partnerPoint->get_transform()->set_position(partnerAt);
            return pair;
        };
        field->kind8Set = newPair({70.0f, -20.0f, 0.5f});
        field->kind9Set = newPair({50.0f, 5.0f, 0.5f});
    }
    void TearDown() override
    {
        GetInputManager().SetKeyState(kActionKey, false);
        LivesFieldTest::TearDown();
    }
    // Player two's action key goes down and the controller's button step runs.
    void PressAction()
    {
        GetInputManager().SetKeyState(kActionKey, true);
        field->HandleActionButton();
        GetInputManager().SetKeyState(kActionKey, false);
    }
    Morrowcart::FieldTarget* NewItem()
    {
        OxlenEngine::GameObject* itemObject = NewFieldTestObject("Item", false);
        auto* item = itemObject->AddComponent<Morrowcart::FieldTarget>();
        item->kind = 2;
        item->amount = 3;
        return item;
    }

    Morrowcart::EightWayActor* helper = nullptr;
    Morrowcart::SecondAimingActor* partner = nullptr;
};

TEST_F(FieldHelperTest, PlayerTwosButtonSendsTheHelperOnceBesideThePlayerRaisingTheBudgetAndPaceByAFifth)
{
    field->areaKind = 0;
    field->HandleActionButton();
    EXPECT_FALSE(field->helperObject->get_activeSelf()) << "no button, no helper";
    PressAction();
    EXPECT_TRUE(field->helperObject->get_activeSelf());
    const OxlenEngine::Vector3 at = field->helperObject->get_transform()->get_position();
    EXPECT_FLOAT_EQ(at.x, 30.0f);
    EXPECT_FLOAT_EQ(at.y, 20.0f);
    // The player's depth 5 plus 0.01, so the two do not share a depth.
    EXPECT_FLOAT_EQ(at.z, 5.01f);
    EXPECT_EQ(field->spawnBudget, 12);
    EXPECT_NEAR(field->spawnInterval, 4.0f / 1.2f, 1e-5f);
    EXPECT_EQ(playerA->collectGoal, 12);
    EXPECT_TRUE(field->IsHelperOut());
    // The helper is out, so this press is refused; counted again, the budget would rise above 12.
    PressAction();
    EXPECT_EQ(field->spawnBudget, 12) << "a second press with the helper out does nothing";
    EXPECT_EQ(playerA->collectGoal, 12);
    EXPECT_FALSE(field->partnerObject->get_activeSelf());
}

TEST_F(FieldHelperTest, PlayerTwosButtonCallsTheFirstWellMemberAsThePartnerPlacedAndPacedByTheKind)
{
    // Each row is one press from the same start: budget 10, interval 4, goal 0. Kinds 5, 8 and 9
    // pace by half, 10 * 1.5 = 15 and 4 / 1.5; kind 12 doubles the budget and gives the goal the
    // same 20; kinds 11, 16 and 19 leave the pace alone. The practice rows change nothing, and the
    // kind-0 row sends the helper, so the partner stays away though the budget rises to 12.
    struct Case
    {
        int32_t kind;
        int32_t stage;
        bool practice;
        bool joins;
        int32_t mode;
        bool besideB;
        // A local position under player B when besideB is true, otherwise a world position. At
        // stage 1 of kind 8 the point (70, -20) becomes (70 + 24, -20 + 22) = (94, 2).
        OxlenEngine::Vector3 place;
        int32_t budget;
        float interval;
        int32_t goal;
    };
    // The partner stands at (-40, 10, 0); in kinds 8 and 9 it goes to the set's partner point at the depth
    // its call gave it (at stage 1 of kind 8 further by (24, 22, 0)); beside player B it takes the kind's
    // place below it.
    const Case cases[] = {
        {8, 0, false, true, 2, false, {70.0f, -20.0f, 0.01f}, 15, 4.0f / 1.5f, 0},
        {8, 1, false, true, 2, false, {94.0f, 2.0f, 0.01f}, 15, 4.0f / 1.5f, 0},
        {9, 0, false, true, 2, false, {50.0f, 5.0f, 0.01f}, 15, 4.0f / 1.5f, 0},
        {11, 0, false, true, 1, false, {-40.0f, 10.0f, 0.01f}, 10, 4.0f, 0},
        {19, 0, false, true, 2, true, {0.0f, 15.5f, -0.1f}, 10, 4.0f, 0},
        {12, 0, false, true, 3, true, {7.0f, 0.5f, -0.1f}, 20, 4.0f, 20},
        {5, 0, false, true, 3, true, {7.0f, 0.5f, -0.1f}, 15, 4.0f / 1.5f, 0},
        {16, 0, false, true, 3, true, {7.0f, 0.5f, -0.1f}, 10, 4.0f, 0},
        {8, 0, true, false, 0, false, {-40.0f, 10.0f, 0.0f}, 10, 4.0f, 0},
        {12, 0, true, false, 0, false, {-40.0f, 10.0f, 0.0f}, 10, 4.0f, 0},
        {0, 0, false, false, 0, false, {-40.0f, 10.0f, 0.0f}, 12, 4.0f / 1.2f, 12},
    };
    Morrowcart::MemberRecord* firstWell = (*Morrowcart::GameStateStore::Members)[2];
    (*Morrowcart::GameStateStore::Members)[1]->Status = Morrowcart::MemberRecord::kDown;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "kind " << c.kind << ", stage " << c.stage << ", practice " << c.practice);
        OxlenEngine::Transform* placed = field->partnerObject->get_transform();
        // An earlier row may have left the partner under player B, so it is taken out before its
        // start position is set.
        placed->SetParent(nullptr);
        placed->set_position(OxlenEngine::Vector3{-40.0f, 10.0f, 0.0f});
        field->partnerObject->SetActive(false);
        field->helperObject->SetActive(false);
        // Kind 19 switches the collider off, and the rows after it expect it on.
        field->partnerObject->GetComponent<OxlenEngine::BoxCollider>()->set_enabled(true);
        partner->mode = 0;
        partner->member = nullptr;
        field->areaKind = c.kind;
        field->spawnBudget = 10;
        field->spawnInterval = 4.0f;
        playerA->collectGoal = 0;
        playerA->get_transform()->set_position(OxlenEngine::Vector3{30.0f, 20.0f, 5.0f});
        Morrowcart::GameStateStore::StageIndex = c.stage;
        Morrowcart::GameStateStore::ScriptedRun = c.practice;
        PressAction();
        // A partner joining kind 9 or 11 moves player A left by its point's x (50, and the set's -40).
        const OxlenEngine::Vector3 playerAt = playerA->get_transform()->get_position();
        // For the start x of 30 this gives 30 - 50 = -20 in kind 9 and 30 + 40 = 70 in kind 11.
        const float movedLeft = !c.joins ? 0.0f : c.kind == 9 ? 50.0f : c.kind == 11 ? -40.0f : 0.0f;
        EXPECT_FLOAT_EQ(playerAt.x, 30.0f - movedLeft);
        EXPECT_FLOAT_EQ(playerAt.y, 20.0f);
        EXPECT_EQ(field->partnerObject->get_activeSelf(), c.joins);
        EXPECT_EQ(partner->mode, c.mode);
        EXPECT_EQ(placed->get_parent() == field->playerObjectB->get_transform(), c.besideB);
        const OxlenEngine::Vector3 at = c.besideB ? placed->get_localPosition() : placed->get_position();
        EXPECT_NEAR(at.x, c.place.x, 1e-4f);
        EXPECT_NEAR(at.y, c.place.y, 1e-4f);
        EXPECT_NEAR(at.z, c.place.z, 1e-4f);
        EXPECT_EQ(field->spawnBudget, c.budget);
        EXPECT_NEAR(field->spawnInterval, c.interval, 1e-5f);
        EXPECT_EQ(playerA->collectGoal, c.goal);
        const bool partnerKind = c.joins && !c.besideB;
        // The condition is the whole of partnerKind || c.kind == 19, as ?: binds more loosely than
        // ||. Kinds 5, 12 and 16 put the partner beside player B without a member link.
        EXPECT_EQ(partner->member, partnerKind || c.kind == 19 ? firstWell : nullptr)
            << "linked to the member";
        EXPECT_EQ(field->partnerObject->GetComponent<OxlenEngine::BoxCollider>()->get_enabled(),
                  c.kind != 19);
        if (c.besideB && c.kind != 19)
        {
            EXPECT_FLOAT_EQ(partner->GetSprite()->truncBottomRight.y, 0.7f) << "the top 70 % shown";
        }
    }
    Morrowcart::GameStateStore::ScriptedRun = false;
}

TEST_F(FieldHelperTest, WithoutAWellMemberBesideTheLeaderNoPartnerJoinsAndOnlyTheCalledKindsLogIt)
{
    // The leader at index 0 is left as it is, since the search for a partner does not take index
    // 0.
    for (int32_t index = 1; index < 5; ++index)
        (*Morrowcart::GameStateStore::Members)[index]->Status = Morrowcart::MemberRecord::kDown;
    // The fixture's capture is ended first so that the log lines reach the capture made in each
    // round.
    reports.reset();
    for (int32_t kind : {9, 19, 12})
    {
        ReportCapture capture;
        // An ignored mode does not fail the test but is still listed by Reports(), which is what
        // the comparison below reads.
        capture.IgnoreMode(kReportScriptLog, "the log line is read below");
        field->areaKind = kind;
        PressAction();
        EXPECT_FALSE(field->partnerObject->get_activeSelf());
        EXPECT_EQ(field->spawnBudget, 10);
        std::vector<std::string> logged;
        for (const ReportCapture::Report& report : capture.Reports())
            logged.push_back(report.text);
        EXPECT_EQ(logged,
                  kind != 12 ? std::vector<std::string>{std::string(Morrowcart::FieldTexts::kNoPartnerMember)}
                             : std::vector<std::string>{});
    }
}

TEST_F(FieldHelperTest, InKindElevenThePlayerCapturedFirstIsHiddenAndThePartnerCapturedNextLosesTheFieldOnce)
{
    field->areaKind = 11;
    // TryCapture returning false leaves the actor to its own rule, which is why Release then
    // unfreezes it.
    EXPECT_FALSE(field->TryCapture(playerA)) << "without the partner out the actor's own rule applies";
    playerA->frozen = true;
    playerA->Release();
    EXPECT_FALSE(playerA->frozen);

    partner->mode = 1;
    partner->member = (*Morrowcart::GameStateStore::Members)[3];
    field->partnerObject->SetActive(true);
    playerA->frozen = true;
    // Now Release hands the player to the controller, which captures and hides it. The partner is
    // still free, so the field goes on.
    playerA->Release();
    EXPECT_TRUE(playerA->captured);
    EXPECT_FALSE(playerA->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(playerA->frozen) << "taken by the controller, not unfrozen";
    EXPECT_FALSE(Ended());

    partner->Capture();
    EXPECT_TRUE(Ended());
    EXPECT_TRUE(partner->captured);
    EXPECT_FALSE(field->partnerObject->get_activeSelf());
    // The partner object is hidden by now, so it is its captured flag that counts; the button
    // cannot call a partner again.
    EXPECT_TRUE(field->IsHelperOut()) << "a captured partner counts as out";
    EXPECT_FALSE(field->TryCapture(playerB)) << "another actor is no one's capture";
}

TEST_F(FieldHelperTest, InKindElevenThePartnerJoinsAtTheSetsPointWithHalfTheNestsThrowersMoreAfterIt)
{
    field->areaKind = 11;
    // The five are spawned before the press, because the partner's call adds half the present
    // count: 5 / 2 = 2 in whole numbers, giving 7, which is also the new goal.
    field->kind11Set->SpawnThrowers(5, playerA);
    Morrowcart::MemberRecord* member = (*Morrowcart::GameStateStore::Members)[1];
    member->Status = Morrowcart::MemberRecord::kWell;
    PressAction();
    ASSERT_TRUE(field->partnerObject->get_activeSelf());
    EXPECT_EQ(partner->mode, 1);
    const OxlenEngine::Vector3 at = field->partnerObject->get_transform()->get_position();
    EXPECT_FLOAT_EQ(at.x, -40.0f);
    EXPECT_FLOAT_EQ(at.y, 10.0f);
    EXPECT_FLOAT_EQ(playerA->get_transform()->get_position().x, 30.0f + 40.0f) << "moved left by -40";
    ScriptingList<OxlenEngine::GameObject*>* throwers = field->kind11Set->throwers;
    ASSERT_EQ(throwers->GetCount(), 5 + 2) << "half of five, truncated";
    EXPECT_EQ(playerA->collectGoal, 7);
    // Throwers 0 to 4 keep player A, and the added 5 and 6 aim at the partner. The cast gives both
    // branches of the conditional one common pointer type.
    for (int32_t index = 0; index < throwers->GetCount(); ++index)
        EXPECT_EQ((*throwers)[index]->GetComponent<Morrowcart::Thrower>()->targetActor,
                  index < 5 ? static_cast<Morrowcart::DirectionalActor*>(playerA) : partner)
            << index;
}

TEST_F(FieldHelperTest, InKindElevenACaptureTurnsEveryListedThrowerTowardTheOtherCharacter)
{
    field->areaKind = 11;
    field->kind11Set->SpawnThrowers(3, playerA);
    ScriptingList<OxlenEngine::GameObject*>* throwers = field->kind11Set->throwers;
    const auto targetOf = [throwers](int32_t index)
    { return (*throwers)[index]->GetComponent<Morrowcart::Thrower>()->targetActor; };
    field->partnerObject->SetActive(true);
    EXPECT_FALSE(field->TryCapture(partner)) << "the partner's own capture hides it";
    EXPECT_EQ(targetOf(0), playerA) << "the player is still free: they stay on it";
    // True means the controller took the player; with the partner still out the three are turned
    // to it.
    EXPECT_TRUE(field->TryCapture(playerA));
    for (int32_t index = 0; index < 3; ++index)
        EXPECT_EQ(targetOf(index), partner) << index;
    // With the player free again, the partner's capture now has something to turn: the throwers
    // aim at the partner and must go back to player A. In the first call they already aimed at
    // player A, so it could not show this.
    playerA->captured = false;
    field->partnerObject->SetActive(true);
    EXPECT_FALSE(field->TryCapture(partner));
    for (int32_t index = 0; index < 3; ++index)
        EXPECT_EQ(targetOf(index), playerA) << index;
    EXPECT_FALSE(Ended());
}

TEST_F(FieldHelperTest, InKindElevenThePartnerCapturedFirstLeavesThePlayerWhoseCaptureThenLosesTheField)
{
    field->areaKind = 11;
    partner->mode = 2;
    field->partnerObject->SetActive(true);
    partner->Capture();
    EXPECT_TRUE(partner->captured);
    EXPECT_FALSE(Ended());
    // With the partner gone nobody is left, so the call still answers true, meaning handled, but
    // ends the field and leaves the player's captured flag alone.
    EXPECT_TRUE(field->TryCapture(playerA));
    EXPECT_TRUE(Ended());
    EXPECT_FALSE(playerA->captured) << "the field ends instead";
    field->areaKind = 8;
    EXPECT_FALSE(field->TryCapture(playerA)) << "outside kind 11 nothing is captured";
}

TEST_F(FieldHelperTest, AFieldsEndCreditsTheHelpersItemToPlayerOneAndALostLifePutsTheHelperAway)
{
    reports->Ignore("ERROR: Animation \"Fallen\" not found!", "the helper's unwoken sprite has no down pose");
    // Player one's aiming actor takes the helper's item at the end.
    OxlenEngine::GameObject* aimingObject = NewFieldTestObject("Aiming", false);
    auto* aiming = aimingObject->AddComponent<Morrowcart::AimingActor>();
    // EndField credits the item to the actor on playerObjectA, so the aiming actor is put there in
    // player A's place: one target fewer, 5 - 1 = 4, and the item's amount 3 on the kind-2 tally.
    field->playerObjectA = aimingObject;
    aiming->remainingTargets = 5;
    field->areaKind = 0;
    field->helperObject->SetActive(true);
    Morrowcart::FieldTarget* item = NewItem();
    ASSERT_TRUE(helper->TakeTargetItem(item));
    Morrowcart::FieldController::EndField(true);
    EXPECT_TRUE(Ended());
    EXPECT_EQ(aiming->remainingTargets, 4);
    EXPECT_EQ(field->tallies.kind2, 3);
    CloseHud();

    // A lost life: the helper is beaten (its item dropped under the controller), hidden, its collider off,
    // and no longer down, so that it can be sent again.
    fieldObject->SetActive(true);
    field->areaKind = 1;
    field->playerObjectA = playerA->get_gameObject();
    WakeHud({0, 0, 0, 0, 0}, 4);
    helper->targetItem = nullptr;
    ASSERT_TRUE(helper->TakeTargetItem(NewItem()));
    // Kept apart because EndField(false) clears helper->targetItem, and the dropped item's parent
    // is checked afterwards.
    Morrowcart::FieldTarget* carried = helper->targetItem;
    Morrowcart::FieldController::EndField(false);
    EXPECT_FALSE(Ended());
    EXPECT_FALSE(field->helperObject->get_activeSelf());
    EXPECT_FALSE(field->helperObject->GetComponent<OxlenEngine::BoxCollider>()->get_enabled());
    EXPECT_FALSE(helper->down);
    EXPECT_EQ(helper->targetItem, nullptr);
    EXPECT_EQ(carried->get_transform()->get_parent(), field->get_transform());
}

TEST_F(FieldHelperTest,
       ThePointerActorLosesTheFieldAtNoConditionOrRightOfTheInnerWidthInKindSixteenUnlessFrozen)
{
    OxlenEngine::GameObject* pointerObject = NewFieldTestObject("Pointer", false);
    pointerObject->AddComponent<OxlenEngine::Rigidbody>();
    pointerObject->AddComponent<SpriteUI::StateSprite>();
    auto* pointer = pointerObject->AddComponent<Morrowcart::PointerActor>();
    // The controller has to be set before the activation, since waking registers the actor with it
    // as practiceGuide.
    pointer->controller = field;
    pointerObject->SetActive(true);
    EXPECT_EQ(field->practiceGuide, pointer) << "it registers with the controller as it wakes";
    // The inner half width is negative here, -118, so the limit lies left of the middle: x -130 is
    // inside, -100 is past it.
    EXPECT_FLOAT_EQ(Morrowcart::FieldController::InnerHalfWidth(), 200.0f - 138.0f - 88.0f - 92.0f);

    // In kind 16: frozen it never loses by its place; free, right of the inner half width it does.
    field->areaKind = 16;
    // Target and position are set alike so that MoveStep has no way to go and the place tested is
    // the one set. 150 is far beyond -118, so freezing alone prevents the loss.
    pointer->target = {150.0f, 0.0f, 0.0f};
    pointer->get_transform()->set_position(OxlenEngine::Vector3{150.0f, 0.0f, 0.0f});
    pointer->SetFrozen(true);
    pointer->MoveStep();
    EXPECT_FALSE(Ended());
    pointer->frozen = false;
    pointer->get_transform()->set_position(OxlenEngine::Vector3{-130.0f, 0.0f, 0.0f});
    pointer->target = {-130.0f, 0.0f, 0.0f};
    pointer->MoveStep();
    EXPECT_FALSE(Ended());
    pointer->get_transform()->set_position(OxlenEngine::Vector3{-100.0f, 0.0f, 0.0f});
    pointer->target = {-100.0f, 0.0f, 0.0f};
    pointer->MoveStep();
    EXPECT_TRUE(Ended());
    CloseHud();

    // Damage beyond the condition leaves 0, not less, and the beaten actor loses the field.
    fieldObject->SetActive(true);
    field->areaKind = 0;
    Morrowcart::GameStateStore::Condition = 30;
    // 30 - 20 = 10 leaves the field running; 10 - 25 would be -15 and is held at 0, which ends it.
    pointer->TakeDamage(20);
    EXPECT_EQ(Morrowcart::GameStateStore::Condition, 10);
    EXPECT_FALSE(Ended());
    pointer->TakeDamage(25);
    EXPECT_EQ(Morrowcart::GameStateStore::Condition, 0);
    EXPECT_TRUE(Ended());
}
ScriptingString* FieldLevelRun()
{
    return ScriptingStringNew("Run");
}

ScriptingString* FieldLevelRoad()
{
    return ScriptingStringNew("Road");
}

// The start's first step: a field started in the run scene has the run controller remember the music's
// position (the still music source's 0 here); in another level the position is left as it was.
TEST_F(FieldControllerTest, AFieldStartedInTheRunSceneHasTheRunControllerRememberTheMusicPosition)
{
    StartAudio();
    auto* sounds = NewSoundPlayer();
    sounds->get_gameObject()->SetActive(true);
    ReportCapture reports;
    reports.Ignore("Music change: ", "the music changes' lines");
    reports.IgnoreMode(kReportScriptLog, "the music changes' lines");
    auto* run = NewFieldTestObject("Run", false)->AddComponent<Morrowcart::RunController>();
    Morrowcart::RunController::instance = run;
    for (const auto& [level, remembered] :
         {std::pair{&FieldLevelRoad, false}, std::pair{&FieldLevelRun, true}})
    {
        // Looked-up bindings are held in slots; they are dropped before the new function is
        // registered, so that the next call finds this round's level.
        ForgetFieldBindingSlots();
        RegisterBinding("OxlenEngine.Application::get_loadedLevelName", reinterpret_cast<const void*>(level));
        // A fresh controller each round, assigned before FillReferences and Wake, which work on
        // the fixture's field.
        fieldObject = NewFieldTestObject("Field", false);
        field = fieldObject->AddComponent<Morrowcart::FieldController>();
        FillReferences();
        Wake();
        // A run event's kind gets the common set-up only, which asks the run controller nothing further.
        Morrowcart::GameStateStore::OutcomeRecord = Record(2);
        // Set after Wake, so that Start alone can change it. 123 differs from the music source's
        // 0, so an untouched position is told from a remembered one.
        run->musicPosition = 123;
        field->Start();
        EXPECT_EQ(run->musicPosition, remembered ? 0 : 123) << remembered;
    }
    Morrowcart::RunController::instance = nullptr;
    ForgetFieldBindingSlots();
}
} // namespace
