#pragma once
#include <cstdint>

// The unused-asset collection, on the main thread: snapshots every loaded object, marks what scenes,
// managers, hidden assets and (with includeScripts) script memory still reach, and batch-deletes the rest
// (without detaching them from their files), then prints how many were unloaded and how long each step took.
//
// Marking runs on the calling thread alone, so the packed words' marked bits are written plainly.
void CollectUnusedAssets(bool includeScripts);
