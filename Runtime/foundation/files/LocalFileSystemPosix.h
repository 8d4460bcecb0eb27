/*
 * Declares the handler that reaches files through the system's own calls. Path operations need
 * only the entry's path, while transfers, seeking and closing need a successful Open on the same
 * entry and the stream it stored there. The handler itself keeps only the home folder, looked up
 * on first need; the state of an open file lives on the entry, so one handler can serve many
 * entries.
 */
#pragma once
#include "Runtime/foundation/files/LocalFileSystemHandler.h"

#include <mutex>

// The local handler over C streams and POSIX calls. The open file of a bound entry is a C stream.
class LocalFileSystemPosix : public LocalFileSystemHandler
{
public:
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
    // SetSize and Size go by the path, so the entry need not be open for either, and bytes still
    // waiting in a stream's buffer are not part of the size.
    bool SetSize(FilePathEntry& entry, uint64_t length) override;
    uint64_t Size(FilePathEntry& entry) override;

    bool HandlesPath(const char* path) override;
    EngineString ToAbsolute(const char* path) override;
    bool IsAbsolute(const char* path) override;
    void Attach(FilePathEntry& entry) override;
    // Leaves an open stream open; ending it takes Close.
    void Release(FilePathEntry& entry) override;
    const char* Name() const override;
    bool GetParent(const char* path, EngineString& parent) override;
    const char* LastComponent(const char* path) override;
    bool IsFolder(const FilePathEntry& entry) override;
    bool IsSymLink(const FilePathEntry& entry) override;
    FileTimestamp LastModified(const FilePathEntry& entry) override;
    bool IsLocked(const FilePathEntry& entry) override;
    // Changes nothing here and answers true; the iPhone handler overrides it.
    bool SetFlags(const FilePathEntry& entry, uint32_t mask, uint32_t value) override;
    bool CreateAsFile(const FilePathEntry& entry) override;
    bool CreateAsFolder(const FilePathEntry& entry) override;
    bool Delete(FilePathEntry& entry, bool recursive) override;
    bool ResolveLink(const FilePathEntry& entry, FilePathEntry& target) override;
    bool ReservedCapability() override;
    bool Copy(FilePathEntry& source, FilePathEntry& destination) override;
    bool Move(FilePathEntry& source, FilePathEntry& destination) override;
    bool ExistsWithFlags(const FilePathEntry& entry, uint32_t flags) override;
    bool Enumerate(const FilePathEntry& entry, dynamic_array<FileEntryInfo>& entries, bool recursive,
                   uint64_t* reserved, uint32_t filter) override;
    bool Exists(const FilePathEntry& entry) override;

    EngineString ApplicationFolder() override;
    EngineString ApplicationContentsFolder() override;
    EngineString ManagedFolder() override;
    EngineString DataFolder() override;
    EngineString CachesFolder() override;
    EngineString UserFolder() override;
    EngineString UserConfigFolder() override;
    EngineString LastErrorText() override;
    int32_t ReservedLocalValue() override;

private:
    // The home folder from "HOME", else from the password database; empty when both fail.
    const EngineString& HomeFolder();

    // Guards the one write to m_HomeFolder. A once_flag cannot be copied, so neither can the
    // handler.
    std::once_flag m_HomeFolderOnce;
    // Empty until HomeFolder has run and unchanged afterwards, which is why a reference to it can
    // be handed out and read without a lock.
    EngineString m_HomeFolder;
};
