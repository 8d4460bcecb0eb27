#pragma once
#include "Platform/Metal/Metal.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/RenderTargetBinding.h"
#include "Runtime/gfx_device/metal/ConstantRingMetal.h"
#include "Runtime/gfx_device/metal/FinalBlitMetal.h"
#include "Runtime/gfx_device/metal/PipelineKeyMetal.h"
#include "Runtime/gfx_device/metal/RenderSurfaceMetal.h"
#include "Runtime/gfx_device/metal/SamplerCacheMetal.h"
#include "Runtime/gfx_device/metal/TexturePoolMetal.h"
#include "Runtime/gfx_device/metal/VertexDeclarationMetal.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>

// The graphics device of renderer kind 16 on the Metal API (the platform's Metal layer). This class holds
// creation and capabilities, the command buffer and render pass life cycle, frames and present, target
// switching, viewport, scissor, transforms, clears, read-back and grab, names and native pointers, textures,
// samplers and render surfaces, buffers and vertex declarations, render state objects, pipelines, programs,
// the per-draw constant ring and draws.
//
// Passes: SetRenderTargets with a change only records the targets (pass state 0); the pass begins when the
// first thing is encoded or cleared (a clear right after the change becomes the pass's Clear loads) and
// ends when the targets change, a read-back needs the GPU, or the frame is presented (state 2).
class GfxDeviceMetal : public GfxThreadableDevice
{
public:
    enum PassState : int32_t
    {
        kPassTargetsSet = 0,
        kPassEncoding = 1,
        kPassEnded = 2,
    };

    // The 14 descriptor classes the device reads from the Metal bundle.
    static constexpr int kDescriptorClassCount = 14;
    static const char* const kDescriptorClassNames[kDescriptorClassCount];

    // Creation: the shell initialises the main display's rendering, hands over its Metal device and the
    // capabilities are filled; then construct makes the device (allocated under the device label unless a
    // test gives its own constructor). Null when the shell has no Metal device or a descriptor class is
    // missing from the bundle.
    using Constructor = GfxDeviceMetal* (*)(MTLDevice* device);
    static GfxDeviceMetal* Create(Constructor construct = &ConstructLabelled);
    static GfxDeviceMetal* ConstructLabelled(MTLDevice* device);
    // The capability record's Metal values for the device.
    static void FillCaps(MTLDevice& device);

    explicit GfxDeviceMetal(MTLDevice* device);
    ~GfxDeviceMetal() override;

    void InvalidateState() override;
    const BlendState* CreateBlendState(const BlendStateDesc& description) override;
    const DepthState* CreateDepthState(const DepthStateDesc& description) override;
    const StencilState* CreateStencilState(const StencilStateDesc& description) override;
    const RasterState* CreateRasterState(const RasterStateDesc& description) override;
    void SetBlendState(const BlendState* state) override;
    void SetRasterState(const RasterState* state) override;
    void SetDepthState(const DepthState* state) override;
    void SetStencilState(const StencilState* state, int32_t reference) override;
    void SetGlobalDepthBias(float bias, float slopeBias) override;
    void SetUserBackfaceMode(bool enabled) override;
    void SetForceCullMode(int32_t cullMode) override;
    void SetWireframe(bool wireframe) override;
    bool GetWireframe() const override { return m_Wireframe; }
    void SetInvertFrontFace(bool invert) override;
    void SetTextures(int32_t stage, int32_t count, const ProgramTextureBinding* textures) override;
    void SetShaderProperties(const ShaderPropertyList& properties) override;
    GpuProgram* CreateMetalGpuProgram(const char* text, GpuProgramBindings& bindings) override;
    void SetShadersMainThread(GpuProgram* const* programs,
                              ProgramParameterLayout* const* parameters) override;
    void SetShadersThreadable(GpuProgram* const* programs, ProgramParameterLayout* const* parameters,
                              const uint8_t* const* values) override;
    bool IsShaderActive(int32_t stage) const override;
    void DestroySubProgram(Prismatica::SubProgram* program) override;
    void SetGpuProgramName(GpuProgram* program, const char* name) override;
    void BeforeDrawCall() override;
    void DrawBuffers(IndexBuffer* indexBuffer, const VertexStream* streams, int32_t streamCount,
                     const DrawRange* ranges, int32_t rangeCount, VertexDeclaration* declaration,
                     const VertexInputMap& inputs) override;
    void Clear(uint32_t clearFlags, const ClearColor& color, float depth, int32_t stencil) override;
    void SetInvertProjectionMatrix(bool invert) override;
    void SetSRGBWrite(bool) override {}
    bool GetSRGBWrite() override { return false; }
    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    void SetViewMatrix(const Matrix4x4f& matrix) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    const Matrix4x4f& GetWorldViewMatrix() override;
    const Matrix4x4f& GetWorldMatrix() const override { return m_WorldMatrix; }
    const Matrix4x4f& GetViewMatrix() const override { return m_ViewMatrix; }
    const Matrix4x4f& GetProjectionMatrix() const override { return m_GivenProjection; }
    Matrix4x4f GetDeviceProjectionMatrix() const override { return m_ProjectionMatrix; }
    void SetViewport(const RectInt& rect) override;
    RectInt GetViewport() const override { return m_GivenViewport; }
    void SetScissorRect(const RectInt& rect) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return false; }
    RectInt GetScissorRect() const override { return m_GivenScissor; }
    void SetTextureParams(int32_t textureID, int32_t dimension, int32_t filter, int32_t wrap,
                          int32_t anisotropy, bool hasMipmaps, int32_t colorSpace, float mipBias) override;
    void RegisterConstantBuffer(int32_t, int32_t) override {}

    IndexBuffer* CreateIndexBuffer() override;
    void UpdateIndexBuffer(IndexBuffer* buffer, int32_t mode, int32_t value, size_t bytes,
                           const void* data) override;
    void* BeginIndexBufferWrite(IndexBuffer* buffer, size_t offset, size_t length) override;
    void EndIndexBufferWrite(IndexBuffer*, size_t) override {}
    void DeleteIndexBuffer(IndexBuffer* buffer) override;
    VertexBuffer* CreateVertexBuffer() override;
    void UpdateVertexBuffer(VertexBuffer* buffer, int32_t mode, int32_t value, size_t bytes,
                            const void* data) override;
    void* BeginVertexBufferWrite(VertexBuffer* buffer, size_t offset, size_t length) override;
    void EndVertexBufferWrite(VertexBuffer*, size_t) override {}
    void DeleteVertexBuffer(VertexBuffer* buffer) override;
    VertexDeclaration* CreateVertexDeclaration(const ChannelLayout& layout) override;
    // A dynamic vertex buffer packing each frame's chunks into the device's dynamic buffers.
    DynamicVBO* CreateDynamicVBO() override;
    void SetIndexBufferName(IndexBuffer* buffer, const char* name) override;
    void SetVertexBufferName(VertexBuffer* buffer, const char* name) override;

    void SetRenderTargets(const RenderTargetBinding& binding) override;
    RenderSurfaceBase* CreateRenderColorSurface(int32_t textureID, int32_t width, int32_t height,
                                                int32_t samples, int32_t depth, int32_t dimension,
                                                int32_t format, uint32_t flags) override;
    RenderSurfaceBase* CreateRenderDepthSurface(int32_t textureID, int32_t width, int32_t height,
                                                int32_t samples, int32_t dimension, int32_t depthFormat,
                                                uint32_t flags) override;
    void DestroyRenderSurface(RenderSurfaceBase*& surface) override;
    void ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination) override;
    void ResolveDepthIntoTexture(RenderSurfaceBase*, RenderSurfaceBase*) override {}
    void DiscardContents(RenderSurfaceBase* surface) override;
    RenderSurfaceBase* GetActiveRenderColorSurface(int32_t index) override;
    RenderSurfaceBase* GetActiveRenderDepthSurface() override { return m_Targets.depthSurface; }
    int32_t GetActiveRenderTargetCount() override { return m_Targets.colorCount; }
    void SetBackBufferColorSurface(const RenderSurfaceBase* description) override;
    void SetBackBufferDepthSurface(const RenderSurfaceBase* description) override;
    RenderSurfaceBase* AllocRenderSurface(bool color) override;
    void CopyRenderSurfaceDesc(RenderSurfaceBase* destination, const RenderSurfaceBase* source) override;
    void DeallocRenderSurface(RenderSurfaceBase* surface) override;

    void RegisterNativeTexture(int32_t textureID, intptr_t nativeTexture, int32_t dimension) override;
    void UnregisterNativeTexture(int32_t textureID) override;
    void UploadTexture2D(int32_t textureID, int32_t dimension, const uint8_t* data, size_t dataSize,
                         int32_t width, int32_t height, int32_t format, int32_t mipCount,
                         uint32_t uploadFlags, int32_t colorSpace) override;
    void UploadTextureSubData2D(int32_t textureID, const uint8_t* data, size_t dataSize, int32_t mipLevel,
                                int32_t x, int32_t y, int32_t width, int32_t height, int32_t format,
                                int32_t colorSpace) override;
    void UploadTextureCube(int32_t textureID, const uint8_t* data, size_t faceDataSize, int32_t size,
                           int32_t format, int32_t mipCount, uint32_t uploadFlags,
                           int32_t colorSpace) override;
    void UploadTexture3D(int32_t textureID, const uint8_t* data, size_t dataSize, int32_t width,
                         int32_t height, int32_t depth, int32_t format, int32_t mipCount,
                         uint32_t uploadFlags, int32_t colorSpace) override;
    void DeleteTexture(int32_t textureID) override;

    bool IsReadyToRender() override { return true; }
    void BeginFrame() override;
    void EndFrame() override { insideFrame = false; }
    void PresentFrame() override;
    bool IsValidState() override { return true; }
    void FinishRendering() override {}
    bool CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height,
                           uint8_t* destination) override;
    bool ReadbackImage(ImageView& image, int32_t x, int32_t y, int32_t width, int32_t height,
                       int32_t destinationX, int32_t destinationY) override;
    void GrabIntoRenderTexture(RenderSurfaceBase* surface, int32_t x, int32_t y, int32_t width,
                               int32_t height) override;
    void SetTextureName(int32_t textureID, const char* name) override;
    void SetRenderSurfaceName(RenderSurfaceBase* surface, const char* name) override;
    void RecreateContextResources() override {}
    void* GetNativeDevicePointer() override;
    intptr_t GetNativeTexturePointer(int32_t textureID) override;
    intptr_t GetDeviceCookie() const override { return 0; }
    int32_t SetTargetDisplay(int32_t) override { return 0; }

    bool Init(int32_t) override { return false; }
    uint32_t GetDefaultFramebuffer() override { return 0; }
    void SetCapability9(bool) override {}

    // The app shell's bridge. The main-surface frame begins with the display's surface descriptions; the
    // frame's command buffer is detached (its completion handler armed) for the shell to commit; the open
    // one is lent without detaching (none when there is none).
    void BeginMainSurfaceFrame(const RenderSurfaceBase* color, const RenderSurfaceBase* depth);
    MTLCommandBuffer* TakeFrameCommandBuffer();
    MTLCommandBuffer* CurrentCommandBuffer() const { return m_CommandBuffer; }
    void SetBackBufferSurfaces(const RenderSurfaceBase* color, const RenderSurfaceBase* depth);
    // Ends the pass and makes the binding the active targets without comparing it.
    void SetTargetSetup(const RenderTargetBinding& binding);
    // Surfaces over the shell's textures: a colour or depth surface wrapping the texture (a new texture id
    // unless the previous surface had one), a proxy without texture, a release of the record.
    RenderSurfaceBase* WrapShellTexture(RenderSurfaceBase* previous, bool color, MTLTexture* texture,
                                        MTLTexture* secondTexture, int32_t width, int32_t height,
                                        int32_t samples, bool backBuffer);
    RenderSurfaceBase* CreateProxySurface(bool color, int32_t width, int32_t height, int32_t samples);
    void FreeSurfaceRecord(RenderSurfaceBase* surface);
    // Files a shell texture under the id (replacing the texture filed before).
    void RegisterTexture(int32_t textureID, MTLTexture* texture);
    // The shell's final blit: the image under the texture id drawn into the target texture (made the only
    // target by the shell), with the blit state the shell keeps for the process.
    void PrepareFinalBlit(FinalBlitMetal& blit, MTLTexture* target);
    void DrawFinalBlit(FinalBlitMetal& blit, int32_t textureID);

    // Opens a pass when none is being encoded; every draw and program binding calls it first.
    void EnsurePass();
    // The texture and sampler of a texture id; the texture is null for an unknown id.
    MTLTexture* TextureOf(int32_t textureID) const;
    MTLSamplerState* SamplerOf(int32_t textureID);

    PassState GetPassState() const { return m_PassState; }
    MTLRenderCommandEncoder* CurrentEncoder() const { return m_Encoder; }
    const RenderTargetBinding& ActiveTargets() const { return m_Targets; }
    RectInt DeviceViewport() const { return m_Viewport; }
    RectInt DeviceScissor() const { return m_Scissor; }
    MTLDevice& Device() const { return *m_Device; }
    SamplerCacheMetal& Samplers() { return m_Samplers; }
    uint32_t MatricesDirty() const { return m_MatricesDirty; }
    // The frame counter of this process and the number of the last frame whose command buffer completed.
    static uint32_t FrameCounter();
    static uint32_t LastCompletedFrame();

    // The pipeline of a key, made at its first use (none when it failed, and not tried again).
    MTLRenderPipelineState* PipelineFor(const MetalPipelineKey& key);
    size_t PipelineCount() const { return m_Pipelines.size(); }
    MTLRenderPipelineState* LastPipeline() const { return m_LastPipeline; }
    MTLDepthStencilState* LastDepthStencilState() const { return m_LastDepthStencil; }
    ConstantRingMetal& Ring() { return m_Ring; }

private:
    void EnsureCommandBuffer();
    void BeginPass(uint32_t clearFlags, const ClearColor& color, float depth, int32_t stencil);
    void EndPass();
    void ApplyViewportAndScissor();
    // The rectangle in the device's top-left origin: flipped within the height of a back-buffer target.
    RectInt DeviceRectOf(const RectInt& rect) const;
    // Later passes on colour 0 and depth load what is drawn now.
    void KeepContents();
    // The read-back's preparation: later passes load, the GPU finishes the buffer.
    void KeepContentsAndFinish();
    void StartOverAfterReadback();
    // Reads the rectangle (clamped to the surface) of the surface's resolve texture or texture: the pixels,
    // their texture format and the clamped rectangle.
    bool ReadSurface(RenderSurfaceBase* surface, RectInt& rect, std::vector<uint8_t>& pixels,
                     int32_t& format);
    void Upload(int32_t textureID, MTLTextureType type, const uint8_t* data, size_t dataSize,
                size_t faceStride, int32_t width, int32_t height, int32_t depth, int32_t format,
                int32_t mipCount, bool srgb);
    TextureRecordMetal* RecordOf(int32_t textureID) const;
    // The surface's texture from its description (made and filed under its texture id), and its descriptor.
    MTLTextureDescriptor MakeSurfaceTexture(RenderSurfaceMetal& surface, int32_t dimension,
                                            MTLPixelFormat format);
    void FillSurface(RenderSurfaceMetal& surface, int32_t textureID, int32_t width, int32_t height,
                     int32_t samples, uint32_t flags, bool color, bool backBuffer);

    MTLDevice* m_Device;
    MTLCommandBuffer* m_CommandBuffer = nullptr;
    MTLRenderCommandEncoder* m_Encoder = nullptr;
    RenderTargetBinding m_Targets;
    PassState m_PassState = kPassTargetsSet;
    RectInt m_Viewport = {};
    RectInt m_Scissor = {};
    RectInt m_GivenViewport = {};
    RectInt m_GivenScissor = {};
    RenderSurfaceMetal m_BackBufferColor;
    RenderSurfaceMetal m_BackBufferDepth;
    Matrix4x4f m_WorldMatrix;
    Matrix4x4f m_WorldViewMatrix;
    Matrix4x4f m_GivenProjection;
    uint32_t m_MatricesDirty = 0;
    int64_t m_LastBegunFrame = -1;
    SamplerCacheMetal m_Samplers;
    VertexDeclarationCacheMetal m_VertexDeclarations;

    // Render state (GfxDeviceStatesMetal.cpp, GfxDeviceDrawMetal.cpp).
    struct VertexBinding
    {
        MTLBuffer* buffer = nullptr;
        int64_t offset = -1;
    };
    void FillPipelineKey(MetalPipelineKey& key, const VertexStream* streams, int32_t streamCount,
                         VertexDeclaration* declaration, const VertexInputMap& inputs) const;
    MTLDepthStencilState* DepthStencilFor(const DepthStateDesc* depth, const StencilStateDesc* stencil);
    void ApplyRasterState();
    // Starts a draw block; a block that does not fit moves to the next ring buffer.
    void AdvanceRingForBlock();
    uint8_t* StageBlock(int32_t stage) const;
    void BindTexture(int32_t stage, const ProgramTextureBinding& binding);

    std::map<std::array<uint8_t, sizeof(BlendStateDesc)>, BlendStateDesc> m_BlendStates;
    std::map<std::array<uint8_t, sizeof(DepthStateDesc)>, DepthStateDesc> m_DepthStates;
    std::map<std::array<uint8_t, sizeof(StencilStateDesc)>, StencilStateDesc> m_StencilStates;
    std::map<std::array<uint8_t, sizeof(RasterStateDesc)>, RasterStateDesc> m_RasterStates;
    std::map<MetalPipelineKey, MTLRenderPipelineState*, MetalPipelineKeyLess> m_Pipelines;
    std::map<MetalDepthStencilKey, MTLDepthStencilState*, MetalDepthStencilKeyLess> m_DepthStencilStates;
    const BlendStateDesc* m_BlendState = nullptr;
    const RasterStateDesc* m_RasterState = nullptr;
    const DepthStateDesc* m_DepthState = nullptr;
    const StencilStateDesc* m_StencilState = nullptr;
    int32_t m_StencilReference = -1;
    bool m_RasterDirty = true;
    bool m_DepthStencilDirty = true;
    bool m_TexturesDirty = true;
    bool m_InvertFrontFace = false;
    bool m_Wireframe = false;
    MTLRenderPipelineState* m_LastPipeline = nullptr;
    MTLDepthStencilState* m_LastDepthStencil = nullptr;
    VertexBinding m_VertexBindings[4];
    int32_t m_BoundTextures[6][32];
    GpuProgram* m_Programs[6] = {};
    ProgramParameterLayout* m_Layouts[6] = {};
    MTLBuffer* m_DefaultAttribute = nullptr;
    ConstantRingMetal m_Ring;
};

// Matrices-dirty bits of the Metal device.
constexpr uint32_t kMetalDirtyWorld = 1;
constexpr uint32_t kMetalDirtyView = 2;
constexpr uint32_t kMetalDirtyProjection = 4;

// The Metal device while it exists (the player entry's bridge reaches it); null when none.
GfxDeviceMetal* GetActiveGfxDeviceMetal();
