#pragma once
#include "Runtime/animation/vantor/blob/BlobTransfer.h"
#include "Runtime/animation/vantor/memory/Allocator.h"

#include <cstdint>

// A clip's curves in one blob, split by shape: keyed curves as one stream of cubic segments in time order,
// curves sampled at a fixed rate, and curves that never change. One global index addresses them: the
// streamed curves first, then the dense ones, then the constants. Times are clip-local seconds.
namespace vantor
{
// The key stream, in 32-bit words: each key is its time (f32), its segment count (i32, at least 1) and that
// many segments of (curve index within the block (i32), a, b, c, d (f32)); a segment's value at t is
// ((a x + b) x + c) x + d with x = t - key time, until the next key that names the same curve. The stream
// ends with a key later than any time that is sampled.
struct StreamedCurves
{
    uint32_t m_StreamSize = 0;
    OffsetPtr<uint32_t> m_Stream;
    uint32_t m_CurveCount = 0;

    static const char* GetTypeString() { return "StreamedCurves"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_StreamSize, m_Stream, "m_Stream");
        transfer.Transfer(m_CurveCount, "m_CurveCount");
    }
};

// Frames at a fixed rate from BeginTime: frame f holds the values of the D curves, curve by curve.
struct DenseCurves
{
    int32_t m_FrameCount = 0;
    uint32_t m_CurveCount = 0;
    float m_SampleRate = 0.0f;
    float m_BeginTime = 0.0f;
    uint32_t m_SampleCount = 0;
    OffsetPtr<float> m_Samples;

    static const char* GetTypeString() { return "DenseCurves"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_FrameCount, "m_FrameCount");
        transfer.Transfer(m_CurveCount, "m_CurveCount");
        transfer.Transfer(m_SampleRate, "m_SampleRate");
        transfer.Transfer(m_BeginTime, "m_BeginTime");
        TransferBlobArray(transfer, m_SampleCount, m_Samples, "m_Samples");
    }
};

// One value per curve.
struct ConstantCurves
{
    uint32_t m_CurveCount = 0;
    OffsetPtr<float> m_Values;

    static const char* GetTypeString() { return "ConstantCurves"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_CurveCount, m_Values, "m_Values");
    }
};

struct ClipCurveData
{
    StreamedCurves m_StreamedClip;
    DenseCurves m_DenseClip;
    ConstantCurves m_ConstantClip;

    static const char* GetTypeString() { return "ClipCurveData"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_StreamedClip, "m_StreamedClip");
        transfer.Transfer(m_DenseClip, "m_DenseClip");
        transfer.Transfer(m_ConstantClip, "m_ConstantClip");
    }
};

// S + D + C.
uint32_t GetTotalCurveCount(const ClipCurveData& data);

// The segment a streamed curve plays: the time of the key that supplied it, then its coefficients.
struct ClipCurveSegment
{
    float m_Time;
    float m_A;
    float m_B;
    float m_C;
    float m_D;
};
static_assert(sizeof(ClipCurveSegment) == 20);

// Where forward playback of one clip's stream stands, for one user of the clip.
struct ClipCurveCache
{
    ClipCurveSegment* m_Segments = nullptr;
    uint32_t m_SegmentCount = 0;
    float m_CachedTime = 0.0f;
    // Byte offset in the stream of the first key not yet applied.
    int32_t m_NextKey = 0;
    uint32_t m_ConstantCount = 0;
};

// One float per curve.
struct ClipCurveOutput
{
    float* m_Values = nullptr;
};

// A cache with zeroed segments, no time sampled (negative infinity) and the search at the first key. The
// constants it copies are curveCount - S - D, kept within 0 and C. Null when it cannot be had.
ClipCurveCache* CreateClipCurveCache(const ClipCurveData& data, uint32_t curveCount,
                                     memory::Allocator& allocator);
void DestroyClipCurveCache(ClipCurveCache* cache, memory::Allocator& allocator);
// An output of S + D + C zeroed values (a null array for 0), or of count values.
ClipCurveOutput* CreateClipCurveOutput(const ClipCurveData& data, memory::Allocator& allocator);
ClipCurveOutput* CreateClipCurveOutputForCount(uint32_t count, memory::Allocator& allocator);
void DestroyClipCurveOutput(ClipCurveOutput* output, memory::Allocator& allocator);

// Brings the cache to the time: the same time changes nothing, an earlier one replays the stream from its
// start, a later one (or one that does not compare) applies the keys passed since. The walk never leaves the
// stream.
void UpdateClipCurveCache(const StreamedCurves& curves, ClipCurveCache& cache, float time);

// Every value at the time: the S streamed values, the D dense ones, then the cache's count of constants.
void SampleAllCurves(const ClipCurveData& data, ClipCurveCache& cache, float time, ClipCurveOutput& output);
// One curve's value by its global index (below S + D + C).
float SampleCurve(const ClipCurveData& data, float time, ClipCurveCache& cache, uint32_t index);

// Why the curves would make sampling read outside them, or null when they are sound: every key holds at
// least one segment of a curve below S and lies inside the stream, which its keys fill; key times do not
// fall; a stream (needed when S > 0) ends with a key later than the stop time; a dense block with curves
// has frames and FrameCount x D samples; the total curve count fits in 32 bits.
const char* FindClipCurveDataFault(const ClipCurveData& data, float stopTime);
} // namespace vantor
