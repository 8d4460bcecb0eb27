/*
 * Runs a time-skip panel frame by frame and checks its countdown, clock, sounds, popups and food.
 * Open sets the hours and the kind and wakes the panel; from then on a countdown from 3 runs down,
 * an hour passes when it is used up, and after the last hour the panel closes itself. Messages
 * waiting in the panel hold the countdown back until their popups are closed. The hour, the food
 * and the pick live in GameStateStore, so tests set them there and read them back after an hour.
 */
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "game/flow/PartyStatusPanel.h"
#include "game/flow/SceneController.h"
#include "game/screens/EventPopup.h"
#include "game/screens/TimeSkipPanel.h"
#include "game/screens/TimeSkipTexts.h"
#include "game/state/CategoryEntry.h"
#include "game/state/MemberRecord.h"
#include "game/state/ScriptValues.h"
#include "game/state/TurnTexts.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/HandOffs.h"
#include "support/HourPanelFixture.h"
#include "support/TestFont.h"

#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using Store = Morrowcart::GameStateStore;

// A time-skip panel (made inactive, woken by Open) with its labels, an empty status display and an event
// popup prefab with a kit button; the clips "Start", "Tick" and "Hour", each at its own level. The countdown
// falls by 0.075 a frame.
class TimeSkipPanelTest : public HourPanelTest
{
protected:
    void SetUpPanel() override
    {
        auto* panelObject = script_runtime::New<api::GameObject>();
        panelObject->ConstructWithName(S("Time Skip"));
        panelObject->SetActive(false);
        // The object is already inactive when the panel is added, so the panel does not wake
        // before the labels, clips and popup prefab below are set.
        panel = panelObject->AddComponent<Morrowcart::TimeSkipPanel>();
        api::TextAsset* font = NewTestFontAsset("Font");
        panel->dotsText = NewTestLabel("Dots", font);
        panel->clockText = NewTestLabel("Clock", font);
        panel->foodText = NewTestLabel("Food", font);
        panel->statusDisplay = NewComponent<Morrowcart::PartyStatusPanel>("Status");
        MakeLeveledClips(kTimeSkipClipNames, kStartLevel, clips);
        panel->startClip = clips[0];
        panel->tickClip = clips[1];
        panel->hourClip = clips[2];
        panel->popupPrefab = NewEventPopupPrefab();
    }

    // The panel wakes for the hours and kind; its start runs in the next frame.
    void Open(int32_t hours, int32_t kind)
    {
        panel->hoursLeft = hours;
        panel->turnEventKind = kind;
        // Nothing goes through the scene controller's own opening here, so the flag is raised by
        // hand; the closing panel has to lower it again.
        Morrowcart::SceneController::TimeSkipOpen = true;
        // Waking comes last, after the hours and the kind, so that the panel starts with them.
        panel->get_gameObject()->SetActive(true);
    }
    static std::string Dots(int count)
    {
        std::string text(Morrowcart::TimeSkipTexts::kDotsBase);
        for (int i = 0; i < count; ++i)
            text += Morrowcart::TimeSkipTexts::kDot;
        return text;
    }
    // The clips played in the frame just run. (The prefab, a scene object, plays its open clip, which it has
    // none of.)
    std::vector<std::string> TakePlayed() { return TakePlayedClips(kTimeSkipClipNames, kStartLevel); }
    // The event popups the panel has open.
    std::vector<Morrowcart::EventPopup*> OpenPopups() const
    {
        std::vector<Morrowcart::EventPopup*> open;
        auto* found = static_cast<ScriptingArrayOf<Morrowcart::EventPopup*>*>(
            api::Object::FindObjectsOfType(api::SystemTypeOf<Morrowcart::EventPopup>()));
        // The popup prefab is an object in the scene too and may be among those found; comparing
        // the owner keeps it out of the result.
        for (uint64_t i = 0; i < found->length; ++i)
            if ((*found)[i]->ownerPanel == panel)
                open.push_back((*found)[i]);
        return open;
    }

    static constexpr size_t kTimeSkipClipCount = 3;
    static constexpr const char* kTimeSkipClipNames[kTimeSkipClipCount] = {"Start", "Tick", "Hour"};
    static constexpr float kStartLevel = 0.1f;
    api::AudioClip* clips[kTimeSkipClipCount] = {};
    Morrowcart::TimeSkipPanel* panel = nullptr;
};

TEST_F(TimeSkipPanelTest, HoursPassTwoSecondsApartTheLastAsTheDelayStartsAndThePanelClosesASecondLater)
{
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the saves' and the labels' lines");
    Store::StoreIntC = 10;
    Open(3, 1);
    RunFrames(1);
    EXPECT_EQ(TakePlayed(), (std::vector<std::string>{"Start"}));
    EXPECT_EQ(Text(panel->clockText->get_Text()), "10" + std::string(Morrowcart::TimeSkipTexts::kMorning));
    EXPECT_EQ(Text(panel->lastDotsText), Dots(3));

    // Each frame: the dots shown, the clips played, the hour; until the panel is gone.
    std::vector<int> hourFrames;
    std::vector<std::pair<int, std::string>> ticks;
    int closedFrame = -1;
    // About 144 frames are expected, three countdowns of 41 and a delay of 21. The bound of 400
    // ends the loop if the panel stays open, and closedFrame then fails its check at -1.
    for (int frame = 1; frame < 400 && closedFrame < 0; ++frame)
    {
        const int32_t hour = Store::StoreIntC;
        RunFrames(1);
        // This check has to come before the panel is read again: once it has closed, its fields
        // must not be used.
        if (!api::Object::op_Implicit(panel))
        {
            closedFrame = frame;
            break;
        }
        if (Store::StoreIntC != hour)
            hourFrames.push_back(frame);
        for (const std::string& clip : TakePlayed())
            if (clip == "Tick")
                ticks.emplace_back(frame, Text(panel->lastDotsText));
            else
                EXPECT_EQ(clip, "Hour") << frame;
    }
    // 40 frames (2 s) a countdown; the third hour as the delay starts, the close 20 frames (1 s) later.
    ASSERT_EQ(hourFrames.size(), 3u);
    // A countdown of 3 falling by 0.075 takes 40 frames, and the hour passes in the frame that
    // finds it used up. Repeated subtraction of 0.075 is not exact in a float, so the frame may
    // shift by one.
    EXPECT_NEAR(hourFrames[0], 41, 1);
    EXPECT_NEAR(hourFrames[1] - hourFrames[0], 41, 1);
    EXPECT_NEAR(hourFrames[2] - hourFrames[1], 41, 1);
    EXPECT_NEAR(closedFrame - hourFrames[2], 21, 1);
    EXPECT_FALSE(Morrowcart::SceneController::TimeSkipOpen);
    EXPECT_EQ(Store::StoreIntC, 13);
    // The ticks: 3 to 2 and 2 to 1 in every countdown, and 1 to 3 as the next one starts.
    std::vector<std::string> tickTexts;
    for (const auto& [frame, text] : ticks)
        tickTexts.push_back(text);
    // Two ticks in each of three countdowns and two restarts make eight. The third countdown has
    // no restart after it, so the list ends at one dot.
    EXPECT_EQ(tickTexts, (std::vector<std::string>{Dots(2), Dots(1), Dots(3), Dots(2), Dots(1), Dots(3),
                                                   Dots(2), Dots(1)}));
    // Saved with the hand-off every hour.
    EXPECT_EQ(HandOffs(reports), 3u);
}

TEST_F(TimeSkipPanelTest, TheDotsShowEachStartedUnitOfTheCountdownAndTheClockTwelveHours)
{
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the labels' lines");
    Open(5, 1);
    RunFrames(1);
    for (const auto& [countdown, dots] : std::vector<std::pair<float, int>>{{2.5f, 3}, {2.0f, 2}, {0.01f, 1}})
    {
        // The count is the countdown rounded up: 2.5 shows 3, and 2.0 shows 2. At 0.01 a dot still
        // shows because the dots are drawn before the countdown falls; a fall of 0.075 first would
        // leave none.
        panel->countdown = countdown;
        panel->Update();
        EXPECT_EQ(Text(panel->dotsText->get_Text()), Dots(dots)) << countdown;
    }
    reports.IgnoreMode(kReportScriptLog, "the save's lines");
    panel->countdown = 0.0f;
    panel->Update();
    EXPECT_EQ(Text(panel->dotsText->get_Text()), Dots(0));
    // The hours go from 5 to 4 at the countdown of 0, so none of the three updates before it
    // passed an hour.
    EXPECT_EQ(panel->hoursLeft, 4);

    for (const auto& [hour, shown] : std::vector<std::pair<int32_t, std::string>>{
             {0, "12 AM"}, {11, "11 AM"}, {12, "12 PM"}, {13, "1 PM"}, {23, "11 PM"}})
    {
        Store::StoreIntC = hour;
        // Hours 0 and 12 both show as 12, with the half of the day telling them apart; from 13 on,
        // 12 is taken off.
        panel->ShowClock();
        EXPECT_EQ(Text(panel->clockText->get_Text()), shown) << hour;
    }
}

TEST_F(TimeSkipPanelTest, MessagesShowLastFirstEachAfterThePreviousClosedWhileTheCountdownWaits)
{
    ReportCapture reports;
    reports.Ignore("cannot show its text: the scene has no UIManager",
                   "the controls' scene has no kit manager");
    reports.Ignore("which is not a Oxlen engine type", "the game's test image has no mesh classes");
    reports.IgnoreMode(kReportScriptLog, "the popups' and labels' lines");
    Open(2, 1);
    // The panel's start has to run before messages are added, so that they come on top of a panel
    // already counting.
    RunFrames(1);
    panel->pendingMessages->Add(S("first"));
    panel->pendingMessages->Add(S("second"));
    RunFrames(1);
    std::vector<Morrowcart::EventPopup*> open = OpenPopups();
    ASSERT_EQ(open.size(), 1u);
    // The message added last is taken first, and the other one stays in the list until this popup
    // has closed.
    EXPECT_EQ(MessageOf(open[0]), "second");
    EXPECT_TRUE(panel->popupOpen);
    const float countdown = panel->countdown;
    RunFrames(5);
    // An exact comparison is right here: with a popup open nothing is taken off the countdown, so
    // not even the last bit may differ.
    EXPECT_EQ(panel->countdown, countdown);
    EXPECT_EQ(OpenPopups().size(), 1u);

    open[0]->Close();
    // Closing the popup clears the flag on its owner at once; the next message follows in the
    // frames after it.
    EXPECT_FALSE(panel->popupOpen);
    RunFrames(2);
    open = OpenPopups();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(MessageOf(open[0]), "first");
    open[0]->Close();
    RunFrames(2);
    EXPECT_TRUE(OpenPopups().empty());
    // With no message left the same countdown goes on falling from where it stopped.
    EXPECT_LT(panel->countdown, countdown);
}

TEST_F(TimeSkipPanelTest, AnHourEatsAndShowsTheFoodUnlessTheHardyStockPickSoftensAKind3Hour)
{
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the saves' and labels' lines");
    // Two members at Status 0 eat one unit each, which is the fall from 100 to 98 in the cases
    // below.
    Store::MemberInSlot(0)->Status = 0;
    Store::MemberInSlot(1)->Status = 0;
    auto* hardy = script_runtime::New<Morrowcart::CategoryEntry>();
    hardy->category = 4;
    hardy->text = S(std::string(Morrowcart::TurnTexts::kKind3SofteningPick));
    auto* other = script_runtime::New<Morrowcart::CategoryEntry>();
    // The same category as the hardy pick but another text, so the case with it shows that the
    // text decides.
    other->category = 4;
    other->text = S("Lamp");
    struct Case
    {
        Morrowcart::CategoryEntry* pick;
        int32_t kind;
        int32_t foodLeft;
    };
    // The pick and the kind have to come together: the hardy pick in an hour of kind 1, or kind 3
    // with another pick or none, still costs 2 units.
    const Case cases[] = {{hardy, 3, 100}, {hardy, 1, 98}, {other, 3, 98}, {nullptr, 3, 98}};
    Open(5, 1);
    RunFrames(1);
    for (const Case& c : cases)
    {
        Store::Supply2 = 100;
        Store::Pick4 = c.pick;
        panel->turnEventKind = c.kind;
        // PassHour is called directly, so an hour passes without its countdown and no frame opens
        // popups in between.
        panel->PassHour();
        EXPECT_EQ(Store::Supply2, c.foodLeft) << c.kind;
        EXPECT_EQ(Text(panel->foodText->get_Text()), std::string(Morrowcart::TimeSkipTexts::kFoodLabel) +
                                                         "RGBA(1, 1, 1, 1)" + std::to_string(c.foodLeft));
        // Emptied after each case, so that messages from these hours do not build up before the
        // last check.
        panel->pendingMessages->Clear();
    }
    // The last food eaten: the empty-stock colour, and the message waits for its popup.
    Store::Pick4 = nullptr;
    // One unit for two eaters: the stock stops at 0 instead of going to -1.
    Store::Supply2 = 1;
    panel->PassHour();
    EXPECT_EQ(Text(panel->foodText->get_Text()), std::string(Morrowcart::TimeSkipTexts::kFoodLabel) +
                                                     "RGBA(0.4941176, 0.2235294, 0.3215686, 1)0");
    // Guards the index below, which would be -1 for an empty list. The new message is the last in
    // the list, which also makes it the first to be shown.
    ASSERT_GE(panel->pendingMessages->GetCount(), 1);
    EXPECT_EQ(Text((*panel->pendingMessages)[panel->pendingMessages->GetCount() - 1]),
              Morrowcart::TurnTexts::kSupply2Gone);
}
} // namespace
