#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/meshes/mesh/SubMesh.h"

#include <cstdint>

class InstructionList;
class SharedMeshData;

// The most sub-meshes, and materials, one instruction draws.
constexpr int32_t kMaxInstructionSubMeshes = 5;

// A canvas renderer's handle on one of its instructions (it has a main one and a pop one).
struct InstructionSlot
{
    // The owner; null while unbound.
    InstructionList* list = nullptr;
    // The position in the owner's instruction array and in its slot array; -1 while unbound.
    int32_t instructionIndex = -1;
    int32_t slotIndex = -1;
    // The draw-order number the depth numbering gave it; -1 while unbound.
    int32_t absoluteDepth = -1;

    bool IsBound() const { return list != nullptr; }
    void Reset() { *this = InstructionSlot(); }
};

// One piece of a canvas's geometry in draw order, or the marker of a nested canvas drawn there.
struct RenderInstruction
{
    RenderInstruction() { matrix.SetIdentity(); }

    int32_t materials[kMaxInstructionSubMeshes] = {};
    SubMesh subMeshes[kMaxInstructionSubMeshes] = {};
    // The drawn sub-meshes: the smallest of the renderer's sub-mesh count, its material count and 5.
    int32_t materialCount = 0;
    int32_t texture = 0;
    // A counted reference to the renderer's mesh data; null for none.
    SharedMeshData* meshData = nullptr;
    int32_t instructionIndex = 0;
    // The root matrix times the renderer's local-to-world matrix.
    Matrix4x4f matrix;
    MinMaxAABB localBounds;
    // The local bounds carried into root-canvas space.
    MinMaxAABB canvasBounds;
    // (min x, min y, -max x, -max y) and (max x, max y, -min x, -min y) of the canvas bounds: two boxes
    // overlap when every component of one's high exceeds the matching one of the other's low.
    Vector4f rectLow;
    Vector4f rectHigh;
    ColorRGBA color = ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f);
    float groupAlpha = 1.0f;
    // x, y, width, height in root-canvas space.
    Vector4f clipRect;
    uint8_t alphaTexture = 0;
    uint8_t clipping = 0;
    uint8_t nested = 0;
    // The geometry lies in the canvas plane.
    uint8_t flat = 1;
    uint8_t cull = 0;

    // The reference to the mesh data dropped, a new one taken on the data (null for none).
    void SetMeshData(SharedMeshData* data);
    // Canvas bounds = the box around the local bounds' eight corners through the matrix; the rect pair
    // filled from it; flat when both z extremes are within 0.001 of 0.
    void UpdateCanvasBounds();
    // The rect pair of a box.
    void SetRects(const MinMaxAABB& box);
};

// The draw instructions of one canvas, with the slots of the canvas renderers bound to them, the vertex and
// index totals its renderers will submit and the dirty bits of the canvas's update. The root matrix is the
// world-to-local matrix of the root canvas's transform; instruction matrices are relative to it. The
// instructions are written on the main thread only.
class InstructionList
{
public:
    enum DirtyFlags : uint16_t
    {
        // The batches must be built again.
        RebatchNeeded = 2,
        // The list must be built again from the transform hierarchy.
        HierarchyDirty = 4,
    };

    InstructionList() { m_RootMatrix.SetIdentity(); }
    // Freed: no slot names the list afterwards and no mesh data stays referenced.
    ~InstructionList() { Free(); }
    InstructionList(const InstructionList&) = delete;
    InstructionList& operator=(const InstructionList&) = delete;

    const Matrix4x4f& GetRootMatrix() const { return m_RootMatrix; }
    void SetRootMatrix(const Matrix4x4f& matrix) { m_RootMatrix = matrix; }

    bool IsDirty(uint16_t flags) const { return (m_DirtyFlags & flags) != 0; }
    uint16_t GetDirtyFlags() const { return m_DirtyFlags; }
    void SetDirty(uint16_t flags) { m_DirtyFlags = static_cast<uint16_t>(m_DirtyFlags | flags); }
    void ClearDirty(uint16_t flags) { m_DirtyFlags = static_cast<uint16_t>(m_DirtyFlags & ~flags); }

    // Binds the slot to a fresh instruction appended to the list (a slot bound elsewhere leaves its old
    // list's slot array first); both dirty bits set.
    void AddInstruction(InstructionSlot& slot);
    // Appends an instruction that no slot names (a nested canvas's marker); answers its position.
    int32_t AppendInstruction(const RenderInstruction& instruction);
    // A bound slot's instruction drops its mesh data, its entry becomes null and the slot is reset; both
    // dirty bits set in every case.
    void ReleaseSlot(InstructionSlot& slot);
    // Every slot that names the list reset, the slots and instructions emptied (their mesh data dropped),
    // both totals 0.
    void Clear();
    // As Clear, and the arrays' storage released.
    void Free();

    size_t GetInstructionCount() const { return m_Instructions.size(); }
    bool IsEmpty() const { return m_Instructions.empty(); }
    RenderInstruction& GetInstruction(size_t index) { return m_Instructions[index]; }
    const RenderInstruction& GetInstruction(size_t index) const { return m_Instructions[index]; }
    const dynamic_array<InstructionSlot*>& GetSlots() const { return m_Slots; }

    int32_t GetVertexTotal() const { return m_VertexTotal; }
    int32_t GetIndexTotal() const { return m_IndexTotal; }
    void AddToTotals(int32_t vertices, int32_t indices)
    {
        m_VertexTotal += vertices;
        m_IndexTotal += indices;
    }

private:
    Matrix4x4f m_RootMatrix;
    dynamic_array<InstructionSlot*> m_Slots;
    dynamic_array<RenderInstruction> m_Instructions;
    int32_t m_VertexTotal = 0;
    int32_t m_IndexTotal = 0;
    uint16_t m_DirtyFlags = 0;
};
