/*
 * Writes the indices and then the vertices of a batch of billboard instances from the entries'
 * data copies. The two passes must skip the same instances, or the indices would point at the
 * wrong vertices.
 */
#include "Runtime/meshes/billboards/BillboardBatchWriting.h"

#include <cstring>

namespace
{
constexpr int32_t kWordsPerInstance = 8;
// 12 bytes of position, 4 of member word, 8 of corner and 16 of further words.
constexpr size_t kVertexSize = 40;

// The instance's entry; null for a free slot or a member index beyond the group.
const BillboardEntry* EntryOf(const BillboardEntry* const* members, const BillboardInstance& instance)
{
    const uint32_t member = instance.member >> 24;
    return member < BillboardGroup::kMaxMembers ? members[member] : nullptr;
}
} // namespace

int32_t WriteBillboardBatch(uint8_t* vertices, uint16_t* indices, int32_t baseVertex,
                            const BillboardEntry* const* members, const BillboardInstance* instances,
                            int32_t count)
{
    // 24 words make 3 instances; a remainder below 8 words is dropped.
    const int32_t instanceCount = count / kWordsPerInstance;
    int32_t base = baseVertex;
    for (int32_t index = 0; index < instanceCount; ++index)
    {
        const BillboardEntry* entry = EntryOf(members, instances[index]);
        if (entry == nullptr)
            continue;
        // With a base vertex of 100 and four vertices per entry, index 0 of the second instance
        // becomes 104. The sums must stay below 65536 to fit 16 bits.
        for (uint16_t source : entry->data.indices)
            *indices++ = static_cast<uint16_t>(source + base);
        base += static_cast<int32_t>(entry->data.vertices.size());
    }
    for (int32_t index = 0; index < instanceCount; ++index)
    {
        const BillboardInstance& instance = instances[index];
        const BillboardEntry* entry = EntryOf(members, instance);
        if (entry == nullptr)
            continue;
        for (const Vector2f& corner : entry->data.vertices)
        {
            std::memcpy(vertices, instance.position, 12);
            std::memcpy(vertices + 12, &instance.member, 4);
            std::memcpy(vertices + 16, &corner, 8);
            std::memcpy(vertices + 24, instance.words, 16);
            vertices += kVertexSize;
        }
    }
    return instanceCount;
}
