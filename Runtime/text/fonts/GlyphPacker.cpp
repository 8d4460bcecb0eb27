#include "Runtime/text/fonts/GlyphPacker.h"

#include "Runtime/foundation/memory/MemoryLabels.h"

#include <algorithm>
#include <bit>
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

bool CellHasArea(const GlyphCell& cell)
{
    return cell.width > 0 && cell.height > 0;
}

// Bits `first` to `last` of a word (0 <= first <= last <= 63).
uint64_t WordBitsFromTo(int32_t first, int32_t last)
{
    return (~uint64_t(0) << first) & (~uint64_t(0) >> (63 - last));
}
} // namespace

GlyphPacker::GlyphPacker() : m_UsedCells(kMemFont), m_CellsWithoutArea(kMemFont), m_TakenPixels(kMemFont)
{
    ResetBlock();
}

void GlyphPacker::ClearTakenPixels()
{
    m_WordsPerRow = (size_t(m_BlockSide) + 63) / 64;
    const size_t words = m_WordsPerRow * m_BlockSide;
    m_TakenPixels.resize(words);
    if (m_TakenPixels.size() != words)
    {
        // Without memory for the bitmap every test walks the list.
        m_TakenPixels.clear();
        return;
    }
    std::fill(m_TakenPixels.begin(), m_TakenPixels.end(), uint64_t(0));
}

void GlyphPacker::MarkTaken(const GlyphCell& cell)
{
    const int32_t last = cell.x + cell.width - 1;
    const size_t firstWord = size_t(cell.x) / 64;
    const size_t lastWord = size_t(last) / 64;
    for (int32_t y = cell.y; y < cell.y + cell.height; ++y)
    {
        uint64_t* row = m_TakenPixels.data() + size_t(y) * m_WordsPerRow;
        if (firstWord == lastWord)
        {
            row[firstWord] |= WordBitsFromTo(cell.x % 64, last % 64);
            continue;
        }
        row[firstWord] |= WordBitsFromTo(cell.x % 64, 63);
        for (size_t word = firstWord + 1; word < lastWord; ++word)
            row[word] = ~uint64_t(0);
        row[lastWord] |= WordBitsFromTo(0, last % 64);
    }
}

bool GlyphPacker::RowTakenIn(int32_t y, int32_t first, int32_t last) const
{
    const uint64_t* row = m_TakenPixels.data() + size_t(y) * m_WordsPerRow;
    const size_t firstWord = size_t(first) / 64;
    const size_t lastWord = size_t(last) / 64;
    if (firstWord == lastWord)
        return (row[firstWord] & WordBitsFromTo(first % 64, last % 64)) != 0;
    if ((row[firstWord] & WordBitsFromTo(first % 64, 63)) != 0)
        return true;
    for (size_t word = firstWord + 1; word < lastWord; ++word)
        if (row[word] != 0)
            return true;
    return (row[lastWord] & WordBitsFromTo(0, last % 64)) != 0;
}

int32_t GlyphPacker::RowTakenLeftOf(int32_t y, int32_t x) const
{
    if (x <= 0)
        return -1;
    const uint64_t* row = m_TakenPixels.data() + size_t(y) * m_WordsPerRow;
    size_t word = size_t(x - 1) / 64;
    uint64_t bits = row[word] & WordBitsFromTo(0, (x - 1) % 64);
    for (;;)
    {
        if (bits != 0)
            return static_cast<int32_t>(word * 64 + 63 - size_t(std::countl_zero(bits)));
        if (word == 0)
            return -1;
        bits = row[--word];
    }
}

void GlyphPacker::ResetBlock()
{
    m_UsedCells.clear();
    m_CellsWithoutArea.clear();
    ClearTakenPixels();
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
    const uint32_t side = std::min(textureWidth, std::max(m_BlockSide, PowerOfTwoNotBelow(wantedSide)));
    if (side == m_BlockSide)
        return;
    m_BlockSide = side;
    // The bitmap's rows take the new side; the cells in use are marked again.
    ClearTakenPixels();
    if (HasTakenPixels())
        for (const GlyphCell& used : m_UsedCells)
            if (CellHasArea(used))
                MarkTaken(used);
}

bool GlyphPacker::IsFree(const GlyphCell& cell) const
{
    if (cell.x < 0 || cell.y < 0 || int64_t(cell.x) + cell.width > m_BlockSide ||
        int64_t(cell.y) + cell.height > m_BlockSide)
        return false;
    if (!CellHasArea(cell) || !HasTakenPixels())
        return IsFreeOfListed(cell, m_UsedCells);
    for (int32_t y = cell.y; y < cell.y + cell.height; ++y)
        if (RowTakenIn(y, cell.x, cell.x + cell.width - 1))
            return false;
    return IsFreeOfListed(cell, m_CellsWithoutArea);
}

bool GlyphPacker::IsFreeOfListed(const GlyphCell& cell, const dynamic_array<GlyphCell>& listed) const
{
    // Newest first: the search points lie along the cells placed last, so a taken place is met early.
    for (size_t i = listed.size(); i-- > 0;)
    {
        const GlyphCell& used = listed[i];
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
// On the bitmap: the cell is free, so a taken pixel left of it in one of its rows belongs to a used cell
// that lies wholly left of it, and the rightmost such pixel is the largest u.x + u.width - 1; likewise for
// the rows above it.
int32_t GlyphPacker::SlideLeftTo(const GlyphCell& cell) const
{
    if (!CellHasArea(cell) || !HasTakenPixels())
        return static_cast<int32_t>(SlideLeftStopOfListed(cell, m_UsedCells));
    int64_t stop = SlideLeftStopOfListed(cell, m_CellsWithoutArea);
    for (int32_t y = cell.y; y < cell.y + cell.height; ++y)
        stop = std::max<int64_t>(stop, int64_t(RowTakenLeftOf(y, cell.x)) + 1);
    return static_cast<int32_t>(stop);
}

int32_t GlyphPacker::SlideUpTo(const GlyphCell& cell) const
{
    if (!CellHasArea(cell) || !HasTakenPixels())
        return static_cast<int32_t>(SlideUpStopOfListed(cell, m_UsedCells));
    int64_t stop = SlideUpStopOfListed(cell, m_CellsWithoutArea);
    for (int64_t y = int64_t(cell.y) - 1; y >= stop; --y)
    {
        if (RowTakenIn(static_cast<int32_t>(y), cell.x, cell.x + cell.width - 1))
        {
            stop = y + 1;
            break;
        }
    }
    return static_cast<int32_t>(stop);
}

int64_t GlyphPacker::SlideLeftStopOfListed(const GlyphCell& cell,
                                           const dynamic_array<GlyphCell>& listed) const
{
    int64_t stop = 1;
    for (const GlyphCell& used : listed)
    {
        const int64_t lastBlocked = int64_t(used.x) + used.width - 1;
        if (cell.y < used.y + used.height && used.y < cell.y + cell.height && lastBlocked < cell.x &&
            int64_t(used.x) - cell.width + 1 <= lastBlocked)
            stop = std::max(stop, lastBlocked + 1);
    }
    return stop;
}

int64_t GlyphPacker::SlideUpStopOfListed(const GlyphCell& cell, const dynamic_array<GlyphCell>& listed) const
{
    int64_t stop = 1;
    for (const GlyphCell& used : listed)
    {
        const int64_t lastBlocked = int64_t(used.y) + used.height - 1;
        if (cell.x < used.x + used.width && used.x < cell.x + cell.width && lastBlocked < cell.y &&
            int64_t(used.y) - cell.height + 1 <= lastBlocked)
            stop = std::max(stop, lastBlocked + 1);
    }
    return stop;
}

void GlyphPacker::Take(PointSet::iterator point, GlyphCell& cell)
{
    // A cell never slides onto row or column 0; only one found there stays there.
    if (cell.x > 1)
        cell.x = SlideLeftTo(cell);
    if (cell.y > 1)
        cell.y = SlideUpTo(cell);
    m_UsedCells.push_back(cell);
    if (!CellHasArea(cell))
    {
        const size_t before = m_CellsWithoutArea.size();
        m_CellsWithoutArea.push_back(cell);
        // A cell the short list could not take would be missed by the bitmap's tests.
        if (m_CellsWithoutArea.size() == before)
            m_TakenPixels.clear();
    }
    else if (HasTakenPixels())
        MarkTaken(cell);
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
