#pragma once
#include "Runtime/objects/Object.h"

#include <cstddef>

// A batch of objects to delete together: filled on the main thread, then committed, which tears every
// object down under the registry lock (out of the map, cleaned up, script side detached) and hands the
// batch to ReleaseCommittedObjects (deletion/BatchDelete.h) for its memory to be released.
class DeletionBatch
{
public:
    static constexpr size_t kMaxObjects = 256;

    // Opens a batch for min(requested, 256) objects.
    explicit DeletionBatch(size_t requestedCount);
    DeletionBatch(const DeletionBatch&) = delete;
    DeletionBatch& operator=(const DeletionBatch&) = delete;

    // A persistent object is first detached from its file, where it is recorded as destroyed. A full batch
    // is committed and a new one of 256 opened before the object is stored.
    void Add(Object* object);
    // Stores the object as it is, still recorded in its file (unloading: it can be loaded again). Null is
    // not stored; a full batch is committed as by Add.
    void AddLoaded(Object* object);
    // Tears down the stored objects under the registry lock and hands them over; the batch is empty
    // afterwards.
    void Commit();

    size_t GetCapacity() const { return m_Capacity; }
    size_t GetLength() const { return m_Length; }

private:
    Object* m_Slots[kMaxObjects];
    size_t m_Capacity;
    size_t m_Length = 0;
};
