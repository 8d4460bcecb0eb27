#pragma once

// Destroys every engine object at the player's clean-up, in nine passes, each over the instance IDs of the
// objects alive at its start: the before-clean-up callbacks; the game objects that are neither kept (hide
// flag 4, not to be saved) nor persistent; the remaining game objects that are not persistent; then, under
// the registry lock, every object that is neither a manager nor kept; every object that is not a manager;
// the managers of slots 24 down to 1, each detached from its file first; the rest (slot 0 among them).
void DestroyAllObjects();
