/*
 * Checks the layer over the kit from the outside: the allocator's lifetime, the byte layout of
 * written files, the queries' refusals and the painting of albedo charts. The fixture starts the
 * layer before each of its tests and stops it after, since the kit objects and blocks made there
 * need the installed allocator. The allocator test stays outside the fixture because it must see
 * the state before the start and after the stop.
 */
#include "Platform/Enlighten/GeoMemory.h"
#include "Platform/Enlighten/KitObjectWriter.h"
#include "Platform/Enlighten/KitQueries.h"
#include "Platform/Enlighten/startup/EnlightenStartup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
class EnlightenLayerTest : public ::testing::Test
{
protected:
    void SetUp() override { StartEnlighten(); }
    void TearDown() override { StopEnlighten(); }
};

// Copies the bytes out instead of casting the pointer, because fields can sit at unaligned
// offsets: the second block's length is read at 70, which is no multiple of 4.
template <typename Value> Value ValueAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    Value value;
    std::memcpy(&value, bytes.data() + offset, sizeof(Value));
    return value;
}

TEST(EnlightenAllocator, InstalledOnlyBetweenStartAndStop)
{
    // Needs every earlier test in the process to have stopped the layer. Without an allocator the
    // kit's allocation returns null.
    EXPECT_EQ(Geo::GetMemoryAllocator(), nullptr);
    EXPECT_EQ(Geo::AlignedMalloc(64, 16, "block"), nullptr);
    StartEnlighten();
    ASSERT_NE(Geo::GetMemoryAllocator(), nullptr);
    void* block = Geo::AlignedMalloc(100, 64, "block");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 64, 0u);
    Geo::AlignedFree(block, "block");
    StopEnlighten();
    EXPECT_EQ(Geo::GetMemoryAllocator(), nullptr);
}

TEST_F(EnlightenLayerTest, TheWriterLaysOutMagicVersionHeaderAndBlocks)
{
    Enlighten::RadSystemCoreHeader header = {};
    header.systemGuid.bytes[0] = 0x5A;
    header.albedoWidth = 3;
    const std::vector<uint8_t> bytes =
        Enlighten::WriteRadSystemCoreFile(header, {{1, 5, {0xAA, 0xBB}}, {2, 5, {}}, {3, 0, {0xCC}}});
    // Magic and version take 8 bytes and the header 48, so the first block starts at 56. Each
    // block has an 8-byte head (two 16-bit values, then a 32-bit length) followed by its data. The
    // first block's data is at 64 and 65, the empty second block starts at 66, the third at 74,
    // and its single byte at 82 ends the 83-byte file.
    ASSERT_EQ(bytes.size(), 8u + 48 + (8 + 2) + 8 + (8 + 1));
    EXPECT_EQ(ValueAt<uint32_t>(bytes, 0), 0xAD105174u);
    EXPECT_EQ(ValueAt<uint32_t>(bytes, 4), 32u);
    EXPECT_EQ(bytes[8], 0x5A);
    EXPECT_EQ(ValueAt<int32_t>(bytes, 8 + 24), 3);
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 56), 1u);
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 58), 5u);
    EXPECT_EQ(ValueAt<uint32_t>(bytes, 60), 2u);
    EXPECT_EQ(bytes[65], 0xBB);
    EXPECT_EQ(ValueAt<uint32_t>(bytes, 66 + 4), 0u);
    EXPECT_EQ(bytes.back(), 0xCC);

    // The visibility file has no magic or header, just a 32-bit little-endian length and then the
    // bytes.
    const std::vector<uint8_t> visibility = Enlighten::WriteVisibilityDataFile({1, 2, 3});
    EXPECT_EQ(visibility, (std::vector<uint8_t>{3, 0, 0, 0, 1, 2, 3}));
}

TEST_F(EnlightenLayerTest, QueriesAnswerNothingForNullObjectsAndUnusableSizes)
{
    // The -7 is a marker: it must still be in width after the refusals below, so a refused query
    // leaves its output alone.
    int32_t width = -7, height = -7;
    EXPECT_FALSE(Enlighten::GetTextureAlbedoSize(nullptr, width, height));
    EXPECT_FALSE(Enlighten::HasDirectionalOutput(nullptr));
    EXPECT_EQ(Enlighten::GetNumberOfPointsInInputWorkspace(nullptr), 0);
    EXPECT_EQ(Enlighten::CalcMaterialGuidsLookupWorkspaceSize(nullptr), 0u);

    Enlighten::RadSystemCore* core = Enlighten::AllocateKitObject<Enlighten::RadSystemCore>();
    ASSERT_NE(core, nullptr);
    Enlighten::RadSystemCoreHeader header = {};
    // One unusable side is enough for a refusal: the output is 4 by 0 and the albedo -2 by 5.
    header.outputWidth = 4;
    header.outputHeight = 0;
    header.albedoWidth = -2;
    header.albedoHeight = 5;
    std::memcpy(core->header, &header, sizeof(header));
    EXPECT_FALSE(Enlighten::GetOutputSize(core, width, height));
    EXPECT_FALSE(Enlighten::GetTextureAlbedoSize(core, width, height));
    EXPECT_EQ(width, -7);
    EXPECT_FALSE(Enlighten::HasDirectionalOutput(core));
    Enlighten::ReleaseRadSystemCore(core);

    // Points are the block's whole records: a block one byte short of two holds one.
    Enlighten::InputWorkspace* workspace = Enlighten::AllocateKitObject<Enlighten::InputWorkspace>();
    ASSERT_NE(workspace, nullptr);
    workspace->blocks[0].length = 2 * sizeof(Enlighten::InputWorkspaceDebugPoint) - 1;
    workspace->blocks[0].data = Geo::AlignedMalloc(workspace->blocks[0].length, 16, "block");
    EXPECT_EQ(Enlighten::GetNumberOfPointsInInputWorkspace(workspace), 1);
    Enlighten::InputWorkspaceDebugPoint point = {};
    EXPECT_FALSE(Enlighten::GetInputWorkspaceDebugPoint(workspace, -1, point));
    float colour[3] = {};
    EXPECT_FALSE(Enlighten::GetInputWorkspaceLitDebugPoint(workspace, nullptr, 0, colour));
    Enlighten::ReleaseInputWorkspace(workspace);
}

TEST_F(EnlightenLayerTest, ChartsOutsideTheTextureAreClippedAndShortWorkingMemoryIsRefused)
{
    Enlighten::TextureAlbedoWorkspaceMaterialData* material =
        Enlighten::AllocateKitObject<Enlighten::TextureAlbedoWorkspaceMaterialData>();
    ASSERT_NE(material, nullptr);
    // The texture is 3 texels wide and 2 high.
    const Enlighten::MaterialDataHeader header = {3, 2, {}};
    std::memcpy(material->header, &header, sizeof(header));
    Enlighten::MaterialChart charts[2] = {};
    // Starts at x -5, y 1. Its bottom edge, 1 + 0x7FFFFFFF, does not fit a signed 32-bit integer,
    // so clipping has to cope with that sum. What remains is the whole of row 1.
    charts[0] = {{}, -5, 1, 0x7FFFFFFF, 0x7FFFFFFF};
    // Covers x 2 to 5 and y -2 to 0, which leaves only texel (2, 0) inside the texture.
    charts[1] = {{}, 2, -2, 4, 3};
    material->blocks[0].length = sizeof(charts);
    material->blocks[0].data = Geo::AlignedMalloc(sizeof(charts), 16, "block");
    std::memcpy(material->blocks[0].data, charts, sizeof(charts));

    std::vector<uint8_t> emissive(3 * 2 * 4, 0);
    uint32_t workspace[2] = {};
    const float colour[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    // Two charts need more than the four bytes offered here. The refusal must come before any
    // texel is written, which the all-zero check confirms; the same call with eight bytes then
    // succeeds.
    EXPECT_FALSE(Enlighten::UpdateMaterialInAlbedoTextures(material, emissive.data(), 3, 2, Geo::GeoGuid{},
                                                           colour, workspace, sizeof(uint32_t)));
    EXPECT_TRUE(std::all_of(emissive.begin(), emissive.end(), [](uint8_t byte) { return byte == 0; }));
    ASSERT_TRUE(Enlighten::UpdateMaterialInAlbedoTextures(material, emissive.data(), 3, 2, Geo::GeoGuid{},
                                                          colour, workspace, sizeof(workspace)));
    // Row 1 from the first chart, texel (2, 0) from the second; texels (0, 0) and (1, 0) stay.
    const std::vector<uint8_t> blue = {0, 0, 255, 255};
    // Texels count along the rows, so (2, 0) is index 2 and row 1 is indexes 3 to 5: everything
    // from 2 on is blue.
    for (int texel = 0; texel < 6; ++texel)
    {
        const std::vector<uint8_t> value(emissive.begin() + texel * 4, emissive.begin() + texel * 4 + 4);
        EXPECT_EQ(value == blue, texel >= 2) << texel;
    }
    Enlighten::ReleaseTextureAlbedoWorkspaceMaterialData(material);
}
} // namespace
