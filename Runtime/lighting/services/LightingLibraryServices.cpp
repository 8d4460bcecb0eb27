/*
 * Answers the renderer's lighting questions by passing each call on to the light list, the render
 * settings, the lightmap settings or the reflection probe manager. These are looked up anew on
 * each call and not kept, so they may come and go between calls. Where one is missing, a setup
 * call does nothing and a query gives a fallback such as 0, black or an empty view. Some queries
 * answer null instead, which the caller has to test for. Lights and flares named by instance ID
 * are resolved in the same way, on each call.
 */
#include "Runtime/lighting/services/LightingLibraryServices.h"

#include "Runtime/foundation/math/SphericalHarmonics.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/lighting/culling/PointSpotLightCulling.h"
#include "Runtime/lighting/flares/Flare.h"
#include "Runtime/lighting/gi/GIDebugDisplay.h"
#include "Runtime/lighting/lights/DirectionalActiveLights.h"
#include "Runtime/lighting/lights/ForwardLightSelection.h"
#include "Runtime/lighting/lights/Light.h"
#include "Runtime/lighting/lights/LightList.h"
#include "Runtime/lighting/probes/RendererProbeLighting.h"
#include "Runtime/lighting/reflection/ReflectionProbeBlending.h"
#include "Runtime/lighting/reflection/ReflectionProbes.h"
#include "Runtime/lighting/settings/LightmapSettings.h"
#include "Runtime/lighting/settings/RenderSettings.h"
#include "Runtime/lighting/shadervalues/LightPassSetup.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/rendering/culling/ActiveLights.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/culling/CullingParameters.h"
#include "Runtime/rendering/loop/ForwardLightBlock.h"
#include "Runtime/rendering/renderer/BaseRenderer.h"
#include "Runtime/textures/BuiltinTextures.h"
#include "Runtime/textures/Texture2D.h"

#include <algorithm>

namespace
{
// A light's "m_CookieSize" before it is set.
constexpr float kDefaultCookieSize = 10.0f;

class LightingLibraryServices final : public LightingLibraryInterfaces
{
public:
    size_t GetLightCount() override
    {
        const LightList* lights = GetLightList();
        return lights != nullptr ? lights->Count() : 0;
    }
    void CollectDirectionalLights(const SceneCullingParameters& parameters,
                                  dynamic_array<ActiveLight>& lights) override
    {
        // A directional light has no place in space to test, so the culling mask is all that is
        // passed on; point and spot lights get the full parameters.
        CollectDirectionalActiveLights(parameters.cullingMask, lights);
    }
    void AddSpotAndPointLights(const SceneCullingParameters& parameters, ActiveLights& lights) override
    {
        AddPointSpotActiveLights(parameters, lights);
    }
    bool HasProbeTetrahedra() override
    {
        // The leading :: matters: without it the name would find this class's own
        // GetLightmapSettings, which answers a view and not the settings pointer.
        const LightmapSettings* settings = ::GetLightmapSettings();
        return settings != nullptr && settings->HasLightProbeTetrahedra();
    }
    bool HasProbePositions() override
    {
        const LightmapSettings* settings = ::GetLightmapSettings();
        return settings != nullptr && settings->HasLightProbePositions();
    }
    bool IsRendererLitByProbes(const BaseRenderer& renderer, bool blendingAvailable,
                               bool probesAvailable) override
    {
        // Without the leading :: this would call itself without end.
        return ::IsRendererLitByProbes(renderer, blendingAvailable, probesAvailable);
    }
    const LightmapSettingsView& GetLightmapSettings() override
    {
        LightmapSettings* settings = ::GetLightmapSettings();
        // Callers always get a view they can read, so they need no null test.
        return settings != nullptr ? settings->GetView() : m_NoLightmaps;
    }
    void SetupObjectLightsForward(const ObjectLightEntry* lights, size_t count,
                                  const ActiveLights& activeLights, const VisibleNode& node,
                                  const ForwardLightConfig& config, ForwardLightBlock& block,
                                  dynamic_array<const ActiveLight*>& lightList) override
    {
        // A node without a renderer is treated as being on layer 0.
        const uint32_t layer =
            node.renderer != nullptr ? static_cast<uint32_t>(node.renderer->GetLayer()) : 0u;
        // The bounds come from the node and not from the renderer, so the lights can be chosen
        // even when the renderer is null.
        SelectForwardLights(lights, count, activeLights, node.renderer, node.transformInfo.worldAABB, layer,
                            config, block, lightList);
    }
    void SetupBasePassLights(const ForwardLightBlock& block, const ActiveLight* const* lights) override
    {
        SetupForwardBaseLights(block, lights);
    }
    void SetupAdditiveLight(const ActiveLight& light, float fade) override
    {
        // An active light whose component is not found sets nothing up, and the values of the
        // light before it stay in place.
        if (const Light* component = FindActiveLightComponent(light))
            SetupForwardAddLight(*component, fade);
    }
    void SetVertexLights(int32_t count, const ActiveLight* const* lights) override
    {
        SetupVertexLights(count, lights);
    }
    void SetAmbient() override
    {
        // Without render settings nothing is set here, so the ambient values stay as they were.
        if (RenderSettings* settings = GetRenderSettings())
            settings->SetupAmbient();
    }
    const float* GetAmbientProbe() override
    {
        const RenderSettings* settings = GetRenderSettings();
        // Null without render settings, so the caller must test before reading coefficients.
        // GetObjectSH starts from default harmonics in the same case.
        return settings != nullptr ? settings->GetAmbientProbe().sh : nullptr;
    }
    void SetupLightScissor(const ActiveLight& light, const Rectf& cameraRect) override
    {
        // The device is asked for only once it exists; before that the call has no effect.
        if (IsGfxDeviceCreated())
            SetLightScissorRect(light.screenRect, cameraRect, false, GetGfxDevice());
    }
    void ComputeReflectionProbes(BaseRenderer& renderer, const AABB& bounds,
                                 ReflectionProbeBlend& probes) override
    {
        const ReflectionProbes* manager = GetReflectionProbes();
        // Leaves the output as the caller passed it, so the caller must have given it a usable
        // start value.
        if (manager == nullptr)
            return;
        // The default record goes along as the last array rebuild left it.
        GetRendererReflectionProbes(renderer, bounds, manager->GetDefaultRecord(), probes);
    }
    Material* GetSkyboxMaterial() override
    {
        const RenderSettings* settings = GetRenderSettings();
        return settings != nullptr ? settings->GetSkyboxMaterial() : nullptr;
    }
    void UpdateReflectionProbes() override
    {
        // Each call runs at most one sliced job, so a second call in the same frame would speed up
        // the spread renders and rebuild the arrays once more.
        if (ReflectionProbes* manager = GetReflectionProbes())
            manager->Update();
    }
    void UpdateGlobalIlluminationForCamera(Camera&) override
    {
        // The camera is not used: all that happens here is drawing the debug display, if there is
        // one.
        if (GIDebugDisplay* display = GIDebugDisplay::Get())
            display->Draw();
    }
    bool GetSunLight(ColorRGBA& color, Vector3f& forward) override
    {
        const RenderSettings* settings = GetRenderSettings();
        const Light* sun = settings != nullptr ? settings->GetSun() : nullptr;
        // On false neither output has been written, so the caller must not read them.
        if (sun == nullptr)
            return false;
        color = sun->GetFinalColor();
        const GameObject* gameObject = sun->GetGameObject();
        const Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
        // Despite the parameter's name this is the negative z axis in world space. An unrotated
        // sun gives (0, 0, -1), and one turned half a circle about y gives (0, 0, 1). Without a
        // transform the unrotated value is used.
        forward = transform != nullptr ? transform->TransformDirection(Vector3f(0.0f, 0.0f, -1.0f))
                                       : Vector3f(0.0f, 0.0f, -1.0f);
        return true;
    }
    bool IsRenderingReflectionProbe() override { return ReflectionProbeRenderCount() != 0; }
    float GetFogFactor(float distance) override
    {
        const RenderSettings* settings = GetRenderSettings();
        return settings != nullptr ? settings->CalcFogFactor(distance) : 0.0f;
    }
    LensFlare* FindLensFlare(int32_t flareID) override
    {
        // An ID whose flare has been destroyed gives null here, not a stale pointer.
        Flare* flare = DereferencePPtr<Flare>(flareID);
        return flare != nullptr ? &flare->GetLensFlare() : nullptr;
    }
    CommandBufferEventLists* FindLightCommandBuffers(int32_t lightInstanceID) override
    {
        Light* light = DereferencePPtr<Light>(lightInstanceID);
        return light != nullptr ? &light->GetCommandBuffers() : nullptr;
    }
    void GetLightCullingMasks(dynamic_array<uint32_t>& masks) override
    {
        // Appends one mask per light in list order and does not clear the array first. Two lights
        // with equal masks give two entries.
        if (const LightList* lights = GetLightList())
            for (const Light& light : *lights)
                masks.push_back(light.GetCullingMask());
    }
    int32_t GetLightCookie(int32_t lightInstanceID) override
    {
        const Light* light = DereferencePPtr<Light>(lightInstanceID);
        return light != nullptr ? light->GetCookieID() : 0;
    }
    float GetLightCookieSize(int32_t lightInstanceID) override
    {
        const Light* light = DereferencePPtr<Light>(lightInstanceID);
        // An ID that finds no light gives 10 and not 0, so a division by the size stays defined in
        // that case.
        return light != nullptr ? light->GetCookieSize() : kDefaultCookieSize;
    }
    void SetLightTypeKeyword(int32_t lightInstanceID) override
    {
        // When the light is not found, the keywords stay as they were.
        if (const Light* light = DereferencePPtr<Light>(lightInstanceID))
            light->SetShaderKeyword();
    }
    int32_t GetDefaultSpotCookie() override
    {
        const RenderSettings* settings = GetRenderSettings();
        // Either the settings or their cookie may be missing; both cases end in ID 0.
        const Texture2D* cookie = settings != nullptr ? settings->GetSpotCookie() : nullptr;
        return cookie != nullptr ? cookie->GetInstanceID() : 0;
    }
    int32_t GetAttenuationTexture() override
    {
        // The :: picks the free function that answers the texture; this method of the same name
        // answers an ID.
        const Texture2D* texture = ::GetAttenuationTexture();
        return texture != nullptr ? texture->GetInstanceID() : 0;
    }
    int32_t GetPlainTexture(bool white) override
    {
        const Texture2D* texture = white ? GetWhiteTexture() : GetBlackTexture();
        return texture != nullptr ? texture->GetInstanceID() : 0;
    }
    void GetObjectSH(BaseRenderer& renderer, const AABB& worldBounds, float coefficients[27]) override
    {
        const RenderSettings* renderSettings = GetRenderSettings();
        const LightmapSettings* lightmaps = ::GetLightmapSettings();
        // Without render settings the object starts from default harmonics, so the call below
        // always has an ambient term to work with.
        const SphericalHarmonicsL2 ambient =
            renderSettings != nullptr ? renderSettings->GetAmbientProbe() : SphericalHarmonicsL2{};
        SphericalHarmonicsL2 result;
        // Light probes are reported as present only when lightmap settings exist and hold probe
        // positions; the null test comes first so that the second call is never made through a
        // null pointer.
        GetRendererLightingSH(renderer, worldBounds, ambient,
                              lightmaps != nullptr && lightmaps->HasLightProbePositions(), result);
        // Second-order harmonics have 9 coefficients for each of 3 colour channels, hence 27. They
        // are copied in the order in which they lie in the result.
        std::copy(result.sh, result.sh + 27, coefficients);
    }
    void GetActiveReflectionProbes(dynamic_array<DeferredReflectionProbe>& probes) override
    {
        const ReflectionProbes* manager = GetReflectionProbes();
        if (manager == nullptr)
            return;
        // Cube probes only: card probes live in arrays of their own and are not listed here. The
        // elements are appended in registration order, not sorted by importance, so a caller that
        // needs an order must sort them.
        const dynamic_array<ProbeBox>& boxes = manager->GetCubeBoxes();
        const dynamic_array<CubeProbeData>& data = manager->GetCubeData();
        // RebuildArrays fills both arrays in step, so one index names the same probe in each; the
        // double bound stops at the shorter one.
        for (size_t index = 0; index < data.size() && index < boxes.size(); ++index)
        {
            DeferredReflectionProbe probe;
            probe.importance = data[index].importance;
            probe.center = boxes[index].center;
            probe.extents = boxes[index].extents;
            // The probe records carry no blend distance: every probe's box ends where it is drawn.
            probe.blendDistance = 0.0f;
            probe.boxProjection = data[index].boxProjection != 0.0f;
            probe.cubeTextureID = data[index].textureID;
            probe.decode = data[index].decode;
            // The probe's own position, which differs from the box centre by the box offset. Box
            // projection needs both: the box to intersect and the point the cube was captured
            // from.
            probe.position = data[index].position;
            probes.push_back(probe);
        }
    }
    void GetDefaultReflection(int32_t& cubeTextureID, Vector4f& decode) override
    {
        const ReflectionProbes* manager = GetReflectionProbes();
        if (manager == nullptr)
        {
            // Both outputs are written without a manager too, so the caller never reads unset
            // values.
            cubeTextureID = GetBlackCubeTextureID();
            decode = Vector4f(1.0f, 1.0f, 0.0f, 0.0f);
            return;
        }
        // RebuildArrays stores the default in both entries, so the first one is enough. The values
        // are those of the last rebuild and are not resolved again here.
        const ReflectionProbeData entry = manager->GetDefaultRecord().probes[0];
        cubeTextureID = entry.cubeTextureID;
        decode = entry.decodeValues;
    }
    ColorRGBA GetAmbientColor() override
    {
        const RenderSettings* settings = GetRenderSettings();
        return settings != nullptr ? settings->GetAmbientSkyColorScaled() : ColorRGBA(0.0f, 0.0f, 0.0f, 0.0f);
    }

private:
    // A member and not a local, because GetLightmapSettings answers a reference that must stay
    // valid after the call.
    const LightmapSettingsView m_NoLightmaps{};
};

// One shared object is enough, since its only member is constant.
LightingLibraryServices s_LightingLibraryServices;
} // namespace

LightingLibraryInterfaces& GetLightingLibraryServices()
{
    // The object lives until the program ends, so the reference may be kept. Static initialisers
    // in other source files should not use it, as their order against this object's construction
    // is not fixed.
    return s_LightingLibraryServices;
}
