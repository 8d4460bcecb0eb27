/*
 * Implements the event object that animation handlers receive: its layout checks, its start
 * values, the getters that depend on the event's source, its hash and its registration. The
 * eventSource field steers the getters: 1 stands for an Animation component and 2 for an Animator.
 * A getter used on an event of another source logs an error and still returns its field, so
 * control goes on in the caller. The offsets are fixed at compile time because the engine writes
 * the fields directly into the object.
 */
#include "script_api/animation/AnimationEvent.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/ObsoleteAttribute.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/debug/Debug.h"
#include "script_api/math/ValueRules.h"

#include <cstddef>

namespace OxlenEngine
{
// The offsets Runtime/animation asserts for its script event record (ScriptingAnimationEventFields).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(AnimationEvent, time) == 16);
// The float before it ends at byte 20, and the 8-byte pointer is aligned up to 24, which leaves
// four bytes of padding.
static_assert(offsetof(AnimationEvent, handlerName) == 24);
static_assert(offsetof(AnimationEvent, stringParameter) == 32);
static_assert(offsetof(AnimationEvent, objectParameter) == 40);
static_assert(offsetof(AnimationEvent, floatParameter) == 48);
// Four 4-byte fields fill 48 to 63 without a gap, so the next pointer starts at 64. Inserting or
// reordering a field among them breaks these checks.
static_assert(offsetof(AnimationEvent, intParameter) == 52);
static_assert(offsetof(AnimationEvent, sendOptions) == 56);
static_assert(offsetof(AnimationEvent, eventSource) == 60);
static_assert(offsetof(AnimationEvent, legacyState) == 64);
static_assert(offsetof(AnimationEvent, stateInfo) == 72);
// Also pins the size of the state record: 72 plus its nine 4-byte slots, 36 bytes, gives 108.
static_assert(offsetof(AnimationEvent, clipInfo) == 108);
#pragma GCC diagnostic pop

namespace
{
void LogWrongSource(const char* text)
{
    Debug::LogError(script_runtime::NewStringFromUtf8(text));
}

// The script runtime's string hash: h * 31 + unit over the UTF-16 units.
int32_t StringHash(const ScriptingString& text)
{
    // Unsigned, so that long texts wrap around; overflow of a signed value would be undefined. An
    // empty text gives 0.
    uint32_t hash = 0;
    const char16_t* units = text.Characters();
    // Shifting by 5 and subtracting once multiplies by 31. For "ab" the steps are 97, then 97 * 31
    // + 98 = 3105.
    for (int32_t i = 0; i < text.length; ++i)
        hash = (hash << 5) - hash + static_cast<uint32_t>(units[i]);
    return static_cast<int32_t>(hash);
}
} // namespace

// Texts start empty and not null, so GetHash works on a new event. The fields not set here,
// eventSource among them, are zero already; with source 0 both firedBy getters answer false and
// the three getters below log.
void AnimationEvent::Construct()
{
    time = 0.0f;
    handlerName = script_runtime::NewStringFromUtf8("");
    stringParameter = script_runtime::NewStringFromUtf8("");
}

ScriptingObject* AnimationEvent::get_legacyState() const
{
    if (eventSource != 1)
        LogWrongSource(kLegacyStateError);
    return legacyState;
}

AnimatorStateInfo AnimationEvent::get_stateInfo() const
{
    if (eventSource != 2)
        LogWrongSource(kStateInfoError);
    return stateInfo;
}

// Tests the same source as get_stateInfo, since an Animator event carries both records; only the
// error text differs.
AnimatorClipInfo AnimationEvent::get_clipInfo() const
{
    if (eventSource != 2)
        LogWrongSource(kClipInfoError);
    return clipInfo;
}

int32_t AnimationEvent::GetHash() const
{
    // The check has to come first, because StringHash takes a reference and reads the length at
    // once.
    if (handlerName == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException",
                                           "Object reference not set to an instance of an object");
    // Unsigned again for the wrap. The name "ab" contributes 3105 * 33 = 102465, to which the
    // value for the time is added. The parameters and the source do not enter, so events that
    // differ only in those hash alike.
    const uint32_t hash =
        static_cast<uint32_t>(StringHash(*handlerName)) * 33u + static_cast<uint32_t>(FloatBits(time));
    return static_cast<int32_t>(hash);
}

// MethodAttributeObject applies to the method registered just before it, so its place in the chain
// matters; here it marks get_data and set_data, which are second names for stringParameter. The
// source records get getters but no setters, and eventSource is exposed only through the two
// firedBy tests.
void RegisterAnimationEvents(script_runtime::ImageBuilder& image)
{
    image.Class<AnimationEvent, ScriptingObject>("OxlenEngine", "AnimationEvent")
        .Field<&AnimationEvent::time>("time", kFieldAttributePrivate)
        .Field<&AnimationEvent::handlerName>("handlerName", kFieldAttributePrivate)
        .Field<&AnimationEvent::stringParameter>("stringParameter", kFieldAttributePrivate)
        .Field<&AnimationEvent::objectParameter>("objectParameter", kFieldAttributePrivate)
        .Field<&AnimationEvent::floatParameter>("floatParameter", kFieldAttributePrivate)
        .Field<&AnimationEvent::intParameter>("intParameter", kFieldAttributePrivate)
        .Field<&AnimationEvent::sendOptions>("sendOptions", kFieldAttributePrivate)
        .Field<&AnimationEvent::eventSource>("eventSource", kFieldAttributePrivate)
        .Field<&AnimationEvent::legacyState>("legacyState", kFieldAttributePrivate)
        .Field<&AnimationEvent::stateInfo>("stateInfo", kFieldAttributePrivate)
        .Field<&AnimationEvent::clipInfo>("clipInfo", kFieldAttributePrivate)
        .Constructor<&AnimationEvent::Construct>()
        .Method<&AnimationEvent::get_time>("get_time")
        .Method<&AnimationEvent::set_time>("set_time")
        .Method<&AnimationEvent::get_handlerName>("get_handlerName")
        .Method<&AnimationEvent::set_handlerName>("set_handlerName")
        .Method<&AnimationEvent::get_stringParameter>("get_stringParameter")
        .Method<&AnimationEvent::set_stringParameter>("set_stringParameter")
        .Method<&AnimationEvent::get_data>("get_data")
        .MethodAttributeObject(script_runtime::NewObsoleteAttribute("Use stringParameter instead"))
        .Method<&AnimationEvent::set_data>("set_data")
        .MethodAttributeObject(script_runtime::NewObsoleteAttribute("Use stringParameter instead"))
        .Method<&AnimationEvent::get_objectParameter>("get_objectParameter")
        .Method<&AnimationEvent::set_objectParameter>("set_objectParameter")
        .Method<&AnimationEvent::get_floatParameter>("get_floatParameter")
        .Method<&AnimationEvent::set_floatParameter>("set_floatParameter")
        .Method<&AnimationEvent::get_intParameter>("get_intParameter")
        .Method<&AnimationEvent::set_intParameter>("set_intParameter")
        .Method<&AnimationEvent::get_sendOptions>("get_sendOptions")
        .Method<&AnimationEvent::set_sendOptions>("set_sendOptions")
        .Method<&AnimationEvent::get_firedByLegacy>("get_firedByLegacy")
        .Method<&AnimationEvent::get_firedByAnimator>("get_firedByAnimator")
        .Method<&AnimationEvent::get_legacyState>("get_legacyState")
        .Method<&AnimationEvent::get_stateInfo>("get_stateInfo")
        .Method<&AnimationEvent::get_clipInfo>("get_clipInfo")
        .Method<&AnimationEvent::GetHash>("GetHash");
}
} // namespace OxlenEngine
