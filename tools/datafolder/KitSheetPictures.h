#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"

#include <cstdint>
#include <vector>

// The pictures of the kit sheet, each a cell of kKitSheetCellSide in the sheet's free places: two rows of two
// right of the bordered frame and four along the bottom row. The top row's four plain cells and the frame
// stay where the sprites that show them expect them.
enum class KitPicture : int32_t
{
    Cart,
    Ox,
    Traveller,
    Goods,
    Trophy,
    Fish,
    Raft,
    Target,
};
inline constexpr int32_t kKitPictureCount = 8;

// A picture's top-left texel, rows counted from the sheet's top.
struct KitSheetTexel
{
    int32_t x;
    int32_t row;
};
constexpr KitSheetTexel KitPictureCorner(KitPicture picture)
{
    constexpr KitSheetTexel kCorners[kKitPictureCount] = {{64, 32}, {96, 32}, {64, 64}, {96, 64},
                                                          {0, 96},  {32, 96}, {64, 96}, {96, 96}};
    return kCorners[static_cast<int32_t>(picture)];
}

// A picture's texture rectangle in the sheet, its origin at the sheet's lower left.
struct KitPictureRect
{
    float x;
    float y;
    float width;
    float height;
};
constexpr KitPictureRect KitPictureUVs(KitPicture picture, int32_t sheetSide, int32_t cellSide)
{
    const KitSheetTexel corner = KitPictureCorner(picture);
    const auto side = static_cast<float>(sheetSide);
    const float cell = static_cast<float>(cellSide) / side;
    return {static_cast<float>(corner.x) / side, 1.0f - static_cast<float>(corner.row + cellSide) / side,
            cell, cell};
}

// The whole kit sheet drawn with cairo: kKitSheetSide square, rows counted from the bottom as the texture
// stores them, straight (not premultiplied) alpha. Empty when cairo cannot draw it.
std::vector<ColorRGBA32> DrawKitSheet();
