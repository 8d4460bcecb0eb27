// The kit's memory under the audio labels and its files through the engine's file system.
#include "Runtime/Audio/manager/FMODHooks.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/startup/FoundationStartup.h"
#include "Runtime/testsupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace
{
// Starts and stops the foundation around each test, so a count read in one test means nothing in
// the next.
class FMODHookTest : public ::testing::Test
{
protected:
    void SetUp() override { StartFoundation(); }
    void TearDown() override { StopFoundation(); }

    // Compared only with a value read earlier in the same test, since the label's count need not
    // start at zero.
    static int32_t AudioAllocations()
    {
        return GetMemoryManager().AllocatorForLabel(kMemAudio)->AllocationCount();
    }
};

TEST_F(FMODHookTest, MemoryTypesTakeTheirLabelsAndBlocksAreAlignedTo16)
{
    struct Case
    {
        FMOD_MEMORY_TYPE type;
        MemoryLabel label;
    };
    // The last three rows are raw values. 0x10004 and 0x6 both contain the bit 0x4, yet only the
    // first takes the sample label, so testing that bit alone would not pass.
    const Case cases[] = {
        {FMOD_MEMORY_STREAM_FILE, kMemFMODStream},
        {FMOD_MEMORY_STREAM_DECODE, kMemFMODStream},
        {FMOD_MEMORY_SAMPLE_DATA, kMemFMODSample},
        {FMOD_MEMORY_DSP_BUFFER, kMemFMODExtraDSP},
        {FMOD_MEMORY_OTHER, kMemFMOD},
        {0x10, kMemFMOD},
        {0x10004, kMemFMODSample},
        {0x6, kMemFMOD},
    };
    for (const Case& test : cases)
    {
        EXPECT_EQ(GetLabelOfFMODMemoryType(test.type), test.label) << test.type;
        void* block = FMODAllocate(24, test.type);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
        // Fills the block to its last byte, so that byte 23 shows whether growing from 24 to 4000
        // bytes carried the whole old content over.
        std::memset(block, 0x5A, 24);
        block = FMODReallocate(block, 4000, test.type);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
        EXPECT_EQ(static_cast<uint8_t*>(block)[23], 0x5A);
        FMODFree(block, test.type);
    }
}

TEST_F(FMODHookTest, FilesOpenReadSeekAndCloseThroughTheEnginesFileSystem)
{
    TemporaryFolder folder;
    const std::string path = folder.Join("sound.bin");
    WriteTextFile(path, "0123456789");

    // Read before the failing open, which must leave neither a handle nor an allocation behind.
    const int32_t before = AudioAllocations();
    unsigned int size = 99;
    void* handle = nullptr;
    EXPECT_EQ(FMODFileOpen(folder.Join("missing.bin").c_str(), 0, &size, &handle, nullptr),
              FMOD_ERR_FILE_NOT_FOUND);
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(AudioAllocations(), before);

    ASSERT_EQ(FMODFileOpen(path.c_str(), 0, &size, &handle, nullptr), FMOD_OK);
    EXPECT_EQ(size, 10u);
    // An open file costs one allocation under kMemAudio, which the close gives back.
    EXPECT_EQ(AudioAllocations(), before + 1);
    char buffer[16] = {};
    unsigned int read = 0;
    EXPECT_EQ(FMODFileRead(handle, buffer, 4, &read, nullptr), FMOD_OK);
    EXPECT_EQ(read, 4u);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_EQ(FMODFileSeek(handle, 7, nullptr), FMOD_OK);
    // From offset 7 of 10 bytes only 3 are left: a short read hands over what there is and reports
    // the end in the same call.
    EXPECT_EQ(FMODFileRead(handle, buffer, 8, &read, nullptr), FMOD_ERR_FILE_END);
    EXPECT_EQ(read, 3u);
    EXPECT_EQ(std::string(buffer, 3), "789");
    EXPECT_EQ(FMODFileClose(handle, nullptr), FMOD_OK);
    EXPECT_EQ(AudioAllocations(), before);

    // A null handle is answered with an error, and close uses a different code from read and seek.
    EXPECT_EQ(FMODFileClose(nullptr, nullptr), FMOD_ERR_FILE_READ);
    EXPECT_EQ(FMODFileRead(nullptr, buffer, 1, &read, nullptr), FMOD_ERR_INTERNAL);
    EXPECT_EQ(FMODFileSeek(nullptr, 0, nullptr), FMOD_ERR_INTERNAL);
}
} // namespace
