/*
 * Answers bounds queries for a game object by finding its renderer and reading the boxes that
 * renderer keeps. The world query copies the renderer's box, while the local query converts its
 * local box into the game object's space.
 */
#include "Runtime/rendering/renderer/RendererBounds.h"

#include "Runtime/foundation/math/AABBTransforms.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/rendering/renderer/Renderer.h"

namespace
{
bool HasExtent(const AABB& box)
{
    // One axis is enough, so a flat box with extents 2, 0 and 3 counts.
    return box.m_Extent.x != 0.0f || box.m_Extent.y != 0.0f || box.m_Extent.z != 0.0f;
}

Renderer* FindRenderer(GameObject& gameObject)
{
    return static_cast<Renderer*>(gameObject.FindComponentDerived(Renderer::kClassID));
}
} // namespace

bool GetRendererWorldBounds(GameObject& gameObject, AABB& out)
{
    Renderer* renderer = FindRenderer(gameObject);
    if (renderer == nullptr)
    {
        out = AABB();
        return false;
    }
    out = renderer->GetWorldAABB();
    return HasExtent(out);
}

AABB GetRendererWorldBounds(GameObject& gameObject)
{
    AABB box;
    GetRendererWorldBounds(gameObject, box);
    return box;
}

bool GetRendererLocalBounds(GameObject& gameObject, AABB& out)
{
    out = AABB();
    Renderer* renderer = FindRenderer(gameObject);
    Transform* transform = gameObject.GetTransformComponent();
    if (renderer == nullptr || transform == nullptr)
        return false;
    const TransformInfo& info = renderer->GetTransformInfo();
    renderer->ClearDirtyFlags();
    if (!HasExtent(info.localAABB))
        return false;
    const Matrix4x4f worldToObject = transform->GetWorldToLocalMatrix();
    Matrix4x4f rendererToObject;
    // Goes from the renderer's space to the world and then into the object's. The two spaces can
    // differ, because a statically batched renderer takes its matrix from the batch root.
    MultiplyMatrices4x4(&worldToObject, &info.worldMatrix, &rendererToObject);
    TransformAABB(info.localAABB, rendererToObject, out);
    return true;
}
