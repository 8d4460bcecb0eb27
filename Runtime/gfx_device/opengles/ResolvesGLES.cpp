// Copies out of the OpenGL ES device's render targets: multisample and depth resolves, and grabs of a
// rectangle of the bound colour surface into a render texture.
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"
#include "Runtime/gfx_device/opengles/TextureFormatsGLES.h"
#include "Runtime/gfx_device/opengles/TextureRecordGLES.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr int32_t kBlitColor = 0;
constexpr int32_t kBlitDepth = 1;
constexpr int32_t kCurrentReadBuffer = 1;
// The draw buffer table's index of GL_COLOR_ATTACHMENT0.
constexpr int32_t kFirstColorAttachmentBuffer = 3;
constexpr int32_t kBlitCopiesColorAndAlpha = 1;

// Returns 0 both for a surface without a texture ID and for an ID with no record; callers read 0
// as "no texture to use".
uint32_t TextureName(const RenderSurfaceBase& surface)
{
    const TextureRecordGLES* record =
        surface.textureID != 0 ? FindTextureRecordGLES(surface.textureID) : nullptr;
    return record != nullptr ? record->name : 0;
}

// The colour channels of an internal format (1 to 4) and whether it has alpha.
struct Channels
{
    int32_t count = 0;
    bool alpha = false;
};
// Works from the pixel format, so sized variants fall together: GL_RGB565 and GL_R11F_G11F_B10F
// both give three channels without alpha. Depth formats and unknown ones give zero channels.
Channels ChannelsOf(uint32_t internalFormat)
{
    switch (GetGLFormatForInternalFormat(internalFormat))
    {
    case GL_ALPHA:
        return {1, true};
    case GL_RED:
    case GL_RED_INTEGER:
        return {1, false};
    case GL_RG:
    case GL_RG_INTEGER:
        return {2, false};
    case GL_RGB:
        return {3, false};
    case GL_RGBA:
    case GL_RGBA_INTEGER:
    case 0x80E1: // GL_BGRA_EXT
        return {4, true};
    default:
        return {};
    }
}

// A source holding at least the destination's colour channels, and alpha where the destination has it.
bool HoldsChannelsOf(uint32_t source, uint32_t destination)
{
    const Channels from = ChannelsOf(source);
    const Channels to = ChannelsOf(destination);
    // GL_RGBA8 into GL_RGB565 passes, as 4 >= 3 and no alpha is wanted. GL_RGB565 into GL_RGBA8
    // fails on the count, 3 against 4.
    return from.count >= to.count && (from.alpha || !to.alpha);
}
// The barrier stamp of the last compute write into the surface's texture; 0 without one.
uint64_t ImageWriteStampOf(const RenderSurfaceBase* surface)
{
    const TextureRecordGLES* record =
        surface != nullptr ? FindTextureRecordGLES(surface->textureID) : nullptr;
    return record != nullptr ? record->imageWriteStamp : 0;
}
} // namespace

// Resolves a multisampled renderbuffer into the destination's texture, using the destination's
// size. Both surfaces must be colour surfaces; the checks log a warning and leave the destination
// untouched.
void GfxDeviceGLES::ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination)
{
    if (source == nullptr || destination == nullptr || !source->colorSurface || !destination->colorSurface)
    {
        WarningString("RenderTexture: Resolving non-color surfaces.");
        return;
    }
    if (static_cast<const RenderSurfaceGLES*>(source)->renderbuffer == 0 || TextureName(*destination) == 0)
    {
        WarningString("RenderTexture: Resolving NULL buffers.");
        return;
    }
    // Compute writes to the destination have to be made visible to framebuffer access before the
    // resolve writes the same texture.
    m_State.barriers.IssueNowIfWritten(m_CallLayer, kBarrierFramebuffer, ImageWriteStampOf(destination));
    m_Framebuffer->Prepare();
    const GfxCaps& caps = GetGfxCaps();
    // With multisampled render-to-texture the driver resolves implicitly when rendering is stored,
    // so no explicit copy is made.
    if (!caps.hasMultisampleRenderTargets || caps.hasMultisampledRenderToTexture)
        return;
    const RenderTargetSetupGLES& bound = m_Framebuffer->BoundSetup();
    // Depth that is to be discarded is invalidated ahead of the resolve, which spares tile-based
    // GPUs from writing it to memory. The colour flags all stay false because the source's
    // contents are still to be read.
    if (bound.depth != nullptr && bound.depth->storeAction == kStoreActionDiscard)
    {
        const bool noColors[kMaxColorSurfacesGLES] = {};
        m_Framebuffer->Invalidate(noColors, true);
    }
    // Read from the bound framebuffer's attachment holding the source; a source not bound reads alone.
    const auto position = std::find(bound.colors, bound.colors + bound.colorCount, source);
    const bool isBound = position != bound.colors + bound.colorCount;
    const uint32_t from =
        isBound ? m_Framebuffer->ActiveFramebuffer() : m_Framebuffer->FramebufferForColour(source);
    // A source bound as the second colour has position 1 and is read from buffer table index 3 + 1
    // = 4. A source that is not bound has its own framebuffer and uses that one's current read
    // buffer.
    const int32_t readBuffer =
        isBound ? kFirstColorAttachmentBuffer + static_cast<int32_t>(position - bound.colors)
                : kCurrentReadBuffer;
    m_CallLayer.ResolveFramebuffer(from, readBuffer, m_Framebuffer->FramebufferForColour(destination),
                                   destination->width, destination->height);
    // Store actions follow the copy, as one that discards the source beforehand would leave
    // undefined contents to resolve.
    m_Framebuffer->RunStoreActions();
}

// The first parameter is ignored: depth is read from whatever framebuffer is bound after Prepare.
// A null depth surface is accepted by the barrier lookup and ends the method at the check below.
void GfxDeviceGLES::ResolveDepthIntoTexture(RenderSurfaceBase*, RenderSurfaceBase* depth)
{
    m_State.barriers.IssueNowIfWritten(m_CallLayer, kBarrierFramebuffer, ImageWriteStampOf(depth));
    m_Framebuffer->Prepare();
    if (depth == nullptr || !GetGfxCaps().gles.hasFramebufferBlit)
        return;
    // One rectangle serves both sides because OpenGL ES rejects a blit from a multisampled
    // framebuffer whose source and destination rectangles differ.
    const RectInt whole = {0, 0, depth->width, depth->height};
    m_CallLayer.BlitFramebuffer(m_CallLayer.GetFramebufferBinding(0), kCurrentReadBuffer,
                                m_Framebuffer->FramebufferForDepth(depth), 0, whole, whole, kBlitDepth);
}

// Copies from the first bound colour surface; the back buffer is refused as a destination. Prepare
// has to come before BoundSetup is read, so that the source is the surface really bound.
void GfxDeviceGLES::GrabIntoRenderTexture(RenderSurfaceBase* surface, int32_t x, int32_t y, int32_t width,
                                          int32_t height)
{
    if (surface == nullptr || surface->backBuffer != 0)
        return;
    m_Framebuffer->Prepare();
    auto* source = static_cast<RenderSurfaceGLES*>(m_Framebuffer->BoundSetup().colors[0]);
    if (source == nullptr)
        return;
    CopyIntoTexture(*source, *static_cast<RenderSurfaceGLES*>(surface), {x, y, width, height});
}

// Copies the rectangle to the destination's origin by the first means that fits. A multisampled
// source, or one differing in floatness, is resolved first, either straight into the destination
// or into a temporary. After that a texture is drawn with the blit program, while other sources go
// through a texture copy, a framebuffer blit or a read back to memory.
void GfxDeviceGLES::CopyIntoTexture(RenderSurfaceGLES& boundSource, RenderSurfaceGLES& destination,
                                    const RectInt& rect)
{
    const GfxCapsGLES& gles = GetGfxCaps().gles;
    const EntryPointsGLES& gl = m_CallLayer.GL();
    const uint32_t previousRead = m_CallLayer.GetFramebufferBinding(1);
    const uint32_t boundFramebuffer = m_CallLayer.GetFramebufferBinding(0);
    // The back buffer's format is taken to be that of the default render texture format, not the
    // one recorded on its surface.
    const uint32_t sourceFormat =
        boundSource.backBuffer != 0
            ? m_CallLayer.Translation().RenderTextureFormat(gles.defaultRenderTextureFormat)
            : boundSource.internalFormat;
    const uint32_t destinationFormat = destination.internalFormat;
    const bool sameFormat = sourceFormat == destinationFormat;
    const bool sourceFloat = IsFloatInternalFormat(sourceFormat);
    const bool destinationFloat = IsFloatInternalFormat(destinationFormat);
    const bool sourceInteger = IsIntegerInternalFormat(sourceFormat);
    const bool destinationInteger = IsIntegerInternalFormat(destinationFormat);

    RenderSurfaceGLES* source = &boundSource;
    uint32_t sourceFramebuffer = boundFramebuffer;
    RenderSurfaceBase* temporary = nullptr;
    if (boundSource.samples > 1 || sourceFloat != destinationFloat)
    {
        // The direct resolve has no source offset, so it serves only a rectangle covering the
        // source: for 256 x 128 that is {0, 0, 256, 128} and nothing smaller.
        const bool whole = rect.x == 0 && rect.y == 0 && rect.width == boundSource.width &&
                           rect.height == boundSource.height;
        if (whole && (sameFormat || HoldsChannelsOf(sourceFormat, destinationFormat)))
        {
            m_CallLayer.ResolveFramebuffer(boundFramebuffer, kCurrentReadBuffer,
                                           m_Framebuffer->FramebufferForColour(&destination), rect.width,
                                           rect.height);
            return;
        }
        const auto format =
            static_cast<int32_t>(m_CallLayer.Translation().RenderTextureFormatFromGL(sourceFormat));
        // The temporary has the source's full size and format but one sample, so the rectangle's
        // coordinates still address the same pixels in it.
        temporary = CreateRenderColorSurface(CreateTextureID(), boundSource.width, boundSource.height, 1, 1,
                                             2, format, 0);
        sourceFramebuffer = m_Framebuffer->FramebufferForColour(temporary);
        m_CallLayer.ResolveFramebuffer(boundFramebuffer, kCurrentReadBuffer, sourceFramebuffer,
                                       boundSource.width, boundSource.height);
        // From here on the temporary stands in for the source, both as the texture to draw and as
        // the framebuffer to read.
        source = static_cast<RenderSurfaceGLES*>(temporary);
    }

    // glCopyTexSubImage2D and glTexSubImage2D below write to the bound texture, so the destination
    // has to be bound before them.
    const ProgramTextureBinding unitZero = {0, 0, destination.textureID};
    SetTextures(kShaderStageFragment, 1, &unitZero);
    m_State.barriers.IssueNowIfWritten(m_CallLayer, kBarrierTextureUpdate, ImageWriteStampOf(&destination));
    const bool sourceTexture = TextureName(*source) != 0 && source->backBuffer == 0;
    // Integer textures cannot be read through the ordinary float samplers, so they take the copy
    // branch even when they have a texture.
    if (sourceTexture && !sourceInteger)
    {
        BlitProgramGLES& blitter = m_Framebuffer->Blitter();
        if (blitter.Prepare(*this, kBlitCopiesColorAndAlpha))
        {
            m_CallLayer.BindFramebuffer(0, m_Framebuffer->FramebufferForColour(&destination));
            gl.glViewport(0, 0, rect.width, rect.height);
            const float width = static_cast<float>(source->width);
            const float height = static_cast<float>(source->height);
            // Offset and scale in texture coordinates: the rectangle {64, 32, 128, 64} of a 256 x
            // 128 source gives {0.25, 0.25, 0.5, 0.5}.
            const float uv[4] = {static_cast<float>(rect.x) / width, static_cast<float>(rect.y) / height,
                                 static_cast<float>(rect.width) / width,
                                 static_cast<float>(rect.height) / height};
            blitter.Blit(*this, source->textureID, uv);
            // The viewport was set directly on GL, so the remembered one no longer holds. It must
            // be forgotten before Prepare, which could otherwise take the small blit viewport for
            // the right one.
            m_Framebuffer->ForgetAppliedViewport();
            m_Framebuffer->Prepare();
        }
    }
    else
    {
        m_CallLayer.BindFramebuffer(1, sourceFramebuffer);
        // glCopyTexSubImage2D cannot supply channels the source lacks or cross between integer and
        // other formats. GL_RGB565 into GL_RGBA8 therefore goes on to the framebuffer blit.
        const bool compatible =
            sameFormat || (!sourceFloat && !destinationFloat && sourceInteger == destinationInteger &&
                           HoldsChannelsOf(sourceFormat, destinationFormat));
        if (compatible)
            gl.glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, rect.x, rect.y, rect.width, rect.height);
        else if (gles.hasFramebufferBlit && sourceInteger == destinationInteger)
            m_CallLayer.BlitFramebuffer(sourceFramebuffer, kCurrentReadBuffer,
                                        m_Framebuffer->FramebufferForColour(&destination), 0, rect,
                                        {0, 0, rect.width, rect.height}, kBlitColor);
        else if (destinationFormat == GL_RGBA8)
        {
            // Four bytes a pixel, so 256 x 128 takes 131072 bytes. Multiplying as size_t avoids
            // 32-bit overflow, and four-byte pixels leave rows unpadded at GL's default alignment
            // of 4.
            std::vector<uint8_t> pixels(static_cast<size_t>(rect.width) * static_cast<size_t>(rect.height) *
                                        4);
            m_State.barriers.IssueNowIfWritten(m_CallLayer, kBarrierPixelBuffer, ImageWriteStampOf(source));
            gl.glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE,
                            pixels.data());
            gl.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE,
                               pixels.data());
        }
        else
            ErrorString(Format("Unsupported render texture format :%d",
                               static_cast<int32_t>(
                                   m_CallLayer.Translation().RenderTextureFormatFromGL(destinationFormat)))
                            .c_str());
    }
    m_CallLayer.BindFramebuffer(1, previousRead);
    // The temporary can go only now, since the copies above read from its texture or framebuffer.
    if (temporary != nullptr)
        DestroyRenderSurface(temporary);
}
