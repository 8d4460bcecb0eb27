/*
 * Turns an animation event into script calls. FireClipEvents picks the events passed between two
 * clip times and hands them on as index ranges in the direction of travel. FireAnimationEvent
 * lends an event its sender records for one call and walks the game object's script behaviours.
 * For a behaviour that has the named method, the first parameter's type decides which of the
 * event's values is passed, and a script-side copy of the whole event is built only when the
 * method asks for one. The range search relies on the events being sorted by time.
 */
#include "Runtime/animation/events/AnimationEventFiring.h"

#include "Platform/script_runtime/TypeCodes.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/animation/states/AnimationState.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/registry/ObjectRegistry.h"

#include <cstddef>
#include <cstring>

namespace
{
// A new script event filled from the record.
ScriptingObject* NewScriptEvent(const AnimationEvent& event, ScriptingClass* eventClass)
{
    ScriptingObject* scriptEvent = ScriptingObjectNew(eventClass);
    if (scriptEvent == nullptr)
        return nullptr;
    // Value-initialised, so an event without state or clip info carries zeroed records, not stray
    // memory, into the script object.
    ScriptingAnimationEventFields fields{};
    fields.time = event.time;
    fields.functionName = ScriptingStringNew(event.functionName.c_str());
    fields.stringParameter = ScriptingStringNew(event.stringParameter.c_str());
    fields.objectReferenceParameter = GetOrCreateScriptingWrapper(event.objectReferenceParameter);
    fields.floatParameter = event.floatParameter;
    fields.intParameter = event.intParameter;
    fields.messageOptions = event.messageOptions;
    // The legacy state is tested first, so an event with both a state and clip info counts as
    // legacy. FireClipEvents passes a null state and a clip record, which gives the Animator
    // source.
    fields.source = event.stateSender != nullptr ? kAnimationEventSourceLegacy
                    : event.clipInfo != nullptr  ? kAnimationEventSourceAnimator
                                                 : kAnimationEventSourceNone;
    fields.stateSender =
        event.stateSender != nullptr ? event.stateSender->GetOrCreateScriptObject() : nullptr;
    if (event.stateInfo != nullptr)
        fields.animatorStateInfo = *event.stateInfo;
    if (event.clipInfo != nullptr)
    {
        fields.animatorClipInfo = *event.clipInfo;
        // The clip may have been destroyed since the record was made. Its ID is then cleared in
        // the copy alone: the weight stays, and so does the caller's record.
        if (DereferencePPtr(event.clipInfo->clipInstanceID) == nullptr)
            fields.animatorClipInfo.clipInstanceID = 0;
    }
    // Up to the last field's end: the record's tail padding is not the object's.
    constexpr size_t kFieldBytes =
        offsetof(ScriptingAnimationEventFields, animatorClipInfo) + sizeof(AnimatorClipInfo);
    // The copy starts 16 bytes in, leaving the object header untouched. It covers 92 + 8 = 100
    // bytes, whereas sizeof the record is rounded up to 104 by the alignment of its pointers.
    std::memcpy(reinterpret_cast<char*>(scriptEvent) + kScriptingAnimationEventFieldsOffset, &fields,
                kFieldBytes);
    return scriptEvent;
}

// The one argument the method's parameter type takes from the event; false for a type no event can fill.
bool AddEventArgument(const AnimationEvent& event, ScriptingMethod method, ScriptingArguments& arguments)
{
    // Reads parameter 0 unconditionally, so the caller must already know that the method has
    // exactly one parameter.
    ScriptingType* type = ScriptingMethodGetParameterType(method, 0);
    const uint8_t kind = ScriptingTypeGetKind(type);
    if (kind == kTypeR4)
        arguments.AddFloat(event.floatParameter);
    else if (kind == kTypeI4)
        arguments.AddInt(event.intParameter);
    else if (kind == kTypeString)
        arguments.AddString(event.stringParameter.c_str());
    else if (kind == kTypeValueType || kind == kTypeClass)
    {
        ScriptingClass* parameterClass = ScriptingClassFromType(type);
        const CommonScriptingClasses& common = GetScriptingManager().GetCommonClasses();
        // Enums are tested before the class comparisons and receive the event's int. The script
        // event class has to match exactly, while an object reference is passed for a class that
        // passes the subclass test against the common object class. Other structs and classes are
        // refused.
        if (parameterClass != nullptr && ScriptingClassIsEnum(parameterClass))
            arguments.AddEnum(event.intParameter);
        else if (parameterClass != nullptr && parameterClass == common.animationEvent)
            arguments.AddObject(NewScriptEvent(event, common.animationEvent));
        else if (parameterClass != nullptr && common.object != nullptr &&
                 ScriptingClassIsSubclassOf(parameterClass, common.object))
            arguments.AddObject(GetOrCreateScriptingWrapper(event.objectReferenceParameter));
        else
            return false;
    }
    else
        return false;
    return true;
}

void CallEventOnBehaviour(AnimationEvent& event, MonoBehaviour& behaviour)
{
    ScriptingObject* instance = behaviour.GetInstance();
    if (instance == nullptr)
        return;
    // A behaviour without a method of this name is passed over silently; an error is reported only
    // for a method that exists but has an unsuitable signature.
    ScriptingMethod method = behaviour.FindMethod(event.functionName.c_str());
    if (method == nullptr)
        return;
    ScriptingInvocation invocation(method);
    invocation.target = instance;
    invocation.logObjectID = behaviour.GetInstanceID();
    const int32_t parameterCount = ScriptingMethodGetParameterCount(method);
    // The order of the tests matters: AddEventArgument runs only for a count of exactly one, and
    // as part of the condition it also stores the argument in the invocation. A method without
    // parameters skips both tests and is invoked with no argument.
    if (parameterCount > 1 ||
        (parameterCount == 1 && !AddEventArgument(event, method, invocation.Arguments())))
    {
        ErrorStringObject(Format(kAnimationEventSignatureError, event.functionName.c_str(),
                                 behaviour.GetScriptClassName().c_str())
                              .c_str(),
                          behaviour.GetInstanceID());
        return;
    }
    // The earlier setting is saved and put back instead of being cleared, so an event fired from
    // inside another handler does not lift the ban while the outer handler is still running.
    const bool wasForbidden = IsDestroyImmediateForbidden();
    SetDestroyImmediateForbidden(true);
    ScriptingObject* exception = nullptr;
    invocation.Invoke(&exception);
    SetDestroyImmediateForbidden(wasForbidden);
}

// Fires the events [first, last) in order, or from last - 1 down to first.
void FireRange(std::vector<AnimationEvent>& events, size_t first, size_t last, bool downwards,
               GameObject& owner, const AnimatorStateInfo& stateInfo, const AnimatorClipInfo& clipInfo)
{
    if (!downwards)
    {
        for (size_t i = first; i < last; ++i)
            FireAnimationEvent(events[i], owner, nullptr, &stateInfo, &clipInfo);
        return;
    }
    // The index stays one above the event being fired, because an unsigned counter could not step
    // below 0 to end the loop. For first 0 and last 2 this fires event 1, then event 0. An empty
    // range fires nothing.
    for (size_t i = last; i > first; --i)
        FireAnimationEvent(events[i - 1], owner, nullptr, &stateInfo, &clipInfo);
}
} // namespace

int32_t FireAnimationEvent(AnimationEvent& event, GameObject& owner, AnimationState* state,
                           const AnimatorStateInfo* stateInfo, const AnimatorClipInfo* clipInfo)
{
    if (!owner.IsActiveInHierarchy())
        return 0;
    // These are borrowed pointers into the caller's data, valid only during this call; they are
    // reset after the loop so that the stored event keeps no dangling address.
    event.stateSender = state;
    event.stateInfo = stateInfo;
    event.clipInfo = clipInfo;
    // The component count is read afresh on each pass, since a handler can change the component
    // list while it is being walked.
    for (size_t i = 0; i < owner.GetComponentCount(); ++i)
    {
        if (owner.GetComponentClassIDAtIndex(i) != ClassID::MonoBehaviour)
            continue;
        CallEventOnBehaviour(event, static_cast<MonoBehaviour&>(owner.GetComponentAtIndex(i)));
        // A handler may have removed components of the game object.
        if (i >= owner.GetComponentCount())
            break;
    }
    event.stateSender = nullptr;
    event.stateInfo = nullptr;
    event.clipInfo = nullptr;
    return 1;
}

void FireClipEvents(std::vector<AnimationEvent>& events, GameObject& owner,
                    const AnimatorStateInfo& stateInfo, const AnimatorClipInfo& clipInfo, bool backwards,
                    float from, float to)
{
    // Without this, equal times would fall through to a wrap branch and fire events although the
    // clip has not moved.
    if (from == to)
        return;
    const size_t count = events.size();
    // The first index whose time is above t (or at least t).
    auto firstAbove = [&](float t)
    {
        // The scan stops at the first later time, so it gives a correct boundary only for events
        // in ascending time order. It returns count when no event lies above t.
        size_t i = 0;
        while (i < count && events[i].time <= t)
            ++i;
        return i;
    };
    auto firstAtOrAbove = [&](float t)
    {
        size_t i = 0;
        while (i < count && events[i].time < t)
            ++i;
        return i;
    };
    // Plain forward travel leaves out from and includes to, so consecutive steps do not fire an
    // event twice. With events at 0, 0.5 and 1, a step from 0.2 to 0.5 gives the range [1, 2) and
    // fires the middle one; the next step, from 0.5 to 0.9, gives [2, 2) and fires none. Plain
    // backward travel mirrors this, leaving out from and including to.
    if (!backwards && from < to)
        FireRange(events, firstAbove(from), firstAbove(to), false, owner, stateInfo, clipInfo);
    else if (!backwards)
    {
        // Forward across the wrap, the clip's tail is fired before its start. With events at 0,
        // 0.5 and 1, going from 0.8 to 0.1 fires the event at 1, then the one at 0.
        FireRange(events, firstAbove(from), count, false, owner, stateInfo, clipInfo);
        FireRange(events, 0, firstAtOrAbove(to), false, owner, stateInfo, clipInfo);
    }
    else if (from > to)
        FireRange(events, firstAtOrAbove(to), firstAtOrAbove(from), true, owner, stateInfo, clipInfo);
    else
    {
        // Backward across the wrap, the start of the clip comes first and then its tail, each from
        // high index to low. With the same three events, going from 0.1 to 0.8 fires the event at
        // 0, then the one at 1.
        FireRange(events, 0, firstAtOrAbove(from), true, owner, stateInfo, clipInfo);
        FireRange(events, firstAbove(to), count, true, owner, stateInfo, clipInfo);
    }
}
