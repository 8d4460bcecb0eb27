#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The header of a general-heap block: the 8 bytes right before the user block hold the size shifted
// left by 1, with bit 0 set when padding precedes the header. The padding is filled with 0xAA, except
// its last 4 bytes, which hold the padding length. The top bit of the header word marks a block that
// another thread released and whose owner has not yet taken it back; the bit below it a freed block kept
// in its thread's cache.
namespace AllocationHeader
{
constexpr size_t kHeaderSize = 8;
constexpr unsigned char kPaddingFill = 0xAA;
constexpr uint64_t kReleasedBit = uint64_t(1) << 63;
constexpr uint64_t kCachedBit = uint64_t(1) << 62;

// Bytes from the start of system memory to the header that align the user block after it.
inline size_t PaddingFor(const void* start, size_t alignment)
{
    return (alignment - 1) & (0 - (reinterpret_cast<uintptr_t>(start) + kHeaderSize));
}

// System memory needed for a block of size bytes at this alignment.
inline size_t SystemSize(size_t size, size_t alignment)
{
    return size + alignment - 1 + kHeaderSize;
}

// Writes padding and header at start and answers the user block.
inline void* Write(void* start, size_t size, size_t padding)
{
    unsigned char* bytes = static_cast<unsigned char*>(start);
    unsigned char* header = bytes + padding;
    uint64_t word = static_cast<uint64_t>(size) << 1;
    if (padding != 0)
    {
        // Padding of 8 (a 16-aligned block from 16-aligned memory) is the common case: one word of fill.
        if (padding == 8)
        {
            const uint32_t fill = 0xAAAAAAAAu;
            std::memcpy(bytes, &fill, sizeof(fill));
        }
        else
        {
            for (size_t i = 0; i + sizeof(uint32_t) < padding; ++i)
                bytes[i] = kPaddingFill;
        }
        const uint32_t length = static_cast<uint32_t>(padding);
        std::memcpy(header - sizeof(uint32_t), &length, sizeof(length));
        word |= 1;
    }
    std::memcpy(header, &word, sizeof(word));
    return header + kHeaderSize;
}

inline std::atomic_ref<uint64_t> AtomicWord(const void* block)
{
    return std::atomic_ref<uint64_t>(*reinterpret_cast<uint64_t*>(
        const_cast<unsigned char*>(static_cast<const unsigned char*>(block)) - kHeaderSize));
}

// Records a new size for a cached block whose header is in place and makes it live again. Atomic: other
// threads read the word to answer ownership.
inline void Reuse(void* block, size_t size)
{
    std::atomic_ref<uint64_t> header = AtomicWord(block);
    header.store((static_cast<uint64_t>(size) << 1) | (header.load(std::memory_order_relaxed) & 1),
                 std::memory_order_release);
}

inline uint64_t Word(const void* block)
{
    uint64_t word = 0;
    std::memcpy(&word, static_cast<const unsigned char*>(block) - kHeaderSize, sizeof(word));
    return word;
}

inline size_t Size(const void* block)
{
    return static_cast<size_t>(
        (AtomicWord(block).load(std::memory_order_relaxed) & ~(kReleasedBit | kCachedBit)) >> 1);
}

// The marks are read and written atomically: other threads look at them to answer ownership. A block is
// live when neither another thread released it nor it waits in a cache.
inline bool IsLive(const void* block)
{
    return (AtomicWord(block).load(std::memory_order_acquire) & (kReleasedBit | kCachedBit)) == 0;
}

inline void MarkReleased(void* block)
{
    std::atomic_ref<uint64_t> header = AtomicWord(block);
    header.store(header.load(std::memory_order_relaxed) | kReleasedBit, std::memory_order_release);
}

inline size_t Padding(const void* block)
{
    if ((Word(block) & 1) == 0)
        return 0;
    uint32_t length = 0;
    std::memcpy(&length, static_cast<const unsigned char*>(block) - kHeaderSize - sizeof(length),
                sizeof(length));
    return length;
}

// The start of the system memory that holds the block.
inline void* Start(void* block)
{
    return static_cast<unsigned char*>(block) - kHeaderSize - Padding(block);
}
} // namespace AllocationHeader
