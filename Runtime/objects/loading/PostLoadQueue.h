#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/Object.h"

#include <cstddef>
#include <cstdint>

// One queued object with its instance ID and class ID as they were when it was added.
struct PostLoadQueueEntry
{
    Object* object;
    int32_t instanceID;
    int32_t classID;
};

// The post-load queue of the serialization library, as the object model uses it: objects are queued, then
// woken bucket by bucket in the queue's fixed order of classes (managers first, script behaviours last,
// sorted by script execution order). The serialization library installs its factory at start-up.
class PostLoadQueue
{
public:
    virtual ~PostLoadQueue() = default;

    // Room for count entries in buckets 1 to 9.
    virtual void Reserve(size_t count) = 0;
    // Appends the object to the bucket of its class.
    virtual void Add(Object& object) = 0;
    // With the object registry locked, enters every queued object into the instance-ID map.
    virtual void RegisterAll() = 0;
    // Every bucket in order, each sorted by instance ID: objects still loadable are woken as loaded from a
    // file.
    virtual void AwakeAll() = 0;
    // Sorts the bucket by instance ID and wakes its objects with the mode.
    virtual void AwakeBucket(int32_t bucket, AwakeFromLoadMode mode) = 0;
    // Every bucket in order (script behaviours by script execution order): with the flag each object's
    // CheckConsistency first, then every object still loadable is woken with the mode.
    virtual void AwakeAllInScriptOrder(AwakeFromLoadMode mode, bool checkConsistency) = 0;
    virtual void ClearBucket(int32_t bucket) = 0;
    virtual void Clear() = 0;
    // The entries of a bucket in the order they were added (a bucket the queue does not have is empty).
    virtual size_t GetBucketSize(int32_t bucket) const = 0;
    virtual PostLoadQueueEntry GetBucketEntry(int32_t bucket, size_t index) const = 0;
};

// The bucket of the objects derived from GameManager.
constexpr int32_t kManagersPostLoadBucket = 0;
// The bucket of game objects and components.
constexpr int32_t kGameObjectsPostLoadBucket = 5;

class PostLoadQueueFactory
{
public:
    virtual ~PostLoadQueueFactory() = default;

    // A new, empty queue whose buckets use the memory label.
    virtual PostLoadQueue* CreateQueue(MemoryLabel label) = 0;
    virtual void DestroyQueue(PostLoadQueue* queue) = 0;
};
