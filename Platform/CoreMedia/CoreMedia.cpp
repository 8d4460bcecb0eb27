/*
 * Builds, converts and compares media times kept as a value over a timescale, and ties a pixel
 * buffer's lifetime to its sample buffer. A time counts as valid only with its flag set and a
 * positive timescale. Unusable input gives an invalid time or NaN, not an error.
 */
#include "Platform/CoreMedia/CoreMedia.h"

#include <cmath>

CMTime CMTimeMake(int64_t value, int32_t timescale)
{
    return CMTime{value, timescale, timescale > 0 ? kCMTimeFlags_Valid : 0u, 0};
}

CMTime CMTimeMakeWithSeconds(double seconds, int32_t timescale)
{
    if (!std::isfinite(seconds) || timescale <= 0)
        return CMTime{};
    // 2.5 seconds at timescale 600 becomes value 1500.
    return CMTimeMake(static_cast<int64_t>(std::llround(seconds * timescale)), timescale);
}

double CMTimeGetSeconds(CMTime time)
{
    if (!(time.flags & kCMTimeFlags_Valid) || time.timescale <= 0)
        return std::nan("");
    return static_cast<double>(time.value) / time.timescale;
}

int32_t CMTimeCompare(CMTime a, CMTime b)
{
    const bool aValid = (a.flags & kCMTimeFlags_Valid) && a.timescale > 0;
    const bool bValid = (b.flags & kCMTimeFlags_Valid) && b.timescale > 0;
    // Two invalid times are equal, so the order stays consistent.
    if (!aValid || !bValid)
        return aValid == bValid ? 0 : (aValid ? 1 : -1);
    // Cross-multiplied in 128 bits, so no precision is lost.
    const __int128 left = static_cast<__int128>(a.value) * b.timescale;
    // Positive timescales keep the comparison's direction: 1/2 against 2/4 gives 4 and 4, so 0.
    const __int128 right = static_cast<__int128>(b.value) * a.timescale;
    return left < right ? -1 : (left > right ? 1 : 0);
}

CMSampleBuffer::CMSampleBuffer(CVPixelBuffer* imageBuffer, CMTime presentationTime)
    : m_ImageBuffer(imageBuffer), m_PresentationTime(presentationTime)
{
    // This reference is paired with the Release in the destructor.
    if (m_ImageBuffer != nullptr)
        m_ImageBuffer->Retain();
}

CMSampleBuffer::~CMSampleBuffer()
{
    if (m_ImageBuffer != nullptr)
        m_ImageBuffer->Release();
}

CVPixelBuffer* CMSampleBufferGetImageBuffer(const CMSampleBuffer* buffer)
{
    return buffer != nullptr ? buffer->ImageBuffer() : nullptr;
}

CMTime CMSampleBufferGetPresentationTimeStamp(const CMSampleBuffer* buffer)
{
    return buffer != nullptr ? buffer->PresentationTime() : CMTime{};
}
