#pragma once
#include <cstdint>

class RenderQueueMaterialServices;
struct RenderLoopContext;
struct RenderQueueEntry;

// The order of the deferred shading loop's opaque entries: sorting key, then queue (both ascending), the
// coarse distance class when distance sorting is on, the lightmap word (ascending), the static batch mesh
// (descending), the material's instance ID (ascending), and for the same material the sort distance
// (descending). Without the materials service every material counts as ID 0.
struct DeferredRenderObjectLess
{
    bool operator()(const RenderQueueEntry& a, const RenderQueueEntry& b) const;

    RenderQueueMaterialServices* materials = nullptr;
    bool distanceSort = false;
};

// The order of the legacy deferred loop's opaque entries: the deferred shading order with the coarse
// distance class when coarse, then the sub-sort order (descending). Equal entries keep no particular order.
struct LegacyDeferredObjectLess
{
    bool operator()(const RenderQueueEntry& a, const RenderQueueEntry& b) const;

    RenderQueueMaterialServices* materials = nullptr;
    bool coarseDistance = false;
};

// Whether the deferred shading loop sorts by distance: opaque sort mode 1, or mode 0 on a device that does
// not skip the distance sorting of opaque objects.
bool UsesDeferredDistanceSort(const RenderLoopContext& context);
