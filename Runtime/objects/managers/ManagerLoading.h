#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/strings/EngineString.h"

#include <cstdint>

class PostLoadQueue;

// Loading the managers into their table. The loaders answer an error text, empty on success; the player
// treats any other answer as a failed start.

// Fills the slots of player settings, input, build settings, graphics settings, quality settings and the
// run-time initialise-on-load manager, in that order, with the file's managers (the player calls it with
// "mainData" before graphics start). A slot whose class is not registered is skipped; the first other slot
// left empty, or holding an object of another class, ends the step with its message.
EngineString LoadPreloadedManagers(const char* path);

// Fills every global slot whose bit is set in the mask with the file's manager of its class, creating a
// missing one from code (with a console line), then checks the table. Missing or duplicated managers are
// listed in the answer; without complaints the run-time instance IDs move past the start-up range.
EngineString PlayerLoadGlobalManagers(const char* path, uint32_t slotMask);

// Wakes the scene's managers (the queue's managers bucket, which is emptied), then gives every slot the
// one live manager of its class, creating a missing one from code; several managers of one class are
// reported and the one at the lowest address is taken.
void LoadLevelManagers(PostLoadQueue& queue);

// Appends, in slot order, the instance IDs of the table's scene managers; with the filter, only those whose
// IsManagerKind answers true.
void CollectLevelManagerIDs(dynamic_array<int32_t>& result, bool onlyManagerKind);
// Destroys the table's scene managers that still exist (before a scene is replaced).
void DestroyLevelManagers();
