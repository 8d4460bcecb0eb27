#pragma once
#include "Runtime/gfx_device/opengles/EntryPointsGLES.h"
#include "Runtime/gfx_device/opengles/TranslationGLES.h"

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

    void UseProgram(uint32_t program, bool tessellation);
    uint32_t CurrentProgram() const { return m_Program; }
    void Clear(uint32_t glClearBits, const float color[4], float depth, int32_t stencil);

    // Framebuffers: slot 0 draw, 1 read.
    uint32_t GetFramebufferBinding(int32_t slot) const { return m_Framebuffers[slot & 1]; }
    // True when GL was called; this binding filters even while filtering is off.
    bool BindFramebuffer(int32_t slot, uint32_t framebuffer);
    void DeleteFramebuffer(uint32_t& framebuffer);
    // Copies a rectangle between framebuffers (mask kind of the blit mask table), filtering linearly when
    // the sizes differ.
    void BlitFramebuffer(uint32_t source, uint32_t destination, int32_t sourceX, int32_t sourceY,
                         int32_t sourceWidth, int32_t sourceHeight, int32_t destinationX,
                         int32_t destinationY, int32_t destinationWidth, int32_t destinationHeight,
                         int32_t maskKind);
    FramebufferBitsGLES GetFramebufferBits() const;

    // Textures.
    void SetActiveTextureUnit(int32_t unit);
    void BindTexture(uint32_t texture, int32_t dimension);
    void BindTextureOnUnit(int32_t unit, uint32_t texture, int32_t dimension);
    uint32_t GenTexture(int32_t dimension);
    void DeleteTexture(uint32_t& texture);
    uint32_t BoundTexture(int32_t unit) const { return m_TextureNames[unit]; }

    // Buffers and vertex arrays.
    uint32_t BindBuffer(uint32_t buffer, int32_t target);
    void BindElementArrayBuffer(uint32_t buffer);
    void BindVertexArray(uint32_t vertexArray);
    uint32_t GenVertexArray();
    void DeleteVertexArray(uint32_t& vertexArray);

    // Shaders and programs.
    uint32_t CreateShader(int32_t stage, const char* source);
    bool CheckShader(uint32_t& shader);
    void DeleteShader(uint32_t& shader);
    uint32_t CreateProgram(uint32_t vertex, uint32_t tessControl, uint32_t tessEvaluation, uint32_t geometry,
                           uint32_t fragment);
    void LinkProgram(uint32_t program);
    bool CheckProgram(uint32_t& program);
    void DeleteProgram(uint32_t& program);
    // True when the framebuffer is complete; bit 0 of report prints what is attached when it is not.
    bool CheckFramebufferStatus(uint32_t framebuffer, uint32_t report);

private:
    void SetEnabled(int32_t capability, bool enabled);

    EntryPointsGLES m_GL;
    TranslationGLES m_Translation;
    int32_t m_ApiLevel = 0;
    void* m_CurrentContext = nullptr;
    bool m_Filtering = false;
    uint64_t m_EnabledMask = 0;
    int32_t m_CullMode = -1;
    int32_t m_ActiveUnit = -1;
    uint32_t m_TextureNames[kMaxTextureUnitsGLES] = {};
    int32_t m_TextureDimensions[kMaxTextureUnitsGLES] = {};
    uint32_t m_Samplers[kMaxTextureUnitsGLES] = {};
    uint32_t m_Program = 0;
    bool m_ProgramTessellation = false;
    uint32_t m_Framebuffers[2] = {};
    uint32_t m_Buffers[kBufferCachedTargetCount] = {};
    uint32_t m_UniformBuffers[64] = {};
    uint32_t m_VertexArray = 0;
    uint32_t m_ContextVertexArray = 0;
    uint32_t m_AttributeEnabledMask = 0;
};

// The active call layer (set by the OpenGL ES device's initialisation); null before.
CallLayerGLES* GetActiveCallLayerGLES();
void SetActiveCallLayerGLES(CallLayerGLES* callLayer);
