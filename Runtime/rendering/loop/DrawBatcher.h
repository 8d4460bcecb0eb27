#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/rendering/loop/PerDrawProperties.h"
#include "Runtime/rendering/renderer/BaseRenderer.h"
#include "Runtime/rendering/services/ShaderPassServices.h"

#include <cstdint>

class GfxDevice;

// Collects consecutive draws of one pass and one renderer type and submits them in one RenderMultiple call,
// so that the renderer can batch them; a draw that cannot be batched is drawn at once. The per-draw values
// collected in its properties are sent to the device before every draw.
class DrawBatcher
{
public:
    // Bound to the current device, dynamic batching allowed, room for 128 draws.
    DrawBatcher();

    // Draws the renderer's subset with the pass set up, or holds it back with the draws of the same pass and
    // renderer type.
    void Add(BaseRenderer& renderer, const TransformInfo& transformInfo, int32_t subsetIndex,
             const ShaderPassServices::PassSetup& pass);
    // Submits the draws held back: one through Render, several through the first renderer's RenderMultiple.
    void Flush();
    // Draws at once, leaving the draws held back alone.
    void RenderSingle(BaseRenderer& renderer, const TransformInfo& transformInfo, int32_t subsetIndex,
                      const VertexInputMap& channels);

    bool HasPendingDraws() const { return !m_Items.empty(); }
    // Whether RenderMultiple may batch dynamically (with the build settings' "enableDynamicBatching").
    void SetDynamicBatching(bool enabled) { m_DynamicBatching = enabled; }
    PerDrawProperties& GetProperties() { return m_Properties; }

private:
    PerDrawProperties m_Properties;
    GfxDevice& m_Device;
    dynamic_array<BatchedDraw> m_Items;
    const VertexInputMap* m_Channels = nullptr;
    int32_t m_RendererType = -1;
    bool m_DynamicBatching = true;
};

// The device's quantized LOD fade takes |fade|; the keyword "LOD_FADE_CROSSFADE" is set for a positive fade,
// "LOD_FADE_PERCENTAGE" for a negative one, neither for 0.
void ApplyLODFade(GfxDevice& device, float fade);
// The w of "oxlen_WorldTransformParams": -1 for a mirrored (odd negative scale) transform, else 1.
void SetWorldTransformSign(GfxDevice& device, bool negative);
