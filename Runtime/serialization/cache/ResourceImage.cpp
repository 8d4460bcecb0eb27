/*
 * Reads a whole file into one aligned allocation on construction and frees it on destruction; a
 * path-only request or an empty or unreadable file leaves the data null and the size zero.
 */
#include "Runtime/serialization/cache/ResourceImage.h"

#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/memory/MemoryManager.h"

ResourceImage::ResourceImage(const EngineString& path, bool keepPathOnly) : m_Path(path)
{
    if (keepPathOnly)
        return;
    uint64_t size = GetFileSize(path);
    if (size == 0)
        return;
    m_Data = static_cast<uint8_t*>(OXLEN_MALLOC_ALIGNED(kMemResource, static_cast<size_t>(size), 16));
    if (m_Data == nullptr)
        return;
    if (!ReadFileRange(path, m_Data, 0, size))
    {
        OXLEN_FREE(kMemResource, m_Data);
        m_Data = nullptr;
        return;
    }
    // Set last, so a nonzero size means a fully read buffer.
    m_Size = size;
}

ResourceImage::~ResourceImage()
{
    if (m_Data != nullptr)
        OXLEN_FREE(kMemResource, m_Data);
}
