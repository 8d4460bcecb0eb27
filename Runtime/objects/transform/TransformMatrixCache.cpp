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

// Bit 4 when an odd number of the transform and its ancestors mirror.
uint8_t MirrorParityOfChain(const Transform* transform)
{
    uint8_t parity = 0;
    for (; transform != nullptr; transform = transform->GetParent())
        parity ^= transform->GetScaleKind() & 4;
    return parity;
}
} // namespace

void Transform::GetLocalMatrix(Matrix4x4f& matrix) const
{
    if (m_ScaleKind != 0)
        matrix.SetTranslationRotationScale(m_LocalPosition, m_LocalRotation, m_LocalScale);
    else
        matrix.SetTranslationRotation(m_LocalPosition, m_LocalRotation);
}

TransformType Transform::GetLocalToWorldMatrix(Matrix4x4f& matrix)
{
    if (!m_CacheValid)
    {
        Transform* chain[kMatrixChainLength];
        int count = 0;
        chain[count++] = this;
        Transform* base = nullptr;
        for (Transform* ancestor = m_Father; ancestor != nullptr; ancestor = ancestor->m_Father)
        {
            if (ancestor->m_CacheValid)
            {
                base = ancestor;
                break;
            }
            if (count == kMatrixChainLength)
            {
                ancestor->CacheWorldMatrixFromAncestors();
                base = ancestor;
                break;
            }
            chain[count++] = ancestor;
        }

        uint8_t bits = base != nullptr ? base->m_CachedTransformType : 0;
        bool parityKnown = false;
        uint8_t mirrorParity = 0;
        for (int i = count - 1; i >= 0; --i)
        {
            Transform& entry = *chain[i];
            Matrix4x4f local;
            entry.GetLocalMatrix(local);
            if (base != nullptr)
            {
                MultiplyMatrices4x4(&base->m_CachedWorldMatrix, &local, &entry.m_CachedWorldMatrix);
                bits |= entry.m_ScaleKind | base->m_CachedTransformType;
            }
            else
            {
                entry.m_CachedWorldMatrix = local;
                bits |= entry.m_ScaleKind;
            }
            // Once bit 4 is in the running bits it stays, so the parity is kept up entry by entry from then
            // on.
            if (bits & 4)
            {
                if (parityKnown)
                    mirrorParity ^= entry.m_ScaleKind & 4;
                else
                {
                    mirrorParity = MirrorParityOfChain(&entry);
                    parityKnown = true;
                }
            }
            entry.m_CachedTransformType = NormalizeTransformTypeBits(bits, mirrorParity);
            entry.m_CacheValid = true;
            base = &entry;
        }
        MarkSubtreeForNotification();
    }
    matrix = m_CachedWorldMatrix;
    return static_cast<TransformType>(m_CachedTransformType);
}

void Transform::CacheWorldMatrixFromAncestors()
{
    if (m_CacheValid)
        return;
    Matrix4x4f world;
    GetLocalMatrix(world);
    uint8_t bits = m_ScaleKind;
    for (Transform* ancestor = m_Father; ancestor != nullptr; ancestor = ancestor->m_Father)
    {
        if (ancestor->m_CacheValid)
        {
            MultiplyMatrices4x4(&ancestor->m_CachedWorldMatrix, &world, &world);
            bits |= ancestor->m_CachedTransformType;
            break;
        }
        Matrix4x4f local;
        ancestor->GetLocalMatrix(local);
        MultiplyMatrices4x4(&local, &world, &world);
        bits |= ancestor->m_ScaleKind;
    }
    m_CachedWorldMatrix = world;
    m_CachedTransformType = NormalizeTransformTypeBits(bits, (bits & 4) ? MirrorParityOfChain(this) : 0);
    m_CacheValid = true;
    MarkSubtreeForNotification();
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
    matrix.SetInverseTranslationRotation(m_LocalPosition, m_LocalRotation);
    if (m_ScaleKind != 0)
    {
        Matrix4x4f inverseScale;
        inverseScale.SetScale(InverseScale(m_LocalScale));
        MultiplyMatrices4x4(&inverseScale, &matrix, &matrix);
    }
    if (m_Father != nullptr)
    {
        Matrix4x4f parentMatrix = m_Father->GetWorldToLocalMatrix();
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
