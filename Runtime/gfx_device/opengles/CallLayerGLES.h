#pragma once
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/gfx_device/opengles/EntryPointsGLES.h"
#include "Runtime/gfx_device/opengles/RenderStatesGLES.h"
#include "Runtime/gfx_device/opengles/TranslationGLES.h"

#include <cstddef>
#include <cstdint>
#include <string>

class ContextMapGLES;

// The invalid GL object name: deletes write it back, and it (like 0) is never deleted.
constexpr uint32_t kInvalidNameGLES = 0xFFFFFFFF;

// Engine buffer targets with a cached binding.
enum BufferTargetGLES : int32_t
{
    kBufferElementArray = 0,
    kBufferArray = 1,
    kBufferCopyWrite = 2,
    kBufferCopyRead = 3,
    kBufferCachedTargetCount = 10,
};

constexpr int32_t kMaxTextureUnitsGLES = 32;

// The GL framebuffer's bit depths.
struct FramebufferBitsGLES
{
    int32_t red = 0, green = 0, blue = 0, alpha = 0, depth = 0, stencil = 0;
    int32_t samples = 0, sampleBuffers = 0, coverageBuffers = 0, coverageSamples = 0;
};

// Everything the OpenGL ES device sends to GL goes through here: the entry-point table, the translation
// tables and a cache of the state it has set. While filtering is on, a request equal to the cached value
// makes no GL call; a full reset (ResetState) forces every cached value into GL and turns filtering on.
class CallLayerGLES
{
public:
    CallLayerGLES() = default;
    CallLayerGLES(const CallLayerGLES&) = delete;
    CallLayerGLES& operator=(const CallLayerGLES&) = delete;

    // Records the current context, becomes the active call layer, loads the entry points, fills the
    // capability record, builds the translation tables and probes the render texture formats.
    void Initialise(ContextMapGLES* contextMap, int32_t apiLevel);
    // Forces the whole cached state into GL on the current context (filtering off until the end).
    void ResetState(ContextMapGLES* contextMap);

    const EntryPointsGLES& GL() const { return m_GL; }
    EntryPointsGLES& GL() { return m_GL; }
    const TranslationGLES& Translation() const { return m_Translation; }
    int32_t ApiLevel() const { return m_ApiLevel; }
    bool IsFiltering() const { return m_Filtering; }
    // The vertex attribute locations this layer has enabled (bit n: location n).
    uint32_t EnabledAttributeMask() const { return m_AttributeEnabledMask; }

    // Extensions and strings.
    bool QueryExtension(const char* name) const;
    std::string GetExtensionString() const;
    // GL_VENDOR, GL_RENDERER, GL_VERSION or GL_EXTENSIONS for index 0 to 3; empty when GL gives none.
    std::string GetString(int32_t index) const;
    int32_t GetInteger(uint32_t parameter) const;

    void Enable(int32_t capability);
    void Disable(int32_t capability);
    bool IsEnabled(int32_t capability) const { return (m_EnabledMask & (1ull << capability)) != 0; }
    void SetCullMode(int32_t cullMode);
    // Applies the stencil state with the reference: the test, the functions and operations (per face with
    // packed depth-stencil, else the front's for both) and the write mask. Nothing when both equal the last
    // pair applied since the last full reset.
    void ApplyStencil(const StencilStateGLES* state, int32_t reference);

    void UseProgram(uint32_t program, bool tessellation);
    uint32_t CurrentProgram() const { return m_Program; }
    void Clear(uint32_t glClearBits, const float color[4], float depth, int32_t stencil);

    // Framebuffers: slot 0 draw, 1 read.
    uint32_t GetFramebufferBinding(int32_t slot) const { return m_Framebuffers[slot & 1]; }
    // True when GL was called; this binding filters even while filtering is off.
    bool BindFramebuffer(int32_t slot, uint32_t framebuffer);
    void DeleteFramebuffer(uint32_t& framebuffer);
    // Copies a rectangle between framebuffers (mask kind of the blit mask table) from the read buffer of the
    // index (1: the current one), filtering linearly when the sizes differ. A multisampled source that must
    // be scaled without scaled-resolve support goes through the intermediate framebuffer first. The bindings
    // are restored afterwards.
    void BlitFramebuffer(uint32_t source, int32_t readBufferIndex, uint32_t destination,
                         uint32_t intermediate, const RectInt& sourceRect, const RectInt& destinationRect,
                         int32_t maskKind);
    FramebufferBitsGLES GetFramebufferBits() const;

    // Textures.
    void SetActiveTextureUnit(int32_t unit);
    void BindTexture(uint32_t texture, int32_t dimension);
    void BindTextureOnUnit(int32_t unit, uint32_t texture, int32_t dimension);
    uint32_t GenTexture(int32_t dimension);
    void DeleteTexture(uint32_t& texture);
    uint32_t BoundTexture(int32_t unit) const { return m_TextureNames[unit]; }

    // A 2D or 3D texture with storage for every level (no data), point-sampled and clamped; returns its name.
    uint32_t CreateTexture(int32_t dimension, int32_t mipCount, int32_t format, bool sRGB, int32_t width,
                           int32_t height, int32_t depth, bool generateMipmaps);
    // Fills a region of a level of a texture created before.
    void UploadTextureSubImage(uint32_t texture, int32_t dimension, int32_t level, int32_t format, bool sRGB,
                               int32_t x, int32_t y, int32_t z, int32_t width, int32_t height, int32_t depth,
                               size_t size, const void* data);
    // Specifies (or, with immutable storage, fills) a level of the texture bound to the GL target.
    void UploadTextureImage(uint32_t glTarget, int32_t dimension, int32_t level, int32_t format, bool sRGB,
                            int32_t width, int32_t height, int32_t depth, size_t size, const void* data);
    void SetTextureParameters(int32_t dimension, int32_t filter, int32_t wrap, int32_t anisotropy,
                              bool hasMipmaps, float mipBias);
    void SetTextureSwizzle(int32_t dimension, uint32_t swizzleIndex);
    void GenerateMipmaps(uint32_t texture, int32_t dimension);
    uint32_t CreateSampler(int32_t filter, int32_t wrap, int32_t anisotropy);
    void DeleteSampler(uint32_t& sampler);
    void BindSampler(int32_t unit, uint32_t sampler);
    uint32_t CreateRenderbuffer(int32_t samples, uint32_t internalFormat, int32_t width, int32_t height);
    void DeleteRenderbuffer(uint32_t& renderbuffer);
    // Resolves a multisampled framebuffer's colour into another of the size.
    void ResolveFramebuffer(uint32_t source, int32_t readBufferIndex, uint32_t destination, int32_t width,
                            int32_t height);

    // Buffers and vertex arrays. Engine targets: 0 element array, 1 array, 2 copy write, 3 copy read, 4 pixel
    // pack, 5 pixel unpack, 6 dispatch indirect, 7 draw indirect, 8 parameter, 9 query, 10 uniform.
    // Binds to the requested target where buffers may be bound to any target, else to the one the caps
    // name; returns the GL target used.
    uint32_t BindBuffer(uint32_t buffer, int32_t target);
    void BindElementArrayBuffer(uint32_t buffer);
    void BindUniformBufferBase(int32_t slot, uint32_t buffer);
    void BindTransformFeedbackBufferBase(int32_t slot, uint32_t buffer);
    void BindShaderStorageBufferBase(int32_t slot, uint32_t buffer);
    void BindAtomicCounterBufferBase(int32_t slot, uint32_t buffer);
    void BindDrawIndirectBuffer(uint32_t buffer);
    // Copies between buffers through the copy-write and copy-read bindings.
    void CopyBufferSubData(uint32_t source, uint32_t destination, size_t readOffset, size_t writeOffset,
                           size_t size);
    uint32_t CreateBuffer(int32_t target, size_t size, const void* data, uint32_t usage);
    // Unbinds the buffer everywhere it is bound, then deletes it.
    void DeleteBuffer(uint32_t& buffer);
    void BufferData(uint32_t buffer, int32_t target, size_t size, const void* data, uint32_t usage);
    void BufferSubData(uint32_t buffer, int32_t target, size_t offset, size_t size, const void* data);
    void* MapBufferRange(uint32_t buffer, int32_t target, size_t offset, size_t length, uint32_t access);
    void UnmapBuffer(uint32_t buffer, int32_t target);
    void FlushMappedBufferRange(uint32_t buffer, int32_t target, size_t offset, size_t length);

    // Vertex attributes: kind 0 float, 1 normalized, 2 integer; component type as the vertex component table.
    void SetVertexAttribute(int32_t index, uint32_t buffer, int32_t kind, int32_t components,
                            int32_t componentType, int32_t stride, uintptr_t offset);
    void DisableVertexAttribute(int32_t index);

    // Draws: primitive kinds of the primitive table; indices are 16-bit.
    void DrawArrays(int32_t primitiveKind, int32_t first, int32_t count, int32_t instances);
    void DrawElements(int32_t primitiveKind, uintptr_t byteOffset, int32_t indexCount, int32_t baseVertex,
                      int32_t instances);
    void DrawTransformFeedback(int32_t primitiveKind, int32_t count);
    void DrawArraysIndirect(int32_t primitiveKind, uintptr_t bufferOffset);
    void SetPatchVertices(int32_t count);
    // Draw buffers, as indices of the draw buffer table.
    void SetDrawBuffers(int32_t count, const uint32_t* buffers);
    // Desktop GL only: wireframe polygons with line polygon offset.
    void SetPolygonMode(bool wireframe);
    // Debug labels of objects (kinds of the object-label table); only with the debug label extension.
    void SetObjectLabel(int32_t objectKind, uint32_t name, int32_t length, const char* text);
    void GetObjectLabel(int32_t objectKind, uint32_t name, int32_t bufferSize, int32_t* length, char* text);
    void BindVertexArray(uint32_t vertexArray);
    uint32_t GenVertexArray();
    void DeleteVertexArray(uint32_t& vertexArray);

    // Shaders and programs.
    uint32_t CreateShader(int32_t stage, const char* source);
    bool CheckShader(uint32_t& shader);
    void DeleteShader(uint32_t& shader);
    uint32_t CreateProgram(uint32_t vertex, uint32_t tessControl, uint32_t tessEvaluation, uint32_t geometry,
                           uint32_t fragment);
    // Creates, attaches and links a compute program.
    uint32_t CreateComputeProgram(uint32_t compute);
    void LinkProgram(uint32_t program);
    bool CheckProgram(uint32_t& program);
    void DeleteProgram(uint32_t& program);
    // True when the framebuffer is complete; bit 0 of report prints what is attached when it is not.
    bool CheckFramebufferStatus(uint32_t framebuffer, uint32_t report);

private:
    void SetEnabled(int32_t capability, bool enabled);
    // Filtered glBindBufferBase of one slot of an indexed binding's cache; a slot outside it binds nothing.
    template <size_t Count>
    void BindIndexedBuffer(uint32_t (&cache)[Count], uint32_t glTarget, int32_t slot, uint32_t buffer);

    EntryPointsGLES m_GL;
    TranslationGLES m_Translation;
    int32_t m_ApiLevel = 0;
    void* m_CurrentContext = nullptr;
    bool m_Filtering = false;
    uint64_t m_EnabledMask = 0;
    int32_t m_CullMode = -1;
    const StencilStateGLES* m_LastStencil = nullptr;
    int32_t m_LastStencilReference = 0;
    int32_t m_ActiveUnit = -1;
    uint32_t m_TextureNames[kMaxTextureUnitsGLES] = {};
    int32_t m_TextureDimensions[kMaxTextureUnitsGLES] = {};
    uint32_t m_Samplers[kMaxTextureUnitsGLES] = {};
    uint32_t m_Program = 0;
    bool m_ProgramTessellation = false;
    uint32_t m_Framebuffers[2] = {};
    uint32_t m_Buffers[kBufferCachedTargetCount] = {};
    // Indexed bindings: uniform, transform feedback, shader storage and atomic counter slots.
    uint32_t m_UniformBuffers[64] = {};
    uint32_t m_TransformFeedbackBuffers[4] = {};
    uint32_t m_ShaderStorageBuffers[24] = {};
    uint32_t m_AtomicCounterBuffers[8] = {};
    uint32_t m_VertexArray = 0;
    uint32_t m_ContextVertexArray = 0;
    uint32_t m_AttributeEnabledMask = 0;
    int32_t m_PatchVertices = -1;
    int32_t m_Wireframe = -1;
    struct AttributeSetup
    {
        uint32_t buffer = 0;
        uint32_t formatKey = 0;
        int32_t stride = 0;
        uintptr_t offset = 0;

        bool operator==(const AttributeSetup&) const = default;
    };
    static constexpr int32_t kMaxAttributes = 11;
    AttributeSetup m_Attributes[kMaxAttributes];
};

// The active call layer (set by the OpenGL ES device's initialisation); null before.
CallLayerGLES* GetActiveCallLayerGLES();
void SetActiveCallLayerGLES(CallLayerGLES* callLayer);
