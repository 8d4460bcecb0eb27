/*
 * Drives the end of a field and checks what it leaves behind in the party, the hud and the run.
 * Most tests set the area kind and event flags on the fixture's controller, then reach the static
 * EndField directly or through Update, a trigger or LoseMember. FieldEndTest covers an end that
 * switches the field off and shows a panel; LivesFieldTest covers a failure that costs a life and
 * may let the field go on. Party members, condition, store text and run flags are static state, so
 * a test that ends several fields must restore whatever the previous end changed before it asks
 * for the next.
 */
#include "support/FieldControllerFixture.h"

namespace
{
TEST_F(FieldEndTest, TheFrameEndsTheFieldAsASuccessOnceItsTimeIsUp)
{
    field->areaKind = 0;
    field->duration = 40.0f;
    // The first Update runs at the fixture's own game time, which has to lie before 140 for the
    // field to be still open at the check after it.
    field->endTime = 140.0f;
    field->Update();
    EXPECT_FALSE(Ended());
    // Half a second past endTime. Nothing but the clock changes between the two updates, so the
    // end can only come from the time.
    Morrowcart::SceneController::GameTime = 140.5f;
    field->Update();
    EXPECT_TRUE(Ended());
    // Untouched health is what tells the outcomes apart here: a failure in kind 0 would have left
    // the leader with 40.
    EXPECT_EQ(Healths(), std::vector<int32_t>(5, 50));
}

TEST_F(FieldEndTest, PlayerOnesActorMeetingAMarkerCEndsTheFieldAsASuccessAndAPlainColliderDoesNot)
{
    field->areaKind = 0;
    OxlenEngine::GameObject* actorObject = NewFieldTestObject("Aimer", false);
    auto* actor = actorObject->AddComponent<Morrowcart::AimingActor>();
    OxlenEngine::GameObject* plain = NewFieldTestObject("Crate");
    // The plain collider has to come first. Once the marker has ended the field, a collider that
    // wrongly ended it as well could no longer be noticed.
    actor->OnTriggerEnter(plain->AddComponent<OxlenEngine::BoxCollider>());
    EXPECT_FALSE(Ended());
    OxlenEngine::GameObject* marker = NewFieldTestObject("Marker C");
    marker->AddComponent<Morrowcart::FieldMarkerC>();
    actor->OnTriggerEnter(marker->AddComponent<OxlenEngine::BoxCollider>());
    EXPECT_TRUE(Ended());
    EXPECT_EQ(ShownPanels(), std::vector<OxlenEngine::GameObject*>{field->hud->haulPanel});
    EXPECT_EQ(Healths(), std::vector<int32_t>(5, 50)) << "a success leaves the party's health";
}

TEST_F(FieldEndTest, EachAreaKindAppliesItsOutcomeShowsItsPanelAndTheFieldIsSwitchedOff)
{
    using Hud = Morrowcart::FieldHud;
    // One row is one call of EndField. A null hiddenSet means there is no set to check for that
    // kind, and a null panel means that no panel at all may be showing afterwards.
    struct Case
    {
        int32_t kind;
        bool success;
        std::vector<int32_t> healths;
        int32_t condition;
        OxlenEngine::Component* hiddenSet;
        // A pointer to member, so a row names which hud field to read and the panel itself is
        // looked up on the live hud when the row is checked.
        OxlenEngine::GameObject* Hud::*panel;
    };
    const std::vector<int32_t> untouched(5, 50);
    // The usual cost of a failure: 10 health from member 0 alone, 50 - 10 = 40.
    const std::vector<int32_t> leaderHit{40, 50, 50, 50, 50};
    // The rows that depart from the usual cost are the ones to watch. A kind 5 failure takes 10
    // from all five members, a kind 8 failure also lowers the condition from 60 to 50, and a kind
    // 12 failure costs no health. The table reads the sets from the controller, so it must be
    // built after the fixture has made the field.
    const Case cases[] = {{0, true, untouched, 60, nullptr, &Hud::haulPanel},
                          {4, true, untouched, 60, nullptr, &Hud::haulPanel},
                          {0, false, leaderHit, 60, nullptr, &Hud::failedHaulPanel},
                          {6, false, leaderHit, 60, nullptr, &Hud::failedHaulPanel},
                          {17, false, leaderHit, 60, nullptr, &Hud::failedHaulPanel},
                          {1, true, untouched, 60, nullptr, &Hud::routeWonPanel},
                          {5, true, untouched, 60, field->kind5Set, &Hud::wonPanelA},
                          {5, false, std::vector<int32_t>(5, 40), 60, field->kind5Set, &Hud::kind5LostPanel},
                          {7, true, untouched, 60, nullptr, &Hud::kind7WonPanel},
                          {7, false, leaderHit, 60, nullptr, &Hud::lostPanelB},
                          {8, true, untouched, 60, field->kind8Set, &Hud::wonPanelA},
                          {8, false, leaderHit, 50, field->kind8Set, &Hud::kind8LostPanel},
                          {9, true, untouched, 60, field->kind9Set, &Hud::wonPanelA},
                          {9, false, leaderHit, 60, field->kind9Set, &Hud::lostPanelB},
                          {11, true, untouched, 60, field->kind11Set, &Hud::kind11WonPanel},
                          {11, false, leaderHit, 60, field->kind11Set, &Hud::kind11LostPanel},
                          {12, false, untouched, 60, field->kind12Set, &Hud::lossesPanel},
                          {13, true, untouched, 60, field->kind13Set, &Hud::kind13Panel},
                          {15, true, untouched, 60, nullptr, &Hud::kind15WonPanel},
                          {15, false, leaderHit, 60, nullptr, &Hud::lostPanelB},
                          {16, true, untouched, 60, field->kind16Set, &Hud::wonPanelA},
                          {18, false, leaderHit, 60, nullptr, &Hud::lossesPanel},
                          // The climb's win leaves the leader down with 1, its loss kills the leader.
                          {20, true, {1, 50, 50, 50, 50}, 60, nullptr, &Hud::kind20WonPanel},
                          {20, false, {0, 50, 50, 50, 50}, 60, nullptr, nullptr}};
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "a health change's save logs its run text");
    reports.Ignore(std::string(Morrowcart::StateTexts::kNoLifecycleLog),
                   "a health change's save hands on without a life-cycle object");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.success ? " success" : " failure"));
        // Losses carry over from row to row, so health and status both go back to their start.
        // Without this a row after a leader hit would begin at 40 and end at 30.
        for (int32_t i = 0; i < 5; ++i)
        {
            (*Morrowcart::GameStateStore::Members)[i]->Health = 50;
            (*Morrowcart::GameStateStore::Members)[i]->Status = Morrowcart::MemberRecord::kWell;
        }
        Morrowcart::GameStateStore::Condition = 60;
        // The previous row's end switched the field off and left its panel up. Both are undone, so
        // that Ended() and ShownPanels() speak for this row alone.
        fieldObject->SetActive(true);
        CloseHud();
        // The win and loss rows of a kind share one set. If it were not switched on again, the
        // second row would find it already hidden and pass without EndField doing anything.
        if (c.hiddenSet != nullptr)
            c.hiddenSet->get_gameObject()->SetActive(true);
        field->areaKind = c.kind;
        // A text must be there beforehand, or the check that the end empties it would prove
        // nothing.
        Morrowcart::GameStateStore::StoreTextC = Morrowcart::NewString("Next area");
        Morrowcart::FieldController::EndField(c.success);
        EXPECT_TRUE(Ended());
        EXPECT_EQ(Morrowcart::Utf8(Morrowcart::GameStateStore::StoreTextC), "");
        EXPECT_EQ(Healths(), c.healths);
        EXPECT_EQ(Morrowcart::GameStateStore::Condition, c.condition);
        // Compares the whole list of shown panels, so a second panel left open beside the right
        // one fails the row too.
        EXPECT_EQ(ShownPanels(), c.panel != nullptr
                                     ? std::vector<OxlenEngine::GameObject*>{field->hud->*c.panel}
                                     : std::vector<OxlenEngine::GameObject*>{});
        if (c.hiddenSet != nullptr)
        {
            EXPECT_FALSE(c.hiddenSet->get_gameObject()->get_activeSelf());
        }
    }
}

TEST_F(FieldEndTest, AKind19WinClearsTheMainCameraToItsColourAndCompletesTheCurrentEntry)
{
    // The cameras start rendering, whose renderer list takes the place of the fixture's.
    DestroySceneRendererList(nullptr);
    EngineCameras cameras;
    cameras.Start();
    auto* scene = NewFieldTestObject("Scene Controller", false)->AddComponent<Morrowcart::SceneController>();
    // The end finds the camera through this static instance, so the scene must be in place before
    // EndField is called.
    Morrowcart::SceneController::Instance = scene;
    OxlenEngine::Camera* camera = cameras.NewCamera("Camera", Vector3f(0.0f, 0.0f, -10.0f));
    scene->mainCamera = camera;
    field->areaKind = 19;
    Morrowcart::FieldController::EndField(true);
    // Cleared before the checks because the ASSERT below returns from the test when it fails,
    // which would leave the static pointing at this test's scene.
    Morrowcart::SceneController::Instance = nullptr;
    EXPECT_TRUE(Ended());
    EXPECT_EQ(static_cast<int32_t>(camera->get_clearFlags()), 2);
    EXPECT_EQ(ShownPanels(), std::vector<OxlenEngine::GameObject*>{field->hud->kind19WonPanel});
    ASSERT_EQ(Morrowcart::GameStateStore::GetCompletedEntries()->GetCount(), 1);
    EXPECT_EQ(Morrowcart::Utf8(field->hud->nextScene), Morrowcart::HudTexts::kRouteScene);
}

// An area kind that has a name is logged by that name, and one without is logged by its number, as
// 25 is. In both cases the field is still switched off, so an unsupported kind cannot leave it
// running.
TEST_F(FieldEndTest, KindsThatOpenNoFieldLogTheirNameAndKind13KeepsAFifthOfItsScore)
{
    fieldObject->SetActive(true);
    field->areaKind = 14;
    ReportCapture reports;
    Morrowcart::FieldController::EndField(true);
    EXPECT_TRUE(reports.ExpectTexts(testing::ElementsAre("A field cannot end in area kind Kind14")));
    EXPECT_TRUE(Ended());
    fieldObject->SetActive(true);
    field->areaKind = 25;
    Morrowcart::FieldController::EndField(false);
    // Lists the second message alone, so it relies on the check above having used up the report
    // for kind 14.
    EXPECT_TRUE(reports.ExpectTexts(testing::ElementsAre("A field cannot end in area kind 25")));
    EXPECT_TRUE(Ended());

    fieldObject->SetActive(true);
    field->areaKind = 13;
    field->score = 27;
    Morrowcart::FieldController::EndField(false);
    // 27 / 5 is 5.4, kept as the whole number 5. The amount is set although this end is a failure,
    // and the party's health stays as it was.
    EXPECT_EQ(Morrowcart::RecordFactory::PendingAmount, 5);
    EXPECT_FALSE(field->kind13Set->get_gameObject()->get_activeSelf());
    EXPECT_EQ(Healths(), std::vector<int32_t>(5, 50));
}

TEST_F(FieldEndTest, APracticeFailureHidesOnlyTheKind9SetAndASuccessMarksTheFirstNewEvent)
{
    // With this flag set, a failure in kind 0 takes another path than in the table above: the
    // leader keeps 50 and the practice panel replaces the failed haul panel.
    Morrowcart::GameStateStore::ScriptedRun = true;
    field->areaKind = 0;
    field->eventAHappened = true;
    Morrowcart::FieldController::EndField(false);
    EXPECT_TRUE(Ended());
    EXPECT_FALSE(field->kind9Set->get_gameObject()->get_activeSelf());
    EXPECT_EQ(Healths(), std::vector<int32_t>(5, 50));
    // Event A has happened, but a failure marks no event as seen. It therefore stays new for the
    // success that follows.
    EXPECT_FALSE(Morrowcart::GameStateStore::FieldEventSeen2);
    EXPECT_EQ(ShownPanels(), std::vector<OxlenEngine::GameObject*>{field->hud->practicePanel});
    EXPECT_FALSE(Morrowcart::GameStateStore::ScriptedRun) << "the practice panel ends the practice";

    // The field's events are examined A, B, kind 5, C, D, special; the first not yet seen is marked alone.
    Morrowcart::GameStateStore::ScriptedRun = false;
    fieldObject->SetActive(true);
    // Event A is still set from the practice part, so A, B and C all wait here. The flag numbers
    // do not follow the order of examination: A is marked in FieldEventSeen2, B in FieldEventSeen1
    // and C in FieldEventSeen3.
    field->eventBHappened = true;
    field->eventCHappened = true;
    Morrowcart::FieldController::EndField(true);
    EXPECT_TRUE(Morrowcart::GameStateStore::FieldEventSeen2);
    EXPECT_FALSE(Morrowcart::GameStateStore::FieldEventSeen1);
    fieldObject->SetActive(true);
    // A is seen by now, so the same events give B this time. One successful end moves the marking
    // on by one event.
    Morrowcart::FieldController::EndField(true);
    EXPECT_TRUE(Morrowcart::GameStateStore::FieldEventSeen1);
    EXPECT_FALSE(Morrowcart::GameStateStore::FieldEventSeen3);
    fieldObject->SetActive(true);
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the leader's health change saves and logs its run text");
    reports.Ignore(std::string(Morrowcart::StateTexts::kNoLifecycleLog),
                   "the save hands on without a life-cycle object");
    Morrowcart::FieldController::EndField(false);
    // C was the next event in line, so its flag staying false comes from the failure and not from
    // the order.
    EXPECT_FALSE(Morrowcart::GameStateStore::FieldEventSeen3);
}

TEST_F(LivesFieldTest, AFailureCostsALifeAndTheLastMemberStillWithThePartyWhileTheFieldGoesOn)
{
    struct Case
    {
        std::vector<int32_t> statuses;
        int32_t lives;
        std::vector<int32_t> after;
    };
    // The search runs from member 4 down to member 1 and sets the first status below 2 to 2. In
    // the second row members 4 and 3 are already at 2, so member 2 goes from 1 to 2. In the last
    // two rows no such member remains, and the leader is passed over whatever his status.
    const Case cases[] = {{{0, 0, 0, 0, 0}, 5, {0, 0, 0, 0, 2}},
                          {{0, 0, 1, 2, 2}, 5, {0, 0, 2, 2, 2}},
                          {{0, 1, 0, 3, 0}, 4, {0, 1, 0, 3, 2}},
                          {{0, 2, 3, 2, 3}, 3, {0, 2, 3, 2, 3}},
                          {{1, 2, 2, 2, 2}, 2, {1, 2, 2, 2, 2}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "lives " << c.lives << ", member 4 status " << c.statuses[4]);
        WakeHud(c.statuses, c.lives);
        // Moves the view far off first, so that finding it at minus half a field width must be the
        // work of the respawn.
        field->get_transform()->set_position(OxlenEngine::Vector3{-500.0f, 0.0f, 0.0f});
        Morrowcart::FieldController::EndField(false);
        EXPECT_FLOAT_EQ(field->get_transform()->get_position().x,
                        -Morrowcart::FieldController::HalfFieldWidth())
            << "the respawn rewinds the view";
        EXPECT_EQ(hud->lives, c.lives - 1);
        EXPECT_TRUE(hud->lifeLost);
        EXPECT_EQ(lives_hud_test::MemberStatuses(), c.after);
        EXPECT_TRUE(fieldObject->get_activeSelf()) << "the field goes on";
        EXPECT_FALSE(field->hud->get_gameObject()->get_activeSelf());
        EXPECT_TRUE(AtRespawn());
        // The last row does fall from two lives to one, but it has nobody left to mark, and
        // without a marked member no event is loaded.
        EXPECT_EQ(Loaded(), "") << "no event while more than one life is left";
    }
    // The first three rows wake with at least two members at status 0 or 1, so each logs 1. The
    // last two wake with the leader alone, so the count runs on to 2 and 3.
    std::vector<std::string> logged;
    for (const ReportCapture::Report& report : reports->Reports())
        if (report.text.starts_with("Lives lost: "))
            logged.push_back(report.text);
    // The count starts again when a display wakes over two or more members with the party.
    EXPECT_EQ(logged, (std::vector<std::string>{"Lives lost: 1", "Lives lost: 1", "Lives lost: 1",
                                                "Lives lost: 2", "Lives lost: 3"}));
    // The display shows the lives left: icons 0 held, the rest gone, no figure at one life.
    EXPECT_EQ(lives_hud_test::ShownAnimation((*hud->lifeIcons)[0]), 0);
    EXPECT_EQ(lives_hud_test::ShownAnimation((*hud->lifeIcons)[1]), 1);
    EXPECT_EQ(lives_hud_test::ShownAnimation((*hud->memberFigures)[0]), -2);
}

TEST_F(LivesFieldTest, TheLastLifeKillsTheMembersBeyondTheLeaderAndEndsTheRun)
{
    WakeHud({1, 0, 2, 0, 3}, 1);
    Morrowcart::FieldController::EndField(false);
    EXPECT_EQ(hud->lives, 0);
    // Members 1 to 4 all end at 3, including the one who was at 2, while the leader keeps his 1.
    EXPECT_EQ(lives_hud_test::MemberStatuses(), (std::vector<int32_t>{1, 3, 3, 3, 3}));
    ASSERT_NE(Morrowcart::GameStateStore::OutcomeRecord, nullptr);
    EXPECT_EQ(Morrowcart::GameStateStore::OutcomeRecord->Kind, 20);
    // Losing the last life gives outcome kind 20 and this level. The fall to one life, tested
    // next, gives kind 2 and kLevelL1 and leaves the field running.
    EXPECT_EQ(Loaded(), Morrowcart::LookupTexts::kLevelL2);
    EXPECT_TRUE(Ended());
    EXPECT_EQ(Morrowcart::Utf8(Morrowcart::GameStateStore::StoreTextC), "");
    EXPECT_EQ(Morrowcart::SceneController::LifeLossCount, 0);
}

TEST_F(LivesFieldTest, TheLastLifeButOneSendsTheRunToItsEventOncePerRunAndThePlayerStillRespawns)
{
    WakeHud({0, 0, 0, 0, 0}, 2);
    Morrowcart::FieldController::EndField(false);
    Morrowcart::MemberRecord* marked = (*Morrowcart::GameStateStore::Members)[4];
    EXPECT_EQ(marked->Status, 2);
    // This flag is what limits the event to once per run: it outlives the field, and a later fall
    // to one life finds it set.
    EXPECT_TRUE(Morrowcart::SceneController::FieldLossFlag);
    EXPECT_EQ(Morrowcart::SceneController::ResumeCount, 3);
    EXPECT_EQ(Morrowcart::SceneController::SelectedMember, marked);
    ASSERT_NE(Morrowcart::GameStateStore::OutcomeRecord, nullptr);
    EXPECT_EQ(Morrowcart::GameStateStore::OutcomeRecord->Kind, 2);
    EXPECT_EQ(Loaded(), Morrowcart::LookupTexts::kLevelL1);
    EXPECT_TRUE(AtRespawn());
    EXPECT_TRUE(fieldObject->get_activeSelf());

    // The field started again after the event: a second fall to one life sends the run nowhere.
    Morrowcart::GameStateStore::OutcomeRecord = nullptr;
    // Record and level name are cleared together, so anything found after the second fall would
    // have to come from that fall.
    Morrowcart::SceneController::CurrentLevelName = nullptr;
    WakeHud({0, 0, 0, 0, 2}, 2);
    Morrowcart::FieldController::EndField(false);
    // The failure still costs a member. Member 4 is already at 2, so member 3 is the one marked,
    // and only the event is held back.
    EXPECT_EQ((*Morrowcart::GameStateStore::Members)[3]->Status, 2);
    EXPECT_EQ(Morrowcart::GameStateStore::OutcomeRecord, nullptr);
    EXPECT_EQ(Loaded(), "");
    EXPECT_TRUE(AtRespawn());

    // Nobody left to mark: no event either, even in a new run.
    Morrowcart::SceneController::FieldLossFlag = false;
    WakeHud({0, 2, 2, 2, 2}, 2);
    Morrowcart::FieldController::EndField(false);
    EXPECT_EQ(Morrowcart::GameStateStore::OutcomeRecord, nullptr);
    // The flag is set along with the event, not with the loss of the life, so a fall that marks
    // nobody does not use up the run's one event.
    EXPECT_FALSE(Morrowcart::SceneController::FieldLossFlag);
}

TEST_F(LivesFieldTest, ASuccessCostsNoLifeAndEndsTheField)
{
    WakeHud({0, 0, 0, 0, 0}, 5);
    Morrowcart::FieldController::EndField(true);
    EXPECT_EQ(hud->lives, 5);
    EXPECT_FALSE(hud->lifeLost);
    // Unlike a failure with lives to spare, a success switches the field off even though five
    // lives remain.
    EXPECT_TRUE(Ended());
    EXPECT_EQ(lives_hud_test::MemberStatuses(), std::vector<int32_t>(5, 0));
}

TEST_F(FieldEndTest, AKind18SuccessJoinsANewMemberNamedFromTheStoreAndSendsTheRunToItsEvent)
{
    InstallLoaderPrefab();
    Morrowcart::SceneController::CurrentLevelName = nullptr;
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the run's event saves and logs its run text");
    reports.Ignore(std::string(Morrowcart::StateTexts::kNoLifecycleLog),
                   "the save hands on without a life-cycle object");
    for (const char* stored : {"", "Ada"})
    {
        fieldObject->SetActive(true);
        field->areaKind = 18;
        Morrowcart::GameStateStore::SavedMemberName = Morrowcart::NewString(stored);
        // Cleared on each pass, since the second would otherwise be satisfied by the record and
        // level that the first one left.
        Morrowcart::GameStateStore::OutcomeRecord = nullptr;
        Morrowcart::SceneController::CurrentLevelName = nullptr;
        Morrowcart::FieldController::EndField(true);
        // The suffix is added in both passes; Wanderer takes the place of the first part when no
        // name is stored.
        const std::string name = std::string(*stored != '\0' ? stored : "Wanderer") + " the Younger";
        ASSERT_NE(Morrowcart::SceneController::SelectedMember, nullptr);
        EXPECT_EQ(Morrowcart::Utf8(Morrowcart::SceneController::SelectedMember->Name), name);
        ASSERT_NE(Morrowcart::GameStateStore::OutcomeRecord, nullptr);
        EXPECT_EQ(Morrowcart::GameStateStore::OutcomeRecord->Kind, 2);
        EXPECT_EQ(Morrowcart::Utf8(Morrowcart::SceneController::CurrentLevelName),
                  Morrowcart::LookupTexts::kLevelL1);
        EXPECT_TRUE(Ended());
        EXPECT_EQ(Healths(), std::vector<int32_t>(5, 50));
    }
}

TEST_F(FieldEndTest, AnEndAskedForWhileOneRunsReturnsAtOnceSoTheOutcomeAppliesOnce)
{
    // Showing the hud is part of ending a field, so the probe's request arrives while the outer
    // EndField is still at work.
    field->hud->get_gameObject()->AddComponent<NestedEndProbe>();
    field->areaKind = 0;
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the leader's health change saves and logs its run text");
    reports.Ignore(std::string(Morrowcart::StateTexts::kNoLifecycleLog),
                   "the save hands on without a life-cycle object");
    Morrowcart::MemberLossHandler::LoseMember(false);
    EXPECT_TRUE(Ended());
    // One hit of 10 shows that the outer failure was applied, and applied once, with the nested
    // request for a success changing nothing.
    EXPECT_EQ(Healths(), (std::vector<int32_t>{40, 50, 50, 50, 50}));

    // Once the end is over, the next one runs again (the probe asks for a success when the hud is shown).
    fieldObject->SetActive(true);
    // The hud must be hidden again, because the probe acts when it is shown. The leader then drops
    // from 40 to 30, which shows that the guard is released after an end.
    field->hud->get_gameObject()->SetActive(false);
    Morrowcart::FieldController::EndField(false);
    EXPECT_EQ(Healths(), (std::vector<int32_t>{30, 50, 50, 50, 50}));
}

TEST_F(FieldEndTest, EventsCAndDUnlockTheirStepsAndTheListedEntryOnASuccess)
{
    ReportCapture reports;
    IgnorePopupLines(reports);
    reports.IgnoreMode(kReportScriptLog, "the unlocks save and log");
    reports.Ignore(std::string(Morrowcart::StateTexts::kNoLifecycleLog),
                   "the saves hand on without a life-cycle object");
    field->areaKind = 17;
    field->eventCHappened = true;
    field->eventDHappened = true;
    // With C marked beforehand, D becomes the first new event. Marking one event does not limit
    // the unlocks: three flags in two sets are expected from this single end.
    Morrowcart::GameStateStore::FieldEventSeen3 = true;
    Morrowcart::FieldController::EndField(true);
    EXPECT_TRUE(Morrowcart::GameStateStore::FieldEventSeen4) << "C seen already: D is the first new one";
    EXPECT_TRUE((*Morrowcart::GameStateStore::FlagSetB)[5]);
    EXPECT_TRUE((*Morrowcart::GameStateStore::FlagSetB)[3]);
    EXPECT_TRUE((*Morrowcart::GameStateStore::FlagSetA)[9]);
    EXPECT_TRUE(Ended());
}
} // namespace

namespace
{
// Takes the place of the engine's own answer when registered as a binding below, so it must keep
// the same shape: no arguments and a bool result.
bool FieldDevelopmentBuild()
{
    return true;
}

TEST_F(FieldEndTest, InADebugBuildWGoingDownWhileRightShiftIsHeldEndsTheField)
{
    ForgetFieldBindingSlots();
    RegisterBinding("OxlenEngine.Debug::get_isDebugBuild",
                    reinterpret_cast<const void*>(&FieldDevelopmentBuild));
    // Stops the test if the replacement is not the function being reached, since the key checks
    // below would then say nothing about a debug build.
    ASSERT_TRUE(OxlenEngine::Debug::get_isDebugBuild());
    field->areaKind = 0;
    // With a duration of 0 the first Update leaves the field open, so the end further down is owed
    // to the keys and not to the clock.
    field->duration = 0.0f;
    GetInputManager().SetKeyState(119, true);
    field->Update();
    EXPECT_FALSE(Ended()) << "W without right shift";
    GetInputManager().SetKeyState(119, false);
    // The shortcut needs W to go down, not merely to be down. W is released and a frame run, so
    // that the next press counts as a new one while right shift is already held.
    RunFrame();
    GetInputManager().SetKeyState(303, true);
    GetInputManager().SetKeyState(119, true);
    field->Update();
    EXPECT_TRUE(Ended());
    // Both keys are released so that the input manager does not carry them into whatever runs
    // next.
    GetInputManager().SetKeyState(119, false);
    GetInputManager().SetKeyState(303, false);
    ForgetFieldBindingSlots();
}
} // namespace
