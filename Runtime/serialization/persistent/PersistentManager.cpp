/*
 * Maps file indices and path IDs to instance IDs and opens the serialized files behind them on
 * demand. A path is registered to an index, OpenStream fills the slot, and MapExternals translates
 * the file's own numbering of other files into global indices, which references are resolved
 * through while reading and writing. The manager lock guards slots, tables, redirects and the
 * remap; methods holding it call others that take it again, so it must be recursive. The pending
 * and attached locks are taken inside it here.
 */
#include "Runtime/serialization/persistent/PersistentManager.h"

#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/files/PathUtilities.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/foundation/strings/StringComparison.h"
#include "Runtime/objects/Object.h"
#include "Runtime/objects/classes/ClassRecord.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/serialization/files/SerializedFile.h"
#include "Runtime/serialization/files/SerializedFileWriter.h"

#include <algorithm>
#include <map>
#include <utility>

namespace
{
constexpr size_t kStreamBlockSize = 7168;
constexpr int32_t kStreamBlockCount = 2;
// Once RaiseIDFloor has applied this to a lower highest ID, the next new key gets 10002.
constexpr int32_t kPersistentIDFloor = 10000;
// The byte of a file's persistent-manager state that keeps it open through CloseUnusedStreams.
constexpr size_t kKeepFlagByte = 0;

// The companion files of a serialized file, by resource-image slot; only the last is kept by path.
constexpr const char* kResourceImageExtensions[kResourceImageSlotCount] = {"resG", "res", "resS"};

// OpenStream gives files of these names the built-in resource flag; letter case does not matter.
bool IsBuiltinResourceName(const std::string& path)
{
    return CompareIgnoreCase(path.c_str(), kBuiltinDefaultResourcesPath) == 0 ||
           CompareIgnoreCase(path.c_str(), "library/oxlen editor resources") == 0;
}

// The order of m_Redirects, ignoring case. Insertion and both lookups use it, since a binary
// search needs the order the list was built with.
bool RedirectPrecedes(const std::pair<EngineString, EngineString>& redirect, const char* path)
{
    return CompareIgnoreCase(redirect.first.c_str(), path) < 0;
}
} // namespace

PersistentManager::PersistentManager() : m_Streams(kMemDynamicArray) {}

PersistentManager::~PersistentManager()
{
    ScopedMutexLock lock(m_ManagerLock);
    for (int32_t index = 0; index < static_cast<int32_t>(m_Streams.size()); ++index)
        ReleaseStreamFile(index, true);
    // Objects never integrated belong to no one else: they are not in the instance-ID map.
    ScopedMutexLock pendingLock(m_PendingLock);
    m_Pending.ForEach(
        [](const PendingObject& entry)
        {
            if (entry.object != nullptr)
                DeleteObject(entry.object);
        });
    // Cleared after the walk, because the function given to ForEach must not change the table.
    m_Pending.Clear();
}

int32_t PersistentManager::RegisterPathName(const char* path, bool create)
{
    // A std::string cannot be built from a null pointer, so null is registered as an empty name.
    return RegisterPathName(std::string(path != nullptr ? path : ""), create);
}

// Keeps the slots and both reference tables equally long, so one file index is valid in all three.
// Growing them can move their elements: a slot or table reference held across a registration may
// dangle.
void PersistentManager::AddStream()
{
    m_Streams.push_back(StreamSlot());
    m_GlobalToLocal.emplace_back();
    m_LocalToGlobal.emplace_back();
}

// Finds or inserts in a table sorted by key; a missing key starts at 0. Adding key 3 to keys 1 and
// 4 puts it between them. Use the reference before the next insertion, which can move the entries.
int32_t& PersistentManager::FileTableEntry(FileTable& table, int32_t key)
{
    auto found =
        std::lower_bound(table.begin(), table.end(), key,
                         [](const std::pair<int32_t, int32_t>& entry, int32_t k) { return entry.first < k; });
    if (found == table.end() || found->first != key)
        found = table.insert(found, {key, 0});
    return found->second;
}

// Answers null for a missing key and inserts nothing, so callers can tell an unknown file from the
// valid value 0, the file itself.
const int32_t* PersistentManager::FindFileTableEntry(const FileTable& table, int32_t key)
{
    auto found =
        std::lower_bound(table.begin(), table.end(), key,
                         [](const std::pair<int32_t, int32_t>& entry, int32_t k) { return entry.first < k; });
    return found != table.end() && found->first == key ? &found->second : nullptr;
}

void PersistentManager::SetPathRedirect(const char* path, const char* filePath)
{
    ScopedMutexLock lock(m_ManagerLock);
    auto found = std::lower_bound(m_Redirects.begin(), m_Redirects.end(), path, RedirectPrecedes);
    const bool exists = found != m_Redirects.end() && CompareIgnoreCase(found->first.c_str(), path) == 0;
    // A null or empty file path removes the redirect, and removing one that does not exist changes
    // nothing.
    if (filePath == nullptr || filePath[0] == '\0')
    {
        if (exists)
            m_Redirects.erase(found);
        return;
    }
    if (!exists)
        m_Redirects.insert(found, {EngineString(path), EngineString(filePath)});
}

EngineString PersistentManager::ResolveStreamPath(const char* path) const
{
    ScopedMutexLock lock(m_ManagerLock);
    // A redirect is answered as it was stored; only paths without one are made absolute.
    auto found = std::lower_bound(m_Redirects.begin(), m_Redirects.end(), path, RedirectPrecedes);
    if (found != m_Redirects.end() && CompareIgnoreCase(found->first.c_str(), path) == 0)
        return found->second;
    return MakeAbsolutePath(EngineString(path));
}

// Answers the slot whether or not the file could be opened, so callers must test slot.file. An
// open file is answered at once, while a failed open leaves it null and the next call tries again.
PersistentManager::StreamSlot& PersistentManager::OpenStream(int32_t index)
{
    ScopedMutexLock lock(m_ManagerLock);
    StreamSlot& slot = m_Streams[static_cast<size_t>(index)];
    if (slot.file != nullptr)
        return slot;
    const std::string path = GetPathName(index);
    if (path.empty())
        return slot;
    const EngineString filePath = ResolveStreamPath(path.c_str());
    if (!FileExists(filePath))
        return slot;

    const TransferOptions flags = IsBuiltinResourceName(path) ? kBuiltinResourceFile : kNoTransferOptions;
    // A companion file that does not exist leaves its image null.
    ResourceImage* images[kResourceImageSlotCount] = {};
    for (int32_t image = 0; image < kResourceImageSlotCount; ++image)
    {
        const EngineString imagePath = AddPathExtension(filePath.c_str(), kResourceImageExtensions[image]);
        if (FileExists(imagePath))
            images[image] =
                OXLEN_NEW(ResourceImage, kMemFile, imagePath, image == kResourceImageSlotCount - 1);
    }
    SerializedFile* file = OXLEN_NEW(SerializedFile, kMemSerialization, kMemSerialization);
    slot.openError =
        file->OpenForRead(filePath.c_str(), images, kStreamBlockSize, kStreamBlockCount, flags, 0, -1);
    // The error stays in the slot for GetOpenErrorText, and the file is published only after it
    // opened, so a non-null slot.file is a readable one.
    if (slot.openError != kSerializedFileOpened)
    {
        file->Release();
        return slot;
    }
    slot.file = file;
    // Registering the externals appends slots, which may move the table.
    MapExternals(index);
    return m_Streams[static_cast<size_t>(index)];
}

// Fills both tables of an open file. Externals are numbered from 1 in their listed order and 0 is
// the file itself: for file 3 listing files 5 and 7, local 0, 1 and 2 stand for 3, 5 and 7.
void PersistentManager::MapExternals(int32_t index)
{
    const std::deque<FileIdentifier>& externals = m_Streams[static_cast<size_t>(index)].file->GetExternals();
    for (size_t n = 1; n <= externals.size(); ++n)
    {
        // Registering may add slots, so the slot and the tables are indexed anew after it. The
        // externals list belongs to the file object, which does not move with its slot.
        const int32_t global = RegisterPathName(externals[n - 1].pathName.c_str(), true);
        m_Streams[static_cast<size_t>(global)].listedAsExternal = true;
        FileTableEntry(m_GlobalToLocal[static_cast<size_t>(index)], global) = static_cast<int32_t>(n);
        FileTableEntry(m_LocalToGlobal[static_cast<size_t>(index)], static_cast<int32_t>(n)) = global;
    }
    // Written last, so that a file listing itself as an external still maps to local 0.
    FileTableEntry(m_GlobalToLocal[static_cast<size_t>(index)], index) = 0;
    FileTableEntry(m_LocalToGlobal[static_cast<size_t>(index)], 0) = index;
}

EngineString PersistentManager::GetOpenErrorText(const char* path)
{
    ScopedMutexLock lock(m_ManagerLock);
    // Tries to open the file when it is not open yet, registering the path if needed, so asking
    // for the text can itself load the file.
    const int32_t openError = OpenStream(RegisterPathName(path, true)).openError;
    if (openError == kSerializedFileFormatTooNew)
        return Format("Failed to load '%s' because its serialized file version is higher than what this "
                      "version of Oxlen supports.",
                      path);
    if (openError == kSerializedFileOpenFailed)
        return Format("Unknown error occurred while loading '%s'.", path);
    return EngineString();
}

bool PersistentManager::AttachStream(const char* path, const char* filePath, TransferOptions flags,
                                     size_t baseOffset, int64_t size)
{
    ScopedMutexLock lock(m_ManagerLock);
    const int32_t index = RegisterPathName(path, true);
    StreamSlot& slot = m_Streams[static_cast<size_t>(index)];
    if (slot.file != nullptr)
    {
        // The text is the engine's as it has always been printed.
        ErrorString("Tryng to load a stream which is already loaded.");
        return false;
    }
    if (!FileExists(EngineString(filePath)))
        return false;
    SerializedFile* file = OXLEN_NEW(SerializedFile, kMemSerialization, kMemSerialization);
    slot.openError =
        file->OpenForRead(filePath, nullptr, kStreamBlockSize, kStreamBlockCount, flags, baseOffset, size);
    if (slot.openError != kSerializedFileOpened)
    {
        file->Release();
        return false;
    }
    // The base offset, size and flags are known only to this call, so OpenStream could not reopen
    // the stream the same way. The flag makes CloseUnusedStreams leave it open.
    file->persistentManagerState[kKeepFlagByte] = 1;
    slot.file = file;
    // The slot must hold the file by now, because MapExternals reads the externals through it. The
    // slot reference is not used afterwards, as the table may have moved.
    MapExternals(index);
    ScopedMutexLock attachedLock(m_AttachedLock);
    m_AttachedStreams.insert(path);
    return true;
}

bool PersistentManager::IsStreamOpen(const char* path)
{
    ScopedMutexLock lock(m_ManagerLock);
    // Asking does not register the path: an unknown one gives -1 and answers false.
    const int32_t index = RegisterPathName(path, false);
    return index != -1 && m_Streams[static_cast<size_t>(index)].file != nullptr;
}

bool PersistentManager::IsAttachedStream(const char* path)
{
    // Takes only the attached lock, so the answer does not wait for a thread that holds the
    // manager lock.
    ScopedMutexLock lock(m_AttachedLock);
    return m_AttachedStreams.count(path) != 0;
}

// Drops the file and its tables but keeps the slot, so the index and the instance IDs mapped to it
// stay valid. With freeDestroyedList false the destroyed path IDs survive, and those objects stay
// hidden when the file is opened again.
void PersistentManager::ReleaseStreamFile(int32_t index, bool freeDestroyedList)
{
    StreamSlot& slot = m_Streams[static_cast<size_t>(index)];
    if (slot.file != nullptr)
    {
        slot.file->Release();
        slot.file = nullptr;
    }
    if (freeDestroyedList && slot.destroyedPathIDs != nullptr)
    {
        OXLEN_DELETE(slot.destroyedPathIDs, kMemSerialization);
        slot.destroyedPathIDs = nullptr;
    }
    m_GlobalToLocal[static_cast<size_t>(index)].clear();
    m_LocalToGlobal[static_cast<size_t>(index)].clear();
}

void PersistentManager::CloseStream(const char* path, bool freeDestroyedList)
{
    ScopedMutexLock lock(m_ManagerLock);
    const int32_t index = RegisterPathName(path, false);
    if (index == -1 || m_Streams[static_cast<size_t>(index)].file == nullptr)
        return;
    ReleaseStreamFile(index, freeDestroyedList);
    ScopedMutexLock attachedLock(m_AttachedLock);
    m_AttachedStreams.erase(path);
}

void PersistentManager::CloseUnusedStreams()
{
    ScopedMutexLock lock(m_ManagerLock);
    int32_t closed = 0;
    int32_t open = 0;
    for (int32_t index = 0; index < static_cast<int32_t>(m_Streams.size()); ++index)
    {
        const StreamSlot& slot = m_Streams[static_cast<size_t>(index)];
        if (slot.file == nullptr)
            continue;
        // A file with destroyed objects stays open, since releasing it here also frees that list
        // and the objects could be loaded again from the reopened file.
        const bool keep = slot.file->persistentManagerState[kKeepFlagByte] != 0 ||
                          (slot.destroyedPathIDs != nullptr && !slot.destroyedPathIDs->empty());
        if (keep)
        {
            ++open;
            continue;
        }
        ReleaseStreamFile(index, true);
        ++closed;
    }
    PrintToConsole("Unloading %d Unused Serialized files (Serialized files now loaded: %d)\n", closed, open);
}

int32_t PersistentManager::GetStreamCount()
{
    ScopedMutexLock lock(m_ManagerLock);
    return static_cast<int32_t>(m_Streams.size());
}

int32_t PersistentManager::InstanceIDForPathAndPathID(const char* path, int64_t pathID)
{
    ScopedMutexLock lock(m_ManagerLock);
    // A key seen for the first time gets a new instance ID, without checking that the file holds
    // such an object.
    return m_Remap.ToInstanceID({RegisterPathName(path, true), pathID});
}

bool PersistentManager::InstanceIDToObjectKey(int32_t instanceID, ObjectKey& key)
{
    ScopedMutexLock lock(m_ManagerLock);
    return m_Remap.ToObjectKey(instanceID, key);
}

bool PersistentManager::IsDestroyed(int32_t index, int64_t pathID) const
{
    const dynamic_array<int64_t>* destroyed = m_Streams[static_cast<size_t>(index)].destroyedPathIDs;
    return destroyed != nullptr &&
           std::find(destroyed->begin(), destroyed->end(), pathID) != destroyed->end();
}

// Answers the open file only when it holds the object and the object was not destroyed, opening
// the file if needed. Every other case is null, but only a file that cannot be opened is reported.
// Callers hold the manager lock.
SerializedFile* PersistentManager::FindFileHolding(const ObjectKey& key)
{
    if (key.fileIndex < 0 || static_cast<size_t>(key.fileIndex) >= m_Streams.size())
        return nullptr;
    SerializedFile* file = OpenStream(key.fileIndex).file;
    if (file == nullptr)
    {
        ReportUnreadableFile(key.fileIndex);
        return nullptr;
    }
    if (!file->HasObject(key.pathID) || IsDestroyed(key.fileIndex, key.pathID))
        return nullptr;
    return file;
}

// Reads the class from the file without producing the object. -1 covers an unmapped ID, an
// unreadable file, and an absent or destroyed object.
int32_t PersistentManager::StoredClassIDOf(int32_t instanceID)
{
    ScopedMutexLock lock(m_ManagerLock);
    ObjectKey key;
    if (!m_Remap.ToObjectKey(instanceID, key))
        return -1;
    SerializedFile* file = FindFileHolding(key);
    return file != nullptr ? file->GetClassID(key.pathID) : -1;
}

bool PersistentManager::CanLoadInstanceID(int32_t instanceID)
{
    const int32_t classID = StoredClassIDOf(instanceID);
    if (classID == -1)
        return false;
    // A stored class can still be unknown to this program or abstract, and neither can be
    // instantiated.
    const ClassRecord* record = FindClassRecord(classID);
    return record != nullptr && !record->isAbstract;
}

int32_t PersistentManager::LocalReferenceToInstanceID(int32_t fileID, int64_t pathID)
{
    // Path ID 0 is the null reference, and outside a read there is no file whose numbering could
    // apply.
    if (pathID == 0 || m_FileBeingRead == -1)
        return 0;
    int32_t index = m_FileBeingRead;
    if (fileID != 0)
    {
        // If the file being read lists file 7 as external 2, the reference (2, 15) becomes path ID
        // 15 of file 7. An unlisted number resolves to no object.
        const int32_t* global =
            FindFileTableEntry(m_LocalToGlobal[static_cast<size_t>(m_FileBeingRead)], fileID);
        if (global == nullptr)
            return 0;
        index = *global;
    }
    return m_Remap.ToInstanceID({index, pathID});
}

std::pair<int32_t, int64_t> PersistentManager::InstanceIDToLocalReference(int32_t instanceID)
{
    ObjectKey key;
    // Only WriteFile sets the writer, so outside a write, as for an unmapped ID, the answer is the
    // null reference.
    if (instanceID == 0 || m_Writer == nullptr || !m_Remap.ToObjectKey(instanceID, key))
        return {0, 0};
    FileTable& globalToLocal = m_GlobalToLocal[static_cast<size_t>(m_FileBeingWritten)];
    // The written file was entered as local 0, so references within it come back as 0 and need no
    // external.
    if (const int32_t* local = FindFileTableEntry(globalToLocal, key.fileIndex))
        return {*local, key.pathID};
    FileIdentifier external;
    external.pathName = GetPathNameEngineString(key.fileIndex);
    m_Writer->AddExternalRef(external);
    // The count after adding is the new external's number: with none listed before, the first gets
    // 1. Recording it both ways lets later references to the same file reuse it.
    const int32_t local = static_cast<int32_t>(m_Writer->GetExternalCount());
    FileTableEntry(globalToLocal, key.fileIndex) = local;
    FileTableEntry(m_LocalToGlobal[static_cast<size_t>(m_FileBeingWritten)], local) = key.fileIndex;
    return {local, key.pathID};
}

// Calls the visitor with the path ID and class ID of each object not marked destroyed, while the
// manager lock is held. A file that cannot be opened gives no calls, so the lists built on this
// come back empty.
template <typename Visit> void PersistentManager::ForEachLoadablePathID(const char* path, Visit visit)
{
    ScopedMutexLock lock(m_ManagerLock);
    const int32_t index = RegisterPathName(path, true);
    SerializedFile* file = OpenStream(index).file;
    if (file == nullptr)
        return;
    dynamic_array<int64_t> pathIDs(kMemTempAlloc);
    file->GetAllFileIDs(pathIDs);
    for (int64_t pathID : pathIDs)
    {
        if (!IsDestroyed(index, pathID))
            visit(pathID, file->GetClassID(pathID));
    }
}

dynamic_array<int64_t> PersistentManager::PathIDsOfFile(const char* path)
{
    dynamic_array<int64_t> pathIDs(kMemTempAlloc);
    ForEachLoadablePathID(path, [&](int64_t pathID, int32_t) { pathIDs.push_back(pathID); });
    return pathIDs;
}

dynamic_array<std::pair<int64_t, int32_t>> PersistentManager::PathIDsAndClassIDsOfFile(const char* path)
{
    dynamic_array<std::pair<int64_t, int32_t>> objects(kMemTempAlloc);
    ForEachLoadablePathID(path,
                          [&](int64_t pathID, int32_t classID) {
                              objects.push_back({pathID, classID});
                          });
    return objects;
}

void PersistentManager::RaiseIDFloor()
{
    {
        ScopedMutexLock lock(m_ManagerLock);
        m_Remap.RaiseHighestID(kPersistentIDFloor);
    }
    // Called after the manager lock is released, so the two are not held together.
    Object::SkipLowRuntimeInstanceIDs();
}

void PersistentManager::MakeObjectUnpersistent(int32_t instanceID, UnpersistMode mode)
{
    Object* object = nullptr;
    {
        // The registry lock ends with this block, before the manager lock is taken, so this method
        // does not nest them.
        ObjectRegistryLock registryLock;
        InstanceIDMap::const_iterator found = GetInstanceIDMap().find(instanceID);
        if (found != GetInstanceIDMap().end())
            object = found->second;
    }
    // An object in memory that is already unpersistent has nothing to undo. An ID without an
    // object goes on, as its mapping may still exist.
    if (object != nullptr && !object->IsPersistent())
        return;

    ScopedMutexLock lock(m_ManagerLock);
    ObjectKey key;
    if (mode == kUnpersistDestroyed && m_Remap.ToObjectKey(instanceID, key) && key.fileIndex >= 0 &&
        static_cast<size_t>(key.fileIndex) < m_Streams.size())
    {
        StreamSlot& slot = m_Streams[static_cast<size_t>(key.fileIndex)];
        if (slot.file != nullptr)
        {
            if (slot.destroyedPathIDs == nullptr)
                slot.destroyedPathIDs =
                    OXLEN_NEW(dynamic_array<int64_t>, kMemSerialization, kMemDynamicArray);
            // The file itself is unchanged, so this list is what makes FindFileHolding and
            // ForEachLoadablePathID pass over the object.
            slot.destroyedPathIDs->push_back(key.pathID);
        }
    }
    // Removed only now, because the key needed above is found through this mapping.
    m_Remap.Remove(instanceID);
    if (object != nullptr)
        object->SetIsPersistent(false);
}

bool PersistentManager::WriteFile(const char* path, const std::vector<std::pair<int64_t, Object*>>& objects,
                                  SerializedFileWriter& writer, ScriptOfBehaviour scriptOf)
{
    ScopedMutexLock lock(m_ManagerLock);
    const int32_t index = RegisterPathName(path, true);
    // The written file's tables start from the file itself and list the externals as they are added (the
    // scripts' files first, when script types are named).
    m_GlobalToLocal[static_cast<size_t>(index)].clear();
    m_LocalToGlobal[static_cast<size_t>(index)].clear();
    FileTableEntry(m_GlobalToLocal[static_cast<size_t>(index)], index) = 0;
    FileTableEntry(m_LocalToGlobal[static_cast<size_t>(index)], 0) = index;
    // InstanceIDToLocalReference reads these two members, so they must be set before the first
    // reference is translated.
    m_FileBeingWritten = index;
    m_Writer = &writer;
    // One script type per script: a second behaviour with the same script reuses the index from
    // the first and adds nothing to the writer.
    std::map<std::pair<int32_t, int64_t>, int16_t> scriptTypes;
    bool written = true;
    for (const auto& [pathID, object] : objects)
    {
        // -1 stands for no script type; it remains when the object is no script behaviour or its
        // script has no stored reference.
        int16_t scriptType = -1;
        if (scriptOf != nullptr && object->IsScriptBehaviour())
            if (const auto script = InstanceIDToLocalReference(scriptOf(*object));
                script.first != 0 || script.second != 0)
            {
                const auto known = scriptTypes.find(script);
                scriptType =
                    known != scriptTypes.end()
                        ? known->second
                        : scriptTypes.emplace(script, writer.AddScriptType({script.first, script.second}))
                              .first->second;
            }
        if (!writer.AddObject(pathID, *object, scriptType))
        {
            ErrorString(Format("The object of path ID %lld cannot be written to '%s'",
                               static_cast<long long>(pathID), path)
                            .c_str());
            written = false;
            break;
        }
        m_Remap.Enter({index, pathID}, object->GetInstanceID());
    }
    // After a failed object the short circuit skips the write, so WriteToFile is not called with a
    // partial set.
    written = written && writer.WriteToFile(ResolveStreamPath(path).c_str());
    // Reset on failure too, since the loop leaves by break and not by return; a stale writer would
    // let later calls add externals to it.
    m_Writer = nullptr;
    m_FileBeingWritten = -1;
    // An open file keeps the tables of its own externals.
    if (m_Streams[static_cast<size_t>(index)].file != nullptr)
        MapExternals(index);
    else
    {
        m_GlobalToLocal[static_cast<size_t>(index)].clear();
        m_LocalToGlobal[static_cast<size_t>(index)].clear();
    }
    return written;
}
