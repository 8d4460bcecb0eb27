#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/animation/clips/AnimationEvent.h"
#include "Runtime/animation/events/AnimatorRecords.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class GameObject;
class AnimationState;

// Who fired a script event (its eventSource field).
enum AnimationEventSource : int32_t
{
    kAnimationEventSourceNone = 0,
    kAnimationEventSourceLegacy = 1,
    kAnimationEventSourceAnimator = 2,
};

// The fields of the script class "AnimationEvent" after the object header, in their order; the script API
// registers its class over this layout. A plain record: the engine fills one and copies it into the script
// object after the header, whose C++ type is the script API's.
struct ScriptingAnimationEventFields
{
    float time;
    ScriptingString* functionName;
    ScriptingString* stringParameter;
    ScriptingObject* objectReferenceParameter;
    float floatParameter;
    int32_t intParameter;
    int32_t messageOptions;
    int32_t source;
    ScriptingObject* stateSender;
    AnimatorStateInfo animatorStateInfo;
    AnimatorClipInfo animatorClipInfo;
};

// Offsets from the object's start: the record lies after the 16-byte header.
constexpr size_t kScriptingAnimationEventFieldsOffset = 16;
static_assert(kScriptingAnimationEventFieldsOffset + offsetof(ScriptingAnimationEventFields, time) == 16);
static_assert(kScriptingAnimationEventFieldsOffset + offsetof(ScriptingAnimationEventFields, functionName) ==
              24);
static_assert(kScriptingAnimationEventFieldsOffset +
                  offsetof(ScriptingAnimationEventFields, stringParameter) ==
              32);
static_assert(kScriptingAnimationEventFieldsOffset +
                  offsetof(ScriptingAnimationEventFields, objectReferenceParameter) ==
              40);
static_assert(kScriptingAnimationEventFieldsOffset +
                  offsetof(ScriptingAnimationEventFields, floatParameter) ==
              48);
static_assert(kScriptingAnimationEventFieldsOffset + offsetof(ScriptingAnimationEventFields, intParameter) ==
              52);
static_assert(kScriptingAnimationEventFieldsOffset +
                  offsetof(ScriptingAnimationEventFields, messageOptions) ==
              56);
static_assert(kScriptingAnimationEventFieldsOffset + offsetof(ScriptingAnimationEventFields, source) == 60);
static_assert(kScriptingAnimationEventFieldsOffset + offsetof(ScriptingAnimationEventFields, stateSender) ==
              64);
static_assert(kScriptingAnimationEventFieldsOffset +
                  offsetof(ScriptingAnimationEventFields, animatorStateInfo) ==
              72);
static_assert(kScriptingAnimationEventFieldsOffset +
                  offsetof(ScriptingAnimationEventFields, animatorClipInfo) ==
              108);

// The text reported for a handler whose parameters cannot take an event.
constexpr const char* kAnimationEventSignatureError =
    "Failed to call AnimationEvent %s of class %s.\nThe function must have either 0 or 1 parameters and the "
    "parameter can only be: string, float, int, enum, Object and AnimationEvent.";

// Calls the event's method on every script behaviour of the game object that has it, with no argument or the
// one its parameter type asks for; the calls run with immediate destruction forbidden and a raised exception
// is logged. 0 when the game object is inactive (nothing is called), else 1.
int32_t FireAnimationEvent(AnimationEvent& event, GameObject& owner, AnimationState* state,
                           const AnimatorStateInfo* stateInfo, const AnimatorClipInfo* clipInfo);

// The Animator's firing of a clip's events (sorted by time) passed between the times from and to, in the
// direction of travel (also across a wrap of the clip), each with the state and clip records attached.
void FireClipEvents(std::vector<AnimationEvent>& events, GameObject& owner,
                    const AnimatorStateInfo& stateInfo, const AnimatorClipInfo& clipInfo, bool backwards,
                    float from, float to);
