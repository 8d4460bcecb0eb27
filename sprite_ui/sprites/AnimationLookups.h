#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "sprite_ui/support/KitStrings.h"

#include <cstdint>

namespace SpriteUI
{
// The lookups of a sprite's animation list (state animations or sequences, each with a name); a missing list
// counts as empty.
template <typename Animation> int32_t AnimationCount(ScriptingArrayOf<Animation*>* animations)
{
    return animations != nullptr ? static_cast<int32_t>(animations->length) : 0;
}

// The first animation of exactly that name, or null.
template <typename Animation>
Animation* FindAnimationNamed(ScriptingArrayOf<Animation*>* animations, ScriptingString* animName)
{
    for (int32_t i = 0; i < AnimationCount(animations); ++i)
    {
        Animation* anim = (*animations)[static_cast<size_t>(i)];
        if (anim != nullptr && NamesEqual(anim->name, animName))
            return anim;
    }
    return nullptr;
}

// The index of the first animation of that name ignoring case, or -1.
template <typename Animation>
int32_t IndexOfAnimationNamed(ScriptingArrayOf<Animation*>* animations, ScriptingString* animName)
{
    for (int32_t i = 0; i < AnimationCount(animations); ++i)
    {
        Animation* anim = (*animations)[static_cast<size_t>(i)];
        if (anim != nullptr && NamesEqualIgnoringCase(anim->name, animName))
            return i;
    }
    return -1;
}
} // namespace SpriteUI
