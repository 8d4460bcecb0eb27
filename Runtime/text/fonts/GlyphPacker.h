#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"

#include <cstdint>
#include <set>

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
    struct Point
    {
        int32_t x;
        int32_t y;
    };
    struct PointOrder
    {
        bool operator()(const Point& a, const Point& b) const
        {
            const int64_t sumA = int64_t(a.x) + a.y;
            const int64_t sumB = int64_t(b.x) + b.y;
            return sumA != sumB ? sumA < sumB : a.x < b.x;
        }
    };
    using PointSet = std::set<Point, PointOrder>;

    bool IsFree(const GlyphCell& cell) const;
    // The overlap and slide rules over the listed cells (all of them, or only those of no area).
    bool IsFreeOfListed(const GlyphCell& cell, const dynamic_array<GlyphCell>& listed) const;
    int64_t SlideLeftStopOfListed(const GlyphCell& cell, const dynamic_array<GlyphCell>& listed) const;
    int64_t SlideUpStopOfListed(const GlyphCell& cell, const dynamic_array<GlyphCell>& listed) const;
    // The taken pixels: a row of the block is m_WordsPerRow words, bit b of word w being column 64 w + b.
    // Empty (and the list used alone) while no memory could be had for it.
    void ClearTakenPixels();
    void MarkTaken(const GlyphCell& cell);
    bool HasTakenPixels() const { return !m_TakenPixels.empty(); }
    // Whether row `y` has a taken pixel in columns [first, last].
    bool RowTakenIn(int32_t y, int32_t first, int32_t last) const;
    // The rightmost taken column of row `y` left of column `x`, or -1.
    int32_t RowTakenLeftOf(int32_t y, int32_t x) const;
    // The first point from `start` on where the cell fits (the cell moved there); end when none does.
    PointSet::iterator Search(PointSet::iterator start, GlyphCell& cell) const;
    // Where a free cell slid left (up) one pixel at a time stops: its new x (y), at least 1.
    int32_t SlideLeftTo(const GlyphCell& cell) const;
    int32_t SlideUpTo(const GlyphCell& cell) const;
    // Slides the cell found at the point left, then up, takes it and updates the free points.
    void Take(PointSet::iterator point, GlyphCell& cell);

    uint32_t m_BlockSide = 1;
    uint32_t m_BlockIndex = 0;
    dynamic_array<GlyphCell> m_UsedCells;
    dynamic_array<GlyphCell> m_CellsWithoutArea;
    dynamic_array<uint64_t> m_TakenPixels;
    size_t m_WordsPerRow = 0;
    PointSet m_FreePoints;
    PointSet::iterator m_CurrentPoint;
};
