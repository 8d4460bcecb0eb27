/*
 * Forwards file operations to the handler bound to its own copy of an entry. Open must come first,
 * since it supplies that entry; m_Opened then makes sure the handler gets one Close for each Open,
 * whether from Close, a reopening or the destructor.
 */
#include "Runtime/foundation/files/FileAccessor.h"

FileAccessor::FileAccessor() : m_Opened(false) {}

FileAccessor::~FileAccessor()
{
    Close();
}

bool FileAccessor::Open(const FilePathEntry& entry, FileOpenMode mode, uint32_t flags)
{
    // Reopening closes the file held so far instead of leaking it.
    Close();
    m_Entry = entry;
    // The copied entry may carry the open file of its source, which this accessor must not use or
    // close.
    m_Entry.SetOpenFile(nullptr);
    // Set before the handler is tried, so a failed open is also followed by a handler Close.
    m_Opened = true;
    FileAccessorHandler* handler = m_Entry.AccessorHandler();
    return handler != nullptr && handler->Open(m_Entry, mode, flags);
}

bool FileAccessor::Open(const char* path, FileOpenMode mode, uint32_t flags)
{
    return Open(FilePathEntry(path), mode, flags);
}

bool FileAccessor::Read(uint64_t length, void* buffer, uint64_t& count)
{
    FileAccessorHandler* handler = m_Entry.AccessorHandler();
    // Without a handler the count is left untouched, so callers set it to 0 beforehand, as File
    // does.
    return handler != nullptr && handler->Read(m_Entry, length, buffer, count);
}

bool FileAccessor::ReadAt(uint64_t offset, uint64_t length, void* buffer, uint64_t& count)
{
    FileAccessorHandler* handler = m_Entry.AccessorHandler();
    return handler != nullptr && handler->ReadAt(m_Entry, offset, length, buffer, count);
}

bool FileAccessor::Write(uint64_t length, const void* data, uint64_t& count)
{
    FileAccessorHandler* handler = m_Entry.AccessorHandler();
    return handler != nullptr && handler->Write(m_Entry, length, data, count);
}

bool FileAccessor::WriteAt(uint64_t offset, uint64_t length, const void* data, uint64_t& count)
{
    FileAccessorHandler* handler = m_Entry.AccessorHandler();
    return handler != nullptr && handler->WriteAt(m_Entry, offset, length, data, count);
}

bool FileAccessor::Seek(int64_t offset, FileSeekOrigin origin)
{
    FileAccessorHandler* handler = m_Entry.AccessorHandler();
    return handler != nullptr && handler->Seek(m_Entry, offset, origin);
}

uint64_t FileAccessor::Size()
{
    FileAccessorHandler* handler = m_Entry.AccessorHandler();
    return handler != nullptr ? handler->Size(m_Entry) : 0;
}

bool FileAccessor::Close()
{
    if (!m_Opened)
        return true;
    // Cleared before the handler runs, so even after a failed close a second call returns true
    // without reaching the handler.
    m_Opened = false;
    FileAccessorHandler* handler = m_Entry.AccessorHandler();
    return handler == nullptr || handler->Close(m_Entry);
}
