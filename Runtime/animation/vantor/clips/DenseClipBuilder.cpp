/*
 * Copies a flat list of samples into blob records taken from the caller's allocator and links them
 * into one clip constant, which is returned.
 */
#include "Runtime/animation/vantor/clips/DenseClipBuilder.h"

#include "Runtime/animation/vantor/blob/BlobTransfer.h"
#include "Runtime/animation/vantor/clips/ClipCurves.h"

namespace vantor
{
ClipMuscleConstant* CreateDenseClip(const std::vector<float>& samples, uint32_t curveCount, float sampleRate,
                                    float stopTime, bool loopTime, memory::Allocator& allocator)
{
    auto* constant = AllocateBlobElements<ClipMuscleConstant>(&allocator, 1);
    auto* curves = AllocateBlobElements<ClipCurveData>(&allocator, 1);
    DenseCurves& dense = curves->m_DenseClip;
    dense.m_CurveCount = curveCount;
    // Only whole frames count, and the test keeps the division away from 0: 10 samples for 4
    // curves give 2 frames.
    dense.m_FrameCount = curveCount == 0 ? 0 : static_cast<int32_t>(samples.size() / curveCount);
    dense.m_SampleRate = sampleRate;
    dense.m_BeginTime = 0.0f;
    // The copy below writes through the pointer set here, so this call has to come first.
    CreateBlobArray(dense.m_SampleCount, dense.m_Samples, samples.size(), allocator);
    for (size_t i = 0; i < samples.size(); ++i)
        dense.m_Samples[i] = samples[i];
    constant->m_Clip.Set(curves);
    constant->m_StartTime = 0.0f;
    constant->m_StopTime = stopTime;
    constant->m_LoopTime = loopTime;
    CreateBlobArray(constant->m_ValueArrayDeltaCount, constant->m_ValueArrayDelta, curveCount, allocator);
    return constant;
}
} // namespace vantor
