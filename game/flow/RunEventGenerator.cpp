/*
 * Draws one event per turn by weight, then carries it out as changes to the run's state and a
 * message text. Start builds the running totals that the draws search, so it has to run before
 * RollEvent. RunController calls RollEvent or MakeSpecialEvent as a turn starts and keeps the
 * result; after its wait it passes kinds 0, 2, 5 and 6 to ResolveEvent and queues the returned
 * text. Supplies, health, condition and effects change in that second step, while a distance
 * incident acts during the roll, on the controller's dayDistance. A null event or a null text
 * means the turn has nothing to show, and the controller accepts both.
 */
#include "game/flow/RunEventGenerator.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/NamedToggleList.h"
#include "game/field/ToggleTexts.h"
#include "game/flow/EventTexts.h"
#include "game/flow/OutcomeRoller.h"
#include "game/flow/RunController.h"
#include "game/flow/RunTexts.h"
#include "game/flow/SceneController.h"
#include "game/flow/StateTextTable.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/random/Random.h"

#include <cmath>
#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;
using Store = GameStateStore;

namespace
{
// Limit on repeated draws in RollIncident and RollTimedCondition. Without it a table whose records
// are all refused would hold the turn in an endless loop.
constexpr int32_t kRedrawBound = 1000;

bool Has(const std::string& text, std::string_view part)
{
    return text.find(part) != std::string::npos;
}

// The search goes on after the inserted text, so a replacement that itself contains the part is
// not replaced again. The part must not be empty: an empty one is found at every position and the
// loop would not end.
void ReplaceAll(std::string& text, std::string_view part, std::string_view by)
{
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + by.size()))
        text.replace(at, part.size(), by);
}

// Callers pass a count as max and use the result as an index, so max itself must stay outside the
// range: with four texts the result has to be 0 to 3.
int32_t RandomInt(int32_t min, int32_t max)
{
    return api::Random::RandomRangeInt(min, max);
}

template <size_t Count> ScriptingString* OneOf(const std::array<std::string_view, Count>& texts)
{
    return NewString(texts[RandomInt(0, static_cast<int32_t>(Count))]);
}

IncidentRecord* BlankIncident()
{
    auto* record = script_runtime::New<IncidentRecord>();
    record->Construct();
    record->supplyKind = 0;
    return record;
}

// A member of slots 1 to 4 with health; none when there is none.
MemberRecord* MemberOtherThanLeader()
{
    MemberRecord* leader = Store::MemberInSlot(0);
    MemberRecord* member = Store::PickRandomMemberExcept(leader);
    // The pick can come back as the leader, which here counts as nobody being found. Callers have
    // to handle the null.
    return member == leader ? nullptr : member;
}

// The empty event: no text, no body.
RunEvent* EmptyEvent()
{
    return NewRunEvent(nullptr, nullptr);
}

// Returns the first match, so of two records with the same title the later one is not reached. A
// title that is not in the list gives null, while a null list raises the error through Required.
template <typename Record> Record* FindByTitle(ScriptingList<Record*>* records, std::string_view title)
{
    for (int32_t i = 0; i < Required(records)->GetCount(); ++i)
        if (Utf8((*records)[i]->title) == title)
            return (*records)[i];
    return nullptr;
}
} // namespace

// Kind 7 matches no case in ResolveEvent and none of RunController's kind checks, so an event
// without a body passes through the turn without effect.
int32_t RunEvent::get_Kind()
{
    return body != nullptr ? body->get_Kind() : 7;
}

// The amount is not set here; RollIncident fills it in after the draw. A null text makes
// ResolveIncident fall back on the body's title.
RunEvent* NewRunEvent(KindDefinition* body, ScriptingString* text)
{
    auto* event = script_runtime::New<RunEvent>();
    event->body = body;
    event->text = text;
    return event;
}

// Appends the running sum after each record, so table index i belongs to record i: weights 2, 3
// and 5 give 2, 5 and 10, and the returned total is 10. The table is not cleared first, so it must
// come in empty.
template <typename Record>
float RunEventGenerator::Accumulate(ScriptingList<Record*>* records, ScriptingList<float>* table)
{
    float total = 0.0f;
    for (int32_t i = 0; i < Required(records)->GetCount(); ++i)
    {
        total += Required((*records)[i])->weight;
        table->Add(total);
    }
    return total;
}

void RunEventGenerator::Start()
{
    instance = this;
    if (Store::ToggleOption)
    {
        // The shift comes before the level factors, which therefore scale the shifted value: a
        // weight of 60 becomes (60 - 5) * 0.8 = 44 at level 3.
        weightNothing -= 5.0f;
        weightIncident += 7.0f;
    }
    // An endless run is fixed at level 3 whatever the start option says. Levels other than 1, 3
    // and 4 leave the weights as they are.
    const int32_t level = Store::RunMode ? 3 : Store::EffectiveStartOption();
    if (level == 3)
    {
        weightNothing *= 0.8f;
        weightMemberStatus *= 1.2f;
        weightTimedCondition *= 1.2f;
        weightItem *= 1.1f;
    }
    else if (level == 4)
    {
        weightNothing *= 0.8f;
        weightMemberStatus *= 1.4f;
        weightTimedCondition *= 1.4f;
        weightItem *= 1.2f;
    }
    else if (level == 1)
    {
        weightNothing *= 1.4f;
        weightMemberStatus *= 0.8f;
        weightTimedCondition *= 0.8f;
        weightItem *= 0.8f;
    }
    // Without a toggle list the endless mode's two toggles count as off.
    NamedToggleList* toggles = NamedToggleList::get_Instance();
    if (Store::RunMode && toggles != nullptr)
    {
        if (toggles->IsOn(ToggleTexts::kStormyToggle))
            weightTimedCondition *= 1.5f;
        if (toggles->IsOn(ToggleTexts::kHardyToggle))
            weightMemberStatus *= 0.5f;
    }
    // The stage doubles one kind of choice event. This has to come before the weights are summed
    // below, since later changes to them would not reach the thresholds.
    if (Store::StageIndex == 4)
        weightChoiceFour *= 2.0f;
    if (Store::StageIndex == 2)
        weightChoiceThree *= 2.0f;
    // The order here must match the order of the comparisons in RollEvent, which knows the kinds
    // only by their position.
    const float weights[7] = {weightNothing,    weightIncident,       weightMemberStatus, weightChoiceThree,
                              weightChoiceFour, weightTimedCondition, weightItem};
    // Each threshold is the sum of the weights up to it. With weights starting 50, 20 and 10 the
    // thresholds start 50, 70 and 80, so a draw of 65 fails the first test, passes the second and
    // gives an incident.
    thresholds = NewArray<float>(7);
    float running = 0.0f;
    for (uint64_t i = 0; i < 7; ++i)
        (*thresholds)[i] = running += weights[i];

    // The four incident lists are joined into one, in this order, so that a single table can cover
    // them and its index leads straight back to the record.
    tableRecordsA = script_runtime::New<ScriptingList<IncidentRecord*>>();
    ScriptingList<IncidentRecord*>* lists[4] = {incidentsA1, incidentsA2, incidentsA3a, incidentsA3b};
    // Values below 3 make category 7 incidents likelier and values above 3 rarer: 1 gives (1 - 3)
    // * -0.5 = +1, and 5 gives -1.
    const float stageChange = static_cast<float>(StateTextTable::GetStageValueB() - 3) * -0.5f;
    for (ScriptingList<IncidentRecord*>* list : lists)
        for (int32_t i = 0; i < Required(list)->GetCount(); ++i)
        {
            IncidentRecord* record = Required((*list)[i]);
            // The change is written into the record itself and must come before Accumulate, which
            // copies the weights into sums.
            if (record->get_Category() == 7)
                record->weight += stageChange;
            tableRecordsA->Add(record);
        }
    tableA = script_runtime::New<ScriptingList<float>>();
    totalA = Accumulate(tableRecordsA, tableA);
    tableB = script_runtime::New<ScriptingList<float>>();
    totalB = Accumulate(memberStatuses, tableB);
    tableC = script_runtime::New<ScriptingList<float>>();
    totalC = Accumulate(timedConditions, tableC);
}

// Picks the first running total that reaches the drawn number, so a record's chance is its share
// of the total. With 2, 5 and 10 a draw of 4 gives index 1. The total has to be the one returned
// for this same table. An empty table has no index to give and ends in the null-reference error.
int32_t RunEventGenerator::DrawIndex(ScriptingList<float>* table, float total)
{
    const float y = api::Random::Range(0.0f, total);
    for (int32_t i = 0; i < Required(table)->GetCount(); ++i)
        if ((*table)[i] >= y)
            return i;
    RaiseNullReference();
}

RunEvent* RunEventGenerator::RollEvent()
{
    // A scripted run gets fixed events at steps 9, 10 and 11. The step moves on as the event is
    // drawn, so the next turn finds the next one; at other steps the run draws like any other.
    if (Store::ScriptedRun)
    {
        KindDefinition* scripted = nullptr;
        bool isScripted = true;
        switch (Store::ScriptedStep)
        {
        case 9:
            Store::ScriptedStep = 10;
            scripted = FindByTitle(incidentsA1, EventTexts::kScriptedIncident);
            break;
        case 10:
            Store::ScriptedStep = 11;
            scripted = FindByTitle(memberStatuses, EventTexts::kScriptedStatus);
            break;
        case 11:
            // Step 12 is what RunController's StepMessages waits for to end the scripted run and
            // load the title scene, once the queued messages have been shown.
            Store::ScriptedStep = 12;
            Store::Save(true, true);
            // Takes the first incident that carries the status mark; the condition on scripted
            // ends the search at that point.
            for (int32_t i = 0; i < Required(incidentsA1)->GetCount() && scripted == nullptr; ++i)
                if ((*incidentsA1)[i]->get_StatusMark())
                    scripted = (*incidentsA1)[i];
            break;
        default:
            isScripted = false;
        }
        // A step whose record was not found still returns here, as an event without a body,
        // instead of falling through to a random draw.
        if (isScripted)
            return NewRunEvent(scripted, nullptr);
    }
    // The last threshold is the sum of all weights, so the draw covers the whole range. The tests
    // below run from low to high, and the first that holds decides the kind.
    const float x = api::Random::Range(0.0f, (*Required(thresholds))[6]);
    if (x <= (*thresholds)[0])
    {
        LogLine(EventTexts::kNothingHappens);
        return EmptyEvent();
    }
    if (x <= (*thresholds)[1])
        return RollIncident();
    if (x <= (*thresholds)[2])
        return RollMemberStatus();
    if (x <= (*thresholds)[3])
        return RollChoiceThree();
    if (x <= (*thresholds)[4])
        return RollChoiceFour();
    if (x <= (*thresholds)[5])
        return RollTimedCondition();
    if (x <= (*thresholds)[6])
        return RollItem();
    // Reached only when no comparison held, as with a number that is not comparable (NaN); the
    // turn then goes on with the empty event.
    LogErrorLine(std::string(EventTexts::kDrawOutOfRange) + std::to_string(x));
    return EmptyEvent();
}

RunEvent* RunEventGenerator::RollIncident()
{
    IncidentRecord* record = nullptr;
    RunEvent* event = NewRunEvent(nullptr, nullptr);
    for (int32_t draws = 0;; ++draws)
    {
        if (draws == kRedrawBound)
        {
            LogErrorLine(EventTexts::kRedrawBound);
            return EmptyEvent();
        }
        // The index from tableA is valid for tableRecordsA because Start fills the two in step.
        record = (*tableRecordsA)[DrawIndex(tableA, totalA)];
        const api::Vector2 range = record->get_AmountRange();
        event->amount = api::Random::Range(range.x, range.y);
        event->body = record;
        // Incidents whose title holds the option marker are drawn again while the option is off.
        // Event body and amount are overwritten at each draw, so a refused record leaves nothing
        // behind.
        if (Store::ToggleOption || !Has(Utf8(record->get_Title()), EventTexts::kOptionMarker))
            break;
    }
    const int32_t category = record->get_Category();
    // At stage 1 about half of the category 5 incidents are dropped after the draw. The turn then
    // has no event at all, rather than another one drawn in its place.
    if (Store::StageIndex == 1 && category == 5 && api::Random::get_value() > 0.5f)
        return nullptr;
    // Each guarded category has its own pick and key. A held key replaces the incident's record
    // and text, so the drawn record's health, condition and name effects do not reach
    // ResolveIncident.
    ScriptingString* guard = nullptr;
    if (category == 1 && Store::PickHasKey(0, EventTexts::kGuardKeyCategory1))
        guard = OneOf(EventTexts::kGuardTextsCategory1);
    else if (category == 2 && Store::PickHasKey(4, EventTexts::kGuardKeyCategory2))
        guard = OneOf(EventTexts::kGuardTextsCategory2);
    else if (category == 3 && Store::PickHasKey(1, EventTexts::kGuardKeyCategory3))
        guard = OneOf(EventTexts::kGuardTextsCategory3);
    else if (category == 4 && Store::PickHasKey(1, EventTexts::kGuardKeyCategory4))
        guard = NewString(EventTexts::kGuardTextCategory4);
    if (guard != nullptr)
    {
        event->text = guard;
        event->body = BlankIncident();
        event->amount = 0.0f;
    }
    // Kind 10 changes the turn's distance instead of a supply. It acts now because StepTurnStart
    // goes on to halve, raise and cap dayDistance right after the roll. The amount is cut to a
    // whole number first: 1.7 doubles the distance, and -1 makes it 0, which stops the party for
    // the turn. The body is read again since a guard may have replaced it.
    if (event->body->get_SupplyKind() == 10)
        if (RunController* controller = RunController::get_Instance())
            controller->dayDistance *= static_cast<int32_t>(event->amount) + 1;
    return event;
}

RunEvent* RunEventGenerator::RollMemberStatus()
{
    return NewRunEvent((*Required(memberStatuses))[DrawIndex(tableB, totalB)], nullptr);
}

// The text is settled at the roll, because ResolveEvent has none to give for the choice kinds;
// RunController hands event->text to the choice popup as it stands.
RunEvent* RunEventGenerator::RollChoiceThree()
{
    auto* record = script_runtime::New<ChoiceThreeRecord>();
    record->Construct();
    return NewRunEvent(record, OneOf(EventTexts::kChoiceThreeTexts));
}

RunEvent* RunEventGenerator::RollChoiceFour()
{
    auto* record = script_runtime::New<ChoiceFourRecord>();
    record->Construct();
    return NewRunEvent(record, OneOf(EventTexts::kChoiceFourTexts));
}

// Refuses the condition already in force, and condition 4 unless StoreIntC is 8. Region 2 fits
// everywhere and an endless run ignores regions, so the current entry is needed only for a normal
// run with a region-bound record.
bool RunEventGenerator::AcceptsTimedCondition(TimedConditionRecord* record)
{
    const int32_t condition = record->get_ConditionId();
    if (condition == Store::EffectKind || (condition == 4 && Store::StoreIntC != 8))
        return false;
    if (Store::RunMode || record->get_Region() == 2)
        return true;
    return record->get_Region() == Required(Store::GetCurrentEntry())->terrainIndex;
}

RunEvent* RunEventGenerator::RollTimedCondition()
{
    // Refused records are drawn again rather than removed from the table, which keeps the relative
    // chances of the accepted ones as their weights set them.
    for (int32_t draws = 0; draws < kRedrawBound; ++draws)
    {
        TimedConditionRecord* record = (*Required(timedConditions))[DrawIndex(tableC, totalC)];
        if (!AcceptsTimedCondition(record))
            continue;
        RunEvent* event = NewRunEvent(record, record->get_Title());
        for (const EventTexts::ConditionShield& shield : EventTexts::kConditionShields)
            if (Store::EffectKind == shield.condition && Store::PickHasKey(shield.pick, shield.key))
                event->text = NewString(shield.text);
        return event;
    }
    LogErrorLine(EventTexts::kRedrawBound);
    return EmptyEvent();
}

RunEvent* RunEventGenerator::RollItem()
{
    // Items have no table of running totals: each entry in the list is equally likely.
    ItemRecord* record = (*Required(items))[RandomInt(0, items->GetCount())];
    RunEvent* event = NewRunEvent(record, record->get_Title());
    if (Store::StageIndex == 3 && record->get_Category() == 6 && api::Random::get_value() > 0.5f)
        return nullptr;
    // This item needs somebody besides the leader, so without such a member the turn passes with
    // no event.
    if (Utf8(record->get_ItemName()) == RunTexts::kItemNames[1] && MemberOtherThanLeader() == nullptr)
        return nullptr;
    return event;
}

// RunController asks for this instead of a roll once the distance covered, with this turn's added,
// reaches the special mark. It bypasses the weights and thresholds.
RunEvent* RunEventGenerator::MakeSpecialEvent()
{
    auto* record = script_runtime::New<ChoiceFourRecord>();
    record->Construct();
    return NewRunEvent(record, NewString(EventTexts::kSpecialEvent));
}

// Must be called once per event, since each handler changes the run's state as it builds the text.
// Kinds without a case give null, which adds no message of their own.
ScriptingString* RunEventGenerator::ResolveEvent(RunEvent* event)
{
    switch (Required(event)->get_Kind())
    {
    case 0:
        return ResolveIncident(event);
    case 2:
        return ResolveMemberStatus(event);
    case 5:
        return ResolveTimedCondition(event);
    case 6:
        return ResolveItem(event);
    default:
        return nullptr;
    }
}

// Each supply kind with a positive amount has the same chance, however much of it there is. The
// list leaves out 4, 10 and 11, which ResolveIncident treats specially; 11 is the answer when
// nothing is owned.
int32_t RunEventGenerator::PickOwnedSupplyKind()
{
    constexpr int32_t kOrder[9] = {8, 6, 2, 1, 3, 9, 5, 12, 7};
    int32_t owned[9];
    int32_t count = 0;
    for (int32_t kind : kOrder)
        if (OutcomeRoller::GetSupply(kind) > 0)
            owned[count++] = kind;
    return count == 0 ? 11 : owned[RandomInt(0, count)];
}

// Chooses evenly among the kinds 5, 6 and 7 whose flag is still set, and gives 11 when none is.
int32_t RunEventGenerator::PickRunFlagKind()
{
    int32_t held[3];
    int32_t count = 0;
    if (Store::Supply5Flag)
        held[count++] = 5;
    if (Store::Supply6Flag)
        held[count++] = 6;
    if (Store::Supply7Flag)
        held[count++] = 7;
    return count == 0 ? 11 : held[RandomInt(0, count)];
}

ScriptingString* RunEventGenerator::ResolveIncident(RunEvent* event)
{
    KindDefinition* body = Required(Required(event)->body);
    int32_t kind = body->get_SupplyKind();
    std::string title = Utf8(body->get_Title());
    // Checked before anything changes: the text will need a member other than the leader, and
    // stopping later would leave the supplies already altered. A scripted run is exempt because it
    // names the member in slot 1.
    if (body->get_SparesLeader() && Has(title, EventTexts::kMemberName) && !Store::ScriptedRun &&
        MemberOtherThanLeader() == nullptr)
        return nullptr;
    float change = event->amount;
    if (kind == 0)
    {
        kind = PickOwnedSupplyKind();
        if (kind == 11)
            return nullptr;
        const auto rolled = static_cast<float>(OutcomeRoller::RandomAmount(kind, event->amount));
        // Keeps the roll from coming to nothing: a positive amount changes the supply by at least
        // 1 and any other by at most -1, so an amount of 0.4 that rolls 0 still adds 1.
        change = event->amount > 0.0f ? std::max(rolled, 1.0f) : std::min(rolled, -1.0f);
    }
    // Kind 4 stands for one of the flagged kinds and has to be settled before the shields and
    // counters, which work on the actual kind.
    if (kind == 4)
        kind = PickRunFlagKind();
    if (kind == 11)
        return nullptr;
    // A held cancel key drops the whole incident, its health and condition effects included. The
    // half key does so on one of two equally likely draws.
    for (const EventTexts::HeldShield& shield : EventTexts::kHeldShields)
        if (kind == shield.kind)
        {
            if (Store::PickHasKey(shield.pick, shield.cancelKey))
                return nullptr;
            if (Store::PickHasKey(shield.pick, shield.halfKey) && RandomInt(0, 2) == 1)
                return nullptr;
        }
    const bool heldKind = kind == 5 || kind == 6 || kind == 7;
    bool emptied = false;
    // Kind 10 has no counter; its effect on the distance was applied in RollIncident.
    if (kind != 10)
    {
        const int32_t counter = OutcomeRoller::GetSupply(kind);
        // Losing a unit of kinds 5 to 7 with no spare left clears that kind's flag.
        // RunController's StepTravel then finds a cleared flag and starts no further turn.
        if (heldKind && counter == 0 && change < 0.0f)
        {
            Store::ClearSupplyFlag(kind);
            emptied = true;
        }
        else if (!heldKind && counter == 0 && change <= 0.0f && event->text == nullptr)
            return nullptr;
        // A loss is limited to what is there: with 3 left, -5 becomes -3. The texts below use the
        // limited number, so the message agrees with the change made.
        if (change < 0.0f)
            change = std::max(change, -static_cast<float>(counter));
        OutcomeRoller::ApplySupplyChange(kind, true, change);
    }
    LogLine(std::string(EventTexts::kChange) + std::to_string(change) + std::string(EventTexts::kOfKind) +
            std::to_string(kind));
    std::string text = event->text != nullptr && event->text->length != 0 ? Utf8(event->text) : title;
    // A positive value is harm: it is subtracted from members' health and from the condition, so a
    // delta of 15 turns a condition of 80 into 65. A negative one heals.
    const int32_t healthDelta = body->get_HealthDelta();
    // Empty slots are skipped, and the name step further down leaves health alone in this case, so
    // that the named member is not hit twice.
    if (body->get_AffectsAllMembers())
        for (uint64_t slot = 0; slot < Required(Store::Members)->length; ++slot)
            if (MemberRecord* member = (*Store::Members)[slot])
                member->ChangeHealth(-healthDelta);
    if (body->get_AffectsCondition())
        Store::set_Condition(Store::Condition - healthDelta);
    if (body->get_GrantsPick())
        Store::StorePickIfEmpty(Store::RandomUnpickedEntry());
    if (Has(text, EventTexts::kMemberName))
    {
        MemberRecord* member = Store::ScriptedRun         ? Store::MemberInSlot(1)
                               : body->get_SparesLeader() ? MemberOtherThanLeader()
                                                          : Store::PickRandomMember();
        Required(member);
        std::string name = Utf8(member->Name);
        // SpecialNameText compares whole texts, so it must see the text before the name is put in.
        // What it returns may still hold the placeholder, which the next step fills.
        if (LowerAscii(name) == EventTexts::kSpecialName)
            text = Utf8(SpecialNameText(NewString(text)));
        ReplaceAll(text, EventTexts::kMemberName, name);
        if (!body->get_AffectsAllMembers())
            member->ChangeHealth(-healthDelta);
        // Only the first member met by a category 8 incident is remembered; a name already saved
        // is kept.
        if (Utf8(Store::SavedMemberName).empty() && body->get_Category() == 8)
            Store::SavedMemberName = member->Name;
    }
    if (Has(text, EventTexts::kSupplyText))
    {
        // When the flag was just cleared, the whole sentence is replaced, not just the
        // placeholder. Any wording from the title is lost here.
        if (emptied)
            text = std::string(EventTexts::kEmptiedBefore) + Utf8(OutcomeRoller::GetUnitNoun(kind, 1.0f)) +
                   std::string(EventTexts::kEmptiedAfter);
        else
            ReplaceAll(text, EventTexts::kSupplyText, Utf8(OutcomeRoller::GetUnitNoun(kind, change)));
    }
    else if (heldKind)
        text += emptied ? EventTexts::kHeldEndingEmptied : EventTexts::kHeldEndingReplaced;
    // The number is shown without its sign or fraction: a change of -3.7 reads as 3.
    if (Has(text, EventTexts::kAmountText))
        ReplaceAll(text, EventTexts::kAmountText,
                   std::to_string(static_cast<int32_t>(std::fabs(change))) +
                       std::string(EventTexts::kAmountBetween) +
                       Utf8(OutcomeRoller::GetUnitNoun(kind, change)));
    // The marker only steers the draw in RollIncident and must not appear in the shown message.
    ReplaceAll(text, EventTexts::kOptionMarker, "");
    if (Has(text, EventTexts::kStageText))
        ReplaceAll(text, EventTexts::kStageText, Utf8(StateTextTable::GetStageText()));
    return NewString(text);
}

ScriptingString* RunEventGenerator::ResolveMemberStatus(RunEvent* event)
{
    KindDefinition* body = Required(Required(event)->body);
    // A scripted run strikes slot 1 so that its course stays fixed; otherwise the store picks, and
    // with nobody to pick the event passes without a message.
    MemberRecord* member = Store::ScriptedRun ? Store::MemberInSlot(1) : Store::PickStatusMember();
    if (member == nullptr)
        return nullptr;
    member->Status = MemberRecord::kUnderCondition;
    ScriptingString* alternative = body->get_AltStatusText();
    // A member with the role flag gets the alternative text and two more on the countdown, so a
    // magnitude of 4 becomes 6. A record without an alternative treats everyone alike.
    if (member->RoleFlag && alternative != nullptr && alternative->length != 0)
    {
        member->ConditionText = alternative;
        member->ConditionCountdown = body->get_Magnitude() + 2;
    }
    else
    {
        member->ConditionText = body->get_StatusText();
        member->ConditionCountdown = body->get_Magnitude();
    }
    const std::string name = Utf8(member->Name);
    // The test reads the record's own status text, not the member's, so it also holds when the
    // alternative was just assigned. Only the text is replaced; the countdown stays.
    if (Store::ToggleOption && Utf8(body->get_StatusText()) == EventTexts::kOptionStatusText)
    {
        member->ConditionText = NewString(EventTexts::kOptionStatusReplacement);
        return NewString(name + std::string(EventTexts::kOptionStatusMessage));
    }
    std::string status = Utf8(member->ConditionText);
    // For the special name the order is turned round, with the status first and therefore
    // capitalised. The emptiness test protects the access to the first character.
    if (LowerAscii(name) == EventTexts::kSpecialName && !status.empty())
    {
        // The cast is needed because toupper is undefined for negative values, which a plain char
        // can hold for bytes above 127.
        status[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(status[0])));
        return NewString(status + std::string(EventTexts::kStatusSeparator) + name);
    }
    return NewString(name + std::string(EventTexts::kStatusSeparator) + status);
}

ScriptingString* RunEventGenerator::ResolveTimedCondition(RunEvent* event)
{
    KindDefinition* body = Required(Required(event)->body);
    // Takes the place of whatever condition is in force; RunController later ends it with
    // SetEffect(0, 0).
    Store::SetEffect(body->get_ConditionId(), body->get_Magnitude());
    return body->get_Title();
}

ScriptingString* RunEventGenerator::ResolveItem(RunEvent* event)
{
    std::string text = Utf8(Required(event)->text);
    if (!Has(text, EventTexts::kMemberName))
        return event->text;
    MemberRecord* member = MemberOtherThanLeader();
    // The choice is stored even when it is null, so a member selected by an earlier item does not
    // remain selected. A text without the name placeholder has returned above and leaves the
    // selection untouched.
    SceneController::set_SelectedMember(member);
    if (member == nullptr)
        return nullptr;
    ReplaceAll(text, EventTexts::kMemberName, Utf8(member->Name));
    return NewString(text);
}

// Looks for an exact match, first among the paired texts and then among those that share one
// replacement. Only a shared match advances the achievement, and a text in neither group comes
// back as the same object.
ScriptingString* RunEventGenerator::SpecialNameText(ScriptingString* text)
{
    const std::string value = Utf8(text);
    for (const auto& [from, to] : EventTexts::kSpecialNamePairs)
        if (value == from)
            return NewString(to);
    for (std::string_view shared : EventTexts::kSpecialNameShared)
        if (value == shared)
        {
            Store::AdvanceAchievement(7);
            return NewString(EventTexts::kSpecialNameSharedText);
        }
    return text;
}

void RegisterRunEventGenerator(script_runtime::ImageBuilder& image)
{
    // The quoted names are what the runtime knows the members by, separate from the C++
    // identifiers, so renaming a member in C++ does not rename it there.
    image.Class<RunEvent, ScriptingObject>("", "RunEvent")
        .Field<&RunEvent::text>("text")
        .Field<&RunEvent::body>("body")
        .Field<&RunEvent::amount>("amount")
        .Constructor<&RunEvent::Construct>()
        .Method<&RunEvent::get_Kind>("get_Kind");
    image.Class<RunEventGenerator, api::MonoBehaviour>("", "RunEventGenerator")
        .StaticField("instance", &RunEventGenerator::instance)
        .Field<&RunEventGenerator::weightNothing>("weightNothing")
        .Field<&RunEventGenerator::weightIncident>("weightIncident")
        .Field<&RunEventGenerator::weightMemberStatus>("weightMemberStatus")
        .Field<&RunEventGenerator::weightChoiceThree>("weightChoiceThree")
        .Field<&RunEventGenerator::weightTimedCondition>("weightTimedCondition")
        .Field<&RunEventGenerator::weightChoiceFour>("weightChoiceFour")
        .Field<&RunEventGenerator::weightItem>("weightItem")
        .Field<&RunEventGenerator::thresholds>("thresholds")
        .Field<&RunEventGenerator::incidentsA1>("incidentsA1")
        .Field<&RunEventGenerator::incidentsA2>("incidentsA2")
        .Field<&RunEventGenerator::incidentsA3a>("incidentsA3a")
        .Field<&RunEventGenerator::incidentsA3b>("incidentsA3b")
        .Field<&RunEventGenerator::memberStatuses>("memberStatuses")
        .Field<&RunEventGenerator::timedConditions>("timedConditions")
        .Field<&RunEventGenerator::items>("items")
        .Field<&RunEventGenerator::tableRecordsA>("tableRecordsA")
        .Field<&RunEventGenerator::tableA>("tableA")
        .Field<&RunEventGenerator::totalA>("totalA")
        .Field<&RunEventGenerator::tableB>("tableB")
        .Field<&RunEventGenerator::totalB>("totalB")
        .Field<&RunEventGenerator::tableC>("tableC")
        .Field<&RunEventGenerator::totalC>("totalC")
        .Method<&RunEventGenerator::get_Instance>("get_Instance")
        .Method<&RunEventGenerator::Start>("Start")
        .Method<&RunEventGenerator::RollEvent>("RollEvent")
        .Method<&RunEventGenerator::RollIncident>("RollIncident")
        .Method<&RunEventGenerator::RollMemberStatus>("RollMemberStatus")
        .Method<&RunEventGenerator::RollChoiceThree>("RollChoiceThree")
        .Method<&RunEventGenerator::RollChoiceFour>("RollChoiceFour")
        .Method<&RunEventGenerator::RollTimedCondition>("RollTimedCondition")
        .Method<&RunEventGenerator::RollItem>("RollItem")
        .Method<&RunEventGenerator::MakeSpecialEvent>("MakeSpecialEvent")
        .Method<&RunEventGenerator::ResolveEvent>("ResolveEvent")
        .Method<&RunEventGenerator::ResolveIncident>("ResolveIncident")
        .Method<&RunEventGenerator::ResolveMemberStatus>("ResolveMemberStatus")
        .Method<&RunEventGenerator::ResolveTimedCondition>("ResolveTimedCondition")
        .Method<&RunEventGenerator::ResolveItem>("ResolveItem")
        .Method<&RunEventGenerator::PickOwnedSupplyKind>("PickOwnedSupplyKind")
        .Method<&RunEventGenerator::PickRunFlagKind>("PickRunFlagKind")
        .Method<&RunEventGenerator::SpecialNameText>("SpecialNameText");
    // Comes after the class registration above, which has already tied the static instance field
    // to its storage.
    RunEventGenerator::InitializeStatics();
}
} // namespace Morrowcart
