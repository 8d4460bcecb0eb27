#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/foundation/threads/Mutex.h"
#include "Runtime/objects/registry/ObjectPersistence.h"
#include "Runtime/serialization/persistent/InstanceIDRemap.h"
#include "Runtime/serialization/persistent/ObjectKey.h"
#include "Runtime/serialization/persistent/PendingObjectTable.h"
#include "Runtime/serialization/transfer/TransferFlags.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

class IntegrationQueue;
class Object;
class PostLoadQueue;
class SerializedFile;
class SerializedFileWriter;
struct ProgressCounter;

// The engine's one keeper of serialized files. It knows every file by path name under a serialized file
// index that stays valid for the life of the process, maps instance IDs to object keys (file index, path
// ID) and back, opens files when one of their objects is first needed, loads objects (whole files and
// lists on the loading thread, single objects on the main thread when an ID is dereferenced), holds loaded
// objects in the pending table until the main thread integrates them, and remembers objects destroyed at
// run time so that they are never read again.
//
// Locks, always taken in this order: the manager lock (streams, file tables, remap, file being read or
// written), the pending lock (pending table), then the object registry's lock. All are recursive; the
// attached-streams set has a lock of its own. Loaders that run several calls as one step hold the manager
// lock around them (Lock/Unlock).
class PersistentManager
{
public:
    // One stream per registered path name, never removed.
    struct StreamSlot
    {
        SerializedFile* file = nullptr;                     // null while not open
        dynamic_array<int64_t>* destroyedPathIDs = nullptr; // objects of the file destroyed at run time
        int32_t openError = 0; // of the last open: 0 success or not tried, 1 format too new, -1 failure
        bool listedAsExternal = false;   // another open file refers to objects in it
        bool unreadableReported = false; // the file's objects were asked for and it could not be read
    };

    virtual ~PersistentManager();
    PersistentManager(const PersistentManager&) = delete;
    PersistentManager& operator=(const PersistentManager&) = delete;

    // Path names. The index of the path (compared ignoring ASCII case); an absent one gets the next index
    // when create is set (the first registration's case is kept), else -1.
    int32_t RegisterPathName(const char* path, bool create);
    virtual int32_t RegisterPathName(const std::string& path, bool create) = 0;
    // "" for an index that is not registered.
    virtual std::string GetPathName(int32_t index) const = 0;
    virtual EngineString GetPathNameEngineString(int32_t index) const = 0;

    // The file path a path name is read from: an empty file path removes the path's redirect; the first
    // redirect set for a path stays.
    void SetPathRedirect(const char* path, const char* filePath);
    // The redirect's file path, else the path made absolute.
    EngineString ResolveStreamPath(const char* path) const;

    // The stream of the index, opened when its file exists and is not open. Under the manager lock.
    StreamSlot& OpenStream(int32_t index);
    // Empty when the path's file opened or does not exist, else the reason it failed to open.
    EngineString GetOpenErrorText(const char* path);
    // Opens the file at filePath (from the base offset, size bytes; -1 to its end) under the path name and
    // keeps it open through CloseUnusedStreams. False when the stream is already open (reported), the file
    // does not exist or fails to open.
    bool AttachStream(const char* path, const char* filePath, TransferOptions flags, size_t baseOffset,
                      int64_t size);
    bool IsStreamOpen(const char* path);
    // The path was attached (compared with its case).
    bool IsAttachedStream(const char* path);
    // Closes the path's open file: the destroyed list is kept unless freeDestroyedList is set.
    void CloseStream(const char* path, bool freeDestroyedList);
    // Closes every open stream neither attached nor holding a destroyed object, and prints the count.
    void CloseUnusedStreams();
    int32_t GetStreamCount();

    // Identifiers.
    // The ID of the object at the path ID of the path's file, mapped when new.
    int32_t InstanceIDForPathAndPathID(const char* path, int64_t pathID);
    bool InstanceIDToObjectKey(int32_t instanceID, ObjectKey& key);
    // -1 when the ID has no key or its object cannot be found in its file.
    int32_t StoredClassIDOf(int32_t instanceID);
    // The ID's object lies in its file, is not destroyed, and its class is registered and not abstract.
    bool CanLoadInstanceID(int32_t instanceID);
    // A reference (local file ID, path ID) of the file being read as an instance ID; 0 for path ID 0, a
    // file ID the file does not list, or when no file is being read. Taken without a lock: the reader holds
    // the manager lock.
    int32_t LocalReferenceToInstanceID(int32_t fileID, int64_t pathID);
    // The instance ID as a reference (local file ID, path ID) of the file being written: a file not yet
    // listed is appended to its externals. {0, 0} for 0, an ID without a key, or when nothing is written.
    std::pair<int32_t, int64_t> InstanceIDToLocalReference(int32_t instanceID);
    // The path IDs of the file's objects whose class can be produced, less the destroyed ones, in table
    // order (with their stored class IDs); nothing when the file cannot be opened.
    dynamic_array<int64_t> PathIDsOfFile(const char* path);
    dynamic_array<std::pair<int64_t, int32_t>> PathIDsAndClassIDsOfFile(const char* path);
    // After the global managers are loaded: persistent IDs continue above 10000, run-time IDs below -10000.
    void RaiseIDFloor();
    // Detaches the object of the ID from its file; with kUnpersistDestroyed (1) its path ID is recorded as
    // destroyed, so the file never gives it again. An object in memory without the persistent bit is left.
    void MakeObjectUnpersistent(int32_t instanceID, UnpersistMode mode);

    void Lock() { m_ManagerLock.Lock(); }
    void Unlock() { m_ManagerLock.Unlock(); }

    // Writing. Writes the objects (path ID, object) with the writer to the path's file (through its
    // redirect): each object is first entered under (the path's file, its path ID), so that references
    // between files written this way resolve both ways; references to other files become externals of the
    // written file. With scriptOf, which answers a script behaviour's script (its instance ID), each script
    // behaviour takes its script's type, so that every script class gets its own type tree; the scripts must
    // be persistent already. False when the path ID of an object is refused or the write fails (reported).
    using ScriptOfBehaviour = int32_t (*)(Object& behaviour);
    bool WriteFile(const char* path, const std::vector<std::pair<int64_t, Object*>>& objects,
                   SerializedFileWriter& writer, ScriptOfBehaviour scriptOf = nullptr);

    // Loading (the pending table and integration).
    // Loads the objects of the path IDs of the path's file into the pending table on the calling thread,
    // answering their instance IDs (-1 as count: every object of the file, whose IDs are not answered).
    // Scene mode gives the objects IDs from a reserved range, without keys once the load is over, and does
    // not mark them persistent. Answers true when the load failed: the file could not be opened, or the
    // scene's range could not be reserved.
    bool LoadFileObjects(const char* path, const int64_t* pathIDs, int32_t* outInstanceIDs, int32_t count,
                         bool sceneMode, ProgressCounter* progress);
    // Loads the objects of the IDs into the pending table on the calling thread.
    void LoadObjectsByID(const int32_t* instanceIDs, int32_t count, ProgressCounter* progress);
    // Reads the object of the ID into the pending table without integrating it; null when it cannot be.
    Object* ReadObjectByID(int32_t instanceID);
    // Reads every pending object produced only for a reference, until none is left.
    void ReadProducedObjects();
    // For a reference read on the loading path: the live object, else the pending one, else the object
    // produced (not yet read) into the pending table; a script not yet read is read at once. Null when it
    // cannot be produced.
    Object* ProduceReferencedObject(int32_t instanceID);
    // Entered with the pending lock held, which it always releases: registers the pending object whose
    // read is done, then wakes it (mode 3) after releasing the lock. Null when none is ready.
    Object* IntegrateObject(int32_t instanceID);
    // Reads and integrates every pending object through a post-load queue. Called with the manager lock.
    void IntegrateAllPending();
    // Moves the objects of the listed pending entries into the caller's queue; registering and waking are
    // the caller's.
    void MoveToPostLoadQueue(const int32_t* instanceIDs, int32_t count, PostLoadQueue& queue);
    // Pushes the instance ID of every pending entry onto the queue (the loading thread, after a phase).
    void QueuePendingIDs(IntegrationQueue& queue);
    // Null when the ID is not pending.
    PendingObject* FindPendingObject(int32_t instanceID);
    // The object of a positive ID not in the instance-ID map: integrated when pending, else read and
    // integrated with whatever it references; null when it cannot be loaded or a read is under way.
    Object* GetOrLoadObject(int32_t instanceID);
    // Reads the object's bytes again from its file into it. False, reported, when it has no file.
    bool ReloadFromDisk(Object& object);
    // Sets to 0 every ID that is pending or registered.
    void DropLoadedIDs(int32_t* instanceIDs, size_t count);

    Mutex& GetManagerLock() const { return m_ManagerLock; }
    Mutex& GetPendingLock() { return m_PendingLock; }
    // For tests and diagnostics: the remap and the pending table, used under their locks.
    InstanceIDRemap& GetRemap() { return m_Remap; }
    PendingObjectTable& GetPendingTable() { return m_Pending; }
    int32_t GetFileBeingRead() const { return m_FileBeingRead; }
    // Whether the calling thread is reading an object (it then holds the manager lock).
    static bool IsReadingOnThisThread();

protected:
    PersistentManager();
    // Appends the stream slot and the two file tables of a newly registered path.
    void AddStream();

private:
    // Sorted (key, value) pairs; a lookup of an absent key inserts it.
    using FileTable = std::vector<std::pair<int32_t, int32_t>>;
    static int32_t& FileTableEntry(FileTable& table, int32_t key);
    static const int32_t* FindFileTableEntry(const FileTable& table, int32_t key);

    void MapExternals(int32_t index);
    void ReleaseStreamFile(int32_t index, bool freeDestroyedList);
    // The open file holding the key's object, not destroyed; null otherwise.
    SerializedFile* FindFileHolding(const ObjectKey& key);
    // Reports, once for the file, that an object was asked of a file another file refers to and that is
    // missing or cannot be read (a scene's own asset file may be absent: nothing refers into it then).
    void ReportUnreadableFile(int32_t index);
    bool IsDestroyed(int32_t index, int64_t pathID) const;
    template <typename Visit> void ForEachLoadablePathID(const char* path, Visit visit);

    PendingObject* ProduceObjectForLoad(SerializedFile& file, int32_t index, int64_t pathID,
                                        int32_t instanceID, bool readRequested);
    Object* ProduceObjectFromFile(SerializedFile& file, int32_t index, int64_t pathID, int32_t instanceID);
    void ReadIntoPending(SerializedFile& file, int32_t index, int64_t pathID, Object& object,
                         bool persistent);
    void CompletePendingRead(int32_t instanceID, const TypeTree* storedTypeTree, bool layoutDiffered);
    // The same for an entry of the table (none: nothing), the pending lock held by the caller.
    void CompletePendingRead(PendingObject* entry, const TypeTree* storedTypeTree, bool layoutDiffered);
    // Under the pending lock: the pending object of the ID, produced (not read) when it is not pending.
    PendingObject* FindOrProducePending(SerializedFile& file, int32_t index, int64_t pathID,
                                        int32_t instanceID, bool readRequested);

    dynamic_array<StreamSlot> m_Streams;
    std::vector<FileTable> m_GlobalToLocal;
    std::vector<FileTable> m_LocalToGlobal;
    InstanceIDRemap m_Remap;
    std::vector<std::pair<EngineString, EngineString>> m_Redirects;
    int32_t m_FileBeingRead = -1;
    int32_t m_FileBeingWritten = -1;
    SerializedFileWriter* m_Writer = nullptr;
    std::set<std::string> m_AttachedStreams;
    mutable Mutex m_ManagerLock;
    Mutex m_PendingLock;
    Mutex m_AttachedLock;
    PendingObjectTable m_Pending;
};

// Creates the persistent manager (the stored value conversions registered) and installs it behind the
// object registry's ObjectPersistence and PersistentManagerFiles.
void CreatePersistentManager();
// Removes the services, closes every file, clears the conversions, and destroys the manager and the
// asynchronous read manager.
void DestroyPersistentManager();
// Null outside the two calls above.
PersistentManager* GetPersistentManager();
