#pragma once
struct DeferredFrame;
struct RenderLoopShaders;
struct RenderQueueEntry;

// What both deferred loops set before their geometry pass: the frame's dynamic range (the camera's
// CalculateUsingHDR), the shadow fade ("oxlen_ShadowFadeCenterAndType", "oxlen_LightmapFade" at strength 1,
// kept in the frame), "oxlen_Ambient" (the render settings' ambient colour, linear in linear colour space),
// the camera's target texture created, the light-layer stencil table, and the passes' own stencil states
// switched off.
void PrepareDeferredFrame(DeferredFrame& frame, const RenderLoopShaders& shaders);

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
