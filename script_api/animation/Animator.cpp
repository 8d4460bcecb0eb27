/*
 * Forwards the script calls of the animator component to native functions held in a slot table.
 * The public trigger methods go through private string bindings, which pass the object and the
 * converted name on. The slots start empty and are handed out by AnimatorBindingSlots, so they
 * must be filled before the first call. StringToHash needs no object, which lets the animator
 * records use it to compare names.
 */
#include "script_api/animation/Animator.h"

#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "script_api/bindings/BindingSlotTable.h"

namespace OxlenEngine
{
namespace
{
// Positions in g_AnimatorBindings; both lists must keep the same order.
enum AnimatorBinding
{
    kGetRuntimeAnimatorController,
    kStringToHash,
    kSetTriggerString,
    kResetTriggerString,
};

// The signatures leave out the receiver, although the native functions of the instance methods
// take it as their first argument.
NamedBindingSlot g_AnimatorBindings[] = {
    {"OxlenEngine.Animator::get_runtimeAnimatorController()", {}},
    {"OxlenEngine.Animator::StringToHash(System.String)", {}},
    {"OxlenEngine.Animator::SetTriggerString(System.String)", {}},
    {"OxlenEngine.Animator::ResetTriggerString(System.String)", {}},
};
} // namespace

std::span<NamedBindingSlot> AnimatorBindingSlots()
{
    return g_AnimatorBindings;
}

void Animator::SetTrigger(ScriptingString* name)
{
    SetTriggerString(name);
}

void Animator::ResetTrigger(ScriptingString* name)
{
    ResetTriggerString(name);
}

RuntimeAnimatorController* Animator::get_runtimeAnimatorController()
{
    // The slot returns a plain ScriptingObject, and the cast does not check its class: the native
    // getter has to return a controller or null.
    return static_cast<RuntimeAnimatorController*>(
        g_AnimatorBindings[kGetRuntimeAnimatorController].Get<ScriptingObject* (*)(ScriptingObject*)>()(
            this));
}

int32_t Animator::StringToHash(ScriptingString* name)
{
    return g_AnimatorBindings[kStringToHash].Get<int32_t (*)(BindingString)>()(BindingString{name});
}

void Animator::SetTriggerString(ScriptingString* name)
{
    // The name is converted for this call only, and the temporary is gone once the statement ends.
    g_AnimatorBindings[kSetTriggerString].Get<void (*)(ScriptingObject*, BindingString)>()(
        this, BindingString{name});
}

void Animator::ResetTriggerString(ScriptingString* name)
{
    g_AnimatorBindings[kResetTriggerString].Get<void (*)(ScriptingObject*, BindingString)>()(
        this, BindingString{name});
}

void RegisterAnimator(script_runtime::ImageBuilder& image)
{
    // Scripts see the two string bindings as private and use SetTrigger and ResetTrigger instead.
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    image.Class<RuntimeAnimatorController, Object>("OxlenEngine", "RuntimeAnimatorController")
        .Constructor<&RuntimeAnimatorController::Construct>();
    image.Class<Animator, Behaviour>("OxlenEngine", "Animator", kTypeAttributeSealed)
        .Constructor<&Animator::Construct>()
        .Method<&Animator::SetTrigger>("SetTrigger")
        .Method<&Animator::ResetTrigger>("ResetTrigger")
        .Method<&Animator::get_runtimeAnimatorController>("get_runtimeAnimatorController")
        .Method<&Animator::StringToHash>("StringToHash")
        .Method<&Animator::SetTriggerString>("SetTriggerString", kPrivate)
        .Method<&Animator::ResetTriggerString>("ResetTriggerString", kPrivate);
}
} // namespace OxlenEngine
