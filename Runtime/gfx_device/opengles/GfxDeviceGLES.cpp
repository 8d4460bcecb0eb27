#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/DynamicVBO.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GraphicsResourceReloads.h"
#include "Runtime/gfx_device/opengles/BufferManagerGLES.h"
#include "Runtime/platform_ios/GlesDeviceHooks.h"
#include "Runtime/platform_ios/entry/DisplaySurface.h"
#include "Runtime/platform_ios/entry/OxlenFrameStats.h"
#include "Runtime/platform_ios/entry/ShellBridge.h"

namespace
{
GfxDeviceGLES* s_ActiveDevice = nullptr;

bool IsEsLevel(int32_t level)
{
    return level >= 1 && level <= 4;
}

void ResetDefaultSurface(RenderSurfaceGLES& surface, bool color)
{
    surface = RenderSurfaceGLES();
    surface.samples = 1;
    surface.backBuffer = 1;
    surface.colorSurface = color ? 1 : 0;
}
} // namespace

GfxDeviceGLES::GfxDeviceGLES()
{
    ResetDefaultSurface(m_DefaultColor, true);
    ResetDefaultSurface(m_DefaultDepth, false);
}

GfxDeviceGLES::~GfxDeviceGLES()
{
    // The jobs' buffer writes end while the buffers are still this device's.
    SyncAsyncJobs();
    ReleaseBaseResources();
    m_State.constantBuffers.Clear(m_CallLayer);
    m_State.textureUnits.ReleaseSamplers(m_CallLayer);
    DestroyDynamicVBO();
    BufferManagerGLES::Destroy();
    m_VertexDeclarations.Clear();
    if (m_ContextMap != nullptr)
    {
        m_ContextMap->Destroy(m_CallLayer);
        delete m_ContextMap;
        m_ContextMap = nullptr;
    }
    ReleaseCopyToScreenBlitter();
    if (s_ActiveDevice == this)
        s_ActiveDevice = nullptr;
    if (GetActiveCallLayerGLES() == &m_CallLayer)
        SetActiveCallLayerGLES(nullptr);
    if (GetActiveDeviceStateGLES() == &m_State)
        SetActiveDeviceStateGLES(nullptr);
}

bool GfxDeviceGLES::Init(int32_t apiLevel)
{
    // The shell's display set-up below already asks for the device's display surfaces.
    s_ActiveDevice = this;
    GlesDeviceInitialize();
    SetActiveDeviceStateGLES(&m_State);
    if (apiLevel == 1)
        rendererKind = kRendererOpenGLES2;
    else if (apiLevel >= 2 && apiLevel <= 4)
        rendererKind = kRendererOpenGLES3;
    else if (apiLevel >= 6 && apiLevel <= 13)
        rendererKind = kRendererOpenGLESAny;

    m_ContextMap = new ContextMapGLES();
    m_CallLayer.Initialise(m_ContextMap, apiLevel);
    m_State.callLayer = &m_CallLayer;
    SetActiveCallLayerGLES(&m_CallLayer);

    ResetContextState(kMasterContextKey);

    const GfxCapsGLES& gles = GetGfxCaps().gles;
    PrintToConsole("OPENGL LOG: Creating OpenGL%s%d.%d graphics device\n", IsEsLevel(apiLevel) ? " ES " : " ",
                   gles.glMajorVersion, gles.glMinorVersion);

    ResetDeviceState();
    InvalidateState();
    isThreadable = true;
    depthBias = 0.0f;
    slopeDepthBias = 0.0f;
    return true;
}

void GfxDeviceGLES::ResetDeviceState()
{
    m_State.defaultDepthState = m_State.stateCaches.Depth(DepthStateDesc());
    BlendStateDesc writesOff;
    writesOff.writeMask = 0;
    m_State.colorWritesOffBlendState = m_State.stateCaches.Blend(writesOff);
    m_CallLayer.ResetState(m_ContextMap);
    m_State.textureUnits.Reset();
    MakeDefaultStatesCurrent();
    m_State.stencilReference = -1;
}

void GfxDeviceGLES::MakeDefaultStatesCurrent()
{
    m_State.depthState = m_State.defaultDepthState;
    m_State.blendState = m_State.stateCaches.Blend(BlendStateDesc());
    m_State.stencilState = m_State.stateCaches.Stencil(StencilStateDesc());
    m_State.rasterState = m_State.stateCaches.Raster(RasterStateDesc());
}

uint32_t GfxDeviceGLES::GetDefaultFramebuffer()
{
    return FramebufferFor(backBufferColor, backBufferDepth);
}

void GfxDeviceGLES::ApplyFrontFace()
{
    m_CallLayer.GL().glFrontFace(userBackfaceMode == m_State.invertFrontFace ? GL_CW : GL_CCW);
}

void GfxDeviceGLES::InvalidateState()
{
    GfxDevice::InvalidateState();
    m_State.dirtyBits |= kDirtyAll;
    m_State.stencilReference = -1;
    m_State.invertFrontFace = false;
    m_State.sRGBWriteRequested = false;
    m_CallLayer.ResetState(m_ContextMap);
    m_State.textureUnits.Reset();
    MakeDefaultStatesCurrent();
    ApplyFrontFace();
    // The reset read the GL framebuffer bindings back; the active target is bound again over them.
    m_CallLayer.BindFramebuffer(0, FramebufferFor(m_ActiveColor, m_ActiveDepth));
}

void GfxDeviceGLES::AcquireThreadOwnership()
{
    m_CallLayer.BindFramebuffer(0, FramebufferFor(m_ActiveColor, m_ActiveDepth));
}

void GfxDeviceGLES::ReleaseThreadOwnership()
{
    InvalidateState();
}

int32_t GfxDeviceGLES::GetApiLevel() const
{
    return GetGfxCaps().gles.apiLevel;
}

void GfxDeviceGLES::Clear(uint32_t clearFlags, const ClearColor& color, float depth, int32_t stencil)
{
    const EntryPointsGLES& gl = m_CallLayer.GL();
    uint32_t bits = 0;
    if ((clearFlags & kClearColor) != 0)
        bits |= GL_COLOR_BUFFER_BIT;
    if ((clearFlags & kClearDepth) != 0)
        bits |= GL_DEPTH_BUFFER_BIT;
    if ((clearFlags & kClearStencil) != 0)
        bits |= GL_STENCIL_BUFFER_BIT;
    if (bits == 0)
        return;
    // Every channel is written whatever the current state objects mask; their masks are put back after.
    gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.glDepthMask(GL_TRUE);
    gl.glStencilMask(255);
    const float rgba[4] = {color.r, color.g, color.b, color.a};
    m_CallLayer.Clear(bits, rgba, depth, stencil);
    const int32_t mask = m_State.blendState->description.writeMask;
    gl.glColorMask((mask & kColorWriteRed) != 0, (mask & kColorWriteGreen) != 0,
                   (mask & kColorWriteBlue) != 0, (mask & kColorWriteAlpha) != 0);
    gl.glDepthMask(m_State.depthState->description.write != 0 ? GL_TRUE : GL_FALSE);
    gl.glStencilMask(m_State.stencilState->description.writeMask);
}

void GfxDeviceGLES::BlendBarrier()
{
    const GfxCaps& caps = GetGfxCaps();
    if (caps.hasAdvancedBlend && !caps.hasAdvancedBlendCoherent && m_CallLayer.GL().glBlendBarrier != nullptr)
        m_CallLayer.GL().glBlendBarrier();
}

void GfxDeviceGLES::SetSRGBWrite(bool enabled)
{
    m_State.sRGBWriteRequested = enabled;
}

bool GfxDeviceGLES::GetSRGBWrite()
{
    const GfxCaps& caps = GetGfxCaps();
    return caps.hasSRGBFramebuffer && caps.gles.hasSRGBWriteControl && m_State.sRGBWriteRequested;
}

void GfxDeviceGLES::SetUserBackfaceMode(bool enabled)
{
    if (enabled == userBackfaceMode)
        return;
    userBackfaceMode = enabled;
    ApplyFrontFace();
}

void GfxDeviceGLES::SetForceCullMode(int32_t cullMode)
{
    if (cullMode == forcedCullMode)
        return;
    forcedCullMode = cullMode;
    SetRasterState(m_State.rasterState);
}

void GfxDeviceGLES::SetWorldMatrix(const Matrix4x4f& matrix)
{
    m_State.worldMatrix = matrix;
    m_State.dirtyBits |= kDirtyWorld;
}

void GfxDeviceGLES::SetViewMatrix(const Matrix4x4f& matrix)
{
    m_State.dirtyBits |= kDirtyWorld | kDirtyView;
    m_ViewMatrix = matrix;
    MultiplyMatrices4x4(&m_ProjectionMatrix, &m_ViewMatrix, &m_ViewProjectionMatrix);
    m_State.worldMatrix.SetIdentity();
}

void GfxDeviceGLES::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_State.projectionMatrix = matrix;
    m_ProjectionMatrix = matrix;
    m_State.dirtyBits |= kDirtyProjection;
}

const Matrix4x4f& GfxDeviceGLES::GetWorldViewMatrix()
{
    if ((m_State.dirtyBits & (kDirtyWorld | kDirtyView)) != 0)
    {
        MultiplyMatrices4x4(&m_ViewMatrix, &m_State.worldMatrix, &m_State.worldViewMatrix);
        m_State.dirtyBits &= ~(kDirtyWorld | kDirtyView);
    }
    return m_State.worldViewMatrix;
}

Matrix4x4f GfxDeviceGLES::GetDeviceProjectionMatrix() const
{
    return m_ProjectionMatrix;
}

void GfxDeviceGLES::SetInvertFrontFace(bool invert)
{
    if (invert == m_State.invertFrontFace)
        return;
    m_State.invertFrontFace = invert;
    ApplyFrontFace();
}

void GfxDeviceGLES::SetViewport(const RectInt& rect)
{
    m_Viewport = rect;
    m_CallLayer.GL().glViewport(rect.x, rect.y, rect.width, rect.height);
}

void GfxDeviceGLES::SetScissorRect(const RectInt& rect)
{
    m_Scissor = rect;
    m_ScissorEnabled = true;
    m_CallLayer.GL().glScissor(rect.x, rect.y, rect.width, rect.height);
    m_CallLayer.Enable(kGLScissorTest);
}

void GfxDeviceGLES::DisableScissor()
{
    m_ScissorEnabled = false;
    m_CallLayer.Disable(kGLScissorTest);
}

void GfxDeviceGLES::SetRenderTargets(const RenderTargetBinding& binding)
{
    m_ActiveColor = binding.colorSurfaces[0];
    m_ActiveDepth = binding.depthSurface;
    ++frameStats.renderTargetChanges;
    m_CallLayer.BindFramebuffer(0, FramebufferFor(m_ActiveColor, m_ActiveDepth));
}

void GfxDeviceGLES::ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination)
{
    if (source == nullptr || destination == nullptr || !source->colorSurface || !destination->colorSurface)
    {
        WarningString("RenderTexture: Resolving non-color surfaces.");
        return;
    }
    const auto* sourceGLES = static_cast<const RenderSurfaceGLES*>(source);
    const auto texture = static_cast<uint32_t>(GetNativeTexturePointer(destination->textureID));
    if (sourceGLES->renderbuffer == 0 || texture == 0)
    {
        WarningString("RenderTexture: Resolving NULL buffers.");
        return;
    }
    const GfxCaps& caps = GetGfxCaps();
    if (!caps.hasMultisampleRenderTargets || caps.hasMultisampledRenderToTexture)
        return;
    // The resolve writes into a framebuffer that holds only the destination texture.
    const EntryPointsGLES& gl = m_CallLayer.GL();
    const uint32_t previousDraw = m_CallLayer.GetFramebufferBinding(0);
    uint32_t resolved = 0;
    gl.glGenFramebuffers(1, &resolved);
    m_CallLayer.BindFramebuffer(0, resolved);
    gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    m_CallLayer.BindFramebuffer(0, previousDraw);
    m_CallLayer.ResolveFramebuffer(FramebufferFor(source, nullptr), 1, resolved, destination->width,
                                   destination->height);
    m_CallLayer.DeleteFramebuffer(resolved);
}

RenderSurfaceBase* GfxDeviceGLES::GetActiveRenderColorSurface(int32_t index)
{
    return index == 0 ? m_ActiveColor : nullptr;
}

void GfxDeviceGLES::BeginFrame()
{
    insideFrame = true;
    if (backBufferColor != nullptr)
        backBufferColor->loadAction = kLoadActionDontCare;
    if (backBufferDepth != nullptr)
        backBufferDepth->loadAction = kLoadActionDontCare;
    SetRenderTargets(BindingOfPair(backBufferColor, backBufferDepth));
}

void GfxDeviceGLES::EndFrame()
{
    const uint32_t framebuffer = FramebufferFor(backBufferColor, backBufferDepth);
    if (GetGfxCaps().gles.hasInvalidateFramebuffer && m_CallLayer.GL().glInvalidateFramebuffer != nullptr)
    {
        m_CallLayer.BindFramebuffer(0, framebuffer);
        const GLenum defaultAttachments[] = {GL_DEPTH, GL_STENCIL};
        const GLenum objectAttachments[] = {GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
        m_CallLayer.GL().glInvalidateFramebuffer(m_CallLayer.Translation().FramebufferTarget(0), 2,
                                                 framebuffer == 0 ? defaultAttachments : objectAttachments);
    }
    SetRenderTargets(BindingOfPair(backBufferColor, backBufferDepth));
    BufferManagerGLES::Get().AdvanceFrame();
    insideFrame = false;
}

void GfxDeviceGLES::PresentFrame()
{
    PresentFrameGLES(frameStats);
}

bool GfxDeviceGLES::IsValidState()
{
    return GlesDeviceStateValid();
}

bool GfxDeviceGLES::HandleInvalidState()
{
    bool lost = false;
    if (!GlesDeviceResetAfterInvalidState(&lost))
        return false;
    if (lost)
        RecreateContextResources();
    InvalidateState();
    return true;
}

void GfxDeviceGLES::FinishRendering()
{
    m_CallLayer.GL().glFinish();
}

void GfxDeviceGLES::BindContextToThread()
{
    GlesAcquireContext();
}

void GfxDeviceGLES::UnbindContextFromThread()
{
    GlesReleaseContext();
}

bool GfxDeviceGLES::CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height,
                                      uint8_t* destination)
{
    m_CallLayer.BindFramebuffer(1, m_CallLayer.GetFramebufferBinding(0));
    m_CallLayer.GL().glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, destination);
    return true;
}

void GfxDeviceGLES::SetStereoTarget(int32_t eye)
{
    if (m_CallLayer.GL().glDrawBuffers == nullptr)
        return;
    // GL_BACK_LEFT and GL_BACK_RIGHT exist only on desktop GL.
    const GLenum buffer = eye != 0 ? 0x0403 : 0x0402;
    m_CallLayer.GL().glDrawBuffers(1, &buffer);
}

void GfxDeviceGLES::ResetContextState(void* contextKey)
{
    m_ContextMap->SelectContext(m_CallLayer, contextKey);
    m_State.textureUnits.Reset();
    MakeDefaultStatesCurrent();
    m_State.stencilReference = -1;
    m_State.invertFrontFace = false;
    m_State.sRGBWriteRequested = false;
    ResetDefaultSurface(m_DefaultColor, true);
    ResetDefaultSurface(m_DefaultDepth, false);
    backBufferColor = &m_DefaultColor;
    backBufferDepth = &m_DefaultDepth;
    m_ActiveColor = backBufferColor;
    m_ActiveDepth = backBufferDepth;
}

void GfxDeviceGLES::RecreateContextResources()
{
    DestroyDynamicVBO();
    GetDynamicVBO();
    ReloadGraphicsResources(kReloadAllGraphicsResources);
    m_ContextMap->ReleaseContextResources(m_CallLayer);
    InvalidateState();
}

DynamicVBO* GfxDeviceGLES::CreateDynamicVBO()
{
    DynamicVBOFactory* factory = ServiceSlot<DynamicVBOFactory>::Get();
    return factory != nullptr ? factory->CreateGenericDynamicVBO(*this, 1, 0, 0) : nullptr;
}

RenderSurfaceGLES* GfxDeviceGLES::CreateDisplaySurface(RenderSurfaceBase* previous, bool color,
                                                       uint32_t glTexture, uint32_t glRenderbuffer,
                                                       uint32_t format, int32_t width, int32_t height,
                                                       int32_t samples)
{
    auto* surface = static_cast<RenderSurfaceGLES*>(previous);
    if (surface == nullptr)
        surface = OXLEN_NEW(RenderSurfaceGLES, kMemGfxDevice);
    else if (surface->textureID != 0)
        UnregisterNativeTexture(surface->textureID);
    *surface = RenderSurfaceGLES();
    surface->width = width;
    surface->height = height;
    surface->samples = std::max(1, std::min(samples, std::max(GetGfxCaps().gles.maxSamples, 1)));
    surface->colorSurface = color ? 1 : 0;
    surface->backBuffer = 1;
    surface->renderbuffer = glRenderbuffer;
    surface->internalFormat = format;
    if (glTexture != 0)
    {
        surface->textureID = CreateTextureID();
        RegisterNativeTexture(surface->textureID, static_cast<intptr_t>(glTexture), 2);
    }
    else if (glRenderbuffer == 0)
        surface->flags |= 0x40;
    return surface;
}

void GfxDeviceGLES::DestroyDisplaySurface(RenderSurfaceBase* surface)
{
    if (surface == nullptr)
        return;
    for (auto entry = m_Framebuffers.begin(); entry != m_Framebuffers.end();)
        entry = entry->first.first == surface || entry->first.second == surface ? m_Framebuffers.erase(entry)
                                                                                : std::next(entry);
    if (backBufferColor == surface)
        backBufferColor = &m_DefaultColor;
    if (backBufferDepth == surface)
        backBufferDepth = &m_DefaultDepth;
    if (m_ActiveColor == surface)
        m_ActiveColor = backBufferColor;
    if (m_ActiveDepth == surface)
        m_ActiveDepth = backBufferDepth;
    if (surface->textureID != 0)
        UnregisterNativeTexture(surface->textureID);
    OXLEN_DELETE(static_cast<RenderSurfaceGLES*>(surface), kMemGfxDevice);
}

void GfxDeviceGLES::RegisterFramebuffer(uint32_t framebuffer, RenderSurfaceBase* color,
                                        RenderSurfaceBase* depth)
{
    m_Framebuffers[{color, depth}] = framebuffer;
}

uint32_t GfxDeviceGLES::FramebufferFor(RenderSurfaceBase* color, RenderSurfaceBase* depth) const
{
    const auto found = m_Framebuffers.find({color, depth});
    if (found != m_Framebuffers.end())
        return found->second;
    // A colour buffer belongs to one framebuffer, whatever depth buffer goes with it.
    for (const auto& [surfaces, framebuffer] : m_Framebuffers)
        if (color != nullptr && surfaces.first == color)
            return framebuffer;
    return 0;
}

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
    if (surface.targetFB != 0)
        m_CallLayer.BlitFramebuffer(
            surface.targetFB, 1, surface.systemFB, 0, {0, 0, targetWidth, targetHeight},
            {0, 0, static_cast<int32_t>(surface.systemW), static_cast<int32_t>(surface.systemH)}, 0);
    if (color != nullptr)
        backBufferColor = color;
    if (depth != nullptr)
        backBufferDepth = depth;
    SetRenderTargets(BindingOfPair(backBufferColor, backBufferDepth));
}

GfxDeviceGLES* GetActiveGfxDeviceGLES()
{
    return s_ActiveDevice;
}

GfxDeviceGLES* CreateGfxDeviceGLES(int32_t apiLevel)
{
    GfxDeviceGLES* device = OXLEN_NEW(GfxDeviceGLES, kMemGfxDevice);
    if (!device->Init(apiLevel))
    {
        OXLEN_DELETE(device, kMemGfxDevice);
        return nullptr;
    }
    return device;
}

void PresentFrameGLES(const GfxDeviceStats& stats)
{
    OxlenFrameStats record = {};
    record.counters[8] = static_cast<uint64_t>(stats.dynamicBatchTime);
    record.values[0] = stats.batches;
    record.values[1] = stats.drawCalls;
    record.counter9 = static_cast<uint64_t>(stats.pipelineTicks);
    record.moreValues[0] = stats.primitives;
    record.moreValues[1] = stats.vertices;
    record.moreValues[2] = stats.shellValue;
    record.counter10 = static_cast<uint64_t>(stats.pipelineTicks2);
    record.lastValues[0] = stats.dynamicBatches;
    record.lastValues[1] = stats.dynamicBatchedObjects;
    record.lastValues[2] = stats.dynamicBatchedPrimitives;
    record.lastValues[3] = stats.dynamicBatchedVertices;
    record.lastValues[4] = stats.staticBatches;
    record.lastValues[5] = stats.staticBatchedDraws;
    record.lastValues[6] = stats.staticBatchedPrimitives;
    record.lastValues[7] = stats.staticBatchedVertices;
    ShellCallbackPresent(&record);
}
