#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"

#include <cstddef>
#include <cstdint>

// A cell of the glyph texture: its top-left corner and size in pixels.
struct GlyphCell
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// Where the glyph cells of a dynamic font's texture go. The texture is cut into square blocks of side B,
// used one after another row by row; inside the current block cells are placed at free corner points (tried
// in the order of x + y, then x, from where the last search stopped), then slid left and up towards the
// block's edge. Besides the list of used cells the packer keeps a bitmap of the block's taken pixels, so that
// testing a cell and sliding it read the rows it covers instead of every used cell; cells of no width or
// height take no pixels and are tested against the list.
class GlyphPacker
{
public:
    GlyphPacker();

    // Empties the current block: the one free point (0, 0), no cells, the search starting there.
    void ResetBlock();
    // Starts over at block 0 with the block side max(side, the smallest power of two not below
    // `wantedSide`), at most the texture width.
    void Restart(uint32_t textureWidth, int64_t wantedSide);
    // Grows the block side likewise, keeping the blocks in use.
    void GrowBlockSide(uint32_t textureWidth, int64_t wantedSide);

    // Places a cell of the size in the current block, or in the next ones when it is full; false when no
    // block of the texture has room. The cell is in texture pixels. A negative size (negative spacing or
    // padding) takes no room.
    bool Place(int64_t width, int64_t height, uint32_t textureWidth, uint32_t textureHeight, GlyphCell& cell);

    uint32_t GetBlockSide() const { return m_BlockSide; }
    uint32_t GetBlockIndex() const { return m_BlockIndex; }

private:
    // A free point as one number whose order is the search's: x + y in the high half, x in the low one (both
    // never negative, so the sum fits 32 bits).
    static uint64_t PointKey(int32_t x, int32_t y)
    {
        return (uint64_t(uint32_t(x)) + uint32_t(y)) << 32 | uint32_t(x);
    }
    static int32_t XOfPoint(uint64_t point) { return static_cast<int32_t>(uint32_t(point)); }
    static int32_t YOfPoint(uint64_t point)
    {
        return static_cast<int32_t>(uint32_t(point >> 32) - uint32_t(point));
    }

    // Whether the cell, which lies inside the block, overlaps no used cell.
    bool IsFreeInBlock(const GlyphCell& cell) const;
    // The overlap and slide rules over the listed cells (all of them, or only those of no area).
    bool IsFreeOfListed(const GlyphCell& cell, const dynamic_array<GlyphCell>& listed) const;
    int64_t SlideLeftStopOfListed(const GlyphCell& cell, const dynamic_array<GlyphCell>& listed) const;
    int64_t SlideUpStopOfListed(const GlyphCell& cell, const dynamic_array<GlyphCell>& listed) const;
    // The taken pixels: a row of the block is m_WordsPerRow words, bit b of word w being column 64 w + b.
    // Empty (and the list used alone) while no memory could be had for it.
    void ClearTakenPixels();
    void MarkTaken(const GlyphCell& cell);
    bool HasTakenPixels() const { return !m_TakenPixels.empty(); }
    // Columns [first, last] as the bitmap's words hold them: the first and last word of a row and the bits of
    // the columns in each (one word when both are the same).
    struct ColumnSpan
    {
        size_t firstWord;
        size_t lastWord;
        uint64_t firstBits;
        uint64_t lastBits;
    };
    static ColumnSpan SpanOfColumns(int32_t first, int32_t last);
    // Whether the bitmap row has a taken pixel in the columns.
    static bool RowTakenIn(const uint64_t* row, const ColumnSpan& columns);
    // The position of the first point from `start` on where the cell fits (the cell moved there); the count
    // of points when none does.
    size_t Search(size_t start, GlyphCell& cell) const;
    // Where a free cell slid left (up) one pixel at a time stops: its new x (y), at least 1.
    int32_t SlideLeftTo(const GlyphCell& cell) const;
    int32_t SlideUpTo(const GlyphCell& cell) const;
    // Slides the cell found at the point left, then up, takes it and updates the free points.
    void Take(size_t point, GlyphCell& cell);
    // Adds the free point (x, y) where the order puts it (nothing when it is there already); the current
    // point keeps its point.
    void InsertFreePoint(int32_t x, int32_t y);

    uint32_t m_BlockSide = 1;
    uint32_t m_BlockIndex = 0;
    dynamic_array<GlyphCell> m_UsedCells;
    dynamic_array<GlyphCell> m_CellsWithoutArea;
    dynamic_array<uint64_t> m_TakenPixels;
    size_t m_WordsPerRow = 0;
    // The free points in the order, without repeats: a sorted array, which takes a point without a node of
    // its own; the current point is a position in it (the count of points for its end).
    dynamic_array<uint64_t> m_FreePoints;
    size_t m_CurrentPoint = 0;
};
