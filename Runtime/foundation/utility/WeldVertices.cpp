/*
 * Merges duplicate vertices in one pass through a chained hash table, compacting the arrays in
 * place. Input is checked before anything is written. Each vertex either maps to a kept one or
 * becomes the next kept one, and the indices are rewritten last through the finished remap.
 */
#include "Runtime/foundation/utility/WeldVertices.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace
{
constexpr int32_t kNoVertex = -1;
// The highest index is then 65535, which still fits the 16-bit remap.
constexpr size_t kMaxWeldVertexCount = 0x10000;
constexpr float kAttributeTolerance = 1e-6f;

// Folds high bits into the low ones the mask keeps, since simple floats have mostly zero low bits:
// position (1, 0, 0) hashes to 0x3F800000 and lands in bucket 6 under mask 7.
uint32_t BucketOfHash(uint32_t hash, uint32_t mask)
{
    return mask & ((hash >> 12) ^ hash ^ (hash >> 22));
}

bool AttributesMatch(const VertexWeldAttributes& kept, const VertexWeldAttributes& candidate)
{
    // The tolerance is measured from the kept vertex, so it doesn't build up along a run of merged
    // ones.
    return std::fabs(kept.first - candidate.first) <= kAttributeTolerance &&
           std::memcmp(kept.exact, candidate.exact, sizeof(kept.exact)) == 0;
}

bool IndicesNameVertices(const dynamic_array<uint16_t>& indices, size_t vertexCount)
{
    for (uint16_t index : indices)
    {
        if (index >= vertexCount)
            return false;
    }
    return true;
}
} // namespace

uint32_t HashWeldPosition(const Vector3f& position)
{
    const uint32_t x = std::bit_cast<uint32_t>(position.x);
    const uint32_t y = std::bit_cast<uint32_t>(position.y);
    const uint32_t z = std::bit_cast<uint32_t>(position.z);
    return (x + 11u * y - 17u * z) & 0x7FFFFFFFu;
}

bool WeldVertices(dynamic_array<Vector3f>& positions, dynamic_array<uint16_t>& indices,
                  dynamic_array<uint16_t>& remap)
{
    return WeldVertices(positions, nullptr, indices, remap);
}

bool WeldVertices(dynamic_array<Vector3f>& positions, dynamic_array<VertexWeldAttributes>* attributes,
                  dynamic_array<uint16_t>& indices, dynamic_array<uint16_t>& remap)
{
    const size_t vertexCount = positions.size();
    if (vertexCount > kMaxWeldVertexCount || !IndicesNameVertices(indices, vertexCount))
        return false;
    if (attributes != nullptr && attributes->size() != vertexCount)
        return false;

    // Bucket heads, then one chain link per kept vertex.
    const size_t tableSize = std::bit_ceil(vertexCount);
    const uint32_t mask = static_cast<uint32_t>(tableSize - 1);
    dynamic_array<int32_t> table(kMemTempAlloc);
    table.resize(tableSize + vertexCount, kNoVertex);
    int32_t* heads = table.data();
    int32_t* chain = heads + tableSize;

    remap.resize(vertexCount);
    size_t keptCount = 0;
    for (size_t vertex = 0; vertex < vertexCount; ++vertex)
    {
        const Vector3f position = positions[vertex];
        const uint32_t bucket = BucketOfHash(HashWeldPosition(position), mask);

        // Kept vertices are named by their compacted index, which is also where their position and
        // record now lie. The newest is tried first.
        int32_t match = heads[bucket];
        while (match != kNoVertex &&
               !(positions[match] == position &&
                 (attributes == nullptr || AttributesMatch((*attributes)[match], (*attributes)[vertex]))))
            match = chain[match];
        if (match != kNoVertex)
        {
            remap[vertex] = static_cast<uint16_t>(match);
            continue;
        }

        remap[vertex] = static_cast<uint16_t>(keptCount);
        // keptCount never exceeds vertex, so this overwrites no vertex still to be read. Positions
        // A, B, A, C become A, B, C with remap 0, 1, 0, 2.
        positions[keptCount] = position;
        if (attributes != nullptr)
            (*attributes)[keptCount] = (*attributes)[vertex];
        chain[keptCount] = heads[bucket];
        heads[bucket] = static_cast<int32_t>(keptCount);
        ++keptCount;
    }

    // With nothing merged, every vertex was copied onto itself, so the arrays are as they came.
    if (keptCount == vertexCount)
        return false;
    positions.resize(keptCount);
    if (attributes != nullptr)
        attributes->resize(keptCount);
    for (uint16_t& index : indices)
        index = remap[index];
    return true;
}
