/*
 * Steps one state machine by one frame and keeps the playables below its layer playables in line
 * with it. A step promotes the next state of a finished transition, evaluates the current state,
 * looks for a requested jump or a passing transition, then advances the running transition and
 * completes it once its time reaches 1. The helpers share one StepContext: the memory carries what
 * lasts until the next step, the output holds this step's messages and flags. Clip weights written
 * while a state is evaluated are read back later in the same step, so the order of the calls
 * matters. Selector messages run scripts in mid-step, and once these make the sender invalid the
 * memory must not be touched again.
 */
#include "Runtime/animation/playables/StateMachineEvaluation.h"

#include "Runtime/animation/clips/AnimationClip.h"
#include "Runtime/animation/playables/AnimationClipPlayable.h"
#include "Runtime/animation/playables/AnimationEvaluation.h"
#include "Runtime/animation/playables/AnimationMixerPlayable.h"
#include "Runtime/animation/playables/AnimationPosePlayable.h"
#include "Runtime/animation/playables/StateMachineBehaviourMessages.h"
#include "Runtime/animation/vantor/clips/ClipBindingSet.h"
#include "Runtime/animation/vantor/values/ValueArrayOperations.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/registry/ObjectRegistry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Each of the three masks replaces a state's whole message set, so Move and IK are repeated in all
// of them: a state that is entered or left still gets both in that step.
constexpr uint32_t kEnterMessages =
    vantor::kStateMessageEnter | vantor::kStateMessageMove | vantor::kStateMessageIK;
constexpr uint32_t kUpdateMessages =
    vantor::kStateMessageUpdate | vantor::kStateMessageMove | vantor::kStateMessageIK;
constexpr uint32_t kExitMessages =
    vantor::kStateMessageExit | vantor::kStateMessageMove | vantor::kStateMessageIK;
// The inputs of a layer playable. The current port holds the current state's mixer, or a pose
// playable after an interruption; the next port holds the next state's mixer during a transition.
constexpr int32_t kCurrentPort = 0;
constexpr int32_t kNextPort = 1;

// The outcome of one transition test, and of the last one a step made.
struct TransitionTest
{
    // Set by every test that ran, passed or not. It stays false in a step that tested nothing,
    // such as one that takes a requested jump, and AdvanceTransition then uses no remainder.
    bool made = false;
    bool passed = false;
    // How far past the exit time the source state went.
    float remainder = 0.0f;
};

// Everything one step works with.
struct StepContext
{
    // References to the caller's records, valid for one step. Helpers that take the context as
    // const still write the memory, the output and the workspace through them.
    const vantor::StateMachineConstant& stateMachine;
    const StateMachineInput& input;
    vantor::StateMachineOutput& output;
    vantor::StateMachineMemory& memory;
    vantor::StateMachineWorkspace& workspace;
    TransitionTest lastTest;
    // The walk stopped because the sender turned invalid.
    bool senderLost = false;
};

bool SenderLost(const StepContext& step)
{
    // A step without a sender sends no messages and can't lose it, so null counts as not lost.
    return step.input.sender != nullptr && !IsSenderValid(*step.input.sender);
}

const vantor::StateConstant* StateAt(const vantor::StateMachineConstant& stateMachine, uint32_t index)
{
    return index < stateMachine.m_StateConstantCount ? stateMachine.m_StateConstantArray[index].Get()
                                                     : nullptr;
}

// The parameter of the ID and type, or null when there is none.
const vantor::ValueConstant* FindParameter(const StepContext& step, uint32_t id, uint32_t type)
{
    // The type has to match as well: a float parameter asked for as a bool counts as absent, and
    // the caller keeps the value it had.
    const vantor::ValueArrayConstant* parameters = step.workspace.m_ValueConstant;
    const int32_t position = vantor::FindValueIndex(parameters, id);
    if (position < 0)
        return nullptr;
    const vantor::ValueConstant& parameter = parameters->m_ValueArray[static_cast<uint32_t>(position)];
    return parameter.m_Type == type ? &parameter : nullptr;
}

bool ReadFloatParameter(const StepContext& step, uint32_t id, float& value)
{
    const vantor::ValueConstant* parameter = FindParameter(step, id, vantor::kValueTypeFloat);
    // On failure the value is left untouched, so callers load it with the state's own constant
    // first and need not look at the result.
    if (parameter == nullptr || parameter->m_Index >= step.input.values->m_FloatCount)
        return false;
    value = step.input.values->m_FloatValues[parameter->m_Index];
    return true;
}

bool ReadBoolParameter(const StepContext& step, uint32_t id, bool& value)
{
    const vantor::ValueConstant* parameter = FindParameter(step, id, vantor::kValueTypeBool);
    if (parameter == nullptr || parameter->m_Index >= step.input.values->m_BoolCount)
        return false;
    value = step.input.values->m_BoolValues[parameter->m_Index];
    return true;
}

bool AllConditionsHold(const StepContext& step, uint32_t count,
                       const vantor::OffsetPtr<vantor::OffsetPtr<vantor::ConditionConstant>>& conditions)
{
    // An empty list holds. A selector's transition without conditions therefore passes, while
    // TestTransition treats a transition without conditions separately.
    for (uint32_t i = 0; i < count; ++i)
    {
        if (!vantor::ConditionHolds(*conditions[i], *step.workspace.m_ValueConstant, *step.input.values))
            return false;
    }
    return true;
}

// Each If condition on a trigger marks the trigger consumed; the value is cleared after every state machine
// stepped.
void ConsumeTriggers(const StepContext& step, uint32_t count,
                     const vantor::OffsetPtr<vantor::OffsetPtr<vantor::ConditionConstant>>& conditions)
{
    if (step.workspace.m_TriggerConsumed == nullptr)
        return;
    for (uint32_t i = 0; i < count; ++i)
    {
        const vantor::ConditionConstant& condition = *conditions[i];
        if (condition.m_ConditionMode != vantor::kConditionIf)
            continue;
        // Triggers are stored among the bool values, so the consumed marks are indexed by bool
        // slot. An If condition on a plain bool parameter finds no trigger here and marks nothing.
        const vantor::ValueConstant* trigger =
            FindParameter(step, condition.m_ParameterID, vantor::kValueTypeTrigger);
        if (trigger != nullptr && trigger->m_Index < step.input.values->m_BoolCount)
            step.workspace.m_TriggerConsumed[trigger->m_Index] = 1;
    }
}

// The exit time first (above 1 once, at or below 1 in every loop), then the conditions in order. A missed
// exit time or a false condition fails it; a transition with neither never passes.
TransitionTest TestTransition(const StepContext& step, const vantor::TransitionConstant& transition,
                              float previous, float current)
{
    // Conditions alone are enough to pass at first. With an exit time the result is taken back
    // until the time window is hit, and the conditions are asked only after that.
    TransitionTest result{true, transition.m_ConditionConstantCount > 0, 0.0f};
    if (transition.m_HasExitTime)
    {
        result.passed = false;
        const float exit = transition.m_ExitTime;
        if (exit > 1.0f)
        {
            // The lower bound is open and the upper one closed, so two adjoining steps can't both
            // hit the same exit time. Exit 2.5 with a step from 2.4 to 2.6 passes with remainder
            // 0.1, and no later loop hits it again.
            if (!(previous < exit && exit <= current))
                return result;
            result.remainder = current - exit;
        }
        else
        {
            // Only the fractions count here, and a step over a loop's end is tried against both
            // loops. From 0.9 to 1.1 the fractions are 0.9 and 0.1, giving the windows -0.1 to 0.1
            // and 0.9 to 1.1. Exit 0.05 falls in the first with remainder 0.05, exit 0.95 in the
            // second with remainder 0.15.
            const float fractionPrevious = previous - std::trunc(previous);
            const float fractionCurrent = current - std::trunc(current);
            const bool wrapped = fractionPrevious > fractionCurrent;
            const float wrappedPrevious = wrapped ? fractionPrevious - 1.0f : fractionPrevious;
            const float wrappedCurrent = wrapped ? fractionCurrent + 1.0f : fractionCurrent;
            if (wrappedPrevious < exit && exit <= fractionCurrent)
                result.remainder = fractionCurrent - exit;
            else if (fractionPrevious < exit && exit <= wrappedCurrent)
                result.remainder = wrappedCurrent - exit;
            else
                return result;
        }
        result.passed = true;
    }
    if (result.passed)
    {
        result.passed =
            AllConditionsHold(step, transition.m_ConditionConstantCount, transition.m_ConditionConstantArray);
    }
    return result;
}

// A state index as stored, or through the selector states it names (chained); state 0 when nothing passes,
// when the sender turns invalid or when the selectors lead round in a circle.
uint32_t ResolveDestination(StepContext& step, uint32_t destination)
{
    const vantor::StateMachineConstant& stateMachine = step.stateMachine;
    // A chain can visit each selector once and needs one more round to decode the final state:
    // with 3 selectors that makes 4 rounds. A circle uses the rounds up and ends at state 0.
    for (uint32_t entered = 0; entered <= stateMachine.m_SelectorStateConstantCount; ++entered)
    {
        if (destination == vantor::kNoIndex)
            return 0;
        const vantor::TransitionDestination decoded = vantor::DecodeDestination(destination);
        if (!decoded.isSelector)
            return decoded.index;
        if (decoded.index >= stateMachine.m_SelectorStateConstantCount || SenderLost(step))
            return 0;
        const vantor::SelectorStateConstant& selector =
            *stateMachine.m_SelectorStateConstantArray[decoded.index];
        // The bits are added, so a chain through both an entry and an exit keeps both. This is
        // written before the message is sent, because the script called may take the memory away.
        step.memory.m_TransitionType |=
            selector.m_IsEntry ? vantor::kTransitionThroughEntry : vantor::kTransitionThroughExit;
        if (step.input.sender != nullptr)
        {
            SendStateMachineMessage(*step.input.sender, selector.m_FullPathID, step.input.layerIndex,
                                    selector.m_IsEntry ? vantor::kStateMessageMachineEnter
                                                       : vantor::kStateMessageMachineExit);
            // This 0 is no destination to use: StartTransition asks about the sender again before
            // it stores the result.
            if (SenderLost(step))
                return 0;
        }
        bool passed = false;
        for (uint32_t i = 0; i < selector.m_TransitionConstantCount && !passed; ++i)
        {
            const vantor::SelectorTransitionConstant& transition = *selector.m_TransitionConstantArray[i];
            if (AllConditionsHold(step, transition.m_ConditionConstantCount,
                                  transition.m_ConditionConstantArray))
            {
                // Triggers are consumed only for the transition chosen, whose destination the next
                // round decodes; it may be another selector.
                ConsumeTriggers(step, transition.m_ConditionConstantCount,
                                transition.m_ConditionConstantArray);
                destination = transition.m_Destination;
                passed = true;
            }
        }
        if (!passed)
            return 0;
    }
    return 0;
}

void StartTransition(StepContext& step, const vantor::TransitionConstant& transition, uint32_t index,
                     int32_t source, float current)
{
    vantor::StateMachineMemory& memory = step.memory;
    // The old flag is read before it is overwritten. In the reverse order each new transition
    // would count as an interruption.
    memory.m_InInterruptedTransition = memory.m_InTransition;
    memory.m_InTransition = true;
    // Has to be set before the destination is resolved, since ResolveDestination adds the selector
    // bits to it.
    memory.m_TransitionType = vantor::kTransitionFromState;
    // A behaviour told of a selector may have taken the controller away, and the memory with it.
    const uint32_t destination = ResolveDestination(step, transition.m_DestinationState);
    if (SenderLost(step))
    {
        step.senderLost = true;
        return;
    }
    memory.m_NextStateIndex = destination;
    memory.m_TransitionIndex = static_cast<int32_t>(index);
    memory.m_TransitionSourceStateIndex = source;
    memory.m_TransitionDuration = transition.m_TransitionDuration;
    memory.m_TransitionOffset = transition.m_TransitionOffset;
    memory.m_TransitionTime = 0.0f;
    // With an exit time the start is the exact exit time, not the current time, which may already
    // lie past it.
    memory.m_TransitionStartTime = transition.m_HasExitTime ? transition.m_ExitTime : current;
    memory.m_ActiveGotoState = true;
    memory.m_FixedTransition = transition.m_HasFixedDuration;
    if (vantor::GotoStateInfo* request = step.input.gotoRequest)
    {
        // The request record also hands the start time over to EvaluateState. State ID 0 marks it
        // as a transition's, which RequestedJump ignores.
        request->m_StateID = 0;
        request->m_NormalizedTime = transition.m_TransitionOffset;
        const float duration = memory.m_CurrentStateDuration;
        // The remainder is in state lengths and the overshoot in seconds: 0.1 of a state lasting 2
        // seconds gives 0.2. An infinite duration gives 0, since multiplying by it would yield
        // infinity or not a number.
        request->m_TimeOvershoot = std::isinf(duration) ? 0.0f : step.lastTest.remainder * duration;
    }
    step.output.m_NextStateMessages = kEnterMessages;
}

// The first passing transition of the list's first considered entries starts; a transition to the current
// state that does not allow it is passed by unless one runs.
bool WalkTransitions(StepContext& step, uint32_t considered,
                     const vantor::OffsetPtr<vantor::OffsetPtr<vantor::TransitionConstant>>& transitions,
                     float previous, float current, int32_t source)
{
    for (uint32_t i = 0; i < considered; ++i)
    {
        const vantor::TransitionConstant& transition = *transitions[i];
        step.lastTest = TestTransition(step, transition, previous, current);
        bool passed = step.lastTest.passed;
        // The stored destination is compared, before any selector is resolved.
        if (passed && transition.m_DestinationState == step.memory.m_CurrentStateIndex &&
            !transition.m_CanTransitionToSelf && !step.memory.m_InTransition)
            passed = false;
        step.lastTest.passed = passed;
        if (!passed)
            continue;
        // Triggers are marked before the transition starts, because starting it may run scripts
        // that invalidate the sender.
        ConsumeTriggers(step, transition.m_ConditionConstantCount, transition.m_ConditionConstantArray);
        StartTransition(step, transition, i, source, current);
        if (step.senderLost)
        {
            // The transition did not start, so the test must not look passed to whoever reads it
            // later.
            step.lastTest.passed = false;
            return false;
        }
        return true;
    }
    return false;
}

AnimationPlayable* LayerPlayable(const vantor::StateMachineOutput& output, uint32_t motionSet)
{
    // Null stands for a motion set without a layer playable; the loops over motion sets pass it
    // by.
    return motionSet < output.m_LayerPlayableCount ? output.m_LayerPlayables[motionSet] : nullptr;
}

AnimationPlayable* StateMixer(const vantor::StateMachineOutput& output, uint32_t motionSet, int32_t port)
{
    AnimationPlayable* layer = LayerPlayable(output, motionSet);
    return layer != nullptr && static_cast<size_t>(port) < layer->GetInputCount()
               ? layer->GetAnimationInput(static_cast<size_t>(port))
               : nullptr;
}

// Disconnects, releases and destroys whatever the port holds.
void DestroyInputSubtree(AnimationPlayable& layer, int32_t port, vantor::memory::Allocator& allocator)
{
    if (static_cast<size_t>(port) >= layer.GetInputCount())
        return;
    AnimationPlayable* child = layer.GetAnimationInput(static_cast<size_t>(port));
    if (child == nullptr)
        return;
    // The child is unlinked first, so the layer keeps no pointer to it, and its graph memory is
    // released while the subtree still exists.
    DisconnectAnimationInput(&layer, port);
    ReleaseGraphMemory(*child);
    child->DestroySubtree(allocator);
}

AnimationClip* OverriddenClip(const StateMachineInput& input, AnimationClip* clip)
{
    // The first pair for the clip that leads to an existing clip wins. A pair whose replacement is
    // gone or is no clip is passed by, so the controller's own clip is the fallback. The clip
    // given must not be null.
    for (uint32_t i = 0; i < input.clipOverrideCount; ++i)
    {
        if (input.clipOverrides[i].first != clip->GetInstanceID())
            continue;
        if (auto* replacement = DynamicCast<AnimationClip>(InstanceIDToObject(input.clipOverrides[i].second)))
            return replacement;
    }
    return clip;
}

// A new playable of the step's graph, from the input's allocator, which also gives its evaluation memory; the
// input learns that its graph grew.
template <typename T> T* NewStepPlayable(const StateMachineInput& input)
{
    T* playable = NewAnimationPlayable<T>(*input.allocator);
    if (playable == nullptr)
        return nullptr;
    playable->UseAllocator(*input.allocator);
    // The flag is only set here, never cleared, so whoever owns it decides when growth has been
    // dealt with.
    if (input.graphGrew != nullptr)
        *input.graphGrew = true;
    return playable;
}

// A state mixer with one clip playable per leaf of the state's blend tree for the motion set whose clip
// entry holds a clip.
AnimationPlayable* BuildStateSubgraph(const StepContext& step, const vantor::StateConstant& state,
                                      uint32_t motionSet)
{
    auto* mixer = NewStepPlayable<AnimationMixerPlayable>(step.input);
    const vantor::BlendTreeConstant* tree = vantor::GetStateBlendTreeConstant(state, motionSet);
    const vantor::ClipBindingSet* clips = step.input.clips;
    // Without a blend tree or clips the bare mixer is still returned. EvaluateState recognizes
    // such a mixer by its missing inputs.
    if (mixer == nullptr || tree == nullptr || clips == nullptr)
        return mixer;
    for (uint32_t i = 0; i < tree->m_NodeCount; ++i)
    {
        // Blend tree leaves later name their clip by input index, so the order in which the clip
        // playables are connected, the tree's node order, matters.
        const uint32_t clipIndex = tree->m_NodeArray[i]->m_ClipIndex;
        if (clipIndex == vantor::kNoIndex || clipIndex >= clips->m_ClipCount ||
            clips->m_Clips[clipIndex].m_Clip == nullptr)
            continue;
        auto* clipPlayable = NewStepPlayable<AnimationClipPlayable>(step.input);
        if (clipPlayable == nullptr)
            continue;
        clipPlayable->SetClip(OverriddenClip(step.input, clips->m_Clips[clipIndex].m_Clip));
        // The clip must not run on its own: EvaluateState sets its time from the state's
        // normalized time in each step.
        clipPlayable->SetPlayState(kPlayStatePaused);
        ConnectAnimationPlayables(clipPlayable, mixer, 0, -1);
    }
    return mixer;
}

void ConnectState(const StepContext& step, uint32_t stateIndex, int32_t port)
{
    const vantor::StateConstant* state = StateAt(step.stateMachine, stateIndex);
    if (state == nullptr)
        return;
    for (uint32_t motionSet = 0; motionSet < step.output.m_LayerPlayableCount; ++motionSet)
    {
        AnimationPlayable* layer = LayerPlayable(step.output, motionSet);
        if (layer == nullptr)
            continue;
        // The new subgraph is built before the old one goes. If building fails, the port ends up
        // empty instead of keeping the former state's clips.
        AnimationPlayable* subgraph = BuildStateSubgraph(step, *state, motionSet);
        DestroyInputSubtree(*layer, port, *step.input.allocator);
        if (subgraph != nullptr)
            ConnectAnimationPlayables(subgraph, layer, 0, port);
    }
}

// The subgraph at input 1 moves to input 0 in place of the one there.
void PromoteNextState(const StepContext& step)
{
    for (uint32_t motionSet = 0; motionSet < step.output.m_LayerPlayableCount; ++motionSet)
    {
        AnimationPlayable* layer = LayerPlayable(step.output, motionSet);
        if (layer == nullptr || layer->GetInputCount() < 2)
            continue;
        // The old current subtree has to leave port 0 before the next one can take it. The next
        // subtree is only disconnected, not destroyed, so its playables are kept across the move.
        DestroyInputSubtree(*layer, kCurrentPort, *step.input.allocator);
        AnimationPlayable* next = layer->GetAnimationInput(kNextPort);
        DisconnectAnimationInput(layer, kNextPort);
        if (next != nullptr)
            ConnectAnimationPlayables(next, layer, 0, kCurrentPort);
    }
    // Cleared even when no layer had a second input, so the promotion is not tried again in the
    // next step.
    step.memory.m_ReconnectPending = false;
}

void SetStateMessagesAt(const StepContext& step, int32_t port, uint32_t messages)
{
    for (uint32_t motionSet = 0; motionSet < step.output.m_LayerPlayableCount; ++motionSet)
    {
        AnimationPlayable* mixer = StateMixer(step.output, motionSet, port);
        for (size_t i = 0; mixer != nullptr && i < mixer->GetInputCount(); ++i)
        {
            // Clips with no weight get no messages, so only clips that take part in the blend
            // carry them.
            if (AnimationPlayable* child = mixer->GetAnimationInput(i))
                child->SetStateMessages(mixer->GetInputWeightAt(i) > 0.0f ? messages
                                                                          : vantor::kStateMessageNone);
        }
    }
}

uint32_t CountWeightedInputs(const AnimationPlayable* mixer)
{
    uint32_t count = 0;
    for (size_t i = 0; mixer != nullptr && i < mixer->GetInputCount(); ++i)
        count += mixer->GetInputWeightAt(i) != 0.0f ? 1 : 0;
    return count;
}

uint32_t ActiveCurrentInputs(const StepContext& step, uint32_t motionSet)
{
    // The frozen pose in port 0 is no state mixer with weighted clips, yet it has to count as
    // motion, hence a fixed 1.
    if (step.memory.m_InInterruptedTransition)
        return 1;
    return CountWeightedInputs(StateMixer(step.output, motionSet, kCurrentPort));
}

// The state's blend trees weigh its clip playables; its time advances (or starts where a transition or a
// requested jump puts it) and its clip playables take their times and state information.
void EvaluateState(StepContext& step, uint32_t stateIndex, int32_t port, bool afterJump)
{
    const vantor::StateConstant* state = StateAt(step.stateMachine, stateIndex);
    if (state == nullptr)
        return;
    const StateMachineInput& input = step.input;
    vantor::StateMachineMemory& memory = step.memory;
    const bool isNext = port == kNextPort;
    bool mirror = state->m_Mirror;
    // A parameter ID of 0 means the state's constant is used. A named parameter that is missing or
    // of another type also leaves the constant in place, here and for the cycle offset.
    if (state->m_MirrorParameterID != 0)
        ReadBoolParameter(step, state->m_MirrorParameterID, mirror);
    float cycleOffset = state->m_CycleOffset;
    if (state->m_CycleOffsetParameterID != 0)
        ReadFloatParameter(step, state->m_CycleOffsetParameterID, cycleOffset);
    cycleOffset = std::clamp(cycleOffset, 0.0f, 1.0f);

    vantor::BlendTreeSet* trees = step.workspace.m_BlendTrees;
    const uint32_t motionSetCount = trees != nullptr ? trees->m_MotionSetCount : 0;
    float length = 0.0f;
    float laterShare = 1.0f;
    // Motion sets run from last to first, so that each later one takes its weight's share and
    // leaves the rest to those before it. With weights 1 and 0.25 and durations 2 and 4, set 1
    // adds 4 * 0.25 = 1 and leaves 0.75, then set 0 adds 2 * 0.75 = 1.5, for a length of 2.5.
    for (uint32_t reverse = motionSetCount; reverse > 0; --reverse)
    {
        const uint32_t motionSet = reverse - 1;
        const vantor::BlendTreeConstant* tree = vantor::GetStateBlendTreeConstant(*state, motionSet);
        if (tree == nullptr)
            continue;
        vantor::BlendTreeInput& treeInput = *trees->m_Inputs[motionSet];
        vantor::BlendTreeOutput& treeOutput = *trees->m_Outputs[motionSet];
        treeInput.m_ValueConstant = step.workspace.m_ValueConstant;
        treeInput.m_Values = input.values;
        vantor::EvaluateBlendTree(*tree, treeInput, treeOutput, *trees->m_Workspaces[motionSet], input.clips);
        const float weight = input.motionSetWeights != nullptr ? input.motionSetWeights[motionSet] : 1.0f;
        length += treeOutput.m_Duration * weight * laterShare;
        laterShare *= 1.0f - weight;

        AnimationPlayable* mixer = StateMixer(step.output, motionSet, port);
        if (mixer == nullptr)
            continue;
        // The leaves name only the clips in use now. Without this reset, a clip that dropped out
        // of the blend would keep its weight from the last step.
        for (size_t i = 0; i < mixer->GetInputCount(); ++i)
            SetInputWeight(mixer, static_cast<int32_t>(i), 0.0f);
        for (uint32_t leaf = 0; leaf < treeOutput.m_LeafCapacity; ++leaf)
        {
            const vantor::BlendTreeLeaf& entry = treeOutput.m_Leaves[leaf];
            if (entry.m_ClipIndex == vantor::kNoIndex)
                break;
            SetInputWeight(mixer, entry.m_InputIndex, entry.m_Weight);
            if (entry.m_InputIndex < 0 || static_cast<size_t>(entry.m_InputIndex) >= mixer->GetInputCount())
                continue;
            AnimationPlayable* leafInput = mixer->GetAnimationInput(static_cast<size_t>(entry.m_InputIndex));
            AnimationClipPlayable* clip = leafInput != nullptr ? leafInput->AsClipPlayable() : nullptr;
            if (clip == nullptr)
                continue;
            clip->SetSpeed(state->m_Speed * entry.m_Speed);
            // Two mirrors cancel out: the clip is mirrored when just one of the state and the leaf
            // asks for it.
            clip->SetMirror(mirror != entry.m_Mirror);
            // A mirrored state is shifted by half a cycle. With cycle offset 0.25 and a leaf
            // offset of 0.1 the clip gets 0.85.
            clip->SetCycleOffset((mirror ? 0.5f : 0.0f) + cycleOffset + entry.m_CycleOffset);
        }
    }
    // A state without any motion counts as one second long, which keeps the divisions below
    // defined.
    if (length == 0.0f)
        length = 1.0f;

    float speedModifier = 1.0f;
    if (state->m_SpeedParameterID != 0 && !ReadFloatParameter(step, state->m_SpeedParameterID, speedModifier))
        speedModifier = 1.0f;
    (isNext ? memory.m_NextStateSpeedModifier : memory.m_CurrentStateSpeedModifier) = speedModifier;
    // The state's time runs forward even when its speed is negative; the sign reaches the clips
    // through SetSpeed. With state speed -2, the other speeds 1 and length 4, the duration is 2
    // seconds, and a time step of 0.1 adds 0.05. At speed 0 the duration is infinite and time
    // stands still.
    const float speed = speedModifier * std::fabs(state->m_Speed) * input.speed;
    const float duration = speed == 0.0f ? std::numeric_limits<float>::infinity() : length / std::fabs(speed);
    (isNext ? memory.m_NextStateDuration : memory.m_CurrentStateDuration) = duration;
    const float increment = speed * input.deltaTime / length;

    // A reference into the memory of the current or the next state, so each assignment below
    // changes the stored time.
    float& previous = isNext ? memory.m_NextStatePreviousTime : memory.m_CurrentStatePreviousTime;
    vantor::GotoStateInfo* request = input.gotoRequest;
    float time = previous + increment;
    if (request != nullptr && memory.m_ActiveGotoState && request->m_StateID == 0)
    {
        // A transition handed its start over: offset 0.25 with an overshoot of 0.2 seconds in a
        // state lasting 2 seconds starts at 0.35. Clearing the flag makes this happen once; later
        // steps advance by the increment.
        time = request->m_NormalizedTime + request->m_TimeOvershoot / duration;
        previous = time - increment;
        memory.m_ActiveGotoState = false;
        request->m_TimeOvershoot = 0.0f;
    }
    else if (request != nullptr && afterJump)
    {
        // RequestedJump has already stored the start time, so no increment is added on top. The
        // previous time is set one increment back, which gives the clips a full step to cover.
        time = memory.m_NextStatePreviousTime + request->m_TimeOvershoot / duration;
        previous = time - increment;
        request->m_TimeOvershoot = 0.0f;
    }

    AnimatorStateInfo info;
    info.stateHash = static_cast<int32_t>(state->m_PathID);
    info.pathHash = static_cast<int32_t>(state->m_NameID);
    info.fullPathHash = static_cast<int32_t>(state->m_FullPathID);
    info.normalizedTime = time;
    // The duration with all speeds applied, not the clips' length, so it is infinite while the
    // speed is 0.
    info.length = duration;
    info.speed = state->m_Speed;
    info.speedMultiplier = speedModifier;
    info.tagHash = static_cast<int32_t>(state->m_TagID);
    info.loop = state->m_Loop ? 1 : 0;
    // An evaluation marked 1 announces the state as entered, others as updated.
    const uint32_t dueMessages = input.firstEvaluation == 1 ? kEnterMessages : kUpdateMessages;
    for (uint32_t motionSet = 0; motionSet < step.output.m_LayerPlayableCount; ++motionSet)
    {
        AnimationPlayable* mixer = StateMixer(step.output, motionSet, port);
        if (mixer == nullptr)
            continue;
        for (size_t i = 0; i < mixer->GetInputCount(); ++i)
        {
            AnimationPlayable* child = mixer->GetAnimationInput(i);
            AnimationClipPlayable* clip = child != nullptr ? child->AsClipPlayable() : nullptr;
            if (clip == nullptr || clip->GetClip() == nullptr)
                continue;
            // Messages set earlier in the step are kept; only clips that have none get the
            // default.
            if (clip->GetStateMessages() == vantor::kStateMessageNone)
                clip->SetStateMessages(dueMessages);
            const float clipLength = clip->GetClip()->GetLength();
            // The two calls give the clip both ends of the step. For a clip of 2 seconds and a
            // state going from 0.25 to 0.3, the time is set to 0.5 and then to 0.6.
            clip->SetTime(previous * clipLength);
            clip->SetTime(time * clipLength);
            clip->SetStateMachineMemory(&memory);
            clip->SetWriteDefaults(state->m_WriteDefaultValues);
            clip->SetStateInfo(info);
        }
        // A state without clips that writes no defaults would leave the mixer empty, so it gets a
        // pose playable that captures. The mixer then has an input, so a later step does not add
        // another.
        if (mixer->GetInputCount() == 0 && !state->m_WriteDefaultValues)
        {
            if (auto* pose = NewStepPlayable<AnimationPosePlayable>(input))
            {
                ConnectAnimationPlayables(pose, mixer, 0, -1);
                pose->SetCaptureFlag(true);
            }
        }
    }
    uint32_t& messages = isNext ? step.output.m_NextStateMessages : step.output.m_CurrentStateMessages;
    // Enter messages left by a starting transition or jump take precedence over the update
    // messages.
    if (messages == vantor::kStateMessageNone)
        messages = dueMessages;
    // Stored last, because the clips above need the old and the new time together.
    previous = time;
}

const vantor::TransitionConstant* RunningTransition(const StepContext& step)
{
    const vantor::StateMachineMemory& memory = step.memory;
    // A negative index means no transition from a list runs: either none at all or a requested
    // jump. A negative source with a valid index names the list of transitions from any state.
    if (memory.m_TransitionIndex < 0)
        return nullptr;
    const auto index = static_cast<uint32_t>(memory.m_TransitionIndex);
    if (memory.m_TransitionSourceStateIndex < 0)
    {
        return index < step.stateMachine.m_AnyStateTransitionConstantCount
                   ? step.stateMachine.m_AnyStateTransitionConstantArray[index].Get()
                   : nullptr;
    }
    const vantor::StateConstant* source =
        StateAt(step.stateMachine, static_cast<uint32_t>(memory.m_TransitionSourceStateIndex));
    return source != nullptr && index < source->m_TransitionConstantCount
               ? source->m_TransitionConstantArray[index].Get()
               : nullptr;
}

enum class TransitionList
{
    // Whose transitions one pass of the search walks.
    kAnyState,
    kCurrentState,
    kNextState,
};

TransitionList ListOfPass(const vantor::TransitionConstant* running, uint32_t pass)
{
    // Transitions from any state come first, so they take precedence over those of the current and
    // next states.
    if (pass == 0)
        return TransitionList::kAnyState;
    if (running == nullptr)
        return TransitionList::kCurrentState;
    switch (running->m_InterruptionSource)
    {
    case vantor::kInterruptionDestination:
        return TransitionList::kNextState;
    case vantor::kInterruptionSourceThenDestination:
        return pass == 1 ? TransitionList::kCurrentState : TransitionList::kNextState;
    case vantor::kInterruptionDestinationThenSource:
        return pass == 1 ? TransitionList::kNextState : TransitionList::kCurrentState;
    default:
        return TransitionList::kCurrentState;
    }
}

uint32_t PassCount(const vantor::TransitionConstant* running)
{
    // Without a running transition the passes are any state and the current state. A running one
    // whose interruption source is none of those below gets 0 passes, so not even a transition
    // from any state can interrupt it; a requested jump still can.
    if (running == nullptr)
        return 2;
    switch (running->m_InterruptionSource)
    {
    case vantor::kInterruptionSource:
    case vantor::kInterruptionDestination:
        return 2;
    case vantor::kInterruptionSourceThenDestination:
    case vantor::kInterruptionDestinationThenSource:
        return 3;
    default:
        return 0;
    }
}

// The pass an ordered-interruption transition's own list is walked in, and whether that pass considers the
// whole list; -1 when nothing is limited.
int32_t OrderedOwnPass(const StepContext& step, const vantor::TransitionConstant* running, bool& wholeList)
{
    wholeList = false;
    if (!step.memory.m_InTransition || running == nullptr || !running->m_OrderedInterruption)
        return -1;
    const uint32_t source = running->m_InterruptionSource;
    // A transition from any state stands in the list of pass 0, so that is its own pass.
    if (step.memory.m_TransitionSourceStateIndex < 0)
        return 0;
    // The running transition is in the current state's list, and the interruption source decides
    // when that list is walked: second pass when the source comes first, third when it follows the
    // destination.
    if (static_cast<uint32_t>(step.memory.m_TransitionSourceStateIndex) == step.memory.m_CurrentStateIndex)
    {
        if (source == vantor::kInterruptionSource || source == vantor::kInterruptionSourceThenDestination)
            return 1;
        return source == vantor::kInterruptionDestinationThenSource ? 2 : -1;
    }
    // The transition left a state that is not the current one. This happens when a transition of
    // the next state interrupted a running one, since interrupting leaves the current state index
    // alone. Its index says nothing about the lists walked now, so none is cut short by it.
    wholeList = true;
    if (source == vantor::kInterruptionDestination || source == vantor::kInterruptionDestinationThenSource)
        return 1;
    return source == vantor::kInterruptionSourceThenDestination ? 2 : -1;
}

// Walks the passes the running transition allows; true when one took a transition. Ends the step (false,
// senderLost) when the sender turns invalid.
bool SearchTransitions(StepContext& step, const vantor::TransitionConstant* running, float previousTime)
{
    const vantor::StateMachineConstant& stateMachine = step.stateMachine;
    vantor::StateMachineMemory& memory = step.memory;
    const bool wasInTransition = memory.m_InTransition;
    bool wholeList = false;
    const int32_t ownPass = OrderedOwnPass(step, running, wholeList);
    const uint32_t passes = PassCount(running);
    for (uint32_t pass = 0; pass < passes; ++pass)
    {
        const TransitionList list = ListOfPass(running, pass);
        const vantor::OffsetPtr<vantor::OffsetPtr<vantor::TransitionConstant>>* transitions = nullptr;
        uint32_t count = 0;
        // The window runs from the time before this step to the time EvaluateState just stored.
        // After an interruption the current state is not evaluated, both ends are equal, and no
        // exit time of it can be hit.
        float previous = previousTime;
        float current = memory.m_CurrentStatePreviousTime;
        int32_t source = static_cast<int32_t>(memory.m_CurrentStateIndex);
        if (list == TransitionList::kAnyState)
        {
            transitions = &stateMachine.m_AnyStateTransitionConstantArray;
            count = stateMachine.m_AnyStateTransitionConstantCount;
            source = -1;
        }
        else
        {
            const uint32_t stateIndex =
                list == TransitionList::kNextState ? memory.m_NextStateIndex : memory.m_CurrentStateIndex;
            const vantor::StateConstant* state = StateAt(stateMachine, stateIndex);
            if (state != nullptr)
            {
                transitions = &state->m_TransitionConstantArray;
                count = state->m_TransitionConstantCount;
            }
            if (list == TransitionList::kNextState)
            {
                // The next state is evaluated only later in the step, so its window is that of the
                // last step, worked out backwards: at time 0.5 with time step 0.1, speed 1 and
                // duration 2 it runs from 0.45 to 0.5.
                current = memory.m_NextStatePreviousTime;
                previous = current - step.input.deltaTime * step.input.speed / memory.m_NextStateDuration;
                source = static_cast<int32_t>(memory.m_NextStateIndex);
            }
        }
        // With ordered interruption, passes after the transition's own are emptied, and its own
        // pass keeps only the entries before it. A running transition at index 2 can be
        // interrupted by entries 0 and 1, one at index 0 by none of its list. An own pass of -1
        // matches no pass and limits nothing.
        if (ownPass >= 0 && static_cast<int32_t>(pass) > ownPass)
            count = 0;
        else if (static_cast<int32_t>(pass) == ownPass && !wholeList)
            count = std::min(count, static_cast<uint32_t>(memory.m_TransitionIndex));
        const bool taken =
            transitions != nullptr && WalkTransitions(step, count, *transitions, previous, current, source);
        // Asked before the output or the memory is used again, because the walk may have sent
        // selector messages.
        if (SenderLost(step))
        {
            step.senderLost = true;
            return false;
        }
        step.output.m_Interrupted = wasInTransition && taken;
        if (taken)
            return true;
    }
    return false;
}

bool RequestedJump(StepContext& step)
{
    vantor::StateMachineMemory& memory = step.memory;
    const vantor::GotoStateInfo* request = step.input.gotoRequest;
    // An ID of 0 belongs to a transition's hand-over to EvaluateState and is no jump.
    if (!memory.m_ActiveGotoState || request == nullptr || request->m_StateID == 0)
        return false;
    const int32_t found = FindStateByID(step.stateMachine, request->m_StateID);
    // The request stays active when no state has the ID, as the flag is cleared only further down.
    if (found < 0)
        return false;
    memory.m_ActiveGotoState = false;
    memory.m_TransitionSourceStateIndex = -1;
    memory.m_NextStateIndex = static_cast<uint32_t>(found);
    // As in StartTransition, the old flag has to be read before the transition flag is set.
    memory.m_InInterruptedTransition = memory.m_InTransition;
    step.output.m_Interrupted = memory.m_InTransition;
    memory.m_InTransition = true;
    // While this is set, EvaluateStateMachine searches no transitions, so only another jump can
    // interrupt the blend.
    memory.m_InDynamicTransition = true;
    memory.m_TransitionIndex = -1;
    memory.m_TransitionDuration = request->m_TransitionDuration;
    memory.m_TransitionOffset = request->m_NormalizedTime;
    // The blend may begin partway, since AdvanceTransition adds to this time instead of starting
    // from 0.
    memory.m_TransitionTime = request->m_TransitionTime;
    memory.m_FixedTransition = request->m_FixedDuration;
    memory.m_NextStatePreviousTime = request->m_NormalizedTime + request->m_TransitionTime;
    step.output.m_NextStateMessages = kEnterMessages;
    return true;
}

// The interrupted transition's blend is kept: a pose playable in place of the current state captures it.
void FreezeInterruptedTransition(const StepContext& step)
{
    for (uint32_t motionSet = 0; motionSet < step.output.m_LayerPlayableCount; ++motionSet)
    {
        AnimationPlayable* layer = LayerPlayable(step.output, motionSet);
        if (layer == nullptr)
            continue;
        // From here on port 0 belongs to no state. As long as the interrupted flag stands, the
        // current state is not evaluated and the pose counts as its one active input.
        DestroyInputSubtree(*layer, kCurrentPort, *step.input.allocator);
        if (auto* pose = NewStepPlayable<AnimationPosePlayable>(step.input))
        {
            pose->SetCaptureFlag(true);
            ConnectAnimationPlayables(pose, layer, 0, kCurrentPort);
        }
    }
}

void AdvanceTransition(StepContext& step, bool fixedAtStart, bool jumpTaken)
{
    const StateMachineInput& input = step.input;
    vantor::StateMachineMemory& memory = step.memory;
    // A fixed duration is in seconds, any other in lengths of the current state; the time step and
    // the remainder are converted to match.
    const bool fixed = memory.m_FixedTransition || fixedAtStart;
    const float currentDuration = memory.m_CurrentStateDuration;
    float timeStep = 0.0f;
    // A transition that passed in this step moves only by its remainder, because the rest of the
    // step belongs to the state before the exit time. With remainder 0.1 and a duration of 0.25 it
    // starts at 0.4. A requested jump ran no test and gets the whole time step.
    if (!(step.lastTest.made && step.lastTest.passed))
    {
        const float divisor = fixed ? 1.0f : (currentDuration == 0.0f ? 1.0f : currentDuration);
        timeStep = input.deltaTime * input.speed / divisor;
    }
    const float remainderScale = fixed ? (std::isinf(currentDuration) ? 1.0f : currentDuration) : 1.0f;
    const float remainder = step.lastTest.made ? step.lastTest.remainder : 0.0f;
    // A duration of 0 completes the transition within this step.
    const float progress = memory.m_TransitionDuration == 0.0f
                               ? 1.0f
                               : (timeStep + remainder * remainderScale) / memory.m_TransitionDuration;
    memory.m_TransitionTime += progress;
    // Only the blend is clamped; the stored time may pass 1, which is what completes the
    // transition.
    const float blend = std::clamp(memory.m_TransitionTime, 0.0f, 1.0f);

    // Has to run before the weights are counted below, as it sets the clip weights in the next
    // state's mixer.
    EvaluateState(step, memory.m_NextStateIndex, kNextPort, jumpTaken);
    if (const vantor::StateConstant* next = StateAt(step.stateMachine, memory.m_NextStateIndex))
        step.output.m_FootIK = step.output.m_FootIK || next->m_IKOnFeet;

    for (uint32_t motionSet = 0; motionSet < step.output.m_LayerPlayableCount; ++motionSet)
    {
        AnimationPlayable* layer = LayerPlayable(step.output, motionSet);
        if (layer == nullptr)
            continue;
        const uint32_t currentActive = ActiveCurrentInputs(step, motionSet);
        const uint32_t nextActive = CountWeightedInputs(StateMixer(step.output, motionSet, kNextPort));
        float nextWeight = blend;
        float* autoWeights = memory.m_MotionSetAutoWeightArray.Get();
        const bool hasAutoWeight = autoWeights != nullptr && motionSet < memory.m_MotionSetCount;
        // When only one side has motion, nothing is blended with an empty mixer: that side gets
        // the full weight and the motion set's own weight fades instead. At blend 0.3, a set with
        // motion only in the next state gets auto weight 0.3, and one with motion only in the
        // current state 0.7.
        if (currentActive == 0 && nextActive > 0)
        {
            if (hasAutoWeight)
                autoWeights[motionSet] = blend;
            nextWeight = 1.0f;
        }
        else if (nextActive == 0 && currentActive > 0)
        {
            if (hasAutoWeight)
                autoWeights[motionSet] = 1.0f - blend;
            nextWeight = 0.0f;
        }
        SetInputWeight(layer, kCurrentPort, 1.0f - nextWeight);
        SetInputWeight(layer, kNextPort, nextWeight);
    }
}

void CompleteTransition(StepContext& step)
{
    vantor::StateMachineMemory& memory = step.memory;
    // The state being left is recorded before its fields are overwritten with the next state's
    // further down.
    memory.m_ExitStateIndex = memory.m_CurrentStateIndex;
    memory.m_ExitStateDuration = memory.m_CurrentStateDuration;
    memory.m_ExitStateSpeedModifier = memory.m_CurrentStateSpeedModifier;
    // These now speak of the state kept in the exit fields, while the next state's messages in the
    // output belong to the state that becomes current here.
    step.output.m_CurrentStateMessages = kExitMessages;
    SetStateMessagesAt(step, kCurrentPort, kExitMessages);
    memory.m_InTransition = false;
    memory.m_InInterruptedTransition = false;
    memory.m_InDynamicTransition = false;
    memory.m_TransitionTime = 0.0f;
    memory.m_TransitionOffset = 0.0f;
    memory.m_TransitionIndex = -1;
    memory.m_TransitionSourceStateIndex = -1;
    memory.m_CurrentStateIndex = memory.m_NextStateIndex;
    memory.m_CurrentStatePreviousTime = memory.m_NextStatePreviousTime;
    memory.m_CurrentStateDuration = memory.m_NextStateDuration;
    memory.m_CurrentStateSpeedModifier = memory.m_NextStateSpeedModifier;
    // The playables move only at the start of the next step, so until then port 0 still holds the
    // state that was left, with its exit messages and its share of the blend.
    memory.m_ReconnectPending = true;
}
} // namespace

int32_t FindStateByID(const vantor::StateMachineConstant& stateMachine, uint32_t id)
{
    for (uint32_t i = 0; i < stateMachine.m_StateConstantCount; ++i)
    {
        const vantor::StateConstant& state = *stateMachine.m_StateConstantArray[i];
        // Any of the three IDs will do, and the first state in order that matches wins, so a jump
        // may name its state by any of them.
        if (state.m_PathID == id || state.m_NameID == id || state.m_FullPathID == id)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void EvaluateStateMachine(const vantor::StateMachineConstant& stateMachine, const StateMachineInput& input,
                          vantor::StateMachineOutput& output, vantor::StateMachineMemory& memory,
                          vantor::StateMachineWorkspace& workspace)
{
    // Cleared before the early return, so a state machine without states doesn't keep reporting an
    // old interruption.
    output.m_Interrupted = false;
    float* autoWeights = memory.m_MotionSetAutoWeightArray.Get();
    if (stateMachine.m_StateConstantCount == 0)
    {
        // An empty state machine moves nothing, so each motion set's weight goes to 0. With a null
        // array the range is empty.
        std::fill(autoWeights, autoWeights + (autoWeights != nullptr ? memory.m_MotionSetCount : 0), 0.0f);
        return;
    }
    StepContext step{stateMachine, input, output, memory, workspace, {}, false};
    // EvaluateState fills in messages only where none are set, so what the last step left has to
    // be cleared first, in the output and on the clips of both ports.
    output.m_CurrentStateMessages = vantor::kStateMessageNone;
    output.m_NextStateMessages = vantor::kStateMessageNone;
    SetStateMessagesAt(step, kCurrentPort, vantor::kStateMessageNone);
    SetStateMessagesAt(step, kNextPort, vantor::kStateMessageNone);

    // Comes before port 0 is looked at, because the memory already names the promoted state as
    // current while its playables still hang at port 1.
    if (memory.m_ReconnectPending)
        PromoteNextState(step);
    // The first layer playable stands for all: if its port 0 is empty, as before the first step or
    // after the state subgraphs were destroyed, the current state is built for each motion set.
    AnimationPlayable* firstLayer = LayerPlayable(output, 0);
    if (firstLayer != nullptr &&
        (firstLayer->GetInputCount() == 0 || firstLayer->GetAnimationInput(0) == nullptr))
        ConnectState(step, memory.m_CurrentStateIndex, kCurrentPort);
    for (uint32_t motionSet = 0; motionSet < output.m_LayerPlayableCount; ++motionSet)
        SetInputWeight(LayerPlayable(output, motionSet), kCurrentPort, 1.0f);

    // Kept here because EvaluateState overwrites it, and the exit time tests need both ends of the
    // step.
    const float previousTime = memory.m_CurrentStatePreviousTime;
    if (!memory.m_InInterruptedTransition)
        EvaluateState(step, memory.m_CurrentStateIndex, kCurrentPort, false);
    const vantor::StateConstant* current = StateAt(stateMachine, memory.m_CurrentStateIndex);
    output.m_FootIK = current != nullptr && current->m_IKOnFeet;
    // Such an evaluation only refreshes the current state; transitions, jumps and auto weights are
    // left alone.
    if (input.firstEvaluation == 0)
        return;
    // A motion set without weighted clips in the current state starts at 0, and AdvanceTransition
    // adjusts this while a transition runs.
    for (uint32_t motionSet = 0; autoWeights != nullptr && motionSet < memory.m_MotionSetCount; ++motionSet)
        autoWeights[motionSet] = ActiveCurrentInputs(step, motionSet) > 0 ? 1.0f : 0.0f;

    // Read before the jump and the search, which both overwrite the transition index and the
    // transition flag.
    const vantor::TransitionConstant* running = RunningTransition(step);
    const bool fixedAtStart = running != nullptr && running->m_HasFixedDuration;
    const bool wasInTransition = memory.m_InTransition;
    const bool jumpTaken = RequestedJump(step);
    bool taken = jumpTaken;
    // A requested jump goes before all transitions, and a blend begun by a jump is not open to
    // them.
    if (!jumpTaken && !memory.m_InDynamicTransition)
    {
        taken = SearchTransitions(step, running, previousTime);
        if (step.senderLost)
            return;
    }
    // The frozen pose is needed only when a blend was cut off. A transition from a settled state
    // keeps its mixer at port 0.
    if (taken && wasInTransition)
        FreezeInterruptedTransition(step);
    if (!memory.m_InTransition)
        return;
    firstLayer = LayerPlayable(output, 0);
    // A new transition always needs a new subgraph. A transition already running needs one only if
    // port 1 is empty, for example after the state subgraphs were destroyed while the memory was
    // restored.
    if (taken || (firstLayer != nullptr &&
                  (firstLayer->GetInputCount() < 2 || firstLayer->GetAnimationInput(1) == nullptr)))
    {
        ConnectState(step, memory.m_NextStateIndex, kNextPort);
        SetStateMessagesAt(step, kNextPort, kEnterMessages);
    }
    AdvanceTransition(step, fixedAtStart, jumpTaken);
    // The state change happens in the step that reaches the end: a time of 0.9 that advances by
    // 0.2 completes at once.
    if (memory.m_TransitionTime >= 1.0f)
        CompleteTransition(step);
}
