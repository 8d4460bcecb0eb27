#pragma once
#include "Runtime/foundation/math/Vector4.h"

#include <cstdint>

struct RenderSurfaceBase;

// A render texture as a camera draws into it: its size, its colour and depth surfaces and its samples.
struct RenderTextureTarget
{
    int32_t width = 0;
    int32_t height = 0;
    RenderSurfaceBase* colorSurface = nullptr;
    RenderSurfaceBase* depthSurface = nullptr;
    int32_t antiAliasing = 1;
};

// What rendering a camera into a cube reads of its target.
struct CubeTargetFacts
{
    enum Kind : int32_t
    {
        kNotACubeTarget = 0,
        kCubemapTexture = 1,
        kRenderTexture = 2,
    };
    Kind kind = kNotACubeTarget;
    // A cubemap's readable flag and its texture format (of its shared data, else its own).
    bool readable = false;
    // A cubemap's texture format, or a render texture's colour format.
    int32_t format = -1;
    // A render texture's dimension (4 a cube).
    int32_t dimension = 0;
    int32_t width = 0;
};

// What the rendering pipeline asks of textures and render textures, which live in the textures library above
// it; installed by that library when it starts (ServiceSlot<TexturesAndImagesServices>). Textures are named
// by instance ID. While none is installed no texture resolves, nothing is released and no target is bound.
// Every function is pure; the tests' null base (Runtime/testsupport/rendering/NullRenderingServices.h) gives
// the answers the comments name for a missing library.
class TexturesAndImagesServices
{
public:
    // The render texture of the instance ID as a target; false when the ID names no render texture.
    virtual bool FindRenderTexture(int32_t instanceID, RenderTextureTarget& target) = 0;
    // RenderTexture::Release: unbinds it when active and destroys its surfaces.
    virtual void ReleaseRenderTexture(int32_t instanceID) = 0;
    // The device texture ID and data width of a texture; false when the ID names no texture.
    virtual bool FindTexture(int32_t instanceID, int32_t& textureID, int32_t& width) = 0;
    // The mip levels a texture has (Texture::GetMipmapCount); 0 when the ID names no texture.
    virtual int32_t GetTextureMipCount(int32_t instanceID) = 0;
    // The device size of a texture (Texture::GetGLWidth, Texture::GetGLHeight); false when the ID names no
    // texture.
    virtual bool FindTextureDeviceSize(int32_t instanceID, int32_t& width, int32_t& height) = 0;
    // What a shader reads of a texture: its device texture ID and (texel width, texel height, data width,
    // data height); false when the ID names no texture.
    virtual bool FindTextureShaderFacts(int32_t instanceID, int32_t& textureID, Vector4f& texelSize) = 0;
    // Texture::SetFilterMode: 0 point, 1 bilinear, 2 trilinear.
    virtual void SetFilterMode(int32_t instanceID, int32_t mode) = 0;
    // RenderTexture::SetActive: binds the render texture (0 for the back buffer) at a mip level and cube face
    // (-1 none).
    virtual void SetActiveRenderTexture(int32_t instanceID, int32_t mipLevel, int32_t cubeFace,
                                        uint32_t flags) = 0;

    // The render loop's built-in textures. The instance ID of the render texture whose colour surface is
    // bound first; 0 for the back buffer.
    virtual int32_t GetActiveRenderTextureID() = 0;
    // TempRenderTexturePool::ReleaseTemporary: gives a temporary render texture back to the pool.
    virtual void ReleaseTemporaryRenderTexture(int32_t instanceID) = 0;

    // The image filters' temporaries. TempRenderTexturePool::GetTemporary (a size below 1: the current
    // camera's; the depth buffer's format 0 none, 1 16-bit, 2 24-bit); the instance ID, 0 when none is given.
    virtual int32_t GetTemporaryRenderTexture(int32_t width, int32_t height, int32_t depthFormat,
                                              int32_t format, uint32_t flags, int32_t readWrite,
                                              int32_t antiAliasing) = 0;
    // Texture::SetTexelSizeFlip.
    virtual void SetTexelSizeFlip(int32_t instanceID, bool positive) = 0;
    // The texture's name.
    virtual void SetTextureName(int32_t instanceID, const char* name) = 0;
    // RenderTexture::GrabPixels: a rectangle of the bound target copied into the render texture.
    virtual void GrabPixels(int32_t instanceID, int32_t x, int32_t y, int32_t width, int32_t height) = 0;

    // The cameras' targets. RenderTexture::IsEnabled: render textures can be used.
    virtual bool AreRenderTexturesEnabled() = 0;
    // RenderTexture::Create: true when the render texture has a colour or depth surface afterwards.
    virtual bool CreateRenderTexture(int32_t instanceID) = 0;
    // SetActiveRenderTargets: several colour surfaces (with their render textures' instance IDs, 0 for none)
    // and one depth surface at a mip level and cube face, with RenderTexture::SetActive's flags. Without the
    // textures library the surfaces are bound as they are, the viewport left alone.
    virtual void SetActiveRenderTargets(int32_t count, RenderSurfaceBase* const* colorSurfaces,
                                        RenderSurfaceBase* depthSurface, const int32_t* textureIDs,
                                        int32_t mipLevel, int32_t cubeFace, uint32_t flags) = 0;

    // The cube renders. What the object of the instance ID is as a cube target.
    virtual CubeTargetFacts FindCubeTarget(int32_t instanceID) = 0;
    // Texture2D::ReadPixels of the bound target's size x size pixels into a cubemap's face, flipped
    // vertically when asked.
    virtual void ReadPixelsIntoCubemapFace(int32_t cubemapID, int32_t face, int32_t size, bool flip) = 0;
    // Texture::SetStoredColorSpace(sRGB) and Texture2D::Apply of a cubemap.
    virtual void ApplyCubemapAsSRGB(int32_t cubemapID) = 0;

protected:
    ~TexturesAndImagesServices() = default;
};

// Binds the surfaces through the installed service, else on the device as they are (the viewport left
// alone); nothing without a device.
void SetActiveRenderTargets(int32_t count, RenderSurfaceBase* const* colorSurfaces,
                            RenderSurfaceBase* depthSurface, const int32_t* textureIDs, int32_t mipLevel,
                            int32_t cubeFace, uint32_t flags);
