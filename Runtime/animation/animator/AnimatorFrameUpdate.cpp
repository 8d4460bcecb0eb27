#include "Runtime/animation/animator/AnimatorFrameUpdate.h"

#include "Runtime/animation/animator/Animator.h"
#include "Runtime/animation/animator/AnimatorCurveBindings.h"
#include "Runtime/animation/clips/AnimationClip.h"
#include "Runtime/animation/events/AnimationEventFiring.h"
#include "Runtime/animation/playables/AnimationEvaluation.h"
#include "Runtime/animation/playables/AnimatorControllerPlayable.h"
#include "Runtime/animation/vantor/avatar/AvatarConstant.h"
#include "Runtime/animation/vantor/avatar/AvatarRecords.h"
#include "Runtime/animation/vantor/avatar/AvatarRootMotion.h"
#include "Runtime/animation/vantor/controller/ControllerRecords.h"
#include "Runtime/animation/vantor/controller/StateMachineRecords.h"
#include "Runtime/animation/vantor/human/Human.h"
#include "Runtime/animation/vantor/human/HumanPoseOperations.h"
#include "Runtime/animation/vantor/math/Quaternion.h"
#include "Runtime/animation/vantor/math/XformMath.h"
#include "Runtime/animation/vantor/memory/VantorAllocator.h"
#include "Runtime/animation/vantor/motion/MotionOutput.h"
#include "Runtime/animation/vantor/skeleton/SkeletonOperations.h"
#include "Runtime/animation/vantor/values/ValuePoseCopies.h"
#include "Runtime/foundation/jobs/JobGroup.h"
#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageData.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics/bodies/RootMotionRecord.h"

#include <array>
#include <utility>
#include <vector>

namespace
{
// The state machine behaviour messages of pass 1: enter, exit and update.
constexpr uint32_t kEnterExitUpdateMessages =
    vantor::kStateMessageEnter | vantor::kStateMessageExit | vantor::kStateMessageUpdate;

// Job entries stay on the stack while count x 16 + 15 stays below this many bytes.
constexpr size_t kStackJobBytes = 2015;
constexpr size_t kStackJobCount = (kStackJobBytes - 15 - 1) / sizeof(JobListEntry);

bool PlaysBack(const Animator& animator)
{
    return animator.GetRecorderMode() == Animator::kRecorderPlayback ||
           (animator.GetRecorderMode() == Animator::kRecorderRecord && animator.GetSpeed() < 0.0f);
}

Vector3f ToVector3(const vantor::float4& v)
{
    return Vector3f(v.x, v.y, v.z);
}

vantor::float4 Scaled(const vantor::float4& v, const vantor::float4& s, float factor)
{
    return {v.x * s.x * factor, v.y * s.y * factor, v.z * s.z * factor, 0.0f};
}

Transform* OwnTransform(Animator& animator)
{
    GameObject* gameObject = animator.GetGameObject();
    return gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
}

// Sets the transform at the avatar transform: its position and its normalised rotation.
void PlaceAtAvatar(Transform& transform, const vantor::xform& avatar)
{
    const vantor::float4 q = vantor::NormalizeQuaternion(avatar.q);
    transform.SetPositionAndRotation(ToVector3(avatar.t), Quaternionf(q.x, q.y, q.z, q.w));
}

void RunEvaluationJob(void* userData)
{
    EvaluateAnimator(*static_cast<Animator*>(userData));
}

void RunSkeletonOutputJob(void* userData)
{
    ComputeSkeletonOutput(*static_cast<Animator*>(userData));
}

// One job per Animator in one group, waited for; the entries sit on the stack for small batches.
void RunInJobs(const std::vector<Animator*>& animators, JobFunction job)
{
    if (animators.empty())
        return;
    std::array<JobListEntry, kStackJobCount> onStack;
    dynamic_array<JobListEntry> onHeap(kMemTempAlloc);
    JobListEntry* entries = onStack.data();
    if (animators.size() > onStack.size())
    {
        onHeap.resize(animators.size());
        entries = onHeap.data();
    }
    for (size_t i = 0; i < animators.size(); ++i)
        entries[i] = {job, animators[i]};
    JobWaitHandle group;
    ScheduleJobList(group, entries, static_cast<uint32_t>(animators.size()));
    WaitForJobGroup(group);
}

float FrameDeltaOf(const dynamic_array<PhaseBinding>& bindings)
{
    if (bindings.empty() || bindings[0].graph == nullptr)
        return 0.0f;
    const DirectorFrameData& frame = bindings[0].graph->frame;
    return static_cast<float>(frame.time - frame.previousTime);
}

std::vector<Animator*> AnimatorsOf(const dynamic_array<PhaseBinding>& bindings)
{
    std::vector<Animator*> animators;
    for (const PhaseBinding& binding : bindings)
    {
        if (binding.player != nullptr && binding.player->GetClassID() == Animator::kClassID)
            animators.push_back(static_cast<Animator*>(binding.player));
    }
    return animators;
}
} // namespace

void PrepareAndEvaluate(std::span<Animator* const> animators, float frameDelta, bool forced)
{
    std::vector<Animator*> kept;
    for (Animator* animator : animators)
    {
        if (!(animator->GetEnabled() || forced) || !animator->EnsureBound())
            continue;
        if (animator->m_CullingMode != Animator::kCullingCompletelyWhileInvisible ||
            animator->m_AvatarMemory->m_FirstEval || animator->m_Visible)
            kept.push_back(animator);
    }
    std::vector<Animator*> evaluated;
    for (Animator* animator : kept)
    {
        vantor::AvatarInput& input = *animator->m_AvatarInput;
        if (animator->m_RecorderMode == Animator::kRecorderRecord && animator->m_Speed < 0.0f)
            animator->PlaybackStep(animator->m_Recorder.GetCurrentTime(), frameDelta);
        else
            input.m_DeltaTime = animator->m_Speed * frameDelta;
        if (PlaysBack(*animator))
        {
            input.m_DeltaTime = animator->m_PendingPlaybackStep;
            animator->m_PendingPlaybackStep = 0.0f;
        }
        input.m_LinearVelocityBlending = animator->m_LinearVelocityBlending;
        WaitForJobGroup(animator->m_JobFence);
        // A failed playback copy leaves the Animator without avatar memory until it binds again.
        if (animator->m_AvatarMemory == nullptr)
            continue;
        animator->m_AvatarMemory->m_SkeletonPoseOutputReady = false;
        AnimatorControllerPlayable* playable = animator->m_ControllerPlayable;
        if ((forced || PlaysBack(*animator)) && playable != nullptr)
        {
            vantor::ControllerMemory* memory = playable->GetControllerMemory();
            if (memory != nullptr && memory->m_FirstEval == 0 &&
                (input.m_DeltaTime != 0.0f || !animator->GetEnabled()))
                memory->m_FirstEval = 1;
            playable->UpdateStateMachines(input.m_DeltaTime);
        }
        if (animator->IsInitialized())
            evaluated.push_back(animator);
    }
    RunInJobs(evaluated, &RunEvaluationJob);
    const bool wasForbidden = IsDestroyImmediateForbidden();
    SetDestroyImmediateForbidden(true);
    for (Animator* animator : evaluated)
    {
        FireAnimatorEvents(*animator);
        // Indexed: a rebinding behaviour empties the list.
        for (size_t i = 0; i < animator->m_PlayableList.size(); ++i)
            animator->m_PlayableList[i]->SendStateMessages(kEnterExitUpdateMessages);
    }
    SetDestroyImmediateForbidden(wasForbidden);
    for (Animator* animator : evaluated)
    {
        DeliverRootMotion(*animator);
        if (AnimatorControllerPlayable* playable = animator->m_ControllerPlayable)
        {
            vantor::ControllerMemory* memory = playable->GetControllerMemory();
            if (memory != nullptr && memory->m_FirstEval == 1)
                memory->m_FirstEval = 2;
        }
    }
}

void FireAnimatorEvents(Animator& animator)
{
    GameObject* gameObject = animator.GetGameObject();
    if (!animator.m_FireEvents || animator.m_CurrentPlayable == nullptr || gameObject == nullptr)
        return;
    // A handler may turn events off or rebind the Animator: the entries are taken out first.
    const dynamic_array<AnimationClipEventEntry> entries(std::move(animator.m_AnimationEvents));
    for (const AnimationClipEventEntry& entry : entries)
    {
        if (entry.clip != nullptr)
            FireClipEvents(entry.clip->GetEvents(), *gameObject, entry.stateInfo, entry.clipInfo,
                           entry.direction < 0.0f, entry.from, entry.to);
    }
}

void EvaluateAnimator(Animator& animator)
{
    animator.m_RootMotion = AnimatorRootMotion();
    AnimationPlayable* playable = animator.m_ControllerPlayable != nullptr
                                      ? static_cast<AnimationPlayable*>(animator.m_ControllerPlayable)
                                      : animator.m_CurrentPlayable;
    vantor::AvatarOutput* avatarOutput = animator.m_AvatarOutput;
    vantor::AvatarMemory* memory = animator.m_AvatarMemory;
    if (playable == nullptr || avatarOutput == nullptr || memory == nullptr ||
        avatarOutput->m_Values == nullptr)
        return;
    const vantor::AnimationPlayableEvaluationConstant& constant = animator.m_Evaluation;
    const vantor::HumanPoseMask fullMask = vantor::HumanPoseMaskFull();
    vantor::AnimationPlayableEvaluationInput input;
    input.m_AvatarInput = animator.m_AvatarInput;
    input.m_HumanMask = &fullMask;
    vantor::AnimationPlayableEvaluationOutput output;
    output.m_Values = avatarOutput->m_Values;
    output.m_ValueMask = avatarOutput->m_ValueMask;
    output.m_Motion = avatarOutput->m_Motion;
    output.m_HumanPose = avatarOutput->m_HumanPose;
    output.m_SecondHumanPose = avatarOutput->m_SourceHumanPose;
    playable->CapturePoses(constant, nullptr);
    BeginEvaluation(constant, output);
    playable->Evaluate(constant, input, output);
    EndEvaluation(constant, input, output);
    // The events due and the controller playables, for the main thread after the job group. Events a pass
    // did not fire (events off) are not kept for a later one.
    animator.m_AnimationEvents.clear();
    animator.m_PlayableList.clear();
    if (AnimationPlayable* current = animator.m_CurrentPlayable)
    {
        current->CollectAnimationEvents(animator.m_AnimationEvents, 1.0f);
        current->CollectControllerPlayables(animator.m_PlayableList);
    }

    const vantor::AvatarConstant& avatar = *animator.m_AvatarConstant;
    vantor::AvatarWorkspace& workspace = *animator.m_AvatarWorkspace;
    const bool human = constant.m_IsHuman;
    if (human)
        vantor::ApplyFeetPivot(avatar, *animator.m_AvatarInput, *memory, workspace, *avatarOutput);
    if (avatarOutput->m_Motion == nullptr || !(human || constant.m_HasRootMotion))
        return;
    // The motion of the step turned and scaled into the world by the avatar transform.
    const vantor::MotionOutput& motion = *avatarOutput->m_Motion;
    const vantor::xform& root = memory->m_AvatarX;
    const vantor::float4 rotation = vantor::NormalizeQuaternion(root.q);
    const float humanScale = human && !avatar.m_Human.IsNull() ? avatar.m_Human->m_Scale : 1.0f;
    const vantor::xform delta = vantor::MotionDeltaTransform(motion);
    const vantor::float4 deltaRotation = vantor::NormalizeQuaternion(delta.q);
    AnimatorRootMotion& result = animator.m_RootMotion;
    result.deltaPosition = ToVector3(vantor::Rotate(rotation, Scaled(delta.t, root.s, humanScale)));
    result.deltaRotation = Quaternionf(deltaRotation.x, deltaRotation.y, deltaRotation.z, deltaRotation.w);
    result.velocity = ToVector3(vantor::Rotate(rotation, Scaled(motion.m_Velocity, root.s, humanScale)));
    result.angularVelocity = ToVector3(vantor::Rotate(rotation, motion.m_AngularVelocity));
    vantor::ApplyRootMotion(avatar, *animator.m_AvatarInput, *avatarOutput, *memory, workspace);
}

void DeliverRootMotion(Animator& animator)
{
    Transform* transform = OwnTransform(animator);
    vantor::AvatarMemory* memory = animator.m_AvatarMemory;
    AnimatorCurveBindings* bindings = animator.m_CurveBindings;
    if (transform == nullptr || memory == nullptr)
        return;
    GameObject& gameObject = *animator.GetGameObject();
    const bool applyRootMotion = animator.m_ApplyRootMotion;
    if (PlaysBack(animator))
    {
        if (applyRootMotion)
            PlaceAtAvatar(*transform, memory->m_AvatarX);
    }
    else if (gameObject.WillHandleMessage(Messages::OnAnimatorMove))
    {
        MessageData none;
        const bool wasForbidden = IsDestroyImmediateForbidden();
        SetDestroyImmediateForbidden(true);
        gameObject.SendMessage(Messages::OnAnimatorMove, none);
        SetDestroyImmediateForbidden(wasForbidden);
    }
    else if (applyRootMotion)
    {
        // A physics body or a character controller moves itself by the record; else the transform goes where
        // the avatar transform went (nothing to do for an animated root that stands still).
        const vantor::MotionOutput* motion = animator.m_AvatarOutput->m_Motion;
        const vantor::float4 q = vantor::NormalizeQuaternion(memory->m_AvatarX.q);
        RootMotionRecord record;
        record.deltaPosition = animator.m_RootMotion.deltaPosition;
        record.targetRotation = Quaternionf(q.x, q.y, q.z, q.w);
        record.gravityWeight = motion != nullptr ? motion->m_GravityWeight : 0.0f;
        MessageData data(&record, kMessageParameterAnimatorMove);
        gameObject.SendMessage(Messages::OnAnimatorMoveBuiltin, data);
        const AnimatorRootMotion& result = animator.m_RootMotion;
        const bool standsStill = result.velocity == Vector3f(0.0f, 0.0f, 0.0f) &&
                                 result.angularVelocity == Vector3f(0.0f, 0.0f, 0.0f);
        const bool animatedRoot = bindings != nullptr && (bindings->m_RootPositionIndex != -1 ||
                                                          bindings->m_RootRotationIndex != -1);
        if (!record.handled && !(animatedRoot && standsStill))
            PlaceAtAvatar(*transform, memory->m_AvatarX);
    }
    if (bindings != nullptr && animator.m_AvatarOutput->m_Values != nullptr &&
        HasRootTransformValues(*bindings, applyRootMotion))
        WriteRootTransform(*bindings, *animator.m_AvatarOutput->m_Values, *transform, applyRootMotion);
    if (animator.IsInitialized())
    {
        const Vector3f position = transform->GetPosition();
        const Quaternionf rotation = transform->GetRotation();
        memory->m_AvatarX.t = {position.x, position.y, position.z, 0.0f};
        memory->m_AvatarX.q = {rotation.x, rotation.y, rotation.z, rotation.w};
    }
}

void ComputeSkeletonOutput(Animator& animator)
{
    vantor::AvatarWorkspace* workspace = animator.m_AvatarWorkspace;
    if (workspace == nullptr || !workspace->m_SkeletonOutputPending)
        return;
    workspace->m_SkeletonOutputPending = false;
    // With a transform hierarchy the values go to the bound transforms in the writes that follow.
    const vantor::AvatarConstant* avatar = animator.m_AvatarConstant;
    const vantor::AvatarOutput* output = animator.m_AvatarOutput;
    const AnimatorCurveBindings* bindings = animator.m_CurveBindings;
    vantor::AvatarMemory* memory = animator.m_AvatarMemory;
    if (animator.m_HasTransformHierarchy || avatar == nullptr || output == nullptr || bindings == nullptr ||
        memory == nullptr || output->m_Values == nullptr || output->m_SkeletonPose == nullptr ||
        avatar->m_AvatarSkeleton.IsNull() || avatar->m_AvatarSkeletonPose.IsNull() ||
        vantor::IsHumanAvatar(*avatar))
        return;
    const vantor::Skeleton& skeleton = *avatar->m_AvatarSkeleton;
    if (skeleton.m_NodeCount == 0 || bindings->m_NodeValues.size() != skeleton.m_NodeCount)
        return;
    // Each node from its values, or the pose the avatar was made in where the clips leave it; the root
    // stands where the avatar transform is.
    vantor::memory::VantorAllocator temporary(kMemTempAlloc);
    vantor::SkeletonPose* local = vantor::CreateSkeletonPose(skeleton, temporary);
    if (local == nullptr)
        return;
    vantor::ValuesToSkeletonPose(skeleton, *avatar->m_AvatarSkeletonPose, *output->m_Values,
                                 bindings->m_NodeValues.data(), *local, nullptr, 0);
    local->m_X[0] = memory->m_AvatarX;
    vantor::LocalToGlobalPose(skeleton, *local, *output->m_SkeletonPose);
    vantor::DestroySkeletonPose(local, temporary);
    memory->m_SkeletonPoseOutputReady = true;
}

void WriteAndIK(std::span<Animator* const> animators, float frameDelta, bool forced)
{
    std::vector<Animator*> kept;
    for (Animator* animator : animators)
    {
        if (!(animator->GetEnabled() || forced) || !animator->EnsureBound() || !animator->m_Visible)
            continue;
        if (animator->m_AvatarWorkspace != nullptr)
            animator->m_AvatarWorkspace->m_SkeletonOutputPending = true;
        kept.push_back(animator);
    }
    RunInJobs(kept, &RunSkeletonOutputJob);

    const bool wasForbidden = IsDestroyImmediateForbidden();
    SetDestroyImmediateForbidden(true);
    for (Animator* animator : kept)
    {
        GameObject* gameObject = animator->GetGameObject();
        Transform* root = OwnTransform(*animator);
        AnimatorCurveBindings* bindings = animator->m_CurveBindings;
        const vantor::ValueArray* values = animator->m_AvatarOutput->m_Values;
        if (!gameObject->IsActiveInHierarchy() || root == nullptr || bindings == nullptr || values == nullptr)
            continue;
        WriteFloatValues(*bindings, *values);
        WriteObjectValues(*bindings, *values);
        // The root's own channels went with the root motion.
        WriteTransformValues(*bindings, *values, root);
        vantor::AvatarMemory* memory = animator->m_AvatarMemory;
        if (animator->m_HasTransformHierarchy)
            FlushTransformChanges(*bindings, *root);
        else if (animator->m_SkeletonBinding != nullptr && memory != nullptr &&
                 memory->m_SkeletonPoseOutputReady)
            WriteExposedTransforms(*bindings, *animator->m_SkeletonBinding,
                                   *animator->m_AvatarOutput->m_SkeletonPose);
        if (memory == nullptr)
            continue;
        if (animator->m_RecorderMode == Animator::kRecorderRecord && animator->m_Speed >= 0.0f)
        {
            AnimatorControllerPlayable* playable = animator->m_ControllerPlayable;
            animator->m_Recorder.RecordFrame(*memory,
                                             playable != nullptr ? playable->GetControllerMemory() : nullptr,
                                             animator->m_Speed * frameDelta);
        }
        if (frameDelta != 0.0f)
            memory->m_FirstEval = false;
    }
    SetDestroyImmediateForbidden(wasForbidden);
}

void RunAnimatorEvaluationPhase(const dynamic_array<PhaseBinding>& bindings)
{
    const std::vector<Animator*> animators = AnimatorsOf(bindings);
    PrepareAndEvaluate(animators, FrameDeltaOf(bindings), false);
}

void RunAnimatorWritePhase(const dynamic_array<PhaseBinding>& bindings)
{
    const std::vector<Animator*> animators = AnimatorsOf(bindings);
    WriteAndIK(animators, FrameDeltaOf(bindings), false);
}
