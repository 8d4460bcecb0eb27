/*
 * Checks the calls that change a mesh's vertex data and what they leave behind: channels, bounds,
 * indices, change counts and console messages. Most tests start from a small mesh whose vertex i
 * lies at (i, 0, 0), edit it, and read the channels back through the extract calls or through a
 * pointer and stride. A refused edit has to leave the mesh as it was and report why, so those
 * tests look at both the console and the mesh. The vertex count ties the calls together: channel
 * data must match it, and stored indices must stay below it.
 */
#include "Runtime/meshes/tests/MeshTestFixture.h"
#include "Runtime/testsupport/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// These masks are combined with | and compared with the whole of GetAvailableChannels, so a
// channel that appears unasked fails a test just as a lost one does.
constexpr uint32_t kEditedPosition = ChannelBit(kShaderChannelVertex);
constexpr uint32_t kEditedNormal = ChannelBit(kShaderChannelNormal);
constexpr uint32_t kEditedColor = ChannelBit(kShaderChannelColor);
constexpr uint32_t kEditedUV0 = ChannelBit(kShaderChannelTexCoord0);

const char* const kTooLarge = "Mesh.vertices is too large. A mesh may not have more than 65000 vertices.";
const char* const kTooSmall =
    "Mesh.vertices is too small. The supplied vertex array has less vertices than are "
    "referenced by the triangles array.";

// Gives the full message for one array name: "uv2" yields "Mesh.uv2 is out of bounds." followed by
// the sentence about the size.
std::string Mismatch(const char* word)
{
    return std::string("Mesh.") + word +
           " is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.";
}

using MeshEditingTest = MeshTest;
} // namespace

TEST_F(MeshEditingTest, VertexCountsUpTo65535AreAcceptedAndMoreChangeNothing)
{
    Mesh* mesh = MakeMesh(3);
    // One element more than the largest accepted count, so the same array serves both the accepted
    // and the refused call. Vertex 65534 is then the highest a 16-bit index has to reach.
    std::vector<Vector3f> positions(65536, Vector3f(1, 2, 3));
    mesh->SetVertices(positions.data(), 65535);
    EXPECT_EQ(mesh->GetVertexCount(), 65535u);
    {
        ConsoleCapture console;
        mesh->SetVertices(positions.data(), 65536);
        EXPECT_TRUE(console.Contains(kTooLarge));
    }
    EXPECT_EQ(mesh->GetVertexCount(), 65535u);
}

TEST_F(MeshEditingTest, ShrinkingBelowAnIndexInUseIsRefused)
{
    Mesh* mesh = MakeMesh(4);
    // Index 3 is in use, so the mesh needs at least four vertices and an array of three must be
    // refused.
    const uint32_t triangle[3] = {0, 1, 3};
    ASSERT_TRUE(mesh->SetTriangles(0, triangle, 3, kPrimitiveTriangles));
    const Vector3f three[3] = {};
    {
        ConsoleCapture console;
        mesh->SetVertices(three, 3);
        EXPECT_TRUE(console.Contains(kTooSmall));
    }
    EXPECT_EQ(mesh->GetVertexCount(), 4u);
    std::vector<Vector3f> positions(4);
    mesh->ExtractVertexArray(positions.data());
    // The old position of the last vertex is still there, so the refusal came before anything was
    // overwritten.
    EXPECT_EQ(positions[3], Vector3f(3, 0, 0));
}

TEST_F(MeshEditingTest, GrowingAColouredMeshGivesNewVerticesWhiteAndZeros)
{
    Mesh* mesh = MakeMesh(4);
    const ColorRGBA32 red[4] = {{255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}};
    const Vector3f up[4] = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    // Two floats for each of the four vertices.
    const float uvs[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    mesh->SetColors32(red, 4);
    mesh->SetNormals(up, 4);
    mesh->SetUv(0, uvs, 4, 2);
    // The new positions are given for all six vertices; the other channels have data for four, and
    // the mesh must fill in the rest itself.
    const std::vector<Vector3f> six(6, Vector3f(1, 1, 1));
    mesh->SetVertices(six.data(), 6);
    ASSERT_EQ(mesh->GetVertexCount(), 6u);
    EXPECT_EQ(mesh->GetAvailableChannels(), kEditedPosition | kEditedNormal | kEditedColor | kEditedUV0);

    std::vector<ColorRGBA32> colors(6);
    mesh->ExtractColorArray(colors.data());
    std::vector<float> readUVs(12);
    mesh->ExtractUvArray(0, 2, readUVs.data());
    // Read as bytes because the stride counts bytes and may exceed the size of one normal when
    // channels share a stream. The pointer has to be taken after SetVertices, which lays out the
    // data for the new count.
    const auto normals = mesh->GetChannelBegin<const uint8_t>(kShaderChannelNormal, kChannelFormatFloat, 3);
    for (uint32_t vertex = 0; vertex < 6; ++vertex)
    {
        // Vertices 0 to 3 keep their old values; 4 and 5 are new and get white as colour and zeros
        // as uv and normal.
        const bool added = vertex >= 4;
        const ColorRGBA32& color = colors[vertex];
        // Widened to int so that a failure prints the components as numbers instead of characters.
        EXPECT_EQ(std::vector<int>({color.r, color.g, color.b, color.a}),
                  added ? std::vector<int>({255, 255, 255, 255}) : std::vector<int>({255, 0, 0, 255}));
        EXPECT_EQ(readUVs[2 * vertex], added ? 0.0f : 1.0f);
        const auto* normal = reinterpret_cast<const Vector3f*>(normals.pointer + vertex * normals.stride);
        EXPECT_EQ(*normal, added ? Vector3f() : Vector3f(0, 1, 0)) << vertex;
    }
}

TEST_F(MeshEditingTest, BoundsAreRecomputedOnlyWhenTheCountChanges)
{
    Mesh* mesh = MakeMesh(3);
    // The three vertices lie at x 0, 1 and 2, which gives centre 1 and extent 1.
    EXPECT_EQ(mesh->GetLocalAABB().m_Center, Vector3f(1, 0, 0));
    EXPECT_EQ(mesh->GetLocalAABB().m_Extent, Vector3f(1, 0, 0));
    const Vector3f far[3] = {{10, 0, 0}, {20, 0, 0}, {30, 0, 0}};
    // Three vertices replace three, so the bounds go stale here and stay so until
    // RecalculateBounds, which finds x from 10 to 30 and centre 20.
    mesh->SetVertices(far, 3);
    EXPECT_EQ(mesh->GetLocalAABB().m_Center, Vector3f(1, 0, 0)) << "the same count keeps the bounds";
    mesh->RecalculateBounds();
    EXPECT_EQ(mesh->GetLocalAABB().m_Center, Vector3f(20, 0, 0));

    // Blend-shape positions widen the box.
    mesh->GetBlendShapeData().vertices.push_back({Vector3f(0, 4, 0), Vector3f(), Vector3f(), 2});
    // The shape's (0, 4, 0) is an offset added to a vertex, not a point. The box runs from 10 to
    // 30 in x and from 0 to 4 in y, so its extent is (10, 2, 0); a point at x 0 would have made
    // the x extent 15.
    mesh->RecalculateBounds();
    EXPECT_EQ(mesh->GetLocalAABB().m_Extent, Vector3f(10, 2, 0));
}

TEST_F(MeshEditingTest, ChannelSettersRefuseACountOtherThanTheVertexCount)
{
    Mesh* mesh = MakeMesh(4);
    const Vector3f up[4] = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    // Valid normals are set first, so that the refused call in the table has something it could
    // damage.
    mesh->SetNormals(up, 4);
    // Enough for four vertices of four components, the widest uv accepted below.
    const float values[16] = {};
    const Vector4f tangents[3] = {};
    const ColorRGBA colors[3] = {};
    struct Row
    {
        const char* word;
        std::function<void()> set;
    };
    // The second uv set is reported as "uv2", but the third and fourth go by plain "uv" like the
    // first.
    const Row rows[] = {
        {"normals", [&] { mesh->SetNormals(up, 3); }},
        {"tangents", [&] { mesh->SetTangents(tangents, 3); }},
        {"colors", [&] { mesh->SetColors(colors, 3); }},
        {"uv", [&] { mesh->SetUv(0, values, 3, 2); }},
        {"uv2", [&] { mesh->SetUv(1, values, 3, 2); }},
        {"uv", [&] { mesh->SetUv(2, values, 3, 2); }},
        {"uv", [&] { mesh->SetUv(3, values, 3, 2); }},
    };
    for (const Row& row : rows)
    {
        // A capture for each row, so the count of one text belongs to that row's call alone.
        ConsoleCapture console;
        row.set();
        EXPECT_EQ(console.Texts().size(), 1u);
        EXPECT_TRUE(console.Contains(Mismatch(row.word))) << row.word;
    }
    EXPECT_EQ(mesh->GetAvailableChannels(), kEditedPosition | kEditedNormal) << "nothing was added";
    const auto normals = mesh->GetChannelBegin<const uint8_t>(kShaderChannelNormal, kChannelFormatFloat, 3);
    // Reads the last of the four normals, the one a call with three would have cut off.
    EXPECT_EQ(*reinterpret_cast<const Vector3f*>(normals.pointer + 3 * normals.stride), Vector3f(0, 1, 0));

    // An index above 3 or a dimension outside 1..4 does nothing and says nothing.
    mesh->SetUv(4, values, 4, 2);
    mesh->SetUv(0, values, 4, 0);
    mesh->SetUv(0, values, 4, 5);
    EXPECT_EQ(mesh->GetAvailableChannels(), kEditedPosition | kEditedNormal);
    // The channel stores the dimension the caller gave, so uv sets of one mesh can differ in
    // width.
    mesh->SetUv(2, values, 4, 3);
    EXPECT_EQ(mesh->GetSharedMeshData().m_VertexData.GetChannel(kShaderChannelTexCoord2).dimension, 3);
    // A count of 0 is not treated as a mismatch with the four vertices: it drops the channel and
    // its bit.
    mesh->SetNormals(nullptr, 0);
    EXPECT_EQ(mesh->GetAvailableChannels(), kEditedPosition | ChannelBit(kShaderChannelTexCoord2))
        << "empty input removes";

    ConsoleCapture console;
    const BoneInfluence influences[3] = {};
    // Bone weights follow the same count rule, but this setter also tells the caller through its
    // result.
    EXPECT_FALSE(mesh->SetBoneWeights(influences, 3));
    EXPECT_TRUE(console.Contains(Mismatch("boneWeights")));
}

TEST_F(MeshEditingTest, UnreadableHalfFloatChannelsBecomeFloats)
{
    Mesh* mesh = Produce<Mesh>();
    // The format is declared while the mesh has no vertices; SetVertices then gives the channel
    // storage in that format.
    mesh->SetChannelFormat(kShaderChannelNormal, kChannelFormatFloat16, 4);
    const Vector3f positions[2] = {};
    mesh->SetVertices(positions, 2);
    auto halves = mesh->GetChannelBegin<uint16_t>(kShaderChannelNormal, kChannelFormatFloat16, 4);
    ASSERT_NE(halves.pointer, nullptr);
    // In half-float layout 0x3C00 has exponent 15 less the bias of 15, so it is 1; 0xC000 has the
    // sign bit and exponent 16, so it is -2.
    const uint16_t one = 0x3C00, minusTwo = 0xC000;
    // Fills x, y and w of vertex 0. Element 2, the z component, is left alone and reads back as 0,
    // and w is lost in the conversion to three components.
    halves.pointer[0] = one;
    halves.pointer[1] = minusTwo;
    halves.pointer[3] = one;

    // While the device claims support, the conversion leaves the channel as it is; the second
    // call, with the flag cleared, does the work.
    GetGfxCaps().hasHalfFloatVertex = true;
    mesh->ConvertUnsupportedVertexFormats();
    EXPECT_EQ(mesh->GetSharedMeshData().m_VertexData.GetChannel(kShaderChannelNormal).format,
              kChannelFormatFloat16);
    GetGfxCaps().hasHalfFloatVertex = false;
    mesh->ConvertUnsupportedVertexFormats();
    const ChannelInfo normal = mesh->GetSharedMeshData().m_VertexData.GetChannel(kShaderChannelNormal);
    EXPECT_EQ(normal.format, kChannelFormatFloat);
    EXPECT_EQ(normal.dimension, 3) << "a converted normal has three components";
    // The data has moved to a new layout, so the earlier pointer to halves must not be used any
    // more and the channel is looked up again.
    const auto floats = mesh->GetChannelBegin<const Vector3f>(kShaderChannelNormal, kChannelFormatFloat, 3);
    EXPECT_EQ(floats.pointer[0], Vector3f(1, -2, 0));
}

TEST_F(MeshEditingTest, NormalsAreRecalculatedFromTheTriangles)
{
    Mesh* mesh = Produce<Mesh>();
    // The first three points lie in the plane z = 0, and (1, 0, 0) x (0, 1, 0) gives the normal
    // (0, 0, 1). The fourth belongs to no triangle and ends with a zero normal.
    const Vector3f positions[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}};
    mesh->SetVertices(positions, 4);
    const uint32_t triangle[3] = {0, 1, 2};
    ASSERT_TRUE(mesh->SetTriangles(0, triangle, 3, kPrimitiveTriangles));
    mesh->RecalculateNormals();
    std::vector<Vector3f> normals(4);
    const auto view = mesh->GetChannelBegin<const uint8_t>(kShaderChannelNormal, kChannelFormatFloat, 3);
    ASSERT_NE(view.pointer, nullptr);
    for (uint32_t vertex = 0; vertex < 4; ++vertex)
        normals[vertex] = *reinterpret_cast<const Vector3f*>(view.pointer + vertex * view.stride);
    EXPECT_EQ(normals, (std::vector<Vector3f>{{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 0}}));
}

TEST_F(MeshEditingTest, ClearKeepsOrDropsTheLayout)
{
    for (const bool keepLayout : {true, false})
    {
        Mesh* mesh = MakeMesh(3);
        const Vector3f up[3] = {};
        mesh->SetNormals(up, 3);
        const uint32_t triangle[3] = {0, 1, 2};
        mesh->SetTriangles(0, triangle, 3, kPrimitiveTriangles);
        // A second sub-mesh shows that Clear goes back to one empty sub-mesh and does not just
        // empty the ones there are.
        mesh->SetSubMeshCount(2, false);
        mesh->Clear(keepLayout);
        EXPECT_EQ(mesh->GetVertexCount(), 0u);
        EXPECT_EQ(mesh->GetSubMeshCount(), 1u);
        EXPECT_EQ(mesh->GetSubMesh(0).indexCount, 0u);
        EXPECT_TRUE(mesh->GetSharedMeshData().m_IndexBuffer.empty());
        // With the layout kept, the position and normal channels still count as available although
        // there are no vertices.
        EXPECT_EQ(mesh->GetAvailableChannels(), keepLayout ? kEditedPosition | kEditedNormal : 0u)
            << keepLayout;
    }
}

TEST_F(MeshEditingTest, ACopyIsTransformedPointsNormalsAndTangents)
{
    Mesh* source = MakeMesh(2);
    const Vector3f normals[2] = {{1, 0, 0}, {0, 1, 0}};
    const Vector4f tangents[2] = {{1, 0, 0, -1}, {0, 0, 1, 1}};
    source->SetNormals(normals, 2);
    source->SetTangents(tangents, 2);
    // The mesh has two vertices but a triangle list needs a multiple of three indices, so index 1
    // is repeated. The copy keeps this degenerate triangle.
    const uint32_t indices[3] = {0, 1, 1};
    source->SetTriangles(0, indices, 3, kPrimitiveTriangles);

    Matrix4x4f matrix;
    matrix.SetIdentity();
    // Doubles x and then moves it by 10, so the points at x 0 and 1 land at 10 and 12.
    matrix.Get(0, 0) = 2.0f;
    matrix.Get(0, 3) = 10.0f;
    Mesh* copy = Produce<Mesh>();
    copy->CopyTransformed(*source, matrix);
    ASSERT_EQ(copy->GetVertexCount(), 2u);
    std::vector<Vector3f> positions(2);
    copy->ExtractVertexArray(positions.data());
    EXPECT_EQ(positions, (std::vector<Vector3f>{{10, 0, 0}, {12, 0, 0}}));
    const auto readNormals =
        copy->GetChannelBegin<const uint8_t>(kShaderChannelNormal, kChannelFormatFloat, 3);
    EXPECT_EQ(*reinterpret_cast<const Vector3f*>(readNormals.pointer), Vector3f(1, 0, 0)) << "renormalised";
    const auto readTangents =
        copy->GetChannelBegin<const uint8_t>(kShaderChannelTangent, kChannelFormatFloat, 4);
    // The direction (1, 0, 0) is stretched to length 2 and brought back to 1, and the move does
    // not touch it. The sign in w passes through unchanged.
    const auto* tangent = reinterpret_cast<const Vector4f*>(readTangents.pointer);
    EXPECT_EQ(tangent->x, 1.0f);
    EXPECT_EQ(tangent->w, -1.0f);
    EXPECT_EQ(Triangles(*copy), (std::vector<uint32_t>{0, 1, 1}));
    // The centre stays at (0.5, 0, 0) while the points lie between x 10 and 12, so code that needs
    // a fitting box has to call RecalculateBounds on the copy.
    EXPECT_EQ(copy->GetLocalAABB().m_Center, source->GetLocalAABB().m_Center)
        << "the bounds are copied unchanged";
}

TEST_F(MeshEditingTest, EachEditCountsItsPartOnceInOrderAndARefusedOneCountsNothing)
{
    Mesh* mesh = MakeMesh(3);
    // A reference, so each later read sees the mesh's current counters.
    const MeshChanges& changes = mesh->GetChanges();
    const float uvs[6] = {};
    const ColorRGBA colors[3] = {};
    const uint32_t triangle[3] = {0, 1, 2};
    const BoneInfluence influences[3] = {};
    Matrix4x4f pose;
    pose.SetIdentity();
    struct Row
    {
        MeshChangePart part;
        std::function<void()> edit;
    };
    // The order matters. Clear leaves no vertices, and SetVertices brings back three, without
    // which the setters taking three elements would be refused. The triangle has to be in place
    // before the normals are computed from it.
    const Row rows[] = {
        {kMeshChangeClear, [&] { mesh->Clear(true); }},
        {MeshChangePart(kShaderChannelVertex), [&] { mesh->SetVertices(nullptr, 3); }},
        {kMeshChangeBindposes, [&] { mesh->SetBindposes(&pose, 1); }},
        {kMeshChangeBoneWeights, [&] { mesh->SetBoneWeights(influences, 3); }},
        {MeshChangePart(kShaderChannelTexCoord0), [&] { mesh->SetUv(0, uvs, 3, 2); }},
        {MeshChangePart(kShaderChannelColor), [&] { mesh->SetColors(colors, 3); }},
        {kMeshChangeIndices, [&] { mesh->SetTriangles(0, triangle, 3, kPrimitiveTriangles); }},
        {MeshChangePart(kShaderChannelNormal), [&] { mesh->RecalculateNormals(); }},
        {kMeshChangeBounds, [&] { mesh->RecalculateBounds(); }},
    };
    uint32_t previous = 0;
    for (const Row& row : rows)
    {
        const uint32_t count = changes.GetCount(row.part);
        // The part's own count must rise by exactly one, so an edit built from several steps may
        // not count twice. The latest stamp must also exceed that of the row before, which holds
        // only if the parts share one rising sequence.
        row.edit();
        EXPECT_EQ(changes.GetCount(row.part), count + 1) << "part " << row.part;
        EXPECT_GT(changes.GetLatest(row.part), previous) << "part " << row.part;
        previous = changes.GetLatest(row.part);
    }

    ConsoleCapture console;
    // A copy, unlike the reference above: it keeps the stamps from before the refused edits for
    // the comparison at the end.
    const MeshChanges edited = changes;
    mesh->SetColors(colors, 2);
    EXPECT_FALSE(mesh->SetBoneWeights(influences, 2));
    // Index 7 is out of range for three vertices. With the two arrays of the wrong length this
    // makes three refusals and three messages.
    const uint32_t outOfRange[3] = {0, 1, 7};
    EXPECT_FALSE(mesh->SetTriangles(0, outOfRange, 3, kPrimitiveTriangles));
    EXPECT_EQ(console.Texts().size(), 3u);
    for (int32_t part = 0; part < kMeshChangePartCount; ++part)
        EXPECT_EQ(changes.GetLatest(MeshChangePart(part)), edited.GetLatest(MeshChangePart(part)))
            << "part " << part;
}
