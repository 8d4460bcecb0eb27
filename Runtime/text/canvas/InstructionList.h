#pragma once
#include "Runtime/foundation/math/Matrix4x4.h"

#include <cstdint>

// The draw instructions of one canvas. So far it holds what the canvas itself keeps there: the root matrix
// (the world-to-local matrix of the root canvas's transform, which the instruction matrices are relative
// to) and the dirty bits that tell the canvas's update what to do next.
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

    const Matrix4x4f& GetRootMatrix() const { return m_RootMatrix; }
    void SetRootMatrix(const Matrix4x4f& matrix) { m_RootMatrix = matrix; }

    bool IsDirty(uint16_t flags) const { return (m_DirtyFlags & flags) != 0; }
    uint16_t GetDirtyFlags() const { return m_DirtyFlags; }
    void SetDirty(uint16_t flags) { m_DirtyFlags = static_cast<uint16_t>(m_DirtyFlags | flags); }
    void ClearDirty(uint16_t flags) { m_DirtyFlags = static_cast<uint16_t>(m_DirtyFlags & ~flags); }

private:
    Matrix4x4f m_RootMatrix;
    uint16_t m_DirtyFlags = 0;
};
