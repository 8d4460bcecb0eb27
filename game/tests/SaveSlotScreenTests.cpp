/*
 * Drives the title's save slot screen through what a player can do with a slot: see its summary,
 * start or continue a run, wait for a remote copy, choose between two versions, and delete. The
 * tests put run texts into the key-value store or set the static game state, then call the
 * screen's methods directly. Results are read from the screen's objects, from the loader that a
 * level request leaves behind, and from captured reports. The scripted service answers some frames
 * later, so checks on what was sent out first let frames pass. Static state outlives a loop pass,
 * so the table-driven tests set it again for each case.
 */
#include "game/flow/RemoteValueTable.h"
#include "game/flow/SaveChoicePanel.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/SaveSlotScreen.h"
#include "game/screens/SceneLoader.h"
#include "game/screens/TitleTexts.h"
#include "game/services/DelimitedRecord.h"
#include "game/services/RunRecordFields.h"
#include "game/services/ServiceTexts.h"
#include "game/state/LookupTexts.h"
#include "game/state/MemberRecord.h"
#include "game/state/PersistenceStore.h"
#include "game/state/ValueRecord.h"
#include "game/state/ValueRecordTexts.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/LifecycleFixture.h"
#include "support/TestFont.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lifecycle_test
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A run text of the record's 102 fields with the leader's name at position 3 and the distance at 47.
std::string SavedRunText(const std::string& leader, int distance)
{
    // The text for a field follows its kind, so each value parses where it stands. The two
    // arguments take effect because position 3 is a text field and position 47 a number; if the
    // record's layout moved them, the arguments would be dropped without an error. The leader goes
    // in unescaped, so a name with a bar in it would shift the fields after it.
    std::string text;
    for (size_t position = 0; position < Morrowcart::DelimitedRecord::kRunTextFields; ++position)
    {
        switch (Morrowcart::RunTextFieldKind(position))
        {
        case Morrowcart::RecordFieldKind::kBool:
            text += "False";
            break;
        case Morrowcart::RecordFieldKind::kInt:
            text += position == 47 ? std::to_string(distance) : "1";
            break;
        case Morrowcart::RecordFieldKind::kFloat:
            text += "1";
            break;
        default:
            text += position == 3 ? leader : "";
            break;
        }
        // The separator closes each field, the last one included, so empty text fields still count
        // as fields.
        text += "|";
    }
    return text;
}

// The title scene's slot screen over four slot buttons (their delete buttons and busy marks beside them), a
// switcher over its six set-up panels, the new-run options, the message panel, the fetch indicator and the
// save choice; the life cycle awake over the scripted back end, which offers the remote copy unless a test
// turns it off; level loads recorded by the loader they make.
class SaveSlotScreenTest : public lifecycle_test::LifecycleTest
{
protected:
    void SetUp() override
    {
        // The base set-up and Awaken come first, since the objects below are built in the world
        // they prepare.
        lifecycle_test::LifecycleTest::SetUp();
        Awaken();
        api::GameObject* loaderPrefab = NewObject("Loader");
        // The object is switched off before the component is added, so the component is not
        // started while it is still being set up. The switcher and the screen below are built the
        // same way, and the tests call the screen's Start and Update by hand.
        loaderPrefab->SetActive(false);
        loaderPrefab->AddComponent<Morrowcart::SceneLoader>();
        Morrowcart::SceneController::LoaderPrefab = loaderPrefab;

        api::GameObject* switcherObject = NewObject("Switcher");
        switcherObject->SetActive(false);
        switcher = switcherObject->AddComponent<Morrowcart::ScreenSwitcher>();
        switcher->entries = Morrowcart::NewArray<Morrowcart::PanelEntry*>(6);
        // Pointers to the fixture's own fields, so one loop both creates the panels and fills the
        // fields. It must run before the screen is wired below, which copies the panel pointers.
        api::GameObject** panels[] = {&newRunPanel, &endlessPanel, &panelA, &panelB, &panelC, &panelD};
        for (size_t i = 0; i < std::size(panels); ++i)
        {
            *panels[i] = NewObject("Panel");
            auto* entry = script_runtime::New<Morrowcart::PanelEntry>();
            entry->panelObject = *panels[i];
            (*switcher->entries)[i] = entry;
        }

        api::GameObject* screenObject = NewObject("Slots");
        screenObject->SetActive(false);
        screen = screenObject->AddComponent<Morrowcart::SaveSlotScreen>();
        screen->switcher = switcher;
        screen->newRunPanel = newRunPanel;
        screen->endlessPanel = endlessPanel;
        screen->resumePanelA = panelA;
        screen->resumePanelB = panelB;
        screen->resumePanelC = panelC;
        screen->resumePanelD = panelD;
        screen->newRunOptions = Hidden("New run options");
        screen->messagePanel = Hidden("Message");
        screen->messageText = NewTestLabel("Message text", NewTestFontAsset("Font"));
        screen->fetchIndicator = Hidden("Fetching");
        screen->deleteDialogObject = Hidden("Delete dialog");
        screen->saveChoiceObject = Hidden("Save choice");
        screen->saveChoiceObject->AddComponent<Morrowcart::SaveChoicePanel>();
        // The three arrays run in parallel: index i in each of them belongs to slot i.
        screen->slotButtons = Morrowcart::NewArray<SpriteUI::UIButton*>(4);
        screen->slotDeleteButtons = Morrowcart::NewArray<api::Component*>(4);
        screen->slotBusyMarks = Morrowcart::NewArray<api::Component*>(4);
        // The delete buttons and busy marks start switched on, unlike the slot buttons. A delete
        // button found hidden after a refresh was therefore hidden by the screen.
        for (uint64_t slot = 0; slot < 4; ++slot)
        {
            (*screen->slotButtons)[slot] = Hidden("Slot")->AddComponent<SpriteUI::UIButton>();
            (*screen->slotDeleteButtons)[slot] = NewObject("Delete")->get_transform();
            (*screen->slotBusyMarks)[slot] = NewObject("Busy")->get_transform();
        }
        // Drops what the set-up itself logged, so a test's TakeLog shows the calls made by its own
        // steps.
        TakeLog();
    }

    static api::GameObject* Hidden(const char* name)
    {
        api::GameObject* gameObject = NewObject(name);
        gameObject->SetActive(false);
        return gameObject;
    }
    // Slots count from 0 here, while the texts shown to the player count from 1. Just the run text
    // is written, with no owner or time beside it.
    static void SaveSlot(int32_t slot, const std::string& runText)
    {
        Morrowcart::PersistenceStore::SetString(
            Morrowcart::SlotKey(Morrowcart::TitleTexts::kSlotKeyPrefixA, slot), runText);
    }
    // The texts of the reports made since the last expectation (but those stated as expected), all of them
    // read.
    static std::vector<std::string> Lines(ReportCapture& reports)
    {
        // The matcher accepts anything; the collecting happens in the function that picks each
        // report's text, which stores a copy on the way. The reports count as read afterwards, so
        // some tests call this and ignore the result.
        std::vector<std::string> lines;
        reports.ExpectTexts(::testing::_,
                            [&lines](const ReportCapture::Report& report)
                            {
                                lines.push_back(report.text);
                                return report.text;
                            });
        return lines;
    }
    std::string SlotText(uint64_t slot) const { return Text((*screen->slotButtons)[slot]->get_Text()); }
    bool DeleteShown(uint64_t slot) const
    {
        return (*screen->slotDeleteButtons)[slot]->get_gameObject()->get_activeSelf();
    }
    // The level the last loader was made for; empty without one.
    static std::string RequestedLevel()
    {
        // A missing loader means that no level was asked for, which the tests state as an empty
        // name.
        if (Morrowcart::SceneController::ActiveLoader == nullptr)
            return "";
        return Text(
            Morrowcart::SceneController::ActiveLoader->GetComponent<Morrowcart::SceneLoader>()->levelName);
    }
    // Refresh with its reports read: the refresh line, and the damaged slots' lines.
    void Refresh()
    {
        ReportCapture reports;
        screen->Refresh();
        const std::vector<std::string> lines = Lines(reports);
        // ASSERT leaves this helper but not the calling test. It is needed before lines[0], which
        // does not exist in an empty list.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], std::string(Morrowcart::TitleTexts::kRefreshLog) + "False");
        // Further lines may be of three kinds: a damaged slot, a button that cannot draw its text,
        // and a record that cannot be read. Anything else fails the test that refreshed.
        for (size_t i = 1; i < lines.size(); ++i)
            EXPECT_THAT(lines[i],
                        ::testing::AnyOf(::testing::StartsWith(Morrowcart::TitleTexts::kDamagedSlotLog),
                                         ::testing::HasSubstr("cannot show its text"),
                                         ::testing::Eq(Morrowcart::ServiceTexts::kRecordReadError)));
    }

    Morrowcart::ScreenSwitcher* switcher = nullptr;
    Morrowcart::SaveSlotScreen* screen = nullptr;
    api::GameObject* newRunPanel = nullptr;
    api::GameObject* endlessPanel = nullptr;
    api::GameObject* panelA = nullptr;
    api::GameObject* panelB = nullptr;
    api::GameObject* panelC = nullptr;
    api::GameObject* panelD = nullptr;
};

TEST_F(SaveSlotScreenTest, SlotsShowTheirRunsSummaryOrTheEmptyTextAndADamagedSlotKeepsItsKeys)
{
    SaveSlot(1, SavedRunText("Ysolde", 12));
    // Slot 2 holds far too few fields and is reported as damaged. Slot 3 has a complete text
    // without a leader, which counts as an empty slot and is not reported.
    SaveSlot(2, "1|no|");
    SaveSlot(3, SavedRunText("", 30));
    Refresh();
    const std::string empty(Morrowcart::TitleTexts::kEmptySlotText);
    EXPECT_EQ(SlotText(0), empty);
    // The leader from position 3 opens the summary and the distance from position 47 closes it.
    EXPECT_EQ(SlotText(1), "Ysolde - Route run - Gentle start - 12 miles");
    EXPECT_EQ(SlotText(2), empty);
    EXPECT_EQ(SlotText(3), empty);
    // A delete button is offered just for slot 1, so neither the damaged slot nor the one without
    // a leader can be deleted from here.
    EXPECT_FALSE(DeleteShown(0));
    EXPECT_TRUE(DeleteShown(1));
    EXPECT_FALSE(DeleteShown(2));
    EXPECT_FALSE(DeleteShown(3));
    // The damaged slot is named (counted from 1), and neither deleted nor sent out.
    EXPECT_TRUE(screen->messagePanel->get_activeSelf());
    EXPECT_EQ(Text(screen->messageText->get_Text()),
              std::string(Morrowcart::TitleTexts::kDamagedSlotMessage) + "3" +
                  std::string(Morrowcart::TitleTexts::kDamagedSlotClosing));
    EXPECT_TRUE(Morrowcart::PersistenceStore::HasKey(
        Morrowcart::SlotKey(Morrowcart::TitleTexts::kSlotKeyPrefixA, 2)));
    // One frame more than the service takes to answer, so anything sent out by the refresh would
    // be in the log by now.
    RunFrames(ScriptedService::kFrames + 1);
    EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(SaveSlotScreenTest, WhileAFetchRunsTheChosenButtonWaitsWithOneToThreeDotsEveryQuarterSecond)
{
    SaveSlot(1, SavedRunText("Ysolde", 12));
    // StoreIntD is the index of the chosen slot; it decides which button gets the waiting text.
    Morrowcart::GameStateStore::StoreIntD = 1;
    // Switching on the indicator is enough for the screen to act as if a fetch were running; no
    // request is made here.
    screen->fetchIndicator->SetActive(true);
    ReportCapture reports;
    reports.Ignore("cannot show its text", "the buttons have no input manager to draw with");
    std::vector<std::string> shown;
    for (int frame = 0; frame < 8; ++frame)
    {
        // Frames of 1/8 s.
        RunFrames(1);
        // Called by hand once a frame, after the clock has moved on.
        screen->Update();
        shown.push_back(SlotText(1));
    }
    const std::string w(Morrowcart::TitleTexts::kWaitingSavedText);
    // Two frames of 1/8 s make one step of 1/4 s, so each text shows twice and the seventh frame
    // starts again at one dot. Spaces fill the dots up to three characters, which keeps the text's
    // length constant.
    EXPECT_THAT(shown, ElementsAre(w + ".  ", w + ".  ", w + ".. ", w + ".. ", w + "...", w + "...",
                                   w + ".  ", w + ".  "));
    // The empty slot's text; nothing while the remote copy is not used.
    Morrowcart::GameStateStore::StoreIntD = 2;
    screen->Update();
    // Just the opening is compared, because the dots after it depend on the time reached.
    EXPECT_EQ(SlotText(2).substr(0, Morrowcart::TitleTexts::kWaitingEmptyText.size()),
              Morrowcart::TitleTexts::kWaitingEmptyText);
    Morrowcart::GameStateStore::OptionFlagB = true;
    // Slot 3 has had no text yet, since this test never refreshes the screen. It staying empty
    // shows that Update wrote nothing.
    Morrowcart::GameStateStore::StoreIntD = 3;
    screen->Update();
    EXPECT_EQ(SlotText(3), "");
}

TEST_F(SaveSlotScreenTest, WithoutTheRemoteCopyAnEmptySlotOffersANewRunAndASavedOneIsSentOutAndContinues)
{
    // Set before the refresh, so the screen works without the remote copy from its first look at
    // the slots.
    ScriptedService::remoteSaveAnswer = false;
    SaveSlot(1, SavedRunText("Ysolde", 12));
    Refresh();
    {
        // The inner block ends this capture before the next one below opens.
        ReportCapture reports;
        reports.Ignore("cannot show its text", "the buttons have no input manager to draw with");
        screen->SelectSlot(0);
        EXPECT_THAT(Lines(reports),
                    ::testing::Contains(std::string(Morrowcart::TitleTexts::kSlotChosenLog) + "0" +
                                        std::string(Morrowcart::TitleTexts::kSlotOwnerLog) + "scripted"));
    }
    EXPECT_TRUE(screen->newRunOptions->get_activeSelf());
    EXPECT_EQ(Morrowcart::GameStateStore::StoreIntD, 0);
    // Choosing a slot records the current account as its owner, even though no run has been
    // started in it yet.
    EXPECT_EQ(Morrowcart::PersistenceStore::GetString(
                  Morrowcart::SlotKey(Morrowcart::TitleTexts::kSlotOwnerKeyPrefix, 0)),
              std::optional<std::string>("scripted"));
    EXPECT_EQ(RequestedLevel(), "");

    // Hidden again by hand, so that the check after the second choice shows whether SelectSlot(1)
    // opened it.
    screen->newRunOptions->SetActive(false);
    ReportCapture reports;
    screen->SelectSlot(1);
    EXPECT_FALSE(screen->newRunOptions->get_activeSelf());
    EXPECT_THAT(Lines(reports), ::testing::Contains(std::string(Morrowcart::SceneTexts::kReadSlotLog) + "1"));
    // The level is requested within the call, with no frames run in between, because there is no
    // remote copy to wait for.
    EXPECT_EQ(RequestedLevel(), Morrowcart::TitleTexts::kTravelScene);
}

TEST_F(SaveSlotScreenTest, ARunInItsSetUpContinuesAtThePanelOfItsResumePointComparedUnsigned)
{
    struct Case
    {
        int32_t point;
        // 0 none, 1 the new run's, 2 to 5 the set-up panels A to D.
        int panel;
        int32_t pointAfter;
    };
    // Points 0 and 7 go to the new run's panel and become 1, 10 and 12 go back to 9, and 14 goes
    // back to 13, while 8, 15 and 100 stay as they are. As an unsigned number -1 is 4294967295, so
    // it misses the low range and opens nothing; a signed comparison would treat it like 0. Point
    // 81 opens no panel but prepares a record.
    const Case cases[] = {
        {0, 1, 1},   {7, 1, 1},   {8, 2, 8},     {10, 3, 9},  {12, 3, 9},
        {14, 4, 13}, {15, 5, 15}, {100, 1, 100}, {-1, 0, -1}, {81, 0, 81},
    };
    api::GameObject* const panels[] = {nullptr, newRunPanel, panelA, panelB, panelC, panelD};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.point);
        // The store's values are the slot's: nothing saved to restore them from.
        Morrowcart::GameStateStore::DeleteSlotKeys(Morrowcart::GameStateStore::StoreIntD);
        Morrowcart::GameStateStore::ScriptedRun = true;
        Morrowcart::GameStateStore::RunMode = false;
        Morrowcart::GameStateStore::ScriptedStep = c.point;
        Morrowcart::GameStateStore::EnsureMembers();
        // Index 1 is the second member. The values set here all differ from the restored ones, so
        // both a restore and its absence can be seen.
        Morrowcart::MemberRecord* second = Morrowcart::GameStateStore::MemberInSlot(1);
        second->Health = 10;
        second->Status = Morrowcart::MemberRecord::kDown;
        second->RoleFlag = true;
        // The record and the shown panel outlive a pass, so they are cleared to keep one case's
        // result from passing for the next one's.
        Morrowcart::GameStateStore::OutcomeRecord = nullptr;
        switcher->currentPanel = nullptr;
        ReportCapture reports;
        screen->ContinueRun();
        EXPECT_THAT(Lines(reports), ::testing::Contains("Restoring the run"));
        EXPECT_EQ(switcher->currentPanel, panels[c.panel]);
        EXPECT_EQ(Morrowcart::GameStateStore::ScriptedStep, c.pointAfter);
        // Among the cases this holds for 10 and 12. There the member returns to health 100 and the
        // well status, and loses the role flag, which is why the flag is compared with the negated
        // value.
        const bool memberRestored = c.point >= 9 && c.point <= 12;
        EXPECT_EQ(second->Health, memberRestored ? 100 : 10);
        EXPECT_EQ(second->Status,
                  memberRestored ? Morrowcart::MemberRecord::kWell : Morrowcart::MemberRecord::kDown);
        EXPECT_EQ(second->RoleFlag, !memberRestored);
        if (c.point == 81)
        {
            // ASSERT stops the test here, as the lines below read through the pointer.
            ASSERT_NE(Morrowcart::GameStateStore::OutcomeRecord, nullptr);
            EXPECT_EQ(Morrowcart::GameStateStore::OutcomeRecord->Kind, 7);
            EXPECT_EQ(Morrowcart::GameStateStore::OutcomeRecord->IntA, 12);
            EXPECT_EQ(Morrowcart::GameStateStore::OutcomeRecord->Variant, 1);
            EXPECT_EQ(Morrowcart::GameStateStore::OutcomeRecord->FloatE, 1.5f);
            EXPECT_EQ(Text(Morrowcart::GameStateStore::get_ResumeText()),
                      Morrowcart::TitleTexts::kSetupRecordText);
        }
        else
        {
            EXPECT_EQ(Morrowcart::GameStateStore::OutcomeRecord, nullptr);
        }
    }
}

TEST_F(SaveSlotScreenTest, TheTitleOpenedAtASetUpPointThatAsksForTheSetUpSceneContinuesTheSetUp)
{
    // Whether a run is in its set-up, its point, and the panel the slot screen's start shows: 0 none (the
    // title as it opens), 1 the new run's, 2 set-up panel A, 3 set-up panel C.
    struct Case
    {
        bool inSetUp;
        int32_t point;
        int panel;
    };
    // Point 14 opens panel C but 15 opens nothing, although ContinueRun does show a panel for 15.
    // The last case repeats 14 without the set-up mark: the point alone is not enough.
    const Case cases[] = {
        {true, 8, 2},  {true, 14, 3}, {true, 100, 1}, {true, 13, 0},
        {true, 15, 0}, {true, 9, 0},  {false, 14, 0},
    };
    api::GameObject* const panels[] = {nullptr, newRunPanel, panelA, panelC};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.point);
        Morrowcart::GameStateStore::DeleteSlotKeys(Morrowcart::GameStateStore::StoreIntD);
        Morrowcart::GameStateStore::ScriptedRun = c.inSetUp;
        Morrowcart::GameStateStore::RunMode = false;
        Morrowcart::GameStateStore::ScriptedStep = c.point;
        // No pending end-of-run text, so the start depends on the set-up mark and the point.
        Morrowcart::GameStateStore::set_ResumeText(S(""));
        Morrowcart::SceneController::CurrentLevelName = S("Menu");
        switcher->currentPanel = nullptr;
        ReportCapture reports;
        screen->Start();
        // The reports are read but not compared; the panel and the level are what this test
        // checks.
        Lines(reports);
        EXPECT_EQ(switcher->currentPanel, panels[c.panel]);
        // The set-up continues inside the title scene, so no loader may have been made.
        EXPECT_EQ(RequestedLevel(), "");
    }
}

TEST_F(SaveSlotScreenTest, ARunPastItsSetUpTravelsOnOrResumesItsEndOfRunRecord)
{
    // The pending record's text, the level the continued run goes to and the kind of the record read back
    // from the text (none without a text).
    struct Case
    {
        std::string_view resumeText;
        std::string_view level;
        int32_t kind;
    };
    // The text alone decides both the kind and the level: the texts of kinds 2 and 14 lead to the
    // first of the two levels, those of 19 and 7 to the other. A sentence that matches no known
    // record becomes kind 0 and keeps its text. The -1 marks the case in which no record is
    // expected.
    const Case cases[] = {
        {"", Morrowcart::TitleTexts::kTravelScene, -1},
        {Morrowcart::ValueRecordTexts::kKind2Text, Morrowcart::LookupTexts::kLevelL1, 2},
        {Morrowcart::ValueRecordTexts::kKind14Text, Morrowcart::LookupTexts::kLevelL1, 14},
        {Morrowcart::ValueRecordTexts::kKind19Text, Morrowcart::LookupTexts::kLevelL3, 19},
        {Morrowcart::ValueRecordTexts::kPreset7BText, Morrowcart::LookupTexts::kLevelL3, 7},
        {"The road ends here.", Morrowcart::LookupTexts::kLevelL3, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.resumeText);
        // With the set-up mark off, ContinueRun passes over the set-up panels tested above.
        Morrowcart::GameStateStore::ScriptedRun = false;
        Morrowcart::GameStateStore::OutcomeRecord = nullptr;
        Morrowcart::GameStateStore::set_ResumeText(S(std::string(c.resumeText)));
        Morrowcart::SceneController::CurrentLevelName = S("Menu");
        ReportCapture reports;
        screen->ContinueRun();
        const std::vector<std::string> lines = Lines(reports);
        EXPECT_EQ(RequestedLevel(), c.level);
        if (c.kind < 0)
        {
            EXPECT_EQ(Morrowcart::GameStateStore::OutcomeRecord, nullptr);
            continue;
        }
        EXPECT_THAT(lines, ::testing::Contains(std::string(Morrowcart::TitleTexts::kResumeEndOfRunLog) +
                                               std::string(c.resumeText)));
        ASSERT_NE(Morrowcart::GameStateStore::OutcomeRecord, nullptr);
        EXPECT_EQ(Morrowcart::GameStateStore::OutcomeRecord->Kind, c.kind);
        EXPECT_EQ(Text(Morrowcart::GameStateStore::OutcomeRecord->Text), c.resumeText);
    }
}

TEST_F(SaveSlotScreenTest, AFetchAnswersOnceWhetherItEndsOrIsCancelled)
{
    SaveSlot(1, SavedRunText("Ysolde", 12));
    Refresh();
    for (const bool cancel : {false, true})
    {
        SCOPED_TRACE(cancel);
        // The previous pass ended by requesting a level. Without clearing the loader its level
        // name could stand in for this pass's.
        Morrowcart::SceneController::CurrentLevelName = S("Menu");
        Morrowcart::SceneController::ActiveLoader = nullptr;
        ReportCapture reports;
        screen->SelectSlot(1);
        EXPECT_TRUE(screen->fetchIndicator->get_activeSelf());
        EXPECT_TRUE((*screen->slotBusyMarks)[1]->get_gameObject()->get_activeSelf());
        EXPECT_FALSE(DeleteShown(1));
        if (cancel)
            screen->CancelFetch();
        // Long enough for the service's answer to arrive even after a cancel, so a late answer
        // would have had its chance to act.
        RunFrames(2 * ScriptedService::kFrames + 2);
        EXPECT_FALSE(screen->fetchIndicator->get_activeSelf());
        EXPECT_FALSE((*screen->slotBusyMarks)[1]->get_gameObject()->get_activeSelf());
        EXPECT_TRUE(DeleteShown(1));
        const std::vector<std::string> lines = Lines(reports);
        // Exactly one read of the slot in both passes: after a cancel, the late answer must not
        // continue the run a second time.
        EXPECT_EQ(
            std::count(lines.begin(), lines.end(), std::string(Morrowcart::SceneTexts::kReadSlotLog) + "1"),
            1);
        // A cancelled fetch still continues the run, with what is stored locally.
        EXPECT_EQ(RequestedLevel(), Morrowcart::TitleTexts::kTravelScene);
        TakeLog();
    }
}

TEST_F(SaveSlotScreenTest, ARemoteVersionToTakeGoesToTheSaveChoiceAndItsCloseEmptiesIt)
{
    auto* choice = screen->saveChoiceObject->GetComponent<Morrowcart::SaveChoicePanel>();
    api::TextAsset* font = NewTestFontAsset("Font");
    // The labels are wired before the fetch result arrives, because handing over the tables also
    // fills in the summaries.
    choice->summaryFirst = NewTestLabel("First", font);
    choice->summarySecond = NewTestLabel("Second", font);
    Morrowcart::RemoteValueTable* local = Morrowcart::RemoteValueTable::New();
    Morrowcart::RemoteValueTable* remote = Morrowcart::RemoteValueTable::New();
    ReportCapture reports;
    // Called directly with the answer a fetch would bring. With a remote version to take, the
    // screen waits for the player's choice, so neither the new-run options nor a level may appear.
    screen->OnSlotFetched(true, local, remote);
    EXPECT_TRUE(screen->saveChoiceObject->get_activeSelf());
    EXPECT_EQ(choice->tableFirst, local);
    EXPECT_EQ(choice->tableSecond, remote);
    EXPECT_FALSE(screen->newRunOptions->get_activeSelf());
    EXPECT_EQ(RequestedLevel(), "");
    screen->CloseSaveChoice();
    EXPECT_FALSE(screen->saveChoiceObject->get_activeSelf());
    EXPECT_EQ(choice->tableFirst, nullptr);
    // Both tables are empty, so each side of the logged summary shows the placeholder.
    const std::string placeholder(Morrowcart::SceneTexts::kPlaceholderSummary);
    EXPECT_THAT(Lines(reports), ::testing::Contains(std::string(Morrowcart::SceneTexts::kSummariesLog) +
                                                    placeholder + " / " + placeholder));

    // The save choice's first version without a record falls back to the slot screen of the scene.
    screen->get_gameObject()->SetActive(true);
    // The slot screen's object was switched on just above so that the save choice can find it in
    // the scene. An empty table stands for the version without a record.
    choice->FillSummaries(Morrowcart::RemoteValueTable::New(), nullptr);
    screen->saveChoiceObject->SetActive(true);
    choice->ChooseFirst();
    EXPECT_FALSE(screen->saveChoiceObject->get_activeSelf());
    EXPECT_EQ(choice->tableFirst, nullptr);
    Lines(reports);
}

TEST_F(SaveSlotScreenTest, TheDeleteDialogNamesTheSlotAndItsConfirmEmptiesAndSendsItOut)
{
    auto* dialog = screen->deleteDialogObject->AddComponent<Morrowcart::DeleteSlotDialog>();
    // The dialog reaches the slot screen through this field, so it must be set before Confirm.
    dialog->screen = screen;
    dialog->titleText = NewTestLabel("Title", NewTestFontAsset("Font"));
    SaveSlot(2, SavedRunText("Ysolde", 12));
    Refresh();
    ReportCapture reports;
    screen->AskDelete(2);
    EXPECT_EQ(Morrowcart::GameStateStore::StoreIntD, 2);
    EXPECT_TRUE(screen->deleteDialogObject->get_activeSelf());
    // The title counts from 1: index 2 is shown as 3.
    EXPECT_EQ(Text(dialog->titleText->get_Text()), std::string(Morrowcart::TitleTexts::kDeleteTitle) + "3" +
                                                       std::string(Morrowcart::TitleTexts::kDeleteClosing));
    dialog->Cancel();
    EXPECT_FALSE(screen->deleteDialogObject->get_activeSelf());
    EXPECT_TRUE(Morrowcart::PersistenceStore::HasKey(
        Morrowcart::SlotKey(Morrowcart::TitleTexts::kSlotKeyPrefixA, 2)));

    // Asked a second time because Cancel closed the dialog. The run text was still there, so its
    // removal below is the work of Confirm.
    screen->AskDelete(2);
    dialog->Confirm();
    EXPECT_FALSE(screen->deleteDialogObject->get_activeSelf());
    EXPECT_FALSE(Morrowcart::PersistenceStore::HasKey(
        Morrowcart::SlotKey(Morrowcart::TitleTexts::kSlotKeyPrefixA, 2)));
    EXPECT_EQ(SlotText(2), Morrowcart::TitleTexts::kEmptySlotText);
    EXPECT_FALSE(DeleteShown(2));
    // Lets the service take in what Confirm sent before the log is read.
    RunFrames(ScriptedService::kFrames + 1);
    const std::vector<std::string> handedOn = TakeLog();
    ASSERT_FALSE(handedOn.empty());
    // The emptied slot goes out as a SaveAll call, which must be the first one logged; the ASSERT
    // above guards the access to the first entry.
    EXPECT_TRUE(handedOn[0].starts_with("SaveAll"));
    Lines(reports);
}
} // namespace
} // namespace lifecycle_test
