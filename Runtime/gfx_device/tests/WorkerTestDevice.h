/*
 * Logs device calls as one-line texts in calls, so that a test can compare the order and the
 * arguments of what reached the real device. Buffers and declarations are real allocations kept in
 * two lists until the destructor. Vertex data goes through the one array contents: an update
 * replaces it, and a later write gets a pointer into it. Binding the context also notes the name
 * and the id of the thread it ran on.
 */
#pragma once
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"

#include <pthread.h>

#include <cstring>
#include <string>
#include <vector>

// The recording device with the buffer, declaration, present and context slots recorded too, and the
// thread every call runs on noted.
class WorkerTestDevice : public RecordingGfxDevice
{
public:
    // Frees what the create calls made. The delete calls only log, so an address is not reused for
    // a new buffer while the device lives and the logged buffers stay distinguishable.
    ~WorkerTestDevice() override
    {
        for (GfxBuffer* buffer : m_Buffers)
            OXLEN_DELETE(buffer, kMemGfxDevice);
        for (VertexDeclaration* declaration : m_Declarations)
            OXLEN_DELETE(declaration, kMemGfxDevice);
    }

    IndexBuffer* CreateIndexBuffer() override
    {
        calls.push_back("CreateIndexBuffer");
        return Keep(OXLEN_NEW(IndexBuffer, kMemGfxDevice));
    }
    VertexBuffer* CreateVertexBuffer() override
    {
        calls.push_back("CreateVertexBuffer");
        return Keep(OXLEN_NEW(VertexBuffer, kMemGfxDevice));
    }
    // Replaces contents as a whole, whichever buffer is named, so it holds the data of the latest
    // update only. The data must be readable for size bytes.
    void UpdateVertexBuffer(VertexBuffer* buffer, int32_t usage, int32_t, size_t size,
                            const void* data) override
    {
        calls.push_back("UpdateVertexBuffer " + Text(buffer) + " " + std::to_string(usage) + " " +
                        std::to_string(size));
        buffer->size = size;
        contents.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    }
    // The pointer leads into contents, so offset + size must lie within the latest update, and the
    // next update may invalidate it.
    void* BeginVertexBufferWrite(VertexBuffer* buffer, size_t offset, size_t size) override
    {
        calls.push_back("BeginVertexBufferWrite " + Text(buffer) + " " + std::to_string(offset) + " " +
                        std::to_string(size));
        return contents.data() + offset;
    }
    // Copies nothing: the caller has already written into contents through the pointer from
    // BeginVertexBufferWrite.
    void EndVertexBufferWrite(VertexBuffer* buffer, size_t size) override
    {
        calls.push_back("EndVertexBufferWrite " + Text(buffer) + " " + std::to_string(size));
    }
    void DeleteIndexBuffer(IndexBuffer* buffer) override
    {
        calls.push_back("DeleteIndexBuffer " + Text(buffer));
    }
    void DeleteVertexBuffer(VertexBuffer* buffer) override
    {
        calls.push_back("DeleteVertexBuffer " + Text(buffer));
    }
    // Logs the first channel's dimension as a short mark of the layout.
    VertexDeclaration* CreateVertexDeclaration(const ChannelLayout& layout) override
    {
        calls.push_back("CreateVertexDeclaration " + std::to_string(layout[0].dimension));
        m_Declarations.push_back(OXLEN_NEW(VertexDeclaration, kMemGfxDevice));
        return m_Declarations.back();
    }
    // Logs the index buffer, each stream as buffer/stride, each range's index count, the
    // declaration and the channel mask. One stream of stride 16 and one range of 6 indices give a
    // buffer followed by "/16 6".
    void DrawBuffers(IndexBuffer* indices, const VertexStream* streams, int32_t streamCount,
                     const DrawRange* ranges, int32_t rangeCount, VertexDeclaration* declaration,
                     const VertexInputMap& inputs) override
    {
        std::string line = "DrawBuffers " + Text(indices);
        for (int32_t index = 0; index < streamCount; ++index)
            line += " " + Text(streams[index].buffer) + "/" + std::to_string(streams[index].stride);
        for (int32_t index = 0; index < rangeCount; ++index)
            line += " " + std::to_string(ranges[index].indexCount);
        calls.push_back(line + " " + Text(declaration) + " " + std::to_string(inputs.channelMask));
    }
    void PresentToScreen() override { calls.push_back("PresentToScreen"); }
    // Each stage's program and the first prepared value word (or "-").
    void SetShadersThreadable(GpuProgram* const* programs, ProgramParameterLayout* const*,
                              const uint8_t* const* values) override
    {
        std::string line = "SetShadersThreadable";
        for (int32_t stage = 0; stage < kShaderStageCount; ++stage)
        {
            // Stays 0 without values, though the log then shows "-", so a missing buffer differs
            // from a first word of 0. A buffer that is given must hold at least four bytes.
            uint32_t first = 0;
            if (values[stage] != nullptr)
                std::memcpy(&first, values[stage], sizeof(first));
            line +=
                " " + Text(programs[stage]) + ":" + (values[stage] != nullptr ? std::to_string(first) : "-");
        }
        calls.push_back(line);
    }
    // Also passes the flag to the base class, so its own handling of the call still happens.
    void SetInvertProjectionMatrix(bool invert) override
    {
        calls.push_back(std::string("SetInvertProjectionMatrix ") + (invert ? "1" : "0"));
        RecordingGfxDevice::SetInvertProjectionMatrix(invert);
    }
    void SetTextureName(int32_t textureID, const char* name) override
    {
        calls.push_back("SetTextureName " + std::to_string(textureID) + " " + name);
    }
    void SetVertexBufferName(VertexBuffer* buffer, const char* name) override
    {
        calls.push_back("SetVertexBufferName " + Text(buffer) + " " + name);
    }
    // The result is a fixed non-null mark to compare against; there is no object behind it, so it
    // must not be dereferenced.
    ComputeProgram* CreateComputeProgram(const char* code) override
    {
        calls.push_back("CreateComputeProgram " + std::to_string(std::strlen(code)));
        return reinterpret_cast<ComputeProgram*>(0x80);
    }
    // The result encodes the first and last arguments, so a test can tell they arrived: 3 and 4
    // give 30 and 40. Nothing is logged.
    TextureExResult CreateTextureEx(int32_t first, int32_t, int32_t, int32_t, int32_t, int32_t last) override
    {
        return {first * 10, last * 10};
    }
    void BindContextToThread() override
    {
        calls.push_back("BindContextToThread");
        // Linux thread names take at most 16 bytes with the terminator.
        char name[16] = {};
        pthread_getname_np(pthread_self(), name, sizeof(name));
        boundThreadName = name;
        boundThread = pthread_self();
    }
    void UnbindContextFromThread() override { calls.push_back("UnbindContextFromThread"); }
    void NotifyWorkerThread(bool onWorker) override
    {
        calls.push_back(std::string("NotifyWorkerThread ") + (onWorker ? "1" : "0"));
    }

    std::vector<uint8_t> contents;
    std::string boundThreadName;
    pthread_t boundThread{};

private:
    // Records the buffer by its base class for the destructor and returns it with its own type.
    template <typename Buffer> Buffer* Keep(Buffer* buffer)
    {
        m_Buffers.push_back(buffer);
        return buffer;
    }
    std::vector<GfxBuffer*> m_Buffers;
    std::vector<VertexDeclaration*> m_Declarations;
};
