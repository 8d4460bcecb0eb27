/*
 * Stores contact records in an open-addressed hash table keyed by collider pair. A key of two
 * nulls marks an empty bucket and a key of two all-ones pointers an erased one; lookups pass over
 * erased buckets and stop at empty ones. Insertion keeps live and erased buckets together to at
 * most half the table, so probing finds an empty one. Record pointers hold only until the next
 * rehash, which inserting or shrinking can cause.
 */
#include "Runtime/physics2d/contacts/ContactTable2D.h"
#include "Runtime/physics2d/colliders/Collider2D.h"

namespace
{
constexpr size_t kNoSlot = static_cast<size_t>(-1);

Collider2D* DeletedColliderMark()
{
    return reinterpret_cast<Collider2D*>(static_cast<uintptr_t>(-1));
}

bool IsEmptyKey(const ColliderPairKey2D& key)
{
    return key.first == nullptr && key.second == nullptr;
}

bool IsDeletedKey(const ColliderPairKey2D& key)
{
    return key.first == DeletedColliderMark() && key.second == DeletedColliderMark();
}

// Reads the instance ids through the pointers, so the key must be live, and its colliders must
// still exist whenever it is looked up or rehashed.
uint32_t HashOfKey(const ColliderPairKey2D& key)
{
    return HashColliderPair(static_cast<uint32_t>(key.first->GetInstanceID()),
                            static_cast<uint32_t>(key.second->GetInstanceID()));
}
} // namespace

// Ordering by instance id gives both argument orders the same key: ids 7 and 3 yield (3, 7) either
// way. The hash needs this, as it treats its two inputs differently.
ColliderPairKey2D MakeColliderPairKey(Collider2D* a, Collider2D* b)
{
    if (b->GetInstanceID() < a->GetInstanceID())
        return ColliderPairKey2D{b, a};
    return ColliderPairKey2D{a, b};
}

uint32_t HashColliderPair(uint32_t a, uint32_t b)
{
    uint32_t h = a + (a << 12) + 0x7ED55D16u;
    h = h ^ b ^ (h >> 19) ^ 0xC761C23Cu;
    h = (h + 0x165667B1u) + (h << 5);
    h = (h + 0xD3A2646Cu) ^ (h << 9);
    return h;
}

ContactTable2D::ContactTable2D() : m_Buckets(kMemSTL)
{
    m_Buckets.resize(kMinimumBuckets);
}

bool ContactTable2D::IsLive(const ColliderPairKey2D& key)
{
    return !IsEmptyKey(key) && !IsDeletedKey(key);
}

size_t ContactTable2D::FindSlot(const ColliderPairKey2D& key) const
{
    // Masking replaces a modulo, so the bucket count must be a power of two; doubling and halving
    // keep it one.
    const size_t mask = m_Buckets.size() - 1;
    size_t index = HashOfKey(key) & mask;
    for (size_t probe = 1; probe <= m_Buckets.size(); ++probe)
    {
        const ColliderPairKey2D& held = m_Buckets[index].key;
        if (held == key)
            return index;
        if (IsEmptyKey(held))
            return kNoSlot;
        // The step grows by one each time. With 8 buckets from index 0 the order is 0, 1, 3, 6, 2,
        // 7, 5, 4, so every bucket is seen once.
        index = (index + probe) & mask;
    }
    return kNoSlot;
}

ContactRecord2D* ContactTable2D::Find(const ColliderPairKey2D& key)
{
    const size_t slot = FindSlot(key);
    return slot == kNoSlot ? nullptr : &m_Buckets[slot].record;
}

ContactRecord2D& ContactTable2D::FindOrInsert(const ColliderPairKey2D& key)
{
    if (ContactRecord2D* found = Find(key))
        return *found;
    // With 16 buckets and 8 live entries the table doubles. With 3 live and 5 erased it is rebuilt
    // at 16, which clears the erased marks.
    if (m_Live + 1 > m_Buckets.size() / 2)
        Rehash(m_Buckets.size() * 2);
    else if (m_Live + m_Deleted + 1 > m_Buckets.size() / 2)
        Rehash(m_Buckets.size());
    const size_t mask = m_Buckets.size() - 1;
    size_t index = HashOfKey(key) & mask;
    // The key is known to be absent, so the first bucket that is not live can be taken, erased
    // ones included.
    for (size_t probe = 1; IsLive(m_Buckets[index].key); ++probe)
        index = (index + probe) & mask;
    if (IsDeletedKey(m_Buckets[index].key))
        --m_Deleted;
    m_Buckets[index].key = key;
    m_Buckets[index].record = ContactRecord2D();
    ++m_Live;
    return m_Buckets[index].record;
}

void ContactTable2D::Erase(const ColliderPairKey2D& key)
{
    const size_t slot = FindSlot(key);
    if (slot != kNoSlot)
        EraseBucket(slot);
}

void ContactTable2D::EraseBucket(size_t index)
{
    if (!IsLive(m_Buckets[index].key))
        return;
    // Marked erased, not empty: an empty key here would cut the probe path to entries placed
    // beyond this bucket.
    m_Buckets[index].key = ColliderPairKey2D{DeletedColliderMark(), DeletedColliderMark()};
    m_Buckets[index].record = ContactRecord2D();
    --m_Live;
    ++m_Deleted;
}

void ContactTable2D::ShrinkIfSparse()
{
    size_t count = m_Buckets.size();
    // With 64 buckets and 12 live entries, 60 is below 64 and the count halves to 32, where it
    // stops, provided the minimum allows it. The result is always under half full.
    while (count > kMinimumBuckets && m_Live * 5 < count)
        count /= 2;
    if (count != m_Buckets.size())
        Rehash(count);
}

void ContactTable2D::Rehash(size_t bucketCount)
{
    dynamic_array<Bucket> old(kMemSTL);
    old.assign(m_Buckets.begin(), m_Buckets.end());
    m_Buckets.clear();
    m_Buckets.resize(bucketCount);
    m_Live = 0;
    m_Deleted = 0;
    const size_t mask = bucketCount - 1;
    for (const Bucket& bucket : old)
    {
        if (!IsLive(bucket.key))
            continue;
        size_t index = HashOfKey(bucket.key) & mask;
        for (size_t probe = 1; !IsEmptyKey(m_Buckets[index].key); ++probe)
            index = (index + probe) & mask;
        m_Buckets[index] = bucket;
        ++m_Live;
    }
}
