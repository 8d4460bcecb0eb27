/*
 * Creates, fills, names and deletes the Metal device's index and vertex buffers, leaving the
 * handling of their copies to BufferMetalImpl. A buffer is registered with the device when made
 * and unregistered before it is deleted. The casts assume buffers that came from this device's
 * create methods. Uploads are counted in frameStats, by the update methods when they have data and
 * by the begin-write methods on each call.
 */
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GenericDynamicVBO.h"
#include "Runtime/gfx_device/metal/BufferMetal.h"
#include "Runtime/gfx_device/metal/GfxDeviceMetal.h"

namespace
{
// The dynamic vertex buffer packs each frame's chunks into buffers of at least these sizes.
constexpr uint32_t kDynamicVertexChunkBytes = 4194304;
constexpr uint32_t kDynamicIndexChunkBytes = 65536;
// Any mode but 0 gives a buffer three copies, and mode 2 is one of those whose copies are refilled
// in place when size and mode stay the same.
constexpr int32_t kDynamicPackedMode = 2;
} // namespace

IndexBuffer* GfxDeviceMetal::CreateIndexBuffer()
{
    IndexBufferMetal* buffer = OXLEN_NEW(IndexBufferMetal, kMemGfxDevice);
    RegisterIndexBuffer(buffer);
    return buffer;
}

void GfxDeviceMetal::UpdateIndexBuffer(IndexBuffer* buffer, int32_t mode, int32_t value, size_t bytes,
                                       const void* data)
{
    static_cast<IndexBufferMetal*>(buffer)->Update(*m_Device, mode, value, bytes, data);
    // Null data only reserves memory, so it does not count as an upload.
    if (data != nullptr)
    {
        ++frameStats.indexBufferUploads;
        frameStats.indexBufferUploadBytes += static_cast<int32_t>(bytes);
    }
}

// The length argument is ignored: the statistics take the buffer's whole size, so a write near the
// end of a 64 KB buffer still counts 65,536 bytes. FrameCounter and LastCompletedFrame let
// BeginWrite tell whether the GPU may still be reading a copy.
void* GfxDeviceMetal::BeginIndexBufferWrite(IndexBuffer* buffer, size_t offset, size_t)
{
    ++frameStats.indexBufferUploads;
    frameStats.indexBufferUploadBytes += static_cast<int32_t>(buffer->size);
    return static_cast<IndexBufferMetal*>(buffer)->BeginWrite(*m_Device, FrameCounter(), LastCompletedFrame(),
                                                              offset);
}

void GfxDeviceMetal::DeleteIndexBuffer(IndexBuffer* buffer)
{
    if (buffer == nullptr)
        return;
    UnregisterIndexBuffer(buffer);
    OXLEN_DELETE(static_cast<IndexBufferMetal*>(buffer), kMemGfxDevice);
}

VertexBuffer* GfxDeviceMetal::CreateVertexBuffer()
{
    VertexBufferMetal* buffer = OXLEN_NEW(VertexBufferMetal, kMemGfxDevice);
    RegisterVertexBuffer(buffer);
    return buffer;
}

void GfxDeviceMetal::UpdateVertexBuffer(VertexBuffer* buffer, int32_t mode, int32_t value, size_t bytes,
                                        const void* data)
{
    static_cast<VertexBufferMetal*>(buffer)->Update(*m_Device, mode, value, bytes, data);
    if (data != nullptr)
    {
        ++frameStats.vertexBufferUploads;
        frameStats.vertexBufferUploadBytes += static_cast<int32_t>(bytes);
    }
}

void* GfxDeviceMetal::BeginVertexBufferWrite(VertexBuffer* buffer, size_t offset, size_t)
{
    ++frameStats.vertexBufferUploads;
    frameStats.vertexBufferUploadBytes += static_cast<int32_t>(buffer->size);
    return static_cast<VertexBufferMetal*>(buffer)->BeginWrite(*m_Device, FrameCounter(),
                                                               LastCompletedFrame(), offset);
}

void GfxDeviceMetal::DeleteVertexBuffer(VertexBuffer* buffer)
{
    if (buffer == nullptr)
        return;
    UnregisterVertexBuffer(buffer);
    OXLEN_DELETE(static_cast<VertexBufferMetal*>(buffer), kMemGfxDevice);
}

VertexDeclaration* GfxDeviceMetal::CreateVertexDeclaration(const ChannelLayout& layout)
{
    return m_VertexDeclarations.GetVertexDeclaration(layout);
}

DynamicVBO* GfxDeviceMetal::CreateDynamicVBO()
{
    return OXLEN_NEW(GenericDynamicVBO, kMemGfxDevice, *this, kDynamicPackedMode, kDynamicVertexChunkBytes,
                     kDynamicIndexChunkBytes);
}

void GfxDeviceMetal::SetIndexBufferName(IndexBuffer* buffer, const char* name)
{
    if (buffer == nullptr || name == nullptr)
        return;
    // The label goes on the current copy alone; the other copies of a dynamic buffer stay as they
    // are, and a buffer not yet filled has no copy to name.
    if (MTLBuffer* metal = static_cast<IndexBufferMetal*>(buffer)->Current())
        metal->SetLabel(name);
}

void GfxDeviceMetal::SetVertexBufferName(VertexBuffer* buffer, const char* name)
{
    if (buffer == nullptr || name == nullptr)
        return;
    if (MTLBuffer* metal = static_cast<VertexBufferMetal*>(buffer)->Current())
        metal->SetLabel(name);
}
