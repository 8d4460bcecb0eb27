/*
 * Ties a path in a fixed buffer to the handler that serves it and forwards operations there.
 * Binding looks the handler up and lets it attach itself, which sets the pointers through
 * SetHandlers; copying attaches the copy in the same way. Unbinding gives the handler the entry
 * back before the pointers are cleared, and the destructor does this too, so each entry must be
 * released while its handler still lives.
 */
#include "Runtime/foundation/files/FilePathEntry.h"

#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/files/FileSystemHandler.h"
#include "Runtime/foundation/files/PathUtilities.h"

#include <cstring>

FilePathEntry::FilePathEntry()
    : m_Path{}, m_Handler(nullptr), m_AccessorHandler(nullptr), m_OpenFile(nullptr),
      m_LastError(kFileSystemNoError)
{
}

FilePathEntry::FilePathEntry(const char* path) : FilePathEntry()
{
    Bind(path);
}

FilePathEntry::FilePathEntry(std::string_view path) : FilePathEntry()
{
    Bind(path);
}

FilePathEntry::FilePathEntry(const FilePathEntry& other) : FilePathEntry()
{
    CopyFrom(other);
}

FilePathEntry& FilePathEntry::operator=(const FilePathEntry& other)
{
    // Assigning an entry to itself would clear its handler before it could be copied.
    if (this != &other)
    {
        Unbind();
        CopyFrom(other);
    }
    return *this;
}

FilePathEntry::~FilePathEntry()
{
    Unbind();
}

// Expects an unbound target: the open file and the error are not copied and keep the cleared
// values left by the constructor or Unbind.
void FilePathEntry::CopyFrom(const FilePathEntry& other)
{
    std::memcpy(m_Path, other.m_Path, sizeof(m_Path));
    m_Handler = other.m_Handler;
    m_AccessorHandler = other.m_AccessorHandler;
    if (m_Handler != nullptr)
        m_Handler->Attach(*this);
}

void FilePathEntry::Unbind()
{
    // Release comes first because the handler still needs the entry's path and open file, which
    // the next lines would take away.
    if (m_Handler != nullptr)
        m_Handler->Release(*this);
    m_Handler = nullptr;
    m_AccessorHandler = nullptr;
    m_OpenFile = nullptr;
    m_LastError = kFileSystemNoError;
}

void FilePathEntry::Bind(const char* path)
{
    Bind(std::string_view(path != nullptr ? path : ""));
}

// The argument must not view this entry's own path, because the buffer is emptied before the bytes
// are copied.
void FilePathEntry::Bind(std::string_view path)
{
    Unbind();
    m_Path[0] = '\0';
    if (!IsNameablePath(path))
    {
        m_LastError = kFileSystemUnknownError;
        return;
    }
    std::memcpy(m_Path, path.data(), path.size());
    // A view need not end in NUL, so the end is written here. The longest accepted path, 1039
    // characters, puts it in the last of the 1040 bytes.
    m_Path[path.size()] = '\0';

    FileSystem* fileSystem = GetFileSystem();
    // Handlers are asked about the path as given, before the backslashes are converted.
    FileSystemHandler* handler = fileSystem != nullptr ? fileSystem->FindHandler(m_Path) : nullptr;
    ReplaceBackslashes(m_Path);
    if (handler != nullptr)
        handler->Attach(*this);
}

void FilePathEntry::SetHandlers(FileSystemHandler* handler, FileAccessorHandler* accessorHandler)
{
    m_Handler = handler;
    m_AccessorHandler = accessorHandler;
}

bool FilePathEntry::Delete(bool recursive)
{
    if (m_Handler == nullptr)
        return false;
    const bool deleted = m_Handler->Delete(*this, recursive);
    // Deleting the last item can leave the memory handler empty, and it then leaves the mount
    // list. The handler object lives on, so this entry's pointer stays valid.
    if (FileSystem* fileSystem = GetFileSystem())
        fileSystem->UnmountMemoryFileSystemWhenEmpty(m_Handler);
    return deleted;
}

bool FilePathEntry::CreateAsFolder()
{
    return m_Handler != nullptr && m_Handler->CreateAsFolder(*this);
}

bool FilePathEntry::SetFlags(uint32_t mask, uint32_t value)
{
    return m_Handler != nullptr && m_Handler->SetFlags(*this, mask, value);
}

bool FilePathEntry::IsFolder() const
{
    return m_Handler != nullptr && m_Handler->IsFolder(*this);
}

uint64_t FilePathEntry::Size()
{
    return m_AccessorHandler != nullptr ? m_AccessorHandler->Size(*this) : 0;
}

bool FilePathEntry::Exists() const
{
    return m_Handler != nullptr && m_Handler->Exists(*this);
}

bool FilePathEntry::IsLocked() const
{
    return m_Handler != nullptr && m_Handler->IsLocked(*this);
}

bool FilePathEntry::FolderExists() const
{
    return IsFolder() && Exists();
}

// "/a/b.txt" gives "b.txt" and "/a/" gives an empty text. The result points into the entry's
// buffer, so it must not outlive the entry or a new Bind.
const char* FilePathEntry::LastComponent() const
{
    const char* slash = std::strrchr(m_Path, '/');
    if (slash != nullptr)
        return slash + 1;
    const char* backslash = std::strrchr(m_Path, '\\');
    if (backslash != nullptr)
        return backslash + 1;
    return m_Path;
}
