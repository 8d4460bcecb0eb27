/*
 * Builds, rebuilds and releases the GL objects of one display surface and carries a finished frame
 * from them to the screen. The frame is drawn into the multisampled framebuffer if there is one,
 * else the target's, else the system one, whose colour renderbuffer is the drawable;
 * PreparePresentGLES moves the picture along that chain and PresentSurfaceGLES shows it.
 * InitRenderingGLES must have filled the shared capabilities first. Building goes system, target,
 * depth, engine buffers, because later steps read names and formats set by earlier ones. A name of
 * 0 means that the object does not exist.
 */
#include "Classes/GlesSurfaces.h"

#include "Classes/PlayerEntry.h"
#include "Classes/RenderPluginDelegate.h"
#include "Classes/ShellAssertion.h"
#include "Classes/ShellRendering.h"
#include "Classes/Video/SurfaceTextureCache.h"
#include "Classes/Video/VideoTextureCache.h"
#include "Platform/EAGL/CAEAGLLayer.h"
#include "Platform/EAGL/EAGLContext.h"
#include "Platform/UIKit/PlayerWindow.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/platform_ios/entry/RenderingApi.h"
#include "Runtime/textures/screenshots/ScreenshotCapture.h"

#include <EGL/egl.h>
#include <GLES3/gl3.h>

namespace
{
constexpr int32_t kDrawFramebuffer = 0;
constexpr int32_t kReadFramebuffer = 1;

using DiscardFramebufferFunction = void (*)(GLenum target, GLsizei count, const GLenum* attachments);
using StorageMultisampleFunction = void (*)(GLenum target, GLsizei samples, GLenum format, GLsizei width,
                                            GLsizei height);
using ResolveMultisampleFunction = void (*)();

// EGL may return an address for a function the driver does not support, so a capability is tested
// before the call as well as the pointer.
template <typename Function> Function Extension(const char* name)
{
    return reinterpret_cast<Function>(eglGetProcAddress(name));
}

// Works on the renderbuffer bound at the time, so the caller binds first. The size is the
// target's, for colour and depth alike.
void AllocateMultisampleStorage(const OxlenDisplaySurfaceGLES* surface, GLenum format)
{
    const GLsizei width = static_cast<GLsizei>(surface->targetW);
    const GLsizei height = static_cast<GLsizei>(surface->targetH);
    if (surface->api == apiOpenGLES3)
        GLES_CHK(
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, surface->msaaSamples, format, width, height));
    else if (GetSurfaceCapabilities().discardSupported)
        if (auto storage = Extension<StorageMultisampleFunction>("glRenderbufferStorageMultisampleAPPLE"))
            GLES_CHK(storage(GL_RENDERBUFFER, surface->msaaSamples, format, width, height));
}

// Tells the driver that the contents are no longer needed, which can spare a tile-based GPU from
// writing them to memory. The attachments are undefined afterwards, so it may only follow their
// last use.
void Discard(const OxlenDisplaySurfaceGLES* surface, GLenum target, std::initializer_list<GLenum> attachments)
{
    const GLsizei count = static_cast<GLsizei>(attachments.size());
    if (surface->api == apiOpenGLES3)
        GLES_CHK(glInvalidateFramebuffer(target, count, attachments.begin()));
    else if (GetSurfaceCapabilities().discardSupported)
        if (auto discard = Extension<DiscardFramebufferFunction>("glDiscardFramebufferEXT"))
            GLES_CHK(discard(target, count, attachments.begin()));
}

// 0 and 1 samples both count as plain rendering; 4 counts as multisampled only where the
// capability is present.
bool UsesMsaa(const OxlenDisplaySurfaceGLES* surface)
{
    return GetSurfaceCapabilities().msaaSupported && surface->msaaSamples > 1;
}

RenderSurfaceDesc TargetDesc(const OxlenDisplaySurfaceGLES* surface)
{
    return {static_cast<int32_t>(surface->targetW), static_cast<int32_t>(surface->targetH), 1,
            surface->msaaSamples, 1};
}

RenderSurfaceDesc SystemDesc(const OxlenDisplaySurfaceGLES* surface)
{
    return {static_cast<int32_t>(surface->systemW), static_cast<int32_t>(surface->systemH), 1, 1, 1};
}

// Takes the pointer by reference and clears it, so the next CreateDisplayRenderSurfaces starts
// from none and not from a destroyed handle.
void DestroyHandle(RenderSurfaceBase*& handle)
{
    DestroyDisplayRenderSurface(handle);
    handle = nullptr;
}

void DeleteRenderbuffer(uint32_t& name)
{
    if (name != 0)
        GLES_CHK(glDeleteRenderbuffers(1, &name));
    name = 0;
}

void DeleteFramebuffer(uint32_t& name)
{
    if (name != 0)
        GLES_CHK(glDeleteFramebuffers(1, &name));
    name = 0;
}
} // namespace

SurfaceCapabilities& GetSurfaceCapabilities()
{
    static SurfaceCapabilities capabilities;
    return capabilities;
}

void CheckGlesError(const char* file, int line)
{
    // glGetError also clears the flag it returns. An error left by an earlier unchecked call is
    // therefore reported with this call's file and line.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        PrintToConsole("OpenGLES error 0x%04X in %s:%i\n", error, file, line);
}

// A context with the existing one's API and sharegroup can use its textures and renderbuffers.
// Framebuffers are not shared between contexts.
std::unique_ptr<EAGLContext> CreateGlesContext(EAGLContext* existing)
{
    return EAGLContext::Create(existing != nullptr ? existing->API() : 0,
                               existing != nullptr ? existing->Sharegroup() : nullptr);
}

void MakeGlesContextCurrent(EAGLContext* context)
{
    EAGLContext::SetCurrentContext(context);
}

EAGLContext* GetCurrentGlesContext()
{
    return EAGLContext::CurrentContext();
}

void InitRenderingGLES()
{
    const int32_t api = ShellSelectedRenderingAPI();
    ShellAssert(api == apiOpenGLES2 || api == apiOpenGLES3, "api == apiOpenGLES2 || api == apiOpenGLES3");
    const bool gles3 = api == apiOpenGLES3;
    SurfaceCapabilities& capabilities = GetSurfaceCapabilities();
    // OpenGL ES 3 has these three features in its core, so extensions are asked about only on ES
    // 2, where they can be present in any combination.
    capabilities.discardSupported = gles3 || GlesIsExtensionSupported("GL_EXT_discard_framebuffer");
    capabilities.msaaSupported = gles3 || GlesIsExtensionSupported("GL_APPLE_framebuffer_multisample");
    capabilities.packedDepthStencilSupported =
        gles3 || GlesIsExtensionSupported("GL_OES_packed_depth_stencil");
}

void BuildSystemSurfaceGLES(OxlenDisplaySurfaceGLES* surface)
{
    ReleaseSystemSurfaceGLES(surface);

    // A view that is not a rendering view has no drawable layer: its renderbuffer gets no storage.
    if (surface->layer != nullptr)
    {
        surface->layer->SetOpaque(true);
        // Drawable properties apply when storage is taken from the layer, so they are set before
        // RenderbufferStorageFromDrawable.
        surface->layer->SetDrawableProperties({false, "kEAGLColorFormatRGBA8"});
    }
    surface->colorFormat = GL_RGBA8;

    GLES_CHK(glGenRenderbuffers(1, &surface->systemColorRB));
    GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface->systemColorRB));
    // Allocates for the bound renderbuffer, hence the binding just above; the layer decides the
    // size, not systemW and systemH.
    surface->context->RenderbufferStorageFromDrawable(GL_RENDERBUFFER, surface->layer);

    GLES_CHK(glGenFramebuffers(1, &surface->systemFB));
    GLES_CHK(GlesBindFramebuffer(kDrawFramebuffer, surface->systemFB));
    GLES_CHK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                       surface->systemColorRB));
}

void ReleaseSystemSurfaceGLES(OxlenDisplaySurfaceGLES* surface)
{
    GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, 0));
    GLES_CHK(GlesBindFramebuffer(kDrawFramebuffer, 0));
    if (surface->systemColorRB != 0)
    {
        // Storage from a null drawable detaches the renderbuffer from the layer; it has to be
        // bound and still alive for that, so deletion comes after.
        GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface->systemColorRB));
        surface->context->RenderbufferStorageFromDrawable(GL_RENDERBUFFER, nullptr);
        GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, 0));
        DeleteRenderbuffer(surface->systemColorRB);
    }
    // Without a target or multisampled framebuffer the depth buffer hangs on the system framebuffer.
    if (surface->targetFB == 0 && surface->msaaFB == 0)
        DeleteRenderbuffer(surface->depthRB);
    DeleteFramebuffer(surface->systemFB);
}

void BuildTargetSurfaceGLES(OxlenDisplaySurfaceGLES* surface)
{
    ReleaseTargetSurfaceGLES(surface);

    // A separate target is needed only when the sizes differ or a texture cache is wanted.
    // Rendering at 1024 by 768 for a 2048 by 1536 screen makes one; at 2048 by 1536 without the
    // cache targetFB stays 0 and the system framebuffer serves as the target.
    if (surface->targetW != surface->systemW || surface->targetH != surface->systemH ||
        surface->useCVTextureCache)
    {
        // Only the texture binding is put back at the end of this block; the framebuffer binding
        // is left changed.
        GLint previousTexture = 0;
        GLES_CHK(glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture));
        // With a video texture cache the target is the cache texture over a pixel buffer (none when it
        // cannot be made); without one, a plain texture.
        const bool cached = MakeSurfaceCacheTexture(
            {&surface->cvTextureCache, &surface->cvTextureCacheTexture, &surface->cvPixelBuffer},
            surface->useCVTextureCache != 0, surface->targetW, surface->targetH);
        if (cached && surface->cvTextureCacheTexture != nullptr)
            surface->targetRT =
                GetGLTextureFromCVTextureCache(static_cast<CVObject*>(surface->cvTextureCacheTexture));
        else if (!cached)
            GLES_CHK(glGenTextures(1, &surface->targetRT));
        GLES_CHK(glBindTexture(GL_TEXTURE_2D, surface->targetRT));
        // The texture has one level, and the default minifying filter expects mipmaps, so without
        // these settings it would be incomplete. Edge clamping is what OpenGL ES 2 requires for
        // sizes that are not powers of two.
        GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
        GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
        GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
        GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
        if (!cached)
            GLES_CHK(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(surface->targetW),
                                  static_cast<GLsizei>(surface->targetH), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                                  nullptr));

        GLES_CHK(glGenFramebuffers(1, &surface->targetFB));
        GLES_CHK(GlesBindFramebuffer(kDrawFramebuffer, surface->targetFB));
        GLES_CHK(glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                        surface->targetRT, 0));
        GLES_CHK(glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture)));
    }

    // From here on msaaFB is what gets drawn into, and targetFB, or systemFB without one, becomes
    // the resolve destination. Without multisampling msaaFB stays 0, which the later steps test.
    if (UsesMsaa(surface))
    {
        GLES_CHK(glGenRenderbuffers(1, &surface->msaaRB));
        GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface->msaaRB));
        GLES_CHK(glGenFramebuffers(1, &surface->msaaFB));
        GLES_CHK(GlesBindFramebuffer(kDrawFramebuffer, surface->msaaFB));
        AllocateMultisampleStorage(surface, surface->colorFormat);
        GLES_CHK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                           surface->msaaRB));
    }
}

void ReleaseTargetSurfaceGLES(OxlenDisplaySurfaceGLES* surface)
{
    // A texture from the cache is released through its cache object, not deleted by name. The test
    // reads cvTextureCacheTexture, so it has to run before ReleaseSurfaceCacheObjects gets that
    // field.
    if (surface->targetRT != 0 && surface->cvTextureCacheTexture == nullptr)
        GLES_CHK(glDeleteTextures(1, &surface->targetRT));
    surface->targetRT = 0;
    GLES_CHK(GlesBindFramebuffer(kDrawFramebuffer, 0));
    GLES_CHK(GlesBindFramebuffer(kReadFramebuffer, 0));
    ReleaseSurfaceCacheObjects(
        {&surface->cvTextureCache, &surface->cvTextureCacheTexture, &surface->cvPixelBuffer});
    DeleteFramebuffer(surface->targetFB);
    DeleteRenderbuffer(surface->msaaRB);
    DeleteFramebuffer(surface->msaaFB);
}

void BuildDepthSurfaceGLES(OxlenDisplaySurfaceGLES* surface)
{
    DeleteRenderbuffer(surface->depthRB);

    const bool packed = GetSurfaceCapabilities().packedDepthStencilSupported;
    if (!surface->disableDepthAndStencil)
    {
        surface->depthFormat = packed ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24;
        GLES_CHK(glGenRenderbuffers(1, &surface->depthRB));
        GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface->depthRB));
        // A framebuffer is complete only if its attachments have the same number of samples, so
        // depth storage follows the colour buffer's choice.
        if (!UsesMsaa(surface))
            GLES_CHK(glRenderbufferStorage(GL_RENDERBUFFER, surface->depthFormat,
                                           static_cast<GLsizei>(surface->targetW),
                                           static_cast<GLsizei>(surface->targetH)));
        else
            AllocateMultisampleStorage(surface, surface->depthFormat);
    }

    // Depth belongs on the framebuffer that is drawn into; BuildEngineBuffersGLES chooses in the
    // same order. With 4 samples and a smaller target both exist, and msaaFB wins.
    const uint32_t framebuffer = surface->msaaFB != 0     ? surface->msaaFB
                                 : surface->targetFB != 0 ? surface->targetFB
                                                          : surface->systemFB;
    GLES_CHK(GlesBindFramebuffer(kDrawFramebuffer, framebuffer));
    // With depth disabled depthRB is 0, and attaching 0 removes whatever was attached before.
    GLES_CHK(
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, surface->depthRB));
    if (packed)
        GLES_CHK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                           surface->depthRB));
}

void ReleaseDepthSurfaceGLES(OxlenDisplaySurfaceGLES* surface)
{
    DeleteRenderbuffer(surface->depthRB);
}

void BuildEngineBuffersGLES(OxlenDisplaySurfaceGLES* surface)
{
    DisplaySurfaceSource color;
    color.format = surface->colorFormat;
    uint32_t renderFramebuffer;
    if (surface->msaaFB != 0)
    {
        renderFramebuffer = surface->msaaFB;
        color.glRenderbuffer = surface->msaaRB;
    }
    else if (surface->targetFB != 0)
    {
        renderFramebuffer = surface->targetFB;
        color.glTexture = surface->targetRT;
    }
    else
    {
        renderFramebuffer = surface->systemFB;
        color.glRenderbuffer = surface->systemColorRB;
    }
    DisplaySurfaceSource depth;
    depth.glRenderbuffer = surface->depthRB;
    depth.format = surface->depthFormat;

    const RenderSurfaceDesc targetDesc = TargetDesc(surface);
    surface->colorBuffer = CreateDisplayRenderSurfaces(surface->colorBuffer, true, color, targetDesc);
    surface->depthBuffer = CreateDisplayRenderSurfaces(surface->depthBuffer, false, depth, targetDesc);
    RegisterDisplayFramebuffer(renderFramebuffer, surface->colorBuffer, surface->depthBuffer);

    // Drawing somewhere other than the system framebuffer calls for a second pair of handles for
    // the final step. PreparePresentGLES asserts that both exist when there is a target, so a
    // depth handle is made too, from an empty source with no GL buffer.
    if (surface->msaaFB != 0 || surface->targetFB != 0)
    {
        DisplaySurfaceSource system;
        system.glRenderbuffer = surface->systemColorRB;
        system.format = surface->colorFormat;
        const RenderSurfaceDesc systemDesc = SystemDesc(surface);
        surface->systemColorBuffer =
            CreateDisplayRenderSurfaces(surface->systemColorBuffer, true, system, systemDesc);
        surface->systemDepthBuffer =
            CreateDisplayRenderSurfaces(surface->systemDepthBuffer, false, {}, systemDesc);
        RegisterDisplayFramebuffer(surface->systemFB, surface->systemColorBuffer, surface->systemDepthBuffer);
    }
    else
    {
        DestroyHandle(surface->systemColorBuffer);
        DestroyHandle(surface->systemDepthBuffer);
    }

    // Only with both does the resolved picture land in a texture of its own: 4 samples with a
    // smaller target give msaaRB as colorBuffer, targetRT as resolvedColorBuffer and systemColorRB
    // as systemColorBuffer.
    if (surface->msaaFB != 0 && surface->targetFB != 0)
    {
        DisplaySurfaceSource resolved;
        resolved.glTexture = surface->targetRT;
        resolved.format = surface->colorFormat;
        surface->resolvedColorBuffer =
            CreateDisplayRenderSurfaces(surface->resolvedColorBuffer, true, resolved, targetDesc);
    }
    else
        DestroyHandle(surface->resolvedColorBuffer);
}

void ReleaseEngineBuffersGLES(OxlenDisplaySurfaceGLES* surface)
{
    DestroyHandle(surface->colorBuffer);
    DestroyHandle(surface->systemColorBuffer);
    DestroyHandle(surface->depthBuffer);
    DestroyHandle(surface->systemDepthBuffer);
    DestroyHandle(surface->resolvedColorBuffer);
}

void PreparePresentGLES(OxlenDisplaySurfaceGLES* surface, RenderPluginDelegate* plugin)
{
    if (UsesMsaa(surface))
    {
        GLES_CHK(GlesBindFramebuffer(kReadFramebuffer, surface->msaaFB));
        GLES_CHK(GlesBindFramebuffer(kDrawFramebuffer,
                                     surface->targetFB != 0 ? surface->targetFB : surface->systemFB));
        // Only colour is resolved, so multisampled depth and stencil can be dropped beforehand;
        // colour must last until the resolve is done.
        Discard(surface, GL_READ_FRAMEBUFFER, {GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT});
        if (surface->api == apiOpenGLES3)
        {
            const GLint width = static_cast<GLint>(surface->targetW);
            const GLint height = static_cast<GLint>(surface->targetH);
            // A multisampled blit may not scale, so both rectangles are the target's size. They
            // fit the destination: targetFB has that size, and without it the system size equals
            // the target size.
            GLES_CHK(
                glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST));
        }
        else if (auto resolve = Extension<ResolveMultisampleFunction>("glResolveMultisampleFramebufferAPPLE"))
            GLES_CHK(resolve());
    }

    if (surface->allowScreenshot && IsScreenshotPending())
    {
        // A screenshot reads the resolved picture, since glReadPixels does not work on a
        // multisampled framebuffer; it also has to be taken before the discards below.
        GLES_CHK(GlesBindFramebuffer(kReadFramebuffer,
                                     surface->targetFB != 0 ? surface->targetFB : surface->systemFB));
        CaptureScreenshotNow();
    }

    if (plugin != nullptr && plugin->RespondsTo(RenderPluginSelector::onFrameResolved))
        plugin->onFrameResolved();

    // A target picture still has to reach the system framebuffer, which the engine does through
    // the system handles. Without a target, drawing or the resolve has already gone there.
    if (surface->targetRT != 0)
    {
        MakeGlesContextCurrent(Shell::GetMainDisplayGlesContext());
        ShellAssert(surface->systemColorBuffer != nullptr && surface->systemDepthBuffer != nullptr,
                    "surface->systemColorBuffer != 0 && surface->systemDepthBuffer != 0");
        PlayerPrepareBackbuffer(surface, surface->systemColorBuffer, surface->systemDepthBuffer);
    }

    // Past this point only the system colour is needed. It is left out of the last discard because
    // PresentSurfaceGLES is about to show it.
    if (GetSurfaceCapabilities().discardSupported)
    {
        if (surface->msaaFB != 0)
            Discard(surface, GL_READ_FRAMEBUFFER,
                    {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT});
        if (surface->targetFB != 0)
        {
            GLES_CHK(GlesBindFramebuffer(kDrawFramebuffer, surface->targetFB));
            Discard(surface, GL_FRAMEBUFFER,
                    {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT});
        }
        GLES_CHK(GlesBindFramebuffer(kDrawFramebuffer, surface->systemFB));
        Discard(surface, GL_FRAMEBUFFER, {GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT});
    }
}

void PresentSurfaceGLES(OxlenDisplaySurfaceGLES* surface, PlayerWindow* window)
{
    if (surface->context == nullptr || surface->systemColorRB == 0)
        return;
    CAEAGLLayer* layer = surface->layer;
    // Asked for before presenting, because the picture handed to the window is taken from the
    // layer after the present. Without a window this call requests no read-back.
    if (window != nullptr && layer != nullptr)
        layer->SetReadsBackPresents(true);
    GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface->systemColorRB));
    // A window without a surface at the moment shows nothing of this frame; the next present tries again.
    if (surface->context->PresentRenderbuffer(GL_RENDERBUFFER) && window != nullptr)
        window->ShowImage(layer->PresentedImage(), layer->PresentedWidth(), layer->PresentedHeight());
}
