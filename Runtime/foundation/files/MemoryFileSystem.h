#pragma once
#include "Runtime/foundation/files/FileSystemHandler.h"
#include "Runtime/foundation/threads/Mutex.h"

#include <cstdint>
#include <map>
#include <string>

class MemoryFileData;

// The handler of files and folders kept in memory ("mem:" paths). Paths map to keys: the text after the
// prefix and its slashes, without one final '/', with ASCII letters lowered, so keys are relative and
// blind to letter case. Parent folders of a key need not exist. File contents are shared, reference-counted
// data objects; an open file is a MemoryFile with its own position.
class MemoryFileSystem : public FileSystemHandler
{
public:
    // One final '/' of the prefix is dropped ("mem:/" gives "mem:"). The root folder (the empty key) is
    // made at once.
    explicit MemoryFileSystem(const char* prefix);
    ~MemoryFileSystem() override;

    // Reading is refused while the file is open for writing; writing (modes 1 to 3, which create the file)
    // is refused while it is open for writing and on a folder. Readers do not keep writers out.
    bool Open(FilePathEntry& entry, FileOpenMode mode, uint32_t flags) override;
    bool ReadAt(FilePathEntry& entry, uint64_t offset, uint64_t length, void* buffer,
                uint64_t& count) override;
    bool Read(FilePathEntry& entry, uint64_t length, void* buffer, uint64_t& count) override;
    bool WriteAt(FilePathEntry& entry, uint64_t offset, uint64_t length, const void* data,
                 uint64_t& count) override;
    bool Write(FilePathEntry& entry, uint64_t length, const void* data, uint64_t& count) override;
    // A file that is closed while no other file is open on its data can be opened for writing again.
    bool Close(FilePathEntry& entry) override;
    bool Seek(FilePathEntry& entry, int64_t offset, FileSeekOrigin origin) override;
    uint64_t Position(FilePathEntry& entry) override;
    bool SetSize(FilePathEntry& entry, uint64_t length) override;
    uint64_t Size(FilePathEntry& entry) override;

    // Only paths that begin with the prefix.
    bool HandlesPath(const char* path) override;
    EngineString ToAbsolute(const char* path) override;
    bool IsAbsolute(const char* path) override;
    void Attach(FilePathEntry& entry) override;
    void Release(FilePathEntry& entry) override;
    const char* Name() const override;
    bool GetParent(const char* path, EngineString& parent) override;
    const char* LastComponent(const char* path) override;
    bool IsFolder(const FilePathEntry& entry) override;
    FileTimestamp LastModified(const FilePathEntry& entry) override;
    // True while the file is open for writing.
    bool IsLocked(const FilePathEntry& entry) override;
    bool CreateAsFile(const FilePathEntry& entry) override;
    bool CreateAsFolder(const FilePathEntry& entry) override;
    // A folder goes with every key below it; without recursive only when there is none.
    bool Delete(FilePathEntry& entry, bool recursive) override;
    bool DeleteRecursive(FilePathEntry& entry) override;
    // Moves a file's contents to the destination key, replacing a file there that is not open for writing.
    bool Move(FilePathEntry& source, FilePathEntry& destination) override;
    // Lists the keys below the path (all keys for the root); the root itself is never listed.
    bool Enumerate(const FilePathEntry& entry, dynamic_array<FileEntryInfo>& entries, bool recursive,
                   uint64_t* reserved, uint32_t filter) override;
    bool Exists(const FilePathEntry& entry) override;

    // True when nothing but the root is left.
    bool IsEmpty();
    // Makes the path a file whose contents are the caller's bytes, used in place (see
    // SingleBlockMemoryFileData for who frees them); the file's earlier contents are released.
    bool SetFileData(const char* path, void* bytes, uint64_t length, bool takeOwnership);

private:
    enum NodeState : int32_t
    {
        kNodeOpenForReading = 1,
        kNodeOpenForWriting = 2,
        kNodeClosed = 8,
    };

    struct Node
    {
        // Null for a folder; a file's node holds one reference.
        MemoryFileData* data = nullptr;
        FileTimestamp time;
        int32_t state = kNodeClosed;
    };

    using Key = std::basic_string<char, std::char_traits<char>, LabelledStringAllocator<char, kMemFile>>;
    using NodeMap =
        std::map<Key, Node, std::less<>, StaticLabelAllocator<std::pair<const Key, Node>, kMemFile>>;

    Key KeyOf(const char* path) const;
    Node* FindNode(const Key& key);
    Node* FindOrCreateNode(const Key& key, bool asFolder);
    void ReleaseNodeData(Node& node);

    NodeMap m_Nodes;
    Mutex m_Mutex;
    EngineString m_Prefix;
};
