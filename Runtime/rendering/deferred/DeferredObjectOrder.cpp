/*
 * Ranks the opaque entries for the two deferred loops. Both comparators run one shared three-way
 * comparison that stops at the first differing key, so a key matters only between entries that tie
 * on the keys before it. The legacy comparator adds one last tie-break.
 */
#include "Runtime/rendering/deferred/DeferredObjectOrder.h"

#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/loop/RenderLoopContext.h"
#include "Runtime/rendering/loop/RenderQueueEntry.h"
#include "Runtime/rendering/services/RenderQueueMaterialServices.h"

namespace
{
int32_t MaterialID(RenderQueueMaterialServices* materials, const RenderQueueEntry& entry)
{
    return materials != nullptr && entry.material != nullptr
               ? materials->GetMaterialInstanceID(*entry.material)
               : 0;
}

// The deferred order as a three-way comparison: below 0 when a goes first, above 0 when b does, 0 when
// neither.
int32_t CompareDeferred(const RenderQueueEntry& a, const RenderQueueEntry& b,
                        RenderQueueMaterialServices* materials, bool distance)
{
    if (a.sortingKey != b.sortingKey)
        return a.sortingKey < b.sortingKey ? -1 : 1;
    if (a.queue != b.queue)
        return a.queue < b.queue ? -1 : 1;
    // Compares the coarse class, not the exact distance, so entries within one class still group
    // by lightmap, batch mesh and material below.
    if (distance && a.GetCoarseSortDistance() != b.GetCoarseSortDistance())
        return a.GetCoarseSortDistance() < b.GetCoarseSortDistance() ? -1 : 1;
    if (a.lightmapIndices != b.lightmapIndices)
        return a.lightmapIndices < b.lightmapIndices ? -1 : 1;
    if (a.staticBatchMeshID != b.staticBatchMeshID)
        return a.staticBatchMeshID > b.staticBatchMeshID ? -1 : 1;
    const int32_t materialA = MaterialID(materials, a);
    const int32_t materialB = MaterialID(materials, b);
    if (materialA != materialB)
        return materialA < materialB ? -1 : 1;
    // For equal material IDs, distances 5 and 2 give -1 when a holds the 5, so the larger value
    // goes first.
    if (a.sortDistance != b.sortDistance)
        return a.sortDistance > b.sortDistance ? -1 : 1;
    return 0;
}
} // namespace

bool DeferredRenderObjectLess::operator()(const RenderQueueEntry& a, const RenderQueueEntry& b) const
{
    // Strictly below 0: equal entries give false both ways, as a sort predicate must.
    return CompareDeferred(a, b, materials, distanceSort) < 0;
}

bool LegacyDeferredObjectLess::operator()(const RenderQueueEntry& a, const RenderQueueEntry& b) const
{
    const int32_t order = CompareDeferred(a, b, materials, coarseDistance);
    if (order != 0)
        return order < 0;
    return a.subSortOrder > b.subSortOrder;
}

bool UsesDeferredDistanceSort(const RenderLoopContext& context)
{
    if (context.camera == nullptr)
        return false;
    const int32_t mode = context.camera->GetOpaqueSortMode();
    // Mode 0 leaves the choice to the device; modes other than 0 and 1 give false.
    return mode == 1 || (mode == 0 && !GetGfxCaps().skipsOpaqueDistanceSort);
}
