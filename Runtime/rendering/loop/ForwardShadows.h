#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/rendering/shadows/ScreenSpaceShadows.h"
#include "Runtime/rendering/shadows/ShadowMapSetup.h"

#include <cstdint>

class GfxDevice;
class GlobalShaderStateServices;
class ShadowMapJobHeader;
struct ActiveLight;
struct ForwardLightBlock;
struct GfxCaps;
struct QualitySetting;
struct RenderLoopContext;
struct RenderQueueEntry;

// One light that gets a shadow map in the forward loop's opaque phase: the union of its receivers' bounds,
// its map's set-up, and once drawn the texture its receivers sample (the depth texture, or a point light's
// cube map of distances) and the first cascade's world-to-shadow matrix.
struct ForwardShadowEntry
{
    const ActiveLight* light = nullptr;
    MinMaxAABB receivers;
    ShadowMapJobHeader* setup = nullptr;
    int32_t textureID = 0;
    bool cube = false;
    int32_t width = 0;
    int32_t height = 0;
    Matrix4x4f worldToShadow;
    // A directional light's cascades, which its receivers read, and the screen-space mask that replaced its
    // map where the device collects shadows (a temporary render texture, given back when the loop ends).
    ShadowReceiverCascades cascades;
    int32_t maskTextureID = 0;
};

// The forward loop's shadows for one phase: which objects receive them, the maps of the main shadowed light
// and of the other shadowed lights that reach receivers, drawn before the objects, and the receivers' values
// and keywords while an object's lit passes draw. Shadows are considered only in the opaque phase, when the
// device and the quality level allow them with a shadow distance, the camera's projection is not oblique and
// the culling made the camera's shadow cull data.
class ForwardShadows
{
public:
    ForwardShadows(RenderLoopContext& context, bool opaque, GlobalShaderStateServices& shaders);
    // Drops the loop's reference to every map set-up and gives the screen-space masks back.
    ~ForwardShadows();
    ForwardShadows(const ForwardShadows&) = delete;
    ForwardShadows& operator=(const ForwardShadows&) = delete;

    bool Enabled() const { return m_Enabled; }
    // Shadows are on, the renderer receives them and its bounds touch the view within the shadow distance.
    bool IsReceiver(const RenderQueueEntry& entry) const;
    // An object's lights that cast shadows on it: its main light becomes the main shadow light when none is
    // yet (another main light, and each shadowed additive light of a sub-shader whose additive passes take
    // shadows, join the other shadowed lights); its bounds join the light's receivers.
    void AddReceiver(const RenderQueueEntry& entry, const ForwardLightBlock& block,
                     const ActiveLight* const* lights, bool additiveShadows);
    // Plans each light's map with its receivers widened by 0.01 (a light whose map the camera's render
    // already drew takes it from the camera's cache); a light without one draws unshadowed.
    void Prepare();
    // Clears the shadow keywords, sets the fade sphere, draws every planned map (the keywords of its light
    // set around it) and sets the camera's target up again once any was drawn.
    void RenderMaps();
    // Whether any light has a map.
    bool HasShadowLight() const;
    // The receiver values and keywords of the base pass's main light, or of an additive light; false (nothing
    // set) when that light has no drawn map.
    bool SetupBaseReceiver(const ActiveLight* mainLight);
    bool SetupAdditiveReceiver(const ActiveLight& light);
    // "SHADOWS_OFF" alone.
    void ClearKeywords();

    const ForwardShadowEntry& MainShadow() const { return m_Main; }
    const dynamic_array<ForwardShadowEntry>& ExtraShadows() const { return m_Extra; }

private:
    static bool CastsShadows(const ActiveLight* light);
    void AddShadowReceiverBounds(const MinMaxAABB& bounds, const ActiveLight& light);
    void PrepareEntry(ForwardShadowEntry& entry);
    // ForwardShadowsCache.cpp: a light shadowed earlier in the camera's render takes the map the camera's
    // cache holds, and a newly drawn map joins the cache, which then owns it.
    bool TakeCachedMap(ForwardShadowEntry& entry);
    void CacheMap(ForwardShadowEntry& entry);
    void RenderEntry(ForwardShadowEntry& entry);
    void CollectIntoMask(ForwardShadowEntry& entry);
    void SetReceiverValues(const ForwardShadowEntry& entry);
    ForwardShadowEntry* Find(const ActiveLight* light);
    void SetupReceiver(const ForwardShadowEntry& entry, bool screenVariant);
    void ApplyKeywords(ShadowKeywordBits keywords);

    RenderLoopContext& m_Context;
    GlobalShaderStateServices& m_Shaders;
    GfxDevice& m_Device;
    const QualitySetting* m_Quality = nullptr;
    const GfxCaps& m_Caps;
    bool m_Enabled = false;
    ForwardShadowEntry m_Main;
    dynamic_array<ForwardShadowEntry> m_Extra = dynamic_array<ForwardShadowEntry>(kMemTempAlloc);
    float m_ShadowDistance = 0.0f;
    float m_ShadowRange = 0.0f;
    ShadowKeywordBits m_Keywords = 0;
};
