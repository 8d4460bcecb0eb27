// Clip curves: the key stream played through the cache, dense frames, constants, one curve by index, the
// records' allocation and the checks of stored curves.
#include "VantorClipTestSupport.h"

#include "Runtime/animation/vantor/clips/ClipCurves.h"
#include "Runtime/animation/vantor/memory/ChainedAllocator.h"
#include "Runtime/animation/vantor/memory/VantorAllocator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{
using namespace vantor;

float Cubic(const TestSegment& s, float x)
{
    return ((s.a * x + s.b) * x + s.c) * x + s.d;
}

// Six streamed curves (more than four, so both the four-wide and the single path run) over keys at 0, 0.5
// and 1 (curves 0 to 2 change at 0.5, curves 3 to 5 at 1), and a final key at 10.
TestClipCurves StreamedClip()
{
    TestClipCurves curves;
    curves.streamedCount = 6;
    TestKey first{0.0f, {}};
    for (uint32_t curve = 0; curve < 6; ++curve)
        first.segments.push_back({curve, 0.5f * curve, -1.0f, 2.0f, static_cast<float>(curve)});
    curves.keys = {
        first,
        {0.5f, {{0, 1.0f, 0.0f, 0.0f, 10.0f}, {1, 0.0f, 2.0f, 0.0f, 11.0f}, {2, 0.0f, 0.0f, 3.0f, 12.0f}}},
        {1.0f, {{3, 0.0f, 0.0f, 1.0f, 13.0f}, {4, 0.0f, 0.0f, 1.0f, 14.0f}, {5, 0.0f, 0.0f, 1.0f, 15.0f}}},
        {10.0f, {{0, 0.0f, 0.0f, 0.0f, 0.0f}}}};
    return curves;
}

// The value of streamed curve i at t from the keys, as a binary search over the curve's own keys finds it.
float ExpectedStreamed(const TestClipCurves& curves, uint32_t curve, float t)
{
    float value = 0.0f;
    for (const TestKey& key : curves.keys)
    {
        if (key.time > t)
            break;
        for (const TestSegment& segment : key.segments)
        {
            if (segment.curve == curve)
                value = Cubic(segment, t - key.time);
        }
    }
    return value;
}

class VantorClipCurveTest : public ::testing::Test
{
protected:
    std::vector<float> SampleAll(const ClipCurveData& data, ClipCurveCache& cache, float time)
    {
        ClipCurveOutput* output = CreateClipCurveOutput(data, heap);
        SampleAllCurves(data, cache, time, *output);
        const uint32_t count = GetTotalCurveCount(data);
        std::vector<float> values(output->m_Values, output->m_Values + count);
        DestroyClipCurveOutput(output, heap);
        return values;
    }

    static bool SameCache(const ClipCurveCache& a, const ClipCurveCache& b)
    {
        return a.m_CachedTime == b.m_CachedTime && a.m_NextKey == b.m_NextKey &&
               a.m_SegmentCount == b.m_SegmentCount &&
               std::memcmp(a.m_Segments, b.m_Segments, a.m_SegmentCount * sizeof(ClipCurveSegment)) == 0;
    }

    memory::ChainedAllocator chain{4096};
    memory::VantorAllocator heap{kMemAnimation};
};

TEST_F(VantorClipCurveTest, PlayingForwardAndBackEvaluatesEachCurvesSegmentAsTheKeysGiveIt)
{
    const TestClipCurves curves = StreamedClip();
    ClipCurveData& data = *MakeClipCurves(curves, chain);
    ClipCurveCache* cache = CreateClipCurveCache(data, 6, heap);
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->m_CachedTime, -std::numeric_limits<float>::infinity());
    EXPECT_EQ(cache->m_NextKey, 0);

    for (float time : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 3.0f})
    {
        const std::vector<float> values = SampleAll(data, *cache, time);
        for (uint32_t curve = 0; curve < 6; ++curve)
        {
            EXPECT_EQ(values[curve], ExpectedStreamed(curves, curve, time)) << curve << " at " << time;
            // One curve by index gives the very value of the four-wide pass.
            EXPECT_EQ(SampleCurve(data, time, *cache, curve), values[curve]);
        }
    }
    // Playing forward applied the keys up to 1 and stopped at the final key (byte offset of key 3).
    EXPECT_EQ(cache->m_NextKey, static_cast<int32_t>(4 * (2 + 6 * 5 + 2 * (2 + 3 * 5))));

    // The same time again changes neither the cache nor the values.
    const std::vector<float> before = SampleAll(data, *cache, 3.0f);
    ClipCurveCache copy = *cache;
    std::vector<ClipCurveSegment> segments(cache->m_Segments, cache->m_Segments + 6);
    copy.m_Segments = segments.data();
    EXPECT_EQ(SampleAll(data, *cache, 3.0f), before);
    EXPECT_TRUE(SameCache(*cache, copy));

    // An earlier time replays from the first key and ends as a fresh cache does.
    const std::vector<float> back = SampleAll(data, *cache, 0.6f);
    ClipCurveCache* fresh = CreateClipCurveCache(data, 6, heap);
    EXPECT_EQ(SampleAll(data, *fresh, 0.6f), back);
    EXPECT_TRUE(SameCache(*cache, *fresh));
    EXPECT_EQ(back[3], ExpectedStreamed(curves, 3, 0.6f));
    DestroyClipCurveCache(fresh, heap);
    DestroyClipCurveCache(cache, heap);
}

TEST_F(VantorClipCurveTest, TheWalkStaysInsideAStreamThatLacksItsFinalKey)
{
    TestClipCurves curves = StreamedClip();
    curves.keys.pop_back();
    ClipCurveData& data = *MakeClipCurves(curves, chain);
    ClipCurveCache* cache = CreateClipCurveCache(data, 6, heap);
    const float infinity = std::numeric_limits<float>::infinity();
    SampleAll(data, *cache, infinity);
    EXPECT_EQ(static_cast<uint32_t>(cache->m_NextKey), data.m_StreamedClip.m_StreamSize * 4);
    // A time that does not compare applies no key and leaves the search where it was.
    ClipCurveCache* other = CreateClipCurveCache(data, 6, heap);
    SampleAll(data, *other, 0.25f);
    const int32_t next = other->m_NextKey;
    SampleAll(data, *other, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(other->m_NextKey, next);
    DestroyClipCurveCache(other, heap);
    DestroyClipCurveCache(cache, heap);
}

TEST_F(VantorClipCurveTest, DenseFramesInterpolateAndHoldTheirEnds)
{
    // Two curves at 10 frames per second from 1 s: frames (0, 100), (2, 200), (6, 300).
    TestClipCurves curves;
    curves.denseCount = 2;
    curves.frameCount = 3;
    curves.sampleRate = 10.0f;
    curves.beginTime = 1.0f;
    curves.samples = {0.0f, 100.0f, 2.0f, 200.0f, 6.0f, 300.0f};
    ClipCurveData& data = *MakeClipCurves(curves, chain);
    ClipCurveCache* cache = CreateClipCurveCache(data, 2, heap);
    struct Case
    {
        float time;
        float first;
        float second;
    };
    const Case cases[] = {
        {1.0f, 0.0f, 100.0f},  // at the begin time: frame 0
        {1.15f, 4.0f, 250.0f}, // halfway between frames 1 and 2
        {0.95f, -1.0f, 50.0f}, // half a frame before: f0 - 0.5 (f1 - f0)
        {0.8f, 0.0f, 100.0f},  // two frames before: frame 0
        {5.0f, 6.0f, 300.0f},  // past the last frame: the last one
    };
    for (const Case& c : cases)
    {
        const std::vector<float> values = SampleAll(data, *cache, c.time);
        EXPECT_NEAR(values[0], c.first, 1e-4f) << c.time;
        EXPECT_NEAR(values[1], c.second, 1e-3f) << c.time;
        EXPECT_EQ(SampleCurve(data, c.time, *cache, 1), values[1]);
    }
    DestroyClipCurveCache(cache, heap);
}

TEST_F(VantorClipCurveTest, ConstantsAreCopiedUpToTheRequestedCount)
{
    TestClipCurves curves;
    curves.constants = {7.0f, 8.0f, 9.0f};
    ClipCurveData& data = *MakeClipCurves(curves, chain);
    ClipCurveOutput* output = CreateClipCurveOutput(data, heap);
    ClipCurveCache* all = CreateClipCurveCache(data, 3, heap);
    SampleAllCurves(data, *all, 0.5f, *output);
    EXPECT_EQ(std::vector<float>(output->m_Values, output->m_Values + 3),
              (std::vector<float>{7.0f, 8.0f, 9.0f}));
    EXPECT_EQ(SampleCurve(data, 0.5f, *all, 2), 9.0f);

    // A binding that asks for two curves copies two; one that asks for more than the clip has copies all.
    ClipCurveCache* fewer = CreateClipCurveCache(data, 2, heap);
    EXPECT_EQ(fewer->m_ConstantCount, 2u);
    output->m_Values[2] = -1.0f;
    SampleAllCurves(data, *fewer, 0.5f, *output);
    EXPECT_EQ(output->m_Values[2], -1.0f);
    ClipCurveCache* more = CreateClipCurveCache(data, 10, heap);
    EXPECT_EQ(more->m_ConstantCount, 3u);

    // A clip without curves has no values and writes none.
    TestClipCurves empty;
    ClipCurveData& none = *MakeClipCurves(empty, chain);
    ClipCurveOutput* nothing = CreateClipCurveOutput(none, heap);
    ASSERT_NE(nothing, nullptr);
    EXPECT_EQ(nothing->m_Values, nullptr);
    ClipCurveCache* idle = CreateClipCurveCache(none, 0, heap);
    SampleAllCurves(none, *idle, 1.0f, *nothing);
    for (ClipCurveCache* cache : {all, fewer, more, idle})
        DestroyClipCurveCache(cache, heap);
    DestroyClipCurveOutput(nothing, heap);
    DestroyClipCurveOutput(output, heap);
}

// Records what is asked of it, so that the records' sizes and alignments can be seen.
class RecordingAllocator final : public memory::Allocator
{
public:
    struct Request
    {
        size_t size;
        size_t align;
    };

    void* Allocate(size_t size, size_t align) override
    {
        requests.push_back({size, align});
        return m_Heap.Allocate(size, align);
    }
    void Deallocate(void* pointer) override
    {
        ++frees;
        m_Heap.Deallocate(pointer);
    }

    std::vector<Request> requests;
    int frees = 0;

private:
    memory::VantorAllocator m_Heap{kMemAnimation};
};

TEST_F(VantorClipCurveTest, CachesAndOutputsComeAsARecordAndAnArrayAndGoTogether)
{
    ClipCurveData& data = *MakeClipCurves(StreamedClip(), chain);
    RecordingAllocator allocator;
    ClipCurveCache* cache = CreateClipCurveCache(data, 6, allocator);
    ClipCurveOutput* output = CreateClipCurveOutputForCount(9, allocator);
    ASSERT_EQ(allocator.requests.size(), 4u);
    EXPECT_EQ(allocator.requests[0].size, sizeof(ClipCurveCache));
    EXPECT_EQ(allocator.requests[0].align, 8u);
    EXPECT_EQ(allocator.requests[1].size, 6u * 20u);
    EXPECT_EQ(allocator.requests[1].align, 4u);
    EXPECT_EQ(allocator.requests[2].align, 8u);
    EXPECT_EQ(allocator.requests[3].size, 9u * sizeof(float));
    EXPECT_EQ(allocator.requests[3].align, 4u);
    for (uint32_t i = 0; i < 6; ++i)
        EXPECT_EQ(cache->m_Segments[i].m_D, 0.0f);
    for (uint32_t i = 0; i < 9; ++i)
        EXPECT_EQ(output->m_Values[i], 0.0f);
    DestroyClipCurveCache(cache, allocator);
    DestroyClipCurveOutput(output, allocator);
    DestroyClipCurveCache(nullptr, allocator);
    DestroyClipCurveOutput(nullptr, allocator);
    EXPECT_EQ(allocator.frees, 4);
}

TEST_F(VantorClipCurveTest, StoredCurvesThatWouldLeadSamplingAstrayAreFound)
{
    struct Damage
    {
        const char* fault;
        void (*apply)(TestClipCurves&);
    };
    const Damage damages[] = {
        {"a key holds no segment", [](TestClipCurves& c) { c.keys[1].segments.clear(); }},
        {"a key names a curve beyond the streamed curves",
         [](TestClipCurves& c) { c.keys[2].segments[0].curve = 6; }},
        {"the key times fall", [](TestClipCurves& c) { c.keys[2].time = 0.25f; }},
        {"the key stream does not end with a key after the stop time",
         [](TestClipCurves& c) { c.keys.pop_back(); }},
        {"the key stream does not end with a key after the stop time",
         [](TestClipCurves& c) { c.keys.clear(); }},
        {"the dense curves have no frames",
         [](TestClipCurves& c)
         {
             c.denseCount = 1;
             c.frameCount = 0;
         }},
        {"the dense samples are not frames times curves",
         [](TestClipCurves& c)
         {
             c.denseCount = 2;
             c.frameCount = 2;
             c.samples = {1.0f, 2.0f, 3.0f};
         }},
    };
    EXPECT_EQ(FindClipCurveDataFault(*MakeClipCurves(StreamedClip(), chain), 2.0f), nullptr);
    for (const Damage& damage : damages)
    {
        TestClipCurves curves = StreamedClip();
        damage.apply(curves);
        const char* fault = FindClipCurveDataFault(*MakeClipCurves(curves, chain), 2.0f);
        EXPECT_STREQ(fault, damage.fault);
    }
    // A key whose segments run past the stream's end.
    ClipCurveData& cut = *MakeClipCurves(StreamedClip(), chain);
    cut.m_StreamedClip.m_StreamSize -= 3;
    EXPECT_STREQ(FindClipCurveDataFault(cut, 2.0f), "a key runs past the end of the stream");
    // The final key must lie beyond the stop time, not at it.
    EXPECT_STREQ(FindClipCurveDataFault(*MakeClipCurves(StreamedClip(), chain), 10.0f),
                 "the key stream does not end with a key after the stop time");
}
} // namespace
