/*
 * Pins down the serialized form of a mesh byte by byte and field by field, then reads it back in
 * several ways. Helpers build the expected type tree as text lines and the expected bytes as a
 * stream; fixed offsets into those bytes let tests cut, join and patch stored meshes. Read runs a
 * plain or swapped transfer over bytes, while ReadGuided follows a stored tree, which older
 * layouts need. The patched bytes show that bad geometry is reported and dropped while the fields
 * after it are still read. The offsets hold for one sub-mesh, no blend shapes and no bind poses,
 * and shift with the name's length.
 */
#include "Runtime/meshes/compression/CompressedMesh.h"
#include "Runtime/meshes/tests/MeshPhysicsModuleDouble.h"
#include "Runtime/meshes/tests/MeshTestFixture.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

// A node's line followed by its children's lines one level deeper.
Lines Node(const std::string& line, const std::vector<Lines>& children = {})
{
    // Children arrive as finished blocks, so a grandchild that already has two spaces gets two
    // more and depth builds up from the inside out.
    Lines lines = {line};
    for (const Lines& child : children)
        for (const std::string& childLine : child)
            lines.push_back("  " + childLine);
    return lines;
}

Lines Vector3(const std::string& name)
{
    // 12 bytes are three floats of 4.
    return Node(name + " Vector3f 0x200001 12",
                {{"x float 0x200001 4"}, {"y float 0x200001 4"}, {"z float 0x200001 4"}});
}

Lines Box(const std::string& name)
{
    // 24 bytes are two vectors of 12.
    return Node(name + " AABB 0x1 24", {Vector3("m_Center"), Vector3("m_Extent")});
}

// A "vector" of the element; the flags of the vector and its "Array" (they differ when something inside is
// aligned).
Lines Vector(const std::string& name, const Lines& element, const char* vectorFlags = "0x1",
             const char* arrayFlags = "0x1")
{
    // A size of -1 marks a node without a fixed byte size, as an array's length varies. Under the
    // array come the count and one sample element.
    return Node(name + " vector " + vectorFlags + " -1",
                {Node(std::string("Array Array ") + arrayFlags + " -1", {{"size int 0x1 4"}, element})});
}

Lines ByteVector(const std::string& name)
{
    // In the flags, 0x4000 marks a node that is aligned after itself and 0x8000 one that has such
    // a node inside. Byte arrays need the alignment because their length need not be a multiple of
    // four.
    return Vector(name, {"data UInt8 0x1 1"}, "0x8001", "0x4001");
}

Lines PackedBits(const std::string& name, bool floats)
{
    // The order of the fields is the order of the bytes: item count, range and start for floats,
    // data, bit size.
    std::vector<Lines> fields = {{"m_NumItems unsigned int 0x1 4"}};
    // Integer vectors have no range and start, which makes an empty one 8 bytes shorter.
    if (floats)
        fields.insert(fields.end(), {{"m_Range float 0x1 4"}, {"m_Start float 0x1 4"}});
    // The single byte of the bit size is aligned, so the next field starts at a multiple of four.
    fields.insert(fields.end(), {ByteVector("m_Data"), {"m_BitSize UInt8 0x4001 1"}});
    return Node(name + " PackedBitVector 0x8001 -1", fields);
}

Lines TheTable()
{
    // 64 bytes are sixteen floats, listed here by their element names.
    Lines matrix = {"data Matrix4x4f 0x1 64"};
    for (const char* element : {"e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13", "e20", "e21", "e22",
                                "e23", "e30", "e31", "e32", "e33"})
        matrix.push_back(std::string("  ") + element + " float 0x1 4");
    // 32 bytes are four float weights and four int bone indices. The skin offsets further down
    // count on this size.
    Lines influence = {"data BoneInfluence 0x1 32"};
    for (const char* field : {"weight[0] float", "weight[1] float", "weight[2] float", "weight[3] float",
                              "boneIndex[0] int", "boneIndex[1] int", "boneIndex[2] int", "boneIndex[3] int"})
        influence.push_back(std::string("  ") + field + " 0x1 4");
    // The fields in stored order. Fixed sizes add up from the children: a sub-mesh is 5 * 4 + 24 =
    // 44, a blend-shape vertex 3 * 12 + 4 = 40. A blend shape says 10, the sum 4 + 4 + 1 + 1,
    // although alignment makes it take 12 in the stream.
    const std::vector<Lines> parts = {
        Node("m_Name string 0x8001 -1", {{"Array Array 0x4001 -1", "  size int 0x1 4", "  data char 0x1 1"}}),
        Vector("m_SubMeshes", Node("data SubMesh v2 0x1 44", {{"firstByte unsigned int 0x1 4"},
                                                              {"indexCount unsigned int 0x1 4"},
                                                              {"topology int 0x1 4"},
                                                              {"firstVertex unsigned int 0x1 4"},
                                                              {"vertexCount unsigned int 0x1 4"},
                                                              Box("localAABB")})),
        Node("m_Shapes BlendShapeData 0x8001 -1",
             {Vector("vertices", Node("data BlendShapeVertex 0x1 40", {Vector3("vertex"),
                                                                       Vector3("normal"),
                                                                       Vector3("tangent"),
                                                                       {"index unsigned int 0x1 4"}})),
              Vector("shapes",
                     Node("data MeshBlendShape 0x8001 10", {{"firstVertex unsigned int 0x1 4"},
                                                            {"vertexCount unsigned int 0x1 4"},
                                                            {"hasNormals bool 0x1 1"},
                                                            {"hasTangents bool 0x4001 1"}}),
                     "0x8001", "0x8001"),
              Vector("channels",
                     Node("data MeshBlendShapeChannel 0x8001 -1",
                          {Node("name string 0x8001 -1",
                                {{"Array Array 0x4001 -1", "  size int 0x1 4", "  data char 0x1 1"}}),
                           {"nameHash unsigned int 0x1 4"},
                           {"frameIndex int 0x1 4"},
                           {"frameCount int 0x1 4"}}),
                     "0x8001", "0x8001"),
              Vector("fullWeights", {"data float 0x1 4"})}),
        Vector("m_BindPose", matrix),
        Vector("m_BoneNameHashes", {"data unsigned int 0x1 4"}),
        {"m_RootBoneNameHash unsigned int 0x1 4"},
        {"m_MeshCompression UInt8 0x1 1"},
        {"m_IsReadable bool 0x1 1"},
        {"m_KeepVertices bool 0x1 1"},
        {"m_KeepIndices bool 0x4001 1"},
        ByteVector("m_IndexBuffer"),
        Vector("m_Skin", influence),
        Node("m_VertexData VertexData 0xC001 -1",
             {{"m_CurrentChannels unsigned int 0x1 4"},
              {"m_VertexCount unsigned int 0x1 4"},
              Vector("m_Channels", Node("data ChannelInfo 0x1 4", {{"stream UInt8 0x1 1"},
                                                                   {"offset UInt8 0x1 1"},
                                                                   {"format UInt8 0x1 1"},
                                                                   {"dimension UInt8 0x1 1"}})),
              {"m_DataSize TypelessData 0x4001 -1", "  size int 0x1 4", "  data UInt8 0x1 1"}}),
        Node("m_CompressedMesh CompressedMesh 0x8001 -1", {PackedBits("m_Vertices", true),
                                                           PackedBits("m_UV", true),
                                                           PackedBits("m_Normals", true),
                                                           PackedBits("m_Tangents", true),
                                                           PackedBits("m_Weights", false),
                                                           PackedBits("m_NormalSigns", false),
                                                           PackedBits("m_TangentSigns", false),
                                                           PackedBits("m_FloatColors", true),
                                                           PackedBits("m_BoneIndices", false),
                                                           PackedBits("m_Triangles", false),
                                                           {"m_UVInfo unsigned int 0x1 4"}}),
        Box("m_LocalAABB"),
        {"m_MeshUsageFlags int 0x1 4"},
        ByteVector("m_BakedConvexCollisionMesh"),
        ByteVector("m_BakedTriangleCollisionMesh"),
    };
    // The root carries the version and 0x8000, as aligned fields lie below it.
    Lines table = {"Base Mesh v8 0x8000 -1"};
    for (const Lines& part : parts)
        for (const std::string& line : part)
            table.push_back("  " + line);
    return table;
}

// The stored geometry of a mesh without any: index buffer, skin and vertex data all empty (56 bytes).
StreamBytes& AddEmptyGeometry(StreamBytes& bytes)
{
    // Index buffer count and skin count, both zero.
    bytes.Add<int32_t>(0).Add<int32_t>(0);
    // Channel mask and vertex count are zero, but the eight channel records are stored even for a
    // mesh without vertices.
    bytes.Add<uint32_t>(0).Add<uint32_t>(0).Add<int32_t>(8);
    // One record is four bytes (stream, offset, format, dimension), written here as one zero word.
    for (int record = 0; record < 8; ++record)
        bytes.Add<uint32_t>(0);
    // The byte count of the vertex block.
    return bytes.Add<int32_t>(0);
}

Bytes EmptyCompressedRecord()
{
    // Written by the record's own transfer, so tests can compare it with the slice of a whole
    // mesh.
    CompressedMesh empty;
    return WriteToBytes(empty);
}

// A mesh's bytes stand before its index buffer: an empty name, one sub-mesh, no blend shapes, bind poses or
// bone hashes (84 bytes); an empty geometry takes 56, an empty compressed record 164, the tail after it 36.
constexpr size_t kPrefixBytes = 84;
// Two counts (8), channel mask, vertex count and record count (12), eight records (32) and the
// data size (4).
constexpr size_t kEmptyGeometryBytes = 56;
// Five float vectors of 20 bytes, five integer vectors of 12 and the 4 bytes of m_UVInfo: 100 + 60
// + 4.
constexpr size_t kEmptyCompressedBytes = 164;
// The local box (24), the usage flags (4) and the counts of two empty collision arrays (8).
constexpr size_t kTailBytes = 36;

// The range is half open, from first up to but not including last; both must lie within the bytes.
Bytes Slice(const Bytes& bytes, size_t first, size_t last)
{
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(first),
                 bytes.begin() + static_cast<std::ptrdiff_t>(last));
}

Bytes Joined(const Bytes& head, const Bytes& tail)
{
    Bytes joined = head;
    joined.insert(joined.end(), tail.begin(), tail.end());
    return joined;
}

// Overwrites in place in the machine's byte order and does not grow the bytes, so position +
// sizeof(T) must not pass their end.
template <typename T> void Put(Bytes& bytes, size_t position, T value)
{
    std::memcpy(bytes.data() + position, &value, sizeof(T));
}

// The value with its bytes in the other order.
float Reversed(float value)
{
    // The bits travel through an integer because a cast would convert the value. 1.0f, 0x3F800000,
    // becomes 0x0000803F: a pattern to store, not a number to calculate with. Zero stays zero.
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    bits = __builtin_bswap32(bits);
    std::memcpy(&value, &bits, 4);
    return value;
}

// Notes the baked bytes a mesh hands to physics and answers with a made-up handle, so a test sees
// both what was passed and that the mesh kept a result. Cooking from a mesh gives nothing.
class RecordingPhysics final : public MeshPhysicsModuleDouble
{
public:
    PhysicsCollisionMesh* CreateMeshFromBakedData(bool convex, const void* bytes, size_t byteCount) override
    {
        const auto* first = static_cast<const uint8_t*>(bytes);
        // Copies the bytes, as the caller's memory need not outlive the call.
        baked.push_back({convex, Bytes(first, first + byteCount)});
        // The number of entries so far serves as the handle: 1, then 2. It is non-null but points
        // at nothing, which works because the release calls below do not touch it.
        return reinterpret_cast<PhysicsCollisionMesh*>(baked.size());
    }
    PhysicsCollisionMesh* CreateMeshFromMesh(Mesh&, bool, const Matrix4x4f&, uint32_t) override
    {
        return nullptr;
    }
    void ReleaseTriangleMesh(PhysicsCollisionMesh*) override {}
    void ReleaseConvexMesh(PhysicsCollisionMesh*) override {}
    void SetClothSkinnedVertices(PhysicsCloth&, const void*, const void*, const void*, int32_t, int32_t,
                                 bool) override
    {
    }
    AABB GetClothWorldBounds(const PhysicsCloth&) override { return AABB(); }

    // The convex flag and the bytes, in the order of the calls.
    std::vector<std::pair<bool, Bytes>> baked;
};

class MeshTransferTest : public MeshTest
{
protected:
    // Four vertices of position, normal, texture coordinate and colour, two triangles, a skin, two bind
    // poses and one blend-shape channel. With reversed, every float of the vertex block and every index
    // holds its bytes in the other order, so that the byte-swapped form of the mesh's stored bytes is the
    // big-endian form of the plain quad.
    Mesh* MakeQuad(bool reversed)
    {
        // Applied to the floats of the vertex block alone. That block and the index buffer are
        // stored as bytes, which a swap of the stored scalars leaves as they are, so they have to
        // be reversed beforehand.
        auto f = [reversed](float value) { return reversed ? Reversed(value) : value; };
        Mesh* mesh = Produce<Mesh>();
        mesh->SetName("quad");
        const Vector3f positions[4] = {Vector3f(f(0), f(0), f(0)), Vector3f(f(1), f(0), f(0)),
                                       Vector3f(f(1), f(1), f(0)), Vector3f(f(0), f(1), f(0.5f))};
        const Vector3f normals[4] = {Vector3f(f(0), f(0), f(1)), Vector3f(f(0), f(0), f(-1)),
                                     Vector3f(f(0), f(1), f(0)), Vector3f(f(1), f(0), f(0))};
        const float uvs[8] = {f(0), f(0), f(1), f(0), f(1), f(1), f(0), f(0.25f)};
        // Colours are single bytes and have no byte order, so they are the same in both quads.
        const ColorRGBA32 colors[4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
        mesh->SetVertices(positions, 4);
        mesh->SetNormals(normals, 4);
        mesh->SetUv(0, uvs, 4, 2);
        mesh->SetColors32(colors, 4);
        const uint32_t triangles[6] = {0, 1, 2, 0, 2, 3};
        EXPECT_TRUE(mesh->SetTriangles(0, triangles, 6, kPrimitiveTriangles));
        // Comes after SetTriangles, which needs the plain indices: reversed, index 1 would be 256
        // and lie beyond the four vertices.
        if (reversed)
            mesh->SwapIndexBytes();
        // Skin, poses and blend shapes are stored as typed scalars, which the byte swap of the
        // stored form handles, so they stay plain in both quads.
        const BoneInfluence skin[4] = {{{1, 0, 0, 0}, {0, 0, 0, 0}},
                                       {{0.5f, 0.5f, 0, 0}, {0, 1, 0, 0}},
                                       {{0.25f, 0.25f, 0.25f, 0.25f}, {1, 0, 1, 0}},
                                       {{1, 0, 0, 0}, {1, 0, 0, 0}}};
        EXPECT_TRUE(mesh->SetBoneWeights(skin, 4));
        Matrix4x4f poses[2];
        poses[0].SetIdentity();
        poses[1].SetIdentity();
        // A single value off the identity, so that the two poses can be told apart after a read.
        poses[1].Get(0, 3) = 2.0f;
        mesh->SetBindposes(poses, 2);
        BlendShapeData& shapes = mesh->GetBlendShapeData();
        // One delta for vertex 3; the frame below refers to it as first vertex 0, count 1, with
        // normals and without tangents.
        shapes.vertices.push_back({Vector3f(0, 0, 1), Vector3f(0, 1, 0), Vector3f(1, 0, 0), 3});
        shapes.shapes.push_back({0, 1, true, false});
        MeshBlendShapeChannel channel;
        channel.name.Set("smile", kMemString);
        // The hash is stored as given, and ExpectRead looks the channel up by this 77.
        channel.nameHash = 77;
        channel.frameCount = 1;
        shapes.channels.push_back(channel);
        shapes.fullWeights.push_back(100.0f);
        return mesh;
    }

    // The read mesh holds the expected one's geometry and the written one's stored values.
    static void ExpectRead(const Mesh& read, const Mesh& expected, const Mesh& written, const char* kind)
    {
        // Names the read kind in a failure, as several reads share these checks.
        SCOPED_TRACE(kind);
        const SharedMeshData& got = read.GetSharedMeshData();
        const SharedMeshData& want = expected.GetSharedMeshData();
        EXPECT_STREQ(read.GetName(), "quad");
        EXPECT_EQ(got.m_VertexData.GetCurrentChannels(), want.m_VertexData.GetCurrentChannels());
        EXPECT_EQ(got.m_VertexData.GetChannels(), want.m_VertexData.GetChannels());
        // Stops here on a size mismatch, since the memcmp below would otherwise run past the
        // shorter block.
        ASSERT_EQ(got.m_VertexData.GetDataSize(), want.m_VertexData.GetDataSize());
        EXPECT_EQ(0, std::memcmp(got.m_VertexData.GetData(), want.m_VertexData.GetData(),
                                 want.m_VertexData.GetDataSize()));
        EXPECT_EQ(Bytes(got.m_IndexBuffer.begin(), got.m_IndexBuffer.end()),
                  Bytes(want.m_IndexBuffer.begin(), want.m_IndexBuffer.end()));
        ASSERT_EQ(got.m_Skin.size(), 4u);
        EXPECT_EQ(0, std::memcmp(got.m_Skin.data(), want.m_Skin.data(), 4 * sizeof(BoneInfluence)));
        ASSERT_EQ(got.m_BindPose.size(), 2u);
        EXPECT_EQ(got.m_BindPose[1].Get(0, 3), 2.0f);
        ASSERT_EQ(got.m_SubMeshes.size(), 1u);
        // Sub-mesh and local box are compared with the written mesh: in the reversed quad they
        // were computed from reversed positions, so they differ from those of the plain quad.
        EXPECT_EQ(0, std::memcmp(&got.m_SubMeshes[0], &written.GetSharedMeshData().m_SubMeshes[0],
                                 sizeof(SubMesh)));
        EXPECT_EQ(0, std::memcmp(&read.GetLocalAABB(), &written.GetLocalAABB(), sizeof(AABB)));
        const BlendShapeData& shapes = read.GetBlendShapeData();
        ASSERT_EQ(shapes.channels.size(), 1u);
        EXPECT_STREQ(shapes.GetChannelName(0), "smile");
        EXPECT_EQ(shapes.GetChannelIndexFromHash(77), 0);
        ASSERT_EQ(shapes.vertices.size(), 1u);
        EXPECT_EQ(shapes.vertices[0].index, 3u);
        EXPECT_EQ(shapes.vertices[0].normal, Vector3f(0, 1, 0));
        ASSERT_EQ(shapes.shapes.size(), 1u);
        // The two flags differ, so a mix-up of their order would show.
        EXPECT_TRUE(shapes.shapes[0].hasNormals);
        EXPECT_FALSE(shapes.shapes[0].hasTangents);
        EXPECT_EQ(shapes.fullWeights.size(), 1u);
    }

    template <typename ReadTransfer>
    Mesh* Read(const Bytes& bytes, TransferOptions options = kNoTransferOptions)
    {
        Mesh* mesh = Produce<Mesh>();
        // Blocks of 64 bytes spread the record over several, so the read has to cross block
        // borders: 340 bytes fill five and part of a sixth.
        BlockedBytes blocks(bytes, 64);
        MemoryCacherReadBlocks cacher = blocks.Cacher();
        ReadTransfer transfer(options, kMemTempAlloc);
        transfer.GetCachedReader().Init(&cacher, 0, bytes.size());
        RunObjectTransfer(*mesh, transfer);
        // The read must end exactly at the last byte; a field read too short or too long shows
        // here even if the values look right.
        EXPECT_EQ(transfer.GetCachedReader().End(), bytes.size());
        return mesh;
    }

    // Four vertices (x, 0, 0), two triangles and, on request, a skin: the stored form starts with
    // kPrefixBytes bytes, then the index count at 84 and the six indices from 88, the skin count at 100.
    Mesh* MakeSimpleQuad(bool skinned)
    {
        Mesh* mesh = MakeMesh(4);
        const uint32_t triangles[6] = {0, 1, 2, 0, 2, 3};
        EXPECT_TRUE(mesh->SetTriangles(0, triangles, 6, kPrimitiveTriangles));
        if (skinned)
        {
            // All weights and bone indices are zero: the tests need the presence and size of the
            // skin, 4 * 32 bytes, and not its values.
            const BoneInfluence skin[4] = {};
            EXPECT_TRUE(mesh->SetBoneWeights(skin, 4));
        }
        return mesh;
    }

    static std::vector<Vector3f> Positions(const Mesh& mesh)
    {
        // Sized before the extraction, which writes one position per vertex through the plain
        // pointer.
        std::vector<Vector3f> positions(mesh.GetVertexCount());
        mesh.ExtractVertexArray(positions.data());
        return positions;
    }
};
} // namespace

TEST_F(MeshTransferTest, ANewMeshTakesThreeHundredFortyBytesInTheTablesOrder)
{
    Mesh* mesh = Produce<Mesh>();
    StreamBytes expected;
    // An empty string is its length alone, 4 bytes.
    expected.AddString("");
    expected.Add<int32_t>(1);
    // The one sub-mesh every new mesh has: five words of range, topology and vertices and six
    // floats of its box, 44 bytes, all zero.
    for (int word = 0; word < 11; ++word)
        expected.Add<uint32_t>(0);
    // The four arrays of the blend shapes: vertices, shapes, channels and full weights.
    for (int array = 0; array < 4; ++array)
        expected.Add<int32_t>(0);
    // Bind poses, bone name hashes and the root bone's hash.
    expected.Add<int32_t>(0).Add<int32_t>(0).Add<uint32_t>(0);
    // Compression level, readable, keep vertices, keep indices: a new mesh is readable. The four
    // bytes end on a multiple of four, so no padding follows.
    expected.Add<uint8_t>(0).Add<uint8_t>(1).Add<uint8_t>(0).Add<uint8_t>(0);
    AddEmptyGeometry(expected);
    // The packed vectors in stored order; true marks those with a range and a start.
    for (bool floats : {true, true, true, true, false, false, false, true, false, false})
    {
        expected.Add<uint32_t>(0);
        if (floats)
            expected.Add(0.0f).Add(0.0f);
        // A zero data count, then the bit size padded from one byte to four.
        expected.Add<int32_t>(0).Add<uint8_t>(0).Align();
    }
    expected.Add<uint32_t>(0);
    // Centre and extent of the local box.
    for (int value = 0; value < 6; ++value)
        expected.Add(0.0f);
    // The usage flags and the two empty collision arrays.
    expected.Add<int32_t>(0).Add<int32_t>(0).Add<int32_t>(0);

    const Bytes written = WriteToBytes(*mesh);
    // 84 before the geometry, 56 for it, 164 for the compressed record and 36 after it.
    EXPECT_EQ(written.size(), 340u);
    EXPECT_EQ(written, expected.Bytes());
    EXPECT_EQ(
        Slice(written, written.size() - kTailBytes - kEmptyCompressedBytes, written.size() - kTailBytes),
        EmptyCompressedRecord());
}

TEST_F(MeshTransferTest, TheTypeTreeIsTheTableWhateverTheLevel)
{
    Mesh* mesh = MakeQuad(false);
    // Level 0 and level 2 fill different fields, but the tree must name all of them either way,
    // because a reader follows it without knowing the level.
    for (uint8_t level : {0, 2})
    {
        mesh->SetMeshCompression(level);
        TypeTree tree;
        BuildStoredTree(*mesh, tree);
        EXPECT_EQ(DescribeTree(tree), TheTable());
    }
}

TEST_F(MeshTransferTest, EveryReadKindGetsBackWhatWasWrittenAndTheRecordIsMadePrivate)
{
    Mesh* quad = MakeQuad(false);
    // Takes a second reference, so that the mesh shares its record when it is written.
    SharedMeshData* held = quad->AcquireSharedMeshData();
    const StoredForm form = MakeStoredForm(*quad);
    // Writing moved the mesh to a record of its own and left the old one to the reference held
    // here, hence the count of 1.
    EXPECT_NE(&quad->GetSharedMeshData(), held);
    EXPECT_EQ(held->ReferenceCount(), 1);
    // Gives back the reference taken above; without it the old record would leak.
    held->Release();

    ExpectRead(*Read<StreamReadTransfer>(form.bytes), *quad, *quad, "plain read");
    Mesh* guided = Produce<Mesh>();
    ReadGuided(*guided, form.tree, form.bytes);
    ExpectRead(*guided, *quad, *quad, "guided read");

    // The big-endian bytes of the plain quad: those of the reversed quad with every stored scalar swapped.
    Mesh* reversed = MakeQuad(true);
    const StoredForm reversedForm = MakeStoredForm(*reversed);
    // Swaps the typed scalars; the vertex block and the indices were already reversed by MakeQuad.
    const Bytes bigEndian = SwappedStoredBytes(reversedForm);
    // Geometry must equal the plain quad's, while the stored box and sub-mesh must equal the
    // reversed quad's.
    ExpectRead(*Read<SwappedStreamReadTransfer>(bigEndian), *quad, *reversed, "swapped read");
    Mesh* guidedSwapped = Produce<Mesh>();
    // The tree itself is not swapped; the option says that the bytes are.
    ReadGuided(*guidedSwapped, reversedForm.tree, bigEndian, kTransferSwapEndianess);
    ExpectRead(*guidedSwapped, *quad, *reversed, "guided swapped read");
}

TEST_F(MeshTransferTest, TheLevelChoosesWhichGeometryFieldsAreWrittenAndRead)
{
    Mesh* mesh = MakeSimpleQuad(false);
    mesh->SetMeshCompression(1);
    StreamBytes emptyGeometry;
    AddEmptyGeometry(emptyGeometry);

    // Compressed: fields 11 to 13 empty, 14 filled.
    const Bytes compressed = WriteToBytes(*mesh);
    // Bytes 84 to 140: with a level set, index buffer, skin and vertex data are written empty.
    EXPECT_EQ(Slice(compressed, kPrefixBytes, kPrefixBytes + kEmptyGeometryBytes), emptyGeometry.Bytes());
    uint32_t positionItems;
    // The first field of the compressed record, at byte 140, is the item count of the positions: 4
    // vertices * 3 coordinates = 12.
    std::memcpy(&positionItems, compressed.data() + kPrefixBytes + kEmptyGeometryBytes, 4);
    EXPECT_EQ(positionItems, 12u);
    Mesh* decoded = Read<StreamReadTransfer>(compressed);
    EXPECT_EQ(decoded->GetVertexCount(), 4u);
    EXPECT_EQ(Triangles(*decoded), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    // Positions come back from packed bits and so are compared with a tolerance.
    EXPECT_NEAR(Positions(*decoded)[3].x, 3.0f, 1e-5f);

    // A clone: fields 11 to 13 filled, 14 empty, and the copy exact.
    const Bytes clone = WriteToBytes(*mesh, kTransferObjectCopy);
    EXPECT_EQ(Slice(clone, clone.size() - kTailBytes - kEmptyCompressedBytes, clone.size() - kTailBytes),
              EmptyCompressedRecord());
    Mesh* copy = Read<StreamReadTransfer>(clone, kTransferObjectCopy);
    EXPECT_EQ(copy->GetMeshCompression(), 1);
    // Exact equality, unlike the decoded mesh above.
    EXPECT_EQ(Positions(*copy), Positions(*mesh));
    EXPECT_EQ(Triangles(*copy), Triangles(*mesh));

    // Level 2 with plain fields that hold other positions: they are read and dropped.
    mesh->SetMeshCompression(2);
    // Taken before the positions are replaced, so its compressed record still holds x = 0..3.
    const Bytes levelTwo = WriteToBytes(*mesh);
    const Vector3f moved[4] = {Vector3f(9, 9, 9), Vector3f(8, 8, 8), Vector3f(7, 7, 7), Vector3f(6, 6, 6)};
    mesh->SetVertices(moved, 4);
    // The copy option makes the moved positions land in the plain fields although the level is 2.
    const Bytes movedClone = WriteToBytes(*mesh, kTransferObjectCopy);
    // Everything up to the compressed record comes from the moved mesh, the record and the tail
    // from the earlier bytes. The first part states level 2, so the reader has two filled
    // geometries to choose from.
    const Bytes plainFieldsIgnored =
        Joined(Slice(movedClone, 0, movedClone.size() - kEmptyCompressedBytes - kTailBytes),
               Slice(levelTwo, kPrefixBytes + kEmptyGeometryBytes, levelTwo.size()));
    // Read without the copy option, so the level decides.
    Mesh* fromCompressed = Read<StreamReadTransfer>(plainFieldsIgnored);
    ASSERT_EQ(fromCompressed->GetVertexCount(), 4u);
    // Vertex 2 has x = 2 in the record and 7 in the plain fields. The tolerance is wider than at
    // level 1.
    EXPECT_NEAR(Positions(*fromCompressed)[2].x, 2.0f, 1e-3f);

    // Level 0 with a filled compressed record: the record is read and dropped.
    mesh->SetMeshCompression(0);
    // The mesh still has the moved positions; its own compressed record is empty and gets replaced
    // by the filled one.
    const Bytes plain = WriteToBytes(*mesh);
    const Bytes compressedIgnored =
        Joined(Slice(plain, 0, plain.size() - kEmptyCompressedBytes - kTailBytes),
               Slice(levelTwo, kPrefixBytes + kEmptyGeometryBytes, levelTwo.size()));
    // The moved positions must win over x = 0..3 from the record.
    EXPECT_EQ(Positions(*Read<StreamReadTransfer>(compressedIgnored)), Positions(*mesh));
}

TEST_F(MeshTransferTest, AChannelNameIsAlignedAndAFrameTakesTwelveBytes)
{
    // Written by itself, outside a mesh, so the expected bytes start with the blend shapes' own
    // vertex count.
    BlendShapeData shapes(kMemTempAlloc);
    shapes.shapes.push_back({1, 2, true, true});
    MeshBlendShapeChannel channel;
    channel.name.Set("smile", kMemString);
    channel.nameHash = 5;
    channel.frameIndex = 6;
    channel.frameCount = 7;
    shapes.channels.push_back(channel);
    StreamBytes expected;
    expected.Add<int32_t>(0);
    // One frame: two words and two flag bytes padded by two, 12 bytes, where the tree's 10 leaves
    // out the padding.
    expected.Add<int32_t>(1).Add<uint32_t>(1).Add<uint32_t>(2).Add<uint8_t>(1).Add<uint8_t>(1).Align();
    // One channel whose name has length 5; three zero bytes bring the characters to 8.
    expected.Add<int32_t>(1).Add<int32_t>(5).AddRaw("smile").Add<uint8_t>(0).Add<uint8_t>(0).Add<uint8_t>(0);
    expected.Add<uint32_t>(5).Add<int32_t>(6).Add<int32_t>(7);
    // No full weights.
    expected.Add<int32_t>(0);
    EXPECT_EQ(WriteToBytes(shapes), expected.Bytes());
}

namespace
{
// The layout of version 5: separate arrays instead of the vertex data, and sub-meshes of version 1.
template <bool StoresStripFlag> struct OlderSubMesh
{
    uint32_t firstByte = 0;
    uint32_t indexCount = 0;
    uint32_t isTriStrip = 0;

    static const char* GetTypeString() { return "SubMesh"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(firstByte, "firstByte");
        transfer.Transfer(indexCount, "indexCount");
        // The flag is a template parameter, so with false the field is absent from the tree as
        // well, not merely zero.
        if (StoresStripFlag)
            transfer.Transfer(isTriStrip, "isTriStrip");
    }
};

template <bool StoresStripFlag> struct OlderMesh
{
    EngineString m_Name = "old";
    std::vector<OlderSubMesh<StoresStripFlag>> m_SubMeshes;
    dynamic_array<uint8_t> m_IndexBuffer = dynamic_array<uint8_t>(kMemTempAlloc);
    std::vector<Vector3f> m_Vertices;
    std::vector<Vector3f> m_Normals;
    std::vector<Vector2f> m_UV;

    static const char* GetTypeString() { return "Mesh"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // Makes the tree say version 5, by which the reading mesh knows the old layout. The
        // sub-meshes set no version.
        transfer.SetVersion(5);
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_SubMeshes, "m_SubMeshes");
        transfer.Transfer(m_IndexBuffer, "m_IndexBuffer");
        // The byte array may end off a multiple of four, and the next count must start on one.
        transfer.Align();
        transfer.Transfer(m_Vertices, "m_Vertices");
        transfer.Transfer(m_UV, "m_UV");
        // The reader finds arrays by name, so the order here need not match that of the current
        // mesh.
        transfer.Transfer(m_Normals, "m_Normals");
    }
};
} // namespace

TEST_F(MeshTransferTest, AVersionFiveRecordFillsTheChannelsOfItsSeparateArrays)
{
    const uint16_t indices[4] = {0, 1, 2, 3};
    const auto* indexBytes = reinterpret_cast<const uint8_t*>(indices);
    OlderMesh<true> older;
    // The first sub-mesh is a strip over all four indices. The second starts at byte 2, the second
    // 16-bit index, and takes 1, 2, 3 as a triangle list.
    older.m_SubMeshes = {{0, 4, 1}, {2, 3, 0}};
    older.m_IndexBuffer.assign(indexBytes, indexBytes + 8);
    older.m_Vertices = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 1, 0), Vector3f(0, 1, 0)};
    older.m_Normals = {Vector3f(0, 0, 1), Vector3f(0, 0, 1), Vector3f(0, 1, 0), Vector3f(1, 0, 0)};
    // Two entries for four vertices: a shorter array is accepted and the rest reads as zero.
    older.m_UV = {Vector2f(0.5f, 0.25f), Vector2f(1, 1)};
    const StoredForm form = MakeStoredForm(older);

    Mesh* mesh = Produce<Mesh>();
    ReadGuided(*mesh, form.tree, form.bytes);
    EXPECT_STREQ(mesh->GetName(), "old");
    // 1 + 2 + 8: position, normal and the first texture coordinates, one bit each.
    EXPECT_EQ(mesh->GetAvailableChannels(), 11u);
    ASSERT_EQ(mesh->GetVertexCount(), 4u);
    EXPECT_EQ(Positions(*mesh), older.m_Vertices);
    float uvs[8];
    mesh->ExtractUvArray(0, 2, uvs);
    // The last two vertices have no stored pair and get (0, 0).
    EXPECT_EQ(std::vector<float>(uvs, uvs + 8), (std::vector<float>{0.5f, 0.25f, 1, 1, 0, 0, 0, 0}));
    const MeshChannelView<Vector3f> normals =
        mesh->GetChannelBegin<Vector3f>(kShaderChannelNormal, kChannelFormatFloat, 3);
    ASSERT_NE(normals.pointer, nullptr);
    // The channel lies interleaved with others, so the fourth normal is found 3 strides on in
    // bytes, not 3 vectors on.
    EXPECT_EQ(*reinterpret_cast<const Vector3f*>(reinterpret_cast<const uint8_t*>(normals.pointer) +
                                                 3 * normals.stride),
              Vector3f(1, 0, 0));
    // Version 1 sub-meshes: "isTriStrip" gives the strip; without it a triangle list.
    ASSERT_EQ(mesh->GetSubMeshCount(), 2u);
    EXPECT_EQ(mesh->GetSubMesh(0).topology, kPrimitiveTriangleStrip);
    EXPECT_EQ(mesh->GetSubMesh(1).topology, kPrimitiveTriangles);
    OlderMesh<false> withoutFlag;
    withoutFlag.m_SubMeshes = {{0, 4, 0}};
    withoutFlag.m_IndexBuffer.assign(indexBytes, indexBytes + 8);
    withoutFlag.m_Vertices = older.m_Vertices;
    const StoredForm withoutFlagForm = MakeStoredForm(withoutFlag);
    // Reads into the mesh filled above: its second sub-mesh, normals and texture coordinates must
    // be gone afterwards.
    ReadGuided(*mesh, withoutFlagForm.tree, withoutFlagForm.bytes);
    ASSERT_EQ(mesh->GetSubMeshCount(), 1u);
    EXPECT_EQ(mesh->GetSubMesh(0).topology, kPrimitiveTriangles);
    // The position bit alone.
    EXPECT_EQ(mesh->GetAvailableChannels(), 1u);
}

TEST_F(MeshTransferTest, BakedCollisionBytesGoToThePhysicsModuleOnlyWhenThereAreAny)
{
    Mesh* mesh = Produce<Mesh>();
    const Bytes empty = WriteToBytes(*mesh);
    // Cuts off the last 8 bytes, the counts of the two empty collision arrays, to put filled ones
    // in their place.
    Bytes baked = Slice(empty, 0, empty.size() - 8);
    StreamBytes arrays;
    // The convex array of three bytes and one of padding, then the triangle array of two bytes and
    // two of padding.
    arrays.Add<int32_t>(3).Add<uint8_t>(1).Add<uint8_t>(2).Add<uint8_t>(3).Align();
    arrays.Add<int32_t>(2).Add<uint8_t>(9).Add<uint8_t>(8).Align();
    baked = Joined(baked, arrays.Bytes());

    // Without a physics module the bytes still have to be consumed, which Read checks at the end,
    // but no collision mesh results.
    Mesh* withoutModule = Read<StreamReadTransfer>(baked);
    EXPECT_FALSE(withoutModule->GetCollisionMeshData().HasCollisionMesh());

    RecordingPhysics physics;
    // Declared after the double, so it is uninstalled before the double is destroyed.
    ScopedService<IPhysics> installed(&physics);
    Read<StreamReadTransfer>(empty);
    EXPECT_TRUE(physics.baked.empty());
    Mesh* read = Read<StreamReadTransfer>(baked);
    ASSERT_EQ(physics.baked.size(), 2u);
    // The convex bytes come first, as stored; the padding is not passed on.
    EXPECT_EQ(physics.baked[0], std::make_pair(true, Bytes{1, 2, 3}));
    EXPECT_EQ(physics.baked[1], std::make_pair(false, Bytes{9, 8}));
    EXPECT_TRUE(read->GetCollisionMeshData().HasCollisionMesh());
    // Written empty whatever the mesh holds.
    EXPECT_EQ(WriteToBytes(*read), empty);
}

TEST_F(MeshTransferTest, CorruptGeometryIsReportedAndDroppedAndTheReadGoesOn)
{
    // Skinned, so that the skin row below has a count and entries to spoil.
    Mesh* source = MakeSimpleQuad(true);
    source->SetName("bad");
    const Bytes good = WriteToBytes(*source);
    // Length 3 and "bad" padded to four bytes: 8 where an empty name takes 4, hence the extra 4 in
    // the offsets below.
    constexpr size_t kNameBytes = 8;
    // The sub-mesh count comes between the name and the first sub-mesh's fields.
    constexpr size_t kFirstByte = kNameBytes + 4;
    constexpr size_t kIndexCount = kFirstByte + 4;
    // Byte 102: after the index count, the sixth 16-bit index starts 10 bytes in.
    constexpr size_t kLastIndex = kPrefixBytes + 4 + 4 + 10;
    // Byte 108: the first bone influence, after 12 bytes of indices and the skin count.
    constexpr size_t kSkin = kPrefixBytes + 4 + 4 + 12 + 4;
    struct Row
    {
        const char* failure;
        std::function<void(Bytes&)> spoil;
    };
    // Each row breaks one rule: a first byte of 1 is odd; 7 indices need 14 bytes where 12 are
    // stored; index 4 does not exist among four vertices; three skin entries do not cover them.
    const Row rows[] = {
        {"a sub-mesh's index range is odd or passes the index buffer",
         [](Bytes& b) { Put<uint32_t>(b, kFirstByte, 1); }},
        {"a sub-mesh's index range is odd or passes the index buffer",
         [](Bytes& b) { Put<uint32_t>(b, kIndexCount, 7); }},
        {"an index is not below the vertex count", [](Bytes& b) { Put<uint16_t>(b, kLastIndex, 4); }},
        {"the skin does not hold one entry a vertex",
         [](Bytes& b)
         {
             // The count before the entries goes from 4 to 3.
             Put<int32_t>(b, kSkin - 4, 3);
             // Removes the matching 32 bytes, so the stream stays well formed and the fields after
             // the skin are still found; the entry count is then the sole error.
             b.erase(b.begin() + kSkin, b.begin() + kSkin + sizeof(BoneInfluence));
         }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.failure);
        // Each row starts from the unspoiled bytes, so the faults do not add up.
        Bytes spoiled = good;
        row.spoil(spoiled);
        ConsoleCapture console;
        Mesh* read = Read<StreamReadTransfer>(spoiled);
        EXPECT_TRUE(console.Contains(std::string("Mesh 'bad' has corrupt data: ") + row.failure));
        // All geometry goes, not just the faulty part; one sub-mesh without indices remains.
        EXPECT_EQ(read->GetVertexCount(), 0u);
        EXPECT_EQ(read->GetAvailableChannels(), 0u);
        EXPECT_EQ(read->GetSharedMeshData().m_VertexData.GetData(), nullptr);
        EXPECT_TRUE(read->GetSharedMeshData().m_IndexBuffer.empty());
        EXPECT_TRUE(read->GetSharedMeshData().m_Skin.empty());
        ASSERT_EQ(read->GetSubMeshCount(), 1u);
        EXPECT_EQ(read->GetSubMesh(0).indexCount, 0u);
        // The fields after the geometry were still read.
        EXPECT_EQ(0, std::memcmp(&read->GetLocalAABB(), &source->GetLocalAABB(), sizeof(AABB)));
    }

    // A vertex count without channels has no bytes that would bound it.
    Mesh* empty = Produce<Mesh>();
    Bytes countOnly = WriteToBytes(*empty);
    // Byte 96: the 84 before the geometry, index and skin counts, and the channel mask.
    constexpr size_t kVertexCount = 4 + 48 + 16 + 12 + 4 + 8 + 4;
    // 70000 is more than the 65536 vertices a 16-bit index can address.
    Put<uint32_t>(countOnly, kVertexCount, 70000);
    {
        ConsoleCapture console;
        EXPECT_EQ(Read<StreamReadTransfer>(countOnly)->GetVertexCount(), 0u);
        EXPECT_TRUE(console.Contains("Mesh '' has corrupt data: more vertices than 16-bit indices address"));
    }

    // A compressed record that does not decode leaves the geometry the mesh had.
    source->SetMeshCompression(1);
    Bytes compressed = WriteToBytes(*source);
    // Byte 144, shifted by the longer name, holds the position item count. 10 instead of 12 is no
    // whole number of three-coordinate positions.
    Put<uint32_t>(compressed, kPrefixBytes + 4 + kEmptyGeometryBytes, 10);
    ConsoleCapture console;
    Mesh* read = Read<StreamReadTransfer>(compressed);
    EXPECT_TRUE(console.Contains("Corrupt compressed mesh"));
    // The stored sub-mesh then addresses indices the mesh does not have.
    EXPECT_TRUE(console.Contains("Mesh 'bad' has corrupt data: a sub-mesh's index range"));
    // Read starts from a new mesh, so the geometry it had, and keeps, is none.
    EXPECT_EQ(read->GetVertexCount(), 0u);
    EXPECT_EQ(0, std::memcmp(&read->GetLocalAABB(), &source->GetLocalAABB(), sizeof(AABB)));
}

// A stored mesh whose vertex data is patched to the older six-record set, its colour record stored absent
// with stream 246: once settled that record is present, and the vertex data is refused before a stream is
// laid out.
TEST_F(MeshTransferTest, AnOlderVertexRecordSetWithAColourStreamBeyondTheFourIsRefused)
{
    Mesh* source = MakeSimpleQuad(false);
    source->SetName("patched");
    Bytes bytes = WriteToBytes(*source);
    // Byte 120. After the index count, the 12 index bytes and the skin count, the last 16 are the
    // 8 bytes that "patched" adds to the name plus the channel mask and the vertex count.
    constexpr size_t kRecordCount = kPrefixBytes + 4 + 12 + 4 + 16;
    // The colour is the third record, so two records of four bytes come before it.
    constexpr size_t kColourRecord = kRecordCount + 4 + 2 * 4;
    constexpr size_t kSeventhRecord = kRecordCount + 4 + 6 * 4;
    // Guards the offsets before anything is patched: the count 8 in little-endian form, then the
    // position record with stream 0, offset 0, format 0 and dimension 3.
    ASSERT_EQ(Slice(bytes, kRecordCount, kRecordCount + 8), (Bytes{8, 0, 0, 0, 0, 0, 0, 3}));
    Put<int32_t>(bytes, kRecordCount, 6);
    // Stream in the lowest byte, offset 0, format in the third byte; the dimension in the top byte
    // stays 0, which marks the record absent.
    Put<uint32_t>(bytes, kColourRecord, 246u | uint32_t{kChannelFormatColor} << 16);
    // Takes out the last two records, 8 bytes, to match the new count of six; otherwise the data
    // size would be read from the wrong place.
    bytes.erase(bytes.begin() + kSeventhRecord, bytes.begin() + kSeventhRecord + 8);

    ConsoleCapture console;
    Mesh* read = Read<StreamReadTransfer>(bytes);
    // Two reports are expected: the vertex data's own refusal, then the mesh's, which names the
    // object.
    EXPECT_TRUE(
        console.Contains("Vertex data refused: its channel records or its byte count do not fit its layout"));
    EXPECT_TRUE(console.Contains("Mesh 'patched' has corrupt data"));
    EXPECT_EQ(read->GetVertexCount(), 0u);
    EXPECT_EQ(read->GetAvailableChannels(), 0u);
    EXPECT_EQ(read->GetSharedMeshData().m_VertexData.GetData(), nullptr);
    // The box lies after the geometry, so the read went on past the refused data.
    EXPECT_EQ(0, std::memcmp(&read->GetLocalAABB(), &source->GetLocalAABB(), sizeof(AABB)));
}

namespace
{
// A stored mesh that holds its name alone.
struct NameOnlyMesh
{
    EngineString m_Name = "renamed";

    static const char* GetTypeString() { return "Mesh"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // The current version, so that the reader takes no older-layout path and merely finds the
        // other fields absent.
        transfer.SetVersion(8);
        transfer.Transfer(m_Name, "m_Name");
    }
};
} // namespace

TEST_F(MeshTransferTest, AGuidedSwappedReadKeepsTheIndicesItDoesNotRead)
{
    // Has indices before the read; the stored data holds none to replace them.
    Mesh* mesh = MakeSimpleQuad(false);
    NameOnlyMesh stored;
    const StoredForm form = MakeStoredForm(stored);
    ReadGuided(*mesh, form.tree, SwappedStoredBytes(form), kTransferSwapEndianess);
    EXPECT_STREQ(mesh->GetName(), "renamed");
    // After a swapped read the mesh must swap the indices that came from the stream and no others:
    // swapping the kept ones would turn 1 into 256.
    EXPECT_EQ(Triangles(*mesh), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
}
