// Blend tree weights of 1,000 trees (one-dimensional of 8 children, freeform directional and freeform
// cartesian of 9, direct of 6) over a sweep of parameter values: EvaluateBlendTree on the trees' constant
// blobs, with the parameters looked up by ID and the weighted leaves listed, beside a plain loop that
// computes the same weights with the same formulas over flat arrays and lists the same leaves from the same
// leaf data (clip, duration factor, cycle offset, mirror; checked bit for bit first). The two sides alternate
// in one process; each side's median and spread over the rounds is printed with the target.
#include "Runtime/animation/bench/BenchTiming.h"
#include "Runtime/animation/controller/ControllerDescription.h"
#include "Runtime/animation/vantor/controller/BlendTree.h"
#include "Runtime/animation/vantor/memory/ChainedAllocator.h"
#include "Runtime/animation/vantor/memory/VantorAllocator.h"
#include "Runtime/foundation/startup/FoundationStartup.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace
{
using namespace vantor;
namespace ct = controllerdescription;

// The kinds repeat every four trees, so each of the four gets 250. A round evaluates 1,000 trees x
// 64 steps x 20 sweeps, 1,280,000 evaluations a side.
constexpr int kTreeCount = 1000;
constexpr int kSweepSteps = 64;
constexpr int kSweepsPerRound = 20;
constexpr int kRounds = 7;
constexpr double kTarget = 1.3;
constexpr uint32_t kX = 1;
constexpr uint32_t kY = 2;
// The direct parameters take the IDs 10 to 15, clear of kX and kY: an ID has to name one parameter
// in the description that main builds.
constexpr uint32_t kFirstDirect = 10;
constexpr uint32_t kDirectCount = 6;
// Sizes the leaf lists and the scratch arrays of both sides. The biggest root made here has 9
// children, so the last entry stays empty and main's comparison also covers an unused slot.
constexpr uint32_t kLargestTree = 10;

// A fixed start value gives the same trees in every run, as long as the order of the Random01
// calls stays as it is: one more draw changes every tree built after it.
uint32_t s_Seed = 4242;
float Random01()
{
    // The unsigned product wraps modulo 2^32, which the generator relies on.
    s_Seed = s_Seed * 1664525u + 1013904223u;
    // The shift keeps the upper 24 bits, which a float holds exactly, and 16777216 is 2^24. The
    // largest result is 16777215 / 16777216, so 1 is not reached.
    return static_cast<float>(s_Seed >> 8) / 16777216.0f;
}

// A tree's root as flat arrays: the same numbers the blob holds, indexed the same way.
struct FlatTree
{
    uint32_t type = 0;
    uint32_t count = 0;
    std::vector<float> thresholds;
    std::vector<Vector2f> positions;
    std::vector<float> magnitudes;
    // The pairs and the factors are n x n tables: the entry for child i against another child j is
    // at j * n + i.
    std::vector<Vector2f> pairs;
    std::vector<float> factors;
    // Every other child, n - 1 per child.
    std::vector<uint32_t> neighbours;
    // The float slots of the direct children's parameters.
    std::vector<uint32_t> slots;
    // Per child, the leaf's data: its clip, duration factor, cycle offset and mirror flag.
    std::vector<uint32_t> clips;
    std::vector<float> durationFactors;
    std::vector<float> cycleOffsets;
    std::vector<uint8_t> mirrors;
};

// The benchmark binds no clips: every leaf's clip has no length, as the runtime finds without a binding set.
constexpr float kClipLength = 0.0f;

// A root for node 0 of a tree. It names its children as nodes 1 to count, so the caller has to
// append exactly that many leaves after it, in order.
ct::BlendNode MakeRoot(uint32_t type)
{
    ct::BlendNode root;
    root.type = type;
    root.parameter = kX;
    root.parameterY = kY;
    uint32_t count = type == kBlendOneDimensional ? 8 : type == kBlendDirect ? kDirectCount : 9;
    for (uint32_t i = 0; i < count; ++i)
        root.children.push_back(i + 1);
    if (type == kBlendOneDimensional)
    {
        // The thresholds rise by 0.1 to 0.4 each, so no two are equal and the last of the eight
        // lies between -0.3 and 1.8. The sweep's x thus falls outside the range for some trees and
        // between two children for others.
        float threshold = -1.0f;
        for (uint32_t i = 0; i < count; ++i)
        {
            root.thresholds.push_back(threshold);
            threshold += 0.1f + 0.3f * Random01();
        }
    }
    else if (type == kBlendDirect)
    {
        for (uint32_t i = 0; i < count; ++i)
            root.directParameters.push_back(kFirstDirect + i);
        root.normalize = true;
    }
    else
    {
        // One child exactly at the origin, so that the special cases of the directional weights
        // are run too.
        root.positions.push_back({0.0f, 0.0f});
        for (uint32_t i = 1; i < count; ++i)
        {
            // Eight children round the origin, one to each eighth of a turn, moved on by less than
            // a third of it so that no two share a direction. Child 2, for example, lies between
            // 90 and 103.5 degrees.
            const float angle = 6.2831853f * (static_cast<float>(i) + 0.3f * Random01()) / 8.0f;
            const float radius = i % 2 == 0 ? 1.0f : 0.5f + 0.5f * Random01();
            root.positions.push_back({radius * std::cos(angle), radius * std::sin(angle)});
        }
    }
    return root;
}

// Copies the numbers out of the finished blob rather than working them out again, so both sides
// start from identical thresholds, pair vectors and factors. It reads one level: node 0 and its
// children, which have to be leaves.
FlatTree Flatten(const BlendTreeConstant& tree, const ValueArrayConstant& parameters)
{
    const BlendTreeNodeConstant& root = *tree.m_NodeArray[0];
    FlatTree flat;
    flat.type = root.m_BlendType;
    flat.count = root.m_ChildCount;
    const uint32_t n = flat.count;
    for (uint32_t k = 0; k < n; ++k)
    {
        const BlendTreeNodeConstant& leaf = *tree.m_NodeArray[root.m_ChildIndices[k]];
        flat.clips.push_back(leaf.m_ClipIndex);
        flat.durationFactors.push_back(leaf.m_DurationFactor);
        flat.cycleOffsets.push_back(leaf.m_CycleOffset);
        flat.mirrors.push_back(leaf.m_Mirror ? 1 : 0);
    }
    if (flat.type == kBlendOneDimensional)
        flat.thresholds.assign(root.m_OneDimensionalData->m_ChildThresholdArray.Get(),
                               root.m_OneDimensionalData->m_ChildThresholdArray.Get() + n);
    else if (flat.type == kBlendDirect)
    {
        for (uint32_t k = 0; k < n; ++k)
        {
            // The ID is turned into a float slot once, here, and the plain loop then indexes the
            // values directly. The ID has to be among the parameters; main describes all six
            // before it makes a tree.
            const int32_t position =
                FindValueIndex(&parameters, root.m_DirectData->m_ChildParameterIDArray[k]);
            flat.slots.push_back(parameters.m_ValueArray[static_cast<uint32_t>(position)].m_Index);
        }
    }
    else
    {
        const TwoDimensionalBlendData& data = *root.m_TwoDimensionalData;
        flat.positions.assign(data.m_ChildPositionArray.Get(), data.m_ChildPositionArray.Get() + n);
        flat.magnitudes.assign(data.m_ChildMagnitudeArray.Get(), data.m_ChildMagnitudeArray.Get() + n);
        flat.pairs.assign(data.m_ChildPairVectorArray.Get(), data.m_ChildPairVectorArray.Get() + n * n);
        flat.factors.assign(data.m_ChildPairFactorArray.Get(), data.m_ChildPairFactorArray.Get() + n * n);
        for (uint32_t i = 0; i < n; ++i)
        {
            const NeighbourList& list = data.m_ChildNeighbourListArray[i];
            // The lists are laid end to end without their lengths. PlainWeights finds child i's at
            // i * (n - 1), which holds only while each list has n - 1 entries.
            flat.neighbours.insert(flat.neighbours.end(), list.m_NeighbourArray.Get(),
                                   list.m_NeighbourArray.Get() + list.m_NeighbourCount);
        }
    }
    return flat;
}

bool AtOrigin(const Vector2f& p)
{
    // An exact comparison: a child close to the origin still has a direction and goes the ordinary
    // way.
    return p.x == 0.0f && p.y == 0.0f;
}

// The plain loop's weights, the formulas of the runtime's weight functions written out over the arrays.
void PlainWeights(const FlatTree& tree, const float* values, float* weights, float* angles, float* radials)
{
    const uint32_t n = tree.count;
    const float x = values[0];
    const float y = values[1];
    if (tree.type == kBlendOneDimensional)
    {
        const float* t = tree.thresholds.data();
        // An x beyond either end is moved onto the end child, which then gets the full weight. The
        // inner max keeps the upper bound from falling below the lower one, which std::clamp does
        // not allow.
        const float cx = std::clamp(x, t[0], std::max(t[0], t[n - 1]));
        for (uint32_t i = 0; i < n; ++i)
        {
            float b;
            if (cx >= t[i])
            {
                if (i == n - 1)
                {
                    weights[i] = 1.0f;
                    continue;
                }
                // b is the threshold of the neighbour on x's side: the next child's when x is at
                // or above this one, the previous child's when it is below. Past b the child has
                // no share.
                b = t[i + 1];
                if (cx > b)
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
                if (cx < b)
                {
                    weights[i] = 0.0f;
                    continue;
                }
            }
            // The weight falls from 1 at the child's threshold to 0 at b. With thresholds -1 and
            // -0.8 and x at -0.85, the first child gets -0.05 / -0.2 = 0.25 and the second 0.15 /
            // 0.2 = 0.75. Equal thresholds give 1 instead of a division by zero.
            weights[i] = t[i] - b == 0.0f ? 1.0f : (cx - b) / (t[i] - b);
        }
        // The shares of the two children around x already add up to 1, so the division at the end
        // is not needed.
        return;
    }
    if (tree.type == kBlendDirect)
    {
        float sum = 0.0f;
        for (uint32_t k = 0; k < n; ++k)
        {
            const float value = values[tree.slots[k]];
            weights[k] = std::max(value, 0.0f);
            sum += value;
        }
        // Weights are scaled down but not up: 0.6, 0.6 and 0.3 add up to 1.5 and become 0.4, 0.4
        // and 0.2, while a total of 0.5 is left as it is.
        if (sum > 1.0f)
        {
            for (uint32_t k = 0; k < n; ++k)
                weights[k] /= sum;
        }
        return;
    }
    const Vector2f* p = tree.positions.data();
    float sum = 0.0f;
    if (tree.type == kBlendFreeformCartesian)
    {
        for (uint32_t i = 0; i < n; ++i)
        {
            const float ox = x - p[i].x;
            const float oy = y - p[i].y;
            float weight = 1.0f;
            for (uint32_t k = 0; k < n - 1; ++k)
            {
                const uint32_t j = tree.neighbours[i * (n - 1) + k];
                const uint32_t pair = j * n + i;
                // At the child's own position ox and oy are 0 and every pair weight is 1. The
                // child keeps the smallest of its pair weights, so the first negative one settles
                // it at 0 and the other pairs can be skipped.
                const float pairWeight =
                    1.0f - (ox * tree.pairs[pair].x + oy * tree.pairs[pair].y) * tree.factors[pair];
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
    }
    else
    {
        const bool inputAtOrigin = x == 0.0f && y == 0.0f;
        const float r = std::sqrt(x * x + y * y);
        for (uint32_t i = 0; i < n; ++i)
        {
            float angle = 0.0f;
            if (!inputAtOrigin && !AtOrigin(p[i]))
            {
                const float length = std::sqrt(p[i].x * p[i].x + p[i].y * p[i].y);
                // The guard above keeps both r and length from being 0. The clamp is for rounding:
                // a cosine slightly over 1 would make acos return NaN.
                angle = std::acos(std::clamp((p[i].x * x + p[i].y * y) / (r * length), -1.0f, 1.0f));
                // acos gives no sign, so the cross product supplies it. For a child at (1, 0) and
                // the input at (0, -1) the product is -1, and the angle becomes minus a quarter
                // turn.
                if (p[i].x * y - p[i].y * x < 0.0f)
                    angle = -angle;
            }
            angles[i] = angle;
            radials[i] = r - tree.magnitudes[i];
        }
        // A loop of its own, because the pair step reads angles[j] of other children: all the
        // angles have to be there before the first weight.
        for (uint32_t i = 0; i < n; ++i)
        {
            // Starts from how far the child faces the input: 1 straight ahead, 0.5 at a quarter
            // turn, about 0 when opposite. The pair weights can only lower it.
            float weight = 1.0f + std::fabs(angles[i]) * -0.31830987f;
            for (uint32_t k = 0; k < n - 1; ++k)
            {
                const uint32_t j = tree.neighbours[i * (n - 1) + k];
                const uint32_t pair = j * n + i;
                float e = tree.pairs[pair].x;
                const float f = tree.pairs[pair].y;
                const float h = tree.factors[pair];
                float l = angles[i];
                // A child at the origin has no direction, so the pair's stored angle is replaced.
                // If it is child i, its own angle is 0 and e * l drops out of the numerator. If it
                // is child j, e and l are both angles[i]. With a stored angle of 0, or the input
                // at the origin, l is set to e.
                if (AtOrigin(p[i]))
                    e = angles[j];
                else if (AtOrigin(p[j]))
                    e = angles[i];
                else if (e == 0.0f || inputAtOrigin)
                    l = e;
                const float pairWeight = 1.0f - (f * radials[i] * h + e * l) / (f * f + e * e);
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
    }
    // When every child was ruled out there is nothing to scale, and the children share equally,
    // 1/9 each for nine.
    if (sum > 0.0f)
    {
        for (uint32_t i = 0; i < n; ++i)
            weights[i] /= sum;
    }
    else
        std::fill_n(weights, n, 1.0f / static_cast<float>(n));
}

// What the plain loop lists for a tree: its weighted leaves in child order (the rest of the list empty), each
// with its weight, clip, speed, mirror flag, cycle offset and input, and the tree's duration, as the
// runtime's output has them.
struct PlainLeaf
{
    float weight = 0.0f;
    uint32_t clip = kNoIndex;
    float speed = 1.0f;
    bool mirror = false;
    float cycleOffset = 0.0f;
    int32_t input = 0;
};

struct PlainLeaves
{
    PlainLeaf leaves[kLargestTree];
    float duration = 0.0f;
};

// The leaves of a root's children with their weights, and the duration: each weighted leaf adds its clip's
// length times its factor and weight; the sum of the weights rescales it.
void ListPlainLeaves(const FlatTree& tree, const float* weights, PlainLeaves& out)
{
    // Only the clip is reset, which is what marks an entry as empty. The other fields may still
    // hold an earlier tree's values, so read them only where clip is not kNoIndex.
    for (PlainLeaf& leaf : out.leaves)
        leaf.clip = kNoIndex;
    uint32_t listed = 0;
    float sum = 0.0f;
    float duration = 0.0f;
    for (uint32_t k = 0; k < tree.count; ++k)
    {
        const float weight = weights[k];
        // Written as a negation so that a NaN weight is left out as well.
        if (!(weight > 0.0f))
            continue;
        const float factor = tree.durationFactors[k];
        // Entries are packed without gaps, so input keeps the child's own index. Speed is the
        // inverse of the duration factor: 0.5 gives 2, and a factor of 0 gives 1.
        out.leaves[listed++] = PlainLeaf{weight,
                                         tree.clips[k],
                                         factor == 0.0f ? 1.0f : 1.0f / factor,
                                         tree.mirrors[k] != 0,
                                         tree.cycleOffsets[k],
                                         static_cast<int32_t>(k)};
        duration += std::fabs(kClipLength * factor) * weight;
        sum += weight;
    }
    // No weighted leaf gives a duration of 1. A total below 1 is divided out to make an average,
    // and a total of 1 or more leaves the duration alone.
    if (sum == 0.0f)
        duration = 1.0f;
    else if (sum > 0.0f && sum < 1.0f)
        duration /= sum;
    out.duration = duration;
}

// The sweep's parameter values at a step: (x, y) round a widening spiral, the direct weights as waves.
void SetSweep(int step, float* values)
{
    // The phase runs from 0 to 63/64. Step 0 puts the input exactly on the origin, and the last
    // step puts it at a radius of about 1.38, outside all the children, after almost two turns.
    const float phase = static_cast<float>(step) / static_cast<float>(kSweepSteps);
    const float radius = 1.4f * phase;
    values[0] = radius * std::cos(12.0f * phase);
    values[1] = radius * std::sin(12.0f * phase);
    // Slots 2 to 7 follow x and y in the order main describes the parameters. The waves go below 0
    // too, so the direct weights' lower limit is used.
    for (uint32_t k = 0; k < kDirectCount; ++k)
        values[2 + k] = 0.6f * std::sin(7.0f * phase + static_cast<float>(k));
}
} // namespace

int main()
{
    StartFoundation();
    {
        // The inner block ends before StopFoundation, so both allocators are gone by then.
        memory::ChainedAllocator chain(1 << 20);
        memory::VantorAllocator heap(kMemAnimation);
        ct::Controller description;
        description.parameters = {{kX, kValueTypeFloat, 0.0f}, {kY, kValueTypeFloat, 0.0f}};
        for (uint32_t k = 0; k < kDirectCount; ++k)
            description.parameters.push_back({kFirstDirect + k, kValueTypeFloat, 0.0f});
        ControllerConstant& constant = *ct::BuildControllerConstant(description, chain);
        // A reference to the controller's own default values: SetSweep writes into them in place,
        // and the input points at the same array, so the engine sees each step without a copy.
        ValueArray& values = *constant.m_DefaultValues;
        BlendTreeInput input;
        input.m_ValueConstant = constant.m_Values.Get();
        input.m_Values = &values;

        const uint32_t kinds[] = {kBlendOneDimensional, kBlendFreeformDirectional, kBlendFreeformCartesian,
                                  kBlendDirect};
        std::vector<BlendTreeConstant*> trees;
        std::vector<FlatTree> flats;
        for (int i = 0; i < kTreeCount; ++i)
        {
            std::vector<ct::BlendNode> nodes = {MakeRoot(kinds[i % 4])};
            for (uint32_t child = 0; child < nodes[0].children.size(); ++child)
            {
                ct::BlendNode leaf;
                leaf.clip = child;
                leaf.durationFactor = 0.5f + Random01();
                leaf.cycleOffset = Random01();
                leaf.mirror = child % 3 == 0;
                nodes.push_back(leaf);
            }
            trees.push_back(ct::MakeBlendTree(nodes, chain));
            flats.push_back(Flatten(*trees.back(), *constant.m_Values));
        }
        // One output and one workspace serve all the trees, made before the timing starts so that
        // their allocation is not measured.
        BlendTreeOutput* output = CreateBlendTreeOutput(kLargestTree, heap);
        BlendTreeWorkspace* workspace = CreateBlendTreeWorkspace(kLargestTree, heap);
        float weights[kLargestTree];
        float angles[kLargestTree];
        float radials[kLargestTree];
        PlainLeaves plainLeaves;

        // Both sides give the same weights, bit for bit, at every step of the sweep.
        for (int step = 0; step < kSweepSteps; ++step)
        {
            SetSweep(step, values.m_FloatValues.Get());
            for (int i = 0; i < kTreeCount; ++i)
            {
                EvaluateBlendTree(*trees[i], input, *output, *workspace, nullptr);
                PlainWeights(flats[i], values.m_FloatValues.Get(), weights, angles, radials);
                ListPlainLeaves(flats[i], weights, plainLeaves);
                for (uint32_t k = 0; k < kLargestTree; ++k)
                {
                    const BlendTreeLeaf& leaf = output->m_Leaves[k];
                    const PlainLeaf& plain = plainLeaves.leaves[k];
                    // Both sides have to agree on which entries are empty; the other fields are
                    // compared only for a listed leaf. The comparisons have no tolerance, and a
                    // difference ends the run with exit code 1 before anything is timed.
                    if (leaf.m_ClipIndex != plain.clip ||
                        (plain.clip != kNoIndex &&
                         (leaf.m_Weight != plain.weight || leaf.m_InputIndex != plain.input ||
                          leaf.m_Speed != plain.speed || leaf.m_Mirror != plain.mirror ||
                          leaf.m_CycleOffset != plain.cycleOffset)))
                    {
                        std::printf("tree %d step %d leaf %u: the two sides differ\n", i, step, k);
                        return 1;
                    }
                }
                if (output->m_Duration != plainLeaves.duration)
                {
                    std::printf("tree %d step %d: the durations differ\n", i, step);
                    return 1;
                }
            }
        }

        // Both sides add a weight from every evaluation and the sum is printed, so the optimiser
        // cannot drop the work as unused.
        float sink = 0.0f;
        const AlternatedTimes times = TimeAlternated(
            kRounds,
            [&]
            {
                for (int sweep = 0; sweep < kSweepsPerRound; ++sweep)
                    for (int step = 0; step < kSweepSteps; ++step)
                    {
                        SetSweep(step, values.m_FloatValues.Get());
                        for (int i = 0; i < kTreeCount; ++i)
                        {
                            EvaluateBlendTree(*trees[i], input, *output, *workspace, nullptr);
                            sink += output->m_Leaves[0].m_Weight;
                        }
                    }
            },
            [&]
            {
                for (int sweep = 0; sweep < kSweepsPerRound; ++sweep)
                    for (int step = 0; step < kSweepSteps; ++step)
                    {
                        // The parameter values are set inside the timed work on both sides, so
                        // their cost weighs equally on each.
                        SetSweep(step, values.m_FloatValues.Get());
                        for (int i = 0; i < kTreeCount; ++i)
                        {
                            PlainWeights(flats[i], values.m_FloatValues.Get(), weights, angles, radials);
                            ListPlainLeaves(flats[i], weights, plainLeaves);
                            sink += plainLeaves.leaves[0].weight;
                        }
                    }
            });
        std::printf(
            "blend tree weights, %d trees (1D of 8, freeform directional and cartesian of 9, direct of "
            "6), %d sweeps of %d steps per round, %d rounds (checksum %g):\n",
            kTreeCount, kSweepsPerRound, kSweepSteps, kRounds, static_cast<double>(sink));
        PrintComparison("EvaluateBlendTree (blobs, lookups, leaves)", "plain loop over flat arrays",
                        "EvaluateBlendTree / plain loop", times, kTarget);

        // Both were made from heap, so they are given back to it while it still exists.
        DestroyBlendTreeOutput(output, heap);
        DestroyBlendTreeWorkspace(workspace, heap);
    }
    StopFoundation();
    return 0;
}
