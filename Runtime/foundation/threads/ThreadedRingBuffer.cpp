/*
 * Moves a byte stream from one writer to one reader through a fixed ring, a growing buffer or
 * memory attached for reading. Each side reserves a contiguous range at its own position, copies,
 * then publishes a running total from which the other side works out its limit. In ring mode a
 * side that lacks room or data spins, then sleeps on its semaphore until the other publishes.
 * Reads must repeat the sizes, alignments and order of the writes, because each side works out
 * padding and wraps on its own.
 */
#include "Runtime/foundation/threads/ThreadedRingBuffer.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/AbsoluteTime.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr uint32_t kBufferAlignment = 64;
constexpr uint32_t kGrowthAlignment = 16;
constexpr uint32_t kWordSize = sizeof(uint32_t);

// Works for any alignment, not just powers of two: 13 aligned to 4 gives 16 / 4 * 4 = 16.
// Alignments 0 and 1 leave the value alone, which also avoids a division by zero.
uint32_t AlignUp(uint32_t value, uint32_t alignment)
{
    return alignment <= 1 ? value : (value + alignment - 1) / alignment * alignment;
}

// Chunks start on a word boundary at least: 0 to 4 become 4, while 8 stays 8.
uint32_t StreamAlignment(uint32_t alignment)
{
    return alignment < 5 ? kWordSize : alignment;
}

double Seconds(uint64_t ticks)
{
    return static_cast<double>(AbsoluteTimeToNanoseconds(ticks)) / 1e9;
}
} // namespace

ThreadedRingBuffer::ThreadedRingBuffer()
{
    // The semaphores exist in ring mode only.
    m_WriterSemaphore.Destroy();
    m_ReaderSemaphore.Destroy();
}

ThreadedRingBuffer::ThreadedRingBuffer(Mode mode, int32_t capacity) : ThreadedRingBuffer()
{
    Create(mode, capacity);
}

void ThreadedRingBuffer::Create(Mode mode, int32_t capacity)
{
    Destroy();
    m_Mode = mode;
    if (capacity > 0 && mode != kModeAttachedMemory)
    {
        m_Buffer = static_cast<uint8_t*>(
            OXLEN_MALLOC_ALIGNED(kMemUtility, static_cast<size_t>(capacity), kBufferAlignment));
        // The capacity stays 0 when the allocation fails, and a ring then refuses every
        // reservation of one byte or more.
        if (m_Buffer != nullptr)
            m_Capacity = capacity;
    }
    ResetPositions();
    if (mode == kModeRing)
    {
        m_WriterSemaphore.Create();
        m_ReaderSemaphore.Create();
    }
}

// Also puts the spin count, growth minimum, hooks and poll back to their defaults. Create and
// AttachMemory both begin here, so such settings have to be made after them.
void ThreadedRingBuffer::Destroy()
{
    // Attached memory belongs to the caller and is not freed. The mode must be tested before it is
    // reset below.
    if (m_Mode != kModeAttachedMemory && m_Buffer != nullptr)
        FreeLabelled(m_Buffer, kMemUtility);
    m_WriterSemaphore.Destroy();
    m_ReaderSemaphore.Destroy();
    m_Mode = kModeAttachedMemory;
    m_Buffer = nullptr;
    m_Capacity = 0;
    m_GrowthMinimum = kDefaultGrowthMinimum;
    m_SpinCount = kDefaultSpinCount;
    m_WriterWaiting.store(0);
    m_ReaderWaiting.store(0);
    m_WriterWaitSeconds = 0.0;
    m_ReaderWaitSeconds = 0.0;
    m_WriterWaitHook = nullptr;
    m_ReaderWaitHook = nullptr;
    m_ReaderPoll = nullptr;
    ResetPositions();
}

void ThreadedRingBuffer::AttachMemory(const void* memory, int32_t size)
{
    Destroy();
    // Never written through: attached memory refuses every write reservation.
    m_Buffer = static_cast<uint8_t*>(const_cast<void*>(memory));
    m_Capacity = memory != nullptr ? std::max(size, 0) : 0;
    ResetPositions();
    m_WritableLimit = 0;
    m_ReadableLimit = static_cast<uint32_t>(m_Capacity);
    // WaitForData recomputes the readable limit from the published total, so that total has to
    // cover the whole block too.
    m_PublishedWrite.store(static_cast<uint32_t>(m_Capacity));
}

// Positions are offsets into the buffer; a wrap base plus a position gives the running total that
// is published. The capacity must be set before this call, since an empty buffer is writable up to
// its end.
void ThreadedRingBuffer::ResetPositions()
{
    m_PublishedRead.store(0);
    m_PublishedWrite.store(0);
    m_ReaderPosition = 0;
    m_ReadableLimit = 0;
    m_ReaderWrapBase = 0;
    m_WriterPosition = 0;
    m_WritableLimit = static_cast<uint32_t>(m_Capacity);
    m_WriterWrapBase = 0;
}

int32_t ThreadedRingBuffer::GetSize() const
{
    return m_Mode == kModeGrowable ? static_cast<int32_t>(m_WriterPosition) : m_Capacity;
}

// With a capacity of 100, a writer that has wrapped once (base 100) and a reader at total 60, the
// limit is 100 + (60 - 100) = 60. Before the wrap it would be 160, clamped to 100. The signed
// difference stays right when the 32-bit totals overflow.
int32_t ThreadedRingBuffer::WritableLimit(uint32_t publishedRead) const
{
    // The writer may run up to one capacity ahead of the reader; the reader may still be a wrap behind.
    const int64_t limit =
        static_cast<int64_t>(m_Capacity) + static_cast<int32_t>(publishedRead - m_WriterWrapBase);
    return static_cast<int32_t>(std::clamp<int64_t>(limit, 0, m_Capacity));
}

// With a capacity of 100 and a published total of 130, a reader at base 0 may read up to 100, and
// after its own wrap up to 30. A reader that wraps before the writer gets a negative difference,
// clamped to 0, and waits.
int32_t ThreadedRingBuffer::ReadableLimit(uint32_t publishedWrite) const
{
    const int32_t limit = static_cast<int32_t>(publishedWrite - m_ReaderWrapBase);
    return std::clamp(limit, 0, m_Capacity);
}

// Only the side that changes the flag from 1 to 0 signals, so one raised flag yields one signal
// and the semaphore count does not pile up.
void ThreadedRingBuffer::Wake(std::atomic<int32_t>& waiting, Semaphore& semaphore)
{
    int32_t expected = 1;
    if (waiting.compare_exchange_strong(expected, 0))
        semaphore.Signal();
}

// The hook is called with 1 before the wait, then with 0, the new total and the previous total
// after it; their difference is the length of this wait.
template <typename Moved>
void ThreadedRingBuffer::Sleep(std::atomic<int32_t>& ownWaiting, Semaphore& ownSemaphore,
                               std::atomic<int32_t>& otherWaiting, Semaphore& otherSemaphore, Moved moved,
                               WaitHook hook, double& totalSeconds)
{
    ownWaiting.fetch_add(1);
    // The other side may have published just before the flag went up and then seen no one waiting: the
    // sleep is cancelled by taking the flag down again and signalling oneself (unless the other side took it
    // down first, in which case its signal is on the way).
    if (moved())
        Wake(ownWaiting, ownSemaphore);
    // The other side may be asleep waiting for this one.
    Wake(otherWaiting, otherSemaphore);
    if (hook != nullptr)
        hook(1, 0.0, 0.0);
    const uint64_t start = GetAbsoluteTime();
    ownSemaphore.Wait();
    const double previous = totalSeconds;
    totalSeconds += Seconds(GetAbsoluteTime() - start);
    if (hook != nullptr)
        hook(0, totalSeconds, previous);
}

// Adds the request or the growth minimum, whichever is larger. The block may move, so a pointer
// from an earlier reservation must not be used after a later one. On failure the old pointer and
// capacity stay in place.
bool ThreadedRingBuffer::Grow(uint32_t bytes)
{
    const int64_t capacity = static_cast<int64_t>(m_Capacity) + std::max(bytes, m_GrowthMinimum);
    if (capacity > INT32_MAX)
        return false;
    void* grown =
        OXLEN_REALLOC_ALIGNED(kMemUtility, m_Buffer, static_cast<size_t>(capacity), kGrowthAlignment);
    if (grown == nullptr)
        return false;
    m_Buffer = static_cast<uint8_t*>(grown);
    m_Capacity = static_cast<int32_t>(capacity);
    return true;
}

bool ThreadedRingBuffer::WaitForSpace(uint32_t& start, uint32_t& end)
{
    if (m_Mode == kModeGrowable)
    {
        if (!Grow(end - start))
            return false;
        m_WritableLimit = static_cast<uint32_t>(m_Capacity);
        return true;
    }
    // A piece larger than the whole ring would never fit, so it is refused instead of waited for.
    // Attached memory ends here as well.
    if (m_Mode != kModeRing || end - start > static_cast<uint32_t>(m_Capacity))
        return false;

    // A piece is never split across the end. With a capacity of 100, a start of 90 and a size of
    // 20, the end of 110 is too far, so the piece moves to 0..20 and the last 10 bytes are
    // skipped. Offset 0 suits any alignment.
    if (end > static_cast<uint32_t>(m_Capacity))
    {
        end -= start;
        start = 0;
        m_WriterPosition = 0;
        m_WriterWrapBase += static_cast<uint32_t>(m_Capacity);
    }
    uint32_t publishedRead = m_PublishedRead.load();
    int32_t limit = WritableLimit(publishedRead);
    uint32_t spins = 0;
    while (static_cast<uint32_t>(limit) < end)
    {
        if (spins < m_SpinCount)
        {
            ++spins;
        }
        else
        {
            Sleep(
                m_WriterWaiting, m_WriterSemaphore, m_ReaderWaiting, m_ReaderSemaphore,
                [&] { return m_PublishedRead.load() != publishedRead; }, m_WriterWaitHook,
                m_WriterWaitSeconds);
            spins = 0;
        }
        publishedRead = m_PublishedRead.load();
        limit = WritableLimit(publishedRead);
    }
    // Kept so that later reservations below this limit need no atomic read of the other side's
    // position.
    m_WritableLimit = static_cast<uint32_t>(limit);
    return true;
}

// The bytes must be in place before this store, since a reader that sees the new total may copy
// them at once. The store also comes before the wake, so a woken reader finds the new total.
void ThreadedRingBuffer::PublishWrite()
{
    m_PublishedWrite.store(m_WriterWrapBase + m_WriterPosition);
    Wake(m_ReaderWaiting, m_ReaderSemaphore);
}

// Moves the writer's own position only; the reader learns of the range at the next PublishWrite.
// The end is computed in 64 bits so that a huge size is refused instead of wrapping round.
uint8_t* ThreadedRingBuffer::ReserveWrite(uint32_t size, uint32_t alignment)
{
    uint32_t start = AlignUp(m_WriterPosition, alignment);
    const uint64_t end64 = static_cast<uint64_t>(start) + size;
    if (end64 > INT32_MAX)
        return nullptr;
    uint32_t end = static_cast<uint32_t>(end64);
    if (end > m_WritableLimit && !WaitForSpace(start, end))
        return nullptr;
    m_WriterPosition = end;
    return m_Buffer + start;
}

uint32_t ThreadedRingBuffer::EffectiveChunkSize(uint32_t length, uint32_t alignment, uint32_t chunkSize) const
{
    if (m_Mode == kModeRing)
    {
        // Rounding half the ring down keeps a full chunk free of padding: a half of 50 with
        // alignment 8 gives 48. It gives 0 when the alignment exceeds the half, and the callers
        // then refuse any non-empty data.
        const uint32_t largest = static_cast<uint32_t>(HalfCapacity()) / alignment * alignment;
        return chunkSize == 0 || chunkSize > largest ? largest : chunkSize;
    }
    return chunkSize == 0 ? length : chunkSize;
}

// Writes a length word, then each chunk padded with zeros and followed by a marker word. In one
// chunk at alignment 4 from position 0, 10 bytes take 4 + 12 + 4 = 20. Publishing chunk by chunk
// lets data larger than the ring pass through while the reader frees space. After a failure
// partway, the pieces already published stay in the stream.
bool ThreadedRingBuffer::WriteData(const void* data, uint32_t length, uint32_t alignment, uint32_t chunkSize)
{
    alignment = StreamAlignment(alignment);
    const uint32_t chunk = EffectiveChunkSize(length, alignment, chunkSize);
    if (length > 0 && chunk == 0)
        return false;

    uint8_t* lengthWord = ReserveWrite(kWordSize, kWordSize);
    if (lengthWord == nullptr)
        return false;
    std::memcpy(lengthWord, &length, kWordSize);
    PublishWrite();

    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    for (uint32_t remaining = length; remaining > 0;)
    {
        const uint32_t size = std::min(chunk, remaining);
        const uint32_t rounded = AlignUp(size, alignment);
        uint8_t* target = ReserveWrite(rounded, alignment);
        if (target == nullptr)
            return false;
        std::memcpy(target, bytes, size);
        std::memset(target + size, 0, rounded - size);
        uint8_t* marker = ReserveWrite(kWordSize, kWordSize);
        if (marker == nullptr)
            return false;
        std::memcpy(marker, &kChunkMarker, kWordSize);
        PublishWrite();
        bytes += size;
        remaining -= size;
    }
    return true;
}

bool ThreadedRingBuffer::WaitForData(uint32_t& start, uint32_t& end)
{
    if (m_Mode != kModeRing)
    {
        // Nothing more will arrive: what was published is all there is.
        m_ReadableLimit = static_cast<uint32_t>(ReadableLimit(m_PublishedWrite.load()));
        return end <= m_ReadableLimit;
    }
    if (end - start > static_cast<uint32_t>(m_Capacity))
        return false;

    // Mirrors the writer's wrap: the same sizes and alignments make both sides skip the same bytes
    // at the end.
    if (end > static_cast<uint32_t>(m_Capacity))
    {
        end -= start;
        start = 0;
        m_ReaderPosition = 0;
        m_ReaderWrapBase += static_cast<uint32_t>(m_Capacity);
    }
    uint32_t publishedWrite = m_PublishedWrite.load();
    int32_t limit = ReadableLimit(publishedWrite);
    uint32_t spins = 0;
    while (static_cast<uint32_t>(limit) < end)
    {
        // A poll that returns true restarts the spin count, which puts off the sleep while the
        // count is above 0.
        if (m_ReaderPoll != nullptr && m_ReaderPoll())
            spins = 0;
        if (spins < m_SpinCount)
        {
            ++spins;
        }
        else
        {
            Sleep(
                m_ReaderWaiting, m_ReaderSemaphore, m_WriterWaiting, m_WriterSemaphore,
                [&] { return m_PublishedWrite.load() != publishedWrite; }, m_ReaderWaitHook,
                m_ReaderWaitSeconds);
            spins = 0;
        }
        publishedWrite = m_PublishedWrite.load();
        limit = ReadableLimit(publishedWrite);
    }
    m_ReadableLimit = static_cast<uint32_t>(limit);
    return true;
}

// Hands the bytes read so far back to the writer, which may overwrite them at once in ring mode;
// pointers from ReserveRead must not be used after this.
void ThreadedRingBuffer::PublishRead()
{
    m_PublishedRead.store(m_ReaderWrapBase + m_ReaderPosition);
    Wake(m_WriterWaiting, m_WriterSemaphore);
}

const uint8_t* ThreadedRingBuffer::ReserveRead(uint32_t size, uint32_t alignment)
{
    uint32_t start = AlignUp(m_ReaderPosition, alignment);
    const uint64_t end64 = static_cast<uint64_t>(start) + size;
    if (end64 > INT32_MAX)
        return nullptr;
    uint32_t end = static_cast<uint32_t>(end64);
    if (end > m_ReadableLimit && !WaitForData(start, end))
        return nullptr;
    m_ReaderPosition = end;
    return m_Buffer + start;
}

// The length word is stepped over, not compared, so length, alignment and chunk size must be those
// of the write.
bool ThreadedRingBuffer::ReadData(void* destination, uint32_t length, uint32_t alignment, uint32_t chunkSize)
{
    alignment = StreamAlignment(alignment);
    const uint32_t chunk = EffectiveChunkSize(length, alignment, chunkSize);
    if (length > 0 && chunk == 0)
        return false;

    if (ReserveRead(kWordSize, kWordSize) == nullptr)
        return false;
    PublishRead();

    uint8_t* bytes = static_cast<uint8_t*>(destination);
    for (uint32_t remaining = length; remaining > 0;)
    {
        const uint32_t size = std::min(chunk, remaining);
        const uint8_t* source = ReserveRead(AlignUp(size, alignment), alignment);
        if (source == nullptr)
            return false;
        // A null destination discards the data but still moves past it, keeping the stream in
        // step.
        if (bytes != nullptr)
        {
            std::memcpy(bytes, source, size);
            bytes += size;
        }
        if (ReserveRead(kWordSize, kWordSize) == nullptr)
            return false;
        PublishRead();
        remaining -= size;
    }
    return true;
}
