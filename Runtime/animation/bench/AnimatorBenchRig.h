#pragma once
#include "Runtime/animation/animator/Animator.h"
#include "Runtime/animation/avatar/Avatar.h"
#include "Runtime/animation/bench/BenchGameObject.h"
#include "Runtime/animation/clips/AnimationClip.h"
#include "Runtime/animation/controller/AnimatorController.h"
#include "Runtime/animation/controller/ControllerDescription.h"
#include "Runtime/animation/controller/RuntimeAnimatorController.h"
#include "Runtime/animation/module/AnimationModule.h"
#include "Runtime/animation/startup/AnimationStartup.h"
#include "Runtime/animation/vantor/clips/DenseClipBuilder.h"
#include "Runtime/animation/vantor/memory/ChainedAllocator.h"
#include "Runtime/director/player/DirectorPlayer.h"
#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

// What the Animator benchmarks share: the classes and libraries of an Animator started (with the animation
// module and a job queue),
// game objects, and a stored controller of one looping state over a compiled clip of dense curves.
inline void RegisterAnimatorBenchClasses()
{
    RegisterObjectModelClasses();
    RegisterRendererClass();
    RegisterAnimationClipClass();
    RegisterRuntimeAnimatorControllerClass();
    RegisterAnimatorControllerClass();
    RegisterAvatarClass();
    RegisterDirectorPlayerClass();
    RegisterAnimatorClass();
}

inline void StartAnimatorBench(void (*registerClasses)(void*))
{
    StartSerialization();
    StartObjectModel(registerClasses);
    PostInitializeAllClasses();
    StartAnimation();
    // The module (the binding cache and the skinning calls), as the player makes it.
    CreateAnimationModule();
    // OXLEN_JOB_WORKERS sets the number of workers (0: the waiting thread runs every job), so that a profile
    // of one thread sees the Animators' own work without the queue's.
    if (const char* workers = std::getenv("OXLEN_JOB_WORKERS"))
        CreateJobQueueWithWorkers(static_cast<int32_t>(std::strtol(workers, nullptr, 10)));
    else
        CreateJobQueue();
}

inline void StopAnimatorBench()
{
    DestroyJobQueue();
    DestroyAnimationModule();
    StopObjectModel();
    StopAnimation();
    StopSerialization();
}

// A compiled clip of the dense samples (frame-major, curveCount a frame) at the rate, looping over its
// frames, bound as given.
inline AnimationClip* MakeBenchDenseClip(const std::vector<float>& samples, uint32_t curveCount, float rate,
                                         const std::vector<ClipGenericBinding>& bindings)
{
    auto* clip = Produce<AnimationClip>();
    clip->Reset();
    vantor::memory::ChainedAllocator chain(AnimationClip::kRuntimeBlockSize);
    const float length = static_cast<float>(samples.size() / curveCount - 1) / rate;
    ClipBindingConstant constant;
    constant.genericBindings = bindings;
    clip->SetRuntimeClip(*vantor::CreateDenseClip(samples, curveCount, rate, length, true, chain), constant);
    return clip;
}

// A stored controller whose one layer loops one state playing the clip.
inline AnimatorController* MakeBenchController(AnimationClip* clip)
{
    namespace cd = controllerdescription;
    cd::State state;
    state.loop = true;
    state.blendTreeIndices = {0};
    cd::BlendNode leaf;
    leaf.clip = 0;
    state.blendTrees = {{leaf}};
    cd::StateMachine machine;
    machine.states = {state};
    cd::Controller description;
    description.layers = {cd::Layer{}};
    description.stateMachines = {machine};
    auto* controller = Produce<AnimatorController>();
    controller->Reset();
    vantor::memory::ChainedAllocator chain(AnimatorController::kBlockSize);
    controller->SetControllerConstant(*cd::BuildControllerConstant(description, chain));
    controller->GetClips().emplace_back(clip);
    controller->AwakeFromLoad(kAwakeLoadedFromFile);
    return controller;
}
