/*
 * Draws sub-meshes of a mesh through the graphics device. The entry points that take only a mesh
 * fetch its buffers and pass them to DrawMeshBuffersSubset, which picks the index range and issues
 * the draw call. DrawMeshNow also swaps in a node's world matrix around its draws, so the device's
 * matrices are shared state that it has to put back.
 */
#include "Runtime/meshes/drawing/MeshDrawing.h"

#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/rendering/culling/CullResults.h"

#include <algorithm>

namespace
{
// The program stages whose binding makes a strip draw as its triangle list.
constexpr int32_t kStripsAsListsStages[] = {4, 5};
} // namespace

uint32_t ClampSubMeshIndex(int32_t requested, uint32_t subMeshCount)
{
    // With 3 sub-meshes a request of 5 or -1 gives 2. Raising the count to at least 1 keeps the
    // subtraction from wrapping at 0.
    return std::min(static_cast<uint32_t>(requested), std::max(subMeshCount, 1u) - 1);
}

void DrawMeshSubset(const VertexInputMap& channels, Mesh& mesh, int32_t subMesh,
                    const Mesh* additionalStreams)
{
    MeshBuffers buffers;
    if (!mesh.GetMeshBuffers(buffers, channels.channelMask, additionalStreams, false) ||
        buffers.streamCount == 0)
        return;
    DrawMeshBuffersSubset(buffers, mesh, channels, subMesh);
}

void DrawMeshBuffersSubset(const MeshBuffers& buffers, const Mesh& mesh, const VertexInputMap& channels,
                           int32_t subMesh)
{
    const uint32_t index = ClampSubMeshIndex(subMesh, mesh.GetSubMeshCount());
    // Ranges are drawn from the index buffer; a mesh without sub-meshes has no range to draw (sub-mesh 0
    // would be read past the list).
    if (buffers.indexBuffer == nullptr || index >= mesh.GetSubMeshCount())
        return;
    GfxDevice& device = GetGfxDevice();
    bool stripsAsLists = false;
    for (int32_t stage : kStripsAsListsStages)
        stripsAsLists = stripsAsLists || device.IsShaderActive(stage);
    // The index was checked above, because clamping alone still yields 0 for an empty list.
    const DrawRange range = mesh.GetSubMeshForDraw(index, stripsAsLists);
    if (range.vertexCount == 0)
        return;
    device.DrawBuffers(buffers.indexBuffer, buffers.streams.data(), buffers.streamCount, &range, 1,
                       buffers.vertexDeclaration, channels);
}

void DrawMeshNow(const VertexInputMap& channels, Mesh& mesh, const VisibleNode& node, int32_t subMesh)
{
    GfxDevice& device = GetGfxDevice();
    // Both matrices are read before the node's is set, as they could not be recovered afterwards.
    const Matrix4x4f world = device.GetWorldMatrix();
    const Matrix4x4f view = device.GetViewMatrix();
    device.SetWorldMatrixAndType(node.transformInfo.worldMatrix,
                                 static_cast<uint32_t>(node.transformInfo.transformType));
    // -1 has to be caught here: passed on, it would be clamped to the last sub-mesh.
    if (subMesh == -1)
    {
        for (uint32_t index = 0; index < mesh.GetSubMeshCount(); ++index)
            DrawMeshSubset(channels, mesh, static_cast<int32_t>(index), nullptr);
    }
    else
        DrawMeshSubset(channels, mesh, subMesh, nullptr);
    device.SetViewMatrix(view);
    device.SetWorldMatrix(world);
}

void DrawMeshImmediate(const VertexInputMap& channels, Mesh& mesh)
{
    DrawMeshSubset(channels, mesh, 0, nullptr);
}
