/*
 * Keeps a file's contents in one array that either has its own storage or views bytes supplied by
 * the caller. Reads, writes and size changes run under one mutex, and Lock keeps that mutex held
 * until Unlock, so other threads can't change or move the contents under a locked view. Write and
 * SetSize can move the array to new storage, and both then free the bytes taken over from the
 * caller.
 */
#include "Runtime/foundation/files/SingleBlockMemoryFileData.h"

#include <algorithm>
#include <cstring>

SingleBlockMemoryFileData::SingleBlockMemoryFileData(MemoryLabel label, uint64_t capacity)
    : MemoryFileData(label), m_Buffer(label), m_TakenBytes(nullptr)
{
    m_Buffer.reserve(capacity);
}

SingleBlockMemoryFileData::SingleBlockMemoryFileData(MemoryLabel label, void* bytes, uint64_t length,
                                                     bool takeOwnership)
    : MemoryFileData(label), m_Buffer(label), m_TakenBytes(takeOwnership ? bytes : nullptr)
{
    uint8_t* first = static_cast<uint8_t*>(bytes);
    if (first != nullptr)
        m_Buffer.assign_external(first, first + length);
}

SingleBlockMemoryFileData::~SingleBlockMemoryFileData()
{
    // The array may still refer to the taken bytes, so it is emptied before they are freed.
    m_Buffer.clear();
    if (m_TakenBytes != nullptr)
        FreeLabelled(m_TakenBytes, GetMemoryLabel());
}

void SingleBlockMemoryFileData::FreeTakenBytesOnceCopied()
{
    if (m_TakenBytes != nullptr && m_Buffer.owns_data())
    {
        // Until the array owns its storage, the taken bytes are the live contents and must stay.
        FreeLabelled(m_TakenBytes, GetMemoryLabel());
        m_TakenBytes = nullptr;
    }
}

bool SingleBlockMemoryFileData::Lock(void*& view)
{
    m_Mutex.Lock();
    view = m_Buffer.empty() ? nullptr : m_Buffer.data();
    return true;
}

void SingleBlockMemoryFileData::Unlock(void*)
{
    m_Mutex.Unlock();
}

uint64_t SingleBlockMemoryFileData::Read(uint64_t offset, uint64_t length, void* destination)
{
    ScopedMutexLock lock(m_Mutex);
    // Also keeps the subtraction below from wrapping.
    if (offset >= m_Buffer.size())
        return 0;
    length = std::min<uint64_t>(length, m_Buffer.size() - offset);
    std::memcpy(destination, m_Buffer.data() + offset, length);
    return length;
}

uint64_t SingleBlockMemoryFileData::Write(uint64_t offset, uint64_t length, const void* source)
{
    ScopedMutexLock lock(m_Mutex);
    // Compared by subtraction, because offset + length could wrap around.
    if (offset > kMaxMemoryFileSize || length > kMaxMemoryFileSize - offset)
        return 0;
    uint64_t end = offset + length;
    if (UsesBorrowedBytes())
    {
        if (offset >= m_Buffer.capacity())
            return 0;
        // With a capacity of 100, offset 90 and length 20 store 10 bytes and return 10.
        end = std::min<uint64_t>(end, m_Buffer.capacity());
    }
    else if (end > m_Buffer.capacity() && !m_Buffer.reserve(std::max<uint64_t>(end, m_Buffer.capacity() * 2)))
        return 0;
    FreeTakenBytesOnceCopied();

    // Bytes between the old end and the offset read as zeros.
    if (end > m_Buffer.size())
        m_Buffer.resize(end, 0);
    std::memcpy(m_Buffer.data() + offset, source, end - offset);
    return end - offset;
}

bool SingleBlockMemoryFileData::SetSize(uint64_t size)
{
    ScopedMutexLock lock(m_Mutex);
    if (size > kMaxMemoryFileSize)
        return false;
    m_Buffer.resize(size, 0);
    FreeTakenBytesOnceCopied();
    // A resize that fell short shows up here as false.
    return m_Buffer.size() == size;
}

uint64_t SingleBlockMemoryFileData::Size()
{
    ScopedMutexLock lock(m_Mutex);
    return m_Buffer.size();
}
