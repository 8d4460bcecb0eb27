/*
 * Wraps one GL buffer object whose storage is made on demand: the constructor only records size
 * and usage, and the first upload, mapping, copy or size request creates the GL name. GL work goes
 * through the active call layer, so one must be set by then, and also when a buffer with a name is
 * destroyed. Stamps copied from the owner's frame counter tell whether a draw may still be reading
 * the contents.
 */
#include "Runtime/gfx_device/opengles/DataBufferGLES.h"

#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/opengles/BufferManagerGLES.h"
#include "Runtime/gfx_device/opengles/CallLayerGLES.h"

namespace
{
CallLayerGLES& CallLayer()
{
    return *GetActiveCallLayerGLES();
}
} // namespace

uint32_t DataBufferUsageHintGLES(int32_t usage)
{
    static constexpr uint32_t kHints[kDataBufferUsageCount] = {
        GL_STATIC_DRAW, GL_DYNAMIC_DRAW, GL_STATIC_COPY,  GL_STATIC_DRAW, GL_DYNAMIC_DRAW,
        GL_STATIC_DRAW, GL_DYNAMIC_DRAW, GL_DYNAMIC_DRAW, GL_DYNAMIC_DRAW};
    return usage >= 0 && usage < kDataBufferUsageCount ? kHints[usage] : GL_DYNAMIC_DRAW;
}

// The render stamp starts four frames back so that a new buffer is not in flight: at counter 10 it
// holds 6, and 10 - 6 < 4 is false.
DataBufferGLES::DataBufferGLES(BufferManagerGLES& owner, int32_t size, int32_t usage)
    : m_Owner(owner), m_Size(size), m_Usage(usage), m_UsageHint(DataBufferUsageHintGLES(usage)),
      m_StorageFrame(owner.FrameCounter()), m_UpdateFrame(owner.FrameCounter()),
      m_RenderFrame(owner.FrameCounter() - kFramesInFlightGLES)
{
}

DataBufferGLES::~DataBufferGLES()
{
    if (m_Name != 0)
        CallLayer().DeleteBuffer(m_Name);
}

int32_t DataBufferGLES::BindingTarget() const
{
    const GfxCapsGLES& gles = GetGfxCaps().gles;
    if (!gles.maliWorkarounds)
        return gles.bufferCopyMode;
    // Under the Mali workarounds, index and vertex data keep to their own targets. The remaining
    // kinds, GPU-written vertices among them, use copy-write where it exists.
    if (m_Usage == kDataBufferStaticIndex || m_Usage == kDataBufferDynamicIndex)
        return kBufferElementArray;
    if (m_Usage == kDataBufferStaticVertex || m_Usage == kDataBufferDynamicVertex)
        return kBufferArray;
    return gles.hasCopyBuffer ? kBufferCopyWrite : kBufferArray;
}

void DataBufferGLES::RecreateStorage(int32_t size, const void* data)
{
    // An existing GL name is kept and only its storage is replaced.
    if (m_Name != 0)
        CallLayer().BufferData(m_Name, BindingTarget(), static_cast<size_t>(size), data, m_UsageHint);
    else
        m_Name = CallLayer().CreateBuffer(BindingTarget(), static_cast<size_t>(size), data, m_UsageHint);
    m_Size = size;
    m_StorageFrame = m_Owner.FrameCounter();
    m_StorageAllocated = true;
}

void DataBufferGLES::EnsureSize(int32_t size)
{
    // The flag is tested because m_Size is set before any storage exists. Without storage, the
    // requested size replaces the constructor's, even when it is smaller.
    if (!m_StorageAllocated || size > m_Size)
        RecreateStorage(size, nullptr);
}

void DataBufferGLES::Upload(int32_t offset, int32_t size, const void* data)
{
    if (!m_StorageAllocated)
    {
        // A first write that covers everything creates and fills the storage in one call. A
        // partial one, say 64 bytes of 256, needs all 256 allocated first.
        if (offset == 0 && size == m_Size)
        {
            RecreateStorage(size, data);
            MarkUpdated();
            return;
        }
        RecreateStorage(m_Size, nullptr);
    }
    if (data != nullptr)
        CallLayer().BufferSubData(m_Name, BindingTarget(), static_cast<size_t>(offset),
                                  static_cast<size_t>(size), data);
    MarkUpdated();
}

void* DataBufferGLES::Map(int32_t offset, int32_t size, uint32_t access)
{
    if (!m_StorageAllocated)
        RecreateStorage(m_Size, nullptr);
    // Remembered until Unmap, so that a mapping only read from does not count as a CPU write.
    m_ReadOnlyMapping = (access & GL_MAP_READ_BIT) != 0 && (access & GL_MAP_WRITE_BIT) == 0;
    return CallLayer().MapBufferRange(m_Name, BindingTarget(), static_cast<size_t>(offset),
                                      static_cast<size_t>(size), access);
}

void DataBufferGLES::FlushMapped(int32_t offset, int32_t size)
{
    if (GetGfxCaps().gles.hasMapBufferRange)
        CallLayer().FlushMappedBufferRange(m_Name, BindingTarget(), static_cast<size_t>(offset),
                                           static_cast<size_t>(size));
}

void DataBufferGLES::Unmap()
{
    CallLayer().UnmapBuffer(m_Name, BindingTarget());
    if (!m_ReadOnlyMapping)
        MarkUpdated();
}

void DataBufferGLES::CopyFrom(DataBufferGLES& source, int32_t sourceOffset, int32_t destinationOffset,
                              int32_t size)
{
    if (!m_StorageAllocated)
        RecreateStorage(m_Size, nullptr);
    // The source's name is used as it stands, so the source must already have storage.
    CallLayer().CopyBufferSubData(source.m_Name, m_Name, static_cast<size_t>(sourceOffset),
                                  static_cast<size_t>(destinationOffset), static_cast<size_t>(size));
    MarkUpdated();
}

void DataBufferGLES::MarkUpdated()
{
    m_UpdateFrame = m_Owner.FrameCounter();
}

void DataBufferGLES::MarkRendered()
{
    m_RenderFrame = m_Owner.FrameCounter();
}

bool DataBufferGLES::IsInFlight() const
{
    // After a draw in frame 10, frames 10 to 13 give differences 0 to 3 and are in flight; frame
    // 14 gives 4 and is not.
    return m_Owner.FrameCounter() - m_RenderFrame < kFramesInFlightGLES;
}

void DataBufferGLES::Release()
{
    m_Owner.Release(this);
}
