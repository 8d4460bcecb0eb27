/*
 * Computes the world and local bounds of a skinned renderer. UpdateTransformInfo takes position,
 * rotation and scale type from the root bone, builds the world matrix and calls
 * UpdateSkinnedBounds, which either boxes the posed bones afresh or places the cached root-space
 * box m_AABB. Where bones are needed, CalculateBoneWorldMatrices supplies the matrices and
 * CalculateBoundsFromBones joins the per-bone boxes. m_DirtyAABB says that the cached box has yet
 * to be computed.
 */
#include "Runtime/foundation/math/AABBTransforms.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/renderers/SkinnedMeshRenderer.h"
#include "Runtime/objects/transform/Transform.h"

#include <vector>

namespace
{
constexpr float kTransformTypeTolerance = 1e-5f;
constexpr uint32_t kSkinnedOddNegativeScaleBit = static_cast<uint32_t>(TransformType::OddNegativeScale);
constexpr uint32_t kSkinnedNonUniformScaleBit = static_cast<uint32_t>(TransformType::NonUniformScale);

AABB ToCenterExtent(const MinMaxAABB& box)
{
    return AABB((box.m_Max + box.m_Min) * 0.5f, (box.m_Max - box.m_Min) * 0.5f);
}

bool IsEmptyBox(const MinMaxAABB& box)
{
    // Infinite values in one whole corner mark a box that nothing was added to; either corner in
    // that state is enough.
    const float infinity = std::numeric_limits<float>::infinity();
    return (box.m_Min.x == infinity && box.m_Min.y == infinity && box.m_Min.z == infinity) ||
           (box.m_Max.x == -infinity && box.m_Max.y == -infinity && box.m_Max.z == -infinity);
}
} // namespace

bool SkinnedMeshRenderer::CalculateBoundsFromBones(const Matrix4x4f* matrices, int32_t count,
                                                   MinMaxAABB& bounds)
{
    if (m_CachedMesh == nullptr)
        return false;
    const int32_t maxBone = m_CachedMesh->CalculateMaxBoneIndex();
    // Each bone index the mesh uses must have a matrix: with count 20 a highest index of 19 passes
    // and 20 fails. Among negative results only -2 is refused.
    if (maxBone < 0 ? maxBone == -2 : maxBone >= count)
        return false;
    const dynamic_array<MinMaxAABB>& boxes = m_CachedMesh->GetCachedBonesAABB();
    if (boxes.size() < static_cast<size_t>(count))
        return false;
    MinMaxAABB result;
    for (int32_t bone = 0; bone < count; ++bone)
    {
        const MinMaxAABB& box = boxes[static_cast<size_t>(bone)];
        // Infinity times a zero matrix element is NaN, which could spoil the union with the other
        // bones' boxes.
        if (IsEmptyBox(box))
            continue;
        MinMaxAABB placed;
        TransformMinMaxAABB(box, matrices[bone], placed);
        result.Encapsulate(placed.m_Min);
        result.Encapsulate(placed.m_Max);
    }
    bounds = result;
    return true;
}

const TransformInfo& SkinnedMeshRenderer::UpdateTransformInfo()
{
    Transform* root = GetActualRootBone();
    if (root == nullptr)
        return m_TransformInfo;
    Vector3f position;
    Quaternionf rotation;
    const uint32_t rootType = static_cast<uint32_t>(root->GetPositionRotationAndType(position, rotation));
    // No mesh counts as skinned, so a false value guarantees a mesh; UpdateSkinnedBounds relies on
    // that when it reads the mesh's box.
    const bool skinned = m_CachedMesh == nullptr || !m_CachedMesh->GetSharedMeshData().m_Skin.empty();
    Matrix4x4f& world = m_TransformInfo.worldMatrix;
    uint32_t type = 0;
    // For a skinned mesh or a cloth the matrix leaves out the root's scale and keeps only its
    // mirroring, as a type bit; a root of type 0 has no scale to lose. An unskinned mesh under a
    // scaled root gets the full matrix and a type worked out from it.
    if (skinned || rootType == 0 || m_Cloth != nullptr)
    {
        world.SetTranslationRotation(position, rotation);
        type = rootType & kSkinnedOddNegativeScaleBit;
    }
    else
    {
        root->GetLocalToWorldMatrix(world);
        type = static_cast<uint32_t>(ComputeTransformType(world, kTransformTypeTolerance)) |
               (rootType & kSkinnedOddNegativeScaleBit);
    }
    // Any value but one bone per vertex sets the non-uniform bit, whatever the root's own scale: 4
    // bones under an unscaled root still give it.
    if (GetBonesPerVertex() != 1)
        type |= kSkinnedNonUniformScaleBit;
    m_TransformInfo.transformType = static_cast<int32_t>(type);
    UpdateSkinnedBounds(skinned, position, rotation);
    return m_TransformInfo;
}

// Needs a root bone; UpdateTransformInfo has already returned when there is none, so the pointer
// is used here without a test.
void SkinnedMeshRenderer::UpdateSkinnedBounds(bool skinned, const Vector3f& position,
                                              const Quaternionf& rotation)
{
    Transform* root = GetActualRootBone();
    const int32_t boneCount =
        m_CachedMesh != nullptr ? static_cast<int32_t>(m_CachedMesh->GetBindposes().size()) : 0;
    std::vector<Matrix4x4f> matrices(static_cast<size_t>(boneCount));
    MinMaxAABB box;
    // Bounds that follow the pose are computed again on each call and are not stored in m_AABB.
    // When the matrices or boxes cannot be had, the cached box below is used instead.
    if (m_UpdateWhenOffscreen && skinned && CalculateBoneWorldMatrices(matrices.data(), boneCount) &&
        CalculateBoundsFromBones(matrices.data(), boneCount, box))
    {
        m_TransformInfo.worldAABB = ToCenterExtent(box);
        InverseTransformAABBByPositionRotation(m_TransformInfo.worldAABB, position, rotation,
                                               m_TransformInfo.localAABB);
        return;
    }

    if (m_DirtyAABB)
    {
        if (!skinned)
        {
            m_AABB = m_CachedMesh->GetLocalAABB();
            m_DirtyAABB = false;
        }
        else if (CalculateBoneWorldMatrices(matrices.data(), boneCount))
        {
            const Matrix4x4f rootWorldToLocal = root->GetWorldToLocalMatrix();
            for (Matrix4x4f& matrix : matrices)
            {
                // The product is written over its own right operand, so that operand is copied
                // first.
                const Matrix4x4f bone = matrix;
                MultiplyMatrices4x4(&rootWorldToLocal, &bone, &matrix);
            }
            // Success alone clears m_DirtyAABB. After a failure the zero box is provisional and
            // the next call that gets here tries again.
            if (CalculateBoundsFromBones(matrices.data(), boneCount, box))
            {
                m_AABB = ToCenterExtent(box);
                m_DirtyAABB = false;
            }
            else
                m_AABB = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
        }
        else
            m_AABB = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
    }

    Matrix4x4f full;
    if (static_cast<uint32_t>(root->GetLocalToWorldMatrix(full)) == 0)
    {
        m_TransformInfo.localAABB = m_AABB;
        TransformAABBByPositionRotation(m_AABB, position, rotation, m_TransformInfo.worldAABB);
        return;
    }
    TransformAABB(m_AABB, full, m_TransformInfo.worldAABB);
    // Inverse position and rotation times the full matrix leaves the scale. An unrotated root at
    // (10,0,0) scaled by 2 turns a box of centre (1,0,0) and extent (1,1,1) into world centre
    // (12,0,0) and local centre (2,0,0), both with extent (2,2,2).
    Matrix4x4f inversePositionRotation;
    inversePositionRotation.SetInverseTranslationRotation(position, rotation);
    Matrix4x4f scaleOnly;
    MultiplyMatrices4x4(&inversePositionRotation, &full, &scaleOnly);
    TransformAABB(m_AABB, scaleOnly, m_TransformInfo.localAABB);
}
