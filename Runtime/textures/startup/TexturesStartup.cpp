#include "Runtime/textures/startup/TexturesStartup.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GraphicsResourceReloads.h"
#include "Runtime/gfx_device/TextureRenderFormats.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/player/screen/LowerResBlitTextures.h"
#include "Runtime/player/services/TextureServices.h"
#include "Runtime/serialization/loading/PreloadServices.h"
#include "Runtime/textures/BuiltinTextures.h"
#include "Runtime/textures/LowerResBlitTexture.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/TempRenderTexturePool.h"
#include "Runtime/textures/Texture.h"
#include "Runtime/textures/TextureRegistry.h"
#include "Runtime/textures/TextureUploadQueue.h"
#include "Runtime/textures/image/ImageHalfFloat.h"
#include "Runtime/textures/image/ImageLayerServices.h"
#include "Runtime/textures/screenshots/ScreenshotCapture.h"
#include "Runtime/textures/startup/PipelineTextureServices.h"

namespace
{
class PlayerTextureSteps final : public TextureServices
{
public:
    void SetAnisoLimit(int32_t mode) override { Texture::SetAnisotropicFiltering(mode); }
    void SetMasterTextureLimit(int32_t limit, bool reload) override
    {
        Texture::SetMasterTextureLimit(limit, reload);
    }
    void ReleaseTemporaryRenderTextures(int32_t maximumAge) override
    {
        GetTempRenderTexturePool().Update(maximumAge);
    }
    void DeleteTemporaryRenderTextures() override { DeleteTempRenderTexturePool(); }
    void StopScreenshotWriter() override { StopScreenshotWriterThread(); }
    // Until the render settings class makes them at its graphics start, the textures' graphics start does.
    void CreateBuiltinTextures() override { ::CreateBuiltinTextures(); }
    void ForgetBuiltinTextures() override { ::ForgetBuiltinTextures(); }
};

class DeviceTextureReloads final : public TextureReloads
{
public:
    void ReloadAllTextures() override { Texture::ReloadAllTextures(true, true); }
    void RecreateAllRenderTextures() override { RenderTexture::ReleaseAll(); }
};

class ScreenBlitTextures final : public LowerResBlitTextures
{
public:
    Object* CreateLowerResBlitTexture(AwakeFromLoadMode mode, MemoryLabel label) override
    {
        return ::CreateLowerResBlitTexture(mode, label);
    }
    void UpdateLowerResBlitTexture(Object& texture, int32_t rendererKind, intptr_t nativeTexture,
                                   int32_t width, int32_t height) override
    {
        static_cast<LowerResBlitTexture&>(texture).Update(rendererKind, nativeTexture, width, height);
    }
};

class LoadingTextureUploads final : public PreloadTextureServices
{
public:
    void ProcessPendingTextureUploads() override { ProcessQueuedTextureUploads(); }
};

// The device binds a random-write texture in the image format of its render texture format: the render
// texture filed under the ID answers with its colour format.
class RegistryRenderFormats final : public TextureRenderFormats
{
public:
    bool RenderTextureFormatOf(int32_t textureID, int32_t& format) const override
    {
        const RenderTexture* texture = DynamicCast<RenderTexture>(TextureRegistry::Query(textureID));
        if (texture == nullptr)
            return false;
        format = texture->GetColorFormat();
        return true;
    }
};

PlayerTextureSteps s_PlayerSteps;
LoadingTextureUploads s_LoadingUploads;
DeviceTextureReloads s_DeviceReloads;
ScreenBlitTextures s_BlitTextures;
RegistryRenderFormats s_RenderFormats;
} // namespace

void StartTextures()
{
    ImageHalf::BuildImageHalfTables();
    ServiceSlot<const ImageServices>::Install(&GetImageLayerServices());
    ServiceSlot<TextureServices>::Install(&s_PlayerSteps);
    ServiceSlot<TextureReloads>::Install(&s_DeviceReloads);
    ServiceSlot<LowerResBlitTextures>::Install(&s_BlitTextures);
    ServiceSlot<PreloadTextureServices>::Install(&s_LoadingUploads);
    PipelineTextureInterfaces& pipeline = GetPipelineTextureServices();
    ServiceSlot<TextureSamplingServices>::Install(&pipeline);
    ServiceSlot<RenderTargetServices>::Install(&pipeline);
    ServiceSlot<CubeCaptureServices>::Install(&pipeline);
    ServiceSlot<const TextureRenderFormats>::Install(&s_RenderFormats);
}

void StopTextures()
{
    ServiceSlot<const TextureRenderFormats>::Install(nullptr);
    ServiceSlot<CubeCaptureServices>::Install(nullptr);
    ServiceSlot<RenderTargetServices>::Install(nullptr);
    ServiceSlot<TextureSamplingServices>::Install(nullptr);
    ServiceSlot<PreloadTextureServices>::Install(nullptr);
    ServiceSlot<LowerResBlitTextures>::Install(nullptr);
    ServiceSlot<TextureReloads>::Install(nullptr);
    ServiceSlot<TextureServices>::Install(nullptr);
    ServiceSlot<const ImageServices>::Install(nullptr);
}
