/*
 * Evaluates a blend tree by passing weights down from node 0: the blend type of a node decides how
 * its weight is split among its children, and clip nodes with a positive weight become output
 * leaves while there is room. The nodes are walked once in array order, so a parent has to stand
 * before its children. The workspace holds the weight of each node and scratch arrays that
 * successive nodes reuse, so one workspace serves one evaluation at a time. Records must be
 * destroyed with the allocator that created them.
 */
#include "Runtime/animation/vantor/controller/BlendTree.h"

#include "Runtime/animation/clips/AnimationClip.h"
#include "Runtime/animation/vantor/clips/ClipBindingSet.h"
#include "Runtime/animation/vantor/controller/RecordStorage.h"
#include "Runtime/animation/vantor/memory/RecordAllocation.h"
#include "Runtime/animation/vantor/values/ValueArrayOperations.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vantor
{
namespace
{
// -1 / pi, the slope of a freeform directional child's weight over its angle.
constexpr float kMinusOneOverPi = -0.31830987f;
// Where the simple directional blend's searches for the nearest directions start.
constexpr float kSearchStart = -100000.0f;

// No constructor runs, so T has to be a type for which zero bytes are a valid value, like the
// floats used here.
template <typename T> T* AllocateZeroed(uint32_t count, memory::Allocator& allocator)
{
    return static_cast<T*>(AllocateZeroedStorage(count * sizeof(T), alignof(T), allocator));
}

// The parameters of one evaluation, resolved once: an ID is found as FindValueIndex finds it (the first entry
// with the ID), and its value is the float at the entry's index.
class ParameterView
{
public:
    explicit ParameterView(const BlendTreeInput& input)
    {
        // The counts then stay 0, so each lookup reports a missing parameter instead of reading
        // through null.
        if (input.m_ValueConstant == nullptr || input.m_Values == nullptr)
            return;
        m_Entries = input.m_ValueConstant->m_ValueArray.Get();
        m_EntryCount = m_Entries == nullptr ? 0 : input.m_ValueConstant->m_Count;
        m_Floats = input.m_Values->m_FloatValues.Get();
        m_FloatCount = m_Floats == nullptr ? 0 : input.m_Values->m_FloatCount;
    }

    // The float parameter's value, false when it is missing.
    bool Find(uint32_t id, float& value) const
    {
        for (uint32_t i = 0; i < m_EntryCount; ++i)
        {
            if (m_Entries[i].m_ID != id)
                continue;
            const uint32_t index = m_Entries[i].m_Index;
            // The search ends here too: a later entry with the same ID is not tried.
            if (index >= m_FloatCount)
                return false;
            value = m_Floats[index];
            return true;
        }
        return false;
    }

private:
    // These pointers are borrowed from the input, so the view must not outlive its arrays.
    const ValueConstant* m_Entries = nullptr;
    uint32_t m_EntryCount = 0;
    const float* m_Floats = nullptr;
    uint32_t m_FloatCount = 0;
};

void DirectWeights(const DirectBlendData& data, uint32_t count, const ParameterView& parameters,
                   float* weights)
{
    float sum = 0.0f;
    const uint32_t* ids = data.m_ChildParameterIDArray.Get();
    for (uint32_t k = 0; k < count; ++k)
    {
        float value = 0.0f;
        // A child without a parameter ID and one whose parameter is missing both end up with 0.
        if (ids[k] != kNoIndex && !parameters.Find(ids[k], value))
            value = 0.0f;
        weights[k] = std::max(value, 0.0f);
        sum += value;
    }
    // Weights are only ever scaled down: 1 and 3 become 0.25 and 0.75, while 0.2 and 0.3 stay as
    // they are.
    if (sum > 1.0f && data.m_NormalizedBlendValues)
    {
        for (uint32_t k = 0; k < count; ++k)
            weights[k] /= sum;
    }
}

// The clip's length from its compiled constant: 0 when the entry holds no clip or the clip has no constant.
float ClipLength(const ClipBindingSet* clips, uint32_t clipIndex)
{
    if (clips == nullptr || clipIndex >= clips->m_ClipCount || clips->m_Clips[clipIndex].m_Clip == nullptr)
        return 0.0f;
    const ClipMuscleConstant* constant = clips->m_Clips[clipIndex].m_Clip->GetRuntimeClip();
    return constant == nullptr ? 0.0f : constant->m_StopTime - constant->m_StartTime;
}

bool IsOrigin(const Vector2f& p)
{
    return p.x == 0.0f && p.y == 0.0f;
}

float Dot(const Vector2f& a, const Vector2f& b)
{
    return a.x * b.x + a.y * b.y;
}

float Length(const Vector2f& p)
{
    return std::sqrt(Dot(p, p));
}
} // namespace

BlendTreeInput* CreateBlendTreeInput(memory::Allocator& allocator)
{
    return memory::NewRecord<BlendTreeInput>(allocator);
}

void DestroyBlendTreeInput(BlendTreeInput* input, memory::Allocator& allocator)
{
    memory::DeleteRecord(input, allocator);
}

BlendTreeOutput* CreateBlendTreeOutput(uint32_t leafCapacity, memory::Allocator& allocator)
{
    BlendTreeOutput* output = memory::NewRecord<BlendTreeOutput>(allocator);
    // A failed record and a record that needs no leaves leave by the same return, the first as
    // null.
    if (output == nullptr || leafCapacity == 0)
        return output;
    void* memory = allocator.Allocate(leafCapacity * sizeof(BlendTreeLeaf), alignof(BlendTreeLeaf));
    if (memory == nullptr)
    {
        // The record has no other owner yet, so it has to be given back before null is returned.
        allocator.Deallocate(output);
        return nullptr;
    }
    output->m_Leaves = static_cast<BlendTreeLeaf*>(memory);
    // The memory is raw, so each leaf is constructed in place before anything assigns to it.
    for (uint32_t i = 0; i < leafCapacity; ++i)
        new (output->m_Leaves + i) BlendTreeLeaf();
    output->m_LeafCapacity = leafCapacity;
    return output;
}

void DestroyBlendTreeOutput(BlendTreeOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    // The leaf pointer lives inside the record, so the leaves have to go first.
    ReleaseStorage(output->m_Leaves, allocator);
    allocator.Deallocate(output);
}

BlendTreeWorkspace* CreateBlendTreeWorkspace(uint32_t nodeCount, memory::Allocator& allocator)
{
    BlendTreeWorkspace* workspace = memory::NewRecord<BlendTreeWorkspace>(allocator);
    if (workspace == nullptr || nodeCount == 0)
        return workspace;
    workspace->m_NodeWeights = AllocateZeroed<float>(nodeCount, allocator);
    workspace->m_ChildWeights = AllocateZeroed<float>(nodeCount, allocator);
    // This array is not zeroed, since GetWeightsFreeformDirectional writes the entries of a node's
    // children before it reads them.
    workspace->m_ChildPolar =
        static_cast<BlendPolar*>(allocator.Allocate(nodeCount * sizeof(BlendPolar), alignof(BlendPolar)));
    if (workspace->m_NodeWeights == nullptr || workspace->m_ChildWeights == nullptr ||
        workspace->m_ChildPolar == nullptr)
    {
        // Some of the three arrays may exist by now; the destroy function gives them back together
        // with the record.
        DestroyBlendTreeWorkspace(workspace, allocator);
        return nullptr;
    }
    // EvaluateBlendTree limits its walk by this capacity, so it is set only once the arrays exist.
    workspace->m_NodeCapacity = nodeCount;
    return workspace;
}

void DestroyBlendTreeWorkspace(BlendTreeWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    ReleaseStorage(workspace->m_ChildPolar, allocator);
    ReleaseStorage(workspace->m_ChildWeights, allocator);
    ReleaseStorage(workspace->m_NodeWeights, allocator);
    allocator.Deallocate(workspace);
}

void GetWeightsOneDimensional(const OneDimensionalBlendData& data, uint32_t count, float* weights, float x)
{
    if (count == 0)
        return;
    const float* t = data.m_ChildThresholdArray.Get();
    // std::clamp requires a lower bound no greater than the upper one, which the max ensures. An x
    // outside the range gives the end child the full weight.
    x = std::clamp(x, t[0], std::max(t[0], t[count - 1]));
    for (uint32_t i = 0; i < count; ++i)
    {
        float b;
        if (x >= t[i])
        {
            if (i == count - 1)
            {
                weights[i] = 1.0f;
                continue;
            }
            // b is the threshold of the neighbour on the side where x lies. Once x has passed it,
            // this child has no share.
            b = t[i + 1];
            if (x > b)
            {
                weights[i] = 0.0f;
                continue;
            }
        }
        else
        {
            if (i == 0)
            {
                weights[i] = 1.0f;
                continue;
            }
            b = t[i - 1];
            if (x < b)
            {
                weights[i] = 0.0f;
                continue;
            }
        }
        // The weight falls in a straight line from 1 at the child's own threshold to 0 at the
        // neighbour's; equal thresholds would divide by 0 and take 1.
        weights[i] = t[i] - b == 0.0f ? 1.0f : (x - b) / (t[i] - b);
    }
}

// Finds the child nearest in direction on either side of the input and blends within the triangle
// these two form with the origin.
void GetWeightsSimpleDirectional(const TwoDimensionalBlendData& data, uint32_t count, float* weights, float x,
                                 float y)
{
    std::fill_n(weights, count, 0.0f);
    if (count == 0)
        return;
    if (count == 1)
    {
        weights[0] = 1.0f;
        return;
    }
    const Vector2f* p = data.m_ChildPositionArray.Get();
    const Vector2f input(x, y);
    if (IsOrigin(input))
    {
        // The origin has no direction to compare. The first child found there takes all the
        // weight; without one, four children get 0.25 each.
        for (uint32_t i = 0; i < count; ++i)
        {
            if (IsOrigin(p[i]))
            {
                weights[i] = 1.0f;
                return;
            }
        }
        std::fill_n(weights, count, 1.0f / static_cast<float>(count));
        return;
    }
    int32_t centre = -1;
    int32_t a = -1;
    int32_t b = -1;
    float bestA = kSearchStart;
    float bestB = kSearchStart;
    for (uint32_t i = 0; i < count; ++i)
    {
        if (IsOrigin(p[i]))
        {
            // A second child at the origin leaves every weight 0.
            if (centre >= 0)
                return;
            centre = static_cast<int32_t>(i);
            continue;
        }
        const float length = Length(p[i]);
        // The position is reduced to its direction, so a child is not preferred for being far out.
        const Vector2f d(p[i].x / length, p[i].y / length);
        const float dot = Dot(d, input);
        const float cross = d.x * y - d.y * x;
        // A positive cross product puts the input counter-clockwise of the child, which makes the
        // child a candidate for a. The rest, exact alignment included, compete for b.
        if (cross > 0.0f)
        {
            // A larger dot product means a smaller angle to the input. On a tie the earlier child
            // stays.
            if (dot > bestA)
            {
                bestA = dot;
                a = static_cast<int32_t>(i);
            }
        }
        else if (dot > bestB)
        {
            bestB = dot;
            b = static_cast<int32_t>(i);
        }
    }
    // When one side has no child, this full share goes to the centre child or is spread over all
    // children.
    float c = 1.0f;
    if (a >= 0 && b >= 0)
    {
        const Vector2f& pa = p[a];
        const Vector2f& pb = p[b];
        // Solves input = v * pa + w * pb by Cramer's rule. With pa = (1, 0), pb = (0, 1) and the
        // input (0.25, 0.5), det is 1, v is 0.25, w is 0.5 and the centre keeps c = 0.25.
        const float det = pa.x * pb.y - pa.y * pb.x;
        float v = (pb.y * x - pb.x * y) / det;
        float w = (pa.x * y - pa.y * x) / det;
        c = 1.0f - v - w;
        // The input lies beyond the line through both children, so the centre gets nothing and the
        // two are scaled to a total of 1: 1.5 and 0.5 become 0.75 and 0.25.
        if (c < 0.0f)
        {
            c = 0.0f;
            const float sum = v + w;
            v /= sum;
            w /= sum;
        }
        else if (c > 1.0f)
        {
            // v + w is negative, so the input lies on the far side of the origin from both
            // children and the centre takes all.
            c = 1.0f;
            v = 0.0f;
            w = 0.0f;
        }
        weights[a] = v;
        weights[b] = w;
    }
    if (centre >= 0)
        weights[centre] = c;
    else
    {
        // Spreading the centre's share keeps the total at 1: a c of 0.25 adds 0.0625 to each of
        // four children.
        const float share = c / static_cast<float>(count);
        for (uint32_t i = 0; i < count; ++i)
            weights[i] += share;
    }
}

namespace
{
// Weights summing to sum become fractions of it; when they sum to 0 every child gets an equal share.
void NormalizeOrShareEqually(float* weights, uint32_t count, float sum)
{
    // count is above 0 here, because both callers return early when there are no children.
    if (sum > 0.0f)
    {
        for (uint32_t i = 0; i < count; ++i)
            weights[i] /= sum;
    }
    else
        std::fill_n(weights, count, 1.0f / static_cast<float>(count));
}
} // namespace

// Gives each child the smallest of its angle falloff and its pair weights against its neighbours,
// then brings the total to 1. polar needs room for count entries, and the first loop has to fill
// them all because the second also reads those of neighbours.
void GetWeightsFreeformDirectional(const TwoDimensionalBlendData& data, uint32_t count, BlendPolar* polar,
                                   float* weights, float x, float y)
{
    if (count == 0)
        return;
    const Vector2f* p = data.m_ChildPositionArray.Get();
    const float* m = data.m_ChildMagnitudeArray.Get();
    const Vector2f* pairs = data.m_ChildPairVectorArray.Get();
    const float* factors = data.m_ChildPairFactorArray.Get();
    const NeighbourList* neighbours = data.m_ChildNeighbourListArray.Get();
    const Vector2f input(x, y);
    const bool inputAtOrigin = IsOrigin(input);
    const float r = Length(input);
    for (uint32_t i = 0; i < count; ++i)
    {
        float angle = 0.0f;
        // A point at the origin has no angle and would make the division below one by 0, so its
        // angle stays 0.
        if (!inputAtOrigin && !IsOrigin(p[i]))
        {
            // Rounding can push the cosine slightly past 1, where acos returns NaN.
            angle = std::acos(std::clamp(Dot(p[i], input) / (r * Length(p[i])), -1.0f, 1.0f));
            // acos does not tell the side, so the cross product supplies the sign: negative when
            // the input lies clockwise of the child.
            if (p[i].x * y - p[i].y * x < 0.0f)
                angle = -angle;
        }
        polar[i] = {angle, r - m[i]};
    }
    float sum = 0.0f;
    for (uint32_t i = 0; i < count; ++i)
    {
        // Falls from 1 in the child's own direction to 0 in the opposite one; an angle of pi / 2
        // gives 0.5.
        float weight = 1.0f + std::fabs(polar[i].angle) * kMinusOneOverPi;
        const uint32_t neighbourCount = neighbours[i].m_NeighbourCount;
        const uint32_t* others = neighbours[i].m_NeighbourArray.Get();
        const bool childAtOrigin = IsOrigin(p[i]);
        for (uint32_t k = 0; k < neighbourCount; ++k)
        {
            const uint32_t j = others[k];
            // The pair tables have a row for each neighbour and a column for each child: with 4
            // children, neighbour 2 and child 1 use entry 2 * 4 + 1 = 9.
            const uint32_t pair = j * count + i;
            float e = pairs[pair].x;
            const float f = pairs[pair].y;
            const float h = factors[pair];
            float l = polar[i].angle;
            // A point at the origin has no direction of its own, so the stored pair angle gives
            // way to a measured one: the neighbour's if the child is there, the child's if the
            // neighbour is.
            if (childAtOrigin)
                e = polar[j].angle;
            else if (IsOrigin(p[j]))
                e = polar[i].angle;
            else if (e == 0.0f || inputAtOrigin)
                l = e;
            // One minus the projection of the input's polar offset onto the pair vector, f being
            // its radial and e its angular part; h scales the radial offset.
            const float pairWeight = 1.0f - (f * polar[i].radial * h + e * l) / (f * f + e * e);
            if (pairWeight <= 0.0f)
            {
                // The minimum cannot rise again, so the remaining neighbours need no look.
                weight = 0.0f;
                break;
            }
            weight = std::min(weight, pairWeight);
        }
        weights[i] = weight;
        sum += weight;
    }
    NormalizeOrShareEqually(weights, count, sum);
}

// Works like the directional version but on plain offsets. With a pair vector of (2, 0), a factor
// of 0.25 and an input (1, 0) away from the child, the pair weight is 1 - 2 * 0.25 = 0.5.
void GetWeightsFreeformCartesian(const TwoDimensionalBlendData& data, uint32_t count, float* weights, float x,
                                 float y)
{
    if (count == 0)
        return;
    const Vector2f* p = data.m_ChildPositionArray.Get();
    const Vector2f* pairs = data.m_ChildPairVectorArray.Get();
    const float* factors = data.m_ChildPairFactorArray.Get();
    const NeighbourList* neighbours = data.m_ChildNeighbourListArray.Get();
    float sum = 0.0f;
    for (uint32_t i = 0; i < count; ++i)
    {
        const Vector2f offset(x - p[i].x, y - p[i].y);
        float weight = 1.0f;
        const uint32_t neighbourCount = neighbours[i].m_NeighbourCount;
        const uint32_t* others = neighbours[i].m_NeighbourArray.Get();
        for (uint32_t k = 0; k < neighbourCount; ++k)
        {
            const uint32_t j = others[k];
            // A child can appear in its own list, and it must not limit itself.
            if (j == i)
                continue;
            const uint32_t pair = j * count + i;
            const float pairWeight = 1.0f - Dot(offset, pairs[pair]) * factors[pair];
            if (pairWeight < 0.0f)
            {
                weight = 0.0f;
                break;
            }
            weight = std::min(weight, pairWeight);
        }
        weights[i] = weight;
        sum += weight;
    }
    // Every child at 0 shares the weight equally, as in the directional blend.
    NormalizeOrShareEqually(weights, count, sum);
}

void GetWeightsDirect(const DirectBlendData& data, uint32_t count, const BlendTreeInput& input,
                      float* weights)
{
    // Builds a view for this one call; EvaluateBlendTree builds one for the whole tree and calls
    // DirectWeights itself.
    DirectWeights(data, count, ParameterView(input), weights);
}

void ComputeBlendNodeWeights(const BlendTreeNodeConstant& node, BlendTreeWorkspace& workspace, float* weights,
                             float x, float y)
{
    const uint32_t count = node.m_ChildCount;
    switch (node.m_BlendType)
    {
    case kBlendOneDimensional:
        GetWeightsOneDimensional(*node.m_OneDimensionalData, count, weights, x);
        break;
    case kBlendSimpleDirectional:
        GetWeightsSimpleDirectional(*node.m_TwoDimensionalData, count, weights, x, y);
        break;
    case kBlendFreeformDirectional:
        GetWeightsFreeformDirectional(*node.m_TwoDimensionalData, count, workspace.m_ChildPolar, weights, x,
                                      y);
        break;
    case kBlendFreeformCartesian:
        GetWeightsFreeformCartesian(*node.m_TwoDimensionalData, count, weights, x, y);
        break;
    default:
        // Direct nodes come here as well, since their weights depend on parameters rather than on
        // x and y; GetWeightsDirect computes those.
        std::fill_n(weights, count, 0.0f);
        break;
    }
}

void EvaluateBlendTree(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output,
                       BlendTreeWorkspace& workspace, const ClipBindingSet* clips)
{
    // Locals, so that the stores into the leaves and the node weights need not reload the records.
    BlendTreeLeaf* const leaves = output.m_Leaves;
    const uint32_t leafCapacity = output.m_LeafCapacity;
    // Marks the leaves as unused first, so that those beyond this evaluation's count do not show
    // clips from an earlier one.
    for (uint32_t i = 0; i < leafCapacity; ++i)
        leaves[i].m_ClipIndex = kNoIndex;
    // The weight arrays hold one slot per node of the workspace's capacity, so a larger tree is
    // walked only that far.
    const uint32_t nodeCount = std::min(tree.m_NodeCount, workspace.m_NodeCapacity);
    float* const nodeWeights = workspace.m_NodeWeights;
    float* const childWeights = workspace.m_ChildWeights;
    if (nodeCount > 0)
        nodeWeights[0] = 1.0f;
    const ParameterView parameters(input);
    float duration = 0.0f;
    float sum = 0.0f;
    uint32_t leafCount = 0;
    // Counts clip nodes even when their weight is 0, so a clip node keeps its input index while
    // weights change. If the first of two has weight 0, the second becomes leaf 0 with input index
    // 1.
    int32_t leafNodesMet = 0;
    const OffsetPtr<BlendTreeNodeConstant>* nodes = tree.m_NodeArray.Get();
    for (uint32_t i = 0; i < nodeCount; ++i)
    {
        const BlendTreeNodeConstant& node = *nodes[i].Get();
        const float weight = nodeWeights[i];
        if (node.m_ClipIndex != kNoIndex)
        {
            if (weight > 0.0f && leafCount < leafCapacity)
            {
                const float factor = node.m_DurationFactor;
                BlendTreeLeaf& leaf = leaves[leafCount++];
                leaf.m_Weight = weight;
                leaf.m_ClipIndex = node.m_ClipIndex;
                // The factor stretches the duration, so the speed is its inverse: 2 plays at 0.5.
                // A factor of 0 would divide by 0 and plays at 1.
                leaf.m_Speed = factor == 0.0f ? 1.0f : 1.0f / factor;
                leaf.m_CycleOffset = node.m_CycleOffset;
                leaf.m_Mirror = node.m_Mirror;
                leaf.m_InputIndex = leafNodesMet;
                // The absolute value lets a negative factor, which plays backwards, still add a
                // positive length.
                duration += std::fabs(ClipLength(clips, node.m_ClipIndex) * factor) * weight;
                sum += weight;
            }
            ++leafNodesMet;
            continue;
        }
        const uint32_t count = node.m_ChildCount;
        if (count == 0)
            continue;
        if (node.m_BlendType == kBlendDirect)
            DirectWeights(*node.m_DirectData, count, parameters, childWeights);
        else if (node.m_BlendType == kBlendOneDimensional)
        {
            float x = 0.0f;
            if (parameters.Find(node.m_BlendParameterID, x))
                ComputeBlendNodeWeights(node, workspace, childWeights, x, 0.0f);
        }
        else
        {
            float x = 0.0f;
            float y = 0.0f;
            if (parameters.Find(node.m_BlendParameterID, x) && parameters.Find(node.m_BlendParameterYID, y))
                ComputeBlendNodeWeights(node, workspace, childWeights, x, y);
        }
        const uint32_t* children = node.m_ChildIndices.Get();
        for (uint32_t k = 0; k < count; ++k)
        {
            // Shares multiply down the tree: a child with 0.5 of a node weighing 0.6 gets 0.3.
            // Children beyond the walked nodes are left out.
            const uint32_t child = children[k];
            if (child < nodeCount)
                nodeWeights[child] = childWeights[k] * weight;
        }
    }
    // Without a weighted leaf there is no length to average, so 1 is stored. A total below 1 is
    // made up for by dividing: a length of 1.2 gathered with weights of 0.6 becomes 2.
    if (sum == 0.0f)
        duration = 1.0f;
    else if (sum > 0.0f && sum < 1.0f)
        duration /= sum;
    output.m_Duration = duration;
}
} // namespace vantor
