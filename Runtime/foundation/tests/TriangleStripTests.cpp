/*
 * Expands triangle strips into plain triangle lists and compares the indices one by one. The count
 * function gives the size of the output, and the 32-bit and 16-bit writers must then both produce
 * the same triangles. A second test covers the form that appends to an existing array.
 */
#include "Runtime/foundation/geometry/TriangleStrip.h"

#include <gtest/gtest.h>

#include <vector>

TEST(TriangleStrip, ConvertsWithConsistentWindingAndDropsDegenerates)
{
    struct Case
    {
        std::vector<uint16_t> strip;
        std::vector<int32_t> triangles;
    };
    // Every second triangle swaps its first two corners to keep the winding: 0, 1, 2, 3 gives (0,
    // 1, 2), then (2, 1, 3). Dropped triangles still count for this alternation, so in 0, 1, 2, 2,
    // 3, 4 the last one is the fourth and comes out as (3, 2, 4).
    const Case cases[] = {
        {{0, 1, 2, 3}, {0, 1, 2, 2, 1, 3}},
        {{0, 1, 2, 2, 3, 4}, {0, 1, 2, 3, 2, 4}},
        {{5, 5, 5}, {}},
        {{0, 1}, {}},
        {{}, {}},
        {{7, 8, 9, 9}, {7, 8, 9}},
        {{7, 8, 9, 7}, {7, 8, 9, 9, 8, 7}},
    };
    for (const Case& c : cases)
    {
        const int count = static_cast<int>(c.strip.size());
        // Has to stop the test on a mismatch, because the buffers below are sized from the
        // expected list and a larger count would write past their end.
        ASSERT_EQ(CountStripTriangles(c.strip.data(), count) * 3, static_cast<int>(c.triangles.size()));

        std::vector<int32_t> wide(c.triangles.size());
        StripToTriangles32(c.strip.data(), count, wide.data());
        EXPECT_EQ(wide, c.triangles);

        std::vector<uint16_t> narrow(c.triangles.size());
        StripToTriangles16(c.strip.data(), count, narrow.data());
        EXPECT_EQ(std::vector<int32_t>(narrow.begin(), narrow.end()), c.triangles);
    }
}

TEST(TriangleStrip, AppendKeepsWhatTheArrayHeld)
{
    std::vector<int32_t> triangles = {100, 101, 102};
    const uint16_t strip[] = {0, 1, 2, 3};
    AppendStripAsTriangles(strip, 4, triangles);
    EXPECT_EQ(triangles, (std::vector<int32_t>{100, 101, 102, 0, 1, 2, 2, 1, 3}));

    // Two indices form no triangle, so the array stays at nine entries.
    AppendStripAsTriangles(strip, 2, triangles);
    EXPECT_EQ(triangles.size(), 9u);
}
