#pragma once
#include "Runtime/foundation/containers/LabelledAllocator.h"
#include "Runtime/shaders/properties/ShaderKeywordSet.h"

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

    // Whether the set has an answer; `answer` receives it.
    bool Find(const ShaderKeywordSet& requested, SubProgram*& answer) const;
    // Stores the answer for a set that has none yet.
    void Insert(const ShaderKeywordSet& requested, SubProgram* answer);
    // Forgets every answer, back to 32 buckets.
    void Clear();

    size_t Size() const { return m_Size; }
    size_t BucketCount() const { return m_Buckets.size(); }

    static uint64_t Hash(const ShaderKeywordSet& keywords);

private:
    struct Bucket
    {
        ShaderKeywordSet keywords;
        SubProgram* answer = nullptr;
        bool used = false;
    };

    // The bucket holding the set, or the free bucket where it would go.
    size_t Probe(const ShaderKeywordSet& keywords) const;
    void Grow();

    std::vector<Bucket, LabelledAllocator<Bucket>> m_Buckets;
    size_t m_Size = 0;
};

} // namespace Prismatica
