#pragma once
#include "support/PresentedFrame.h"
#include "tools/datafolder/GameScenes.h"
#include "tools/datafolder/KitSpriteScene.h"

#include <cstdint>

// The presented pixel over a world point of the game's views: kRunViewHeight world units span the frame from
// its top to its bottom, its middle over the origin.
inline Rgb PixelOverRunView(const PresentedFrame& frame, float x, float y)
{
    const float pixelsPerUnit = static_cast<float>(frame.height) / kRunViewHeight;
    return frame.At(static_cast<int32_t>(static_cast<float>(frame.width) * 0.5f + x * pixelsPerUnit),
                    static_cast<int32_t>(static_cast<float>(frame.height) * 0.5f - y * pixelsPerUnit));
}

// The kit sheet's colour of a cell as the frame holds it.
inline Rgb KitCellColour(int32_t cell)
{
    const ColorRGBA32& colour = kKitSheetCellColors[cell];
    return {colour.r, colour.g, colour.b};
}
