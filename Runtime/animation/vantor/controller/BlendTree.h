#pragma once
#include "Runtime/animation/vantor/controller/ControllerConstant.h"
#include "Runtime/animation/vantor/memory/Allocator.h"
#include "Runtime/animation/vantor/values/ValueArray.h"

#include <cstdint>

// Blend trees turn the controller's parameter values into a flat list of weighted leaves (clip, weight,
// speed, cycle offset, mirror, mixer input) and the tree's blended duration. The three records live per
// motion set in a state machine workspace, sized for the largest tree of the state machine, so that an
// evaluation allocates nothing.
namespace vantor
{
struct ClipBindingSet;

// Set before each evaluation.
struct BlendTreeInput
{
    const ValueArrayConstant* m_ValueConstant = nullptr;
    const ValueArray* m_Values = nullptr;
};

// A leaf that received weight.
struct BlendTreeLeaf
{
    // The product of the weights along its path.
    float m_Weight = 0.0f;
    // Among the clip entries of the controller's clip binding set; kNoIndex ends the list.
    uint32_t m_ClipIndex = 0;
    float m_Speed = 1.0f;
    bool m_Mirror = false;
    float m_CycleOffset = 0.0f;
    // The leaf's place among all leaf nodes of the tree in node order, weightless ones included: the state
    // mixer input that plays it.
    int32_t m_InputIndex = 0;
};

struct BlendTreeOutput
{
    BlendTreeLeaf* m_Leaves = nullptr;
    // The largest leaf count of the state machine's trees.
    uint32_t m_LeafCapacity = 0;
    float m_Duration = 0.0f;
};

// An angle and a radial difference per child, for the freeform directional blend.
struct BlendPolar
{
    float angle = 0.0f;
    float radial = 0.0f;
};

// Sized by the largest node count of the state machine's trees.
struct BlendTreeWorkspace
{
    uint32_t m_NodeCapacity = 0;
    float* m_NodeWeights = nullptr;
    // The local weights of one node's children.
    float* m_ChildWeights = nullptr;
    BlendPolar* m_ChildPolar = nullptr;
};

BlendTreeInput* CreateBlendTreeInput(memory::Allocator& allocator);
void DestroyBlendTreeInput(BlendTreeInput* input, memory::Allocator& allocator);
// Room for the capacity's leaves, each a new leaf; no array for 0. Null when a storage request is refused.
BlendTreeOutput* CreateBlendTreeOutput(uint32_t leafCapacity, memory::Allocator& allocator);
void DestroyBlendTreeOutput(BlendTreeOutput* output, memory::Allocator& allocator);
// Node and child weights zeroed; no arrays for 0. Null when a storage request is refused.
BlendTreeWorkspace* CreateBlendTreeWorkspace(uint32_t nodeCount, memory::Allocator& allocator);
void DestroyBlendTreeWorkspace(BlendTreeWorkspace* workspace, memory::Allocator& allocator);

// The output's leaves in node order and the blended duration from the input's values. A node whose
// parameters are missing keeps the local weights its children had from earlier use of the workspace. A tree
// with more nodes than the workspace, or more weighted leaves than the output, has only what fits
// evaluated and listed.
void EvaluateBlendTree(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output,
                       BlendTreeWorkspace& workspace, const ClipBindingSet* clips);

// The local weights of one inner node's children for blend types 0 to 3 at (x, y); type 4 only clears
// them.
void ComputeBlendNodeWeights(const BlendTreeNodeConstant& node, BlendTreeWorkspace& workspace, float* weights,
                             float x, float y);

// The weight functions, each over the node's child count.
void GetWeightsOneDimensional(const OneDimensionalBlendData& data, uint32_t count, float* weights, float x);
void GetWeightsSimpleDirectional(const TwoDimensionalBlendData& data, uint32_t count, float* weights, float x,
                                 float y);
void GetWeightsFreeformDirectional(const TwoDimensionalBlendData& data, uint32_t count, BlendPolar* polar,
                                   float* weights, float x, float y);
void GetWeightsFreeformCartesian(const TwoDimensionalBlendData& data, uint32_t count, float* weights, float x,
                                 float y);
// max(value, 0) per child (0 for a child without parameter or whose parameter is missing); divided by the
// raw values' sum when that is above 1 and the node normalizes.
void GetWeightsDirect(const DirectBlendData& data, uint32_t count, const BlendTreeInput& input,
                      float* weights);
} // namespace vantor
