#pragma once
#include "game/flow/RunEventGenerator.h"

// The generator's event lists all empty and its weight on the empty event alone, started: every turn it
// draws the empty event.
inline void DrawOnlyTheEmptyEvent(Morrowcart::RunEventGenerator* generator)
{
    generator->weightNothing = 1.0f;
    generator->incidentsA1 = script_runtime::New<ScriptingList<Morrowcart::IncidentRecord*>>();
    generator->incidentsA2 = script_runtime::New<ScriptingList<Morrowcart::IncidentRecord*>>();
    generator->incidentsA3a = script_runtime::New<ScriptingList<Morrowcart::IncidentRecord*>>();
    generator->incidentsA3b = script_runtime::New<ScriptingList<Morrowcart::IncidentRecord*>>();
    generator->memberStatuses = script_runtime::New<ScriptingList<Morrowcart::MemberStatusRecord*>>();
    generator->timedConditions = script_runtime::New<ScriptingList<Morrowcart::TimedConditionRecord*>>();
    generator->items = script_runtime::New<ScriptingList<Morrowcart::ItemRecord*>>();
    generator->Start();
}
