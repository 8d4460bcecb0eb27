#pragma once
#include "Runtime/meshes/mesh/MeshUsers.h"
#include "Runtime/rendering/renderer/IntermediateRenderer.h"

#include <cstdint>

class Camera;
class Mesh;

// One sub-mesh of a mesh drawn for one frame with one material at a matrix (a script's draw request). It is
// in its mesh's intermediate-user list while it has the mesh; once the mesh is destroyed it stays in its
// renderer list and draws nothing.
class MeshIntermediateRenderer final : public IntermediateRenderer, public MeshIntermediateUser
{
public:
    // Takes a block of the pool, initialises the renderer with the mesh's local bounds (zero bounds without a
    // mesh) and a sub-mesh index within the mesh's sub-meshes (0 otherwise), and adds it to the camera's
    // list, or to the global list without a camera; null when the pool or the list does not exist.
    static MeshIntermediateRenderer* Create(const Matrix4x4f& matrix, Mesh* mesh, int32_t materialID,
                                            int32_t layer, uint8_t castShadows, bool receiveShadows,
                                            int32_t subMeshIndex, Camera* camera);
    // The block goes back to the pool.
    static void operator delete(void* block);

    Mesh* GetMesh() const override { return m_Mesh; }
    int32_t GetSubsetIndex(int32_t) const override { return m_SubMeshIndex; }
    bool SupportsRenderMultiple() const override { return m_Mesh != nullptr; }
    // The list drawing of mesh nodes, static and dynamic batches included.
    void RenderMultiple(const BatchedDrawList& nodes, const VertexInputMap& channels) override;

    // Nothing once the mesh is gone; else the custom properties to the device, then the renderer's own
    // sub-mesh drawn (the slot passed in is not used).
    void Render(int32_t subsetIndex, const VertexInputMap& channels) override;
    // The mesh is being destroyed: later draws do nothing.
    void OnMeshDeleted() override { m_Mesh = nullptr; }
    // The bounds stay those of the submission.
    void OnMeshBoundsChanged() override {}

private:
    MeshIntermediateRenderer(Mesh* mesh, int32_t subMeshIndex);

    Mesh* m_Mesh;
    int32_t m_SubMeshIndex;
};

// The start-up pair of the pool "MeshIntermediateRenderer".
void CreateMeshIntermediateRendererPool();
void DestroyMeshIntermediateRendererPool();
