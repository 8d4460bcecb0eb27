/*
 * Describes the state machine as plain data first, and only then produces the controller object
 * and fills it from that description. The description knows clips by index alone; the pointers
 * join at the end, in the same order. A bad transition ends the call before any object is
 * produced.
 */
#include "tools/datafolder/AnimatorControllerAsset.h"

#include "Runtime/animation/animator/Animator.h"
#include "Runtime/animation/controller/AnimatorController.h"
#include "Runtime/animation/controller/ControllerDescription.h"
#include "Runtime/animation/vantor/memory/ChainedAllocator.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ProduceObject.h"

#include <algorithm>

namespace cd = controllerdescription;

AnimatorController* MakeAnimatorController(const char* name, const std::vector<AnimationClip*>& clips,
                                           const std::vector<ControllerTriggerTransition>& transitions)
{
    cd::StateMachine machine;
    for (uint32_t i = 0; i < clips.size(); ++i)
    {
        cd::State state;
        state.loop = true;
        // Index 0 is the state's single blend tree, set below.
        state.blendTreeIndices = {0};
        cd::BlendNode leaf;
        leaf.clip = i;
        state.blendTrees = {{leaf}};
        machine.states.push_back(state);
    }
    cd::Controller description;
    for (const ControllerTriggerTransition& transition : transitions)
    {
        // Both ends are checked before from indexes the states. With two clips, 1 passes and 2
        // fails; with none, any transition fails.
        if (transition.from >= machine.states.size() || transition.to >= machine.states.size())
            return nullptr;
        const uint32_t id = static_cast<uint32_t>(Animator::StringToHash(transition.trigger.c_str()));
        cd::Transition move;
        move.destination = transition.to;
        move.duration = transition.duration;
        move.conditions = {{vantor::kConditionIf, id, 0.0f}};
        machine.states[transition.from].transitions.push_back(move);
        // Two transitions on one trigger share an id: each keeps its own condition, but the second
        // finds the parameter already listed.
        const bool known = std::any_of(description.parameters.begin(), description.parameters.end(),
                                       [&](const cd::Parameter& parameter) { return parameter.id == id; });
        if (!known)
            description.parameters.push_back({id, vantor::kValueTypeTrigger, 0.0f});
    }
    description.layers = {cd::Layer{}};
    description.stateMachines = {machine};

    auto* controller = static_cast<AnimatorController*>(
        ProduceObject(ClassID::AnimatorController, 0, kMemBaseObject, kCreateObjectDefault));
    if (controller == nullptr)
        return nullptr;
    controller->Reset();
    controller->SetName(name);
    vantor::memory::ChainedAllocator chain(AnimatorController::kBlockSize);
    controller->SetControllerConstant(*cd::BuildControllerConstant(description, chain));
    // Adds every entry in order, because the leaves refer to clips by position; skipping one would
    // shift later states onto the wrong clip.
    for (AnimationClip* clip : clips)
        controller->GetClips().emplace_back(clip);
    return controller;
}
