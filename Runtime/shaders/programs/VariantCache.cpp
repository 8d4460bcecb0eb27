#include "Runtime/shaders/programs/VariantCache.h"

#include <utility>

namespace Prismatica
{

VariantCache::VariantCache() : m_Buckets(kInitialBuckets, Bucket(), LabelledAllocator<Bucket>(kMemSTL)) {}

uint64_t VariantCache::Hash(const ShaderKeywordSet& keywords)
{
    uint64_t h = keywords.Word(0) * 4097u + 0x7ED55D16u;
    h = h ^ (h >> 19) ^ 0xC761C23Cu;
    return h * 33u + 0x165667B1u;
}

size_t VariantCache::Probe(const ShaderKeywordSet& keywords) const
{
    const size_t mask = m_Buckets.size() - 1;
    size_t index = Hash(keywords) & mask;
    // Triangular steps visit every bucket of a power-of-two table, and at most half of them are used.
    for (size_t step = 1; m_Buckets[index].used && !(m_Buckets[index].keywords == keywords); ++step)
        index = (index + step) & mask;
    return index;
}

bool VariantCache::Find(const ShaderKeywordSet& requested, SubProgram*& answer) const
{
    const Bucket& bucket = m_Buckets[Probe(requested)];
    if (!bucket.used)
        return false;
    answer = bucket.answer;
    return true;
}

void VariantCache::Insert(const ShaderKeywordSet& requested, SubProgram* answer)
{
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
    for (const Bucket& bucket : old)
        if (bucket.used)
            m_Buckets[Probe(bucket.keywords)] = bucket;
}

} // namespace Prismatica
