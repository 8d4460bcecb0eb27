#pragma once
#include "Runtime/animation/vantor/clips/ClipMuscleConstant.h"
#include "Runtime/animation/vantor/memory/Allocator.h"

#include <bit>
#include <cstdint>
#include <vector>

// Clip curve blobs written by hand for the tests.

// One segment of a key: the streamed curve and its cubic's coefficients.
struct TestSegment
{
    uint32_t curve;
    float a;
    float b;
    float c;
    float d;
};

struct TestKey
{
    float time;
    std::vector<TestSegment> segments;
};

// The stream's words for the keys in order.
inline std::vector<uint32_t> StreamWords(const std::vector<TestKey>& keys)
{
    std::vector<uint32_t> words;
    for (const TestKey& key : keys)
    {
        words.push_back(std::bit_cast<uint32_t>(key.time));
        words.push_back(static_cast<uint32_t>(key.segments.size()));
        for (const TestSegment& segment : key.segments)
        {
            words.push_back(segment.curve);
            for (float coefficient : {segment.a, segment.b, segment.c, segment.d})
                words.push_back(std::bit_cast<uint32_t>(coefficient));
        }
    }
    return words;
}

// What a test clip's curves hold: streamed curves with their keys, a dense table of frames (frame-major)
// and constant values.
struct TestClipCurves
{
    uint32_t streamedCount = 0;
    std::vector<TestKey> keys;
    uint32_t denseCount = 0;
    int32_t frameCount = 0;
    float sampleRate = 0.0f;
    float beginTime = 0.0f;
    std::vector<float> samples;
    std::vector<float> constants;
};

template <typename T>
void FillBlobArray(uint32_t& count, vantor::OffsetPtr<T>& data, const std::vector<T>& values,
                   vantor::memory::Allocator& allocator)
{
    vantor::CreateBlobArray(count, data, values.size(), allocator);
    for (size_t i = 0; i < values.size(); ++i)
        data[i] = values[i];
}

inline vantor::ClipCurveData* MakeClipCurves(const TestClipCurves& curves,
                                             vantor::memory::Allocator& allocator)
{
    auto* data = vantor::AllocateBlobElements<vantor::ClipCurveData>(&allocator, 1);
    FillBlobArray(data->m_StreamedClip.m_StreamSize, data->m_StreamedClip.m_Stream, StreamWords(curves.keys),
                  allocator);
    data->m_StreamedClip.m_CurveCount = curves.streamedCount;
    vantor::DenseCurves& dense = data->m_DenseClip;
    dense.m_FrameCount = curves.frameCount;
    dense.m_CurveCount = curves.denseCount;
    dense.m_SampleRate = curves.sampleRate;
    dense.m_BeginTime = curves.beginTime;
    FillBlobArray(dense.m_SampleCount, dense.m_Samples, curves.samples, allocator);
    FillBlobArray(data->m_ConstantClip.m_CurveCount, data->m_ConstantClip.m_Values, curves.constants,
                  allocator);
    return data;
}

// A clip constant over the curves, its value deltas (start, stop) one per curve and the channels' curve
// indices given as (channel, curve) pairs; every other channel has none.
inline vantor::ClipMuscleConstant* MakeClipConstant(const TestClipCurves& curves,
                                                    const std::vector<vantor::ValueDelta>& deltas,
                                                    const std::vector<std::pair<uint32_t, int32_t>>& channels,
                                                    vantor::memory::Allocator& allocator)
{
    auto* constant = vantor::AllocateBlobElements<vantor::ClipMuscleConstant>(&allocator, 1);
    constant->m_Clip.Set(MakeClipCurves(curves, allocator));
    vantor::CreateBlobArray(constant->m_ValueArrayDeltaCount, constant->m_ValueArrayDelta, deltas.size(),
                            allocator);
    for (size_t i = 0; i < deltas.size(); ++i)
    {
        constant->m_ValueArrayDelta[i].m_Start = deltas[i].m_Start;
        constant->m_ValueArrayDelta[i].m_Stop = deltas[i].m_Stop;
    }
    for (const auto& [channel, curve] : channels)
        constant->m_IndexArray[channel] = curve;
    return constant;
}
