/*
 * Passes the render settings through a transfer and brings values stored by older versions up to
 * the current meaning. Transfer hands over the fields under their names in a fixed order, then
 * calls ApplyStoredVersionRules, which rewrites the fields just read. The rules build on each
 * other from the oldest version upwards, so their order matters as well.
 */
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/lighting/lights/Light.h"
#include "Runtime/lighting/settings/RenderSettings.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/textures/Cubemap.h"
#include "Runtime/textures/Texture2D.h"

namespace
{
constexpr TransferMetaFlags kRenderSettingsSimpleFlags = 0x800;
} // namespace

template <typename TransferFunction> void RenderSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kCurrentVersion);
    transfer.Transfer(m_Fog, "m_Fog", kRenderSettingsSimpleFlags);
    // Pads after the flag, so that the colour that follows starts on an aligned position.
    transfer.Align();
    transfer.Transfer(m_FogColor, "m_FogColor", kRenderSettingsSimpleFlags);
    transfer.Transfer(m_FogMode, "m_FogMode", kRenderSettingsSimpleFlags);
    transfer.Transfer(m_FogDensity, "m_FogDensity", kRenderSettingsSimpleFlags);
    transfer.Transfer(m_LinearFogStart, "m_LinearFogStart", kRenderSettingsSimpleFlags);
    transfer.Transfer(m_LinearFogEnd, "m_LinearFogEnd", kRenderSettingsSimpleFlags);
    transfer.Transfer(m_AmbientSkyColor, "m_AmbientSkyColor");
    transfer.Transfer(m_AmbientEquatorColor, "m_AmbientEquatorColor");
    transfer.Transfer(m_AmbientGroundColor, "m_AmbientGroundColor");
    transfer.Transfer(m_AmbientIntensity, "m_AmbientIntensity");
    transfer.Transfer(m_AmbientMode, "m_AmbientMode");
    transfer.Align();
    transfer.Transfer(m_SkyboxMaterial, "m_SkyboxMaterial", kRenderSettingsSimpleFlags);
    transfer.Transfer(m_HaloStrength, "m_HaloStrength");
    transfer.Transfer(m_FlareStrength, "m_FlareStrength");
    transfer.Transfer(m_FlareFadeSpeed, "m_FlareFadeSpeed");
    transfer.Transfer(m_HaloTexture, "m_HaloTexture");
    transfer.Transfer(m_SpotCookie, "m_SpotCookie");
    transfer.Transfer(m_DefaultReflectionMode, "m_DefaultReflectionMode");
    transfer.Transfer(m_DefaultReflectionResolution, "m_DefaultReflectionResolution");
    transfer.Transfer(m_ReflectionBounces, "m_ReflectionBounces");
    transfer.Transfer(m_ReflectionIntensity, "m_ReflectionIntensity");
    transfer.Transfer(m_CustomReflection, "m_CustomReflection", kRenderSettingsSimpleFlags);
    // Both variants are stored because UpdateAmbientProbe picks one by colour space; the probe it
    // builds from them is not transferred here.
    transfer.Transfer(m_AmbientProbe, "m_AmbientProbe");
    transfer.Transfer(m_AmbientProbeInGamma, "m_AmbientProbeInGamma");
    transfer.Transfer(m_GeneratedSkyboxReflection, "m_GeneratedSkyboxReflection", kRenderSettingsSimpleFlags);
    transfer.Transfer(m_Sun, "m_Sun");
    // Has to come last: the rules test and overwrite fields such as m_AmbientMode that the calls
    // above fill.
    ApplyStoredVersionRules(transfer);
}

// Only the guided read knows a stored version; every other kind answers that it is current.
template <typename TransferFunction> void RenderSettings::ApplyStoredVersionRules(TransferFunction& transfer)
{
    // Version 1 data has a single ambient colour, which is spread over all three. Setting flat
    // mode here also decides how the later rules treat this data.
    if (transfer.IsVersionSmallerOrEqual(1))
    {
        ColorRGBA ambient = m_AmbientSkyColor;
        transfer.Transfer(ambient, "m_AmbientLight");
        m_AmbientSkyColor = ambient;
        m_AmbientEquatorColor = ambient;
        m_AmbientGroundColor = ambient;
        m_AmbientMode = kAmbientFlat;
    }
    if (transfer.IsVersionSmallerOrEqual(2))
        m_AmbientProbeInGamma = m_AmbientProbe;
    // Flat mode lights from the sky colour alone, so the equator colour of this older data moves
    // there. After the version 1 rule the two are equal and nothing changes.
    if (transfer.IsVersionSmallerOrEqual(4) && m_AmbientMode == kAmbientFlat)
        m_AmbientSkyColor = m_AmbientEquatorColor;
    if (transfer.IsVersionSmallerOrEqual(5))
    {
        // UpdateAmbientProbe converts the intensity to linear when it weights a probe; the inverse
        // applied here cancels that, so a stored 0.5 still weighs 0.5. The mode must be final by
        // now, since trilight data keeps its intensity.
        if (m_AmbientMode != kAmbientTrilight && GetActiveColorSpace() == kLinearColorSpace)
            m_AmbientIntensity = LinearToGammaSpace(m_AmbientIntensity);
        m_ReflectionIntensity = LinearToGammaSpace(m_ReflectionIntensity);
    }
}

OXLEN_DEFINE_TRANSFER(RenderSettings)
