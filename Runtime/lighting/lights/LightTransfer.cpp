/*
 * Passes a light's stored fields through a single template and then brings values from older data
 * up to the current meaning. The version is declared before any version check, and both upgrades
 * work on fields that have already been transferred. The order of the calls is therefore part of
 * the logic as well as of the stored layout.
 */
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/lighting/flares/Flare.h"
#include "Runtime/lighting/lights/Light.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"
#include "Runtime/textures/Texture.h"

namespace
{
constexpr TransferMetaFlags kLightSimpleFieldFlags = 0x800;
constexpr TransferMetaFlags kLightLightmappedFlags = 0x800001;
// Data older than this has no cookie size; older than the next one stored half the intensity.
constexpr int32_t kLastVersionWithoutCookieSize = 2;
constexpr int32_t kLastVersionWithHalfIntensity = 5;
} // namespace

template <typename TransferFunction> void Light::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kCurrentVersion);
    transfer.Transfer(m_Type, "m_Type", kLightSimpleFieldFlags);
    transfer.Transfer(m_Color, "m_Color", kLightSimpleFieldFlags);
    transfer.Transfer(m_Intensity, "m_Intensity");
    transfer.Transfer(m_Range, "m_Range", kLightSimpleFieldFlags);
    transfer.Transfer(m_SpotAngle, "m_SpotAngle", kLightSimpleFieldFlags);
    // Old data has no cookie size, so it is derived from the spot angle, which must already have
    // been read: an angle of 30 gives a size of 60.
    if (transfer.IsVersionSmallerOrEqual(kLastVersionWithoutCookieSize))
        m_CookieSize = 2.0f * m_SpotAngle;
    else
        transfer.Transfer(m_CookieSize, "m_CookieSize");
    transfer.Transfer(m_Shadows, "m_Shadows");
    transfer.Transfer(m_Cookie, "m_Cookie");
    transfer.Transfer(m_DrawHalo, "m_DrawHalo", kLightSimpleFieldFlags);
    transfer.Transfer(m_ActuallyLightmapped, "m_ActuallyLightmapped", kLightLightmappedFlags);
    // Pads the stream after the fields above so that m_Flare starts on an aligned position; moving
    // this call changes the stored layout.
    transfer.Align();
    transfer.Transfer(m_Flare, "m_Flare");
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_CullingMask, "m_CullingMask");
    transfer.Transfer(m_Lightmapping, "m_Lightmapping");
    transfer.Transfer(m_BounceIntensity, "m_BounceIntensity");
    ApplyStoredVersionRules(transfer);
}

// Applies up to and including version 5; newer data returns untouched. The doubling has to precede
// the gamma conversion because that curve is not linear: a stored 0.4 becomes 0.8, and in linear
// colour space it is 0.8 that gets converted.
template <typename TransferFunction> void Light::ApplyStoredVersionRules(TransferFunction& transfer)
{
    if (!transfer.IsVersionSmallerOrEqual(kLastVersionWithHalfIntensity))
        return;
    m_Intensity *= 2.0f;
    if (GetActiveColorSpace() == kLinearColorSpace)
        m_Intensity = LinearToGammaSpace(m_Intensity);
}

OXLEN_DEFINE_TRANSFER(Light)
