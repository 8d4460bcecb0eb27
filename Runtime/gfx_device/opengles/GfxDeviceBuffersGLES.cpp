// The OpenGL ES device's index and vertex buffers.
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/opengles/DrawBufferGLES.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"
#include "Runtime/gfx_device/opengles/TransformFeedbackSkinningGLES.h"

// Creates, fills and deletes index and vertex buffers by handing each call to the GLES class
// behind the base pointer. The downcasts are unchecked, so a buffer passed in must come from the
// matching Create call. Creation registers the buffer with the device, and deletion unregisters it
// before freeing it. Contents go in through Update, or through a Begin write that yields the
// memory to fill and an End call that is told how much was written.
IndexBuffer* GfxDeviceGLES::CreateIndexBuffer()
{
    IndexBufferGLES* buffer = OXLEN_NEW(IndexBufferGLES, kMemGfxDevice);
    RegisterIndexBuffer(buffer);
    return buffer;
}

void GfxDeviceGLES::UpdateIndexBuffer(IndexBuffer* buffer, int32_t mode, int32_t value, size_t size,
                                      const void* data)
{
    static_cast<IndexBufferGLES*>(buffer)->Update(mode, value, size, data);
}

void* GfxDeviceGLES::BeginIndexBufferWrite(IndexBuffer* buffer, size_t offset, size_t size)
{
    return static_cast<IndexBufferGLES*>(buffer)->BeginWrite(offset, size);
}

void GfxDeviceGLES::EndIndexBufferWrite(IndexBuffer* buffer, size_t written)
{
    static_cast<IndexBufferGLES*>(buffer)->EndWrite(written);
}

void GfxDeviceGLES::DeleteIndexBuffer(IndexBuffer* buffer)
{
    if (buffer == nullptr)
        return;
    // Unregistering comes first, while the pointer is still valid, so the device's register does
    // not keep a freed buffer.
    UnregisterIndexBuffer(buffer);
    OXLEN_DELETE(static_cast<IndexBufferGLES*>(buffer), kMemGfxDevice);
}

VertexBuffer* GfxDeviceGLES::CreateVertexBuffer()
{
    VertexBufferGLES* buffer = OXLEN_NEW(VertexBufferGLES, kMemGfxDevice);
    RegisterVertexBuffer(buffer);
    return buffer;
}

void GfxDeviceGLES::UpdateVertexBuffer(VertexBuffer* buffer, int32_t mode, int32_t value, size_t size,
                                       const void* data)
{
    static_cast<VertexBufferGLES*>(buffer)->Update(mode, value, size, data);
}

void* GfxDeviceGLES::BeginVertexBufferWrite(VertexBuffer* buffer, size_t offset, size_t size)
{
    return static_cast<VertexBufferGLES*>(buffer)->BeginWrite(offset, size);
}

void GfxDeviceGLES::EndVertexBufferWrite(VertexBuffer* buffer, size_t written)
{
    static_cast<VertexBufferGLES*>(buffer)->EndWrite(written);
}

void GfxDeviceGLES::DeleteVertexBuffer(VertexBuffer* buffer)
{
    if (buffer == nullptr)
        return;
    UnregisterVertexBuffer(buffer);
    // Skinning jobs can refer to a vertex buffer, so they are dropped before the memory goes;
    // index buffers need no such step.
    TransformFeedbackSkinning::ForgetJobsOf(buffer);
    OXLEN_DELETE(static_cast<VertexBufferGLES*>(buffer), kMemGfxDevice);
}
