/*
 * Exercises a byte ring shared by one writer thread and one reader thread, along with its growable
 * and attached-memory modes. A side reserves a span, uses it and then publishes it, and publishing
 * is what lets a sleeping other side continue. Wait hooks add to global atomic counters, which the
 * tests poll to learn that a thread has really begun to wait. WriteData and ReadData are checked
 * on top of that, both as a long stream and byte by byte against the expected layout.
 */
#include "Runtime/foundation/threads/ThreadedRingBuffer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace
{
// Shared by the hooks of all ring tests here, so a test that reads them calls ResetCounters first.
// They are atomic because hooks and polls run on the waiting thread while the test thread reads
// them.
std::atomic<int> g_WriterWaits{0};
std::atomic<int> g_ReaderWaits{0};
std::atomic<int> g_ReaderPolls{0};

void CountWriterWait(int32_t begins, double, double)
{
    // Adds the argument instead of one, so a call that passes 0 leaves the count alone.
    g_WriterWaits.fetch_add(begins);
}

void CountReaderWait(int32_t begins, double, double)
{
    g_ReaderWaits.fetch_add(begins);
}

// Returning false on each call means the poll merely counts. The reader in the test still has to
// get its bytes from the writer.
bool CountPoll()
{
    g_ReaderPolls.fetch_add(1);
    return false;
}

void ResetCounters()
{
    g_WriterWaits.store(0);
    g_ReaderWaits.store(0);
    g_ReaderPolls.store(0);
}

// The bytes of message `index`: its length and contents follow from the index alone.
std::vector<uint8_t> Message(uint32_t index)
{
    // 7919 and 1500 share no factor, so 1500 consecutive indexes give each length from 0 to 1499
    // once. Index 0 is an empty message and index 1 has 419 bytes.
    std::vector<uint8_t> bytes((index * 7919u) % 1500u);
    uint32_t value = index * 2654435761u;
    for (uint8_t& byte : bytes)
    {
        value = value * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(value >> 16);
    }
    return bytes;
}

uint32_t AlignmentOf(uint32_t index)
{
    const uint32_t alignments[] = {0, 4, 8, 16};
    // Together with ChunkSizeOf this runs through all 16 pairs of alignment and chunk size every
    // 16 messages. Index 6, for example, gets alignment 8 and chunk size 100. Writer and reader
    // derive the pair from the index, so both walk the stream with the same settings.
    return alignments[index % 4];
}

uint32_t ChunkSizeOf(uint32_t index)
{
    const uint32_t chunks[] = {0, 100, 512, 5000};
    return chunks[(index / 4) % 4];
}

uint32_t ReadWord(const uint8_t* bytes)
{
    uint32_t word;
    // Copied instead of read through a cast pointer, so the bytes need no particular alignment or
    // type.
    std::memcpy(&word, bytes, sizeof(word));
    return word;
}
} // namespace

TEST(ThreadedRingBuffer, CarriesALongStreamAcrossWrapsWithBothSidesSleepingAndWaking)
{
    ResetCounters();
    // Smaller than the longest messages (1499 bytes), so those can only pass in pieces while the
    // reader keeps freeing room.
    ThreadedRingBuffer ring(ThreadedRingBuffer::kModeRing, 1024);
    ring.SetWriterWaitHook(&CountWriterWait);
    ring.SetReaderWaitHook(&CountReaderWait);
    constexpr uint32_t kMessages = 1500;

    // The writer pauses once (the reader runs dry and sleeps), the reader pauses once (the writer fills the
    // ring and sleeps).
    std::thread writer(
        [&]
        {
            for (uint32_t index = 0; index < kMessages; ++index)
            {
                if (index == 300)
                    std::this_thread::sleep_for(std::chrono::milliseconds(30));
                const std::vector<uint8_t> message = Message(index);
                ASSERT_TRUE(ring.WriteData(message.data(), static_cast<uint32_t>(message.size()),
                                           AlignmentOf(index), ChunkSizeOf(index)));
            }
        });
    uint32_t mismatches = 0;
    for (uint32_t index = 0; index < kMessages; ++index)
    {
        if (index == 900)
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        const std::vector<uint8_t> expected = Message(index);
        // The length is known from the index, so the reader asks for exactly what the writer sent.
        // Any slip in one message would also shift the messages after it.
        std::vector<uint8_t> received(expected.size());
        ASSERT_TRUE(ring.ReadData(received.data(), static_cast<uint32_t>(received.size()), AlignmentOf(index),
                                  ChunkSizeOf(index)));
        // Counted and not asserted here, so the loop goes on draining the ring and the writer can
        // finish.
        if (received != expected)
            ++mismatches;
    }
    // The writer has to end before the totals are read, since its hook and wait time may still
    // change until then.
    writer.join();

    EXPECT_EQ(mismatches, 0u);
    EXPECT_GT(g_WriterWaits.load(), 0);
    EXPECT_GT(g_ReaderWaits.load(), 0);
    EXPECT_GT(ring.WriterWaitSeconds(), 0.0);
    EXPECT_GT(ring.ReaderWaitSeconds(), 0.0);
}

TEST(ThreadedRingBuffer, AReservationPastTheEndRestartsAtTheStartOnceTheReaderMadeRoom)
{
    ResetCounters();
    ThreadedRingBuffer ring(ThreadedRingBuffer::kModeRing, 256);
    ring.SetWriterWaitHook(&CountWriterWait);
    // Bytes 0 to 199 are now taken, which leaves 56 at the end, too few for the 100 that follow.
    ASSERT_NE(ring.ReserveWrite(200, 4), nullptr);
    ring.PublishWrite();

    // 100 more bytes pass the end: they go to offset 0, which the reader still occupies.
    std::atomic<uint8_t*> wrapped{nullptr};
    std::thread writer(
        [&]
        {
            // Blocks until the reader publishes. The pointer is stored after the call returns, so
            // a null in wrapped means the reservation is still waiting.
            wrapped.store(ring.ReserveWrite(100, 4));
            ring.PublishWrite();
        });
    // Without this loop the null check below could pass merely because the writer thread had not
    // started yet.
    while (g_WriterWaits.load() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(wrapped.load(), nullptr);

    const uint8_t* first = ring.ReserveRead(200, 4);
    EXPECT_EQ(first, ring.GetBuffer());
    // Frees the first 200 bytes. Joining the writer before this call would hang, because the
    // writer waits for exactly this room.
    ring.PublishRead();
    writer.join();
    EXPECT_EQ(wrapped.load(), ring.GetBuffer());
    // The reader must skip the same 56 unused bytes as the writer, or it would read stale data at
    // offset 200.
    EXPECT_EQ(ring.ReserveRead(100, 4), ring.GetBuffer()) << "the reader wraps at the same place";

    EXPECT_EQ(ring.ReserveWrite(257, 1), nullptr) << "more than the whole ring never fits";
}

TEST(ThreadedRingBuffer, AReaderWaitingOnAnEmptyRingWakesWhenTheWriterPublishes)
{
    ResetCounters();
    ThreadedRingBuffer ring(ThreadedRingBuffer::kModeRing, 256);
    ring.SetReaderWaitHook(&CountReaderWait);
    ring.SetReaderPoll(&CountPoll);
    uint32_t value = 0;
    std::thread reader(
        [&]
        {
            const uint8_t* bytes = ring.ReserveRead(4, 4);
            ASSERT_NE(bytes, nullptr);
            value = ReadWord(bytes);
            ring.PublishRead();
        });
    // Publishing waits until the reader has reported a wait, so the test covers the wake-up and
    // not a read that finds data at once.
    while (g_ReaderWaits.load() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const uint32_t written = 0xC0FFEE;
    std::memcpy(ring.ReserveWrite(4, 4), &written, 4);
    ring.PublishWrite();
    reader.join();
    EXPECT_EQ(value, written);
    EXPECT_GE(g_ReaderPolls.load(), 10000) << "the poll runs while the reader spins";
}

TEST(ThreadedRingBuffer, StreamFormatOfWriteData)
{
    struct Case
    {
        uint32_t alignment;
        uint32_t chunk;
        // Offsets of the chunks' bytes and of their markers, and the total size.
        std::vector<uint32_t> chunkOffsets;
        std::vector<uint32_t> markerOffsets;
        uint32_t size;
    };
    // Traced for the first row: the length takes bytes 0 to 3 and the first chunk starts at 8. Its
    // 6 bytes end at 14, rounded to 16, where a marker of 4 bytes goes. The next chunk starts at
    // 24, its 4 bytes end at 28, and the second marker sits at 32, giving 36 in total.
    const Case cases[] = {
        {8, 6, {8, 24}, {16, 32}, 36}, // aligned chunks, rounded to 8
        {2, 6, {4, 16}, {12, 20}, 24}, // alignments below 5 mean 4
        {16, 0, {16}, {32}, 36},       // chunk size 0: one chunk outside ring mode
        {4, 100, {4}, {16}, 20},
    };
    const uint8_t data[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (const Case& c : cases)
    {
        // Names the row in any failure, since all rows share the same checks.
        SCOPED_TRACE(::testing::Message() << "alignment " << c.alignment << ", chunk " << c.chunk);
        ThreadedRingBuffer records(ThreadedRingBuffer::kModeGrowable, 0);
        ASSERT_TRUE(records.WriteData(data, sizeof(data), c.alignment, c.chunk));
        ASSERT_EQ(records.GetSize(), static_cast<int32_t>(c.size));
        const uint8_t* bytes = records.GetBuffer();
        EXPECT_EQ(ReadWord(bytes), 10u);
        uint32_t copied = 0;
        for (size_t chunk = 0; chunk < c.chunkOffsets.size(); ++chunk)
        {
            // The last chunk holds what is left: with a chunk size of 6, the 10 bytes split into 6
            // and 4.
            const uint32_t size = std::min<uint32_t>(c.chunk == 0 ? 10 : c.chunk, 10 - copied);
            EXPECT_EQ(std::memcmp(bytes + c.chunkOffsets[chunk], data + copied, size), 0);
            EXPECT_EQ(ReadWord(bytes + c.markerOffsets[chunk]), ThreadedRingBuffer::kChunkMarker);
            copied += size;
        }
        EXPECT_EQ(copied, 10u);

        // Read back from the block, as written.
        std::vector<uint8_t> block(bytes, bytes + c.size);
        ThreadedRingBuffer reader;
        reader.AttachMemory(block.data(), static_cast<int32_t>(block.size()));
        uint8_t readBack[10] = {};
        EXPECT_TRUE(reader.ReadData(readBack, sizeof(readBack), c.alignment, c.chunk));
        EXPECT_EQ(std::memcmp(readBack, data, sizeof(data)), 0);
    }
}

TEST(ThreadedRingBuffer, GrowableBufferGrowsByAtLeastTheMinimumWithoutWaiting)
{
    ThreadedRingBuffer records(ThreadedRingBuffer::kModeGrowable, 100);
    EXPECT_EQ(records.GetSize(), 0);
    uint8_t* first = records.ReserveWrite(60, 4);
    ASSERT_NE(first, nullptr);
    std::memset(first, 0xAB, 60);
    // 60 bytes are in use and 200 more need 260. The capacity goes from 100 to 8,292, which the
    // later 20,000 bytes exceed again.
    ASSERT_NE(records.ReserveWrite(200, 4), nullptr) << "past the capacity of 100: grows by 8,192";
    EXPECT_EQ(records.GetSize(), 260);
    ASSERT_NE(records.ReserveWrite(20000, 4), nullptr) << "grows by the reservation when that is larger";
    EXPECT_EQ(records.GetSize(), 20260);
    // Read through GetBuffer because growing can move the block and leave the pointer in first
    // dangling.
    EXPECT_EQ(records.GetBuffer()[59], 0xAB) << "the contents move with the buffer";
}

TEST(ThreadedRingBuffer, AttachedMemoryIsReadWholeWithoutWaitingAndNeverPastItsEnd)
{
    uint8_t block[64];
    for (int index = 0; index < 64; ++index)
        block[index] = static_cast<uint8_t>(index);
    ThreadedRingBuffer reader;
    reader.AttachMemory(block, sizeof(block));
    EXPECT_EQ(reader.GetSize(), 64);
    EXPECT_EQ(reader.ReserveRead(40, 1), block);
    // With alignment 1 there is no padding, so 40 and 24 bytes use up the 64 exactly and even one
    // more byte is refused.
    EXPECT_EQ(reader.ReserveRead(24, 1), block + 40);
    EXPECT_EQ(reader.ReserveRead(1, 1), nullptr);
    EXPECT_EQ(reader.ReserveWrite(4, 4), nullptr) << "attached memory is not written";

    uint8_t out[100];
    reader.AttachMemory(block, sizeof(block));
    EXPECT_FALSE(reader.ReadData(out, sizeof(out), 4, 0)) << "a stream longer than the block";
}
