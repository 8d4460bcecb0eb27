// The engine-wide texture state: anisotropic filtering and its limits, the master texture limit and the
// reload of every texture.
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/meshes/sprites/Sprite.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/textures/ProceduralMaterialReloads.h"
#include "Runtime/textures/Texture.h"

namespace
{
// The lower limit while filtering mode 2 is set: a texture asking for 2 is raised to 9.
constexpr int32_t kForcedMinimumAniso = 9;
constexpr int32_t kMaximumAniso = 16;

int32_t s_AnisoMode = 1;
int32_t s_UserMinAniso = 1;
int32_t s_UserMaxAniso = kMaximumAniso;
int32_t s_MasterTextureLimit = 0;

// Every live texture, by ascending instance ID.
dynamic_array<Object*> LiveTextures()
{
    dynamic_array<Object*> textures;
    FindObjectsOfClass(ClassID::Texture, textures, true);
    return textures;
}

// Procedural textures reload through their procedural material instead. The sprites' texture coordinates,
// made from the device sizes, are marked to be made again.
void ReloadTextures(bool unload, bool upload)
{
    for (Object* object : LiveTextures())
    {
        // Skipped for both steps, unload as well as upload; the service call after the loop takes
        // care of these.
        if (object->GetClassID() == ClassID::ProceduralTexture)
            continue;
        Texture* texture = static_cast<Texture*>(object);
        if (unload)
            texture->UnloadFromGfxDevice(false);
        if (upload)
            texture->UploadToGfxDevice();
    }
    // The service slot may be empty, in which case procedural textures are left alone.
    if (ProceduralMaterialReloads* materials = ServiceSlot<ProceduralMaterialReloads>::Get())
        materials->ReloadProceduralMaterialTextures();
    Sprite::MarkAllUVsDirty();
}
} // namespace

// Works out the anisotropy from the texture's own setting and the two global limits, then sends
// the sampler state to the device; without a device it does nothing.
void ApplyTextureSettings(const GLTextureSettings& settings, int32_t textureID, int32_t dimension,
                          bool hasMipMap, int32_t colorSpace)
{
    if (!IsGfxDeviceCreated())
        return;
    int32_t anisotropy = 1;
    // Point filtering or a setting of 0 opts out of anisotropy: the value stays 1 and even a
    // forced minimum of 9 does not raise it.
    if (settings.m_FilterMode != GLTextureSettings::kFilterPoint && settings.m_Aniso != 0)
    {
        anisotropy = settings.m_Aniso;
        // The minimum is applied before the maximum, so the maximum wins if the two ever cross.
        // With limits 9 and 16, a setting of 4 becomes 9; with 1 and 1, a setting of 8 becomes 1.
        if (anisotropy < s_UserMinAniso)
            anisotropy = s_UserMinAniso;
        if (anisotropy > s_UserMaxAniso)
            anisotropy = s_UserMaxAniso;
    }
    GetGfxDevice().SetTextureParams(textureID, dimension, settings.m_FilterMode, settings.m_WrapMode,
                                    anisotropy, hasMipMap, colorSpace, settings.m_MipBias);
}

void Texture::SetAnisotropicFiltering(int32_t mode)
{
    // Only the mode is compared. Limits set directly through SetAnisoLimits do not change it, so
    // asking for the current mode again does not bring that mode's limits back.
    if (mode == s_AnisoMode)
        return;
    s_AnisoMode = mode;
    if (mode == 0)
        SetAnisoLimits(1, 1);
    else if (mode == 2)
        SetAnisoLimits(kForcedMinimumAniso, kMaximumAniso);
    else
        SetAnisoLimits(1, kMaximumAniso);
    // The new limits must be stored by now, since each texture applies its settings again here.
    for (Object* texture : LiveTextures())
        static_cast<Texture*>(texture)->ApplySettings();
}

int32_t Texture::GetAnisotropicFiltering()
{
    return s_AnisoMode;
}

void Texture::SetAnisoLimits(int32_t minimum, int32_t maximum)
{
    // Both values are stored before the checks, so an out-of-range limit is reported but still
    // takes effect. Textures are not touched; they keep their sampler state until their settings
    // are next applied.
    s_UserMinAniso = minimum;
    s_UserMaxAniso = maximum;
    if (minimum < 1)
        ErrorString("gUserMinAniso < 1");
    if (maximum > kMaximumAniso)
        ErrorString("gUserMaxAniso > 16");
}

void Texture::GetAnisoLimits(int32_t& minimum, int32_t& maximum)
{
    minimum = s_UserMinAniso;
    maximum = s_UserMaxAniso;
}

void Texture::SetMasterTextureLimit(int32_t limit, bool reload)
{
    if (limit == s_MasterTextureLimit)
        return;
    // Stored before the reload so that the uploads can see the new limit. Without a reload only
    // the number changes, and a later call with the same limit returns early even if it asks for
    // one.
    s_MasterTextureLimit = limit;
    if (reload)
        ReloadTextures(true, true);
}

int32_t Texture::GetMasterTextureLimit()
{
    return s_MasterTextureLimit;
}

void Texture::ReloadAllTextures(bool unload, bool upload)
{
    ReloadTextures(unload, upload);
}
