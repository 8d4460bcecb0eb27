/*
 * Checks how a hash and an extension become a relative file name, which name each solver variant
 * number gets, and where a data file is looked for when its own folder lacks it. The tests run on
 * the fixture's fresh in-memory file system, so they write the files they need first. Captured
 * reports tell a loud failure from a silent one.
 */
#include "GIDataFixture.h"

#include "Platform/Enlighten/GeoMemory.h"
#include "Runtime/lighting/gi/GIDataFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using GIDataFilesTest = GIDataTest;

TEST_F(GIDataFilesTest, NamesLieInTheFolderOfTheFirstTwoDigits)
{
    const Hash128 hash = HashStarting(0x01, 0x23);
    EXPECT_EQ(std::string(GetGIDataFileName(hash, "vis").c_str()), "01/012300000000000000000000000000ee.vis");
    const std::string workspace =
        GetGIDataFileName(hash, (std::string("iws.") + GetGISolverVariantName(-1)).c_str()).c_str();
    EXPECT_EQ(workspace, "01/012300000000000000000000000000ee.iws.neo");
}

TEST_F(GIDataFilesTest, SolverVariantNames)
{
    // Numbers with no solver give nil, below and above the table as well as inside it, while -1
    // gives the same name as 5.
    const std::pair<int32_t, const char*> cases[] = {{0, "ref"},  {1, "sse"}, {2, "nil"},
                                                     {3, "ps3"},  {4, "nil"}, {5, "neo"},
                                                     {-1, "neo"}, {6, "nil"}, {-2, "nil"}};
    for (const auto& [variant, name] : cases)
        EXPECT_STREQ(GetGISolverVariantName(variant), name) << variant;

    EXPECT_STREQ(GetRadSystemCoreVariantName(nullptr), "ref");
    EXPECT_STREQ(GetInputWorkspaceVariantName(nullptr), "ref");
    Enlighten::RadProbeSetCore* core = Enlighten::AllocateKitObject<Enlighten::RadProbeSetCore>();
    ASSERT_NE(core, nullptr);
    // The two blocks disagree: the answer ps3 belongs to the 3 in block 0, as the 1 in block 1
    // would give sse.
    core->blocks[0].variant = 3;
    core->blocks[1].variant = 1;
    EXPECT_STREQ(GetRadProbeSetCoreVariantName(core), "ps3");
    Enlighten::ReleaseRadProbeSetCore(core);
}

TEST_F(GIDataFilesTest, AnArchiveFolderFallsBackToLightmapsBesideItsParent)
{
    MemoryFileSystem archive("archive:/");
    GetFileSystem()->Mount(&archive);
    // From archive:/A/GI/S the fallback goes up to archive:/A/GI and takes the Lightmaps folder
    // next to it.
    WriteFile("archive:/A/Lightmaps/01/0123.vis", {7, 8, 9});

    FileAccessor file;
    EXPECT_TRUE(OpenGIDataFile(file, "archive:/A/GI/S", "01/0123.vis", 0));
    uint8_t bytes[3] = {};
    uint64_t read = 0;
    EXPECT_TRUE(file.ReadAt(0, 3, bytes, read));
    EXPECT_EQ(read, 3u);
    EXPECT_EQ(bytes[2], 9);
    file.Close();
    // The archive lives on this stack frame, so it has to leave the file system before the test
    // returns, after the file in it is closed.
    GetFileSystem()->Unmount(&archive);
}

TEST_F(GIDataFilesTest, APlainFolderHasNoFallbackAndAMissingFileReportsItsRelativeName)
{
    WriteFile("mem:/A/Lightmaps/01/0123.vis", {7});
    FileAccessor file;
    EXPECT_FALSE(OpenGIDataFile(file, "mem:/A/GI/S", "01/0123.vis", 0));
    EXPECT_TRUE(reports.ExpectTexts(testing::ElementsAre("Failed opening GI file: '01/0123.vis'.\n")));
    EXPECT_FALSE(OpenGIDataFile(file, "mem:/A/GI/S", "01/0123.vis", kOpenGIDataFileSilently));
    // ExpectTexts has used up the report of the first attempt, so only the silent one could show
    // here.
    EXPECT_TRUE(reports.ExpectNoReports());

    WriteFile("mem:/A/GI/S/01/0123.vis", {7});
    EXPECT_TRUE(OpenGIDataFile(file, "mem:/A/GI/S", "01/0123.vis", 0));
}
} // namespace
