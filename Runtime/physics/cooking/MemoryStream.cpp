/*
 * Serves as an in-memory byte stream over either a growing buffer of its own or bytes wrapped from
 * the caller. Writes append at m_WrittenLength and reads advance m_ReadPosition; the two are
 * independent, so written data can be read without a rewind. A write may replace the buffer, so
 * pointers into it must not be kept.
 */
#include "Runtime/physics/cooking/MemoryStream.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr uint32_t kStreamGrowth = 4096;
constexpr size_t kStreamAlignment = 16;

uint8_t* AllocateStreamBuffer(uint32_t size)
{
    // At least one byte is requested, so an empty stream also has a real buffer.
    return static_cast<uint8_t*>(
        OXLEN_MALLOC_ALIGNED(kMemFile, std::max<uint32_t>(size, 1), kStreamAlignment));
}
} // namespace

MemoryStream::MemoryStream(const void* data, uint32_t size)
    : m_OwnsBuffer(data == nullptr), m_Capacity(size),
      m_Buffer(data == nullptr ? AllocateStreamBuffer(size) : static_cast<uint8_t*>(const_cast<void*>(data)))
{
    // Wrapped bytes are the stream's data.
    if (data != nullptr)
        m_WrittenLength = size;
}

MemoryStream::~MemoryStream()
{
    if (m_OwnsBuffer)
        OXLEN_FREE(kMemFile, m_Buffer);
}

uint32_t MemoryStream::write(const void* src, uint32_t count)
{
    // The sum is formed in 64 bits so that it cannot wrap. An exact fit grows as well: 4000 bytes
    // written plus 96 in a capacity of 4096 leads to 8192.
    if (!(m_WrittenLength + uint64_t(count) < m_Capacity))
    {
        // A 100-byte write adds 4096 bytes, a 5000-byte write adds 10000.
        const uint32_t growth = count <= kStreamGrowth ? kStreamGrowth : 2 * count;
        uint8_t* grown = AllocateStreamBuffer(m_Capacity + growth);
        if (m_WrittenLength != 0)
            std::memcpy(grown, m_Buffer, m_WrittenLength);
        // Wrapped bytes belong to the caller: the stream owns only what it allocated.
        if (m_OwnsBuffer)
            OXLEN_FREE(kMemFile, m_Buffer);
        m_Buffer = grown;
        m_OwnsBuffer = true;
        m_Capacity += growth;
    }
    if (count != 0)
        std::memcpy(m_Buffer + m_WrittenLength, src, count);
    m_WrittenLength += count;
    return count;
}

uint32_t MemoryStream::read(void* dest, uint32_t count)
{
    // Only written bytes are handed out, never the rest of the buffer.
    const uint32_t taken = std::min(count, m_WrittenLength - m_ReadPosition);
    // With 10 bytes written and 8 read, a request for 5 copies 2 and returns 2; the rest of dest
    // stays untouched. At the end the answer is 0.
    if (taken != 0)
        std::memcpy(dest, m_Buffer + m_ReadPosition, taken);
    m_ReadPosition += taken;
    return taken;
}
