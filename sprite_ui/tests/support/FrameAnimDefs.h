#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Strings.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/support/KitArrays.h"

#include <cstdint>

// A named state definition with frames 0.1 wide in UV space, frame i at x = 0.1 × i, so that the frame a
// sprite shows is read from its current frame record.
inline SpriteUI::FrameAnimDef*
NewFrameAnimDef(const char* name, int32_t frameCount, float framesPerSecond = 10.0f, int32_t loopCount = 0,
                SpriteUI::FrameAnimEnd endAction = SpriteUI::FrameAnimEnd::KeepLastFrame)
{
    auto* definition = script_runtime::New<SpriteUI::FrameAnimDef>();
    definition->ConstructWithName(script_runtime::NewStringFromUtf8(name));
    definition->framesPerSecond = framesPerSecond;
    definition->loopCount = loopCount;
    definition->endAction = endAction;
    definition->frameObjects = SpriteUI::NewKitArray<SpriteUI::SpriteFrameObject*>(frameCount);
    for (int32_t i = 0; i < frameCount; ++i)
    {
        auto* frame = script_runtime::New<SpriteUI::SpriteFrameObject>();
        frame->ConstructDefault();
        frame->uvs = {0.1f * static_cast<float>(i), 0.0f, 0.1f, 0.1f};
        (*definition->frameObjects)[static_cast<size_t>(i)] = frame;
    }
    return definition;
}
