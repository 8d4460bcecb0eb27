/*
 * Checks the stop's medkit panel, travel controls, pace panel and party portraits against the
 * static game state. Each fixture builds its panel by hand on a closed object, assigns the fields
 * the panel needs and leaves the test to write the store, call a panel method and read back
 * labels, buttons, panels and records. The medkit, controls and pace tests call methods such as
 * Start, Update and OnEnable directly, while the portraits are opened and driven by frames. The
 * store and the controllers hold their state in statics, so a derived SetUp runs the base one
 * before it sets its own values, and tables of cases reset what the last case changed.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/PartyStatusPanel.h"
#include "game/flow/RunController.h"
#include "game/flow/RunTexts.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/StopTexts.h"
#include "game/screens/TravelPanels.h"
#include "game/services/PlatformServices.h"
#include "game/services/StubPlatformService.h"
#include "game/state/CategoryEntry.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/controls/UIRadioButton.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/HandOffs.h"
#include "support/LoaderPrefab.h"
#include "support/ServicesFixture.h"
#include "support/SetupScreenSprites.h"
#include "support/TestFont.h"

#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using Morrowcart::MemberRecord;
using Store = Morrowcart::GameStateStore;

// The stop's party and travel panels over a party of five ("A" to "E"), the stub platform service for the
// saves and the test font for the labels.
class TravelPanelsTest : public ServicesTest
{
protected:
    // The empty callback adds nothing to the script image; these tests use only what the base
    // fixture provides.
    TravelPanelsTest() : ServicesTest([](script_runtime::ImageBuilder&) {}) {}

    void SetUp() override
    {
        // The base fixture comes first because everything below it already creates script objects
        // or writes static state.
        ServicesTest::SetUp();
        Morrowcart::SceneController::InitializeStatics();
        Morrowcart::RunController::InitializeStatics();
        Morrowcart::PlatformServices::service =
            Morrowcart::AsPlatformService(script_runtime::New<Morrowcart::StubPlatformService>());
        font = NewTestFontAsset("Font");
        // The member list has to exist before the loop looks members up by slot. Names follow the
        // slot: slot 0 becomes "A", slot 3 "D" and slot 4 "E", which lets a test tell from a
        // button's text which member it shows.
        Store::EnsureMembers();
        for (uint64_t slot = 0; slot < 5; ++slot)
            Store::MemberInSlot(slot)->Name = S(std::string(1, static_cast<char>('A' + slot)));
    }

    // The active state is set before the object is returned, so with active false a caller's
    // AddComponent lands on an object that is already closed. The panels built this way run
    // nothing on their own until a test calls them or opens the object.
    static api::GameObject* NewObject(const char* name, bool active = true)
    {
        auto* gameObject = script_runtime::New<api::GameObject>();
        gameObject->ConstructWithName(S(name));
        gameObject->SetActive(active);
        return gameObject;
    }
    // A kit control on a closed object: hiding an awake kit control reports to the observer tag.
    template <typename Control> static Control* ClosedControl(const char* name)
    {
        return NewObject(name, false)->AddComponent<Control>();
    }
    // A closed switcher over the panels, its current panel the first.
    static Morrowcart::ScreenSwitcher* Switcher(const std::vector<api::GameObject*>& panels)
    {
        // The list must not be empty, since the first panel is read without a check. The current
        // panel is assigned directly and not through ShowPanel, so building a switcher leaves the
        // panels' own active states as the caller made them.
        auto* switcher = NewObject("Switcher", false)->AddComponent<Morrowcart::ScreenSwitcher>();
        switcher->entries = Morrowcart::NewArray<Morrowcart::PanelEntry*>(panels.size());
        for (size_t i = 0; i < panels.size(); ++i)
        {
            auto* entry = script_runtime::New<Morrowcart::PanelEntry>();
            entry->panelObject = panels[i];
            (*switcher->entries)[i] = entry;
        }
        switcher->currentPanel = panels[0];
        return switcher;
    }

    api::TextAsset* font = nullptr;
};

// The report raised when a control's text changes in a scene without a kit manager. The medkit
// tests that refresh the buttons ignore it, because it comes from the bare test scene and not from
// the panel.
constexpr const char* kPanelNoKitManager = "cannot show its text: the scene has no UIManager";

// The medkit panel with its count line, an empty status panel and five member buttons.
class MedkitPanelTest : public TravelPanelsTest
{
protected:
    void SetUp() override
    {
        TravelPanelsTest::SetUp();
        panel = NewObject("Medkits", false)->AddComponent<Morrowcart::MedkitPanel>();
        // Called by hand before the fields below are assigned, so nothing it sets can replace the
        // test's label, status panel and buttons.
        panel->Construct();
        panel->countText = NewTestLabel("Count", font);
        panel->statusPanel = NewObject("Status", false)->AddComponent<Morrowcart::PartyStatusPanel>();
        // The index of a button is the slot of its member: button 1 stands for slot 1, and
        // UseOnMember1 acts on that same member. The array has to keep five entries in slot order
        // for the expected lists below to hold.
        panel->memberButtons = Morrowcart::NewArray<SpriteUI::SpriteControlBase*>(5);
        for (uint64_t i = 0; i < 5; ++i)
            (*panel->memberButtons)[i] = ClosedControl<SpriteUI::UIButton>("Member");
    }
    // Reads the buttons in slot order, so position 3 of the result tells whether the member in
    // slot 3 can be given a kit.
    std::vector<bool> Enabled() const
    {
        std::vector<bool> enabled;
        for (uint64_t i = 0; i < 5; ++i)
            enabled.push_back((*panel->memberButtons)[i]->get_InputEnabled());
        return enabled;
    }

    Morrowcart::MedkitPanel* panel = nullptr;
};

TEST_F(MedkitPanelTest, AButtonTakesAKitOnlyForALivingMemberBelowFullHealthWhileKitsAreLeft)
{
    ReportCapture reports;
    reports.Ignore(kPanelNoKitManager, "the buttons' scene has no kit manager");
    Store::Supply3 = 2;
    // Slot 1 is hurt and well, so its button is on. Slot 2 has the same health but is dead, so its
    // button is off. Slot 3 is down with 10 health and still counts as living. Slots 0 and 4 keep
    // their starting health and stay off, which gives off, on, off, on, off.
    Store::MemberInSlot(1)->Health = 60;
    Store::MemberInSlot(2)->Health = 60;
    Store::MemberInSlot(2)->Status = MemberRecord::kDead;
    Store::MemberInSlot(3)->Health = 10;
    Store::MemberInSlot(3)->Status = MemberRecord::kDown;
    panel->Refresh();
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, true, false, true, false}));
    EXPECT_EQ(Text((*panel->memberButtons)[3]->get_Text()), "D");
    // The count text is built from lead, number, join and tail. The tail appears only while kits
    // are left, as the second half of the test shows with a count of 0.
    EXPECT_EQ(Text(panel->countText->get_Text()), std::string(Morrowcart::StopTexts::kMedkitLead) + "2" +
                                                      std::string(Morrowcart::StopTexts::kMedkitJoin) +
                                                      std::string(Morrowcart::StopTexts::kMedkitTail));

    // Members 1 and 3 are still hurt here, so only the missing kits can turn their buttons off.
    Store::Supply3 = 0;
    panel->Refresh();
    EXPECT_EQ(Enabled(), (std::vector<bool>(5, false)));
    EXPECT_EQ(Text(panel->countText->get_Text()), std::string(Morrowcart::StopTexts::kMedkitLead) + "0" +
                                                      std::string(Morrowcart::StopTexts::kMedkitJoin));
}

TEST_F(MedkitPanelTest, AKitOnALostMemberSelectsItForTheKind14RecordWithoutHealing)
{
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the end's save logs");
    // The loader prefab is put in place before the kit is used, because using it on a lost member
    // leads into the end and its save, not just into a refresh of the panel.
    InstallLoaderPrefab();
    MemberRecord* lost = Store::MemberInSlot(2);
    lost->Health = 10;
    lost->Status = MemberRecord::kDown;
    Store::Supply3 = 3;
    // The kit is spent (3 becomes 2) though the member's health stays at 10. What the use leaves
    // behind is the selected member and an outcome record of kind 14, which takes the place of the
    // healing.
    panel->UseOnMember2();
    EXPECT_EQ(Store::Supply3, 2);
    EXPECT_EQ(lost->Health, 10);
    EXPECT_EQ(Morrowcart::SceneController::SelectedMember, lost);
    // An assertion that stops the test, because the next line reads through the pointer.
    ASSERT_NE(Store::OutcomeRecord, nullptr);
    EXPECT_EQ(Store::OutcomeRecord->Kind, 14);
}

TEST_F(MedkitPanelTest, AKitHealsBy30TiresBy30AndAdvancesAchievement12)
{
    ReportCapture reports;
    reports.Ignore(std::string(Morrowcart::SceneTexts::kGuardAdvance) + "12",
                   "the life-cycle object has no achievement registry: the advance logs its key");
    reports.Ignore(kPanelNoKitManager, "the buttons' scene has no kit manager");
    // The life-cycle object stays closed and its static instance is set by hand. It has no
    // achievement registry, so the advance can be seen only through the report it logs.
    auto* lifecycleObject = NewObject("App", false);
    Morrowcart::AppLifecycle::Instance = lifecycleObject->AddComponent<Morrowcart::AppLifecycle>();
    MemberRecord* member = Store::MemberInSlot(1);
    // Both meters start far enough from their ends that the full step of 30 shows: health goes
    // from 50 to 80 and the second meter from 80 down to 50.
    member->Health = 50;
    member->SecondMeter = 80;
    Store::Supply3 = 1;
    panel->UseOnMember1();
    // Cleared right after the call and before the checks, so the static does not go on pointing at
    // this test's object.
    Morrowcart::AppLifecycle::Instance = nullptr;
    EXPECT_EQ(member->Health, 80);
    EXPECT_EQ(member->SecondMeter, 50);
    EXPECT_EQ(Store::Supply3, 0);
    // Healing a member who is not down leaves no outcome record, in contrast to the lost member in
    // the test above.
    EXPECT_EQ(Store::OutcomeRecord, nullptr);
    // The panel refreshed: no kit is left.
    EXPECT_EQ(Enabled(), (std::vector<bool>(5, false)));
    // Ignoring a report keeps it from failing the test but leaves it in the list, so the advance
    // can be looked up here by its lead text followed by the key 12.
    bool advanced = false;
    for (const ReportCapture::Report& report : reports.Reports())
        advanced =
            advanced || report.text.starts_with(std::string(Morrowcart::SceneTexts::kGuardAdvance) + "12");
    EXPECT_TRUE(advanced);
}

// A turn's event takes kits and hurts a member while the panel stays up: the next frame shows the store's
// count and buttons, and a button tapped before that frame spends no kit the store no longer has. While the
// party stays at a stop, whose panel holds the buttons out of reach, only the count follows.
TEST_F(MedkitPanelTest, TheCountAndButtonsFollowTheStoreAfterATurnAndAStaleButtonSpendsNothing)
{
    ReportCapture reports;
    reports.Ignore(kPanelNoKitManager, "the buttons' scene has no kit manager");
    Store::Supply3 = 2;
    Store::MemberInSlot(1)->Health = 60;
    // Start fills the label and buttons from the store. With 2 kits and only slot 1 hurt, a single
    // button is on.
    panel->Start();
    ASSERT_EQ(Enabled(), (std::vector<bool>{false, true, false, false, false}));

    // The store changes without any word to the panel. Update has to notice it by itself, both the
    // count going from 2 to 1 and the newly hurt member in slot 3.
    Store::Supply3 = 1;
    Store::MemberInSlot(3)->Health = 70;
    panel->Update();
    EXPECT_EQ(Text(panel->countText->get_Text()), std::string(Morrowcart::StopTexts::kMedkitLead) + "1" +
                                                      std::string(Morrowcart::StopTexts::kMedkitJoin) +
                                                      std::string(Morrowcart::StopTexts::kMedkitTail));
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, true, false, true, false}));

    // No Update runs between this line and the tap, so button 1 is still on from the last frame.
    // The use has to look at the store's count itself: it must neither push the count below 0 nor
    // raise the health from 60, and it refreshes the panel at once.
    Store::Supply3 = 0;
    panel->UseOnMember1();
    EXPECT_EQ(Store::Supply3, 0);
    EXPECT_EQ(Store::MemberInSlot(1)->Health, 60);
    EXPECT_EQ(Enabled(), (std::vector<bool>(5, false)));
    EXPECT_EQ(Text(panel->countText->get_Text()), std::string(Morrowcart::StopTexts::kMedkitLead) + "0" +
                                                      std::string(Morrowcart::StopTexts::kMedkitJoin));

    // Turn state 2 has the party staying at a stop. The count moves to 3, but the buttons stay off
    // although kits and hurt members are there again.
    Store::TurnState = 2;
    Store::Supply3 = 3;
    panel->Update();
    EXPECT_EQ(Text(panel->countText->get_Text()), std::string(Morrowcart::StopTexts::kMedkitLead) + "3" +
                                                      std::string(Morrowcart::StopTexts::kMedkitJoin) +
                                                      std::string(Morrowcart::StopTexts::kMedkitTail));
    EXPECT_EQ(Enabled(), (std::vector<bool>(5, false)));
    // Once the state is 4 the next Update brings back the buttons of slots 1 and 3, whose members
    // are still at 60 and 70. The stay held the buttons back only for as long as it lasted.
    Store::TurnState = 4;
    panel->Update();
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, true, false, true, false}));
}

// The travel controls with a closed menu, travel, stop and return panel under two switchers, the stop button,
// its label, the confirm popup and the endless-only object; a run controller instance (not started) whose
// messages take the notices.
class TravelControlsTest : public TravelPanelsTest
{
protected:
    void SetUp() override
    {
        TravelPanelsTest::SetUp();
        run = script_runtime::New<Morrowcart::RunController>();
        run->Construct();
        // The message list is created here because the run controller is not started. Notices
        // raised by the controls are put on this list, where Notices reads them.
        run->messages = script_runtime::New<Morrowcart::RunController::TextStack>();
        Morrowcart::RunController::instance = run;
        controls = NewObject("Controls", false)->AddComponent<Morrowcart::TravelControls>();
        controls->menuPanel = NewObject("Menu", false);
        // The switcher starts on the other menu panel, so finding menuPanel as the current one
        // later proves that Go switched to it.
        controls->menuSwitcher = Switcher({NewObject("Travel Menu"), controls->menuPanel});
        controls->travelPanel = NewObject("Travel");
        controls->stopPanel = NewObject("Stop");
        controls->returnPanel = NewObject("Return");
        controls->switcher = Switcher({controls->travelPanel, controls->stopPanel, controls->returnPanel});
        controls->stopButton = NewObject("Stop Button");
        controls->stopLabel = NewTestLabel("Stop Label", font);
        // A marker text: a label that still reads "before" was not touched by the call under test.
        controls->stopLabel->set_Text(S("before"));
        controls->confirmPopup = NewObject("Confirm", false);
        controls->endlessOnly = NewObject("Endless");
        // Defaults of a party that can travel: 500 travelled, 40 since the last entry, water 10, a
        // whole cart and the three supply flags set. The Go test spoils one of these conditions at
        // a time.
        Store::StoreIntB = 500;
        Store::StoreIntE = 40;
        Store::Supply1 = 10.0f;
        Store::Condition = 100;
        Store::Supply5Flag = Store::Supply6Flag = Store::Supply7Flag = true;
    }
    std::string Label() const { return Text(controls->stopLabel->get_Text()); }
    // Reading also empties the list, so each call returns just the notices since the previous one
    // and a case in a loop does not see those of the case before it. A second call in a row gives
    // an empty result.
    std::vector<std::string> Notices() const
    {
        std::vector<std::string> notices;
        for (int32_t i = 0; i < run->messages->GetCount(); ++i)
            notices.push_back(Text((*run->messages)[i]));
        run->messages->Clear();
        return notices;
    }

    Morrowcart::RunController* run = nullptr;
    Morrowcart::TravelControls* controls = nullptr;
};

TEST_F(TravelControlsTest, TheStopIsOfferedAtAnEntryAwayFromTheStartAndItsPanelOpensAfterTheArrival)
{
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the offer logs its choice");
    enum class Shown
    {
        Travel,
        Stop
    };
    struct Case
    {
        const char* what;
        bool arrival;
        bool entered;
        int32_t sinceEntry;
        int32_t phase;
        int32_t distance;
        // Where a case expects the panel to change, it starts from the other one, so a call that
        // did nothing would fail. The cases that expect no change start on the panel they end on
        // and keep the "before" label.
        Shown before;
        bool buttonAfter;
        Shown after;
        std::string label;
    };
    const std::string stop(Morrowcart::StopTexts::kStopLabel);
    const std::string travel(Morrowcart::StopTexts::kTravelLabel);
    // The stop is offered only in the row with the arrival and the entered flag both set at a
    // distance of 500. The same two flags at distance 0 lead to the travel panel instead, so the
    // start wins over the arrival. Not yet entered, standing at an entry (0 since it) and leaving
    // one (phase 4) change nothing, while phase 0 with 40 since the entry counts as the road and
    // puts the travel panel and label back.
    const Case cases[] = {
        {"entered from the arrival", true, true, 40, 2, 500, Shown::Travel, true, Shown::Stop, stop},
        {"arrived, not entered yet", true, false, 40, 1, 500, Shown::Travel, false, Shown::Travel, "before"},
        {"standing at an entry", false, false, 0, 0, 500, Shown::Stop, false, Shown::Stop, "before"},
        {"leaving an entry", false, false, 40, 4, 500, Shown::Travel, false, Shown::Travel, "before"},
        {"at the start", true, true, 0, 1, 0, Shown::Stop, false, Shown::Travel, travel},
        {"on the road", false, false, 40, 0, 500, Shown::Stop, false, Shown::Travel, travel},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Morrowcart::SceneController::ArrivalFlag = c.arrival;
        Morrowcart::SceneController::StopEntered = c.entered;
        Store::StoreIntE = c.sinceEntry;
        Store::TurnState = c.phase;
        Store::StoreIntB = c.distance;
        // The same controls serve all the cases, so button, label and panel are put back before
        // each call.
        controls->stopButton->SetActive(false);
        controls->stopLabel->set_Text(S("before"));
        controls->switcher->ShowPanel(c.before == Shown::Stop ? controls->stopPanel : controls->travelPanel);
        // Called by hand, since the controls sit on a closed object that is not opened.
        controls->OnEnable();
        EXPECT_EQ(controls->stopButton->get_activeSelf(), c.buttonAfter);
        EXPECT_EQ(controls->switcher->currentPanel,
                  c.after == Shown::Stop ? controls->stopPanel : controls->travelPanel);
        EXPECT_EQ(Label(), c.label);
        // Offering the stop uses up the entered flag. In the first case the flag was set before
        // the call, so it must be cleared by the time the button shows, or the next enable would
        // offer the same stop again.
        EXPECT_FALSE(Morrowcart::SceneController::StopEntered && c.buttonAfter);
    }
}

TEST_F(TravelControlsTest, TheEndlessOnlyObjectHidesOutsideTheEndlessModeEvenWithoutARun)
{
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the offer logs its choice");
    Store::RunMode = true;
    controls->OnEnable();
    EXPECT_TRUE(controls->endlessOnly->get_activeSelf());
    Store::RunMode = false;
    // With no run controller the offer is skipped, which the untouched label shows, but the
    // endless-only object is still hidden. That step must therefore not depend on the run.
    Morrowcart::RunController::instance = nullptr;
    controls->stopLabel->set_Text(S("before"));
    controls->OnEnable();
    EXPECT_FALSE(controls->endlessOnly->get_activeSelf());
    EXPECT_EQ(Label(), "before");
}

TEST_F(TravelControlsTest, GoAsksToConfirmOnlyWhenThePartyCanTravelAndLeadsToTheMenuWithoutAStop)
{
    struct Case
    {
        const char* what;
        float water;
        bool travelKey;
        int32_t condition;
        bool halted;
        bool confirm;
        std::vector<std::string> notices;
    };
    const std::string first(Morrowcart::StopTexts::kNoWaterNotice);
    const std::string second(Morrowcart::StopTexts::kCannotGoNotice);
    // Missing water gives its own notice, and the travel key as pick 1 makes up for it. A
    // condition of 0 or a cleared supply flag 6 gives the general notice. A refused Go queues
    // exactly one notice and leaves the popup closed, and an accepted one queues none.
    const Case cases[] = {
        {"ready", 10.0f, false, 100, false, true, {}},
        {"no water", 0.0f, false, 100, false, false, {first}},
        {"no water but the travel key", 0.0f, true, 100, false, true, {}},
        {"a broken cart", 10.0f, false, 0, false, false, {second}},
        {"halted", 10.0f, false, 100, true, false, {second}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Store::Supply1 = c.water;
        // The pick is cleared in each round, so the travel key of the third case does not carry
        // over into the ones after it.
        Store::Pick1 = nullptr;
        if (c.travelKey)
        {
            Store::Pick1 = script_runtime::New<Morrowcart::CategoryEntry>();
            Store::Pick1->category = 1;
            Store::Pick1->text = S(std::string(Morrowcart::RunTexts::kTravelKey));
        }
        Store::Condition = c.condition;
        Store::Supply6Flag = !c.halted;
        controls->confirmPopup->SetActive(false);
        controls->Go();
        EXPECT_EQ(controls->confirmPopup->get_activeSelf(), c.confirm);
        EXPECT_EQ(Notices(), c.notices);
    }

    // With the stop button hidden there is no stop to leave, so Go switches to the menu panel and
    // asks nothing. The store still holds the halted case here, and that does not keep the menu
    // from opening.
    controls->confirmPopup->SetActive(false);
    controls->stopButton->SetActive(false);
    controls->Go();
    EXPECT_EQ(controls->menuSwitcher->currentPanel, controls->menuPanel);
    EXPECT_FALSE(controls->confirmPopup->get_activeSelf());
}

TEST_F(TravelControlsTest, StopClosesTheConfirmClearsTheArrivalAndShowsTheReturnPanel)
{
    // The popup is opened first so that closing it can be seen. Stop has to clear the arrival flag
    // as well, since OnEnable reads it when it decides whether to offer the stop.
    controls->confirmPopup->SetActive(true);
    Morrowcart::SceneController::ArrivalFlag = true;
    controls->Stop();
    EXPECT_FALSE(controls->confirmPopup->get_activeSelf());
    EXPECT_FALSE(Morrowcart::SceneController::ArrivalFlag);
    EXPECT_EQ(controls->switcher->currentPanel, controls->returnPanel);
    controls->confirmPopup->SetActive(true);
    controls->CloseConfirm();
    EXPECT_FALSE(controls->confirmPopup->get_activeSelf());

    // OpenMainPanel is static and reaches the panel through the scene controller's instance, so
    // the instance and its panel are set before the call.
    auto* scene = script_runtime::New<Morrowcart::SceneController>();
    scene->menuPanel1 = NewObject("Main", false);
    Morrowcart::SceneController::Instance = scene;
    Morrowcart::TravelControls::OpenMainPanel();
    EXPECT_TRUE(scene->menuPanel1->get_activeSelf());
}

// The pace panel's three radio buttons (closed kit controls of one group) and its label.
class PacePanelTest : public TravelPanelsTest
{
protected:
    void SetUp() override
    {
        TravelPanelsTest::SetUp();
        panel = NewObject("Pace", false)->AddComponent<Morrowcart::PacePanel>();
        // The index of a button is the pace it stands for: a stored pace of 1 checks the second
        // button.
        panel->paceButtons = Morrowcart::NewArray<SpriteUI::UIRadioButton*>(3);
        for (uint64_t i = 0; i < 3; ++i)
            (*panel->paceButtons)[i] = ClosedControl<SpriteUI::UIRadioButton>("Pace");
        panel->paceLabel = NewTestLabel("Distances", font);
    }
    std::vector<bool> Checked() const
    {
        std::vector<bool> checked;
        for (uint64_t i = 0; i < 3; ++i)
            checked.push_back((*panel->paceButtons)[i]->value);
        return checked;
    }

    Morrowcart::PacePanel* panel = nullptr;
};

TEST_F(PacePanelTest, TheStoredPaceChecksItsButtonAndTheLabelGivesEachPacesDayDistanceAtTheStage)
{
    // Stage 2 adds 2 * 4 = 8 to each distance, so the 32, 47 and 62 in the label are 24, 39 and 54
    // before the stage. The label lists all three whichever pace is stored.
    Store::StageIndex = 2;
    for (const auto& [pace, checked] : std::vector<std::pair<int32_t, std::vector<bool>>>{
             {1, {false, true, false}}, {3, {false, false, false}}})
    {
        SCOPED_TRACE(pace);
        // All buttons are cleared before each start, so the check from pace 1 cannot pass on to
        // pace 3. That pace has no button among the three, and the start must leave them all
        // unchecked without reading past the array.
        for (uint64_t i = 0; i < 3; ++i)
            (*panel->paceButtons)[i]->value = false;
        Store::TravelLevel = pace;
        panel->Start();
        EXPECT_EQ(Checked(), checked);
    }
    // Stage 2 adds twice its advance of 4.
    EXPECT_EQ(Text(panel->paceLabel->get_Text()), std::string(Morrowcart::StopTexts::kPaceSlowLead) + "32" +
                                                      std::string(Morrowcart::StopTexts::kPaceSteadyLead) +
                                                      "47" +
                                                      std::string(Morrowcart::StopTexts::kPaceFastLead) +
                                                      "62" + std::string(Morrowcart::StopTexts::kPaceClose));
}

TEST_F(PacePanelTest, ChoosingAPaceStoresItAndSavesWithTheHandOff)
{
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the saves log");
    Morrowcart::PacePanel::SetPace2();
    EXPECT_EQ(Store::TravelLevel, 2);
    Morrowcart::PacePanel::SetPace0();
    EXPECT_EQ(Store::TravelLevel, 0);
    // The setters are static and need no panel. Each of the two choices saves once, so two
    // hand-offs are found in the captured reports, which is why the capture is created before the
    // first choice.
    EXPECT_EQ(HandOffs(reports), 2u);
}

// The party portraits: a leader sprite with the travel, alternative and stop looks, a wheel and four member
// sprites with the walk, lost and dead animations; members 1 well, 2 down, 3 dead and 4 missing.
class PartyPortraitsTest : public TravelPanelsTest
{
protected:
    void SetUp() override
    {
        TravelPanelsTest::SetUp();
        // Slot 1 keeps its starting status. Member sprite 0 shows slot 1, sprite 1 slot 2 and so
        // on. Slot 4 is emptied altogether, so its sprite must be passed over without a member to
        // read.
        Store::MemberInSlot(2)->Status = MemberRecord::kDown;
        Store::MemberInSlot(3)->Status = MemberRecord::kDead;
        (*Store::Members)[4] = nullptr;
    }
    // Builds a fresh set on a closed object and points leader, wheel and members at the new
    // sprites, so the checks read the set built last. The fields must be filled before a test
    // opens the object, because opening it lets the start run.
    Morrowcart::PartyPortraits* NewPortraits()
    {
        auto* portraits = NewObject("Portraits", false)->AddComponent<Morrowcart::PartyPortraits>();
        leader = NewNamedAnimationSprite("Leader", {std::string(Morrowcart::RunTexts::kRunScene),
                                                    std::string(Morrowcart::StopTexts::kAltLookAnimation),
                                                    std::string(Morrowcart::StopTexts::kStopLookAnimation)});
        portraits->leaderSprite = leader;
        wheel = NewNamedAnimationSprite("Wheel", {"Turn"});
        portraits->wheelSprite = wheel;
        portraits->memberSprites = Morrowcart::NewArray<SpriteUI::StateSpriteBase*>(4);
        for (uint64_t i = 0; i < 4; ++i)
        {
            // "Idle" is in no expected list, so a sprite resting on it instead of playing its
            // status animation would fail the check.
            members[i] = NewNamedAnimationSprite(
                "Member", {"Idle", std::string(Morrowcart::StopTexts::kMemberWalkAnimation),
                           std::string(Morrowcart::StopTexts::kMemberLostAnimation),
                           std::string(Morrowcart::StopTexts::kMemberDeadAnimation)});
            (*portraits->memberSprites)[i] = members[i];
        }
        return portraits;
    }
    std::vector<std::string> MemberAnimations() const
    {
        std::vector<std::string> names;
        for (SpriteUI::StateSprite* member : members)
            names.push_back(CurrentAnimationName(member));
        return names;
    }

    SpriteUI::StateSprite* leader = nullptr;
    SpriteUI::StateSprite* wheel = nullptr;
    SpriteUI::StateSprite* members[4] = {};
};

TEST_F(PartyPortraitsTest, AFrameAfterTheStartTheLeaderTakesItsLookAndTheMembersTheirStatus)
{
    ReportCapture reports;
    reports.Ignore("which is not a Oxlen engine type", "the game's test image has no mesh classes");
    struct Case
    {
        bool alternative;
        bool arrival;
        std::string look;
    };
    // The first row sets both flags, so it proves that the alternative look wins over the arrival.
    // With the option off, the arrival decides between the stop look and the travel look.
    const Case cases[] = {{true, true, std::string(Morrowcart::StopTexts::kAltLookAnimation)},
                          {false, true, std::string(Morrowcart::StopTexts::kStopLookAnimation)},
                          {false, false, std::string(Morrowcart::RunTexts::kRunScene)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.look);
        Store::ToggleOption = c.alternative;
        Morrowcart::SceneController::ArrivalFlag = c.arrival;
        Morrowcart::PartyPortraits* portraits = NewPortraits();
        portraits->get_gameObject()->SetActive(true);
        // The start runs in the first frame and waits a frame.
        RunFrames(1);
        // Nothing plays after one frame, so the name is still empty. The second frame brings the
        // leader, the wheel and the members together.
        EXPECT_EQ(CurrentAnimationName(leader), "");
        RunFrames(1);
        EXPECT_EQ(CurrentAnimationName(leader), c.look);
        EXPECT_EQ(CurrentAnimationName(wheel), "Turn");
        EXPECT_EQ(MemberAnimations(),
                  (std::vector<std::string>{std::string(Morrowcart::StopTexts::kMemberWalkAnimation),
                                            std::string(Morrowcart::StopTexts::kMemberLostAnimation),
                                            std::string(Morrowcart::StopTexts::kMemberDeadAnimation), ""}));
    }

    // Without a leader sprite nothing is played.
    Morrowcart::PartyPortraits* portraits = NewPortraits();
    // Removed before the object is opened, so the start already finds it missing. Two frames are
    // enough for the wheel to turn in the cases above, so an empty name here means that playing
    // was skipped.
    portraits->leaderSprite = nullptr;
    portraits->get_gameObject()->SetActive(true);
    RunFrames(2);
    EXPECT_EQ(CurrentAnimationName(wheel), "");
}
} // namespace
