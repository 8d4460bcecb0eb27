#pragma once
#include "Runtime/foundation/threads/Semaphore.h"

#include <atomic>
#include <cstdint>

// A byte stream from one writer thread to one reader thread (ring mode). Each side reserves a range from its
// own local position, fills or consumes it and publishes its new absolute position (wraps included). A side
// that finds no room (no data) re-reads the other side's position a number of times, then sleeps on its
// semaphore until the other side publishes; before sleeping it always wakes the other side, so the two can
// never both sleep waiting for each other.
//
// The same object also serves as a growable record buffer on one thread, and reads back a block of memory
// written earlier (attached memory, the default mode). Positions are 32-bit and wrap around; a reservation
// never exceeds the capacity in ring mode.
class ThreadedRingBuffer
{
public:
    enum Mode : int32_t
    {
        kModeRing = 0,
        kModeAttachedMemory = 1,
        kModeGrowable = 2,
    };

    // Called with waitBegins 1 when a side starts to sleep, and with 0, its new total of seconds waited and
    // the previous total when it wakes.
    using WaitHook = void (*)(int32_t waitBegins, double totalSeconds, double previousTotalSeconds);
    // Called while the reader spins; answering true starts the spin count again.
    using ReaderPoll = bool (*)();

    static constexpr uint32_t kDefaultGrowthMinimum = 8192;
    static constexpr uint32_t kDefaultSpinCount = 10000;
    // Written after every chunk of WriteData.
    static constexpr uint32_t kChunkMarker = 1234;

    ThreadedRingBuffer();
    ThreadedRingBuffer(Mode mode, int32_t capacity);
    ~ThreadedRingBuffer() { Destroy(); }
    ThreadedRingBuffer(const ThreadedRingBuffer&) = delete;
    ThreadedRingBuffer& operator=(const ThreadedRingBuffer&) = delete;

    // Allocates a buffer of `capacity` bytes (none in attached-memory mode or for 0) with all positions at
    // 0; ring mode gets its two semaphores. A buffer held before is released first.
    void Create(Mode mode, int32_t capacity);
    // Releases the buffer (unless attached) and the semaphores; back to the constructed state.
    void Destroy();
    // Reads the given block: its whole size is readable without waiting. Nothing can be written.
    void AttachMemory(const void* memory, int32_t size);
    void ResetPositions();

    // Bytes written in growable mode, else the capacity.
    int32_t GetSize() const;
    uint8_t* GetBuffer() const { return m_Buffer; }
    int32_t HalfCapacity() const { return m_Capacity / 2; }

    // Writer side. WaitForSpace takes a reservation [start, end) that passes the writable limit and returns
    // once it fits, moved to the buffer start when it passes the end of the buffer (growable mode grows
    // instead). False when it can never fit: attached memory, a ring reservation above the capacity, or a
    // buffer that cannot grow.
    bool WaitForSpace(uint32_t& start, uint32_t& end);
    void PublishWrite();
    // Reserves `size` bytes at the writer's position aligned to `alignment`; null when they can never fit.
    uint8_t* ReserveWrite(uint32_t size, uint32_t alignment);
    // Writes a 32-bit length word, then the data in chunks of at most chunkSize bytes, each aligned
    // (alignments below 5 mean 4), rounded up to the alignment and followed by the marker 1234, publishing
    // after the length word and after every chunk. In ring mode a chunk is at most half the capacity (a
    // chunk size of 0 means that much; elsewhere 0 means the whole length), so that the reader can always
    // make room for it.
    bool WriteData(const void* data, uint32_t length, uint32_t alignment, uint32_t chunkSize);

    // Reader side, mirroring the writer: false when the data can never arrive (outside ring mode, past what
    // was written).
    bool WaitForData(uint32_t& start, uint32_t& end);
    void PublishRead();
    const uint8_t* ReserveRead(uint32_t size, uint32_t alignment);
    // Reads what WriteData wrote with the same length, alignment and chunk size; copies the data out when a
    // destination is given.
    bool ReadData(void* destination, uint32_t length, uint32_t alignment, uint32_t chunkSize);

    void SetWriterWaitHook(WaitHook hook) { m_WriterWaitHook = hook; }
    void SetReaderWaitHook(WaitHook hook) { m_ReaderWaitHook = hook; }
    void SetReaderPoll(ReaderPoll poll) { m_ReaderPoll = poll; }
    double WriterWaitSeconds() const { return m_WriterWaitSeconds; }
    double ReaderWaitSeconds() const { return m_ReaderWaitSeconds; }

private:
    int32_t WritableLimit(uint32_t publishedRead) const;
    int32_t ReadableLimit(uint32_t publishedWrite) const;
    bool Grow(uint32_t bytes);
    // Sleeps until the other side signals; `ownWaiting`/`ownSemaphore` are the sleeping side's,
    // `otherWaiting`/`otherSemaphore` the side woken first. `moved` tells whether the other side's position
    // changed since it was last read (the sleep is then cancelled).
    template <typename Moved>
    void Sleep(std::atomic<int32_t>& ownWaiting, Semaphore& ownSemaphore, std::atomic<int32_t>& otherWaiting,
               Semaphore& otherSemaphore, Moved moved, WaitHook hook, double& totalSeconds);
    static void Wake(std::atomic<int32_t>& waiting, Semaphore& semaphore);
    // The chunk size WriteData and ReadData use for a request.
    uint32_t EffectiveChunkSize(uint32_t length, uint32_t alignment, uint32_t chunkSize) const;

    int32_t m_Mode = kModeAttachedMemory;
    uint8_t* m_Buffer = nullptr;
    int32_t m_Capacity = 0;
    uint32_t m_GrowthMinimum = kDefaultGrowthMinimum;
    uint32_t m_SpinCount = kDefaultSpinCount;
    Semaphore m_WriterSemaphore;
    Semaphore m_ReaderSemaphore;
    std::atomic<int32_t> m_WriterWaiting{0};
    std::atomic<int32_t> m_ReaderWaiting{0};
    double m_WriterWaitSeconds = 0.0;
    double m_ReaderWaitSeconds = 0.0;
    WaitHook m_WriterWaitHook = nullptr;
    WaitHook m_ReaderWaitHook = nullptr;
    ReaderPoll m_ReaderPoll = nullptr;

    alignas(64) std::atomic<uint32_t> m_PublishedRead{0};
    alignas(64) std::atomic<uint32_t> m_PublishedWrite{0};
    alignas(64) uint32_t m_ReaderPosition = 0;
    uint32_t m_ReadableLimit = 0;
    uint32_t m_ReaderWrapBase = 0;
    alignas(64) uint32_t m_WriterPosition = 0;
    uint32_t m_WritableLimit = 0;
    uint32_t m_WriterWrapBase = 0;
};
