/*
 * Tests the block buffer of OxlenGeoStream over a FileAccessor, for reads and for writes. The read
 * tests share a patterned file of 10000 bytes and judge each read by its bytes, the stream's
 * position and the buffer's start and fill. The write test starts from an empty file and follows
 * its size to see when buffered bytes arrive.
 */
#include "GIDataFixture.h"

#include "Runtime/lighting/gi/OxlenGeoStream.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{
constexpr const char* kPath = "mem:/stream.bin";

// The pattern repeats every 251 bytes, which does not divide the 4096-byte block, so bytes from
// the wrong block show: offset 4100 gives 28703 % 251 = 89, offset 4 gives 31.
uint8_t PatternByte(uint64_t offset)
{
    return static_cast<uint8_t>((offset * 7 + 3) % 251);
}

class OxlenGeoStreamTest : public GIDataTest
{
protected:
    void SetUp() override
    {
        GIDataTest::SetUp();
        std::vector<uint8_t> bytes(10000);
        for (size_t offset = 0; offset < bytes.size(); ++offset)
            bytes[offset] = PatternByte(offset);
        WriteFile(kPath, bytes);
        ASSERT_TRUE(file->Open(kPath, kFileOpenRead));
    }
    void TearDown() override
    {
        file.reset();
        GIDataTest::TearDown();
    }

    // Changes the file under the stream, so that a read served from the buffer shows the old bytes.
    static void OverwriteFile(uint64_t offset, uint64_t length)
    {
        // A second accessor does the writing, because the fixture's own is open for reading only.
        FileAccessor writer;
        ASSERT_TRUE(writer.Open(kPath, kFileOpenReadWrite));
        const std::vector<uint8_t> zeros(length, 0);
        uint64_t written = 0;
        ASSERT_TRUE(writer.WriteAt(offset, length, zeros.data(), written));
    }

    // Closed before the file system goes.
    std::optional<FileAccessor> file{std::in_place};
};

TEST_F(OxlenGeoStreamTest, AZeroSizeReadTouchesNothing)
{
    OxlenGeoStream stream(*file);
    uint8_t byte = 0;
    EXPECT_EQ(stream.Read(&byte, 4, 0), 0u);
    EXPECT_EQ(stream.Read(&byte, 0, 4), 0u);
    EXPECT_EQ(stream.BufferFill(), 0u);
    EXPECT_EQ(stream.GetPosition(), 0u);
    EXPECT_TRUE(stream.IsOk());
    EXPECT_FALSE(stream.IsEof());
}

TEST_F(OxlenGeoStreamTest, SmallReadsComeFromTheBlockAndSeekingBackStaysInIt)
{
    OxlenGeoStream stream(*file);
    // The block start is the position rounded down to 4096, so 4100 loads 4096 to 8191, and eight
    // bytes read leave the position at 4108.
    stream.SetPosition(4100);
    uint8_t bytes[8] = {};
    ASSERT_EQ(stream.Read(bytes, 2, 4), 4u);
    EXPECT_EQ(bytes[0], PatternByte(4100));
    EXPECT_EQ(stream.BufferStart(), 4096u);
    EXPECT_EQ(stream.BufferFill(), 4096u);
    EXPECT_EQ(stream.GetPosition(), 4108u);

    OverwriteFile(4096, 4096);
    EXPECT_TRUE(stream.SetPosition(4100));
    ASSERT_EQ(stream.Read(bytes, 1, 8), 8u);
    // The file now holds 0 here and the pattern gives 138, so only the buffered block can satisfy
    // this.
    EXPECT_EQ(bytes[7], PatternByte(4107));
}

TEST_F(OxlenGeoStreamTest, AReadAcrossABlockBoundaryGoesDirectAndKeepsTheBuffer)
{
    OxlenGeoStream stream(*file);
    uint8_t bytes[16] = {};
    // Loads block 0, which the 16-byte read from 4090 to 4105 must then leave in place.
    ASSERT_EQ(stream.Read(bytes, 4, 1), 1u);
    stream.SetPosition(4090);
    ASSERT_EQ(stream.Read(bytes, 4, 4), 4u);
    EXPECT_EQ(bytes[0], PatternByte(4090));
    EXPECT_EQ(bytes[15], PatternByte(4105));
    EXPECT_EQ(stream.BufferStart(), 0u);
    EXPECT_EQ(stream.BufferFill(), 4096u);
}

TEST_F(OxlenGeoStreamTest, PastTheEndGivesTheWholeElementsAndALaterValidReadWorks)
{
    OxlenGeoStream stream(*file);
    std::vector<uint8_t> bytes(64);
    stream.SetPosition(9990);
    // Ten bytes remain from 9990: two whole elements of four, with two bytes over. The position
    // stays put despite the two elements delivered.
    EXPECT_EQ(stream.Read(bytes.data(), 4, 4), 2u);
    EXPECT_FALSE(stream.IsOk());
    EXPECT_EQ(stream.GetPosition(), 9990u);

    stream.SetPosition(12);
    ASSERT_EQ(stream.Read(bytes.data(), 4, 2), 2u);
    EXPECT_EQ(bytes[0], PatternByte(12));
    EXPECT_EQ(stream.GetPosition(), 20u);
}

TEST_F(GIDataTest, WritesGatherInTheBufferAndReachTheFile)
{
    constexpr const char* kPath = "mem:/written.bin";
    WriteFile(kPath, {});
    {
        FileAccessor file;
        ASSERT_TRUE(file.Open(kPath, kFileOpenReadWrite));
        OxlenGeoStream stream(file);
        const uint32_t values[2] = {0x11223344u, 0x55667788u};
        EXPECT_EQ(stream.Write(values, 4, 2), 2u);
        // The eight bytes are still only in the buffer.
        EXPECT_EQ(file.Size(), 0u);
        const std::vector<uint8_t> large(5000, 0xAB);
        EXPECT_EQ(stream.Write(large.data(), 1, large.size()), large.size());
        // The 5000 bytes exceed a block and go out at once, after the eight waiting ones, which
        // keeps the order: 8 + 5000 = 5008.
        EXPECT_EQ(file.Size(), 5008u);
        EXPECT_EQ(stream.Write(values, 4, 1), 1u);
        // The last four bytes reach the file when the scope ends. The stream is declared after the
        // accessor and so destroyed before it, while the file is still open.
        EXPECT_TRUE(stream.IsOk());
    }
    FileAccessor file;
    ASSERT_TRUE(file.Open(kPath, kFileOpenRead));
    EXPECT_EQ(file.Size(), 5012u);
    uint32_t last = 0;
    uint64_t read = 0;
    ASSERT_TRUE(file.ReadAt(5008, 4, &last, read));
    EXPECT_EQ(last, 0x11223344u);
}
} // namespace
