/*
 * Drives the wait panel through its cycle: choosing hours on the slider, waiting them out, and
 * showing the texts of an hour as popups. The fixture builds the panel on an inactive object, so a
 * test either opens it and runs frames or calls single methods by hand. The panel works on the
 * static GameStateStore, which the tests set before a call and read afterwards. During a wait a
 * step timer counts down from 4 for each hour, and an open popup holds it.
 */
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "game/flow/PartyStatusPanel.h"
#include "game/flow/SceneController.h"
#include "game/screens/EventPopup.h"
#include "game/screens/StopTexts.h"
#include "game/screens/WaitPanel.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/ScriptValues.h"
#include "game/state/TurnTexts.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/controls/UISlider.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/HourPanelFixture.h"
#include "support/LoaderPrefab.h"
#include "support/TestFont.h"

#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using Morrowcart::StopTexts::kWaitBlank;
using Morrowcart::StopTexts::kWaitMarker;
using Store = Morrowcart::GameStateStore;

// The wait panel (closed, woken by Open) with its slider, idle and waiting objects, labels, two action
// buttons (closed kit controls), an empty status panel and an event popup prefab with a kit button; the clips
// "Tick" and "Step", each at its own level. The hour is 10; the step timer falls by 0.075 a frame.
class WaitPanelTest : public HourPanelTest
{
protected:
    void SetUpPanel() override
    {
        Store::StoreIntC = 10;
        // The object stays inactive until Open, so the panel cannot wake before the references
        // below are in place.
        panel = NewObject("Wait", false)->AddComponent<Morrowcart::WaitPanel>();
        panel->hoursSlider = NewObject("Hours", false)->AddComponent<SpriteUI::UISlider>();
        panel->idleObjectA = NewObject("Idle A", false);
        panel->idleObjectB = NewObject("Idle B", false);
        panel->idleObjectC = NewObject("Idle C", false);
        // Active at first, unlike the idle objects, so Idle() is false until the panel has set its
        // own state.
        panel->waitingObject = NewObject("Waiting", true);
        api::TextAsset* font = NewTestFontAsset("Font");
        panel->statusLabel = NewTestLabel("Status", font);
        panel->supplyLabel = NewTestLabel("Food", font);
        panel->clockLabel = NewTestLabel("Clock", font);
        panel->timeOfDayLabel = NewTestLabel("Time of day", font);
        panel->statusPanel = NewObject("Party", false)->AddComponent<Morrowcart::PartyStatusPanel>();
        panel->waitButton = NewObject("Wait Button", false)->AddComponent<SpriteUI::UIButton>();
        panel->activityButton = NewObject("Activity Button", false)->AddComponent<SpriteUI::UIButton>();
        // A level of its own for each clip lets a played clip be told from the other.
        MakeLeveledClips(kClipNames, kTickLevel, clips);
        panel->tickClip = clips[0];
        panel->stepClip = clips[1];

        panel->popupPrefab = NewEventPopupPrefab();
    }

    static api::GameObject* NewObject(const char* name, bool active)
    {
        auto* gameObject = script_runtime::New<api::GameObject>();
        gameObject->ConstructWithName(S(name));
        gameObject->SetActive(active);
        return gameObject;
    }
    // The panel wakes and starts in the next frame.
    void Open()
    {
        panel->get_gameObject()->SetActive(true);
        RunFrames(1);
    }
    static std::string Status(int markers, int blanks)
    {
        std::string text(Morrowcart::StopTexts::kWaitWaiting);
        for (int i = 0; i < markers; ++i)
            text += kWaitMarker;
        for (int i = 0; i < blanks; ++i)
            text += kWaitBlank;
        return text;
    }
    std::string StatusShown() const { return Text(panel->statusLabel->get_Text()); }
    bool Idle() const
    {
        // All four objects have to agree, so a false result alone does not prove that a wait is
        // running: one object in the wrong state is enough.
        return panel->idleObjectA->get_activeSelf() && panel->idleObjectB->get_activeSelf() &&
               panel->idleObjectC->get_activeSelf() && !panel->waitingObject->get_activeSelf();
    }
    // The clips played in the frame just run.
    std::vector<std::string> TakePlayed() { return TakePlayedClips(kClipNames, kTickLevel); }
    // The event popups the panel has open.
    std::vector<Morrowcart::EventPopup*> OpenPopups() const
    {
        std::vector<Morrowcart::EventPopup*> open;
        // The search is not limited to this panel, so the owner check below picks out the popups
        // that belong to it.
        auto* found = static_cast<ScriptingArrayOf<Morrowcart::EventPopup*>*>(
            api::Object::FindObjectsOfType(api::SystemTypeOf<Morrowcart::EventPopup>()));
        for (uint64_t i = 0; i < found->length; ++i)
            if ((*found)[i]->ownerOther == panel)
                open.push_back((*found)[i]);
        return open;
    }

    static constexpr size_t kClipCount = 2;
    static constexpr const char* kClipNames[kClipCount] = {"Tick", "Step"};
    static constexpr float kTickLevel = 0.1f;
    api::AudioClip* clips[kClipCount] = {};
    Morrowcart::WaitPanel* panel = nullptr;
};

constexpr const char* kWaitNoKitManager = "cannot show its text: the scene has no UIManager";

TEST_F(WaitPanelTest, TheSliderWaitsOneHourAtItsStartAndTwelveAtItsEndAndTheActivityTakesTheHours)
{
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the labels log");
    reports.Ignore(kWaitNoKitManager, "the controls' scene has no kit manager");
    InstallLoaderPrefab();
    Open();
    EXPECT_TRUE(Idle());
    EXPECT_EQ(StatusShown(), Morrowcart::StopTexts::kWaitIdle);
    // The slider's range of 0 to 1 covers eleven steps beyond the first hour, so the hours are 1 +
    // round(value x 11). For 0.5 that is 5.5, rounded to the even 6, which makes 7 hours.
    for (const auto& [value, hours] :
         std::vector<std::pair<float, int32_t>>{{0.0f, 1}, {1.0f, 12}, {0.5f, 7}})
    {
        SCOPED_TRACE(value);
        panel->hoursSlider->set_Value(value);
        panel->BeginWait();
        EXPECT_EQ(panel->hoursLeft, hours);
        EXPECT_FALSE(Idle());
        EXPECT_FALSE(panel->hoursSlider->get_InputEnabled());
        EXPECT_FALSE(panel->waitButton->get_InputEnabled());
        // A full timer of 4 shows four markers and no blank.
        EXPECT_EQ(StatusShown(), Status(4, 0));
        panel->FinishWait();
        EXPECT_TRUE(Idle());
        EXPECT_TRUE(panel->activityButton->get_InputEnabled());

        // The activity gets the same hours even after FinishWait, so ending a wait this way must
        // not lose the chosen value.
        panel->StartActivity();
        EXPECT_EQ(Morrowcart::SceneController::ActivityHours, hours);
        EXPECT_EQ(Text(Morrowcart::SceneController::CurrentLevelName),
                  Morrowcart::StopTexts::kActivitySceneName);
        // Cleared so that the next pass cannot succeed on the name left by this one.
        Morrowcart::SceneController::CurrentLevelName = S("");
    }
    // The buttons step by an hour.
    panel->hoursSlider->set_Value(0.0f);
    // Each press moves the slider by 1/11: from one hour, two presses up lead to 3 and one down to
    // 2.
    panel->SliderUp();
    panel->SliderUp();
    EXPECT_EQ(Morrowcart::WaitPanel::HoursFor(panel->hoursSlider->get_Value()), 3);
    panel->SliderDown();
    EXPECT_EQ(Morrowcart::WaitPanel::HoursFor(panel->hoursSlider->get_Value()), 2);
}

TEST_F(WaitPanelTest, TheLabelsShowTheFoodTintedWhenGoneTheTwelveHourClockAndTheTimeOfDay)
{
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the labels log");
    const std::string lead(Morrowcart::StopTexts::kSupplyLead);
    Store::Supply2 = 7;
    panel->RefreshLabels();
    // The colour is written into the label as text, directly before the count, so the tint can be
    // checked by comparing strings.
    EXPECT_EQ(Text(panel->supplyLabel->get_Text()), lead + "RGBA(1, 1, 1, 1)7");
    Store::Supply2 = 0;
    panel->RefreshLabels();
    EXPECT_EQ(Text(panel->supplyLabel->get_Text()), lead + "RGBA(0.4941176, 0.2235294, 0.3215686, 1)0");

    using namespace Morrowcart::StopTexts;
    const std::string clock(kClockLead);
    struct Case
    {
        int32_t hour;
        std::string clock;
        std::string_view timeOfDay;
    };
    // The hours sit on both sides of each change in the day: 2 and 3, 6 and 7, 9 and 10, 14 and
    // 15, 17 and 18, 21 and 22. Hours 0 and 12 both read 12 and differ only in the half of the
    // day, while 14 reads 14 - 12 = 2.
    const Case cases[] = {{0, "12" + std::string(kFirstHalfOfDay), kNightText},
                          {2, "2" + std::string(kFirstHalfOfDay), kNightText},
                          {3, "3" + std::string(kFirstHalfOfDay), kTwilightText},
                          {6, "6" + std::string(kFirstHalfOfDay), kTwilightText},
                          {7, "7" + std::string(kFirstHalfOfDay), kDaytimeText},
                          {9, "9" + std::string(kFirstHalfOfDay), kDaytimeText},
                          {10, "10" + std::string(kFirstHalfOfDay), kMiddayText},
                          {12, "12" + std::string(kSecondHalfOfDay), kMiddayText},
                          {14, "2" + std::string(kSecondHalfOfDay), kMiddayText},
                          {15, "3" + std::string(kSecondHalfOfDay), kDaytimeText},
                          {17, "5" + std::string(kSecondHalfOfDay), kDaytimeText},
                          {18, "6" + std::string(kSecondHalfOfDay), kTwilightText},
                          {21, "9" + std::string(kSecondHalfOfDay), kTwilightText},
                          {22, "10" + std::string(kSecondHalfOfDay), kNightText},
                          {23, "11" + std::string(kSecondHalfOfDay), kNightText}};
    for (const Case& c : cases)
    {
        Store::StoreIntC = c.hour;
        panel->RefreshLabels();
        EXPECT_EQ(Text(panel->clockLabel->get_Text()), clock + c.clock) << c.hour;
        EXPECT_EQ(Text(panel->timeOfDayLabel->get_Text()), c.timeOfDay) << c.hour;
    }
    // Without the clock and time-of-day labels only the food is shown.
    panel->clockLabel = nullptr;
    panel->timeOfDayLabel = nullptr;
    Store::Supply2 = 3;
    panel->RefreshLabels();
    EXPECT_EQ(Text(panel->supplyLabel->get_Text()), lead + "RGBA(1, 1, 1, 1)3");
}

// The stop panel stays in view on the road, whose turns eat the food and move the clock: an idle panel shows
// them in the next frame, while a wait's hours keep the labels its steps wrote.
TEST_F(WaitPanelTest, AnIdlePanelsLabelsFollowTheFoodAndTheClockThatTheRoadChanges)
{
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the panel logs");
    reports.Ignore(kWaitNoKitManager, "the slider's scene has no kit manager");
    using namespace Morrowcart::StopTexts;
    Open();
    EXPECT_EQ(Text(panel->supplyLabel->get_Text()), std::string(kSupplyLead) + "RGBA(1, 1, 1, 1)100");
    EXPECT_EQ(Text(panel->clockLabel->get_Text()),
              std::string(kClockLead) + "10" + std::string(kFirstHalfOfDay));
    Store::Supply2 = 64;
    Store::StoreIntC = 15;
    // RefreshLabels is not called by hand here: the frame's own update has to bring the labels up
    // to date.
    RunFrames(1);
    EXPECT_EQ(Text(panel->supplyLabel->get_Text()), std::string(kSupplyLead) + "RGBA(1, 1, 1, 1)64");
    EXPECT_EQ(Text(panel->clockLabel->get_Text()),
              std::string(kClockLead) + "3" + std::string(kSecondHalfOfDay));
    EXPECT_EQ(Text(panel->timeOfDayLabel->get_Text()), kDaytimeText);

    panel->BeginWait();
    Store::Supply2 = 50;
    // One frame takes 0.075 off a timer of 4, so no hour step falls into it, and the label keeps
    // 64 although the store is already at 50.
    RunFrames(1);
    EXPECT_EQ(Text(panel->supplyLabel->get_Text()), std::string(kSupplyLead) + "RGBA(1, 1, 1, 1)64");
}

TEST_F(WaitPanelTest, TheSliderSnapsToItsHourOnlyAfterHoldingStillForFourFrames)
{
    ReportCapture reports;
    reports.Ignore(kWaitNoKitManager, "the slider's scene has no kit manager");
    // Awake is called by hand and no frame runs, so the SnapSlider calls below are the only ones
    // that count.
    panel->Awake();
    panel->hoursSlider->set_Value(0.3f);
    for (int frame = 1; frame <= 4; ++frame)
    {
        // A snap would move 0.3 to 3/11, since 0.3 x 11 = 3.3 rounds to 3, so an unchanged value
        // shows that none has happened yet.
        panel->SnapSlider();
        EXPECT_EQ(panel->hoursSlider->get_Value(), 0.3f) << frame;
    }
    // A move starts the count again.
    panel->hoursSlider->set_Value(0.5f);
    // After the move four more calls change nothing, and the fifth snaps. If the count had not
    // started again, the snap would have come inside this loop.
    for (int frame = 1; frame <= 4; ++frame)
        panel->SnapSlider();
    EXPECT_EQ(panel->hoursSlider->get_Value(), 0.5f);
    panel->SnapSlider();
    // 5.5 hours past the first rounds to even: the seventh hour.
    EXPECT_EQ(panel->hoursSlider->get_Value(), 6.0f / 11.0f);
    EXPECT_EQ(Text(panel->hoursSlider->get_Text()), "7" + std::string(Morrowcart::StopTexts::kHoursSuffix));
}

TEST_F(WaitPanelTest, AnHourPassesEveryFourThirdsOfTheTimerTickingAsItsMarkersEmpty)
{
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the saves' and the labels' lines");
    reports.Ignore(kWaitNoKitManager, "the controls' scene has no kit manager");
    Open();
    // One step past the first hour, so the wait lasts two hours.
    panel->hoursSlider->set_Value(1.0f / 11.0f);
    panel->BeginWait();
    ASSERT_EQ(panel->hoursLeft, 2);

    std::vector<int> hourFrames;
    std::vector<std::string> ticks;
    int idleFrame = -1;
    // Two hours take about 110 frames. The bound of 200 ends the loop if the panel never turns
    // idle; idleFrame then stays -1 and the comparison below fails.
    for (int frame = 1; frame < 200 && idleFrame < 0; ++frame)
    {
        const int32_t hour = Store::StoreIntC;
        RunFrames(1);
        if (Store::StoreIntC != hour)
            hourFrames.push_back(frame);
        // Collected in every frame, because the helper reports the clips of the frame just run.
        // The status text stored with a tick is the row that the tick belongs to.
        for (const std::string& clip : TakePlayed())
            if (clip == "Tick")
                ticks.push_back(Text(panel->lastStatusText));
            else
                EXPECT_EQ(clip, "Step") << frame;
        if (Idle())
            idleFrame = frame;
    }
    // 4 / 0.075: the timer reaches 0 in the 54th frame; the last hour finishes the wait.
    ASSERT_EQ(hourFrames.size(), 2u);
    EXPECT_NEAR(hourFrames[0], 55, 1);
    EXPECT_NEAR(hourFrames[1] - hourFrames[0], 55, 1);
    EXPECT_EQ(idleFrame, hourFrames[1]);
    EXPECT_EQ(Store::StoreIntC, 12);
    EXPECT_EQ(panel->hoursLeft, 0);
    EXPECT_EQ(StatusShown(), Morrowcart::StopTexts::kWaitIdle);
    // The wait has run the slider down from 1/11 to its start, so the panel is left at one hour.
    EXPECT_EQ(panel->hoursSlider->get_Value(), 0.0f);
    // The row is the timer's started units in markers and the rest of its four in blanks, each rounded up:
    // it ticks as soon as the timer leaves 4, and then each time a marker empties, in every hour.
    const std::vector<std::string> hour{Status(4, 1), Status(3, 2), Status(2, 3), Status(1, 4)};
    std::vector<std::string> expected = hour;
    // The second hour repeats the same four rows, which shows that the timer starts full again.
    expected.insert(expected.end(), hour.begin(), hour.end());
    EXPECT_EQ(ticks, expected);
}

TEST_F(WaitPanelTest, AnHoursTextsShowLastFirstEachUntilItsPopupClosesWhileTheTimerHolds)
{
    ReportCapture reports;
    reports.Ignore(kWaitNoKitManager, "the controls' scene has no kit manager");
    reports.Ignore("which is not a Oxlen engine type", "the game's test image has no mesh classes");
    reports.IgnoreMode(kReportScriptLog, "the saves', popups' and labels' lines");
    Open();
    // Twelve hours leave plenty for the two steps made by hand, so the wait does not end during
    // the test.
    panel->hoursSlider->set_Value(1.0f);
    panel->BeginWait();
    // An hour without texts goes straight on.
    panel->WaitStep();
    EXPECT_EQ(panel->messages->GetCount(), 0);
    RunFrames(1);
    EXPECT_LT(panel->stepTimer, 4.0f);

    // The last food eaten: the hour's text waits on the stack.
    Store::Supply2 = 1;
    // The step uses up the one unit left and stacks a single text: the end of the extra
    // consumption is not reported in the same hour.
    Store::ExtraConsumption = true;
    panel->WaitStep();
    ASSERT_EQ(panel->messages->GetCount(), 1);
    // Added last, so it has to be shown first: the panel takes its texts from the end of the
    // stack.
    panel->messages->Add(S("later"));
    RunFrames(1);
    std::vector<Morrowcart::EventPopup*> open = OpenPopups();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(MessageOf(open[0]), "later");
    EXPECT_TRUE(panel->popupOpen);
    // While a popup is open the timer must keep this exact value, and the second text must wait,
    // as only one popup is open at a time.
    const float timer = panel->stepTimer;
    RunFrames(5);
    EXPECT_EQ(panel->stepTimer, timer);
    EXPECT_EQ(OpenPopups().size(), 1u);

    open[0]->Close();
    // Closing clears popupOpen at once, without a frame in between; the frames that follow can
    // then show the next text.
    EXPECT_FALSE(panel->popupOpen);
    RunFrames(2);
    open = OpenPopups();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(MessageOf(open[0]), Morrowcart::TurnTexts::kSupply2Gone);
    open[0]->Close();
    RunFrames(2);
    EXPECT_TRUE(OpenPopups().empty());
    // With the last popup closed and the stack empty, the timer runs on from where it was held.
    EXPECT_LT(panel->stepTimer, timer);
}
} // namespace
