#pragma once
#include "Runtime/meshes/mesh/MeshUsers.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/rendering/renderer/Renderer.h"

#include <cstdint>

class Mesh;

// Draws the mesh its game object's mesh filter names with the renderer's materials, one sub-mesh per material
// slot (class 23). It keeps the mesh resolved and, while it does, sits in the mesh's user list, so that the
// mesh's changes and destruction reach it; its local bounds come from the mesh.
//
// Stored form, after the renderer's: "m_AdditionalVertexStreams" (a mesh whose streams are bound after the
// main mesh's for every single draw). The mesh itself is not stored: the filter hands it over.
class MeshRenderer final : public Renderer
{
    OXLEN_CLASS(MeshRenderer, Renderer)

public:
    static constexpr uint32_t kAdditionalVertexStreamsMetaFlags = 1;

    MeshRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~MeshRenderer() override;

    // Leaves the mesh's user list, then the renderer's step.
    void CleanupBeforeDestroy() override;
    // The renderer's step, then the mesh resolved again.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    OXLEN_DECLARE_TRANSFER

    // The four bounds cases: no mesh, the mesh's bounds, one slot's sub-mesh or the box around every slot's.
    void UpdateLocalAABB() override;

    bool SupportsRenderMultiple() const override { return true; }
    void RenderMultiple(const BatchedDrawList& nodes, const VertexInputMap& channels) override;
    // Nothing without a mesh; else the custom properties to the device and the sub-mesh drawn with the
    // additional streams.
    void Render(int32_t subsetIndex, const VertexInputMap& channels) override;
    // The mesh's instance ID while the renderer has a mesh and a sub-mesh table (a statically batched
    // renderer), else 0.
    int32_t GetStaticBatchMeshID() const override;
    // The mesh's internal ID, 0 without a mesh.
    int32_t GetMeshSortKey() const override;

    // Stores the mesh ID and resolves the mesh again.
    void SetSharedMesh(int32_t meshID);
    int32_t GetSharedMeshID() const { return m_MeshID; }
    Mesh* GetCachedMesh() const { return m_CachedMesh; }
    // The additional streams' mesh, resolved; none when it does not resolve.
    Mesh* GetAdditionalVertexStreams() const;
    void SetAdditionalVertexStreams(int32_t meshID) { m_AdditionalVertexStreams.SetInstanceID(meshID); }

    // Resolves the stored mesh ID. The same mesh changes nothing; leaving a mesh clears the sub-mesh table;
    // a change marks the transform information dirty and moves the renderer into the new mesh's user list.
    void UpdateCachedMesh();
    // The mesh is being destroyed: the renderer keeps the ID and forgets the mesh.
    void ForgetDeletedMesh() { m_CachedMesh = nullptr; }

private:
    MeshObjectUser m_MeshNode;
    Mesh* m_CachedMesh = nullptr;
    int32_t m_MeshID = 0;
    PPtr<Mesh> m_AdditionalVertexStreams;
};

// Registers class 23 (the renderer base first when missing) with its mesh message handlers.
void RegisterMeshRendererClass();
