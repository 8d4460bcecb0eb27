/*
 * Makes the Metal textures behind a display surface and wraps them in the render surfaces the
 * engine draws to. The build steps depend on their order: the system step sets colorFormat, the
 * target step reads it, and the engine-buffer step picks its sources from the textures the target
 * and depth steps left. A frame then takes a drawable, attaches its texture, is prepared and
 * presented, and drops its references. targetColorRT decides the path: with it the frame is drawn
 * off screen and copied to the drawable, without it rendering ends directly in the drawable.
 */
#include "Classes/MetalSurfaces.h"

#include "Classes/DisplayCameras.h"
#include "Classes/GlesSurfaces.h"
#include "Classes/PlayerEntry.h"
#include "Classes/RenderPluginDelegate.h"
#include "Classes/ShellAssertion.h"
#include "Classes/Video/SurfaceTextureCache.h"
#include "Classes/Video/VideoTextureCache.h"
#include "Platform/Metal/Metal.h"
#include "Runtime/textures/screenshots/ScreenshotCapture.h"

namespace
{
// Takes the pointer by reference and leaves it null, so a second call on the same field does
// nothing. That lets the build steps run the release steps first, even on a new surface.
template <typename Object> void ReleaseReference(Object*& object)
{
    if (object != nullptr)
        object->Release();
    object = nullptr;
}

void DestroyMetalHandle(RenderSurfaceBase*& handle)
{
    DestroyDisplayRenderSurface(handle);
    handle = nullptr;
}

RenderSurfaceDesc TargetDesc(const OxlenDisplaySurfaceMTL* surface)
{
    return {static_cast<int32_t>(surface->targetW), static_cast<int32_t>(surface->targetH), 1,
            surface->msaaSamples, 1};
}

RenderSurfaceDesc SystemDesc(const OxlenDisplaySurfaceMTL* surface)
{
    return {static_cast<int32_t>(surface->systemW), static_cast<int32_t>(surface->systemH), 1, 1, 1};
}

// The second texture depends on the use: the resolve target of a multisampled colour, or the
// stencil that goes with a depth texture. It is null for a plain colour.
DisplaySurfaceSource MetalSource(MTLTexture* texture, MTLTexture* second, uint32_t format)
{
    DisplaySurfaceSource source;
    source.metalTexture = texture;
    source.metalSecondTexture = second;
    source.format = format;
    return source;
}
} // namespace

void InitRenderingMTL()
{
    // Only the MSAA flag is set; the other capabilities keep their values.
    GetSurfaceCapabilities().msaaSupported = true;
}

void BuildSystemSurfaceMTL(OxlenDisplaySurfaceMTL* surface)
{
    ReleaseReference(surface->drawableTex);
    const MTLPixelFormat format = surface->srgb ? MTLPixelFormatBGRA8Unorm_sRGB : MTLPixelFormatBGRA8Unorm;
    // Recorded before the layer check, because the target and engine-buffer steps read it even
    // when there is no layer.
    surface->colorFormat = format;
    CAMetalLayer* layer = surface->layer;
    if (layer == nullptr)
        return;
    layer->SetPresentsWithTransaction(false);
    layer->SetDrawsAsynchronously(true);
    layer->SetBackgroundColor({0.0, 0.0, 0.0, 1.0});
    layer->SetDevice(surface->device);
    layer->SetPixelFormat(format);
    // A framebuffer-only drawable texture can serve only as a render target; turning this off also
    // allows it to be read or copied from.
    layer->SetFramebufferOnly(false);
}

void ReleaseSystemSurfaceMTL(OxlenDisplaySurfaceMTL* surface)
{
    ReleaseReference(surface->drawableTex);
}

void BuildTargetSurfaceMTL(OxlenDisplaySurfaceMTL* surface)
{
    // Besides dropping the old textures, this leaves targetColorRT null, which later steps take to
    // mean that the drawable is the target.
    ReleaseTargetSurfaceMTL(surface);

    MTLTextureDescriptor descriptor;
    descriptor.textureType = MTLTextureType2D;
    descriptor.width = surface->targetW;
    descriptor.height = surface->targetH;
    descriptor.depth = 1;
    descriptor.pixelFormat = static_cast<MTLPixelFormat>(surface->colorFormat);
    descriptor.arrayLength = 1;
    descriptor.mipmapLevelCount = 1;
    // An off-screen colour is needed when the sizes differ or the video cache is in use. A
    // 1280x720 target on a 2560x1440 system surface gets one; with equal sizes and no cache, none
    // is made.
    if (surface->targetW != surface->systemW || surface->targetH != surface->systemH ||
        surface->useCVTextureCache)
    {
        // With a video texture cache the target colour is the cache texture's (none when it cannot be
        // made); without one, a new texture.
        const bool cached = MakeSurfaceCacheTexture(
            {&surface->cvTextureCache, &surface->cvTextureCacheTexture, &surface->cvPixelBuffer},
            surface->useCVTextureCache != 0, surface->targetW, surface->targetH);
        if (cached && surface->cvTextureCacheTexture != nullptr)
        {
            surface->targetColorRT = static_cast<MTLTexture*>(
                GetMetalTextureFromCVTextureCache(static_cast<CVObject*>(surface->cvTextureCacheTexture)));
            // The surface takes its own reference to the cache's texture, to pair with the one
            // ReleaseTargetSurfaceMTL gives up. A texture from NewTextureWithDescriptor already
            // comes with a reference.
            surface->targetColorRT->Retain();
        }
        else if (!cached)
            surface->targetColorRT = surface->device->NewTextureWithDescriptor(descriptor);
        if (surface->targetColorRT != nullptr)
            surface->targetColorRT->SetLabel("targetColorRT");
    }
    if (surface->msaaSamples > 1)
    {
        // The descriptor is reused, so the multisampled texture keeps the size and pixel format
        // set above, as resolving requires matching formats.
        descriptor.textureType = MTLTextureType2DMultisample;
        descriptor.sampleCount = static_cast<uint32_t>(surface->msaaSamples);
        surface->targetAAColorRT = surface->device->NewTextureWithDescriptor(descriptor);
        surface->targetAAColorRT->SetLabel("targetAAColorRT");
    }
}

void ReleaseTargetSurfaceMTL(OxlenDisplaySurfaceMTL* surface)
{
    ReleaseReference(surface->targetColorRT);
    ReleaseReference(surface->targetAAColorRT);
    ReleaseSurfaceCacheObjects(
        {&surface->cvTextureCache, &surface->cvTextureCacheTexture, &surface->cvPixelBuffer});
}

void BuildDepthSurfaceMTL(OxlenDisplaySurfaceMTL* surface)
{
    ReleaseDepthSurfaceMTL(surface);
    // Depth and stencil are always made: the disable flag is not read on Metal.
    MTLTextureDescriptor depth = MTLTextureDescriptor::texture2DDescriptorWithPixelFormat(
        MTLPixelFormatDepth32Float, surface->targetW, surface->targetH, false);
    MTLTextureDescriptor stencil = MTLTextureDescriptor::texture2DDescriptorWithPixelFormat(
        MTLPixelFormatStencil8, surface->targetW, surface->targetH, false);
    // Attachments of one Metal render pass must have the same sample count, so depth and stencil
    // follow the condition used for the multisampled colour.
    if (surface->msaaSamples > 1)
        for (MTLTextureDescriptor* descriptor : {&depth, &stencil})
        {
            descriptor->textureType = MTLTextureType2DMultisample;
            descriptor->sampleCount = static_cast<uint32_t>(surface->msaaSamples);
        }
    surface->depthRB = surface->device->NewTextureWithDescriptor(depth);
    surface->stencilRB = surface->device->NewTextureWithDescriptor(stencil);
}

void ReleaseDepthSurfaceMTL(OxlenDisplaySurfaceMTL* surface)
{
    ReleaseReference(surface->depthRB);
    ReleaseReference(surface->stencilRB);
}

void BuildEngineBuffersMTL(OxlenDisplaySurfaceMTL* surface)
{
    const RenderSurfaceDesc targetDesc = TargetDesc(surface);
    // Stays empty when there is neither texture: BeginSurfaceFrameMTL then attaches the drawable's
    // texture as the colour. With only the multisampled texture, the second source is null until
    // that call supplies the drawable.
    DisplaySurfaceSource color;
    if (surface->targetAAColorRT != nullptr)
        color = MetalSource(surface->targetAAColorRT, surface->targetColorRT, surface->colorFormat);
    else if (surface->targetColorRT != nullptr)
        color = MetalSource(surface->targetColorRT, nullptr, surface->colorFormat);
    surface->colorBuffer = CreateDisplayRenderSurfaces(surface->colorBuffer, true, color, targetDesc);
    surface->depthBuffer = CreateDisplayRenderSurfaces(
        surface->depthBuffer, false,
        MetalSource(surface->depthRB, surface->stencilRB, MTLPixelFormatDepth32Float), targetDesc);

    // Separate system buffers exist only on the off-screen path. They start with no texture, and
    // the colour one gets the drawable's at the start of a frame. On the direct path, handles from
    // an earlier setup are destroyed.
    if (surface->targetColorRT != nullptr)
    {
        const RenderSurfaceDesc systemDesc = SystemDesc(surface);
        surface->systemColorBuffer =
            CreateDisplayRenderSurfaces(surface->systemColorBuffer, true, {}, systemDesc);
        surface->systemDepthBuffer =
            CreateDisplayRenderSurfaces(surface->systemDepthBuffer, false, {}, systemDesc);
    }
    else
    {
        DestroyMetalHandle(surface->systemColorBuffer);
        DestroyMetalHandle(surface->systemDepthBuffer);
    }
}

void ReleaseEngineBuffersMTL(OxlenDisplaySurfaceMTL* surface)
{
    DestroyMetalHandle(surface->colorBuffer);
    DestroyMetalHandle(surface->systemColorBuffer);
    DestroyMetalHandle(surface->depthBuffer);
    DestroyMetalHandle(surface->systemDepthBuffer);
}

void BeginSurfaceFrameMTL(OxlenDisplaySurfaceMTL* surface)
{
    // With no layer or no free drawable this is null, and PresentSurfaceMTL then does nothing for
    // the frame.
    surface->drawable = surface->layer != nullptr ? surface->layer->NextDrawable() : nullptr;
    if (surface->drawable == nullptr)
        return;
    surface->drawableTex = surface->drawable->Texture();
    if (surface->drawableTex == nullptr)
    {
        ReleaseDisplayCameras(surface->colorBuffer, surface->depthBuffer);
        return;
    }
    // Held until EndSurfaceFrameMTL releases it.
    surface->drawableTex->Retain();

    // The drawable's texture takes one of three roles: copy destination behind systemColorBuffer,
    // resolve target of the multisampled colour, or the colour buffer itself. The order matters:
    // with both an off-screen and a multisampled texture, the resolve goes to the off-screen one,
    // set in BuildEngineBuffersMTL.
    if (surface->targetColorRT != nullptr)
        surface->systemColorBuffer = CreateDisplayRenderSurfaces(
            surface->systemColorBuffer, true,
            MetalSource(surface->drawableTex, nullptr, surface->colorFormat), SystemDesc(surface));
    else if (surface->targetAAColorRT != nullptr)
        surface->colorBuffer = CreateDisplayRenderSurfaces(
            surface->colorBuffer, true,
            MetalSource(surface->targetAAColorRT, surface->drawableTex, surface->colorFormat),
            TargetDesc(surface));
    else
        surface->colorBuffer = CreateDisplayRenderSurfaces(
            surface->colorBuffer, true, MetalSource(surface->drawableTex, nullptr, surface->colorFormat),
            TargetDesc(surface));
}

// Must come after PresentSurfaceMTL, which needs the drawable that is cleared here.
void EndSurfaceFrameMTL(OxlenDisplaySurfaceMTL* surface)
{
    ReleaseReference(surface->drawableTex);
    ReleaseReference(surface->drawable);
}

void PreparePresentMTL(OxlenDisplaySurfaceMTL* surface, RenderPluginDelegate* plugin)
{
    if (surface->allowScreenshot && IsScreenshotPending())
        CaptureScreenshotNow();

    // Without an off-screen colour the image is already in the drawable's texture, so there is
    // nothing to copy.
    if (surface->targetColorRT != nullptr)
    {
        ShellAssert(surface->systemColorBuffer != nullptr && surface->systemDepthBuffer != nullptr,
                    "surface->systemColorBuffer != 0 && surface->systemDepthBuffer != 0");
        PlayerPrepareBackbuffer(surface, surface->systemColorBuffer, surface->systemDepthBuffer);
    }

    // Sent on both paths, after the copy if there was one.
    if (plugin != nullptr && plugin->RespondsTo(RenderPluginSelector::onFrameResolved))
        plugin->onFrameResolved();
}

void PresentSurfaceMTL(OxlenDisplaySurfaceMTL* surface)
{
    if (surface->drawable == nullptr)
        return;
    // The present is queued on the frame's command buffer, so it follows the rendering encoded
    // there; with no current command buffer nothing is presented.
    if (MTLCommandBuffer* commandBuffer = PlayerCurrentMetalCommandBuffer())
        commandBuffer->PresentDrawable(surface->drawable);
}
