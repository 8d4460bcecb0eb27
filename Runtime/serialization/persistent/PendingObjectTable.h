#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"

#include <cstddef>
#include <cstdint>

class Object;
class TypeTree;

// An object produced on a loading path and not yet integrated.
struct PendingObject
{
    int32_t instanceID = -1;
    const TypeTree* storedTypeTree = nullptr;
    Object* object = nullptr; // held by the table until integration
    bool layoutDiffered = false;
    bool readDone = false;      // its bytes were read and AwakeFromLoadThreaded ran
    bool readRequested = false; // false: produced only so that a reference to it could be set
};

// The pending objects by instance ID: open addressing over a power-of-two bucket count of at least 32,
// Robert Jenkins' integer hash, triangular probing; -1 marks an empty bucket and -2 an erased one. An
// insert first doubles the table until live and erased entries with the new one fill at most half of it
// (a rebuild drops the erased ones); after an erase, the next insert first halves it while the live
// entries stay below a fifth of the buckets. Not locked: the persistent manager's pending lock guards it.
class PendingObjectTable
{
public:
    static constexpr size_t kMinimumBuckets = 32;
    static constexpr int32_t kEmptyKey = -1;
    static constexpr int32_t kDeletedKey = -2;

    PendingObjectTable();

    PendingObject* Find(int32_t instanceID);
    // Makes room for the live entries and `count` more at once, so that a batch of inserts grows the table
    // once (and no insert of the batch halves it) instead of doubling it step by step.
    void Reserve(size_t count);
    // Inserts the entry (its ID must not be present, nor -1 or -2) and answers where it lies.
    PendingObject* Insert(const PendingObject& entry);
    void Erase(int32_t instanceID);
    // Erases an entry Find answered.
    void Erase(PendingObject& entry);
    // Back to 32 empty buckets.
    void Clear();

    size_t Size() const { return m_Live; }
    bool Empty() const { return m_Live == 0; }
    size_t BucketCount() const { return m_Buckets.size(); }

    // Calls the function with every live entry, in bucket order; the function must not change the table.
    template <typename Function> void ForEach(Function function)
    {
        for (PendingObject& entry : m_Buckets)
        {
            if (entry.instanceID != kEmptyKey && entry.instanceID != kDeletedKey)
                function(entry);
        }
    }

private:
    size_t FindBucket(int32_t instanceID) const;
    size_t FirstEmptyBucket(int32_t instanceID) const;
    void Rebuild(size_t bucketCount);

    dynamic_array<PendingObject> m_Buckets;
    size_t m_Live = 0;
    size_t m_Deleted = 0;
    bool m_ErasedSinceInsert = false;
};
