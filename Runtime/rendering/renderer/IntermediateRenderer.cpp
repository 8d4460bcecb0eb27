/*
 * Sets up one-frame drawables and picks the list they are submitted to. Initialize computes the
 * whole transform info once; after it GetCleanTransformInfo returns the stored values, as nothing
 * here sets the dirty flags again.
 */
#include "Runtime/rendering/renderer/IntermediateRenderer.h"

#include "Runtime/foundation/math/AABBTransforms.h"
#include "Runtime/foundation/math/TransformType.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/scene/SceneRendererList.h"

namespace
{
// The scale tolerance of an intermediate renderer's transform type.
constexpr float kTransformTypeTolerance = 0.00001f;
constexpr int32_t kLayerCount = 32;
} // namespace

IntermediateRenderer::IntermediateRenderer() : BaseRenderer(kRendererIntermediate) {}

IntermediateRenderer::~IntermediateRenderer()
{
    m_IsVisibleInScene = false;
}

void IntermediateRenderer::Initialize(const Matrix4x4f& matrix, const AABB& localBounds, int32_t materialID,
                                      int32_t layer, uint8_t castShadows, bool receiveShadows)
{
    m_MaterialID = materialID;
    // GetLayerMask shifts 1 by this value, so it has to stay within 0..31; a layer of 32 or -1
    // becomes 0.
    m_Layer = layer >= 0 && layer < kLayerCount ? layer : 0;
    m_CastShadows = castShadows;
    m_ReceiveShadows = receiveShadows;
    m_TransformInfo.worldMatrix = matrix;
    m_TransformInfo.transformType =
        static_cast<int32_t>(ComputeTransformType(matrix, kTransformTypeTolerance));
    m_TransformInfo.localAABB = localBounds;
    // The world box is derived from the local one and the matrix, so all three must change
    // together.
    TransformAABB(localBounds, matrix, m_TransformInfo.worldAABB);
    RendererBecameVisible();
    // Both flags start out true in BaseRenderer.
    ClearDirtyFlags();
}

IntermediateRendererList* IntermediateRenderer::GetSubmissionList(Camera* camera)
{
    if (camera != nullptr)
        return &camera->GetIntermediateRenderers();
    SceneRendererList* scene = GetSceneRendererList();
    return scene != nullptr ? &scene->GetIntermediateRenderers() : nullptr;
}
