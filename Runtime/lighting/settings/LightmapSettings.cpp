#include "Runtime/lighting/settings/LightmapSettings.h"

#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/rendering/loop/PerObjectShaderValues.h"
#include "Runtime/textures/BuiltinTextures.h"
#include "Runtime/textures/Texture2D.h"
#include "Runtime/textures/TextureDecodeValues.h"

LightmapSettings::LightmapSettings(MemoryLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode)
{
}

void LightmapSettings::Reset()
{
    Super::Reset();
    m_LightmapsMode = kDefaultLightmapsMode;
    m_RuntimeCPUUsage = kDefaultRuntimeCPUUsage;
    m_GISettings.SetDefaults();
}

void LightmapSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    UpdateLightmapTextureIDs();
}

int32_t GetTextureIDOrBlack(const Texture* texture)
{
    return texture != nullptr ? texture->GetTextureID() : GetBlackTextureID();
}

void LightmapSettings::UpdateLightmapTextureIDs()
{
    m_LightmapTextureIDs.clear();
    for (const LightmapData& lightmap : m_Lightmaps)
    {
        LightmapTextureIDs textures;
        textures.color = GetTextureIDOrBlack(DereferencePPtr<Texture2D>(lightmap.m_Lightmap.GetInstanceID()));
        textures.directional =
            GetTextureIDOrBlack(DereferencePPtr<Texture2D>(lightmap.m_IndirectLightmap.GetInstanceID()));
        m_LightmapTextureIDs.push_back(textures);
    }
}

void LightmapSettings::SetRealtimeLightmapTextureIDs(const LightmapTextureIDs* textures, size_t count)
{
    m_RealtimeLightmapTextureIDs.clear();
    for (size_t i = 0; i < count; ++i)
        m_RealtimeLightmapTextureIDs.push_back(textures[i]);
}

LightProbes* LightmapSettings::GetLightProbes() const
{
    return DereferencePPtr<LightProbes>(m_LightProbes.GetInstanceID());
}

bool LightmapSettings::HasLightProbePositions() const
{
    const LightProbes* probes = GetLightProbes();
    return probes != nullptr && probes->GetProbeCount() > 0;
}

bool LightmapSettings::HasLightProbeTetrahedra() const
{
    const LightProbes* probes = GetLightProbes();
    return probes != nullptr && !probes->GetTetrahedra().empty();
}

bool LightmapSettings::GetLightProbe(int32_t probeIndex, SphericalHarmonicsL2& coefficients) const
{
    const LightProbes* probes = GetLightProbes();
    if (probes == nullptr)
        return false;
    return probes->GetProbe(probeIndex, coefficients, m_GISettings.m_IndirectOutputScale);
}

bool LightmapSettings::GetInterpolatedLightProbe(const Vector3f& position, int32_t& cellIndex,
                                                 SphericalHarmonicsL2& coefficients) const
{
    const LightProbes* probes = GetLightProbes();
    if (probes == nullptr)
        return false;
    float weights[4];
    float rayParameter = 0.0f;
    probes->GetInterpolatedProbe(position, cellIndex, weights, rayParameter, coefficients,
                                 m_GISettings.m_IndirectOutputScale);
    return true;
}

Vector4f LightmapSettings::GetLightmapDecodeValues() const
{
    const Texture2D* first =
        m_Lightmaps.empty() ? nullptr : DereferencePPtr<Texture2D>(m_Lightmaps[0].m_Lightmap.GetInstanceID());
    if (first == nullptr)
        return GetTextureDecodeValues(0, false);
    const bool linear = GetActiveColorSpace() == kLinearColorSpace && first->GetStoredColorSpace() != 0;
    return GetTextureDecodeValues(first->GetUsageMode(), linear);
}

Vector4f LightmapSettings::GetRealtimeLightmapDecodeValues()
{
    return RealtimeLightmapDecodeValues();
}

const LightmapSettingsView& LightmapSettings::GetView()
{
    m_View.lightmaps = m_LightmapTextureIDs.data();
    m_View.lightmapCount = m_LightmapTextureIDs.size();
    m_View.realtimeLightmaps = m_RealtimeLightmapTextureIDs.data();
    m_View.realtimeLightmapCount = m_RealtimeLightmapTextureIDs.size();
    m_View.lightmapsMode = m_LightmapsMode;
    m_View.decodeValues = GetLightmapDecodeValues();
    return m_View;
}

LightmapSettings* GetLightmapSettings()
{
    return DynamicCast<LightmapSettings>(FindManagerInTable(kLightmapSettingsSlot));
}

LightProbes* GetLightProbes()
{
    const LightmapSettings* settings = GetLightmapSettings();
    return settings != nullptr ? settings->GetLightProbes() : nullptr;
}

const GISettings* GetGISettings()
{
    const LightmapSettings* settings = GetLightmapSettings();
    return settings != nullptr ? &settings->GetGISettings() : nullptr;
}

void RegisterLightmapSettingsClass()
{
    RegisterClassOf<LightmapSettings>();
}
