#pragma once
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"

#include <cstdint>

// The store of an endless run whose party stays at the stop its first accepted offer ("Old Mill") led to, at
// the distance travelled: where the run's route screen offers the player the next two destinations (a fresh
// run's first turn takes its first offer itself).
inline void StayAtAnEndlessStop(int32_t travelled)
{
    using Store = Morrowcart::GameStateStore;
    Store::RunMode = true;
    Store::EntryIndex = 0;
    Store::StoreIntB = travelled;
    Store::ScheduledAt = travelled;
    Store::ScheduledObject = Morrowcart::NewString("Old Mill");
    Store::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
    Store::EntryHistory->Add(0);
    Store::TurnState = Store::kStayingPhase;
}
