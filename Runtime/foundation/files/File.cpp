/*
 * Wraps a path entry and an accessor, both on the heap, into a file that counts as open while both
 * exist. Open creates the pair and Close or a failed Open destroys it, so the transfer methods
 * need only test IsOpen. m_Position records where the last transfer ended and is not passed to the
 * accessor.
 */
#include "Runtime/foundation/files/File.h"

#include "Runtime/foundation/files/FileAccessor.h"
#include "Runtime/foundation/files/FilePathEntry.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <chrono>
#include <thread>

namespace
{
constexpr int kOpenAttempts = 5;
constexpr std::chrono::milliseconds kOpenRetryDelay(200);
} // namespace

File::File() : m_Entry(nullptr), m_Accessor(nullptr), m_Position(0) {}

File::~File()
{
    Close();
}

void File::Release()
{
    // Either pointer may be null here, for instance when a file that was never opened is closed.
    OXLEN_DELETE(m_Accessor, kMemResource);
    m_Accessor = nullptr;
    OXLEN_DELETE(m_Entry, kMemResource);
    m_Entry = nullptr;
}

bool File::Open(const EngineString& path, FileOpenMode permission, uint32_t flags)
{
    if (m_Accessor != nullptr)
        m_Accessor->Close();
    Release();
    m_Position = 0;

    m_Entry = OXLEN_NEW(FilePathEntry, kMemResource, FilePathEntry(path));
    m_Accessor = OXLEN_NEW(FileAccessor, kMemResource);
    if (m_Entry == nullptr || m_Accessor == nullptr)
    {
        Release();
        return false;
    }

    // With the retry flag a file that keeps failing blocks the caller for at least 0.8 seconds:
    // five attempts with four pauses, none after the last.
    const int attempts = (flags & kFileOpenRetry) != 0 ? kOpenAttempts : 1;
    for (int attempt = 1; attempt <= attempts; ++attempt)
    {
        if (m_Accessor->Open(*m_Entry, permission, flags))
            return true;
        if (attempt < attempts)
            std::this_thread::sleep_for(kOpenRetryDelay);
    }
    Close();
    return false;
}

uint64_t File::Read(void* buffer, uint64_t length)
{
    if (!IsOpen())
        return 0;
    uint64_t count = 0;
    m_Accessor->Read(length, buffer, count);
    // The accessor's result is dropped, so a caller recognises a failed or short read only by the
    // count.
    m_Position += count;
    return count;
}

uint64_t File::ReadAt(uint64_t offset, void* buffer, uint64_t length)
{
    if (!IsOpen())
        return 0;
    uint64_t count = 0;
    m_Accessor->ReadAt(offset, length, buffer, count);
    // Reading 20 bytes at offset 100 leaves the position at 120, wherever it was before.
    m_Position = offset + count;
    return count;
}

bool File::Write(const void* data, uint64_t length)
{
    if (!IsOpen())
        return false;
    uint64_t count = 0;
    const bool written = m_Accessor->Write(length, data, count);
    m_Position += count;
    // A partial write returns false, yet the position has moved past the bytes that were written.
    return written && count == length;
}

bool File::WriteAt(uint64_t offset, const void* data, uint64_t length)
{
    if (!IsOpen())
        return false;
    uint64_t count = 0;
    const bool written = m_Accessor->WriteAt(offset, length, data, count);
    m_Position = offset + count;
    return written && count == length;
}

bool File::Close()
{
    bool closed = true;
    if (m_Accessor != nullptr && !m_Accessor->Close())
    {
        // The message needs the entry's path, so it is built before Release destroys the entry.
        EngineString message("Closing file ");
        if (m_Entry != nullptr)
            message += m_Entry->Path();
        ErrorString(message.c_str());
        closed = false;
    }
    Release();
    return closed;
}
