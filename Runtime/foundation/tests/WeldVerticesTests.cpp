/*
 * Welds vertices with equal positions and checks the three results together: the shortened
 * position array, the remap from old to new vertex, and the rewritten triangle indices. Further
 * tests cover meshes with nothing to merge, a large shuffled mesh, extra per-vertex records that
 * must match as well, and input that is refused without changes. The position hash is pinned to
 * exact values at the end.
 */
#include "Runtime/foundation/utility/WeldVertices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Copies into a std::vector so that results can be compared with the expected lists.
template <typename T> std::vector<T> Values(const dynamic_array<T>& array)
{
    return std::vector<T>(array.begin(), array.end());
}

template <typename T> dynamic_array<T> Array(const std::vector<T>& values)
{
    dynamic_array<T> array(kMemTempAlloc);
    array.assign(values.begin(), values.end());
    return array;
}

const Vector3f kA(1, 2, 3);
const Vector3f kB(-4, 0.5f, 0);
const Vector3f kC(0, 0, 7);

TEST(WeldVertices, MergesEqualPositionsAndRewritesTheIndices)
{
    struct Case
    {
        std::vector<Vector3f> positions;
        std::vector<uint16_t> indices;
        std::vector<Vector3f> welded;
        std::vector<uint16_t> remap;
        std::vector<uint16_t> rewritten;
    };
    // Survivors keep the order of their first appearance. In the second case A, B, A, C, B, A
    // shrinks to A, B, C with the remap 0, 1, 0, 2, 1, 0; each index is then looked up in that
    // remap, so 5, 4, 3 become 0, 1, 2.
    const Case cases[] = {
        {{kA, kB, kA}, {0, 1, 2, 2, 1, 0}, {kA, kB}, {0, 1, 0}, {0, 1, 0, 0, 1, 0}},
        {{kA, kB, kA, kC, kB, kA}, {5, 4, 3, 2, 1, 0}, {kA, kB, kC}, {0, 1, 0, 2, 1, 0}, {0, 1, 2, 0, 1, 0}},
        {{kA, kA, kA, kA}, {3, 2, 1}, {kA}, {0, 0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        dynamic_array<Vector3f> positions = Array(c.positions);
        dynamic_array<uint16_t> indices = Array(c.indices);
        dynamic_array<uint16_t> remap(kMemTempAlloc);
        EXPECT_TRUE(WeldVertices(positions, indices, remap));
        EXPECT_EQ(Values(positions), c.welded);
        EXPECT_EQ(Values(remap), c.remap);
        EXPECT_EQ(Values(indices), c.rewritten);
    }
}

TEST(WeldVertices, DistinctPositionsChangeNothingAndAnswerFalse)
{
    // -0 and 0 compare equal but hash apart; NaN never equals itself.
    const float nan = std::nanf("");
    for (const std::vector<Vector3f>& distinct :
         {std::vector<Vector3f>{kA, kB, kC}, {}, {Vector3f(nan, 0, 0), Vector3f(nan, 0, 0)}})
    {
        dynamic_array<Vector3f> positions = Array(distinct);
        // Indices 1 and 0 are in range for both non-empty meshes. The empty mesh gets none, as any
        // index would lack a vertex.
        dynamic_array<uint16_t> indices =
            Array<uint16_t>(distinct.empty() ? std::vector<uint16_t>{} : std::vector<uint16_t>{1, 0});
        dynamic_array<uint16_t> remap(kMemTempAlloc);
        EXPECT_FALSE(WeldVertices(positions, indices, remap));
        EXPECT_EQ(positions.size(), distinct.size());
        // The remap is filled even when nothing merges: each vertex maps to itself.
        std::vector<uint16_t> identity;
        for (uint16_t vertex = 0; vertex < distinct.size(); ++vertex)
            identity.push_back(vertex);
        EXPECT_EQ(Values(remap), identity);
        if (!distinct.empty())
        {
            EXPECT_EQ(Values(indices), (std::vector<uint16_t>{1, 0}));
        }
    }
}

TEST(WeldVertices, EveryVertexOfALargeShuffledMeshMapsToItsPosition)
{
    // 400 grid points, each three times, in an order that spreads the copies apart: long bucket chains.
    std::vector<Vector3f> original;
    // 7 and 400 have no common factor, so each pass visits every grid point exactly once. The 131
    // shifts where a pass starts: point 131 is vertex 133 in the first pass and vertex 400, the
    // very first, in the second.
    for (int copy = 0; copy < 3; ++copy)
        for (int i = 0; i < 400; ++i)
        {
            const int point = (i * 7 + copy * 131) % 400;
            // Column and row of a 20 by 20 grid; small whole numbers are exact in a float, so
            // copies of a point compare equal.
            original.push_back(
                Vector3f(static_cast<float>(point % 20), static_cast<float>(point / 20), 0.25f));
        }
    std::vector<uint16_t> triangleIndices;
    // The indices run backwards from 1199 to 0, so they differ from the vertex order and a mix-up
    // between remap and indices would show.
    for (uint16_t vertex = 0; vertex < original.size(); ++vertex)
        triangleIndices.push_back(static_cast<uint16_t>(original.size() - 1 - vertex));

    dynamic_array<Vector3f> positions = Array(original);
    dynamic_array<uint16_t> indices = Array(triangleIndices);
    dynamic_array<uint16_t> remap(kMemTempAlloc);
    ASSERT_TRUE(WeldVertices(positions, indices, remap));
    ASSERT_EQ(positions.size(), 400u);
    for (size_t vertex = 0; vertex < original.size(); ++vertex)
    {
        // Stops the test before an out-of-range entry is used to index the positions below.
        ASSERT_LT(remap[vertex], positions.size());
        // The weld shortens the positions in place, so the comparison needs the untouched
        // original.
        EXPECT_EQ(positions[remap[vertex]], original[vertex]) << vertex;
        EXPECT_EQ(positions[indices[vertex]], original[triangleIndices[vertex]]) << vertex;
    }
}

TEST(WeldVertices, RecordsMustMatchToo)
{
    VertexWeldAttributes base;
    base.first = 0.5f;
    base.unchecked[0] = 1;
    base.exact[3] = 9;

    struct Case
    {
        const char* change;
        VertexWeldAttributes other;
        bool merges;
    };
    // Each variant differs from the base in a single field, so a wrong answer points to the rule
    // for that field.
    VertexWeldAttributes nearFirst = base, farFirst = base, otherUnchecked = base, otherExact = base;
    // Neighbouring floats just above 0.5 are about 6e-8 apart, so this step survives rounding and
    // stays below the 1e-6 limit.
    nearFirst.first += 5e-7f;
    farFirst.first += 3e-6f;
    otherUnchecked.unchecked[2] = 77;
    otherExact.exact[0] = 1;
    const Case cases[] = {{"same", base, true},
                          {"first within 1e-6", nearFirst, true},
                          {"first beyond 1e-6", farFirst, false},
                          {"an unchecked word", otherUnchecked, true},
                          {"an exact word", otherExact, false}};
    for (const Case& c : cases)
    {
        // Vertices 0 and 2 share a position, so only the record of vertex 2 decides whether they
        // merge.
        dynamic_array<Vector3f> positions = Array<Vector3f>({kA, kB, kA});
        dynamic_array<VertexWeldAttributes> attributes = Array<VertexWeldAttributes>({base, base, c.other});
        dynamic_array<uint16_t> indices = Array<uint16_t>({0, 1, 2});
        dynamic_array<uint16_t> remap(kMemTempAlloc);
        EXPECT_EQ(WeldVertices(positions, &attributes, indices, remap), c.merges) << c.change;
        // The records must shrink together with the positions, or they would no longer belong to
        // the same vertices.
        EXPECT_EQ(attributes.size(), positions.size()) << c.change;
        EXPECT_EQ(Values(indices),
                  c.merges ? std::vector<uint16_t>({0, 1, 0}) : std::vector<uint16_t>({0, 1, 2}))
            << c.change;
    }
}

TEST(WeldVertices, RefusesIndicesWithoutVertexAndMismatchedRecords)
{
    dynamic_array<Vector3f> positions = Array<Vector3f>({kA, kA});
    // Index 2 has no vertex, as there are only two positions. Those are equal and would otherwise
    // merge, so the unchanged size shows that the refusal comes before any welding.
    dynamic_array<uint16_t> indices = Array<uint16_t>({0, 1, 2});
    // The 42 is a marker: it must still be there afterwards, because a refused call leaves the
    // remap alone.
    dynamic_array<uint16_t> remap = Array<uint16_t>({42});
    EXPECT_FALSE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(positions.size(), 2u);
    EXPECT_EQ(Values(indices), (std::vector<uint16_t>{0, 1, 2}));
    EXPECT_EQ(Values(remap), std::vector<uint16_t>{42});

    indices = Array<uint16_t>({0, 1});
    // One record for two positions.
    dynamic_array<VertexWeldAttributes> attributes = Array<VertexWeldAttributes>({{}});
    EXPECT_FALSE(WeldVertices(positions, &attributes, indices, remap));
    EXPECT_EQ(positions.size(), 2u);
}

TEST(WeldVertices, PositionHashCombinesTheBitPatterns)
{
    // The bits of x pass through unchanged, 0x3F800000 being the pattern of 1.0f. The same 1 in y
    // or z gives another value, so these positions do not collide although they only swap
    // coordinates.
    EXPECT_EQ(HashWeldPosition(Vector3f(1, 0, 0)), 0x3F800000u);
    EXPECT_EQ(HashWeldPosition(Vector3f(0, 1, 0)), 0x3A800000u);
    EXPECT_EQ(HashWeldPosition(Vector3f(0, 0, 1)), 0x48800000u);
    EXPECT_EQ(HashWeldPosition(Vector3f(2, 1, 3)), 0x36400000u);
}
} // namespace
