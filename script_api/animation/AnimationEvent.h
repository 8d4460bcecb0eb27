#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/animation/AnimatorRecords.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// The event object handed to an event handler with an AnimationEvent parameter. The engine fills it field by
// field (its layout is the engine's script event record); a new one has time 0, empty texts and everything
// else zero.
struct AnimationEvent : ScriptingObject
{
    float time;
    ScriptingString* handlerName;
    ScriptingString* stringParameter;
    ScriptingObject* objectParameter;
    float floatParameter;
    int32_t intParameter;
    int32_t sendOptions;
    int32_t eventSource;
    ScriptingObject* legacyState;
    AnimatorStateInfo stateInfo;
    AnimatorClipInfo clipInfo;

    // The error texts of the accessors of the wrong source.
    static constexpr const char* kLegacyStateError =
        "AnimationEvent was not fired by an Animation component.";
    static constexpr const char* kStateInfoError = "AnimationEvent was not fired by an Animator.";
    static constexpr const char* kClipInfoError = "AnimationEvent was not fired by an Animator clip.";

    void Construct();

    float get_time() const { return time; }
    void set_time(float value) { time = value; }
    ScriptingString* get_handlerName() const { return handlerName; }
    void set_handlerName(ScriptingString* value) { handlerName = value; }
    ScriptingString* get_stringParameter() const { return stringParameter; }
    void set_stringParameter(ScriptingString* value) { stringParameter = value; }
    ScriptingString* get_data() const { return stringParameter; }
    void set_data(ScriptingString* value) { stringParameter = value; }
    ScriptingObject* get_objectParameter() const { return objectParameter; }
    void set_objectParameter(ScriptingObject* value) { objectParameter = value; }
    float get_floatParameter() const { return floatParameter; }
    void set_floatParameter(float value) { floatParameter = value; }
    int32_t get_intParameter() const { return intParameter; }
    void set_intParameter(int32_t value) { intParameter = value; }
    int32_t get_sendOptions() const { return sendOptions; }
    void set_sendOptions(int32_t value) { sendOptions = value; }
    bool get_firedByLegacy() const { return eventSource == 1; }
    bool get_firedByAnimator() const { return eventSource == 2; }
    // Each logs its error when the event came from the other source, and answers the field anyway.
    ScriptingObject* get_legacyState() const;
    AnimatorStateInfo get_stateInfo() const;
    AnimatorClipInfo get_clipInfo() const;
    // The handler name's string hash times 33 plus the time's float hash (wrapping); a null name raises the
    // null-reference error.
    int32_t GetHash() const;
};

void RegisterAnimationEvents(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
