/*
 * Turns plain description structs into a controller constant blob, working from the top down.
 * BuildControllerConstant makes the root and passes each layer, state machine and parameter list
 * on; each step fills an element that already exists and allocates the arrays below it through
 * FillInline or FillPointers. The description is only read and its values are copied, so it can go
 * once the blob is built. Links between parts are plain indices and IDs copied as given, and
 * keeping them consistent is up to whoever fills the description. The order of each list is kept
 * in the blob, which is what makes those indices hold.
 */
#pragma once
#include "Runtime/animation/vantor/blob/BlobTransfer.h"
#include "Runtime/animation/vantor/controller/ControllerConstant.h"
#include "Runtime/animation/vantor/memory/Allocator.h"
#include "Runtime/animation/vantor/values/ValueArrayOperations.h"

#include <cmath>
#include <cstdint>
#include <vector>

// Controller constant blobs made from a small description (the data folder builder's controllers and the
// tests of the controller's runtime): layers, state machines with states, transitions, selectors and blend
// trees, and parameters with their defaults.
// The two-dimensional nodes get their magnitudes, pair tables and neighbour lists (every other child) from
// their positions; everything comes from the caller's allocator, so a chained allocator frees it as a whole.
namespace controllerdescription
{
// The parameter is named by its ID, the value in Parameter::id, not by its position in the list.
struct Condition
{
    uint32_t mode = vantor::kConditionIf;
    uint32_t parameter = 0;
    float threshold = 0.0f;
};

// Used both for a state's own transitions and for a machine's any-state transitions. The values
// are copied independently of the flags, so an exit time is stored even while hasExitTime is
// false.
struct Transition
{
    uint32_t destination = 0;
    std::vector<Condition> conditions;
    float duration = 0.0f;
    float offset = 0.0f;
    float exitTime = 0.0f;
    bool hasExitTime = false;
    bool fixedDuration = false;
    uint32_t interruption = vantor::kInterruptionNone;
    bool ordered = false;
    bool toSelf = false;
};

// One node of a tree kept as a flat list: children holds positions in that same list, so a root at
// 0 blending the next two nodes has children {1, 2}. Only the per-child vector that fits the type
// is stored, and it needs one entry per child in the order of children.
struct BlendNode
{
    uint32_t type = vantor::kBlendOneDimensional;
    uint32_t parameter = 0;
    uint32_t parameterY = 0;
    std::vector<uint32_t> children;
    // One per child: thresholds (type 0), positions (1 to 3), parameters (4).
    std::vector<float> thresholds;
    std::vector<Vector2f> positions;
    std::vector<uint32_t> directParameters;
    bool normalize = false;
    // Stays at "no index" unless set. It is stored for nodes with children as well as for leaves.
    uint32_t clip = vantor::kNoIndex;
    float durationFactor = 1.0f;
    float cycleOffset = 0.0f;
    bool mirror = false;
};

struct State
{
    // In the order path, name, full path, as MakeState stores them. The third is the one behaviour
    // keys use to name a state.
    uint32_t ids[3] = {};
    uint32_t tag = 0;
    uint32_t speedParameter = 0;
    uint32_t mirrorParameter = 0;
    uint32_t cycleOffsetParameter = 0;
    float speed = 1.0f;
    float cycleOffset = 0.0f;
    bool footIK = false;
    bool writeDefaults = false;
    bool loop = false;
    bool mirror = false;
    std::vector<Transition> transitions;
    // Per motion set, the index into the trees, -1 for none.
    std::vector<int32_t> blendTreeIndices;
    // Each inner vector is one whole tree. In a machine with two motion sets, a single tree here
    // and blendTreeIndices {0, -1} mean that the first set plays the tree and the second has none.
    std::vector<std::vector<BlendNode>> blendTrees;
};

struct SelectorTransition
{
    uint32_t destination = 0;
    std::vector<Condition> conditions;
};

// A list of conditional ways on to a destination, without the timing that a Transition carries.
// The id is stored as a full path ID.
struct Selector
{
    std::vector<SelectorTransition> transitions;
    uint32_t id = 0;
    bool entry = true;
};

// Transition destinations and defaultState count positions in states, so inserting a state shifts
// the meaning of later indices. motionSetCount is stored as given, not worked out from the states'
// tree indices, so the two must be kept in step by hand.
struct StateMachine
{
    std::vector<State> states;
    std::vector<Transition> anyState;
    std::vector<Selector> selectors;
    uint32_t defaultState = 0;
    uint32_t motionSetCount = 1;
};

// Refers to its machine by position in Controller::stateMachines, so layers can share one. With
// motionSetCount 2, layers with (stateMachine, motionSet) of (0, 0) and (0, 1) use the same states
// but each its own choice of trees.
struct Layer
{
    uint32_t stateMachine = 0;
    uint32_t motionSet = 0;
    vantor::HumanPoseMask bodyMask;
    uint32_t blending = vantor::kLayerOverride;
    float defaultWeight = 1.0f;
    bool affectsTiming = false;
    bool ikPass = false;
};

// A parameter of a value type (float, int, bool, trigger) and its default (an int's or bool's as a float).
struct Parameter
{
    uint32_t id = 0;
    uint32_t type = vantor::kValueTypeFloat;
    float defaultValue = 0.0f;
};

struct Controller
{
    std::vector<Layer> layers;
    std::vector<StateMachine> stateMachines;
    std::vector<Parameter> parameters;
};

// The element belongs to the allocator: nothing here frees it singly, and it lives as long as the
// allocator's memory does.
template <typename T> T* NewElement(vantor::memory::Allocator& allocator)
{
    return vantor::AllocateBlobElements<T>(&allocator, 1);
}

template <typename T>
void FillInline(uint32_t& count, vantor::OffsetPtr<T>& data, const std::vector<T>& values,
                vantor::memory::Allocator& allocator)
{
    // Sets both the count and the data pointer, so it has to run before the elements are written.
    // An empty vector gives a count of 0 and no writes.
    vantor::CreateBlobArray(count, data, values.size(), allocator);
    for (size_t i = 0; i < values.size(); ++i)
        data[i] = values[i];
}

// An "array of X": one new X per description, each made by the function.
template <typename T, typename Description, typename Make>
void FillPointers(uint32_t& count, vantor::OffsetPtr<vantor::OffsetPtr<T>>& data,
                  const std::vector<Description>& descriptions, vantor::memory::Allocator& allocator,
                  Make make)
{
    vantor::CreateBlobArray(count, data, descriptions.size(), allocator);
    for (size_t i = 0; i < descriptions.size(); ++i)
    {
        // The function may allocate more from the same allocator while it fills the element, so
        // the allocator must not move memory it has already handed out.
        T* element = NewElement<T>(allocator);
        make(descriptions[i], *element);
        data[i].Set(element);
    }
}

inline void FillConditions(uint32_t& count,
                           vantor::OffsetPtr<vantor::OffsetPtr<vantor::ConditionConstant>>& data,
                           const std::vector<Condition>& conditions, vantor::memory::Allocator& allocator)
{
    FillPointers(count, data, conditions, allocator,
                 [](const Condition& c, vantor::ConditionConstant& out)
                 {
                     out.m_ConditionMode = c.mode;
                     out.m_ParameterID = c.parameter;
                     out.m_Threshold = c.threshold;
                 });
}

inline void MakeTransition(const Transition& t, vantor::TransitionConstant& out,
                           vantor::memory::Allocator& allocator)
{
    FillConditions(out.m_ConditionConstantCount, out.m_ConditionConstantArray, t.conditions, allocator);
    out.m_DestinationState = t.destination;
    out.m_TransitionDuration = t.duration;
    out.m_TransitionOffset = t.offset;
    out.m_ExitTime = t.exitTime;
    out.m_HasExitTime = t.hasExitTime;
    out.m_HasFixedDuration = t.fixedDuration;
    out.m_InterruptionSource = t.interruption;
    out.m_OrderedInterruption = t.ordered;
    out.m_CanTransitionToSelf = t.toSelf;
}

// The arguments are the cross and the dot product. Both grow with the two lengths alike, so the
// vectors need not be normalised. From (1, 0) to (0, 1) they are 1 and 0, giving about 1.571; the
// other way round gives -1.571. The result lies between minus pi and pi.
inline float SignedAngle(const Vector2f& from, const Vector2f& to)
{
    return std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y);
}

// Magnitudes, pair vectors and factors and neighbour lists from the positions: for the freeform cartesian
// blend the pair (i, j) is p_j - p_i with factor 1 / |p_j - p_i|^2; for the directional blend it is the
// signed angle from p_i to p_j and the magnitude difference over their mean, with factor 1 / that mean.
inline void MakeTwoDimensionalData(const BlendNode& node, vantor::TwoDimensionalBlendData& out,
                                   vantor::memory::Allocator& allocator)
{
    const std::vector<Vector2f>& p = node.positions;
    const size_t n = p.size();
    // Worked out for all children first, since each directional pair below needs the magnitudes of
    // both its ends.
    std::vector<float> magnitudes(n);
    for (size_t i = 0; i < n; ++i)
        magnitudes[i] = std::sqrt(p[i].x * p[i].x + p[i].y * p[i].y);
    std::vector<Vector2f> pairs(n * n);
    // Starts at zero because the loop skips the diagonal, so a child paired with itself keeps a
    // factor of 0.
    std::vector<float> factors(n * n, 0.0f);
    for (size_t i = 0; i < n; ++i)
    {
        for (size_t j = 0; j < n; ++j)
        {
            if (i == j)
                continue;
            // The row is the child pointed to and the column the child started from. With three
            // children, the pair from 1 to 2 is at 2 * 3 + 1 = 7 and its reverse at 1 * 3 + 2 = 5.
            // Code reading the tables has to use the same layout.
            const size_t pair = j * n + i;
            if (node.type == vantor::kBlendFreeformCartesian)
            {
                pairs[pair] = Vector2f(p[j].x - p[i].x, p[j].y - p[i].y);
                const float squared = pairs[pair].x * pairs[pair].x + pairs[pair].y * pairs[pair].y;
                // From (0, 0) to (0, 2) the squared length is 4 and the factor 0.25. Two children
                // at the same position get 0 in place of a division by zero.
                factors[pair] = squared == 0.0f ? 0.0f : 1.0f / squared;
            }
            else
            {
                // Each type other than freeform cartesian comes through here. Magnitudes 1 and 3
                // have the mean 2, so the factor is 0.5 and the stored difference (3 - 1) * 0.5 =
                // 1. Two children at the origin have the mean 0 and get the factor 0.
                const float mean = (magnitudes[i] + magnitudes[j]) * 0.5f;
                const float factor = mean == 0.0f ? 0.0f : 1.0f / mean;
                // A position at the origin has no direction, so its angle is set to 0. The
                // magnitude part still counts: from magnitude 0 to 2 the mean and the factor are
                // 1, and the pair becomes (0, 2).
                const bool atOrigin = magnitudes[i] == 0.0f || magnitudes[j] == 0.0f;
                pairs[pair] = Vector2f(atOrigin ? 0.0f : SignedAngle(p[i], p[j]),
                                       (magnitudes[j] - magnitudes[i]) * factor);
                factors[pair] = factor;
            }
        }
    }
    FillInline(out.m_ChildPositionCount, out.m_ChildPositionArray, p, allocator);
    FillInline(out.m_ChildMagnitudeCount, out.m_ChildMagnitudeArray, magnitudes, allocator);
    FillInline(out.m_ChildPairVectorCount, out.m_ChildPairVectorArray, pairs, allocator);
    FillInline(out.m_ChildPairFactorCount, out.m_ChildPairFactorArray, factors, allocator);
    vantor::CreateBlobArray(out.m_ChildNeighbourListCount, out.m_ChildNeighbourListArray, n, allocator);
    for (size_t i = 0; i < n; ++i)
    {
        // With three children, child 1 gets the list {0, 2}; an only child gets an empty list.
        std::vector<uint32_t> others;
        for (size_t j = 0; j < n; ++j)
        {
            if (j != i)
                others.push_back(static_cast<uint32_t>(j));
        }
        // The lists lie in the array itself and not behind pointers, so each is filled in place
        // through a reference.
        vantor::NeighbourList& list = out.m_ChildNeighbourListArray[i];
        FillInline(list.m_NeighbourCount, list.m_NeighbourArray, others, allocator);
    }
}

// Sets at most one of the three blend data pointers, chosen by the type. A node without children
// gets none of them, whatever its type says, so readers must look at the child count before
// following one.
inline void MakeBlendNode(const BlendNode& node, vantor::BlendTreeNodeConstant& out,
                          vantor::memory::Allocator& allocator)
{
    out.m_BlendType = node.type;
    out.m_BlendParameterID = node.parameter;
    out.m_BlendParameterYID = node.parameterY;
    FillInline(out.m_ChildCount, out.m_ChildIndices, node.children, allocator);
    if (!node.children.empty())
    {
        if (node.type == vantor::kBlendOneDimensional)
        {
            auto* data = NewElement<vantor::OneDimensionalBlendData>(allocator);
            FillInline(data->m_ChildThresholdCount, data->m_ChildThresholdArray, node.thresholds, allocator);
            out.m_OneDimensionalData.Set(data);
        }
        else if (node.type == vantor::kBlendDirect)
        {
            auto* data = NewElement<vantor::DirectBlendData>(allocator);
            FillInline(data->m_ChildParameterIDCount, data->m_ChildParameterIDArray, node.directParameters,
                       allocator);
            data->m_NormalizedBlendValues = node.normalize;
            out.m_DirectData.Set(data);
        }
        else
        {
            // Takes each type that is neither one-dimensional nor direct. Positions must match the
            // children in number, because the table size comes from the positions alone.
            auto* data = NewElement<vantor::TwoDimensionalBlendData>(allocator);
            MakeTwoDimensionalData(node, *data, allocator);
            out.m_TwoDimensionalData.Set(data);
        }
    }
    out.m_ClipIndex = node.clip;
    out.m_DurationFactor = node.durationFactor;
    out.m_CycleOffset = node.cycleOffset;
    out.m_Mirror = node.mirror;
}

inline vantor::BlendTreeConstant* MakeBlendTree(const std::vector<BlendNode>& nodes,
                                                vantor::memory::Allocator& allocator)
{
    // Nodes keep their order from the description, so the child indices stay right without
    // translation.
    auto* tree = NewElement<vantor::BlendTreeConstant>(allocator);
    FillPointers(tree->m_NodeCount, tree->m_NodeArray, nodes, allocator,
                 [&](const BlendNode& node, vantor::BlendTreeNodeConstant& out)
                 { MakeBlendNode(node, out, allocator); });
    return tree;
}

inline void MakeState(const State& state, vantor::StateConstant& out, vantor::memory::Allocator& allocator)
{
    FillPointers(out.m_TransitionConstantCount, out.m_TransitionConstantArray, state.transitions, allocator,
                 [&](const Transition& t, vantor::TransitionConstant& c)
                 { MakeTransition(t, c, allocator); });
    // The indices stay signed all the way, so the -1 for a motion set without a tree is stored as
    // it is.
    FillInline(out.m_BlendTreeIndexCount, out.m_BlendTreeIndexArray, state.blendTreeIndices, allocator);
    vantor::CreateBlobArray(out.m_BlendTreeConstantCount, out.m_BlendTreeConstantArray,
                            state.blendTrees.size(), allocator);
    // MakeBlendTree allocates the tree itself and returns it, so the pointers are set here by hand
    // instead of through FillPointers, which would make the elements first.
    for (size_t i = 0; i < state.blendTrees.size(); ++i)
        out.m_BlendTreeConstantArray[i].Set(MakeBlendTree(state.blendTrees[i], allocator));
    out.m_PathID = state.ids[0];
    out.m_NameID = state.ids[1];
    out.m_FullPathID = state.ids[2];
    out.m_TagID = state.tag;
    out.m_SpeedParameterID = state.speedParameter;
    out.m_MirrorParameterID = state.mirrorParameter;
    out.m_CycleOffsetParameterID = state.cycleOffsetParameter;
    out.m_Speed = state.speed;
    out.m_CycleOffset = state.cycleOffset;
    out.m_IKOnFeet = state.footIK;
    out.m_WriteDefaultValues = state.writeDefaults;
    out.m_Loop = state.loop;
    out.m_Mirror = state.mirror;
}

// Three levels nest for the selectors: each gets its own transitions, and each of those its own
// conditions through the same FillConditions that ordinary transitions use.
inline void MakeStateMachine(const StateMachine& machine, vantor::StateMachineConstant& out,
                             vantor::memory::Allocator& allocator)
{
    FillPointers(out.m_StateConstantCount, out.m_StateConstantArray, machine.states, allocator,
                 [&](const State& s, vantor::StateConstant& c) { MakeState(s, c, allocator); });
    FillPointers(out.m_AnyStateTransitionConstantCount, out.m_AnyStateTransitionConstantArray,
                 machine.anyState, allocator,
                 [&](const Transition& t, vantor::TransitionConstant& c)
                 { MakeTransition(t, c, allocator); });
    FillPointers(
        out.m_SelectorStateConstantCount, out.m_SelectorStateConstantArray, machine.selectors, allocator,
        [&](const Selector& s, vantor::SelectorStateConstant& c)
        {
            FillPointers(c.m_TransitionConstantCount, c.m_TransitionConstantArray, s.transitions, allocator,
                         [&](const SelectorTransition& t, vantor::SelectorTransitionConstant& st)
                         {
                             st.m_Destination = t.destination;
                             FillConditions(st.m_ConditionConstantCount, st.m_ConditionConstantArray,
                                            t.conditions, allocator);
                         });
            c.m_FullPathID = s.id;
            c.m_IsEntry = s.entry;
        });
    out.m_DefaultState = machine.defaultState;
    out.m_MotionSetCount = machine.motionSetCount;
}

// The parameters in order, each in the next slot of its type's group, and their defaults.
inline void MakeParameters(const std::vector<Parameter>& parameters, vantor::ControllerConstant& out,
                           vantor::memory::Allocator& allocator)
{
    auto* constant = NewElement<vantor::ValueArrayConstant>(allocator);
    vantor::CreateBlobArray(constant->m_Count, constant->m_ValueArray, parameters.size(), allocator);
    uint32_t next[4] = {};
    // Bools and triggers share the third group, and so does any type other than float and int.
    auto group = [](uint32_t type) {
        return type == vantor::kValueTypeFloat ? 0 : type == vantor::kValueTypeInt ? 1 : 2;
    };
    for (size_t i = 0; i < parameters.size(); ++i)
    {
        vantor::ValueConstant& entry = constant->m_ValueArray[i];
        entry.m_ID = parameters[i].id;
        entry.m_Type = parameters[i].type;
        // Indices count within a group and not over the whole list: float, int, float, bool,
        // trigger get 0, 0, 1, 0, 1.
        entry.m_Index = next[group(parameters[i].type)]++;
    }
    out.m_Values.Set(constant);
    // Made from the finished constant, so the types and indices above must be filled in first.
    vantor::ValueArray* values = vantor::CreateValueArray(*constant, allocator);
    for (size_t i = 0; i < parameters.size(); ++i)
    {
        const uint32_t index = constant->m_ValueArray[i].m_Index;
        switch (group(parameters[i].type))
        {
        case 0:
            values->m_FloatValues[index] = parameters[i].defaultValue;
            break;
        case 1:
            // The fraction is cut off towards zero: 2.9 becomes 2 and -2.9 becomes -2. As the
            // default is a float, whole numbers beyond 16,777,216 may already have been rounded.
            values->m_IntValues[index] = static_cast<int32_t>(parameters[i].defaultValue);
            break;
        default:
            // Anything but zero counts as true, so 0.25 turns the default on.
            values->m_BoolValues[index] = parameters[i].defaultValue != 0.0f;
            break;
        }
    }
    out.m_DefaultValues.Set(values);
}

// The result belongs to the allocator and must not be used after that is reset. To keep it in a
// controller, pass it to SetControllerConstant, which makes a copy of its own.
inline vantor::ControllerConstant* BuildControllerConstant(const Controller& description,
                                                           vantor::memory::Allocator& allocator)
{
    auto* constant = NewElement<vantor::ControllerConstant>(allocator);
    FillPointers(constant->m_LayerCount, constant->m_LayerArray, description.layers, allocator,
                 [](const Layer& layer, vantor::LayerConstant& out)
                 {
                     out.m_StateMachineIndex = layer.stateMachine;
                     out.m_StateMachineMotionSetIndex = layer.motionSet;
                     out.m_BodyMask = layer.bodyMask;
                     out.m_LayerBlendingMode = layer.blending;
                     out.m_DefaultWeight = layer.defaultWeight;
                     out.m_SyncedLayerAffectsTiming = layer.affectsTiming;
                     out.m_IKPass = layer.ikPass;
                 });
    FillPointers(constant->m_StateMachineCount, constant->m_StateMachineArray, description.stateMachines,
                 allocator,
                 [&](const StateMachine& machine, vantor::StateMachineConstant& out)
                 { MakeStateMachine(machine, out, allocator); });
    // Runs even for an empty list, so the constant gets its values and default values set with a
    // count of 0 and not left unset.
    MakeParameters(description.parameters, *constant, allocator);
    return constant;
}
} // namespace controllerdescription
