/*
 * Calls the debug panel's handlers by name, the way a button does, and checks what they write to
 * the static store, the party's records and the scene controller. Input reaches a handler through
 * the text of the panel's two number fields, so a test types first and presses after. Selecting a
 * member or the condition decides what the later edits act on, and that choice stays until the
 * next selection. Handlers that leave the scene hide the overlay, so the loops over them show it
 * again before each press.
 */
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/tags/TagManager.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "game/field/FieldController.h"
#include "game/flow/OutcomeRoller.h"
#include "game/flow/RunController.h"
#include "game/flow/SceneController.h"
#include "game/screens/DebugPanel.h"
#include "game/screens/DebugPanelTexts.h"
#include "game/services/StubPlatformService.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "sprite_ui/controls/UITextField.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/LoaderPrefab.h"
#include "support/OneLegEntry.h"
#include "support/ServicesFixture.h"
#include "support/SupplyCounters.h"
#include "support/TestFont.h"

#include <string>

namespace
{
using Store = Morrowcart::GameStateStore;
namespace api = OxlenEngine;
namespace PanelTexts = Morrowcart::DebugPanelTexts;

// The debug panel on the scene controller's overlay, with its two number fields and its label; five named
// members, every counter 0, a saving store and the loader for the scene changes.
class DebugPanelTest : public ServicesTest
{
protected:
    DebugPanelTest() : ServicesTest([](script_runtime::ImageBuilder&) {}) {}

    void SetUp() override
    {
        ServicesTest::SetUp();
        TagManager* tags = Produce<TagManager>();
        tags->Reset();
        SetManagerInSlot(kTagManagerSlot, tags);
        Morrowcart::PlatformServices::service =
            AsPlatformService(script_runtime::New<Morrowcart::StubPlatformService>());
        Morrowcart::SceneController::InitializeStatics();
        Morrowcart::RunController::InitializeStatics();
        Morrowcart::FieldController::InitializeStatics();
        InstallLoaderPrefab();
        ClearSupplyCounters();
        Store::Members = Morrowcart::NewArray<Morrowcart::MemberRecord*>(5);
        const char* names[] = {"Ada", "Ben", "Cal", "Dot", "Eve"};
        for (uint64_t i = 0; i < 5; ++i)
        {
            (*Store::Members)[i] = Morrowcart::NewMemberRecord();
            (*Store::Members)[i]->Name = S(names[i]);
        }
        font = NewTestFontAsset("Font");
        panel = NewComponent<Morrowcart::DebugPanel>("Debug Overlay");
        // The controller's object stays inactive: only its overlay is used.
        auto* controllerObject = script_runtime::New<api::GameObject>();
        controllerObject->ConstructWithName(S("Controller"));
        // The object is made inactive before the component is added; on an active object the
        // controller would wake at once and start its own work. Its overlay is the panel's own
        // object, which is how the tests see the panel being hidden.
        controllerObject->SetActive(false);
        panel->sceneController = controllerObject->AddComponent<Morrowcart::SceneController>();
        panel->sceneController->debugOverlay = panel->get_gameObject();
        panel->supplyField = NewComponent<SpriteUI::UITextField>("Supply");
        panel->valueField = NewComponent<SpriteUI::UITextField>("Value");
        panel->infoLabel = NewTestLabel("Info", font);
        reports.emplace();
        reports->Ignore("cannot show its text: the scene has no UIManager",
                        "the fields' scene has no kit manager");
        reports->Ignore("has no font texture in its material", "the test labels have no font texture");
    }
    void TearDown() override
    {
        reports.reset();
        ServicesTest::TearDown();
        // The slot is cleared after the base tear-down, so the tag manager is still there while
        // the scene's objects go.
        SetManagerInSlot(kTagManagerSlot, nullptr);
    }

    static void Type(SpriteUI::UITextField* field, const char* text) { field->set_Text(S(text)); }
    // The panel's parameterless handler of the name called as a button calls it; the raised exception's
    // class name, or the empty text.
    std::string Press(const std::string& name)
    {
        ScriptingMethod method =
            ScriptingClassFindMethod(script_runtime::ClassOf<Morrowcart::DebugPanel>(), name.c_str(), 0);
        EXPECT_NE(method, nullptr) << name;
        // The failed expectation above doesn't end the function, so a missing handler has to
        // return before the call. An exception raised by a handler comes back as an object and not
        // as a C++ exception, which lets a test compare its class name.
        if (method == nullptr)
            return "no method";
        ScriptingObject* exception = nullptr;
        ScriptingMethodInvoke(method, panel, nullptr, &exception);
        return exception != nullptr ? exception->GetClass()->name : std::string();
    }
    static Morrowcart::MemberRecord* Member(uint64_t slot) { return (*Store::Members)[slot]; }

    api::TextAsset* font = nullptr;
    Morrowcart::DebugPanel* panel = nullptr;
    std::optional<ReportCapture> reports;
};

// Jump n lands at n tenths of the route: with 5700, jump 1 is at 570 and jump 7 at 3990. Jump 9
// would be 5130 by that rule but uses the fixed 5660. The distance left is the leg's length less
// 30, so jump 1 has 102 - 30 = 72.
TEST_F(DebugPanelTest, TheJumpsPlaceThePartyThirtyBeforeTheirEntryAtATenthOfTheRouteEachAndJumpNineAt5660)
{
    auto* run = NewComponent<Morrowcart::RunController>("Run");
    run->routeLength = 5700;
    run->routeEntries = script_runtime::New<ScriptingList<Morrowcart::RouteEntry*>>();
    // Each leg has a length of its own, 100 plus its id, so the distance after a jump tells which
    // entry it was read from.
    for (int32_t id = 0; id <= 20; ++id)
        run->routeEntries->Add(
            Morrowcart::OneLegEntry(("Stop " + std::to_string(id)).c_str(), id, id + 1, 100 + id));
    Morrowcart::RunController::instance = run;
    Store::StartOption = 1;
    reports->IgnoreMode(kReportScriptLog, "each jump logs its entry");

    EXPECT_EQ(Press("JumpTo1"), "");
    EXPECT_EQ(Store::StoreIntB, 570);
    ASSERT_EQ(Store::EntryHistory->GetCount(), 1);
    EXPECT_EQ((*Store::EntryHistory)[0], 2);
    EXPECT_EQ(Store::EntryIndex, 3);
    EXPECT_EQ(Store::StoreIntE, 102 - 30) << "entry 2's leg towards entry 3";

    EXPECT_EQ(Press("JumpTo7"), "");
    EXPECT_EQ(Store::StoreIntB, 3990);
    EXPECT_EQ((*Store::EntryHistory)[0], 15);
    EXPECT_EQ(Store::EntryIndex, 16);
    EXPECT_EQ(Press("JumpTo9"), "");
    EXPECT_EQ(Store::StoreIntB, 5660);
    EXPECT_EQ((*Store::EntryHistory)[0], 19);
    EXPECT_EQ(Store::EntryIndex, 20);
    EXPECT_EQ(Store::StoreIntE, 119 - 30);
    EXPECT_EQ(Press("JumpTo0"), "");
    EXPECT_EQ(Store::StoreIntB, 0);
    EXPECT_EQ(Store::EntryIndex, 1);

    // The jumps read the route from the run instance, so without one the handler ends in an
    // exception.
    Morrowcart::RunController::instance = nullptr;
    EXPECT_EQ(Press("JumpTo3"), "NullReferenceException");
}

// The typed text sets a counter and does not add to it. For kind 6 that takes two steps, a reset
// to 0 and then a supply change: 4 held and 3 typed gives 3, where the change alone would give 7.
// A negative number is kept too, as kind 3 shows with -4.
TEST_F(DebugPanelTest, HeldKindsAtZeroTypedZeroClearTheirFlagAndOtherNumbersGoThroughTheSupplyChange)
{
    Store::Supply7Flag = true;
    Type(panel->supplyField, "0");
    EXPECT_EQ(Press("SetSupply7"), "");
    EXPECT_FALSE(Store::Supply7Flag);
    EXPECT_EQ(Store::Supply7, 0);

    reports->IgnoreMode(kReportScriptLog, "the supply change logs");
    Store::Supply6 = 4;
    Type(panel->supplyField, "3");
    EXPECT_EQ(Press("SetSupply6"), "");
    EXPECT_EQ(Store::Supply6, 3) << "the counter went to 0 before the change";

    // The plain kinds take the number as it is; kind 1 reads a float.
    for (const auto& [kind, typed] : {std::pair{2, "12"}, {3, "-4"}, {8, "30"}, {9, "250"}, {12, "7"}})
    {
        Type(panel->supplyField, typed);
        EXPECT_EQ(Press("SetSupply" + std::to_string(kind)), "") << kind;
        EXPECT_EQ(Morrowcart::OutcomeRoller::GetSupply(kind), std::stoi(typed)) << kind;
    }
    Type(panel->supplyField, "2.5");
    EXPECT_EQ(Press("SetSupply1"), "");
    EXPECT_FLOAT_EQ(Store::Supply1, 2.5f);

    // A text that is not a number ends the handler at its parse.
    Type(panel->supplyField, "12x");
    // The parse comes before the write, so the counter keeps the 12 typed for kind 2 in the loop
    // above.
    EXPECT_EQ(Press("SetSupply2"), "FormatException");
    EXPECT_EQ(Store::Supply2, 12);
}

// The steps build on one another: the selected member, the typed value and the record's state
// carry over from press to press, so their order matters.
TEST_F(DebugPanelTest, MemberEditsWriteTheRecordUnclampedAndConditionEditsGoThroughTheStoresClamp)
{
    EXPECT_EQ(Press("NoAction"), "NullReferenceException") << "no member is selected";
    EXPECT_EQ(Press("SelectMember2"), "");
    EXPECT_EQ(Text(panel->infoLabel->get_Text()), "Cal");
    // The member is put down first to show that applying health also sets the status back to well.
    // The 250 is above the 100 that FullHealth gives and is kept as typed.
    Member(2)->Status = Morrowcart::MemberRecord::kDown;
    Type(panel->valueField, "250");
    EXPECT_EQ(Press("ApplyHealth"), "");
    EXPECT_EQ(Member(2)->Health, 250);
    EXPECT_EQ(Member(2)->Status, Morrowcart::MemberRecord::kWell);
    Type(panel->valueField, "-7");
    EXPECT_EQ(Press("ApplySecondMeter"), "");
    EXPECT_EQ(Member(2)->SecondMeter, -7);
    // MarkLost sets the member down with no health, which is not the dead status; that one comes
    // from KillMember at the end.
    EXPECT_EQ(Press("MarkLost"), "");
    EXPECT_EQ(Member(2)->Status, Morrowcart::MemberRecord::kDown);
    EXPECT_EQ(Member(2)->Health, 0);
    EXPECT_EQ(Press("FullHealth"), "");
    EXPECT_EQ(Member(2)->Health, 100);
    EXPECT_EQ(Press("MarkFlagA"), "");
    EXPECT_TRUE(Member(2)->RoleFlag);

    EXPECT_EQ(Press("SelectCondition"), "");
    EXPECT_TRUE(panel->conditionMode);
    // The same field and the same handlers now act on the condition. The typed 250 ends at 100
    // there, and the member still having 100 shows that it was not written as well.
    Type(panel->valueField, "250");
    EXPECT_EQ(Press("ApplyHealth"), "");
    EXPECT_EQ(Store::Condition, 100);
    EXPECT_EQ(Member(2)->Health, 100) << "the member is left alone in condition mode";
    Store::Condition = 20;
    EXPECT_EQ(Press("FullHealth"), "");
    EXPECT_EQ(Store::Condition, 100);

    EXPECT_EQ(Press("SelectMember4"), "");
    EXPECT_FALSE(panel->conditionMode);
    reports->IgnoreMode(kReportScriptLog, "the kill logs");
    EXPECT_EQ(Press("KillMember"), "");
    EXPECT_EQ(Member(4)->Status, Morrowcart::MemberRecord::kDead);
}

TEST_F(DebugPanelTest, EachRecordHandlerHandsItsKindAndArgumentsToTheRunsEnd)
{
    reports->IgnoreMode(kReportScriptLog, "the store and the loader log the run's end");
    reports->IgnoreMode(kReportScriptWarning, "the loader has no scene of the record's level");
    reports->IgnoreMode(kReportScriptError, "the loader has no scene of the record's level");
    // The kind at index n - 1 belongs to handler StartRecordn: StartRecord1 hands over kind 0 and
    // StartRecord2 kind 4. The kinds don't follow the handlers' numbers, so a new handler needs
    // its own place here.
    const int32_t kinds[] = {0, 4, 2, 14, 11, 3, 9, 8, 1, 5, 12, 13, 16, 17, 18, 20, 19, 10, 6, 7, 15};
    for (int32_t number = 1; number <= 21; ++number)
    {
        // The record is cleared so that one left by the handler before can't pass for this one's.
        // The overlay is shown again because that handler hid it.
        Store::OutcomeRecord = nullptr;
        panel->get_gameObject()->SetActive(true);
        EXPECT_EQ(Press("StartRecord" + std::to_string(number)), "") << number;
        ASSERT_NE(Store::OutcomeRecord, nullptr) << number;
        EXPECT_EQ(Store::OutcomeRecord->Kind, kinds[number - 1]) << number;
        EXPECT_FALSE(panel->get_gameObject()->get_activeSelf()) << number << ": the overlay is hidden";
    }
    // Checked after the whole loop, so it also shows that records 17 to 21 leave the mode as it
    // was.
    EXPECT_EQ(Morrowcart::SceneController::FieldSetupMode, 4) << "record 16 sets the field's set-up mode";

    // Full records carry their arguments after the kind; the others their factory's own text.
    const struct
    {
        // The rows are filled by position, so the order of these members must match the columns.
        // Row 1 reads as IntC 4, IntA 6, IntB 16, the entry's variant, the first text, then FloatF
        // 40 and the other floats. The text number counts from 1, hence the - 1 at its use.
        int32_t number;
        int32_t intC, intA, intB, variant, text;
        float floatF, floatA, floatB, floatC, floatD, floatE;
    } full[] = {
        {1, 4, 6, 16, 0, 1, 40.0f, 0.2f, 0.05f, 5.0f, 35.0f, 1.0f},
        {2, 4, 6, 12, 0, 2, 60.0f, 0.0f, 1.0f, 5.0f, 35.0f, 1.0f},
        {5, 0, 0, 4, 0, 3, 0.0f, 0.0f, 0.0f, 5.0f, 35.0f, 1.0f},
        {7, 0, 0, 15, 0, 4, 0.0f, 0.2f, 0.0f, 0.0f, 0.0f, 1.0f},
        {8, 0, 0, 12, 0, 5, 0.0f, 0.2f, 0.0f, 0.0f, 0.0f, 1.0f},
        {9, 8, 20, 900, 1, 6, 0.0f, 0.1f, 0.0f, 0.0f, 0.0f, 2.5f},
        {10, 0, 0, 20, 0, 7, 40.0f, 0.0f, 0.0f, 5.0f, 35.0f, 1.0f},
        {11, 0, 0, 20, 0, 8, 0.0f, 0.0f, 0.0f, 5.0f, 25.0f, 1.0f},
        {12, 100, 0, 50, 0, 9, 40.0f, 0.0f, 0.0f, 5.0f, 35.0f, 1.0f},
        {13, 0, 0, 50, 0, 10, 40.0f, 0.0f, 0.0f, 5.0f, 35.0f, 1.0f},
        {14, 4, 6, 4, 0, 11, 60.0f, 0.0f, 1.0f, 5.0f, 60.0f, 1.0f},
        {15, 0, 6, 12, 0, 12, 60.0f, 0.0f, 1.0f, 0.0f, 60.0f, 1.0f},
        {19, 4, 6, 12, 0, 13, 60.0f, 0.0f, 1.0f, 5.0f, 35.0f, 1.0f},
        {20, 0, 12, 30, 0, 14, 0.0f, 0.2f, 0.0f, 5.0f, 35.0f, 3.0f},
        {21, 0, 0, 0, 0, 15, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f},
    };
    for (const auto& c : full)
    {
        // The handler is invoked directly, so it runs although the overlay is still hidden from
        // the loop above.
        Press("StartRecord" + std::to_string(c.number));
        const Morrowcart::ValueRecord* record = Store::OutcomeRecord;
        ASSERT_NE(record, nullptr) << c.number;
        EXPECT_EQ(record->IntC, c.intC) << c.number;
        EXPECT_EQ(record->IntA, c.intA) << c.number;
        EXPECT_EQ(record->IntB, c.intB) << c.number;
        // A variant of 0 is the current entry's.
        EXPECT_EQ(record->Variant, c.variant != 0 ? c.variant : Store::GetEntryVariant()) << c.number;
        EXPECT_EQ(Text(record->Text), PanelTexts::kRecordTexts[c.text - 1]) << c.number;
        EXPECT_FLOAT_EQ(record->FloatF, c.floatF) << c.number;
        EXPECT_FLOAT_EQ(record->FloatA, c.floatA) << c.number;
        EXPECT_FLOAT_EQ(record->FloatB, c.floatB) << c.number;
        EXPECT_FLOAT_EQ(record->FloatC, c.floatC) << c.number;
        EXPECT_FLOAT_EQ(record->FloatD, c.floatD) << c.number;
        EXPECT_FLOAT_EQ(record->FloatE, c.floatE) << c.number;
    }
    // These six and the fifteen rows above make up the 21 handlers. Their text must differ from
    // each of the panel's own texts.
    for (const int32_t number : {3, 4, 6, 16, 17, 18})
    {
        Press("StartRecord" + std::to_string(number));
        const std::string text = Text(Store::OutcomeRecord->Text);
        for (const std::string_view debugText : PanelTexts::kRecordTexts)
            EXPECT_NE(text, debugText) << number;
    }
}

// The level name is set even though the loader has no such scene in the test, so the name is what
// shows which scene a handler asked for. The handler's number is the index into the scene table.
TEST_F(DebugPanelTest, TheSceneHandlersHideTheOverlayAndLoadTheirScenesInOrderAndLoseMemberNeedsAField)
{
    reports->IgnoreMode(kReportScriptLog, "the loader logs");
    reports->IgnoreMode(kReportScriptWarning, "the loader has no scene of the name");
    reports->IgnoreMode(kReportScriptError, "the loader has no scene of the name");
    for (int32_t index = 0; index < Morrowcart::DebugPanel::kSceneCount; ++index)
    {
        panel->get_gameObject()->SetActive(true);
        EXPECT_EQ(Press("LoadScene" + std::to_string(index)), "") << index;
        EXPECT_FALSE(panel->get_gameObject()->get_activeSelf()) << index;
        EXPECT_EQ(Text(Morrowcart::SceneController::CurrentLevelName), PanelTexts::kScenes[index]) << index;
    }

    // No field controller is set up here. LoseMember then returns without an exception, and slot 1
    // keeps both the same record object and its status.
    Morrowcart::MemberRecord* before = Member(1);
    EXPECT_EQ(Press("LoseMember"), "");
    EXPECT_EQ(Member(1), before);
    EXPECT_EQ(Member(1)->Status, Morrowcart::MemberRecord::kWell);
}
} // namespace
