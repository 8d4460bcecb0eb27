#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "game/flow/KindDefinition.h"
#include "game/flow/RunEvent.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
struct MemberRecord;

// Draws the turn's event: a family by its weight, then a record of the family by its weight, and resolves
// the supply, member status, timed-condition and item events into the store. One generator per run scene.
// Each redraw loop gives up after 1000 rejected draws with an error line: the turn has no event then.
struct RunEventGenerator : OxlenEngine::MonoBehaviour
{
    static inline RunEventGenerator* instance;

    // Family weights: nothing, incidents (kind 0), member status (2), choice 3, timed conditions (5),
    // choice 4, items (6).
    float weightNothing;
    float weightIncident;
    float weightMemberStatus;
    float weightChoiceThree;
    float weightTimedCondition;
    float weightChoiceFour;
    float weightItem;
    // Cumulative thresholds in draw order: nothing, incident, status, choice 3, choice 4, timed, item; the
    // last is the draw range.
    ScriptingArrayOf<float>* thresholds;
    ScriptingList<IncidentRecord*>* incidentsA1;
    ScriptingList<IncidentRecord*>* incidentsA2;
    ScriptingList<IncidentRecord*>* incidentsA3a;
    ScriptingList<IncidentRecord*>* incidentsA3b;
    ScriptingList<MemberStatusRecord*>* memberStatuses;
    ScriptingList<TimedConditionRecord*>* timedConditions;
    ScriptingList<ItemRecord*>* items;
    // Table A's records (the four incident lists joined) and the three cumulative weight tables.
    ScriptingList<IncidentRecord*>* tableRecordsA;
    ScriptingList<float>* tableA;
    float totalA;
    ScriptingList<float>* tableB;
    float totalB;
    ScriptingList<float>* tableC;
    float totalC;

    static void InitializeStatics() { instance = nullptr; }
    static RunEventGenerator* get_Instance() { return instance; }

    // Registers the instance; adjusts the weights by option, level (or endless mode) and stage; builds the
    // thresholds and the three tables, writing the stage's change into category-7 incident weights.
    void Start();

    // The turn's event; none for a family member that did not happen this turn.
    RunEvent* RollEvent();
    RunEvent* RollIncident();
    RunEvent* RollMemberStatus();
    RunEvent* RollChoiceThree();
    RunEvent* RollChoiceFour();
    RunEvent* RollTimedCondition();
    RunEvent* RollItem();
    // A kind-4 event with the special event's text.
    static RunEvent* MakeSpecialEvent();

    // The resolution's message by kind (0, 2, 5, 6); none for a cancelled event or another kind.
    ScriptingString* ResolveEvent(RunEvent* event);
    ScriptingString* ResolveIncident(RunEvent* event);
    ScriptingString* ResolveMemberStatus(RunEvent* event);
    ScriptingString* ResolveTimedCondition(RunEvent* event);
    ScriptingString* ResolveItem(RunEvent* event);
    // One of kinds 8, 6, 2, 1, 3, 9, 5, 12, 7 whose counter is above 0; 11 for none.
    static int32_t PickOwnedSupplyKind();
    // One of kinds 5, 6, 7 whose held-unit flag is set; 11 for none.
    static int32_t PickRunFlagKind();
    static ScriptingString* SpecialNameText(ScriptingString* text);

private:
    // The index of the first cumulative weight at least a draw over the total.
    static int32_t DrawIndex(ScriptingList<float>* table, float total);
    // Appends the running totals of the records' weights to the table.
    template <typename Record>
    static float Accumulate(ScriptingList<Record*>* records, ScriptingList<float>* table);
    bool AcceptsTimedCondition(TimedConditionRecord* record);
};

void RegisterRunEventGenerator(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
