#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/memory/MemoryLabels.h"
#include "Runtime/objects/loading/PostLoadQueue.h"

#include <cstddef>
#include <cstdint>

// Where a script behaviour's script execution order comes from: the script runtime integration installs it
// (ServiceSlot<ScriptExecutionOrderSource>); without one every behaviour has order 0.
class ScriptExecutionOrderSource
{
public:
    virtual ~ScriptExecutionOrderSource() = default;
    // The execution order of the behaviour's script; 0 when it has none.
    virtual int32_t GetScriptExecutionOrder(Object& behaviour) = 0;
};

// The execution order of the object's script when the ID resolves to a script behaviour (class 114 or
// derived); 0 otherwise or without a source.
int32_t GetScriptExecutionOrder(int32_t instanceID);

// Objects created together, finished in ten buckets by class: managers (0), assets and other objects (1),
// rigid bodies (2), 2D colliders (3), canvases (4), game objects and components (5), root transforms (6),
// animators (7), class 156 (8), script behaviours (9). Every wake resolves the instance ID again, so an
// object destroyed by an earlier wake is skipped.
class ClassOrderPostLoadQueue final : public PostLoadQueue
{
public:
    static constexpr int32_t kBucketCount = 10;

    using Entry = PostLoadQueueEntry;

    explicit ClassOrderPostLoadQueue(MemoryLabel label);

    // The bucket of an object of the class; transforms count as roots when they have no parent.
    static int32_t BucketForClass(int32_t classID, const Object* object);

    void Reserve(size_t count) override;
    void Add(Object& object) override;
    void RegisterAll() override;
    void AwakeAll() override;
    void AwakeBucket(int32_t bucket, AwakeFromLoadMode mode) override;
    void AwakeAllInScriptOrder(AwakeFromLoadMode mode, bool checkConsistency) override;
    void ClearBucket(int32_t bucket) override;
    void Clear() override;
    size_t GetBucketSize(int32_t bucket) const override
    {
        return bucket >= 0 && bucket < kBucketCount ? m_Buckets[bucket].size() : 0;
    }
    PostLoadQueueEntry GetBucketEntry(int32_t bucket, size_t index) const override
    {
        return m_Buckets[bucket][index];
    }

    const dynamic_array<Entry>& GetBucket(int32_t bucket) const { return m_Buckets[bucket]; }
    MemoryLabel GetMemoryLabel() const { return m_Label; }

private:
    static void Wake(const dynamic_array<Entry>& bucket, AwakeFromLoadMode mode);

    MemoryLabel m_Label;
    dynamic_array<Entry> m_Buckets[kBucketCount];
};

// Makes the queues of activation, cloning and loading; installed at start-up.
class ClassOrderPostLoadQueueFactory final : public PostLoadQueueFactory
{
public:
    PostLoadQueue* CreateQueue(MemoryLabel label) override;
    void DestroyQueue(PostLoadQueue* queue) override;
};
