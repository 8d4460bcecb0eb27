#include "Runtime/meshes/renderers/MeshIntermediateRenderer.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/rendering/renderer/IntermediateRendererPool.h"
#include "Runtime/rendering/scene/SceneRendererList.h"
#include "Runtime/rendering/services/MaterialsAndShadersServices.h"

#include <algorithm>
#include <new>

namespace
{
IntermediateRendererPool g_MeshIntermediatePool("MeshIntermediateRenderer",
                                                static_cast<uint32_t>(sizeof(MeshIntermediateRenderer)),
                                                static_cast<uint32_t>(alignof(MeshIntermediateRenderer)));

// The program stages whose binding makes a strip draw as its triangle list.
constexpr int32_t kStripsAsListsStages[] = {4, 5};

// One sub-mesh of the mesh with the pass's channels: the index clamped to the last sub-mesh (read unsigned),
// strips as triangle lists while a program is bound on stage 4 or 5, nothing without buffers or vertices.
void DrawSubMesh(const VertexInputMap& channels, Mesh& mesh, int32_t subMeshIndex)
{
    MeshBuffers buffers;
    if (!mesh.GetMeshBuffers(buffers, channels.channelMask, nullptr, false) || buffers.streamCount == 0)
        return;
    const uint32_t lastSubMesh = std::max(mesh.GetSubMeshCount(), 1u) - 1;
    const uint32_t subMesh = std::min(static_cast<uint32_t>(subMeshIndex), lastSubMesh);
    if (subMesh >= mesh.GetSubMeshCount())
        return;
    GfxDevice& device = GetGfxDevice();
    bool stripsAsLists = false;
    for (int32_t stage : kStripsAsListsStages)
        stripsAsLists = stripsAsLists || device.IsShaderActive(stage);
    const DrawRange range = mesh.GetSubMeshForDraw(subMesh, stripsAsLists);
    if (range.vertexCount == 0)
        return;
    device.DrawBuffers(buffers.indexBuffer, buffers.streams.data(), buffers.streamCount, &range, 1,
                       buffers.vertexDeclaration, channels);
}
} // namespace

void CreateMeshIntermediateRendererPool()
{
    g_MeshIntermediatePool.Create();
}

void DestroyMeshIntermediateRendererPool()
{
    // Renderers left in the global list live in the pool's blocks: they go first.
    if (SceneRendererList* scene = GetSceneRendererList())
        SceneRendererList::ClearIntermediateRenderers(scene->GetIntermediateRenderers(), 0);
    g_MeshIntermediatePool.Destroy();
}

MeshIntermediateRenderer::MeshIntermediateRenderer(Mesh* mesh, int32_t subMeshIndex)
    : m_Mesh(mesh), m_SubMeshIndex(subMeshIndex)
{
}

MeshIntermediateRenderer* MeshIntermediateRenderer::Create(const Matrix4x4f& matrix, Mesh* mesh,
                                                           int32_t materialID, int32_t layer,
                                                           uint8_t castShadows, bool receiveShadows,
                                                           int32_t subMeshIndex, Camera* camera)
{
    IntermediateRendererList* list = GetSubmissionList(camera);
    if (list == nullptr)
        return nullptr;
    void* block = g_MeshIntermediatePool.Allocate();
    if (block == nullptr)
        return nullptr;
    AABB localBounds(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
    if (mesh != nullptr)
    {
        localBounds = mesh->GetLocalAABB();
        if (subMeshIndex < 0 || static_cast<uint32_t>(subMeshIndex) >= mesh->GetSubMeshCount())
            subMeshIndex = 0;
    }
    auto* renderer = new (block) MeshIntermediateRenderer(mesh, subMeshIndex);
    if (mesh != nullptr)
        mesh->AddIntermediateUser(*renderer);
    renderer->Initialize(matrix, localBounds, materialID, layer, castShadows, receiveShadows);
    SceneRendererList::AddIntermediateRenderer(*list, *renderer);
    return renderer;
}

void MeshIntermediateRenderer::operator delete(void* block)
{
    g_MeshIntermediatePool.Deallocate(block);
}

void MeshIntermediateRenderer::Render(int32_t, const VertexInputMap& channels)
{
    if (m_Mesh == nullptr)
        return;
    if (const MaterialPropertyBlock* properties = GetCustomProperties())
        if (MaterialsAndShadersServices* materials = ServiceSlot<MaterialsAndShadersServices>::Get())
            materials->SetPropertyBlockOnDevice(*properties);
    DrawSubMesh(channels, *m_Mesh, m_SubMeshIndex);
}
