/*
 * Tests sprites from their stored bytes to their written vertices: making texture coordinates,
 * bounds and rectangles, reading and writing, load-time checks and destruction. The fixture
 * answers for one texture's size through the pipeline texture services, and AwakeFromLoad is the
 * step that turns positions into coordinates, so tests fill in the raw sprite first and awake it
 * afterwards. The old-data structs nest like the current types, to feed the reader an earlier
 * vertex version. The last test calls the vertex writer directly and needs no fixture.
 */
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/meshes/sprites/Sprite.h"
#include "Runtime/meshes/sprites/SpriteVertexWriting.h"
#include "Runtime/meshes/tests/MeshTestFixture.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/serialization/transfer/SwappedStreamReadTransfer.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/rendering/NullRenderingServices.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// The one ID with a size below; a sprite with another ID, 0 included, finds none and keeps its
// coordinates dirty.
constexpr int32_t kTextureID = 4242;

// One texture of 64 x 32 device pixels under kTextureID.
class SizeTextureServices final : public NullPipelineTextureServices
{
public:
    bool FindRenderTexture(int32_t, RenderTextureTarget&) override { return false; }
    void ReleaseRenderTexture(int32_t) override {}
    bool FindTexture(int32_t, int32_t&, int32_t&) override { return false; }
    bool FindTextureDeviceSize(int32_t instanceID, int32_t& width, int32_t& height) override
    {
        if (instanceID != kTextureID)
            return false;
        width = 64;
        height = 32;
        return true;
    }
    void SetFilterMode(int32_t, int32_t) override {}
    void SetActiveRenderTexture(int32_t, int32_t, int32_t, uint32_t) override {}
};

class SpriteFenceDevice final : public BufferKeepingDevice
{
public:
    void WaitOnCPUFence(uint32_t fence) override { waited.push_back(fence); }
    std::vector<uint32_t> waited;
};

class NotedUser final : public SpriteUser
{
public:
    void OnSpriteNotification(int32_t kind) override { kinds.push_back(kind); }
    std::vector<int32_t> kinds;
};

// The stored form of a sprite whose vertices were written by the first version, which kept their texture
// coordinates.
struct OldSpriteVertex
{
    Vector3f pos;
    Vector2f uv;
    static const char* GetTypeString() { return "SpriteVertex"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // The version mark tells the reader that the stored uv is data to take over; the type and
        // field names match the current ones so that the rest lines up.
        transfer.SetVersion(1);
        transfer.Transfer(pos, "pos");
        transfer.Transfer(uv, "uv");
    }
};
struct OldRenderData
{
    std::vector<OldSpriteVertex> vertices;
    static const char* GetTypeString() { return "SpriteRenderData"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(vertices, "vertices");
    }
};
struct OldSprite
{
    OldRenderData rd;
    static const char* GetTypeString() { return "Sprite"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(rd, "m_RD");
    }
};

// Sprites with the 64 x 32 texture's size known through the texture seam.
class SpriteTest : public MeshTestOn<SpriteFenceDevice>
{
protected:
    void RegisterClasses() override { RegisterSpriteClass(); }

    // A 20 x 10 sprite cut from (8, 4) of the texture (or of none), one quad around its centre, pivot at the
    // centre.
    Sprite* MakeSprite(int32_t texture = kTextureID, uint32_t settings = 0)
    {
        Sprite* sprite = Produce<Sprite>();
        sprite->SetRect(Rectf(0.0f, 0.0f, 20.0f, 10.0f));
        SpriteRenderData& data = sprite->GetRenderData();
        data.texture.SetInstanceID(texture);
        data.textureRect = Rectf(8.0f, 4.0f, 20.0f, 10.0f);
        // Scale and offset in pixels, first for x and then for y: x from -10 to 10 becomes 8 to
        // 28, and y from -5 to 5 becomes 4 to 14, the edges of the texture rectangle.
        data.uvTransform = Vector4f(1.0f, 18.0f, 1.0f, 9.0f);
        data.settingsRaw = settings;
        // The 7s lie outside what the transform yields, so coordinates that were not made show up.
        // Two opposite corners are enough to check both axes.
        data.vertices = {{Vector3f(-10, -5, 0), Vector2f(7, 7)}, {Vector3f(10, 5, 0), Vector2f(7, 7)}};
        data.indices = {0, 1, 0};
        return sprite;
    }
    static std::vector<float> UVs(const Sprite& sprite)
    {
        std::vector<float> uvs;
        for (const SpriteVertex& vertex : sprite.GetRenderData().vertices)
            uvs.insert(uvs.end(), {vertex.uv.x, vertex.uv.y});
        return uvs;
    }

    // Declared before installedTextures, which takes its address; members are destroyed in reverse
    // order, so the service is taken out before this object goes.
    SizeTextureServices textures;
    ScopedPipelineTextureServices installedTextures{&textures};
};

TEST_F(SpriteTest, TextureCoordinatesFollowThePackingRotation)
{
    // u = (x + 18) / 64, v = (y + 9) / 32; mirrored: u' = 36 / 64 - u, v' = 18 / 32 - v (the pivot at the
    // centre of a 20 x 10 rectangle).
    const float u0 = 8.0f / 64.0f;
    const float u1 = 28.0f / 64.0f;
    const float v0 = 4.0f / 32.0f;
    const float v1 = 14.0f / 32.0f;
    // Rotations 1 to 3 mirror u, v or both. Rotation 4 swaps the axes but not the offsets: u = (y
    // + 18) / 64 gives 13 and 23, v = (x + 9) / 32 gives -1 and 19. 5 and 15 match no handled
    // rotation, so the 7s stay, though the coordinates still count as made. The divisors are
    // powers of two, so these fractions are exact and can be compared for equality.
    const struct
    {
        uint32_t rotation;
        std::vector<float> uvs;
    } cases[] = {
        {0, {u0, v0, u1, v1}},
        {1, {36.0f / 64.0f - u0, v0, 36.0f / 64.0f - u1, v1}},
        {2, {u0, 18.0f / 32.0f - v0, u1, 18.0f / 32.0f - v1}},
        {3, {36.0f / 64.0f - u0, 18.0f / 32.0f - v0, 36.0f / 64.0f - u1, 18.0f / 32.0f - v1}},
        {4, {13.0f / 64.0f, -1.0f / 32.0f, 23.0f / 64.0f, 19.0f / 32.0f}},
        {5, {7, 7, 7, 7}},
        {15, {7, 7, 7, 7}},
    };
    for (const auto& c : cases)
    {
        // The rotation sits in bits 2 to 5: 4 << 2 is 0x10 and 15 << 2 is 0x3C. Setting all the
        // bits above shows that GetPackingRotation masks them off.
        Sprite* sprite = MakeSprite(kTextureID, c.rotation << 2 | 0xFFFFFFC0u);
        sprite->AwakeFromLoad(kAwakePlain);
        EXPECT_EQ(UVs(*sprite), c.uvs) << "rotation " << c.rotation;
        EXPECT_FALSE(sprite->GetRenderData().uvDirty);
        EXPECT_EQ(sprite->GetRenderData().GetPackingRotation(), c.rotation);
    }

    // Rotations 0 and 4 do not use the pivot.
    for (uint32_t rotation : {0u, 4u})
    {
        Sprite* centred = MakeSprite(kTextureID, rotation << 2);
        Sprite* moved = MakeSprite(kTextureID, rotation << 2);
        moved->SetOffset(Vector2f(3.0f, -2.0f));
        centred->AwakeFromLoad(kAwakePlain);
        moved->AwakeFromLoad(kAwakePlain);
        EXPECT_EQ(UVs(*moved), UVs(*centred)) << "rotation " << rotation;
    }
}

TEST_F(SpriteTest, WithoutATextureTheCoordinatesStayDirtyUntilOneExists)
{
    Sprite* sprite = MakeSprite(0);
    sprite->AwakeFromLoad(kAwakePlain);
    EXPECT_TRUE(sprite->GetRenderData().uvDirty);
    EXPECT_THAT(UVs(*sprite), ElementsAre(7, 7, 7, 7));
    // Without a texture size both rectangles fall back to the whole texture, 0 to 1.
    EXPECT_EQ(sprite->GetOuterUV(), Vector4f(0, 0, 1, 1));
    EXPECT_EQ(sprite->GetInnerUV(), Vector4f(0, 0, 1, 1));

    sprite->GetRenderData().texture.SetInstanceID(kTextureID);
    sprite->AwakeFromLoad(kAwakePlain);
    EXPECT_FALSE(sprite->GetRenderData().uvDirty);
    EXPECT_THAT(UVs(*sprite), ElementsAre(8.0f / 64.0f, 4.0f / 32.0f, 28.0f / 64.0f, 14.0f / 32.0f));

    // A texture reload marks every sprite again.
    Sprite::MarkAllUVsDirty();
    EXPECT_TRUE(sprite->GetRenderData().uvDirty);
}

TEST_F(SpriteTest, BoundsPaddingAndTextureRectangles)
{
    Sprite* sprite = MakeSprite();
    sprite->SetRect(Rectf(0.0f, 0.0f, -200.0f, 100.0f));
    sprite->SetOffset(Vector2f(50.0f, 0.0f));
    Vector3f center;
    Vector3f extents;
    // The sign of the width is dropped: 200 / 100 / 2 = 1. The centre is the given point less the
    // offset in units: 1 - 50 / 100 = 0.5 across, and 2 stays as it is.
    sprite->GetBounds(Vector2f(1.0f, 2.0f), center, extents);
    EXPECT_EQ(center, Vector3f(0.5f, 2.0f, 0.0f));
    EXPECT_EQ(extents, Vector3f(1.0f, 0.5f, 0.1f));

    // Padding is left 2, bottom 1, right 26 - 20 - 2 = 4 and top 16 - 10 - 1 = 5. The inner
    // rectangle moves in by the border less the padding: only the bottom has something left, 3 - 1
    // = 2, so it goes from 4 / 32 to 6 / 32. The minimum size adds opposite borders: 2 + 4 and 3 +
    // 5.
    sprite->SetRect(Rectf(0.0f, 0.0f, 26.0f, 16.0f));
    sprite->GetRenderData().textureRectOffset = Vector2f(2.0f, 1.0f);
    sprite->SetBorder(Vector4f(2.0f, 3.0f, 4.0f, 5.0f));
    EXPECT_EQ(sprite->GetPadding(), Vector4f(2.0f, 1.0f, 4.0f, 5.0f));
    EXPECT_EQ(sprite->GetOuterUV(), Vector4f(8.0f / 64.0f, 4.0f / 32.0f, 28.0f / 64.0f, 14.0f / 32.0f));
    EXPECT_EQ(sprite->GetInnerUV(), Vector4f(8.0f / 64.0f, 6.0f / 32.0f, 28.0f / 64.0f, 14.0f / 32.0f));
    EXPECT_EQ(sprite->GetMinSize(), Vector2f(6.0f, 8.0f));

    // Bits 0x0D are in both results, so they are set even when not asked for; 0x82 appears only on
    // request, and 0x70 is dropped although requested.
    EXPECT_EQ(GetSpriteChannelMask(0xFFu), 0x8Fu);
    EXPECT_EQ(GetSpriteChannelMask(0x00u), 0x0Du);
}

// The stored bytes of a sprite in either byte order: its fields in stored order, the vertices' positions
// only, the indices padded to 4 bytes.
TEST_F(SpriteTest, TheStoredBytesFollowTheStoredOrderInBothByteOrders)
{
    Sprite* sprite = MakeSprite(0, 0x12345678u);
    sprite->SetBorder(Vector4f(1, 2, 3, 4));
    sprite->GetRenderData().textureRectOffset = Vector2f(5, 6);
    for (bool bigEndian : {false, true})
    {
        StreamBytes bytes(bigEndian);
        bytes.AddString("");
        bytes.Add(0.0f).Add(0.0f).Add(20.0f).Add(10.0f);
        bytes.Add(0.0f).Add(0.0f);
        bytes.Add(1.0f).Add(2.0f).Add(3.0f).Add(4.0f);
        bytes.Add(100.0f).Add<uint32_t>(0);
        bytes.Add<int32_t>(0).Add<int64_t>(0).Add<int32_t>(0).Add<int64_t>(0);
        bytes.Add<int32_t>(2).Add(-10.0f).Add(-5.0f).Add(0.0f).Add(10.0f).Add(5.0f).Add(0.0f);
        // The count and three 16-bit indices take 10 bytes, so Align adds two to reach a multiple
        // of four.
        bytes.Add<int32_t>(3).Add<uint16_t>(0).Add<uint16_t>(1).Add<uint16_t>(0).Align();
        bytes.Add(8.0f).Add(4.0f).Add(20.0f).Add(10.0f);
        bytes.Add(5.0f).Add(6.0f).Add<uint32_t>(0x12345678u);
        bytes.Add(1.0f).Add(18.0f).Add(1.0f).Add(9.0f);
        if (!bigEndian)
        {
            EXPECT_EQ(WriteToBytes(*sprite), bytes.Bytes());
            continue;
        }
        // The swapped order is only read: the returned count shows that the whole input was used,
        // and writing both sprites in native order compares their stored fields at once.
        Sprite* read = Produce<Sprite>();
        EXPECT_EQ(ReadFromBytes<SwappedStreamReadTransfer>(*read, bytes.Bytes()), bytes.Bytes().size());
        EXPECT_EQ(WriteToBytes(*read), WriteToBytes(*sprite));
    }
}

TEST_F(SpriteTest, ReadSpritesMakeTheirCoordinatesAgain)
{
    Sprite* written = MakeSprite();
    written->AwakeFromLoad(kAwakePlain);
    const StoredForm form = MakeStoredForm(*written);
    Sprite* read = Produce<Sprite>();
    ReadGuided(*read, form.tree, form.bytes);
    EXPECT_THAT(UVs(*read), ElementsAre(0, 0, 0, 0)) << "coordinates are never stored";
    read->AwakeFromLoad(kAwakeLoadedFromFile);
    EXPECT_EQ(UVs(*read), UVs(*written));

    // The first version's coordinates are read, then made again once the texture is known.
    OldSprite old;
    old.rd.vertices = {{Vector3f(-10, -5, 0), Vector2f(0.25f, 0.75f)}};
    const StoredForm oldForm = MakeStoredForm(old);
    Sprite* fromOld = Produce<Sprite>();
    ReadGuided(*fromOld, oldForm.tree, oldForm.bytes);
    EXPECT_THAT(UVs(*fromOld), ElementsAre(0.25f, 0.75f));
}

TEST_F(SpriteTest, IndicesBeyondTheVerticesAreRefusedAtLoad)
{
    ReportCapture reports;
    // With 2 vertices, {0, 1, 2} fails because 2 is past the last index 1, and {0, 1} fails
    // because two indices are no full triangle. Either way vertices and indices are both emptied,
    // so no half of the geometry remains.
    for (const std::vector<uint16_t>& indices : {std::vector<uint16_t>{0, 1, 2}, std::vector<uint16_t>{0, 1}})
    {
        Sprite* sprite = MakeSprite();
        sprite->SetName("Leaf");
        sprite->GetRenderData().indices = indices;
        sprite->AwakeFromLoad(kAwakeLoadedFromFile);
        EXPECT_TRUE(sprite->GetRenderData().vertices.empty());
        EXPECT_TRUE(sprite->GetRenderData().indices.empty());
    }
    ASSERT_TRUE(reports.ExpectReportCount(2));
    EXPECT_EQ(
        reports.Reports()[0].text,
        "The sprite Leaf has indices that do not make triangles of its 2 vertices; its geometry is dropped");
}

TEST_F(SpriteTest, DestructionWaitsForTheBatchThenTellsTheUsers)
{
    Sprite* sprite = MakeSprite();
    NotedUser user;
    sprite->GetUsers().Append(user);
    sprite->SetPendingFence(9);
    // The sprite pointer is dead after this call, so only the device and user logs are read. The
    // user outlives the sprite and must come out unlinked, or it would keep a tie to a list that
    // is gone.
    DestroySingleObject(sprite);
    EXPECT_THAT(device->waited, ElementsAre(9u));
    EXPECT_THAT(user.kinds, ElementsAre(0));
    EXPECT_FALSE(user.IsLinked());
}
} // namespace

// A pass reading normals and tangents gets (0, 0, -1) and (1, 0, 0, -1) under the identity matrix; the
// position goes through the matrix and the colour and texture coordinate are copied.
TEST(SpriteVertexWritingTest, TheNormalAndTangentComeFromTheMatrix)
{
    const SpriteVertex vertex{Vector3f(1, 2, 3), Vector2f(0.25f, 0.5f)};
    const ColorRGBA32 color(255, 128, 0, 255);
    Matrix4x4f identity;
    identity.SetIdentity();
    // A tangent asked for without a normal leaves the head at the bare position; the normal
    // depends on its own flag.
    const struct
    {
        bool normal;
        bool tangent;
        std::vector<float> floats;
    } cases[] = {
        {false, false, {1, 2, 3}},
        {true, false, {1, 2, 3, 0, 0, -1}},
        {false, true, {1, 2, 3}},
        {true, true, {1, 2, 3, 0, 0, -1}},
    };
    for (const auto& c : cases)
    {
        // 52 bytes hold the largest layout: 12 + 12 + 4 + 8 + 16.
        std::vector<uint8_t> written(52, 0xEE);
        WriteSpriteVertices(written.data(), identity, 1, &vertex, color, c.normal, c.tangent);
        std::vector<float> head(c.floats.size());
        std::memcpy(head.data(), written.data(), head.size() * sizeof(float));
        EXPECT_EQ(head, c.floats) << c.normal << c.tangent;
        // The colour follows the leading floats, at byte 12 or 24; the texture coordinate starts 4
        // bytes after it and the tangent, past those 8 bytes, 12 after it.
        const size_t colorAt = head.size() * sizeof(float);
        ColorRGBA32 writtenColor;
        std::memcpy(&writtenColor, written.data() + colorAt, sizeof(writtenColor));
        EXPECT_EQ(writtenColor, color);
        float uv[2];
        std::memcpy(uv, written.data() + colorAt + 4, sizeof(uv));
        EXPECT_THAT(uv, ElementsAre(0.25f, 0.5f));
        if (c.tangent)
        {
            float tangent[4];
            std::memcpy(tangent, written.data() + colorAt + 12, sizeof(tangent));
            EXPECT_THAT(tangent, ElementsAre(1.0f, 0.0f, 0.0f, -1.0f));
        }
    }
}
