#pragma once
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/threads/ThreadedRingBuffer.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/threaded/ThreadedDisplayList.h"
#include "Runtime/gfx_device/threaded/ThreadedProxies.h"
#include "Runtime/gfx_device/threaded/ThreadedStream.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>

class GfxDeviceWorker;
struct ShaderPropertySources;

// The device the engine sees when the threaded device is created: it answers what it can from mirrors of
// the state it was given, asks the real device directly where the answer needs no context, and writes every
// other operation as a command for the worker (threaded). A client without a thread calls the real device
// directly.
//
// The client is a threadable device, so that the engine's pass code prepares each stage's parameter values
// for it (the engine's SetShadersMainThread carries no property sheets to prepare them from); the values
// travel after the shader header.
//
// Rules: R operations are written while the record flag is set (threaded and the context not lent), else
// called on the real device; T operations are written whenever threaded; TR when threaded or recording.
class GfxDeviceClient : public GfxThreadableDevice
{
public:
    static constexpr int32_t kMainRingSize = 8 * 1024 * 1024;
    static constexpr int32_t kDisplayListLevels = 4;

    // `threaded`: the stream and its ring exist; `withWorker`: a worker (and later its thread) is made.
    GfxDeviceClient(bool threaded, bool withWorker);
    ~GfxDeviceClient() override;

    GfxDeviceWorker* GetWorker() const { return m_Worker.get(); }
    bool IsThreaded() const { return m_Threaded; }
    // Takes the worker's device as the real device: its kind, values and back-buffer surfaces.
    void AttachRealDevice(GfxDevice* device);
    GfxDevice* GetRealDevice() const { return m_RealDevice; }
    // Whether operations of the record rule are written as commands now.
    bool WritesCommands() const { return m_RecordFlag; }
    // The current context's writer: the main ring's, or the recording buffer's while a list is recorded.
    ThreadedStreamWriter& CommandWriter() { return *m_Context->writer; }
    // A list's call written while another list is recorded: the recorded list keeps the call's reference.
    void NoteRecordedCall(ThreadedDisplayList* list);
    // The stage flags a called display list's shaders left.
    void TakeStageFlags(const bool (&flags)[6]);
    // The real device's dynamic vertex buffer (taken when the real device is attached); null without one.
    DynamicVBO* RealDynamicVBO();

    void InvalidateState() override;
    void AcquireThreadOwnership() override {}
    void ReleaseThreadOwnership() override {}
    void SetStateValue(int32_t value) override;
    // Kept in the mirror and the current context; the real device does not receive them.
    void SetGlobalStencilRefBits(int32_t bits) override;
    void Clear(uint32_t clearFlags, const ClearColor& color, float depth, int32_t stencil) override;
    void SetInvertProjectionMatrix(bool invert) override;
    void BlendBarrier() override;
    const BlendState* CreateBlendState(const BlendStateDesc& description) override;
    const DepthState* CreateDepthState(const DepthStateDesc& description) override;
    const StencilState* CreateStencilState(const StencilStateDesc& description) override;
    const RasterState* CreateRasterState(const RasterStateDesc& description) override;
    void SetBlendState(const BlendState* state) override;
    void SetRasterState(const RasterState* state) override;
    void SetDepthState(const DepthState* state) override;
    void SetStencilState(const StencilState* state, int32_t reference) override;
    void SetSRGBWrite(bool enabled) override;
    bool GetSRGBWrite() override { return m_SRGBWrite; }
    void SetUserBackfaceMode(bool enabled) override;
    void SetForceCullMode(int32_t cullMode) override;
    void SetWireframe(bool wireframe) override;
    bool GetWireframe() const override { return m_Wireframe; }
    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    void SetViewMatrix(const Matrix4x4f& matrix) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    const Matrix4x4f& GetWorldViewMatrix() override;
    const Matrix4x4f& GetWorldMatrix() const override { return m_WorldMatrix; }
    const Matrix4x4f& GetViewMatrix() const override { return m_ViewMatrix; }
    const Matrix4x4f& GetProjectionMatrix() const override { return m_GivenProjection; }
    Matrix4x4f GetDeviceProjectionMatrix() const override { return m_ProjectionMatrix; }
    void SetQuantizedFade(float fade) override;
    void SetInvertFrontFace(bool invert) override;
    void SetViewport(const RectInt& rect) override;
    RectInt GetViewport() const override { return m_Viewport; }
    void SetScissorRect(const RectInt& rect) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return m_ScissorState == 1; }
    RectInt GetScissorRect() const override { return m_ScissorRect; }
    void SetTextures(int32_t stage, int32_t count, const ProgramTextureBinding* textures) override;
    void SetTextureParams(int32_t textureID, int32_t dimension, int32_t filter, int32_t wrap,
                          int32_t anisotropy, bool hasMipmaps, int32_t colorSpace, float mipBias) override;
    void SetShaderProperties(const ShaderPropertyList& properties) override;
    GpuProgram* CreateGpuProgram(const char* text, GpuProgramBindings& bindings) override;
    void SetShadersMainThread(GpuProgram* const* programs,
                              ProgramParameterLayout* const* parameters) override;
    void SetShadersThreadable(GpuProgram* const* programs, ProgramParameterLayout* const* parameters,
                              const uint8_t* const* values) override;
    // SetShadersMainThread with the sheets its values come from (the engine's call carries none): each
    // stage's values are filled in place in the stream, and while a list is recorded every value from a
    // sheet, and every built-in value, becomes a patch the list's calls fetch again.
    void SetShadersPreparing(GpuProgram* const* programs, ProgramParameterLayout* const* parameters,
                             const ShaderPropertySources& sources);
    bool Init(int32_t) override { return true; }
    uint32_t GetDefaultFramebuffer() override;
    void SetCapability9(bool enabled) override;
    bool IsShaderActive(int32_t stage) const override;
    void DestroySubProgram(Prismatica::SubProgram* program) override;
    void RegisterConstantBuffer(int32_t nameId, int32_t size) override;

    IndexBuffer* CreateIndexBuffer() override;
    void UpdateIndexBuffer(IndexBuffer* buffer, int32_t usage, int32_t value, size_t size,
                           const void* data) override;
    void* BeginIndexBufferWrite(IndexBuffer* buffer, size_t offset, size_t size) override;
    void EndIndexBufferWrite(IndexBuffer* buffer, size_t size) override;
    void DeleteIndexBuffer(IndexBuffer* buffer) override;
    VertexBuffer* CreateVertexBuffer() override;
    void UpdateVertexBuffer(VertexBuffer* buffer, int32_t usage, int32_t value, size_t size,
                            const void* data) override;
    void* BeginVertexBufferWrite(VertexBuffer* buffer, size_t offset, size_t size) override;
    void EndVertexBufferWrite(VertexBuffer* buffer, size_t size) override;
    void DeleteVertexBuffer(VertexBuffer* buffer) override;
    VertexDeclaration* CreateVertexDeclaration(const ChannelLayout& layout) override;
    void DrawBuffers(IndexBuffer* indices, const VertexStream* streams, int32_t streamCount,
                     const DrawRange* ranges, int32_t rangeCount, VertexDeclaration* declaration,
                     const VertexInputMap& inputs) override;
    void AddSetPassCallStat() override;

    void SetRenderTargets(const RenderTargetBinding& binding) override;
    RenderSurfaceBase* CreateRenderColorSurface(int32_t textureID, int32_t width, int32_t height,
                                                int32_t samples, int32_t depth, int32_t dimension,
                                                int32_t format, uint32_t flags) override;
    RenderSurfaceBase* CreateRenderDepthSurface(int32_t textureID, int32_t width, int32_t height,
                                                int32_t samples, int32_t dimension, int32_t depthFormat,
                                                uint32_t flags) override;
    void DestroyRenderSurface(RenderSurfaceBase*& surface) override;
    void ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination) override;
    void ResolveDepthIntoTexture(RenderSurfaceBase* color, RenderSurfaceBase* depth) override;
    void DiscardContents(RenderSurfaceBase* surface) override;
    void ResetAllSurfaceFlags() override;
    void ResetSurfaceFlags(RenderSurfaceBase* surface) override;
    RenderSurfaceBase* GetActiveRenderColorSurface(int32_t index) override;
    RenderSurfaceBase* GetActiveRenderDepthSurface() override { return m_BoundDepth; }
    int32_t GetActiveRenderTargetCount() override { return m_BoundColorCount; }
    RenderSurfaceBase* AllocRenderSurface(bool color) override;
    void CopyRenderSurfaceDesc(RenderSurfaceBase* destination, const RenderSurfaceBase* source) override;
    void DeallocRenderSurface(RenderSurfaceBase* surface) override;
    bool SupportsRenderTextureSize(int32_t width, int32_t height) const override;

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

    bool IsReadyToRender() override;
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    void PresentToScreen() override;
    bool IsValidState() override;
    // With the record flag the job commands cross to the worker, which runs them on the real device with the
    // real handles and buffers behind this client's; the handles are this client's own pool. A release and a
    // sync return once the worker has finished them, as the device's own do. Without the flag the base's jobs
    // run here over the real buffers.
    void ExecuteAsync(JobFunction function, AsyncJobRequest* const* requests, int32_t count) override;
    void ExecuteAsyncWithCallback(JobFunction function, AsyncCallbackCommand* const* commands, int32_t count,
                                  PrimitiveKind kind, DynamicVBOChunk& chunk) override;
    void ReleaseAsyncHandle(uint32_t handle) override;
    void SyncAsyncJobs() override;
    void FinishRendering() override;
    uint32_t InsertCPUFence() override;
    uint32_t GetNextCPUFence() override;
    void WaitOnCPUFence(uint32_t fence) override;
    void BindContextToThread() override;
    void UnbindContextFromThread() override;
    bool CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height,
                           uint8_t* destination) override;
    bool ReadbackImage(ImageView& image, int32_t x, int32_t y, int32_t width, int32_t height,
                       int32_t destinationX, int32_t destinationY) override;
    void GrabIntoRenderTexture(RenderSurfaceBase* surface, int32_t x, int32_t y, int32_t width,
                               int32_t height) override;
    void BeforeDrawCall() override;
    void ResetFrameStats() override;
    void BeginFrameStats() override;
    void EndFrameStats() override;
    void SaveStats() override;
    void RestoreStats() override;
    void SynchronizeStats() override;
    void SetGlobalDepthBias(float bias, float slopeBias) override;
    void RecreateContextResources() override {}
    void FlushCommands() override;
    int32_t GetDefaultRenderTextureFormat() const override;
    int32_t GetDefaultHDRRenderTextureFormat() const override;
    bool GetDeviceFlag() const override;
    uint64_t GetFrameKey() const override { return m_FrameKey; }
    // A new ThreadedDynamicVBO, owned by the client.
    DynamicVBO* CreateDynamicVBO() override;

    // Immediate mode, statistics and shared data, skinning, native textures, compute, names and hooks
    // (GfxDeviceClientForwarding.cpp).
    void AddBatchStats(int32_t primitives, int32_t vertices, int32_t subMeshes) override;
    void AddSecondaryBatchStats(int32_t primitives, int32_t vertices, int32_t objects) override;
    void ReleaseSharedMeshData(ThreadSharedObject* data) override;
    void ReleaseSharedTextureData(ThreadSharedObject* data) override;
    void ReleaseSharedGeometryData(ThreadSharedObject* data) override;
    GPUSkinPoseBuffer* CreateGPUSkinPoseBuffer() override;
    void DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* buffer) override;
    void UpdateSkinPoseBuffer(GPUSkinPoseBuffer* buffer, const Matrix4x4f* bones, int32_t boneCount) override;
    void SkinOnGPU(const VertexStream& source, VertexBuffer* skin, GPUSkinPoseBuffer* pose,
                   VertexBuffer* destination, int32_t vertexCount, int32_t bonesPerVertex,
                   uint32_t channelMask, bool lastThisFrame) override;
    void RegisterNativeTexture(int32_t textureID, intptr_t nativeTexture, int32_t dimension) override;
    void UnregisterNativeTexture(int32_t textureID) override;
    TextureExResult CreateTextureEx(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e,
                                    int32_t f) override;
    void UploadTextureEx(int32_t textureID, int32_t a, int32_t b, int32_t c, const void* data,
                         int32_t last) override;
    void EndDynamicVBOFrame() override;
    bool HandleInvalidState() override;
    void HandleDeviceEvent() override;
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int32_t unit, float x, float y, float z) override;
    void ImmediateBegin(PrimitiveKind kind, const VertexInputMap* inputs) override;
    void ImmediateEnd() override;
    void ResetContextState(void* argument) override;
    void SetTextureName(int32_t textureID, const char* name) override;
    void SetRenderSurfaceName(RenderSurfaceBase* surface, const char* name) override;
    void SetIndexBufferName(IndexBuffer* buffer, const char* name) override;
    void SetVertexBufferName(VertexBuffer* buffer, const char* name) override;
    void SetGpuProgramName(GpuProgram* program, const char* name) override;
    void* GetNativeDevicePointer() override;
    intptr_t GetNativeTexturePointer(int32_t textureID) override;
    void IssuePluginEvent(int32_t eventID) override;
    void CallWithThreadOwnership(void (*callback)(void*), void* userData) override;
    void SetComputeBufferData(int32_t buffer, const void* data, size_t size) override;
    void GetComputeBufferData(int32_t buffer, void* destination, size_t size) override;
    void CopyComputeBufferCount(int32_t source, int32_t destination, uint32_t offset) override;
    void SetRandomWriteTargetTexture(int32_t index, int32_t textureID) override;
    void SetRandomWriteTargetBuffer(int32_t index, int32_t buffer) override;
    void ClearRandomWriteTargets() override;
    ComputeProgram* CreateComputeProgram(const char* code) override;
    void DestroyComputeProgram(ComputeProgram*& program) override;
    void CreateComputeConstantBuffers(int32_t count, const uint32_t* sizes,
                                      ComputeConstantBuffer** buffers) override;
    void DestroyComputeConstantBuffers(int32_t count, ComputeConstantBuffer** buffers) override;
    void CreateComputeBuffer(int32_t buffer, int32_t count, int32_t stride, uint32_t flags) override;
    void DestroyComputeBuffer(int32_t buffer) override;
    void UpdateComputeConstantBuffers(int32_t count, ComputeConstantBuffer** buffers, uint32_t dirtyMask,
                                      const uint8_t* data, const uint32_t* sizes, const uint32_t* offsets,
                                      const int32_t* bindIndices) override;
    void UpdateComputeResources(const ComputeResourceBindings& bindings) override;
    void ReleaseComputeResources(ComputeResources* resources) override;
    void DispatchComputeProgram(ComputeProgram* program, uint32_t x, uint32_t y, uint32_t z) override;
    void DrawProcedural(PrimitiveKind kind, int32_t vertexCount, int32_t instanceCount) override;
    void DrawProceduralIndirect(PrimitiveKind kind, int32_t buffer, uint32_t offset) override;
    void SetStereoTarget(int32_t eye) override;
    void DisplayModuleEvent1(int32_t value) override;
    void DisplayModuleEvent2(int32_t value) override;
    void DisplayModuleEvent3(int32_t value) override;
    int32_t SetTargetDisplay(int32_t display) override;

    // Display-list recording, one level: what is written until EndRecording becomes a list. EndRecording
    // runs the recorded work once with the sheet and answers true with the list when it can be called again;
    // a recording with a command that cannot be repeated (an upload, a destruction) answers false and null.
    virtual bool BeginRecording();
    virtual bool EndRecording(GfxDisplayList*& list, const ShaderPropertySheetView* sheet);

private:
    template <typename Description, typename State, typename Map>
    const State* CreateState(Map& map, const Description& description, uint32_t command,
                             const State* (GfxDevice::*create)(const Description&));
    ThreadedStreamWriter& Writer() { return *m_Context->writer; }
    void WriteCommand(uint32_t code) { m_Context->writer->WriteU32(code); }
    // A command that waits for the worker's reply goes to the main ring even while a list is recorded.
    void WriteMainCommand(uint32_t code) { m_MainWriter->WriteU32(code); }
    ThreadedStreamWriter& MainWriter() { return *m_MainWriter; }
    // A command whose effect cannot be repeated: a recording holding one makes no list.
    void NoteOneShot()
    {
        if (m_RecordingDepth > 0)
            m_Context->oneShot = true;
    }
    void SetStageFlags(GpuProgram* const* programs);
    void WriteShaderHeader(GpuProgram* const* programs, ProgramParameterLayout* const* parameters,
                           const uint8_t* const* values);
    // Publishes and waits for the worker's reply.
    void AwaitReply();
    // A blocking call runs on the real device when there is no worker, while the context is lent, and when it
    // is reached on the worker's own thread (from a callback of the real device): the worker cannot answer a
    // reply it is itself waiting for.
    bool BlockingCallGoesDirect() const;
    bool OnWorkerThread() const;
    template <typename Buffer> Buffer* CreateBuffer(uint32_t command);
    template <typename Buffer>
    void UpdateBuffer(uint32_t command, Buffer* buffer, int32_t usage, int32_t value, size_t size,
                      const void* data);
    template <typename Buffer> void* BeginBufferWrite(Buffer* buffer, size_t offset, size_t size);
    template <typename Buffer> void EndBufferWrite(uint32_t command, Buffer* buffer, size_t size);
    template <typename Buffer> void DeleteBuffer(uint32_t command, Buffer* buffer);
    ClientRenderSurface* NewSurface(bool color);
    // The binding with real surfaces for the real device, null entries the real back buffer's.
    RenderTargetBinding RealBinding(const RenderTargetBinding& binding) const;
    void Present(bool toScreen);
    // The stage flags, then the programs with their prepared values (none for a stage without) written or
    // set.
    void SetShaders(GpuProgram* const* programs, ProgramParameterLayout* const* parameters,
                    const uint8_t* const* values);
    // A name command: the header (an id, or an object with its padding), then the name with its zero.
    void WriteName(uint32_t command, const void* object, const char* name);
    void WriteHook(uint32_t command, int32_t value);
    // The real device's call with the context lent to this thread for it.
    template <typename Call> auto WithContext(Call call);

    GfxDevice* m_RealDevice = nullptr;
    std::unique_ptr<GfxDeviceWorker> m_Worker;
    bool m_Threaded;
    bool m_RecordFlag;
    int32_t m_RecordingDepth = 0;
    std::unique_ptr<ThreadedRingBuffer> m_MainRing;
    std::unique_ptr<ThreadedStreamWriter> m_MainWriter;
    ThreadedRingBuffer m_RecordingBuffer{ThreadedRingBuffer::kModeGrowable, 0};
    ThreadedStreamWriter m_RecordingWriter{m_RecordingBuffer, true};
    RecordingContext m_Contexts[2];
    RecordingContext* m_Context = &m_Contexts[0];
    std::map<std::array<uint8_t, 12>, ClientBlendState*> m_BlendStates;
    std::map<std::array<uint8_t, 2>, ClientDepthState*> m_DepthStates;
    std::map<std::array<uint8_t, 12>, ClientStencilState*> m_StencilStates;
    std::map<std::array<uint8_t, 12>, ClientRasterState*> m_RasterStates;
    ThreadedVertexDeclarationCache m_Declarations;
    Matrix4x4f m_WorldMatrix;
    Matrix4x4f m_GivenProjection;
    Matrix4x4f m_WorldViewMatrix;
    uint32_t m_MatrixDirtyBits = 7;
    RectInt m_Viewport = {0, 0, 0, 0};
    RectInt m_ScissorRect = {0, 0, 0, 0};
    int32_t m_ScissorState = -1;
    bool m_Wireframe = false;
    bool m_SRGBWrite = false;
    RenderSurfaceBase* m_BoundColor[RenderTargetBinding::kMaxColorSurfaces] = {};
    RenderSurfaceBase* m_BoundDepth = nullptr;
    int32_t m_BoundColorCount = 1;
    bool m_PresentPending = false;
    uint32_t m_PresentCount = 0;
    uint32_t m_FenceCount = 0;
    int32_t m_ContextLends = 0;
    uint64_t m_FrameKey = 0;
    double m_WriterWaitAtFrameStart = 0.0;
    ClientRenderSurface* m_BackBufferColor = nullptr;
    ClientRenderSurface* m_BackBufferDepth = nullptr;
    DynamicVBO* m_RealDynamicVBO = nullptr;
};

template <typename Call> auto GfxDeviceClient::WithContext(Call call)
{
    BindContextToThread();
    auto result = call(*m_RealDevice);
    UnbindContextFromThread();
    return result;
}
