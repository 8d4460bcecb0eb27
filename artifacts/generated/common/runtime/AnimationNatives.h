#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/Mono/ScriptingBindings.h"

#include <cstdint>

// The natives of OxlenEngine.AnimationCurve and the legacy OxlenEngine.Animation component. A null or
// destroyed Animation raises System.NullReferenceException with an empty message before anything else; the
// script curve's first field holds its native curve.
namespace animation_natives
{
// Deletes the native curve and clears the field (a second Cleanup finds nothing); nothing for null.
void CurveCleanup(ScriptingObject* self);
// A new empty curve (both wrap modes clamp) stored in the object (in place of any earlier one), then the keys
// (16 bytes each: time, value, in slope, out slope) copied in by time, one per time; null keys leave it
// empty. A null object raises
// System.NullReferenceException "GetRef".
void CurveInit(ScriptingObject* self, ScriptingArray* keys);

bool IsPlaying(ScriptingObject* self, BindingString name);
// Mode 1 queues the state (no fade); any other mode plays it at once. Always true; a name no state has is
// reported by the component.
bool Play(ScriptingObject* self, BindingString name, int32_t mode);
void Blend(ScriptingObject* self, BindingString name, float targetWeight, float fadeLength);
// The states are built first when there are none.
int32_t GetStateCount(ScriptingObject* self);
// The state's script AnimationState (held by the state); an index outside the states raises
// OxlenEngine.OxlenException "Animation State out of bounds!".
ScriptingObject* GetStateAtIndex(ScriptingObject* self, int32_t index);
} // namespace animation_natives
