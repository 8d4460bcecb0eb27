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
// A bucket holds the key and the index of its entry in an array of entries kept in insertion order, so that
// a probe reads 8 bytes a bucket and the entries a batch inserts lie side by side instead of scattered over
// the table by the hash. The entries array holds room for half the buckets, which the growth rule never
// exceeds, so an entry moves only when the table is rebuilt, as before.
class PendingObjectTable
{
public:
    static constexpr size_t kMinimumBuckets = 32;
    static constexpr int32_t kEmptyKey = -1;
    static constexpr int32_t kDeletedKey = -2;

    PendingObjectTable();

    PendingObject* Find(int32_t instanceID);
    // The entry of the ID: known, an entry Find or Insert answered for it earlier, while it still is that
    // entry (the table was not rebuilt since and the ID was not erased), otherwise Find's answer.
    PendingObject* FindKnown(PendingObject* known, int32_t instanceID);
    // Starts reading the bucket where a lookup of the ID begins, for a loop that looks up a list of IDs.
    void Prefetch(int32_t instanceID) const;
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
        for (const Bucket& bucket : m_Buckets)
        {
            if (bucket.key != kEmptyKey && bucket.key != kDeletedKey)
                function(m_Entries[bucket.entry]);
        }
    }

private:
    struct Bucket
    {
        int32_t key;
        uint32_t entry; // index into m_Entries while the key is live
    };

    size_t FindBucket(int32_t instanceID) const;
    size_t FirstEmptyBucket(int32_t instanceID) const;
    void Rebuild(size_t bucketCount);
    void Place(size_t bucket, const PendingObject& entry);
    void EraseBucket(Bucket& bucket);

    dynamic_array<Bucket> m_Buckets;
    // The live entries and those erased since the last rebuild, in the order they were inserted.
    dynamic_array<PendingObject> m_Entries;
    // The bucket of each entry of m_Entries.
    dynamic_array<uint32_t> m_EntryBuckets;
    size_t m_Live = 0;
    size_t m_Deleted = 0;
    bool m_ErasedSinceInsert = false;
};
