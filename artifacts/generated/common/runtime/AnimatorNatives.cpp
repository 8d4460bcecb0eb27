#include "artifacts/generated/common/runtime/AnimatorNatives.h"

#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/animation/animator/Animator.h"

namespace animator_natives
{
namespace
{
// The component of a script Animator; raises for a null or destroyed one.
Animator& ScriptingObjectToAnimator(ScriptingObject* self)
{
    return *ScriptingObjectToObject<Animator>(self);
}
} // namespace

ScriptingObject* GetRuntimeAnimatorController(ScriptingObject* self)
{
    Animator& animator = ScriptingObjectToAnimator(self);
    return GetOrCreateScriptingWrapper(animator.GetRuntimeAnimatorController());
}

int32_t StringToHash(BindingString name)
{
    if (BindingString::IsNull(name))
        return 0;
    return Animator::StringToHash(BindingString::ToUtf8(name).c_str());
}

void SetTriggerString(ScriptingObject* self, BindingString name)
{
    Animator& animator = ScriptingObjectToAnimator(self);
    animator.SetTrigger(BindingString::ToUtf8(name).c_str());
}

void ResetTriggerString(ScriptingObject* self, BindingString name)
{
    Animator& animator = ScriptingObjectToAnimator(self);
    animator.ResetTrigger(BindingString::ToUtf8(name).c_str());
}
} // namespace animator_natives
