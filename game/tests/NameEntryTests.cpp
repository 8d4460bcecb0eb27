/*
 * Drives the screens on which names and run records are typed: the party, leader and member
 * entries, the record entry and the two slot entries. Texts are put into kit text fields and
 * committed by hand, or answered through the platform dialog's stored callbacks; the results are
 * read from the static game state, the focus and the switcher's current panel. Frames are stepped
 * by calling Update or Tick directly, so a focus move that waits for the keyboard can be watched
 * step by step. The record and slot fixtures extend the party fixture and use its font, fields and
 * manager.
 */
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/objects/tags/TagManager.h"
#include "Runtime/player/startup/GlobalRandomState.h"
#include "game/field/NamedToggleList.h"
#include "game/flow/RouteChoiceTexts.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/NameEntryScreens.h"
#include "game/screens/NameEntryTexts.h"
#include "game/screens/RunRecordEntryScreen.h"
#include "game/screens/SlotTextEntry.h"
#include "game/state/CategoryEntry.h"
#include "game/state/MemberRecord.h"
#include "game/state/PersistenceStore.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/system/TouchScreenKeyboard.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIBTButton.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/controls/UITextField.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/support/KitMethods.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/LifecycleFixture.h"
#include "support/TestFont.h"

#include <gmock/gmock.h>

#include <set>
#include <span>
#include <string>
#include <vector>

namespace lifecycle_test
{
namespace
{
// Global because the recording native is registered as a plain function pointer and has no object
// to write to. It outlives a test, so the record fixture clears it in its SetUp.
std::vector<std::string> g_SharedLinks;

// Registered under the name of the engine's OpenURL, so that a share link ends up in the list
// above and no browser is opened.
void RecordSharedLink(BindingString url)
{
    g_SharedLinks.push_back(BindingString::ToUtf8(url).c_str());
}

// The slots keep what they resolved; the recording native must not outlive the test.
void ForgetNameEntryBindings()
{
    // The tables are shared by the whole process, so each slot in each table is emptied, not just
    // the one for OpenURL. It runs before the recorder is registered, to drop a function resolved
    // earlier, and again at the end.
    for (std::span<api::NamedBindingSlot> table : api::AllBindingSlotTables())
        for (api::NamedBindingSlot& slot : table)
            slot.slot.function = nullptr;
}

// The text-input dialog's done and cancel answers as the platform gives them.
void AnswerNameDialog(const char* text)
{
    // The callback is invoked without a check, so a dialog must have been asked for first; SetUp
    // empties the callbacks and the field. The answer names the field the dialog was opened for,
    // not the one that has the focus now.
    ScriptedService::dialogDone->Invoke(ServicesTest::S(text), ScriptedService::dialogField);
}

void CancelNameDialog()
{
    // A cancel passes the field but no text, so nothing typed in the dialog can reach the field
    // this way.
    ScriptedService::dialogCancelled->Invoke(ScriptedService::dialogField);
}

// The party name entry over the kit's manager: a leader field and four member fields, each a kit text field
// whose label is its "control_text" child in the test font, with a hint each, the panels, the two buttons, a
// switcher and the leader label. The platform's dialog is off unless a test turns it on.
class NameEntryTest : public LifecycleTest
{
protected:
    // Builds the scene in layers: the base services, the tag manager the controls need, the dialog
    // state, then the kit's manager and the screen with its fields. Start is left to the tests, so
    // they can still change the scene or the dialog setting before the screen reads it.
    void SetUp() override
    {
        LifecycleTest::SetUp();
        // Controls hidden or shown tell their observer, found by tag.
        TagManager* tags = Produce<TagManager>();
        tags->Reset();
        SetManagerInSlot(kTagManagerSlot, tags);
        Awaken();
        // With the dialog off, focusing a field opens the kit's own keyboard, which the tests
        // about moving the focus look at. The three lines after it drop what an earlier test's
        // dialog left in these statics.
        ScriptedService::platformTextInput = false;
        ScriptedService::dialogField = nullptr;
        ScriptedService::dialogDone = nullptr;
        ScriptedService::dialogCancelled = nullptr;
        Morrowcart::NamedToggleList::InitializeStatics();
        font = NewTestFontAsset("Font");
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptWarning, "the kit's manager starts without cameras and physics, the "
                                                 "labels without a font texture");
        reports.IgnoreMode(kReportScriptLog, "the kit's manager starts without cameras and physics");
        manager = NewComponent<SpriteUI::UIManager>("UI");
        reports.Ignore("which is not a Oxlen engine type", "the game's test image has no mesh classes");
        entry = NewComponent<Morrowcart::PartyNameEntry>("Names");
        entry->leaderField = NewField("Leader");
        entry->leaderHint = NewObject("Leader hint");
        // Fields and hints are paired by index. Field i belongs to party slot i + 1, because slot
        // 0 is the leader: the last field, index 3, names member 4.
        entry->memberFields = Morrowcart::NewArray<SpriteUI::UITextField*>(4);
        entry->memberHints = Morrowcart::NewArray<api::GameObject*>(4);
        for (uint64_t i = 0; i < 4; ++i)
        {
            (*entry->memberFields)[i] = NewField("Member");
            (*entry->memberHints)[i] = NewObject("Member hint");
        }
        entry->memberPanel = NewObject("Members");
        entry->stageTwoObject = NewObject("Stage two");
        entry->auxButton = NewComponent<SpriteUI::UIButton>("Aux");
        entry->confirmButton = NewComponent<SpriteUI::UIButton>("Confirm");
        entry->leaderLabel = NewTestLabel("Leader label", font);
        next = NewObject("Next");
        // The same object is the screen's next panel and the switcher's only entry, so a finished
        // screen shows as currentPanel being equal to next.
        entry->nextPanel = next;
        entry->switcher = NewSwitcher({next});
    }
    void TearDown() override
    {
        // The setting is static and SetUp turned it off, so it is put back on for the fixtures
        // that run afterwards.
        ScriptedService::platformTextInput = true;
        LifecycleTest::TearDown();
        // The slot is emptied only after the base teardown, since controls that are still around
        // look up their observer by tag.
        SetManagerInSlot(kTagManagerSlot, nullptr);
    }

    // A switcher over the panels.
    static Morrowcart::ScreenSwitcher* NewSwitcher(std::initializer_list<api::GameObject*> panels)
    {
        // Each panel gets one entry, in the order given. No panel is made current here, so a test
        // can tell a screen that stayed (currentPanel null) from one that moved on.
        auto* switcher = NewComponent<Morrowcart::ScreenSwitcher>("Switcher");
        switcher->entries = Morrowcart::NewArray<Morrowcart::PanelEntry*>(panels.size());
        uint64_t index = 0;
        for (api::GameObject* panel : panels)
        {
            auto* panelEntry = script_runtime::New<Morrowcart::PanelEntry>();
            panelEntry->panelObject = panel;
            (*switcher->entries)[index++] = panelEntry;
        }
        return switcher;
    }
    // The label is tied to the field in two ways: as a child object with the expected name and
    // through textChild. The name comes from a string view passed as a C string, which relies on
    // the constant being a literal that ends in a null character.
    SpriteUI::UITextField* NewField(const char* name)
    {
        auto* field = NewComponent<SpriteUI::UITextField>(name);
        SpriteUI::SpriteText* label = NewTestLabel(Morrowcart::NameEntryTexts::kFieldLabelChild.data(), font);
        label->get_transform()->set_parent(field->get_transform());
        field->textChild = label;
        return field;
    }
    SpriteUI::UITextField* Member(uint64_t i) { return (*entry->memberFields)[i]; }
    // Compares identity, not content: the manager holds the focus as a UI object, so the field is
    // converted to that type before the pointers are compared.
    bool Focused(SpriteUI::UITextField* field) { return manager->get_FocusObject() == field->AsUIObject(); }
    // The field typed into and committed, as the keyboard's line end does: the keyboard closes with the
    // focus.
    void TypeAndCommit(SpriteUI::UITextField* field, const char* text)
    {
        // The focus is dropped after the commit, so a screen that wants the next field focused
        // cannot do it inside its commit handler: the move would be undone here. That is why the
        // screens note the move and carry it out in a later frame.
        manager->set_FocusObject(field->AsUIObject());
        field->set_Text(S(text));
        field->Commit();
        manager->set_FocusObject(nullptr);
    }
    // An unfilled party slot is a null record and reads as "(empty)", which keeps it apart from a
    // member whose name is an empty text. The array itself must exist already.
    static std::string MemberName(uint64_t i)
    {
        Morrowcart::MemberRecord* member = (*Morrowcart::GameStateStore::Members)[i];
        return member != nullptr ? Text(member->Name) : "(empty)";
    }
    void StartEntry()
    {
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptLog, "the screen logs each accepted name");
        entry->Start();
    }
    // Steps the party screen alone. The kit's manager is not updated, so between two calls the
    // focus changes only through the test or the screen.
    void Frame()
    {
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptLog, "the screen logs each accepted name");
        entry->Update();
    }

    api::TextAsset* font = nullptr;
    SpriteUI::UIManager* manager = nullptr;
    Morrowcart::PartyNameEntry* entry = nullptr;
    api::GameObject* next = nullptr;
};

TEST_F(NameEntryTest, ANameOfIgnoredTextsIsRefusedAndOneMoreCharacterMakesItValid)
{
    for (const char* refused : {"", " ", "   "})
        EXPECT_FALSE(Morrowcart::PartyNameEntry::IsValidName(S(refused))) << "'" << refused << "'";
    // A null text is refused like a blank one, so a caller may pass on a field's text without
    // testing it first.
    EXPECT_FALSE(Morrowcart::PartyNameEntry::IsValidName(nullptr));
    // Blanks around a name do not matter as long as one other character is there: "  a " is
    // accepted although "   " is not.
    for (const char* accepted : {"  a ", "Ada"})
        EXPECT_TRUE(Morrowcart::PartyNameEntry::IsValidName(S(accepted))) << accepted;
}

TEST_F(NameEntryTest, TheLeadersCommitEmptiesTheWholePartyAndNamesTheLeaderWithItsSeparatorReplaced)
{
    StartEntry();
    Morrowcart::GameStateStore::EnsureMembers();
    // An old name in slot 3 serves as a marker: it has to survive the refused commit and be gone
    // after the accepted one.
    Morrowcart::GameStateStore::SetMemberName(S("Old"), 3);
    TypeAndCommit(entry->leaderField, "   ");
    EXPECT_TRUE(entry->enteringLeader);
    EXPECT_EQ(MemberName(3), "Old");
    EXPECT_EQ(manager->get_FocusObject(), nullptr);

    TypeAndCommit(entry->leaderField, "Ada|Bo");
    EXPECT_FALSE(entry->enteringLeader);
    // The bar in the leader's name is turned into a slash before it is stored, and the label below
    // shows the stored form as well.
    EXPECT_EQ(MemberName(0), "Ada/Bo");
    for (uint64_t i = 1; i < 5; ++i)
        EXPECT_EQ(MemberName(i), "(empty)") << i;
    EXPECT_EQ(Text(entry->leaderLabel->get_Text()), "Leader: Ada/Bo");
    for (uint64_t i = 0; i < 4; ++i)
        EXPECT_TRUE((*entry->memberHints)[i]->get_activeSelf());

    // A restart begins again: the second leader replaces the party.
    entry->Restart();
    EXPECT_TRUE(entry->enteringLeader);
    EXPECT_EQ(Text(entry->leaderLabel->get_Text()), Morrowcart::NameEntryTexts::kLeaderLabelDefault);
    // The party is emptied by the restart itself, before a second leader has been typed.
    EXPECT_EQ(MemberName(0), "(empty)");
    TypeAndCommit(entry->leaderField, "Cy");
    EXPECT_EQ(MemberName(0), "Cy");
}

TEST_F(NameEntryTest, AMemberCommitMovesTheFocusOnlyToAnEmptyNextFieldAndOnceTheKeyboardIsSeenOpen)
{
    StartEntry();
    TypeAndCommit(entry->leaderField, "Ada");
    // The commit ends the leader's part, but which panel and field are shown is checked after a
    // frame.
    Frame();
    EXPECT_TRUE(entry->memberPanel->get_activeSelf());
    EXPECT_FALSE(entry->leaderField->get_gameObject()->get_activeSelf());

    TypeAndCommit(Member(0), "Bo");
    ASSERT_TRUE(entry->focusPending);
    // The index counts member fields, not party slots: after field 0 the move is to field 1, which
    // stands for party member 2.
    EXPECT_EQ(entry->pendingIndex, 1);
    Frame();
    EXPECT_TRUE(Focused(Member(1)));
    // Giving the focus does not end the move yet. It stays pending until a later frame finds the
    // keyboard open, so a focus lost in between could still be set again.
    EXPECT_TRUE(entry->focusPending);
    // The keyboard opened for the field: the next frame ends the move.
    ASSERT_NE(manager->keyboard, nullptr);
    EXPECT_TRUE(manager->keyboard->get_active());
    Frame();
    EXPECT_FALSE(entry->focusPending);
    EXPECT_TRUE(Focused(Member(1)));

    // A filled next field and the last field move nothing.
    entry->focusPending = false;
    Member(2)->set_Text(S("Cy"));
    TypeAndCommit(Member(1), "Di");
    EXPECT_FALSE(entry->focusPending);
    // Field 3 is the last one, so there is no index 4 for the move to go to.
    TypeAndCommit(Member(3), "Ed");
    EXPECT_FALSE(entry->focusPending);
}

TEST_F(NameEntryTest, ConfirmShowsOnlyWhenEveryMemberNameIsValidAndOutsideEndlessModeChangesOnlyTheNames)
{
    StartEntry();
    TypeAndCommit(entry->leaderField, "Ada");
    manager->set_FocusObject(nullptr);
    for (uint64_t i = 0; i < 3; ++i)
        Member(i)->set_Text(S(("M" + std::to_string(i)).c_str()));
    // Three valid names are not enough: the single blank in the fourth field keeps the button
    // hidden.
    Member(3)->set_Text(S(" "));
    Frame();
    EXPECT_FALSE(entry->confirmButton->get_gameObject()->get_activeSelf());
    // A member's separator is kept as typed.
    Member(3)->set_Text(S("E|d"));
    Frame();
    EXPECT_TRUE(entry->confirmButton->get_gameObject()->get_activeSelf());
    // Focusing a field hides both its hint and the confirm button, even though the four names are
    // still valid. The focus has to go before the party can be confirmed.
    manager->set_FocusObject(Member(2)->AsUIObject());
    Frame();
    EXPECT_FALSE(entry->confirmButton->get_gameObject()->get_activeSelf());
    EXPECT_FALSE((*entry->memberHints)[2]->get_activeSelf());
    manager->set_FocusObject(nullptr);

    // These values mark the run's state. Outside endless mode Confirm must leave them alone,
    // whereas the endless test below expects the same three fields to be reset.
    Morrowcart::GameStateStore::StoreIntB = 77;
    Morrowcart::GameStateStore::ScriptedRun = true;
    Morrowcart::GameStateStore::ScriptedStep = 9;
    Log().clear();
    entry->Confirm();
    // Field i lands in party slot i + 1 and the leader keeps slot 0. "E|d" keeps its bar, unlike
    // the leader's name, which had its own replaced.
    EXPECT_THAT(
        (std::vector<std::string>{MemberName(0), MemberName(1), MemberName(2), MemberName(3), MemberName(4)}),
        ::testing::ElementsAre("Ada", "M0", "M1", "M2", "E|d"));
    EXPECT_EQ(Morrowcart::GameStateStore::StoreIntB, 77);
    EXPECT_TRUE(Morrowcart::GameStateStore::ScriptedRun);
    EXPECT_EQ(Morrowcart::GameStateStore::ScriptedStep, 9);
    // The log was cleared just before Confirm, so an empty log shows that confirming outside
    // endless mode does not save the run.
    EXPECT_THAT(Log(), ::testing::IsEmpty());
    EXPECT_EQ(entry->switcher->currentPanel, next);

    // The member's name round-trips through the save as typed.
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the store logs its save and restore");
    Morrowcart::GameStateStore::Save(false, false);
    // The name is overwritten between saving and restoring, so the check below can pass only if
    // the text really came back from the save.
    Morrowcart::GameStateStore::SetMemberName(S("x"), 4);
    Morrowcart::GameStateStore::Restore();
    EXPECT_EQ(MemberName(4), "E|d");
}

TEST_F(NameEntryTest, InEndlessModeTheLeaderOnlyPerkKillsTheCompanionsAndTheRunIsSavedAtDistanceZero)
{
    auto* toggles = NewComponent<Morrowcart::NamedToggleList>("Toggles");
    toggles->entries = Morrowcart::NewArray<Morrowcart::NamedToggleEntry*>(3);
    for (uint64_t i = 0; i < 3; ++i)
    {
        auto* toggle = script_runtime::New<Morrowcart::NamedToggleEntry>();
        toggle->name = Morrowcart::NewString((std::string_view[]){
            Morrowcart::NameEntryTexts::kPerkMarkAll, Morrowcart::NameEntryTexts::kPerkStoreFlag,
            Morrowcart::NameEntryTexts::kPerkLeaderOnly}[i]);
        // The first and the third perk are on and the middle one, kPerkStoreFlag, is off, so one
        // run covers both settings.
        toggle->on = i != 1;
        (*toggles->entries)[i] = toggle;
    }
    StartEntry();
    TypeAndCommit(entry->leaderField, "Ada");
    for (uint64_t i = 0; i < 4; ++i)
        Member(i)->set_Text(S("M"));
    // This flag is what sends Confirm down the endless path, where perks are applied, the run's
    // values are reset and the run is saved.
    Morrowcart::GameStateStore::RunMode = true;
    // A new run's loss stamps: none recorded.
    Morrowcart::GameStateStore::LossStamps = Morrowcart::NewArray<int32_t>(5);
    for (uint64_t i = 0; i < 5; ++i)
        (*Morrowcart::GameStateStore::LossStamps)[i] = -1;
    // Start values other than the defaults, so that the checks for false and 0 below prove a
    // reset.
    Morrowcart::GameStateStore::ScriptedRun = true;
    Morrowcart::GameStateStore::ScriptedStep = 100;
    Morrowcart::GameStateStore::StoreIntB = 500;
    Log().clear();
    {
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptLog, "the store logs its save");
        entry->Confirm();
    }
    for (uint64_t i = 0; i < 5; ++i)
    {
        // Only the leader in slot 0 stays well. The perk marks the four companions as dead but
        // leaves their records in the party, so the loop can still read each of them.
        EXPECT_EQ((*Morrowcart::GameStateStore::Members)[i]->Status,
                  i == 0 ? Morrowcart::MemberRecord::kWell : Morrowcart::MemberRecord::kDead)
            << i;
        // The other active perk applies to all five records, the dead companions included.
        EXPECT_TRUE((*Morrowcart::GameStateStore::Members)[i]->RoleFlag) << i;
    }
    EXPECT_FALSE(Morrowcart::GameStateStore::ExtraConsumption);
    EXPECT_FALSE(Morrowcart::GameStateStore::ScriptedRun);
    EXPECT_EQ(Morrowcart::GameStateStore::ScriptedStep, 0);
    EXPECT_EQ(Morrowcart::GameStateStore::StoreIntB, 0);
    EXPECT_THAT(Log(), ::testing::Contains(::testing::StartsWith("SaveAll")));
}

// Without a toggle list every perk is off: the endless run starts and is saved with the whole party well.
TEST_F(NameEntryTest, InEndlessModeASceneWithoutAToggleListStartsTheRunWithEveryPerkOff)
{
    StartEntry();
    TypeAndCommit(entry->leaderField, "Ada");
    for (uint64_t i = 0; i < 4; ++i)
        Member(i)->set_Text(S("M"));
    Morrowcart::GameStateStore::RunMode = true;
    Morrowcart::GameStateStore::LossStamps = Morrowcart::NewArray<int32_t>(5);
    for (uint64_t i = 0; i < 5; ++i)
        (*Morrowcart::GameStateStore::LossStamps)[i] = -1;
    Log().clear();
    {
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptLog, "the store logs its save");
        entry->Confirm();
    }
    // The counterpart of the test above: with no list to ask, nobody dies and no record gets the
    // role flag, yet the run is still saved.
    for (uint64_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ((*Morrowcart::GameStateStore::Members)[i]->Status, Morrowcart::MemberRecord::kWell) << i;
        EXPECT_FALSE((*Morrowcart::GameStateStore::Members)[i]->RoleFlag) << i;
    }
    EXPECT_THAT(Log(), ::testing::Contains(::testing::StartsWith("SaveAll")));
}

TEST_F(NameEntryTest, TheDialogsDoneActsAsTypingAndCommitAndItsCancelOnlyClearsTheFocus)
{
    ScriptedService::platformTextInput = true;
    StartEntry();
    // The text already in the field is handed to the dialog as its starting text, which is the "A"
    // at the end of the expected log entry.
    entry->leaderField->set_Text(S("A"));
    entry->OnFieldFocused(entry->leaderField);
    EXPECT_THAT(Log(), ::testing::Contains("ShowTextInput " +
                                           std::string(Morrowcart::NameEntryTexts::kTextInputTitle) + " A"));
    ASSERT_EQ(ScriptedService::dialogField, entry->leaderField);
    // The focus is set by hand so that the cancel has something to clear; without it the null
    // check below would pass even if the cancel did nothing.
    manager->set_FocusObject(entry->leaderField->AsUIObject());
    CancelNameDialog();
    EXPECT_EQ(manager->get_FocusObject(), nullptr);
    EXPECT_TRUE(entry->enteringLeader);

    // The callback from the first request is still stored after the cancel, so it can answer again
    // without the dialog being reopened. One answer both fills the field and commits it.
    AnswerNameDialog("Ada");
    EXPECT_EQ(Text(entry->leaderField->get_Text()), "Ada");
    EXPECT_FALSE(entry->enteringLeader);
    EXPECT_EQ(MemberName(0), "Ada");

    // On a member field the done answer commits it: the empty next field is to take the focus; the desktop's
    // device kind 0 leaves the focus where it is.
    manager->set_FocusObject(Member(0)->AsUIObject());
    entry->OnFieldFocused(Member(0));
    AnswerNameDialog("Bo");
    EXPECT_EQ(Text(Member(0)->get_Text()), "Bo");
    EXPECT_TRUE(entry->focusPending);
    EXPECT_EQ(entry->pendingIndex, 1);
    // The move is only noted at this point: field 1 is pending while field 0 still holds the
    // focus, as no frame has run since the answer.
    EXPECT_TRUE(Focused(Member(0)));
}

TEST_F(NameEntryTest, TheLeaderScreenWritesTheTextBackAndMovesOnOnlyForAValidName)
{
    auto* leader = NewComponent<Morrowcart::LeaderNameEntry>("Leader names");
    leader->leaderField = NewField("Leader only");
    leader->leaderHint = NewObject("Leader only hint");
    leader->switcher = NewSwitcher({next});
    leader->nextPanel = next;
    leader->Start();
    leader->leaderField->set_Text(S(" "));
    // Accept is given a field other than the screen's own, which shows that it writes to the field
    // it is passed. The blank text is written back even though it is refused as a name.
    leader->Accept(S(" "), Member(0));
    EXPECT_EQ(Text(Member(0)->get_Text()), " ");
    EXPECT_EQ(leader->switcher->currentPanel, nullptr);

    // This goes through the field's commit instead of a direct call to Accept, so it also covers
    // the handler that Start attached to the leader field.
    TypeAndCommit(leader->leaderField, "Ada|Bo");
    EXPECT_EQ(MemberName(0), "Ada/Bo");
    EXPECT_EQ(leader->switcher->currentPanel, next);
    manager->set_FocusObject(leader->leaderField->AsUIObject());
    // The hint gives way while its field has the focus; the change is made in Update, not at the
    // moment the focus moves.
    leader->Update();
    EXPECT_FALSE(leader->leaderHint->get_activeSelf());
}

TEST_F(NameEntryTest, TheMemberScreenShowsTheLeaderConfirmsTheFourNamesAndGoesBackWithAnEmptyParty)
{
    auto* members = NewComponent<Morrowcart::MemberNameEntry>("Member names");
    members->leaderLabel = NewTestLabel("Leader shown", font);
    members->confirmButton = NewComponent<SpriteUI::UIButton>("Member confirm");
    // Both screens work on the same four fields and hints, so the Member helper serves for this
    // one too.
    members->memberFields = entry->memberFields;
    members->memberHints = entry->memberHints;
    api::GameObject* back = NewObject("Back");
    members->switcher = NewSwitcher({next, back});
    members->backPanel = back;
    members->nextPanel = next;
    members->Start();
    // The leader named on the party screen's field.
    StartEntry();
    TypeAndCommit(entry->leaderField, "Ada");
    members->Refresh();
    // The label shows the bare name here, without the "Leader: " that the party screen puts before
    // it.
    EXPECT_EQ(Text(members->leaderLabel->get_Text()), "Ada");
    EXPECT_FALSE(members->confirmButton->get_gameObject()->get_activeSelf());
    for (uint64_t i = 0; i < 4; ++i)
        Member(i)->set_Text(S(("N" + std::to_string(i)).c_str()));
    members->Update();
    EXPECT_TRUE(members->confirmButton->get_gameObject()->get_activeSelf());
    members->Confirm();
    // The last field, index 3, fills party slot 4.
    EXPECT_EQ(MemberName(4), "N3");
    EXPECT_EQ(members->switcher->currentPanel, next);

    members->Back();
    // Going back drops the leader as well as the four members, so slot 0 is part of the loop.
    for (uint64_t i = 0; i < 5; ++i)
        EXPECT_EQ(MemberName(i), "(empty)") << i;
    EXPECT_EQ(members->switcher->currentPanel, back);
}

// The run record entry screen on its own object: three fields, the labels and panels; the leader "Ada" in
// slot 1.
class RunRecordEntryTest : public NameEntryTest
{
protected:
    void SetUp() override
    {
        NameEntryTest::SetUp();
        // Has to come before the registration: a slot that had already resolved OpenURL would keep
        // calling the function it found then.
        ForgetNameEntryBindings();
        g_SharedLinks.clear();
        RegisterBinding("OxlenEngine.Application::OpenURL", reinterpret_cast<const void*>(&RecordSharedLink));
        // Selects save slot 1, the slot whose records SavedRecords reads back.
        Morrowcart::GameStateStore::set_StoreIntD(1);
        Morrowcart::GameStateStore::EnsureMembers();
        Morrowcart::GameStateStore::SetMemberName(S("Ada"), 0);
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptWarning, "the labels start without a font texture");
        reports.Ignore("which is not a Oxlen engine type", "the game's test image has no mesh classes");
        screen = NewComponent<Morrowcart::RunRecordEntryScreen>("Record");
        screen->titleObject = NewObject("Title");
        screen->leaderLabel = NewTestLabel("Leader line", font);
        screen->beginButton = NewObject("Begin");
        // The begin button, the record label and the done panel start hidden, so a test that finds
        // one of them active knows the screen showed it. The entry panel starts visible, and it is
        // Start that hides it.
        screen->beginButton->SetActive(false);
        screen->firstField = NewField("First");
        screen->secondField = NewField("Second");
        screen->thirdField = NewField("Third");
        screen->recordLabel = NewTestLabel("Record label", font);
        screen->recordLabel->get_gameObject()->SetActive(false);
        screen->entryPanel = NewObject("Entry");
        screen->donePanel = NewObject("Done");
        screen->donePanel->SetActive(false);
        screen->shareButton = NewObject("Share");
        screen->nextObject = NewObject("Next");
    }
    void TearDown() override
    {
        // The bindings are dropped first, while the base fixture is still up, so its teardown
        // cannot reach the recorder.
        ForgetNameEntryBindings();
        NameEntryTest::TearDown();
    }
    void StartScreen()
    {
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptLog, "the sound player's getter logs its absence");
        screen->Start();
    }
    // The three texts typed and committed one after the other on the keyboard.
    void TypeRecord(const char* first, const char* second, const char* third)
    {
        // The first two commits only ask for the next field; it is the third that completes the
        // record and saves it.
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptLog, "the store logs its saves");
        TypeAndCommit(screen->firstField, first);
        TypeAndCommit(screen->secondField, second);
        TypeAndCommit(screen->thirdField, third);
    }
    static std::string SavedRecords()
    {
        // A missing key reads as "(none)", which tells a record never saved from one saved as an
        // empty text.
        return Morrowcart::PersistenceStore::GetString(
                   Morrowcart::SlotKey(Morrowcart::NameEntryTexts::kRunRecordsKey, 1))
            .value_or("(none)");
    }

    Morrowcart::RunRecordEntryScreen* screen = nullptr;
};

TEST_F(RunRecordEntryTest, TheBeginButtonShowsStrictlyAfterTwoSecondsOfSceneClockAndNotOnceTheRecordShows)
{
    // The clock is a static the test sets itself, so the wait is measured from 10. At 12 exactly 2
    // seconds have passed and the button stays hidden; at 12.01 it shows.
    Morrowcart::SceneController::GameTime = 10.0f;
    StartScreen();
    EXPECT_EQ(Text(screen->leaderLabel->get_Text()), "Travelled with Ada");
    EXPECT_FALSE(screen->entryPanel->get_activeSelf());
    Morrowcart::SceneController::GameTime = 12.0f;
    screen->Tick();
    EXPECT_FALSE(screen->beginButton->get_activeSelf());
    Morrowcart::SceneController::GameTime = 12.01f;
    screen->Tick();
    EXPECT_TRUE(screen->beginButton->get_activeSelf());

    screen->Begin();
    EXPECT_FALSE(screen->beginButton->get_activeSelf());
    EXPECT_TRUE(screen->entryPanel->get_activeSelf());
    EXPECT_TRUE(Focused(screen->firstField));
    // More than two seconds have still passed at this point, so the time test alone would bring
    // the button back; the visible entry panel has to prevent it.
    screen->Tick();
    EXPECT_FALSE(screen->beginButton->get_activeSelf());
}

TEST_F(RunRecordEntryTest,
       TheStoredRecordHasItsSeparatorsReplacedTheLabelShowsTheTextsAsTypedAndTheRecordsAreSaved)
{
    StartScreen();
    screen->Begin();
    Morrowcart::GameStateStore::StoreIntB = 1234;
    Morrowcart::GameStateStore::RunRecordPick = S("old pick");
    // Committing the first field while the second holds text leaves the focus.
    screen->secondField->set_Text(S("kept"));
    manager->set_FocusObject(screen->firstField->AsUIObject());
    screen->firstField->Commit();
    EXPECT_TRUE(Focused(screen->firstField));
    // The second field is emptied again so that the commits below start from blank fields and the
    // usual focus moves apply.
    screen->secondField->set_Text(S(""));

    TypeRecord("a|b", "c", "d");
    // The label keeps the bar as it was typed, while the stored record has a slash in its place,
    // because a bar ends each piece of the saved text.
    EXPECT_EQ(Text(screen->recordLabel->get_Text()), "a|b\nc\nd");
    EXPECT_EQ(Text(Morrowcart::GameStateStore::RunRecordText), "Record: Ada - a/b - c - d");
    EXPECT_EQ(Morrowcart::GameStateStore::RunRecordValue, 1234);
    // No pick set: the old pick stays.
    EXPECT_EQ(Text(Morrowcart::GameStateStore::RunRecordPick), "old pick");
    // Five pieces, each closed by a bar: the record, its value, the pick, then the endless record
    // and its value. No endless run has been recorded, so those two are an empty text and 0.
    EXPECT_EQ(SavedRecords(), "Record: Ada - a/b - c - d|1234|old pick||0|");
    EXPECT_TRUE(screen->donePanel->get_activeSelf());
    EXPECT_FALSE(screen->entryPanel->get_activeSelf());
    EXPECT_FALSE(screen->shareButton->get_activeSelf());

    // The share link: the prefix as it is, the nine pieces and the suffix escaped.
    Morrowcart::AppLifecycle::linkPrefix = S("https://example.test/share?t=");
    // The link uses the stored form of the first text, "a/b", not the typed form that the label
    // shows.
    screen->OpenShareLink();
    ASSERT_EQ(g_SharedLinks.size(), 1u);
    EXPECT_EQ(g_SharedLinks[0],
              "https://example.test/share?t=" +
                  Morrowcart::EscapeDataText("The road to Morrowcart with Ada: a/b: c: d #Morrowcart"));
}

TEST_F(RunRecordEntryTest, ACommitMovesTheFocusToTheEmptyNextFieldAfterTheKeyboardOfTheCommittedOneCloses)
{
    StartScreen();
    screen->Begin();
    ASSERT_TRUE(Focused(screen->firstField));
    // The keyboard's Return: the field commits, then its keyboard closes and the focus goes.
    TypeAndCommit(screen->firstField, "a");
    manager->set_FocusObject(nullptr);
    // This screen notes the field itself, not an index, and null means that no move is waiting.
    EXPECT_EQ(screen->pendingFocus, screen->secondField);
    screen->Tick();
    EXPECT_TRUE(Focused(screen->secondField));
    // The keyboard opened for the field: the next frame ends the move.
    ASSERT_NE(manager->keyboard, nullptr);
    EXPECT_TRUE(manager->keyboard->get_active());
    // As on the party screen, the move ends one frame after the focus was given, once the keyboard
    // is seen open.
    screen->Tick();
    EXPECT_EQ(screen->pendingFocus, nullptr);
    EXPECT_TRUE(Focused(screen->secondField));
}

TEST_F(RunRecordEntryTest, ANormalRunTakesAPicksTextAndAnEndlessRunKeepsTheNormalValuesAndStillSavesThem)
{
    StartScreen();
    screen->Begin();
    auto* pick = script_runtime::New<Morrowcart::CategoryEntry>();
    pick->text = S("Lantern");
    Morrowcart::GameStateStore::set_Pick3(pick);
    Morrowcart::GameStateStore::StoreIntB = 40;
    TypeRecord("x", "y", "z");
    EXPECT_EQ(Text(Morrowcart::GameStateStore::RunRecordPick), "Lantern");

    // The texts of the first record are removed, because a filled next field would stop the focus
    // from moving on during the second one.
    screen->firstField->set_Text(S(""));
    screen->secondField->set_Text(S(""));
    Morrowcart::GameStateStore::RunMode = true;
    Morrowcart::GameStateStore::StoreIntB = 9000;
    TypeRecord("e", "f", "g");
    EXPECT_EQ(Text(Morrowcart::GameStateStore::EndlessRecordText), "Record: Ada - e - f - g");
    EXPECT_EQ(Morrowcart::GameStateStore::EndlessRecordValue, 9000);
    // The endless run's 9000 goes into its own field, so the 40 of the normal run stays as it was.
    EXPECT_EQ(Morrowcart::GameStateStore::RunRecordValue, 40);
    // Both records are saved together, so the endless run's save writes the normal record again
    // along with its own.
    EXPECT_EQ(SavedRecords(), "Record: Ada - x - y - z|40|Lantern|Record: Ada - e - f - g|9000|");
}

TEST_F(RunRecordEntryTest, WithThePlatformDialogTheThirdCommitLeavesTheScreenOpen)
{
    ScriptedService::platformTextInput = true;
    StartScreen();
    screen->Begin();
    // With the platform dialog on, Begin leaves all fields without focus; the test therefore
    // reports the focus on the third field itself.
    EXPECT_EQ(manager->get_FocusObject(), nullptr);
    screen->OnFieldFocused(screen->thirdField);
    ASSERT_EQ(ScriptedService::dialogField, screen->thirdField);
    AnswerNameDialog("p|q");
    // The answer is put into the field with its bar already replaced, whereas on the keyboard path
    // the typed text stays as it is.
    EXPECT_EQ(Text(screen->thirdField->get_Text()), "p/q");
    EXPECT_FALSE(screen->donePanel->get_activeSelf());
    // Not only does the panel stay open: no record text has been made either.
    EXPECT_EQ(Morrowcart::GameStateStore::RunRecordText, nullptr);
}

// The two slot name entries on their own objects, each with its text field and five slot labels, the second
// to fifth holding a slot button.
class SlotNameEntryTest : public NameEntryTest
{
protected:
    // The entry is added to the text field's own object. The template lets both slot entry types
    // share one setup, since their slots member is filled in the same way.
    template <typename Entry> Entry* NewSlotEntry(bool withButtons)
    {
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptWarning, "the labels start without a font texture");
        reports.Ignore("which is not a Oxlen engine type", "the game's test image has no mesh classes");
        SpriteUI::UITextField* field = NewField("Slot field");
        auto* slotEntry = field->get_gameObject()->AddComponent<Entry>();
        for (uint64_t k = 0; k < 5; ++k)
        {
            SpriteUI::SpriteText* slot = NewTestLabel("Slot", font);
            // The rows lie 31.75 apart going down, from 0 for slot 0 to -127 for slot 4. The
            // position checks below rest on this spacing.
            slot->get_transform()->set_position({0.0f, -31.75f * static_cast<float>(k), 0.0f});
            // Slot 0 is the leader's row and gets no button.
            if (withButtons && k > 0)
                NewComponent<SpriteUI::UIBTButton>("Slot button")
                    ->get_transform()
                    ->set_parent(slot->get_transform());
            (*slotEntry->slots)[k] = slot;
        }
        return slotEntry;
    }
    template <typename Entry> static std::string Slot(Entry* slotEntry, uint64_t k)
    {
        return Text((*slotEntry->slots)[k]->get_Text());
    }
};

TEST_F(SlotNameEntryTest, RandomSlotsGetFourDifferentNamesThatNoLaterDrawRepeats)
{
    // A fixed seed makes the draw repeatable. The checks ask only for distinct names, not for
    // particular ones.
    SeedGlobalRandomState(11);
    auto* slotEntry = NewSlotEntry<Morrowcart::SlotTextEntry>(false);
    slotEntry->RandomizeSlots();
    std::set<std::string> shown;
    // Slot 0 is left out, because the random fill covers the four member slots; the four used
    // names counted below agree with that.
    for (uint64_t k = 1; k < 5; ++k)
        shown.insert(Slot(slotEntry, k));
    EXPECT_EQ(shown.size(), 4u);
    EXPECT_EQ(slotEntry->usedNames->GetCount(), 4);
    // This is the fifth draw, and the list of used names keeps it from repeating one of the four
    // on show.
    EXPECT_EQ(shown.count(Text(slotEntry->FillSlotRandom(0))), 0u);
}

TEST_F(SlotNameEntryTest, EveryDistinctDefaultNameIsDrawnOnceThenTheNoNameTextTwice)
{
    SeedGlobalRandomState(5);
    auto* entryA = NewSlotEntry<Morrowcart::SlotTextEntry>(false);
    auto* entryB = NewSlotEntry<Morrowcart::SlotTextEntryB>(false);
    // The tables hold repeated names: 44 entries give 36 different ones and 46 give 35. The loops
    // below draw exactly that many, so a single repeat would make a set too small.
    EXPECT_EQ(entryA->nameTable->length, 44u);
    EXPECT_EQ(entryB->nameTable->length, 46u);
    std::set<std::string> drawnA;
    std::set<std::string> drawnB;
    for (int i = 0; i < 36; ++i)
        drawnA.insert(Text(entryA->NextUnusedName(true)));
    for (int i = 0; i < 35; ++i)
        drawnB.insert(Text(entryB->NextUnusedName(true)));
    EXPECT_EQ(drawnA.size(), 36u);
    EXPECT_EQ(drawnB.size(), 35u);
    EXPECT_EQ(drawnA.count(std::string(Morrowcart::NameEntryTexts::kNoNameLeft)), 0u);
    // Running out is a lasting state: a second request gives the same text again and does not
    // start the list over.
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(Text(entryA->NextUnusedName(true)), Morrowcart::NameEntryTexts::kNoNameLeft);
        EXPECT_EQ(Text(entryB->FillSlotRandom(2)), Morrowcart::NameEntryTexts::kNoNameLeft);
    }
}

// A scene's load gives the shuffled list not made yet as an empty one: the first draw still shuffles the
// table.
TEST_F(SlotNameEntryTest, AShuffledListLoadedEmptyIsShuffledFromTheTableAtTheFirstDraw)
{
    auto* entryA = NewSlotEntry<Morrowcart::SlotTextEntry>(false);
    auto* entryB = NewSlotEntry<Morrowcart::SlotTextEntryB>(false);
    entryA->shuffledNames = script_runtime::New<Morrowcart::NameList>();
    entryB->shuffledNames = script_runtime::New<Morrowcart::NameList>();
    EXPECT_NE(Text(entryA->FillSlotRandom(1)), Morrowcart::NameEntryTexts::kNoNameLeft);
    EXPECT_NE(Text(entryB->FillSlotRandom(1)), Morrowcart::NameEntryTexts::kNoNameLeft);
    // The shuffled list keeps the table's repeats, hence 44 and 46 here and not the 36 and 35
    // different names; repeats are passed over when drawing.
    EXPECT_EQ(entryA->shuffledNames->GetCount(), 44);
    EXPECT_EQ(entryB->shuffledNames->GetCount(), 46);
}

TEST_F(SlotNameEntryTest, ConfirmDropsTheLeadersSuffixOnlyAtItsEndAndALeadingQuestionMarkHidesConfirm)
{
    auto* slotEntry = NewSlotEntry<Morrowcart::SlotTextEntry>(false);
    slotEntry->confirmButton = NewComponent<SpriteUI::UIButton>("Confirm");
    slotEntry->fieldHint = NewObject("Hint");
    slotEntry->focusIndicator = NewObject("Focus");
    slotEntry->switcher = NewSwitcher({next});
    slotEntry->nextPanel = next;
    for (uint64_t k = 1; k < 5; ++k)
        (*slotEntry->slots)[k]->set_Text(S(("M" + std::to_string(k)).c_str()));
    // One star is removed, and only from the end: "Ada*" gives "Ada", "A*da" stays whole, and
    // "Ada**" keeps the first of its two stars.
    for (auto [leader, stored] :
         {std::pair{"Ada*", "Ada"}, std::pair{"A*da", "A*da"}, std::pair{"Ada**", "Ada*"}})
    {
        (*slotEntry->slots)[0]->set_Text(S(leader));
        slotEntry->Confirm();
        EXPECT_EQ(MemberName(0), stored) << leader;
    }
    EXPECT_EQ(MemberName(4), "M4");

    slotEntry->Update();
    EXPECT_TRUE(slotEntry->confirmButton->get_gameObject()->get_activeSelf());
    (*slotEntry->slots)[2]->set_Text(S("?Bo"));
    // One slot with a leading question mark is enough to hide the button, although the other four
    // are filled in.
    slotEntry->Update();
    EXPECT_FALSE(slotEntry->confirmButton->get_gameObject()->get_activeSelf());
}

TEST_F(SlotNameEntryTest, ResetAllLandsTheFirstEntryOnItsRowAndRaisesTheTwinByThreeRowsEachCall)
{
    auto* entryA = NewSlotEntry<Morrowcart::SlotTextEntry>(false);
    entryA->switcher = NewSwitcher({next});
    entryA->resetSwitcher = NewSwitcher({next});
    entryA->leaderModePanel = next;
    entryA->resetPanel = next;
    auto* entryB = NewSlotEntry<Morrowcart::SlotTextEntryB>(false);
    entryB->switcher = NewSwitcher({next});
    entryB->resetPanel = next;
    entryB->leaderLabel = NewTestLabel("Leader label", font);
    // The first entry starts away from its row and the twin at a height of 10, so an absolute
    // placement can be told from a relative one.
    entryA->get_transform()->set_localPosition({3.0f, 40.0f, 1.0f});
    entryB->get_transform()->set_localPosition({0.0f, 10.0f, 0.0f});
    for (int call = 0; call < 2; ++call)
    {
        entryA->ResetAll();
        entryB->ResetAll();
    }
    const api::Vector3 a = entryA->get_transform()->get_localPosition();
    EXPECT_EQ(a.x, 3.0f);
    // Two calls from 40 end at the same height that one would, because the row is set outright; x
    // keeps its 3.
    EXPECT_EQ(a.y, -94.5f);
    EXPECT_EQ(entryA->currentSlot, 1);
    // The twin moves by a step each time: three rows of 31.75 make 95.25, and two calls make
    // 190.5. Calling its reset once too often therefore shifts it further.
    EXPECT_EQ(entryB->get_transform()->get_localPosition().y, 10.0f + 190.5f);
    EXPECT_EQ(Text(entryB->leaderLabel->get_Text()), Morrowcart::NameEntryTexts::kLeaderLabelDefault);
}

TEST_F(SlotNameEntryTest, TheFieldWalksDownTheSlotsWithItsLabelBelowEachAndHidesAfterTheLast)
{
    auto* slotEntry = NewSlotEntry<Morrowcart::SlotTextEntry>(false);
    SpriteUI::UITextField* field = slotEntry->Field();
    field->textChild->get_transform()->set_localPosition({-90.0f, 15.0f, 0.0f});
    slotEntry->EditSlot(1);
    EXPECT_TRUE(Focused(field));
    const api::Vector3 label = field->textChild->get_transform()->get_position();
    const api::Vector3 slot = (*slotEntry->slots)[1]->get_transform()->get_position();
    EXPECT_FLOAT_EQ(label.x, slot.x);
    // Slot 1 lies at -31.75, so the label ends up at -49.25. World positions are compared, because
    // the label and the slot have different parents.
    EXPECT_FLOAT_EQ(label.y, slot.y - 17.5f);
    for (const char* name : {"Bo", "Cy", "Di", "Ed"})
    {
        field->set_Text(S(name));
        slotEntry->CommitTypedName();
    }
    EXPECT_EQ(Slot(slotEntry, 1), "Bo");
    EXPECT_EQ(Slot(slotEntry, 4), "Ed");
    // Each commit moves on by one slot, so four names starting at slot 1 lead to 5, one past the
    // last index. The field is hidden there, as no slot is left to edit.
    EXPECT_EQ(slotEntry->currentSlot, 5);
    EXPECT_TRUE(field->get_IsHidden());
    // A blank name is not stored.
    slotEntry->currentSlot = 1;
    field->set_Text(S("  "));
    slotEntry->CommitTypedName();
    EXPECT_EQ(Slot(slotEntry, 1), "Bo");
}

TEST_F(SlotNameEntryTest, TheSlotButtonsHandlersTwoToFiveResolveByNameToTheirSlotsEdit)
{
    auto* slotEntry = NewSlotEntry<Morrowcart::SlotTextEntry>(true);
    slotEntry->leaderModePanel = next;
    slotEntry->Start();
    for (uint64_t k = 1; k < 5; ++k)
    {
        auto* button = (*slotEntry->slots)[k]->GetComponentInChildren<SpriteUI::UIBTButton>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->invokeTarget, slotEntry);
        const std::string handler = Text(button->invokeMethod);
        // The handlers count from one and the slots from zero, so the button on slot 1 calls
        // "Slot2Pressed".
        EXPECT_EQ(handler, "Slot" + std::to_string(k + 1) + "Pressed");
        // The button stores its handler as text only, so a name without a matching registered
        // method would go unnoticed until the button is pressed.
        ASSERT_NE(SpriteUI::MethodNamed(script_runtime::ClassOf<Morrowcart::SlotTextEntry>(), handler),
                  nullptr)
            << handler;
    }
    // Sent by name to the object, much as a button would reach it: handler 4 must open slot index
    // 3.
    slotEntry->get_gameObject()->SendMessageWithOptions(S("Slot4Pressed"), api::SendMessageOptions{});
    EXPECT_EQ(slotEntry->currentSlot, 3);
}
} // namespace
} // namespace lifecycle_test
