/*
 * Checks the travel screen's setting off and stopping, its cycling status label, the score and
 * summary text, and where notices go. The fixture builds a closed screen with a run controller, a
 * loader prefab and a switcher holding one stop panel, and the tests call the screen's methods
 * directly instead of running frames. Time comes from the static scene clock, which a test moves
 * by hand before it calls Update. The party, supplies and flags live in the static store, so a
 * test writes them first and then reads labels, run state or computed text.
 */
#include "game/field/NamedToggleList.h"
#include "game/flow/PartyStatusPanel.h"
#include "game/flow/ProgressGoal.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/RunController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/NoticeLabel.h"
#include "game/screens/SceneLoader.h"
#include "game/screens/StopTexts.h"
#include "game/screens/TravelScreen.h"
#include "game/screens/TravelStatsText.h"
#include "game/screens/TravelTexts.h"
#include "game/state/GameStateStore.h"
#include "script_api/math/Color.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/LifecycleFixture.h"
#include "support/TestFont.h"

#include <gmock/gmock.h>

#include <string>
#include <string_view>
#include <vector>

namespace lifecycle_test
{
namespace
{

using ::testing::ElementsAre;

// A run controller instance, the travel screen on a closed object with its closed status label (a kit
// button), its stats text, a status display and a switcher over the stop panel "StopPanel"; a loader prefab
// for the fade; the scene clock the test's.
class TravelScreenTest : public lifecycle_test::LifecycleTest
{
protected:
    void SetUp() override
    {
        lifecycle_test::LifecycleTest::SetUp();
        Awaken();
        run = script_runtime::New<Morrowcart::RunController>();
        run->Construct();
        Morrowcart::RunController::instance = run;
        api::GameObject* loaderPrefab = NewObject("Loader");
        // The prefab is closed before the loader component is added, so the prefab itself does not
        // start fading. StopTravel leaves its own loader in ActiveLoader, and that is the one the
        // test inspects.
        loaderPrefab->SetActive(false);
        loaderPrefab->AddComponent<Morrowcart::SceneLoader>();
        Morrowcart::SceneController::LoaderPrefab = loaderPrefab;
        // The tests count from this clock value: a label started at 10.0 is next looked at when
        // the clock reads 10.1.
        Morrowcart::SceneController::GameTime = 10.0f;

        api::GameObject* screenObject = NewObject("Travel");
        screenObject->SetActive(false);
        screen = screenObject->AddComponent<Morrowcart::TravelScreen>();
        // Closed: hiding an awake kit control reports to the observer tag, which needs the tag manager.
        api::GameObject* statusObject = NewObject("Status");
        statusObject->SetActive(false);
        screen->statusLabel = statusObject->AddComponent<SpriteUI::UIButton>();
        screen->statsText = NewObject("Stats")->AddComponent<Morrowcart::TravelStatsText>();
        api::TextAsset* font = NewTestFontAsset("Font");
        screen->statsText->summaryText = NewTestLabel("Summary", font);
        screen->statusDisplay = NewObject("Status Display")->AddComponent<Morrowcart::PartyStatusPanel>();
        screen->practiceHiddenObject = NewObject("Practice A");
        screen->practiceHiddenObjectB = NewObject("Practice B");
        screen->runModeObject = NewObject("Run Mode");
        stopPanel = NewObject("StopPanel");
        api::GameObject* switcherObject = NewObject("Switcher");
        switcherObject->SetActive(false);
        screen->stopSwitcher = switcherObject->AddComponent<Morrowcart::ScreenSwitcher>();
        screen->stopSwitcher->entries = Morrowcart::NewArray<Morrowcart::PanelEntry*>(1);
        auto* entry = script_runtime::New<Morrowcart::PanelEntry>();
        entry->panelObject = stopPanel;
        (*screen->stopSwitcher->entries)[0] = entry;
        // The screen knows the stop panel only by name, so this text has to equal the name given
        // to the panel object above. The switcher's single entry holds that same object.
        screen->stopPanelName = S("StopPanel");
    }
    std::string Label() const { return Text(screen->statusLabel->get_Text()); }
    static std::string CycleText(size_t index)
    {
        return std::string(Morrowcart::TravelTexts::kLabelCycle[index]);
    }

    // Five members of the party at the distance travelled, none dead.
    static void PartyAt(int32_t distance)
    {
        // The distance sits in the store and applies to the whole party. A member's own distance
        // comes in only through a loss stamp.
        Morrowcart::GameStateStore::StoreIntB = distance;
        Morrowcart::GameStateStore::EnsureMembers();
        for (uint64_t slot = 0; slot < 5; ++slot)
            Morrowcart::GameStateStore::MemberInSlot(slot)->Status = Morrowcart::MemberRecord::kWell;
        // A stamp is the distance at which a member was lost, with -1 for none. Statuses and
        // stamps are written anew on each call, because the store is static and an earlier case
        // may have left a dead member behind.
        Morrowcart::GameStateStore::LossStamps = Morrowcart::NewArray<int32_t>(5);
        for (uint64_t slot = 0; slot < 5; ++slot)
            (*Morrowcart::GameStateStore::LossStamps)[slot] = -1;
    }
    // The run scene's toggle list with the entries (name, value, on).
    static Morrowcart::NamedToggleList*
    Toggles(std::initializer_list<std::tuple<const char*, float, bool>> entries)
    {
        // Callers drop the returned list, since the score code finds it in the scene by itself.
        // The value of an entry is a percentage that counts only while the entry is on.
        auto* toggles = NewObject("Toggles")->AddComponent<Morrowcart::NamedToggleList>();
        toggles->entries = Morrowcart::NewArray<Morrowcart::NamedToggleEntry*>(entries.size());
        size_t index = 0;
        for (const auto& [name, value, on] : entries)
        {
            auto* entry = script_runtime::New<Morrowcart::NamedToggleEntry>();
            entry->name = S(name);
            entry->value = value;
            entry->on = on;
            (*toggles->entries)[index++] = entry;
        }
        return toggles;
    }

    Morrowcart::RunController* run = nullptr;
    Morrowcart::TravelScreen* screen = nullptr;
    api::GameObject* stopPanel = nullptr;
};

TEST_F(TravelScreenTest, TheLabelCyclesStrictlyAfterItsIntervalOfTheSceneClockAndAForeignTextStartsItAgain)
{
    // The party needs some water to set off at all, which is why the supply is set along with the
    // interval.
    screen->labelInterval = 0.2f;
    Morrowcart::GameStateStore::Supply1 = 1.0f;
    screen->StartTravel();
    EXPECT_TRUE(run->moving);
    EXPECT_EQ(Label(), CycleText(2));
    std::vector<std::string> shown;
    // Starting at index 2 at 10.0, the label stays at 10.1 and 10.2 because the interval has to be
    // exceeded. It moves to 3 at 10.25. At 10.3 only 0.05 has passed since that change, and at
    // 10.5 it wraps to 0. The repeated 10.5 adds no time, so nothing moves until 10.8 gives index
    // 1.
    for (const float clock : {10.1f, 10.2f, 10.25f, 10.3f, 10.5f, 10.5f, 10.8f})
    {
        Morrowcart::SceneController::GameTime = clock;
        screen->Update();
        shown.push_back(Label());
    }
    EXPECT_THAT(shown, ElementsAre(CycleText(2), CycleText(2), CycleText(3), CycleText(3), CycleText(0),
                                   CycleText(0), CycleText(1)));
    // A text that is not in the cycle has no next entry, so the step at 11.1 goes to index 0 and
    // not to the one after the last shown.
    screen->statusLabel->set_Text(S("Somewhere else"));
    Morrowcart::SceneController::GameTime = 11.1f;
    screen->Update();
    EXPECT_EQ(Label(), CycleText(0));
    screen->StopLabelAnimation();
    EXPECT_EQ(Label(), Morrowcart::TravelTexts::kLabelResting);
    // Far more than the interval has passed by 12.0, so a label that is still resting proves the
    // animation was switched off and not merely waiting.
    Morrowcart::SceneController::GameTime = 12.0f;
    screen->Update();
    EXPECT_EQ(Label(), Morrowcart::TravelTexts::kLabelResting);
    // The screen's Start is not called in this test, and setting off by StartTravel leaves the run
    // flag alone.
    EXPECT_FALSE(Morrowcart::SceneController::RunActive);
}

// A party that cannot set off is told why (the notice goes to the run's messages while the travel view is
// not shown) and is not shown travelling.
TEST_F(TravelScreenTest, AGoThePartyCannotTakeQueuesItsReasonAndLeavesTheLabelResting)
{
    // The fixture leaves the list out, so a test that expects queued notices creates it first.
    run->messages = script_runtime::New<Morrowcart::RunController::TextStack>();
    screen->statusLabel->set_Text(S(std::string(Morrowcart::TravelTexts::kLabelResting)));
    const struct
    {
        float water;
        int32_t condition;
        std::string_view notice;
    } cases[] = {{0.0f, 100, Morrowcart::StopTexts::kNoWaterNotice},
                 {1.0f, 0, Morrowcart::StopTexts::kCannotGoNotice}};
    for (const auto& [water, condition, notice] : cases)
    {
        Morrowcart::GameStateStore::Supply1 = water;
        Morrowcart::GameStateStore::Condition = condition;
        screen->StartTravel();
        EXPECT_FALSE(run->moving) << notice;
        EXPECT_FALSE(screen->labelAnimating) << notice;
        EXPECT_EQ(Label(), Morrowcart::TravelTexts::kLabelResting) << notice;
        // Stops the test if nothing was queued, since the next check reads the first message. The
        // list is emptied at the end of the round so that the count starts from 0 again.
        ASSERT_EQ(run->get_PendingMessageCount(), 1) << notice;
        EXPECT_EQ(Text((*run->messages)[0]), notice);
        run->messages->Clear();
    }
}

TEST_F(TravelScreenTest, StartSetsTheRunActiveAndItsTimerAndStopFadesToTheStopPanelAndResetsTheNonStopGoal)
{
    Morrowcart::GameStateStore::RunMode = true;
    // A value the clock does not have, so the 10.0 read after Start can only have come from the
    // scene clock.
    run->set_LastTurnTime(-1.0f);
    screen->Start();
    EXPECT_TRUE(Morrowcart::SceneController::RunActive);
    EXPECT_EQ(run->get_LastTurnTime(), 10.0f);
    EXPECT_TRUE(screen->runModeObject->get_activeSelf());

    ReportCapture reports;
    reports.Ignore("cannot show its text: the scene has no UIManager",
                   "the status label's kit button is in a scene without a kit manager");
    auto* tracker = NewComponent<Morrowcart::ProgressTracker>("Progress");
    // The tracker must be the one StopTravel will find, or the count checked below would belong to
    // an object nobody updates. Its first entry is then turned into goal 13 with a count of 4, so
    // the reset to 0 is visible.
    ASSERT_EQ(Morrowcart::ProgressTracker::get_Instance(), tracker);
    (*tracker->entries)[0]->id = 13;
    (*tracker->entries)[0]->count = 4;
    // Puts the run in the middle of travelling with an exit asked for. StopTravel has to clear
    // both flags and end the label animation.
    run->moving = true;
    run->exitRequested = true;
    screen->StartLabelAnimation();
    screen->StopTravel();
    EXPECT_FALSE(run->moving);
    EXPECT_FALSE(run->exitRequested);
    EXPECT_FALSE(screen->labelAnimating);
    EXPECT_EQ(Label(), Morrowcart::TravelTexts::kLabelResting);
    // Stopping does not switch the panel itself. It hands the stop panel and its switcher to the
    // loader, which carries out the change as part of the fade.
    ASSERT_NE(Morrowcart::SceneController::ActiveLoader, nullptr);
    auto* loader = Morrowcart::SceneController::ActiveLoader->GetComponent<Morrowcart::SceneLoader>();
    EXPECT_EQ(loader->panelToShow, stopPanel);
    EXPECT_EQ(loader->panelSwitcher, screen->stopSwitcher);
    EXPECT_EQ((*tracker->entries)[0]->count, 0);

    // Outside the run mode the run-mode object hides; a scripted run hides the practice objects (and the
    // label).
    Morrowcart::GameStateStore::RunMode = false;
    Morrowcart::GameStateStore::ScriptedRun = true;
    // Start is called a second time on the same screen, so it has to hide objects that were
    // showing and not only leave hidden ones alone.
    screen->Start();
    EXPECT_FALSE(screen->runModeObject->get_activeSelf());
    EXPECT_FALSE(screen->practiceHiddenObject->get_activeSelf());
    EXPECT_FALSE(screen->practiceHiddenObjectB->get_activeSelf());
}

TEST_F(TravelScreenTest, TheScoreIsATenthOfEachMembersDistanceWithTheTogglesShareTheBonusAndThePenalties)
{
    struct Case
    {
        const char* what;
        int32_t penalties;
        int32_t deadMemberDistance;
        float toggle;
        bool bonusOn;
        int32_t score;
    };
    // Five members at 1000 give 5 * 100 = 500. Each penalty costs 5, so seven leave 465, and 200
    // would cost 1000, where the score stops at 0. A member dead at 205 adds 205 / 10 = 20 in
    // whole numbers, so 4 * 100 + 20 = 420. A toggle of 10 adds a tenth for 550, and one of -20
    // takes a fifth for 400.
    const Case cases[] = {
        {"plain", 0, -1, 0.0f, false, 500},
        {"seven penalties", 7, -1, 0.0f, false, 465},
        {"more penalties than points", 200, -1, 0.0f, false, 0},
        {"member 3 dead at 205", 0, 205, 0.0f, false, 420},
        {"a +10 toggle", 0, -1, 10.0f, false, 550},
        {"a -20 toggle", 0, -1, -20.0f, false, 400},
        {"the bonus flag with the bonus entry's 10", 0, -1, 0.0f, true, 550},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PartyAt(1000);
        Morrowcart::GameStateStore::SupplyFlagClears = c.penalties;
        // A negative distance means nobody died, and the member and stamp keep what PartyAt wrote.
        if (c.deadMemberDistance >= 0)
        {
            Morrowcart::GameStateStore::MemberInSlot(3)->Status = Morrowcart::MemberRecord::kDead;
            (*Morrowcart::GameStateStore::LossStamps)[3] = c.deadMemberDistance;
        }
        // The bonus entry is on in all cases, yet the plain case stays at 500, so only this flag
        // lets its 10 percent in and gives 550. "Hardy" has 30 but is off and must never show in a
        // score.
        Morrowcart::GameStateStore::OptionFlagC = c.bonusOn;
        // The bonus entry is on but counted only through the bonus flag.
        Toggles(
            {{"Stormy", c.toggle, c.toggle != 0.0f}, {"Rest bonus", 10.0f, true}, {"Hardy", 30.0f, false}});
        EXPECT_EQ(Morrowcart::TravelStatsText::ComputeScore(), c.score);
    }
}

TEST_F(TravelScreenTest, ThePeriodOfTheDayFollowsTheHour)
{
    // Each span is checked at its edges. The periods run A, B, C, D up to midday and back down
    // through C and B to A, so C covers 7 to 9 and again 15 to 17, and A returns at 22.
    const std::pair<int32_t, std::string_view> hours[] = {
        {0, Morrowcart::TravelTexts::kPeriodA},  {2, Morrowcart::TravelTexts::kPeriodA},
        {3, Morrowcart::TravelTexts::kPeriodB},  {6, Morrowcart::TravelTexts::kPeriodB},
        {7, Morrowcart::TravelTexts::kPeriodC},  {9, Morrowcart::TravelTexts::kPeriodC},
        {10, Morrowcart::TravelTexts::kPeriodD}, {14, Morrowcart::TravelTexts::kPeriodD},
        {15, Morrowcart::TravelTexts::kPeriodC}, {17, Morrowcart::TravelTexts::kPeriodC},
        {18, Morrowcart::TravelTexts::kPeriodB}, {21, Morrowcart::TravelTexts::kPeriodB},
        {22, Morrowcart::TravelTexts::kPeriodA},
    };
    for (const auto& [hour, period] : hours)
    {
        Morrowcart::GameStateStore::StoreIntC = hour;
        EXPECT_EQ(Text(Morrowcart::TravelStatsText::GetDayPeriodText()), period) << hour;
    }
}

TEST_F(TravelScreenTest, TheStatsShowTheSuppliesInTheirColoursTheDistancesAndInTheRunModeTheScore)
{
    PartyAt(1000);
    Morrowcart::GameStateStore::RunMode = true;
    // The distance left is this value less the distance travelled: 1250 - 1000 = 250.
    Morrowcart::GameStateStore::ScheduledAt = 1250;
    Morrowcart::GameStateStore::Supply1 = 2.5f;
    Morrowcart::GameStateStore::Supply2 = 0;
    Morrowcart::GameStateStore::StoreIntC = 12;
    // A list without entries keeps the score at the plain 500 for five members at 1000.
    Toggles({});
    screen->statsText->Refresh();
    const std::string black = Text(api::Color{0.0f, 0.0f, 0.0f, 1.0f}.ToString());
    // A supply of 0 is written in this colour and any left in black, which is why 2.5 is black and
    // 0 is not. Black is set again after each number so that the labels do not take on its colour.
    const std::string empty =
        Text(api::Color{126.0f / 255.0f, 57.0f / 255.0f, 82.0f / 255.0f, 1.0f}.ToString());
    EXPECT_EQ(Text(screen->statsText->summaryText->get_Text()),
              black + "2.5" + black + std::string(Morrowcart::TravelTexts::kFirstSupplyLabel) + empty + "0" +
                  black + std::string(Morrowcart::TravelTexts::kSecondSupplyLabel) +
                  std::string(Morrowcart::TravelTexts::kPeriodD) + "\n250" +
                  std::string(Morrowcart::TravelTexts::kDistanceLeftLabel) + "1000" +
                  std::string(Morrowcart::TravelTexts::kProgressLabel) + "\n500");
}

TEST_F(TravelScreenTest,
       ANoticeShowsOnTheNoticeLabelInPlaceOfTheLastWhileTheTravelScreenIsActiveElseItWaitsOnTheMessages)
{
    api::GameObject* prefab = NewObject("Notice");
    auto* label = prefab->AddComponent<Morrowcart::NoticeLabel>();
    label->label = NewTestLabel("Notice Text", NewTestFontAsset("Font"));
    // The text has to be a child of the prefab, so that a copy of the prefab brings along a text
    // of its own.
    label->label->get_transform()->set_parent(prefab->get_transform());
    Morrowcart::SceneController::NoticePrefab = prefab;
    run->messages = script_runtime::New<ScriptingList<ScriptingString*>>();
    // The run knows the screen, but its object is still closed, so the first notice goes on the
    // list and nothing is shown.
    run->travelView = screen;
    Morrowcart::SceneController::ShowNotice(S("Waiting"));
    EXPECT_EQ(run->messages->GetCount(), 1);
    EXPECT_FALSE(Morrowcart::SceneController::NoticeShown);

    screen->get_gameObject()->SetActive(true);
    Morrowcart::SceneController::ShowNotice(S("A wheel creaks"));
    // The count stays at 1: the new notice is shown directly without being queued, and showing it
    // does not take the waiting one off the list.
    EXPECT_EQ(run->messages->GetCount(), 1);
    EXPECT_TRUE(Morrowcart::SceneController::NoticeShown);
    std::vector<std::string> shown;
    auto* labels = static_cast<ScriptingArrayOf<Morrowcart::NoticeLabel*>*>(
        api::Object::FindObjectsOfType(api::SystemTypeOf<Morrowcart::NoticeLabel>()));
    for (uint64_t i = 0; i < labels->length; ++i)
        shown.push_back(Text((*labels)[i]->label->get_Text()));
    // The search also finds the prefab, which is open and has an empty text, hence the "". The
    // order in which objects are found is not part of the check.
    EXPECT_THAT(shown, ::testing::UnorderedElementsAre("", "A wheel creaks"));

    // A second notice takes the place of the first: the two texts never lie over each other.
    Morrowcart::SceneController::ShowNotice(S("The axle holds"));
    shown.clear();
    labels = static_cast<ScriptingArrayOf<Morrowcart::NoticeLabel*>*>(
        api::Object::FindObjectsOfType(api::SystemTypeOf<Morrowcart::NoticeLabel>()));
    for (uint64_t i = 0; i < labels->length; ++i)
        shown.push_back(Text((*labels)[i]->label->get_Text()));
    // Still two labels and not three, so the earlier notice no longer has a label of its own.
    EXPECT_THAT(shown, ::testing::UnorderedElementsAre("", "The axle holds"));
}
} // namespace
} // namespace lifecycle_test
