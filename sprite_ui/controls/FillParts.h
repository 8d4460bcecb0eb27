#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>
#include <string>

namespace SpriteUI
{
struct ChildStateSprite;
struct FrameAnimDef;
struct SpriteControlBase;
struct SpriteRoot;

// What the progress bar and the slider share: a control whose own sprite is the filled part of a bar, with an
// empty part made at Start on a child object and layer sprites that follow either part. The text field's
// caret takes its look the same way.

// The definition has at least one frame.
bool HasFrames(FrameAnimDef* definition);
// When the definition has frames, the sprite's one animation is built from it and plays from its first frame.
void PlayDefinition(ChildStateSprite& sprite, FrameAnimDef* definition);
// Each layer's state index for the name, stored; a layer that has one shows it; an empty entry is logged with
// the owner's name and keeps 0.
ScriptingArrayOf<int32_t>* IndexLayerStates(ScriptingArrayOf<SpriteRoot*>* layers, const char* stateName,
                                            const std::string& ownerName);
// The empty part: a child object named after the owner, over the same rectangle, with the owner's quad
// settings, batched beside it at the draw layer (or drawn with its renderer's material), its colour, anchor,
// size and material, playing the empty definition when it has frames, with its camera and hidden state.
ChildStateSprite* MakeEmptyPart(SpriteControlBase& owner, FrameAnimDef* emptyDefinition);
// The bar shown to the fraction f: the owner truncated to the right (its layers with it), the empty part to
// the left, then the filled layers to the right and the empty layers to the left (a sprite's last truncation
// decides).
void ShowFilledFraction(SpriteControlBase& owner, ChildStateSprite* emptyPart,
                        ScriptingArrayOf<SpriteRoot*>* fillLayers, ScriptingArrayOf<SpriteRoot*>* emptyLayers,
                        float f);
} // namespace SpriteUI
