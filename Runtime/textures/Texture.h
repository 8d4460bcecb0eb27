#pragma once
#include "Runtime/foundation/image/ImageView.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/textures/GLTextureSettings.h"

#include <cstdint>

// Texture dimensions (Texture::GetDimension).
enum TextureDimension : int32_t
{
    kTexDim2D = 2,
    kTexDim3D = 3,
    kTexDimCube = 4,
};

// The abstract base of every texture asset: the device texture ID it is known by on the graphics device
// (taken at construction, given back at clean-up), its sampler settings, the usage mode and stored colour
// space shaders need to decode its texels, its texel size and its device mip count. Texture serializes only
// what NamedObject does; each concrete class writes its own fields, the sampler settings among them.
class Texture : public NamedObject
{
    OXLEN_ABSTRACT_CLASS(Texture, NamedObject)

public:
    Texture(MemoryLabel label, ObjectCreationMode mode);

    virtual int32_t GetDimension() const = 0;
    // Copies the texture's pixels of the image index into the image; false when nothing was copied.
    virtual bool ExtractImage(ImageView& image, int32_t imageIndex) const = 0;
    // The ID the texture is bound by.
    virtual int32_t GetTextureID() const { return m_TexID; }
    // The size of the pixel data.
    virtual int32_t GetDataWidth() const = 0;
    virtual int32_t GetDataHeight() const = 0;
    // Whether the device can use the texture at its own non-power-of-two size.
    virtual bool CanUseNPOTSize() const { return false; }
    // The size on the device.
    virtual int32_t GetGLWidth() const { return GetDataWidth(); }
    virtual int32_t GetGLHeight() const { return GetDataHeight(); }
    virtual bool HasMipMap() const { return m_MipCount > 1; }
    virtual int32_t GetMipmapCount() const { return m_MipCount; }
    // Pushes the sampler settings to the device: dimension, mip levels, and the stored colour space only
    // while the active colour space is linear.
    virtual void ApplySettings();
    virtual void UnloadFromGfxDevice(bool forced) = 0;
    virtual void UploadToGfxDevice() = 0;

    // Forgets the texture in the texture ID map and gives the ID back to the device (it becomes 0).
    void CleanupBeforeDestroy() override;
    void CheckConsistency() override;
    // Usage mode and colour space back to 0.
    void Reset() override;
    bool IgnoreInUnusedAssetScan() const override { return true; }

    const GLTextureSettings& GetSettings() const { return m_TextureSettings; }
    int32_t GetFilterMode() const { return m_TextureSettings.m_FilterMode; }
    int32_t GetWrapMode() const { return m_TextureSettings.m_WrapMode; }
    float GetMipMapBias() const { return m_TextureSettings.m_MipBias; }
    int32_t GetUsageMode() const { return m_UsageMode; }
    int32_t GetStoredColorSpace() const { return m_ColorSpace; }
    // The setters store the value and re-apply the settings when it changed.
    void SetFilterMode(int32_t mode);
    void SetWrapMode(int32_t mode);
    void SetMipMapBias(float bias);
    void SetUsageMode(int32_t mode);
    void SetStoredColorSpace(int32_t colorSpace);
    void SetStoredColorSpaceNoApply(int32_t colorSpace) { m_ColorSpace = colorSpace; }
    void SetMipMapBiasNoApply(float bias) { m_TextureSettings.m_MipBias = bias; }
    void SetUsageModeNoApply(int32_t mode) { m_UsageMode = mode; }
    void SetAnisoNoApply(int32_t aniso) { m_TextureSettings.m_Aniso = aniso; }

    // The device's native texture under the texture ID (0 without a device).
    intptr_t GetNativeTexturePtr() const;

    float GetTexelSizeX() const { return m_TexelSizeX; }
    float GetTexelSizeY() const { return m_TexelSizeY; }
    void SetTexelSize(float x, float y)
    {
        m_TexelSizeX = x;
        m_TexelSizeY = y;
    }
    // Where the device's texture coordinates start at the top, makes the y texel size's sign positive or
    // negative as asked (negative: stored upside down, as a copy of the screen is there); elsewhere leaves
    // it.
    void SetTexelSizeFlip(bool positive);

    // The engine-wide anisotropic filtering: mode 0 disabled, 1 per texture, 2 forced on. A new mode sets
    // the user limits ((1, 1), (1, 16), (9, 16); any other mode (1, 16)) and re-applies every texture.
    static void SetAnisotropicFiltering(int32_t mode);
    static int32_t GetAnisotropicFiltering();
    // Stores both limits, reporting a minimum below 1 or a maximum above 16.
    static void SetAnisoLimits(int32_t minimum, int32_t maximum);
    static void GetAnisoLimits(int32_t& minimum, int32_t& maximum);

    // How many of the largest mip levels texture uploads skip. A new limit is stored; with reload, every
    // texture but the procedural ones is unloaded and uploaded again, then the reload listeners run.
    static void SetMasterTextureLimit(int32_t limit, bool reload);
    static int32_t GetMasterTextureLimit();
    // Every texture but the procedural ones unloaded (not forced) and uploaded again as the flags ask, then
    // the reload listeners run.
    static void ReloadAllTextures(bool unload, bool upload);

protected:
    GLTextureSettings m_TextureSettings;
    int32_t m_MipCount = 1;

private:
    int32_t m_TexID = 0;
    int32_t m_UsageMode = 0;
    int32_t m_ColorSpace = 0;
    float m_TexelSizeX = 1.0f;
    float m_TexelSizeY = 1.0f;
};

// The device call of Texture::ApplySettings: anisotropy 1 for point filtering or an anisotropy of 0, else the
// texture's clamped to the user limits; then the device's texture parameters. Nothing without a device.
void ApplyTextureSettings(const GLTextureSettings& settings, int32_t textureID, int32_t dimension,
                          bool hasMipMap, int32_t colorSpace);

// Registers class 27 with the texture ID map's creation and destruction.
void RegisterTextureClass();
