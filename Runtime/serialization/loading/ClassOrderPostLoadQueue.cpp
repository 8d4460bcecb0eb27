/*
 * Sorts freshly made objects into buckets by class and wakes them bucket by bucket, from 0 up to
 * 9. A caller adds the objects, registers them all under the registry lock, then wakes them.
 * Waking looks each object up by instance ID, so registration has to come first. Entries stay in
 * their buckets after a wake until they are cleared.
 */
#include "Runtime/serialization/loading/ClassOrderPostLoadQueue.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/registry/InstanceIDMap.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/registry/ObjectRegistryAccess.h"
#include "Runtime/objects/transform/Transform.h"

#include <algorithm>

namespace
{
// Derivation that also holds for a class without a registered record (bucketed by its ID alone).
bool DerivesFrom(int32_t classID, int32_t baseClassID)
{
    return classID == baseClassID || IsDerivedFrom(classID, baseClassID);
}

bool ByInstanceID(const ClassOrderPostLoadQueue::Entry& a, const ClassOrderPostLoadQueue::Entry& b)
{
    return a.instanceID < b.instanceID;
}
} // namespace

int32_t GetScriptExecutionOrder(int32_t instanceID)
{
    // A missing object, a missing source and a class that is no script behaviour all give order 0,
    // so such entries sort together.
    Object* object = DereferencePPtr(instanceID);
    ScriptExecutionOrderSource* source = ServiceSlot<ScriptExecutionOrderSource>::Get();
    if (object == nullptr || source == nullptr || !DerivesFrom(object->GetClassID(), ClassID::MonoBehaviour))
        return 0;
    return source->GetScriptExecutionOrder(*object);
}

ClassOrderPostLoadQueue::ClassOrderPostLoadQueue(MemoryLabel label) : m_Label(label)
{
    for (dynamic_array<Entry>& bucket : m_Buckets)
        bucket.set_memory_label(label);
}

// The first match wins, so the order of the tests is part of the result. Colliders, canvases and
// root transforms are tested before the general component case, which would otherwise put those
// deriving from Component in bucket 5.
int32_t ClassOrderPostLoadQueue::BucketForClass(int32_t classID, const Object* object)
{
    if (classID == ClassID::Animator)
        return 7;
    if (classID == ClassID::MonoBehaviour)
        return 9;
    if (classID == ClassID::Class156)
        return 8;
    if (classID == ClassID::PhysicsBody2D || classID == ClassID::Rigidbody)
        return 2;
    if (DerivesFrom(classID, ClassID::Collider2D))
        return 3;
    if (classID == ClassID::Canvas)
        return 4;
    // A transform with a parent, or one asked about without its object, falls through to the next
    // test. The cast relies on the object really being of the class passed in.
    if (DerivesFrom(classID, ClassID::Transform) && object != nullptr &&
        static_cast<const Transform*>(object)->GetParent() == nullptr)
        return 6;
    if (classID == ClassID::GameObject || DerivesFrom(classID, ClassID::Component))
        return 5;
    if (DerivesFrom(classID, ClassID::GameManager))
        return 0;
    return 1;
}

void ClassOrderPostLoadQueue::Reserve(size_t count)
{
    // Objects may all land in one bucket, so each gets room for the full count. Bucket 0 is left
    // out and grows as managers are added.
    for (int32_t bucket = 1; bucket < kBucketCount; ++bucket)
        m_Buckets[bucket].reserve(count);
}

void ClassOrderPostLoadQueue::Add(Object& object)
{
    int32_t classID = object.GetClassID();
    m_Buckets[BucketForClass(classID, &object)].push_back({&object, object.GetInstanceID(), classID});
}

void ClassOrderPostLoadQueue::RegisterAll()
{
    // The lock is held across all buckets, so other holders of the registry lock see either none
    // or all of these objects registered.
    LockObjectRegistry();
    InstanceIDMap& map = GetInstanceIDMap();
    for (dynamic_array<Entry>& bucket : m_Buckets)
    {
        for (Entry& entry : bucket)
        {
            ObjectRegistryAccess::WriteClassIDBits(*entry.object);
            map[entry.instanceID] = entry.object;
        }
    }
    UnlockObjectRegistry();
}

void ClassOrderPostLoadQueue::Wake(const dynamic_array<Entry>& bucket, AwakeFromLoadMode mode)
{
    for (const Entry& entry : bucket)
    {
        // An earlier wake may have destroyed this object, so the stored pointer is not used here;
        // an ID that no longer resolves is skipped.
        if (Object* object = DereferencePPtr(entry.instanceID))
            object->AwakeFromLoad(mode);
    }
}

void ClassOrderPostLoadQueue::AwakeAll()
{
    for (int32_t bucket = 0; bucket < kBucketCount; ++bucket)
        AwakeBucket(bucket, kAwakeLoadedFromFile);
}

void ClassOrderPostLoadQueue::AwakeBucket(int32_t bucket, AwakeFromLoadMode mode)
{
    if (bucket < 0 || bucket >= kBucketCount)
        return;
    // Sorting by ascending ID makes the wake order independent of the order in which objects were
    // added.
    std::sort(m_Buckets[bucket].begin(), m_Buckets[bucket].end(), &ByInstanceID);
    Wake(m_Buckets[bucket], mode);
}

void ClassOrderPostLoadQueue::AwakeAllInScriptOrder(AwakeFromLoadMode mode, bool checkConsistency)
{
    for (int32_t bucket = 0; bucket < kBucketCount; ++bucket)
    {
        dynamic_array<Entry>& entries = m_Buckets[bucket];
        // Only the script behaviours are sorted here; the other buckets wake in the order they
        // currently hold.
        if (bucket == 9)
        {
            // Lower execution order first; equal orders by descending instance ID.
            std::sort(entries.begin(), entries.end(),
                      [](const Entry& a, const Entry& b)
                      {
                          // With entries (ID 10, order 0), (ID 12, order 0) and (ID 8, order -5),
                          // the result is 8, 12, 10. Both orders are looked up again in each
                          // comparison, so they must not change during the sort.
                          int32_t orderA = GetScriptExecutionOrder(a.instanceID);
                          int32_t orderB = GetScriptExecutionOrder(b.instanceID);
                          return orderA != orderB ? orderA < orderB : a.instanceID > b.instanceID;
                      });
        }
        // The whole bucket is checked before its first object wakes, but after all lower buckets
        // have woken. IDs are resolved again in Wake, since a check may run other code.
        if (checkConsistency)
        {
            for (const Entry& entry : entries)
            {
                if (Object* object = DereferencePPtr(entry.instanceID))
                    object->CheckConsistency();
            }
        }
        Wake(entries, mode);
    }
}

void ClassOrderPostLoadQueue::ClearBucket(int32_t bucket)
{
    if (bucket < 0 || bucket >= kBucketCount)
        return;
    // The replacement array is built with the queue's label, so later additions keep allocating
    // under it.
    m_Buckets[bucket] = dynamic_array<Entry>(m_Label);
}

void ClassOrderPostLoadQueue::Clear()
{
    for (int32_t bucket = 0; bucket < kBucketCount; ++bucket)
        ClearBucket(bucket);
}

PostLoadQueue* ClassOrderPostLoadQueueFactory::CreateQueue(MemoryLabel label)
{
    return OXLEN_NEW(ClassOrderPostLoadQueue, label, label);
}

void ClassOrderPostLoadQueueFactory::DestroyQueue(PostLoadQueue* queue)
{
    // The cast is unchecked: the queue must come from CreateQueue, which allocated it under the
    // same label that is read back here.
    ClassOrderPostLoadQueue* classOrder = static_cast<ClassOrderPostLoadQueue*>(queue);
    OXLEN_DELETE(classOrder, classOrder->GetMemoryLabel());
}
