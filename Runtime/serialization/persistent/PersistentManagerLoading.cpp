/*
 * Takes objects from serialized files into the pending table and from there into the object
 * registry. The remap turns an instance ID into an object key and the key leads to an open file;
 * the object is produced empty, entered in the table, filled from the file and marked done, and
 * later registered and woken. Reading one object can produce others for its references, so the
 * loads end with ReadProducedObjects, which repeats until a pass finds nothing new to read. The
 * manager lock covers the reading and m_FileBeingRead, the pending lock covers the table, and a
 * thread that needs both takes the manager lock first.
 */
#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/Object.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/loading/PostLoadQueue.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/serialization/files/SerializedFile.h"
#include "Runtime/serialization/loading/ClassOrderPostLoadQueue.h"
#include "Runtime/serialization/loading/IntegrationQueue.h"
#include "Runtime/serialization/persistent/PersistentManager.h"
#include "Runtime/serialization/persistent/ProgressCounter.h"
#include "Runtime/serialization/persistent/ScriptBehaviourBinding.h"

#include <algorithm>

namespace
{
// Set while the thread reads an object; a reference read then resolves without asking the registry first.
thread_local bool t_ReadingObject = false;

// Sets the file being read for one read and gives back the one before it when the read ends, however it
// ends: a script read ahead of a behaviour produced for a reference is read inside the referring read.
class FileBeingRead
{
public:
    // Both old values are captured before the body overwrites them, so guards nest: a script read
    // from file 5 inside a read of file 3 sets 5 and then gives back 3, and the outermost guard
    // gives back -1 and false. m_FileBeingRead is shared between threads, so a guard may be made
    // only with the manager lock held.
    FileBeingRead(int32_t& fileBeingRead, int32_t index)
        : m_FileBeingRead(fileBeingRead), m_Previous(fileBeingRead), m_WasReading(t_ReadingObject)
    {
        m_FileBeingRead = index;
        t_ReadingObject = true;
    }
    ~FileBeingRead()
    {
        m_FileBeingRead = m_Previous;
        t_ReadingObject = m_WasReading;
    }
    // A copy would put the previous values back a second time, possibly in the middle of a later
    // read.
    FileBeingRead(const FileBeingRead&) = delete;
    FileBeingRead& operator=(const FileBeingRead&) = delete;

private:
    int32_t& m_FileBeingRead;
    int32_t m_Previous;
    bool m_WasReading;
};

// Progress is optional throughout the loads, so null is accepted here and in CallProgressCallbacks
// instead of at each call.
void StepProgress(ProgressCounter* progress)
{
    if (progress != nullptr)
        progress->Step();
}

void CallProgressCallbacks(ProgressCounter* progress, Object* object)
{
    if (progress != nullptr)
        progress->CallCallbacks(object);
}

Object* FindRegisteredObject(int32_t instanceID)
{
    // The lock covers the lookup only; the pointer is returned after it is released.
    ObjectRegistryLock lock;
    InstanceIDMap::const_iterator found = GetInstanceIDMap().find(instanceID);
    return found != GetInstanceIDMap().end() ? found->second : nullptr;
}
} // namespace

void PersistentManager::DropLoadedIDs(int32_t* instanceIDs, size_t count)
{
    {
        // The pending table is checked before the registry because objects move in that direction.
        // An object that IntegrateObject integrates between the two checks has already been found
        // pending here, and one integrated earlier is found registered below. With the checks
        // swapped, an object could be missed by both and be loaded twice.
        ScopedMutexLock lock(m_PendingLock);
        dynamic_array<int32_t> pending(kMemTempAlloc);
        pending.reserve(m_Pending.Size());
        // The IDs are copied and sorted once so that each of the count lookups is a binary search
        // instead of a pass over the table.
        m_Pending.ForEach([&](const PendingObject& entry) { pending.push_back(entry.instanceID); });
        std::sort(pending.begin(), pending.end());
        for (size_t i = 0; i < count; ++i)
        {
            if (std::binary_search(pending.begin(), pending.end(), instanceIDs[i]))
                instanceIDs[i] = 0;
        }
    }
    ObjectRegistryLock registryLock;
    ClearLoadedInstanceIDs(instanceIDs, count);
}

Object* PersistentManager::ProduceObjectFromFile(SerializedFile& file, int32_t index, int64_t pathID,
                                                 int32_t instanceID)
{
    int32_t classID;
    ScriptTypeReference script;
    MemoryLabel label;
    // Gives the class, the script reference and the memory label that production needs; without
    // them nothing is created and the caller gets null.
    if (!file.GetObjectInfo(pathID, classID, script, label))
        return nullptr;
    Object* object = ProduceObject(classID, instanceID, label, kCreateObjectFromLoadingThread);
    if (object == nullptr)
    {
        ErrorString(Format("Could not produce class with ID %d", classID).c_str());
        return nullptr;
    }
    if (IsDerivedFrom(classID, ClassID::MonoBehaviour) && script.pathID != 0)
    {
        // The script's reference is resolved in the producing file's table.
        const int32_t saved = m_FileBeingRead;
        // This can run while another file is being read: a read of file 2 may refer to a behaviour
        // in file 7, whose script reference uses file 7's own list of externals. Resolved with 2
        // still set, the same local file index could name a different file. The old index is put
        // back before the script is produced, because reading the script sets the index for
        // itself.
        m_FileBeingRead = index;
        const int32_t scriptID = LocalReferenceToInstanceID(script.localFileIndex, script.pathID);
        m_FileBeingRead = saved;
        Object* scriptObject = ProduceReferencedObject(scriptID);
        // The binding service is optional; without it the behaviour is returned unbound. The
        // script's ID is passed along with the object because the object is null when the script
        // could not be produced.
        if (ScriptBehaviourBinding* binding = ServiceSlot<ScriptBehaviourBinding>::Get())
            binding->BindToScript(*object, scriptID, scriptObject);
    }
    return object;
}

bool PersistentManager::IsReadingOnThisThread()
{
    return t_ReadingObject;
}

PendingObject* PersistentManager::ProduceObjectForLoad(SerializedFile& file, int32_t index, int64_t pathID,
                                                       int32_t instanceID, bool readRequested)
{
    ScopedMutexLock lock(m_PendingLock);
    return FindOrProducePending(file, index, pathID, instanceID, readRequested);
}

PendingObject* PersistentManager::FindOrProducePending(SerializedFile& file, int32_t index, int64_t pathID,
                                                       int32_t instanceID, bool readRequested)
{
    if (PendingObject* entry = m_Pending.Find(instanceID))
    {
        // The flag is only ever raised here. An object first produced for a reference and now
        // wanted by a load becomes requested, which keeps ReadProducedObjects from collecting it
        // as well; a later mere reference does not clear it.
        if (readRequested)
            entry->readRequested = true;
        return entry;
    }
    // Producing a behaviour can produce and read its script first, which inserts the script's
    // entry from inside this call. The behaviour's own entry is inserted only afterwards, so no
    // entry pointer obtained before this call should be relied on after it.
    Object* object = ProduceObjectFromFile(file, index, pathID, instanceID);
    if (object == nullptr)
        return nullptr;
    PendingObject entry;
    entry.instanceID = instanceID;
    entry.object = object;
    entry.readRequested = readRequested;
    return m_Pending.Insert(entry);
}

void PersistentManager::CompletePendingRead(int32_t instanceID, const TypeTree* storedTypeTree,
                                            bool layoutDiffered)
{
    ScopedMutexLock lock(m_PendingLock);
    CompletePendingRead(m_Pending.Find(instanceID), storedTypeTree, layoutDiffered);
}

void PersistentManager::CompletePendingRead(PendingObject* entry, const TypeTree* storedTypeTree,
                                            bool layoutDiffered)
{
    // The entry may have left the table while its object was being read, in which case there is
    // nothing to complete.
    if (entry == nullptr)
        return;
    // The threaded wake-up comes before readDone is set, because IntegrateObject accepts an entry
    // as soon as that flag is true and then wakes the object for the main thread. The callers hold
    // the pending lock, so another thread sees the entry either untouched or fully completed.
    entry->object->AwakeFromLoadThreaded();
    entry->storedTypeTree = storedTypeTree;
    entry->layoutDiffered = layoutDiffered;
    entry->readDone = true;
}

// Reads the object of the path ID into the pending object, then completes its entry.
void PersistentManager::ReadIntoPending(SerializedFile& file, int32_t index, int64_t pathID, Object& object,
                                        bool persistent)
{
    const TypeTree* storedTree = nullptr;
    bool layoutDiffered = false;
    {
        // The inner scope ends the guard before the entry is completed, so AwakeFromLoadThreaded
        // runs with the previous file index back in place: -1, or the referring file's index when
        // this read is nested.
        FileBeingRead reading(m_FileBeingRead, index);
        file.ReadObject(pathID, 1, persistent, storedTree, layoutDiffered, object);
    }
    CompletePendingRead(object.GetInstanceID(), storedTree, layoutDiffered);
}

bool PersistentManager::LoadFileObjects(const char* path, const int64_t* pathIDs, int32_t* outInstanceIDs,
                                        int32_t count, bool sceneMode, ProgressCounter* progress)
{
    ScopedMutexLock lock(m_ManagerLock);
    const int32_t index = RegisterPathName(path, true);
    // Only the file pointer is kept, not the slot: resolving references can register further
    // paths, which appends to m_Streams and may move the slots.
    SerializedFile* file = OpenStream(index).file;
    if (file == nullptr)
        return true;

    dynamic_array<int64_t> allPathIDs(kMemTempAlloc);
    dynamic_array<int32_t> allInstanceIDs(kMemTempAlloc);
    if (count == -1)
    {
        // From here on the local arrays stand in for the caller's, so with a count of -1 the
        // caller's two pointers are not used. The list leaves out destroyed objects, and the
        // progress total grows by the number found because the caller could not know it.
        allPathIDs = PathIDsOfFile(path);
        count = static_cast<int32_t>(allPathIDs.size());
        allInstanceIDs.resize(allPathIDs.size(), 0);
        pathIDs = allPathIDs.data();
        outInstanceIDs = allInstanceIDs.data();
        if (progress != nullptr)
            progress->total += static_cast<float>(count);
    }

    if (sceneMode)
    {
        int64_t largest = 0;
        for (int32_t i = 0; i < count; ++i)
            largest = std::max(largest, pathIDs[i]);
        // The range has to exist before the IDs are asked for, since ToInstanceID takes them from
        // it. It is sized by the largest path ID, not by the count: for path IDs 4, 9 and 6 it is
        // reserved with 9. An empty list reserves with 0.
        if (!m_Remap.ReserveRange(index, largest))
            return true;
        for (int32_t i = 0; i < count; ++i)
            outInstanceIDs[i] = m_Remap.ToInstanceID({index, pathIDs[i]});
    }
    else
    {
        for (int32_t i = 0; i < count; ++i)
            outInstanceIDs[i] = m_Remap.ToInstanceID({index, pathIDs[i]});
        // An object already pending or registered gets ID 0, which the loop below skips. The zero
        // is written to the caller's array too, so there a 0 means that this call did not load the
        // object.
        DropLoadedIDs(outInstanceIDs, static_cast<size_t>(count));
    }

    // The batch's objects are produced under one pending lock (the table sized for them once), read without
    // it, and completed under one lock again; no object is ready for integration before the batch is read.
    dynamic_array<Object*> objects(kMemTempAlloc);
    objects.resize(static_cast<size_t>(count), nullptr);
    dynamic_array<uint8_t> readAhead(kMemTempAlloc);
    readAhead.resize(static_cast<size_t>(count), 0);
    // The entries produced, looked up again through FindKnown while they still are theirs.
    dynamic_array<PendingObject*> entries(kMemTempAlloc);
    entries.resize(static_cast<size_t>(count), nullptr);
    constexpr int32_t kPrefetchDistance = 8;
    {
        ScopedMutexLock pendingLock(m_PendingLock);
        m_Pending.Reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i)
        {
            // Looks eight IDs ahead so that a table slot is likely in the cache when its turn
            // comes. With 20 objects, step 0 prefetches number 8 and step 11 prefetches number 19;
            // the last eight steps prefetch nothing.
            if (i + kPrefetchDistance < count)
                m_Pending.Prefetch(outInstanceIDs[i + kPrefetchDistance]);
            if (outInstanceIDs[i] == 0)
                continue;
            entries[i] = FindOrProducePending(*file, index, pathIDs[i], outInstanceIDs[i], true);
            if (entries[i] != nullptr)
                objects[i] = entries[i]->object;
        }
        // An object of the batch read already (a script one of its behaviours asked for) is not read again.
        for (int32_t i = 0; i < count; ++i)
        {
            // Take a batch with a script and a behaviour that uses it. If the script comes first,
            // it is entered unread and then read when the behaviour is produced; if the behaviour
            // comes first, the script is already read when its own turn comes. Either way readDone
            // is true by now, which is why this pass waits until the whole batch is produced.
            const PendingObject* entry =
                objects[i] != nullptr ? m_Pending.FindKnown(entries[i], outInstanceIDs[i]) : nullptr;
            readAhead[i] = entry != nullptr && entry->readDone;
        }
    }
    dynamic_array<const TypeTree*> storedTrees(kMemTempAlloc);
    storedTrees.resize(static_cast<size_t>(count), nullptr);
    dynamic_array<uint8_t> layoutsDiffered(kMemTempAlloc);
    layoutsDiffered.resize(static_cast<size_t>(count), 0);
    for (int32_t i = 0; i < count; ++i)
    {
        // Steps for skipped objects as well, so that the steps taken add up to the count.
        StepProgress(progress);
        if (objects[i] == nullptr || readAhead[i] != 0)
            continue;
        bool layoutDiffered = false;
        FileBeingRead reading(m_FileBeingRead, index);
        // The manager lock is still held but the pending lock is not, so other threads can go on
        // integrating finished objects during the slow part. The type tree and layout result wait
        // in local arrays until the entries are completed together.
        file->ReadObject(pathIDs[i], 1, !sceneMode, storedTrees[i], layoutDiffered, *objects[i]);
        layoutsDiffered[i] = layoutDiffered;
    }
    {
        ScopedMutexLock pendingLock(m_PendingLock);
        for (int32_t i = 0; i < count; ++i)
        {
            // Objects read ahead were completed by their own read; completing them again here
            // would wake them twice and overwrite their stored type tree with null.
            if (objects[i] != nullptr && readAhead[i] == 0)
                CompletePendingRead(m_Pending.FindKnown(entries[i], outInstanceIDs[i]), storedTrees[i],
                                    layoutsDiffered[i] != 0);
        }
    }
    for (int32_t i = 0; i < count; ++i)
    {
        if (objects[i] != nullptr)
            CallProgressCallbacks(progress, objects[i]);
    }
    // Reads what the batch refers to but did not list itself.
    ReadProducedObjects();
    // Comes after ReadProducedObjects, which still needs the keys of the range to find the files
    // of objects produced for references.
    if (sceneMode)
        m_Remap.DropRange();
    return false;
}

void PersistentManager::LoadObjectsByID(const int32_t* instanceIDs, int32_t count, ProgressCounter* progress)
{
    if (count <= 0)
        return;
    ScopedMutexLock lock(m_ManagerLock);
    dynamic_array<int32_t> ids(kMemTempAlloc);
    // Works on a copy because DropLoadedIDs writes zeros into the array and the caller's list is
    // const.
    ids.assign(instanceIDs, instanceIDs + count);
    DropLoadedIDs(ids.data(), ids.size());
    for (int32_t instanceID : ids)
    {
        StepProgress(progress);
        ObjectKey key;
        // Zero marks an ID that is already loaded or pending; an ID without a key belongs to no
        // file. Both are passed over silently, after their progress step.
        if (instanceID == 0 || !m_Remap.ToObjectKey(instanceID, key))
            continue;
        SerializedFile* file = FindFileHolding(key);
        if (file == nullptr)
            continue;
        PendingObject* entry = ProduceObjectForLoad(*file, key.fileIndex, key.pathID, instanceID, true);
        if (entry == nullptr)
            continue;
        Object* object = entry->object;
        ReadIntoPending(*file, key.fileIndex, key.pathID, *object, true);
        CallProgressCallbacks(progress, object);
    }
    ReadProducedObjects();
}

// Every object asked of such a file is missing from then on, and what asked for it says no more than that
// (a script behaviour that its script is missing): the file itself is named once, with what is wrong with it.
void PersistentManager::ReportUnreadableFile(int32_t index)
{
    // The index is used unchecked, so it has to be that of a registered path.
    StreamSlot& slot = m_Streams[static_cast<size_t>(index)];
    if (!slot.listedAsExternal || slot.unreadableReported)
        return;
    slot.unreadableReported = true;
    const std::string path = GetPathName(index);
    const char* what = "is damaged: it is cut short or is no serialized file";
    // A missing file is tested for first, so that the open error is consulted only for a file that
    // exists. An open error that is not the too-new code keeps the text set above.
    if (!FileExists(ResolveStreamPath(path.c_str())))
        what = "is missing";
    else if (slot.openError == kSerializedFileFormatTooNew)
        what = "has a serialized file version higher than this version of Oxlen supports";
    ErrorString(Format("The file '%s' %s; the objects other files refer to in it cannot be loaded.",
                       path.c_str(), what)
                    .c_str());
}

Object* PersistentManager::ReadObjectByID(int32_t instanceID)
{
    ScopedMutexLock lock(m_ManagerLock);
    {
        ScopedMutexLock pendingLock(m_PendingLock);
        PendingObject* entry = m_Pending.Find(instanceID);
        // An entry that was produced only for a reference falls through, because its object is
        // still empty. The registry is not asked here, so the caller has to know that the ID is
        // not registered yet.
        if (entry != nullptr && entry->readRequested)
            return entry->object;
    }
    ObjectKey key;
    if (!m_Remap.ToObjectKey(instanceID, key))
        return nullptr;
    SerializedFile* file = FindFileHolding(key);
    if (file == nullptr)
        return nullptr;
    // Finds the existing entry if there is one, so an object that references already point to is
    // filled in place and not replaced.
    PendingObject* entry = ProduceObjectForLoad(*file, key.fileIndex, key.pathID, instanceID, true);
    if (entry == nullptr)
        return nullptr;
    Object* object = entry->object;
    ReadIntoPending(*file, key.fileIndex, key.pathID, *object, true);
    return object;
}

void PersistentManager::ReadProducedObjects()
{
    ScopedMutexLock lock(m_ManagerLock);
    for (;;)
    {
        // The IDs are gathered first and read afterwards, because reading can insert new entries
        // and the table must not change while ForEach walks it.
        dynamic_array<int32_t> produced(kMemTempAlloc);
        {
            ScopedMutexLock pendingLock(m_PendingLock);
            m_Pending.ForEach(
                [&](PendingObject& entry)
                {
                    if (!entry.readRequested)
                    {
                        // Marked before the read, so each entry is collected once. If a loaded
                        // object A refers to B and B to C, the first pass reads B, which produces
                        // C, the second reads C, and the third finds nothing and returns.
                        // References that form a circle end the same way, since an entry already
                        // marked is not collected again.
                        entry.readRequested = true;
                        produced.push_back(entry.instanceID);
                    }
                });
        }
        if (produced.empty())
            return;
        for (int32_t instanceID : produced)
        {
            ObjectKey key;
            Object* object = nullptr;
            {
                ScopedMutexLock pendingLock(m_PendingLock);
                if (PendingObject* entry = m_Pending.Find(instanceID))
                    object = entry->object;
            }
            // An entry whose key or file cannot be found stays in the table with readRequested set
            // and readDone false, so the loop still ends but IntegrateObject will not accept that
            // entry.
            SerializedFile* file = m_Remap.ToObjectKey(instanceID, key) ? FindFileHolding(key) : nullptr;
            if (object != nullptr && file != nullptr)
                ReadIntoPending(*file, key.fileIndex, key.pathID, *object, true);
        }
    }
}

// The pending table is asked first: an object of a load under way is pending, and integration takes an object
// out of the table before it registers it (under the pending lock), so an ID found in neither is not loaded.
// A script is read as soon as something refers to it, nested in the referring read: the referrer is a
// behaviour, whose fields are read with its script's class (and whose instance a reference to it read
// before its own read meets), whether the script lies later in the same file or in a file whose objects
// were unloaded. A script refers to nothing, so its read nests no further.
Object* PersistentManager::ProduceReferencedObject(int32_t instanceID)
{
    if (instanceID == 0)
        return nullptr;
    ScopedMutexLock lock(m_ManagerLock);
    // Held across the lookup in the table, the lookup in the registry and the insertion, so that
    // two threads cannot both find the ID absent and produce it twice.
    ScopedMutexLock pendingLock(m_PendingLock);
    PendingObject* pending = m_Pending.Find(instanceID);
    // An object that is not a script may be handed out still unread, since the referrer needs only
    // the pointer; this is also what lets two objects refer to each other. A pending script that
    // is not read yet goes on to the read below.
    if (pending != nullptr && (pending->readDone || pending->object->GetClassID() != ClassID::MonoScript))
        return pending->object;
    if (pending == nullptr)
        if (Object* live = FindRegisteredObject(instanceID))
            return live;
    ObjectKey key;
    if (!m_Remap.ToObjectKey(instanceID, key))
        return nullptr;
    SerializedFile* file = FindFileHolding(key);
    if (file == nullptr)
        return nullptr;
    const bool isScript = file->GetClassID(key.pathID) == ClassID::MonoScript;
    // For a script the entry is marked as requested at once, because it is read right here and
    // ReadProducedObjects must not collect it again. Other classes stay unrequested, which leaves
    // their read to that method.
    PendingObject* entry = FindOrProducePending(*file, key.fileIndex, key.pathID, instanceID, isScript);
    if (entry == nullptr)
        return nullptr;
    Object* object = entry->object;
    if (isScript)
        ReadIntoPending(*file, key.fileIndex, key.pathID, *object, true);
    return object;
}

Object* PersistentManager::IntegrateObject(int32_t instanceID)
{
    // Each path out of this method releases the pending lock once, so the caller locks before the
    // call and does not unlock after it.
    PendingObject* entry = m_Pending.Find(instanceID);
    if (entry == nullptr || !entry->readDone)
    {
        m_PendingLock.Unlock();
        return nullptr;
    }
    Object* object = entry->object;
    // Leaving the table and entering the registry happen under one hold of the pending lock, so a
    // thread that checks both under that lock finds the object in one of them.
    m_Pending.Erase(instanceID);
    {
        ObjectRegistryLock registryLock;
        Object::RegisterLoadedInstance(object);
    }
    m_PendingLock.Unlock();
    // Waking can load further objects, which takes the manager lock. Done with the pending lock
    // still held, that would take the two locks in the wrong order and could deadlock with a
    // loading thread.
    object->AwakeFromLoad(kAwakeLoadedFromFile);
    return object;
}

void PersistentManager::IntegrateAllPending()
{
    // ReadProducedObjects takes the manager lock while this lock is held. That keeps the lock
    // order only because the caller already owns the manager lock and it is recursive.
    ScopedMutexLock lock(m_PendingLock);
    // Waking objects may leave new entries in the table, so the steps repeat until it is empty.
    while (!m_Pending.Empty())
    {
        ReadProducedObjects();
        dynamic_array<Object*> objects(kMemTempAlloc);
        m_Pending.ForEach(
            [&](const PendingObject& entry)
            {
                if (entry.object != nullptr)
                    objects.push_back(entry.object);
            });
        // The entries go before registration, but the pending lock is held throughout, so no other
        // thread can look in between and find an object in neither place.
        m_Pending.Clear();

        ClassOrderPostLoadQueue queue(kMemTempAlloc);
        queue.Reserve(objects.size());
        for (Object* object : objects)
            queue.Add(*object);
        // The whole batch is registered before the first object is woken, so waking code can look
        // up other objects of the batch by their IDs.
        queue.RegisterAll();
        queue.AwakeAll();
    }
}

void PersistentManager::MoveToPostLoadQueue(const int32_t* instanceIDs, int32_t count, PostLoadQueue& queue)
{
    ScopedMutexLock lock(m_PendingLock);
    constexpr int32_t kPrefetchDistance = 8;
    for (int32_t i = 0; i < count; ++i)
    {
        if (i + kPrefetchDistance < count)
            m_Pending.Prefetch(instanceIDs[i + kPrefetchDistance]);
        // Neither readRequested nor readDone is checked, so the listed IDs must be of objects
        // whose reads are over. IDs that are not pending are skipped.
        PendingObject* entry = m_Pending.Find(instanceIDs[i]);
        if (entry == nullptr)
            continue;
        if (entry->object != nullptr)
            queue.Add(*entry->object);
        // From here until the caller registers it, the object is in neither the table nor the
        // registry, and a lookup by ID does not find it.
        m_Pending.Erase(*entry);
    }
}

void PersistentManager::QueuePendingIDs(IntegrationQueue& queue)
{
    ScopedMutexLock lock(m_PendingLock);
    m_Pending.ForEach([&](const PendingObject& entry) { queue.Push(entry.instanceID); });
}

PendingObject* PersistentManager::FindPendingObject(int32_t instanceID)
{
    ScopedMutexLock lock(m_PendingLock);
    // The lock is released on return while the pointer still leads into the table. A caller that
    // uses the entry has to hold the pending lock around both the call and the use.
    return m_Pending.Find(instanceID);
}

Object* PersistentManager::GetOrLoadObject(int32_t instanceID)
{
    // IntegrateObject releases this lock whether or not it succeeds. That matters for the failing
    // case, where the manager lock is taken next and must not be waited for with the pending lock
    // held.
    m_PendingLock.Lock();
    if (Object* integrated = IntegrateObject(instanceID))
        return integrated;

    ScopedMutexLock lock(m_ManagerLock);
    // Reads set the index under the manager lock, which this thread now holds, so a value other
    // than -1 means that this same thread is in the middle of a read. Going on would integrate and
    // wake objects that are only partly read.
    if (m_FileBeingRead != -1)
    {
        ErrorString("Recursive Serialization is not supported. You can't dereference a PPtr while loading. "
                    "(Constructors of C# classes may not load objects either eg. "
                    "EditorGUIUtility.TextContent should be moved to OnEnable. See stacktrace.)");
        return nullptr;
    }
    Object* object = ReadObjectByID(instanceID);
    // Integrates the whole table, not just this object, so what it references is registered and
    // woken too before the pointer is returned.
    if (object != nullptr)
        IntegrateAllPending();
    return object;
}

bool PersistentManager::ReloadFromDisk(Object& object)
{
    ScopedMutexLock lock(m_ManagerLock);
    const int32_t instanceID = object.GetInstanceID();
    ObjectKey key;
    if (!m_Remap.ToObjectKey(instanceID, key))
    {
        ErrorStringObject("Trying to reload asset from disk that is not stored on disk", instanceID);
        return false;
    }
    SerializedFile* file = FindFileHolding(key);
    if (file == nullptr)
    {
        ErrorStringObject("Trying to reload asset but can't find object on disk", instanceID);
        return false;
    }
    {
        const TypeTree* storedTree = nullptr;
        bool layoutDiffered = false;
        // The read fills the live object directly and makes no pending entry for it, so the
        // threaded wake-up is called here instead of through CompletePendingRead.
        FileBeingRead reading(m_FileBeingRead, key.fileIndex);
        file->ReadObject(key.pathID, 1, true, storedTree, layoutDiffered, object);
        object.AwakeFromLoadThreaded();
    }
    // Runs after the guard's scope has ended: while the file index is set, GetOrLoadObject refuses
    // to load, and waking code could not dereference an object that is not in memory.
    object.AwakeFromLoad(kAwakeLoadedFromFile);
    // The new read may have produced objects for references that were not loaded before; they are
    // read, registered and woken here.
    IntegrateAllPending();
    return true;
}
