#pragma once
#include "Runtime/foundation/files/FileSystemHandler.h"
#include "Runtime/foundation/strings/EngineString.h"

// Serves the asset catalog's named data items as read-only files. The item of a path is the path with the
// prefix and the slashes after it skipped: res:/sounds/click and res:sounds/click both name sounds/click.
// The player mounts one with the prefix "res:" at application load.
class AssetCatalogFileSystemHandler : public FileSystemHandler
{
public:
    explicit AssetCatalogFileSystemHandler(const char* prefix);

    // Only reading (mode 0); the item must exist.
    bool Open(FilePathEntry& entry, FileOpenMode mode, uint32_t flags) override;
    // Past the end fewer bytes (none at or beyond it) are read, and the read still succeeds.
    bool ReadAt(FilePathEntry& entry, uint64_t offset, uint64_t length, void* buffer,
                uint64_t& count) override;
    bool Read(FilePathEntry& entry, uint64_t length, void* buffer, uint64_t& count) override;
    bool WriteAt(FilePathEntry& entry, uint64_t offset, uint64_t length, const void* data,
                 uint64_t& count) override;
    bool Write(FilePathEntry& entry, uint64_t length, const void* data, uint64_t& count) override;
    bool Close(FilePathEntry& entry) override;
    // From the end the offset counts backwards; an unknown origin goes to the start; a target beyond the
    // end fails and keeps the position.
    bool Seek(FilePathEntry& entry, int64_t offset, FileSeekOrigin origin) override;
    uint64_t Position(FilePathEntry& entry) override;
    bool SetSize(FilePathEntry& entry, uint64_t length) override;
    // The open item's length, else the named item's (0 when there is none).
    uint64_t Size(FilePathEntry& entry) override;

    bool HandlesPath(const char* path) override;
    EngineString ToAbsolute(const char* path) override;
    bool IsAbsolute(const char* path) override;
    void Attach(FilePathEntry& entry) override;
    void Release(FilePathEntry& entry) override;
    const char* Name() const override;
    bool IsFolder(const FilePathEntry& entry) override;
    bool CreateAsFolder(const FilePathEntry& entry) override;
    bool Delete(FilePathEntry& entry, bool recursive) override;
    bool ReservedCapability() override;
    bool Enumerate(const FilePathEntry& entry, dynamic_array<FileEntryInfo>& entries, bool recursive,
                   uint64_t* reserved, uint32_t filter) override;
    bool Exists(const FilePathEntry& entry) override;

    const char* ItemName(const char* path) const;

private:
    EngineString m_Prefix;
};
