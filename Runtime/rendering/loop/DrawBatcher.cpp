/*
 * Gathers compatible draws and submits them together, and sets the LOD fade and transform sign
 * that draws depend on. Add holds a draw back while pass channels and renderer type stay the same,
 * and flushes the held ones when either changes or a draw cannot be batched. Callers must call
 * Flush before changing device state that held draws rely on, and once more at the end, because
 * destroying the batcher does not submit anything.
 */
#include "Runtime/rendering/loop/DrawBatcher.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/player/settings/BuildSettings.h"
#include "Runtime/rendering/loop/BuiltinKeywords.h"
#include "Runtime/rendering/loop/BuiltinValueIndices.h"
#include "Runtime/rendering/services/GlobalShaderStateServices.h"

#include <cmath>

namespace
{
constexpr size_t kReservedDraws = 128;

bool IsDynamicBatchingEnabledInBuild()
{
    const BuildSettings* settings = FindBuildSettings();
    // Without build settings, dynamic batching is off.
    return settings != nullptr && settings->GetEnableDynamicBatching();
}
} // namespace

DrawBatcher::DrawBatcher() : m_Device(GetGfxDevice()), m_Items(kMemRenderer)
{
    m_Items.reserve(kReservedDraws);
}

void DrawBatcher::Add(BaseRenderer& renderer, const TransformInfo& transformInfo, int32_t subsetIndex,
                      const ShaderPassServices::PassSetup& pass)
{
    m_Properties.Send(m_Device);
    const bool batchable = renderer.SupportsRenderMultiple() && pass.batchable;
    // A draw that cannot be batched also flushes first, so it does not overtake the draws held
    // before it.
    if (pass.channels != m_Channels || renderer.GetRendererType() != m_RendererType || !batchable)
    {
        Flush();
        m_Channels = pass.channels;
        m_RendererType = renderer.GetRendererType();
    }
    if (batchable)
    {
        // The matrix and transform type are stored with the draw, but the renderer only as a
        // pointer, so it must live until the flush.
        m_Items.push_back(BatchedDraw{transformInfo.worldMatrix, &renderer, subsetIndex,
                                      static_cast<uint32_t>(transformInfo.transformType)});
        return;
    }
    m_Device.SetWorldMatrixAndType(transformInfo.worldMatrix,
                                   static_cast<uint32_t>(transformInfo.transformType));
    renderer.Render(subsetIndex, *pass.channels);
}

void DrawBatcher::Flush()
{
    // Also covers a flush before the first Add, when m_Channels is still null.
    if (m_Items.empty())
        return;
    if (m_Items.size() == 1)
    {
        const BatchedDraw& item = m_Items[0];
        m_Device.SetWorldMatrixAndType(item.worldMatrix, item.transformType);
        item.renderer->Render(item.subsetIndex, *m_Channels);
    }
    else
    {
        const BatchedDrawList batch{m_Items.data(), static_cast<int32_t>(m_Items.size()),
                                    m_DynamicBatching && IsDynamicBatchingEnabledInBuild()};
        // The first renderer can submit the whole list because Add lets only one renderer type in
        // at a time; each item carries its own matrix.
        m_Items[0].renderer->RenderMultiple(batch, *m_Channels);
    }
    m_Items.resize(0);
}

void DrawBatcher::RenderSingle(BaseRenderer& renderer, const TransformInfo& transformInfo,
                               int32_t subsetIndex, const VertexInputMap& channels)
{
    m_Properties.Send(m_Device);
    m_Device.SetWorldMatrixAndType(transformInfo.worldMatrix,
                                   static_cast<uint32_t>(transformInfo.transformType));
    renderer.Render(subsetIndex, channels);
}

void ApplyLODFade(GfxDevice& device, float fade)
{
    // The device gets the magnitude and the keywords carry the sign: -0.25 sends 0.25 with the
    // percentage keyword on and the cross-fade keyword off. The magnitude is set even when there
    // is no keyword service.
    device.SetQuantizedFade(std::fabs(fade));
    GlobalShaderStateServices* shaders = ServiceSlot<GlobalShaderStateServices>::Get();
    if (shaders == nullptr)
        return;
    shaders->SetGlobalKeyword(kKeywordLODFadePercentage, fade < 0.0f);
    shaders->SetGlobalKeyword(kKeywordLODFadeCrossfade, fade > 0.0f);
}

void SetWorldTransformSign(GfxDevice& device, bool negative)
{
    device.builtinValues.vectors[kBuiltinVectorWorldTransformParams].w = negative ? -1.0f : 1.0f;
}
