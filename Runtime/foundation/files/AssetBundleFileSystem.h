#pragma once
#include "Runtime/foundation/files/FileSystemHandler.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/foundation/threads/Mutex.h"

#include <sparsehash/dense_hash_map>

#include <cstddef>

// Stable "archive:/" names for the files inside loaded archives, whose bytes live elsewhere (a cache
// file, a memory file). The handler serves no data: binding an archive path rebinds the entry to the path
// it stands for, served by that path's handler. Paths never added stay with the local handler, where they
// do not exist.
class AssetBundleFileSystem : public FileSystemHandler
{
public:
    static constexpr const char* kPrefix = "archive:/";

    AssetBundleFileSystem();

    // Mounts the handler on the first redirection, then stores the target under the path's key (the path
    // without the prefix and the slashes after it), replacing an earlier target. A target that is itself an
    // archive path is refused: redirections could then lead round in a circle.
    void AddRedirect(const char* path, const char* target);

    bool Open(FilePathEntry& entry, FileOpenMode mode, uint32_t flags) override;
    bool ReadAt(FilePathEntry& entry, uint64_t offset, uint64_t length, void* buffer,
                uint64_t& count) override;
    bool Read(FilePathEntry& entry, uint64_t length, void* buffer, uint64_t& count) override;
    bool WriteAt(FilePathEntry& entry, uint64_t offset, uint64_t length, const void* data,
                 uint64_t& count) override;
    bool Write(FilePathEntry& entry, uint64_t length, const void* data, uint64_t& count) override;
    bool Close(FilePathEntry& entry) override;
    bool Seek(FilePathEntry& entry, int64_t offset, FileSeekOrigin origin) override;
    uint64_t Position(FilePathEntry& entry) override;
    bool SetSize(FilePathEntry& entry, uint64_t length) override;
    uint64_t Size(FilePathEntry& entry) override;

    bool HandlesPath(const char* path) override;
    EngineString ToAbsolute(const char* path) override;
    bool IsAbsolute(const char* path) override;
    // Rebinds the entry to the target of its path, or hands it to the local handler unchanged.
    void Attach(FilePathEntry& entry) override;
    void Release(FilePathEntry& entry) override;
    const char* Name() const override;
    bool IsFolder(const FilePathEntry& entry) override;
    bool CreateAsFolder(const FilePathEntry& entry) override;
    bool Delete(FilePathEntry& entry, bool recursive) override;
    bool Enumerate(const FilePathEntry& entry, dynamic_array<FileEntryInfo>& entries, bool recursive,
                   uint64_t* reserved, uint32_t filter) override;
    bool Exists(const FilePathEntry& entry) override;

    // The key of a path: archive:/CAB-1/file and archive://CAB-1/file give CAB-1/file.
    static EngineString KeyOf(const char* path);

private:
    // 5,381, then h * 33 XOR each byte, in 64 bits.
    struct KeyHash
    {
        size_t operator()(const EngineString& key) const;
    };
    using RedirectTable = google::dense_hash_map<EngineString, EngineString, KeyHash>;

    RedirectTable m_Redirects;
    Mutex m_Mutex;
    bool m_Mounted;
};

// The one instance, made on first use; the shut-down callbacks destroy it.
AssetBundleFileSystem& GetAssetBundleFileSystem();
// Unmounts and destroys the instance.
void DestroyAssetBundleFileSystem();
