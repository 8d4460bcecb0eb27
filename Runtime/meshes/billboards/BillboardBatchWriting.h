#pragma once
#include "Runtime/meshes/billboards/BillboardBatchManager.h"

#include <cstdint>

// What the device's billboard batching hands its writer: the group's member entries by member index (null
// for a free slot) and the instance records, `count` 32-bit words of them (count / 8 instances).
class TreeBillboardBatch
{
public:
    const BillboardEntry* members[BillboardGroup::kMaxMembers] = {};
    const BillboardInstance* instances = nullptr;
    int32_t count = 0;
};

// Writes count / 8 instances: first every instance's indices (its entry's, raised by the running base
// vertex, which then advances by the entry's vertex count), then every instance's vertices, 40 bytes each:
// the instance position, its member word, the billboard vertex's two floats and the instance's four further
// words. The member index is the member word's top byte. Answers the number of instances written.
int32_t WriteBillboardBatch(uint8_t* vertices, uint16_t* indices, int32_t baseVertex,
                            const BillboardEntry* const* members, const BillboardInstance* instances,
                            int32_t count);
