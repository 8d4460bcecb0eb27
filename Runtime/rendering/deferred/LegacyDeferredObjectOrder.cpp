/*
 * Compares two queue entries key by key and stops at the first key that differs, so a later key
 * counts only between entries that tie on all earlier ones.
 */
#include "Runtime/rendering/deferred/LegacyDeferredObjectOrder.h"

#include "Runtime/rendering/loop/RenderQueueEntry.h"
#include "Runtime/rendering/services/RenderQueueMaterialServices.h"

namespace
{
// An entry without a material also counts as ID 0, so such entries tie here.
int32_t MaterialID(RenderQueueMaterialServices* materials, const RenderQueueEntry& entry)
{
    return materials != nullptr && entry.material != nullptr
               ? materials->GetMaterialInstanceID(*entry.material)
               : 0;
}
} // namespace

// Entries equal in every key give false both ways, as a sort requires of its comparison.
bool LegacyDeferredObjectLess::operator()(const RenderQueueEntry& a, const RenderQueueEntry& b) const
{
    if (a.sortingKey != b.sortingKey)
        return a.sortingKey < b.sortingKey;
    if (a.queue != b.queue)
        return a.queue < b.queue;
    if (coarseDistance && a.GetCoarseSortDistance() != b.GetCoarseSortDistance())
        return a.GetCoarseSortDistance() < b.GetCoarseSortDistance();
    if (a.lightmapIndices != b.lightmapIndices)
        return a.lightmapIndices < b.lightmapIndices;
    if (a.staticBatchMeshID != b.staticBatchMeshID)
        return a.staticBatchMeshID > b.staticBatchMeshID;
    // Looked up this late so that entries decided by earlier keys cost no service call.
    const int32_t materialA = MaterialID(materials, a);
    const int32_t materialB = MaterialID(materials, b);
    if (materialA != materialB)
        return materialA < materialB;
    if (a.sortDistance != b.sortDistance)
        return a.sortDistance > b.sortDistance;
    return a.subSortOrder > b.subSortOrder;
}
