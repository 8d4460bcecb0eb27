#pragma once
#include "Player/tests/support/RunViewPixels.h"
#include "Player/tests/support/SheetPictureReadBack.h"
#include "tools/datafolder/KitSheetPictures.h"

#include <cstdint>
#include <vector>

// Which of the kit sheet's prop pictures a sprite of the run's views shows, read back from the frame over
// the sprite's rectangle; the sheet's four plain cells are candidates too, so that a sprite still showing a
// plain colour reads as none of the props.

// The pictures followed by the sheet's four plain cells.
inline std::vector<KitSheetArea> WithPlainCells(std::vector<KitSheetArea> pictures)
{
    for (int32_t cell = 0; cell < 4; ++cell)
        pictures.push_back(KitCellArea(KitPlainCellCorner(cell)));
    return pictures;
}

inline std::vector<KitSheetArea> PropPicturesAndPlainCells()
{
    return WithPlainCells(SheetCells(kKitPropPictureCount, [](int32_t prop)
                                     { return KitPropPictureCorner(static_cast<PropPicture>(prop)); }));
}

// The index of the candidate area that the frame shows over the rectangle of the size around the run view's
// point.
inline int32_t ShownOverRunView(const PresentedFrame& frame, const std::vector<KitSheetArea>& candidates,
                                float x, float y, float width, float height)
{
    return ClosestSheetPicture(
        candidates, [&](float u, float v)
        { return PixelOverRunView(frame, x + (u - 0.5f) * width, y + (0.5f - v) * height); });
}

// The prop picture that the frame shows over the square of the side around the run view's point, or an
// index past the props when a plain cell is closer.
inline int32_t ShownProp(const PresentedFrame& frame, float x, float y, float side)
{
    return ShownOverRunView(frame, PropPicturesAndPlainCells(), x, y, side, side);
}

inline constexpr int32_t PropIndex(PropPicture picture)
{
    return static_cast<int32_t>(picture);
}

// Which of the kit sheet's screen prop pictures a sprite of the run's views shows, the plain cells again
// candidates after them.
inline std::vector<KitSheetArea> ScreenPropPicturesAndPlainCells()
{
    return WithPlainCells(
        SheetCells(kKitScreenPropPictureCount, [](int32_t prop)
                   { return KitScreenPropPictureCorner(static_cast<ScreenPropPicture>(prop)); }));
}

// The screen prop picture that the frame shows over the square of the side around the run view's point, or an
// index past the screen props when a plain cell is closer.
inline int32_t ShownScreenProp(const PresentedFrame& frame, float x, float y, float side)
{
    return ShownOverRunView(frame, ScreenPropPicturesAndPlainCells(), x, y, side, side);
}

inline constexpr int32_t ScreenPropIndex(ScreenPropPicture picture)
{
    return static_cast<int32_t>(picture);
}
