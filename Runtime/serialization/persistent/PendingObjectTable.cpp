#include "Runtime/serialization/persistent/PendingObjectTable.h"

#include "Runtime/objects/registry/InstanceIDMap.h"

#include <algorithm>
#include <utility>

namespace
{
PendingObject EmptyBucket()
{
    PendingObject entry;
    entry.instanceID = PendingObjectTable::kEmptyKey;
    return entry;
}
} // namespace

PendingObjectTable::PendingObjectTable() : m_Buckets(kMinimumBuckets, EmptyBucket(), kMemSerialization) {}

// The bucket holding the ID, or the first empty one on its probe sequence.
size_t PendingObjectTable::FindBucket(int32_t instanceID) const
{
    const size_t mask = m_Buckets.size() - 1;
    size_t bucket = InstanceIDHash()(instanceID) & mask;
    for (size_t probe = 1;; ++probe)
    {
        const int32_t key = m_Buckets[bucket].instanceID;
        if (key == instanceID || key == kEmptyKey)
            return bucket;
        bucket = (bucket + probe) & mask;
    }
}

PendingObject* PendingObjectTable::Find(int32_t instanceID)
{
    if (instanceID == kEmptyKey || instanceID == kDeletedKey)
        return nullptr;
    PendingObject& entry = m_Buckets[FindBucket(instanceID)];
    return entry.instanceID == instanceID ? &entry : nullptr;
}

PendingObject* PendingObjectTable::Insert(const PendingObject& entry)
{
    if (m_ErasedSinceInsert)
    {
        size_t buckets = m_Buckets.size();
        while (buckets > kMinimumBuckets && m_Live * 5 < buckets)
            buckets /= 2;
        if (buckets != m_Buckets.size())
            Rebuild(buckets);
        m_ErasedSinceInsert = false;
    }
    if ((m_Live + m_Deleted + 1) * 2 > m_Buckets.size())
    {
        size_t buckets = m_Buckets.size();
        while ((m_Live + 1) * 2 > buckets)
            buckets *= 2;
        Rebuild(buckets);
    }
    PendingObject& placed = m_Buckets[FirstEmptyBucket(entry.instanceID)];
    placed = entry;
    ++m_Live;
    return &placed;
}

void PendingObjectTable::Reserve(size_t count)
{
    size_t buckets = kMinimumBuckets;
    while ((m_Live + count) * 2 > buckets)
        buckets *= 2;
    if (buckets > m_Buckets.size() || (m_Deleted != 0 && (m_Live + m_Deleted + count) * 2 > m_Buckets.size()))
        Rebuild(std::max(buckets, m_Buckets.size()));
    m_ErasedSinceInsert = false;
}

void PendingObjectTable::Erase(int32_t instanceID)
{
    if (PendingObject* entry = Find(instanceID))
        Erase(*entry);
}

void PendingObjectTable::Erase(PendingObject& entry)
{
    entry = PendingObject();
    entry.instanceID = kDeletedKey;
    --m_Live;
    ++m_Deleted;
    m_ErasedSinceInsert = true;
}

void PendingObjectTable::Clear()
{
    m_Buckets = dynamic_array<PendingObject>(kMinimumBuckets, EmptyBucket(), kMemSerialization);
    m_Live = 0;
    m_Deleted = 0;
    m_ErasedSinceInsert = false;
}

// New entries take the first empty bucket of their probe sequence; erased buckets are reclaimed by rebuilds.
size_t PendingObjectTable::FirstEmptyBucket(int32_t instanceID) const
{
    const size_t mask = m_Buckets.size() - 1;
    size_t bucket = InstanceIDHash()(instanceID) & mask;
    for (size_t probe = 1; m_Buckets[bucket].instanceID != kEmptyKey; ++probe)
        bucket = (bucket + probe) & mask;
    return bucket;
}

void PendingObjectTable::Rebuild(size_t bucketCount)
{
    // An emptied table of the same size is cleared in place: a large table is not obtained again.
    if (m_Live == 0 && bucketCount == m_Buckets.size())
    {
        std::fill(m_Buckets.begin(), m_Buckets.end(), EmptyBucket());
        m_Deleted = 0;
        return;
    }
    dynamic_array<PendingObject> old = std::move(m_Buckets);
    m_Buckets = dynamic_array<PendingObject>(bucketCount, EmptyBucket(), kMemSerialization);
    m_Deleted = 0;
    for (const PendingObject& entry : old)
    {
        if (entry.instanceID != kEmptyKey && entry.instanceID != kDeletedKey)
            m_Buckets[FirstEmptyBucket(entry.instanceID)] = entry;
    }
}
