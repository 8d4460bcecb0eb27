#pragma once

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

// What the cameras, the command buffers and the image filters ask of render textures, which live in the
// textures library above rendering: a render texture as a target, its binding, creation and release, the
// temporary pool and the settings of the textures it hands out, by instance ID; installed by that library
// when it starts (ServiceSlot<RenderTargetServices>). While none is installed no render texture resolves,
// nothing is released and no target is bound. Every function is pure; the tests' null base
// (Runtime/testsupport/rendering/NullRenderingServices.h) gives the answers the comments name for a missing
// library.
class RenderTargetServices
{
public:
    // The render texture of the instance ID as a target; false when the ID names no render texture.
    virtual bool FindRenderTexture(int32_t instanceID, RenderTextureTarget& target) = 0;
    // RenderTexture::Release: unbinds it when active and destroys its surfaces.
    virtual void ReleaseRenderTexture(int32_t instanceID) = 0;
    // RenderTexture::SetActive: binds the render texture (0 for the back buffer) at a mip level and cube face
    // (-1 none).
    virtual void SetActiveRenderTexture(int32_t instanceID, int32_t mipLevel, int32_t cubeFace,
                                        uint32_t flags) = 0;
    // The instance ID of the render texture whose colour surface is
    // bound first; 0 for the back buffer.
    virtual int32_t GetActiveRenderTextureID() = 0;
    // RenderTexture::IsEnabled: render textures can be used.
    virtual bool AreRenderTexturesEnabled() = 0;
    // RenderTexture::Create: true when the render texture has a colour or depth surface afterwards.
    virtual bool CreateRenderTexture(int32_t instanceID) = 0;
    // SetActiveRenderTargets: several colour surfaces (with their render textures' instance IDs, 0 for none)
    // and one depth surface at a mip level and cube face, with RenderTexture::SetActive's flags. Without the
    // textures library the surfaces are bound as they are, the viewport left alone.
    virtual void SetActiveRenderTargets(int32_t count, RenderSurfaceBase* const* colorSurfaces,
                                        RenderSurfaceBase* depthSurface, const int32_t* textureIDs,
                                        int32_t mipLevel, int32_t cubeFace, uint32_t flags) = 0;
    // RenderTexture::GrabPixels: a rectangle of the bound target copied into the render texture.
    virtual void GrabPixels(int32_t instanceID, int32_t x, int32_t y, int32_t width, int32_t height) = 0;
    // TempRenderTexturePool::GetTemporary (a size below 1: the current
    // camera's; the depth buffer's format 0 none, 1 16-bit, 2 24-bit); the instance ID, 0 when none is given.
    virtual int32_t GetTemporaryRenderTexture(int32_t width, int32_t height, int32_t depthFormat,
                                              int32_t format, uint32_t flags, int32_t readWrite,
                                              int32_t antiAliasing) = 0;
    // TempRenderTexturePool::ReleaseTemporary: gives a temporary render texture back to the pool.
    virtual void ReleaseTemporaryRenderTexture(int32_t instanceID) = 0;
    // Texture::SetTexelSizeFlip.
    virtual void SetTexelSizeFlip(int32_t instanceID, bool positive) = 0;
    // The texture's name.
    virtual void SetTextureName(int32_t instanceID, const char* name) = 0;

protected:
    ~RenderTargetServices() = default;
};

// Binds the surfaces through the installed service, else on the device as they are (the viewport left
// alone); nothing without a device.
void SetActiveRenderTargets(int32_t count, RenderSurfaceBase* const* colorSurfaces,
                            RenderSurfaceBase* depthSurface, const int32_t* textureIDs, int32_t mipLevel,
                            int32_t cubeFace, uint32_t flags);
