#include "Runtime/text/fonts/GlyphPacker.h"

#include "Runtime/foundation/memory/MemoryLabels.h"

#include <algorithm>
#include <iterator>

namespace
{
// The smallest power of two not below the value (1 for values up to 1), at most 2^31.
uint32_t PowerOfTwoNotBelow(int64_t value)
{
    uint32_t power = 1;
    while (power < value && power < 0x80000000u)
        power <<= 1;
    return power;
}
} // namespace

GlyphPacker::GlyphPacker() : m_UsedCells(kMemFont)
{
    ResetBlock();
}

void GlyphPacker::ResetBlock()
{
    m_UsedCells.clear();
    m_FreePoints.clear();
    m_FreePoints.insert(Point{0, 0});
    m_CurrentPoint = m_FreePoints.begin();
}

void GlyphPacker::Restart(uint32_t textureWidth, int64_t wantedSide)
{
    ResetBlock();
    m_BlockIndex = 0;
    GrowBlockSide(textureWidth, wantedSide);
}

void GlyphPacker::GrowBlockSide(uint32_t textureWidth, int64_t wantedSide)
{
    m_BlockSide = std::min(textureWidth, std::max(m_BlockSide, PowerOfTwoNotBelow(wantedSide)));
}

bool GlyphPacker::IsFree(const GlyphCell& cell) const
{
    if (cell.x < 0 || cell.y < 0 || int64_t(cell.x) + cell.width > m_BlockSide ||
        int64_t(cell.y) + cell.height > m_BlockSide)
        return false;
    // Newest first: the search points lie along the cells placed last, so a taken place is met early.
    for (size_t i = m_UsedCells.size(); i-- > 0;)
    {
        const GlyphCell& used = m_UsedCells[i];
        if (cell.x < used.x + used.width && used.x < cell.x + cell.width && cell.y < used.y + used.height &&
            used.y < cell.y + cell.height)
            return false;
    }
    return true;
}

GlyphPacker::PointSet::iterator GlyphPacker::Search(PointSet::iterator start, GlyphCell& cell) const
{
    for (PointSet::iterator point = start; point != m_FreePoints.end(); ++point)
    {
        cell.x = point->x;
        cell.y = point->y;
        if (IsFree(cell))
            return point;
    }
    return m_FreePoints.end();
}

// Sliding a free cell left one pixel at a time stops before the first position that overlaps a used cell.
// A used cell u overlaps the cell at x exactly for u.x - width < x < u.x + u.width (when their rows overlap),
// so from a free x the first blocked position on the way left is the largest u.x + u.width - 1 below x among
// the used cells whose rows overlap and whose span is not empty; the slide ends one pixel right of it, and
// never below 1. The same holds for sliding up with the columns. Found in one pass over the used cells
// instead of one pass for every pixel slid.
int32_t GlyphPacker::SlideLeftTo(const GlyphCell& cell) const
{
    int64_t stop = 1;
    for (const GlyphCell& used : m_UsedCells)
    {
        const int64_t lastBlocked = int64_t(used.x) + used.width - 1;
        if (cell.y < used.y + used.height && used.y < cell.y + cell.height && lastBlocked < cell.x &&
            int64_t(used.x) - cell.width + 1 <= lastBlocked)
            stop = std::max(stop, lastBlocked + 1);
    }
    return static_cast<int32_t>(stop);
}

int32_t GlyphPacker::SlideUpTo(const GlyphCell& cell) const
{
    int64_t stop = 1;
    for (const GlyphCell& used : m_UsedCells)
    {
        const int64_t lastBlocked = int64_t(used.y) + used.height - 1;
        if (cell.x < used.x + used.width && used.x < cell.x + cell.width && lastBlocked < cell.y &&
            int64_t(used.y) - cell.height + 1 <= lastBlocked)
            stop = std::max(stop, lastBlocked + 1);
    }
    return static_cast<int32_t>(stop);
}

void GlyphPacker::Take(PointSet::iterator point, GlyphCell& cell)
{
    // A cell never slides onto row or column 0; only one found there stays there.
    if (cell.x > 1)
        cell.x = SlideLeftTo(cell);
    if (cell.y > 1)
        cell.y = SlideUpTo(cell);
    m_UsedCells.push_back(cell);
    m_CurrentPoint = std::next(point);
    m_FreePoints.erase(point);
    m_FreePoints.insert(Point{cell.x + cell.width, cell.y});
    m_FreePoints.insert(Point{cell.x, cell.y + cell.height});
}

bool GlyphPacker::Place(int64_t width, int64_t height, uint32_t textureWidth, uint32_t textureHeight,
                        GlyphCell& cell)
{
    width = std::max<int64_t>(width, 0);
    height = std::max<int64_t>(height, 0);
    for (;;)
    {
        if (width <= m_BlockSide && height <= m_BlockSide)
        {
            cell.width = static_cast<int32_t>(width);
            cell.height = static_cast<int32_t>(height);
            const PointSet::iterator start = m_CurrentPoint;
            PointSet::iterator found = Search(start, cell);
            if (found == m_FreePoints.end() && start != m_FreePoints.begin())
                found = Search(m_FreePoints.begin(), cell);
            if (found != m_FreePoints.end())
            {
                Take(found, cell);
                const uint64_t blockStart = uint64_t(m_BlockIndex) * m_BlockSide;
                cell.x += static_cast<int32_t>(blockStart % textureWidth);
                cell.y += static_cast<int32_t>(m_BlockSide * (blockStart / textureWidth));
                return true;
            }
        }
        const uint64_t blocks = uint64_t(textureHeight / m_BlockSide) * (textureWidth / m_BlockSide);
        if (m_BlockIndex + uint64_t(1) >= blocks)
            return false;
        ++m_BlockIndex;
        ResetBlock();
    }
}
