#pragma once
#include "Runtime/foundation/math/Vector4.h"

#include <cstdint>

class GfxDevice;
struct DeferredFrame;
struct RenderLoopContext;
struct RenderLoopShaders;
struct RenderQueueEntry;

// The shadow fade of the frame: "oxlen_ShadowFadeCenterAndType" and "oxlen_LightmapFade" (strength 1) on the
// device; answers the four fade parameters.
Vector4f SetDeferredShadowFade(RenderLoopContext& context, GfxDevice& device);
// "oxlen_Ambient": the render settings' ambient colour, converted from gamma to linear in linear colour
// space.
void SetDeferredAmbient(GfxDevice& device);

// The pass of the deferred loops that draws every object's geometry: the legacy loop's base pass
// ("PREPASSBASE", with the reflection probes of each object) or the deferred shading loop's G-buffer pass
// ("Deferred", with each object's lightmap scale-offset and light-probe harmonics). Each object gets the
// stencil reference of its lighting, shadow distance and layer; an object whose shader has no such pass is
// appended to the frame's fallback list (its bounds join the shadow receivers' when it receives shadows).
// Draws are batched while the pass and the reference stay the same.
class DeferredGeometryPass
{
public:
    DeferredGeometryPass(DeferredFrame& frame, const RenderLoopShaders& shaders, bool gbuffer);
    ~DeferredGeometryPass();
    DeferredGeometryPass(const DeferredGeometryPass&) = delete;
    DeferredGeometryPass& operator=(const DeferredGeometryPass&) = delete;

    void Draw(const RenderQueueEntry& entry);
    void Finish();

private:
    struct State;
    State* m_State;
};
