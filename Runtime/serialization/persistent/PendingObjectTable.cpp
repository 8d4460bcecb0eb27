/*
 * Finds pending objects by probing small buckets and touching an entry only on a hit. An insert
 * settles shrinking and growing first, then picks a bucket and appends the entry; an erase only
 * marks the bucket and blanks the entry, so the indices of the others stay valid. Rebuild is what
 * moves entries, so pointers answered earlier last until an Insert or Reserve that rebuilds, or a
 * Clear.
 */
#include "Runtime/serialization/persistent/PendingObjectTable.h"

#include "Runtime/objects/registry/InstanceIDMap.h"

#include <algorithm>
#include <utility>

PendingObjectTable::PendingObjectTable()
    : m_Buckets(kMinimumBuckets, Bucket{kEmptyKey, 0}, kMemSerialization), m_Entries(kMemSerialization),
      m_EntryBuckets(kMemSerialization)
{
    m_Entries.reserve(kMinimumBuckets / 2);
    m_EntryBuckets.reserve(kMinimumBuckets / 2);
}

// The bucket holding the ID, or the first empty one on its probe sequence.
size_t PendingObjectTable::FindBucket(int32_t instanceID) const
{
    // The mask replaces a modulo and works only because the bucket count is a power of two.
    const size_t mask = m_Buckets.size() - 1;
    size_t bucket = InstanceIDHash()(instanceID) & mask;
    for (size_t probe = 1;; ++probe)
    {
        const int32_t key = m_Buckets[bucket].key;
        if (key == instanceID || key == kEmptyKey)
            return bucket;
        // The step grows by one each time: from bucket 30 of 32 the walk goes to 31, 1, 4. Over a
        // power of two this reaches every bucket, and at least half are empty, so the loop ends.
        bucket = (bucket + probe) & mask;
    }
}

PendingObject* PendingObjectTable::Find(int32_t instanceID)
{
    // The two marker values must not be probed for: -1 would match an empty bucket and read an
    // entry that is not its own.
    if (instanceID == kEmptyKey || instanceID == kDeletedKey)
        return nullptr;
    const Bucket& bucket = m_Buckets[FindBucket(instanceID)];
    return bucket.key == instanceID ? &m_Entries[bucket.entry] : nullptr;
}

PendingObject* PendingObjectTable::FindKnown(PendingObject* known, int32_t instanceID)
{
    // Compared as addresses: a known entry of storage a rebuild gave back is never read.
    const uintptr_t address = reinterpret_cast<uintptr_t>(known);
    const uintptr_t first = reinterpret_cast<uintptr_t>(m_Entries.data());
    const uintptr_t end = reinterpret_cast<uintptr_t>(m_Entries.data() + m_Entries.size());
    // The address range is tested before the ID is read. An erased entry carries -2, so the ID
    // test sends it to Find.
    if (known != nullptr && address >= first && address < end && known->instanceID == instanceID)
        return known;
    return Find(instanceID);
}

void PendingObjectTable::Prefetch(int32_t instanceID) const
{
    __builtin_prefetch(&m_Buckets[InstanceIDHash()(instanceID) & (m_Buckets.size() - 1)]);
}

PendingObject* PendingObjectTable::Insert(const PendingObject& entry)
{
    if (m_ErasedSinceInsert)
    {
        size_t buckets = m_Buckets.size();
        // With 10 live entries, 128 buckets shrink to 64 (50 < 64 still holds) and then to 32,
        // where the minimum stops it.
        while (buckets > kMinimumBuckets && m_Live * 5 < buckets)
            buckets /= 2;
        if (buckets != m_Buckets.size())
            Rebuild(buckets);
        m_ErasedSinceInsert = false;
    }
    if ((m_Live + m_Deleted + 1) * 2 > m_Buckets.size())
    {
        size_t buckets = m_Buckets.size();
        // Only live entries count here, so a table crowded by erased ones is rebuilt at its own
        // size: 10 live and 6 erased in 32 buckets trigger it (34 > 32), but 22 still fits.
        while ((m_Live + 1) * 2 > buckets)
            buckets *= 2;
        Rebuild(buckets);
    }
    // The bucket is chosen after any rebuild, because its position depends on the bucket count.
    Place(FirstEmptyBucket(entry.instanceID), entry);
    ++m_Live;
    return &m_Entries.back();
}

void PendingObjectTable::Reserve(size_t count)
{
    size_t buckets = kMinimumBuckets;
    while ((m_Live + count) * 2 > buckets)
        buckets *= 2;
    // The second case rebuilds at the present size when erased entries alone would make the batch
    // cross the half-full limit. The larger of the two sizes is taken, so Reserve does not shrink
    // the table.
    if (buckets > m_Buckets.size() || (m_Deleted != 0 && (m_Live + m_Deleted + count) * 2 > m_Buckets.size()))
        Rebuild(std::max(buckets, m_Buckets.size()));
    m_ErasedSinceInsert = false;
}

void PendingObjectTable::Erase(int32_t instanceID)
{
    if (instanceID == kEmptyKey || instanceID == kDeletedKey)
        return;
    Bucket& bucket = m_Buckets[FindBucket(instanceID)];
    if (bucket.key == instanceID)
        EraseBucket(bucket);
}

void PendingObjectTable::Erase(PendingObject& entry)
{
    // The entry's position gives its bucket without hashing, so the reference must point into the
    // present entries array.
    EraseBucket(m_Buckets[m_EntryBuckets[static_cast<size_t>(&entry - m_Entries.data())]]);
}

void PendingObjectTable::Place(size_t bucket, const PendingObject& entry)
{
    m_Buckets[bucket] = {entry.instanceID, static_cast<uint32_t>(m_Entries.size())};
    m_Entries.push_back(entry);
    m_EntryBuckets.push_back(static_cast<uint32_t>(bucket));
}

void PendingObjectTable::EraseBucket(Bucket& bucket)
{
    PendingObject& entry = m_Entries[bucket.entry];
    // Blanking drops the object pointer without deleting the object; whoever erases the entry
    // takes over the object.
    entry = PendingObject();
    entry.instanceID = kDeletedKey;
    // Marked as erased, not empty: an empty bucket would end the probe of IDs placed beyond it and
    // hide them.
    bucket.key = kDeletedKey;
    --m_Live;
    ++m_Deleted;
    m_ErasedSinceInsert = true;
}

void PendingObjectTable::Clear()
{
    m_Buckets = dynamic_array<Bucket>(kMinimumBuckets, Bucket{kEmptyKey, 0}, kMemSerialization);
    m_Entries = dynamic_array<PendingObject>(kMemSerialization);
    m_Entries.reserve(kMinimumBuckets / 2);
    m_EntryBuckets = dynamic_array<uint32_t>(kMemSerialization);
    m_EntryBuckets.reserve(kMinimumBuckets / 2);
    m_Live = 0;
    m_Deleted = 0;
    m_ErasedSinceInsert = false;
}

// New entries take the first empty bucket of their probe sequence; erased buckets are reclaimed by rebuilds.
size_t PendingObjectTable::FirstEmptyBucket(int32_t instanceID) const
{
    const size_t mask = m_Buckets.size() - 1;
    size_t bucket = InstanceIDHash()(instanceID) & mask;
    for (size_t probe = 1; m_Buckets[bucket].key != kEmptyKey; ++probe)
        bucket = (bucket + probe) & mask;
    return bucket;
}

void PendingObjectTable::Rebuild(size_t bucketCount)
{
    // An emptied table of the same size is cleared in place: a large table is not obtained again.
    if (m_Live == 0 && bucketCount == m_Buckets.size())
    {
        std::fill(m_Buckets.begin(), m_Buckets.end(), Bucket{kEmptyKey, 0});
        m_Entries.resize(0);
        m_EntryBuckets.resize(0);
        m_Deleted = 0;
        return;
    }
    // The live entries are placed again in the old buckets' order, as they would be if the buckets held them,
    // so that colliding keys take the same buckets; their entries are packed in that order.
    dynamic_array<Bucket> oldBuckets = std::move(m_Buckets);
    dynamic_array<PendingObject> oldEntries = std::move(m_Entries);
    m_Buckets = dynamic_array<Bucket>(bucketCount, Bucket{kEmptyKey, 0}, kMemSerialization);
    m_Entries = dynamic_array<PendingObject>(kMemSerialization);
    m_Entries.reserve(bucketCount / 2);
    m_EntryBuckets = dynamic_array<uint32_t>(kMemSerialization);
    m_EntryBuckets.reserve(bucketCount / 2);
    m_Deleted = 0;
    for (const Bucket& old : oldBuckets)
    {
        if (old.key == kEmptyKey || old.key == kDeletedKey)
            continue;
        // Place does not count, so m_Live stays right across the rebuild.
        Place(FirstEmptyBucket(old.key), oldEntries[old.entry]);
    }
}
