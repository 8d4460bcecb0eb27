#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "sprite_ui/tweens/KitAnimation.h"

namespace SpriteUI
{
// A new tween of the class for its kind: constructed (with the ping-pong the class gives a new instance), its
// kind set.
template <typename T> T* NewTween(AnimType type)
{
    T* tween = script_runtime::New<T>();
    tween->Construct();
    tween->animType = type;
    return tween;
}

// Registers an interpolating tween's overrides of KitAnimation's virtual operations, in slot order.
template <typename T, typename Builder> void RegisterInterpolatingOverrides(Builder& builder)
{
    builder.template VirtualMethod<&T::Start>("Start")
        .template VirtualMethod<&T::DoAnim>("DoAnim")
        .template VirtualMethod<&T::FinishAtEnd>("FinishAtEnd")
        .template VirtualMethod<&T::LoopReset>("LoopReset")
        .template VirtualMethod<&T::GetSubject>("GetSubject")
        .template VirtualMethod<&T::WaitDone>("WaitDone");
}
} // namespace SpriteUI
