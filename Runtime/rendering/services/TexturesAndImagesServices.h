#pragma once
#include <cstdint>

struct RenderSurfaceBase;

// A render texture as a camera draws into it: its size and its colour and depth surfaces.
struct RenderTextureTarget
{
    int32_t width = 0;
    int32_t height = 0;
    RenderSurfaceBase* colorSurface = nullptr;
    RenderSurfaceBase* depthSurface = nullptr;
};

// What the rendering pipeline asks of textures and render textures, which live in the textures library above
// it; installed by that library when it starts (ServiceSlot<TexturesAndImagesServices>). Textures are named
// by instance ID. While none is installed no texture resolves, nothing is released and no target is bound.
class TexturesAndImagesServices
{
public:
    // The render texture of the instance ID as a target; false when the ID names no render texture.
    virtual bool FindRenderTexture(int32_t instanceID, RenderTextureTarget& target) = 0;
    // RenderTexture::Release: unbinds it when active and destroys its surfaces.
    virtual void ReleaseRenderTexture(int32_t instanceID) = 0;
    // The device texture ID and data width of a texture; false when the ID names no texture.
    virtual bool FindTexture(int32_t instanceID, int32_t& textureID, int32_t& width) = 0;
    // The device size of a texture (Texture::GetGLWidth, Texture::GetGLHeight); false when the ID names no
    // texture.
    virtual bool FindTextureDeviceSize(int32_t /*instanceID*/, int32_t& /*width*/, int32_t& /*height*/)
    {
        return false;
    }
    // Texture::SetFilterMode: 0 point, 1 bilinear, 2 trilinear.
    virtual void SetFilterMode(int32_t instanceID, int32_t mode) = 0;
    // RenderTexture::SetActive: binds the render texture (0 for the back buffer) at a mip level and cube face
    // (-1 none).
    virtual void SetActiveRenderTexture(int32_t instanceID, int32_t mipLevel, int32_t cubeFace,
                                        uint32_t flags) = 0;

    // The render loop's built-in textures. The instance ID of the render texture whose colour surface is
    // bound first; 0 for the back buffer.
    virtual int32_t GetActiveRenderTextureID() { return 0; }
    // TempRenderTexturePool::ReleaseTemporary: gives a temporary render texture back to the pool.
    virtual void ReleaseTemporaryRenderTexture(int32_t /*instanceID*/) {}

protected:
    ~TexturesAndImagesServices() = default;
};
