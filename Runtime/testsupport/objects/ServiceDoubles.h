/*
 * Stands in for the services around the object registry (persistence, script handles, post-load
 * queues, serialized files) with answers a test sets through public fields. Many of the calls add
 * a text to CallLog, which the test components write to as well, so a test can check the order of
 * calls across them. Queues come from the factory double and look each object up by instance ID
 * when they wake it. ObjectModelTest clears the log in SetUp and empties the service slots in
 * TearDown.
 */
#pragma once
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/loading/PostLoadQueue.h"
#include "Runtime/objects/registry/ObjectPersistence.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/registry/PersistentManagerFiles.h"
#include "Runtime/objects/script/ScriptHandleService.h"
#include "Runtime/testsupport/objects/CallLog.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

// A persistent manager that knows the objects and loadable IDs a test gives it, and logs every call.
class FakeObjectPersistence : public ObjectPersistence
{
public:
    // The two fields are independent: FindOrLoadObject answers from `loadable` alone and
    // CanLoadObject from `loadableByFile` alone, so an ID wanted both ways goes into both.
    std::map<int32_t, Object*> loadable;
    std::set<int32_t> loadableByFile;

    Object* FindOrLoadObject(int32_t instanceID) override
    {
        CallLog().push_back("find or load " + std::to_string(instanceID));
        auto found = loadable.find(instanceID);
        return found != loadable.end() ? found->second : nullptr;
    }
    Object* FindOrLoadObjectThreaded(int32_t instanceID) override
    {
        CallLog().push_back("threaded find or load " + std::to_string(instanceID));
        return nullptr;
    }
    bool CanLoadObject(int32_t instanceID) override { return loadableByFile.count(instanceID) != 0; }
    FileAndPathID InstanceIDToLocalID(int32_t instanceID) override { return {2, instanceID * 10LL}; }
    // Undoes InstanceIDToLocalID by the path ID alone: instance 7 becomes path 70, and 70 / 10
    // gives 7 again.
    int32_t LocalIDToInstanceID(FileAndPathID location) override
    {
        return static_cast<int32_t>(location.pathID / 10);
    }
    void MakeObjectUnpersistent(int32_t instanceID, UnpersistMode mode) override
    {
        CallLog().push_back("unpersist " + std::to_string(instanceID) + " mode " + std::to_string(mode));
    }
};

// A script runtime that hands out handle numbers from 100 and logs every call.
class FakeScriptHandleService : public ScriptHandleService
{
public:
    ScriptingGCHandle nextHandle = 100;

    ScriptingGCHandle ScriptingGCHandleNew(ScriptingObject*) override
    {
        // Logged before the increment, so the text and the handle returned agree: the first call
        // logs and returns 100 and leaves 101. Freed numbers are not handed out again.
        CallLog().push_back("new handle " + std::to_string(nextHandle));
        return nextHandle++;
    }
    void ScriptingGCHandleFree(ScriptingGCHandle handle) override
    {
        CallLog().push_back("free handle " + std::to_string(handle));
    }
    void ScriptingObjectSetInstanceID(ScriptingObject*, int32_t instanceID) override
    {
        CallLog().push_back("script instance ID " + std::to_string(instanceID));
    }
    void ScriptingObjectSetCachedPtr(ScriptingObject*, Object* object) override
    {
        CallLog().push_back(object == nullptr ? "script native pointer cleared"
                                              : "script native pointer set");
    }
};

// A post-load queue with two buckets (game managers first, then everything else) that logs what it is
// asked and wakes the objects that still exist, each bucket in the order they were added.
class FakePostLoadQueue : public PostLoadQueue
{
public:
    // Instance IDs, not pointers, so Wake can skip an object destroyed while queued. Waking leaves
    // the IDs in place; Clear or ClearBucket takes them out.
    std::vector<int32_t> buckets[2];

    void Add(Object& object) override
    {
        buckets[IsDerivedFrom(object.GetClassID(), ClassID::GameManager) ? 0 : 1].push_back(
            object.GetInstanceID());
    }
    void Reserve(size_t) override {}
    void RegisterAll() override {}
    void AwakeAll() override { AwakeAllInScriptOrder(kAwakeLoadedFromFile, false); }
    void Clear() override
    {
        for (std::vector<int32_t>& bucket : buckets)
            bucket.clear();
    }
    void AwakeAllInScriptOrder(AwakeFromLoadMode mode, bool checkConsistency) override
    {
        CallLog().push_back("queue awake all mode " + std::to_string(mode) + " check " +
                            std::to_string(checkConsistency));
        for (std::vector<int32_t>& bucket : buckets)
            Wake(bucket, mode);
    }
    void AwakeBucket(int32_t bucket, AwakeFromLoadMode mode) override
    {
        CallLog().push_back("queue awake bucket " + std::to_string(bucket) + " mode " + std::to_string(mode));
        // Sorts in place, so IDs 5, -10, 3 wake as -10, 3, 5 and GetBucketEntry gives that order
        // afterwards; AwakeAllInScriptOrder keeps the order it finds.
        std::sort(buckets[bucket].begin(), buckets[bucket].end());
        Wake(buckets[bucket], mode);
    }
    void ClearBucket(int32_t bucket) override
    {
        CallLog().push_back("queue clear bucket " + std::to_string(bucket));
        buckets[bucket].clear();
    }
    size_t GetBucketSize(int32_t bucket) const override
    {
        // A bucket number other than 0 and 1 counts as empty. GetBucketEntry makes no such check
        // and needs an index below this size.
        return bucket == 0 || bucket == 1 ? buckets[bucket].size() : 0;
    }
    PostLoadQueueEntry GetBucketEntry(int32_t bucket, size_t index) const override
    {
        const int32_t instanceID = buckets[bucket][index];
        Object* object = DereferencePPtr(instanceID);
        // An entry whose object is gone keeps its instance ID, with a null object and class ID 0.
        return {object, instanceID, object != nullptr ? object->GetClassID() : 0};
    }

private:
    static void Wake(const std::vector<int32_t>& bucket, AwakeFromLoadMode mode)
    {
        for (int32_t instanceID : bucket)
        {
            if (Object* object = DereferencePPtr(instanceID))
                object->AwakeFromLoad(mode);
        }
    }
};

class FakePostLoadQueueFactory : public PostLoadQueueFactory
{
public:
    PostLoadQueue* CreateQueue(MemoryLabel label) override
    {
        CallLog().push_back("queue created with label " + std::to_string(label));
        // The caller holds the queue until it hands it to DestroyQueue, which deletes it; the
        // label is only logged.
        return new FakePostLoadQueue;
    }
    void DestroyQueue(PostLoadQueue* queue) override
    {
        CallLog().push_back("queue destroyed");
        delete queue;
    }
};

// Serialized files given by the test as lists of objects.
class FakePersistentManagerFiles : public PersistentManagerFiles
{
public:
    std::map<std::string, std::vector<FileObjectEntry>> files;

    void ListFileObjects(const char* path, dynamic_array<FileObjectEntry>& objects) override
    {
        // operator[] adds an empty list for a path the test did not give, so such a file lists no
        // objects.
        for (const FileObjectEntry& entry : files[path])
            objects.push_back(entry);
    }
    void GlobalManagersLoaded() override { CallLog().push_back("global managers loaded"); }
};
