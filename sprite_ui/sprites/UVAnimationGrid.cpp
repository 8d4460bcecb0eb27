/*
 * Turns a sprite-sheet grid measured in texels into UV frames. BuildFromSprite has the sprite
 * convert the start point and cell size, then hands them with the row, column and frame counts to
 * BuildGrid. Clone and ConstructCopy duplicate the animation, and the last function describes the
 * class to the script runtime.
 */
#include "sprite_ui/sprites/UVAnimationGrid.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "sprite_ui/sprites/SpriteRoot.h"

namespace SpriteUI
{
void UVAnimationGrid::ConstructCopy(UVAnimationGrid* other)
{
    // The base part is copied first; Clone relies on this method alone to fill the new object, so
    // a field added to the grid must be copied here too.
    UVAnimation::ConstructCopy(other);
    startPixel = other->startPixel;
    cellSize = other->cellSize;
    framesPerRow = other->framesPerRow;
    rows = other->rows;
    totalFrames = other->totalFrames;
}

UVAnimationGrid* UVAnimationGrid::Clone()
{
    auto* copy = script_runtime::New<UVAnimationGrid>();
    copy->ConstructCopy(this);
    return copy;
}

ScriptingArrayOf<SpriteFrameInfo>* UVAnimationGrid::BuildFromSprite(SpriteRoot* sprite)
{
    // Tested before the sprite is touched, so an empty grid never dereferences it.
    if (totalFrames <= 0)
        return nullptr;
    return BuildGrid(sprite->PixelPointToUV(startPixel), sprite->PixelSizeToUV(cellSize), framesPerRow, rows,
                     totalFrames);
}

void RegisterUVAnimationGrid(script_runtime::ImageBuilder& image)
{
    image
        .Class<UVAnimationGrid, UVAnimation>("", "UVAnimationGrid",
                                             kTypeAttributePublic | kTypeAttributeSerializable)
        .Field<&UVAnimationGrid::startPixel>("startPixel")
        .Field<&UVAnimationGrid::cellSize>("cellSize")
        .Field<&UVAnimationGrid::framesPerRow>("framesPerRow")
        .Field<&UVAnimationGrid::rows>("rows")
        .Field<&UVAnimationGrid::totalFrames>("totalFrames")
        .Constructor<&UVAnimationGrid::Construct>()
        .Constructor<&UVAnimationGrid::ConstructCopy>()
        .Method<&UVAnimationGrid::Clone>("Clone")
        .Method<&UVAnimationGrid::BuildFromSprite>("BuildFromSprite");
}
} // namespace SpriteUI
