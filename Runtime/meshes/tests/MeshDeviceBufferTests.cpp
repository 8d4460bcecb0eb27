/*
 * Uploads meshes to a recording test device and checks the buffers that come out against the
 * CPU-side vertex block and index list. Data runs from the mesh setters through an upload into
 * device buffers, then back out as draw ranges, stream lists and skin buffers. An upload may be
 * explicit, through UploadMeshData or PostLoadUpload, or happen on demand when a readable mesh is
 * asked for its draw buffers. The device keeps contents and names by buffer, which lets the tests
 * compare bytes after the upload.
 */
#include "Runtime/meshes/tests/MeshTestFixture.h"
#include "Runtime/meshes/vertex/VertexFormat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
constexpr uint32_t kBufferPosition = ChannelBit(kShaderChannelVertex);
constexpr uint32_t kBufferColor = ChannelBit(kShaderChannelColor);

class MeshDeviceBufferTest : public MeshTest
{
protected:
    // A mesh of eight vertices with colours and one sub-mesh of the indices and topology.
    Mesh* MakeIndexedMesh(const std::vector<uint32_t>& indices, PrimitiveKind topology)
    {
        Mesh* mesh = MakeMesh(8);
        std::vector<ColorRGBA32> colors(8, ColorRGBA32{10, 20, 30, 40});
        mesh->SetColors32(colors.data(), 8);
        // EXPECT is used because the ASSERT macros need a function that returns void; a failure
        // here is reported and the test goes on.
        EXPECT_TRUE(mesh->SetTriangles(0, indices.data(), static_cast<uint32_t>(indices.size()), topology));
        return mesh;
    }
    // The bytes of one stream of the mesh's vertex block.
    static std::vector<uint8_t> StreamBytes(const Mesh& mesh, int32_t stream)
    {
        // Needs the CPU copy of the vertices, so it cannot be used on a mesh whose copy was
        // dropped by PostLoadUpload.
        const VertexData& vertices = mesh.GetSharedMeshData().m_VertexData;
        const StreamInfo& info = vertices.GetStream(stream);
        const uint8_t* begin = vertices.GetData() + info.offset;
        // Covers vertex count times stride from the stream's offset and leaves out any padding
        // before the next stream.
        return std::vector<uint8_t>(begin,
                                    begin + static_cast<size_t>(vertices.GetVertexCount()) * info.stride);
    }
};
} // namespace

TEST_F(MeshDeviceBufferTest, QuadsUploadTheirTriangleListAfterTheStoredIndices)
{
    Mesh* mesh = MakeIndexedMesh({0, 1, 2, 3, 4, 5, 6, 7}, kPrimitiveQuads);
    mesh->SetName("quads");
    mesh->UploadMeshData();
    EXPECT_FALSE(mesh->AreVerticesDirty());
    EXPECT_FALSE(mesh->AreIndicesDirty());
    ASSERT_NE(mesh->GetIndexBuffer(), nullptr);
    // Each quad a, b, c, d becomes a, b, c and a, c, d. The 8 stored indices stay in front and 12
    // generated ones follow, 20 in all.
    EXPECT_EQ(device->Indices(mesh->GetIndexBuffer()),
              (std::vector<uint16_t>{0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(mesh->GetIndexBuffer()->usageMode, 0);
    EXPECT_EQ(device->names.at(mesh->GetIndexBuffer()), "quads");

    const DrawRange lists = mesh->GetSubMeshForDraw(0, false);
    EXPECT_EQ(lists.topology, kPrimitiveTriangles);
    // Eight stored indices of 2 bytes each put the generated list at byte 16.
    EXPECT_EQ(lists.firstIndexByte, 16);
    EXPECT_EQ(lists.indexCount, 12);
    EXPECT_EQ(lists.vertexCount, 8);
    // For quads, true selects the stored indices and false the triangle list; for strips, in the
    // next test, it is the other way round.
    const DrawRange stored = mesh->GetSubMeshForDraw(0, true);
    EXPECT_EQ(stored.topology, kPrimitiveQuads);
    EXPECT_EQ(stored.firstIndexByte, 0);
    EXPECT_EQ(stored.indexCount, 8);

    // One stream of positions and colours, filled from the block.
    ASSERT_NE(mesh->GetVertexBuffer(0), nullptr);
    EXPECT_EQ(mesh->GetVertexBuffer(1), nullptr);
    EXPECT_EQ(device->contents.at(mesh->GetVertexBuffer(0)), StreamBytes(*mesh, 0));
    ASSERT_NE(mesh->GetVertexFormat(), nullptr);
    EXPECT_EQ(mesh->GetVertexFormat()->GetAvailableChannels(), kBufferPosition | kBufferColor);
}

TEST_F(MeshDeviceBufferTest, StripsAreDrawnAsStoredUnlessListsAreAsked)
{
    Mesh* mesh = MakeIndexedMesh({0, 1, 2, 3, 3, 4}, kPrimitiveTriangleStrip);
    mesh->UploadMeshData();
    // The strip gives 0, 1, 2 and then 1, 2, 3, which is written as 2, 1, 3 to keep the winding.
    // The windows 2, 3, 3 and 3, 3, 4 repeat an index, have no area and are left out.
    EXPECT_EQ(device->Indices(mesh->GetIndexBuffer()),
              (std::vector<uint16_t>{0, 1, 2, 3, 3, 4, 0, 1, 2, 2, 1, 3}));
    const DrawRange stored = mesh->GetSubMeshForDraw(0, false);
    EXPECT_EQ(stored.topology, kPrimitiveTriangleStrip);
    EXPECT_EQ(stored.indexCount, 6);
    const DrawRange lists = mesh->GetSubMeshForDraw(0, true);
    EXPECT_EQ(lists.topology, kPrimitiveTriangles);
    // Six stored indices of 2 bytes precede the list.
    EXPECT_EQ(lists.firstIndexByte, 12);
    EXPECT_EQ(lists.indexCount, 6);

    // Without indices the index buffer goes.
    ASSERT_TRUE(mesh->SetTriangles(0, nullptr, 0, kPrimitiveTriangles));
    mesh->UploadMeshData();
    EXPECT_EQ(mesh->GetIndexBuffer(), nullptr);
}

TEST_F(MeshDeviceBufferTest, DrawBuffersListTheMeshsStreamsThenTheAdditionalOnes)
{
    Mesh* mesh = MakeIndexedMesh({0, 1, 2}, kPrimitiveTriangles);
    const BoneInfluence influences[8] = {};
    // Bone weights split this mesh into a position stream and a colour stream, while the
    // additional mesh keeps both channels in one. That explains the three streams below, with
    // strides 12, 4 and 12 + 4 = 16.
    ASSERT_TRUE(mesh->SetBoneWeights(influences, 8));
    Mesh* additional = MakeIndexedMesh({0, 1, 2}, kPrimitiveTriangles);
    additional->UploadMeshData();

    MeshBuffers buffers;
    ASSERT_TRUE(mesh->GetMeshBuffers(buffers, kBufferPosition | kBufferColor, additional, false));
    EXPECT_FALSE(mesh->AreVerticesDirty()) << "a readable mesh uploads first";
    ASSERT_EQ(buffers.streamCount, 3);
    EXPECT_EQ(buffers.indexBuffer, mesh->GetIndexBuffer());
    EXPECT_EQ(buffers.streams[0].buffer, mesh->GetVertexBuffer(0));
    EXPECT_EQ(buffers.streams[0].stride, 12u);
    EXPECT_EQ(buffers.streams[1].buffer, mesh->GetVertexBuffer(1));
    EXPECT_EQ(buffers.streams[1].stride, 4u);
    EXPECT_EQ(buffers.streams[2].buffer, additional->GetVertexBuffer(0));
    EXPECT_EQ(buffers.streams[2].stride, 16u);
    EXPECT_EQ(device->contents.at(buffers.streams[1].buffer), StreamBytes(*mesh, 1));

    // Appending keeps what the record holds.
    MeshBuffers appended = buffers;
    // With the last argument true, the one stream of this mesh is added after the three present,
    // and the index buffer already in the record is kept.
    ASSERT_TRUE(additional->GetMeshBuffers(appended, kBufferPosition, nullptr, true));
    EXPECT_EQ(appended.indexBuffer, mesh->GetIndexBuffer());
    EXPECT_EQ(appended.streamCount, 4);

    // A mesh never uploaded clears the record.
    Mesh* empty = Produce<Mesh>();
    // The record still holds three streams from the first call, so the zero and the null below
    // show that a failed request clears it.
    EXPECT_FALSE(empty->GetMeshBuffers(buffers, kBufferPosition, nullptr, false));
    EXPECT_EQ(buffers.streamCount, 0);
    EXPECT_EQ(buffers.indexBuffer, nullptr);
}

TEST_F(MeshDeviceBufferTest, SkinBuffersHoldTheFormForTheirBoneCount)
{
    Mesh* mesh = MakeIndexedMesh({0, 1, 2}, kPrimitiveTriangles);
    std::vector<BoneInfluence> influences(8, BoneInfluence{{0.25f, 0.25f, 0.5f, 0.0f}, {3, 1, 2, 0}});
    influences[1] = BoneInfluence{{0.0f, 0.0f, 1.0f, 0.0f}, {4, 5, 6, 7}};
    ASSERT_TRUE(mesh->SetBoneWeights(influences.data(), 8));

    // There are forms for one, two and four bones, and none for three.
    EXPECT_EQ(mesh->GetSkinBuffer(3), nullptr);
    VertexBuffer* two = mesh->GetSkinBuffer(2);
    ASSERT_NE(two, nullptr);
    const std::vector<BoneInfluence2> pairs = device->Elements<BoneInfluence2>(two);
    ASSERT_EQ(pairs.size(), 8u);
    // Only the first two weights are kept and scaled to sum to one: 0.25 / (0.25 + 0.25) = 0.5.
    EXPECT_EQ(pairs[0].weight[0], 0.5f);
    EXPECT_EQ(pairs[0].weight[1], 0.5f);
    EXPECT_EQ(pairs[0].boneIndex[0], 3u);
    // For this vertex the first two weights sum to zero and cannot be scaled, so the whole weight
    // goes to the first bone.
    EXPECT_EQ(pairs[1].weight[0], 1.0f) << "two zero weights follow the first bone";
    EXPECT_EQ(pairs[1].weight[1], 0.0f);
    EXPECT_EQ(mesh->GetSkinBuffer(2), two) << "made once";

    VertexBuffer* one = mesh->GetSkinBuffer(1);
    ASSERT_NE(one, nullptr);
    // The one-bone form is a bare index per vertex. It takes the first listed bone, not the
    // heaviest: bone 3 is used although bone 2 has weight 0.5.
    EXPECT_EQ(device->Elements<uint32_t>(one), (std::vector<uint32_t>{3, 4, 3, 3, 3, 3, 3, 3}));
    VertexBuffer* four = mesh->GetSkinBuffer(4);
    ASSERT_NE(four, nullptr);
    // Four float weights and four bone indices make 32 bytes per vertex.
    EXPECT_EQ(device->contents.at(four).size(), 8u * 32u);

    mesh->ClearSkinCache();
    // The old pointer serves only as a lookup key here, since the buffer is gone.
    EXPECT_EQ(device->contents.count(two), 0u) << "deleted with the cache";
    ASSERT_TRUE(mesh->SetTriangles(0, nullptr, 0, kPrimitiveTriangles));
    EXPECT_EQ(mesh->GetSkinBuffer(4), nullptr) << "no index buffer";
}

TEST_F(MeshDeviceBufferTest, LoadingDropsTheCpuCopyOfUnreadableMeshesWithoutSkin)
{
    Mesh* plain = MakeIndexedMesh({0, 1, 2}, kPrimitiveTriangles);
    plain->PostLoadUpload(true);
    EXPECT_FALSE(plain->GetIsReadable());
    EXPECT_EQ(plain->GetSharedMeshData().m_VertexData.GetData(), nullptr);
    EXPECT_TRUE(plain->GetSharedMeshData().m_IndexBuffer.empty());
    // The vertex count survives the loss of the data.
    EXPECT_EQ(plain->GetVertexCount(), 8u);
    EXPECT_NE(plain->GetVertexBuffer(0), nullptr);
    EXPECT_NE(plain->GetIndexBuffer(), nullptr);
    MeshBuffers buffers;
    EXPECT_TRUE(plain->GetMeshBuffers(buffers, kBufferPosition, nullptr, false))
        << "drawn from its device buffers";
    // Drawing has to work from the existing buffers, as there is no CPU copy left to upload from.
    EXPECT_EQ(buffers.streams[0].buffer, plain->GetVertexBuffer(0));

    Mesh* skinned = MakeIndexedMesh({0, 1, 2}, kPrimitiveTriangles);
    const BoneInfluence influences[8] = {};
    skinned->SetBoneWeights(influences, 8);
    skinned->PostLoadUpload(true);
    // Bone weights keep the CPU copy even though the argument is the same as for the plain mesh.
    EXPECT_NE(skinned->GetSharedMeshData().m_VertexData.GetData(), nullptr);

    Mesh* readable = MakeIndexedMesh({0, 1, 2}, kPrimitiveTriangles);
    readable->PostLoadUpload(false);
    EXPECT_NE(readable->GetSharedMeshData().m_VertexData.GetData(), nullptr);
}
