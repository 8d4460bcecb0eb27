#include "Runtime/player/startup/GlobalRandomState.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/ProgressGoal.h"
#include "game/flow/ProgressTexts.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/RunController.h"
#include "game/flow/RunEventGenerator.h"
#include "game/flow/RunTexts.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/ArrivalPresenter.h"
#include "game/services/PlatformServices.h"
#include "game/services/StubPlatformService.h"
#include "game/state/CategoryEntry.h"
#include "game/state/GameStateStore.h"
#include "game/state/PersistenceStore.h"
#include "game/state/ScriptValues.h"
#include "game/state/TurnTexts.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/EmptyEventGenerator.h"
#include "support/OneLegEntry.h"
#include "support/ServicesFixture.h"
#include "support/SupplyCounters.h"
#include "support/TestFont.h"

#include <gmock/gmock.h>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Store = Morrowcart::GameStateStore;
namespace api = OxlenEngine;

// A run scene: a controller over "Start" (id 0, leg (1, 100)) and "Ford" (id 1), a message popup prefab
// whose child "Text" holds a label, two start switchers with one panel each, and a generator that draws
// nothing (the empty event). Two named members, supply 1 at 10, pace 1, stage 0, route mode at option 1, the
// scene clock at 0 and the run active. Reports are ignored: saves and turns log.
class RunControllerTest : public ServicesTest
{
protected:
    RunControllerTest() : ServicesTest([](script_runtime::ImageBuilder&) {}) {}

    void SetUp() override
    {
        ServicesTest::SetUp();
        reports.emplace(std::source_location::current());
        reports->Ignore("has no font texture in its material", "the test labels have no font texture");
        reports->IgnoreMode(kReportScriptLog, "saves, turns and labels log");
        Store::InitializeStatics();
        Morrowcart::SceneController::InitializeStatics();
        Morrowcart::RunController::InitializeStatics();
        Morrowcart::RunEventGenerator::InitializeStatics();
        ClearSupplyCounters();
        Store::SetMemberName(S("Ada"), 0);
        Store::SetMemberName(S("Bo"), 1);
        Store::StartOption = 1;
        Store::TravelLevel = 1;
        Store::Supply1 = 10.0f;
        Store::Supply2 = 100;
        Store::EntryIndex = 1;
        Store::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
        Store::EntryHistory->Add(0);
        auto* stub = script_runtime::New<Morrowcart::StubPlatformService>();
        Morrowcart::PlatformServices::service = AsPlatformService(stub);

        generator = NewComponent<Morrowcart::RunEventGenerator>("Events");
        DrawOnlyTheEmptyEvent(generator);

        controller = NewComponent<Morrowcart::RunController>("Run");
        controller->routeEntries = script_runtime::New<ScriptingList<Morrowcart::RouteEntry*>>();
        controller->routeEntries->Add(Morrowcart::OneLegEntry("Start", 0, 1, 100));
        controller->routeEntries->Add(Morrowcart::OneLegEntry("Ford", 1, 2, 50));
        SpriteUI::SpriteText* label = NewTestLabel("Label", NewTestFontAsset("Font"));
        auto* popup = NewTransform("Popup");
        auto* holder = NewTransform(std::string(Morrowcart::RunTexts::kPopupTextChild).c_str());
        holder->set_parent(popup);
        label->get_transform()->set_parent(holder);
        controller->messagePopupPrefab = popup->get_gameObject();
        controller->startSwitcherA = Switcher("PanelA", controller->startPanelA);
        controller->startSwitcherB = Switcher("PanelB", controller->startPanelB);
        Morrowcart::SceneController::GameTime = 0.0f;
        Morrowcart::SceneController::RunActive = true;
    }

    void TearDown() override
    {
        reports.reset();
        ServicesTest::TearDown();
    }

    static api::Transform* NewTransform(const char* name)
    {
        auto* gameObject = script_runtime::New<api::GameObject>();
        gameObject->ConstructWithName(S(name));
        return gameObject->get_transform();
    }

    Morrowcart::ScreenSwitcher* Switcher(const char* panelName, api::GameObject*& panel)
    {
        Morrowcart::ScreenSwitcher* switcher = NewComponent<Morrowcart::ScreenSwitcher>("Switcher");
        switcher->entries = Morrowcart::NewArray<Morrowcart::PanelEntry*>(1);
        auto* entry = script_runtime::New<Morrowcart::PanelEntry>();
        panel = NewTransform(panelName)->get_gameObject();
        entry->panelObject = panel;
        (*switcher->entries)[0] = entry;
        return switcher;
    }

    // The texts of the popups under the controller, in the order they were opened.
    std::vector<std::string> PopupTexts()
    {
        std::vector<std::string> texts;
        api::Transform* root = controller->get_transform();
        for (int32_t i = 0; i < root->get_childCount(); ++i)
            texts.push_back(
                Text(root->GetChild(i)->GetComponentInChildren<SpriteUI::SpriteText>()->get_Text()));
        return texts;
    }

    // A run already on its way: travelled 40 of the first leg, the controller started and in state 4.
    void StartOnTheRoad()
    {
        Store::StoreIntB = 40;
        Store::StoreIntE = 40;
        controller->Start();
        ASSERT_EQ(controller->state, 4);
    }

    // A tracker whose five active goals are those of the ids, in order, each far from its target and none
    // saved before.
    Morrowcart::ProgressTracker* NewTracker(const std::array<int32_t, 5>& ids)
    {
        Morrowcart::PersistenceStore::DeleteKey(Morrowcart::ProgressTexts::kGoalsKey);
        auto* tracker = NewComponent<Morrowcart::ProgressTracker>("Tracker");
        tracker->goals = Morrowcart::NewArray<Morrowcart::ProgressGoal*>(ids.size());
        for (size_t i = 0; i < ids.size(); ++i)
        {
            auto* goal = script_runtime::New<Morrowcart::ProgressGoal>();
            goal->id = ids[i];
            goal->text = S("goal " + std::to_string(ids[i]));
            goal->target = 1000.0f;
            (*tracker->goals)[i] = goal;
        }
        tracker->LoadProgress(false);
        return tracker;
    }

    std::optional<ReportCapture> reports;
    Morrowcart::RunEventGenerator* generator = nullptr;
    // The controller's arrival presenter, its panel the only one of its switcher.
    Morrowcart::ArrivalPresenter* AddArrivalPresenter()
    {
        auto* presenter = NewComponent<Morrowcart::ArrivalPresenter>("Arrival");
        api::TextAsset* font = NewTestFontAsset("Font");
        presenter->titleLabel = NewTestLabel("Title", font);
        presenter->modeLabelA = NewTestLabel("Mode A", font);
        presenter->modeLabelB = NewTestLabel("Mode B", font);
        api::GameObject* switcherObject = NewTransform("Switcher")->get_gameObject();
        switcherObject->SetActive(false);
        presenter->switcher = switcherObject->AddComponent<Morrowcart::ScreenSwitcher>();
        presenter->switcher->entries = Morrowcart::NewArray<Morrowcart::PanelEntry*>(1);
        (*presenter->switcher->entries)[0] = script_runtime::New<Morrowcart::PanelEntry>();
        (*presenter->switcher->entries)[0]->panelObject = presenter->get_gameObject();
        controller->arrivalPresenter = presenter;
        return presenter;
    }

    Morrowcart::RunController* controller = nullptr;
};

TEST_F(RunControllerTest, FreshRunShowsBothStartPanelsAndItsFirstActiveTurnNeedsTheRouteScreenToLeave)
{
    Morrowcart::SceneController::RunActive = false;
    Store::EntryIndex = 0;
    controller->Start();
    EXPECT_EQ(Morrowcart::RunController::get_Instance(), controller);
    EXPECT_EQ(controller->startSwitcherA->currentPanel, controller->startPanelA);
    EXPECT_EQ(controller->startSwitcherB->currentPanel, controller->startPanelB);
    EXPECT_EQ(controller->lastTurnTime, 2.0f);
    controller->Step();
    EXPECT_EQ(controller->state, 0);
    // The first active frame's turn asks the route screen on the second start panel to choose and leave; a
    // panel without one ends that turn with the null-reference error, and the party walks no leg.
    Morrowcart::SceneController::RunActive = true;
    EXPECT_EQ(RaisedBy([this] { controller->Step(); }), "System.NullReferenceException");
    EXPECT_EQ(controller->state, 0);
    EXPECT_EQ(Store::StoreIntB, 0);
    EXPECT_EQ(Store::EntryIndex, 0);
}

TEST_F(RunControllerTest, AStartClearsThePopupFlagOfARunLeftWithAPopupOpen)
{
    Morrowcart::RunController::set_PopupOpen(true);
    StartOnTheRoad();
    EXPECT_FALSE(Morrowcart::RunController::get_PopupOpen());
}

TEST_F(RunControllerTest, StartingAfterAnOlderRunTextOfItsSlotPlacesThePartyByItsDistanceFirst)
{
    // An older run text of slot 1 left the party 30 units along the first leg without its place on it.
    (*controller->routeEntries)[1]->position = 100;
    Store::LoadedSlot = Store::StoreIntD;
    Store::EntryIndex = 0;
    Store::EntryHistory = nullptr;
    Store::StoreIntB = 30;
    Store::StoreIntE = 0;
    controller->Start();
    EXPECT_EQ(Store::LoadedSlot, -1);
    EXPECT_EQ(Store::EntryIndex, 1);
    EXPECT_EQ(Store::StoreIntE, 30);
    ASSERT_EQ(Morrowcart::RunController::GetPathLength(), 1);
    // The start went on from the rebuilt place: on the road, 70 units before "Ford".
    EXPECT_EQ(controller->state, 4);
    EXPECT_EQ(controller->GetDistanceToNext(), 70);
    EXPECT_EQ(controller->startSwitcherA->currentPanel, nullptr);
}

TEST_F(RunControllerTest, NoticesShowNewestFirstOnePopupAtATime)
{
    StartOnTheRoad();
    controller->state = 1;
    for (const char* text : {"first", "second", "third"})
        controller->QueueNotice(S(text));
    controller->QueueNotice(nullptr);
    controller->Step();
    controller->Step();
    EXPECT_EQ(PopupTexts(), (std::vector<std::string>{"third"}));
    controller->OnPopupClosed();
    controller->Step();
    controller->OnPopupClosed();
    controller->Step();
    EXPECT_EQ(PopupTexts(), (std::vector<std::string>{"third", "second", "first"}));
    controller->OnPopupClosed();
    controller->Step();
    EXPECT_EQ(controller->state, 2);
    EXPECT_EQ(controller->nextPopupTime, 3.0f);
}

TEST_F(RunControllerTest, TurnWithoutEventGoesFromWaitToTravelAndItsMessagesWait)
{
    StartOnTheRoad();
    Store::Supply1 = 0.25f;
    Morrowcart::SceneController::GameTime = 4.0f;
    controller->Step();
    ASSERT_EQ(controller->state, 4);
    Morrowcart::SceneController::GameTime = 4.5f;
    controller->Step();
    ASSERT_EQ(controller->state, 0);
    controller->Step();
    ASSERT_EQ(controller->state, 2);
    Morrowcart::SceneController::GameTime = 7.0f;
    controller->Step();
    EXPECT_EQ(controller->state, 2);
    Morrowcart::SceneController::GameTime = 7.5f;
    controller->Step();
    EXPECT_EQ(controller->state, 4);
    EXPECT_EQ(controller->lastTurnTime, 7.5f);
    EXPECT_EQ(Store::StoreIntB, 40 + 19);
    // Supply 1 ran out: its message waits for the next state 3.
    EXPECT_EQ(controller->get_PendingMessageCount(), 1);
    EXPECT_TRUE(PopupTexts().empty());
}

// The turn that breaks the cart starts no further turn, so its texts would wait for good: they show once, and
// the run then stands as before. A run held by an open panel (inactive) shows nothing.
TEST_F(RunControllerTest, TheTextsOfTheTurnThatBreaksTheCartShowAndTheRunThenStands)
{
    // The broken cart's achievement is the life-cycle object's (without achievements its call only logs).
    Morrowcart::AppLifecycle::Instance = NewComponent<Morrowcart::AppLifecycle>("Lifecycle");
    reports->Ignore("Achievement advance failed for key 4",
                    "the test's life-cycle object has no achievements");
    StartOnTheRoad();
    Store::Condition = 1;
    Morrowcart::SceneController::GameTime = 4.5f;
    controller->Step();
    ASSERT_EQ(controller->state, 0);
    controller->Step();
    ASSERT_EQ(controller->state, 2);
    Morrowcart::SceneController::GameTime = 7.5f;
    controller->Step();
    ASSERT_EQ(controller->state, 4);
    ASSERT_EQ(Store::Condition, 0);
    ASSERT_EQ(controller->get_PendingMessageCount(), 1);

    Morrowcart::SceneController::RunActive = false;
    controller->Step();
    EXPECT_EQ(controller->state, 4);
    EXPECT_TRUE(PopupTexts().empty());

    Morrowcart::SceneController::RunActive = true;
    controller->Step();
    controller->Step();
    ASSERT_EQ(PopupTexts().size(), 1u);
    EXPECT_THAT(PopupTexts()[0], testing::StartsWith(std::string(Morrowcart::TurnTexts::kConditionGone1)));
    controller->popupOpen = false;
    Morrowcart::SceneController::GameTime = 20.0f;
    for (int step = 0; step < 4; ++step)
        controller->Step();
    EXPECT_EQ(controller->state, 4);
    EXPECT_EQ(controller->get_PendingMessageCount(), 0);
    EXPECT_EQ(PopupTexts().size(), 1u);
    EXPECT_EQ(Store::StoreIntB, 40 + 19);
    Morrowcart::AppLifecycle::Instance = nullptr;
}

TEST_F(RunControllerTest, DayDistanceIsHalvedUnlessKeptAndSpedUpByTheSpeedKey)
{
    auto* speed = script_runtime::New<Morrowcart::CategoryEntry>();
    speed->text = Morrowcart::NewString(Morrowcart::RunTexts::kSpeedKey);
    Store::Pick0 = speed;
    struct Case
    {
        int32_t condition;
        int32_t turns;
        int32_t expected;
    };
    // Pace 1 at stage 0 is 39: kept by condition 4 it becomes 44 (44.85), halved 19 becomes 21 (21.85).
    for (const Case& c : {Case{4, 5, 44}, Case{0, 0, 21}})
    {
        Store::SetEffect(c.condition, c.turns);
        StartOnTheRoad();
        controller->state = 0;
        controller->Step();
        EXPECT_EQ(controller->dayDistance, c.expected) << c.condition;
    }
}

TEST_F(RunControllerTest, WithoutSupplyOneThePartyMovesOnlyWithTheTravelKey)
{
    Store::Supply1 = 0.0f;
    StartOnTheRoad();
    controller->state = 0;
    controller->Step();
    EXPECT_EQ(controller->dayDistance, 0);
    EXPECT_TRUE(controller->stoppedThisTurn);
    controller->Step();
    EXPECT_EQ(controller->state, 4);
    EXPECT_EQ(Store::StoreIntB, 40);
    auto* travel = script_runtime::New<Morrowcart::CategoryEntry>();
    travel->text = Morrowcart::NewString(Morrowcart::RunTexts::kTravelKey);
    Store::Pick1 = travel;
    controller->state = 0;
    controller->Step();
    EXPECT_EQ(controller->dayDistance, 5);
}

TEST_F(RunControllerTest, OvershootStopsAtTheEntryAndDropsAChoiceThreeEvent)
{
    Store::StoreIntB = 90;
    Store::StoreIntE = 90;
    controller->Start();
    generator->weightNothing = 0.0f;
    generator->weightChoiceThree = 1.0f;
    generator->Start();
    controller->state = 0;
    controller->Step();
    EXPECT_EQ(controller->dayDistance, 10);
    EXPECT_EQ(Store::TurnState, 1);
    EXPECT_TRUE(Morrowcart::SceneController::ArrivalFlag);
    EXPECT_EQ(controller->currentEvent, nullptr);
}

// A turn at the end of the leg announces the arrival once: a party already staying at the entry stays there,
// without a further arrival over its stop's panel.
TEST_F(RunControllerTest, ATurnAtTheEntryArrivesOnceAndThePartyStayingThereIsNotAnnouncedAgain)
{
    StartOnTheRoad();
    Store::StoreIntB = 100;
    Store::StoreIntE = 100;
    for (const auto& [phase, after] : {std::pair{0, 1}, std::pair{2, 2}})
    {
        SCOPED_TRACE(phase);
        Store::TurnState = phase;
        Morrowcart::SceneController::ArrivalFlag = false;
        controller->state = 0;
        controller->Step();
        EXPECT_EQ(controller->dayDistance, 0);
        EXPECT_EQ(Store::TurnState, after);
        EXPECT_EQ(Morrowcart::SceneController::ArrivalFlag, phase != 2);
    }
}

TEST_F(RunControllerTest, TimedConditionEndsWithItsNotice)
{
    Store::SetEffect(3, 1);
    StartOnTheRoad();
    controller->state = 0;
    controller->Step();
    EXPECT_EQ(Store::EffectKind, 0);
    EXPECT_EQ(Store::EffectHours, 0);
    EXPECT_EQ(controller->state, 1);
    controller->Step();
    EXPECT_EQ(PopupTexts(), (std::vector<std::string>{std::string(Morrowcart::RunTexts::kConditionOver)}));
}

TEST_F(RunControllerTest, ANewTurnAdvancesTheDistanceGoalsByTheLastDayDistance)
{
    Store::RunMode = true;
    Store::FlagSetA = Morrowcart::NewArray<bool>(17);
    Store::FlagSetB = Morrowcart::NewArray<bool>(6);
    Morrowcart::ProgressTracker::InitializeStatics();
    struct Case
    {
        int32_t pace;
        int32_t setting;
        int32_t dayDistance;
        std::array<int32_t, 5> ids;
        std::array<int32_t, 5> counts;
    };
    // Goal 16 always; 10 or 9 by the pace (2 or 0), 11 or 12 by the second setting (2 or 0); 14, 15 and 13
    // always; nothing for a turn that did not move.
    const Case cases[] = {{0, 2, 20, {16, 9, 10, 11, 12}, {20, 20, 0, 20, 0}},
                          {2, 0, 20, {16, 9, 10, 11, 12}, {20, 0, 20, 0, 20}},
                          {1, 1, 20, {9, 10, 11, 12, 13}, {0, 0, 0, 0, 20}},
                          {1, 1, 7, {14, 15, 13, 16, 9}, {7, 7, 7, 7, 0}},
                          {0, 0, 0, {16, 9, 12, 14, 13}, {0, 0, 0, 0, 0}}};
    for (const Case& c : cases)
    {
        Morrowcart::ProgressTracker* tracker = NewTracker(c.ids);
        Store::TravelLevel = c.pace;
        Store::ConsumptionLevel = c.setting;
        controller->state = 4;
        controller->dayDistance = c.dayDistance;
        controller->lastTurnTime = 0.0f;
        Morrowcart::SceneController::GameTime = 10.0f;
        controller->Step();
        ASSERT_EQ(controller->state, 0);
        std::array<int32_t, 5> counts{};
        for (size_t i = 0; i < counts.size(); ++i)
            counts[i] = (*tracker->entries)[static_cast<int32_t>(i)]->count;
        EXPECT_EQ(counts, c.counts) << c.pace << " " << c.setting << " " << c.dayDistance;
    }
}

TEST_F(RunControllerTest, ExitRequestStopsTurnsUntilTheLastTurnTimeIsSetAgain)
{
    StartOnTheRoad();
    controller->RequestExit();
    controller->Step();
    EXPECT_FALSE(controller->exitRequested);
    EXPECT_EQ(controller->lastTurnTime, -1.0f);
    Morrowcart::SceneController::GameTime = 100.0f;
    controller->Step();
    EXPECT_EQ(controller->state, 4);
    controller->set_LastTurnTime(50.0f);
    controller->Step();
    EXPECT_EQ(controller->state, 0);
}

TEST_F(RunControllerTest, EndlessDestinationDrawsOnlyAtCountdownZero)
{
    Store::RunMode = true;
    Store::StoreIntB = 300;
    SeedGlobalRandomState(5);
    Store::LossStamps = Morrowcart::NewArray<int32_t>(5);
    controller->SetEndlessDestination(S("Dusty Well"), true, 200, false, false);
    EXPECT_EQ(Store::ScheduledAt, 500);
    EXPECT_EQ(Text(Morrowcart::RunController::GetDestinationTitle()), "Dusty Well");
    const int32_t countdown = Store::ScheduledCountdown;
    EXPECT_GE(countdown, 3);
    EXPECT_LE(countdown, 5);
    const int32_t music = Store::ScheduledRollC;
    for (int32_t i = 0; i < countdown; ++i)
    {
        controller->SetEndlessDestination(S("Next"), false, 100, false, false);
        EXPECT_EQ(Store::ScheduledRollC, music);
    }
    EXPECT_EQ(Store::ScheduledCountdown, 0);
}

TEST_F(RunControllerTest, ARunAtAnEntryStartsTheArrivalRoutineOfTheActiveEntryOnStartAndInState4)
{
    Morrowcart::ArrivalPresenter* presenter = AddArrivalPresenter();

    // Restored standing at "Ford", the end of the first leg.
    Store::StoreIntB = 100;
    Store::StoreIntE = 100;
    Store::TurnState = 2;
    controller->Start();
    EXPECT_TRUE(Morrowcart::SceneController::ArrivalFlag);
    EXPECT_EQ(Text(presenter->titleLabel->get_Text()), "Ford");
    EXPECT_EQ(controller->state, 0);

    presenter->titleLabel->set_Text(S(""));
    Store::TurnState = 1;
    controller->state = 4;
    controller->Step();
    EXPECT_EQ(Text(presenter->titleLabel->get_Text()), "Ford");
    EXPECT_EQ(controller->state, 4);
}
// The arrival's routine moves the phase on in its content frame, a frame after it starts, and that frame's
// travel step comes first: it shows the arrival once, and the next turn's arrival again.
TEST_F(RunControllerTest, AnArrivalIsPresentedOnceUntilItsPhaseMovesOnAndTheNextArrivalAgain)
{
    Morrowcart::ArrivalPresenter* presenter = AddArrivalPresenter();
    StartOnTheRoad();
    for (const bool endless : {false, true})
    {
        SCOPED_TRACE(endless ? "endless" : "route");
        Store::RunMode = endless;
        Store::ScheduledAt = 100;
        Store::StoreIntB = 100;
        Store::StoreIntE = 100;
        for (int arrival = 0; arrival < 2; ++arrival)
        {
            SCOPED_TRACE(arrival);
            Store::TurnState = 0;
            controller->state = 0;
            controller->Step();
            ASSERT_EQ(Store::TurnState, 1);
            presenter->titleLabel->set_Text(S("before"));
            controller->state = 4;
            controller->Step();
            EXPECT_EQ(Text(presenter->titleLabel->get_Text()), endless ? "" : "Ford");
            presenter->titleLabel->set_Text(S("shown"));
            controller->Step();
            EXPECT_EQ(Text(presenter->titleLabel->get_Text()), "shown");
            EXPECT_EQ(controller->state, 4);
        }
    }
}
// A run scene loaded again while its party stands at a stop shows the stop's arrival again and spends no turn
// there: no hour passes and nothing is eaten until it departs. A run continued from its slot while it stayed
// comes back staying; one back from an interlude or an encounter taken on the arriving turn comes back
// arrived, its arrival showing until the arrival's end makes it stay.
TEST_F(RunControllerTest, ARunContinuedAtTheStopItStayedAtSpendsNoTurnThere)
{
    AddArrivalPresenter();
    for (const int32_t phase : {2, 1})
    {
        SCOPED_TRACE("run phase " + std::to_string(phase));
        Store::StoreIntB = 100;
        Store::StoreIntE = 100;
        Store::StoreIntC = 0;
        Store::Supply2 = 100;
        Store::TurnState = phase;
        controller->state = 0;
        Morrowcart::SceneController::ArrivalFlag = false;
        controller->Start();
        ASSERT_TRUE(Morrowcart::SceneController::ArrivalFlag);
        // Frames a few seconds apart, each long enough for a turn and its wait; halfway the arrival ends.
        for (int frame = 0; frame < 10; ++frame)
        {
            if (frame == 5)
                Store::TurnState = 2;
            Morrowcart::SceneController::GameTime += 10.0f;
            controller->Step();
        }
        EXPECT_EQ(controller->state, 4);
        EXPECT_EQ(Store::TurnState, 2);
        EXPECT_EQ(Store::StoreIntC, 0);
        EXPECT_EQ(Store::Supply2, 100);
        EXPECT_TRUE(PopupTexts().empty());
    }
}
} // namespace
