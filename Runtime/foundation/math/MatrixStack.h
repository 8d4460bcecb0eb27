#pragma once
#include "Runtime/foundation/math/Matrix4x4.h"

#include <cstdint>

// A fixed-depth stack of matrices for saving and restoring the graphics device's matrices around
// immediate-mode drawing. Overflow and underflow are reported as errors and otherwise ignored.
class MatrixStack
{
public:
    static constexpr int32_t kMaxDepth = 16;

    MatrixStack() { Reset(); }

    // Depth 1 with the identity in slot 0.
    void Reset();
    // Stores m in the slot that is the top before the call, then grows by one.
    void Push(const Matrix4x4f& m);
    void Pop();
    const Matrix4x4f& GetMatrix() const { return m_Slots[m_Depth - 1]; }
    int32_t GetDepth() const { return m_Depth; }

private:
    Matrix4x4f m_Slots[kMaxDepth];
    int32_t m_Depth = 1;
};

// The graphics device's matrices as the save and restore steps use them. Setting the view matrix
// resets the device's world matrix.
class DeviceMatrices
{
public:
    virtual ~DeviceMatrices() = default;
    virtual const Matrix4x4f& GetWorldMatrix() const = 0;
    virtual const Matrix4x4f& GetViewMatrix() const = 0;
    virtual const Matrix4x4f& GetProjectionMatrix() const = 0;
    virtual void SetWorldMatrix(const Matrix4x4f& m) = 0;
    virtual void SetViewMatrix(const Matrix4x4f& m) = 0;
    virtual void SetProjectionMatrix(const Matrix4x4f& m) = 0;
};

// The process-wide stacks of the device's world, view and projection matrices (main thread only).
MatrixStack& GetWorldMatrixStack();
MatrixStack& GetViewMatrixStack();
MatrixStack& GetProjectionMatrixStack();

// Saves the device's view, world and projection matrices on their stacks.
void PushDeviceMatrices(const DeviceMatrices& device);
// Pops the three stacks and gives the device the matrices now on top: view first, since setting it
// resets the world matrix, then world, then projection.
void PopDeviceMatrices(DeviceMatrices& device);
