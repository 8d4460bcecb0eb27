#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"

#include <cstdint>

// Destroys the previous level before a single load activates its scene: the loaded scene records, every
// game object neither marked not-to-be-saved (hide flag 4) nor persistent, and the per-scene managers; then
// runs the level-unloaded callbacks and prints the time taken. Main thread only.
void UnloadLevel();

// Appends the IDs of the live game objects carrying neither hide flag 4 nor the persistent bit, in the
// registry's enumeration order.
void CollectSceneGameObjects(dynamic_array<int32_t>& instanceIDs);
