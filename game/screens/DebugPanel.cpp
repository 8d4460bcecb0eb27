/*
 * Turns button clicks on a debug overlay into direct changes of the running game's state. Handlers
 * that take a number parse a text field before they write anything, so bad input leaves the state
 * as it was. Member edits work on the record picked last, while a mode flag redirects the health
 * edits to the store's condition. Events and route jumps are driven by constant tables, and small
 * templates bind each button number to a handler without parameters, whose registered name carries
 * that number.
 */
#include "game/screens/DebugPanel.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "Runtime/foundation/strings/ParseInteger.h"
#include "game/field/FieldController.h"
#include "game/field/MemberLossHandler.h"
#include "game/flow/OutcomeRoller.h"
#include "game/flow/RunController.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/flow/StateTextTable.h"
#include "game/screens/DebugPanelTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/RouteEntry.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "sprite_ui/controls/UITextField.h"
#include "sprite_ui/text/SpriteText.h"

#include <optional>
#include <string>
#include <utility>

namespace Morrowcart
{
namespace api = OxlenEngine;
using Store = GameStateStore;

namespace
{
// Taken off the leg's length in JumpTo, so the party stands just short of the current entry.
constexpr int32_t kJumpShortfall = 30;
// The last jump uses this fixed distance in place of a share of the route's length.
constexpr int32_t kLastJumpDistance = 5660;

// Jump j's path entry P and current entry E.
struct RouteJump
{
    int32_t pathEntry;
    int32_t currentEntry;
};
// Each path entry directly precedes its current entry. Entry 10 is in neither column, so the path
// entries are even up to jump 4 and odd from jump 5 on.
constexpr RouteJump kRouteJumps[DebugPanel::kJumpCount] = {{0, 1},   {2, 3},   {4, 5},   {6, 7},   {8, 9},
                                                           {11, 12}, {13, 14}, {15, 16}, {17, 18}, {19, 20}};

// The arguments of a full factory after the kind; the text is DebugRecordText<text>.
struct FullArguments
{
    // The members follow the order of the factory's parameters, so a row reads like the call. The
    // text number counts from 1.
    int32_t intC, intA, intB, variant, text;
    float floatF, floatA, floatB, floatC, floatD, floatE;
};
using FullFactory = ValueRecord* (*)(int32_t, int32_t, int32_t, int32_t, ScriptingString*, float, float,
                                     float, float, float, float);
using TextFactory = ValueRecord* (*)();
// Record n's factory: a full one with its arguments, or a text one.
struct RecordRow
{
    FullFactory full;
    TextFactory plain;
    FullArguments arguments;
};
// Record n is row n - 1, and n is not the kind: record 2 makes kind 4. Each row sets exactly one
// of the two factories. Rows with a plain factory leave their arguments zeroed, and these must not
// be used, since text number 0 would index before the first text.
constexpr RecordRow kRecords[DebugPanel::kRecordCount] = {
    {ValueRecord::MakeKind0, nullptr, {4, 6, 16, 0, 1, 40.0f, 0.2f, 0.05f, 5.0f, 35.0f, 1.0f}},
    {ValueRecord::MakeKind4, nullptr, {4, 6, 12, 0, 2, 60.0f, 0.0f, 1.0f, 5.0f, 35.0f, 1.0f}},
    {nullptr, ValueRecord::MakeKind2, {}},
    {nullptr, ValueRecord::MakeKind14, {}},
    {ValueRecord::MakeKind11, nullptr, {0, 0, 4, 0, 3, 0.0f, 0.0f, 0.0f, 5.0f, 35.0f, 1.0f}},
    {nullptr, ValueRecord::MakeKind3, {}},
    {ValueRecord::MakeKind9B, nullptr, {0, 0, 15, 0, 4, 0.0f, 0.2f, 0.0f, 0.0f, 0.0f, 1.0f}},
    {ValueRecord::MakeKind8, nullptr, {0, 0, 12, 0, 5, 0.0f, 0.2f, 0.0f, 0.0f, 0.0f, 1.0f}},
    {ValueRecord::MakeKind1, nullptr, {8, 20, 900, 1, 6, 0.0f, 0.1f, 0.0f, 0.0f, 0.0f, 2.5f}},
    {ValueRecord::MakeKind5, nullptr, {0, 0, 20, 0, 7, 40.0f, 0.0f, 0.0f, 5.0f, 35.0f, 1.0f}},
    {ValueRecord::MakeKind12, nullptr, {0, 0, 20, 0, 8, 0.0f, 0.0f, 0.0f, 5.0f, 25.0f, 1.0f}},
    {ValueRecord::MakeKind13, nullptr, {100, 0, 50, 0, 9, 40.0f, 0.0f, 0.0f, 5.0f, 35.0f, 1.0f}},
    {ValueRecord::MakeKind16, nullptr, {0, 0, 50, 0, 10, 40.0f, 0.0f, 0.0f, 5.0f, 35.0f, 1.0f}},
    {ValueRecord::MakeKind17, nullptr, {4, 6, 4, 0, 11, 60.0f, 0.0f, 1.0f, 5.0f, 60.0f, 1.0f}},
    {ValueRecord::MakeKind18, nullptr, {0, 6, 12, 0, 12, 60.0f, 0.0f, 1.0f, 0.0f, 60.0f, 1.0f}},
    {nullptr, ValueRecord::MakeKind20, {}},
    {nullptr, ValueRecord::MakeKind19, {}},
    {nullptr, ValueRecord::MakeKind10, {}},
    {ValueRecord::MakeKind6, nullptr, {4, 6, 12, 0, 13, 60.0f, 0.0f, 1.0f, 5.0f, 35.0f, 1.0f}},
    {ValueRecord::MakeKind7B, nullptr, {0, 12, 30, 0, 14, 0.0f, 0.2f, 0.0f, 5.0f, 35.0f, 3.0f}},
    {ValueRecord::MakeKind15, nullptr, {0, 0, 0, 0, 15, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}}};
// The record that sets the field's set-up mode before it is made.
constexpr int32_t kFieldSetupRecord = 16;
constexpr int32_t kFieldSetupMode = 4;

// Marked as not returning, so the callers may read their optional right after the check.
[[noreturn]] void RaiseFormat()
{
    script_runtime::RaiseCoreException("System", "FormatException",
                                       "Input string was not in a correct format.");
}

std::string FieldText(SpriteUI::UITextField* field)
{
    return Utf8(Required(field)->get_Text());
}

// Raises instead of returning a default. Callers run it before their first write, so a handler
// that ends here has changed nothing.
int32_t TypedInt(SpriteUI::UITextField* field)
{
    const std::optional<int32_t> value = ParseInteger<int32_t>(FieldText(field));
    if (!value)
        RaiseFormat();
    return *value;
}

float TypedFloat(SpriteUI::UITextField* field)
{
    const std::optional<float> value = ParseFloatText(FieldText(field));
    if (!value)
        RaiseFormat();
    return *value;
}

// The held kinds' counter and flag setter.
struct HeldKind
{
    int32_t kind;
    int32_t* counter;
    void (*clearFlag)(bool);
};

// Null for a kind outside the table, which sends SetSupply on to its plain setters. The table
// points at the store's counters themselves, so a change through an entry is a change to the
// store.
const HeldKind* FindHeldKind(int32_t kind)
{
    static const HeldKind held[] = {{7, &Store::Supply7, &Store::set_Supply7Flag},
                                    {6, &Store::Supply6, &Store::set_Supply6Flag},
                                    {5, &Store::Supply5, &Store::set_Supply5Flag}};
    for (const HeldKind& entry : held)
        if (entry.kind == kind)
            return &entry;
    return nullptr;
}
} // namespace

void DebugPanel::SetSupply(int32_t kind)
{
    // Kind 1 has to leave before the whole-number parse below, which reads the same field.
    if (kind == 1)
    {
        Store::set_Supply1(TypedFloat(supplyField));
        return;
    }
    const int32_t number = TypedInt(supplyField);
    if (const HeldKind* held = FindHeldKind(kind))
    {
        // Only a typed 0 on a counter already at 0 clears the flag. With 3 held, the first 0 goes
        // through the roller and a second 0 clears the flag, provided the counter is still 0 by
        // then.
        if (*held->counter == 0 && number == 0)
        {
            held->clearFlag(false);
            return;
        }
        *held->counter = 0;
        // The counter was emptied first so that the number replaces the old count and is not
        // applied on top of it: with 3 held and 5 typed, the roller starts from 0 with a change of
        // 5.
        OutcomeRoller::ApplySupplyChange(kind, true, static_cast<float>(number));
        return;
    }
    // A kind without a case is ignored, though its text has been parsed by now and may already
    // have raised.
    switch (kind)
    {
    case 2:
        Store::set_Supply2(number);
        break;
    case 3:
        Store::set_Supply3(number);
        break;
    case 8:
        Store::set_Supply8(number);
        break;
    case 9:
        Store::set_Supply9(number);
        break;
    case 12:
        Store::set_Supply12(number);
        break;
    default:
        break;
    }
}

// Keeps a pointer to the store's record, not a copy, so the later edits reach the member itself.
// The slot indexes the member array from 0, and picking a member also ends condition mode.
void DebugPanel::SelectMember(int32_t slot)
{
    selectedMember = (*Required(Store::Members))[static_cast<uint64_t>(slot)];
    Required(infoLabel)->set_Text(Required(selectedMember)->Name);
    conditionMode = false;
}

// The selected member stays selected. Only ApplyHealth and FullHealth look at the mode; the other
// member handlers still act on that member while the label shows the condition.
void DebugPanel::SelectCondition()
{
    conditionMode = true;
    Required(infoLabel)->set_Text(StateTextTable::GetStageTextB());
}

void DebugPanel::ApplyHealth()
{
    const int32_t number = TypedInt(valueField);
    if (conditionMode)
    {
        Store::set_Condition(number);
        return;
    }
    MemberRecord* member = Required(selectedMember);
    // The status is written along with the number, whatever the number is: a typed 0 gives a
    // member who is well with health 0.
    member->Status = MemberRecord::kWell;
    member->Health = number;
}

void DebugPanel::ApplySecondMeter()
{
    const int32_t number = TypedInt(valueField);
    Required(selectedMember)->SecondMeter = number;
}

// Follows the same mode switch as ApplyHealth, with 100 in place of a typed number, so the text
// field is not read and no format error can arise.
void DebugPanel::FullHealth()
{
    if (conditionMode)
    {
        Store::set_Condition(100);
        return;
    }
    MemberRecord* member = Required(selectedMember);
    member->Status = MemberRecord::kWell;
    member->Health = 100;
}

// Writes status and health directly, whereas KillMember leaves the steps to the record's own
// method. The mode is not consulted, so a member must be selected.
void DebugPanel::MarkLost()
{
    MemberRecord* member = Required(selectedMember);
    member->Status = MemberRecord::kDown;
    member->Health = 0;
}

void DebugPanel::KillMember()
{
    Required(selectedMember)->Kill();
}

void DebugPanel::MarkFlagA()
{
    Required(selectedMember)->RoleFlag = true;
}

void DebugPanel::NoAction()
{
    Required(selectedMember);
}

// Pages count from 1, so page 3 picks pages[2]. There is no range check; the registered handlers
// pass 1 to 4.
void DebugPanel::ShowPage(int32_t page)
{
    api::GameObject* pages[] = {page1, page2, page3, page4};
    Required(pageSwitcher)->ShowPanel(pages[page - 1]);
}

// The index counts from 0 and must stay below kSceneCount, the length of the scene list.
void DebugPanel::LoadScene(int32_t index)
{
    Required(sceneController)->HideDebugOverlay();
    SceneController::LoadLevelSimple(NewString(DebugPanelTexts::kScenes[index]));
}

void DebugPanel::StartRecord(int32_t number)
{
    Required(sceneController)->HideDebugOverlay();
    if (number == kFieldSetupRecord)
        SceneController::FieldSetupMode = kFieldSetupMode;
    // Numbers start at 1: record 16, the one that needs the set-up mode, is row 15.
    const RecordRow& row = kRecords[number - 1];
    ValueRecord* record = nullptr;
    // The row decides how the record is made: a plain factory takes nothing, a full one takes the
    // row's arguments with text number 1 turned into kRecordTexts[0].
    if (row.plain != nullptr)
        record = row.plain();
    else
    {
        const FullArguments& a = row.arguments;
        record =
            row.full(a.intC, a.intA, a.intB, a.variant, NewString(DebugPanelTexts::kRecordTexts[a.text - 1]),
                     a.floatF, a.floatA, a.floatB, a.floatC, a.floatD, a.floatE);
    }
    Store::EndRun(record, 0);
}

void DebugPanel::JumpTo(int32_t jump)
{
    // Read before the first store write, so a missing run controller raises with the party still
    // where it was.
    const int32_t routeLength = Required(RunController::get_Instance())->routeLength;
    // Each jump adds a tenth of the route, and the cast drops the fraction: with a length of 1995,
    // jump 3 gives 199.5 * 3 = 598.5, stored as 598. Jump 9 takes the fixed distance.
    Store::set_StoreIntB(jump == kJumpCount - 1 ? kLastJumpDistance
                                                : static_cast<int32_t>(static_cast<float>(routeLength) /
                                                                       10.0f * static_cast<float>(jump)));
    const RouteJump& row = kRouteJumps[jump];
    // The history is replaced, not extended. With a single entry in it, LastHistoryEntry below
    // returns the path entry, so this must come before that lookup.
    auto* path = script_runtime::New<ScriptingList<int32_t>>();
    path->Add(row.pathEntry);
    Store::set_EntryHistory(path);
    // The table holds list positions while the store keeps ids, so the entry is looked up first.
    Store::set_EntryIndex(Required(Store::GetEntryAt(row.currentEntry))->id);
    RouteEntry* current = Required(Store::GetCurrentEntry());
    RouteEntry* from = Required(Store::GetEntryAt(Store::LastHistoryEntry()));
    // A leg of 200 from the path entry to the current one stores 170.
    Store::set_StoreIntE(from->GetLegDistance(current->id) - kJumpShortfall);
    LogLine(std::string(DebugPanelTexts::kJumpLogPrefix) + Utf8(current->name));
}

void DebugPanel::LoseMember()
{
    // The test is false when there is no field controller, and then the loss handler is not
    // called.
    if (api::Object::op_Implicit(FieldController::get_Instance()))
        MemberLossHandler::LoseMember(true);
}

namespace
{
// The name carries the kind, not its position in the list: the first handler is SetSupply2, the
// second SetSupply1.
template <typename Builder, size_t... Index>
void RegisterSupplyHandlers(Builder& builder, std::index_sequence<Index...>)
{
    (builder.template Method<&DebugPanel::SetSupplyOf<DebugPanel::kSupplyKinds[Index]>>(
         ("SetSupply" + std::to_string(DebugPanel::kSupplyKinds[Index])).c_str()),
     ...);
}

// Slots count from 0 in both the name and the argument.
template <typename Builder, int32_t... Slot>
void RegisterMemberHandlers(Builder& builder, std::integer_sequence<int32_t, Slot...>)
{
    (builder.template Method<&DebugPanel::SelectMemberAt<Slot>>(
         ("SelectMember" + std::to_string(Slot)).c_str()),
     ...);
}

// The sequence starts at 0 and pages at 1, so 1 is added to both the argument and the name, which
// must agree.
template <typename Builder, int32_t... Page>
void RegisterPageHandlers(Builder& builder, std::integer_sequence<int32_t, Page...>)
{
    (builder.template Method<&DebugPanel::ShowPageAt<Page + 1>>(
         ("ShowPage" + std::to_string(Page + 1)).c_str()),
     ...);
}

template <typename Builder, int32_t... Index>
void RegisterSceneHandlers(Builder& builder, std::integer_sequence<int32_t, Index...>)
{
    (builder.template Method<&DebugPanel::LoadSceneAt<Index>>(("LoadScene" + std::to_string(Index)).c_str()),
     ...);
}

// Shifted by 1 like the pages, which gives StartRecord1 to StartRecord21.
template <typename Builder, int32_t... Index>
void RegisterRecordHandlers(Builder& builder, std::integer_sequence<int32_t, Index...>)
{
    (builder.template Method<&DebugPanel::StartRecordAt<Index + 1>>(
         ("StartRecord" + std::to_string(Index + 1)).c_str()),
     ...);
}

template <typename Builder, int32_t... Jump>
void RegisterJumpHandlers(Builder& builder, std::integer_sequence<int32_t, Jump...>)
{
    (builder.template Method<&DebugPanel::JumpToAt<Jump>>(("JumpTo" + std::to_string(Jump)).c_str()), ...);
}
} // namespace

void RegisterDebugPanel(script_runtime::ImageBuilder& image)
{
    using P = DebugPanel;
    auto panel = image.Class<P, api::MonoBehaviour>("", "DebugPanel");
    panel.Field<&P::sceneController>("sceneController")
        .Field<&P::infoLabel>("infoLabel")
        .Field<&P::supplyField>("supplyField")
        .Field<&P::valueField>("valueField")
        .Field<&P::pageSwitcher>("pageSwitcher")
        .Field<&P::page1>("page1")
        .Field<&P::page2>("page2")
        .Field<&P::page3>("page3")
        .Field<&P::page4>("page4")
        .Field<&P::selectedMember>("selectedMember")
        .Field<&P::conditionMode>("conditionMode");
    // The sequence takes its length from the kind list, so a kind added there gets its handler by
    // itself, but it does nothing until SetSupply knows it too.
    RegisterSupplyHandlers(panel, std::make_index_sequence<std::size(P::kSupplyKinds)>());
    RegisterMemberHandlers(panel, std::make_integer_sequence<int32_t, 5>());
    panel.Method<&P::SelectCondition>("SelectCondition")
        .Method<&P::ApplyHealth>("ApplyHealth")
        .Method<&P::ApplySecondMeter>("ApplySecondMeter")
        .Method<&P::FullHealth>("FullHealth")
        .Method<&P::MarkLost>("MarkLost")
        .Method<&P::KillMember>("KillMember")
        .Method<&P::MarkFlagA>("MarkFlagA")
        .Method<&P::NoAction>("NoAction");
    RegisterPageHandlers(panel, std::make_integer_sequence<int32_t, 4>());
    RegisterSceneHandlers(panel, std::make_integer_sequence<int32_t, P::kSceneCount>());
    RegisterRecordHandlers(panel, std::make_integer_sequence<int32_t, P::kRecordCount>());
    RegisterJumpHandlers(panel, std::make_integer_sequence<int32_t, P::kJumpCount>());
    panel.Method<&P::LoseMember>("LoseMember");
}
} // namespace Morrowcart
