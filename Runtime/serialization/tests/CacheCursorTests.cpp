/*
 * Exercises reading and writing through a cursor that moves over memory split into fixed-size
 * blocks. The reader tests use bytes whose value equals their position, so a wrong position shows
 * up as a wrong value, and they capture the console to count error messages. They cover reads
 * inside a block, across block edges and past the permitted range, where a reader stays failed and
 * yields zeros. The writer tests fill a block sink and read its blocks back through the read-side
 * cacher to compare the content.
 */
#include "Runtime/serialization/cache/BlockMemoryCacheWriter.h"
#include "Runtime/serialization/cache/CacheCursorReader.h"
#include "Runtime/serialization/cache/CacheCursorWriter.h"
#include "Runtime/serialization/cache/MemoryCacherReadBlocks.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace
{
// The name 'none' is what the in-memory cacher gives as its path.
const char* const kCorrupted =
    "The file 'none' is corrupted! Remove it and launch oxlen again!\n[Position out of bounds!]";

// Bytes 0, 1, 2, ... in blocks of 16, with a record of the direct reads the cursor asks for.
class CountingCacher : public MemoryCacherReadBlocks
{
public:
    struct DirectReadCall
    {
        size_t position;
        size_t size;
    };

    explicit CountingCacher(BlockedBytes& blocks) : MemoryCacherReadBlocks(blocks.Cacher()) {}

    // Notes the request and then passes it on unchanged, so the reader gets the same data as
    // without the recording.
    bool DirectRead(void* destination, size_t position, size_t size) override
    {
        directReads.push_back({position, size});
        return MemoryCacherReadBlocks::DirectRead(destination, position, size);
    }

    std::vector<DirectReadCall> directReads;
};

std::vector<uint8_t> CountingBytes(size_t size)
{
    std::vector<uint8_t> bytes(size);
    // Values wrap after 255: in a run of 300 bytes, index 256 holds 0 again.
    std::iota(bytes.begin(), bytes.end(), uint8_t(0));
    return bytes;
}

class CacheCursorReaderTest : public ::testing::Test
{
protected:
    // Members are initialised in the order they are declared, and each of the next two is built
    // from the one before it, so this order must stay. The 128 bytes make eight blocks of 16.
    std::vector<uint8_t> bytes = CountingBytes(128);
    BlockedBytes blocks{bytes, 16};
    CountingCacher cacher{blocks};
    CacheCursorReader reader;
    ConsoleCapture console;
};

TEST_F(CacheCursorReaderTest, ValueAcrossABlockEdgeTakesBytesFromBoth)
{
    reader.Init(&cacher, 0, bytes.size());
    // Four bytes from 14 take 14 and 15 from the first block and 16 and 17 from the second.
    reader.Seek(14);
    uint32_t value = 0;
    reader.Read(value);
    uint8_t expected[4] = {14, 15, 16, 17};
    EXPECT_EQ(std::memcmp(&value, expected, 4), 0);
    EXPECT_EQ(reader.GetPosition(), 18u);
    EXPECT_EQ(reader.End(), 18u);
    EXPECT_TRUE(console.Texts().empty());
}

// Positioned reads of every width the guided read uses: inside the current block, in an earlier block, and
// across a block's end; each leaves the cursor behind the value.
template <typename T> void ExpectReadAt(CacheCursorReader& reader, size_t position)
{
    T value;
    reader.ReadAt(value, position);
    T expected;
    std::vector<uint8_t> counting(sizeof(T));
    std::iota(counting.begin(), counting.end(), static_cast<uint8_t>(position));
    std::memcpy(&expected, counting.data(), sizeof(T));
    // Comparing memory instead of values keeps the float and double checks exact for any bit
    // pattern.
    EXPECT_EQ(std::memcmp(&value, &expected, sizeof(T)), 0) << sizeof(T) << " bytes at " << position;
    EXPECT_EQ(reader.GetPosition(), position + sizeof(T));
}

TEST_F(CacheCursorReaderTest, PositionedReadsOfEveryWidthTakeTheSlowPathWhereNeeded)
{
    reader.Init(&cacher, 0, bytes.size());
    // With blocks of 16, an 8-byte read at 40 ends exactly on the edge at 48. Position 3 goes back
    // to the first block, 45 and 61 cross an edge from four bytes upwards (45 to 48 reaches into
    // the next block), and 20 goes back again.
    for (size_t position : {size_t(40), size_t(3), size_t(45), size_t(61), size_t(20)})
    {
        ExpectReadAt<uint8_t>(reader, position);
        ExpectReadAt<uint16_t>(reader, position);
        ExpectReadAt<uint32_t>(reader, position);
        ExpectReadAt<uint64_t>(reader, position);
        ExpectReadAt<float>(reader, position);
        ExpectReadAt<double>(reader, position);
    }
    EXPECT_TRUE(console.Texts().empty()) << console.All();
}

TEST_F(CacheCursorReaderTest, TakeInlineGivesBytesInsideTheBlockOnlyAndLeavesTheCursorWhenItRefuses)
{
    // Range [4, 40) over blocks of 16; the cursor at 20.
    const struct
    {
        size_t size;
        // The block holding position 20 ends at 32, which leaves 12 bytes: 12 fits and 13 does
        // not. A size of zero is refused as well.
        bool taken;
    } cases[] = {{12, true}, {1, true}, {0, false}, {13, false}, {40, false}};
    for (const auto& each : cases)
    {
        // Each case starts from a fresh range and position, because a successful take moves the
        // cursor.
        reader.Init(&cacher, 4, 36);
        reader.Seek(20);
        const uint8_t* span = nullptr;
        EXPECT_EQ(reader.TakeInline(each.size, span), each.taken) << each.size;
        EXPECT_EQ(reader.GetPosition(), each.taken ? 20 + each.size : 20u) << each.size;
        if (each.taken)
        {
            EXPECT_TRUE(std::equal(span, span + each.size, bytes.begin() + 20)) << each.size;
        }
    }
    // The range's end inside a block bounds it too, and a failed reader takes nothing.
    reader.Init(&cacher, 4, 36);
    // The block runs on to 48 but the range ends at 40, so only four bytes can be taken.
    reader.Seek(36);
    const uint8_t* span = nullptr;
    EXPECT_FALSE(reader.TakeInline(8, span));
    EXPECT_TRUE(reader.TakeInline(4, span));
    uint32_t past = 0;
    reader.Read(past);
    EXPECT_TRUE(reader.HasFailed());
    // Going back to a position inside the range does not clear the failure, so the take is still
    // refused and no second message appears.
    reader.Seek(8);
    EXPECT_FALSE(reader.TakeInline(4, span));
    EXPECT_EQ(console.Texts().size(), 1u) << console.All();
}

TEST_F(CacheCursorReaderTest, LargeReadTakesWholeBlocksDirectly)
{
    reader.Init(&cacher, 0, bytes.size());
    reader.Seek(4);
    std::vector<uint8_t> out(56); // 3.5 blocks: head 12, two whole blocks, tail 12
    reader.Read(out.data(), out.size());
    EXPECT_TRUE(std::equal(out.begin(), out.end(), bytes.begin() + 4));
    // The read covers 4 to 60. Its two whole blocks, 16 to 48, are fetched with a single direct
    // read, and only the ends go through the cached blocks.
    ASSERT_EQ(cacher.directReads.size(), 1u);
    EXPECT_EQ(cacher.directReads[0].position, 16u);
    EXPECT_EQ(cacher.directReads[0].size, 32u);
    EXPECT_EQ(reader.GetPosition(), 60u);
    uint8_t next = 0;
    // One more byte shows that the cursor has the right block in hand after the direct read.
    reader.Read(next);
    EXPECT_EQ(next, 60);
}

TEST_F(CacheCursorReaderTest, ReadPastTheRangeReportsOnceAndYieldsZerosFromThenOn)
{
    reader.Init(&cacher, 0, 18);
    reader.Seek(16);
    // Starting from a non-zero pattern shows that a failed read writes zeros instead of leaving
    // the value alone. Bytes 16 to 20 would pass the range's end at 18.
    uint32_t value = 0xFFFFFFFF;
    reader.Read(value);
    EXPECT_EQ(value, 0u);
    ASSERT_EQ(console.Texts().size(), 1u);
    EXPECT_NE(console.Texts()[0].text.find(kCorrupted), std::string::npos);
    EXPECT_TRUE(reader.HasFailed());

    // Later reads, even of bytes inside the range, give zeros without another message.
    uint8_t byte = 0xFF;
    reader.ReadAt(byte, 1);
    EXPECT_EQ(byte, 0);
    uint16_t inBlock = 0xFFFF;
    reader.Read(inBlock);
    EXPECT_EQ(inBlock, 0);
    std::vector<uint8_t> large(40, 0xFF);
    reader.Read(large.data(), large.size());
    EXPECT_EQ(std::count(large.begin(), large.end(), 0), 40);
    EXPECT_EQ(reader.GetRemainingBytes(), 0u);
    reader.End();
    EXPECT_EQ(console.Texts().size(), 1u);
}

TEST_F(CacheCursorReaderTest, InlineReadsStopAtTheRangeEndInEveryBlock)
{
    // The range ends inside the second block: the bytes after it are not the object's.
    reader.Init(&cacher, 0, 20);
    // Bytes 18 to 22 all lie in the block from 16 to 32, so the block's end alone would not stop
    // this read; the range's end at 20 must.
    reader.Seek(18);
    uint32_t value = 0xFFFFFFFF;
    reader.Read(value);
    EXPECT_EQ(value, 0u);
    EXPECT_TRUE(reader.HasFailed());
    EXPECT_TRUE(console.Contains("The file 'none' is corrupted! Remove it and launch oxlen again!"));
}

TEST_F(CacheCursorReaderTest, PositionBeforeTheRangeStartFails)
{
    reader.Init(&cacher, 8, 8);
    uint8_t value = 0xFF;
    // Position 4 exists in the data but lies before the range, which covers 8 to 16.
    reader.ReadAt(value, 4);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(console.Texts().size(), 1u);
}

TEST_F(CacheCursorReaderTest, ReadBeyondTheDataAndTheRangeReportsEachTest)
{
    // The range and the data both end at 128, so 16 bytes from 120 overrun both, and each overrun
    // gives its own message.
    reader.Init(&cacher, 120, 8);
    std::vector<uint8_t> out(16, 0xFF);
    reader.Read(out.data(), out.size());
    EXPECT_EQ(std::count(out.begin(), out.end(), 0), 16);
    EXPECT_EQ(console.Texts().size(), 2u);
}

TEST_F(CacheCursorReaderTest, CountsAreCheckedAgainstTheRemainingBytes)
{
    reader.Init(&cacher, 0, 64);
    reader.Seek(60);
    EXPECT_EQ(reader.GetRemainingBytes(), 4u);
    EXPECT_TRUE(reader.CheckCount(0, 4));
    EXPECT_TRUE(reader.CheckCount(1, 4));
    EXPECT_TRUE(reader.CheckCount(4, 1));
    EXPECT_TRUE(console.Texts().empty());
    // Two elements of four bytes need 8 where 4 remain. A count that does not fit fails the reader
    // at once, before any element is read.
    EXPECT_FALSE(reader.CheckCount(2, 4));
    EXPECT_TRUE(reader.HasFailed());

    // A second reader is needed because the first has already failed. The message count covers
    // both readers.
    CacheCursorReader negative;
    negative.Init(&cacher, 0, 64);
    EXPECT_FALSE(negative.CheckCount(-1, 1));
    EXPECT_EQ(console.Texts().size(), 2u);
}

TEST_F(CacheCursorReaderTest, AlignAndSkipMoveTheAbsolutePosition)
{
    reader.Init(&cacher, 0, bytes.size());
    reader.Align();
    EXPECT_EQ(reader.GetPosition(), 0u);
    // Aligning moves 13 up to 16, and skipping 21 more gives 37, which is also the value of the
    // byte there.
    reader.Skip(13);
    reader.Align();
    EXPECT_EQ(reader.GetPosition(), 16u);
    reader.Skip(21);
    uint8_t value = 0;
    reader.Read(value);
    EXPECT_EQ(value, 37);
}

TEST(MemoryCacherReadBlocks, LastBlockEndsWithTheDataAndNamesItselfNone)
{
    std::vector<uint8_t> bytes = CountingBytes(20);
    BlockedBytes blocks(bytes, 16);
    MemoryCacherReadBlocks cacher = blocks.Cacher();
    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    // Of 20 bytes the first block holds 16, so block 1 has only 4. Block 2 lies past the data and
    // comes back as an empty span, not as an error.
    cacher.LockCacheBlock(1, &begin, &end);
    EXPECT_EQ(end - begin, 4);
    EXPECT_EQ(begin[0], 16);
    cacher.LockCacheBlock(2, &begin, &end);
    EXPECT_EQ(begin, end);
    EXPECT_STREQ(cacher.GetPathName(), "none");
    EXPECT_EQ(cacher.GetAddressOfMemory()[3], 3);
}

TEST(BlockMemoryCacheWriter, WritesAcrossBlocksAndKeepsOnlyTheBlocksItNeeds)
{
    ConsoleCapture console;
    BlockMemoryCacheWriter sink(kMemTempAlloc);
    CacheCursorWriter writer;
    writer.InitWrite(sink);
    std::vector<uint8_t> bytes = CountingBytes(300);
    writer.Write(bytes.data(), 3);
    writer.Align();
    EXPECT_EQ(writer.GetPosition(), 4u);
    // A position that is already aligned stays put, so no further padding is written.
    writer.Align();
    EXPECT_EQ(writer.GetPosition(), 4u);
    writer.Write(bytes.data() + 4, 250);
    // The large write stops at 254, so these single bytes carry the position across the block edge
    // at 256.
    for (size_t i = 254; i < 300; ++i)
        writer.WriteByte(bytes[i]);
    EXPECT_TRUE(writer.CompleteWriting());

    EXPECT_EQ(sink.GetFileLength(), 300u);
    EXPECT_STREQ(sink.GetPathName(), "MemoryStream");
    std::vector<uint8_t> read(300);
    MemoryCacherReadBlocks reader(sink.GetCacheBlocks(), 300, sink.GetCacheSize());
    ReadFileCache(reader, read.data(), 0, read.size());
    // Index 3 was skipped when writing, and the padding put a zero where the source has 3.
    bytes[3] = 0; // the alignment byte
    EXPECT_EQ(read, bytes);

    // The sink offers no single address for its content: the call gives null and logs a message,
    // so the content has to be read through its blocks.
    EXPECT_EQ(sink.GetAddressOfMemory(), nullptr);
    EXPECT_TRUE(console.Contains("GetAddressOfMemory called on CacheWriterBase which does not support it"));
}

TEST(BlockMemoryCacheWriter, AWriteThatFillsTheBlockExactlyMovesToTheNext)
{
    BlockMemoryCacheWriter sink(kMemTempAlloc);
    CacheCursorWriter writer;
    writer.InitWrite(sink);
    std::vector<uint8_t> bytes = CountingBytes(512);
    // This write ends exactly on the edge of a 256-byte block, so the next one must begin at the
    // start of a new block without losing or repeating a byte.
    writer.Write(bytes.data(), 256);
    EXPECT_EQ(writer.GetPosition(), 256u);
    writer.Write(bytes.data() + 256, 256);
    writer.CompleteWriting();
    std::vector<uint8_t> read(512);
    MemoryCacherReadBlocks reader(sink.GetCacheBlocks(), 512, 256);
    ReadFileCache(reader, read.data(), 0, 512);
    EXPECT_EQ(read, bytes);
}
} // namespace
