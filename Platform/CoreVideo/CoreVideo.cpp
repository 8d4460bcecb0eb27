#include "Platform/CoreVideo/CoreVideo.h"

#include <atomic>
#include <cstdint>

namespace
{
std::atomic<int> s_LivePixelBuffers{0};
} // namespace

CVPixelBuffer::CVPixelBuffer(uint32_t width, uint32_t height, CVPixelBufferAttributes attributes)
    : m_Width(width), m_Height(height), m_Attributes(attributes),
      m_Pixels(static_cast<uint8_t*>(std::calloc(size_t(width) * height, 4)))
{
    ++s_LivePixelBuffers;
}

CVPixelBuffer::~CVPixelBuffer()
{
    --s_LivePixelBuffers;
}

int CVPixelBuffer::LiveCount()
{
    return s_LivePixelBuffers;
}

CVReturn CVPixelBufferCreate(uint32_t width, uint32_t height, uint32_t pixelFormat,
                             const CVPixelBufferAttributes& attributes, CVPixelBuffer** buffer)
{
    *buffer = nullptr;
    if (pixelFormat != kCVPixelFormatType_32BGRA)
        return kCVReturnInvalidPixelFormat;
    if (width == 0 || height == 0)
        return kCVReturnInvalidArgument;
    // Sizes whose byte count does not fit are refused before the multiplication wraps to a small buffer.
    if (uint64_t(width) * height > uint64_t(PTRDIFF_MAX) / 4)
        return kCVReturnAllocationFailed;
    // The pixels come from calloc, which answers null for memory it cannot give (also under the address
    // sanitizer, whose operator new would end the process instead of throwing).
    CVPixelBuffer* created = new CVPixelBuffer(width, height, attributes);
    if (created->BaseAddress() == nullptr)
    {
        created->Release();
        return kCVReturnAllocationFailed;
    }
    *buffer = created;
    return kCVReturnSuccess;
}

uint32_t CVPixelBufferGetWidth(const CVPixelBuffer* buffer)
{
    return buffer != nullptr ? buffer->Width() : 0;
}

uint32_t CVPixelBufferGetHeight(const CVPixelBuffer* buffer)
{
    return buffer != nullptr ? buffer->Height() : 0;
}
