#include "Runtime/rendering/renderer/BaseRenderer.h"

BaseRenderer::BaseRenderer(RendererType type) : m_RendererType(type)
{
    m_TransformInfo.worldMatrix.SetIdentity();
}

AABB BaseRenderer::GetWorldAABB()
{
    if (m_TransformDirty || m_BoundsDirty)
    {
        GetTransformInfo();
        ClearDirtyFlags();
    }
    return m_TransformInfo.worldAABB;
}

void BaseRenderer::ClearDirtyFlags()
{
    m_TransformDirty = false;
    m_BoundsDirty = false;
}

uint32_t BaseRenderer::ComputeSortingKey(int16_t layerValue, int16_t order)
{
    const uint32_t layerBits = (static_cast<uint32_t>(static_cast<uint16_t>(layerValue)) << 16) ^ 0x80000000u;
    return layerBits | static_cast<uint32_t>(order + 32768);
}
