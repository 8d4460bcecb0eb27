/*
 * Runs the device from Init to destruction and keeps the GL state its draws depend on. Init
 * creates the context map and call layer, ResetContextState picks the context's framebuffer
 * record, and the resets then bring the cached state and GL to common defaults. The matrix setters
 * only store values and raise dirty bits, which BeforeDrawCall turns into uploads, while front
 * face and scissor enabling go straight to the call layer. The call layer and device state are
 * also published through global pointers, which the destructor withdraws.
 */
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"

#include "Runtime/gfx_device/ShellPresent.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/DynamicVBO.h"
#include "Runtime/gfx_device/GenericDynamicVBO.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GraphicsResourceReloads.h"
#include "Runtime/gfx_device/opengles/ApiLevelGLES.h"
#include "Runtime/gfx_device/opengles/BufferManagerGLES.h"
#include "Runtime/gfx_device/opengles/TransformFeedbackSkinningGLES.h"
#include "Runtime/platform_ios/GlesDeviceHooks.h"
#include "Runtime/platform_ios/entry/DisplaySurface.h"
#include "Runtime/platform_ios/entry/ShellBridge.h"

namespace
{
GfxDeviceGLES* s_ActiveDevice = nullptr;
} // namespace

GfxDeviceGLES::GfxDeviceGLES() = default;

// GL objects are released while the call layer and context map still exist, because their release
// calls go through them. m_Framebuffer points into the context map's current entry and is invalid
// once the map is deleted.
GfxDeviceGLES::~GfxDeviceGLES()
{
    // The jobs' buffer writes end while the buffers are still this device's.
    SyncAsyncJobs();
    ReleaseBaseResources();
    for (const auto& [bufferID, record] : m_ComputeBuffers)
        DestroyComputeBufferRecord(record);
    m_ComputeBuffers.clear();
    TransformFeedbackSkinning::ReleasePrograms(m_CallLayer);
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
    // Each global pointer is cleared only if it still refers to this device, so destroying an old
    // device does not unregister a newer one.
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
    if (IsES2(apiLevel))
        rendererKind = kRendererOpenGLES2;
    else if (IsES3(apiLevel))
        rendererKind = kRendererOpenGLES3;
    else if (IsDesktop(apiLevel))
        rendererKind = kRendererOpenGLESAny;

    // The map must exist before the call layer is initialised with it, and m_Framebuffer stays
    // null until ResetContextState selects a context. Both therefore precede the resets below.
    m_ContextMap = new ContextMapGLES(*this);
    m_CallLayer.Initialise(m_ContextMap, apiLevel);
    m_State.callLayer = &m_CallLayer;
    SetActiveCallLayerGLES(&m_CallLayer);

    ResetContextState(kMasterContextKey);

    const GfxCapsGLES& gles = GetGfxCaps().gles;
    PrintToConsole("OPENGL LOG: Creating OpenGL%s%d.%d graphics device\n", IsES(apiLevel) ? " ES " : " ",
                   gles.glMajorVersion, gles.glMinorVersion);

    ResetDeviceState();
    InvalidateState();
    isThreadable = true;
    depthBias = 0.0f;
    slopeDepthBias = 0.0f;
    return true;
}

// Creates the shared default states and then resets GL and the caches together. Init needs this
// after ResetContextState, because the default depth state that MakeDefaultStatesCurrent copies is
// first assigned here.
void GfxDeviceGLES::ResetDeviceState()
{
    m_State.defaultDepthState = m_State.stateCaches.Depth(DepthStateDesc());
    // A write mask of 0 gives a blend state that leaves colour untouched; it is kept ready so that
    // it need not be looked up at each use.
    BlendStateDesc writesOff;
    writesOff.writeMask = 0;
    m_State.colorWritesOffBlendState = m_State.stateCaches.Blend(writesOff);
    m_CallLayer.ResetState(m_ContextMap);
    m_State.textureUnits.Reset();
    MakeDefaultStatesCurrent();
    m_State.stencilReference = -1;
}

// Only changes the pointers to the current states and makes no GL call, so it is right only when
// GL itself is already at these defaults.
void GfxDeviceGLES::MakeDefaultStatesCurrent()
{
    m_State.depthState = m_State.defaultDepthState;
    m_State.blendState = m_State.stateCaches.Blend(BlendStateDesc());
    m_State.stencilState = m_State.stateCaches.Stencil(StencilStateDesc());
    m_State.rasterState = m_State.stateCaches.Raster(RasterStateDesc());
}

uint32_t GfxDeviceGLES::GetDefaultFramebuffer()
{
    return m_Framebuffer->DefaultFramebuffer();
}

void GfxDeviceGLES::ApplyFrontFace()
{
    // The winding depends on whether the two flags agree: both off or both on gives GL_CW, exactly
    // one on gives GL_CCW. Changing either flag thus flips the front face.
    m_CallLayer.GL().glFrontFace(userBackfaceMode == m_State.invertFrontFace ? GL_CW : GL_CCW);
}

// Drops what the caches believe and sets GL back to defaults, for use when the context may have
// been changed elsewhere. All matrices become dirty, and the front face is sent again because its
// flag has just been reset.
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
    if (m_Framebuffer != nullptr)
        m_Framebuffer->ForgetAppliedViewport();
}

void GfxDeviceGLES::AcquireThreadOwnership()
{
    // The pending render target is bound as soon as this thread takes over, not at its first draw.
    m_Framebuffer->Prepare();
}

void GfxDeviceGLES::ReleaseThreadOwnership()
{
    // Cached state is discarded on the way out, so the next user of the context starts from known
    // defaults.
    InvalidateState();
}

int32_t GfxDeviceGLES::GetApiLevel() const
{
    return GetGfxCaps().gles.apiLevel;
}

void GfxDeviceGLES::Clear(uint32_t clearFlags, const ClearColor& color, float depth, int32_t stencil)
{
    m_Framebuffer->Clear(clearFlags, color, depth, stencil);
}

void GfxDeviceGLES::BlendBarrier()
{
    const GfxCaps& caps = GetGfxCaps();
    // Advanced blend modes need a barrier between overlapping draws only when the hardware does
    // not keep them coherent; the entry point may also be absent.
    if (caps.hasAdvancedBlend && !caps.hasAdvancedBlendCoherent && m_CallLayer.GL().glBlendBarrier != nullptr)
        m_CallLayer.GL().glBlendBarrier();
}

void GfxDeviceGLES::SetSRGBWrite(bool enabled)
{
    // Only the request is recorded. GetSRGBWrite reports it as true only if the device has both
    // sRGB framebuffers and control over sRGB writes.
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
    // A new forced mode makes no GL call by itself, so the current raster state is sent through
    // SetRasterState again.
    SetRasterState(m_State.rasterState);
}

void GfxDeviceGLES::SetWorldMatrix(const Matrix4x4f& matrix)
{
    m_State.worldMatrix = matrix;
    m_State.dirtyBits |= kDirtyWorld;
}

// Setting the view also resets the world matrix to identity, so callers must set the world matrix
// after the view, not before.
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

// The product is computed lazily: several matrix changes between two draws cost one
// multiplication. Calling this clears the world and view bits, so code that still needs them must
// copy them first.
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
    m_Framebuffer->SetViewport(rect);
}

void GfxDeviceGLES::SetScissorRect(const RectInt& rect)
{
    m_ScissorEnabled = true;
    m_CallLayer.Enable(kGLScissorTest);
    m_Framebuffer->SetScissor(rect);
}

void GfxDeviceGLES::DisableScissor()
{
    m_ScissorEnabled = false;
    m_CallLayer.Disable(kGLScissorTest);
}

// The back buffer's previous contents are declared unneeded, so they do not have to be loaded
// before the frame is drawn.
void GfxDeviceGLES::BeginFrame()
{
    insideFrame = true;
    if (backBufferColor != nullptr)
        backBufferColor->loadAction = kLoadActionDontCare;
    if (backBufferDepth != nullptr)
        backBufferDepth->loadAction = kLoadActionDontCare;
    m_Framebuffer->ActivateKind(FramebufferGLES::kDefaultSetup, true);
}

void GfxDeviceGLES::EndFrame()
{
    if (GetGfxCaps().gles.hasInvalidateFramebuffer)
    {
        m_Framebuffer->ActivateKind(FramebufferGLES::kDefaultSetup, false);
        // Invalidation acts on the bound framebuffer, and activating a setup leaves its binding
        // pending, so it is prepared first.
        m_Framebuffer->Prepare();
        // The array is all false, so no colour surface is marked for discarding and the image to
        // be presented survives.
        const bool noColors[kMaxColorSurfacesGLES] = {};
        m_Framebuffer->Invalidate(noColors, true);
    }
    m_Framebuffer->ActivateKind(FramebufferGLES::kDefaultSetup, false);
    BufferManagerGLES::Get().AdvanceFrame();
    insideFrame = false;
}

void GfxDeviceGLES::PresentFrame()
{
    PresentFrameToShell(frameStats);
}

bool GfxDeviceGLES::IsValidState()
{
    return GlesDeviceStateValid();
}

// Returns false when the context could not be reset. A lost context has its resources rebuilt
// first; in both cases the cached state is then invalidated, since it no longer describes GL.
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
    // glReadPixels reads from the read framebuffer, so the framebuffer bound at target 0 is first
    // bound at target 1 too.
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

// Switches to the context with this key and points m_Framebuffer at that context's own record.
// Cached texture units, program and states described the previous context and are dropped, and the
// default surfaces become the back buffer again.
void GfxDeviceGLES::ResetContextState(void* contextKey)
{
    m_ContextMap->SelectContext(m_CallLayer, contextKey);
    m_Framebuffer = &m_ContextMap->Current()->framebuffer;
    m_State.textureUnits.Reset();
    ClearActiveProgram();
    m_State.invertFrontFace = false;
    m_State.sRGBWriteRequested = false;
    m_State.stencilReference = -1;
    MakeDefaultStatesCurrent();
    m_Framebuffer->Reset(&DefaultColorSurfaceGLES(), &DefaultDepthSurfaceGLES());
    backBufferColor = &DefaultColorSurfaceGLES();
    backBufferDepth = &DefaultDepthSurfaceGLES();
}

void GfxDeviceGLES::RecreateContextResources()
{
    BufferManagerGLES::Get().Clear();
    TransformFeedbackSkinning::ReleasePrograms(m_CallLayer);
    DestroyDynamicVBO();
    // The dynamic buffer is requested right after its destruction, so a new one exists before the
    // resources are reloaded.
    GetDynamicVBO();
    ReloadGraphicsResources(kReloadAllGraphicsResources);
    m_ContextMap->ReleaseContextResources(m_CallLayer);
    InvalidateState();
}

DynamicVBO* GfxDeviceGLES::CreateDynamicVBO()
{
    return OXLEN_NEW(GenericDynamicVBO, kMemGfxDevice, *this, 1, 0, 0);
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
