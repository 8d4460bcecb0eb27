/*
 * Serves callers that have only a path: each function builds an entry or accessor for the one call
 * and keeps nothing afterwards. The existence tests and folder creation make the path absolute
 * first, while the content functions bind it as given. Content calls open, transfer once and
 * close, so no file stays open between calls.
 */
#include "Runtime/foundation/files/FileOperations.h"

#include "Runtime/foundation/files/FileAccessor.h"
#include "Runtime/foundation/files/FilePathEntry.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/files/FileSystemHandler.h"
#include "Runtime/foundation/logging/Logging.h"

#include <algorithm>
#include <limits>

bool FolderExists(const EngineString& path)
{
    FilePathEntry entry(MakeAbsolutePath(path));
    // Both answers are false for an unbound entry, so a refused path is reported as no folder.
    return entry.IsFolder() && entry.Exists();
}

bool FileExists(const EngineString& path)
{
    FilePathEntry entry(MakeAbsolutePath(path));
    return entry.Exists() && !entry.IsFolder();
}

bool IsAbsolutePath(const EngineString& path)
{
    FileSystem* fileSystem = GetFileSystem();
    return fileSystem != nullptr && IsNameablePath(path) && fileSystem->IsAbsolute(path.c_str());
}

EngineString MakeAbsolutePath(const EngineString& path)
{
    FileSystem* fileSystem = GetFileSystem();
    // A path that cannot be named is answered as it is, so that it stays refused wherever it goes.
    if (fileSystem == nullptr || !IsNameablePath(path))
        return path;
    return fileSystem->ToAbsolute(path.c_str());
}

bool ListFolder(const EngineString& path, std::set<EngineString>& paths)
{
    FileSystem* fileSystem = GetFileSystem();
    if (fileSystem == nullptr)
        return true;
    dynamic_array<FileEntryInfo> entries;
    fileSystem->Enumerate(path, entries, false, 0);
    // Paths already in the set stay, and one found again is not doubled.
    for (const FileEntryInfo& entry : entries)
        paths.insert(EngineString(entry.path));
    return true;
}

bool ReadFileToString(EngineString& text, const EngineString& path)
{
    // With the largest possible limit the smaller value is the file's own size, so the whole file
    // is read.
    return ReadFileHead(text, path, std::numeric_limits<uint64_t>::max());
}

bool ReadFileHead(EngineString& text, const EngineString& path, uint64_t maximumBytes)
{
    FilePathEntry entry(path);
    // With a limit of 4096, a 5000-byte file gives 4096 and a 100-byte file gives 100. The count
    // must later match this figure exactly.
    const uint64_t size = std::min(entry.Size(), maximumBytes);
    FileAccessor accessor;
    if (!accessor.Open(entry, kFileOpenRead))
        return false;

    // A file larger than any text can hold is refused rather than thrown on.
    if (size > text.max_size())
    {
        text.clear();
        return false;
    }
    text.resize(size);
    uint64_t count = 0;
    // An empty file needs no read: the count stays 0, equals the size, and the result is true with
    // an empty text.
    bool read = size == 0 || accessor.Read(size, text.data(), count);
    accessor.Close();
    if (read && count == size)
        return true;
    // After a short read the end of the resized text would hold filler instead of file content, so
    // all of it is dropped.
    text.clear();
    return false;
}

bool WriteFileBytes(const void* data, uint64_t length, const EngineString& path)
{
    FileAccessor accessor;
    if (!accessor.Open(FilePathEntry(path), kFileOpenWrite))
        return false;
    uint64_t count = 0;
    bool written = accessor.Write(length, data, count);
    accessor.Close();
    return written;
}

bool ReadFileRange(const EngineString& path, void* buffer, uint64_t offset, uint64_t length)
{
    FileAccessor accessor;
    if (!accessor.Open(FilePathEntry(path), kFileOpenRead))
        return false;
    uint64_t count = 0;
    bool read = accessor.ReadAt(offset, length, buffer, count);
    accessor.Close();
    return read;
}

bool DeletePath(const EngineString& path)
{
    FileSystem* fileSystem = GetFileSystem();
    return fileSystem != nullptr && fileSystem->Delete(path, true);
}

bool MakeFolder(const EngineString& path)
{
    const EngineString absolute = MakeAbsolutePath(path);
    FilePathEntry entry(absolute);
    // Whatever already holds the name decides the result, and no creation is tried on it.
    if (entry.Exists())
        return entry.IsFolder();
    if (entry.CreateAsFolder())
        return true;
    FileSystem* fileSystem = GetFileSystem();
    // Fetched straight after the failed creation, before another file operation can replace the
    // last error. Without a file system the reason stays empty.
    const EngineString reason = fileSystem != nullptr ? fileSystem->LastErrorText() : EngineString();
    PrintToConsole("CreateDirectory '%s' failed: %s\n", absolute.c_str(), reason.c_str());
    return false;
}

uint64_t GetFileSize(const EngineString& path)
{
    FilePathEntry entry(path);
    // An entry without an accessor handler also gives 0, so 0 does not prove that an empty file
    // exists.
    return entry.Size();
}

bool SetFileAttributeFlags(const EngineString& path, uint32_t mask, uint32_t value)
{
    FilePathEntry entry(path);
    return entry.SetFlags(mask, value);
}

bool IsPathLocked(const EngineString& path)
{
    FilePathEntry entry(path);
    return entry.IsLocked();
}
