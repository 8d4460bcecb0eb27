/*
 * Backs index and vertex buffers with pooled data buffers and swaps in another when the current
 * one is too small or a draw may still read it. Update replaces everything in one call. BeginWrite
 * and EndWrite form a pair that shares the mapped flag and the staging offset, so one write must
 * end before the next begins.
 */
#include "Runtime/gfx_device/opengles/DrawBufferGLES.h"

#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/opengles/BufferManagerGLES.h"
#include "Runtime/gfx_device/opengles/EntryPointsGLES.h"

#include <algorithm>

namespace
{
// Write access that discards the old contents and flushes explicitly.
constexpr uint32_t kWriteMapAccess =
    GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT | GL_MAP_FLUSH_EXPLICIT_BIT;
static_assert(kWriteMapAccess == 0x1A);

int32_t Bytes(size_t size)
{
    return static_cast<int32_t>(size);
}
} // namespace

template <typename Base, typename Mapper> DrawBufferGLES<Base, Mapper>::~DrawBufferGLES()
{
    if (m_Data != nullptr)
        m_Data->Release();
}

template <typename Base, typename Mapper> void DrawBufferGLES<Base, Mapper>::EnsureDataBuffer(size_t size)
{
    // Nothing is copied from the released buffer into its replacement.
    if (m_Data != nullptr && (m_Data->GetSize() < Bytes(size) || m_Data->IsInFlight()))
    {
        m_Data->Release();
        m_Data = nullptr;
    }
    if (m_Data == nullptr)
        m_Data = BufferManagerGLES::Get().Acquire(Bytes(size), m_Usage);
    // The GPU fills these without a CPU upload, so their storage must exist.
    if (m_Usage == kDataBufferGpuWrittenVertex)
        m_Data->EnsureSize(Bytes(size));
}

template <typename Base, typename Mapper>
void DrawBufferGLES<Base, Mapper>::Update(int32_t mode, int32_t value, size_t size, const void* data)
{
    this->updateValue = value;
    if (mode != this->usageMode)
    {
        this->usageMode = mode;
        // Each usage has its own pool, so the old buffer goes back before one of the new kind is
        // acquired.
        m_Usage = Mapper::Usage(mode);
        if (m_Data != nullptr)
            m_Data->Release();
        m_Data = nullptr;
    }
    this->size = size;
    EnsureDataBuffer(size);
    m_Data->Upload(0, Bytes(size), data);
}

template <typename Base, typename Mapper>
void* DrawBufferGLES<Base, Mapper>::BeginWrite(size_t offset, size_t size)
{
    if (size == 0)
        size = this->size;
    if (GetGfxCaps().gles.hasMapBufferRange)
    {
        m_Mapped = true;
        // The data buffer holds the whole range written, so the mapping never reaches past its end.
        EnsureDataBuffer(offset + size);
        return m_Data->Map(Bytes(offset), Bytes(size), kWriteMapAccess);
    }
    // Covers both the stored size and the range: with 100 bytes stored, 40 bytes at offset 80 need
    // 120.
    m_Staging.resize(std::max(this->size, offset + size));
    m_StagingOffset = offset;
    return m_Staging.data() + offset;
}

template <typename Base, typename Mapper> void DrawBufferGLES<Base, Mapper>::EndWrite(size_t written)
{
    if (m_Mapped)
    {
        // GL counts the flush offset from the start of the mapping, so it is 0 even for a write
        // begun at offset 256.
        m_Data->FlushMapped(0, Bytes(written));
        m_Data->Unmap();
        m_Mapped = false;
        return;
    }
    EnsureDataBuffer(m_StagingOffset + written);
    m_Data->Upload(Bytes(m_StagingOffset), Bytes(written), m_Staging.data() + m_StagingOffset);
    // Mode 0 gives the staging memory back after each write; other modes keep it for the next one.
    if (this->usageMode == 0)
    {
        m_Staging.clear();
        m_Staging.shrink_to_fit();
    }
}

template class DrawBufferGLES<IndexBuffer, IndexBufferUsageMapperGLES>;
template class DrawBufferGLES<VertexBuffer, VertexBufferUsageMapperGLES>;
