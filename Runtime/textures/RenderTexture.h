#pragma once
#include "Runtime/foundation/image/RenderTextureFormat.h"
#include "Runtime/textures/Texture.h"

#include <cstdint>

struct RenderSurfaceBase;
struct RenderTargetBinding;

// Flags of RenderTexture::SetActive.
enum RenderTextureActivationFlags : uint32_t
{
    // The viewport is left as it is.
    kActivateKeepViewport = 1,
    kActivateFlag2 = 2,
    // The colour contents are not needed: colour load actions become "don't care".
    kActivateDiscardColor = 4,
    // The depth contents are not needed, and multisampled targets that stay bound are resolved too.
    kActivateDiscardDepth = 8,
    kActivateFlag16 = 16,
};

// A texture the GPU draws into. It describes the surfaces it wants (size, colour format, depth buffer,
// antialiasing, dimension, mip options, colour space), creates them on the graphics device on demand, binds
// itself (or the back buffer) as the render target, and releases its surfaces when told or destroyed. Its
// settings are frozen while the surfaces exist. Every loaded render texture is on one list (ReleaseAll).
class RenderTexture : public Texture
{
    OXLEN_CLASS(RenderTexture, Texture)

public:
    RenderTexture(MemoryLabel label, ObjectCreationMode mode);
    ~RenderTexture() override;

    OXLEN_DECLARE_TRANSFER

    // Render textures can be used: a device exists and supports them.
    static bool IsEnabled();
    // Makes the device surfaces; true when they exist afterwards (also when they existed before). Failures
    // are reported with the texture as context and leave it without surfaces.
    bool Create();
    // A colour or a depth surface exists.
    bool IsCreated() const { return m_ColorHandle != nullptr || m_DepthHandle != nullptr; }
    // Destroys the surfaces (reporting and clearing the active list when the texture is the active one).
    void Release();

    // Each refuses, with its error, once the surfaces exist.
    void SetWidth(int32_t width);
    void SetHeight(int32_t height);
    void SetDimension(int32_t dimension);
    // Only 1, 2, 4 and 8.
    void SetAntiAliasing(int32_t antiAliasing);
    // Format 7 is replaced by the device's default first; 0..21 only.
    void SetColorFormat(int32_t format);
    // 0..2 only.
    void SetDepthFormat(int32_t depthFormat);
    // Stored as the device allows mip maps for the dimension.
    void SetMipMap(bool mipMap);
    // Generation stays on for a mip-mapped texture with a depth buffer.
    void SetGenerateMips(bool generate);
    // Stored only in linear colour space and not for the device's default HDR format.
    void SetSRGB(bool sRGB);
    // Set by the temporary pool: handed to the device when the surfaces are made.
    void SetContentsNotNeeded(bool notNeeded) { m_ContentsNotNeeded = notNeeded; }
    void SetRandomWrite(bool randomWrite) { m_RandomWrite = randomWrite; }
    // Replaces the sampler settings and applies them.
    void ApplySamplerSettings(const GLTextureSettings& settings)
    {
        m_TextureSettings = settings;
        ApplySettings();
    }
    // Set for a render texture the scripts created.
    void SetCreatedFromScript(bool fromScript) { m_CreatedFromScript = fromScript; }

    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    int32_t GetAntiAliasing() const { return m_AntiAliasing; }
    int32_t GetVolumeDepth() const { return m_VolumeDepth; }
    int32_t GetColorFormat() const { return m_ColorFormat; }
    int32_t GetDepthFormat() const { return m_DepthFormat; }
    bool GetMipMap() const { return m_MipMap; }
    bool GetGenerateMips() const { return m_GenerateMips; }
    bool GetSRGB() const { return m_SRGB; }
    bool GetContentsNotNeeded() const { return m_ContentsNotNeeded; }
    bool GetRandomWrite() const { return m_RandomWrite; }
    bool IsCreatedFromScript() const { return m_CreatedFromScript; }
    int32_t GetDepthTextureID() const { return m_DepthTexID; }
    bool IsDepthTextureRegistered() const { return m_DepthTextureRegistered; }
    RenderSurfaceBase* GetColorSurface() const { return m_ColorHandle; }
    RenderSurfaceBase* GetResolveSurface() const { return m_ResolveHandle; }
    RenderSurfaceBase* GetDepthSurface() const { return m_DepthHandle; }
    int64_t GetAllocatedBytes() const { return m_AllocatedBytes; }

    // Binds the texture (null, or a texture that cannot be used: the back buffer) at a mip level and cube
    // face (-1 none) with RenderTextureActivationFlags; false for a volume texture.
    static bool SetActive(RenderTexture* texture, int32_t mipLevel, int32_t face, uint32_t flags);
    // Binds several colour surfaces (the back buffer's colour surface for a missing one; one target when
    // render textures cannot be used) with one depth surface; the textures are the colour surfaces' render
    // textures (null for none).
    static bool SetActiveRenderTargets(int32_t count, RenderSurfaceBase* const* colorSurfaces,
                                       RenderSurfaceBase* depthSurface, RenderTexture* const* textures,
                                       int32_t mipLevel, int32_t face, uint32_t flags);
    // The render texture bound as colour target 0; null for the back buffer.
    static RenderTexture* GetActive();
    // Copies a rectangle of the current target into the texture (created when needed).
    void GrabPixels(int32_t x, int32_t y, int32_t width, int32_t height);
    // The contents of the colour (and resolve) or depth surfaces of a created texture, or of the back buffer
    // for null, are not needed any more.
    static void DiscardContents(RenderTexture* texture, bool color, bool depth);
    // Binds the back buffer and releases every loaded render texture (the device lost its surfaces).
    static void ReleaseAll();

    int32_t GetDimension() const override { return m_Dimension; }
    bool ExtractImage(ImageView&, int32_t) const override { return false; }
    int32_t GetDataWidth() const override { return m_Width; }
    int32_t GetDataHeight() const override { return m_Height; }
    // Filters the device cannot filter fall back to point sampling on OpenGL ES; depth textures sample
    // without anisotropy. Applied to the texture ID and, when registered, the depth texture ID.
    void ApplySettings() override;
    void UnloadFromGfxDevice(bool) override {}
    void UploadToGfxDevice() override {}
    size_t GetAllocatedMemorySize() const override { return static_cast<size_t>(m_AllocatedBytes); }

    // Clamps what was read, links the texture into the list of render textures and updates texel size and
    // mip count.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Releases the surfaces, unlinks the texture and forgets its depth texture ID.
    void CleanupBeforeDestroy() override;
    // The sampler settings of a new render texture: clamped.
    void Reset() override;

private:
    // The binding's discards, the resolve of multisampled targets leaving it, the device call, the list of
    // active render textures, the viewport and the projection flip.
    static void BindTargets(RenderTargetBinding& binding, RenderTexture* const* textures, uint32_t flags);
    // Mip maps as the device allows them for the dimension.
    bool MipsAllowed(bool mipMap) const;
    // Mips in use: allowed, a power-of-two size and one sample.
    bool MipsInUse(int32_t samples) const;
    // Mip count 1; for a non-zero size the texel size and, with mips in use, the full chain.
    void UpdateTexelSizeAndMips(bool mipsInUse);
    // The reported error of a setter of a created texture; true when the texture is created.
    bool RefusesChange(const char* text) const;
    // The sample count Create uses for the format, from the device's masks.
    int32_t ChooseSamples(int32_t format) const;
    // The memory estimate of the surfaces for the resolved format.
    int64_t EstimateMemory(int32_t format, bool nativeDepth) const;
    void DestroySurfaces();
    void Link();
    void Unlink();

    int32_t m_Width = 256;
    int32_t m_Height = 256;
    int32_t m_AntiAliasing = 1;
    int32_t m_VolumeDepth = 1;
    int32_t m_ColorFormat = kRTFormatARGB32;
    int32_t m_DepthFormat = kDepthFormat24;
    int32_t m_Dimension = kTexDim2D;
    bool m_MipMap = false;
    bool m_GenerateMips = true;
    bool m_SRGB = false;
    bool m_ContentsNotNeeded = false;
    bool m_RandomWrite = false;
    bool m_CreatedFromScript = false;
    bool m_DepthTextureRegistered = false;
    bool m_Linked = false;
    int32_t m_DepthTexID = 0;
    RenderSurfaceBase* m_ColorHandle = nullptr;
    RenderSurfaceBase* m_ResolveHandle = nullptr;
    RenderSurfaceBase* m_DepthHandle = nullptr;
    int64_t m_AllocatedBytes = 0;
    RenderTexture* m_Previous = nullptr;
    RenderTexture* m_Next = nullptr;
};

// Registers class 84.
void RegisterRenderTextureClass();
