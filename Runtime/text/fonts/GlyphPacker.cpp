#include "Runtime/text/fonts/GlyphPacker.h"

#include "Runtime/foundation/memory/MemoryLabels.h"

#include <algorithm>
#include <bit>
#include <cstring>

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

GlyphPacker::GlyphPacker()
    : m_UsedCells(kMemFont), m_CellsWithoutArea(kMemFont), m_TakenPixels(kMemFont), m_FreePoints(kMemFont)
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
    const ColumnSpan columns = SpanOfColumns(cell.x, cell.x + cell.width - 1);
    uint64_t* row = m_TakenPixels.data() + size_t(cell.y) * m_WordsPerRow;
    uint64_t* const end = row + size_t(cell.height) * m_WordsPerRow;
    for (; row != end; row += m_WordsPerRow)
    {
        row[columns.firstWord] |= columns.firstBits;
        for (size_t word = columns.firstWord + 1; word < columns.lastWord; ++word)
            row[word] = ~uint64_t(0);
        row[columns.lastWord] |= columns.lastBits;
    }
}

GlyphPacker::ColumnSpan GlyphPacker::SpanOfColumns(int32_t first, int32_t last)
{
    ColumnSpan span{size_t(first) / 64, size_t(last) / 64, 0, 0};
    if (span.firstWord == span.lastWord)
    {
        span.firstBits = span.lastBits = WordBitsFromTo(first % 64, last % 64);
        return span;
    }
    span.firstBits = WordBitsFromTo(first % 64, 63);
    span.lastBits = WordBitsFromTo(0, last % 64);
    return span;
}

bool GlyphPacker::RowTakenIn(const uint64_t* row, const ColumnSpan& columns)
{
    if ((row[columns.firstWord] & columns.firstBits) != 0 || (row[columns.lastWord] & columns.lastBits) != 0)
        return true;
    for (size_t word = columns.firstWord + 1; word < columns.lastWord; ++word)
        if (row[word] != 0)
            return true;
    return false;
}

void GlyphPacker::ResetBlock()
{
    m_UsedCells.clear();
    m_CellsWithoutArea.clear();
    ClearTakenPixels();
    m_FreePoints.clear();
    m_FreePoints.push_back(PointKey(0, 0));
    m_CurrentPoint = 0;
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

bool GlyphPacker::IsFreeInBlock(const GlyphCell& cell) const
{
    if (!CellHasArea(cell) || !HasTakenPixels())
        return IsFreeOfListed(cell, m_UsedCells);
    const ColumnSpan columns = SpanOfColumns(cell.x, cell.x + cell.width - 1);
    const uint64_t* row = m_TakenPixels.data() + size_t(cell.y) * m_WordsPerRow;
    const uint64_t* const end = row + size_t(cell.height) * m_WordsPerRow;
    if (columns.lastWord <= columns.firstWord + 1)
    {
        // A cell of one or two words a row: both read, with no loop over the words between.
        for (; row != end; row += m_WordsPerRow)
            if (((row[columns.firstWord] & columns.firstBits) | (row[columns.lastWord] & columns.lastBits)) !=
                0)
                return false;
    }
    else
    {
        for (; row != end; row += m_WordsPerRow)
            if (RowTakenIn(row, columns))
                return false;
    }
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

size_t GlyphPacker::Search(size_t start, GlyphCell& cell) const
{
    // From a point right of `lastX` or below `lastY` the cell would leave the block.
    const int64_t lastX = int64_t(m_BlockSide) - cell.width;
    const int64_t lastY = int64_t(m_BlockSide) - cell.height;
    for (size_t point = start; point < m_FreePoints.size(); ++point)
    {
        const int32_t x = XOfPoint(m_FreePoints[point]);
        const int32_t y = YOfPoint(m_FreePoints[point]);
        if (x > lastX || y > lastY)
            continue;
        cell.x = x;
        cell.y = y;
        if (IsFreeInBlock(cell))
            return point;
    }
    return m_FreePoints.size();
}

void GlyphPacker::InsertFreePoint(int32_t x, int32_t y)
{
    const uint64_t point = PointKey(x, y);
    // The first point not before it, by halving without a branch on the comparisons.
    const uint64_t* base = m_FreePoints.data();
    size_t count = m_FreePoints.size();
    while (count > 1)
    {
        const size_t half = count / 2;
        base += size_t(base[half - 1] < point) * half;
        count -= half;
    }
    size_t position = size_t(base - m_FreePoints.data());
    if (count == 1 && *base < point)
        ++position;
    if (position != m_FreePoints.size() && m_FreePoints[position] == point)
        return;
    const size_t before = m_FreePoints.size();
    m_FreePoints.push_back(point);
    if (m_FreePoints.size() == before)
        return;
    uint64_t* const points = m_FreePoints.data();
    std::memmove(points + position + 1, points + position, (before - position) * sizeof(uint64_t));
    points[position] = point;
    if (position <= m_CurrentPoint)
        ++m_CurrentPoint;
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
    const int64_t stop = SlideLeftStopOfListed(cell, m_CellsWithoutArea);
    // The rightmost taken pixel of all the rows is the rightmost bit of their union: the rows' words are
    // joined one word at a time, from the cell's left edge leftwards until a word holds a taken pixel.
    const uint64_t* const top = m_TakenPixels.data() + size_t(cell.y) * m_WordsPerRow;
    const uint64_t* const end = top + size_t(cell.height) * m_WordsPerRow;
    size_t word = size_t(cell.x - 1) / 64;
    uint64_t columns = WordBitsFromTo(0, (cell.x - 1) % 64);
    for (;;)
    {
        uint64_t taken = 0;
        for (const uint64_t* row = top + word; row < end; row += m_WordsPerRow)
            taken |= *row;
        taken &= columns;
        if (taken != 0)
            return static_cast<int32_t>(
                std::max<int64_t>(stop, int64_t(word * 64 + 64 - size_t(std::countl_zero(taken)))));
        if (word == 0)
            return static_cast<int32_t>(stop);
        --word;
        columns = ~uint64_t(0);
    }
}

int32_t GlyphPacker::SlideUpTo(const GlyphCell& cell) const
{
    if (!CellHasArea(cell) || !HasTakenPixels())
        return static_cast<int32_t>(SlideUpStopOfListed(cell, m_UsedCells));
    int64_t stop = SlideUpStopOfListed(cell, m_CellsWithoutArea);
    const ColumnSpan columns = SpanOfColumns(cell.x, cell.x + cell.width - 1);
    for (int64_t y = int64_t(cell.y) - 1; y >= stop; --y)
    {
        if (RowTakenIn(m_TakenPixels.data() + size_t(y) * m_WordsPerRow, columns))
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

void GlyphPacker::Take(size_t point, GlyphCell& cell)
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
    // The point after the taken one stays current; it moves down one place as the taken one goes.
    m_FreePoints.erase(m_FreePoints.begin() + point);
    m_CurrentPoint = point;
    InsertFreePoint(cell.x + cell.width, cell.y);
    InsertFreePoint(cell.x, cell.y + cell.height);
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
            const size_t start = m_CurrentPoint;
            size_t found = Search(start, cell);
            if (found == m_FreePoints.size() && start != 0)
                found = Search(0, cell);
            if (found != m_FreePoints.size())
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
