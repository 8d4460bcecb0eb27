/*
 * Removes renderer IDs from a LOD level's list without keeping the list's order, and builds the
 * mask of the levels that list a given ID.
 */
#include "Runtime/rendering/lod/LODGroupRenderers.h"

#include <algorithm>

void RemoveLODRenderer(LODRendererList& renderers, size_t index)
{
    if (index >= renderers.size())
        return;
    renderers[index] = renderers.back();
    renderers.pop_back();
}

LODMembership ComputeLODMembership(uint32_t groupIndex, const LODRendererList* levels, size_t levelCount,
                                   int32_t rendererID)
{
    LODMembership membership;
    membership.groupIndex = groupIndex;
    // The mask has 32 bits, so levels from 32 on are ignored.
    for (size_t level = 0; level < levelCount && level < 32; ++level)
    {
        if (std::find(levels[level].begin(), levels[level].end(), rendererID) != levels[level].end())
            membership.levels |= 1u << level;
    }
    return membership;
}
