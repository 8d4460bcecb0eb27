/*
 * Keeps a canvas's draw instructions and the renderer slots that point into them in two parallel
 * stores linked by index. Binding a slot appends to both, and releasing it blanks its entries
 * without moving the others, so the indices held by other slots stay valid until the list is
 * cleared. Instructions hold counted mesh references that must be dropped by hand, since they have
 * no destructor to do it.
 */
#include "Runtime/text/canvas/InstructionList.h"

#include "Runtime/meshes/mesh/SharedMeshData.h"

#include <cmath>

namespace
{
// A canvas box counts as flat when its z extremes lie this close to the canvas plane.
constexpr float kFlatInstructionDepth = 0.001f;

// The negated test also counts a box with a NaN extreme as empty, because every comparison with
// NaN is false.
bool IsEmptyInstructionBox(const MinMaxAABB& box)
{
    return !(box.m_Min.x <= box.m_Max.x && box.m_Min.y <= box.m_Max.y && box.m_Min.z <= box.m_Max.z);
}

// The box around the eight corners of the box through the matrix; an empty box stays empty.
MinMaxAABB TransformBoxCorners(const MinMaxAABB& box, const Matrix4x4f& matrix)
{
    MinMaxAABB result;
    if (IsEmptyInstructionBox(box))
        return result;
    for (int32_t corner = 0; corner < 8; ++corner)
    {
        // Each bit of the corner number picks one axis: corner 5 (binary 101) takes max x, min y,
        // max z.
        const Vector3f point((corner & 1) != 0 ? box.m_Max.x : box.m_Min.x,
                             (corner & 2) != 0 ? box.m_Max.y : box.m_Min.y,
                             (corner & 4) != 0 ? box.m_Max.z : box.m_Min.z);
        result.Encapsulate(matrix.MultiplyPoint3(point));
    }
    return result;
}
} // namespace

void RenderInstruction::SetMeshData(SharedMeshData* data)
{
    // Adding before releasing keeps the data alive when the same pointer is set again and this
    // holds its last reference.
    if (data != nullptr)
        data->AddReference();
    if (meshData != nullptr)
        meshData->Release();
    meshData = data;
}

void RenderInstruction::SetRects(const MinMaxAABB& box)
{
    // With the maxima negated, one greater-than test per component decides overlap. Boxes spanning
    // x 0 to 10 and 10 to 20 only touch: 10 > 10 fails, so they do not overlap.
    rectLow = Vector4f(box.m_Min.x, box.m_Min.y, -box.m_Max.x, -box.m_Max.y);
    rectHigh = Vector4f(box.m_Max.x, box.m_Max.y, -box.m_Min.x, -box.m_Min.y);
}

void RenderInstruction::UpdateCanvasBounds()
{
    canvasBounds = TransformBoxCorners(localBounds, matrix);
    SetRects(canvasBounds);
    flat = std::fabs(canvasBounds.m_Min.z) <= kFlatInstructionDepth &&
                   std::fabs(canvasBounds.m_Max.z) <= kFlatInstructionDepth
               ? 1
               : 0;
}

void InstructionList::AddInstruction(InstructionSlot& slot)
{
    // A slot stands in one list's slot array at a time, so that no list keeps a slot its renderer may free.
    if (slot.list != nullptr && slot.slotIndex >= 0 &&
        static_cast<size_t>(slot.slotIndex) < slot.list->m_Slots.size() &&
        slot.list->m_Slots[slot.slotIndex] == &slot)
        slot.list->m_Slots[slot.slotIndex] = nullptr;
    slot.list = this;
    slot.instructionIndex = static_cast<int32_t>(m_Instructions.size());
    slot.slotIndex = static_cast<int32_t>(m_Slots.size());
    m_Instructions.push_back(RenderInstruction());
    m_Slots.push_back(&slot);
    SetDirty(RebatchNeeded | HierarchyDirty);
}

int32_t InstructionList::AppendInstruction(const RenderInstruction& instruction)
{
    const int32_t position = static_cast<int32_t>(m_Instructions.size());
    m_Instructions.push_back(instruction);
    RenderInstruction& appended = m_Instructions.back();
    // The copy brought the pointer without a reference of its own; left in place, SetMeshData
    // would release one that was never taken.
    appended.meshData = nullptr;
    appended.SetMeshData(instruction.meshData);
    appended.instructionIndex = position;
    return position;
}

void InstructionList::ReleaseSlot(InstructionSlot& slot)
{
    if (slot.list == this)
    {
        // An index of -1 becomes a huge size_t and fails the range check.
        if (static_cast<size_t>(slot.instructionIndex) < m_Instructions.size())
            m_Instructions[slot.instructionIndex].SetMeshData(nullptr);
        if (static_cast<size_t>(slot.slotIndex) < m_Slots.size())
            m_Slots[slot.slotIndex] = nullptr;
        slot.Reset();
    }
    SetDirty(RebatchNeeded | HierarchyDirty);
}

void InstructionList::Clear()
{
    for (InstructionSlot* slot : m_Slots)
        if (slot != nullptr && slot->list == this)
            slot->Reset();
    m_Slots.clear();
    for (RenderInstruction& instruction : m_Instructions)
        instruction.SetMeshData(nullptr);
    m_Instructions.clear();
    m_VertexTotal = 0;
    m_IndexTotal = 0;
}

void InstructionList::Free()
{
    // Emptying the arrays releases their storage as well.
    Clear();
}
