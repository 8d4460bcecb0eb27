#include "Runtime/objects/tags/TagManager.h"
#include "game/field/NamedToggleList.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/NameEntryScreens.h"
#include "game/screens/NameEntryTexts.h"
#include "game/state/MemberRecord.h"
#include "game/state/PersistenceStore.h"
#include "script_api/system/TouchScreenKeyboard.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/controls/UITextField.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/LifecycleFixture.h"
#include "support/TestFont.h"

#include <gmock/gmock.h>

#include <string>

namespace lifecycle_test
{
namespace
{
// The text-input dialog's done and cancel answers as the platform gives them.
void AnswerNameDialog(const char* text)
{
    static_cast<TextInputDoneCallback*>(ScriptedService::dialogDone)
        ->Invoke(ServicesTest::S(text), api::AsInstanceOf<SpriteUI::UITextField>(ScriptedService::dialogField));
}

void CancelNameDialog()
{
    static_cast<TextInputCancelCallback*>(ScriptedService::dialogCancelled)
        ->Invoke(api::AsInstanceOf<SpriteUI::UITextField>(ScriptedService::dialogField));
}

// The party name entry over the kit's manager: a leader field and four member fields, each a kit text field
// whose label is its "control_text" child in the test font, with a hint each, the panels, the two buttons, a
// switcher and the leader label. The platform's dialog is off unless a test turns it on.
class NameEntryTest : public LifecycleTest
{
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        // Controls hidden or shown tell their observer, found by tag.
        TagManager* tags = Produce<TagManager>();
        tags->Reset();
        SetManagerInSlot(kTagManagerSlot, tags);
        Awaken();
        ScriptedService::platformTextInput = false;
        ScriptedService::dialogField = nullptr;
        ScriptedService::dialogDone = nullptr;
        ScriptedService::dialogCancelled = nullptr;
        NamedToggleList::InitializeStatics();
        font = NewTestFontAsset("Font");
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptWarning, "the kit's manager starts without cameras and physics, the "
                                                 "labels without a font texture");
        reports.IgnoreMode(kReportScriptLog, "the kit's manager starts without cameras and physics");
        manager = NewComponent<SpriteUI::UIManager>("UI");
        reports.Ignore("which is not a Oxlen engine type", "the game's test image has no mesh classes");
        entry = NewComponent<PartyNameEntry>("Names");
        entry->leaderField = NewField("Leader");
        entry->leaderHint = NewObject("Leader hint");
        entry->memberFields = NewArray<SpriteUI::UITextField*>(4);
        entry->memberHints = NewArray<api::GameObject*>(4);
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
        entry->nextPanel = next;
        entry->switcher = NewSwitcher({next});
    }
    void TearDown() override
    {
        ScriptedService::platformTextInput = true;
        LifecycleTest::TearDown();
        SetManagerInSlot(kTagManagerSlot, nullptr);
    }

    // A switcher over the panels.
    static ScreenSwitcher* NewSwitcher(std::initializer_list<api::GameObject*> panels)
    {
        auto* switcher = NewComponent<ScreenSwitcher>("Switcher");
        switcher->entries = NewArray<PanelEntry*>(panels.size());
        uint64_t index = 0;
        for (api::GameObject* panel : panels)
        {
            auto* panelEntry = script_runtime::New<PanelEntry>();
            panelEntry->panelObject = panel;
            (*switcher->entries)[index++] = panelEntry;
        }
        return switcher;
    }
    SpriteUI::UITextField* NewField(const char* name)
    {
        auto* field = NewComponent<SpriteUI::UITextField>(name);
        SpriteUI::SpriteText* label = NewTestLabel(NameEntryTexts::kFieldLabelChild.data(), font);
        label->get_transform()->set_parent(field->get_transform());
        field->textChild = label;
        return field;
    }
    SpriteUI::UITextField* Member(uint64_t i) { return (*entry->memberFields)[i]; }
    bool Focused(SpriteUI::UITextField* field) { return manager->get_FocusObject() == field->AsUIObject(); }
    // The field typed into and committed, as the keyboard's line end does: the keyboard closes with the
    // focus.
    void TypeAndCommit(SpriteUI::UITextField* field, const char* text)
    {
        manager->set_FocusObject(field->AsUIObject());
        field->set_Text(S(text));
        field->Commit();
        manager->set_FocusObject(nullptr);
    }
    static std::string MemberName(uint64_t i)
    {
        MemberRecord* member = (*GameStateStore::Members)[i];
        return member != nullptr ? Text(member->Name) : "(empty)";
    }
    void StartEntry()
    {
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptLog, "the screen logs each accepted name");
        entry->Start();
    }
    void Frame()
    {
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptLog, "the screen logs each accepted name");
        entry->Update();
    }

    api::TextAsset* font = nullptr;
    SpriteUI::UIManager* manager = nullptr;
    PartyNameEntry* entry = nullptr;
    api::GameObject* next = nullptr;
};

TEST_F(NameEntryTest, ANameOfIgnoredTextsIsRefusedAndOneMoreCharacterMakesItValid)
{
    for (const char* refused : {"", " ", "   "})
        EXPECT_FALSE(PartyNameEntry::IsValidName(S(refused))) << "'" << refused << "'";
    EXPECT_FALSE(PartyNameEntry::IsValidName(nullptr));
    for (const char* accepted : {"  a ", "Ada"})
        EXPECT_TRUE(PartyNameEntry::IsValidName(S(accepted))) << accepted;
}

TEST_F(NameEntryTest, TheLeadersCommitEmptiesTheWholePartyAndNamesTheLeaderWithItsSeparatorReplaced)
{
    StartEntry();
    GameStateStore::EnsureMembers();
    GameStateStore::SetMemberName(S("Old"), 3);
    TypeAndCommit(entry->leaderField, "   ");
    EXPECT_TRUE(entry->enteringLeader);
    EXPECT_EQ(MemberName(3), "Old");
    EXPECT_EQ(manager->get_FocusObject(), nullptr);

    TypeAndCommit(entry->leaderField, "Ada|Bo");
    EXPECT_FALSE(entry->enteringLeader);
    EXPECT_EQ(MemberName(0), "Ada/Bo");
    for (uint64_t i = 1; i < 5; ++i)
        EXPECT_EQ(MemberName(i), "(empty)") << i;
    EXPECT_EQ(Text(entry->leaderLabel->get_Text()), "Leader: Ada/Bo");
    for (uint64_t i = 0; i < 4; ++i)
        EXPECT_TRUE((*entry->memberHints)[i]->get_activeSelf());

    // A restart begins again: the second leader replaces the party.
    entry->Restart();
    EXPECT_TRUE(entry->enteringLeader);
    EXPECT_EQ(Text(entry->leaderLabel->get_Text()), NameEntryTexts::kLeaderLabelDefault);
    EXPECT_EQ(MemberName(0), "(empty)");
    TypeAndCommit(entry->leaderField, "Cy");
    EXPECT_EQ(MemberName(0), "Cy");
}

TEST_F(NameEntryTest, AMemberCommitMovesTheFocusOnlyToAnEmptyNextFieldAndOnceTheKeyboardIsSeenOpen)
{
    StartEntry();
    TypeAndCommit(entry->leaderField, "Ada");
    Frame();
    EXPECT_TRUE(entry->memberPanel->get_activeSelf());
    EXPECT_FALSE(entry->leaderField->get_gameObject()->get_activeSelf());

    TypeAndCommit(Member(0), "Bo");
    ASSERT_TRUE(entry->focusPending);
    EXPECT_EQ(entry->pendingIndex, 1);
    Frame();
    EXPECT_TRUE(Focused(Member(1)));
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
    Member(3)->set_Text(S(" "));
    Frame();
    EXPECT_FALSE(entry->confirmButton->get_gameObject()->get_activeSelf());
    // A member's separator is kept as typed.
    Member(3)->set_Text(S("E|d"));
    Frame();
    EXPECT_TRUE(entry->confirmButton->get_gameObject()->get_activeSelf());
    manager->set_FocusObject(Member(2)->AsUIObject());
    Frame();
    EXPECT_FALSE(entry->confirmButton->get_gameObject()->get_activeSelf());
    EXPECT_FALSE((*entry->memberHints)[2]->get_activeSelf());
    manager->set_FocusObject(nullptr);

    GameStateStore::StoreIntB = 77;
    GameStateStore::ScriptedRun = true;
    GameStateStore::ScriptedStep = 9;
    Log().clear();
    entry->Confirm();
    EXPECT_THAT((std::vector<std::string>{MemberName(0), MemberName(1), MemberName(2), MemberName(3),
                                          MemberName(4)}),
                ::testing::ElementsAre("Ada", "M0", "M1", "M2", "E|d"));
    EXPECT_EQ(GameStateStore::StoreIntB, 77);
    EXPECT_TRUE(GameStateStore::ScriptedRun);
    EXPECT_EQ(GameStateStore::ScriptedStep, 9);
    EXPECT_THAT(Log(), ::testing::IsEmpty());
    EXPECT_EQ(entry->switcher->currentPanel, next);

    // The member's name round-trips through the save as typed.
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the store logs its save and restore");
    GameStateStore::Save(false, false);
    GameStateStore::SetMemberName(S("x"), 4);
    GameStateStore::Restore();
    EXPECT_EQ(MemberName(4), "E|d");
}

TEST_F(NameEntryTest, InEndlessModeTheLeaderOnlyPerkKillsTheCompanionsAndTheRunIsSavedAtDistanceZero)
{
    auto* toggles = NewComponent<NamedToggleList>("Toggles");
    toggles->entries = NewArray<NamedToggleEntry*>(3);
    for (uint64_t i = 0; i < 3; ++i)
    {
        auto* toggle = script_runtime::New<NamedToggleEntry>();
        toggle->name = NewString(
            (std::string_view[]){NameEntryTexts::kPerkMarkAll, NameEntryTexts::kPerkStoreFlag,
                                 NameEntryTexts::kPerkLeaderOnly}[i]);
        toggle->on = i != 1;
        (*toggles->entries)[i] = toggle;
    }
    StartEntry();
    TypeAndCommit(entry->leaderField, "Ada");
    for (uint64_t i = 0; i < 4; ++i)
        Member(i)->set_Text(S("M"));
    GameStateStore::RunMode = true;
    // A new run's loss stamps: none recorded.
    GameStateStore::LossStamps = NewArray<int32_t>(5);
    for (uint64_t i = 0; i < 5; ++i)
        (*GameStateStore::LossStamps)[i] = -1;
    GameStateStore::ScriptedRun = true;
    GameStateStore::ScriptedStep = 100;
    GameStateStore::StoreIntB = 500;
    Log().clear();
    {
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptLog, "the store logs its save");
        entry->Confirm();
    }
    for (uint64_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ((*GameStateStore::Members)[i]->Status, i == 0 ? MemberRecord::kWell : MemberRecord::kDead) << i;
        EXPECT_TRUE((*GameStateStore::Members)[i]->RoleFlag) << i;
    }
    EXPECT_FALSE(GameStateStore::ExtraConsumption);
    EXPECT_FALSE(GameStateStore::ScriptedRun);
    EXPECT_EQ(GameStateStore::ScriptedStep, 0);
    EXPECT_EQ(GameStateStore::StoreIntB, 0);
    EXPECT_THAT(Log(), ::testing::Contains(::testing::StartsWith("SaveAll")));
}

TEST_F(NameEntryTest, TheDialogsDoneActsAsTypingAndCommitAndItsCancelOnlyClearsTheFocus)
{
    ScriptedService::platformTextInput = true;
    StartEntry();
    entry->leaderField->set_Text(S("A"));
    entry->OnFieldFocused(entry->leaderField);
    EXPECT_THAT(Log(), ::testing::Contains("ShowTextInput " + std::string(NameEntryTexts::kTextInputTitle) + " A"));
    ASSERT_EQ(ScriptedService::dialogField, entry->leaderField);
    manager->set_FocusObject(entry->leaderField->AsUIObject());
    CancelNameDialog();
    EXPECT_EQ(manager->get_FocusObject(), nullptr);
    EXPECT_TRUE(entry->enteringLeader);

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
    EXPECT_TRUE(Focused(Member(0)));
}
} // namespace
} // namespace lifecycle_test
