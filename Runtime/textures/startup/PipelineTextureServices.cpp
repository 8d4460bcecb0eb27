/*
 * Lets callers work with textures through instance IDs instead of the texture classes. Each call
 * that takes an ID resolves it afresh and forwards to the Texture, RenderTexture or Cubemap found,
 * so no object pointer is kept between calls. Queries answer an ID without a matching object with
 * false, 0 or default facts, and most commands then do nothing. The class has no data of its own;
 * the state it changes lives in the textures, the active render target and the temporary pool.
 */
#include "Runtime/textures/startup/PipelineTextureServices.h"

#include "Runtime/gfx_device/RenderTargetBinding.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/textures/Cubemap.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/TempRenderTexturePool.h"

namespace
{
class PipelineTextureServices final : public PipelineTextureInterfaces
{
public:
    bool FindRenderTexture(int32_t instanceID, RenderTextureTarget& target) override
    {
        // On a miss the target keeps whatever the caller had in it, so its fields count only when
        // the answer is true. The other Find methods that return a bool work the same way.
        RenderTexture* texture = DereferencePPtr<RenderTexture>(instanceID);
        if (texture == nullptr)
            return false;
        target.width = texture->GetWidth();
        target.height = texture->GetHeight();
        target.antiAliasing = texture->GetAntiAliasing();
        target.colorSurface = texture->GetColorSurface();
        target.depthSurface = texture->GetDepthSurface();
        return true;
    }
    void ReleaseRenderTexture(int32_t instanceID) override
    {
        if (RenderTexture* texture = DereferencePPtr<RenderTexture>(instanceID))
            texture->Release();
    }
    bool FindTexture(int32_t instanceID, int32_t& textureID, int32_t& width) override
    {
        Texture* texture = DereferencePPtr<Texture>(instanceID);
        if (texture == nullptr)
            return false;
        // The ID handed out here is the texture's own texture ID, a different number from the
        // instance ID used for the lookup.
        textureID = texture->GetTextureID();
        width = texture->GetDataWidth();
        return true;
    }
    int32_t GetTextureMipCount(int32_t instanceID) override
    {
        const Texture* texture = DereferencePPtr<Texture>(instanceID);
        // A missing texture reports 0 mip levels, so callers should be ready for 0 before dividing
        // by the count or subtracting from it.
        return texture != nullptr ? texture->GetMipmapCount() : 0;
    }
    bool FindTextureDeviceSize(int32_t instanceID, int32_t& width, int32_t& height) override
    {
        const Texture* texture = DereferencePPtr<Texture>(instanceID);
        if (texture == nullptr)
            return false;
        // Takes the GL size, whereas FindTexture and FindTextureShaderFacts report the data size.
        width = texture->GetGLWidth();
        height = texture->GetGLHeight();
        return true;
    }
    bool FindTextureShaderFacts(int32_t instanceID, int32_t& textureID, Vector4f& texelSize) override
    {
        const Texture* texture = DereferencePPtr<Texture>(instanceID);
        if (texture == nullptr)
            return false;
        textureID = texture->GetTextureID();
        // Packs the texel size into x and y and the data width and height, as floats, into z and
        // w.
        texelSize = Vector4f(texture->GetTexelSizeX(), texture->GetTexelSizeY(),
                             static_cast<float>(texture->GetDataWidth()),
                             static_cast<float>(texture->GetDataHeight()));
        return true;
    }
    void SetFilterMode(int32_t instanceID, int32_t mode) override
    {
        if (Texture* texture = DereferencePPtr<Texture>(instanceID))
            texture->SetFilterMode(mode);
    }
    void SetActiveRenderTexture(int32_t instanceID, int32_t mipLevel, int32_t cubeFace,
                                uint32_t flags) override
    {
        // The lookup result is passed on without a null test, so an ID that resolves to nothing
        // reaches SetActive as a null texture.
        RenderTexture::SetActive(DereferencePPtr<RenderTexture>(instanceID), mipLevel, cubeFace, flags);
    }
    int32_t GetActiveRenderTextureID() override
    {
        RenderTexture* active = RenderTexture::GetActive();
        // 0 stands for no active render texture.
        return active != nullptr ? active->GetInstanceID() : 0;
    }
    void ReleaseTemporaryRenderTexture(int32_t instanceID) override
    {
        // As in SetActiveRenderTexture, an unresolved ID is forwarded as null and left to the
        // pool.
        GetTempRenderTexturePool().ReleaseTemporary(DereferencePPtr<RenderTexture>(instanceID));
    }
    int32_t GetTemporaryRenderTexture(int32_t width, int32_t height, int32_t depthFormat, int32_t format,
                                      uint32_t flags, int32_t readWrite, int32_t antiAliasing) override
    {
        // The caller gets just the ID, with 0 for failure, and gives the texture back to the pool
        // by passing that ID to ReleaseTemporaryRenderTexture.
        const RenderTexture* texture = GetTempRenderTexturePool().GetTemporary(
            width, height, depthFormat, format, flags, readWrite, antiAliasing);
        return texture != nullptr ? texture->GetInstanceID() : 0;
    }
    void SetTexelSizeFlip(int32_t instanceID, bool positive) override
    {
        if (Texture* texture = DereferencePPtr<Texture>(instanceID))
            texture->SetTexelSizeFlip(positive);
    }
    void SetTextureName(int32_t instanceID, const char* name) override
    {
        if (Texture* texture = DereferencePPtr<Texture>(instanceID))
            texture->SetName(name);
    }
    void GrabPixels(int32_t instanceID, int32_t x, int32_t y, int32_t width, int32_t height) override
    {
        if (RenderTexture* texture = DereferencePPtr<RenderTexture>(instanceID))
            texture->GrabPixels(x, y, width, height);
    }
    bool AreRenderTexturesEnabled() override { return RenderTexture::IsEnabled(); }
    bool CreateRenderTexture(int32_t instanceID) override
    {
        RenderTexture* texture = DereferencePPtr<RenderTexture>(instanceID);
        // False covers both an unknown ID and a failed creation; the caller cannot tell them
        // apart.
        return texture != nullptr && texture->Create();
    }
    CubeTargetFacts FindCubeTarget(int32_t instanceID) override
    {
        CubeTargetFacts facts;
        // Resolved as a plain Object because the ID may name either kind of target; the casts
        // below decide. For anything else, or no object at all, the facts keep their defaults.
        Object* object = DereferencePPtr(instanceID);
        if (Cubemap* cubemap = DynamicCast<Cubemap>(object))
        {
            facts.kind = CubeTargetFacts::kCubemapTexture;
            facts.readable = cubemap->IsReadable();
            const SharedTextureData* data = cubemap->GetTextureData();
            // The format of the pixel data takes precedence; the cubemap's own format is used when
            // it has no data.
            facts.format = data != nullptr ? data->GetFormat() : cubemap->GetTextureFormat();
            // One length is enough, since cubemap faces are square.
            facts.width = cubemap->GetDataWidth();
        }
        else if (RenderTexture* texture = DynamicCast<RenderTexture>(object))
        {
            facts.kind = CubeTargetFacts::kRenderTexture;
            facts.format = texture->GetColorFormat();
            // Set for render textures alone, as they come in several dimensions; the readable flag
            // is likewise filled in just for cubemaps.
            facts.dimension = texture->GetDimension();
            facts.width = texture->GetWidth();
        }
        return facts;
    }
    void ReadPixelsIntoCubemapFace(int32_t cubemapID, int32_t face, int32_t size, bool flip) override
    {
        // Reads a size x size square with all offsets 0, and passes the flip as 1 or 0.
        if (Cubemap* cubemap = DereferencePPtr<Cubemap>(cubemapID))
            cubemap->ReadPixels(face, 0, 0, size, size, 0, 0, flip ? 1 : 0);
    }
    void ApplyCubemapAsSRGB(int32_t cubemapID) override
    {
        if (Cubemap* cubemap = DereferencePPtr<Cubemap>(cubemapID))
        {
            // The colour space is set first so that Apply already runs with it.
            cubemap->SetStoredColorSpace(1); // sRGB
            cubemap->Apply();
        }
    }
    void SetActiveRenderTargets(int32_t count, RenderSurfaceBase* const* colorSurfaces,
                                RenderSurfaceBase* depthSurface, const int32_t* textureIDs, int32_t mipLevel,
                                int32_t cubeFace, uint32_t flags) override
    {
        // Starts out all null, so slots past the count, and slots whose ID finds no render
        // texture, stay null. With a count of 2, slots 0 and 1 are looked up and the rest are left
        // alone.
        RenderTexture* textures[RenderTargetBinding::kMaxColorSurfaces] = {};
        // The second bound keeps the writes inside the fixed array when the count is larger than
        // it.
        for (int32_t index = 0; index < count && index < RenderTargetBinding::kMaxColorSurfaces; ++index)
            textures[index] = DereferencePPtr<RenderTexture>(textureIDs[index]);
        RenderTexture::SetActiveRenderTargets(count, colorSurfaces, depthSurface, textures, mipLevel,
                                              cubeFace, flags);
    }
};

// The single instance behind GetPipelineTextureServices. It has static storage, so callers hold a
// reference and must not delete it.
PipelineTextureServices s_PipelineServices;
} // namespace

PipelineTextureInterfaces& GetPipelineTextureServices()
{
    return s_PipelineServices;
}
