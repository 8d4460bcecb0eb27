#pragma once
#include "game/state/ScriptValues.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/SpriteFrame.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/support/KitArrays.h"

#include <string>
#include <vector>

// A state sprite on a new game object of the name with one animation of four frames (10 a second, or the rate
// given) per name, in order; its animations are built as it wakes.
inline SpriteUI::StateSprite* NewNamedAnimationSprite(const char* name,
                                                      const std::vector<std::string>& animations,
                                                      float framesPerSecond = 10.0f)
{
    auto* gameObject = script_runtime::New<OxlenEngine::GameObject>();
    gameObject->ConstructWithName(Morrowcart::NewString(name));
    gameObject->SetActive(false);
    auto* sprite = gameObject->AddComponent<SpriteUI::StateSprite>();
    sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(animations.size());
    for (size_t i = 0; i < animations.size(); ++i)
    {
        auto* definition = script_runtime::New<SpriteUI::FrameAnimDef>();
        definition->ConstructWithName(Morrowcart::NewString(animations[i]));
        definition->framesPerSecond = framesPerSecond;
        constexpr size_t kFrames = 4;
        definition->frameObjects = SpriteUI::NewKitArray<SpriteUI::SpriteFrameObject*>(kFrames);
        for (size_t frame = 0; frame < kFrames; ++frame)
        {
            auto* frameObject = script_runtime::New<SpriteUI::SpriteFrameObject>();
            frameObject->ConstructDefault();
            (*definition->frameObjects)[frame] = frameObject;
        }
        (*sprite->states)[i] = definition;
    }
    gameObject->SetActive(true);
    return sprite;
}

// The name of the sprite's current animation; empty when it has none.
inline std::string CurrentAnimationName(SpriteUI::StateSprite* sprite)
{
    SpriteUI::UVAnimation* animation = sprite->GetCurAnim();
    return animation != nullptr ? Morrowcart::Utf8(animation->name) : "";
}
