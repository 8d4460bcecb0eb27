/*
 * Turns calls on a graphics device into lines of text in `calls` and returns what the test stored
 * in `answers`. The two are not linked: a setter leaves `answers` as it is, so a getter gives the
 * test's value and not the one last set. Most overrides write their line through Record, which
 * formats each argument by its type; those that walk an array build the line themselves. A line is
 * added before any further work the call does, so lines of nested calls follow the line of their
 * caller. Render surfaces and sub programs are handled for real, with memory made or freed.
 */
#pragma once
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/SubProgramObjects.h"

#include <bit>
#include <cstdio>
#include <string>
#include <vector>

// A threadable device for tests of the device's base: every pure slot (and the texture parameters) records
// one line, its name followed by its arguments ("SetViewport 0 0 64 32"), and answers what the test put into
// `answers`. The base slots run unchanged, so a test sees exactly which pure slots a base body reaches; the
// dynamic batching and immediate mode slots record their line and then run the base's body. Pointers are
// written as "null" or by RecordingGfxDevice::Text; matrices as their 16 elements in column order, separated
// by commas.
class RecordingGfxDevice : public GfxThreadableDevice
{
public:
    // Builds the starting value for the matrix answers. SetIdentity works on an existing matrix,
    // while a default member initialiser needs a single expression, hence the function.
    static Matrix4x4f IdentityMatrix()
    {
        Matrix4x4f matrix;
        matrix.SetIdentity();
        return matrix;
    }

    // Values read at the moment of each call, so a test can change one between two calls. The
    // defaults describe a device that is working and has nothing bound: the status flags start
    // true, while the surfaces, states and target count start empty.
    struct Answers
    {
        // Borrowed pointers: this class returns them from the Create...State slots and never
        // deletes them, so the test keeps the objects alive for as long as they are in use.
        const BlendState* blendState = nullptr;
        const DepthState* depthState = nullptr;
        const StencilState* stencilState = nullptr;
        const RasterState* rasterState = nullptr;
        bool sRGBWrite = false;
        bool wireframe = false;
        // Five separate values with no arithmetic between them. Changing the world or view matrix
        // does not change worldViewMatrix; a test that needs them to agree sets all of them.
        Matrix4x4f worldMatrix = IdentityMatrix();
        Matrix4x4f worldViewMatrix = IdentityMatrix();
        Matrix4x4f viewMatrix = IdentityMatrix();
        Matrix4x4f projectionMatrix = IdentityMatrix();
        Matrix4x4f deviceProjectionMatrix = IdentityMatrix();
        RectInt viewport = {0, 0, 0, 0};
        bool scissorEnabled = false;
        RectInt scissorRect = {0, 0, 0, 0};
        RenderSurfaceBase* activeColorSurface = nullptr;
        RenderSurfaceBase* activeDepthSurface = nullptr;
        // Independent of activeColorSurface: setting a surface does not raise the count, so a test
        // that needs one bound target sets both.
        int32_t activeRenderTargetCount = 0;
        bool readyToRender = true;
        bool validState = true;
        bool screenshotCaptured = true;
        bool imageReadBack = true;
        bool shaderActive = false;
        // Handed to the device by CreateDynamicVBO, which then owns it (allocate it with OXLEN_NEW under
        // kMemGfxDevice); null afterwards.
        DynamicVBO* dynamicVBO = nullptr;
        bool initialised = true;
        uint32_t defaultFramebuffer = 0;
    };

    // The cleanup runs here and not in a base destructor because virtual calls still reach this
    // class's overrides while this body runs, and `calls` still exists to take their lines. Once
    // the body has ended, neither holds.
    ~RecordingGfxDevice() override
    {
        SyncAsyncJobs();
        ReleaseBaseResources();
        DestroyDynamicVBO();
        // An answer never asked for is still the device's.
        OXLEN_DELETE(answers.dynamicVBO, kMemGfxDevice);
    }

    // Public and static so that a test can build the line it expects, such as "SetBlendState "
    // followed by Text(state). Null is handled first because what "%p" prints for it differs
    // between C libraries.
    static std::string Text(const void* pointer)
    {
        if (pointer == nullptr)
            return "null";
        // Room for a 64-bit address with its prefix: "0x", 16 digits and the terminator make 19
        // characters.
        char text[32];
        std::snprintf(text, sizeof(text), "%p", pointer);
        return text;
    }

    // Writes the flags as one decimal number, then red, green, blue, alpha, depth and stencil.
    // Flags 7 with opaque black, depth 1 and stencil 0 give "Clear 7 0 0 0 1 1 0".
    void Clear(uint32_t clearFlags, const ClearColor& color, float depth, int32_t stencil) override
    {
        Record("Clear", clearFlags, color.r, color.g, color.b, color.a, depth, stencil);
    }
    // The description goes into the line and has no effect on the result: two different
    // descriptions get the same pointer until the test changes the answer. The other three state
    // creators work the same way.
    const BlendState* CreateBlendState(const BlendStateDesc& description) override
    {
        Record("CreateBlendState", description.writeMask, description.sourceColor,
               description.destinationColor, description.sourceAlpha, description.destinationAlpha,
               description.colorOperation, description.alphaOperation, description.alphaToMask);
        return answers.blendState;
    }
    const DepthState* CreateDepthState(const DepthStateDesc& description) override
    {
        Record("CreateDepthState", description.write, description.function);
        return answers.depthState;
    }
    // The front face's function and three operations come before the back face's, so the line has
    // eleven values after the name.
    const StencilState* CreateStencilState(const StencilStateDesc& description) override
    {
        Record("CreateStencilState", description.enabled, description.readMask, description.writeMask,
               description.front.function, description.front.passOperation, description.front.failOperation,
               description.front.depthFailOperation, description.back.function,
               description.back.passOperation, description.back.failOperation,
               description.back.depthFailOperation);
        return answers.stencilState;
    }
    const RasterState* CreateRasterState(const RasterStateDesc& description) override
    {
        Record("CreateRasterState", description.cullMode, description.depthBias, description.slopeDepthBias);
        return answers.rasterState;
    }
    void SetBlendState(const BlendState* state) override { Record("SetBlendState", state); }
    void SetRasterState(const RasterState* state) override { Record("SetRasterState", state); }
    void SetDepthState(const DepthState* state) override { Record("SetDepthState", state); }
    // The reference is a value of its own after the state's address, so the same state set with
    // two references gives two different lines.
    void SetStencilState(const StencilState* state, int32_t reference) override
    {
        Record("SetStencilState", state, reference);
    }
    void SetSRGBWrite(bool enabled) override { Record("SetSRGBWrite", enabled); }
    // Reads are recorded as well as writes. A test that compares the whole of `calls` has to
    // expect the getter lines too, or empty the vector just before the part it checks.
    bool GetSRGBWrite() override
    {
        Record("GetSRGBWrite");
        return answers.sRGBWrite;
    }
    void SetUserBackfaceMode(bool enabled) override { Record("SetUserBackfaceMode", enabled); }
    void SetForceCullMode(int32_t cullMode) override { Record("SetForceCullMode", cullMode); }
    void SetWireframe(bool wireframe) override { Record("SetWireframe", wireframe); }
    bool GetWireframe() const override
    {
        Record("GetWireframe");
        return answers.wireframe;
    }
    void SetWorldMatrix(const Matrix4x4f& matrix) override { Record("SetWorldMatrix", matrix); }
    void SetViewMatrix(const Matrix4x4f& matrix) override { Record("SetViewMatrix", matrix); }
    void SetProjectionMatrix(const Matrix4x4f& matrix) override { Record("SetProjectionMatrix", matrix); }
    // Returns a reference into `answers`, so a caller that keeps it sees later changes to that
    // answer, and it must not outlive the device.
    const Matrix4x4f& GetWorldViewMatrix() override
    {
        Record("GetWorldViewMatrix");
        return answers.worldViewMatrix;
    }
    const Matrix4x4f& GetWorldMatrix() const override
    {
        Record("GetWorldMatrix");
        return answers.worldMatrix;
    }
    const Matrix4x4f& GetViewMatrix() const override
    {
        Record("GetViewMatrix");
        return answers.viewMatrix;
    }
    const Matrix4x4f& GetProjectionMatrix() const override
    {
        Record("GetProjectionMatrix");
        return answers.projectionMatrix;
    }
    // Returned by value, unlike the other matrix getters, so a result already taken stays the same
    // when the answer changes.
    Matrix4x4f GetDeviceProjectionMatrix() const override
    {
        Record("GetDeviceProjectionMatrix");
        return answers.deviceProjectionMatrix;
    }
    void SetInvertFrontFace(bool invert) override { Record("SetInvertFrontFace", invert); }
    void SetViewport(const RectInt& rect) override { Record("SetViewport", rect); }
    RectInt GetViewport() const override
    {
        Record("GetViewport");
        return answers.viewport;
    }
    // Records the rectangle and nothing more: scissorEnabled stays as the test left it, so
    // IsScissorEnabled can still answer false after this call.
    void SetScissorRect(const RectInt& rect) override { Record("SetScissorRect", rect); }
    void DisableScissor() override { Record("DisableScissor"); }
    bool IsScissorEnabled() const override
    {
        Record("IsScissorEnabled");
        return answers.scissorEnabled;
    }
    RectInt GetScissorRect() const override
    {
        Record("GetScissorRect");
        return answers.scissorRect;
    }
    // Each entry as unit:word:texture id.
    void SetTextures(int32_t stage, int32_t count, const ProgramTextureBinding* textures) override
    {
        // Built by hand because the number of entries is known only at run time. Stage 1 with the
        // two entries {3, 0, 17} and {4, 1, 18} gives "SetTextures 1 2 3:0:17 4:1:18". With a
        // count of 0 the array is not read and the line ends after the count.
        std::string line = "SetTextures";
        Append(line, stage, count);
        for (int32_t index = 0; index < count; ++index)
            line += " " + Format(textures[index].textureUnit) + ":" + Format(textures[index].samplerIndex) +
                    ":" + Format(textures[index].textureID);
        calls.push_back(line);
    }
    void SetShaderProperties(const ShaderPropertyList& properties) override
    {
        // Writes the number of properties and none of their values, so two lists of equal length
        // give the same line.
        Record("SetShaderProperties", properties.count);
    }
    void SetShadersMainThread(GpuProgram* const* programs, ProgramParameterLayout* const*) override
    {
        // Reads one pointer for each shader stage, so the array must hold kShaderStageCount
        // entries; a stage without a program is a null entry and is written as "null". The
        // parameter layouts are left out of the line.
        std::string line = "SetShadersMainThread";
        for (int32_t stage = 0; stage < kShaderStageCount; ++stage)
            line += " " + Text(programs[stage]);
        calls.push_back(line);
    }
    bool IsShaderActive(int32_t stage) const override
    {
        Record("IsShaderActive", stage);
        return answers.shaderActive;
    }
    // Records the call, then ends the sub program as the device does: the shaders' service (when it runs)
    // ends the object, and its memory is freed.
    void DestroySubProgram(Prismatica::SubProgram* program) override
    {
        // Recorded before the null check, so destroying null still leaves the line
        // "DestroySubProgram null".
        Record("DestroySubProgram", program);
        if (program == nullptr)
            return;
        // The object has to be ended before its memory goes, since the service works on that
        // memory. When the slot is empty, this step is skipped and the memory is still freed.
        if (SubProgramObjects* objects = ServiceSlot<SubProgramObjects>::Get())
            objects->DestroySubProgramObject(program);
        // Uses the kMemShader label, so a test that makes a sub program for this device allocates
        // it under the same label.
        OXLEN_FREE(kMemShader, program);
    }

    void UploadTexture2D(int32_t textureID, int32_t dimension, const uint8_t* data, size_t dataSize,
                         int32_t width, int32_t height, int32_t format, int32_t mipCount,
                         uint32_t uploadFlags, int32_t colorSpace) override
    {
        // The pixels are written as an address and never read, so a test may pass null or a buffer
        // smaller than dataSize. The other upload slots treat their data in the same way.
        Record("UploadTexture2D", textureID, dimension, static_cast<const void*>(data), dataSize, width,
               height, format, mipCount, uploadFlags, colorSpace);
    }
    void UploadTextureSubData2D(int32_t textureID, const uint8_t* data, size_t dataSize, int32_t mipLevel,
                                int32_t x, int32_t y, int32_t width, int32_t height, int32_t format,
                                int32_t colorSpace) override
    {
        Record("UploadTextureSubData2D", textureID, static_cast<const void*>(data), dataSize, mipLevel, x, y,
               width, height, format, colorSpace);
    }
    void UploadTextureCube(int32_t textureID, const uint8_t* data, size_t faceDataSize, int32_t size,
                           int32_t format, int32_t mipCount, uint32_t uploadFlags,
                           int32_t colorSpace) override
    {
        Record("UploadTextureCube", textureID, static_cast<const void*>(data), faceDataSize, size, format,
               mipCount, uploadFlags, colorSpace);
    }
    void UploadTexture3D(int32_t textureID, const uint8_t* data, size_t dataSize, int32_t width,
                         int32_t height, int32_t depth, int32_t format, int32_t mipCount,
                         uint32_t uploadFlags, int32_t colorSpace) override
    {
        Record("UploadTexture3D", textureID, static_cast<const void*>(data), dataSize, width, height, depth,
               format, mipCount, uploadFlags, colorSpace);
    }
    void DeleteTexture(int32_t textureID) override { Record("DeleteTexture", textureID); }

    void SetTextureParams(int32_t textureID, int32_t dimension, int32_t filter, int32_t wrap,
                          int32_t anisotropy, bool hasMipMap, int32_t colorSpace, float mipBias) override
    {
        // Replaces the base's body instead of running it afterwards, as the batching slots do, so
        // the call's whole effect is this line.
        Record("SetTextureParams", textureID, dimension, filter, wrap, anisotropy, hasMipMap, colorSpace,
               mipBias);
    }

    // Colour surfaces up to the count, depth surface, count, mip level, cube face, flags.
    void SetRenderTargets(const RenderTargetBinding& binding) override
    {
        std::string line = "SetRenderTargets";
        // Limited by the size of the array as well as by the count, so a count that is too large
        // cannot read past the last surface. The count itself is written unchanged: surfaces A and
        // B without depth and with zeros for the rest give "SetRenderTargets A B null 2 0 0 0",
        // where A and B are the addresses.
        for (int32_t index = 0; index < binding.colorCount && index < RenderTargetBinding::kMaxColorSurfaces;
             ++index)
            line += " " + Text(binding.colorSurfaces[index]);
        Append(line, binding.depthSurface, binding.colorCount, binding.mipLevel, binding.cubeFace,
               binding.flags);
        calls.push_back(line);
    }
    // Render surfaces are records of the base's kind, made and freed under the device label.
    RenderSurfaceBase* CreateRenderColorSurface(int32_t textureID, int32_t width, int32_t height,
                                                int32_t samples, int32_t depth, int32_t dimension,
                                                int32_t format, uint32_t flags) override
    {
        // Texture id, size, samples and format go into the line and are not stored in the surface.
        // A test that needs them in the record fills them in on the returned surface.
        Record("CreateRenderColorSurface", textureID, width, height, samples, depth, dimension, format,
               flags);
        // A virtual call that records itself, so one creation leaves two lines:
        // "CreateRenderColorSurface ..." and then "AllocRenderSurface 1". For a depth surface the
        // second line ends in 0.
        return AllocRenderSurface(true);
    }
    RenderSurfaceBase* CreateRenderDepthSurface(int32_t textureID, int32_t width, int32_t height,
                                                int32_t samples, int32_t dimension, int32_t depthFormat,
                                                uint32_t flags) override
    {
        Record("CreateRenderDepthSurface", textureID, width, height, samples, dimension, depthFormat, flags);
        return AllocRenderSurface(false);
    }
    // Leaves two lines with the same address, its own and that of DeallocRenderSurface. The
    // caller's pointer is taken by reference and set to null, so it does not keep the address of a
    // freed surface; other copies of the pointer are not changed.
    void DestroyRenderSurface(RenderSurfaceBase*& surface) override
    {
        Record("DestroyRenderSurface", surface);
        DeallocRenderSurface(surface);
        surface = nullptr;
    }
    void ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination) override
    {
        Record("ResolveColorSurface", source, destination);
    }
    void DiscardContents(RenderSurfaceBase* surface) override { Record("DiscardContents", surface); }
    // Flags and mask as signed numbers ("SetRenderSurfaceFlags <surface> 2 -4").
    void SetRenderSurfaceFlags(RenderSurfaceBase* surface, uint32_t flags, uint32_t mask) override
    {
        // The casts pick the signed overload of Format. The mask ~3u is 0xFFFFFFFC and is written
        // as -4; without the cast it would be 4294967292.
        Record("SetRenderSurfaceFlags", surface, static_cast<int32_t>(flags), static_cast<int32_t>(mask));
    }
    RenderSurfaceBase* AllocRenderSurface(bool color) override
    {
        Record("AllocRenderSurface", color);
        // Owned by the caller until it goes to DeallocRenderSurface, which deletes it under the
        // same kMemGfxDevice label.
        auto* surface = OXLEN_NEW(RenderSurfaceBase, kMemGfxDevice);
        surface->colorSurface = color ? 1 : 0;
        return surface;
    }
    // Assigns the whole record, including colorSurface: copying a depth surface over a colour one
    // makes the destination a depth surface too. Both pointers must be valid.
    void CopyRenderSurfaceDesc(RenderSurfaceBase* destination, const RenderSurfaceBase* source) override
    {
        Record("CopyRenderSurfaceDesc", destination, source);
        *destination = *source;
    }
    void DeallocRenderSurface(RenderSurfaceBase* surface) override
    {
        Record("DeallocRenderSurface", surface);
        OXLEN_DELETE(surface, kMemGfxDevice);
    }
    RenderSurfaceBase* GetActiveRenderColorSurface(int32_t index) override
    {
        Record("GetActiveRenderColorSurface", index);
        // One colour surface can be answered, at index 0. Higher indices give null even when
        // activeRenderTargetCount says there are more targets.
        return index == 0 ? answers.activeColorSurface : nullptr;
    }
    RenderSurfaceBase* GetActiveRenderDepthSurface() override
    {
        Record("GetActiveRenderDepthSurface");
        return answers.activeDepthSurface;
    }
    int32_t GetActiveRenderTargetCount() override
    {
        Record("GetActiveRenderTargetCount");
        return answers.activeRenderTargetCount;
    }

    bool IsReadyToRender() override
    {
        Record("IsReadyToRender");
        return answers.readyToRender;
    }
    void BeginFrame() override { Record("BeginFrame"); }
    void EndFrame() override { Record("EndFrame"); }
    void PresentFrame() override { Record("PresentFrame"); }
    bool IsValidState() override
    {
        Record("IsValidState");
        return answers.validState;
    }
    void FinishRendering() override { Record("FinishRendering"); }
    // Writes no pixels: the destination is recorded as an address and keeps its contents, even
    // when the answer is true.
    bool CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* destination) override
    {
        Record("CaptureScreenshot", x, y, width, height, destination);
        return answers.screenshotCaptured;
    }
    bool ReadbackImage(ImageView& image, int32_t x, int32_t y, int32_t width, int32_t height,
                       int32_t destinationX, int32_t destinationY) override
    {
        // The view is identified by its address. Its pixels are not touched, whatever the answer
        // says.
        Record("ReadbackImage", &image, x, y, width, height, destinationX, destinationY);
        return answers.imageReadBack;
    }
    void GrabIntoRenderTexture(RenderSurfaceBase* surface, int32_t x, int32_t y, int32_t width,
                               int32_t height) override
    {
        Record("GrabIntoRenderTexture", surface, x, y, width, height);
    }
    void BeforeDrawCall() override { Record("BeforeDrawCall"); }
    void RecreateContextResources() override { Record("RecreateContextResources"); }
    DynamicVBO* CreateDynamicVBO() override
    {
        Record("CreateDynamicVBO");
        // Ownership passes to the caller, so the answer is cleared; otherwise the destructor would
        // delete the same object a second time. A second call returns null unless the test has put
        // in another buffer.
        DynamicVBO* made = answers.dynamicVBO;
        answers.dynamicVBO = nullptr;
        return made;
    }

    // Dynamic batching and immediate mode record their call, then run the base's body.
    bool BeginDynamicBatching(const VertexInputMap& inputs, uint32_t channelMask, uint32_t vertexStride,
                              VertexDeclaration* declaration, int32_t maxVertices, int32_t maxIndices,
                              PrimitiveKind kind) override
    {
        // Of the input map, the channel mask alone is written. The kind is cast to int32_t so that
        // it is written as a plain number.
        Record("BeginDynamicBatching", inputs.channelMask, channelMask, vertexStride, declaration,
               maxVertices, maxIndices, static_cast<int32_t>(kind));
        // Naming the base class turns off virtual dispatch; a plain call would come back to this
        // override and never end. The result is the base's own and not an answer, and the pure
        // slots its body calls add their lines after this one.
        return GfxThreadableDevice::BeginDynamicBatching(inputs, channelMask, vertexStride, declaration,
                                                         maxVertices, maxIndices, kind);
    }
    void DynamicBatchMesh(const Matrix4x4f& matrix, const MeshVertexView& vertices, int32_t firstVertex,
                          int32_t vertexCount, const uint16_t* indices, int32_t indexCount,
                          uint32_t transformFlags) override
    {
        // The matrix is written in full, while vertices and indices appear as addresses. The
        // base's body does receive the arrays themselves, so unlike an upload's pixels they have
        // to be real data.
        Record("DynamicBatchMesh", matrix, vertices.data, firstVertex, vertexCount, indices, indexCount,
               transformFlags);
        GfxThreadableDevice::DynamicBatchMesh(matrix, vertices, firstVertex, vertexCount, indices, indexCount,
                                              transformFlags);
    }
    void EndDynamicBatching(uint32_t transformType) override
    {
        Record("EndDynamicBatching", transformType);
        GfxThreadableDevice::EndDynamicBatching(transformType);
    }
    void DynamicBatchBillboards(const TreeBillboardBatch& batch, int32_t vertexCount,
                                int32_t indexCount) override
    {
        // Writes the address of the batch, which tells batches apart within a test but says
        // nothing about what they contain.
        Record("DynamicBatchBillboards", &batch, vertexCount, indexCount);
        GfxThreadableDevice::DynamicBatchBillboards(batch, vertexCount, indexCount);
    }
    void DynamicBatchSprite(const Matrix4x4f& matrix, const SpriteVertex* vertices, int32_t vertexCount,
                            const uint16_t* indices, int32_t indexCount, ColorRGBA32 color) override
    {
        // The colour is written as the 32-bit number its four bytes form in memory: white with
        // full alpha, all bytes 255, is 4294967295. For colours with unequal bytes the number
        // depends on the machine's byte order. bit_cast compiles only while the colour is exactly
        // four bytes in size.
        Record("DynamicBatchSprite", matrix, vertices, vertexCount, indices, indexCount,
               std::bit_cast<uint32_t>(color));
        GfxThreadableDevice::DynamicBatchSprite(matrix, vertices, vertexCount, indices, indexCount, color);
    }
    void DrawImmediateShape(int32_t shape, float x, float y, float z, float size) override
    {
        Record("DrawImmediateShape", shape, x, y, z, size);
        GfxThreadableDevice::DrawImmediateShape(shape, x, y, z, size);
    }
    void ImmediateVertex(float x, float y, float z) override
    {
        // Coordinates are written with "%g", so (0, 1, 0.5) gives "ImmediateVertex 0 1 0.5".
        Record("ImmediateVertex", x, y, z);
        GfxThreadableDevice::ImmediateVertex(x, y, z);
    }
    void ImmediateNormal(float x, float y, float z) override
    {
        Record("ImmediateNormal", x, y, z);
        GfxThreadableDevice::ImmediateNormal(x, y, z);
    }
    void ImmediateColor(float r, float g, float b, float a) override
    {
        Record("ImmediateColor", r, g, b, a);
        GfxThreadableDevice::ImmediateColor(r, g, b, a);
    }
    void ImmediateTexCoordAll(float x, float y, float z) override
    {
        Record("ImmediateTexCoordAll", x, y, z);
        GfxThreadableDevice::ImmediateTexCoordAll(x, y, z);
    }
    void ImmediateTexCoord(int32_t unit, float x, float y, float z) override
    {
        Record("ImmediateTexCoord", unit, x, y, z);
        GfxThreadableDevice::ImmediateTexCoord(unit, x, y, z);
    }
    void ImmediateBegin(PrimitiveKind kind, const VertexInputMap* inputs) override
    {
        // The input map is an optional pointer here, written as "null" or as its address and
        // passed on to the base unchanged.
        Record("ImmediateBegin", static_cast<int32_t>(kind), inputs);
        GfxThreadableDevice::ImmediateBegin(kind, inputs);
    }
    void ImmediateEnd() override
    {
        Record("ImmediateEnd");
        GfxThreadableDevice::ImmediateEnd();
    }

    void SetShadersThreadable(GpuProgram* const* programs, ProgramParameterLayout* const*,
                              const uint8_t* const*) override
    {
        // Same form as SetShadersMainThread under a different name, so a test can tell which of
        // the two paths was taken. The layouts and the byte buffers are not written.
        std::string line = "SetShadersThreadable";
        for (int32_t stage = 0; stage < kShaderStageCount; ++stage)
            line += " " + Text(programs[stage]);
        calls.push_back(line);
    }
    // Starts nothing up: the level is recorded and the result is the test's, so a failed start is
    // simulated by setting `initialised` to false.
    bool Init(int32_t apiLevel) override
    {
        Record("Init", apiLevel);
        return answers.initialised;
    }
    uint32_t GetDefaultFramebuffer() override
    {
        Record("GetDefaultFramebuffer");
        return answers.defaultFramebuffer;
    }
    void SetCapability9(bool enabled) override { Record("SetCapability9", enabled); }

    // Public so that a test fills it in directly. Apart from dynamicVBO, which CreateDynamicVBO
    // clears, the device does not change it.
    Answers answers;
    // One line per pure slot called, oldest first.
    mutable std::vector<std::string> calls;

private:
    // Const so that the const getters can record as well, which is why `calls` is mutable. Without
    // arguments the line is the bare name, such as "BeginFrame", with no space after it.
    template <typename... Arguments> void Record(const char* name, const Arguments&... arguments) const
    {
        std::string line = name;
        Append(line, arguments...);
        calls.push_back(line);
    }

    // A fold over the comma operator, which evaluates from left to right, so values appear in the
    // order of the arguments. The space goes in front of each value and none is left at the end.
    template <typename... Arguments> static void Append(std::string& line, const Arguments&... arguments)
    {
        ((line += " " + Format(arguments)), ...);
    }

    // The overload follows from the argument's static type. A typed pointer such as a BlendState*
    // could convert to bool or to const void*; C++ ranks the conversion to const void* higher, so
    // it is written as an address and not as "1".
    static std::string Format(bool value) { return value ? "1" : "0"; }
    static std::string Format(int32_t value) { return std::to_string(value); }
    static std::string Format(uint32_t value) { return std::to_string(value); }
    static std::string Format(size_t value) { return std::to_string(value); }
    // "%g" keeps six significant digits and drops trailing zeros: 1.0f gives "1", 0.5f gives "0.5"
    // and 1000000.0f gives "1e+06". Values that differ only beyond the sixth digit produce the
    // same text.
    static std::string Format(float value)
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
        return text;
    }
    static std::string Format(const void* pointer) { return Text(pointer); }
    static std::string Format(const RectInt& rect)
    {
        return Format(rect.x) + " " + Format(rect.y) + " " + Format(rect.width) + " " + Format(rect.height);
    }
    // The commas keep a matrix together as one word in a line split at spaces, while a rectangle
    // takes up four. The identity gives "1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1".
    static std::string Format(const Matrix4x4f& matrix)
    {
        std::string text;
        for (int index = 0; index < 16; ++index)
            text += (index == 0 ? "" : ",") + Format(matrix.m_Data[index]);
        return text;
    }
};
