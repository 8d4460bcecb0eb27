#include "Runtime/gfx_device/opengles/FramebufferGLES.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/opengles/CallLayerGLES.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"
#include "Runtime/gfx_device/opengles/TextureRecordGLES.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
constexpr uint32_t kCoverageBufferBit = 0x8000;
constexpr uint32_t kDepthStencilOES = 0x84FA;
constexpr int32_t kCubeDimension = 4;

bool SameRect(const RectInt& a, const RectInt& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

void ResetDefaultRecord(RenderSurfaceGLES& surface, bool color)
{
    surface = RenderSurfaceGLES();
    surface.samples = 1;
    surface.backBuffer = 1;
    surface.colorSurface = color ? 1 : 0;
}

bool IsPackedDepthStencilFormat(uint32_t format)
{
    return format == GL_DEPTH_STENCIL || format == GL_DEPTH24_STENCIL8 || format == GL_DEPTH32F_STENCIL8;
}

// The GL texture behind a surface; 0 when it has none (a renderbuffer, or a texture id without a GL name).
uint32_t SurfaceTexture(const RenderSurfaceBase& surface)
{
    const TextureRecordGLES* record =
        surface.textureID != 0 ? FindTextureRecordGLES(surface.textureID) : nullptr;
    return record != nullptr ? record->name : 0;
}

bool IsTextureSurface(const RenderSurfaceGLES& surface)
{
    return SurfaceTexture(surface) != 0 && surface.internalFormat != 0;
}

uint32_t Texture2DTarget(const RenderSurfaceGLES& surface)
{
    return surface.samples > 1 && GetGfxCaps().gles.hasMultisampleTextures ? GL_TEXTURE_2D_MULTISAMPLE
                                                                           : GL_TEXTURE_2D;
}
} // namespace

RenderSurfaceGLES& DefaultColorSurfaceGLES()
{
    static RenderSurfaceGLES surface;
    return surface;
}

RenderSurfaceGLES& DefaultDepthSurfaceGLES()
{
    static RenderSurfaceGLES surface;
    return surface;
}

bool RenderTargetSetupGLES::operator==(const RenderTargetSetupGLES& other) const
{
    return std::memcmp(this, &other, sizeof(RenderTargetSetupGLES)) == 0;
}

bool RenderTargetSetupGLES::Holds(const RenderSurfaceBase* surface) const
{
    if (surface == nullptr)
        return false;
    if (depth == surface)
        return true;
    return std::find(std::begin(colors), std::end(colors), surface) != std::end(colors);
}

bool RenderTargetSetupOrder::operator()(const RenderTargetSetupGLES& left,
                                        const RenderTargetSetupGLES& right) const
{
    if (left.colorCount != right.colorCount)
        return left.colorCount < right.colorCount;
    for (int32_t index = 0; index < kMaxColorSurfacesGLES; ++index)
        if (left.colors[index] != right.colors[index])
            return std::less<const RenderSurfaceBase*>()(left.colors[index], right.colors[index]);
    if (left.depth != right.depth)
        return std::less<const RenderSurfaceBase*>()(left.depth, right.depth);
    if (left.mipLevel != right.mipLevel)
        return left.mipLevel < right.mipLevel;
    return left.cubeFace < right.cubeFace;
}

FramebufferGLES::FramebufferGLES(GfxDeviceGLES& device, CallLayerGLES& callLayer)
    : m_Device(device), m_CallLayer(callLayer)
{
}

void FramebufferGLES::Reset(RenderSurfaceGLES* defaultColor, RenderSurfaceGLES* defaultDepth)
{
    m_DefaultColor = defaultColor;
    m_DefaultDepth = defaultDepth;
    ResetDefaultRecord(*defaultColor, true);
    ResetDefaultRecord(*defaultDepth, false);
    m_Default = MakeSetup(defaultColor, defaultDepth);
    m_Framebuffers[m_Default] = {0, false};
    m_Active = m_Bound = m_Default;
    m_ActiveName = 0;
    m_Viewport = m_Scissor = {0, 0, 0, 0};
    m_AppliedKnown = false;
    m_Prepared = false;
}

void FramebufferGLES::SetDefaultSurfaces(const RenderSurfaceBase* color, const RenderSurfaceBase* depth,
                                         uint32_t framebuffer)
{
    if (color != nullptr)
        m_Device.CopyRenderSurfaceDesc(m_DefaultColor, color);
    if (depth != nullptr)
        m_Device.CopyRenderSurfaceDesc(m_DefaultDepth, depth);
    m_DefaultColor->backBuffer = m_DefaultDepth->backBuffer = 1;
    m_DefaultColor->colorSurface = 1;
    m_DefaultDepth->colorSurface = 0;
    RegisterFramebuffer(m_Default, framebuffer);
}

RenderTargetSetupGLES FramebufferGLES::MakeSetup(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    RenderTargetSetupGLES setup;
    setup.colors[0] = color;
    setup.colorCount = color != nullptr ? 1 : 0;
    setup.depth = depth;
    return setup;
}

void FramebufferGLES::RegisterFramebuffer(const RenderTargetSetupGLES& setup, uint32_t framebuffer)
{
    m_Framebuffers[setup] = {framebuffer, false};
    if (setup == m_Active && m_ActiveName != framebuffer)
    {
        m_ActiveName = framebuffer;
        m_Prepared = false;
    }
}

void FramebufferGLES::RunStoreActions()
{
    bool colors[kMaxColorSurfacesGLES] = {};
    bool any = false;
    for (int32_t index = 0; index < m_Bound.colorCount && index < kMaxColorSurfacesGLES; ++index)
    {
        RenderSurfaceBase* bound = m_Bound.colors[index];
        if (m_Active.colors[index] == nullptr || bound == nullptr ||
            bound->storeAction != kStoreActionDiscard)
            continue;
        bound->storeAction = 0;
        colors[index] = any = true;
    }
    bool depth = false;
    if (m_Bound.depth != nullptr && m_Bound.depth->storeAction == kStoreActionDiscard)
    {
        m_Bound.depth->storeAction = 0;
        depth = any = true;
    }
    if (any)
        Invalidate(colors, depth);
}

void FramebufferGLES::Activate(const RenderTargetSetupGLES& setup)
{
    RunStoreActions();
    m_Active = setup;
    m_Prepared = false;
    const RenderSurfaceBase* sized = setup.colors[0] != nullptr ? setup.colors[0] : setup.depth;
    const RectInt whole = sized != nullptr ? RectInt{0, 0, sized->width, sized->height} : RectInt{0, 0, 0, 0};
    m_Viewport = m_Scissor = whole;
    m_ActiveName = GetOrCreateFramebuffer(setup);
}

void FramebufferGLES::ActivateKind(SetupKind kind, bool contentsNotNeeded)
{
    const RenderTargetSetupGLES setup = kind == kDefaultSetup  ? m_Default
                                        : kind == kActiveSetup ? m_Active
                                                               : m_Bound;
    if (contentsNotNeeded)
    {
        if (setup.colors[0] != nullptr)
            setup.colors[0]->loadAction = kLoadActionDontCare;
        if (setup.depth != nullptr)
            setup.depth->loadAction = kLoadActionDontCare;
    }
    Activate(setup);
}

bool FramebufferGLES::Bind()
{
    m_Bound = m_Active;
    const bool changed = m_CallLayer.BindFramebuffer(0, m_ActiveName);
    if (changed && m_ActiveName != 0 && GetGfxCaps().gles.hasDrawBuffers && m_Active.colorCount > 0)
    {
        uint32_t buffers[kMaxColorSurfacesGLES];
        const int32_t count = std::min(m_Active.colorCount, kMaxColorSurfacesGLES);
        for (int32_t index = 0; index < count; ++index)
            buffers[index] =
                IsPlaceholderSurface(m_Active.colors[index]) ? 0u : static_cast<uint32_t>(3 + index);
        m_CallLayer.SetDrawBuffers(count, buffers);
    }
    ApplyViewportAndScissor();
    return changed;
}

void FramebufferGLES::ApplyViewportAndScissor()
{
    const EntryPointsGLES& gl = m_CallLayer.GL();
    if (!m_AppliedKnown || !SameRect(m_AppliedViewport, m_Viewport))
        gl.glViewport(m_Viewport.x, m_Viewport.y, m_Viewport.width, m_Viewport.height);
    if (!m_AppliedKnown || !SameRect(m_AppliedScissor, m_Scissor))
        gl.glScissor(m_Scissor.x, m_Scissor.y, m_Scissor.width, m_Scissor.height);
    m_AppliedViewport = m_Viewport;
    m_AppliedScissor = m_Scissor;
    m_AppliedKnown = true;
}

void FramebufferGLES::Prepare()
{
    if (m_Prepared)
        return;
    RenderSurfaceBase* previousColor = m_Bound.colors[0];
    if (Bind())
    {
        const GfxCapsGLES& gles = GetGfxCaps().gles;
        RenderSurfaceBase* color = m_Bound.colors[0];
        RenderSurfaceBase* depth = m_Bound.depth;
        const bool colorNotNeeded = color != nullptr && color->loadAction == kLoadActionDontCare;
        const bool depthNotNeeded = depth != nullptr && depth->loadAction == kLoadActionDontCare;
        if (colorNotNeeded || depthNotNeeded)
        {
            if (gles.adrenoWorkarounds)
            {
                const bool colors[kMaxColorSurfacesGLES] = {colorNotNeeded};
                Invalidate(colors, depthNotNeeded);
            }
            if (gles.isPowerVROrMali)
            {
                const uint32_t flags =
                    (colorNotNeeded ? kClearColor : 0u) | (depthNotNeeded ? kClearDepth | kClearStencil : 0u);
                ClearBound(flags, ClearColor{0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
            }
            if (color != nullptr)
                color->loadAction = kLoadActionKeep;
            if (depth != nullptr)
                depth->loadAction = kLoadActionKeep;
        }
        constexpr uint32_t kGeneratedMipLevels = kSurfaceHasMipLevels | kSurfaceGenerateMipLevels;
        if (previousColor != nullptr && (previousColor->flags & kGeneratedMipLevels) == kGeneratedMipLevels)
        {
            const auto* surface = static_cast<const RenderSurfaceGLES*>(previousColor);
            if (const uint32_t texture = SurfaceTexture(*surface); texture != 0)
                m_CallLayer.GenerateMipmaps(texture, surface->dimension);
        }
    }
    m_Prepared = true;
}

void FramebufferGLES::AttachColor(const RenderTargetSetupGLES& setup, int32_t index)
{
    const auto* surface = static_cast<const RenderSurfaceGLES*>(setup.colors[index]);
    if (surface == nullptr || IsPlaceholderSurface(surface))
        return;
    const GfxCaps& caps = GetGfxCaps();
    const EntryPointsGLES& gl = m_CallLayer.GL();
    const GLenum attachment = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(index);
    if (!IsTextureSurface(*surface))
    {
        gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, surface->renderbuffer);
        if (surface->renderbuffer == 0 && caps.gles.lacksES2Compatibility)
        {
            const uint32_t none = 0;
            m_CallLayer.SetDrawBuffers(1, &none);
        }
        return;
    }
    int32_t level = setup.mipLevel;
    if (!caps.gles.hasRenderToMipLevels)
    {
        if (level != 0)
            WarningString(
                "Warning: Rendering to mipmap levels other than zero is not supported on this device");
        level = 0;
    }
    const uint32_t texture = SurfaceTexture(*surface);
    if (surface->dimension == kCubeDimension)
    {
        const int32_t face = std::clamp(setup.cubeFace, 0, 5);
        gl.glFramebufferTexture2D(GL_FRAMEBUFFER, attachment,
                                  GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), texture, level);
    }
    else if (surface->samples > 1 && caps.hasMultisampledRenderToTexture)
        gl.glFramebufferTexture2DMultisampleEXT(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, level,
                                                surface->samples);
    else
        gl.glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, Texture2DTarget(*surface), texture, level);
}

void FramebufferGLES::AttachDepth(const RenderSurfaceGLES& surface)
{
    if (IsPlaceholderSurface(&surface))
        return;
    const GfxCaps& caps = GetGfxCaps();
    const EntryPointsGLES& gl = m_CallLayer.GL();
    const bool packed = caps.hasPackedDepthStencil && IsPackedDepthStencilFormat(surface.internalFormat);
    if (IsTextureSurface(surface))
    {
        const uint32_t texture = SurfaceTexture(surface);
        const GLenum target = Texture2DTarget(surface);
        gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, target, texture, 0);
        gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, target,
                                  caps.hasStencilInDepthTexture && packed ? texture : 0, 0);
        return;
    }
    gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, surface.renderbuffer);
    if (packed)
        gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                     surface.renderbuffer);
}

void FramebufferGLES::LabelFramebuffer(const RenderTargetSetupGLES& setup, uint32_t framebuffer)
{
    constexpr int32_t kLabelTexture = 8;
    constexpr int32_t kLabelRenderbuffer = 9;
    constexpr int32_t kLabelFramebuffer = 10;
    std::string shared;
    bool first = true;
    auto agrees = [&](const RenderSurfaceBase* base)
    {
        const auto* surface = static_cast<const RenderSurfaceGLES*>(base);
        if (surface == nullptr || IsPlaceholderSurface(surface))
            return true;
        char text[256] = {};
        int32_t length = 0;
        if (IsTextureSurface(*surface))
            m_CallLayer.GetObjectLabel(kLabelTexture, SurfaceTexture(*surface), sizeof(text), &length, text);
        else
            m_CallLayer.GetObjectLabel(kLabelRenderbuffer, surface->renderbuffer, sizeof(text), &length,
                                       text);
        const std::string label(text, static_cast<size_t>(std::clamp(length, 0, 255)));
        if (first)
            shared = label;
        first = false;
        return label == shared;
    };
    for (int32_t index = 0; index < setup.colorCount && index < kMaxColorSurfacesGLES; ++index)
        if (!agrees(setup.colors[index]))
            return;
    if (!agrees(setup.depth) || shared.empty())
        return;
    m_CallLayer.SetObjectLabel(kLabelFramebuffer, framebuffer, static_cast<int32_t>(shared.size()),
                               shared.c_str());
}

uint32_t FramebufferGLES::GetOrCreateFramebuffer(const RenderTargetSetupGLES& setup)
{
    if (const auto found = m_Framebuffers.find(setup); found != m_Framebuffers.end())
        return found->second.name;
    const GfxCapsGLES& gles = GetGfxCaps().gles;
    const uint32_t previous = m_CallLayer.GetFramebufferBinding(0);
    uint32_t framebuffer = 0;
    m_CallLayer.GL().glGenFramebuffers(1, &framebuffer);
    m_CallLayer.BindFramebuffer(0, framebuffer);
    for (int32_t index = 0; index < setup.colorCount && index < kMaxColorSurfacesGLES; ++index)
        AttachColor(setup, index);
    if (setup.depth != nullptr)
        AttachDepth(*static_cast<const RenderSurfaceGLES*>(setup.depth));
    if (gles.lacksES2Compatibility && setup.colorCount == 0)
    {
        const uint32_t none = 0;
        m_CallLayer.SetDrawBuffers(1, &none);
    }
    if (gles.hasDebugLabel)
        LabelFramebuffer(setup, framebuffer);
    m_CallLayer.BindFramebuffer(0, previous);
    m_Framebuffers[setup] = {framebuffer, true};
    return framebuffer;
}

uint32_t FramebufferGLES::FramebufferForColour(RenderSurfaceBase* surface)
{
    return GetOrCreateFramebuffer(MakeSetup(surface, nullptr));
}

uint32_t FramebufferGLES::FramebufferForDepth(RenderSurfaceBase* surface)
{
    return GetOrCreateFramebuffer(MakeSetup(nullptr, surface));
}

void FramebufferGLES::SetViewport(const RectInt& viewport)
{
    m_Viewport = viewport;
    if (m_Prepared)
        ApplyViewportAndScissor();
}

void FramebufferGLES::SetScissor(const RectInt& scissor)
{
    m_Scissor = scissor;
    if (m_Prepared)
        ApplyViewportAndScissor();
}

void FramebufferGLES::ForgetAppliedViewport()
{
    m_AppliedKnown = false;
    m_Prepared = false;
}

void FramebufferGLES::Invalidate(const bool colors[kMaxColorSurfacesGLES], bool depth)
{
    if (!GetGfxCaps().gles.hasInvalidateFramebuffer)
        return;
    const bool framebufferObject = m_CallLayer.GetFramebufferBinding(0) != 0;
    GLenum attachments[kMaxColorSurfacesGLES + 2];
    GLsizei count = 0;
    for (int32_t index = 0; index < kMaxColorSurfacesGLES; ++index)
    {
        if (!colors[index])
            continue;
        if (framebufferObject)
            attachments[count++] = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(index);
        else if (std::find(attachments, attachments + count, static_cast<GLenum>(GL_COLOR)) ==
                 attachments + count)
            attachments[count++] = GL_COLOR;
    }
    if (depth)
    {
        attachments[count++] = framebufferObject ? GL_DEPTH_ATTACHMENT : GL_DEPTH;
        attachments[count++] = framebufferObject ? GL_STENCIL_ATTACHMENT : GL_STENCIL;
    }
    if (count > 0)
        m_CallLayer.GL().glInvalidateFramebuffer(GL_FRAMEBUFFER, count, attachments);
}

void FramebufferGLES::DeleteFramebuffer(const RenderTargetSetupGLES& setup, Entry& entry)
{
    if (!entry.owned || entry.name == 0)
        return;
    const EntryPointsGLES& gl = m_CallLayer.GL();
    const uint32_t previous = m_CallLayer.GetFramebufferBinding(0);
    m_CallLayer.BindFramebuffer(0, entry.name);
    for (int32_t index = 0; index < setup.colorCount && index < kMaxColorSurfacesGLES; ++index)
        gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(index),
                                     GL_RENDERBUFFER, 0);
    if (setup.depth != nullptr)
    {
        gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    }
    m_CallLayer.BindFramebuffer(0, previous == entry.name ? 0 : previous);
    m_CallLayer.DeleteFramebuffer(entry.name);
}

void FramebufferGLES::DetachSurface(RenderSurfaceBase* surface, bool warnWhenActive)
{
    if (surface == nullptr)
        return;
    for (auto entry = m_Framebuffers.begin(); entry != m_Framebuffers.end();)
    {
        if (!entry->first.Holds(surface))
        {
            ++entry;
            continue;
        }
        DeleteFramebuffer(entry->first, entry->second);
        entry = m_Framebuffers.erase(entry);
    }
    const bool active = m_Active.Holds(surface);
    const bool bound = m_Bound.Holds(surface);
    if (active)
    {
        if (warnWhenActive)
            WarningString(
                "RenderTexture warning: Destroying active render texture. Switching to main context.");
        Activate(m_Default);
        if (bound)
            Prepare();
    }
    else if (bound)
    {
        m_Prepared = false;
        Prepare();
    }
}

void FramebufferGLES::DestroySurface(RenderSurfaceBase* surface, bool freeRecord)
{
    if (surface == nullptr)
        return;
    DetachSurface(surface, true);
    auto* gles = static_cast<RenderSurfaceGLES*>(surface);
    if (gles->textureID != 0)
        m_Device.DeleteTexture(gles->textureID);
    m_CallLayer.DeleteRenderbuffer(gles->renderbuffer);
    if (freeRecord)
        m_Device.DeallocRenderSurface(surface);
}

void FramebufferGLES::Discard(RenderSurfaceBase* surface)
{
    const bool inActive = surface->colorSurface != 0
                              ? std::find(std::begin(m_Active.colors), std::end(m_Active.colors), surface) !=
                                    std::end(m_Active.colors)
                              : m_Active.depth == surface;
    surface->storeAction = inActive && GetGfxCaps().gles.hasInvalidateFramebuffer ? kStoreActionDiscard : 0;
    surface->loadAction = GetGfxCaps().defaultStoreSurfaces ? kLoadActionDontCare : kLoadActionKeep;
}

void FramebufferGLES::Clear(uint32_t clearFlags, const ClearColor& color, float depth, int32_t stencil)
{
    const RenderSurfaceBase* first = m_Active.colors[0];
    if (GetGfxCaps().gles.isPowerVROrMali && first != nullptr &&
        SameRect(m_Viewport, RectInt{0, 0, first->width, first->height}))
    {
        // The clear replaces the don't-care load of the target it covers.
        m_Active.colors[0]->loadAction = kLoadActionKeep;
        if (m_Active.depth != nullptr)
            m_Active.depth->loadAction = kLoadActionKeep;
    }
    Prepare();
    ClearBound(clearFlags, color, depth, stencil);
}

void FramebufferGLES::ClearBound(uint32_t clearFlags, const ClearColor& color, float depth, int32_t stencil)
{
    const RenderSurfaceBase* colorSurface = m_Bound.colors[0];
    const auto* depthSurface = static_cast<const RenderSurfaceGLES*>(m_Bound.depth);
    const bool depthUsable = depthSurface != nullptr && !IsPlaceholderSurface(depthSurface);
    const bool clearsColor = (clearFlags & kClearColor) != 0 && !IsPlaceholderSurface(colorSurface);
    const bool clearsDepth = (clearFlags & kClearDepth) != 0 && depthUsable;
    const uint32_t format = depthUsable ? depthSurface->internalFormat : 0;
    const bool clearsStencil =
        (clearFlags & kClearStencil) != 0 && depthUsable &&
        (depthSurface->backBuffer != 0 || format == GL_DEPTH_STENCIL || format == kDepthStencilOES ||
         format == GL_DEPTH24_STENCIL8 || format == GL_DEPTH32F_STENCIL8);
    DeviceStateGLES& state = m_Device.GetDeviceState();
    uint32_t bits = 0;
    if (clearsColor)
    {
        BlendStateDesc blend = state.blendState->description;
        blend.writeMask = kColorWriteAll;
        m_Device.SetBlendState(m_Device.CreateBlendState(blend));
        bits |= GL_COLOR_BUFFER_BIT;
        if (GetGfxCaps().gles.hasNVCoverageSample)
            bits |= kCoverageBufferBit;
    }
    if (clearsDepth)
    {
        DepthStateDesc written = state.depthState->description;
        written.write = 1;
        m_Device.SetDepthState(m_Device.CreateDepthState(written));
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (clearsStencil)
    {
        StencilStateDesc written = state.stencilState->description;
        written.writeMask = 255;
        m_Device.SetStencilState(m_Device.CreateStencilState(written), std::max(state.stencilReference, 0));
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    if (bits == 0)
        return;
    const float rgba[4] = {color.r, color.g, color.b, color.a};
    m_CallLayer.Clear(bits, rgba, depth, stencil);
}

void FramebufferGLES::DestroyAll()
{
    for (auto& [setup, entry] : m_Framebuffers)
        DeleteFramebuffer(setup, entry);
    m_Framebuffers.clear();
    m_Blit.Release();
    m_Framebuffers[m_Default] = {0, false};
    m_Active = m_Bound = m_Default;
    m_ActiveName = 0;
    m_AppliedKnown = false;
    m_Prepared = false;
}

uint32_t FramebufferGLES::DefaultFramebuffer() const
{
    const auto found = m_Framebuffers.find(m_Default);
    return found != m_Framebuffers.end() ? found->second.name : 0;
}
