#pragma once
#include "Runtime/foundation/containers/HandlePool.h"
#include "Runtime/foundation/image/ImageView.h"
#include "Runtime/foundation/jobs/JobGroup.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/gfx_device/AsyncJobs.h"
#include "Runtime/gfx_device/BatchGeometryServices.h"
#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/gfx_device/GfxBuffer.h"
#include "Runtime/gfx_device/GfxDeviceStats.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/gfx_device/RenderStateDescriptions.h"
#include "Runtime/gfx_device/RenderTargetBinding.h"
#include "Runtime/gfx_device/ShaderPropertyList.h"
#include "Runtime/gfx_device/ShaderPropertySheetView.h"
#include "Runtime/gfx_device/VertexDeclarationCache.h"

#include <cstddef>
#include <cstdint>

namespace Prismatica
{
class SubProgram;
}

class ComputeConstantBuffer;
class ComputeProgram;
class ComputeResources;
class DynamicVBO;
class GPUSkinPoseBuffer;
class GpuProgram;
class GpuProgramBindings;
struct ImmediateModeState;
class ProgramParameterLayout;
class RenderTexture;
class ThreadSharedObject;
class VertexDeclaration;
struct ComputeProgramResources;
struct ComputeResourceBindings;
struct ComputeUniformDescription;

// The graphics device: every part of the engine reaches the GPU through it. The base holds the state all
// devices share and the default of every operation that is not pure; the OpenGL ES device implements the
// rest. Operations are listed in the device's slot order.
class GfxDevice
{
public:
    GfxDevice();
    virtual ~GfxDevice();
    GfxDevice(const GfxDevice&) = delete;
    GfxDevice& operator=(const GfxDevice&) = delete;

    // Forgets cached render state so that the next set call reaches the API.
    virtual void InvalidateState();
    virtual void AcquireThreadOwnership();
    virtual void ReleaseThreadOwnership();
    virtual int32_t GetApiLevel() const { return 0; }
    virtual void SetStateValue(int32_t value) { deviceValue = value; }
    virtual void Clear(uint32_t clearFlags, const ClearColor& color, float depth, int32_t stencil) = 0;
    virtual void SetInvertProjectionMatrix(bool invert);
    virtual void BlendBarrier() {}
    // State objects: one per description, kept by the device for its life; applying one sends only what
    // differs from the one applied before. A null raster state stands for the current one.
    virtual const BlendState* CreateBlendState(const BlendStateDesc& description) = 0;
    virtual const DepthState* CreateDepthState(const DepthStateDesc& description) = 0;
    virtual const StencilState* CreateStencilState(const StencilStateDesc& description) = 0;
    virtual const RasterState* CreateRasterState(const RasterStateDesc& description) = 0;
    virtual void SetBlendState(const BlendState* state) = 0;
    virtual void SetRasterState(const RasterState* state) = 0;
    virtual void SetDepthState(const DepthState* state) = 0;
    virtual void SetStencilState(const StencilState* state, int32_t reference) = 0;
    virtual void SetGlobalStencilRefBits(int32_t bits) { globalStencilRefBits = bits; }
    virtual void SetSRGBWrite(bool enabled) = 0;
    virtual bool GetSRGBWrite() = 0;
    virtual void SetUserBackfaceMode(bool enabled) = 0;
    virtual void SetForceCullMode(int32_t cullMode) = 0;
    virtual void SetWireframe(bool wireframe) = 0;
    virtual bool GetWireframe() const = 0;
    virtual void SetWorldMatrixAndType(const Matrix4x4f& matrix, uint32_t transformType);
    virtual void SetWorldMatrix(const Matrix4x4f& matrix) = 0;
    virtual void SetViewMatrix(const Matrix4x4f& matrix) = 0;
    virtual void SetProjectionMatrix(const Matrix4x4f& matrix) = 0;
    virtual const Matrix4x4f& GetWorldViewMatrix() = 0;
    virtual const Matrix4x4f& GetWorldMatrix() const = 0;
    virtual const Matrix4x4f& GetViewMatrix() const = 0;
    virtual const Matrix4x4f& GetProjectionMatrix() const = 0;
    // The device's clip-space projection (depth 0..w).
    virtual Matrix4x4f GetDeviceProjectionMatrix() const = 0;
    virtual void CalculateDeviceProjectionMatrix(Matrix4x4f& matrix, bool keepsGLDepth, bool invertY) const;
    // oxlen_LODFade = (fade, the fade quantised to sixteenths, 0, 0).
    virtual void SetQuantizedFade(float fade);
    virtual void SetInvertFrontFace(bool invert) = 0;
    virtual void SetViewport(const RectInt& rect) = 0;
    virtual RectInt GetViewport() const = 0;
    virtual void SetScissorRect(const RectInt& rect) = 0;
    virtual void DisableScissor() = 0;
    virtual bool IsScissorEnabled() const = 0;
    virtual RectInt GetScissorRect() const = 0;
    // Binds each texture id at its unit, for the shader stage (the entries' second word is not read).
    virtual void SetTextures(int32_t stage, int32_t count, const ProgramTextureBinding* textures) = 0;
    // Texture id, dimension, filter (0 point, 1 bilinear, 2 trilinear), wrap (0 repeat, 1 clamp), anisotropy,
    // whether it has mip levels, its colour space (1 sRGB, passed only in linear colour space), mip bias.
    virtual void SetTextureParams(int32_t textureID, int32_t dimension, int32_t filter, int32_t wrap,
                                  int32_t anisotropy, bool hasMipmaps, int32_t colorSpace, float mipBias) = 0;
    // Uploads one draw's property values to the bound programs.
    virtual void SetShaderProperties(const ShaderPropertyList& properties) = 0;

    // Builds the program the real device's kind uses from a program text; null when it builds none.
    virtual GpuProgram* CreateGpuProgram(const char* text, GpuProgramBindings& bindings);
    // The GLSL program of a text body whose header the real device's kind takes; a device that runs GLSL
    // (the OpenGL ES device) makes it, the others have none.
    virtual GpuProgram* CreateGlslGpuProgram(const char*, GpuProgramBindings&) { return nullptr; }
    // The Metal program of a "metal_vs" or "metal_fs" text; the Metal device makes it, the others have none.
    virtual GpuProgram* CreateMetalGpuProgram(const char*, GpuProgramBindings&) { return nullptr; }
    // Binds the programs of all stages (indexed by ShaderStage) with their parameter layouts.
    virtual void SetShadersMainThread(GpuProgram* const* programs,
                                      ProgramParameterLayout* const* parameters) = 0;
    // Whether a bound program runs code at the stage.
    virtual bool IsShaderActive(int32_t stage) const = 0;
    // Destroys a shader-language sub program and frees its memory; null does nothing.
    virtual void DestroySubProgram(Prismatica::SubProgram* program) = 0;
    // Deletes the program; null does nothing.
    virtual void DestroyGpuProgram(GpuProgram* program);
    // A uniform block size by property name id.
    virtual void RegisterConstantBuffer(int32_t, int32_t) {}

    // Buffers, vertex declarations and buffer draws: a device without them makes nothing and draws nothing.
    // Updates take (buffer, usage mode, the caller's value, which is only kept, size in bytes, data or null);
    // writes (buffer, offset, size) and (buffer, bytes written); draws (index buffer or null, streams and
    // their count, ranges and their count, vertex declaration, the bound program's inputs).
    virtual IndexBuffer* CreateIndexBuffer() { return nullptr; }
    virtual void UpdateIndexBuffer(IndexBuffer*, int32_t, int32_t, size_t, const void*) {}
    virtual void* BeginIndexBufferWrite(IndexBuffer*, size_t, size_t) { return nullptr; }
    virtual void EndIndexBufferWrite(IndexBuffer*, size_t) {}
    virtual void DeleteIndexBuffer(IndexBuffer*) {}
    virtual VertexBuffer* CreateVertexBuffer() { return nullptr; }
    virtual void UpdateVertexBuffer(VertexBuffer*, int32_t, int32_t, size_t, const void*) {}
    virtual void* BeginVertexBufferWrite(VertexBuffer*, size_t, size_t) { return nullptr; }
    virtual void EndVertexBufferWrite(VertexBuffer*, size_t) {}
    virtual void DeleteVertexBuffer(VertexBuffer*) {}
    virtual VertexDeclaration* CreateVertexDeclaration(const ChannelLayout&) { return nullptr; }
    virtual void DrawBuffers(IndexBuffer*, const VertexStream*, int32_t, const DrawRange*, int32_t,
                             VertexDeclaration*, const VertexInputMap&)
    {
    }

    // Asynchronous device jobs. Each request maps its buffer ranges and runs the function on a worker with
    // the request as user data, after the request's dependency.
    virtual void ExecuteAsync(JobFunction function, AsyncJobRequest* const* requests, int32_t count);
    // Reserves one chunk of the dynamic vertex buffer for all commands (laid out by decreasing sort key when
    // there are at most 127), hands each its part and runs the function for each as one job list under the
    // first command's handle. A chunk record without a token gets one from the dynamic vertex buffer.
    virtual void ExecuteAsyncWithCallback(JobFunction function, AsyncCallbackCommand* const* commands,
                                          int32_t count, PrimitiveKind kind, DynamicVBOChunk& chunk);
    // The two entries with the handles and buffers named through `naming` (null: the requests' own).
    void ExecuteAsyncNamed(JobFunction function, AsyncJobRequest* const* requests, int32_t count,
                           AsyncJobNaming* naming);
    void ExecuteAsyncWithCallbackNamed(JobFunction function, AsyncCallbackCommand* const* commands,
                                       int32_t count, PrimitiveKind kind, DynamicVBOChunk& chunk,
                                       AsyncJobNaming* naming);
    // Waits for the handle's jobs and ends its buffer writes or releases its chunk; a handle that is not
    // in use (released already, or never given out) changes nothing.
    virtual void ReleaseAsyncHandle(uint32_t handle);
    // Releases every entry in index order, then frees every handle still in use.
    virtual void SyncAsyncJobs();
    virtual void AddBatchStats(int32_t primitives, int32_t vertices, int32_t subMeshes);
    // Dynamic batching, one batch in the process at a time: small meshes, sprites and billboards of one
    // material pass written to world space into one chunk of the dynamic vertex buffer and drawn at once.
    // Begin answers whether the chunk was granted (inputs, channel mask, vertex stride, declaration, maximum
    // vertex and index counts, kind); without it every call until the next begin does nothing.
    virtual bool BeginDynamicBatching(const VertexInputMap& inputs, uint32_t channelMask,
                                      uint32_t vertexStride, VertexDeclaration* declaration,
                                      int32_t maxVertices, int32_t maxIndices, PrimitiveKind kind);
    // Matrix, vertices, first vertex, vertex count, indices, index count, transform flags of the writer.
    virtual void DynamicBatchMesh(const Matrix4x4f& matrix, const MeshVertexView& vertices,
                                  int32_t firstVertex, int32_t vertexCount, const uint16_t* indices,
                                  int32_t indexCount, uint32_t transformFlags);
    // Draws the batch with the identity world matrix and the transform type.
    virtual void EndDynamicBatching(uint32_t transformType);
    virtual void DynamicBatchBillboards(const TreeBillboardBatch& batch, int32_t vertexCount,
                                        int32_t indexCount);
    virtual void DynamicBatchSprite(const Matrix4x4f& matrix, const SpriteVertex* vertices,
                                    int32_t vertexCount, const uint16_t* indices, int32_t indexCount,
                                    ColorRGBA32 color);
    virtual void AddSecondaryBatchStats(int32_t primitives, int32_t vertices, int32_t objects);
    virtual void AddSetPassCallStat() { ++frameStats.setPassCalls; }

    // Each drops one reference of data shared with the device, freeing it under the data's label at the
    // last one: mesh data (vertex data label), texture data (texture label), geometry (geometry label).
    virtual void ReleaseSharedMeshData(ThreadSharedObject* data);
    virtual void ReleaseSharedTextureData(ThreadSharedObject* data);
    virtual void ReleaseSharedGeometryData(ThreadSharedObject* data);
    // GPU skinning: a device without it makes no pose buffer and skins nothing.
    virtual GPUSkinPoseBuffer* CreateGPUSkinPoseBuffer() { return nullptr; }
    virtual void DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer*) {}
    virtual void UpdateSkinPoseBuffer(GPUSkinPoseBuffer*, const Matrix4x4f*, int32_t) {}
    // Source stream, skin buffer, pose buffer, output buffer, vertex count, bones per vertex, channel mask,
    // last skinning of the frame.
    virtual void SkinOnGPU(const VertexStream&, VertexBuffer*, GPUSkinPoseBuffer*, VertexBuffer*, int32_t,
                           int32_t, uint32_t, bool)
    {
    }

    virtual void SetRenderTargets(const RenderTargetBinding& binding) = 0;
    // Render surfaces. Colour: texture id (0 for a surface without texture), width, height, sample count,
    // depth or slice count, texture dimension, render texture format, flags. Depth: texture id, width,
    // height, sample count, dimension, depth format, flags.
    virtual RenderSurfaceBase* CreateRenderColorSurface(int32_t textureID, int32_t width, int32_t height,
                                                        int32_t samples, int32_t depth, int32_t dimension,
                                                        int32_t format, uint32_t flags) = 0;
    virtual RenderSurfaceBase* CreateRenderDepthSurface(int32_t textureID, int32_t width, int32_t height,
                                                        int32_t samples, int32_t dimension,
                                                        int32_t depthFormat, uint32_t flags) = 0;
    // Destroys the surface (with its storage) and clears the pointer; null does nothing.
    virtual void DestroyRenderSurface(RenderSurfaceBase*& surface) = 0;
    // Resolves an antialiased colour surface into a texture surface.
    virtual void ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination) = 0;
    // Colour surface, depth surface: copies the depth surface's contents into its texture.
    virtual void ResolveDepthIntoTexture(RenderSurfaceBase*, RenderSurfaceBase*) {}
    // The surface's contents are not needed any more: not kept when it stops being a target, not loaded.
    virtual void DiscardContents(RenderSurfaceBase* surface) = 0;
    // Clears the usage flags of the bound surfaces, or of one surface.
    virtual void ResetAllSurfaceFlags() {}
    virtual void ResetSurfaceFlags(RenderSurfaceBase*) {}
    virtual RenderSurfaceBase* GetActiveRenderColorSurface(int32_t index) = 0;
    virtual RenderSurfaceBase* GetActiveRenderDepthSurface() = 0;
    virtual int32_t GetActiveRenderTargetCount() = 0;
    int32_t GetCurrentTargetWidth();
    int32_t GetCurrentTargetHeight();
    virtual RenderSurfaceBase* GetBackBufferColorSurface() { return backBufferColor; }
    virtual RenderSurfaceBase* GetBackBufferDepthSurface() { return backBufferDepth; }
    // Copy the description into the back buffer's record (through CopyRenderSurfaceDesc).
    virtual void SetBackBufferColorSurface(const RenderSurfaceBase* description);
    virtual void SetBackBufferDepthSurface(const RenderSurfaceBase* description);
    // An empty surface record of the device's kind with the colour flag; its copy of another's description
    // (size, samples, flags, actions, kind); its release.
    virtual RenderSurfaceBase* AllocRenderSurface(bool color) = 0;
    virtual void CopyRenderSurfaceDesc(RenderSurfaceBase* destination, const RenderSurfaceBase* source) = 0;
    virtual void DeallocRenderSurface(RenderSurfaceBase* surface) = 0;
    virtual bool SupportsRenderTextureSize(int32_t width, int32_t height) const;
    // Surface, flags, mask of the flags kept: the render textures hand their contents-not-needed flag (2) on
    // with mask -4; no device here does anything with it.
    virtual void SetRenderSurfaceFlags(RenderSurfaceBase*, uint32_t, uint32_t) {}

    virtual int32_t CreateTextureID();
    virtual void FreeTextureID(int32_t) {}
    // Files a texture made outside the engine under the id (dimension 2 plain, 3 volume, 4 cube).
    virtual void RegisterNativeTexture(int32_t textureID, intptr_t nativeTexture, int32_t dimension);
    virtual void UnregisterNativeTexture(int32_t textureID);
    // Texture uploads. Each makes the id's texture on first use and reads the levels of every face one after
    // another from the data; data shorter than the levels need is refused with an error and changes nothing.
    // Colour space 1 or 2 asks for sRGB sampling; the upload flags are the caller's and unused here.
    // Texture id, dimension, data and its size, width, height, format, level count, upload flags, colour
    // space.
    virtual void UploadTexture2D(int32_t textureID, int32_t dimension, const uint8_t* data, size_t dataSize,
                                 int32_t width, int32_t height, int32_t format, int32_t mipCount,
                                 uint32_t uploadFlags, int32_t colorSpace) = 0;
    // Replaces a rectangle of one level: texture id, data and its size, level, x, y, width, height, format,
    // colour space.
    virtual void UploadTextureSubData2D(int32_t textureID, const uint8_t* data, size_t dataSize,
                                        int32_t mipLevel, int32_t x, int32_t y, int32_t width, int32_t height,
                                        int32_t format, int32_t colorSpace) = 0;
    // Six faces of square levels, face f's levels starting f x faceDataSize bytes into the data.
    virtual void UploadTextureCube(int32_t textureID, const uint8_t* data, size_t faceDataSize, int32_t size,
                                   int32_t format, int32_t mipCount, uint32_t uploadFlags,
                                   int32_t colorSpace) = 0;
    virtual void UploadTexture3D(int32_t textureID, const uint8_t* data, size_t dataSize, int32_t width,
                                 int32_t height, int32_t depth, int32_t format, int32_t mipCount,
                                 uint32_t uploadFlags, int32_t colorSpace) = 0;
    // Deletes the id's texture; an unknown id does nothing.
    virtual void DeleteTexture(int32_t textureID) = 0;
    // A texture made by a platform extension: its two 32-bit results.
    struct TextureExResult
    {
        int32_t first;
        int32_t second;
    };
    virtual TextureExResult CreateTextureEx(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
    {
        return {1, 1};
    }
    virtual void UploadTextureEx(int32_t, int32_t, int32_t, int32_t, const void*, int32_t) {}

    virtual bool IsReadyToRender() = 0;
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    virtual void PresentFrame() = 0;
    virtual void PresentToScreen() { PresentFrame(); }
    // The dynamic vertex buffer (made if there is none yet) finishes its frame.
    virtual void EndDynamicVBOFrame();
    virtual bool IsValidState() = 0;
    virtual bool HandleInvalidState() { return true; }
    virtual void HandleDeviceEvent() {}
    virtual void FinishRendering() = 0;
    virtual uint32_t InsertCPUFence() { return 0; }
    virtual uint32_t GetNextCPUFence() { return 0; }
    virtual void WaitOnCPUFence(uint32_t) {}
    virtual void BindContextToThread() {}
    virtual void UnbindContextFromThread() {}

    // Immediate mode: vertices emitted one at a time between a begin and an end, each a copy of the current
    // vertex at the given position, drawn in batches of at most 768. Shape 0 is a cube of half-size size,
    // shape 1 a dodecahedron around the sphere of radius size.
    virtual void DrawImmediateShape(int32_t shape, float x, float y, float z, float size);
    virtual void ImmediateVertex(float x, float y, float z);
    virtual void ImmediateNormal(float x, float y, float z);
    virtual void ImmediateColor(float r, float g, float b, float a);
    virtual void ImmediateTexCoordAll(float x, float y, float z);
    // Units above 3 are ignored.
    virtual void ImmediateTexCoord(int32_t unit, float x, float y, float z);
    // Ignored while a batch is open; null inputs take the default ones.
    virtual void ImmediateBegin(PrimitiveKind kind, const VertexInputMap* inputs);
    virtual void ImmediateEnd();

    // Reads RGBA8 pixels of the bound target into the destination.
    virtual bool CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height,
                                   uint8_t* destination) = 0;
    // Reads the rectangle of the bound colour target into the image at (destinationX, destinationY); false
    // when the image's format cannot be read back.
    virtual bool ReadbackImage(ImageView& image, int32_t x, int32_t y, int32_t width, int32_t height,
                               int32_t destinationX, int32_t destinationY) = 0;
    // Copies the rectangle of the active colour surface 0 into level 0 of the surface's texture at (0, 0).
    virtual void GrabIntoRenderTexture(RenderSurfaceBase* surface, int32_t x, int32_t y, int32_t width,
                                       int32_t height) = 0;
    // Every draw's last step before the API's draw call: pushes the matrices and values that changed.
    virtual void BeforeDrawCall() = 0;
    virtual void ReservedHook() {}
    virtual void ResetContextState(void*) {}
    virtual void ResetFrameStats() { frameStats.ResetCounters(); }
    virtual void BeginFrameStats();
    virtual void EndFrameStats();
    virtual void SaveStats() { savedStats.CopyCountersFrom(frameStats); }
    virtual void RestoreStats() { frameStats.CopyCountersFrom(savedStats); }
    virtual void SynchronizeStats() {}
    virtual void SetGlobalDepthBias(float bias, float slopeBias);
    // Debug names of resources.
    virtual void SetTextureName(int32_t, const char*) {}
    virtual void SetRenderSurfaceName(RenderSurfaceBase*, const char*) {}
    virtual void SetIndexBufferName(IndexBuffer*, const char*) {}
    virtual void SetVertexBufferName(VertexBuffer*, const char*) {}
    virtual void SetGpuProgramName(GpuProgram*, const char*) {}
    virtual void RecreateContextResources() = 0;
    virtual void FlushCommands() {}
    virtual int32_t GetDefaultRenderTextureFormat() const { return 0; }
    virtual int32_t GetDefaultHDRRenderTextureFormat() const { return 2; }
    virtual void* GetNativeDevicePointer() { return nullptr; }
    virtual intptr_t GetNativeTexturePointer(int32_t) { return 0; }
    // Calls every native plug-in's render-event callback with the event, each while it owns the real device.
    virtual void IssuePluginEvent(int32_t eventID);
    virtual void CallWithThreadOwnership(void (*callback)(void*), void* userData);
    virtual int32_t CreateComputeBufferID();
    virtual void FreeComputeBufferID(int32_t) {}
    // Compute buffers and random-write targets: nothing on a device without compute support.
    virtual void SetComputeBufferData(int32_t, const void*, size_t) {}
    virtual void GetComputeBufferData(int32_t, void*, size_t) {}
    virtual void CopyComputeBufferCount(int32_t, int32_t, uint32_t) {}
    virtual void SetRandomWriteTargetTexture(int32_t, int32_t) {}
    virtual void SetRandomWriteTargetBuffer(int32_t, int32_t) {}
    virtual void ClearRandomWriteTargets() {}
    // Compute programs and their resources: nothing on a device without compute support. Destroying a
    // program clears the caller's pointer.
    virtual ComputeProgram* CreateComputeProgram(const char*) { return nullptr; }
    virtual void DestroyComputeProgram(ComputeProgram*&) {}
    // Program, resource tables to fill, keep the tables and update their bindings only.
    virtual void ResolveComputeProgramResources(ComputeProgram*, ComputeProgramResources&, bool) {}
    // Count, sizes, out buffers.
    virtual void CreateComputeConstantBuffers(int32_t, const uint32_t*, ComputeConstantBuffer**) {}
    virtual void DestroyComputeConstantBuffers(int32_t, ComputeConstantBuffer**) {}
    virtual void CreateComputeBuffer(int32_t, int32_t, int32_t, uint32_t) {}
    virtual void DestroyComputeBuffer(int32_t) {}
    // Program, uniform description, byte count, data.
    virtual void SetComputeUniforms(ComputeProgram*, const ComputeUniformDescription&, size_t, const void*) {}
    // Count, buffers, dirty mask, base of the constant data, sizes, offsets, binding indices.
    virtual void UpdateComputeConstantBuffers(int32_t, ComputeConstantBuffer**, uint32_t, const uint8_t*,
                                              const uint32_t*, const uint32_t*, const int32_t*)
    {
    }
    virtual void UpdateComputeResources(const ComputeResourceBindings&) {}
    virtual void ReleaseComputeResources(ComputeResources*) {}
    // Program, thread groups x, y, z.
    virtual void DispatchComputeProgram(ComputeProgram*, uint32_t, uint32_t, uint32_t) {}
    // Kind, vertex count, instance count.
    virtual void DrawProcedural(PrimitiveKind, int32_t, int32_t) {}
    // Kind, compute buffer id of the arguments, byte offset.
    virtual void DrawProceduralIndirect(PrimitiveKind, int32_t, uint32_t) {}
    virtual void SetStereoTarget(int32_t) {}
    // Hooks of the optional display module, which this program never has.
    virtual void DisplayModuleEvent1(int32_t) {}
    virtual void DisplayModuleEvent2(int32_t) {}
    virtual void DisplayModuleEvent3(int32_t) {}
    virtual bool GetDeviceFlag() const { return true; }
    virtual uint64_t GetFrameKey() const { return 0; }
    virtual intptr_t GetDeviceCookie() const { return 0; }
    virtual int32_t SetTargetDisplay(int32_t) { return 0; }
    // The device's dynamic vertex buffer, allocated under the device's memory label; null when the device
    // has none.
    virtual DynamicVBO* CreateDynamicVBO() = 0;

    bool IsInsideFrame() const { return insideFrame; }

    // The stream that feeds a channel a mesh lacks, holding at least the vertex count (at least one) of
    // 8-byte vertices: kind 0 FF FF FF FF 00 00 00 00, kind 1 00 00 FF 00 FF 00 00 00. Made on first use;
    // its buffer is null while the device makes no vertex buffers.
    VertexStream GetDefaultVertexStream(int32_t kind, int32_t vertexCount);
    // The dynamic vertex buffer, made on first use; null while the device makes none.
    DynamicVBO* GetDynamicVBO();
    void DestroyDynamicVBO();

    // Every device keeps its live buffers listed: creation links a buffer at the front of its list (out of
    // any list it is in; a buffer already at the front stays), deletion unlinks it.
    void RegisterIndexBuffer(IndexBuffer* buffer);
    void UnregisterIndexBuffer(IndexBuffer* buffer);
    void RegisterVertexBuffer(VertexBuffer* buffer);
    void UnregisterVertexBuffer(VertexBuffer* buffer);

    // Frees the immediate mode state with its buffers and deletes the default vertex streams; every device's
    // destructor calls it.
    void ReleaseBaseResources();

    BuiltinShaderValueBlock builtinValues;
    GfxDeviceStats frameStats;
    GfxDeviceStats savedStats;
    bool insideFrame = false;
    bool isRecording = false;
    bool isThreadable = false;
    // The render textures whose colour surfaces are bound, by colour index (kept by the render textures).
    RenderTexture* activeRenderTextures[RenderTargetBinding::kMaxColorSurfaces] = {};
    int32_t activeCubeFace = -1;
    VertexBuffer* defaultVertexStreams[2] = {};
    // Per shader stage, where the bound program reads the per-object matrices.
    BuiltinMatrixParamSlots* builtinMatrixParamsByStage[6];
    BuiltinMatrixParamSlots defaultBuiltinMatrixParams;
    float depthBias = 0.0f;
    float slopeDepthBias = 0.0f;
    int32_t globalStencilRefBits = 0;
    bool invertProjection = false;
    bool userBackfaceMode = false;
    int32_t forcedCullMode = -1;
    int32_t rendererKind = kRendererNone;
    int32_t deviceValue = 0;
    int32_t deviceValue7 = 0;
    RenderSurfaceBase* backBufferColor = nullptr;
    RenderSurfaceBase* backBufferDepth = nullptr;
    ImmediateModeState* immediate = nullptr;
    DynamicVBO* dynamicVBO = nullptr;
    AsyncJobTable asyncJobs;
    // Handles of asynchronous device jobs; callers allocate them.
    HandlePool asyncHandles{kMemGfxDevice};
    // Heads of the circular lists of live index and vertex buffers.
    GfxBufferLink* indexBufferList = nullptr;
    GfxBufferLink* vertexBufferList = nullptr;

protected:
    // The matrices every device keeps: view, projection and their product.
    Matrix4x4f m_ViewMatrix;
    Matrix4x4f m_ProjectionMatrix;
    Matrix4x4f m_ViewProjectionMatrix;

private:
    // Opens an immediate batch in the dynamic vertex buffer's chunk or the mapped vertex buffer.
    void OpenImmediateBatch();
    // Draws the open immediate batch and closes it.
    void DrawImmediateBatch();
    // The entry of a handle's index, the table grown (zeroed entries) to cover it.
    AsyncJobEntry& AsyncEntryOf(uint32_t handle);
    void ReleaseAsyncEntry(AsyncJobEntry& entry);
};

// A device that can execute on a worker thread; the OpenGL ES device is one.
class GfxThreadableDevice : public GfxDevice
{
public:
    virtual void NotifyWorkerThread(bool) {}
    // Binds the programs of all stages (indexed by ShaderStage), each applying its prepared parameter values.
    virtual void SetShadersThreadable(GpuProgram* const* programs, ProgramParameterLayout* const* parameters,
                                      const uint8_t* const* values) = 0;
    virtual bool Init(int32_t apiLevel) = 0;
    // The current context's framebuffer (OpenGL ES).
    virtual uint32_t GetDefaultFramebuffer() = 0;
    virtual void SetCapability9(bool enabled) = 0;
};

// The process-wide map from texture id to the native texture the device filed under it.
intptr_t FindNativeTexture(int32_t textureID);
void ClearNativeTextures();
