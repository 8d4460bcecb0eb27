/*
 * Queues a single sub-mesh draw as a pooled renderer object placed in a camera's list or the
 * global one. Create takes a block, builds the renderer in it, registers it with its mesh and then
 * adds it to the list; the class's operator delete returns the block. The mesh pointer is not
 * owned: the mesh reports its destruction through the user list, which clears the pointer and
 * turns later draws into no-ops. The pool has to be created before the first submission and
 * destroyed last.
 */
#include "Runtime/meshes/renderers/MeshIntermediateRenderer.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/meshes/drawing/MeshDrawing.h"
#include "Runtime/meshes/drawing/RenderMultipleMeshes.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/rendering/renderer/IntermediateRendererPool.h"
#include "Runtime/rendering/scene/SceneRendererList.h"
#include "Runtime/rendering/services/PropertyBlockServices.h"

#include <new>

namespace
{
// Blocks have the size and alignment of exactly this class, which is final, so no larger derived
// object can end up in one.
IntermediateRendererPool g_MeshIntermediatePool("MeshIntermediateRenderer",
                                                static_cast<uint32_t>(sizeof(MeshIntermediateRenderer)),
                                                static_cast<uint32_t>(alignof(MeshIntermediateRenderer)));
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
    // The list is looked up before a block is taken, so a failure here has nothing to give back to
    // the pool.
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
        // The negative test comes first because the unsigned cast would turn -1 into a huge
        // number. With 3 sub-meshes, index 2 is kept while 3 and -1 become 0.
        if (subMeshIndex < 0 || static_cast<uint32_t>(subMeshIndex) >= mesh->GetSubMeshCount())
            subMeshIndex = 0;
    }
    auto* renderer = new (block) MeshIntermediateRenderer(mesh, subMeshIndex);
    // Without this registration the renderer would not hear of the mesh's destruction and would
    // keep a dangling pointer.
    if (mesh != nullptr)
        mesh->AddIntermediateUser(*renderer);
    renderer->Initialize(matrix, localBounds, materialID, layer, castShadows, receiveShadows);
    SceneRendererList::AddIntermediateRenderer(*list, *renderer);
    return renderer;
}

void MeshIntermediateRenderer::operator delete(void* block)
{
    // Blocks come from the pool and not the general heap, so an ordinary delete expression must
    // end here.
    g_MeshIntermediatePool.Deallocate(block);
}

void MeshIntermediateRenderer::Render(int32_t, const VertexInputMap& channels)
{
    if (m_Mesh == nullptr)
        return;
    // The properties have to be on the device before the draw below, which uses them.
    if (const MaterialPropertyBlock* properties = GetCustomProperties())
        if (PropertyBlockServices* materials = ServiceSlot<PropertyBlockServices>::Get())
            materials->SetPropertyBlockOnDevice(*properties);
    DrawMeshSubset(channels, *m_Mesh, m_SubMeshIndex, nullptr);
}

// Draws the nodes of the batch it is given and does not read this renderer's own mesh or sub-mesh
// index.
void MeshIntermediateRenderer::RenderMultiple(const BatchedDrawList& nodes, const VertexInputMap& channels)
{
    RenderMultipleMeshes(nodes, channels);
}
