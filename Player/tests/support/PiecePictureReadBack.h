#pragma once
#include "Player/tests/support/RunViewPixels.h"
#include "Player/tests/support/SheetPictureReadBack.h"
#include "tools/datafolder/KitSheetPictures.h"

#include <cstdint>
#include <vector>

// Which of the kit sheet's piece pictures a sprite of the run's views shows, read back from the frame over
// the sprite's rectangle; the sheet's four plain cells are candidates too, so that a sprite still showing a
// plain colour reads as none of the pieces.

inline std::vector<KitSheetArea> PiecePicturesAndPlainCells()
{
    std::vector<KitSheetArea> candidates;
    for (int32_t piece = 0; piece < kKitPiecePictureCount; ++piece)
        candidates.push_back(KitCellArea(KitPiecePictureCorner(static_cast<PiecePicture>(piece))));
    for (int32_t cell = 0; cell < 4; ++cell)
        candidates.push_back(KitCellArea(KitPlainCellCorner(cell)));
    return candidates;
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

// The piece picture that the frame shows over the square of the side around the run view's point, or an
// index past the pieces when a plain cell is closer.
inline int32_t ShownPiece(const PresentedFrame& frame, float x, float y, float side)
{
    return ShownOverRunView(frame, PiecePicturesAndPlainCells(), x, y, side, side);
}

inline constexpr int32_t PieceIndex(PiecePicture picture)
{
    return static_cast<int32_t>(picture);
}
