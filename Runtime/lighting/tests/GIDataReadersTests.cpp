/*
 * Writes GI data files in memory, valid and damaged, and checks what the readers make of them.
 * Most tests go through the ReadGI functions, which find a file by folder, hash and extension and
 * report failures; others hand a stream straight to a single reader. Objects that are read come
 * from the kit's allocator and are given back with their own release function. One test swaps that
 * allocator for a counting one, to see whether bad sizes are caught before memory is asked for.
 */
#include "GIDataFixture.h"

#include "Platform/Enlighten/GeoMemory.h"
#include "Platform/Enlighten/KitObjectWriter.h"
#include "Platform/Enlighten/KitQueries.h"
#include "Runtime/lighting/gi/GIDataFiles.h"
#include "Runtime/lighting/gi/GIDataReaders.h"
#include "Runtime/lighting/gi/GIObjectReaders.h"
#include "Runtime/lighting/gi/OxlenGeoStream.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
using Enlighten::BlockContent;

// Counts the kit's allocations and refuses them when asked, in place of the layer's allocator.
class CountingAllocator final : public Geo::IGeoMemoryAllocator
{
public:
    void* AllocateAligned(size_t size, size_t alignment, const char* text) override
    {
        // Counted before the refusal is looked at, so a refused request shows up in the count too.
        ++allocations;
        return refuse ? nullptr : m_Inner.AllocateAligned(size, alignment, text);
    }
    void FreeAligned(void* block, const char* text) override { m_Inner.FreeAligned(block, text); }

    int allocations = 0;
    bool refuse = false;

private:
    Geo::AnsiAllocator m_Inner{kMemGI};
};

class GIDataReadersTest : public GIDataTest
{
protected:
    // The data folder's file of the hash with the extension.
    static std::string FilePath(const char* extension)
    {
        // With kHash and "rnt" this is mem:/GIData/3f/3f01, the remaining zeros of the hash, then
        // .rnt.
        return std::string(kDataFolder) + "/" + GetGIDataFileName(kHash, extension).c_str();
    }

    // Six blocks of the input workspace, block n holding n bytes of value n, block 1 two debug points.
    static std::vector<uint8_t> InputWorkspaceFile()
    {
        Enlighten::InputWorkspaceDebugPoint points[2] = {};
        points[1].position[0] = 2.5f;
        points[1].pointId = 0x01ABCDEFu;
        std::vector<BlockContent> blocks{{1, 5, RecordBytes(std::vector(points, points + 2))}};
        // A block's type is one more than its index in the object that is read, so types 1 to 6
        // land in blocks[0] to blocks[5]. The 5 is the variant, which reads back as neo.
        for (uint16_t type = 2; type <= 6; ++type)
            blocks.push_back({type, 5, std::vector<uint8_t>(type, static_cast<uint8_t>(type))});
        return Enlighten::WriteInputWorkspaceFile(Enlighten::InputWorkspaceHeader{}, blocks);
    }

    static std::vector<uint8_t> SystemCoreFile()
    {
        Enlighten::RadSystemCoreHeader header = {};
        header.systemGuid.bytes[0] = 0x42;
        header.outputWidth = 8;
        header.outputHeight = 4;
        header.albedoWidth = 16;
        header.albedoHeight = 12;
        header.flags = Enlighten::RadSystemCoreHeader::kDirectionalOutputFlag;
        // Three blocks of three, one and no bytes, so the length found after reading tells which
        // block was kept.
        return Enlighten::WriteRadSystemCoreFile(header, {{1, 5, {1, 2, 3}}, {2, 5, {4}}, {3, 5, {}}});
    }

    // Two 32-bit sizes, then 32-bit texels numbered from 1. The number of texels is given apart
    // from the sizes, so a file can claim more than it holds.
    static std::vector<uint8_t> NormalTextureFile(int32_t width, int32_t height, size_t texels)
    {
        std::vector<uint8_t> bytes;
        AppendValue(bytes, width);
        AppendValue(bytes, height);
        for (size_t texel = 0; texel < texels; ++texel)
            AppendValue(bytes, static_cast<uint32_t>(texel + 1));
        return bytes;
    }

    // Runs one reader over the bytes without the folder and hash lookup. The object outlives the
    // file and stream, which end with this call, and the caller must release it if it isn't null.
    template <typename Object, typename Read> Object* ReadBytes(const std::vector<uint8_t>& bytes, Read read)
    {
        WriteFile("mem:/object.bin", bytes);
        FileAccessor file;
        EXPECT_TRUE(file.Open("mem:/object.bin", kFileOpenRead));
        OxlenGeoStream stream(file);
        return read(stream);
    }

    // The bytes not listed are zero, so each name in these tests starts with 3f/3f01 and goes on
    // with zeros.
    static constexpr Hash128 kHash = {{0x3f, 0x01}};
};

TEST_F(GIDataReadersTest, TheWorkspaceMaskKeepsBlocksOneAndFourAndTheQueriesReadThePoints)
{
    WriteFile(FilePath("iws.neo"), InputWorkspaceFile());
    Enlighten::InputWorkspace* workspace = nullptr;
    // Variant -1 stands for neo in the file name, which is why the file above was written as
    // iws.neo.
    ASSERT_TRUE(ReadGIInputWorkspace(workspace, kDataFolder, kHash, false, -1));
    ASSERT_NE(workspace, nullptr);
    const bool kept[6] = {true, false, false, true, false, false};
    for (size_t index = 0; index < 6; ++index)
    {
        EXPECT_EQ(workspace->blocks[index].data != nullptr, kept[index]) << index;
        // Block 1 holds two points of 28 bytes, 56 in all, and block 4 holds four bytes. A block
        // that was left out has a null pointer and also a length of zero.
        EXPECT_EQ(workspace->blocks[index].length, kept[index] ? (index == 0 ? 56u : index + 1) : 0u)
            << index;
    }
    EXPECT_EQ(static_cast<const uint8_t*>(workspace->blocks[3].data)[3], 4);
    EXPECT_STREQ(GetInputWorkspaceVariantName(workspace), "neo");

    EXPECT_EQ(Enlighten::GetNumberOfPointsInInputWorkspace(workspace), 2);
    Enlighten::InputWorkspaceDebugPoint point = {};
    ASSERT_TRUE(Enlighten::GetInputWorkspaceDebugPoint(workspace, 1, point));
    EXPECT_EQ(point.position[0], 2.5f);
    EXPECT_EQ(point.pointId, 0x01ABCDEFu);
    // Two points have the indices 0 and 1, so 2 is the first one out of range.
    EXPECT_FALSE(Enlighten::GetInputWorkspaceDebugPoint(workspace, 2, point));
    // Four floats for each point: point 1 starts at lighting[4], so its third colour channel is
    // lighting[6], 0.75.
    const float lighting[8] = {0, 0, 0, 1, 0.25f, 0.5f, 0.75f, 1};
    float colour[3] = {};
    ASSERT_TRUE(Enlighten::GetInputWorkspaceLitDebugPoint(workspace, lighting, 1, colour));
    EXPECT_EQ(colour[2], 0.75f);
    Enlighten::ReleaseInputWorkspace(workspace);
}

TEST_F(GIDataReadersTest, TheSystemCoreKeepsItsHeaderAndOnlyItsMandatoryBlock)
{
    WriteFile(FilePath("rsc.neo"), SystemCoreFile());
    Enlighten::RadSystemCore* core = nullptr;
    ASSERT_TRUE(ReadGISystemCore(core, kDataFolder, kHash, false, -1));
    EXPECT_EQ(Enlighten::GetSystemGuid(*core).bytes[0], 0x42);
    int32_t width = 0, height = 0;
    ASSERT_TRUE(Enlighten::GetTextureAlbedoSize(core, width, height));
    // Both sizes are packed into one number, 16 * 100 + 12 = 1612, so a swap of width and height
    // would show as 1216.
    EXPECT_EQ(width * 100 + height, 1612);
    ASSERT_TRUE(Enlighten::GetOutputSize(core, width, height));
    EXPECT_EQ(width * 100 + height, 804);
    EXPECT_TRUE(Enlighten::HasDirectionalOutput(core));
    EXPECT_EQ(core->blocks[0].length, 3u);
    // Block 2 had one byte in the file, so the null pointer means it was skipped, not that it was
    // empty.
    EXPECT_EQ(core->blocks[1].data, nullptr);
    Enlighten::ReleaseRadSystemCore(core);
}

TEST_F(GIDataReadersTest, ProbeSetBlocksAreAllKeptAndMaterialDataUpdatesItsCharts)
{
    std::vector<BlockContent> blocks;
    // Variant 0 in each block, which is what makes the name below ref.
    for (uint16_t type = 1; type <= 5; ++type)
        blocks.push_back({type, 0, {static_cast<uint8_t>(type)}});
    WriteFile(FilePath("rpc.neo"),
              Enlighten::WriteRadProbeSetCoreFile(Enlighten::RadProbeSetCoreHeader{}, blocks));
    Enlighten::RadProbeSetCore* probes = nullptr;
    ASSERT_TRUE(ReadGIProbeSetCore(probes, kDataFolder, kHash, false, -1));
    for (size_t index = 0; index < 5; ++index)
        EXPECT_EQ(*static_cast<const uint8_t*>(probes->blocks[index].data), index + 1);
    EXPECT_STREQ(GetRadProbeSetCoreVariantName(probes), "ref");
    Enlighten::ReleaseRadProbeSetCore(probes);

    Enlighten::MaterialChart charts[2] = {};
    charts[0].materialId.bytes[0] = 7;
    // Assigns the whole chart but keeps the id set above: it starts at column 1, row 1 and is two
    // texels wide and one high.
    charts[0] = {charts[0].materialId, 1, 1, 2, 1};
    charts[1] = {{}, 0, 0, 4, 4};
    WriteFile(FilePath("taw"), Enlighten::WriteMaterialDataFile(
                                   Enlighten::MaterialDataHeader{4, 2, {}},
                                   {{1, 0, RecordBytes(std::vector(charts, charts + 2))}, {2, 0, {9}}}));
    Enlighten::TextureAlbedoWorkspaceMaterialData* material = nullptr;
    ASSERT_TRUE(ReadGIAlbedoWorkspace(material, kDataFolder, kHash, false));
    EXPECT_NE(material->blocks[1].data, nullptr);
    const size_t workspaceSize = Enlighten::CalcMaterialGuidsLookupWorkspaceSize(material);
    EXPECT_EQ(workspaceSize, 8u);
    std::vector<uint8_t> workspace(workspaceSize);
    // Four by two texels of four bytes, all zero, so that any byte the update writes stands out.
    std::vector<uint8_t> emissive(4 * 2 * 4, 0);
    const float colour[4] = {1.0f, 0.5f, 0.0f, 2.0f};
    ASSERT_TRUE(Enlighten::UpdateMaterialInAlbedoTextures(
        material, emissive.data(), 4, 2, charts[0].materialId, colour, workspace.data(), workspace.size()));
    // Column 1 of row 1 is texel 4 + 1 = 5, which takes bytes 20 to 23.
    const std::vector<uint8_t> texel(emissive.begin() + (4 + 1) * 4, emissive.begin() + (4 + 2) * 4);
    // Each channel is scaled to a byte and clamped: 0.5 * 255 = 127.5 rounds to 128, and the alpha
    // of 2.0 stops at 255.
    EXPECT_EQ(texel, (std::vector<uint8_t>{255, 128, 0, 255}));
    // The chart covers two texels, each with 255 in red and alpha, which makes four. A larger
    // count would mean that texels outside the chart were written.
    EXPECT_EQ(std::count(emissive.begin(), emissive.end(), 255), 4);
    Geo::GeoGuid other = {};
    other.bytes[0] = 8;
    // No chart has an id that starts with 8, so there is nothing to update and the answer is
    // false.
    EXPECT_FALSE(Enlighten::UpdateMaterialInAlbedoTextures(material, emissive.data(), 4, 2, other, colour,
                                                           workspace.data(), workspace.size()));
    // The height must agree with the material data: 4 is refused where the header says 2, and the
    // buffer has room for two rows only.
    EXPECT_FALSE(Enlighten::UpdateMaterialInAlbedoTextures(
        material, emissive.data(), 4, 4, charts[0].materialId, colour, workspace.data(), workspace.size()));
    Enlighten::ReleaseTextureAlbedoWorkspaceMaterialData(material);
}

TEST_F(GIDataReadersTest, WrongMagicOrVersionGivesNullWithoutAMessage)
{
    std::vector<uint8_t> core = SystemCoreFile();
    const uint32_t version = 31;
    // The version is the second 32-bit value of the file, right after the magic.
    std::memcpy(core.data() + 4, &version, 4);
    EXPECT_EQ((ReadBytes<Enlighten::RadSystemCore>(core, ReadRadSystemCore)), nullptr);
    // Built anew so that the version is right again and the magic is the only thing wrong.
    core = SystemCoreFile();
    core[0] ^= 1;
    EXPECT_EQ((ReadBytes<Enlighten::RadSystemCore>(core, ReadRadSystemCore)), nullptr);
    // The readers were called directly here. The messages in the other tests appear when a read
    // goes through a ReadGI function.
    EXPECT_TRUE(reports.ExpectNoReports());
}

TEST_F(GIDataReadersTest, ShortOrOverlongFilesAreRefused)
{
    const std::vector<uint8_t> whole = InputWorkspaceFile();
    // The layout is 8 bytes of magic and version, a 16-byte header, then for each block 8 bytes
    // followed by its data. The cuts end inside the first 8 bytes, right before the first block,
    // 20 bytes into the 56 of the points, and one byte before the end.
    const size_t cuts[] = {4, 8 + 16, 8 + 16 + 8 + 20, whole.size() - 1};
    for (size_t cut : cuts)
        EXPECT_EQ(ReadBytes<Enlighten::InputWorkspace>(std::vector(whole.begin(), whole.begin() + cut),
                                                       ReadInputWorkspace),
                  nullptr)
            << cut;

    // A skipped block that claims more bytes than are left fails too.
    std::vector<uint8_t> overlong = whole;
    // The second block starts at 8 + 16 + 8 + 56 = 88, and its length is the second half of its 8
    // leading bytes, at 92.
    const size_t secondBlockLength = 8 + 16 + 8 + 56 + 4;
    // So near the 32-bit limit that adding 256 wraps to 0, so a 32-bit sum of position and length
    // could look small enough.
    const uint32_t huge = 0xFFFFFF00u;
    std::memcpy(overlong.data() + secondBlockLength, &huge, 4);
    EXPECT_EQ(ReadBytes<Enlighten::InputWorkspace>(overlong, ReadInputWorkspace), nullptr);

    std::vector<uint8_t> visibility = Enlighten::WriteVisibilityDataFile({1, 2, 3, 4});
    void* block = ReadBytes<void>(visibility, ReadVisibilityData);
    ASSERT_NE(block, nullptr);
    // The block is handed out at a 16-byte boundary, as is the normal texture in a later test.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
    EXPECT_EQ(static_cast<const uint8_t*>(block)[3], 4);
    Enlighten::ReleaseVisibilityData(block);
    std::memcpy(visibility.data(), &huge, 4);
    EXPECT_EQ(ReadBytes<void>(visibility, ReadVisibilityData), nullptr);
}

TEST_F(GIDataReadersTest, GridsReadTheirValuesAndAZeroWidthGivesNone)
{
    std::vector<uint8_t> bytes;
    AppendValue(bytes, int32_t{2});
    AppendValue(bytes, int32_t{3});
    // Two by three values, in file order 0, 10, 20 up to 50, so the last one is at index 5.
    for (int32_t value = 0; value < 6; ++value)
        AppendValue(bytes, value * 10);
    WriteFile(FilePath("ecm"), bytes);
    IntegerGrid2D* grid = nullptr;
    ASSERT_TRUE(ReadGIGrid(grid, kDataFolder, kHash, false));
    EXPECT_EQ(grid->width * 10 + grid->height, 23);
    EXPECT_EQ(grid->values[5], 50);
    IntegerGrid2D::Destroy(grid);

    std::vector<uint8_t> empty;
    AppendValue(empty, int32_t{0});
    AppendValue(empty, int32_t{7});
    // Replaces the first grid's file under the same name. The first grid is destroyed by now, so
    // its pointer can be used again.
    WriteFile(FilePath("ecm"), empty);
    ASSERT_TRUE(ReadGIGrid(grid, kDataFolder, kHash, false));
    // A width of zero is a successful read: there is a grid object, which still has to be
    // destroyed, but it has no values.
    EXPECT_EQ(grid->values, nullptr);
    IntegerGrid2D::Destroy(grid);
}

TEST_F(GIDataReadersTest, HostileSizesAreRefusedBeforeAnythingIsAllocated)
{
    struct Case
    {
        int32_t width;
        int32_t height;
        size_t texels;
    };
    // Negative sizes come first. 65536 * 65536 is 2^32, which wraps to 0 in 32 bits, and
    // 0x7FFFFFFF squared wraps to 1, exactly the one texel that file holds. The last file is
    // plainly short: 3 * 3 needs nine texels and it has eight.
    const Case cases[] = {{-1, 4, 0}, {4, -1, 0}, {65536, 65536, 1}, {0x7FFFFFFF, 0x7FFFFFFF, 1}, {3, 3, 8}};
    CountingAllocator counting;
    // Kept so that it can be put back: the counting allocator lives on this stack frame and must
    // not stay installed after the test.
    Geo::IGeoMemoryAllocator* installed = Geo::GetMemoryAllocator();
    Geo::SetMemoryAllocator(&counting);
    for (const Case& hostile : cases)
    {
        WriteFile(FilePath("rnt"), NormalTextureFile(hostile.width, hostile.height, hostile.texels));
        RadiosityNormalTexture* texture = nullptr;
        EXPECT_FALSE(ReadGINormalTexture(texture, kDataFolder, kHash, false)) << hostile.width;
        EXPECT_EQ(texture, nullptr);
        // A grid file has the same shape, two sizes and then 32-bit values, so the same bytes
        // serve for both readers.
        WriteFile(FilePath("ecm"), NormalTextureFile(hostile.width, hostile.height, hostile.texels));
        IntegerGrid2D* grid = nullptr;
        EXPECT_FALSE(ReadGIGrid(grid, kDataFolder, kHash, false));
        EXPECT_EQ(grid, nullptr);
    }
    // Sizes have to be checked against the bytes in the file before memory is requested. Only the
    // kit's allocator is counted, so what the file system takes for the files doesn't show.
    EXPECT_EQ(counting.allocations, 0);
    EXPECT_TRUE(reports.ExpectTexts(testing::Each(testing::StartsWith("Failed reading from: '3f/3f01"))));

    // Memory that is not there fails the read and keeps nothing.
    WriteFile(FilePath("rsc.neo"), SystemCoreFile());
    // The file on disk is whole, so the refused memory is the only reason for the failure below.
    counting.refuse = true;
    Enlighten::RadSystemCore* core = nullptr;
    EXPECT_FALSE(ReadGISystemCore(core, kDataFolder, kHash, false, -1));
    EXPECT_EQ(core, nullptr);
    EXPECT_TRUE(
        reports.ExpectReports({"Failed reading from: '3f/3f010000000000000000000000000000.rsc.neo'"}));
    // Put back before the next read, so that the texture is both allocated and released through
    // the same allocator.
    Geo::SetMemoryAllocator(installed);

    WriteFile(FilePath("rnt"), NormalTextureFile(3, 2, 6));
    RadiosityNormalTexture* texture = nullptr;
    ASSERT_TRUE(ReadGINormalTexture(texture, kDataFolder, kHash, false));
    EXPECT_EQ(texture->width * 10 + texture->height, 32);
    uint32_t lastTexel = 0;
    // Texels are addressed as bytes: the sixth starts at 5 * 4 = 20. As numbering starts at 1, it
    // holds 6.
    std::memcpy(&lastTexel, texture->texels + 5 * 4, 4);
    EXPECT_EQ(lastTexel, 6u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(texture) % 16, 0u);
    ReleaseRadiosityNormalTexture(texture);
}

TEST_F(GIDataReadersTest, AShortNormalTextureReportsAndASilentReaderStillAnswersFalse)
{
    // Two by two needs four texels, and the file has three.
    WriteFile(FilePath("rnt"), NormalTextureFile(2, 2, 3));
    RadiosityNormalTexture* texture = nullptr;
    EXPECT_FALSE(ReadGINormalTexture(texture, kDataFolder, kHash, false));
    EXPECT_TRUE(reports.ExpectTexts(
        testing::ElementsAre("Failed reading from: '3f/3f010000000000000000000000000000.rnt'.\n")));

    // The last argument only silences the report; the answer is still false and the pointer still
    // null.
    EXPECT_FALSE(ReadGINormalTexture(texture, kDataFolder, kHash, true));
    EXPECT_EQ(texture, nullptr);
    void* visibility = nullptr;
    // No vis file was written, so this fails at opening and not at reading, which is why the
    // message below has other words than the one above.
    EXPECT_FALSE(ReadGIVisibilityData(visibility, kDataFolder, kHash, true));
    EXPECT_TRUE(reports.ExpectNoReports());
    EXPECT_FALSE(ReadGIVisibilityData(visibility, kDataFolder, kHash, false));
    EXPECT_TRUE(reports.ExpectTexts(
        testing::ElementsAre("Failed opening GI file: '3f/3f010000000000000000000000000000.vis'.\n")));
}
} // namespace
