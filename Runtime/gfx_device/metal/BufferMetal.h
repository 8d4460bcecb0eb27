#pragma once
#include "Runtime/gfx_device/GfxBuffer.h"

#include <cstddef>
#include <cstdint>

class MTLBuffer;
class MTLDevice;

// An index or vertex buffer of the Metal device. A static buffer (usage mode 0) has one Metal copy; a dynamic
// one has three, and its first mapped write of a frame moves to the next copy, so that the CPU writes one the
// GPU has finished reading.
template <typename Base> class BufferMetalImpl final : public Base
{
public:
    static constexpr int kCopies = 3;

    BufferMetalImpl() = default;
    ~BufferMetalImpl() override;

    // Fills the buffer (usage mode, the caller's value, size, data or null): a dynamic copy of unchanged size
    // and mode takes the data in place, every other copy is new memory; copies past the mode's count go.
    void Update(MTLDevice& device, int32_t mode, int32_t value, size_t bytes, const void* data);
    // The memory of the copy written this frame at the byte offset (null without one). A copy whose last
    // frame has not completed on the GPU is replaced by new memory rather than written under the GPU.
    void* BeginWrite(MTLDevice& device, uint32_t frame, uint32_t lastCompletedFrame, size_t offset);
    // The Metal copy draws bind and names label.
    MTLBuffer* Current() const { return metalBuffers[currentSlot]; }

    MTLBuffer* metalBuffers[kCopies] = {};
    bool dynamic = false;
    int32_t currentSlot = 0;
    int64_t lastWriteFrame = -1;
    // The frame each copy was last written in (0 until written).
    uint32_t slotWriteFrames[kCopies] = {};
};

using IndexBufferMetal = BufferMetalImpl<IndexBuffer>;
using VertexBufferMetal = BufferMetalImpl<VertexBuffer>;
