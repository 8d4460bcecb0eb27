#pragma once
#include "Runtime/rendering/renderer/BaseRenderer.h"

// A drawable with fixed bounds at the identity and one material slot, for culling without the object model:
// its layer and lightmap index are the caller's.
class FixedBoundsRenderer final : public BaseRenderer
{
public:
    FixedBoundsRenderer(const AABB& bounds, int32_t layer) : BaseRenderer(kRendererMesh), layer(layer)
    {
        m_TransformInfo.localAABB = bounds;
        m_TransformInfo.worldAABB = bounds;
        ClearDirtyFlags();
    }

    void Render(int32_t, const VertexInputMap&) override {}
    int32_t GetLayer() const override { return layer; }
    int32_t GetMaterialCount() const override { return 1; }
    int32_t GetMaterialID(int32_t) const override { return 0; }
    const TransformInfo& GetTransformInfo() override { return m_TransformInfo; }

    // Moves the world bounds and marks the transform dirty, as a renderer moved since the scene copied its
    // bounds.
    void MoveTo(const Vector3f& center)
    {
        m_TransformInfo.worldAABB.m_Center = center;
        m_TransformDirty = true;
    }

    int32_t layer;
};
