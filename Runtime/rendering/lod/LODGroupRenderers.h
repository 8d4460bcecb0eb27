#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"

#include <cstddef>
#include <cstdint>

// Helpers of the LOD group component. A level's renderers are kept as their instance IDs.
using LODRendererList = dynamic_array<int32_t>;

// Removes the renderer at the index: the last one takes its place and the count falls by one.
void RemoveLODRenderer(LODRendererList& renderers, size_t index);

// Which levels a renderer belongs to (bit i set when its ID is in level i's list), with its group's index.
struct LODMembership
{
    uint32_t groupIndex = 0;
    uint32_t levels = 0;
};
LODMembership ComputeLODMembership(uint32_t groupIndex, const LODRendererList* levels, size_t levelCount,
                                   int32_t rendererID);
