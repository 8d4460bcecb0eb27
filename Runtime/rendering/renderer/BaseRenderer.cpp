/*
 * Keeps the placement, property overrides and sort key of a drawable. Callers read placement
 * through GetCleanTransformInfo, which runs the derived class's virtual update while a dirty flag
 * is set. Property blocks are made and freed through a service slot, so this code never constructs
 * one itself.
 */
#include "Runtime/rendering/renderer/BaseRenderer.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/rendering/services/PropertyBlockServices.h"

BaseRenderer::BaseRenderer(RendererType type) : m_RendererType(type)
{
    m_TransformInfo.worldMatrix.SetIdentity();
}

BaseRenderer::~BaseRenderer()
{
    ClearPropertyBlock();
}

MaterialPropertyBlock* BaseRenderer::GetOrCreatePropertyBlock(MemoryLabel label)
{
    if (m_CustomProperties == nullptr)
        if (PropertyBlockServices* materials = ServiceSlot<PropertyBlockServices>::Get())
            m_CustomProperties = materials->CreatePropertyBlock(label);
    return m_CustomProperties;
}

void BaseRenderer::ClearPropertyBlock()
{
    if (m_CustomProperties == nullptr)
        return;
    if (PropertyBlockServices* materials = ServiceSlot<PropertyBlockServices>::Get())
        materials->DestroyPropertyBlock(m_CustomProperties);
    m_CustomProperties = nullptr;
}

void BaseRenderer::RenderMultiple(const BatchedDrawList& batch, const VertexInputMap& channels)
{
    GfxDevice& device = GetGfxDevice();
    for (int32_t index = 0; index < batch.count; ++index)
    {
        const BatchedDraw& item = batch.items[index];
        // The matrix and transform type are device state that Render takes no argument for, so
        // they must be set before each draw.
        device.SetWorldMatrixAndType(item.worldMatrix, item.transformType);
        item.renderer->Render(item.subsetIndex, channels);
    }
}

const TransformInfo& BaseRenderer::GetCleanTransformInfo()
{
    if (m_TransformDirty || m_BoundsDirty)
    {
        // The flags are cleared after the update because an override may read them to decide what
        // to recompute.
        GetTransformInfo();
        ClearDirtyFlags();
    }
    return m_TransformInfo;
}

void BaseRenderer::ClearDirtyFlags()
{
    m_TransformDirty = false;
    m_BoundsDirty = false;
}

uint32_t BaseRenderer::ComputeSortingKey(int16_t layerValue, int16_t order)
{
    // Flipping the top bit makes signed layers compare correctly as unsigned: layer -1, order 0
    // gives 0x7FFF8000, just below 0x80008000 for layer 0.
    const uint32_t layerBits = (static_cast<uint32_t>(static_cast<uint16_t>(layerValue)) << 16) ^ 0x80000000u;
    return layerBits | static_cast<uint32_t>(order + 32768);
}
