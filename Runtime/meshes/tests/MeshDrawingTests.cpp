/*
 * Checks which buffer draws and matrix changes the mesh drawing functions send to the graphics
 * device. The fixture's device notes its calls as text in one list, and the tests compare the
 * draws and matrix changes picked from it, in order, with expected strings. Stored indices take
 * two bytes, so a sub-mesh's first byte is twice the number of indices before it. The device's
 * answers hold the state it reports back, such as the matrices in force before a draw.
 */
#include "Runtime/meshes/tests/MeshTestFixture.h"

#include "Runtime/foundation/math/TransformType.h"
#include "Runtime/meshes/drawing/MeshDrawing.h"
#include "Runtime/rendering/culling/CullResults.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Notes each draw of buffers (topology, first index byte, index count) among its recorded calls.
class DrawRecordingDevice final : public BufferKeepingDevice
{
public:
    void DrawBuffers(IndexBuffer*, const VertexStream*, int32_t, const DrawRange* ranges, int32_t rangeCount,
                     VertexDeclaration*, const VertexInputMap&) override
    {
        // A failed ASSERT returns from the function at once, so a draw with another range count is
        // not noted and the list comparison fails as well.
        ASSERT_EQ(rangeCount, 1);
        calls.push_back("DrawBuffers " + std::to_string(ranges[0].topology) + " " +
                        std::to_string(ranges[0].firstIndexByte) + " " +
                        std::to_string(ranges[0].indexCount));
    }
};

// The recording device current with the meshes library; the pass draws positions.
class MeshDrawingTest : public MeshTestOn<DrawRecordingDevice>
{
protected:
    void SetUp() override
    {
        MeshTestOn<DrawRecordingDevice>::SetUp();
        channels.Set(kShaderChannelVertex, 0);
    }

    // Six vertices and three sub-meshes: triangles 0 1 2, a strip 1 2 3 4, triangles 3 4 5.
    static Mesh* MakeThreeSubMeshMesh()
    {
        Mesh* mesh = Produce<Mesh>();
        const Vector3f positions[6] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 0, 0}, {2, 1, 0}};
        mesh->SetVertices(positions, 6);
        // The count comes first, because SetTriangles refuses a sub-mesh index the mesh does not
        // have yet.
        mesh->SetSubMeshCount(3, false);
        const uint32_t first[3] = {0, 1, 2};
        const uint32_t strip[4] = {1, 2, 3, 4};
        const uint32_t last[3] = {3, 4, 5};
        // EXPECT rather than ASSERT, since an ASSERT can only be used in a function returning void
        // and this one returns the mesh.
        EXPECT_TRUE(mesh->SetTriangles(0, first, 3, kPrimitiveTriangles));
        EXPECT_TRUE(mesh->SetTriangles(1, strip, 4, kPrimitiveTriangleStrip));
        EXPECT_TRUE(mesh->SetTriangles(2, last, 3, kPrimitiveTriangles));
        return mesh;
    }
    // The draws and matrix changes among the device's calls.
    std::vector<std::string> Draws() const
    {
        std::vector<std::string> draws;
        for (const std::string& call : device->calls)
            if (call.starts_with("Draw") || call.starts_with("SetWorld") || call.starts_with("SetView") ||
                call.starts_with("SetInvert"))
                draws.push_back(call);
        return draws;
    }
    // Builds the same text as DrawBuffers writes in the device above, so the two formats must
    // change together.
    static std::string Draw(PrimitiveKind topology, int32_t firstByte, int32_t count)
    {
        return "DrawBuffers " + std::to_string(topology) + " " + std::to_string(firstByte) + " " +
               std::to_string(count);
    }

    VertexInputMap channels;
};
} // namespace

TEST(MeshDrawing, TheSubMeshIndexIsClampedToTheLastReadUnsigned)
{
    struct Case
    {
        int32_t requested;
        uint32_t count;
        uint32_t expected;
    };
    // Read unsigned, -1 is 4294967295, which lies past the end and becomes the last index, 2. With
    // a count of 0 the result is 0, not the wrapped value of count minus one.
    const Case cases[] = {{7, 3, 2}, {1, 3, 1}, {-1, 3, 2}, {0, 0, 0}, {5, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ClampSubMeshIndex(c.requested, c.count), c.expected) << c.requested << " of " << c.count;
}

TEST_F(MeshDrawingTest, ASubsetDrawsTheClampedSubMeshWithStripsAsListsWhileAProgramIsBound)
{
    Mesh* mesh = MakeThreeSubMeshMesh();
    // Index 7 becomes sub-mesh 2, which starts after 3 + 4 indices, at byte 14.
    DrawMeshSubset(channels, *mesh, 7, nullptr);
    DrawMeshSubset(channels, *mesh, 1, nullptr);
    // This flag is the sole difference between the two draws of sub-mesh 1: four strip indices
    // from byte 6 before, a list from byte 20 after.
    device->answers.shaderActive = true;
    DrawMeshSubset(channels, *mesh, 1, nullptr);
    // The strip's triangle list (six indices) follows the ten stored ones.
    EXPECT_THAT(Draws(), ElementsAre(Draw(kPrimitiveTriangles, 14, 3), Draw(kPrimitiveTriangleStrip, 6, 4),
                                     Draw(kPrimitiveTriangles, 20, 6)));

    // Without sub-meshes or without vertices nothing is drawn.
    device->calls.clear();
    mesh->SetSubMeshCount(0, false);
    DrawMeshSubset(channels, *mesh, 0, nullptr);
    Mesh* empty = Produce<Mesh>();
    DrawMeshImmediate(channels, *empty);
    EXPECT_THAT(Draws(), IsEmpty());
}

TEST_F(MeshDrawingTest, DrawMeshNowDrawsAtTheNodesMatrixAndRestoresViewThenWorld)
{
    Mesh* mesh = MakeThreeSubMeshMesh();
    device->answers.worldMatrix.m_Data[12] = 5.0f;
    device->answers.viewMatrix.m_Data[13] = 7.0f;
    VisibleNode node;
    node.transformInfo.worldMatrix.SetIdentity();
    // The world, view and node matrices are identities apart from one translation element (12, 13
    // and 14), so the expected strings show which matrix was set at each step.
    node.transformInfo.worldMatrix.m_Data[14] = 9.0f;
    node.transformInfo.transformType = static_cast<int32_t>(TransformType::OddNegativeScale);

    // Here -1 draws all three sub-meshes in turn, while ClampSubMeshIndex would turn it into the
    // last one.
    DrawMeshNow(channels, *mesh, node, -1);
    // No camera list exists, so no camera's view is set: only the remembered view comes back.
    EXPECT_THAT(Draws(),
                ElementsAre("SetWorldMatrix 1,0,0,0,0,1,0,0,0,0,1,0,0,0,9,1", "SetInvertFrontFace 1",
                            Draw(kPrimitiveTriangles, 0, 3), Draw(kPrimitiveTriangleStrip, 6, 4),
                            Draw(kPrimitiveTriangles, 14, 3), "SetViewMatrix 1,0,0,0,0,1,0,0,0,0,1,0,0,7,0,1",
                            "SetWorldMatrix 1,0,0,0,0,1,0,0,0,0,1,0,5,0,0,1"));

    device->calls.clear();
    DrawMeshNow(channels, *mesh, node, 2);
    // Entries 0 and 1 are the node's matrix and the front-face call, entry 2 is the single draw,
    // and the restored view and world make five.
    EXPECT_EQ(Draws()[2], Draw(kPrimitiveTriangles, 14, 3));
    EXPECT_EQ(Draws().size(), 5u);
}
