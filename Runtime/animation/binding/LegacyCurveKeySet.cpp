/*
 * Gives distinct curve keys dense indices through an open-addressing hash table. Insert and Find
 * hash the key if it carries no hash yet and let Probe pick the bucket; Insert has Resize rebuild
 * the table before it passes half full. That limit keeps empty buckets in the table, and an empty
 * bucket is what ends the probe for an absent key.
 */
#include "Runtime/animation/binding/LegacyCurveKeySet.h"

#include "Runtime/foundation/hash/ElfHash.h"

#include <utility>

int32_t ComputeLegacyCurveKeyHash(std::string_view path, std::string_view attribute)
{
    // XOR makes the hash symmetric: swapping the two texts gives the same value, and two equal
    // texts cancel out to 4. Probe therefore has to compare whole keys.
    const uint32_t hash = ComputeElfHash(path.data(), path.size(), ElfHashBytes::kSigned) ^ 4u ^
                          ComputeElfHash(attribute.data(), attribute.size(), ElfHashBytes::kSigned);
    return static_cast<int32_t>(hash < 2u ? 2u : hash);
}

LegacyCurveKeySet::LegacyCurveKeySet() : m_Buckets(kMemTempAlloc)
{
    Resize(BucketsFor(1024));
}

size_t LegacyCurveKeySet::BucketsFor(size_t keyCount)
{
    size_t buckets = kMinimumBuckets;
    // The comparison includes equality: for 1024 keys, 2048 buckets are not enough (half is
    // exactly 1024), so the result is 4096.
    while (static_cast<float>(buckets) * 0.5f <= static_cast<float>(keyCount))
        buckets *= 2;
    return buckets;
}

size_t LegacyCurveKeySet::Probe(const LegacyCurveKey& key) const
{
    const size_t mask = m_Buckets.size() - 1;
    size_t bucket = static_cast<uint32_t>(key.hash) & mask;
    for (size_t step = 1;; ++step)
    {
        const LegacyCurveKey& stored = m_Buckets[bucket].key;
        if (stored.hash == kEmptyHash || stored == key)
            return bucket;
        // The offsets from the first bucket run 1, 3, 6, 10 and so on, which reaches every bucket
        // because the count is a power of two.
        bucket = (bucket + step) & mask;
    }
}

void LegacyCurveKeySet::Resize(size_t bucketCount)
{
    dynamic_array<Bucket> old(std::move(m_Buckets));
    m_Buckets = dynamic_array<Bucket>(kMemTempAlloc);
    m_Buckets.resize(bucketCount, Bucket{LegacyCurveKey{}, -1});
    m_StoredCount = 0;
    for (const Bucket& bucket : old)
    {
        if (bucket.key.hash == kEmptyHash || bucket.key.hash == kDeletedHash)
            continue;
        m_Buckets[Probe(bucket.key)] = bucket;
        ++m_StoredCount;
    }
}

int32_t LegacyCurveKeySet::Insert(const LegacyCurveKey& key)
{
    LegacyCurveKey hashed = key;
    if (hashed.hash == 0)
        hashed.hash = ComputeLegacyCurveKeyHash(hashed.path, hashed.attribute);
    if (const size_t found = Probe(hashed); m_Buckets[found].key.hash != kEmptyHash)
        return m_Buckets[found].index;
    if (static_cast<float>(m_StoredCount + 1) > static_cast<float>(m_Buckets.size()) * 0.5f)
        Resize(BucketsFor(m_LiveCount + 1));
    const int32_t index = static_cast<int32_t>(m_LiveCount);
    // Probed again because a rebuild changes the mask and moves the free bucket.
    m_Buckets[Probe(hashed)] = Bucket{hashed, index};
    ++m_LiveCount;
    ++m_StoredCount;
    return index;
}

int32_t LegacyCurveKeySet::Find(const LegacyCurveKey& key) const
{
    LegacyCurveKey hashed = key;
    if (hashed.hash == 0)
        hashed.hash = ComputeLegacyCurveKeyHash(hashed.path, hashed.attribute);
    const Bucket& bucket = m_Buckets[Probe(hashed)];
    return bucket.key.hash == kEmptyHash ? -1 : bucket.index;
}
