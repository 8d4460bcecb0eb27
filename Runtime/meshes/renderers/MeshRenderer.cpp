/*
 * Connects an undeformed mesh to the renderer base: it resolves the mesh from an ID, takes local
 * bounds from it and hands its sub-meshes to the drawing functions. SetSharedMesh and
 * AwakeFromLoad both end in UpdateCachedMesh, which takes up the new mesh; bounds, sort key, batch
 * ID and single draws then read m_CachedMesh and accept null. Messages from the mesh come back
 * through the callbacks registered at class initialisation, which mark the transform information
 * dirty or drop the pointer.
 */
#include "Runtime/meshes/renderers/MeshRenderer.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/meshes/drawing/MeshDrawing.h"
#include "Runtime/meshes/drawing/RenderMultipleMeshes.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/rendering/services/PropertyBlockServices.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <algorithm>

namespace
{
// The mesh's data or bounds changed: the bounds are computed again.
void OnMeshModified(Component* component, int32_t, MessageData&)
{
    static_cast<MeshRenderer*>(component)->SetTransformDirty();
}

void OnMeshDeleted(Component* component, int32_t, MessageData&)
{
    static_cast<MeshRenderer*>(component)->ForgetDeletedMesh();
}

void InitializeMeshRendererClass()
{
    RegisterMessageCallback(MeshRenderer::kClassID, Messages::OnDidModifyMeshBounds, &OnMeshModified,
                            kMessageParameterNone);
    RegisterMessageCallback(MeshRenderer::kClassID, Messages::OnDidModifyMesh, &OnMeshModified,
                            kMessageParameterNone);
    RegisterMessageCallback(MeshRenderer::kClassID, Messages::OnDidModifyMeshDelete, &OnMeshDeleted,
                            ClassID::Mesh);
}

// The local bounds of the sub-mesh a slot draws, by the draw's clamp; the mesh's bounds for a mesh without
// sub-meshes.
const AABB& SlotBounds(const Mesh& mesh, int32_t subMesh)
{
    const uint32_t index = ClampSubMeshIndex(subMesh, mesh.GetSubMeshCount());
    return index < mesh.GetSubMeshCount() ? mesh.GetSubMesh(index).localAABB : mesh.GetLocalAABB();
}
} // namespace

MeshRenderer::MeshRenderer(MemoryLabel label, ObjectCreationMode mode)
    : Renderer(kRendererMesh, label, mode), m_MeshNode(this)
{
}

MeshRenderer::~MeshRenderer() = default;

void MeshRenderer::CleanupBeforeDestroy()
{
    // The node is a member of this renderer, so it has to leave the mesh's list while the object
    // still exists; a linked node would let the mesh message a destroyed renderer.
    m_MeshNode.Unlink();
    Super::CleanupBeforeDestroy();
}

void MeshRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    UpdateCachedMesh();
}

template <typename TransferFunction> void MeshRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_AdditionalVertexStreams, "m_AdditionalVertexStreams",
                      kAdditionalVertexStreamsMetaFlags);
}

OXLEN_DEFINE_TRANSFER(MeshRenderer)

void MeshRenderer::UpdateLocalAABB()
{
    AABB& bounds = m_TransformInfo.localAABB;
    if (m_CachedMesh == nullptr)
    {
        bounds = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
        return;
    }
    // Without a sub-mesh table the whole mesh's box serves and no sub-mesh is visited.
    if (GetSubsetIndices().empty())
    {
        bounds = m_CachedMesh->GetLocalAABB();
        return;
    }
    const int32_t slots = GetMaterialCount();
    if (slots == 1)
    {
        bounds = SlotBounds(*m_CachedMesh, GetSubsetIndex(0));
        return;
    }
    // Grows one box over both corners of each slot's box, then turns it into centre and half size.
    // Slots spanning (0,0,0)-(2,2,2) and (4,0,0)-(6,2,2) give (0,0,0)-(6,2,2), stored as centre
    // (3,1,1) and extent (3,1,1).
    MinMaxAABB box;
    for (int32_t slot = 0; slot < slots; ++slot)
    {
        const AABB& slotBounds = SlotBounds(*m_CachedMesh, GetSubsetIndex(slot));
        box.Encapsulate(slotBounds.GetMin());
        box.Encapsulate(slotBounds.GetMax());
    }
    bounds = AABB((box.m_Max + box.m_Min) * 0.5f, (box.m_Max - box.m_Min) * 0.5f);
}

void MeshRenderer::RenderMultiple(const BatchedDrawList& nodes, const VertexInputMap& channels)
{
    RenderMultipleMeshes(nodes, channels);
}

void MeshRenderer::Render(int32_t subsetIndex, const VertexInputMap& channels)
{
    if (m_CachedMesh == nullptr)
        return;
    // The block has to be on the device before the draw that uses it; without the service the mesh
    // is still drawn, just without these properties.
    if (const MaterialPropertyBlock* properties = GetCustomProperties())
        if (PropertyBlockServices* materials = ServiceSlot<PropertyBlockServices>::Get())
            materials->SetPropertyBlockOnDevice(*properties);
    DrawMeshSubset(channels, *m_CachedMesh, subsetIndex, GetAdditionalVertexStreams());
}

int32_t MeshRenderer::GetStaticBatchMeshID() const
{
    return m_CachedMesh != nullptr && !GetSubsetIndices().empty() ? m_CachedMesh->GetInstanceID() : 0;
}

int32_t MeshRenderer::GetMeshSortKey() const
{
    return m_CachedMesh != nullptr ? static_cast<int32_t>(m_CachedMesh->GetInternalMeshID()) : 0;
}

void MeshRenderer::SetSharedMesh(int32_t meshID)
{
    // The ID is kept even when it does not resolve, so a later UpdateCachedMesh can still find the
    // mesh.
    m_MeshID = meshID;
    UpdateCachedMesh();
}

Mesh* MeshRenderer::GetAdditionalVertexStreams() const
{
    return m_AdditionalVertexStreams;
}

void MeshRenderer::UpdateCachedMesh()
{
    Mesh* mesh = DereferencePPtr<Mesh>(m_MeshID);
    if (mesh == m_CachedMesh)
        return;
    // Only a change away from a resolved mesh drops the table, whose indices refer to the old
    // mesh's sub-meshes. While m_CachedMesh is still null, a first mesh keeps the table the
    // renderer already has.
    if (m_CachedMesh != nullptr)
        ClearSubsetIndices();
    m_CachedMesh = mesh;
    SetTransformDirty();
    // The one node serves whichever mesh is current, so it leaves the old mesh's list before it
    // joins the new one's; with no new mesh it stays unlinked.
    m_MeshNode.Unlink();
    if (mesh != nullptr)
        mesh->AddObjectUser(m_MeshNode);
}

void RegisterMeshRendererClass()
{
    RegisterClassOf<MeshRenderer>(&InitializeMeshRendererClass);
}
