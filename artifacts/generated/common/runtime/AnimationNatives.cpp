#include "artifacts/generated/common/runtime/AnimationNatives.h"

#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/animation/component/Animation.h"
#include "Runtime/foundation/curves/AnimationCurve.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <cstring>

namespace animation_natives
{
namespace
{
constexpr MemoryLabel kCurveLabel = kMemScriptingNativeRuntime;
static_assert(sizeof(Keyframe) == 16, "a script Keyframe is four floats");

AnimationCurve** CurveField(ScriptingObject* self)
{
    return reinterpret_cast<AnimationCurve**>(reinterpret_cast<char*>(self) + kScriptingObjectHeaderSize);
}

// The component of a script Animation; raises for a null or destroyed one.
Animation& ScriptingObjectToAnimation(ScriptingObject* self)
{
    return *ScriptingObjectToObject<Animation>(self);
}
} // namespace

void CurveCleanup(ScriptingObject* self)
{
    if (self == nullptr)
        return;
    AnimationCurve* curve = *CurveField(self);
    if (curve == nullptr)
        return;
    OXLEN_DELETE(curve, kCurveLabel);
    *CurveField(self) = nullptr;
}

void CurveInit(ScriptingObject* self, ScriptingArray* keys)
{
    if (self == nullptr)
        RaiseNullReferenceException("GetRef");
    CurveCleanup(self);
    auto* curve = OXLEN_NEW(AnimationCurve, kCurveLabel);
    curve->SetPreInfinity(kWrapClamp);
    curve->SetPostInfinity(kWrapClamp);
    *CurveField(self) = curve;
    if (keys == nullptr)
        return;
    // Each key goes to its place in time; the curve keeps one key per time.
    const uint32_t count = ScriptingArrayLength(keys);
    for (uint32_t i = 0; i < count; ++i)
    {
        Keyframe key;
        std::memcpy(&key, ScriptingArrayElementAddress(keys, static_cast<int32_t>(i), sizeof(Keyframe)),
                    sizeof(Keyframe));
        curve->AddKey(key);
    }
}

bool IsPlaying(ScriptingObject* self, BindingString name)
{
    Animation& animation = ScriptingObjectToAnimation(self);
    return animation.IsPlaying(BindingString::ToUtf8(name));
}

bool Play(ScriptingObject* self, BindingString name, int32_t mode)
{
    Animation& animation = ScriptingObjectToAnimation(self);
    return animation.Play(BindingString::ToUtf8(name), mode);
}

void Blend(ScriptingObject* self, BindingString name, float targetWeight, float fadeLength)
{
    Animation& animation = ScriptingObjectToAnimation(self);
    animation.Blend(BindingString::ToUtf8(name), targetWeight, fadeLength);
}

int32_t GetStateCount(ScriptingObject* self)
{
    return ScriptingObjectToAnimation(self).GetStateCount();
}

ScriptingObject* GetStateAtIndex(ScriptingObject* self, int32_t index)
{
    Animation& animation = ScriptingObjectToAnimation(self);
    AnimationState* state = animation.GetStateAtIndex(index);
    if (state == nullptr)
        RaiseOxlenException("Animation State out of bounds!");
    return state->GetOrCreateScriptObject();
}
} // namespace animation_natives
