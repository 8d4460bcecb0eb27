/*
 * Keeps a game object's mesh renderer in step with the mesh ID stored in the filter. The filter's
 * own field is the source, and the ID is pushed to the renderer on load, on SetSharedMesh and on
 * the message sent when a component is added. This makes the order in which filter and renderer
 * arrive unimportant.
 */
#include "Runtime/meshes/renderers/MeshFilter.h"

#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/renderers/MeshRenderer.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/FieldRenaming.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

namespace
{
// Covers a renderer added after the filter: the load-time hand-over found none, so the mesh is
// passed on now. The added component is not inspected, as the hand-over does nothing when the IDs
// already agree.
void OnComponentAdded(Component* component, int32_t, MessageData&)
{
    static_cast<MeshFilter*>(component)->AssignMeshToRenderer();
}

void InitializeMeshFilterClass()
{
    RegisterMessageCallback(MeshFilter::kClassID, Messages::OnDidAddComponent, &OnComponentAdded,
                            Component::kClassID);
    // Lets data stored under the older field name load into m_Mesh.
    DeclareFieldRenaming(MeshFilter::kClassName, "m_LodMesh", "m_Mesh");
}

// The game object's component of exactly the mesh renderer class; none without.
MeshRenderer* FindMeshRenderer(const Component& component)
{
    // The exact lookup leaves out other renderer classes, including those derived from
    // MeshRenderer.
    const GameObject* gameObject = component.GetGameObject();
    return gameObject != nullptr
               ? static_cast<MeshRenderer*>(gameObject->FindComponentExact(MeshRenderer::kClassID))
               : nullptr;
}
} // namespace

MeshFilter::MeshFilter(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

MeshFilter::~MeshFilter() = default;

void MeshFilter::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    AssignMeshToRenderer();
}

template <typename TransferFunction> void MeshFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Mesh, "m_Mesh", kMeshMetaFlags);
}

OXLEN_DEFINE_TRANSFER(MeshFilter)

void MeshFilter::SetSharedMesh(int32_t meshID)
{
    // Stored first and regardless of a renderer, so that one added later can still receive it.
    m_Mesh.SetInstanceID(meshID);
    if (MeshRenderer* renderer = FindMeshRenderer(*this))
        renderer->SetSharedMesh(meshID);
}

void MeshFilter::AssignMeshToRenderer()
{
    MeshRenderer* renderer = FindMeshRenderer(*this);
    // Comparing IDs first spares the renderer a needless mesh change, as this runs for every
    // component added.
    if (renderer != nullptr && renderer->GetSharedMeshID() != m_Mesh.GetInstanceID())
        renderer->SetSharedMesh(m_Mesh.GetInstanceID());
}

void RegisterMeshFilterClass()
{
    RegisterClassOf<MeshFilter>(&InitializeMeshFilterClass);
}
