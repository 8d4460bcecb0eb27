#pragma once
#include "Runtime/rendering/renderer/BaseRenderer.h"

#include <cstdint>

class Camera;
class IntermediateRendererList;
class Mesh;

// A drawable made for one frame by a draw request (a mesh drawn from script, a UI canvas batch): not a
// component, never stored. It is always visible to culling, its transform info is computed once at creation,
// and it lives in an intermediate renderer list until the list is cleared. Concrete kinds come from
// fixed-size block pools and give their block back when deleted.
class IntermediateRenderer : public BaseRenderer
{
public:
    IntermediateRenderer();
    ~IntermediateRenderer() override;

    // Stores the material, the layer (0 unless 0..31) and the shadow settings; the matrix, its transform type
    // and the bounds; then marks itself visible with both dirty flags cleared.
    void Initialize(const Matrix4x4f& matrix, const AABB& localBounds, int32_t materialID, int32_t layer,
                    uint8_t castShadows, bool receiveShadows);

    int32_t GetLayer() const override { return m_Layer; }
    int32_t GetMaterialCount() const override { return 1; }
    int32_t GetMaterialID(int32_t) const override { return m_MaterialID; }
    const TransformInfo& GetTransformInfo() override { return m_TransformInfo; }

    uint32_t GetLayerMask() const { return 1u << m_Layer; }
    // The mesh it draws; none unless it draws one.
    virtual Mesh* GetMesh() const { return nullptr; }
    // The per-draw property overrides that a draw request fills, made on the first call; null without the
    // materials library.
    MaterialPropertyBlock* GetOrCreateProperties() { return GetOrCreatePropertyBlock(kMemRenderer); }
    // What it draws is being destroyed (a mesh renderer's mesh, a canvas batch's geometry): later draws do
    // nothing.
    virtual void OnMeshDeleted() = 0;

protected:
    // Where a submission goes: the camera's list, or the scene's global list without a camera (null when no
    // renderer scene exists).
    static IntermediateRendererList* GetSubmissionList(Camera* camera);

private:
    int32_t m_MaterialID = 0;
    int32_t m_Layer = 0;
};
