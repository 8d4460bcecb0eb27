#pragma once
#include "Runtime/foundation/containers/LabelledAllocator.h"
#include "Runtime/shaders/properties/ShaderKeywordSet.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Prismatica
{

class SubProgram;

// The answers of earlier variant lookups: requested keyword set to sub-program, a null answer included. An
// open-addressing table with a power-of-two bucket count (32 at first, doubled before an insert would fill
// more than half), probed from hash & (buckets - 1) in steps of 1, 2, 3, ... buckets. The hash mixes the
// first word of the set only; equality compares both.
class VariantCache
{
public:
    static constexpr size_t kInitialBuckets = 32;

    VariantCache();

    // Whether the set has an answer; `answer` receives it. Inline: it answers every draw's lookup.
    bool Find(const ShaderKeywordSet& requested, SubProgram*& answer) const
    {
        const Bucket& bucket = m_Buckets[ProbeFirstFour(requested)];
        answer = bucket.answer;
        return bucket.used;
    }
    // Stores the answer for a set that has none yet.
    void Insert(const ShaderKeywordSet& requested, SubProgram* answer);
    // Forgets every answer, back to 32 buckets.
    void Clear();

    size_t Size() const { return m_Size; }
    size_t BucketCount() const { return m_Buckets.size(); }

    static uint64_t Hash(const ShaderKeywordSet& keywords)
    {
        uint64_t h = keywords.Word(0) * 4097u + 0x7ED55D16u;
        h = h ^ (h >> 19) ^ 0xC761C23Cu;
        return h * 33u + 0x165667B1u;
    }

private:
    struct Bucket
    {
        ShaderKeywordSet keywords;
        SubProgram* answer = nullptr;
        bool used = false;
    };

    // The bucket holding the set, or the free bucket where it would go. Triangular steps visit every bucket
    // of a power-of-two table, and at most half of them are used.
    size_t Probe(const ShaderKeywordSet& keywords) const
    {
        const size_t mask = m_Buckets.size() - 1;
        size_t index = Hash(keywords) & mask;
        const uint64_t word0 = keywords.Word(0);
        const uint64_t word1 = keywords.Word(1);
        for (size_t step = 1;; ++step)
        {
            const Bucket& bucket = m_Buckets[index];
            // One test for "free or equal": the words compared without branches.
            if (!bucket.used | (((bucket.keywords.Word(0) ^ word0) | (bucket.keywords.Word(1) ^ word1)) == 0))
                return index;
            index = (index + step) & mask;
        }
    }
    // Whether the probe sequence stops at the bucket: it is free or holds the set.
    static bool StopsAt(const Bucket& bucket, uint64_t word0, uint64_t word1)
    {
        return !bucket.used | (((bucket.keywords.Word(0) ^ word0) | (bucket.keywords.Word(1) ^ word1)) == 0);
    }
    // Probe's answer, the first four buckets of the sequence (home, +1, +3, +6; distinct in 32 buckets or
    // more) tested together and the first that stops chosen without branches, since a lookup ends within
    // them almost always and the number of steps varies from draw to draw; past them, Probe goes on. The
    // four tests are written out and the chosen step's offset is the triangular number of its place, so
    // the lookup keeps everything in registers; always inline, since it is the whole of a draw's lookup.
    [[gnu::always_inline]] size_t ProbeFirstFour(const ShaderKeywordSet& keywords) const
    {
        const size_t mask = m_Buckets.size() - 1;
        const size_t home = Hash(keywords) & mask;
        const uint64_t word0 = keywords.Word(0);
        const uint64_t word1 = keywords.Word(1);
        const Bucket* buckets = m_Buckets.data();
        const unsigned stops = static_cast<unsigned>(StopsAt(buckets[home], word0, word1)) |
                               static_cast<unsigned>(StopsAt(buckets[(home + 1) & mask], word0, word1)) << 1 |
                               static_cast<unsigned>(StopsAt(buckets[(home + 3) & mask], word0, word1)) << 2 |
                               static_cast<unsigned>(StopsAt(buckets[(home + 6) & mask], word0, word1)) << 3;
        if (stops == 0)
            return Probe(keywords);
        const size_t place = static_cast<size_t>(std::countr_zero(stops));
        return (home + place * (place + 1) / 2) & mask;
    }
    void Grow();

    std::vector<Bucket, LabelledAllocator<Bucket>> m_Buckets;
    size_t m_Size = 0;
};

} // namespace Prismatica
