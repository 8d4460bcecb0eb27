/*
 * Checks the byte layout that ThreadedStreamWriter leaves in a ThreadedRingBuffer and that
 * ThreadedStreamReader takes the same items back out. The ring tests look at the raw buffer
 * through WordAt or memcpy and also run a reader over the same ring, asking for the items in the
 * order they were written. Writer and reader share one thread, so whatever is written before the
 * reader runs has to fit in the ring. The growable buffer is checked by its bytes and size alone.
 */
#include "Runtime/gfx_device/threaded/ThreadedStream.h"

#include "Runtime/foundation/image/RectInt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
// Half of this is 4,194,304 bytes, the longest block the cases below expect in place.
constexpr int32_t kStreamTestRingSize = 8 * 1024 * 1024;

// Copies the word out, so the offset needs no particular alignment.
uint32_t WordAt(const ThreadedRingBuffer& ring, size_t offset)
{
    uint32_t word = 0;
    std::memcpy(&word, ring.GetBuffer() + offset, sizeof(word));
    return word;
}

// The step of 7 is odd, so the low byte runs through 256 different values before it repeats. Data
// shifted by the four bytes of a marker therefore fails the comparison.
std::vector<uint8_t> Pattern(size_t size)
{
    std::vector<uint8_t> bytes(size);
    for (size_t index = 0; index < size; ++index)
        bytes[index] = static_cast<uint8_t>(index * 7 + 3);
    return bytes;
}

// A block written and read on one thread (the ring has room for all of it): the reader gets the same bytes.
struct BlockCase
{
    size_t length;
    bool inPieces;
};

class ThreadedStreamBlockTest : public ::testing::TestWithParam<BlockCase>
{
};

TEST_P(ThreadedStreamBlockTest, ABlockOfHalfTheRingTravelsInPlaceAndOneByteMoreInPiecesOf4096)
{
    const BlockCase block = GetParam();
    ThreadedRingBuffer ring(ThreadedRingBuffer::kModeRing, kStreamTestRingSize);
    ThreadedStreamWriter writer(ring);
    const std::vector<uint8_t> data = Pattern(block.length);
    // This word takes offsets 0 to 3, so the block, or its length word when it goes in pieces,
    // begins at offset 4.
    writer.WriteU32(10062);
    writer.WriteData(data.data(), data.size(), false);

    if (block.inPieces)
    {
        // The length word, then 4,096 bytes and the marker per piece, the last piece shorter.
        EXPECT_EQ(WordAt(ring, 4), block.length);
        EXPECT_EQ(std::memcmp(ring.GetBuffer() + 8, data.data(), kStreamPieceSize), 0);
        EXPECT_EQ(WordAt(ring, 8 + kStreamPieceSize), ThreadedRingBuffer::kChunkMarker);
        // Rounds up. For 4,194,305 bytes this gives 1,025 pieces, the last of 1 byte, which starts
        // at 8 + 1,024 * 4,100 = 4,198,408, because a marker follows each full piece.
        const size_t pieces = (block.length + kStreamPieceSize - 1) / kStreamPieceSize;
        const size_t lastPiece = block.length - (pieces - 1) * kStreamPieceSize;
        const size_t lastStart = 8 + (pieces - 1) * (kStreamPieceSize + 4);
        EXPECT_EQ(
            std::memcmp(ring.GetBuffer() + lastStart, data.data() + block.length - lastPiece, lastPiece), 0);
        EXPECT_EQ(WordAt(ring, lastStart + StreamBlockSize(lastPiece)), ThreadedRingBuffer::kChunkMarker);
    }
    else
    {
        EXPECT_EQ(std::memcmp(ring.GetBuffer() + 4, data.data(), data.size()), 0);
    }

    dynamic_array<uint8_t> scratch(kMemDynamicArray);
    ThreadedStreamReader reader(ring, scratch);
    EXPECT_EQ(reader.ReadU32(), 10062u);
    const uint8_t* received = reader.ReadData(data.size(), false);
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(std::memcmp(received, data.data(), data.size()), 0);
    // In place the reader hands out the ring's bytes; pieces are gathered into the scratch array.
    EXPECT_EQ(received == scratch.data(), block.inPieces);
}

// The lengths are 4,194,304, 4,194,305 and 5; the last is not a whole number of words.
INSTANTIATE_TEST_SUITE_P(Sizes, ThreadedStreamBlockTest,
                         ::testing::Values(BlockCase{kStreamTestRingSize / 2, false},
                                           BlockCase{kStreamTestRingSize / 2 + 1, true},
                                           BlockCase{5, false}));

// The block is longer than the half ring that forces pieces above, yet the buffer's size is that
// of one block, with no length word or markers.
TEST(ThreadedStreamTest, ARecordingBufferKeepsABlockOfAnySizeInPlace)
{
    ThreadedRingBuffer list(ThreadedRingBuffer::kModeGrowable, 0);
    ThreadedStreamWriter writer(list, true);
    const std::vector<uint8_t> data = Pattern(kStreamTestRingSize / 2 + 100);
    writer.WriteData(data.data(), data.size(), false);
    EXPECT_EQ(list.GetSize(), static_cast<int32_t>(StreamBlockSize(data.size())));
    EXPECT_EQ(std::memcmp(list.GetBuffer(), data.data(), data.size()), 0);
}

// With 8-byte pointers the word ends at offset 4, the pointer moves on to 8 and the bool's word
// lands at 16. The reader has to skip the same four bytes.
TEST(ThreadedStreamTest, AnEightByteItemAtFourModuloEightIsPaddedOnBothSides)
{
    ThreadedRingBuffer ring(ThreadedRingBuffer::kModeRing, 1024);
    ThreadedStreamWriter writer(ring);
    int marker = 0;
    writer.WriteU32(10013);
    writer.WritePointer(&marker);
    writer.WriteBool(true);
    writer.Publish();
    void* stored = nullptr;
    std::memcpy(&stored, ring.GetBuffer() + 8, sizeof(stored));
    EXPECT_EQ(stored, &marker);
    EXPECT_EQ(WordAt(ring, 16), 1u);

    dynamic_array<uint8_t> scratch(kMemDynamicArray);
    ThreadedStreamReader reader(ring, scratch);
    EXPECT_EQ(reader.ReadU32(), 10013u);
    EXPECT_EQ(reader.ReadPointer<int>(), &marker);
    EXPECT_TRUE(reader.ReadBool());
}

TEST(ThreadedStreamTest, AnItemThatDoesNotFitBeforeTheEndStartsAtOffsetZeroOnBothSides)
{
    ThreadedRingBuffer ring(ThreadedRingBuffer::kModeRing, 64);
    ThreadedStreamWriter writer(ring);
    dynamic_array<uint8_t> scratch(kMemDynamicArray);
    ThreadedStreamReader reader(ring, scratch);
    // Thirteen words fill 52 of the 64 bytes. The 12 left are too few for the rectangle's four
    // integers, so it goes to offset 0.
    for (uint32_t value = 0; value < 13; ++value)
        writer.WriteU32(value);
    writer.Publish();
    for (uint32_t value = 0; value < 13; ++value)
        EXPECT_EQ(reader.ReadU32(), value);
    // Hands the read bytes back to the writer. The rectangle reuses offset 0, and on a single
    // thread nobody else could free that room while the writer waited.
    reader.Publish();

    const RectInt rect = {1, 2, 3, 4};
    writer.WriteRecord(rect);
    writer.Publish();
    RectInt atStart;
    std::memcpy(&atStart, ring.GetBuffer(), sizeof(atStart));
    EXPECT_EQ(atStart.width, 3);
    const RectInt read = reader.ReadRecord<RectInt>();
    EXPECT_EQ(read.x, 1);
    EXPECT_EQ(read.height, 4);
}
} // namespace
