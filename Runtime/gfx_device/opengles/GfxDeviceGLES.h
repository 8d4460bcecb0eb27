#pragma once
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/LayoutVertexDeclaration.h"
#include "Runtime/gfx_device/opengles/CallLayerGLES.h"
#include "Runtime/gfx_device/opengles/ComputeRecordsGLES.h"
#include "Runtime/gfx_device/opengles/ContextMapGLES.h"
#include "Runtime/gfx_device/opengles/DeviceStateGLES.h"
#include "Runtime/gfx_device/opengles/RenderSurfaceGLES.h"
#include "Runtime/gfx_device/opengles/TextureLevelWalkGLES.h"
#include "Runtime/gfx_device/opengles/TextureRecordGLES.h"

#include <map>

struct OxlenDisplaySurfaceGLES;
struct RenderSurfaceDesc;

// The OpenGL ES device. Its GL context comes from the app shell; every state change goes through the call
// layer's cache.
class GfxDeviceGLES : public GfxThreadableDevice
{
public:
    GfxDeviceGLES();
    ~GfxDeviceGLES() override;

    bool Init(int32_t apiLevel) override;
    uint32_t GetDefaultFramebuffer() override;
    void SetCapability9(bool enabled) override { m_Capability9 = enabled; }
    // A GLSL program at the vertex stage becomes the active program and applies its values; anything else
    // leaves no program active.
    void SetShadersThreadable(GpuProgram* const* programs, ProgramParameterLayout* const* parameters,
                              const uint8_t* const* values) override;

    void InvalidateState() override;
    void AcquireThreadOwnership() override;
    void ReleaseThreadOwnership() override;
    int32_t GetApiLevel() const override;
    void Clear(uint32_t clearFlags, const ClearColor& color, float depth, int32_t stencil) override;
    void SetInvertProjectionMatrix(bool) override {}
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
    bool GetSRGBWrite() override;
    void SetUserBackfaceMode(bool enabled) override;
    void SetForceCullMode(int32_t cullMode) override;
    void SetWireframe(bool) override {}
    bool GetWireframe() const override { return false; }
    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    void SetViewMatrix(const Matrix4x4f& matrix) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    const Matrix4x4f& GetWorldViewMatrix() override;
    const Matrix4x4f& GetWorldMatrix() const override { return m_State.worldMatrix; }
    const Matrix4x4f& GetViewMatrix() const override { return m_ViewMatrix; }
    const Matrix4x4f& GetProjectionMatrix() const override { return m_ProjectionMatrix; }
    Matrix4x4f GetDeviceProjectionMatrix() const override;
    void SetInvertFrontFace(bool invert) override;
    void SetViewport(const RectInt& rect) override;
    RectInt GetViewport() const override { return m_Framebuffer->Viewport(); }
    void SetScissorRect(const RectInt& rect) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return m_ScissorEnabled; }
    RectInt GetScissorRect() const override { return m_Framebuffer->Scissor(); }
    // A texture id without a record binds GL texture 0 as a 2D texture.
    void SetTextures(int32_t stage, int32_t count, const ProgramTextureBinding* textures) override;
    // Makes the id's record and its GL texture when it has none; trilinear filtering without mip levels
    // becomes bilinear.
    // The colour space is not read: the stored format of the upload decides sRGB sampling.
    void SetTextureParams(int32_t textureID, int32_t dimension, int32_t filter, int32_t wrap,
                          int32_t anisotropy, bool hasMipmaps, int32_t colorSpace, float mipBias) override;
    // Uploads the properties the bound GLSL program reads: textures through SetTextures, matrices and vectors
    // to their uniforms (or into the copies of their constant buffers).
    void SetShaderProperties(const ShaderPropertyList& properties) override;
    // Reports that threadable devices bind programs through SetShadersThreadable, and does nothing.
    void SetShadersMainThread(GpuProgram* const* programs,
                              ProgramParameterLayout* const* parameters) override;
    bool IsShaderActive(int32_t stage) const override;
    // Destroys the object through the materials and shaders subsystem, then frees its memory.
    void DestroySubProgram(Prismatica::SubProgram* program) override;
    void RegisterConstantBuffer(int32_t nameID, int32_t size) override;

    // Texture ids reach GL textures through their records (TextureIdMap): an upload makes the record and its
    // GL texture on first use; a native texture is filed without a GL call and never deleted by the device.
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
    // The GL texture of the id; 0 when it has none.
    intptr_t GetNativeTexturePointer(int32_t textureID) override;
    // Debug labels; nothing where GL has no labels.
    void SetTextureName(int32_t textureID, const char* name) override;
    void SetRenderSurfaceName(RenderSurfaceBase* surface, const char* name) override;
    void SetIndexBufferName(IndexBuffer* buffer, const char* name) override;
    void SetVertexBufferName(VertexBuffer* buffer, const char* name) override;
    void SetGpuProgramName(GpuProgram* program, const char* name) override;

    IndexBuffer* CreateIndexBuffer() override;
    void UpdateIndexBuffer(IndexBuffer* buffer, int32_t mode, int32_t value, size_t size,
                           const void* data) override;
    void* BeginIndexBufferWrite(IndexBuffer* buffer, size_t offset, size_t size) override;
    void EndIndexBufferWrite(IndexBuffer* buffer, size_t written) override;
    void DeleteIndexBuffer(IndexBuffer* buffer) override;
    VertexBuffer* CreateVertexBuffer() override;
    void UpdateVertexBuffer(VertexBuffer* buffer, int32_t mode, int32_t value, size_t size,
                            const void* data) override;
    void* BeginVertexBufferWrite(VertexBuffer* buffer, size_t offset, size_t size) override;
    void EndVertexBufferWrite(VertexBuffer* buffer, size_t written) override;
    void DeleteVertexBuffer(VertexBuffer* buffer) override;
    VertexDeclaration* CreateVertexDeclaration(const ChannelLayout& layout) override;
    void DrawBuffers(IndexBuffer* indexBuffer, const VertexStream* streams, int32_t streamCount,
                     const DrawRange* ranges, int32_t rangeCount, VertexDeclaration* declaration,
                     const VertexInputMap& inputs) override;

    // Makes the setup of the binding active (counted as a render target change) unless it is active already;
    // GL's binding follows at the next draw, clear, resolve or read-back.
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
    RenderSurfaceBase* GetActiveRenderColorSurface(int32_t index) override;
    RenderSurfaceBase* GetActiveRenderDepthSurface() override { return m_Framebuffer->ActiveSetup().depth; }
    int32_t GetActiveRenderTargetCount() override { return m_Framebuffer->ActiveSetup().colorCount; }
    RenderSurfaceBase* AllocRenderSurface(bool color) override;
    void CopyRenderSurfaceDesc(RenderSurfaceBase* destination, const RenderSurfaceBase* source) override;
    void DeallocRenderSurface(RenderSurfaceBase* surface) override;

    bool IsReadyToRender() override { return true; }
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    bool IsValidState() override;
    bool HandleInvalidState() override;
    void FinishRendering() override;
    void BindContextToThread() override;
    void UnbindContextFromThread() override;
    bool CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height,
                           uint8_t* destination) override;
    bool ReadbackImage(ImageView& image, int32_t x, int32_t y, int32_t width, int32_t height,
                       int32_t destinationX, int32_t destinationY) override;
    void GrabIntoRenderTexture(RenderSurfaceBase* surface, int32_t x, int32_t y, int32_t width,
                               int32_t height) override;
    // Binds the pending render target, pushes the per-object matrices the dirty bits call for, uploads and
    // binds the constant buffers; with compute it binds the random-write targets and issues the pending
    // memory barriers.
    void BeforeDrawCall() override;
    void SetStereoTarget(int32_t eye) override;
    void ResetContextState(void* contextKey) override;
    void RecreateContextResources() override;
    int32_t GetDefaultRenderTextureFormat() const override;
    int32_t GetDefaultHDRRenderTextureFormat() const override;
    // The meshes subsystem's generic dynamic vertex buffer in mode 1 with chunk sizes 0 and 0.
    DynamicVBO* CreateDynamicVBO() override;

    // Compute (OpenGL ES 3.1): without compute shaders every operation does nothing (or answers null), except
    // the random-write setters, which record ids on every device. Unknown ids are ignored.
    void SetComputeBufferData(int32_t bufferID, const void* data, size_t size) override;
    // Copies the first size bytes out; nothing when they cannot be mapped.
    void GetComputeBufferData(int32_t bufferID, void* destination, size_t size) override;
    void CopyComputeBufferCount(int32_t sourceID, int32_t destinationID, uint32_t offset) override;
    // An index outside 0 to 7 warns and changes nothing; a slot holds a texture or a buffer id, not both.
    void SetRandomWriteTargetTexture(int32_t index, int32_t textureID) override;
    void SetRandomWriteTargetBuffer(int32_t index, int32_t bufferID) override;
    void ClearRandomWriteTargets() override;
    // Null when the text does not compile; a program that does not link holds kInvalidNameGLES.
    GpuProgram* CreateGlslGpuProgram(const char* body, GpuProgramBindings& bindings) override;
    ComputeProgram* CreateComputeProgram(const char* source) override;
    void DestroyComputeProgram(ComputeProgram*& program) override;
    void ResolveComputeProgramResources(ComputeProgram* program, ComputeProgramResources& resources,
                                        bool preserve) override;
    void CreateComputeConstantBuffers(int32_t count, const uint32_t* sizes,
                                      ComputeConstantBuffer** buffers) override;
    void DestroyComputeConstantBuffers(int32_t count, ComputeConstantBuffer** buffers) override;
    // A buffer of count x stride zeroed bytes (a size outside 1 byte to 2 GiB makes none), with a zeroed
    // 4-byte counter when the flags ask for one; an id made before is destroyed first.
    void CreateComputeBuffer(int32_t bufferID, int32_t count, int32_t stride, uint32_t flags) override;
    void DestroyComputeBuffer(int32_t bufferID) override;
    void SetComputeUniforms(ComputeProgram* program, const ComputeUniformDescription& uniform,
                            size_t byteCount, const void* data) override;
    void UpdateComputeConstantBuffers(int32_t count, ComputeConstantBuffer** buffers, uint32_t dirtyMask,
                                      const uint8_t* data, const uint32_t* sizes, const uint32_t* offsets,
                                      const int32_t* bindings) override;
    void UpdateComputeResources(const ComputeResourceBindings& resources) override;
    void DispatchComputeProgram(ComputeProgram* program, uint32_t x, uint32_t y, uint32_t z) override;
    // Draws from vertex 0 without vertex attributes; nothing is counted in the statistics.
    void DrawProcedural(PrimitiveKind kind, int32_t vertexCount, int32_t instanceCount) override;
    // Draws with the arguments the compute buffer holds at the offset.
    void DrawProceduralIndirect(PrimitiveKind kind, int32_t bufferID, uint32_t offset) override;

    // GPU skinning with transform feedback (with hasTransformFeedback; else no pose buffer is made).
    GPUSkinPoseBuffer* CreateGPUSkinPoseBuffer() override;
    void DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* buffer) override;
    void UpdateSkinPoseBuffer(GPUSkinPoseBuffer* buffer, const Matrix4x4f* matrices,
                              int32_t boneCount) override;
    void SkinOnGPU(const VertexStream& source, VertexBuffer* boneData, GPUSkinPoseBuffer* pose,
                   VertexBuffer* output, int32_t vertexCount, int32_t influences, uint32_t channelMask,
                   bool flush) override;

    // Binds the compute buffer's data at the storage binding: a read marks it used by the GPU and collects
    // the barriers its last write needs, a write stamps it; with a counter binding of 0 or more its counter
    // (reset to 0 first when asked) is bound there.
    void BindComputeBuffer(int32_t bufferID, int32_t binding, int32_t counterBinding, bool resetCounter,
                           bool read, bool written);
    // The id's compute buffer; null when it has none.
    const ComputeBufferGLES* FindComputeBuffer(int32_t bufferID) const;

    // Display surfaces of the app shell: handles over its GL textures and renderbuffers (placeholders without
    // either), and the framebuffers that hold them.
    RenderSurfaceGLES* CreateDisplaySurface(RenderSurfaceBase* previous, bool color, uint32_t glTexture,
                                            uint32_t glRenderbuffer, uint32_t format, int32_t width,
                                            int32_t height, int32_t samples);
    // A surface without storage of the description's size: sample count 1, flags 0x40.
    RenderSurfaceGLES* CreatePlaceholderSurface(bool color, const RenderSurfaceDesc& description);
    // The surface's texture id (a new one when it has none and the name is not 0), its record pointed at the
    // GL texture; 0 when there is no id.
    int32_t TextureIdForNativeTexture(RenderSurfaceBase* surface, uint32_t glTexture);
    // Forgets the surface's framebuffers and its texture id (the shell's storage is left alone), frees it.
    void DestroyDisplaySurface(RenderSurfaceBase* surface);
    void RegisterFramebuffer(uint32_t framebuffer, RenderSurfaceBase* color, RenderSurfaceBase* depth);
    // Makes the pair (the main display's surfaces) the back buffer, drawn through its registered framebuffer.
    void SetBackBufferSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth);
    // Brings the frame's colour into the screen's buffer and makes the screen's pair the back buffer.
    void PrepareBackbuffer(OxlenDisplaySurfaceGLES& surface, RenderSurfaceBase* color,
                           RenderSurfaceBase* depth);

    // Binds a GL texture of the dimension at the unit with the sampler kind, through the texture unit cache.
    void BindTexture(uint32_t name, int32_t dimension, int32_t unit, int32_t samplerKind);

    // Binds the stream of each channel the program reads at its attribute location (offset by the base
    // vertex); channels in the stream one past the last read the default streams.
    ComputeBufferGLES* FindComputeBufferRecord(int32_t bufferID);
    // The slot takes one of the ids (the other 0); an index outside the eight slots warns.
    void SetRandomWriteTarget(int32_t index, int32_t textureID, int32_t bufferID);
    // Binds the texture of the id as image unit for reading and writing, in the format of its render texture;
    // a format GL cannot use as image unit format warns and binds nothing.
    void BindRandomWriteTexture(int32_t unit, int32_t textureID);
    // The random-write targets of a draw: textures as image units, buffers written with their counters reset.
    void BindRandomWriteTargets();
    void DestroyComputeBufferRecord(ComputeBufferGLES* record);
    void SetupVertexAttributes(const VertexInputMap& inputs, const ChannelLayout& layout,
                               const VertexStream* streams, int32_t streamCount, int32_t baseVertex,
                               int32_t defaultVertexCount);

    CallLayerGLES& GetCallLayer() { return m_CallLayer; }
    DeviceStateGLES& GetDeviceState() { return m_State; }
    ContextMapGLES* GetContextMap() { return m_ContextMap; }
    // The render targets of the current context.
    FramebufferGLES& Framebuffer() { return *m_Framebuffer; }

private:
    // Draws the surface's target texture (its resolved colour, else its colour) over the screen's buffer.
    void DrawTargetToScreen(const OxlenDisplaySurfaceGLES& surface, const RectInt& screen);
    // The id's record, made with its GL texture (of the dimension) when it has none yet.
    TextureRecordGLES& TextureRecordWithName(int32_t textureID, int32_t dimension);
    // Refuses data shorter than the request's levels (the error names both sizes), else makes the record and
    // fills the texture.
    void UploadCheckedTexture(int32_t textureID, int32_t dimension, const TextureLevelRequest& request,
                              const uint8_t* data, size_t reportedSize, int32_t colorSpace);
    // Fills every level of every face of the record's texture from the data the walk checked.
    void UploadTextureLevels(const TextureRecordGLES& record, int32_t dimension,
                             const TextureLevelRequest& request, const TextureLevelWalk& walk,
                             const uint8_t* data, int32_t colorSpace);
    void ResetDeviceState();
    // Steps 1 and 2 of a surface's creation: a record of the size and flags; all but a placeholder also take
    // the texture id, the sample count (clamped to the capability) and the dimension.
    RenderSurfaceGLES* NewRenderSurface(bool color, int32_t textureID, int32_t width, int32_t height,
                                        int32_t samples, int32_t dimension, uint32_t flags);
    // Steps 3 to 6 of a surface's creation: its texture record and name, then its storage.
    void CreateSurfaceStorage(RenderSurfaceGLES& surface);
    void AllocateTextureStorage(const RenderSurfaceGLES& surface, uint32_t texture);
    // The grab's copy of a rectangle of the bound colour surface 0 (source) into the destination's level 0.
    void CopyIntoTexture(RenderSurfaceGLES& source, RenderSurfaceGLES& destination, const RectInt& rect);
    // After a full GL reset: the default state objects (which the reset's GL state matches) become current.
    void MakeDefaultStatesCurrent();
    void ApplyFrontFace();
    void ClearActiveProgram();
    // Sends one per-object matrix to where the active program reads it: its uniform, or its constant buffer's
    // copy.
    void WriteBuiltinMatrix(const BuiltinMatrixParam& param, const Matrix4x4f& matrix);

    ContextMapGLES* m_ContextMap = nullptr;
    CallLayerGLES m_CallLayer;
    DeviceStateGLES m_State;
    LayoutVertexDeclarationCache m_VertexDeclarations;
    FramebufferGLES* m_Framebuffer = nullptr;
    bool m_ScissorEnabled = false;
    bool m_Capability9 = false;
    std::map<int32_t, ComputeBufferGLES*> m_ComputeBuffers;
};

// The OpenGL ES device from the start of its initialisation until its destruction; null when none.
GfxDeviceGLES* GetActiveGfxDeviceGLES();

// Allocates and initialises the device for the API level; null when initialisation fails.
GfxDeviceGLES* CreateGfxDeviceGLES(int32_t apiLevel);
