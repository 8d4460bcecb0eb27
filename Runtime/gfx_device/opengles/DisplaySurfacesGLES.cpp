// The app shell's display surfaces on the OpenGL ES device: handles over the shell's own GL textures and
// renderbuffers, the shell's framebuffers filed under their setups, and the screen's pair as the back buffer.
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"
#include "Runtime/gfx_device/opengles/TextureRecordGLES.h"
#include "Runtime/platform_ios/entry/DisplaySurface.h"

#include <algorithm>

namespace
{
// The blit program's variant that writes the colour with alpha 1.
constexpr int32_t kBlitOpaqueColor = 0;
} // namespace

// Makes a surface with no GL object behind it. It takes only the size from the description and has
// one sample whatever count was asked for.
RenderSurfaceGLES* GfxDeviceGLES::CreatePlaceholderSurface(bool color, const RenderSurfaceDesc& description)
{
    auto* surface = static_cast<RenderSurfaceGLES*>(AllocRenderSurface(color));
    surface->samples = 1;
    surface->width = description.width;
    surface->height = description.height;
    surface->backBuffer = 1;
    surface->flags = kSurfacePlaceholder;
    return surface;
}

// Reuses the surface's texture id, so the id survives a change of GL texture; a new one is made
// only for a texture without an id. With glTexture 0 and an old id, the record's name becomes 0
// and the id is still returned, which lets CreateDisplaySurface unregister it.
int32_t GfxDeviceGLES::TextureIdForNativeTexture(RenderSurfaceBase* surface, uint32_t glTexture)
{
    int32_t textureID = surface != nullptr ? surface->textureID : 0;
    if (textureID == 0 && glTexture != 0)
        textureID = CreateTextureID();
    if (textureID == 0)
        return 0;
    TextureRecordGLES& record = FindOrCreateTextureRecordGLES(textureID);
    record.name = glTexture;
    return textureID;
}

RenderSurfaceGLES* GfxDeviceGLES::CreateDisplaySurface(RenderSurfaceBase* previous, bool color,
                                                       uint32_t glTexture, uint32_t glRenderbuffer,
                                                       uint32_t format, int32_t width, int32_t height,
                                                       int32_t samples)
{
    RenderSurfaceDesc description;
    description.width = width;
    description.height = height;
    description.samples = samples;
    if (glTexture == 0 && glRenderbuffer == 0)
    {
        // The previous surface is destroyed here, not refilled, so the caller must go on with the
        // returned pointer.
        if (previous != nullptr)
            DestroyDisplaySurface(previous);
        return CreatePlaceholderSurface(color, description);
    }
    // From here on a previous surface is refilled in place and its address stays the same.
    auto* surface = static_cast<RenderSurfaceGLES*>(previous);
    if (surface == nullptr)
        surface = static_cast<RenderSurfaceGLES*>(AllocRenderSurface(color));
    // The id has to be fetched before the surface is overwritten with a default one below.
    const int32_t textureID = TextureIdForNativeTexture(surface, glTexture);
    if (glTexture == 0 && textureID != 0)
        UnregisterNativeTexture(textureID);
    *surface = RenderSurfaceGLES();
    surface->textureID = glTexture != 0 ? textureID : 0;
    surface->width = width;
    surface->height = height;
    // The inner maximum keeps the upper bound at 1 or more, as std::clamp needs bounds in order.
    // With a limit of 4, a request for 8 gives 4 and a request for 0 gives 1.
    surface->samples = std::clamp(samples, 1, std::max(GetGfxCaps().gles.maxSamples, 1));
    surface->colorSurface = color ? 1 : 0;
    surface->backBuffer = 1;
    surface->renderbuffer = glRenderbuffer;
    surface->internalFormat = format;
    return surface;
}

void GfxDeviceGLES::DestroyDisplaySurface(RenderSurfaceBase* surface)
{
    if (surface == nullptr)
        return;
    // Detaching comes first because it works on the surface itself, which is freed at the end. The
    // renderbuffer is not deleted, as it belongs to the shell.
    m_Framebuffer->DetachSurface(surface, false);
    if (surface->textureID != 0)
        UnregisterNativeTexture(surface->textureID);
    DeallocRenderSurface(surface);
}

void GfxDeviceGLES::RegisterFramebuffer(uint32_t framebuffer, RenderSurfaceBase* color,
                                        RenderSurfaceBase* depth)
{
    // The setup is built as in SetBackBufferSurfaces, so a pair registered beforehand can be found
    // there under the same setup.
    m_Framebuffer->RegisterFramebuffer(FramebufferGLES::MakeSetup(color, depth), framebuffer);
}

void GfxDeviceGLES::SetBackBufferSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    // Without a colour surface the earlier back buffer stays in place.
    if (color == nullptr)
        return;
    const uint32_t framebuffer =
        m_Framebuffer->GetOrCreateFramebuffer(FramebufferGLES::MakeSetup(color, depth));
    m_Framebuffer->SetDefaultSurfaces(color, depth, framebuffer);
}

// Without framebuffer blits (OpenGL ES 2) the target's texture is drawn over the screen's buffer as one quad,
// its alpha made opaque.
void GfxDeviceGLES::DrawTargetToScreen(const OxlenDisplaySurfaceGLES& surface, const RectInt& screen)
{
    const RenderSurfaceBase* target =
        surface.resolvedColorBuffer != nullptr ? surface.resolvedColorBuffer : surface.colorBuffer;
    BlitProgramGLES& blitter = m_Framebuffer->Blitter();
    // A target without a texture, such as a placeholder, draws nothing. Prepare is tested last, so
    // it runs only when there is a texture to draw.
    if (target == nullptr || target->textureID == 0 || !blitter.Prepare(*this, kBlitOpaqueColor))
        return;
    m_CallLayer.BindFramebuffer(0, surface.systemFB);
    m_CallLayer.GL().glViewport(screen.x, screen.y, screen.width, screen.height);
    blitter.Blit(*this, target->textureID);
    // The viewport above went straight to GL, so the framebuffer code must drop its idea of the
    // one applied last.
    m_Framebuffer->ForgetAppliedViewport();
}

// Brings the frame to the screen in up to two steps, then makes the pair the back buffer. With
// msaaFB 5, targetFB 3 and systemFB 1, 5 resolves into 3 and 3 is then copied to 1; with targetFB
// 0, 5 resolves straight into 1 and the second step is skipped.
void GfxDeviceGLES::PrepareBackbuffer(OxlenDisplaySurfaceGLES& surface, RenderSurfaceBase* color,
                                      RenderSurfaceBase* depth)
{
    const int32_t targetWidth = static_cast<int32_t>(surface.targetW);
    const int32_t targetHeight = static_cast<int32_t>(surface.targetH);
    // A multisampled frame resolves into the offscreen target when there is one, else into the screen's.
    if (surface.msaaFB != 0)
    {
        const uint32_t resolved = surface.targetFB != 0 ? surface.targetFB : surface.systemFB;
        m_CallLayer.ResolveFramebuffer(surface.msaaFB, 1, resolved, targetWidth, targetHeight);
    }
    const RectInt screen = {0, 0, static_cast<int32_t>(surface.systemW),
                            static_cast<int32_t>(surface.systemH)};
    // This must follow the resolve, whose result it reads. The rectangles may differ in size, so a
    // 640 by 360 target is stretched over a 1280 by 720 screen.
    if (surface.targetFB != 0 && GetGfxCaps().gles.hasFramebufferBlit)
        m_CallLayer.BlitFramebuffer(surface.targetFB, 1, surface.systemFB, 0,
                                    {0, 0, targetWidth, targetHeight}, screen, 0);
    else if (surface.targetFB != 0)
        DrawTargetToScreen(surface, screen);
    // The frame has reached the screen by now; a null colour only skips the change of back buffer.
    if (color == nullptr)
        return;
    SetBackBufferSurfaces(color, depth);
    m_Framebuffer->ActivateKind(FramebufferGLES::kDefaultSetup, false);
}
