/*
 * Drives Metal rendering for one device: it keeps the bound targets, the cached state, the
 * matrices and the current command buffer, and opens render encoders only when needed. Binding
 * targets just records them; the first clear or draw then opens a pass, and binding others or
 * presenting closes it. The pass state tells the methods whether a clear can become a load action
 * and whether a viewport can be sent at once. Readbacks commit the command buffer, wait for the
 * GPU and start a new one. Frame numbers are shared through two atomic counters, one advanced per
 * main surface frame and one set on GPU completion.
 */
#include "Runtime/gfx_device/metal/GfxDeviceMetal.h"

#include "Runtime/foundation/image/ImageServices.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/ShellPresent.h"
#include "Runtime/gfx_device/TargetClears.h"
#include "Runtime/gfx_device/metal/PixelFormatsMetal.h"
#include "Runtime/platform_ios/DeviceFactsText.h"
#include "Runtime/platform_ios/IPhoneScreenState.h"
#include "Runtime/platform_ios/entry/ShellBridge.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
// Frames are numbered by BeginMainSurfaceFrame, while the completed number is stored from a
// command buffer completion handler. Metal runs such handlers on a thread of its own, so both
// counters are atomic.
std::atomic<uint32_t> s_FrameCounter{0};
std::atomic<uint32_t> s_LastCompletedFrame{0};
// Holds the device constructed last, without owning it.
GfxDeviceMetal* s_ActiveDevice = nullptr;

// The texture a surface's pixels are read from: its resolve texture when it has one.
MTLTexture* ReadTextureOf(const RenderSurfaceBase* surface)
{
    const auto* metal = static_cast<const RenderSurfaceMetal*>(surface);
    if (metal == nullptr)
        return nullptr;
    // On a color surface secondTexture is the resolve target, but on a depth surface it is the
    // stencil texture. The colorSurface test keeps a depth surface from being read through its
    // stencil.
    if (metal->colorSurface != 0 && metal->secondTexture != nullptr)
        return metal->secondTexture;
    return metal->texture;
}

MTLTexture* TextureOfSurface(const RenderSurfaceBase* surface)
{
    return surface != nullptr ? static_cast<const RenderSurfaceMetal*>(surface)->texture : nullptr;
}

// Rounds up by doubling from 1, so 1000 gives 1024, 1024 stays 1024 and 0 gives 1.
uint32_t PowerOfTwoAtLeast(uint32_t value)
{
    uint32_t power = 1;
    while (power < value)
        power <<= 1;
    return power;
}

// Compares every color slot, including those past colorCount. Load and store actions are left out,
// so a binding that differs only in them counts as the same.
bool SameTargets(const RenderTargetBinding& a, const RenderTargetBinding& b)
{
    return std::equal(std::begin(a.colorSurfaces), std::end(a.colorSurfaces), std::begin(b.colorSurfaces)) &&
           a.depthSurface == b.depthSurface && a.colorCount == b.colorCount && a.mipLevel == b.mipLevel &&
           a.cubeFace == b.cubeFace && a.flags == b.flags;
}
} // namespace

// Create looks up each of these names before it builds a device. The list must fill all
// kDescriptorClassCount entries, because a shorter one would leave null pointers that Create joins
// into a string.
const char* const GfxDeviceMetal::kDescriptorClassNames[kDescriptorClassCount] = {
    "MTLDepthStencilDescriptor",
    "MTLStencilDescriptor",
    "MTLRenderPipelineDescriptor",
    "MTLRenderPipelineColorAttachmentDescriptor",
    "MTLRenderPassDescriptor",
    "MTLRenderPassAttachmentDescriptor",
    "MTLRenderPassColorAttachmentDescriptor",
    "MTLRenderPassDepthAttachmentDescriptor",
    "MTLRenderPassStencilAttachmentDescriptor",
    "MTLSamplerDescriptor",
    "MTLVertexDescriptor",
    "MTLVertexAttributeDescriptor",
    "MTLVertexBufferLayoutDescriptor",
    "MTLTextureDescriptor",
};

// Returns null when the shell has no Metal device or when a descriptor class can't be found. The
// caps are filled before construct runs, so whatever it calls can already read them.
GfxDeviceMetal* GfxDeviceMetal::Create(Constructor construct)
{
    ShellInitMainDisplayRendering();
    const ScreenResolution screen = IPhoneGetCurrentResolution();
    PrintToConsole("Init: screen size %ux%u\n", static_cast<unsigned>(screen.width),
                   static_cast<unsigned>(screen.height));
    MTLDevice* device = GetShellMetalDevice();
    if (device == nullptr)
        return nullptr;
    for (const char* name : kDescriptorClassNames)
        if (MTLBundleClassNamed(name) == nullptr)
        {
            ErrorString((std::string("Metal: class ") + name + " not found in the Metal framework").c_str());
            return nullptr;
        }
    FillCaps(*device);
    return construct(device);
}

void GfxDeviceMetal::FillCaps(MTLDevice& device)
{
    PrintToConsole("Initializing Metal device caps\n");
    GfxCaps& caps = GetGfxCaps();
    caps.rendererString = device.Name();
    caps.vendorString = "Apple";
    caps.versionString = "Metal";
    caps.fullVersionString = "Metal";
    caps.driverVersionString = "Metal";
    caps.shaderLevel = 30;
    caps.defaultStreamChannelMask = 0;
    // The memory size is rounded up to a power of two and a quarter of that is reported: 1000 MB
    // becomes 1024 and gives 256. The division is done on integers, before the cast.
    caps.videoMemoryMB = static_cast<float>(PowerOfTwoAtLeast(GetPhysicalMemoryMB()) / 4);
    caps.maxAnisoLevel = caps.maxTextureUnits = caps.maxTextureImageUnits = caps.maxTextureCoords = 16;
    caps.maxTextureSize = caps.maxCubeMapSize = caps.maxRenderBufferSize = 4096;
    caps.maxColorAttachments = 4;
    caps.hasAnisoFilter = caps.hasMipLodBias = caps.hasMipMaxLevel = caps.hasMultisampleRenderTargets = true;
    caps.hasFullBlendFactors = caps.hasSeparateAlphaBlend = caps.hasBlendSubtract = caps.hasBlendMinMax =
        true;
    caps.hasTimerQuery = false;
    caps.hasRenderTextureMipMaps = true;
    // These numbers index the support table directly. Formats that are not listed keep the value
    // they had before, except 9, which is switched off explicitly.
    for (int32_t format : {14, 15, 16, 17, 18, 19, 20, 30, 31, 32, 33, 41, 42, 43, 44, 45, 46, 47})
        caps.textureFormatSupport[format] = true;
    caps.textureFormatSupport[9] = false;
    for (int32_t format : {0, 1, 2, 3, 4, 5, 6, 8, 11, 12, 13, 14, 15, 16, 17, 18, 19})
        caps.renderTextureFormatSupport[format] = true;
    caps.has3DTextures = true;
    caps.npotSupport = caps.npotRenderTextureSupport = 2;
    caps.clearRespectsViewport = false;
    caps.hasRenderTextures = caps.hasRenderToCubemap = true;
    caps.hasPackedDepthStencil = caps.hasStencilInDepthTexture = caps.hasDepthTextures =
        caps.hasDepthStencilTextures = caps.hasShadowSamplers = true;
    caps.desktopShadowFeatures = false;
    caps.defaultStoreSurfaces = caps.hasDeferredRenderLoop = caps.hasPackedDepthStencilRenderbuffer = true;
    caps.desktopRenderFeatures = caps.hasTransformFeedback = false;
    caps.hasHalfFloatVertex = true;
    caps.isGLES20 = false;
    caps.hasSRGBFramebuffer = true;
    caps.usesGenericVertexInputs = true;
}

GfxDeviceMetal::GfxDeviceMetal(MTLDevice* device) : m_Device(device)
{
    // This reference is given back at the end of the destructor.
    m_Device->Retain();
    m_WorldMatrix.SetIdentity();
    m_WorldViewMatrix.SetIdentity();
    m_GivenProjection.SetIdentity();
    // A sample count of 1 makes BeginPass store the color texture directly; from 2 upwards it
    // would resolve into secondTexture.
    m_BackBufferColor.samples = 1;
    m_BackBufferColor.backBuffer = 1;
    m_BackBufferColor.colorSurface = 1;
    m_BackBufferDepth.samples = 1;
    m_BackBufferDepth.backBuffer = 1;
    // The base class pointers refer to members of this object, so the back buffer records live
    // exactly as long as the device and are not freed separately.
    backBufferColor = &m_BackBufferColor;
    backBufferDepth = &m_BackBufferDepth;
    for (auto& stage : m_BoundTextures)
        std::fill(std::begin(stage), std::end(stage), -1);
    m_Ring.Advance(*m_Device, FrameCounter(), LastCompletedFrame());
    // The qualified name fixes the call to this class, which is also as far as a virtual call
    // could reach from inside this constructor.
    GfxDeviceMetal::InvalidateState();
    ResetFrameStats();
    rendererKind = kRendererMetal;
    isThreadable = true;
    depthBias = 0.0f;
    slopeDepthBias = 0.0f;
    deviceValue = -1;
    userBackfaceMode = false;
    deviceValue7 = 2;
    const float ones[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    m_DefaultAttribute = m_Device->NewBufferWithBytes(ones, sizeof(ones), 0);
    s_ActiveDevice = this;
}

GfxDeviceMetal::~GfxDeviceMetal()
{
    if (m_CommandBuffer != nullptr)
        m_CommandBuffer->Release();
    // For both records the two textures are released one by one. The second is the resolve texture
    // for color and the stencil texture for depth, and either may be null.
    for (RenderSurfaceMetal* surface : {&m_BackBufferColor, &m_BackBufferDepth})
        for (MTLTexture* texture : {surface->texture, surface->secondTexture})
            if (texture != nullptr)
                texture->Release();
    ReleaseBaseResources();
    DestroyDynamicVBO();
    if (m_DefaultAttribute != nullptr)
        m_DefaultAttribute->Release();
    for (auto& entry : m_Pipelines)
        if (entry.second != nullptr)
            entry.second->Release();
    for (auto& entry : m_DepthStencilStates)
        entry.second->Release();
    m_VertexDeclarations.Clear();
    // The device goes last, after the buffers, pipelines and states that were made from it.
    m_Device->Release();
    // If a newer device has registered itself since, destroying this one must leave that
    // registration in place.
    if (s_ActiveDevice == this)
        s_ActiveDevice = nullptr;
}

GfxDeviceMetal* GetActiveGfxDeviceMetal()
{
    return s_ActiveDevice;
}

uint32_t GfxDeviceMetal::FrameCounter()
{
    return s_FrameCounter.load();
}

uint32_t GfxDeviceMetal::LastCompletedFrame()
{
    return s_LastCompletedFrame.load();
}

// Forgets what was last sent to an encoder. A new Metal encoder inherits no state from the one
// before, so every change of encoder needs this, or later draws would skip settings that the new
// encoder never received.
void GfxDeviceMetal::InvalidateState()
{
    GfxDevice::InvalidateState();
    m_RasterDirty = true;
    m_DepthStencilDirty = true;
    m_TexturesDirty = true;
    for (VertexBinding& binding : m_VertexBindings)
        binding = VertexBinding{};
    m_LastPipeline = nullptr;
    // An 8-bit stencil reference can't be -1, so no real value matches the remembered one.
    m_StencilReference = -1;
}

// Without a command queue m_CommandBuffer stays null, so callers have to check it before they
// encode.
void GfxDeviceMetal::EnsureCommandBuffer()
{
    if (m_CommandBuffer != nullptr)
        return;
    if (MTLCommandQueue* queue = GetMainDisplayCommandQueue())
        m_CommandBuffer = queue->CommandBuffer();
}

// Opens a render encoder on the recorded targets. Clearing is done through the load actions, so
// color, depth and stencil only matter for the bits set in clearFlags. If there is no command
// buffer the pass state stays as it was, and a later EnsurePass tries again.
void GfxDeviceMetal::BeginPass(uint32_t clearFlags, const ClearColor& color, float depth, int32_t stencil)
{
    EnsureCommandBuffer();
    if (m_CommandBuffer == nullptr)
        return;
    MTLRenderPassDescriptor pass;
    // A negative cube face, such as -1, becomes slice 0, and a negative mip level becomes level 0.
    const uint32_t slice = static_cast<uint32_t>(std::clamp(m_Targets.cubeFace, 0, 5));
    const uint32_t level = static_cast<uint32_t>(std::max(m_Targets.mipLevel, 0));
    const int32_t colorCount = std::clamp(m_Targets.colorCount, 0, RenderTargetBinding::kMaxColorSurfaces);
    for (int32_t index = 0; index < colorCount; ++index)
    {
        const auto* surface = static_cast<const RenderSurfaceMetal*>(m_Targets.colorSurfaces[index]);
        // An empty slot is skipped but the others keep their index, so slot 2 is still attachment
        // 2 when slot 1 is empty.
        if (surface == nullptr || surface->texture == nullptr)
            continue;
        MTLRenderPassColorAttachmentDescriptor& attachment = pass.colorAttachments[index];
        attachment.texture = surface->texture;
        attachment.slice = slice;
        attachment.level = level;
        attachment.clearColor = {color.r, color.g, color.b, color.a};
        // A requested clear wins over the load action of the binding. Without one, old contents
        // are loaded unless the binding says they don't matter.
        if ((clearFlags & kClearColor) != 0)
            attachment.loadAction = MTLLoadActionClear;
        else if (m_Targets.colorLoadActions[index] == kLoadActionDontCare)
            attachment.loadAction = MTLLoadActionDontCare;
        else
            attachment.loadAction = MTLLoadActionLoad;
        // A multisampled surface is drawn into texture and resolved into secondTexture when the
        // pass ends. The store action of the binding is not looked at in this case.
        if (surface->samples >= 2)
        {
            attachment.storeAction = MTLStoreActionMultisampleResolve;
            attachment.resolveTexture = surface->secondTexture;
        }
        else
            attachment.storeAction =
                m_Targets.colorStoreActions[index] == 1 ? MTLStoreActionDontCare : MTLStoreActionStore;
    }
    const auto* depthSurface = static_cast<const RenderSurfaceMetal*>(m_Targets.depthSurface);
    // Shared by depth and stencil, which use the same load and store actions of the binding but
    // have separate clear bits. It reads depthSurface without a check, so it may be called only
    // after the null tests below.
    const auto actionsOf = [&](MTLRenderPassAttachmentDescriptor& attachment, uint32_t clearBit)
    {
        attachment.slice = slice;
        attachment.level = level;
        if ((clearFlags & clearBit) != 0)
            attachment.loadAction = MTLLoadActionClear;
        else if (m_Targets.depthLoadAction == kLoadActionDontCare)
            attachment.loadAction = MTLLoadActionDontCare;
        else
            attachment.loadAction = MTLLoadActionLoad;
        // Multisampled depth and stencil are dropped at the end of the pass whatever the binding
        // asks for.
        attachment.storeAction = m_Targets.depthStoreAction == 1 || depthSurface->samples >= 2
                                     ? MTLStoreActionDontCare
                                     : MTLStoreActionStore;
    };
    if (depthSurface != nullptr && depthSurface->texture != nullptr)
    {
        pass.depthAttachment.texture = depthSurface->texture;
        pass.depthAttachment.clearDepth = depth;
        actionsOf(pass.depthAttachment, kClearDepth);
    }
    // Stencil is attached on its own, so a depth surface may carry depth, stencil or both.
    if (depthSurface != nullptr && depthSurface->secondTexture != nullptr)
    {
        pass.stencilAttachment.texture = depthSurface->secondTexture;
        pass.stencilAttachment.clearStencil = static_cast<uint32_t>(stencil);
        actionsOf(pass.stencilAttachment, kClearStencil);
    }
    m_Encoder = m_CommandBuffer->RenderCommandEncoderWithDescriptor(pass);
    m_PassState = kPassEncoding;
    // A new encoder starts with Metal's default viewport and scissor, so the recorded rectangles
    // have to be sent again. This also delivers rectangles that were set while no pass was open.
    ApplyViewportAndScissor();
}

void GfxDeviceMetal::EnsurePass()
{
    // With no clear flags the depth of 1 and the stencil of 0 are never applied; the existing
    // contents are loaded or ignored as the binding says.
    if (m_PassState != kPassEncoding)
        BeginPass(0, ClearColor{}, 1.0f, 0);
}

void GfxDeviceMetal::EndPass()
{
    if (m_PassState == kPassEncoding && m_Encoder != nullptr)
    {
        m_Encoder->EndEncoding();
        m_Encoder = nullptr;
        const auto* color = static_cast<const RenderSurfaceMetal*>(m_Targets.colorSurfaces[0]);
        // Mipmaps are generated only when the surface has both flags, and only for color slot 0.
        // The render encoder must have ended first, since a command buffer allows one open encoder
        // at a time.
        if (color != nullptr && color->texture != nullptr &&
            (color->flags & (kMetalSurfaceMipMapped | kMetalSurfaceAutoMips)) ==
                (kMetalSurfaceMipMapped | kMetalSurfaceAutoMips) &&
            m_CommandBuffer != nullptr)
        {
            MTLBlitCommandEncoder* blit = m_CommandBuffer->BlitCommandEncoder();
            blit->GenerateMipmapsForTexture(color->texture);
            blit->EndEncoding();
        }
        m_PassState = kPassEnded;
    }
    // Runs even when no pass was open. With slot 0 and the depth surface forgotten,
    // SetRenderTargets sees the same surfaces as a change after a present and sets them up anew.
    m_Targets.colorSurfaces[0] = nullptr;
    m_Targets.depthSurface = nullptr;
}

void GfxDeviceMetal::SetRenderTargets(const RenderTargetBinding& binding)
{
    // Returning here leaves an open pass running, so binding the same targets again costs no new
    // encoder.
    if (SameTargets(binding, m_Targets))
        return;
    ++frameStats.renderTargetChanges;
    InvalidateState();
    SetTargetSetup(binding);
}

void GfxDeviceMetal::SetTargetSetup(const RenderTargetBinding& binding)
{
    // The old pass must end before m_Targets is replaced. EndPass reads the old color surface to
    // generate its mipmaps, and it clears slot 0 and the depth surface, which would wipe out a
    // binding stored earlier.
    EndPass();
    m_Targets = binding;
    m_PassState = kPassTargetsSet;
    const RenderSurfaceBase* color = m_Targets.colorSurfaces[0];
    const int32_t mip = std::max(m_Targets.mipLevel, 0);
    // The rectangles cover the bound mip level: a 1024x512 surface at mip 2 gives 256x128. Without
    // a color surface in slot 0 both are empty until they are set.
    const RectInt full =
        color != nullptr ? RectInt{0, 0, color->width >> mip, color->height >> mip} : RectInt{};
    m_Viewport = full;
    m_Scissor = full;
}

void GfxDeviceMetal::Clear(uint32_t clearFlags, const ClearColor& color, float depth, int32_t stencil)
{
    // Right after a bind nothing has been drawn, so the clear can be the load action of the pass
    // it opens. Once a pass is running, load actions are already fixed and the clear has to be
    // drawn; if no TargetClears service is present, nothing happens.
    if (m_PassState == kPassTargetsSet)
    {
        BeginPass(clearFlags, color, depth, stencil);
        return;
    }
    if (TargetClears* clears = ServiceSlot<TargetClears>::Get())
        clears->ClearByDrawing(clearFlags, color, depth, stencil);
}

// Flips a bottom-left rectangle to Metal's top-left origin, for the back buffer only; other
// targets take it unchanged. With a height of 960, y 100 and height 200 give top 660 and height
// 200. With y 900 the raw edges are -140 and 60, so the result is cut to top 0 and height 60.
// Taking the lower and higher edge also copes with a negative height.
RectInt GfxDeviceMetal::DeviceRectOf(const RectInt& rect) const
{
    const RenderSurfaceBase* color = m_Targets.colorSurfaces[0];
    if (color == nullptr || color->backBuffer == 0)
        return rect;
    const int32_t height = color->height;
    const int32_t low = height - rect.y - rect.height;
    const int32_t high = height - rect.y;
    const int32_t top = std::max(0, std::min(low, high));
    return RectInt{rect.x, top, rect.width, std::max(0, std::max(low, high) - top)};
}

void GfxDeviceMetal::ApplyViewportAndScissor()
{
    if (m_Encoder == nullptr)
        return;
    m_Encoder->SetViewport(MTLViewport{static_cast<double>(m_Viewport.x), static_cast<double>(m_Viewport.y),
                                       static_cast<double>(m_Viewport.width),
                                       static_cast<double>(m_Viewport.height), 0.0, 1.0});
    // Scissor fields are unsigned, so a negative value would wrap to a huge one; each is raised to
    // 0 first.
    m_Encoder->SetScissorRect(MTLScissorRect{static_cast<uint32_t>(std::max(m_Scissor.x, 0)),
                                             static_cast<uint32_t>(std::max(m_Scissor.y, 0)),
                                             static_cast<uint32_t>(std::max(m_Scissor.width, 0)),
                                             static_cast<uint32_t>(std::max(m_Scissor.height, 0))});
}

void GfxDeviceMetal::SetViewport(const RectInt& rect)
{
    // The rectangle as given is kept beside the converted one. With no open encoder only the
    // records change, and BeginPass sends them later.
    m_GivenViewport = rect;
    m_Viewport = DeviceRectOf(rect);
    if (m_PassState == kPassEncoding && m_Encoder != nullptr)
        m_Encoder->SetViewport(MTLViewport{
            static_cast<double>(m_Viewport.x), static_cast<double>(m_Viewport.y),
            static_cast<double>(m_Viewport.width), static_cast<double>(m_Viewport.height), 0.0, 1.0});
}

void GfxDeviceMetal::SetScissorRect(const RectInt& rect)
{
    m_GivenScissor = rect;
    m_Scissor = DeviceRectOf(rect);
    if (m_PassState == kPassEncoding && m_Encoder != nullptr)
        ApplyViewportAndScissor();
}

void GfxDeviceMetal::DisableScissor()
{
    const RenderSurfaceBase* color = m_Targets.colorSurfaces[0];
    // Metal has no switch for the scissor test, so disabling it means a rectangle as large as the
    // surface. m_GivenScissor keeps the last rectangle asked for.
    m_Scissor = color != nullptr ? RectInt{0, 0, color->width, color->height} : RectInt{};
    if (m_PassState == kPassEncoding && m_Encoder != nullptr)
        ApplyViewportAndScissor();
}

void GfxDeviceMetal::SetWorldMatrix(const Matrix4x4f& matrix)
{
    m_WorldMatrix = matrix;
    // Only marks the product as stale; GetWorldViewMatrix multiplies when someone asks for it.
    m_MatricesDirty |= kMetalDirtyWorld;
}

void GfxDeviceMetal::SetViewMatrix(const Matrix4x4f& matrix)
{
    m_MatricesDirty |= kMetalDirtyWorld | kMetalDirtyView;
    m_ViewMatrix = matrix;
    // The view-projection product is formed here and not in SetProjectionMatrix, so a projection
    // has to be set before the view to be part of it.
    MultiplyMatrices4x4(&m_ProjectionMatrix, &m_ViewMatrix, &m_ViewProjectionMatrix);
    // Setting the view resets the world matrix, so a world matrix must be set after the view or it
    // is lost.
    m_WorldMatrix.SetIdentity();
}

void GfxDeviceMetal::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    // The matrix is kept twice: as the caller gave it, and converted in place for the device
    // according to the UV origin and invertProjection as they are at this moment.
    m_GivenProjection = matrix;
    m_ProjectionMatrix = matrix;
    CalculateDeviceProjectionMatrix(m_ProjectionMatrix, GetGfxCaps().uvOriginAtBottom, invertProjection);
    m_MatricesDirty |= kMetalDirtyProjection;
}

const Matrix4x4f& GfxDeviceMetal::GetWorldViewMatrix()
{
    // Multiplies only after a world or view change and then clears just those two bits, leaving
    // the projection bit for its own users. The returned reference is to a member, so its contents
    // change with later updates.
    if ((m_MatricesDirty & (kMetalDirtyWorld | kMetalDirtyView)) != 0)
    {
        MultiplyMatrices4x4(&m_ViewMatrix, &m_WorldMatrix, &m_WorldViewMatrix);
        m_MatricesDirty &= ~(kMetalDirtyWorld | kMetalDirtyView);
    }
    return m_WorldViewMatrix;
}

void GfxDeviceMetal::SetInvertProjectionMatrix(bool invert)
{
    if (invert == invertProjection)
        return;
    GfxDevice::SetInvertProjectionMatrix(invert);
    // A real change marks projection, raster and depth-stencil state together; an unchanged flag
    // returned above and leaves the cached state valid.
    m_MatricesDirty |= kMetalDirtyProjection;
    m_RasterDirty = true;
    m_DepthStencilDirty = true;
}

RenderSurfaceBase* GfxDeviceMetal::GetActiveRenderColorSurface(int32_t index)
{
    if (index < 0 || index >= RenderTargetBinding::kMaxColorSurfaces)
        return nullptr;
    return m_Targets.colorSurfaces[index];
}

void GfxDeviceMetal::BeginFrame()
{
    // Several calls during one frame number start the display frame only once. The counter is read
    // again after the two calls, so if it advances while they run, the new number is the one
    // remembered.
    if (m_LastBegunFrame != static_cast<int64_t>(FrameCounter()))
    {
        StartDisplayFrameRendering();
        SetBackBufferSurfaces(GetMainDisplayColorSurface(), GetMainDisplayDepthSurface());
        m_LastBegunFrame = FrameCounter();
    }
    insideFrame = true;
    EnsureCommandBuffer();
}

void GfxDeviceMetal::BeginMainSurfaceFrame(const RenderSurfaceBase* color, const RenderSurfaceBase* depth)
{
    // The counter moves first, so that everything below, and the completion handler added later,
    // uses the number of the new frame.
    s_FrameCounter.fetch_add(1, std::memory_order_seq_cst);
    EnsureCommandBuffer();
    SetBackBufferSurfaces(color, depth);
    m_BackBufferColor.loadAction = 1;
    m_BackBufferDepth.loadAction = 1;
    RenderSurfaceBase* colorSurface = &m_BackBufferColor;
    BindRenderTargets(*this, 1, &colorSurface, &m_BackBufferDepth, 0, -1, 0);
    // The ring gets both frame numbers because the GPU may still be working on frames between
    // them: at frame 10 with 8 completed, 9 and 10 can still be in use.
    m_Ring.Advance(*m_Device, FrameCounter(), LastCompletedFrame());
    m_Ring.blockSize = 0;
    std::fill(std::begin(m_Ring.stageOffsets), std::end(m_Ring.stageOffsets), 0);
}

void GfxDeviceMetal::SetBackBufferSurfaces(const RenderSurfaceBase* color, const RenderSurfaceBase* depth)
{
    SetBackBufferColorSurface(color);
    SetBackBufferDepthSurface(depth);
}

// The records are the device's own whatever the descriptions say: never destroyed as a render texture's.
void GfxDeviceMetal::SetBackBufferColorSurface(const RenderSurfaceBase* description)
{
    // The base call comes first so that the two flags set after it hold whatever it does to the
    // record.
    GfxDevice::SetBackBufferColorSurface(description);
    m_BackBufferColor.backBuffer = 1;
    m_BackBufferColor.colorSurface = 1;
}

void GfxDeviceMetal::SetBackBufferDepthSurface(const RenderSurfaceBase* description)
{
    GfxDevice::SetBackBufferDepthSurface(description);
    m_BackBufferDepth.backBuffer = 1;
    m_BackBufferDepth.colorSurface = 0;
}

// Hands the command buffer over to the caller and forgets it, so the next EnsureCommandBuffer
// makes a fresh one. May return null.
MTLCommandBuffer* GfxDeviceMetal::TakeFrameCommandBuffer()
{
    MTLCommandBuffer* buffer = m_CommandBuffer;
    m_CommandBuffer = nullptr;
    if (buffer != nullptr)
    {
        const uint32_t frame = FrameCounter();
        // The frame number is captured by value because the counter can have moved on when the GPU
        // finishes. Metal accepts completion handlers only before the commit, so the caller must
        // not have committed the buffer yet.
        buffer->AddCompletedHandler([frame](MTLCommandBuffer*) { s_LastCompletedFrame.store(frame); });
    }
    return buffer;
}

void GfxDeviceMetal::PresentFrame()
{
    // The encoder has to be closed before the frame's command buffer can be committed. The state
    // is invalidated afterwards because the next pass starts with a blank encoder.
    EndPass();
    PresentFrameToShell(frameStats);
    InvalidateState();
}

void GfxDeviceMetal::KeepContents()
{
    if (m_Targets.colorSurfaces[0] != nullptr)
        m_Targets.colorSurfaces[0]->loadAction = kLoadActionKeep;
    if (m_Targets.depthSurface != nullptr)
        m_Targets.depthSurface->loadAction = kLoadActionKeep;
    // BeginPass reads the actions in the binding, not those in the surface records, so both copies
    // are changed. Otherwise a pass reopened on these targets could discard what was drawn.
    m_Targets.colorLoadActions[0] = kLoadActionKeep;
    m_Targets.depthLoadAction = kLoadActionKeep;
}

// Blocks until the GPU has finished the work recorded so far, so that the CPU can read the
// texture. The committed command buffer stays in m_CommandBuffer and can take no more encoders, so
// the caller has to replace it before anything else is drawn.
void GfxDeviceMetal::KeepContentsAndFinish()
{
    KeepContents();
    if (m_Encoder != nullptr)
    {
        m_Encoder->EndEncoding();
        m_Encoder = nullptr;
    }
    if (m_CommandBuffer != nullptr)
    {
        m_CommandBuffer->Commit();
        m_CommandBuffer->WaitUntilCompleted();
    }
}

void GfxDeviceMetal::StartOverAfterReadback()
{
    // The targets are still bound, so the next draw or clear opens a new pass on them in the new
    // command buffer.
    m_PassState = kPassTargetsSet;
    InvalidateState();
    if (m_CommandBuffer != nullptr)
        m_CommandBuffer->Release();
    m_CommandBuffer = nullptr;
    EnsureCommandBuffer();
}

// Copies part of a surface into pixels; the GPU must have finished writing it. Returns false only
// when there is no texture to read, and reports the pixel format through format.
bool GfxDeviceMetal::ReadSurface(RenderSurfaceBase* surface, RectInt& rect, std::vector<uint8_t>& pixels,
                                 int32_t& format)
{
    MTLTexture* texture = ReadTextureOf(surface);
    if (texture == nullptr)
        return false;
    const int32_t surfaceWidth = static_cast<int32_t>(texture->Descriptor().width);
    const int32_t surfaceHeight = static_cast<int32_t>(texture->Descriptor().height);
    // The rectangle is given with a bottom-left origin; it is read from (x, H - y - h) in the texture, both
    // kept inside the surface.
    const int32_t left = std::clamp(rect.x, 0, surfaceWidth);
    const int32_t right = std::clamp(rect.x + rect.width, 0, surfaceWidth);
    const int32_t top = std::clamp(surfaceHeight - rect.y - rect.height, 0, surfaceHeight);
    const int32_t bottom = std::clamp(surfaceHeight - rect.y, 0, surfaceHeight);
    // The caller gets the clipped rectangle back, still with a bottom-left origin. On a 100x100
    // surface, x -10, y 90, width 50, height 20 becomes x 0, y 90, width 40, height 10, read from
    // texture rows 0 to 9.
    rect = RectInt{left, surfaceHeight - bottom, right - left, bottom - top};
    format = ReadbackTextureFormatMetal(texture->PixelFormat());
    const size_t rowBytes = static_cast<size_t>(GetRowBytesFromWidthAndFormat(rect.width, format));
    pixels.assign(rowBytes * static_cast<size_t>(rect.height), 0);
    // A rectangle wholly outside the surface is not an error: nothing is read, pixels is empty and
    // the result is still true.
    if (rect.width > 0 && rect.height > 0)
        texture->GetBytes(pixels.data(), rowBytes,
                          MTLRegionMake2D(static_cast<uint32_t>(left), static_cast<uint32_t>(top),
                                          static_cast<uint32_t>(rect.width),
                                          static_cast<uint32_t>(rect.height)),
                          0);
    return true;
}

bool GfxDeviceMetal::CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height,
                                       uint8_t* destination)
{
    KeepContentsAndFinish();
    RectInt rect{x, y, width, height};
    std::vector<uint8_t> pixels;
    int32_t format = 0;
    if (ReadSurface(backBufferColor, rect, pixels, format) && destination != nullptr)
    {
        ImageView source;
        source.Init(rect.width, rect.height, GetRowBytesFromWidthAndFormat(rect.width, format),
                    static_cast<uint32_t>(format), pixels.data());
        // Rows are packed by the clipped width: if 100 requested pixels are cut to 80, each row
        // takes 320 bytes.
        ImageView target;
        target.Init(rect.width, rect.height, rect.width * 4, 4, destination);
        BlitImageViews(target, source, 0);
    }
    // Needed even when nothing was read, because the old command buffer has been committed by
    // then.
    StartOverAfterReadback();
    return true;
}

bool GfxDeviceMetal::ReadbackImage(ImageView& image, int32_t x, int32_t y, int32_t width, int32_t height,
                                   int32_t destinationX, int32_t destinationY)
{
    KeepContentsAndFinish();
    RectInt rect{x, y, width, height};
    std::vector<uint8_t> pixels;
    int32_t format = 0;
    // The destination corner must lie inside the image, otherwise the image is left untouched.
    if (ReadSurface(m_Targets.colorSurfaces[0], rect, pixels, format) && image.data != nullptr &&
        destinationX >= 0 && destinationY >= 0 && destinationX < image.width && destinationY < image.height)
    {
        ImageView source;
        source.Init(rect.width, rect.height, GetRowBytesFromWidthAndFormat(rect.width, format),
                    static_cast<uint32_t>(format), pixels.data());
        const int32_t pixelBytes = GetBytesFromTextureFormat(static_cast<int32_t>(image.format));
        ImageView target;
        // The view starts at the destination corner and covers the rest of the image. For a
        // 256x256 image with 4-byte pixels and 1024-byte rows, corner (16, 8) starts at byte 8 *
        // 1024 + 16 * 4 = 8256 and leaves 240x248.
        target.Init(image.width - destinationX, image.height - destinationY, image.rowBytes, image.format,
                    image.data + destinationY * image.rowBytes + destinationX * pixelBytes);
        BlitImageViews(target, source, 0);
    }
    StartOverAfterReadback();
    return true;
}

void GfxDeviceMetal::GrabIntoRenderTexture(RenderSurfaceBase* surface, int32_t x, int32_t y, int32_t width,
                                           int32_t height)
{
    // Does nothing unless a pass is open, so only contents drawn in the current pass can trigger a
    // copy.
    if (m_Encoder == nullptr)
        return;
    MTLTexture* source = ReadTextureOf(m_Targets.colorSurfaces[0]);
    MTLTexture* destination = TextureOfSurface(surface);
    if (source == nullptr || destination == nullptr)
        return;
    KeepContents();
    // With equal pixel formats the GPU copies the texture within the same command buffer, without
    // waiting. The render encoder is ended first to make room for the blit encoder.
    if (source->PixelFormat() == destination->PixelFormat())
    {
        m_Encoder->EndEncoding();
        m_Encoder = nullptr;
        MTLBlitCommandEncoder* blit = m_CommandBuffer->BlitCommandEncoder();
        blit->CopyFromTexture(
            source, 0, 0,
            MTLOrigin{static_cast<uint32_t>(std::max(x, 0)), static_cast<uint32_t>(std::max(y, 0)), 0},
            MTLSize{static_cast<uint32_t>(std::max(width, 0)), static_cast<uint32_t>(std::max(height, 0)), 1},
            destination, 0, 0, MTLOrigin{});
        blit->EndEncoding();
    }
    else
    {
        // A blit can't convert between formats, so the pixels go through the CPU: finish the GPU
        // work, read, convert to halfFormat and upload.
        KeepContentsAndFinish();
        RectInt rect{x, y, width, height};
        std::vector<uint8_t> pixels;
        int32_t format = 0;
        ReadSurface(m_Targets.colorSurfaces[0], rect, pixels, format);
        const int32_t halfFormat = 17;
        std::vector<uint8_t> converted(
            static_cast<size_t>(GetRowBytesFromWidthAndFormat(rect.width, halfFormat)) * rect.height);
        ImageView from;
        from.Init(rect.width, rect.height, GetRowBytesFromWidthAndFormat(rect.width, format),
                  static_cast<uint32_t>(format), pixels.data());
        ImageView to;
        to.Init(rect.width, rect.height, GetRowBytesFromWidthAndFormat(rect.width, halfFormat), halfFormat,
                converted.data());
        BlitImageViews(to, from, 0);
        // The upload copies raw bytes, so the destination texture must have the pixel layout of
        // halfFormat. The image lands at its origin, whatever x and y were.
        destination->ReplaceRegion(
            MTLRegionMake2D(0, 0, static_cast<uint32_t>(rect.width), static_cast<uint32_t>(rect.height)), 0,
            0, converted.data(), static_cast<size_t>(to.rowBytes), 0);
        if (m_CommandBuffer != nullptr)
            m_CommandBuffer->Release();
        m_CommandBuffer = nullptr;
        EnsureCommandBuffer();
    }
    // Either way the encoder is gone while the targets remain. The next draw opens a new pass,
    // which loads the old contents thanks to KeepContents.
    m_PassState = kPassTargetsSet;
    InvalidateState();
}

void GfxDeviceMetal::SetTextureName(int32_t textureID, const char* name)
{
    if (MTLTexture* texture = TextureOf(textureID); texture != nullptr && name != nullptr)
        texture->SetLabel(name);
}

void GfxDeviceMetal::SetRenderSurfaceName(RenderSurfaceBase* surface, const char* name)
{
    if (surface == nullptr || name == nullptr || (surface->flags & kMetalSurfaceNoTexture) != 0)
        return;
    auto* metal = static_cast<RenderSurfaceMetal*>(surface);
    // Both textures of a surface get the same label, so a resolve or stencil texture carries the
    // name of its surface.
    for (MTLTexture* texture : {metal->texture, metal->secondTexture})
        if (texture != nullptr)
            texture->SetLabel(name);
}

void* GfxDeviceMetal::GetNativeDevicePointer()
{
    return GetShellMetalDevice();
}

intptr_t GfxDeviceMetal::GetNativeTexturePointer(int32_t textureID)
{
    return reinterpret_cast<intptr_t>(TextureOf(textureID));
}
