// The OpenGL ES device's render surfaces: their creation with their storage, their destruction, and the
// selection of the surfaces rendered into.
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/opengles/ApiLevelGLES.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"
#include "Runtime/gfx_device/opengles/TextureFormatsGLES.h"
#include "Runtime/gfx_device/opengles/TextureRecordGLES.h"

#include <algorithm>

namespace
{
constexpr int32_t kVolumeDimension = 3;
constexpr int32_t kCubeDimension = 4;
constexpr uint32_t kGL_BGRA8_EXT = 0x93A1;
constexpr uint32_t kGL_BGRA_EXT = 0x80E1;
constexpr int32_t kBilinearFilter = 1;
constexpr int32_t kClampWrap = 1;

// The full chain of the largest edge with mip levels, else one level.
int32_t LevelCount(const RenderSurfaceGLES& surface)
{
    if ((surface.flags & kSurfaceHasMipLevels) == 0)
        return 1;
    int32_t edge = std::max({surface.width, surface.height, surface.depth, 1});
    int32_t levels = 1;
    while (edge > 1)
    {
        edge >>= 1;
        ++levels;
    }
    return levels;
}

// Storage allocation, binding and texture parameters all ask this same question, so they agree on
// the GL target. A cube or volume surface with more than one sample is not a multisampled texture
// here and gets ordinary storage.
bool IsMultisampledTexture(const RenderSurfaceGLES& surface)
{
    return surface.samples > 1 && surface.dimension == 2 && GetGfxCaps().gles.hasMultisampleTextures;
}
} // namespace

void GfxDeviceGLES::SetRenderTargets(const RenderTargetBinding& binding)
{
    RenderTargetSetupGLES setup;
    // A negative count becomes 0, and a count above the limit would make the copy below run past
    // the setup's fixed array.
    setup.colorCount = std::clamp(binding.colorCount, 0, kMaxColorSurfacesGLES);
    std::copy(binding.colorSurfaces, binding.colorSurfaces + setup.colorCount, setup.colors);
    setup.depth = binding.depthSurface;
    setup.mipLevel = binding.mipLevel;
    setup.cubeFace = binding.cubeFace;
    // A setup equal to the active one returns before the counter, so the statistic counts real
    // changes, not calls.
    if (setup == m_Framebuffer->ActiveSetup())
        return;
    ++frameStats.renderTargetChanges;
    m_Framebuffer->Activate(setup);
}

RenderSurfaceBase* GfxDeviceGLES::GetActiveRenderColorSurface(int32_t index)
{
    const RenderTargetSetupGLES& active = m_Framebuffer->ActiveSetup();
    // An index outside the active colour count yields null instead of reading a stale array entry.
    return index >= 0 && index < active.colorCount ? active.colors[index] : nullptr;
}

// Shared first half of both create methods. A placeholder gets its size and flags only; both
// callers test for it and return before any storage is created.
RenderSurfaceGLES* GfxDeviceGLES::NewRenderSurface(bool color, int32_t textureID, int32_t width,
                                                   int32_t height, int32_t samples, int32_t dimension,
                                                   uint32_t flags)
{
    auto* surface = static_cast<RenderSurfaceGLES*>(AllocRenderSurface(color));
    surface->width = width;
    surface->height = height;
    surface->flags = flags;
    if ((flags & kSurfacePlaceholder) != 0)
        return surface;
    surface->textureID = textureID;
    // The inner maximum keeps the upper bound at 1 or more, since std::clamp is undefined when its
    // bounds are reversed. With a limit of 4, a request for 8 samples becomes 4 and a request for
    // 0 becomes 1.
    surface->samples = std::clamp(samples, 1, std::max(GetGfxCaps().gles.maxSamples, 1));
    surface->dimension = dimension;
    return surface;
}

RenderSurfaceBase* GfxDeviceGLES::CreateRenderColorSurface(int32_t textureID, int32_t width, int32_t height,
                                                           int32_t samples, int32_t depth, int32_t dimension,
                                                           int32_t format, uint32_t flags)
{
    RenderSurfaceGLES* surface = NewRenderSurface(true, textureID, width, height, samples, dimension, flags);
    if (IsPlaceholderSurface(surface))
        return surface;
    surface->depth = depth;
    // The sRGB flag overrides the requested format, which is then ignored. The internal format has
    // to be set before CreateSurfaceStorage, which reads it from the surface.
    surface->internalFormat = (flags & kSurfaceSRGB) != 0
                                  ? GetGfxCaps().gles.sRGBInternalFormat
                                  : m_CallLayer.Translation().RenderTextureFormat(format);
    CreateSurfaceStorage(*surface);
    return surface;
}

RenderSurfaceBase* GfxDeviceGLES::CreateRenderDepthSurface(int32_t textureID, int32_t width, int32_t height,
                                                           int32_t samples, int32_t dimension,
                                                           int32_t depthFormat, uint32_t flags)
{
    RenderSurfaceGLES* surface = NewRenderSurface(false, textureID, width, height, samples, dimension, flags);
    if (IsPlaceholderSurface(surface))
        return surface;
    const uint32_t internalFormat = m_CallLayer.Translation().DepthFormat(depthFormat);
    // An unknown depth format is kept as 0, which CreateSurfaceStorage takes as a reason to create
    // no renderbuffer for a surface without a texture.
    surface->internalFormat = internalFormat == kInvalidEnumGLES ? 0 : internalFormat;
    CreateSurfaceStorage(*surface);
    return surface;
}

// A surface without a texture ID is backed by a renderbuffer, any other by the texture its ID is
// registered under. The texture has to be bound before AllocateTextureStorage, because the GL
// storage and parameter calls act on the bound texture and not on a name.
void GfxDeviceGLES::CreateSurfaceStorage(RenderSurfaceGLES& surface)
{
    if (surface.textureID == 0)
    {
        // An existing renderbuffer is kept, so a second call does not replace it and lose its
        // name.
        if (surface.renderbuffer == 0 && surface.internalFormat != 0)
            surface.renderbuffer = m_CallLayer.CreateRenderbuffer(surface.samples, surface.internalFormat,
                                                                  surface.width, surface.height);
        return;
    }
    TextureRecordGLES& record = FindOrCreateTextureRecordGLES(surface.textureID);
    // The GL name is generated on first use only; a texture ID that already has one keeps it, and
    // whatever refers to that name stays valid.
    if (record.name == 0)
    {
        record.name = m_CallLayer.GenTexture(surface.dimension);
        record.dimension = surface.dimension;
    }
    // No platform surface provider exists here: storage asked of it (flag 0x400) is allocated the same way.
    const EntryPointsGLES& gl = m_CallLayer.GL();
    if (IsMultisampledTexture(surface))
    {
        m_CallLayer.SetActiveTextureUnit(0);
        gl.glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, record.name);
    }
    else
    {
        const ProgramTextureBinding unitZero = {0, 0, surface.textureID};
        SetTextures(kShaderStageFragment, 1, &unitZero);
    }
    AllocateTextureStorage(surface, record.name);
    // Multisample textures are left out because GL has no filter or wrap state for them.
    if (surface.dimension == 2 && !IsMultisampledTexture(surface))
        m_CallLayer.SetTextureParameters(2, kBilinearFilter, kClampWrap, 0, false, 0.0f);
    if (surface.colorSurface == 0 && (surface.flags & kSurfaceShadowCompare) != 0 &&
        (surface.samples < 2 || GetGfxCaps().gles.hasMultisampleTextures))
    {
        const GLenum target = IsMultisampledTexture(surface)
                                  ? GL_TEXTURE_2D_MULTISAMPLE
                                  : m_CallLayer.Translation().TextureTarget(surface.dimension);
        gl.glTexParameteri(target, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        gl.glTexParameteri(target, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
}

// Tries three kinds of storage in turn: multisample, immutable, then mutable level by level. The
// caller must have bound the texture; its name is passed only for the mipmap generation at the
// end.
void GfxDeviceGLES::AllocateTextureStorage(const RenderSurfaceGLES& surface, uint32_t texture)
{
    const GfxCapsGLES& gles = GetGfxCaps().gles;
    const EntryPointsGLES& gl = m_CallLayer.GL();
    const uint32_t internalFormat = surface.internalFormat;
    const int32_t levels = LevelCount(surface);
    const GLenum target = m_CallLayer.Translation().TextureTarget(surface.dimension);
    if (IsMultisampledTexture(surface))
    {
        // GL_TRUE asks for fixed sample locations, which GL requires when such a texture shares a
        // framebuffer with renderbuffers. Multisample textures have a single level, so the level
        // count is not used.
        gl.glTexStorage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, surface.samples, internalFormat,
                                     surface.width, surface.height, GL_TRUE);
        return;
    }
    if (gles.hasTextureStorage && CanUseTextureStorage(internalFormat))
    {
        // One call allocates every level, so this path needs no mipmap generation. For a cube the
        // 2D call also covers all six faces, unlike the loop further down.
        if (surface.dimension == kVolumeDimension)
            gl.glTexStorage3D(target, levels, internalFormat, surface.width, surface.height, surface.depth);
        else
            gl.glTexStorage2D(target, levels, internalFormat, surface.width, surface.height);
        return;
    }
    uint32_t format = GetGLFormatForInternalFormat(internalFormat);
    const uint32_t type = GetGLTypeForInternalFormat(internalFormat);
    uint32_t uploadFormat = GetGLInternalFormatForUpload(internalFormat);
    // BGRA texels need a matching internal format: GL_RGBA8 on desktop, the sized BGRA format on
    // ES with texture storage, and the unsized one on ES without it.
    if (internalFormat == kGL_BGRA8_EXT && gles.bgraSupport == 1)
    {
        format = kGL_BGRA_EXT;
        uploadFormat = IsDesktop(gles.apiLevel) ? GL_RGBA8
                       : gles.hasTextureStorage ? kGL_BGRA8_EXT
                                                : kGL_BGRA_EXT;
    }
    const auto glInternal = static_cast<GLint>(uploadFormat);
    if (surface.dimension == kCubeDimension)
        for (GLenum face = 0; face < 6; ++face)
            gl.glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, glInternal, surface.width,
                            surface.height, 0, format, type, nullptr);
    else if (surface.dimension == kVolumeDimension)
        gl.glTexImage3D(target, 0, glInternal, surface.width, surface.height, surface.depth, 0, format, type,
                        nullptr);
    else
        gl.glTexImage2D(GL_TEXTURE_2D, 0, glInternal, surface.width, surface.height, 0, format, type,
                        nullptr);
    // Only level 0 was specified above; generating the chain is what brings the smaller levels
    // into existence.
    if ((surface.flags & kSurfaceHasMipLevels) != 0)
        m_CallLayer.GenerateMipmaps(texture, surface.dimension);
}

// Takes the pointer by reference and nulls it, so the caller's variable does not dangle and a
// second call with it does nothing.
void GfxDeviceGLES::DestroyRenderSurface(RenderSurfaceBase*& surface)
{
    if (surface == nullptr)
        return;
    m_Framebuffer->DestroySurface(surface, true);
    surface = nullptr;
}

void GfxDeviceGLES::DiscardContents(RenderSurfaceBase* surface)
{
    if (surface != nullptr)
        m_Framebuffer->Discard(surface);
}

RenderSurfaceBase* GfxDeviceGLES::AllocRenderSurface(bool color)
{
    auto* surface = OXLEN_NEW(RenderSurfaceGLES, kMemGfxDevice);
    surface->colorSurface = color ? 1 : 0;
    return surface;
}

// Copies the whole record, including the texture ID and the renderbuffer name, so both surfaces
// then refer to the same GL objects.
void GfxDeviceGLES::CopyRenderSurfaceDesc(RenderSurfaceBase* destination, const RenderSurfaceBase* source)
{
    *static_cast<RenderSurfaceGLES*>(destination) = *static_cast<const RenderSurfaceGLES*>(source);
}

// The cast restores the type AllocRenderSurface created, and the memory label has to stay the same
// in both.
void GfxDeviceGLES::DeallocRenderSurface(RenderSurfaceBase* surface)
{
    OXLEN_DELETE(static_cast<RenderSurfaceGLES*>(surface), kMemGfxDevice);
}

int32_t GfxDeviceGLES::GetDefaultRenderTextureFormat() const
{
    return GetGfxCaps().gles.defaultRenderTextureFormat;
}

int32_t GfxDeviceGLES::GetDefaultHDRRenderTextureFormat() const
{
    constexpr int32_t kHalfFloatFormat = 2;
    // Falls back to the default format where half-float render textures are unsupported, so the
    // result may lack HDR range.
    return GetGfxCaps().renderTextureFormatSupport[kHalfFloatFormat] ? kHalfFloatFormat
                                                                     : GetDefaultRenderTextureFormat();
}
