#pragma once
#include "Platform/Enlighten/GpuTextures.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/textures/Cubemap.h"

#include <cstdint>

// Writes the kit's dynamic cube map straight into an engine cube map's own pixel data, which it owns: the
// cube map is destroyed with the updater.
class OxlenGPUCubeMapTextureUpdater final : public Enlighten::IGpuTextureUpdater
{
public:
    OxlenGPUCubeMapTextureUpdater(Cubemap& cubemap, int32_t kitFormat);
    OxlenGPUCubeMapTextureUpdater(const OxlenGPUCubeMapTextureUpdater&) = delete;
    OxlenGPUCubeMapTextureUpdater& operator=(const OxlenGPUCubeMapTextureUpdater&) = delete;

    void Release() override { delete this; }
    // The start of the face (0 to 5) in the pixel data; null for another index or without pixel data.
    uint8_t* GetFaceData(int32_t face) override;
    int32_t GetRowPitch() const override { return m_RowPitch; }
    int32_t GetSlicePitch() const override { return -1; }
    int32_t GetMipCount() const override { return m_MipCount; }
    // Uploads the faces as written, without rebuilding their mip levels.
    void Commit() override;
    // The kit's notifications need nothing of the engine's cube map.
    void FirstNotification() override {}
    void SecondNotification() override {}
    void ThirdNotification() override {}
    bool IsKitFormat(int32_t kitFormat) const override { return kitFormat == m_KitFormat; }

    PPtr<Cubemap> GetCubemap() const { return m_Cubemap; }

private:
    ~OxlenGPUCubeMapTextureUpdater() override;

    PPtr<Cubemap> m_Cubemap;
    uint8_t* m_FaceData[6] = {};
    int32_t m_RowPitch = 0;
    int32_t m_MipCount = 1;
    int32_t m_KitFormat = 0;
};

// The kit's texture: owns its updater.
class OxlenGPUTexture final : public Enlighten::IGpuTexture
{
public:
    explicit OxlenGPUTexture(OxlenGPUCubeMapTextureUpdater* updater) : m_Updater(updater) {}
    OxlenGPUTexture(const OxlenGPUTexture&) = delete;
    OxlenGPUTexture& operator=(const OxlenGPUTexture&) = delete;

    void Release() override { delete this; }
    Enlighten::IGpuTextureUpdater* GetUpdater() override { return m_Updater; }

private:
    ~OxlenGPUTexture() override { m_Updater->Release(); }

    OxlenGPUCubeMapTextureUpdater* m_Updater;
};

// Serves only the kit's dynamic cube maps: an engine cube map (RGBA32, RGBM usage, with mips) behind a kit
// texture; "Error allocating texture for dynamic cubemap." and null when the cube map cannot be made. System
// outputs live in the engine's shared atlases, so their requests are answered with null, as are the kit's two
// further requests.
class OxlenGPUTextureAllocator final : public Enlighten::IGpuTextureAllocator
{
public:
    Enlighten::IGpuTexture* AllocateFirstFurtherTexture(int32_t, int32_t, int32_t) override
    {
        return nullptr;
    }
    Enlighten::IGpuTexture* AllocateSystemOutputTexture(int32_t width, int32_t height,
                                                        int32_t kitFormat) override;
    Enlighten::IGpuTexture* AllocateCubeMapTexture(int32_t faceSize, int32_t kitFormat) override;
    Enlighten::IGpuTexture* AllocateSecondFurtherTexture(int32_t, int32_t, int32_t) override
    {
        return nullptr;
    }
};
