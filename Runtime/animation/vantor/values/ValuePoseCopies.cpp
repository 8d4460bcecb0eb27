/*
 * Moves animation values between three forms: a clip's flat curve floats, grouped value arrays and
 * per-node skeleton transforms. Sampled curves reach a value array and its mask through CopyGroup,
 * and a clip's start and stop values through FillGroup, both steered by curve indices where -1
 * means not animated. NodeFromValues and NodeToValues then carry single transforms out of and into
 * the array, for a whole skeleton or one parent chain. Array sizes are not compared with each
 * other, so the arguments must describe the same value layout.
 */
#include "Runtime/animation/vantor/values/ValuePoseCopies.h"

#include <cstring>

namespace vantor
{
namespace
{
// This is 2 to the power 32, exact as a float and one past the largest uint32_t, so it serves as
// an exclusive bound.
constexpr float kLargestEntryNumber = 4294967296.0f;

// The int value table's entry the sample selects: the 32 bits at sample x stride, or 0 for a sample that
// names no entry of the table.
int32_t IntTableValue(const ClipValueBindingMap& map, int32_t stride, float sample)
{
    // The range test is negated as a whole so that a NaN, for which both comparisons are false,
    // also gives 0. It has to come before the cast, since converting a float outside the uint32_t
    // range is undefined behaviour. A stride below 4 bytes could not hold the value.
    if (map.m_IntTable == nullptr || stride < static_cast<int32_t>(sizeof(int32_t)) ||
        !(sample >= 0.0f && sample < kLargestEntryNumber))
        return 0;
    // The cast truncates: sample 2.9 selects entry 2, which with a stride of 12 is read at byte
    // 24.
    const uint32_t entry = static_cast<uint32_t>(sample);
    if (entry >= map.m_IntTableCount)
        return 0;
    int32_t value;
    // The table is a byte array, so the value is copied out instead of being read through a
    // possibly misaligned int32_t pointer.
    std::memcpy(&value, map.m_IntTable + static_cast<size_t>(entry) * static_cast<size_t>(stride),
                sizeof(value));
    return value;
}

// Per value of a group: from the samples at its curve index, or the default with the default mask value.
template <typename T, typename FromSamples>
void CopyGroup(uint32_t count, const int16_t* curves, const OffsetPtr<T>& defaults, OffsetPtr<T>& target,
               OffsetPtr<bool>& mask, bool defaultMask, FromSamples fromSamples)
{
    // The count is the target's, so the defaults, the mask and a non-null curve list need at least
    // as many entries.
    for (uint32_t j = 0; j < count; ++j)
    {
        // Without a curve list the whole group counts as not animated.
        const int32_t k = curves == nullptr ? -1 : curves[j];
        if (k == -1)
        {
            target[j] = defaults[j];
            mask[j] = defaultMask;
        }
        else
        {
            target[j] = fromSamples(static_cast<uint32_t>(k));
            // The mask records that the clip drives the value, even when the sample happens to
            // equal the default.
            mask[j] = true;
        }
    }
}

// Per masked value of a group the clip animates: its start and stop from the curves' delta pairs.
template <typename T, typename FromDeltas>
void FillGroup(uint32_t count, const int16_t* curves, const OffsetPtr<bool>& mask, OffsetPtr<T>& start,
               OffsetPtr<T>& stop, FromDeltas fromDeltas)
{
    for (uint32_t j = 0; j < count; ++j)
    {
        const int32_t k = curves == nullptr ? -1 : curves[j];
        // Skipped values keep whatever start and stop held before the call.
        if (!mask[j] || k == -1)
            continue;
        start[j] = fromDeltas(static_cast<uint32_t>(k), false);
        stop[j] = fromDeltas(static_cast<uint32_t>(k), true);
    }
}

// Starts from the complete fallback and overwrites only bound components, so a node bound to a
// quaternion alone keeps the fallback's position and scale.
xform NodeFromValues(const ValueArray& values, const SkeletonValueBinding& binding, const xform& fallback)
{
    xform x = fallback;
    if (binding.m_PositionIndex != -1)
        x.t = values.m_PositionValues[binding.m_PositionIndex];
    if (binding.m_QuaternionIndex != -1)
        x.q = values.m_QuaternionValues[binding.m_QuaternionIndex];
    if (binding.m_ScaleIndex != -1)
        x.s = values.m_ScaleValues[binding.m_ScaleIndex];
    return x;
}

// The reverse of NodeFromValues: a component without an index is dropped and no array entry
// changes for it.
void NodeToValues(const xform& x, const SkeletonValueBinding& binding, ValueArray& values)
{
    if (binding.m_PositionIndex != -1)
        values.m_PositionValues[binding.m_PositionIndex] = x.t;
    if (binding.m_QuaternionIndex != -1)
        values.m_QuaternionValues[binding.m_QuaternionIndex] = x.q;
    if (binding.m_ScaleIndex != -1)
        values.m_ScaleValues[binding.m_ScaleIndex] = x.s;
}
} // namespace

void CopyClipSamplesToValues(const ValueArray& defaults, const float* samples, const ClipValueBindingMap& map,
                             int32_t intTableStride, ValueArray& target, ValueArrayMask& targetMask,
                             bool defaultMask)
{
    const float* f = samples;
    // A curve index counts single floats, not keys: a position at index 10 reads samples 10, 11
    // and 12, and a quaternion stored right after it would have index 13.
    CopyGroup(target.m_PositionCount, map.m_PositionCurves, defaults.m_PositionValues,
              target.m_PositionValues, targetMask.m_PositionValues, defaultMask,
              [f](uint32_t k) { return float4(f[k], f[k + 1], f[k + 2], 0.0f); });
    CopyGroup(target.m_QuaternionCount, map.m_QuaternionCurves, defaults.m_QuaternionValues,
              target.m_QuaternionValues, targetMask.m_QuaternionValues, defaultMask,
              [f](uint32_t k) { return float4(f[k], f[k + 1], f[k + 2], f[k + 3]); });
    CopyGroup(target.m_ScaleCount, map.m_ScaleCurves, defaults.m_ScaleValues, target.m_ScaleValues,
              targetMask.m_ScaleValues, defaultMask,
              [f](uint32_t k) { return float4(f[k], f[k + 1], f[k + 2], 1.0f); });
    CopyGroup(target.m_FloatCount, map.m_FloatCurves, defaults.m_FloatValues, target.m_FloatValues,
              targetMask.m_FloatValues, defaultMask, [f](uint32_t k) { return f[k]; });
    CopyGroup(target.m_IntCount, map.m_IntCurves, defaults.m_IntValues, target.m_IntValues,
              targetMask.m_IntValues, defaultMask,
              [f, &map, intTableStride](uint32_t k) { return IntTableValue(map, intTableStride, f[k]); });
}

// Works like CopyClipSamplesToValues but reads the clip's delta pairs, addressed by the same curve
// indices. The loop counts come from start, so stop and the mask must be at least as large.
void FillClipStartStopValues(const ClipMuscleConstant& constant, const ClipValueBindingMap& map,
                             const ValueArrayMask& mask, ValueArray& start, ValueArray& stop)
{
    const ValueDelta* deltas = constant.m_ValueArrayDelta.Get();
    // One reader serves both ends: the flag picks the stop or the start member of the same pair.
    auto value = [deltas](uint32_t k, bool atStop) { return atStop ? deltas[k].m_Stop : deltas[k].m_Start; };
    FillGroup(start.m_PositionCount, map.m_PositionCurves, mask.m_PositionValues, start.m_PositionValues,
              stop.m_PositionValues,
              [&value](uint32_t k, bool atStop)
              { return float4(value(k, atStop), value(k + 1, atStop), value(k + 2, atStop), 0.0f); });
    FillGroup(start.m_QuaternionCount, map.m_QuaternionCurves, mask.m_QuaternionValues,
              start.m_QuaternionValues, stop.m_QuaternionValues,
              [&value](uint32_t k, bool atStop) {
                  return float4(value(k, atStop), value(k + 1, atStop), value(k + 2, atStop),
                                value(k + 3, atStop));
              });
    FillGroup(start.m_ScaleCount, map.m_ScaleCurves, mask.m_ScaleValues, start.m_ScaleValues,
              stop.m_ScaleValues,
              [&value](uint32_t k, bool atStop)
              { return float4(value(k, atStop), value(k + 1, atStop), value(k + 2, atStop), 1.0f); });
    // A single float needs no assembling, so the reader is passed directly. Ints get no pass here,
    // and their entries in start and stop stay unchanged.
    FillGroup(start.m_FloatCount, map.m_FloatCurves, mask.m_FloatValues, start.m_FloatValues,
              stop.m_FloatValues, value);
}

void ValuesToSkeletonPose(const Skeleton& skeleton, const SkeletonPose& defaultPose, const ValueArray& values,
                          const SkeletonValueBinding* bindings, SkeletonPose& target, const int32_t* skip,
                          uint32_t firstNode)
{
    // Bindings, skip entries, default pose and target all share the skeleton's node index here,
    // unlike in the chain variant. A first node at or past the node count writes nothing.
    for (uint32_t i = firstNode; i < skeleton.m_NodeCount; ++i)
    {
        if (skip == nullptr || skip[i] == -1)
            target.m_X[i] = NodeFromValues(values, bindings[i], defaultPose.m_X[i]);
    }
}

void ValuesToSkeletonPoseChain(const Skeleton& chain, const SkeletonPose& defaultPose,
                               const ValueArray& values, const SkeletonValueBinding* bindings,
                               const int32_t* nodeMap, SkeletonPose& target, int32_t node, int32_t topNode)
{
    // The walk ends at the top node or past a root, so a top node that is not an ancestor lets it
    // run until a parent of -1.
    if (node == -1 || node == topNode)
        return;
    // Recursing before writing gives the parents-first order: with parents 5 to 3 to 0 and top
    // node 0, node 3 is written, then node 5.
    ValuesToSkeletonPoseChain(chain, defaultPose, values, bindings, nodeMap, target,
                              chain.m_Node[node].m_ParentId, topNode);
    // The target is indexed by chain node, while bindings and default pose are indexed by avatar
    // node; mixing the two would read another bone's values.
    const int32_t avatarNode = nodeMap[node];
    target.m_X[node] = NodeFromValues(values, bindings[avatarNode], defaultPose.m_X[avatarNode]);
}

void SkeletonPoseToValues(const Skeleton& skeleton, const SkeletonPose& pose,
                          const SkeletonValueBinding* bindings, ValueArray& values)
{
    for (uint32_t i = 0; i < skeleton.m_NodeCount; ++i)
        NodeToValues(pose.m_X[i], bindings[i], values);
}

void SkeletonPoseChainToValues(const Skeleton& chain, const SkeletonPose& pose,
                               const SkeletonValueBinding* bindings, const int32_t* nodeMap,
                               ValueArray& values, int32_t node, int32_t topNode)
{
    if (node == -1 || node == topNode)
        return;
    SkeletonPoseChainToValues(chain, pose, bindings, nodeMap, values, chain.m_Node[node].m_ParentId, topNode);
    // The pose uses the chain index and the binding the mapped one. Should two chain nodes share a
    // value entry, the one nearer the starting node is written last and wins.
    NodeToValues(pose.m_X[node], bindings[nodeMap[node]], values);
}
} // namespace vantor
