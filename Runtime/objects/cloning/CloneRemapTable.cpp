/*
 * Maps source instance IDs to those of their copies by binary search, so the table must be sorted
 * after its last pair is added and before the first lookup.
 */
#include "Runtime/objects/cloning/CloneRemapTable.h"

#include <algorithm>

namespace
{
constexpr size_t kReservedPairs = 64;

bool SourceBefore(const CloneRemapPair& pair, int32_t instanceID)
{
    return pair.source < instanceID;
}
} // namespace

CloneRemapTable MakeCloneRemapTable()
{
    CloneRemapTable table(kMemTempAlloc);
    table.reserve(kReservedPairs);
    return table;
}

void SortCloneRemapTable(CloneRemapTable& table)
{
    std::sort(table.begin(), table.end(),
              [](const CloneRemapPair& a, const CloneRemapPair& b) { return a.source < b.source; });
}

int32_t RemapClonedInstanceID(const CloneRemapTable& table, int32_t instanceID)
{
    // With sources 10 and 20, looking up 15 stops at 20; the equality test then rejects it and 15
    // comes back unchanged.
    const CloneRemapPair* found = std::lower_bound(table.begin(), table.end(), instanceID, &SourceBefore);
    if (found != table.end() && found->source == instanceID)
        return found->copy;
    return instanceID;
}
