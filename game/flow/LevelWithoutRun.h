#pragma once
#include "script_api/objects/EngineObjectHandles.h"

// A level of a run (the travel, the encounter, the launch, the run's end) opened while the store holds no
// run: no party (no leader's record), or the game's start has not loaded the progress marks yet (the level
// was opened on its own, before the title). Such a level has nothing to play.
namespace Morrowcart
{
// Whether the store holds a run that a level of the run can play.
bool StoreHoldsRun();
// When the store holds no run: reports it once, by the level's name, loads the title, switches the calling
// behaviour off (its frames do nothing until the title replaces the level) and returns true, so that the
// caller's start does nothing more; false when there is a run to play.
bool LeaveLevelWithoutRun(OxlenEngine::Behaviour* caller);
} // namespace Morrowcart
