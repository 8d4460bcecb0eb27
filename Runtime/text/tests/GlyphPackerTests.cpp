/*
 * Checks the real glyph packer against a slow model that follows the same rules by brute force.
 * The model fills one square block at a time: it tries stored corner points in order, slides the
 * cell left and up, then stores two new corners. Its search works in coordinates local to the
 * block, and only the finished cell is moved to its place in the texture. The test feeds both
 * packers the same sizes and compares each result until neither has room.
 */
#include "Runtime/text/fonts/GlyphPacker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <set>
#include <vector>

namespace
{
// The packing rules taken literally: every used cell tested for each candidate, and a cell slid one pixel
// at a time while the place beside it is free. The packer must place every cell where this does.
class LiteralGlyphPacker
{
public:
    LiteralGlyphPacker(uint32_t side) : m_Side(side) { ResetBlock(); }

    // Used cells, corner points and the block index are kept, so packing goes on inside the
    // enlarged block. A smaller side is ignored.
    void GrowBlockSide(uint32_t side) { m_Side = std::max(m_Side, side); }

    bool Place(int64_t width, int64_t height, uint32_t textureWidth, uint32_t textureHeight, GlyphCell& cell)
    {
        cell.width = static_cast<int32_t>(std::max<int64_t>(width, 0));
        cell.height = static_cast<int32_t>(std::max<int64_t>(height, 0));
        for (;;)
        {
            // A cell wider or higher than the block is never searched for. It passes over the
            // remaining blocks, resetting each, until the last one makes the call fail.
            if (uint32_t(cell.width) <= m_Side && uint32_t(cell.height) <= m_Side)
            {
                // The search resumes after the point used last and wraps to the first point only
                // when nothing later fits.
                auto found = Search(m_Current, cell);
                if (found == m_Points.end())
                    found = Search(m_Points.begin(), cell);
                if (found != m_Points.end())
                {
                    // Stopping at 1 keeps a cell found away from the edge off column 0, while one
                    // found at x = 0 stays there. The upward slide treats row 0 alike.
                    while (cell.x > 1 && IsFree({cell.x - 1, cell.y, cell.width, cell.height}))
                        --cell.x;
                    while (cell.y > 1 && IsFree({cell.x, cell.y - 1, cell.width, cell.height}))
                        --cell.y;
                    // Stored before the block's offset is added, because IsFree compares local
                    // coordinates.
                    m_Used.push_back(cell);
                    // The iterator must move on before the erase, which invalidates only the
                    // erased point's iterator.
                    m_Current = std::next(found);
                    m_Points.erase(found);
                    m_Points.insert({cell.x + cell.width, cell.y});
                    m_Points.insert({cell.x, cell.y + cell.height});
                    // With side 128 and texture width 256, block 3 starts at 384, giving an offset
                    // of x = 384 % 256 = 128 and y = 128 * 1 = 128.
                    const uint64_t blockStart = uint64_t(m_Block) * m_Side;
                    cell.x += static_cast<int32_t>(blockStart % textureWidth);
                    cell.y += static_cast<int32_t>(m_Side * (blockStart / textureWidth));
                    return true;
                }
            }
            // A 256 x 512 texture with side 128 has 4 * 2 = 8 blocks, so block 7 is the last.
            if (m_Block + 1 >= (textureHeight / m_Side) * (textureWidth / m_Side))
                return false;
            ++m_Block;
            ResetBlock();
        }
    }

private:
    struct Point
    {
        int32_t x;
        int32_t y;
        bool operator<(const Point& other) const
        {
            // Points nearer the corner by x + y come first, and ties go to the smaller x: (1, 5)
            // precedes (3, 3). Equal points merge in the set.
            return x + y != other.x + other.y ? x + y < other.x + other.y : x < other.x;
        }
    };

    void ResetBlock()
    {
        m_Used.clear();
        m_Points = {{0, 0}};
        m_Current = m_Points.begin();
    }

    bool IsFree(const GlyphCell& cell) const
    {
        if (cell.x < 0 || cell.y < 0 || uint32_t(cell.x + cell.width) > m_Side ||
            uint32_t(cell.y + cell.height) > m_Side)
            return false;
        return std::none_of(m_Used.begin(), m_Used.end(),
                            [&cell](const GlyphCell& used)
                            {
                                // Strict comparisons let cells share an edge without overlapping.
                                return cell.x < used.x + used.width && used.x < cell.x + cell.width &&
                                       cell.y < used.y + used.height && used.y < cell.y + cell.height;
                            });
    }

    std::set<Point>::iterator Search(std::set<Point>::iterator point, GlyphCell& cell) const
    {
        for (; point != m_Points.end(); ++point)
        {
            cell.x = point->x;
            cell.y = point->y;
            if (IsFree(cell))
                return point;
        }
        return m_Points.end();
    }

    uint32_t m_Side;
    uint32_t m_Block = 0;
    std::vector<GlyphCell> m_Used;
    std::set<Point> m_Points;
    std::set<Point>::iterator m_Current;
};

// Random glyph-like sizes (some of no width or height, some wider than 64 pixels so that cells cross the
// bitmap's words) until the texture is full, the block side growing halfway through.
TEST(GlyphPackerTest, PlacesEveryCellWhereTheLiteralRulesDo)
{
    for (uint32_t seed : {1u, 2u, 3u, 4u})
    {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const uint32_t textureWidth = 256;
        const uint32_t textureHeight = 512;
        GlyphPacker packer;
        packer.Restart(textureWidth, 100);
        LiteralGlyphPacker literal(packer.GetBlockSide());
        std::uniform_int_distribution<int32_t> small(0, 14);
        std::uniform_int_distribution<int32_t> wide(60, 90);
        bool placed = true;
        for (int32_t count = 0; placed && count < 5000; ++count)
        {
            // Growing in mid-run checks that both packers carry their existing cells over to the
            // larger block.
            if (count == 150)
            {
                packer.GrowBlockSide(textureWidth, 256);
                literal.GrowBlockSide(packer.GetBlockSide());
            }
            const int32_t width = count % 17 == 0 ? wide(random) : small(random);
            const int32_t height = small(random);
            GlyphCell cell;
            GlyphCell expected;
            placed = packer.Place(width, height, textureWidth, textureHeight, cell);
            // The model is called even when the packer fails, so both must run out of room at the
            // same cell.
            ASSERT_EQ(placed, literal.Place(width, height, textureWidth, textureHeight, expected)) << count;
            if (placed)
            {
                ASSERT_EQ(cell.x, expected.x) << count;
                ASSERT_EQ(cell.y, expected.y) << count;
                ASSERT_EQ(cell.width, expected.width) << count;
                ASSERT_EQ(cell.height, expected.height) << count;
            }
        }
        // Proves that the loop ended on a full texture and not on the count limit.
        EXPECT_FALSE(placed);
    }
}
} // namespace
