#pragma once
#include "Platform/CoreVideo/CoreVideo.h"

#include <cstdint>

// Media times and sample buffers. A sample buffer here holds one video frame: a pixel buffer with its
// presentation time.
struct CMTime
{
    int64_t value = 0;
    int32_t timescale = 0;
    uint32_t flags = 0;
    int64_t epoch = 0;
};
constexpr uint32_t kCMTimeFlags_Valid = 1;

constexpr CMTime kCMTimeZero{0, 1, kCMTimeFlags_Valid, 0};
CMTime CMTimeMake(int64_t value, int32_t timescale);
// The seconds at the timescale, rounded to the nearest step.
CMTime CMTimeMakeWithSeconds(double seconds, int32_t timescale);
double CMTimeGetSeconds(CMTime time);
// -1, 0 or 1; an invalid time is less than every valid one.
int32_t CMTimeCompare(CMTime a, CMTime b);

class CMSampleBuffer : public CVObject
{
public:
    CMSampleBuffer(CVPixelBuffer* imageBuffer, CMTime presentationTime);
    ~CMSampleBuffer() override;
    CVPixelBuffer* ImageBuffer() const { return m_ImageBuffer; }
    CMTime PresentationTime() const { return m_PresentationTime; }

private:
    CVPixelBuffer* m_ImageBuffer;
    CMTime m_PresentationTime;
};

CVPixelBuffer* CMSampleBufferGetImageBuffer(const CMSampleBuffer* buffer);
CMTime CMSampleBufferGetPresentationTimeStamp(const CMSampleBuffer* buffer);
