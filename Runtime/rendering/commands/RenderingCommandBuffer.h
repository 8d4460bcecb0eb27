#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"

#include <atomic>
#include <cstdint>

// Command kinds of a buffer's stream.
enum RenderCommandKind : int32_t
{
    kCommandDrawRenderer = 0,
    kCommandDrawMesh = 1,
    kCommandDrawProcedural = 2,
    kCommandDrawProceduralIndirect = 3,
    kCommandSetRenderTarget = 4,
    kCommandSetRenderTargets = 5,
    kCommandBlit = 6,
    kCommandClear = 7,
    kCommandGetTemporaryRT = 8,
    kCommandReleaseTemporaryRT = 9,
    kCommandSetGlobalFloat = 10,
    kCommandSetGlobalVector = 11,
    kCommandSetGlobalMatrix = 12,
    kCommandSetGlobalTexture = 13,
    kCommandPluginEvent = 14,
};

// A render texture a command names: a texture (instance ID), a built-in texture of the camera (1 to 14, 0
// none) or a temporary of the buffer by property name id (-1 none).
struct RenderTextureOperand
{
    int32_t texture = 0;
    int32_t builtinType = 0;
    int32_t temporaryName = -1;
};

class MaterialPropertyBlock;

// A native plug-in's rendering callback, called with the event id on the graphics device's thread.
using PluginEventCallback = void (*)(int32_t eventID);

// A recorded list of rendering commands, run where a camera or light reaches one of its events. Reference
// counted: every event list holding it keeps it alive. Execution is main thread only.
class RenderingCommandBuffer
{
public:
    explicit RenderingCommandBuffer(const char* name);
    // Made with OXLEN_NEW (label kMemRenderer) holding one reference; Release destroys it.
    ~RenderingCommandBuffer() = default;
    RenderingCommandBuffer(const RenderingCommandBuffer&) = delete;
    RenderingCommandBuffer& operator=(const RenderingCommandBuffer&) = delete;

    void AddReference() { m_References.fetch_add(1, std::memory_order_relaxed); }
    // Destroys the buffer when the last reference goes.
    void Release();

    // The recording API: each appends one record.
    void DrawRenderer(int32_t renderer, int32_t material, int16_t subMesh, int16_t pass);
    // The property block is recorded as it is now (none: no properties).
    void DrawMesh(const Matrix4x4f& matrix, int32_t mesh, int32_t material, int16_t subMesh, int16_t pass,
                  const MaterialPropertyBlock* properties);
    void DrawProcedural(const Matrix4x4f& matrix, int32_t material, int32_t pass, int32_t topology,
                        int32_t vertexCount, int32_t instanceCount, const MaterialPropertyBlock* properties);
    void DrawProceduralIndirect(const Matrix4x4f& matrix, int32_t material, int32_t pass, int32_t topology,
                                int32_t argumentBuffer, int32_t argumentOffset,
                                const MaterialPropertyBlock* properties);
    // Up to eight colour targets (more are not recorded) with one depth target.
    void SetRenderTargets(int32_t colorCount, const RenderTextureOperand* colors,
                          const RenderTextureOperand& depth, int32_t mipLevel, int32_t cubeFace);
    void SetGlobalFloat(int32_t nameID, float value);
    void SetGlobalVector(int32_t nameID, const Vector4f& value);
    void SetGlobalMatrix(int32_t nameID, const Matrix4x4f& value);
    void SetGlobalTexture(int32_t nameID, const RenderTextureOperand& texture);
    void IssuePluginEvent(PluginEventCallback callback, int32_t eventID);
    void SetRenderTarget(const RenderTextureOperand& target, int32_t mipLevel, int32_t cubeFace);
    void Blit(const RenderTextureOperand& source, const RenderTextureOperand& destination, int32_t material,
              int16_t pass);
    void ClearRenderTarget(const ClearColor& color, uint32_t clearFlags, float depth, int32_t stencil);
    void GetTemporaryRT(int32_t nameID, int32_t width, int32_t height, int32_t format, int32_t depthBits,
                        int32_t filterMode, int32_t readWrite, int32_t antiAliasing);
    void ReleaseTemporaryRT(int32_t nameID);
    // A record of any kind from raw 32-bit words (streams written elsewhere, damaged streams).
    void AppendRecord(int32_t kind, const int32_t* words, int32_t count);

    // Runs the stream: the device's matrices and targets are saved and put back after it.
    void Execute();
    // Gives every temporary render texture still held back to the pool.
    void ReleaseTemporaries();
    // Resolves an operand to a render texture (0 the back buffer); false, with a warning reported once, when
    // it names a texture that does not exist.
    bool ResolveTexture(const RenderTextureOperand& operand, const char* label, int32_t& texture) const;

    const EngineString& GetName() const { return m_Name; }
    const dynamic_array<uint8_t>& GetStream() const { return m_Stream; }
    struct Temporary
    {
        int32_t nameID;
        int32_t texture;
    };
    const dynamic_array<Temporary>& GetTemporaries() const { return m_Temporaries; }

private:
    void AppendWord(int32_t word);
    void AppendFloat(float value);
    void AppendMatrix(const Matrix4x4f& matrix);
    // The two counts, then the block's entries and values.
    void AppendPropertyBlock(const MaterialPropertyBlock* properties);
    void AppendOperand(const RenderTextureOperand& operand);
    void AppendShortPair(int16_t first, int16_t second);
    void AlignStream(size_t alignment);

    dynamic_array<uint8_t> m_Stream;
    dynamic_array<Temporary> m_Temporaries;
    EngineString m_Name;
    std::atomic<int32_t> m_References{1};
};

// A camera's (23) or a light's (4) command buffers per event; the lists hold references.
class CommandBufferEventLists
{
public:
    explicit CommandBufferEventLists(int32_t count);
    ~CommandBufferEventLists();
    CommandBufferEventLists(const CommandBufferEventLists&) = delete;
    CommandBufferEventLists& operator=(const CommandBufferEventLists&) = delete;

    // Appends the buffer to the event's list, taking a reference; nothing for an event out of range.
    void Add(int32_t event, RenderingCommandBuffer& buffer);
    // Releases every buffer and empties every list.
    void ClearAll();
    // Runs the event's buffers in order.
    void Execute(int32_t event);
    // Every buffer of every event gives its temporaries back.
    void ReleaseTemporaries();

    int32_t GetEventCount() const { return static_cast<int32_t>(m_Lists.size()); }
    const dynamic_array<RenderingCommandBuffer*>& GetBuffers(int32_t event) const { return m_Lists[event]; }

private:
    dynamic_array<dynamic_array<RenderingCommandBuffer*>> m_Lists;
};
