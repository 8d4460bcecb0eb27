#include "Runtime/lighting/settings/RenderSettings.h"

#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/lighting/lights/Light.h"
#include "Runtime/lighting/lights/LightList.h"
#include "Runtime/lighting/lights/MainLight.h"
#include "Runtime/lighting/reflection/ReflectionProbes.h"
#include "Runtime/lighting/shadervalues/LightingShaderValues.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/classes/FieldRenaming.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/serialization/resources/BuiltinResources.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/textures/BuiltinTextures.h"
#include "Runtime/textures/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr const char* kSpotCookieResource = "Soft.psd";
constexpr int32_t kMinimumReflectionResolution = 2;
constexpr int32_t kMinimumReflectionBounces = 1;
constexpr int32_t kMaximumReflectionBounces = 5;
constexpr float kMinimumLinearFogRange = 0.01f;

void InitializeRenderSettingsClass()
{
    DeclareFieldRenaming(RenderSettings::kClassName, "m_Ambient", "m_AmbientLight");
    DeclareFieldRenaming(RenderSettings::kClassName, "m_AmbientSkyboxAmount", "m_AmbientIntensity");
    LightList::Create();
    ReflectionProbes::Create();
}

// The built-in textures are uploaded as they are made, so they wait for a graphics device (the player's
// graphics start makes them as well).
void PostInitializeRenderSettingsClass()
{
    if (IsGfxDeviceCreated())
        CreateBuiltinTextures();
}

void CleanupRenderSettingsClass()
{
    LightList::Destroy();
    ReflectionProbes::Destroy();
}
} // namespace

RenderSettings::RenderSettings(MemoryLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}

void RenderSettings::Reset()
{
    Super::Reset();
    m_AmbientSkyColor = ColorRGBA(0.212f, 0.227f, 0.259f, 1.0f);
    m_AmbientEquatorColor = ColorRGBA(0.114f, 0.125f, 0.133f, 1.0f);
    m_AmbientGroundColor = ColorRGBA(0.047f, 0.043f, 0.035f, 1.0f);
    m_AmbientIntensity = 1.0f;
    m_AmbientMode = kAmbientSkybox;
    m_HaloStrength = kDefaultHaloStrength;
    m_FlareStrength = kDefaultFlareStrength;
    m_FlareFadeSpeed = kDefaultFlareFadeSpeed;
    m_Fog = false;
    m_FogMode = kFogExponentialSquared;
    m_FogColor = ColorRGBA(0.5f, 0.5f, 0.5f, 1.0f);
    m_LinearFogStart = 0.0f;
    m_LinearFogEnd = 300.0f;
    m_FogDensity = 0.01f;
    m_SpotCookie.SetInstanceID(
        GetBuiltinResources().GetResourceInstanceID(ClassID::Texture2D, kSpotCookieResource));
    m_HaloTexture.SetInstanceID(0);
    m_ReflectionIntensity = 1.0f;
    m_DefaultReflectionMode = 0;
    m_DefaultReflectionResolution = 128;
    m_ReflectionBounces = 1;
    m_CustomReflection.SetInstanceID(0);
    UpdateAmbientProbe();
}

void RenderSettings::CheckConsistency()
{
    Super::CheckConsistency();
    m_FogDensity = std::clamp(m_FogDensity, 0.0f, 1.0f);
    m_HaloStrength = std::clamp(m_HaloStrength, 0.0f, 1.0f);
    m_DefaultReflectionResolution = std::max(m_DefaultReflectionResolution, kMinimumReflectionResolution);
    if (m_LinearFogEnd < m_LinearFogStart + kMinimumLinearFogRange)
        m_LinearFogEnd = m_LinearFogStart + kMinimumLinearFogRange;
    m_ReflectionBounces =
        std::clamp(m_ReflectionBounces, kMinimumReflectionBounces, kMaximumReflectionBounces);
}

void RenderSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    SetLightingGlobalTexture(GetLightingShaderNames().lightTextureB0, GetAttenuationTexture());
    if (GetSpotCookie() == nullptr)
    {
        Object* cookie = GetBuiltinResources().GetResource(ClassID::Texture2D, kSpotCookieResource);
        m_SpotCookie.SetInstanceID(cookie != nullptr ? cookie->GetInstanceID() : 0);
    }
    UpdateAmbientProbe();
    SetupFog();
    SetupHaloTexture();
    if ((mode & 1) == 0)
        UpdateAllLights();
    if (ReflectionProbes* probes = GetReflectionProbes())
        probes->SetDefaultReflection(m_DefaultReflectionMode == 0
                                         ? m_GeneratedSkyboxReflection.GetInstanceID()
                                         : m_CustomReflection.GetInstanceID(),
                                     m_ReflectionIntensity);
}

void RenderSettings::UpdateAllLights()
{
    dynamic_array<Object*> lights(kMemTempAlloc);
    FindObjectsOfClass(ClassID::Light, lights, false);
    for (Object* object : lights)
    {
        Light& light = static_cast<Light&>(*object);
        light.UpdateAttenuationSetup();
        light.UpdateHalo();
        light.UpdateFlare();
    }
}

float RenderSettings::CalcFogFactor(float distance) const
{
    if (!m_Fog)
        return 0.0f;
    const float density = m_FogDensity * distance;
    return 1.0f - std::exp(-(density * density));
}

Light* RenderSettings::GetSun() const
{
    if (Light* sun = m_Sun)
        return sun;
    return FindBrightestDirectionalLight();
}

Texture2D* RenderSettings::GetSpotCookie() const
{
    return m_SpotCookie;
}

Material* RenderSettings::GetSkyboxMaterial() const
{
    return m_SkyboxMaterial;
}

void RenderSettings::SetFogEnabled(bool enabled)
{
    m_Fog = enabled;
    SetupFog();
}

RenderSettings* GetRenderSettings()
{
    return DynamicCast<RenderSettings>(FindManagerInTable(kRenderSettingsSlot));
}

void RegisterRenderSettingsClass()
{
    RegisterClassOf<RenderSettings>(&InitializeRenderSettingsClass, &PostInitializeRenderSettingsClass,
                                    &CleanupRenderSettingsClass);
}
