/*
 * Uploads a mesh and compares the bytes of its GL buffers with the data they should hold.
 * Positions, bone weights and texture coordinates give two vertex streams, each checked against
 * its own part of the shared vertex data. The index buffer is checked against a list written out
 * by hand.
 */
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/opengles/CallLayerGLES.h"
#include "Runtime/gfx_device/opengles/DrawBufferGLES.h"
#include "Runtime/gfx_device/threaded/ThreadedProxies.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/tests/GlesMeshesFixture.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/gfx_device/TestGfxDevice.h"

#include <cstring>
#include <vector>

namespace
{
// A mesh uploaded through the OpenGL ES device on Mesa, its GL buffers mapped back for reading.
using GlesMeshUploadTest = GlesMeshesTest;
} // namespace

TEST_F(GlesMeshUploadTest, TheGLBuffersHoldTheSharedDataAndTheAppendedTriangleLists)
{
    OXLEN_REQUIRE_DISPLAY(IsReady());
    Mesh* mesh = Produce<Mesh>();
    const Vector3f positions[6] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}, {2, 1, 0}};
    mesh->SetVertices(positions, 6);
    const BoneInfluence influences[6] = {};
    mesh->SetBoneWeights(influences, 6);
    const float uvs[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    mesh->SetUv(0, uvs, 6, 2);
    // Two quads that share the edge between vertices 1 and 2.
    const uint32_t quads[8] = {0, 1, 2, 3, 1, 4, 5, 2};
    ASSERT_TRUE(mesh->SetTriangles(0, quads, 8, kPrimitiveQuads));
    mesh->UploadMeshData();

    const VertexData& vertices = mesh->GetSharedMeshData().m_VertexData;
    for (int32_t stream = 0; stream < 2; ++stream)
    {
        const StreamInfo& info = vertices.GetStream(stream);
        const size_t size = 6u * info.stride;
        // Stops the test on a null buffer, which Contents would go on to use.
        ASSERT_NE(mesh->GetVertexBuffer(stream), nullptr);
        // Streams lie one after another in a single block, so each is found by its offset.
        const uint8_t* expected = vertices.GetData() + info.offset;
        EXPECT_EQ(Contents<VertexBufferGLES>(mesh->GetVertexBuffer(stream), size),
                  std::vector<uint8_t>(expected, expected + size))
            << stream;
    }
    // The eight quad corners come first, then two triangles per quad: a b c d becomes a b c, a c
    // d, so 1 4 5 2 gives 1 4 5 and 1 5 2. That makes 20 indices, or 40 bytes.
    const std::vector<uint16_t> indices = {0, 1, 2, 3, 1, 4, 5, 2, 0, 1, 2, 0, 2, 3, 1, 4, 5, 1, 5, 2};
    std::vector<uint8_t> indexBytes(indices.size() * 2);
    std::memcpy(indexBytes.data(), indices.data(), indexBytes.size());
    ASSERT_NE(mesh->GetIndexBuffer(), nullptr);
    EXPECT_EQ(Contents<IndexBufferGLES>(mesh->GetIndexBuffer(), indexBytes.size()), indexBytes);
}
