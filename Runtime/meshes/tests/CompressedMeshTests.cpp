/*
 * Packs numbers and whole meshes into their compressed records, decodes them again and compares
 * both the stored form and the result. The first tests cover the bit vectors by themselves, the
 * integer and the float kind, on which the mesh record is built. The mesh tests then go through
 * skin weights, vertex channels and UV sets, often editing a finished record by hand to imitate
 * read data. The last one spoils a good record in ten ways and expects each to be refused with the
 * target mesh untouched.
 */
#include "Runtime/meshes/compression/CompressedMesh.h"
#include "Runtime/meshes/tests/MeshTestFixture.h"
#include "Runtime/testsupport/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace
{
std::vector<uint32_t> Unpacked(const PackedBitVectorInt& vector)
{
    // Sized from the record, since unpacking writes numItems values.
    std::vector<uint32_t> values(vector.numItems);
    UnpackInts(vector, values.data());
    return values;
}

class CompressedMeshTest : public MeshTest
{
protected:
    // A mesh of the vertex count (positions (x, 0, 0)) with one triangle.
    Mesh* MakeTriangleMesh(uint32_t vertexCount)
    {
        Mesh* mesh = MakeMesh(vertexCount);
        const uint32_t triangle[3] = {0, 1, 2};
        EXPECT_TRUE(mesh->SetTriangles(0, triangle, 3, kPrimitiveTriangles));
        return mesh;
    }
    CompressedMesh Compressed(const Mesh& mesh, int32_t level)
    {
        CompressedMesh record;
        // The level must be one that has settings, because the pointer is dereferenced unchecked.
        record.Compress(mesh, *GetMeshCompressionSettings(level));
        return record;
    }
};
} // namespace

TEST(PackedBitVector, ItemsAreStoredLeastSignificantBitFirst)
{
    PackedBitVectorInt ints;
    const uint32_t values[3] = {1, 2, 3};
    PackInts(ints, values, 3);
    EXPECT_EQ(ints.bitSize, 2);
    // The largest value, 3, needs 2 bits. The items lie at bits 0, 2 and 4: 1 + (2 << 2) + (3 <<
    // 4) = 57 = 0x39.
    EXPECT_EQ(std::vector<uint8_t>(ints.data.begin(), ints.data.end()), std::vector<uint8_t>{0x39});
    EXPECT_EQ(Unpacked(ints), (std::vector<uint32_t>{1, 2, 3}));
    const uint16_t zeros[2] = {0, 0};
    PackInts(ints, zeros, 2);
    // With 0 as the largest value no bits are needed, so the items take no bytes and only their
    // count is kept.
    EXPECT_EQ(ints.bitSize, 0);
    EXPECT_TRUE(ints.data.empty());

    PackedBitVectorFloat floats;
    // No chunks, so the null source is not read. The smallest value stays at plus infinity and the
    // largest at minus infinity, and their difference is the range of minus infinity. The bit size
    // stays as asked.
    PackFloats(floats, nullptr, 3, 12, 0, 16, false);
    EXPECT_EQ(floats.numItems, 0u);
    EXPECT_EQ(floats.start, std::numeric_limits<float>::infinity());
    EXPECT_EQ(floats.range, -std::numeric_limits<float>::infinity());
    EXPECT_EQ(floats.bitSize, 16);
    EXPECT_TRUE(floats.data.empty());

    const float equal[3] = {2.5f, 2.5f, 2.5f};
    PackFloats(floats, equal, 3, 12, 1, 16, false);
    // Equal values have range 0 and need no bits; each item decodes to the start, 2.5.
    EXPECT_EQ(floats.bitSize, 0);
    EXPECT_EQ(floats.range, 0.0f);
    std::vector<float> back(3);
    UnpackFloats(floats, back.data(), 3, 12, 0, -1);
    EXPECT_EQ(back, std::vector<float>(3, 2.5f));
}

TEST(PackedBitVector, TheAdjustFlagScalesTheBitsWithTheRange)
{
    struct Row
    {
        float low, high;
        int32_t bits;
        bool adjust;
        int32_t expected;
    };
    // With the flag, log2 of the range is added to the bits and the result is rounded up and kept
    // within 0 to 32. Range 4 gives 16 + 2 = 18; range 0.001 has a log2 of about -9.97, so 16 bits
    // become 7 and 8 bits become 0. Without it, 10 stays 10 and 40 is cut to 32.
    const Row rows[] = {{0.5f, 4.5f, 16, true, 18},
                        {0.0f, 0.001f, 16, true, 7},
                        {0.0f, 0.001f, 8, true, 0},
                        {0.0f, 1000.0f, 10, false, 10},
                        {0.0f, 1.0f, 40, false, 32}};
    for (const Row& row : rows)
    {
        const float values[3] = {row.low, (row.low + row.high) / 2, row.high};
        PackedBitVectorFloat vector;
        PackFloats(vector, values, 3, 12, 1, row.bits, row.adjust);
        EXPECT_EQ(vector.bitSize, row.expected) << row.high - row.low;
        std::vector<float> back(3);
        UnpackFloats(vector, back.data(), 3, 12, 0, 1);
        // The smallest value is stored as the start, so it comes back exactly. The largest takes
        // the top code and comes back as start plus range, up to rounding, even with 7 bits.
        EXPECT_EQ(back[0], row.low);
        if (row.expected == 0)
            EXPECT_EQ(back[2], row.low) << "no bits: every item decodes to the smallest value";
        else
            EXPECT_NEAR(back[2], row.high, (row.high - row.low) / 1000.0f);
    }

    // A range too wide for a float (read data) asks for more bits than there are.
    const float wide[2] = {-3e38f, 3e38f};
    // 3e38 + 3e38 overflows a float to infinity, and so does the bit count derived from it; the
    // upper limit brings it to 32.
    PackedBitVectorFloat vector;
    PackFloats(vector, wide, 2, 8, 1, 8, true);
    EXPECT_EQ(vector.bitSize, 32);
}

TEST_F(CompressedMeshTest, BoneWeightsAreCodedInStepsOfOneThirtyFirst)
{
    struct Row
    {
        BoneInfluence influence;
        std::vector<uint32_t> weights;
        std::vector<uint32_t> bones;
        std::vector<float> decoded;
    };
    // A vertex's weights add up to 31, and its run ends once that sum is reached. 0.5 * 31 = 15.5
    // is stored as 15, and the last weight takes the rest, 16. With four bones only three weights
    // are stored: 12 + 9 + 6 = 27 leaves 4 for the fourth. Weights that are all 0 become a whole
    // weight on the first bone.
    const Row rows[] = {
        {{{1, 0, 0, 0}, {7, 0, 0, 0}}, {31}, {7}, {1, 0, 0, 0}},
        {{{0.5f, 0.5f, 0, 0}, {1, 2, 0, 0}}, {15, 16}, {1, 2}, {15 / 31.0f, 16 / 31.0f, 0, 0}},
        {{{0.4f, 0.3f, 0.2f, 0.1f}, {1, 2, 3, 4}},
         {12, 9, 6},
         {1, 2, 3, 4},
         {12 / 31.0f, 9 / 31.0f, 6 / 31.0f, 4 / 31.0f}},
        {{{0, 0, 0, 0}, {5, 6, 7, 8}}, {31}, {5}, {1, 0, 0, 0}},
        // A weight above 1 (read data) is a whole.
        {{{3e20f, 0, 0, 0}, {9, 0, 0, 0}}, {31}, {9}, {1, 0, 0, 0}},
    };
    for (const Row& row : rows)
    {
        Mesh* mesh = MakeTriangleMesh(3);
        const std::vector<BoneInfluence> skin(3, row.influence);
        ASSERT_TRUE(mesh->SetBoneWeights(skin.data(), 3));
        const CompressedMesh record = Compressed(*mesh, 1);
        const std::vector<uint32_t> weights = Unpacked(record.weights);
        // The three vertices have the same influence, so the first run stands for all; the bone
        // count below is three times that of one vertex.
        EXPECT_EQ(std::vector<uint32_t>(weights.begin(), weights.begin() + row.weights.size()), row.weights);
        EXPECT_EQ(record.boneIndices.numItems, 3 * row.bones.size());

        Mesh* decoded = Produce<Mesh>();
        ASSERT_TRUE(record.Decompress(*decoded));
        // The last vertex is checked because runs differ in length between rows: it is right only
        // if the two runs before it were read to their exact ends.
        const BoneInfluence& influence = decoded->GetSharedMeshData().m_Skin[2];
        for (size_t slot = 0; slot < 4; ++slot)
            EXPECT_FLOAT_EQ(influence.weight[slot], row.decoded[slot]) << slot;
        EXPECT_EQ(influence.boneIndex[0], row.bones[0]);
    }
}

TEST_F(CompressedMeshTest, ChannelsComeBackFromTheirQuantisedForm)
{
    Mesh* mesh = MakeTriangleMesh(3);
    const Vector3f normals[3] = {{0, 0, -1}, {0.6f, 0, 0.8f}, {0, 1, 0}};
    const Vector4f tangents[3] = {{1, 0, 0, -1}, {0, 0, 1, 1}, {0, 1, 0, 1}};
    const ColorRGBA colors[3] = {{0.25f, 0.5f, 1, 1}, {0.25f, 0.25f, 0.25f, 1}, {1, 1, 1, 1}};
    const float uvs[6] = {0, 0, 0.5f, 0.5f, 1, 1};
    mesh->SetNormals(normals, 3);
    mesh->SetTangents(tangents, 3);
    mesh->SetColors(colors, 3);
    mesh->SetUv(1, uvs, 3, 2);
    const CompressedMesh record = Compressed(*mesh, 1);
    // Each UV set has four bits of the info. Only set 1 was given, so the lowest four are 0 and
    // decoding must not create set 0.
    EXPECT_EQ(record.uvInfo, 5u << 4);

    Mesh* decoded = Produce<Mesh>();
    ASSERT_TRUE(record.Decompress(*decoded));
    const VertexData& vertices = decoded->GetSharedMeshData().m_VertexData;
    EXPECT_EQ(vertices.GetChannel(kShaderChannelColor).format, kChannelFormatColor) << "colours within 0..1";
    EXPECT_EQ(vertices.GetChannel(kShaderChannelTexCoord1).dimension, 2);
    EXPECT_FALSE(vertices.HasChannel(kShaderChannelTexCoord0));
    std::vector<Vector3f> positions(3);
    decoded->ExtractVertexArray(positions.data());
    EXPECT_EQ(positions[2], Vector3f(2, 0, 0));
    const auto* normal = reinterpret_cast<const float*>(vertices.GetChannelData(kShaderChannelNormal));
    EXPECT_EQ(std::vector<float>(normal, normal + 3), (std::vector<float>{0, 0, -1}));
    const auto* tangent = reinterpret_cast<const float*>(vertices.GetChannelData(kShaderChannelTangent));
    EXPECT_EQ(tangent[3], -1.0f);
    std::vector<ColorRGBA32> bytes(3);
    decoded->ExtractColorArray(bytes.data());
    // 1 becomes 255, and 0.25 * 255 = 63.75 is rounded to 64.
    EXPECT_EQ(bytes[0].b, 255);
    EXPECT_EQ(bytes[1].r, 64);
    // The index buffer alone: the sub-mesh ranges are stored beside the record.
    const dynamic_array<uint8_t>& indexBytes = decoded->GetSharedMeshData().m_IndexBuffer;
    // Three 16-bit indices, 0, 1 and 2, with the low byte first.
    EXPECT_EQ(std::vector<uint8_t>(indexBytes.begin(), indexBytes.end()),
              (std::vector<uint8_t>{0, 0, 1, 0, 2, 0}));

    // A colour start below 0 keeps the colours as floats.
    CompressedMesh negative = record;
    // Bytes can hold only 0 to 1, so a start below that range rules out the byte format.
    negative.floatColors.start = -0.1f;
    ASSERT_TRUE(negative.Decompress(*decoded));
    EXPECT_EQ(decoded->GetSharedMeshData().m_VertexData.GetChannel(kShaderChannelColor).format,
              kChannelFormatFloat);

    // A range of minus infinity (read data) keeps byte colours whose values are not numbers: they are 0.
    CompressedMesh infinite = record;
    infinite.floatColors.range = -std::numeric_limits<float>::infinity();
    ASSERT_TRUE(infinite.Decompress(*decoded));
    decoded->ExtractColorArray(bytes.data());
    EXPECT_EQ(bytes[0], ColorRGBA32(0, 0, 0, 0));
}

TEST_F(CompressedMeshTest, UVsWithoutTheirInfoAreTheFirstOneOrTwoSets)
{
    Mesh* mesh = MakeTriangleMesh(3);
    const float uvs[6] = {0, 0, 0.5f, 0.5f, 1, 1};
    mesh->SetUv(0, uvs, 3, 2);
    mesh->SetUv(1, uvs, 3, 2);
    CompressedMesh record = Compressed(*mesh, 2);
    // Without the info only the item count is left to go by: 3 vertices with two sets of two
    // floats make 12 items, four a vertex.
    record.uvInfo = 0;
    Mesh* decoded = Produce<Mesh>();
    ASSERT_TRUE(record.Decompress(*decoded));
    EXPECT_TRUE(decoded->GetSharedMeshData().m_VertexData.HasChannel(kShaderChannelTexCoord1)) << "4n items";
    const float six[18] = {};
    // 18 items are six a vertex, which fits neither one nor two sets of two, so only set 0 is
    // read. The same target is decoded into again, so the set 1 of the first decode has to
    // disappear as well.
    PackFloats(record.uv, six, 18, 4, 1, 8, false);
    ASSERT_TRUE(record.Decompress(*decoded));
    EXPECT_FALSE(decoded->GetSharedMeshData().m_VertexData.HasChannel(kShaderChannelTexCoord1)) << "6n items";
    EXPECT_TRUE(decoded->GetSharedMeshData().m_VertexData.HasChannel(kShaderChannelTexCoord0));
}

TEST_F(CompressedMeshTest, RecordsThatCannotBeDecodedAreRefusedWithoutChange)
{
    Mesh* mesh = MakeTriangleMesh(3);
    // The influences use 2, 1 and 4 bones, so the good record lists 7; the rows on weights and
    // bones rest on these runs.
    const BoneInfluence skin[3] = {{{0.5f, 0.5f, 0, 0}, {1, 2, 0, 0}},
                                   {{1, 0, 0, 0}, {3, 0, 0, 0}},
                                   {{0.4f, 0.3f, 0.2f, 0.1f}, {1, 2, 3, 4}}};
    ASSERT_TRUE(mesh->SetBoneWeights(skin, 3));
    const float uvs[6] = {};
    mesh->SetUv(0, uvs, 3, 2);
    const CompressedMesh good = Compressed(*mesh, 1);
    // Only the first two are packed: 15 + 16 = 31 completes vertex 0 and leaves nothing for the
    // other two.
    const uint32_t shortWeights[3] = {15, 16, 31};
    const uint32_t outside[3] = {0, 1, 3};
    struct Row
    {
        const char* fault;
        std::function<void(CompressedMesh&)> spoil;
    };
    // Each row breaks one rule of a record with 3 vertices, hence 9 position items and indices 0
    // to 2.
    const Row rows[] = {
        {"10 position items", [](CompressedMesh& r) { r.vertices.numItems = 10; }},
        {"a bit size above 32", [](CompressedMesh& r) { r.triangles.bitSize = 33; }},
        {"data shorter than its items",
         [](CompressedMesh& r) { r.vertices.data.resize(r.vertices.data.size() - 1); }},
        {"uv count against its info", [](CompressedMesh& r) { r.uvInfo = 6; }},
        {"an index past the vertices", [&](CompressedMesh& r) { PackInts(r.triangles, outside, 3); }},
        {"weight runs ending early", [&](CompressedMesh& r) { PackInts(r.weights, shortWeights, 2); }},
        {"a short bone list", [](CompressedMesh& r) { r.boneIndices.numItems -= 1; }},
        // Items of bit size 0 take no bytes: counts that only ask for memory.
        {"more vertices than 16-bit indices address",
         [](CompressedMesh& r)
         {
             // 65537 vertices are one more than the 65536 that 16-bit indices can address. Bit
             // size 0 lets the empty data pass the length check, so the count itself must be
             // refused.
             r.vertices.numItems = 3 * 65537;
             r.vertices.bitSize = 0;
             r.vertices.data.clear();
         }},
        {"an index count beyond any mesh",
         [](CompressedMesh& r)
         {
             r.triangles.numItems = (1u << 24) + 1;
             r.triangles.bitSize = 0;
             r.triangles.data.clear();
         }},
        {"more than four bones a vertex",
         [](CompressedMesh& r)
         {
             // Four bones for each of 3 vertices allow 12. The data is enlarged so that 13 items
             // fit and the length is not what fails.
             r.boneIndices.numItems = 13;
             r.boneIndices.data.resize(8);
         }},
    };
    // Four vertices against the record's three, and no skin, so even a partly applied decode would
    // show.
    Mesh* target = MakeTriangleMesh(4);
    for (const Row& row : rows)
    {
        // A fresh copy for each row, so that only one thing is wrong at a time.
        CompressedMesh spoiled = good;
        row.spoil(spoiled);
        ConsoleCapture console;
        EXPECT_FALSE(spoiled.Decompress(*target)) << row.fault;
        EXPECT_TRUE(console.Contains("Corrupt compressed mesh")) << row.fault;
        EXPECT_EQ(target->GetVertexCount(), 4u) << row.fault;
        EXPECT_EQ(Triangles(*target), (std::vector<uint32_t>{0, 1, 2}));
        EXPECT_TRUE(target->GetSharedMeshData().m_Skin.empty());
    }
    // The unspoiled record still decodes into the same target, so the refusals came from the edits
    // and left the mesh usable.
    EXPECT_TRUE(good.Decompress(*target));
    EXPECT_EQ(target->GetVertexCount(), 3u);
}
