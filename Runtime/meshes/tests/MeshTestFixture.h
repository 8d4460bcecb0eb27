/*
 * Gives mesh tests a graphics device that keeps uploaded bytes in memory, and a fixture that
 * brings it up with the object model and the meshes library. The mesh code creates, fills and
 * deletes buffers through the device's overrides; a test then reads the bytes back by buffer
 * pointer. The device must be current before the meshes library starts and stay so until that
 * library has stopped, which fixes the order in SetUp and TearDown.
 */
#pragma once
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/startup/MeshesStartup.h"
#include "Runtime/testsupport/ObjectModelStartFixture.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"

#include <map>
#include <memory>
#include <vector>

// A device whose index and vertex buffers keep the bytes of their last update, so that a test reads what a
// mesh uploaded. Deleted buffers are forgotten.
class BufferKeepingDevice : public RecordingGfxDevice
{
public:
    IndexBuffer* CreateIndexBuffer() override
    {
        // The device owns the buffer and lends a plain pointer. Deleting forgets its bytes but
        // keeps the object, so an address is not reused for a new buffer while the device lives
        // and cannot mix up the maps.
        indexBuffers.push_back(std::make_unique<IndexBuffer>());
        return indexBuffers.back().get();
    }
    VertexBuffer* CreateVertexBuffer() override
    {
        vertexBuffers.push_back(std::make_unique<VertexBuffer>());
        return vertexBuffers.back().get();
    }
    void UpdateIndexBuffer(IndexBuffer* buffer, int32_t usage, int32_t value, size_t size,
                           const void* data) override
    {
        Keep(buffer, usage, value, size, data);
    }
    void UpdateVertexBuffer(VertexBuffer* buffer, int32_t usage, int32_t value, size_t size,
                            const void* data) override
    {
        Keep(buffer, usage, value, size, data);
    }
    void DeleteIndexBuffer(IndexBuffer* buffer) override { Forget(buffer); }
    void DeleteVertexBuffer(VertexBuffer* buffer) override { Forget(buffer); }
    void SetIndexBufferName(IndexBuffer* buffer, const char* name) override { names[buffer] = name; }
    void SetVertexBufferName(VertexBuffer* buffer, const char* name) override { names[buffer] = name; }

    // The 16-bit indices of the buffer.
    std::vector<uint16_t> Indices(const GfxBuffer* buffer) const
    {
        // Throws std::out_of_range for a buffer that was not updated yet or was deleted.
        const std::vector<uint8_t>& bytes = contents.at(buffer);
        // A trailing odd byte is dropped: 7 bytes give 3 indices.
        std::vector<uint16_t> indices(bytes.size() / 2);
        std::memcpy(indices.data(), bytes.data(), indices.size() * 2);
        return indices;
    }
    // T must be trivially copyable, as the elements are filled with memcpy; bytes beyond the last
    // whole element are dropped.
    template <typename T> std::vector<T> Elements(const GfxBuffer* buffer) const
    {
        const std::vector<uint8_t>& bytes = contents.at(buffer);
        std::vector<T> elements(bytes.size() / sizeof(T));
        std::memcpy(elements.data(), bytes.data(), elements.size() * sizeof(T));
        return elements;
    }
    // Counts buffers with contents: one that was created but not yet updated is not included.
    size_t LiveBuffers() const { return contents.size(); }

    std::map<const GfxBuffer*, std::vector<uint8_t>> contents;
    std::map<const GfxBuffer*, std::string> names;

private:
    void Keep(GfxBuffer* buffer, int32_t usage, int32_t value, size_t size, const void* data)
    {
        buffer->usageMode = usage;
        buffer->updateValue = value;
        buffer->size = size;
        const auto* bytes = static_cast<const uint8_t*>(data);
        // An update without data, which sets a size alone, is kept as that many zero bytes. The
        // bytes are copied, so the caller's memory may go afterwards.
        contents[buffer] =
            bytes != nullptr ? std::vector<uint8_t>(bytes, bytes + size) : std::vector<uint8_t>(size);
    }
    void Forget(GfxBuffer* buffer)
    {
        // Erasing an absent key does nothing, so a buffer without contents or name can be deleted
        // too.
        contents.erase(buffer);
        names.erase(buffer);
    }

    std::vector<std::unique_ptr<IndexBuffer>> indexBuffers;
    std::vector<std::unique_ptr<VertexBuffer>> vertexBuffers;
};

// The object model with the mesh class, a buffer-keeping device current and the meshes library started.
template <typename Device> class MeshTestOn : public ObjectModelStartTest
{
protected:
    void SetUp() override
    {
        // Capabilities are global; resetting them here and in TearDown keeps one test's changes
        // from the next.
        ResetGfxCaps();
        device = OXLEN_NEW(Device, kMemGfxDevice);
        SetGfxDevice(device);
        StartMeshes();
        ObjectModelStartTest::SetUp();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: objects go first, while the library and the device they may
        // still use exist.
        ObjectModelStartTest::TearDown();
        StopMeshes();
        // Cleared before the deletion, so that the global does not point at a dead device.
        SetGfxDevice(nullptr);
        OXLEN_DELETE(device, kMemGfxDevice);
        ResetGfxCaps();
    }
    // Fixtures that need more classes override this and register the mesh class themselves.
    void RegisterClasses() override { RegisterMeshClass(); }

    // A new mesh with the positions (x, 0, 0) for x = 0 .. count - 1.
    Mesh* MakeMesh(uint32_t vertexCount)
    {
        Mesh* mesh = Produce<Mesh>();
        std::vector<Vector3f> positions;
        for (uint32_t index = 0; index < vertexCount; ++index)
            positions.emplace_back(static_cast<float>(index), 0.0f, 0.0f);
        mesh->SetVertices(positions.data(), vertexCount);
        return mesh;
    }
    static std::vector<uint32_t> Triangles(const Mesh& mesh)
    {
        dynamic_array<uint32_t> triangles;
        mesh.GetTriangles(triangles);
        return std::vector<uint32_t>(triangles.begin(), triangles.end());
    }

    // Created in SetUp and deleted in TearDown; valid in between.
    Device* device = nullptr;
};

using MeshTest = MeshTestOn<BufferKeepingDevice>;
