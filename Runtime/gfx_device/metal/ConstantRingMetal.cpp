/*
 * Takes the constant buffers in turn, making each on its first visit; as m_Index starts at the
 * last one, the first Advance takes buffer 0. Advance copies no values over, so a caller that
 * needs the old block must write it again.
 */
#include "Runtime/gfx_device/metal/ConstantRingMetal.h"

#include "Platform/Metal/Metal.h"

#include <string>

ConstantRingMetal::~ConstantRingMetal()
{
    for (MTLBuffer* buffer : m_Buffers)
        if (buffer != nullptr)
            buffer->Release();
}

void ConstantRingMetal::Advance(MTLDevice& device, uint32_t frame, uint32_t lastCompletedFrame)
{
    m_Index = (m_Index + 1) % kBufferCount;
    MTLBuffer*& buffer = m_Buffers[m_Index];
    if (buffer == nullptr || m_Frames[m_Index] > lastCompletedFrame)
    {
        if (buffer != nullptr)
            buffer->Release();
        buffer = device.NewBufferWithLength(kBufferBytes, 0);
        buffer->SetLabel("ConstBuffer_" + std::to_string(m_Index));
    }
    m_Frames[m_Index] = frame;
    m_Contents = static_cast<uint8_t*>(buffer->Contents());
    cursor = 0;
}
