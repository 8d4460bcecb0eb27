/*
 * Stores contents as a sparse table of equal blocks plus a size in bytes. Write allocates the
 * blocks it reaches, Read fills the gaps with zeros, and SetSize can grow the file without
 * allocating. Lock hands out the first block itself or a copy of everything, and leaves the mutex
 * held until Unlock. The private helpers take no lock, so their callers must hold it; only the
 * destructor goes without.
 */
#include "Runtime/foundation/files/MultiBlocksMemoryFileData.h"

#include <algorithm>
#include <cstring>
#include <new>

MultiBlocksMemoryFileData::MultiBlocksMemoryFileData(MemoryLabel label, uint64_t blockSize)
    : MemoryFileData(label), m_BlockSize(blockSize), m_Blocks(BlockTable::allocator_type(label)),
      m_FileSize(0)
{
}

MultiBlocksMemoryFileData::~MultiBlocksMemoryFileData()
{
    FreeBlocksFrom(0);
}

uint8_t* MultiBlocksMemoryFileData::BlockAt(uint64_t index) const
{
    const auto found = m_Blocks.find(index);
    return found != m_Blocks.end() ? found->second : nullptr;
}

void MultiBlocksMemoryFileData::FreeBlocksFrom(uint64_t index)
{
    // The table holds bare pointers, so the blocks are freed before their entries are erased.
    const auto first = m_Blocks.lower_bound(index);
    for (auto block = first; block != m_Blocks.end(); ++block)
        FreeLabelled(block->second, GetMemoryLabel());
    m_Blocks.erase(first, m_Blocks.end());
}

// Walks the written blocks of the range in order beside the pieces, so a long hole costs no lookups.
void MultiBlocksMemoryFileData::ReadLocked(uint64_t offset, uint64_t length, uint8_t* destination) const
{
    // With blocks of 8192 bytes, 400 bytes from offset 8000 are read as 192 from block 0 and 208
    // from block 1. Callers cut the range to the file size beforehand.
    auto next = m_Blocks.lower_bound(offset / m_BlockSize);
    while (length > 0)
    {
        const uint64_t index = offset / m_BlockSize;
        const uint64_t within = offset % m_BlockSize;
        const uint64_t piece = std::min(length, m_BlockSize - within);
        if (next != m_Blocks.end() && next->first == index)
        {
            std::memcpy(destination, next->second + within, piece);
            ++next;
        }
        else
        {
            std::memset(destination, 0, piece);
        }
        destination += piece;
        offset += piece;
        length -= piece;
    }
}

uint64_t MultiBlocksMemoryFileData::Read(uint64_t offset, uint64_t length, void* destination)
{
    ScopedMutexLock lock(m_Mutex);
    // Tested first so that the subtraction below cannot wrap.
    if (offset >= m_FileSize)
        return 0;
    length = std::min(length, m_FileSize - offset);
    ReadLocked(offset, length, static_cast<uint8_t*>(destination));
    return length;
}

uint64_t MultiBlocksMemoryFileData::Write(uint64_t offset, uint64_t length, const void* source)
{
    ScopedMutexLock lock(m_Mutex);
    // Subtracting from the limit, where offset plus length could wrap, keeps the test itself
    // exact. An empty write makes no block and does not grow the file.
    if (length == 0 || offset > kMaxMemoryFileSize || length > kMaxMemoryFileSize - offset)
        return 0;

    const uint8_t* from = static_cast<const uint8_t*>(source);
    uint64_t written = 0;
    while (written < length)
    {
        const uint64_t position = offset + written;
        const uint64_t within = position % m_BlockSize;
        uint8_t* block = BlockAt(position / m_BlockSize);
        if (block == nullptr)
        {
            block = static_cast<uint8_t*>(OXLEN_MALLOC(GetMemoryLabel(), m_BlockSize));
            if (block == nullptr)
                break;
            // A piece may fill only part of the block, and the rest has to read as zeros.
            std::memset(block, 0, m_BlockSize);
            try
            {
                m_Blocks.emplace(position / m_BlockSize, block);
            }
            catch (const std::bad_alloc&)
            {
                // The table has not taken the block, so it is freed here and the write ends short.
                FreeLabelled(block, GetMemoryLabel());
                break;
            }
        }
        const uint64_t piece = std::min(length - written, m_BlockSize - within);
        std::memcpy(block + within, from + written, piece);
        written += piece;
    }
    // Only stored bytes count: a write cut short grows the file no further than the last byte
    // stored.
    if (written > 0)
        m_FileSize = std::max(m_FileSize, offset + written);
    return written;
}

bool MultiBlocksMemoryFileData::SetSize(uint64_t size)
{
    ScopedMutexLock lock(m_Mutex);
    if (size > kMaxMemoryFileSize)
        return false;
    // Rounded up to the first block no longer needed: with blocks of 8192 bytes, size 10000 frees
    // from block 2 on and size 8192 from block 1 on.
    FreeBlocksFrom(size / m_BlockSize + (size % m_BlockSize != 0 ? 1 : 0));
    if (size % m_BlockSize != 0)
    {
        // For size 10000 this clears block 1 from byte 1808 on; a hole there needs no clearing.
        if (uint8_t* last = BlockAt(size / m_BlockSize))
            std::memset(last + size % m_BlockSize, 0, m_BlockSize - size % m_BlockSize);
    }
    m_FileSize = size;
    return true;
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
        // Changes made through this view land in the file, while those made in the copy below are
        // lost at Unlock.
        view = BlockAt(0);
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
    // Only a copy is freed. The test needs block 0 to stay in place since Lock, so the holder of
    // the view must not shrink the file to 0 in between.
    if (view != nullptr && view != BlockAt(0))
        FreeLabelled(view, GetMemoryLabel());
    m_Mutex.Unlock();
}

size_t MultiBlocksMemoryFileData::AllocatedBlockCount()
{
    ScopedMutexLock lock(m_Mutex);
    return m_Blocks.size();
}
