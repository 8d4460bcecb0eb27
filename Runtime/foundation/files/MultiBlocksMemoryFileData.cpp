#include "Runtime/foundation/files/MultiBlocksMemoryFileData.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr size_t kReservedBlockSlots = 64;
}

MultiBlocksMemoryFileData::MultiBlocksMemoryFileData(MemoryLabel label, uint64_t blockSize)
    : MemoryFileData(label), m_BlockSize(blockSize), m_Blocks(label), m_FileSize(0)
{
    m_Blocks.reserve(kReservedBlockSlots);
}

MultiBlocksMemoryFileData::~MultiBlocksMemoryFileData()
{
    for (uint8_t* block : m_Blocks)
        FreeLabelled(block, GetMemoryLabel());
}

uint8_t* MultiBlocksMemoryFileData::BlockAt(uint64_t index) const
{
    return index < m_Blocks.size() ? m_Blocks[index] : nullptr;
}

// Blocks beyond the table (a file grown by SetSize) are holes like null entries.
void MultiBlocksMemoryFileData::ReadLocked(uint64_t offset, uint64_t length, uint8_t* destination) const
{
    while (length > 0)
    {
        const uint64_t index = offset / m_BlockSize;
        const uint64_t within = offset % m_BlockSize;
        const uint64_t piece = std::min(length, m_BlockSize - within);
        if (const uint8_t* block = BlockAt(index))
            std::memcpy(destination, block + within, piece);
        else
            std::memset(destination, 0, piece);
        destination += piece;
        offset += piece;
        length -= piece;
    }
}

uint64_t MultiBlocksMemoryFileData::Read(uint64_t offset, uint64_t length, void* destination)
{
    ScopedMutexLock lock(m_Mutex);
    if (offset >= m_FileSize)
        return 0;
    length = std::min(length, m_FileSize - offset);
    ReadLocked(offset, length, static_cast<uint8_t*>(destination));
    return length;
}

uint64_t MultiBlocksMemoryFileData::Write(uint64_t offset, uint64_t length, const void* source)
{
    ScopedMutexLock lock(m_Mutex);
    const uint64_t end = offset + length;
    if (length == 0 || end < offset)
        return 0;
    const uint64_t tableSize = end / m_BlockSize + 1;
    if (tableSize > m_Blocks.size())
    {
        m_Blocks.resize(tableSize, nullptr);
        if (m_Blocks.size() != tableSize)
            return 0;
    }

    const uint8_t* from = static_cast<const uint8_t*>(source);
    uint64_t written = 0;
    while (written < length)
    {
        const uint64_t position = offset + written;
        const uint64_t index = position / m_BlockSize;
        const uint64_t within = position % m_BlockSize;
        uint8_t*& block = m_Blocks[index];
        if (block == nullptr)
        {
            block = static_cast<uint8_t*>(
                OXLEN_MALLOC(GetMemoryLabel(), m_BlockSize));
            if (block == nullptr)
                break;
            std::memset(block, 0, m_BlockSize);
        }
        const uint64_t piece = std::min(length - written, m_BlockSize - within);
        std::memcpy(block + within, from + written, piece);
        written += piece;
    }
    if (written > 0)
        m_FileSize = std::max(m_FileSize, offset + written);
    return written;
}

void MultiBlocksMemoryFileData::SetSize(uint64_t size)
{
    ScopedMutexLock lock(m_Mutex);
    const uint64_t keptBlocks = size / m_BlockSize + (size % m_BlockSize != 0 ? 1 : 0);
    for (uint64_t index = keptBlocks; index < m_Blocks.size(); ++index)
    {
        FreeLabelled(m_Blocks[index], GetMemoryLabel());
        m_Blocks[index] = nullptr;
    }
    if (size % m_BlockSize != 0)
    {
        if (uint8_t* last = BlockAt(size / m_BlockSize))
            std::memset(last + size % m_BlockSize, 0, m_BlockSize - size % m_BlockSize);
    }
    m_FileSize = size;
}

uint64_t MultiBlocksMemoryFileData::Size()
{
    ScopedMutexLock lock(m_Mutex);
    return m_FileSize;
}

bool MultiBlocksMemoryFileData::Lock(void*& view)
{
    m_Mutex.Lock();
    view = nullptr;
    if (m_FileSize == 0)
        return true;
    if (m_FileSize <= m_BlockSize && BlockAt(0) != nullptr)
    {
        view = m_Blocks[0];
        return true;
    }
    // Several blocks, or a first block that is still a hole: a copy of the whole content.
    view = OXLEN_MALLOC(GetMemoryLabel(), m_FileSize);
    if (view != nullptr)
        ReadLocked(0, m_FileSize, static_cast<uint8_t*>(view));
    return true;
}

void MultiBlocksMemoryFileData::Unlock(void* view)
{
    if (view != nullptr && view != BlockAt(0))
        FreeLabelled(view, GetMemoryLabel());
    m_Mutex.Unlock();
}

size_t MultiBlocksMemoryFileData::AllocatedBlockCount()
{
    ScopedMutexLock lock(m_Mutex);
    return std::count_if(m_Blocks.begin(), m_Blocks.end(),
                         [](const uint8_t* block) { return block != nullptr; });
}
