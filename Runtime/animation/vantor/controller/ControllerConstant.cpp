/*
 * Reads a controller blob without changing it: where a transition leads, whether a condition holds
 * for given parameter values, and which blend tree a state plays for a motion set. A missing
 * parameter or an index out of range gives false or null. The node count that sizes blend tree
 * workspaces goes through the same tree lookup, so it covers what that lookup returns for the
 * state machine's motion sets. The renaming declarations stand apart from these queries.
 */
#include "Runtime/animation/vantor/controller/ControllerConstant.h"

#include "Runtime/animation/vantor/values/ValueArrayOperations.h"
#include "Runtime/objects/classes/FieldRenaming.h"

#include <algorithm>

namespace vantor
{
void DeclareControllerConstantRenamings()
{
    DeclareFieldRenaming("ControllerConstant", "m_HumanLayerCount", "m_LayerCount");
    DeclareFieldRenaming("ControllerConstant", "m_HumanLayerArray", "m_LayerArray");
    DeclareFieldRenaming("StateConstant", "m_ID", "m_PathID");
}

TransitionDestination DecodeDestination(uint32_t destination)
{
    // Must come before the selector case: kNoIndex is also above kSelectorBase and would otherwise
    // decode as selector 4294937295.
    if (destination == kNoIndex)
        return {false, 0};
    if (destination < kSelectorBase)
        return {false, destination};
    // 30000 gives selector 0, 30002 selector 2.
    return {true, destination - kSelectorBase};
}

bool ConditionHolds(const ConditionConstant& condition, const ValueArrayConstant& parameters,
                    const ValueArray& values)
{
    const int32_t position = FindValueIndex(&parameters, condition.m_ParameterID);
    if (position < 0)
        return false;
    const ValueConstant& parameter = parameters.m_ValueArray[static_cast<uint32_t>(position)];
    // A slot in the array of the parameter's own type, not the position in the parameter list, so
    // each case checks it against that type's count.
    const uint32_t index = parameter.m_Index;
    const uint32_t mode = condition.m_ConditionMode;
    switch (parameter.m_Type)
    {
    case kValueTypeBool:
    case kValueTypeTrigger:
    {
        if (index >= values.m_BoolCount)
            return false;
        // Only read here; a trigger stays set after the test.
        const bool set = values.m_BoolValues[index];
        return (mode == kConditionIf && set) || (mode == kConditionIfNot && !set);
    }
    case kValueTypeInt:
    {
        if (index >= values.m_IntCount)
            return false;
        // Floats hold integers exactly only up to 16777216, so 16777217 compares equal to that
        // threshold.
        const float value = static_cast<float>(values.m_IntValues[index]);
        switch (mode)
        {
        case kConditionGreater:
            return value > condition.m_Threshold;
        case kConditionLess:
            return value < condition.m_Threshold;
        case kConditionEquals:
            return value == condition.m_Threshold;
        case kConditionNotEqual:
            return value != condition.m_Threshold;
        default:
            return false;
        }
    }
    case kValueTypeFloat:
    {
        if (index >= values.m_FloatCount)
            return false;
        const float value = values.m_FloatValues[index];
        // Equals and NotEqual fall through to false for a float.
        return (mode == kConditionGreater && value > condition.m_Threshold) ||
               (mode == kConditionLess && value < condition.m_Threshold);
    }
    default:
        return false;
    }
}

const BlendTreeConstant* GetStateBlendTreeConstant(const StateConstant& state, uint32_t motionSetIndex)
{
    if (motionSetIndex >= state.m_BlendTreeIndexCount || state.m_BlendTreeIndexArray.IsNull())
        return nullptr;
    const int32_t index = state.m_BlendTreeIndexArray[motionSetIndex];
    if (index < 0 || static_cast<uint32_t>(index) >= state.m_BlendTreeConstantCount ||
        state.m_BlendTreeConstantArray.IsNull())
        return nullptr;
    return state.m_BlendTreeConstantArray[static_cast<uint32_t>(index)].Get();
}

uint32_t GetLargestBlendTreeNodeCount(const StateMachineConstant& stateMachine)
{
    uint32_t largest = 0;
    for (uint32_t s = 0; s < stateMachine.m_StateConstantCount; ++s)
    {
        const StateConstant* state = stateMachine.m_StateConstantArray[s].Get();
        if (state == nullptr)
            continue;
        // A state with fewer tree indices than motion sets is fine: the lookup returns null for
        // the rest.
        for (uint32_t motionSet = 0; motionSet < stateMachine.m_MotionSetCount; ++motionSet)
        {
            // The maximum, not the sum: trees of 3, 7 and 5 nodes give 7.
            if (const BlendTreeConstant* tree = GetStateBlendTreeConstant(*state, motionSet))
                largest = std::max(largest, tree->m_NodeCount);
        }
    }
    return largest;
}
} // namespace vantor
