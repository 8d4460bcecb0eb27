/*
 * Samples a clip's curves at a given time into one flat run of floats: streamed curves first, then
 * dense, then constant. Streamed curves are cubic segments taken from a stream of timed keys,
 * dense curves are interpolated between evenly spaced frames, and constants are copied. A cache
 * remembers the segments in force and the next key to read, so forward play reads only new keys
 * while a step back replays the stream from its start. Cache and clip must belong together, since
 * the cache's arrays are sized from the clip's counts. FindClipCurveDataFault checks the layout
 * that the samplers rely on.
 */
#include "Runtime/animation/vantor/clips/ClipCurves.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace vantor
{
namespace
{
// Words of a key before its segments, and of one segment.
constexpr size_t kKeyHeaderWords = 2;
// A curve index and four coefficients. The segment's start time is not among them; it comes from
// the key's header and is shared by all segments of the key.
constexpr size_t kSegmentWords = 5;

// Reinterprets the bits without converting the number, as the stream mixes floats and integers in
// 32-bit words.
float WordAsFloat(uint32_t word)
{
    return std::bit_cast<float>(word);
}

// The cubic is taken in time since the segment's key, so at the key itself the value is m_D. With
// A and B 0, C 2, D 1 and a key at 1.0, time 1.5 gives 2 * 0.5 + 1 = 2.
float EvaluateSegment(const ClipCurveSegment& segment, float time)
{
    const float x = time - segment.m_Time;
    return ((segment.m_A * x + segment.m_B) * x + segment.m_C) * x + segment.m_D;
}

// The two frames a dense time falls between and how far past the lower one it lies (negative before the
// first frame).
struct DenseFrames
{
    size_t lower;
    size_t upper;
    float fraction;
};

// With begin time 0 and 30 frames a second, time 0.25 gives u = 7.5: frames 7 and 8, fraction 0.5.
// If the clip has only 5 frames, both clamp to frame 4 and the fraction no longer matters, so the
// last frame holds.
DenseFrames FindDenseFrames(const DenseCurves& dense, float time)
{
    const float u = (time - dense.m_BeginTime) * dense.m_SampleRate;
    const float whole = std::trunc(u);
    const double last = dense.m_FrameCount > 0 ? static_cast<double>(dense.m_FrameCount - 1) : 0.0;
    // Clamped in double, where every frame number is exact; a time that is not a number takes frame 0.
    const double lower = static_cast<double>(whole);
    const double upper = static_cast<double>(whole) + 1.0;
    DenseFrames frames;
    // The comparisons come before the casts because converting a negative, oversized or NaN double
    // to size_t is undefined.
    frames.lower = lower > 0.0 ? static_cast<size_t>(lower < last ? lower : last) : 0;
    frames.upper = upper > 0.0 ? static_cast<size_t>(upper < last ? upper : last) : 0;
    frames.fraction = u - whole;
    return frames;
}

// The samples are the dense curves' own, resolved once by the caller for all the curves it reads.
float InterpolateDense(const float* samples, uint32_t curveCount, const DenseFrames& frames, uint32_t curve)
{
    // Samples lie frame by frame with all curves of a frame together: with 3 curves, curve 1 of
    // frame 2 is at 2 * 3 + 1 = 7.
    const float low = samples[frames.lower * curveCount + curve];
    const float high = samples[frames.upper * curveCount + curve];
    return low + frames.fraction * (high - low);
}
} // namespace

// The sum is taken in 32 bits; FindClipCurveDataFault reports a clip whose total does not fit.
uint32_t GetTotalCurveCount(const ClipCurveData& data)
{
    return data.m_StreamedClip.m_CurveCount + data.m_DenseClip.m_CurveCount +
           data.m_ConstantClip.m_CurveCount;
}

ClipCurveCache* CreateClipCurveCache(const ClipCurveData& data, uint32_t curveCount,
                                     memory::Allocator& allocator)
{
    void* memory = allocator.Allocate(sizeof(ClipCurveCache), 8);
    if (memory == nullptr)
        return nullptr;
    auto* cache = new (memory) ClipCurveCache();
    const uint32_t segmentCount = data.m_StreamedClip.m_CurveCount;
    if (segmentCount != 0)
    {
        const size_t bytes = static_cast<size_t>(segmentCount) * sizeof(ClipCurveSegment);
        void* segments = allocator.Allocate(bytes, 4);
        if (segments == nullptr)
        {
            allocator.Deallocate(memory);
            return nullptr;
        }
        // A zeroed segment evaluates to 0, which is what a curve yields until a key sets it.
        std::memset(segments, 0, bytes);
        cache->m_Segments = static_cast<ClipCurveSegment*>(segments);
    }
    cache->m_SegmentCount = segmentCount;
    // Earlier than every finite time, so the first update walks the stream from its first key.
    cache->m_CachedTime = -std::numeric_limits<float>::infinity();
    cache->m_NextKey = 0;
    const uint64_t sampled = static_cast<uint64_t>(segmentCount) + data.m_DenseClip.m_CurveCount;
    // Constants fill what the requested count leaves after the streamed and dense curves, up to
    // the number the clip has. With 4 streamed, 3 dense and 5 constant curves, a count of 9 gives
    // 2 constants, 20 gives 5, and 6 gives 0 instead of wrapping.
    const uint64_t constants = curveCount > sampled ? curveCount - sampled : 0;
    cache->m_ConstantCount = static_cast<uint32_t>(
        constants < data.m_ConstantClip.m_CurveCount ? constants : data.m_ConstantClip.m_CurveCount);
    return cache;
}

void DestroyClipCurveCache(ClipCurveCache* cache, memory::Allocator& allocator)
{
    if (cache == nullptr)
        return;
    if (cache->m_Segments != nullptr)
        allocator.Deallocate(cache->m_Segments);
    allocator.Deallocate(cache);
}

ClipCurveOutput* CreateClipCurveOutput(const ClipCurveData& data, memory::Allocator& allocator)
{
    return CreateClipCurveOutputForCount(GetTotalCurveCount(data), allocator);
}

// A count of 0 gives a record whose m_Values is null; otherwise the values start at 0.
ClipCurveOutput* CreateClipCurveOutputForCount(uint32_t count, memory::Allocator& allocator)
{
    void* memory = allocator.Allocate(sizeof(ClipCurveOutput), 8);
    if (memory == nullptr)
        return nullptr;
    auto* output = new (memory) ClipCurveOutput();
    if (count != 0)
    {
        const size_t bytes = static_cast<size_t>(count) * sizeof(float);
        void* values = allocator.Allocate(bytes, 4);
        if (values == nullptr)
        {
            allocator.Deallocate(memory);
            return nullptr;
        }
        std::memset(values, 0, bytes);
        output->m_Values = static_cast<float*>(values);
    }
    return output;
}

void DestroyClipCurveOutput(ClipCurveOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    if (output->m_Values != nullptr)
        allocator.Deallocate(output->m_Values);
    allocator.Deallocate(output);
}

// Applies every key not later than the time, each overwriting the segments of the curves it names.
// The walk stops at the first later key, so it relies on key times that never fall.
void UpdateClipCurveCache(const StreamedCurves& curves, ClipCurveCache& cache, float time)
{
    // Repeated reads at one time, such as several SampleCurve calls, walk the stream only once.
    if (time == cache.m_CachedTime)
        return;
    // Applied keys have overwritten the earlier segments, so going back means replaying from the
    // first key.
    if (time < cache.m_CachedTime)
    {
        cache.m_CachedTime = -std::numeric_limits<float>::infinity();
        cache.m_NextKey = 0;
    }
    const uint32_t* words = curves.m_Stream.Get();
    const size_t size = words == nullptr ? 0 : curves.m_StreamSize;
    // m_NextKey is a byte offset while the walk counts words: 28 bytes is word 7, just past a
    // first key with one segment.
    size_t word = static_cast<size_t>(cache.m_NextKey) / sizeof(uint32_t);
    while (word + kKeyHeaderWords <= size)
    {
        const float keyTime = WordAsFloat(words[word]);
        // Written as a negation so that a NaN key time also ends the walk. A key exactly at the
        // time is applied.
        if (!(keyTime <= time))
            break;
        const auto count = static_cast<int32_t>(words[word + 1]);
        // A key that would run past the stream ends the walk as the stream's end does.
        if (count < 1 || (size - word - kKeyHeaderWords) / kSegmentWords < static_cast<size_t>(count))
            break;
        const uint32_t* segment = words + word + kKeyHeaderWords;
        for (int32_t i = 0; i < count; ++i, segment += kSegmentWords)
        {
            // Skipping an unknown curve keeps the write inside the segment array, while the loop
            // still steps over its words to the next segment.
            if (segment[0] >= cache.m_SegmentCount)
                continue;
            cache.m_Segments[segment[0]] = {keyTime, WordAsFloat(segment[1]), WordAsFloat(segment[2]),
                                            WordAsFloat(segment[3]), WordAsFloat(segment[4])};
        }
        // A key with 3 segments takes 2 + 5 * 3 = 17 words.
        word += kKeyHeaderWords + kSegmentWords * static_cast<size_t>(count);
    }
    cache.m_CachedTime = time;
    cache.m_NextKey = static_cast<int32_t>(word * sizeof(uint32_t));
}

// The output needs room for all streamed and dense values plus the cache's constants; no bound is
// checked here.
void SampleAllCurves(const ClipCurveData& data, ClipCurveCache& cache, float time, ClipCurveOutput& output)
{
    float* out = output.m_Values;
    const uint32_t streamed = data.m_StreamedClip.m_CurveCount;
    if (streamed > 0)
    {
        UpdateClipCurveCache(data.m_StreamedClip, cache, time);
        const ClipCurveSegment* segments = cache.m_Segments;
        uint32_t i = 0;
        for (; i + 4 <= streamed; i += 4)
        {
            float values[4];
            for (uint32_t lane = 0; lane < 4; ++lane)
                values[lane] = EvaluateSegment(segments[i + lane], time);
            std::memcpy(out + i, values, sizeof(values));
        }
        // The curves left over from the blocks of four: of 10 streamed curves, the last 2.
        for (; i < streamed; ++i)
            out[i] = EvaluateSegment(segments[i], time);
        out += streamed;
    }
    const DenseCurves& dense = data.m_DenseClip;
    if (dense.m_CurveCount > 0)
    {
        // The count first: the resolve's atomic access stays where it is, so a count read after it would be
        // loaded again after the frames are found.
        const uint32_t curveCount = dense.m_CurveCount;
        // All dense curves share the same frames, so they are found once for the whole loop.
        const DenseFrames frames = FindDenseFrames(dense, time);
        const float* samples = dense.m_Samples.Get();
        for (uint32_t curve = 0; curve < curveCount; ++curve)
            out[curve] = InterpolateDense(samples, curveCount, frames, curve);
        out += dense.m_CurveCount;
    }
    // The count comes from the cache, not the clip, because the cache may have been made for fewer
    // curves than the clip holds.
    if (cache.m_ConstantCount != 0)
        std::memcpy(out, data.m_ConstantClip.m_Values.Get(), cache.m_ConstantCount * sizeof(float));
}

// Uses the same index order as SampleAllCurves: with 4 streamed and 3 dense curves, index 5 is
// dense curve 1 and index 8 is constant 1. The index must be below the clip's total. Only a
// streamed index touches the cache.
float SampleCurve(const ClipCurveData& data, float time, ClipCurveCache& cache, uint32_t index)
{
    const uint32_t streamed = data.m_StreamedClip.m_CurveCount;
    if (index < streamed)
    {
        UpdateClipCurveCache(data.m_StreamedClip, cache, time);
        return EvaluateSegment(cache.m_Segments[index], time);
    }
    const DenseCurves& dense = data.m_DenseClip;
    // The index is at least the streamed count here, so the subtraction cannot wrap.
    if (index - streamed < dense.m_CurveCount)
        return InterpolateDense(dense.m_Samples.Get(), dense.m_CurveCount, FindDenseFrames(dense, time),
                                index - streamed);
    return data.m_ConstantClip.m_Values[index - streamed - dense.m_CurveCount];
}

// Answers null when every check passes, else a text for the first one that fails. It walks the
// stream by the same key layout as UpdateClipCurveCache, but reports a bad key where that function
// stops or skips.
const char* FindClipCurveDataFault(const ClipCurveData& data, float stopTime)
{
    const StreamedCurves& streamed = data.m_StreamedClip;
    const uint32_t* words = streamed.m_Stream.Get();
    const size_t size = words == nullptr ? 0 : streamed.m_StreamSize;
    // The cache keeps its place as a byte offset in an int32_t, so the whole stream must be
    // addressable in that range.
    if (size > static_cast<size_t>(std::numeric_limits<int32_t>::max()) / sizeof(uint32_t))
        return "the key stream is too long";
    float previous = -std::numeric_limits<float>::infinity();
    size_t word = 0;
    while (word < size)
    {
        if (size - word < kKeyHeaderWords)
            return "a key runs past the end of the stream";
        const float keyTime = WordAsFloat(words[word]);
        const auto count = static_cast<int32_t>(words[word + 1]);
        if (count < 1)
            return "a key holds no segment";
        // Dividing the words left avoids multiplying a count read from the stream: 12 words after
        // the header hold at most 2 segments. The count is known to be positive by now, so the
        // cast keeps its value.
        if ((size - word - kKeyHeaderWords) / kSegmentWords < static_cast<size_t>(count))
            return "a key runs past the end of the stream";
        // Equal times pass; a NaN time fails because the test is negated.
        if (!(keyTime >= previous))
            return "the key times fall";
        const uint32_t* segment = words + word + kKeyHeaderWords;
        for (int32_t i = 0; i < count; ++i, segment += kSegmentWords)
        {
            if (segment[0] >= streamed.m_CurveCount)
                return "a key names a curve beyond the streamed curves";
        }
        previous = keyTime;
        word += kKeyHeaderWords + kSegmentWords * static_cast<size_t>(count);
    }
    // A walk up to the stop time thus always ends before the last key. The previous time is still
    // minus infinity for an empty stream, so streamed curves without keys fail here, while a clip
    // with neither passes.
    if ((streamed.m_CurveCount > 0 || size > 0) && !(previous > stopTime))
        return "the key stream does not end with a key after the stop time";

    const DenseCurves& dense = data.m_DenseClip;
    if (dense.m_FrameCount < 0 || (dense.m_CurveCount > 0 && dense.m_FrameCount < 1))
        return "the dense curves have no frames";
    // The frame count is known not to be negative here, and the 64-bit product cannot wrap: 30
    // frames of 4 curves must come with exactly 120 samples.
    const uint64_t samples = static_cast<uint64_t>(dense.m_FrameCount) * dense.m_CurveCount;
    if (samples != dense.m_SampleCount || (samples != 0 && dense.m_Samples.IsNull()))
        return "the dense samples are not frames times curves";
    if (data.m_ConstantClip.m_CurveCount != 0 && data.m_ConstantClip.m_Values.IsNull())
        return "the constant values are missing";
    // Summed in 64 bits to catch a total that GetTotalCurveCount could not represent.
    const uint64_t total =
        static_cast<uint64_t>(streamed.m_CurveCount) + dense.m_CurveCount + data.m_ConstantClip.m_CurveCount;
    if (total > std::numeric_limits<uint32_t>::max())
        return "the clip has more curves than can be counted";
    return nullptr;
}
} // namespace vantor
