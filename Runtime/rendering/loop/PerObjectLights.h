#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/rendering/loop/PassOrder.h"

#include <cstddef>

struct ActiveLight;

// A render loop's state per queue entry: one light block for each, whose lights lie in one list from the
// block's firstLight on, with the passes to draw and the objects' sort IDs. The forward and the vertex-lit
// loop differ only in what their block holds.
template <typename Block> struct PerObjectLights
{
    explicit PerObjectLights(size_t entryCount)
        : blocks(kMemTempAlloc), lights(kMemTempAlloc), passes(kMemTempAlloc), ids(kMemTempAlloc)
    {
        blocks.reserve(entryCount);
        passes.reserve(entryCount);
        ids.reserve(entryCount);
    }

    const ActiveLight* const* LightsOf(const Block& block) const { return lights.data() + block.firstLight; }

    dynamic_array<Block> blocks;
    dynamic_array<const ActiveLight*> lights;
    dynamic_array<PassEntry> passes;
    dynamic_array<ObjectSortIDs> ids;
};
