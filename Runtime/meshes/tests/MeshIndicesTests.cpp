/*
 * Checks how index lists are stored in a mesh's sub-meshes, refused, moved, cut and turned back
 * into triangles. The sub-meshes share one buffer of 16-bit indices, so changing the length of one
 * list shifts the byte offsets of those behind it. The tests write through SetTriangles or
 * SetIndices, then read back the indices, the byte offsets, and the vertex range and box kept for
 * each sub-mesh. Those ranges and boxes come from the indices unless a flag says otherwise.
 */
#include "Runtime/meshes/tests/MeshTestFixture.h"
#include "Runtime/testsupport/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Copies the result into a standard vector, which the checks can compare with a list of expected
// values and print on failure.
std::vector<uint32_t> Indices(const Mesh& mesh, uint32_t subMesh)
{
    dynamic_array<uint32_t> indices;
    mesh.GetIndices(subMesh, indices);
    return std::vector<uint32_t>(indices.begin(), indices.end());
}

using MeshIndicesTest = MeshTest;
} // namespace

TEST_F(MeshIndicesTest, RefusedIndicesReportWhyAndChangeNothing)
{
    Mesh* mesh = MakeMesh(4);
    const uint32_t kept[3] = {0, 1, 2};
    ASSERT_TRUE(mesh->SetTriangles(0, kept, 3, kPrimitiveTriangles));
    const uint32_t seven[7] = {0, 1, 2, 0, 1, 2, 0};
    const uint32_t outside[3] = {0, 1, 4};
    struct Row
    {
        const uint32_t* indices;
        uint32_t count;
        uint32_t subMesh;
        PrimitiveKind topology;
        const char* message;
    };
    // Each row breaks a single rule: a null list with a count, a sub-mesh the mesh does not have,
    // a length of seven, and index 4 with four vertices. The letter case of the messages is part
    // of the comparison.
    const Row rows[] = {
        {nullptr, 3, 0, kPrimitiveTriangles, "failed setting triangles. triangles is NULL"},
        {seven, 3, 1, kPrimitiveTriangles, "Failed setting triangles. Submesh index is out of bounds."},
        {seven, 7, 0, kPrimitiveTriangles,
         "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3."},
        {outside, 3, 0, kPrimitiveTriangles,
         "Failed setting triangles. Some indices are referencing out of bounds vertices. IndexCount: 3, "
         "VertexCount: 4"},
    };
    for (const Row& row : rows)
    {
        ConsoleCapture console;
        EXPECT_FALSE(mesh->SetTriangles(row.subMesh, row.indices, row.count, row.topology));
        EXPECT_TRUE(console.Contains(row.message)) << row.message;
    }
    EXPECT_EQ(Indices(*mesh, 0), (std::vector<uint32_t>{0, 1, 2}));
    // Seven is not a multiple of two either, yet a line list of that length is accepted.
    EXPECT_TRUE(mesh->SetTriangles(0, seven, 7, kPrimitiveLines)) << "only triangles need a multiple of 3";
}

TEST_F(MeshIndicesTest, AnEmptyListLeavesTheSubMeshWithoutIndices)
{
    // Gives a pointer that is not null together with a count of 0, so the count alone has to
    // decide that the list is empty.
    const uint16_t none16[1] = {0};
    struct Row
    {
        const void* indices;
        uint32_t flags;
        bool startsWithIndices;
    };
    const Row rows[] = {
        {nullptr, kMeshIndices16Bit, true},  {nullptr, 0, true},  {none16, kMeshIndices16Bit, true},
        {nullptr, kMeshIndices16Bit, false}, {nullptr, 0, false},
    };
    for (const Row& row : rows)
    {
        Mesh* mesh = MakeMesh(4);
        const uint32_t triangle[3] = {0, 1, 2};
        if (row.startsWithIndices)
        {
            ASSERT_TRUE(mesh->SetTriangles(0, triangle, 3, kPrimitiveTriangles));
        }
        ConsoleCapture console;
        // Null is accepted here because the count is 0; with a count of 3 the same pointer is
        // refused. The result must not depend on the index width or on whether there was a list
        // before.
        EXPECT_TRUE(mesh->SetIndices(0, row.indices, 0, kPrimitiveTriangles, row.flags));
        EXPECT_EQ(console.All(), "");
        EXPECT_TRUE(Indices(*mesh, 0).empty());
        EXPECT_EQ(mesh->GetSubMesh(0).indexCount, 0u);
        EXPECT_TRUE(mesh->GetSharedMeshData().m_IndexBuffer.empty());
    }
}

TEST_F(MeshIndicesTest, ALongerListOnAnEarlierSubMeshMovesTheLaterOnes)
{
    Mesh* mesh = MakeMesh(8);
    mesh->SetSubMeshCount(2, false);
    const uint32_t first[3] = {0, 1, 2};
    const uint32_t second[3] = {5, 6, 7};
    ASSERT_TRUE(mesh->SetTriangles(0, first, 3, kPrimitiveTriangles));
    ASSERT_TRUE(mesh->SetTriangles(1, second, 3, kPrimitiveTriangles));
    // Three indices of two bytes stand before it.
    EXPECT_EQ(mesh->GetSubMesh(1).firstByte, 6u);

    // Nine indices take 18 bytes in place of 6, so the second list must move up without being
    // overwritten.
    const uint32_t longer[9] = {3, 4, 5, 0, 1, 2, 1, 2, 3};
    ASSERT_TRUE(mesh->SetTriangles(0, longer, 9, kPrimitiveTriangles));
    EXPECT_EQ(mesh->GetSubMesh(1).firstByte, 18u) << "moved by twice the six added indices";
    EXPECT_EQ(Indices(*mesh, 1), (std::vector<uint32_t>{5, 6, 7}));
    EXPECT_EQ(mesh->GetSubMesh(0).firstVertex, 0u);
    // The list uses vertices 0 to 5, which makes six. They lie at x 0 to 5, hence the centre at
    // 2.5 below.
    EXPECT_EQ(mesh->GetSubMesh(0).vertexCount, 6u);
    EXPECT_EQ(mesh->GetSubMesh(1).firstVertex, 5u);
    EXPECT_EQ(mesh->GetSubMesh(0).localAABB.m_Center, Vector3f(2.5f, 0, 0));

    // Going back to three indices pulls the second list down again, and the buffer shrinks to 2 x
    // 3 x 2 = 12 bytes with no gap left.
    ASSERT_TRUE(mesh->SetTriangles(0, first, 3, kPrimitiveTriangles));
    EXPECT_EQ(mesh->GetSubMesh(1).firstByte, 6u);
    EXPECT_EQ(mesh->GetSharedMeshData().m_IndexBuffer.size(), 12u);
    EXPECT_EQ(Indices(*mesh, 1), (std::vector<uint32_t>{5, 6, 7}));

    // Sixteen-bit input, and 32-bit input stored as its low 16 bits.
    const uint16_t shorts[3] = {7, 6, 5};
    // SetIndices takes an untyped pointer, so this flag is what says how wide the elements are. It
    // must match the array, or the values are read at the wrong width.
    ASSERT_TRUE(mesh->SetIndices(1, shorts, 3, kPrimitiveTriangles, kMeshIndices16Bit));
    EXPECT_EQ(Indices(*mesh, 1), (std::vector<uint32_t>{7, 6, 5}));
}

TEST_F(MeshIndicesTest, TrianglesComeFromEveryTopologyThatHasThem)
{
    Mesh* mesh = MakeMesh(8);
    mesh->SetSubMeshCount(4, false);
    const uint32_t triangles[3] = {0, 1, 2};
    // Two whole quads and two indices left over. The leftovers 1 2 yield no triangle.
    const uint32_t quads[10] = {0, 1, 2, 3, 4, 5, 6, 7, 1, 2};
    // The windows are 0 1 2, then 1 2 3 with its first two swapped to keep the winding (2 1 3),
    // then 2 3 3 and 3 3 4. The last two repeat an index and are dropped.
    const uint32_t strip[6] = {0, 1, 2, 3, 3, 4};
    const uint32_t lines[2] = {0, 1};
    ASSERT_TRUE(mesh->SetTriangles(0, triangles, 3, kPrimitiveTriangles));
    ASSERT_TRUE(mesh->SetTriangles(1, quads, 10, kPrimitiveQuads));
    ASSERT_TRUE(mesh->SetTriangles(2, strip, 6, kPrimitiveTriangleStrip));
    ASSERT_TRUE(mesh->SetTriangles(3, lines, 2, kPrimitiveLines));

    ConsoleCapture console;
    EXPECT_EQ(Triangles(*mesh), (std::vector<uint32_t>{0, 1, 2, // triangles as stored
                                                       0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, // two per quad
                                                       0, 1, 2, 2, 1, 3}));                // the strip
    // The line sub-mesh adds nothing to the result but does not stop the others from being
    // gathered.
    EXPECT_TRUE(console.Contains("Failed getting triangles. Submesh topology is lines or points."));
    EXPECT_EQ(Indices(*mesh, 3), (std::vector<uint32_t>{0, 1})) << "indices whatever the topology";

    uint32_t triangle[3] = {};
    // Triangles are numbered from 0 across the sub-meshes: one from the list, four from the quads
    // and two from the strip make seven. Number 6 is the strip's second and 7 is past the end.
    EXPECT_TRUE(mesh->GetTriangle(6, triangle));
    EXPECT_EQ(std::vector<uint32_t>(triangle, triangle + 3), (std::vector<uint32_t>{2, 1, 3}));
    EXPECT_FALSE(mesh->GetTriangle(7, triangle));

    dynamic_array<uint32_t> out;
    // Sub-mesh 4 is one past the last. Both calls report it and leave the output empty.
    mesh->GetIndices(4, out);
    mesh->AppendTriangles(4, out);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(console.Contains("Failed getting indices. Submesh index is out of bounds."));
    EXPECT_TRUE(console.Contains("Failed getting triangles. Submesh index is out of bounds."));
    EXPECT_TRUE(console.Contains("Failed getting triangles. Submesh topology is lines or points."))
        << "each gathering of the triangles reports the line sub-mesh";
}

TEST_F(MeshIndicesTest, SubMeshCountsCutAndAppendRanges)
{
    Mesh* mesh = MakeMesh(4);
    mesh->SetSubMeshCount(3, false);
    const uint32_t triangle[3] = {0, 1, 2};
    for (uint32_t subMesh = 0; subMesh < 3; ++subMesh)
        ASSERT_TRUE(mesh->SetTriangles(subMesh, triangle, 3, kPrimitiveTriangles));
    // Cutting to one sub-mesh drops the index data of the other two as well: 18 bytes become 6.
    mesh->SetSubMeshCount(1, false);
    EXPECT_EQ(mesh->GetSharedMeshData().m_IndexBuffer.size(), 6u);
    mesh->SetSubMeshCount(2, true);
    // An added sub-mesh starts at the end of the existing data and is empty until it is given
    // indices.
    EXPECT_EQ(mesh->GetSubMesh(1).firstByte, 6u);
    EXPECT_EQ(mesh->GetSubMesh(1).indexCount, 0u);
    // Zero is a valid count, and gathering triangles from such a mesh gives an empty list.
    mesh->SetSubMeshCount(0, false);
    EXPECT_EQ(mesh->GetSubMeshCount(), 0u);
    EXPECT_TRUE(mesh->GetSharedMeshData().m_IndexBuffer.empty());
    EXPECT_TRUE(Triangles(*mesh).empty());
}

TEST_F(MeshIndicesTest, TheWholeRangeFlagTakesTheMeshBounds)
{
    Mesh* mesh = MakeMesh(5);
    // Bounds set by hand stand until something recomputes them.
    mesh->SetBounds(AABB(Vector3f(7, 8, 9), Vector3f(1, 2, 3)));
    const uint32_t triangle[3] = {1, 2, 3};
    // The indices use vertices 1 to 3, but with this flag the sub-mesh claims all five from vertex
    // 0 and takes the mesh's box, even one set by hand.
    ASSERT_TRUE(mesh->SetIndices(0, triangle, 3, kPrimitiveTriangles, kMeshIndicesWholeRange));
    EXPECT_EQ(mesh->GetSubMesh(0).firstVertex, 0u);
    EXPECT_EQ(mesh->GetSubMesh(0).vertexCount, 5u);
    EXPECT_EQ(mesh->GetLocalAABB().m_Extent, Vector3f(1, 2, 3));
    EXPECT_EQ(mesh->GetSubMesh(0).localAABB.m_Center, Vector3f(7, 8, 9));
    const uint32_t lower[3] = {0, 1, 2};
    // This flag holds back the box alone. The vertex range is still worked out from the indices, 0
    // to 2, while a fresh box would have had its centre at (1, 0, 0).
    ASSERT_TRUE(mesh->SetIndices(0, lower, 3, kPrimitiveTriangles, kMeshIndicesKeepSubMeshBounds));
    EXPECT_EQ(mesh->GetSubMesh(0).firstVertex, 0u);
    EXPECT_EQ(mesh->GetSubMesh(0).vertexCount, 3u);
    EXPECT_EQ(mesh->GetSubMesh(0).localAABB.m_Center, Vector3f(7, 8, 9)) << "kept from before";
}
