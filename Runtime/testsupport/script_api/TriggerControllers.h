#pragma once
#include "Runtime/animation/animator/Animator.h"
#include "Runtime/animation/avatar/Avatar.h"
#include "Runtime/animation/clips/AnimationClip.h"
#include "Runtime/animation/controller/AnimatorController.h"
#include "Runtime/animation/controller/ControllerDescription.h"
#include "Runtime/animation/controller/RuntimeAnimatorController.h"
#include "Runtime/animation/playables/AnimatorControllerPlayable.h"
#include "Runtime/animation/vantor/memory/ChainedAllocator.h"
#include "Runtime/director/graph/FrameData.h"
#include "Runtime/director/player/DirectorPlayer.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/testsupport/Produce.h"

#include <cstdint>
#include <string>
#include <vector>

// Stored animator controllers whose states are entered by triggers, for the script side's Animator tests.
namespace triggercontrollers
{
// The classes an Animator with a stored controller needs, beside the object model's.
inline void RegisterAnimatorClasses()
{
    RegisterAnimationClipClass();
    RegisterRuntimeAnimatorControllerClass();
    RegisterAnimatorControllerClass();
    RegisterAvatarClass();
    RegisterDirectorPlayerClass();
    RegisterAnimatorClass();
}

// A move from one state to another when the trigger is set.
struct TriggerMove
{
    uint32_t from = 0;
    uint32_t to = 0;
    std::string trigger;
};

// A stored controller of one layer whose states (named by the names, their hashes as all three state IDs)
// play nothing, starting in the first; every move's trigger is a parameter named by its hash, and an extra
// trigger a transition does not use can be listed in unusedTriggers.
inline AnimatorController* MakeTriggerController(const std::vector<std::string>& stateNames,
                                                 const std::vector<TriggerMove>& moves,
                                                 const std::vector<std::string>& unusedTriggers = {})
{
    namespace cd = controllerdescription;
    cd::StateMachine machine;
    for (const std::string& name : stateNames)
    {
        cd::State state;
        const auto id = static_cast<uint32_t>(Animator::StringToHash(name.c_str()));
        state.ids[0] = state.ids[1] = state.ids[2] = id;
        state.loop = true;
        machine.states.push_back(state);
    }
    cd::Controller description;
    auto addTrigger = [&](const std::string& trigger)
    {
        const auto id = static_cast<uint32_t>(Animator::StringToHash(trigger.c_str()));
        for (const cd::Parameter& parameter : description.parameters)
            if (parameter.id == id)
                return id;
        description.parameters.push_back({id, vantor::kValueTypeTrigger, 0.0f});
        return id;
    };
    for (const TriggerMove& move : moves)
    {
        cd::Transition transition;
        transition.destination = move.to;
        transition.conditions = {{vantor::kConditionIf, addTrigger(move.trigger), 0.0f}};
        machine.states[move.from].transitions.push_back(transition);
    }
    for (const std::string& trigger : unusedTriggers)
        addTrigger(trigger);
    description.layers = {cd::Layer{}};
    description.stateMachines = {machine};

    auto* controller = static_cast<AnimatorController*>(
        ProduceObject(ClassID::AnimatorController, 0, kMemBaseObject, kCreateObjectDefault));
    controller->Reset();
    vantor::memory::ChainedAllocator chain(AnimatorController::kBlockSize);
    controller->SetControllerConstant(*cd::BuildControllerConstant(description, chain));
    controller->AwakeFromLoad(kAwakeLoadedFromFile);
    return controller;
}

// An Animator on a new active game object, over the controller when one is given.
inline Animator& AddAnimatorOnNewObject(RuntimeAnimatorController* controller)
{
    auto* gameObject = Produce<GameObject>();
    gameObject->Reset();
    auto* transform = Produce<Transform>();
    transform->Reset();
    gameObject->AddComponentInternal(transform);
    auto* animator = Produce<Animator>();
    animator->Reset();
    gameObject->AddComponentInternal(animator);
    if (controller != nullptr)
        animator->SetRuntimeAnimatorController(controller);
    gameObject->Activate();
    return *animator;
}

// The full path hash of the layer's current state, 0 without a controller playable.
inline int32_t CurrentStateHash(Animator& animator)
{
    AnimatorStateInfo info;
    AnimatorControllerPlayable* playable = animator.GetControllerPlayable();
    if (playable == nullptr || !playable->GetAnimatorStateInfo(0, 0, info))
        return 0;
    return info.fullPathHash;
}

// One frame of the Animator's controller playable (a new frame number each call); the first one with a time
// step is its first evaluation.
inline void StepStateMachines(Animator& animator, float deltaTime)
{
    static uint32_t frameCounter = 0;
    static double clock = 0.0;
    AnimatorControllerPlayable* playable = animator.GetControllerPlayable();
    if (playable == nullptr)
        return;
    DirectorFrameData frame;
    frame.frameCounter = ++frameCounter;
    frame.previousTime = clock;
    clock += deltaTime;
    frame.time = clock;
    playable->PrepareFrame(frame);
    playable->EndFirstEvaluation();
}
} // namespace triggercontrollers
