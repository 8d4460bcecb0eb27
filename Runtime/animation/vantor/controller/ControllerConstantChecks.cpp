/*
 * Walks a controller constant from the top down and answers with a message for the first fault
 * met, or null when the walk finds none. FindControllerConstantFault goes through the state
 * machines, then the layers, then the parameters; FindStateMachineFault descends from there to
 * states, transitions, selectors, blend trees and their nodes. At each level the arrays are tested
 * for presence before their entries are read, so a presence test must stay ahead of the loop that
 * depends on it. The walk allocates nothing and changes nothing, and the messages are string
 * literals that the caller must not free.
 */
#include "Runtime/animation/vantor/controller/ControllerConstantChecks.h"

#include <algorithm>
#include <cstdint>

namespace vantor
{
namespace
{
// A blob array of records: its pointer array present when it counts any, and every entry present.
template <typename T> bool RecordsPresent(uint32_t count, const OffsetPtr<OffsetPtr<T>>& records)
{
    // The count decides first: an empty array may have a null pointer and still pass.
    if (count == 0)
        return true;
    if (records.IsNull())
        return false;
    for (uint32_t i = 0; i < count; ++i)
    {
        if (records[i].IsNull())
            return false;
    }
    return true;
}

// For arrays whose elements are plain values rather than pointers, so one test of the array
// pointer covers them all. A count of 0 passes with a null array.
template <typename T> bool ValuesPresent(uint32_t count, const OffsetPtr<T>& values)
{
    return count == 0 || !values.IsNull();
}

// Shared by state, any-state and selector transitions. The decoded selector flag picks the count
// that bounds the index: with 4 states and 2 selectors, index 3 passes as a state but fails as a
// selector.
bool DestinationWithin(uint32_t destination, const StateMachineConstant& stateMachine)
{
    // kNoIndex stands for no destination and has to be caught before decoding, which would treat
    // it as an ordinary encoded index.
    if (destination == kNoIndex)
        return true;
    const TransitionDestination decoded = DecodeDestination(destination);
    return decoded.isSelector ? decoded.index < stateMachine.m_SelectorStateConstantCount
                              : decoded.index < stateMachine.m_StateConstantCount;
}

// Serves the transitions of a state and the any-state transitions. Selector transitions have a
// type of their own, so FindStateMachineFault makes the same two tests on them itself.
const char* FindTransitionFault(const TransitionConstant& transition,
                                const StateMachineConstant& stateMachine)
{
    if (!RecordsPresent(transition.m_ConditionConstantCount, transition.m_ConditionConstantArray))
        return "a transition's conditions are missing";
    if (!DestinationWithin(transition.m_DestinationState, stateMachine))
        return "a transition leads to a state or selector the state machine does not have";
    return nullptr;
}

// The length of a table with one entry per ordered pair of children, or 0 when that does not fit
// 32 bits. 3 children give 9 and 65535 give 4294836225, while 65536 would need 4294967296 and give
// 0.
uint32_t PairCount(uint32_t children)
{
    // The product is tested in 64 bits, because the 32-bit one would already have wrapped by the
    // time it was compared.
    return static_cast<uint32_t>(uint64_t{children} * children > UINT32_MAX ? 0 : children * children);
}

// The blend type selects which data block must be present; the blocks of the other kinds are not
// looked at. FindBlendTreeFault calls this for nodes that have children, after checking their
// child indices.
const char* FindBlendDataFault(const BlendTreeNodeConstant& node)
{
    const uint32_t children = node.m_ChildCount;
    switch (node.m_BlendType)
    {
    case kBlendOneDimensional:
        if (node.m_OneDimensionalData.IsNull() ||
            node.m_OneDimensionalData->m_ChildThresholdCount != children ||
            !ValuesPresent(children, node.m_OneDimensionalData->m_ChildThresholdArray))
            return "a blend node's thresholds are not one per child";
        return nullptr;
    case kBlendDirect:
        if (node.m_DirectData.IsNull() || node.m_DirectData->m_ChildParameterIDCount != children ||
            !ValuesPresent(children, node.m_DirectData->m_ChildParameterIDArray))
            return "a blend node's parameters are not one per child";
        return nullptr;
    case kBlendSimpleDirectional:
    case kBlendFreeformDirectional:
    case kBlendFreeformCartesian:
        // The three two-dimensional types leave the switch together and share the position checks
        // below.
        break;
    default:
        return "a blend node has an unknown blend type";
    }
    if (node.m_TwoDimensionalData.IsNull())
        return "a blend node's positions are missing";
    const TwoDimensionalBlendData& data = *node.m_TwoDimensionalData;
    if (data.m_ChildPositionCount != children || !ValuesPresent(children, data.m_ChildPositionArray))
        return "a blend node's positions are not one per child";
    // Simple directional blending needs nothing beyond the positions; both freeform types go on to
    // the pair tables and neighbour lists.
    if (node.m_BlendType == kBlendSimpleDirectional)
        return nullptr;
    // Magnitudes are demanded of the freeform directional type alone, so a cartesian node may come
    // without them.
    if (node.m_BlendType == kBlendFreeformDirectional &&
        (data.m_ChildMagnitudeCount != children || !ValuesPresent(children, data.m_ChildMagnitudeArray)))
        return "a blend node's magnitudes are not one per child";
    const uint32_t pairs = PairCount(children);
    // A pair count of 0 for a node with children means the square overflowed. Without that first
    // test, 65536 children with two empty pair tables would pass, since 0 equals 0.
    if ((children != 0 && pairs == 0) || data.m_ChildPairVectorCount != pairs ||
        data.m_ChildPairFactorCount != pairs || !ValuesPresent(pairs, data.m_ChildPairVectorArray) ||
        !ValuesPresent(pairs, data.m_ChildPairFactorArray))
        return "a blend node's pair tables are not one entry per pair of children";
    if (data.m_ChildNeighbourListCount != children ||
        !ValuesPresent(children, data.m_ChildNeighbourListArray))
        return "a blend node's neighbour lists are not one per child";
    for (uint32_t i = 0; i < children; ++i)
    {
        // Each child has its own list, possibly empty, and its entries index the same node's
        // children: with 3 children, the entries 0 to 2 pass and 3 is refused.
        const NeighbourList& neighbours = data.m_ChildNeighbourListArray[i];
        if (!ValuesPresent(neighbours.m_NeighbourCount, neighbours.m_NeighbourArray))
            return "a blend node's neighbour list is missing";
        for (uint32_t k = 0; k < neighbours.m_NeighbourCount; ++k)
        {
            if (neighbours.m_NeighbourArray[k] >= children)
                return "a blend node names a neighbour it does not have";
        }
    }
    return nullptr;
}

// Child indices count within the tree's node array, not within the node, so they are compared with
// the tree's node count.
const char* FindBlendTreeFault(const BlendTreeConstant& tree)
{
    if (!RecordsPresent(tree.m_NodeCount, tree.m_NodeArray))
        return "a blend tree's nodes are missing";
    for (uint32_t n = 0; n < tree.m_NodeCount; ++n)
    {
        const BlendTreeNodeConstant& node = *tree.m_NodeArray[n];
        if (!ValuesPresent(node.m_ChildCount, node.m_ChildIndices))
            return "a blend node's children are missing";
        for (uint32_t k = 0; k < node.m_ChildCount; ++k)
        {
            if (node.m_ChildIndices[k] >= tree.m_NodeCount)
                return "a blend node names a child the tree does not have";
        }
        // A node without children blends nothing, so its blend type and blend data are not
        // examined and may be absent.
        if (node.m_ChildCount == 0)
            continue;
        if (const char* fault = FindBlendDataFault(node))
            return fault;
    }
    return nullptr;
}

// The state machine is passed along because transition destinations index its states and
// selectors, while blend tree indices stay within the state.
const char* FindStateFault(const StateConstant& state, const StateMachineConstant& stateMachine)
{
    if (!RecordsPresent(state.m_TransitionConstantCount, state.m_TransitionConstantArray))
        return "a state's transitions are missing";
    for (uint32_t i = 0; i < state.m_TransitionConstantCount; ++i)
    {
        if (const char* fault = FindTransitionFault(*state.m_TransitionConstantArray[i], stateMachine))
            return fault;
    }
    if (!RecordsPresent(state.m_BlendTreeConstantCount, state.m_BlendTreeConstantArray) ||
        !ValuesPresent(state.m_BlendTreeIndexCount, state.m_BlendTreeIndexArray))
        return "a state's blend trees are missing";
    for (uint32_t i = 0; i < state.m_BlendTreeIndexCount; ++i)
    {
        const int32_t index = state.m_BlendTreeIndexArray[i];
        // An entry of -1 passes without naming a tree. The sign is tested before the cast, which
        // would turn -1 into 4294967295. With 2 trees, -1, 0 and 1 pass, and -2 and 2 are refused.
        if (index < -1 || (index >= 0 && static_cast<uint32_t>(index) >= state.m_BlendTreeConstantCount))
            return "a state names a blend tree it does not have";
    }
    for (uint32_t i = 0; i < state.m_BlendTreeConstantCount; ++i)
    {
        if (const char* fault = FindBlendTreeFault(*state.m_BlendTreeConstantArray[i]))
            return fault;
    }
    return nullptr;
}

const char* FindStateMachineFault(const StateMachineConstant& stateMachine)
{
    if (!RecordsPresent(stateMachine.m_StateConstantCount, stateMachine.m_StateConstantArray) ||
        !RecordsPresent(stateMachine.m_AnyStateTransitionConstantCount,
                        stateMachine.m_AnyStateTransitionConstantArray) ||
        !RecordsPresent(stateMachine.m_SelectorStateConstantCount, stateMachine.m_SelectorStateConstantArray))
        return "a state machine's records are missing";
    // A state machine without states has no default state to check, so whatever index it holds is
    // accepted.
    if (stateMachine.m_StateConstantCount != 0 &&
        stateMachine.m_DefaultState >= stateMachine.m_StateConstantCount)
        return "a state machine's default state lies outside its states";
    for (uint32_t i = 0; i < stateMachine.m_StateConstantCount; ++i)
    {
        if (const char* fault = FindStateFault(*stateMachine.m_StateConstantArray[i], stateMachine))
            return fault;
    }
    for (uint32_t i = 0; i < stateMachine.m_AnyStateTransitionConstantCount; ++i)
    {
        if (const char* fault =
                FindTransitionFault(*stateMachine.m_AnyStateTransitionConstantArray[i], stateMachine))
            return fault;
    }
    // Selector transitions are checked here after the states and any-state transitions; their
    // destinations may again be states or selectors of this state machine.
    for (uint32_t i = 0; i < stateMachine.m_SelectorStateConstantCount; ++i)
    {
        const SelectorStateConstant& selector = *stateMachine.m_SelectorStateConstantArray[i];
        if (!RecordsPresent(selector.m_TransitionConstantCount, selector.m_TransitionConstantArray))
            return "a selector's transitions are missing";
        for (uint32_t k = 0; k < selector.m_TransitionConstantCount; ++k)
        {
            const SelectorTransitionConstant& transition = *selector.m_TransitionConstantArray[k];
            if (!RecordsPresent(transition.m_ConditionConstantCount, transition.m_ConditionConstantArray))
                return "a transition's conditions are missing";
            if (!DestinationWithin(transition.m_Destination, stateMachine))
                return "a transition leads to a state or selector the state machine does not have";
        }
    }
    return nullptr;
}

// The number of default values in one group. kNone gives 0, under which every index would be out
// of range, so FindParameterFault leaves parameters of that group out of the comparison.
uint32_t GroupCount(const ValueArray& values, ValueGroup group)
{
    switch (group)
    {
    case ValueGroup::kBool:
        return values.m_BoolCount;
    case ValueGroup::kInt:
        return values.m_IntCount;
    case ValueGroup::kFloat:
        return values.m_FloatCount;
    case ValueGroup::kPosition:
        return values.m_PositionCount;
    case ValueGroup::kQuaternion:
        return values.m_QuaternionCount;
    case ValueGroup::kScale:
        return values.m_ScaleCount;
    case ValueGroup::kNone:
        break;
    }
    return 0;
}

const char* FindParameterFault(const ControllerConstant& constant)
{
    // A constant without a parameter list, or with an empty one, passes at once, and its default
    // values are then not looked at.
    if (constant.m_Values.IsNull())
        return nullptr;
    const ValueArrayConstant& parameters = *constant.m_Values;
    if (!ValuesPresent(parameters.m_Count, parameters.m_ValueArray))
        return "the parameter list is missing";
    if (parameters.m_Count == 0)
        return nullptr;
    if (constant.m_DefaultValues.IsNull())
        return "the parameters' default values are missing";
    const ValueArray& defaults = *constant.m_DefaultValues;
    // All six groups are tested, even those no parameter uses, since a count above 0 without its
    // array is a fault in itself.
    if (!ValuesPresent(defaults.m_BoolCount, defaults.m_BoolValues) ||
        !ValuesPresent(defaults.m_IntCount, defaults.m_IntValues) ||
        !ValuesPresent(defaults.m_FloatCount, defaults.m_FloatValues) ||
        !ValuesPresent(defaults.m_PositionCount, defaults.m_PositionValues) ||
        !ValuesPresent(defaults.m_QuaternionCount, defaults.m_QuaternionValues) ||
        !ValuesPresent(defaults.m_ScaleCount, defaults.m_ScaleValues))
        return "the parameters' default values are missing";
    for (uint32_t i = 0; i < parameters.m_Count; ++i)
    {
        const ValueConstant& parameter = parameters.m_ValueArray[i];
        const ValueGroup group = GroupOfValueType(parameter.m_Type);
        // A parameter's index counts within its own group, not within the whole list. With 2
        // default floats and 1 default bool, a float at index 1 passes and a bool at index 1 is
        // refused.
        if (group != ValueGroup::kNone && parameter.m_Index >= GroupCount(defaults, group))
            return "a parameter lies outside the default values";
    }
    return nullptr;
}
} // namespace

const char* FindControllerConstantFault(const ControllerConstant& constant)
{
    // Both pointer arrays are checked up front because the loops below dereference their entries
    // without a further test.
    if (!RecordsPresent(constant.m_LayerCount, constant.m_LayerArray) ||
        !RecordsPresent(constant.m_StateMachineCount, constant.m_StateMachineArray))
        return "the layers or state machines are missing";
    for (uint32_t i = 0; i < constant.m_StateMachineCount; ++i)
    {
        // The limit never drops below 1: a controller with no layers may still have state machines
        // of one motion set, and one with 3 layers allows up to 3.
        const StateMachineConstant& stateMachine = *constant.m_StateMachineArray[i];
        // Each motion set belongs to a layer; the instance records hold a weight and a blend tree set per
        // motion set, so an unchecked count could ask for any amount of memory.
        if (stateMachine.m_MotionSetCount > std::max(constant.m_LayerCount, 1u))
            return "a state machine has more motion sets than the controller has layers";
        if (const char* fault = FindStateMachineFault(stateMachine))
            return fault;
    }
    for (uint32_t i = 0; i < constant.m_LayerCount; ++i)
    {
        const LayerConstant& layer = *constant.m_LayerArray[i];
        // This test must come first, as the next one uses the index as a subscript. A state
        // machine with 0 motion sets cannot be named by any layer, since even motion set 0 lies
        // outside it.
        if (layer.m_StateMachineIndex >= constant.m_StateMachineCount)
            return "a layer names a state machine the controller does not have";
        if (layer.m_StateMachineMotionSetIndex >=
            constant.m_StateMachineArray[layer.m_StateMachineIndex]->m_MotionSetCount)
            return "a layer names a motion set its state machine does not have";
    }
    return FindParameterFault(constant);
}
} // namespace vantor
