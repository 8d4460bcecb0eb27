#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"

#include <cstdint>
#include <string_view>

// The identity of one animated value: the transform path below the animated root, the component class, the
// attribute and (for a script behaviour, class 114) the script. The texts are views into the clips, which
// outlive the key set built from them.
struct LegacyCurveKey
{
    std::string_view path;
    int32_t classID = -1;
    std::string_view attribute;
    int32_t scriptID = 0;
    int32_t hash = 0;

    bool operator==(const LegacyCurveKey& other) const
    {
        return hash == other.hash && classID == other.classID && path == other.path &&
               attribute == other.attribute && scriptID == other.scriptID;
    }
};

// h(path) ^ 4 ^ h(attribute) with the ELF hash over the bytes as signed values; results below 2 become 2,
// since 0 and 1 mark empty and deleted buckets. Neither the class nor the script takes part.
int32_t ComputeLegacyCurveKeyHash(std::string_view path, std::string_view attribute);

// The distinct keys of a rebuild, each with its insertion-order index; the script is named by its instance
// ID: open addressing over a power of two of buckets (32 at least), triangular probing, rebuilt before it
// passes half full. Made for 1,024 keys (4,096 buckets) in temporary memory; keys are never removed.
class LegacyCurveKeySet
{
public:
    struct Bucket
    {
        LegacyCurveKey key;
        int32_t index;
    };

    static constexpr size_t kMinimumBuckets = 32;
    static constexpr int32_t kEmptyHash = 0;
    static constexpr int32_t kDeletedHash = 1;

    LegacyCurveKeySet();

    // The index of the equal key, else the key stored with the next index. The key's hash is computed.
    int32_t Insert(const LegacyCurveKey& key);
    // The index of the equal key; -1 when absent.
    int32_t Find(const LegacyCurveKey& key) const;
    size_t GetKeyCount() const { return m_LiveCount; }
    size_t GetBucketCount() const { return m_Buckets.size(); }
    // Bucket order; empty and deleted buckets included (IsLive tells them apart).
    const dynamic_array<Bucket>& GetBuckets() const { return m_Buckets; }
    static bool IsLive(const Bucket& bucket)
    {
        return !(bucket.key.classID == -1 && bucket.key.scriptID == 0 && bucket.key.path.empty() &&
                 bucket.key.attribute.empty() &&
                 (bucket.key.hash == kEmptyHash || bucket.key.hash == kDeletedHash));
    }

private:
    // The bucket of the key, or the first free bucket of its probe sequence.
    size_t Probe(const LegacyCurveKey& key) const;
    void Resize(size_t bucketCount);
    static size_t BucketsFor(size_t keyCount);

    dynamic_array<Bucket> m_Buckets;
    size_t m_LiveCount = 0;
    size_t m_StoredCount = 0;
};
