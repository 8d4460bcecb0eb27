#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"

#include <cstdint>

// One copied object of a clone: the source's instance ID and its copy's.
struct CloneRemapPair
{
    int32_t source = 0;
    int32_t copy = 0;
};

// The copies of one clone, sorted by source ID once every copy exists.
using CloneRemapTable = dynamic_array<CloneRemapPair>;

// An empty table for one clone (temporary memory, room for 64 pairs).
CloneRemapTable MakeCloneRemapTable();
void SortCloneRemapTable(CloneRemapTable& table);
// The copy's ID when the ID is a source of the sorted table; the ID itself otherwise.
int32_t RemapClonedInstanceID(const CloneRemapTable& table, int32_t instanceID);
