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

template <typename T> T* AllocateZeroed(uint32_t count, memory::Allocator& allocator)
{
    return static_cast<T*>(AllocateZeroedStorage(count * sizeof(T), alignof(T), allocator));
}

// The float parameter's value, false when it is missing.
bool FindParameter(const BlendTreeInput& input, uint32_t id, float& value)
{
    const int32_t position = FindValueIndex(input.m_ValueConstant, id);
    if (position < 0 || input.m_Values == nullptr)
        return false;
    const uint32_t index = input.m_ValueConstant->m_ValueArray[static_cast<uint32_t>(position)].m_Index;
    if (index >= input.m_Values->m_FloatCount)
        return false;
    value = input.m_Values->m_FloatValues[index];
    return true;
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
    if (output == nullptr || leafCapacity == 0)
        return output;
    void* memory = allocator.Allocate(leafCapacity * sizeof(BlendTreeLeaf), alignof(BlendTreeLeaf));
    if (memory == nullptr)
    {
        allocator.Deallocate(output);
        return nullptr;
    }
    output->m_Leaves = static_cast<BlendTreeLeaf*>(memory);
    for (uint32_t i = 0; i < leafCapacity; ++i)
        new (output->m_Leaves + i) BlendTreeLeaf();
    output->m_LeafCapacity = leafCapacity;
    return output;
}

void DestroyBlendTreeOutput(BlendTreeOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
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
    workspace->m_ChildPolar =
        static_cast<BlendPolar*>(allocator.Allocate(nodeCount * sizeof(BlendPolar), alignof(BlendPolar)));
    if (workspace->m_NodeWeights == nullptr || workspace->m_ChildWeights == nullptr ||
        workspace->m_ChildPolar == nullptr)
    {
        DestroyBlendTreeWorkspace(workspace, allocator);
        return nullptr;
    }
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
        weights[i] = t[i] - b == 0.0f ? 1.0f : (x - b) / (t[i] - b);
    }
}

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
        const Vector2f d(p[i].x / length, p[i].y / length);
        const float dot = Dot(d, input);
        const float cross = d.x * y - d.y * x;
        if (cross > 0.0f)
        {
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
    float c = 1.0f;
    if (a >= 0 && b >= 0)
    {
        const Vector2f& pa = p[a];
        const Vector2f& pb = p[b];
        const float det = pa.x * pb.y - pa.y * pb.x;
        float v = (pb.y * x - pb.x * y) / det;
        float w = (pa.x * y - pa.y * x) / det;
        c = 1.0f - v - w;
        if (c < 0.0f)
        {
            c = 0.0f;
            const float sum = v + w;
            v /= sum;
            w /= sum;
        }
        else if (c > 1.0f)
        {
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
        const float share = c / static_cast<float>(count);
        for (uint32_t i = 0; i < count; ++i)
            weights[i] += share;
    }
}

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
        if (!inputAtOrigin && !IsOrigin(p[i]))
        {
            angle = std::acos(std::clamp(Dot(p[i], input) / (r * Length(p[i])), -1.0f, 1.0f));
            if (p[i].x * y - p[i].y * x < 0.0f)
                angle = -angle;
        }
        polar[i] = {angle, r - m[i]};
    }
    float sum = 0.0f;
    for (uint32_t i = 0; i < count; ++i)
    {
        float weight = 1.0f + std::fabs(polar[i].angle) * kMinusOneOverPi;
        const NeighbourList& list = neighbours[i];
        for (uint32_t k = 0; k < list.m_NeighbourCount; ++k)
        {
            const uint32_t j = list.m_NeighbourArray[k];
            const uint32_t pair = j * count + i;
            float e = pairs[pair].x;
            const float f = pairs[pair].y;
            const float h = factors[pair];
            float l = polar[i].angle;
            if (IsOrigin(p[i]))
                e = polar[j].angle;
            else if (IsOrigin(p[j]))
                e = polar[i].angle;
            else if (e == 0.0f || inputAtOrigin)
                l = e;
            const float pairWeight = 1.0f - (f * polar[i].radial * h + e * l) / (f * f + e * e);
            if (pairWeight <= 0.0f)
            {
                weight = 0.0f;
                break;
            }
            weight = std::min(weight, pairWeight);
        }
        weights[i] = weight;
        sum += weight;
    }
    if (sum > 0.0f)
    {
        for (uint32_t i = 0; i < count; ++i)
            weights[i] /= sum;
    }
    else
        std::fill_n(weights, count, 1.0f / static_cast<float>(count));
}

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
        const NeighbourList& list = neighbours[i];
        for (uint32_t k = 0; k < list.m_NeighbourCount; ++k)
        {
            const uint32_t j = list.m_NeighbourArray[k];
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
    if (sum > 0.0f)
    {
        for (uint32_t i = 0; i < count; ++i)
            weights[i] /= sum;
    }
    else
        std::fill_n(weights, count, 1.0f / static_cast<float>(count));
}

void GetWeightsDirect(const DirectBlendData& data, uint32_t count, const BlendTreeInput& input,
                      float* weights)
{
    float sum = 0.0f;
    const uint32_t* ids = data.m_ChildParameterIDArray.Get();
    for (uint32_t k = 0; k < count; ++k)
    {
        float value = 0.0f;
        if (ids[k] != kNoIndex && !FindParameter(input, ids[k], value))
            value = 0.0f;
        weights[k] = std::max(value, 0.0f);
        sum += value;
    }
    if (sum > 1.0f && data.m_NormalizedBlendValues)
    {
        for (uint32_t k = 0; k < count; ++k)
            weights[k] /= sum;
    }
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
        std::fill_n(weights, count, 0.0f);
        break;
    }
}

void EvaluateBlendTree(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output,
                       BlendTreeWorkspace& workspace, const ClipBindingSet* clips)
{
    for (uint32_t i = 0; i < output.m_LeafCapacity; ++i)
        output.m_Leaves[i].m_ClipIndex = kNoIndex;
    output.m_Duration = 0.0f;
    const uint32_t nodeCount = std::min(tree.m_NodeCount, workspace.m_NodeCapacity);
    float* nodeWeights = workspace.m_NodeWeights;
    float* childWeights = workspace.m_ChildWeights;
    if (nodeCount > 0)
        nodeWeights[0] = 1.0f;
    float sum = 0.0f;
    uint32_t leafCount = 0;
    int32_t leafNodesMet = 0;
    for (uint32_t i = 0; i < nodeCount; ++i)
    {
        const BlendTreeNodeConstant& node = *tree.m_NodeArray[i];
        const float weight = nodeWeights[i];
        if (node.m_ClipIndex != kNoIndex)
        {
            if (weight > 0.0f && leafCount < output.m_LeafCapacity)
            {
                BlendTreeLeaf& leaf = output.m_Leaves[leafCount++];
                leaf.m_Weight = weight;
                leaf.m_ClipIndex = node.m_ClipIndex;
                leaf.m_Speed = node.m_DurationFactor == 0.0f ? 1.0f : 1.0f / node.m_DurationFactor;
                leaf.m_CycleOffset = node.m_CycleOffset;
                leaf.m_Mirror = node.m_Mirror;
                leaf.m_InputIndex = leafNodesMet;
                output.m_Duration +=
                    std::fabs(ClipLength(clips, node.m_ClipIndex) * node.m_DurationFactor) * weight;
                sum += weight;
            }
            ++leafNodesMet;
            continue;
        }
        const uint32_t count = node.m_ChildCount;
        if (count == 0)
            continue;
        if (node.m_BlendType == kBlendDirect)
            GetWeightsDirect(*node.m_DirectData, count, input, childWeights);
        else if (node.m_BlendType == kBlendOneDimensional)
        {
            float x = 0.0f;
            if (FindParameter(input, node.m_BlendParameterID, x))
                ComputeBlendNodeWeights(node, workspace, childWeights, x, 0.0f);
        }
        else
        {
            float x = 0.0f;
            float y = 0.0f;
            if (FindParameter(input, node.m_BlendParameterID, x) &&
                FindParameter(input, node.m_BlendParameterYID, y))
                ComputeBlendNodeWeights(node, workspace, childWeights, x, y);
        }
        for (uint32_t k = 0; k < count; ++k)
        {
            const uint32_t child = node.m_ChildIndices[k];
            if (child < nodeCount)
                nodeWeights[child] = childWeights[k] * weight;
        }
    }
    if (sum == 0.0f)
        output.m_Duration = 1.0f;
    else if (sum > 0.0f && sum < 1.0f)
        output.m_Duration /= sum;
}
} // namespace vantor
