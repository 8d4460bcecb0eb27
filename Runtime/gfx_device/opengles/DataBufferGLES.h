#pragma once
#include <cstdint>

class BufferManagerGLES;

// A buffer a draw read is in flight for this many frames, counting the frame of the draw.
constexpr uint32_t kFramesInFlightGLES = 4;

// Usage kinds of a GL buffer object; each has its own pool and GL usage hint.
enum DataBufferUsageGLES : int32_t
{
    kDataBufferStaticVertex = 0,
    kDataBufferDynamicVertex = 1,
    kDataBufferGpuWrittenVertex = 2,
    kDataBufferStaticIndex = 3,
    kDataBufferDynamicIndex = 4,
    kDataBufferUnused = 5,
    kDataBufferUniform = 6,
    kDataBufferCompute = 7,
    kDataBufferComputeCounter = 8,
    kDataBufferUsageCount = 9,
};

// The glBufferData usage hint of a kind; GL_DYNAMIC_DRAW for a kind that does not exist.
uint32_t DataBufferUsageHintGLES(int32_t usage);

// One GL buffer object, taken from the pool (BufferManagerGLES::Acquire) and given back with Release. Its
// frame stamps are copies of the pool's frame counter: when its storage was last specified, when the CPU last
// wrote it and when a draw last read it. It is in flight while a draw of this frame or the three before read
// it; the CPU then never writes it. A new buffer counts as never read.
class DataBufferGLES
{
public:
    DataBufferGLES(BufferManagerGLES& owner, int32_t size, int32_t usage);
    ~DataBufferGLES();
    DataBufferGLES(const DataBufferGLES&) = delete;
    DataBufferGLES& operator=(const DataBufferGLES&) = delete;

    // Specifies the storage anew (a GL name is made when there is none).
    void RecreateStorage(int32_t size, const void* data);
    // New storage when there is none yet or the size is larger.
    void EnsureSize(int32_t size);
    // Writes the range; storage is made first when there is none (with the data, when it is the whole).
    void Upload(int32_t offset, int32_t size, const void* data);
    void* Map(int32_t offset, int32_t size, uint32_t access);
    void FlushMapped(int32_t offset, int32_t size);
    void Unmap();
    void CopyFrom(DataBufferGLES& source, int32_t sourceOffset, int32_t destinationOffset, int32_t size);
    void MarkUpdated();
    void MarkRendered();
    bool IsInFlight() const;
    // Gives the buffer back to its pool.
    void Release();

    uint32_t GetName() const { return m_Name; }
    int32_t GetSize() const { return m_Size; }
    int32_t GetUsage() const { return m_Usage; }
    uint32_t GetUsageHint() const { return m_UsageHint; }
    bool HasStorage() const { return m_StorageAllocated; }
    uint32_t GetStorageFrame() const { return m_StorageFrame; }
    uint32_t GetUpdateFrame() const { return m_UpdateFrame; }
    uint32_t GetRenderFrame() const { return m_RenderFrame; }

private:
    // The engine buffer target the buffer is bound at for its creation and uploads.
    int32_t BindingTarget() const;

    BufferManagerGLES& m_Owner;
    uint32_t m_Name = 0;
    int32_t m_Size = 0;
    int32_t m_Usage = 0;
    uint32_t m_UsageHint = 0;
    bool m_StorageAllocated = false;
    bool m_ReadOnlyMapping = false;
    uint32_t m_StorageFrame = 0;
    uint32_t m_UpdateFrame = 0;
    uint32_t m_RenderFrame = 0;
};
