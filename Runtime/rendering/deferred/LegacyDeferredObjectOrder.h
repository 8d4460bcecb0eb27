#pragma once
#include <cstdint>

class RenderQueueMaterialServices;
struct RenderQueueEntry;

// The order of the legacy deferred loop's opaque entries: sorting key, then queue (both ascending), the
// coarse distance class when coarse, the lightmap word (ascending), the static batch mesh (descending), the
// material's instance ID (ascending), the sort distance and the sub-sort order (both descending). Equal
// entries keep no particular order. Without the materials service every material counts as ID 0.
struct LegacyDeferredObjectLess
{
    bool operator()(const RenderQueueEntry& a, const RenderQueueEntry& b) const;

    RenderQueueMaterialServices* materials = nullptr;
    bool coarseDistance = false;
};
