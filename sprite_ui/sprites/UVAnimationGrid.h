#pragma once
#include "sprite_ui/sprites/UVAnimation.h"

namespace SpriteUI
{
struct SpriteRoot;

// A frame animation whose frames are cut from a regular grid of cells in the sprite's texture, given in
// texels (the start's y measured from the texture's top).
struct UVAnimationGrid : UVAnimation
{
    OxlenEngine::Vector2 startPixel;
    OxlenEngine::Vector2 cellSize;
    int32_t framesPerRow;
    int32_t rows;
    int32_t totalFrames;

    void Construct() { UVAnimation::Construct(); }
    // The animation's copy, then the five grid fields.
    void ConstructCopy(UVAnimationGrid* other);
    UVAnimationGrid* Clone();
    // The grid converted into the sprite's UV space and built; null (and nothing changed) when totalFrames
    // is 0 or less.
    ScriptingArrayOf<SpriteFrameInfo>* BuildFromSprite(SpriteRoot* sprite);
};

void RegisterUVAnimationGrid(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
