#pragma once
#include "Platform/script_runtime/Metadata.h"

#include <cstdint>

// The reachability scan of managed memory: from given roots and from the static fields, along the
// fields the metadata describes (not the collector's conservative reachability), reporting the objects
// of a filter class in batches.
namespace script_runtime
{
using LivenessCallback = void (*)(ScriptingObject** objects, int32_t count, void* userData);
using WorldCallback = void (*)();

struct LivenessState;

// Starts a scan; the world-stop callback runs now, the restart callback at the end. Objects of the
// filter class (or a subclass) are collected and handed over maxCount at a time.
LivenessState* BeginLiveness(ScriptingClass* filterClass, int32_t maxCount, LivenessCallback callback,
                             void* userData, WorldCallback onWorldStopped, WorldCallback onWorldStarted);
void MarkFromRoot(ScriptingObject* root, LivenessState* state);
void MarkFromStatics(LivenessState* state);
// Whether a value of the type is a reference the scan follows (a string, class, object or array, not by
// reference).
bool HoldsReference(const ScriptingType* type);
// Reports what is left, clears the marks and ends the scan.
void EndLiveness(LivenessState* state);
} // namespace script_runtime
