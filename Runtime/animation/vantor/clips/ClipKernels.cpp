/*
 * Turns normalized times into clip times, and curve values into transforms and human poses.
 * Channels are looked up in the clip's index table, and the value behind an index comes through a
 * callable, so the same reading code serves live sampling through the cache, an array of values
 * already sampled, and the stored start or stop values. Live sampling moves the shared cache:
 * repeated reads at one time leave it in place, while a step back in time replays the key stream.
 */
#include "Runtime/animation/vantor/clips/ClipKernels.h"

#include "Runtime/animation/vantor/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace vantor
{
namespace
{
// Channels 0 to 2 of a transform are its position and 3 to 6 its rotation x, y, z, w, so filling a
// missing w with 1 makes an unanimated rotation the identity.
constexpr uint32_t kRotationWChannel = 6;

// The value of a channel by its curve index, or what a missing channel reads (1 for rotation w, else 0).
template <typename Read>
float ReadChannel(const ClipMuscleConstant& constant, uint32_t channel, float missing, Read& read)
{
    // Only -1 means missing. Another negative index would turn into a huge unsigned one, which is
    // why FindClipMuscleConstantFault refuses it.
    const int32_t index = constant.m_IndexArray[channel];
    return index == -1 ? missing : read(static_cast<uint32_t>(index));
}

template <typename Read>
xform ReadTransform(const ClipMuscleConstant& constant, uint32_t firstChannel, Read read)
{
    float v[kChannelsPerTransform];
    for (uint32_t i = 0; i < kChannelsPerTransform; ++i)
        v[i] = ReadChannel(constant, firstChannel + i, i == kRotationWChannel ? 1.0f : 0.0f, read);
    // The four rotation channels are separate curves, so between keys their values need not form a
    // unit quaternion.
    return xform{
        {v[0], v[1], v[2], 0.0f}, NormalizeQuaternion({v[3], v[4], v[5], v[6]}), {1.0f, 1.0f, 1.0f, 1.0f}};
}

template <typename Read> void ReadHumanPose(const ClipMuscleConstant& constant, Read read, HumanPose& pose)
{
    pose.m_RootX = ReadTransform(constant, kRootChannel, read);
    for (uint32_t goal = 0; goal < kHumanGoalCount; ++goal)
    {
        const xform x = ReadTransform(constant, kFirstGoalChannel + kChannelsPerTransform * goal, read);
        pose.m_GoalArray[goal].m_X.t = x.t;
        pose.m_GoalArray[goal].m_X.q = x.q;
    }
    // A muscle without a curve is written as 0, not skipped, so a reused pose keeps no muscle
    // value from an earlier clip.
    for (uint32_t muscle = 0; muscle < kHumanMuscleCount; ++muscle)
        pose.m_DoFArray[muscle] = ReadChannel(constant, kFirstMuscleChannel + muscle, 0.0f, read);
    for (uint32_t finger = 0; finger < kHandMuscleCount; ++finger)
    {
        pose.m_LeftHandPose.m_DoFArray[finger] =
            ReadChannel(constant, kFirstLeftFingerChannel + finger, 0.0f, read);
        pose.m_RightHandPose.m_DoFArray[finger] =
            ReadChannel(constant, kFirstRightFingerChannel + finger, 0.0f, read);
    }
    for (uint32_t tdof = 0; tdof < kHumanTDoFCount; ++tdof)
    {
        const uint32_t first = kFirstTDoFChannel + 3 * tdof;
        pose.m_TDoFArray[tdof] = {ReadChannel(constant, first, 0.0f, read),
                                  ReadChannel(constant, first + 1, 0.0f, read),
                                  ReadChannel(constant, first + 2, 0.0f, read), 0.0f};
    }
}

// Reads a channel's curve at a time through the cache.
struct CurveAtTime
{
    const ClipCurveData& data;
    // Held by reference, so the copies made when this reader is passed by value all advance the
    // same cache.
    ClipCurveCache& cache;
    float time;

    float operator()(uint32_t index) const { return SampleCurve(data, time, cache, index); }
};

xform SampleTransform(const ClipMuscleConstant& constant, ClipCurveCache& cache, uint32_t firstChannel,
                      float time)
{
    if (constant.m_Clip.IsNull())
        return xform();
    return ReadTransform(constant, firstChannel, CurveAtTime{*constant.m_Clip, cache, time});
}

// The delta array is not tested for null: it is read only for channels that have a curve, and
// FindClipMuscleConstantFault requires one delta per curve.
xform DeltaTransform(const ClipMuscleConstant& constant, uint32_t firstChannel, bool stop)
{
    const ValueDelta* deltas = constant.m_ValueArrayDelta.Get();
    return ReadTransform(constant, firstChannel,
                         [deltas, stop](uint32_t index)
                         { return stop ? deltas[index].m_Stop : deltas[index].m_Start; });
}
} // namespace

// For a looping clip from 1 s to 3 s with t = 2.25 and offset 0.5, the shifted time is 2.75, the
// cycle 2, the fraction 0.75 and the clip time 1 + 2 * 0.75 = 2.5 s.
MappedClipTime MapClipTime(bool loop, bool currentTimeNegative, float t, float startTime, float stopTime,
                           float cycleOffset, float direction)
{
    const float shifted = t + cycleOffset;
    const float cycle = std::trunc(shifted);
    float fraction = loop ? shifted - cycle : std::clamp(t, 0.0f, 1.0f);
    // Truncation toward zero leaves a negative remainder for a negative time: -1.25 gives cycle -1
    // and fraction -0.25, which becomes 0.75 here.
    if (loop && currentTimeNegative)
        fraction += 1.0f;
    // The sign bit is tested instead of comparing with 0, so -0.0 reverses too. A fraction of 0.25
    // becomes 0.75, while the cycle below is returned unreversed.
    if (std::signbit(direction))
        fraction = 1.0f - fraction;
    const float length = stopTime - startTime;
    return {startTime + length * fraction, length, fraction, cycle};
}

MappedClipTime MapCurrentClipTime(const ClipMuscleConstant& constant, const ClipEvaluationInput& input)
{
    return MapClipTime(constant.m_LoopTime, input.m_Time < 0.0f, input.m_Time, constant.m_StartTime,
                       constant.m_StopTime, constant.m_CycleOffset + input.m_CycleOffset, input.m_Speed);
}

MappedClipTime MapPreviousClipTime(const ClipMuscleConstant& constant, const ClipEvaluationInput& input)
{
    return MapClipTime(constant.m_LoopTime, input.m_Time < 0.0f, input.m_PreviousTime, constant.m_StartTime,
                       constant.m_StopTime, constant.m_CycleOffset + input.m_CycleOffset, input.m_Speed);
}

xform SampleMotionX(const ClipMuscleConstant& constant, ClipCurveCache& cache, float time)
{
    return SampleTransform(constant, cache, kMotionChannel, time);
}

xform SampleRootX(const ClipMuscleConstant& constant, ClipCurveCache& cache, float time)
{
    return SampleTransform(constant, cache, kRootChannel, time);
}

xform SampleGoalX(const ClipMuscleConstant& constant, ClipCurveCache& cache, uint32_t goal, float time)
{
    return SampleTransform(constant, cache, kFirstGoalChannel + kChannelsPerTransform * goal, time);
}

xform MotionStartX(const ClipMuscleConstant& constant)
{
    return DeltaTransform(constant, kMotionChannel, false);
}

xform MotionStopX(const ClipMuscleConstant& constant)
{
    return DeltaTransform(constant, kMotionChannel, true);
}

xform RootStartX(const ClipMuscleConstant& constant)
{
    return DeltaTransform(constant, kRootChannel, false);
}

xform RootStopX(const ClipMuscleConstant& constant)
{
    return DeltaTransform(constant, kRootChannel, true);
}

// The values are addressed by curve, not by channel, so the array must reach every index in the
// clip's table.
void ClipValuesToHumanPose(const ClipMuscleConstant& constant, const float* values, HumanPose& pose)
{
    ReadHumanPose(
        constant, [values](uint32_t index) { return values[index]; }, pose);
}

void ClipStartValuesToHumanPose(const ClipMuscleConstant& constant, const ValueDelta* deltas, HumanPose& pose)
{
    ReadHumanPose(
        constant, [deltas](uint32_t index) { return deltas[index].m_Start; }, pose);
}

void SampleHumanPreviousX(const ClipMuscleConstant& constant, const ClipEvaluationInput& input,
                          MotionOutput& motion, ClipCurveCache& cache)
{
    // All four transforms are read at one time, so only the first read can move the cache.
    const float time = MapPreviousClipTime(constant, input).m_Time;
    motion.m_PrevMotionX = SampleMotionX(constant, cache, time);
    motion.m_PrevRootX = SampleRootX(constant, cache, time);
    motion.m_PrevLeftFootX = SampleGoalX(constant, cache, kLeftFootGoal, time);
    motion.m_PrevRightFootX = SampleGoalX(constant, cache, kRightFootGoal, time);
}
} // namespace vantor
