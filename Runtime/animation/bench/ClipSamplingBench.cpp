// Sampling every curve of compiled clips played forward at 60 Hz, beside a straightforward loop that keeps a
// cursor per curve on its own keys (moved forward as time advances, back to the first key when time goes
// back) and evaluates the same cubic, interpolates the same dense frames and copies the same constants (the
// same values, checked bit for bit first). The two
// sides alternate in one process; each side's median and spread over the rounds is printed with the target.
#include "Runtime/animation/bench/BenchTiming.h"
#include "Runtime/animation/vantor/clips/ClipCurves.h"
#include "Runtime/animation/vantor/memory/ChainedAllocator.h"
#include "Runtime/animation/vantor/memory/VantorAllocator.h"
#include "Runtime/foundation/startup/FoundationStartup.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace
{
using namespace vantor;

constexpr uint32_t kStreamedCurves = 200;
constexpr uint32_t kDenseCurves = 100;
constexpr uint32_t kConstantCurves = 50;
constexpr uint32_t kCurveCount = kStreamedCurves + kDenseCurves + kConstantCurves;
constexpr int kClipCount = 16;
constexpr float kClipLength = 10.0f;
constexpr int kFramesPerPlay = 600;
constexpr int kPlaysPerRound = 3;
constexpr int kRounds = 7;
constexpr double kTarget = 1.1;

uint32_t s_Seed = 12345;
float Random01()
{
    s_Seed = s_Seed * 1664525u + 1013904223u;
    return static_cast<float>(s_Seed >> 8) / 16777216.0f;
}

// One key of one curve as the plain loop keeps it.
struct CurveKey
{
    float time;
    float a;
    float b;
    float c;
    float d;
};

// A clip in both forms: the blob the runtime samples and the per-curve keys (while the clip is made), frames
// and constants of the plain loop, whose keys are every curve's in one array, curve after curve.
struct BenchClip
{
    ClipCurveData* data = nullptr;
    std::vector<std::vector<CurveKey>> keys;
    std::vector<CurveKey> allKeys;
    // Where each curve's keys start in allKeys; the last entry is the array's size.
    std::vector<size_t> curveStarts;
    std::vector<float> samples;
    std::vector<float> constants;
    int32_t frameCount = 0;
    float sampleRate = 30.0f;
};

BenchClip MakeClip(memory::Allocator& allocator)
{
    BenchClip clip;
    // Keys on a grid of 1/30 s, 0.1 to 0.6 s apart, so that curves share key times.
    std::map<float, std::vector<uint32_t>> byTime;
    clip.keys.resize(kStreamedCurves);
    for (uint32_t curve = 0; curve < kStreamedCurves; ++curve)
    {
        for (int step = 0; step * (1.0f / 30.0f) < kClipLength;
             step += 3 + static_cast<int>(Random01() * 15.0f))
        {
            const float time = static_cast<float>(step) / 30.0f;
            clip.keys[curve].push_back(
                {time, Random01() - 0.5f, Random01() - 0.5f, Random01(), Random01() * 4.0f});
            byTime[time].push_back(curve);
        }
    }
    std::vector<uint32_t> words;
    std::vector<size_t> cursor(kStreamedCurves, 0);
    for (const auto& [time, curves] : byTime)
    {
        words.push_back(std::bit_cast<uint32_t>(time));
        words.push_back(static_cast<uint32_t>(curves.size()));
        for (uint32_t curve : curves)
        {
            const CurveKey& key = clip.keys[curve][cursor[curve]++];
            words.push_back(curve);
            for (float coefficient : {key.a, key.b, key.c, key.d})
                words.push_back(std::bit_cast<uint32_t>(coefficient));
        }
    }
    // The final key, past every sampled time.
    for (uint32_t word : {std::bit_cast<uint32_t>(kClipLength + 1.0f), 1u, 0u, 0u, 0u, 0u, 0u})
        words.push_back(word);

    for (const std::vector<CurveKey>& curveKeys : clip.keys)
    {
        clip.curveStarts.push_back(clip.allKeys.size());
        clip.allKeys.insert(clip.allKeys.end(), curveKeys.begin(), curveKeys.end());
    }
    clip.curveStarts.push_back(clip.allKeys.size());

    clip.frameCount = static_cast<int32_t>(kClipLength * clip.sampleRate) + 1;
    clip.samples.resize(static_cast<size_t>(clip.frameCount) * kDenseCurves);
    for (float& sample : clip.samples)
        sample = Random01() * 2.0f - 1.0f;
    clip.constants.resize(kConstantCurves);
    for (float& value : clip.constants)
        value = Random01();

    ClipCurveData* data = AllocateBlobElements<ClipCurveData>(&allocator, 1);
    CreateBlobArray(data->m_StreamedClip.m_StreamSize, data->m_StreamedClip.m_Stream, words.size(),
                    allocator);
    std::memcpy(data->m_StreamedClip.m_Stream.Get(), words.data(), words.size() * sizeof(uint32_t));
    data->m_StreamedClip.m_CurveCount = kStreamedCurves;
    data->m_DenseClip.m_FrameCount = clip.frameCount;
    data->m_DenseClip.m_CurveCount = kDenseCurves;
    data->m_DenseClip.m_SampleRate = clip.sampleRate;
    CreateBlobArray(data->m_DenseClip.m_SampleCount, data->m_DenseClip.m_Samples, clip.samples.size(),
                    allocator);
    std::memcpy(data->m_DenseClip.m_Samples.Get(), clip.samples.data(), clip.samples.size() * sizeof(float));
    CreateBlobArray(data->m_ConstantClip.m_CurveCount, data->m_ConstantClip.m_Values, kConstantCurves,
                    allocator);
    std::memcpy(data->m_ConstantClip.m_Values.Get(), clip.constants.data(), kConstantCurves * sizeof(float));
    clip.data = data;
    return clip;
}

// The plain loop's position in each streamed curve of one clip: the index in allKeys of the key whose segment
// holds the last sampled time.
using CurveCursors = std::vector<size_t>;

CurveCursors CursorsAtStart(const BenchClip& clip)
{
    return CurveCursors(clip.curveStarts.begin(), clip.curveStarts.end() - 1);
}

// The plain loop: each curve's segment is the last key at or before the time, found from the curve's cursor
// (the first key when the time is before every key).
void SampleWithCursors(const BenchClip& clip, CurveCursors& cursors, float time, float* out)
{
    for (uint32_t curve = 0; curve < kStreamedCurves; ++curve)
    {
        const CurveKey* keys = clip.allKeys.data();
        const size_t first = clip.curveStarts[curve];
        const size_t end = clip.curveStarts[curve + 1];
        size_t& cursor = cursors[curve];
        if (time < keys[cursor].time)
            cursor = first;
        while (cursor + 1 < end && keys[cursor + 1].time <= time)
            ++cursor;
        const CurveKey& key = keys[cursor];
        const float x = time - key.time;
        out[curve] = ((key.a * x + key.b) * x + key.c) * x + key.d;
    }
    const float u = time * clip.sampleRate;
    const float whole = std::trunc(u);
    const float fraction = u - whole;
    const int32_t last = clip.frameCount - 1;
    const int32_t lower = std::clamp(static_cast<int32_t>(whole), 0, last);
    const int32_t upper = std::clamp(static_cast<int32_t>(whole) + 1, 0, last);
    const float* low = clip.samples.data() + static_cast<size_t>(lower) * kDenseCurves;
    const float* high = clip.samples.data() + static_cast<size_t>(upper) * kDenseCurves;
    for (uint32_t curve = 0; curve < kDenseCurves; ++curve)
        out[kStreamedCurves + curve] = low[curve] + fraction * (high[curve] - low[curve]);
    std::memcpy(out + kStreamedCurves + kDenseCurves, clip.constants.data(), kConstantCurves * sizeof(float));
}

float FrameTime(int frame)
{
    return static_cast<float>(frame) / 60.0f;
}

} // namespace

int main()
{
    StartFoundation();
    {
        memory::ChainedAllocator chain(1 << 20);
        memory::VantorAllocator heap(kMemAnimation);
        std::vector<BenchClip> clips;
        std::vector<ClipCurveCache*> caches;
        std::vector<CurveCursors> cursors;
        for (int i = 0; i < kClipCount; ++i)
        {
            clips.push_back(MakeClip(chain));
            caches.push_back(CreateClipCurveCache(*clips.back().data, kCurveCount, heap));
            cursors.push_back(CursorsAtStart(clips.back()));
        }
        ClipCurveOutput* output = CreateClipCurveOutputForCount(kCurveCount, heap);
        std::vector<float> peerOutput(kCurveCount);

        // Both sides give the same values, bit for bit, over a whole play of every clip.
        for (int i = 0; i < kClipCount; ++i)
        {
            for (int frame = 0; frame < kFramesPerPlay; ++frame)
            {
                SampleAllCurves(*clips[i].data, *caches[i], FrameTime(frame), *output);
                SampleWithCursors(clips[i], cursors[static_cast<size_t>(i)], FrameTime(frame),
                                  peerOutput.data());
                if (std::memcmp(output->m_Values, peerOutput.data(), kCurveCount * sizeof(float)) != 0)
                {
                    std::printf("clip %d frame %d: the two sides differ\n", i, frame);
                    return 1;
                }
            }
        }

        float sink = 0.0f;
        const AlternatedTimes times = TimeAlternated(
            kRounds,
            [&]
            {
                for (int play = 0; play < kPlaysPerRound; ++play)
                    for (int i = 0; i < kClipCount; ++i)
                        for (int frame = 0; frame < kFramesPerPlay; ++frame)
                        {
                            SampleAllCurves(*clips[i].data, *caches[i], FrameTime(frame), *output);
                            sink += output->m_Values[frame % kCurveCount];
                        }
            },
            [&]
            {
                for (int play = 0; play < kPlaysPerRound; ++play)
                    for (int i = 0; i < kClipCount; ++i)
                        for (int frame = 0; frame < kFramesPerPlay; ++frame)
                        {
                            SampleWithCursors(clips[i], cursors[static_cast<size_t>(i)], FrameTime(frame),
                                              peerOutput.data());
                            sink += peerOutput[static_cast<size_t>(frame) % kCurveCount];
                        }
            });
        std::printf("clip sampling, %d clips of %u streamed, %u dense and %u constant curves, %d plays of %d "
                    "frames at 60 Hz per round, %d rounds (checksum %g):\n",
                    kClipCount, kStreamedCurves, kDenseCurves, kConstantCurves, kPlaysPerRound,
                    kFramesPerPlay, kRounds, static_cast<double>(sink));
        PrintComparison("SampleAllCurves (key stream and cache)", "cursor per curve (same values)",
                        "SampleAllCurves / cursor per curve", times, kTarget);

        DestroyClipCurveOutput(output, heap);
        for (ClipCurveCache* cache : caches)
            DestroyClipCurveCache(cache, heap);
    }
    StopFoundation();
    return 0;
}
