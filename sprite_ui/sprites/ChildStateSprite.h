#pragma once
#include "sprite_ui/sprites/StateSpriteBase.h"

namespace SpriteUI
{
// A bare state sprite holding nothing but its state definitions; the controls add it to child objects for
// their extra parts and size it with Setup.
struct ChildStateSprite : StateSpriteBase
{
    ScriptingArrayOf<FrameAnimDef*>* states;

    void Construct() { StateSpriteBase::Construct(); }

    ScriptingArrayOf<FrameAnimDef*>* get_States() override { return states; }
    void set_States(ScriptingArrayOf<FrameAnimDef*>* value) override { states = value; }

    // An empty states array when there is none, the animations, then the mesh set-up.
    void Awake() override;
};

void RegisterChildStateSprite(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
