/*
 * Fills, empties and doubles the table of lookup answers.
 */
#include "Runtime/shaders/programs/VariantCache.h"

#include <utility>

namespace Prismatica
{

VariantCache::VariantCache() : m_Buckets(kInitialBuckets, Bucket(), LabelledAllocator<Bucket>(kMemSTL)) {}

void VariantCache::Insert(const ShaderKeywordSet& requested, SubProgram* answer)
{
    // With 32 buckets the 16th answer still fits, and the 17th doubles the table to 64. Growing
    // comes before Probe, whose result depends on the bucket count.
    if ((m_Size + 1) * 2 > m_Buckets.size())
        Grow();
    Bucket& bucket = m_Buckets[Probe(requested)];
    if (!bucket.used)
        ++m_Size;
    bucket = Bucket{requested, answer, true};
}

void VariantCache::Clear()
{
    m_Buckets = decltype(m_Buckets)(kInitialBuckets, Bucket(), m_Buckets.get_allocator());
    m_Size = 0;
}

void VariantCache::Grow()
{
    decltype(m_Buckets) old(m_Buckets.size() * 2, Bucket(), m_Buckets.get_allocator());
    std::swap(old, m_Buckets);
    // Null answers are carried over too.
    for (const Bucket& bucket : old)
        if (bucket.used)
            m_Buckets[Probe(bucket.keywords)] = bucket;
}

} // namespace Prismatica
