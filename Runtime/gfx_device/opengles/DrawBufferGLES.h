#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/gfx_device/GfxBuffer.h"
#include "Runtime/gfx_device/opengles/DataBufferGLES.h"

#include <cstddef>
#include <cstdint>

// The data buffer kind of an index buffer's usage mode: static for mode 0, dynamic otherwise.
struct IndexBufferUsageMapperGLES
{
    static int32_t Usage(int32_t mode)
    {
        return mode == 0 ? kDataBufferStaticIndex : kDataBufferDynamicIndex;
    }
};

// The data buffer kind of a vertex buffer's usage mode: static for mode 0, written by the GPU for mode 3,
// dynamic otherwise.
struct VertexBufferUsageMapperGLES
{
    static int32_t Usage(int32_t mode)
    {
        if (mode == 0)
            return kDataBufferStaticVertex;
        return mode == 3 ? kDataBufferGpuWrittenVertex : kDataBufferDynamicVertex;
    }
};

// An index or vertex buffer of the OpenGL ES device. Its contents live in one data buffer of the pool; a
// write into a data buffer that a recent draw may still read takes a fresh one instead (orphaning). Writes
// map the data buffer where GL maps ranges, else go through a CPU staging copy.
template <typename Base, typename Mapper> class DrawBufferGLES final : public Base
{
public:
    DrawBufferGLES() = default;
    ~DrawBufferGLES() override;

    // Replaces the whole contents.
    void Update(int32_t mode, int32_t value, size_t size, const void* data);
    // A pointer to write `size` bytes at the offset (size 0: the whole stored size); null when GL maps
    // nothing.
    void* BeginWrite(size_t offset, size_t size);
    void EndWrite(size_t written);

    DataBufferGLES* GetDataBuffer() const { return m_Data; }
    int32_t GetDataUsage() const { return m_Usage; }
    // The staging copy's room (0 once freed).
    size_t StagingCapacity() const { return m_Staging.capacity(); }

    // A data buffer of at least the size: the current one unless it is smaller or in flight, else one from
    // the pool (given storage when the GPU writes it).
    void EnsureDataBuffer(size_t size);

private:
    DataBufferGLES* m_Data = nullptr;
    int32_t m_Usage = Mapper::Usage(0);
    dynamic_array<uint8_t> m_Staging = dynamic_array<uint8_t>(kMemDynamicArray);
    bool m_Mapped = false;
    size_t m_StagingOffset = 0;
};

using IndexBufferGLES = DrawBufferGLES<IndexBuffer, IndexBufferUsageMapperGLES>;
using VertexBufferGLES = DrawBufferGLES<VertexBuffer, VertexBufferUsageMapperGLES>;
extern template class DrawBufferGLES<IndexBuffer, IndexBufferUsageMapperGLES>;
extern template class DrawBufferGLES<VertexBuffer, VertexBufferUsageMapperGLES>;
