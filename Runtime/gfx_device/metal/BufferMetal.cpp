/*
 * Keeps one or three Metal copies of a buffer and decides when their memory is reused or replaced.
 * Update fills the copies the mode asks for and settles which one is current; BeginWrite then
 * moves on to the next copy once a frame. Both work through currentSlot, so a draw binds the copy
 * last written.
 */
#include "Runtime/gfx_device/metal/BufferMetal.h"

#include "Platform/Metal/Metal.h"

#include <cstring>

template <typename Base> BufferMetalImpl<Base>::~BufferMetalImpl()
{
    for (MTLBuffer*& buffer : metalBuffers)
        if (buffer != nullptr)
            buffer->Release();
}

template <typename Base>
void BufferMetalImpl<Base>::Update(MTLDevice& device, int32_t mode, int32_t value, size_t bytes,
                                   const void* data)
{
    const bool sameMode = mode == this->usageMode;
    dynamic = mode != 0;
    const int copies = dynamic ? kCopies : 1;
    for (int slot = 0; slot < copies; ++slot)
    {
        MTLBuffer*& buffer = metalBuffers[slot];
        // Reuse needs mode 1 or 2; a buffer of another mode gets new memory even when its size is
        // unchanged.
        if (buffer != nullptr && buffer->Length() == bytes && sameMode && (mode == 1 || mode == 2))
        {
            if (data != nullptr)
                std::memcpy(buffer->Contents(), data, bytes);
            continue;
        }
        if (buffer != nullptr)
            buffer->Release();
        buffer = data != nullptr ? device.NewBufferWithBytes(data, bytes, 0)
                                 : device.NewBufferWithLength(bytes, 0);
    }
    for (int slot = copies; slot < kCopies; ++slot)
        if (metalBuffers[slot] != nullptr)
        {
            metalBuffers[slot]->Release();
            metalBuffers[slot] = nullptr;
        }
    if (!dynamic || currentSlot >= copies)
        currentSlot = 0;
    this->usageMode = mode;
    this->updateValue = value;
    this->size = metalBuffers[currentSlot] != nullptr ? metalBuffers[currentSlot]->Length() : 0;
}

template <typename Base>
void* BufferMetalImpl<Base>::BeginWrite(MTLDevice& device, uint32_t frame, uint32_t lastCompletedFrame,
                                        size_t offset)
{
    // lastWriteFrame starts at -1, so frame 0 also counts as new. From slot 0, writes in frames 10
    // to 13 take slots 1, 2, 0 and 1; frame 13 reuses slot 1 if frame 10 has completed, and
    // otherwise swaps in memory without the old contents.
    if (dynamic && lastWriteFrame != static_cast<int64_t>(frame))
    {
        lastWriteFrame = frame;
        currentSlot = (currentSlot + 1) % kCopies;
        MTLBuffer*& buffer = metalBuffers[currentSlot];
        // The copy was last written in a frame the GPU may still be reading.
        if (buffer != nullptr && slotWriteFrames[currentSlot] > lastCompletedFrame)
        {
            const size_t bytes = buffer->Length();
            buffer->Release();
            buffer = device.NewBufferWithLength(bytes, 0);
        }
        slotWriteFrames[currentSlot] = frame;
    }
    MTLBuffer* buffer = metalBuffers[currentSlot];
    if (buffer == nullptr || offset > buffer->Length())
        return nullptr;
    return static_cast<uint8_t*>(buffer->Contents()) + offset;
}

// The member definitions live in this source file, so other sources can link just these two
// instantiations.
template class BufferMetalImpl<IndexBuffer>;
template class BufferMetalImpl<VertexBuffer>;
