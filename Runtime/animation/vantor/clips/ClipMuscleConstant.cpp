/*
 * Reports which transforms of a clip are animated and checks that its stored indices and counts
 * agree with its curves.
 */
#include "Runtime/animation/vantor/clips/ClipMuscleConstant.h"

namespace vantor
{
namespace
{
bool HasCurveIn(const ClipMuscleConstant& constant, uint32_t firstChannel)
{
    for (uint32_t channel = firstChannel; channel < firstChannel + kChannelsPerTransform; ++channel)
    {
        if (constant.m_IndexArray[channel] != -1)
            return true;
    }
    return false;
}
} // namespace

uint32_t GetClipCurveCount(const ClipMuscleConstant& constant)
{
    return constant.m_Clip.IsNull() ? 0 : GetTotalCurveCount(*constant.m_Clip);
}

bool HasMotionCurves(const ClipMuscleConstant& constant)
{
    return HasCurveIn(constant, kMotionChannel);
}

bool HasRootCurves(const ClipMuscleConstant& constant)
{
    return HasCurveIn(constant, kRootChannel);
}

const char* FindClipMuscleConstantFault(const ClipMuscleConstant& constant)
{
    // The curves are checked first because that proves their total fits in 32 bits; the count
    // taken below, which bounds every channel index, then cannot have wrapped.
    if (!constant.m_Clip.IsNull())
    {
        if (const char* fault = FindClipCurveDataFault(*constant.m_Clip, constant.m_StopTime))
            return fault;
    }
    const uint32_t curveCount = GetClipCurveCount(constant);
    for (int32_t index : constant.m_IndexArray)
    {
        if (index != -1 && (index < 0 || static_cast<uint32_t>(index) >= curveCount))
            return "a channel's curve index lies outside the curves";
    }
    // A null array counts as no deltas whatever its stored count says, so a clip with 5 curves, a
    // count of 5 and no array is refused.
    const uint32_t deltas = constant.m_ValueArrayDelta.IsNull() ? 0 : constant.m_ValueArrayDeltaCount;
    if (deltas != curveCount)
        return "the value deltas are not one per curve";
    return nullptr;
}
} // namespace vantor
