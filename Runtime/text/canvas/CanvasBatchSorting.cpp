/*
 * Turns render instructions into a draw-ordered element array, in three steps that pass one
 * CanvasBatchJob along and must run in this order. ExtractElements handles one range of
 * instructions, writes the visible sub-meshes into that range's own region of the array and takes
 * mesh references. CombineElements closes the gaps between regions and renumbers the elements by
 * position. AssignDepthsAndSort relies on those numbers to give overlapping elements rising
 * depths, then sorts so that equal materials and textures become neighbours within a depth.
 * DestroyCanvasBatchJob gives back the references and the arrays.
 */
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/meshes/mesh/SharedMeshData.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/text/canvas/CanvasBatchJobs.h"
#include "Runtime/text/canvas/InstructionList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace
{
constexpr float kCellSize = 120.0f;
constexpr float kClipRectTolerance = 0.000001f;

RenderElement MakeRenderElement(const RenderInstruction& instruction, int32_t slot)
{
    RenderElement element{};
    // An instruction without materials still gets one element from ExtractElements, for slot 0;
    // its material and sub-mesh then keep their initial values.
    if (slot < instruction.materialCount)
    {
        element.material = instruction.materials[slot];
        element.subMesh = instruction.subMeshes[slot];
    }
    element.texture = instruction.texture;
    element.meshData = instruction.meshData;
    element.index = instruction.instructionIndex;
    element.matrix = instruction.matrix;
    element.rectLow = instruction.rectLow;
    element.rectHigh = instruction.rectHigh;
    element.canvasBounds = instruction.canvasBounds;
    element.color = instruction.color;
    element.groupAlpha = instruction.groupAlpha;
    element.clipRect = instruction.clipRect;
    element.alphaTexture = instruction.alphaTexture;
    element.clipping = instruction.clipping;
    element.nested = instruction.nested;
    element.flat = instruction.flat;
    element.cull = instruction.cull;
    return element;
}

// The sub-mesh's vertices and indices lie inside the mesh data, so that the fill never reads past it.
bool SubMeshLiesInMeshData(const SubMesh& subMesh, const SharedMeshData& data)
{
    // Widened to 64 bits before adding, since in 32 bits a first vertex of 4294967295 plus 1 would
    // wrap to 0 and pass the test. An index takes two bytes, so 6 indices from byte 12 end at byte
    // 24.
    const uint64_t vertexEnd = static_cast<uint64_t>(subMesh.firstVertex) + subMesh.vertexCount;
    const uint64_t indexEnd = static_cast<uint64_t>(subMesh.firstByte) + uint64_t{subMesh.indexCount} * 2;
    return vertexEnd <= data.m_VertexData.GetVertexCount() && indexEnd <= data.m_IndexBuffer.size();
}

// The caller holds the registry lock.
bool Survives(const RenderElement& element)
{
    // A nested canvas only holds a place in the draw order, so it passes without a mesh or
    // material.
    if (element.nested != 0)
        return true;
    // The comparisons here and for the box are negated so that a NaN drops the element too.
    if (!(element.groupAlpha > 0.0f) || !(element.color.a > 0.0f))
        return false;
    if (element.meshData == nullptr || element.subMesh.vertexCount == 0 || element.subMesh.indexCount == 0)
        return false;
    const MinMaxAABB& box = element.canvasBounds;
    if (!(box.m_Min.x < box.m_Max.x) || !(box.m_Min.y < box.m_Max.y))
        return false;
    if (element.cull != 0)
        return false;
    if (!SubMeshLiesInMeshData(element.subMesh, *element.meshData))
        return false;
    return element.material != 0 && IsInstanceIDRegistered(element.material);
}

// Every component of b's high exceeds the matching one of a's low: the boxes overlap by more than an edge.
bool Overlaps(const Vector4f& lowOfA, const Vector4f& highOfB)
{
    return highOfB.x > lowOfA.x && highOfB.y > lowOfA.y && highOfB.z > lowOfA.z && highOfB.w > lowOfA.w;
}

struct CellEntry
{
    Vector4f rectLow;
    Vector4f rectHigh;
    ElementSortKey key;
};

// Cells of 120 x 120 units of root-canvas space, by (column, row).
class DepthGrid
{
public:
    explicit DepthGrid(const RenderElement* elements) : m_Elements(elements) {}

    void Clear() { m_Cells.clear(); }

    // The depth above the base for the element: one above the deepest overlapped entry it cannot batch with,
    // the depth of the deepest one it can; the element is then entered into every cell it touches.
    int32_t ComputeElementDepth(const RenderElement& element)
    {
        const float reciprocal = RefinedReciprocal(kCellSize);
        // A box from x 100 to 250 covers the columns from floor(0.83) = 0 up to but not including
        // ceil(2.08) = 3, so three of them.
        const auto firstColumn = static_cast<int32_t>(std::floor(element.canvasBounds.m_Min.x * reciprocal));
        const auto endColumn = static_cast<int32_t>(std::ceil(element.canvasBounds.m_Max.x * reciprocal));
        const auto firstRow = static_cast<int32_t>(std::floor(element.canvasBounds.m_Min.y * reciprocal));
        const auto endRow = static_cast<int32_t>(std::ceil(element.canvasBounds.m_Max.y * reciprocal));
        if (firstColumn >= endColumn || firstRow >= endRow)
            return 0;
        int32_t depth = 0;
        for (int32_t column = firstColumn; column < endColumn; ++column)
            for (int32_t row = firstRow; row < endRow; ++row)
                depth = std::max(depth, CellDepth(m_Cells[{column, row}], element));
        // Entered only after all cells have been read, because the stored depth must be the
        // highest over all of them. It is relative to the caller's base, which is why the grid is
        // cleared whenever the base moves.
        const CellEntry entry{
            element.rectLow, element.rectHigh, {element.index, depth, element.material, element.texture}};
        for (int32_t column = firstColumn; column < endColumn; ++column)
            for (int32_t row = firstRow; row < endRow; ++row)
                m_Cells[{column, row}].push_back(entry);
        return depth;
    }

private:
    // One Newton step on the float reciprocal.
    static float RefinedReciprocal(float value)
    {
        const float estimate = 1.0f / value;
        return estimate * (2.0f - value * estimate);
    }

    int32_t CellDepth(const std::vector<CellEntry>& cell, const RenderElement& element) const
    {
        const CellEntry* deepest = nullptr;
        for (const CellEntry& entry : cell)
            if (Overlaps(entry.rectLow, element.rectHigh) &&
                (deepest == nullptr || entry.key.depth > deepest->key.depth))
                deepest = &entry;
        if (deepest == nullptr)
            return 0;
        // Relies on CombineElements having set the index to the element's position. Over an entry
        // of depth 2, an element that can batch with it gets 2 and another gets 3.
        const RenderElement& earlier = m_Elements[deepest->key.index];
        return CanBatchTogether(earlier, element) ? deepest->key.depth : deepest->key.depth + 1;
    }

    const RenderElement* m_Elements;
    std::map<std::pair<int32_t, int32_t>, std::vector<CellEntry>> m_Cells;
};

bool KeyLess(const ElementSortKey& a, const ElementSortKey& b)
{
    if (a.depth != b.depth)
        return a.depth < b.depth;
    if (a.material != b.material)
        return a.material < b.material;
    // Compared as unsigned, so a texture ID of -2 counts as 4294967294 and sorts after 5.
    if (a.texture != b.texture)
        return static_cast<uint32_t>(a.texture) < static_cast<uint32_t>(b.texture);
    // The index makes the order total: elements equal in all else keep their earlier order,
    // although std::sort is not stable.
    return a.index < b.index;
}
} // namespace

bool SharesBatchState(const RenderElement& a, const RenderElement& b)
{
    if (a.material != b.material || a.clipping != b.clipping || a.texture != b.texture ||
        a.alphaTexture != b.alphaTexture)
        return false;
    const Vector4f& p = a.clipRect;
    const Vector4f& q = b.clipRect;
    // The clipping values are already known to be equal here, so looking at a's is enough; without
    // clipping the rectangles may differ freely.
    return a.clipping == 0 ||
           (std::fabs(p.x - q.x) <= kClipRectTolerance && std::fabs(p.y - q.y) <= kClipRectTolerance &&
            std::fabs(p.z - q.z) <= kClipRectTolerance && std::fabs(p.w - q.w) <= kClipRectTolerance);
}

bool CanBatchTogether(const RenderElement& a, const RenderElement& b)
{
    if (&a == &b || a.index == b.index)
        return true;
    // The argument order matters: the depth grid passes the earlier element as a, and only b is
    // tested for being flat and not nested.
    return b.flat != 0 && b.nested == 0 && SharesBatchState(a, b);
}

CanvasBatchJob* CreateCanvasBatchJob(size_t instructionCount)
{
    auto* job = OXLEN_NEW(CanvasBatchJob, kMemTempJobAlloc);
    // Sized for the worst case, so that a range can find its region from its start index alone,
    // without knowing how many elements other ranges keep.
    const size_t room = instructionCount * kMaxInstructionSubMeshes;
    job->elements = static_cast<RenderElement*>(OXLEN_MALLOC(kMemTempJobAlloc, room * sizeof(RenderElement)));
    return job;
}

void DestroyCanvasBatchJob(CanvasBatchJob* job)
{
    const RenderElement* elements = job->sorted != nullptr ? job->sorted : job->elements;
    // Once fills exist, the mesh references are released through the active ones; without them,
    // through the elements. Going through both would drop a reference twice.
    if (job->fills != nullptr)
    {
        for (size_t i = 0; i < job->fillCount; ++i)
            if (job->fills[i].active && job->fills[i].meshData != nullptr)
                job->fills[i].meshData->Release();
    }
    else
    {
        for (size_t i = 0; i < job->elementCount; ++i)
            if (elements[i].nested == 0 && elements[i].meshData != nullptr)
                elements[i].meshData->Release();
    }
    OXLEN_FREE(kMemTempJobAlloc, job->elements);
    OXLEN_FREE(kMemTempJobAlloc, job->sorted);
    OXLEN_FREE(kMemTempJobAlloc, job->fills);
    OXLEN_DELETE(job, kMemTempJobAlloc);
}

void ExtractElements(void* data, uint32_t rangeIndex)
{
    auto& job = *static_cast<CanvasBatchJob*>(data);
    const JobRangeBlock& range = job.ranges[rangeIndex];
    RenderElement* out = job.elements + static_cast<size_t>(range.start) * kMaxInstructionSubMeshes;
    uint32_t survivors = 0;
    // Other threads read the instance-ID map only under the registry lock.
    const ObjectRegistryLock lock;
    for (uint32_t i = range.start; i < range.start + range.count; ++i)
    {
        const RenderInstruction& instruction = job.instructions[i];
        const int32_t slots = std::max(instruction.materialCount, 1);
        for (int32_t slot = 0; slot < slots; ++slot)
        {
            RenderElement element = MakeRenderElement(instruction, slot);
            if (!Survives(element))
                continue;
            // Nested elements take no reference, as Survives lets them through without looking at
            // their mesh; DestroyCanvasBatchJob leaves them out in the same way.
            if (element.nested == 0)
                element.meshData->AddReference();
            element.survives = 1;
            out[survivors++] = element;
        }
    }
    job.survivors[rangeIndex] = survivors;
}

void CombineElements(void* data)
{
    auto& job = *static_cast<CanvasBatchJob*>(data);
    size_t count = 0;
    for (uint32_t r = 0; r < job.rangeCount; ++r)
    {
        // With 30 survivors in the first range and 20 in the second, the second region moves to
        // position 30 and the count ends at 50.
        const RenderElement* region =
            job.elements + static_cast<size_t>(job.ranges[r].start) * kMaxInstructionSubMeshes;
        // A region starts at or after the running end, so the move only goes forward.
        if (region != job.elements + count)
            std::memmove(static_cast<void*>(job.elements + count), region,
                         job.survivors[r] * sizeof(RenderElement));
        count += job.survivors[r];
    }
    // Until here the index was the instruction's, shared by its sub-meshes. From here it is the
    // position in the array, by which the depth grid and the final copy look elements up.
    for (size_t i = 0; i < count; ++i)
        job.elements[i].index = static_cast<int32_t>(i);
    job.elementCount = count;
}

void AssignDepthsAndSort(void* data)
{
    auto& job = *static_cast<CanvasBatchJob*>(data);
    const size_t count = job.elementCount;
    std::vector<ElementSortKey> keys(count);
    DepthGrid grid(job.elements);
    int32_t base = 0;
    int32_t maximum = 0;
    bool ownDepthBefore = false;
    for (size_t i = 0; i < count; ++i)
    {
        const RenderElement& element = job.elements[i];
        int32_t depth;
        if (element.flat != 0 && element.nested == 0)
        {
            // After an element on a depth of its own, everything starts above it on an empty grid.
            if (ownDepthBefore)
            {
                grid.Clear();
                base = maximum + 1;
                maximum = base;
                ownDepthBefore = false;
            }
            depth = base + grid.ComputeElementDepth(element);
            maximum = std::max(maximum, depth);
        }
        else
        {
            // Two overlapping flat elements that cannot batch get depths 0 and 1, a nested canvas
            // after them gets 2, and the next flat element starts from base 3. So no element is
            // sorted across the nested canvas.
            depth = maximum + 1;
            maximum = depth;
            ownDepthBefore = true;
        }
        keys[i] = {element.index, depth, element.material, element.texture};
    }
    std::sort(keys.begin(), keys.end(), &KeyLess);
    job.sorted = static_cast<RenderElement*>(
        OXLEN_MALLOC(kMemTempJobAlloc, std::max<size_t>(count, 1) * sizeof(RenderElement)));
    for (size_t i = 0; i < count; ++i)
        job.sorted[i] = job.elements[keys[i].index];
}
