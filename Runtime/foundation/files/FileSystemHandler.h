#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/files/FileAccessorHandler.h"
#include "Runtime/foundation/files/FileEntryInfo.h"
#include "Runtime/foundation/files/FileTimestamp.h"
#include "Runtime/foundation/strings/EngineString.h"

#include <cstdint>

struct FileHandlerWideValue
{
    uint64_t first = 0;
    uint64_t second = 0;
};

// Operations on paths, served by the handler an entry is bound to. The order of the virtual operations
// is part of the interface; the Reserved operations keep their places and give fixed answers (only
// ReservedCapability differs between handlers: true for the local and asset catalog handlers).
class FileSystemHandler : public FileAccessorHandler
{
public:
    // True when this handler claims the path (asked by the binding rule).
    virtual bool HandlesPath(const char* path) = 0;
    virtual EngineString ToAbsolute(const char* path) = 0;
    virtual bool IsAbsolute(const char* path) = 0;
    // Binds the entry (sets its handler fields); Release undoes it whenever the entry is destroyed or
    // rebound.
    virtual void Attach(FilePathEntry& entry) = 0;
    virtual void Release(FilePathEntry& entry) = 0;
    virtual const char* Name() const = 0;
    virtual bool GetParent(const char* /*path*/, EngineString& /*parent*/) { return false; }
    virtual const char* LastComponent(const char* /*path*/) { return nullptr; }
    virtual bool IsFolder(const FilePathEntry& entry) = 0;
    virtual bool ReservedPathTest(const FilePathEntry& /*entry*/) { return false; }
    virtual bool IsSymLink(const FilePathEntry& /*entry*/) { return false; }
    virtual FileTimestamp LastModified(const FilePathEntry& /*entry*/) { return FileTimestamp(); }
    // True when another opener holds the file.
    virtual bool IsLocked(const FilePathEntry& /*entry*/) { return false; }
    virtual int32_t ReservedPathValue(const FilePathEntry& /*entry*/) { return 0; }
    // Changes the file attribute flags selected by the mask.
    virtual bool SetFlags(const FilePathEntry& /*entry*/, uint32_t /*mask*/, uint32_t /*value*/)
    {
        return false;
    }
    virtual bool CreateAsFile(const FilePathEntry& /*entry*/) { return false; }
    // One folder; parents are not created.
    virtual bool CreateAsFolder(const FilePathEntry& entry) = 0;
    virtual bool Delete(FilePathEntry& entry, bool recursive) = 0;
    virtual bool DeleteRecursive(FilePathEntry& entry) { return Delete(entry, true); }
    // Binds the out entry to the link's target, or to the path itself when it is no link.
    virtual bool ResolveLink(const FilePathEntry& /*entry*/, FilePathEntry& /*target*/) { return false; }
    virtual bool ReservedCapability() { return false; }
    // Copies one file inside this handler.
    virtual bool Copy(FilePathEntry& /*source*/, FilePathEntry& /*destination*/) { return false; }
    // Moves inside this handler; on failure the source entry's last error says why.
    virtual bool Move(FilePathEntry& /*source*/, FilePathEntry& /*destination*/) { return false; }
    virtual FileHandlerWideValue ReservedWideValue() { return FileHandlerWideValue(); }
    virtual bool ExistsWithFlags(const FilePathEntry& /*entry*/, uint32_t /*flags*/) { return false; }
    // Appends the entries below the entry's path; the reserved value is handed on to nested calls.
    virtual bool Enumerate(const FilePathEntry& entry, dynamic_array<FileEntryInfo>& entries, bool recursive,
                           uint64_t* reserved, uint32_t filter) = 0;
    virtual int32_t ReservedHandlerValue() { return 0; }
    virtual bool Exists(const FilePathEntry& entry) = 0;
};
