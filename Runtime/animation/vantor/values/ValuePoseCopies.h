#pragma once
#include "Runtime/animation/vantor/clips/ClipMuscleConstant.h"
#include "Runtime/animation/vantor/skeleton/Skeleton.h"
#include "Runtime/animation/vantor/values/ValueArray.h"

#include <cstdint>

// The copies between a clip's sampled curve floats, value arrays and skeleton poses. They keep no state.
namespace vantor
{
// The values of one skeleton node: its position, quaternion and scale value indices, -1 for a component
// that is not animated.
struct SkeletonValueBinding
{
    int32_t m_PositionIndex = -1;
    int32_t m_QuaternionIndex = -1;
    int32_t m_ScaleIndex = -1;
};

// Where a clip's sampled floats land in a value array: per value of each group, the index of its first
// float (positions and scales take 3, quaternions 4, floats and ints 1), -1 when the clip does not animate
// it. An int curve's sample selects an entry of the int table (entries of the caller's stride whose first 32
// bits are the value); the table holds m_IntTableCount entries.
struct ClipValueBindingMap
{
    const int16_t* m_PositionCurves = nullptr;
    const int16_t* m_QuaternionCurves = nullptr;
    const int16_t* m_ScaleCurves = nullptr;
    const int16_t* m_FloatCurves = nullptr;
    const int16_t* m_IntCurves = nullptr;
    const uint8_t* m_IntTable = nullptr;
    uint32_t m_IntTableCount = 0;
};

// Every position, quaternion, scale, float and int of the target from the samples, or from the defaults
// with the default mask value for a value the clip does not animate (animated ones are marked true).
// Positions take w 0, scales w 1, quaternions stay as sampled. An int sample is taken as an entry number,
// its fraction dropped; one that is negative, not a number or past the table reads 0. Bools stay.
void CopyClipSamplesToValues(const ValueArray& defaults, const float* samples, const ClipValueBindingMap& map,
                             int32_t intTableStride, ValueArray& target, ValueArrayMask& targetMask,
                             bool defaultMask);
// The start and stop values of each masked position, quaternion, scale and float the clip animates.
void FillClipStartStopValues(const ClipMuscleConstant& constant, const ClipValueBindingMap& map,
                             const ValueArrayMask& mask, ValueArray& start, ValueArray& stop);

// Nodes first to the last of the target from the values, a component without a value from the default
// pose; a node whose skip entry is not -1 keeps its transform.
void ValuesToSkeletonPose(const Skeleton& skeleton, const SkeletonPose& defaultPose, const ValueArray& values,
                          const SkeletonValueBinding* bindings, SkeletonPose& target, const int32_t* skip,
                          uint32_t firstNode);
// The chain from the node up to (not including) the top node, parents first; chain node i is the avatar's
// node nodeMap[i] in the default pose and the bindings.
void ValuesToSkeletonPoseChain(const Skeleton& chain, const SkeletonPose& defaultPose,
                               const ValueArray& values, const SkeletonValueBinding* bindings,
                               const int32_t* nodeMap, SkeletonPose& target, int32_t node, int32_t topNode);
// Every bound component of every node into the values.
void SkeletonPoseToValues(const Skeleton& skeleton, const SkeletonPose& pose,
                          const SkeletonValueBinding* bindings, ValueArray& values);
void SkeletonPoseChainToValues(const Skeleton& chain, const SkeletonPose& pose,
                               const SkeletonValueBinding* bindings, const int32_t* nodeMap,
                               ValueArray& values, int32_t node, int32_t topNode);
} // namespace vantor
