#pragma once
#include "Player/tests/support/PresentedFrame.h"
#include "tools/datafolder/KitSheetPictures.h"
#include "tools/datafolder/KitSpriteScene.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

// Which of the kit sheet's pictures a sprite shows, read back from the presented frame: the shown sprite is
// sampled on a grid over its middle and compared, at the grid's points that are opaque in the sheet, with
// each candidate area of the sheet as the data folder builder draws it.

// The kit sheet as the builder draws it, rows counted from the sheet's top.
inline ColorRGBA32 KitSheetTexelColour(int32_t x, int32_t row)
{
    static const std::vector<ColorRGBA32> pixels = DrawKitSheet();
    return pixels[static_cast<size_t>(kKitSheetSide - 1 - row) * kKitSheetSide + static_cast<size_t>(x)];
}

// The index of the candidate area that the shown sprite looks most like. shownAt(u, v) is the frame's colour
// at the sprite's point u across from its left edge and v down from its top edge, both from 0 to 1.
template <typename ShownAt>
int32_t ClosestSheetPicture(const std::vector<KitSheetArea>& candidates, const ShownAt& shownAt)
{
    constexpr int32_t kSamples = 12;
    constexpr float kMargin = 0.08f;
    std::vector<Rgb> shown;
    for (int32_t row = 0; row < kSamples; ++row)
        for (int32_t column = 0; column < kSamples; ++column)
            shown.push_back(shownAt(kMargin + (1.0f - 2.0f * kMargin) * (column + 0.5f) / kSamples,
                                    kMargin + (1.0f - 2.0f * kMargin) * (row + 0.5f) / kSamples));
    int32_t closest = -1;
    double closestDifference = std::numeric_limits<double>::max();
    for (size_t index = 0; index < candidates.size(); ++index)
    {
        const KitSheetArea& area = candidates[index];
        double difference = 0.0;
        int32_t opaque = 0;
        for (int32_t row = 0; row < kSamples; ++row)
            for (int32_t column = 0; column < kSamples; ++column)
            {
                const float u = kMargin + (1.0f - 2.0f * kMargin) * (column + 0.5f) / kSamples;
                const float v = kMargin + (1.0f - 2.0f * kMargin) * (row + 0.5f) / kSamples;
                const ColorRGBA32 texel =
                    KitSheetTexelColour(area.x + static_cast<int32_t>(u * area.width),
                                        area.row + static_cast<int32_t>(v * area.height));
                if (texel.a < 250)
                    continue;
                const Rgb& pixel = shown[static_cast<size_t>(row * kSamples + column)];
                difference +=
                    std::abs(pixel.r - texel.r) + std::abs(pixel.g - texel.g) + std::abs(pixel.b - texel.b);
                ++opaque;
            }
        if (opaque >= kSamples * kSamples / 8 && difference / opaque < closestDifference)
        {
            closestDifference = difference / opaque;
            closest = static_cast<int32_t>(index);
        }
    }
    return closest;
}

// The sheet's cells of kKitSheetCellSide at the corners given by index.
template <typename Corner> std::vector<KitSheetArea> SheetCells(int32_t count, const Corner& corner)
{
    std::vector<KitSheetArea> cells;
    for (int32_t index = 0; index < count; ++index)
        cells.push_back(KitCellArea(corner(index)));
    return cells;
}
