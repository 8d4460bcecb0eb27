/*
 * Uploads one indexed triangle mesh of bare positions and draws it with whatever matrices the
 * current device holds. Make comes before Draw, and the buffers live until Free is called, since
 * no destructor releases them. Draw sets its matrix by a plain GL call, so the program that owns
 * the uniform must already be current.
 */
#pragma once
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"

#include <cstddef>
#include <cstdint>

// Indexed geometry of positions only (three floats a vertex, attribute 0), made once and shared by a
// benchmark's renderers, drawn through the current device with the model-view-projection of its matrices.
class BenchPositionGeometry
{
public:
    void Make(GfxDevice& device, const float (*corners)[3], int32_t vertexCount, const uint16_t* indices,
              int32_t indexCount)
    {
        m_VertexCount = vertexCount;
        m_IndexCount = indexCount;
        m_Vertices = device.CreateVertexBuffer();
        // Tightly packed positions: 4 vertices take 4 * 3 * 4 = 48 bytes.
        device.UpdateVertexBuffer(m_Vertices, 0, 0, static_cast<size_t>(vertexCount) * 3 * sizeof(float),
                                  corners);
        m_Indices = device.CreateIndexBuffer();
        device.UpdateIndexBuffer(m_Indices, 0, 0, static_cast<size_t>(indexCount) * sizeof(uint16_t),
                                 indices);
        ChannelLayout layout;
        // Channel 0 alone is filled in, with 3 components; the others stay zeroed.
        layout.fill(ChannelInfo{0, 0, 0, 0});
        layout[0] = {0, 0, 0, 3};
        m_Declaration = device.CreateVertexDeclaration(layout);
    }
    void Free(GfxDevice& device)
    {
        device.DeleteVertexBuffer(m_Vertices);
        device.DeleteIndexBuffer(m_Indices);
    }

    // Sets the program's model-view-projection uniform at the location, then draws.
    void Draw(int32_t matrixLocation) const
    {
        GfxDevice& device = GetGfxDevice();
        Matrix4x4f viewProjection;
        Matrix4x4f modelViewProjection;
        // Builds projection * view * world, so a position goes through the world matrix first and
        // the projection last. The matrices are read at each draw, which lets renderers with
        // different transforms share the geometry.
        MultiplyMatrices4x4(&device.GetProjectionMatrix(), &device.GetViewMatrix(), &viewProjection);
        MultiplyMatrices4x4(&viewProjection, &device.GetWorldMatrix(), &modelViewProjection);
        glUniformMatrix4fv(matrixLocation, 1, GL_FALSE, modelViewProjection.m_Data);
        VertexInputMap inputs;
        inputs.Set(0, 0);
        // The stride of 12 bytes must match the packing Make uploads.
        const VertexStream stream = {m_Vertices, 3 * sizeof(float)};
        const DrawRange range = {kPrimitiveTriangles, 0, m_IndexCount, 0, 0, m_VertexCount, 1};
        device.DrawBuffers(m_Indices, &stream, 1, &range, 1, m_Declaration, inputs);
    }

private:
    VertexBuffer* m_Vertices = nullptr;
    IndexBuffer* m_Indices = nullptr;
    VertexDeclaration* m_Declaration = nullptr;
    int32_t m_VertexCount = 0;
    int32_t m_IndexCount = 0;
};
