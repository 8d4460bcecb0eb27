// The cached local-to-world matrix and the uncached inverse matrices.
//
// A transform's cached matrix is valid until a notification or an invalidation reaches it; a query computes
// the matrices of the transform and of its uncached ancestors top-down from the nearest cached ancestor, over
// a fixed chain of 31 entries without heap use. A deeper chain takes the ancestor above the chain as its base
// and computes that one by an uncached walk.
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/objects/transform/TransformMath.h"

namespace
{
constexpr int kMatrixChainLength = 31;

// Bit 4 when an odd number of the node and its ancestors mirror.
uint8_t MirrorParityOfChain(const TransformNode* node)
{
    uint8_t parity = 0;
    for (; node != nullptr; node = node->parent)
        parity ^= node->scaleKind & 4;
    return parity;
}

void GetLocalMatrix(const TransformNode& node, Matrix4x4f& matrix)
{
    if (node.scaleKind != 0)
        matrix.SetTranslationRotationScale(node.localPosition, node.localRotation, node.localScale);
    else
        matrix.SetTranslationRotation(node.localPosition, node.localRotation);
}

// Computes and caches the node's world matrix by walking up to the first cached ancestor, without caching the
// nodes in between.
void CacheWorldMatrixFromAncestors(TransformNode& node)
{
    if (node.cacheValid)
        return;
    Matrix4x4f world;
    GetLocalMatrix(node, world);
    uint8_t bits = node.scaleKind;
    for (const TransformNode* ancestor = node.parent; ancestor != nullptr; ancestor = ancestor->parent)
    {
        if (ancestor->cacheValid)
        {
            MultiplyMatrices4x4(&CachedWorldMatrix(*ancestor), &world, &world);
            bits |= ancestor->cachedTransformType;
            break;
        }
        Matrix4x4f local;
        GetLocalMatrix(*ancestor, local);
        MultiplyMatrices4x4(&local, &world, &world);
        bits |= ancestor->scaleKind;
    }
    CachedWorldMatrix(node) = world;
    node.cachedTransformType = NormalizeTransformTypeBits(bits, (bits & 4) ? MirrorParityOfChain(&node) : 0);
    node.cacheValid = true;
}

// Computes the world matrices of the node and of its uncached ancestors, top-down from the nearest cached
// one.
void CacheWorldMatrix(TransformNode* node)
{
    TransformNode* chain[kMatrixChainLength];
    int count = 0;
    chain[count++] = node;
    TransformNode* base = nullptr;
    for (TransformNode* ancestor = node->parent; ancestor != nullptr; ancestor = ancestor->parent)
    {
        if (ancestor->cacheValid)
        {
            base = ancestor;
            break;
        }
        if (count == kMatrixChainLength)
        {
            CacheWorldMatrixFromAncestors(*ancestor);
            base = ancestor;
            break;
        }
        chain[count++] = ancestor;
    }

    uint8_t bits = base != nullptr ? base->cachedTransformType : 0;
    bool parityKnown = false;
    uint8_t mirrorParity = 0;
    for (int i = count - 1; i >= 0; --i)
    {
        TransformNode& entry = *chain[i];
        Matrix4x4f local;
        GetLocalMatrix(entry, local);
        if (base != nullptr)
        {
            MultiplyMatrices4x4(&CachedWorldMatrix(*base), &local, &CachedWorldMatrix(entry));
            bits |= entry.scaleKind | base->cachedTransformType;
        }
        else
        {
            CachedWorldMatrix(entry) = local;
            bits |= entry.scaleKind;
        }
        // Once bit 4 is in the running bits it stays, so the parity is kept up entry by entry from then on.
        if (bits & 4)
        {
            if (parityKnown)
                mirrorParity ^= entry.scaleKind & 4;
            else
            {
                mirrorParity = MirrorParityOfChain(&entry);
                parityKnown = true;
            }
        }
        entry.cachedTransformType = NormalizeTransformTypeBits(bits, mirrorParity);
        entry.cacheValid = true;
        base = &entry;
    }
}
} // namespace

TransformType Transform::GetLocalToWorldMatrix(Matrix4x4f& matrix)
{
    if (!m_Node->cacheValid)
    {
        CacheWorldMatrix(m_Node);
        MarkSubtreeForNotification();
    }
    matrix = CachedWorldMatrix(*m_Node);
    return static_cast<TransformType>(m_Node->cachedTransformType);
}

Matrix4x4f Transform::GetLocalToWorldMatrix()
{
    Matrix4x4f matrix;
    GetLocalToWorldMatrix(matrix);
    return matrix;
}

Matrix4x4f Transform::GetWorldToLocalMatrix() const
{
    Matrix4x4f matrix;
    matrix.SetInverseTranslationRotation(m_Node->localPosition, m_Node->localRotation);
    if (m_Node->scaleKind != 0)
    {
        Matrix4x4f inverseScale;
        inverseScale.SetScale(InverseScale(m_Node->localScale));
        MultiplyMatrices4x4(&inverseScale, &matrix, &matrix);
    }
    if (const Transform* parent = GetParent())
    {
        Matrix4x4f parentMatrix = parent->GetWorldToLocalMatrix();
        MultiplyMatrices4x4(&matrix, &parentMatrix, &matrix);
    }
    return matrix;
}

Matrix4x4f Transform::GetWorldMatrixNoScale() const
{
    Vector3f position;
    Quaternionf rotation;
    GetPositionAndRotation(position, rotation);
    Matrix4x4f matrix;
    matrix.SetTranslationRotation(position, rotation);
    return matrix;
}

Matrix4x4f Transform::GetWorldToLocalMatrixNoScale() const
{
    Vector3f position;
    Quaternionf rotation;
    GetPositionAndRotation(position, rotation);
    Matrix4x4f matrix;
    matrix.SetInverseTranslationRotation(position, rotation);
    return matrix;
}

TransformType Transform::GetWorldScaleMatrix(Matrix4x4f& matrix)
{
    Matrix4x4f world;
    TransformType type = GetLocalToWorldMatrix(world);
    if ((static_cast<uint32_t>(type) & 3) == 0)
    {
        matrix.SetIdentity();
        return type;
    }
    world[12] = 0.0f;
    world[13] = 0.0f;
    world[14] = 0.0f;
    // The inverse world rotation alone: with the inverse world translation as well, the scale matrix would
    // carry a translation that cancels the world position when it is composed with the unscaled world matrix.
    Matrix4x4f inverseRotation;
    inverseRotation.SetInverseTranslationRotation(Vector3f(0.0f, 0.0f, 0.0f), GetRotation());
    MultiplyMatrices4x4(&inverseRotation, &world, &matrix);
    return type;
}
