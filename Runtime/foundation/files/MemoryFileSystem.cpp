/*
 * Keeps files and folders in one sorted map, where a node without data is a folder. Open finds or
 * creates the node and hangs a MemoryFile on the entry; reads, writes and seeks then go through
 * that object until Close deletes it and works out the node's state from the reference count. The
 * handler's mutex guards the map and the node states, the data object's lock guards the bytes, and
 * where both are held the handler's is taken first. Delete, Move and SetFileData only change which
 * data a node refers to, so files already open keep the contents they were opened on.
 */
#include "Runtime/foundation/files/MemoryFileSystem.h"

#include "Runtime/foundation/files/FilePathEntry.h"
#include "Runtime/foundation/files/FolderHelpers.h"
#include "Runtime/foundation/files/MemoryFile.h"
#include "Runtime/foundation/files/MultiBlocksMemoryFileData.h"
#include "Runtime/foundation/files/PathUtilities.h"
#include "Runtime/foundation/files/SingleBlockMemoryFileData.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace
{
// The cast relies on the entry's open file having been set by this handler's Open.
MemoryFile* OpenFileOf(const FilePathEntry& entry)
{
    return static_cast<MemoryFile*>(entry.OpenFile());
}

// Records a refused change of an open file (a read-only file, or a size past the largest memory file) as
// the handler's error.
bool RecordOutcome(FilePathEntry& entry, bool done)
{
    entry.SetLastError(done ? kFileSystemNoError : kFileSystemUnknownError);
    return done;
}

// A text shorter than the prefix is no match: substr stops at the end of the text, and the lengths
// then differ.
bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}
} // namespace

MemoryFileSystem::MemoryFileSystem(const char* prefix) : m_Prefix(prefix)
{
    if (!m_Prefix.empty() && m_Prefix.back() == '/')
        m_Prefix.pop_back();
    // A node made without data is a folder, so this one entry is the root.
    m_Nodes.try_emplace(Key());
}

MemoryFileSystem::~MemoryFileSystem()
{
    // Drops the nodes' references only; contents still held by an open file outlive the map.
    for (auto& [key, node] : m_Nodes)
        ReleaseNodeData(node);
}

MemoryFileSystem::Key MemoryFileSystem::KeyOf(const char* path) const
{
    // With the prefix "mem:", the path "mem:/Data/A.txt" gives "data/a.txt", and "mem:/" gives the
    // empty key of the root.
    Key key(SkipPathPrefix(path, m_Prefix.c_str(), m_Prefix.size(), true));
    if (!key.empty() && key.back() == '/')
        key.pop_back();
    for (char& c : key)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

MemoryFileSystem::Node* MemoryFileSystem::FindNode(const Key& key)
{
    auto found = m_Nodes.find(key);
    // Map nodes do not move when others are added or erased, so the pointer holds until this key
    // is erased. It may be used only while the mutex is held.
    return found != m_Nodes.end() ? &found->second : nullptr;
}

// An existing node is answered as it is, whatever its kind.
MemoryFileSystem::Node* MemoryFileSystem::FindOrCreateNode(const Key& key, bool asFolder)
{
    auto [position, inserted] = m_Nodes.try_emplace(key);
    Node& node = position->second;
    // Only a new node gets data. Callers have to look at the node's data themselves, as an
    // existing folder is not turned into a file.
    if (inserted && !asFolder)
        node.data = OXLEN_NEW(MultiBlocksMemoryFileData, kMemFile, kMemFile);
    return &node;
}

void MemoryFileSystem::ReleaseNodeData(Node& node)
{
    if (node.data != nullptr)
        node.data->Release();
    node.data = nullptr;
}

bool MemoryFileSystem::Open(FilePathEntry& entry, FileOpenMode mode, uint32_t)
{
    ScopedMutexLock lock(m_Mutex);
    const Key key = KeyOf(entry.Path());
    MemoryFile* file = nullptr;
    Node* node = nullptr;
    MemoryFileData* emptyData = nullptr;

    if (mode == kFileOpenRead)
    {
        node = FindNode(key);
        // The writing state counts for files only; a folder passes this test and is given empty
        // contents below.
        if (node == nullptr || (node->data != nullptr && node->state == kNodeOpenForWriting))
            return false;
        MemoryFileData* data = node->data;
        // A folder opened for reading reads as an empty file of its own.
        if (data == nullptr)
            data = emptyData = OXLEN_NEW(MultiBlocksMemoryFileData, kMemFile, kMemFile);
        file = OXLEN_NEW(MemoryFile, kMemFile, data, mode);
    }
    else if (mode == kFileOpenWrite || mode == kFileOpenReadWrite || mode == kFileOpenAppend)
    {
        node = FindOrCreateNode(key, false);
        if (node->data == nullptr || node->state == kNodeOpenForWriting)
            return false;
        file = OXLEN_NEW(MemoryFile, kMemFile, node->data, mode);
        // Write mode empties the shared contents at once, so a reader already open sees size 0 as
        // well; append starts at the end. Closing the file is how a failure here reaches the
        // IsOpen test below.
        if (file != nullptr && ((mode == kFileOpenWrite && !file->SetSize(0)) ||
                                (mode == kFileOpenAppend && !file->Seek(0, kFileSeekEnd))))
            file->Close();
    }
    // The file holds its own reference by now, so dropping the creator's leaves it the sole owner.
    // If no file was made, the data is freed here.
    if (emptyData != nullptr)
        emptyData->Release();
    if (file == nullptr)
        return false;
    if (!file->IsOpen())
    {
        OXLEN_DELETE(file, kMemFile);
        entry.SetLastError(kFileSystemUnknownError);
        return false;
    }

    // A writer may replace the reading state, but a reader never gets this far on a file open for
    // writing, so the writing state is not lost to a later reader.
    node->state = mode == kFileOpenRead ? kNodeOpenForReading : kNodeOpenForWriting;
    entry.SetHandlers(this, this);
    // From here on the entry carries the file, and Close has to be called to delete it.
    entry.SetOpenFile(file);
    return true;
}

bool MemoryFileSystem::ReadAt(FilePathEntry& entry, uint64_t offset, uint64_t length, void* buffer,
                              uint64_t& count)
{
    // Set first, so that an entry without an open file also reports 0 bytes. The handler's mutex
    // is not needed: the open file has its own reference, and the data locks itself.
    count = 0;
    MemoryFile* file = OpenFileOf(entry);
    return file != nullptr && file->ReadAt(offset, length, buffer, count);
}

bool MemoryFileSystem::Read(FilePathEntry& entry, uint64_t length, void* buffer, uint64_t& count)
{
    count = 0;
    MemoryFile* file = OpenFileOf(entry);
    return file != nullptr && file->Read(length, buffer, count);
}

bool MemoryFileSystem::WriteAt(FilePathEntry& entry, uint64_t offset, uint64_t length, const void* data,
                               uint64_t& count)
{
    count = 0;
    MemoryFile* file = OpenFileOf(entry);
    // Writes record their outcome, reads do not; a write that succeeds also clears an earlier
    // error.
    return file != nullptr && RecordOutcome(entry, file->WriteAt(offset, length, data, count));
}

bool MemoryFileSystem::Write(FilePathEntry& entry, uint64_t length, const void* data, uint64_t& count)
{
    count = 0;
    MemoryFile* file = OpenFileOf(entry);
    return file != nullptr && RecordOutcome(entry, file->Write(length, data, count));
}

// Closing what is not open succeeds, as for every handler: a failed open is followed by a close.
bool MemoryFileSystem::Close(FilePathEntry& entry)
{
    MemoryFile* file = OpenFileOf(entry);
    if (file == nullptr)
        return true;
    ScopedMutexLock lock(m_Mutex);
    // The file must go before the count is read: its destructor drops a reference, and a count of
    // 1 then means that just the node is left. With another file still open the count is 2 or
    // more, and the state stays as it was.
    OXLEN_DELETE(file, kMemFile);
    entry.SetOpenFile(nullptr);
    entry.SetLastError(kFileSystemNoError);
    Node* node = FindNode(KeyOf(entry.Path()));
    if (node != nullptr && (node->data == nullptr || node->data->ReferenceCount() == 1))
        node->state = kNodeClosed;
    return true;
}

bool MemoryFileSystem::Seek(FilePathEntry& entry, int64_t offset, FileSeekOrigin origin)
{
    MemoryFile* file = OpenFileOf(entry);
    return file != nullptr && file->Seek(offset, origin);
}

uint64_t MemoryFileSystem::Position(FilePathEntry& entry)
{
    MemoryFile* file = OpenFileOf(entry);
    return file != nullptr ? file->Position() : 0;
}

bool MemoryFileSystem::SetSize(FilePathEntry& entry, uint64_t length)
{
    MemoryFile* file = OpenFileOf(entry);
    return file != nullptr && RecordOutcome(entry, file->SetSize(length));
}

uint64_t MemoryFileSystem::Size(FilePathEntry& entry)
{
    // An open file answers from its own data, even if its key has since been deleted or given
    // other contents. Without one the node is asked, and folders and missing keys give 0.
    if (MemoryFile* file = OpenFileOf(entry))
        return file->Size();
    ScopedMutexLock lock(m_Mutex);
    Node* node = FindNode(KeyOf(entry.Path()));
    return node != nullptr && node->data != nullptr ? node->data->Size() : 0;
}

bool MemoryFileSystem::HandlesPath(const char* path)
{
    // The prefix is compared letter for letter, so case matters here though it does not in the
    // keys. An empty prefix accepts every path.
    return StartsWith(path, m_Prefix);
}

EngineString MemoryFileSystem::ToAbsolute(const char* path)
{
    return JoinPath(m_Prefix, path);
}

bool MemoryFileSystem::IsAbsolute(const char* path)
{
    return StartsWith(path, m_Prefix);
}

void MemoryFileSystem::Attach(FilePathEntry& entry)
{
    entry.SetHandlers(this, this);
}

void MemoryFileSystem::Release(FilePathEntry&) {}

const char* MemoryFileSystem::Name() const
{
    return "Memory";
}

// The parent is filled in even when the answer is false. For "mem:/a/b" it is "mem:/a", and the
// answer is false if "a" has no node of its own, which is allowed while "a/b" exists.
bool MemoryFileSystem::GetParent(const char* path, EngineString& parent)
{
    parent = ParentPath(path);
    ScopedMutexLock lock(m_Mutex);
    return FindNode(KeyOf(parent.c_str())) != nullptr;
}

const char* MemoryFileSystem::LastComponent(const char* path)
{
    // A backslash separates only in a path without any '/', so "a/b\c" gives "b\c". The result
    // points into the caller's text and lives no longer than it.
    if (const char* slash = std::strrchr(path, '/'))
        return slash + 1;
    if (const char* backslash = std::strrchr(path, '\\'))
        return backslash + 1;
    return path;
}

bool MemoryFileSystem::IsFolder(const FilePathEntry& entry)
{
    ScopedMutexLock lock(m_Mutex);
    Node* node = FindNode(KeyOf(entry.Path()));
    return node != nullptr && node->data == nullptr;
}

FileTimestamp MemoryFileSystem::LastModified(const FilePathEntry& entry)
{
    ScopedMutexLock lock(m_Mutex);
    Node* node = FindNode(KeyOf(entry.Path()));
    // A missing path gives a default timestamp, not an error.
    return node != nullptr ? node->time : FileTimestamp();
}

bool MemoryFileSystem::IsLocked(const FilePathEntry& entry)
{
    ScopedMutexLock lock(m_Mutex);
    Node* node = FindNode(KeyOf(entry.Path()));
    return node != nullptr && node->data != nullptr && node->state == kNodeOpenForWriting;
}

bool MemoryFileSystem::CreateAsFile(const FilePathEntry& entry)
{
    ScopedMutexLock lock(m_Mutex);
    const Key key = KeyOf(entry.Path());
    // Any node at the key refuses the call, be it a file or a folder.
    if (FindNode(key) != nullptr)
        return false;
    FindOrCreateNode(key, false);
    return true;
}

bool MemoryFileSystem::CreateAsFolder(const FilePathEntry& entry)
{
    ScopedMutexLock lock(m_Mutex);
    const Key key = KeyOf(entry.Path());
    if (FindNode(key) != nullptr)
        return false;
    FindOrCreateNode(key, true);
    return true;
}

bool MemoryFileSystem::Delete(FilePathEntry& entry, bool recursive)
{
    ScopedMutexLock lock(m_Mutex);
    const Key key = KeyOf(entry.Path());
    // The root is kept for the handler's whole life; IsEmpty counts on it.
    if (key.empty())
        return false;
    auto found = m_Nodes.find(key);
    if (found == m_Nodes.end())
        return false;

    if (found->second.data == nullptr)
    {
        // Open memory files keep their own references to the data of the children.
        const Key childPrefix = key + '/';
        // Sorted keys put everything below the folder in one run. The final '/' in the prefix
        // keeps neighbours out: for "data", the keys "data.txt" and "data2" lie outside the run
        // that starts at "data/".
        auto first = m_Nodes.lower_bound(childPrefix);
        auto last = first;
        while (last != m_Nodes.end() && StartsWith(last->first, childPrefix))
            ++last;
        if (first != last && !recursive)
            return false;
        for (auto child = first; child != last; ++child)
            ReleaseNodeData(child->second);
        // Erasing the children leaves the iterator to the folder valid, and the folder itself is
        // not in the range because its key lacks the final '/'.
        m_Nodes.erase(first, last);
    }
    ReleaseNodeData(found->second);
    m_Nodes.erase(found);
    return true;
}

bool MemoryFileSystem::DeleteRecursive(FilePathEntry&)
{
    return false;
}

// Hands the data pointer from one node to the other, so no bytes are copied and the reference
// count stays the same. Folders, the root among them, cannot be moved.
bool MemoryFileSystem::Move(FilePathEntry& source, FilePathEntry& destination)
{
    ScopedMutexLock lock(m_Mutex);
    const Key sourceKey = KeyOf(source.Path());
    if (sourceKey.empty())
        return false;
    auto sourceNode = m_Nodes.find(sourceKey);
    if (sourceNode == m_Nodes.end() || sourceNode->second.data == nullptr)
        return false;

    const Key destinationKey = KeyOf(destination.Path());
    Node* target = FindNode(destinationKey);
    if (target != nullptr)
    {
        // Names that differ only in letter case share one key, so such a move is refused here,
        // before the release below could drop the very data being moved.
        if (target == &sourceNode->second || target->data == nullptr || target->state == kNodeOpenForWriting)
            return false;
        ReleaseNodeData(*target);
    }
    else
    {
        // Made as a folder to avoid allocating contents that would be replaced at once; the
        // pointer set below turns it into a file. Adding a node leaves sourceNode valid.
        target = FindOrCreateNode(destinationKey, true);
    }
    target->data = sourceNode->second.data;
    sourceNode->second.data = nullptr;
    m_Nodes.erase(sourceNode);
    return true;
}

// Walks the sorted keys from the child prefix on and appends to the entries without clearing them.
// Paths come out with the prefix when the entry's own path had it, and lowered after it, as the
// keys are. A missing path fails, while a path with nothing below it succeeds and adds nothing.
bool MemoryFileSystem::Enumerate(const FilePathEntry& entry, dynamic_array<FileEntryInfo>& entries,
                                 bool recursive, uint64_t*, uint32_t filter)
{
    ScopedMutexLock lock(m_Mutex);
    const bool absolute = IsAbsolute(entry.Path());
    const Key key = KeyOf(entry.Path());
    Key childPrefix;
    if (!key.empty())
    {
        if (FindNode(key) == nullptr)
            return false;
        childPrefix = key + '/';
    }

    for (auto child = m_Nodes.lower_bound(childPrefix); child != m_Nodes.end(); ++child)
    {
        const Key& childKey = child->first;
        // Keys with the same beginning lie together, so the first other key ends the walk.
        if (!StartsWith(childKey, childPrefix))
            break;
        // The root (the empty key) is no child of itself.
        if (childKey.empty())
            continue;
        // Below "data/", the key "data/a" is a direct child and "data/a/b" is not. If "data/a" has
        // no node, a listing that is not recursive shows neither.
        if (!recursive && childKey.find('/', childPrefix.size()) != Key::npos)
            continue;

        const bool isFolder = child->second.data == nullptr;
        if (filter != 0)
        {
            // The name starts after the last '/', or at index 0 for a key without one.
            const size_t slash = childKey.rfind('/');
            const char firstOfName = childKey[slash == Key::npos ? 0 : slash + 1];
            if ((isFolder && (filter & kSkipOtherFolders)) || (!isFolder && (filter & kSkipOtherFiles)) ||
                ((filter & kSkipDotNames) && firstOfName == '.'))
                continue;
        }

        FileEntryInfo info;
        const EngineString path =
            absolute ? m_Prefix + "/" + childKey.c_str() : EngineString(childKey.c_str());
        // A longer path is cut to kMaxFilePathLength bytes, and the terminator follows the last
        // byte copied.
        const size_t length = std::min(path.size(), kMaxFilePathLength);
        std::memcpy(info.path, path.data(), length);
        info.path[length] = '\0';
        info.isFolder = isFolder;
        info.lastModified = child->second.time;
        entries.push_back(info);
    }
    return true;
}

bool MemoryFileSystem::Exists(const FilePathEntry& entry)
{
    ScopedMutexLock lock(m_Mutex);
    return FindNode(KeyOf(entry.Path())) != nullptr;
}

bool MemoryFileSystem::IsEmpty()
{
    ScopedMutexLock lock(m_Mutex);
    // The constructor makes the root, and Delete and Move refuse to remove it, so a single node
    // means that nothing else is stored.
    return m_Nodes.size() == 1;
}

bool MemoryFileSystem::SetFileData(const char* path, void* bytes, uint64_t length, bool takeOwnership)
{
    MemoryFileData* data =
        OXLEN_NEW(SingleBlockMemoryFileData, kMemFile, kMemFile, bytes, length, takeOwnership);
    if (data == nullptr)
    {
        // Ownership passes even when the call fails, so the caller must not free the bytes
        // afterwards. Bytes handed over must have been allocated under kMemFile.
        if (takeOwnership)
            FreeLabelled(bytes, kMemFile);
        return false;
    }
    ScopedMutexLock lock(m_Mutex);
    // Asking for a folder avoids a block object that would be dropped at once; setting the data
    // makes the node a file, even where a folder stood.
    Node* node = FindOrCreateNode(KeyOf(path), true);
    ReleaseNodeData(*node);
    node->data = data;
    return true;
}
