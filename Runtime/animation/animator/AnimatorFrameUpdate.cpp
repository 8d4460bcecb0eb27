/*
 * Takes a batch of Animators through a frame in two phases, both starting from the phase bindings.
 * The evaluation phase steps the inputs, samples the playables in jobs, and then fires events,
 * state messages and root motion on the calling thread. The write phase runs the human pose, IK
 * and skeleton jobs, calls the IK callbacks layer by layer, and puts the resulting values into
 * objects and transforms. The phases share the Animator's own records: the avatar transform, the
 * root motion and the pending flags of the workspace. Callbacks can rebind or clear an Animator,
 * so several steps test its records again before going on.
 */
#include "Runtime/animation/animator/AnimatorFrameUpdate.h"

#include "Runtime/animation/animator/Animator.h"
#include "Runtime/animation/animator/AnimatorCurveBindings.h"
#include "Runtime/animation/animator/AnimatorMatchTarget.h"
#include "Runtime/animation/animator/AnimatorSkeletonBinding.h"
#include "Runtime/animation/animator/StoreIfChanged.h"
#include "Runtime/animation/clips/AnimationClip.h"
#include "Runtime/animation/events/AnimationEventFiring.h"
#include "Runtime/animation/playables/AnimationEvaluation.h"
#include "Runtime/animation/playables/AnimatorControllerPlayable.h"
#include "Runtime/animation/vantor/avatar/AvatarConstant.h"
#include "Runtime/animation/vantor/avatar/AvatarHumanSteps.h"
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
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageData.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics/bodies/RootMotionRecord.h"
#include "Runtime/player/time/TimeManager.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace
{
// The state machine behaviour messages of pass 1 (enter, exit and update), of the move and of an IK pass.
constexpr uint32_t kEnterExitUpdateMessages =
    vantor::kStateMessageEnter | vantor::kStateMessageExit | vantor::kStateMessageUpdate;
constexpr uint32_t kMoveMessages = vantor::kStateMessageMove;
constexpr uint32_t kIKMessages = vantor::kStateMessageIK;

// Job entries stay on the stack while count x 16 + 15 stays below this many bytes.
constexpr size_t kStackJobBytes = 2015;
// With 16-byte entries this gives 1999 / 16 = 124: 124 x 16 + 15 = 1999 stays below the limit,
// while 125 entries would reach 2015 exactly. The extra 1 taken off is what makes the limit
// strict.
constexpr size_t kStackJobCount = (kStackJobBytes - 15 - 1) / sizeof(JobListEntry);

// A recorder in record mode with a negative speed counts as playback too, since PrepareAndEvaluate
// then steps back through what was recorded. Playback gets its time step from the recorder and
// skips the move callbacks and the built-in root motion.
bool PlaysBack(const Animator& animator)
{
    return animator.GetRecorderMode() == Animator::kRecorderPlayback ||
           (animator.GetRecorderMode() == Animator::kRecorderRecord && animator.GetSpeed() < 0.0f);
}

Vector3f ToVector3(const vantor::float4& v)
{
    return Vector3f(v.x, v.y, v.z);
}

// Multiplies component by component and sets w to 0 whatever came in, so the result is a plain
// vector. For example (1, 2, 3) with scale (2, 1, 1) and factor 0.5 gives (1, 1, 1.5, 0).
vantor::float4 Scaled(const vantor::float4& v, const vantor::float4& s, float factor)
{
    return {v.x * s.x * factor, v.y * s.y * factor, v.z * s.z * factor, 0.0f};
}

// Null without a game object; callers test the result before they use it.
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

// The user data is the Animator pointer that RunInJobs put in the entry, so the cast back has to
// name exactly that type. The same holds for the three job functions below.
void RunEvaluationJob(void* userData)
{
    EvaluateAnimator(*static_cast<Animator*>(userData));
}

void RunSkeletonOutputJob(void* userData)
{
    ComputeSkeletonOutput(*static_cast<Animator*>(userData));
}

void RunHumanPoseJob(void* userData)
{
    EvaluateAnimatorHumanPose(*static_cast<Animator*>(userData));
}

void RunIKAndRetargetJob(void* userData)
{
    SolveAnimatorIKAndRetarget(*static_cast<Animator*>(userData));
}

// Calls the operation with the destroy-immediate refusal on, as script callbacks run.
template <typename Operation> void WithDestroyImmediateForbidden(Operation operation)
{
    // The earlier state is put back rather than simply cleared, so a call nested in another one
    // leaves the refusal on for the outer operation.
    const bool wasForbidden = IsDestroyImmediateForbidden();
    SetDestroyImmediateForbidden(true);
    operation();
    SetDestroyImmediateForbidden(wasForbidden);
}

// The state of layer 0 of the owned controller playable, for the match target.
MatchTargetLayerState LayerZeroState(const Animator& animator)
{
    MatchTargetLayerState state;
    const AnimatorControllerPlayable* playable = animator.GetControllerPlayable();
    // Without controller memory or layers there is no layer 0 to ask about, and the match target
    // gets the default state.
    if (playable == nullptr || !playable->HasControllerMemory() || playable->GetLayerCount() == 0)
        return state;
    state.inTransition = playable->IsInTransition(0);
    playable->GetAnimatorStateInfo(0, 0, state.current);
    return state;
}

// One job per Animator in one group, waited for; the entries sit on the stack for small batches.
void RunInJobs(const std::vector<Animator*>& animators, JobFunction job)
{
    // The write phase calls this with its lists even when they hold no Animator; nothing is
    // scheduled then.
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
    // An Animator should stand in the list only once: its job writes the Animator's own records,
    // and two jobs on it would run at the same time.
    for (size_t i = 0; i < animators.size(); ++i)
        entries[i] = {job, animators[i]};
    JobWaitHandle group;
    ScheduleJobList(group, entries, static_cast<uint32_t>(animators.size()));
    // The wait must stay inside this function: the entries live in its local storage, and the
    // callers read the results as soon as it returns.
    WaitForJobGroup(group);
}

// An Animator on unscaled time steps by the real frame time while the world plays, else by the batch's.
float TimeStepOf(const Animator& animator, float frameDelta)
{
    if (animator.GetUpdateMode() == Animator::kUpdateUnscaledTime && IsWorldPlaying())
        return static_cast<float>(GetTimeManager().GetUnscaledDeltaTime());
    return frameDelta;
}

// The first binding's graph gives the step for the whole batch: times of 10.02 and 10.00 give
// 0.02. An empty batch or a missing graph gives 0, which WriteAndIK also takes to mean that no
// time has passed.
float FrameDeltaOf(const dynamic_array<PhaseBinding>& bindings)
{
    if (bindings.empty() || bindings[0].graph == nullptr)
        return 0.0f;
    const DirectorFrameData& frame = bindings[0].graph->frame;
    return static_cast<float>(frame.time - frame.previousTime);
}

// The Animators of the batch, each made to play the animation playable the Director plays on it.
std::vector<Animator*> AnimatorsOf(const dynamic_array<PhaseBinding>& bindings)
{
    std::vector<Animator*> animators;
    animators.reserve(bindings.size());
    for (const PhaseBinding& binding : bindings)
    {
        // The class ID is compared for equality before the cast, so players of other classes in
        // the batch are passed over.
        if (binding.player == nullptr || binding.player->GetClassID() != Animator::kClassID)
            continue;
        auto* animator = static_cast<Animator*>(binding.player);
        // An Animator whose root is not an animation playable keeps the playable it had and still
        // joins the batch.
        if (AnimationPlayable* played = AnimationPlayable::FromPlayable(binding.root))
            animator->SetCurrentPlayable(played);
        animators.push_back(animator);
    }
    return animators;
}
} // namespace

// Works in separate passes over the batch: choose the Animators, prepare their inputs, evaluate
// them in jobs, fire events and state messages, deliver root motion. A pass ends for the whole
// batch before the next begins, so no callback runs while the evaluation jobs still write. Forced
// takes disabled Animators too and steps the state machines here.
void PrepareAndEvaluate(std::span<Animator* const> animators, float frameDelta, bool forced)
{
    // The frame's lists are made with room for the whole batch at once: most frames keep all of it.
    std::vector<Animator*> kept;
    kept.reserve(animators.size());
    for (Animator* animator : animators)
    {
        // EnsureBound is asked only for an Animator that is enabled or forced. The code below
        // reads the avatar memory and input without a test and relies on its success.
        if (!(animator->GetEnabled() || forced) || !animator->EnsureBound())
            continue;
        // An invisible Animator that is culled completely is still evaluated while its
        // first-evaluation flag is up. WriteAndIK lowers that flag, and only for visible Animators
        // after a step that is not zero.
        if (animator->m_CullingMode != Animator::kCullingCompletelyWhileInvisible ||
            animator->m_AvatarMemory->m_FirstEval || animator->m_Visible)
            kept.push_back(animator);
    }
    // A second list is needed because an Animator can drop out during preparation, when playback
    // loses its memory or it is not initialised.
    std::vector<Animator*> evaluated;
    evaluated.reserve(kept.size());
    for (Animator* animator : kept)
    {
        vantor::AvatarInput& input = *animator->m_AvatarInput;
        const float step = TimeStepOf(*animator, frameDelta);
        if (animator->m_RecorderMode == Animator::kRecorderRecord && animator->m_Speed < 0.0f)
            animator->PlaybackStep(animator->m_Recorder.GetCurrentTime(), step);
        else
            StoreIfChanged(input.m_DeltaTime, animator->m_Speed * step);
        // In playback the recorder's pending step replaces the delta. It is set to 0 once taken,
        // so a later frame without a new playback step evaluates with a delta of 0 instead of
        // repeating the last one.
        if (PlaysBack(*animator))
        {
            input.m_DeltaTime = animator->m_PendingPlaybackStep;
            animator->m_PendingPlaybackStep = 0.0f;
        }
        StoreIfChanged(input.m_LinearVelocityBlending, animator->m_LinearVelocityBlending);
        // A job still running from earlier may use the avatar memory, so it has to end before the
        // memory is written below.
        WaitForJobGroup(animator->m_JobFence);
        // A failed playback copy leaves the Animator without avatar memory until it binds again.
        if (animator->m_AvatarMemory == nullptr)
            continue;
        // Lowered before evaluation and raised only when ComputeSkeletonOutput has finished a
        // pose, so the write phase does not place exposed transforms from a pose of an earlier
        // frame.
        StoreIfChanged(animator->m_AvatarMemory->m_SkeletonPoseOutputReady, false);
        AnimatorControllerPlayable* playable = animator->m_ControllerPlayable;
        if ((forced || PlaysBack(*animator)) && playable != nullptr)
        {
            vantor::ControllerMemory* memory = playable->GetControllerMemory();
            // The controller's first-evaluation mark goes from 0 to 1 here and from 1 to 2 after
            // root motion is delivered, so the value 1 covers one whole evaluation. An enabled
            // Animator stepped by 0 stays at 0 and waits for a step that moves time.
            if (memory != nullptr && memory->m_FirstEval == 0 &&
                (input.m_DeltaTime != 0.0f || !animator->GetEnabled()))
                memory->m_FirstEval = 1;
            playable->UpdateStateMachines(input.m_DeltaTime);
        }
        if (animator->IsInitialized())
            evaluated.push_back(animator);
    }
    RunInJobs(evaluated, &RunEvaluationJob);
    WithDestroyImmediateForbidden(
        [&]
        {
            for (Animator* animator : evaluated)
            {
                FireAnimatorEvents(*animator);
                SendListedStateMessages(*animator, kEnterExitUpdateMessages, -1);
            }
        });
    // Root motion gets a loop of its own: the events and state messages of the whole batch have
    // run before the first transform is moved by it.
    for (Animator* animator : evaluated)
    {
        DeliverRootMotion(*animator);
        if (AnimatorControllerPlayable* playable = animator->m_ControllerPlayable)
        {
            // Fetched again from the playable, as the callbacks since the preparation may have
            // rebound the Animator.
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
        // Entries without a clip are skipped. The direction is passed on as a flag: -1 gives true,
        // while 0 and 1 give false.
        if (entry.clip != nullptr)
            FireClipEvents(entry.clip->GetEvents(), *gameObject, entry.stateInfo, entry.clipInfo,
                           entry.direction < 0.0f, entry.from, entry.to);
    }
}

// Runs inside a job, so it collects events and controller playables for the calling thread instead
// of calling scripts. It leaves in stages: without a playable or output nothing is sampled,
// without root motion the motion stays zero, and only a human goes on to the match target and
// pivot.
void EvaluateAnimator(Animator& animator)
{
    // Most Animators never move their root: their motion stays zero without being compared each frame.
    if (animator.m_RootMotionWritten)
    {
        // The reset comes before the early returns, so an Animator that has lost its playable does
        // not deliver its last motion again.
        animator.m_RootMotion = AnimatorRootMotion();
        animator.m_RootMotionWritten = false;
    }
    // The controller playable is the one evaluated when there is one; the events further down are
    // collected from the current playable.
    AnimationPlayable* playable = animator.m_ControllerPlayable != nullptr
                                      ? static_cast<AnimationPlayable*>(animator.m_ControllerPlayable)
                                      : animator.m_CurrentPlayable;
    vantor::AvatarOutput* avatarOutput = animator.m_AvatarOutput;
    vantor::AvatarMemory* memory = animator.m_AvatarMemory;
    if (playable == nullptr || avatarOutput == nullptr || memory == nullptr ||
        avatarOutput->m_Values == nullptr)
        return;
    AnimatorControllerPlayable* controllerPlayable = animator.m_ControllerPlayable;
    vantor::AvatarInput& avatarInput = *animator.m_AvatarInput;
    StoreIfChanged(avatarInput.m_FootIK, controllerPlayable != nullptr && controllerPlayable->WantsFootIK());
    // The clips place the match's body part at its end time.
    const AnimatorMatchTarget& match = animator.m_MatchTarget;
    // A negative start time means no match is set: the clips then get body part -1 and time 1.
    StoreIfChanged(avatarInput.m_TargetIndex, match.startTime >= 0.0f ? match.bodyPart : -1);
    StoreIfChanged(avatarInput.m_TargetTime, match.startTime >= 0.0f ? match.endTime : 1.0f);
    const vantor::AnimationPlayableEvaluationConstant& constant = animator.m_Evaluation;
    // The input holds a pointer to this local mask, so it has to live until EndEvaluation has
    // returned.
    const vantor::HumanPoseMask fullMask = vantor::HumanPoseMaskFull();
    vantor::AnimationPlayableEvaluationInput input;
    input.m_AvatarInput = animator.m_AvatarInput;
    input.m_HumanMask = &fullMask;
    vantor::AnimationPlayableEvaluationOutput output;
    // The output points at the avatar output's own buffers, so what the playables write is already
    // in place for the human steps and the write phase.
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
    // did not fire (events off) are not kept for a later one. The events are emptied keeping their storage,
    // so that the jobs of a frame do not take the heap's lock; the list is replaced only when it changed.
    if (!animator.m_AnimationEvents.empty())
        animator.m_AnimationEvents.resize(0);
    if (AnimationPlayable* current = animator.m_CurrentPlayable)
    {
        current->CollectAnimationEvents(animator.m_AnimationEvents, 1.0f);
        animator.RelistControllerPlayables(*current);
    }
    else if (!animator.m_PlayableList.empty())
        animator.m_PlayableList.resize(0);

    const vantor::AvatarConstant& avatar = *animator.m_AvatarConstant;
    vantor::AvatarWorkspace& workspace = *animator.m_AvatarWorkspace;
    const bool human = constant.m_IsHuman;
    if (human)
        vantor::ApplyFeetPivot(avatar, *animator.m_AvatarInput, *memory, workspace, *avatarOutput);
    // Others leave here with zero root motion, which DeliverRootMotion still handles for them.
    if (avatarOutput->m_Motion == nullptr || !(human || constant.m_HasRootMotion))
        return;
    // The motion of the step turned and scaled into the world by the avatar transform.
    vantor::MotionOutput& motion = *avatarOutput->m_Motion;
    // A copy of the avatar transform as it stood before this step. DeliverRootMotion set its
    // position and rotation from the real transform at the end of the last delivery.
    const vantor::xform root = animator.IsInitialized() ? memory->m_AvatarX : vantor::xform();
    const vantor::float4 rotation = vantor::NormalizeQuaternion(root.q);
    const float humanScale = human && !avatar.m_Human.IsNull() ? avatar.m_Human->m_Scale : 1.0f;
    if (human)
    {
        // The target's position takes the human scale here, once; the world target below is
        // therefore scaled with a factor of 1. Scaling it again there would put a target 1.0 away
        // at 1.44 for a human scale of 1.2.
        motion.m_TargetX.t = humanScale * motion.m_TargetX.t;
        // The match is stepped before the delta is read from the motion, so a correction it makes
        // there also reaches the root motion.
        StepMatchTarget(animator.m_MatchTarget, LayerZeroState(animator), animator.m_AvatarInput->m_DeltaTime,
                        root, humanScale, motion);
        // An interruption counts for one evaluation only.
        animator.m_MatchTarget.interrupted = false;
    }
    const vantor::xform delta = vantor::MotionDeltaTransform(motion);
    const vantor::float4 deltaRotation = vantor::NormalizeQuaternion(delta.q);
    AnimatorRootMotion& result = animator.m_RootMotion;
    // Raised together with the result, so that the next evaluation knows there is something to
    // clear.
    animator.m_RootMotionWritten = true;
    // Scaled first and turned second, because the root's scale runs along its own axes. A step of
    // 0.5 with human scale 1.2 and root scale 2 becomes 1.2 long. The delta rotation below is not
    // turned into the world.
    result.deltaPosition = ToVector3(vantor::Rotate(rotation, Scaled(delta.t, root.s, humanScale)));
    result.deltaRotation = Quaternionf(deltaRotation.x, deltaRotation.y, deltaRotation.z, deltaRotation.w);
    result.velocity = ToVector3(vantor::Rotate(rotation, Scaled(motion.m_Velocity, root.s, humanScale)));
    // Angular velocity is turned into the world but not scaled, as size does not change how fast
    // something turns.
    result.angularVelocity = ToVector3(vantor::Rotate(rotation, motion.m_AngularVelocity));
    // Comes after the deltas are stored. The root used below is the earlier copy, so the target
    // and the pivot are still placed from where the step began.
    vantor::ApplyRootMotion(avatar, *animator.m_AvatarInput, *avatarOutput, *memory, workspace);
    if (!human)
        return;
    // Where the match's body part stands at its end time, and the pivot, in the world.
    const vantor::float4 target = vantor::Rotate(rotation, Scaled(motion.m_TargetX.t, root.s, 1.0f));
    // The root's rotation stands on the left: the target's rotation is relative to the root and is
    // carried into the world by it.
    const vantor::float4 targetRotation =
        vantor::NormalizeQuaternion(vantor::QuaternionMultiply(rotation, motion.m_TargetX.q));
    // Unlike the target, the pivot has not been scaled yet and takes the human scale here.
    const vantor::float4 pivot = vantor::Rotate(rotation, Scaled(memory->m_Pivot, root.s, humanScale));
    result.targetPosition = ToVector3(root.t + target);
    result.targetRotation =
        Quaternionf(targetRotation.x, targetRotation.y, targetRotation.z, targetRotation.w);
    result.pivotPosition = ToVector3(root.t + pivot);
}

// Sends to each listed playable in turn, even after one has answered true, since the call stands
// before the "or". Returns whether at least one reported a behaviour invoked; false at once when
// no behaviours are listed.
bool SendListedStateMessages(Animator& animator, uint32_t mask, int32_t layer)
{
    bool invoked = false;
    if (!animator.m_ListedBehaviours)
        return invoked;
    // Indexed: a rebinding behaviour empties the list.
    for (size_t i = 0; i < animator.m_PlayableList.size(); ++i)
        invoked = animator.m_PlayableList[i]->SendStateMessages(mask, layer) || invoked;
    return invoked;
}

// Moves the object by the evaluated step in one of three ways: playback places it at the avatar
// transform, a script handler takes over the move, or the built-in motion is applied. Afterwards
// the avatar transform is set from the object, so the two agree when the next step starts.
void DeliverRootMotion(Animator& animator)
{
    Transform* transform = OwnTransform(animator);
    vantor::AvatarMemory* memory = animator.m_AvatarMemory;
    AnimatorCurveBindings* bindings = animator.m_CurveBindings;
    if (transform == nullptr || memory == nullptr)
        return;
    GameObject& gameObject = *animator.GetGameObject();
    const bool applyRootMotion = animator.m_ApplyRootMotion;
    // ApplyBuiltinRootMotion does nothing unless this flag is up. It is raised before the
    // callbacks, so a move handler can ask for the built-in motion itself.
    animator.m_DeliveringRootMotion = true;
    if (PlaysBack(animator))
    {
        if (applyRootMotion)
            PlaceAtAvatar(*transform, animator.IsInitialized() ? memory->m_AvatarX : vantor::xform());
    }
    else
    {
        bool handled = false;
        WithDestroyImmediateForbidden(
            [&]
            {
                if (gameObject.WillHandleMessage(Messages::OnAnimatorMove))
                {
                    MessageData none;
                    gameObject.SendMessage(Messages::OnAnimatorMove, none);
                    handled = true;
                }
                // The send stands before the "or", so state behaviours get the move even when the
                // object's handler has taken it. Either of them is enough to hold back the
                // built-in motion.
                handled = SendListedStateMessages(animator, kMoveMessages, -1) || handled;
            });
        if (!handled && applyRootMotion)
            ApplyBuiltinRootMotion(animator, *transform);
    }
    // With root motion applied, the root's own position and rotation curves are skipped, as they
    // would overwrite the move just made; its scale is still written.
    if (bindings != nullptr && HasRootTransformValues(*bindings, applyRootMotion) &&
        animator.m_AvatarOutput->m_Values != nullptr)
        WriteRootTransform(*bindings, *animator.m_AvatarOutput->m_Values, *transform, applyRootMotion);
    if (animator.IsInitialized())
    {
        // Read back from the transform rather than taken from the computed motion, so a move
        // changed by a handler or a physics body is where the next step begins. The avatar
        // transform's scale is left as it was.
        const Vector3f position = transform->GetPosition();
        const Quaternionf rotation = transform->GetRotation();
        StoreIfChanged(memory->m_AvatarX.t, vantor::float4{position.x, position.y, position.z, 0.0f});
        StoreIfChanged(memory->m_AvatarX.q, vantor::float4{rotation.x, rotation.y, rotation.z, rotation.w});
    }
    animator.m_DeliveringRootMotion = false;
}

void ApplyBuiltinRootMotion(Animator& animator, Transform& transform)
{
    // A call from outside root motion delivery has no effect, and in playback DeliverRootMotion
    // has already placed the transform.
    if (!animator.m_DeliveringRootMotion || PlaysBack(animator))
        return;
    // A physics body or a character controller moves itself by the record; else the transform goes where
    // the avatar transform went (nothing to do for an animated root that stands still).
    const vantor::AvatarMemory& memory = *animator.m_AvatarMemory;
    const vantor::xform avatar = animator.IsInitialized() ? memory.m_AvatarX : vantor::xform();
    const vantor::MotionOutput* motion = animator.m_AvatarOutput->m_Motion;
    const vantor::float4 q = vantor::NormalizeQuaternion(avatar.q);
    RootMotionRecord record;
    record.deltaPosition = animator.m_RootMotion.deltaPosition;
    // The rotation is the absolute one to reach, while the position above is only the movement of
    // this step.
    record.targetRotation = Quaternionf(q.x, q.y, q.z, q.w);
    record.gravityWeight = motion != nullptr ? motion->m_GravityWeight : 0.0f;
    MessageData data(&record, kMessageParameterAnimatorMove);
    // The receiver answers by setting handled in this local record, which is read as soon as the
    // send returns.
    animator.GetGameObject()->SendMessage(Messages::OnAnimatorMoveBuiltin, data);
    if (record.handled)
        return;
    const AnimatorRootMotion& result = animator.m_RootMotion;
    // Compared with exact zero, which holds when EvaluateAnimator wrote no motion this frame. One
    // component other than zero is enough to place even an animated root.
    const bool standsStill =
        result.velocity == Vector3f(0.0f, 0.0f, 0.0f) && result.angularVelocity == Vector3f(0.0f, 0.0f, 0.0f);
    const AnimatorCurveBindings* bindings = animator.m_CurveBindings;
    const bool animatedRoot =
        bindings != nullptr && (bindings->m_RootPositionIndex != -1 || bindings->m_RootRotationIndex != -1);
    if (!(animatedRoot && standsStill))
        PlaceAtAvatar(transform, avatar);
}

void EvaluateAnimatorHumanPose(Animator& animator)
{
    const AnimatorControllerPlayable* playable = animator.m_ControllerPlayable;
    const bool hasController = animator.GetRuntimeAnimatorController() != nullptr;
    // False only when a controller is set, the input does not ask for a single pose, and the
    // playable has a layer count other than 1. A controller with three layers gives false; one
    // layer, or no controller, gives true.
    const bool singleSource = !(hasController && !animator.m_AvatarInput->m_SingleHumanPose &&
                                playable != nullptr && playable->GetLayerCount() != 1);
    vantor::EvaluateHumanPose(*animator.m_AvatarConstant, *animator.m_AvatarInput, *animator.m_AvatarOutput,
                              *animator.m_AvatarMemory, *animator.m_AvatarWorkspace, singleSource);
}

void SolveAnimatorIKAndRetarget(Animator& animator)
{
    vantor::AvatarWorkspace& workspace = *animator.m_AvatarWorkspace;
    if (!workspace.m_HumanOutputPending)
        return;
    // Lowered as the work starts, so one raising of the flag gives one solve. WriteAndIK raises it
    // for the first solve and RunIKPasses for layers with an IK pass.
    workspace.m_HumanOutputPending = false;
    vantor::SolveHumanIK(*animator.m_AvatarConstant, *animator.m_AvatarInput, *animator.m_AvatarOutput,
                         *animator.m_AvatarMemory, workspace, workspace.m_UpdateHints);
    // Retargeting comes after the IK solve so that the solved human pose is the one carried over
    // to the avatar's skeleton.
    vantor::RetargetToAvatarSkeleton(*animator.m_AvatarConstant, *animator.m_AvatarInput,
                                     *animator.m_AvatarOutput, *animator.m_AvatarMemory, workspace);
}

// Turns the evaluated values into the skeleton's final form. With a transform hierarchy a human's
// bones are written straight to their transforms; an optimised skeleton gets a global pose, from
// which WriteExposedTransforms later places the exposed transforms.
void ComputeSkeletonOutput(Animator& animator)
{
    vantor::AvatarWorkspace* workspace = animator.m_AvatarWorkspace;
    if (workspace == nullptr || !workspace->m_SkeletonOutputPending)
        return;
    workspace->m_SkeletonOutputPending = false;
    const vantor::AvatarConstant* avatar = animator.m_AvatarConstant;
    const vantor::AvatarOutput* output = animator.m_AvatarOutput;
    AnimatorCurveBindings* bindings = animator.m_CurveBindings;
    vantor::AvatarMemory* memory = animator.m_AvatarMemory;
    if (avatar == nullptr || output == nullptr || bindings == nullptr || memory == nullptr ||
        output->m_Values == nullptr || output->m_SkeletonPose == nullptr ||
        avatar->m_AvatarSkeleton.IsNull() || avatar->m_AvatarSkeletonPose.IsNull())
        return;
    const bool human = vantor::IsHumanAvatar(*avatar);
    // This runs in a job, so the changes are only gathered in the pending bits;
    // FlushTransformChanges sends them later from the calling thread.
    if (animator.m_HasTransformHierarchy)
    {
        // The human skeleton's pose goes to the bone transforms (the root is the root motion's); other
        // values go to the bound transforms in the writes that follow.
        if (human && animator.m_SkeletonBinding != nullptr)
            WriteSkeletonPose(*animator.m_SkeletonBinding, *output->m_SkeletonPose, 1,
                              bindings->m_PendingChangeBits);
        return;
    }
    const vantor::Skeleton& skeleton = *avatar->m_AvatarSkeleton;
    // The node values are read by node index, so their number has to match the skeleton's nodes.
    if (skeleton.m_NodeCount == 0 || bindings->m_NodeValues.size() != skeleton.m_NodeCount)
        return;
    // Each node from its values, or the pose the avatar was made in where the clips leave it; a human's
    // retargeted nodes keep their pose, a generic root stands where the avatar transform is.
    vantor::memory::VantorAllocator temporary(kMemTempAlloc);
    // A separate local pose is needed because the output pose is read and written here: for a
    // human it comes in holding the retargeted local pose and goes out holding the global one.
    // Retargeting must fill it again before another run, or global transforms would be read as
    // local ones.
    vantor::SkeletonPose* local = vantor::CreateSkeletonPose(skeleton, temporary);
    if (local == nullptr)
        return;
    const int32_t* humanNodes = nullptr;
    if (human && avatar->m_HumanSkeletonReverseIndexCount == skeleton.m_NodeCount)
    {
        vantor::CopySkeletonPose(*output->m_SkeletonPose, *local);
        humanNodes = avatar->m_HumanSkeletonReverseIndexArray.Get();
    }
    vantor::ValuesToSkeletonPose(skeleton, *avatar->m_AvatarSkeletonPose, *output->m_Values,
                                 bindings->m_NodeValues.data(), *local, humanNodes, 0);
    // Set after the values, which would otherwise decide node 0, and before the global pass, which
    // carries the root's place down to the other nodes.
    if (!human)
        local->m_X[0] = memory->m_AvatarX;
    vantor::LocalToGlobalPose(skeleton, *local, *output->m_SkeletonPose);
    vantor::DestroySkeletonPose(local, temporary);
    // Raised last, so an early return does not report a pose that was not computed.
    memory->m_SkeletonPoseOutputReady = true;
}

// Goes layer by layer over all the human Animators: the callbacks of a layer, then its solve and
// skeleton jobs, then the next layer. Callbacks of layer 1 thus see the results of layer 0. The
// count is the largest of any playable in the batch; with 0 no pass runs.
void RunIKPasses(std::span<Animator* const> humans, int32_t layerCount)
{
    // A copy of its own, so Animators can be dropped between layers without touching the caller's
    // list.
    std::vector<Animator*> animators(humans.begin(), humans.end());
    for (int32_t layer = 0; layer < layerCount; ++layer)
    {
        for (Animator* animator : animators)
        {
            const auto& playables = animator->m_PlayableList;
            const bool runs = std::any_of(playables.begin(), playables.end(),
                                          [&](const AnimatorControllerPlayable* playable)
                                          { return playable->LayerRunsIKPass(layer); });
            if (runs)
            {
                GameObject& gameObject = *animator->GetGameObject();
                animator->m_InIKPass = true;
                WithDestroyImmediateForbidden(
                    [&]
                    {
                        // The object's handler comes first and the state behaviours after it, both
                        // for the same layer.
                        if (gameObject.WillHandleMessage(Messages::OnAnimatorIK))
                        {
                            MessageData index(layer, kMessageParameterInt);
                            gameObject.SendMessage(Messages::OnAnimatorIK, index);
                        }
                        SendListedStateMessages(*animator, kIKMessages, layer);
                    });
                animator->m_InIKPass = false;
            }
            // A destroyed or rebound Animator has no records left to solve.
            if (animator->m_AvatarWorkspace == nullptr)
                continue;
            // An Animator without a pass on this layer has both flags down, so its jobs return at
            // once. Hints are updated only by the solve before the passes.
            animator->m_AvatarWorkspace->m_HumanOutputPending = runs;
            animator->m_AvatarWorkspace->m_SkeletonOutputPending = runs;
            animator->m_AvatarWorkspace->m_UpdateHints = false;
        }
        // The solve job uses the workspace without testing it, so Animators that lost theirs in a
        // callback have to go before the jobs start.
        std::erase_if(animators,
                      [](const Animator* animator) { return animator->m_AvatarWorkspace == nullptr; });
        RunInJobs(animators, &RunIKAndRetargetJob);
        // A group of its own after the first wait, because the skeleton output reads what
        // retargeting wrote.
        RunInJobs(animators, &RunSkeletonOutputJob);
    }
}

// Brings the evaluated values to the scene: it sorts the Animators into human and optimised ones,
// runs their jobs, then writes one Animator after another on the calling thread. Callbacks can run
// in between, so the write loop checks the records afresh.
void WriteAndIK(std::span<Animator* const> animators, float frameDelta, bool forced)
{
    std::vector<Animator*> kept;
    kept.reserve(animators.size());
    std::vector<Animator*> humans;
    // Only an optimised skeleton takes the skeleton output after the human steps (a human's came with
    // them, a transform hierarchy's values are written to its transforms): no job for the others.
    std::vector<Animator*> optimised;
    int32_t layerCount = 0;
    for (Animator* animator : animators)
    {
        // Visibility counts here for any culling mode: an invisible Animator may be evaluated,
        // with its events and root motion, yet it gets no write.
        if (!(animator->GetEnabled() || forced) || !animator->EnsureBound() || !animator->m_Visible ||
            animator->m_AvatarWorkspace == nullptr)
            continue;
        // The list is empty when the Animator was not evaluated or was rebound since. It is filled
        // again here, as the layer count and the IK passes depend on it.
        if (animator->m_PlayableList.empty() && animator->m_CurrentPlayable != nullptr)
            animator->RelistControllerPlayables(*animator->m_CurrentPlayable);
        kept.push_back(animator);
        // Only the human steps and an optimised skeleton's output read the workspace's flags, and only the
        // human Animators run IK passes on their layers.
        vantor::AvatarWorkspace& workspace = *animator->m_AvatarWorkspace;
        if (animator->m_Evaluation.m_IsHuman)
        {
            // The passes need the highest layer count of the batch: playables with 1, 3 and 2
            // layers give 3.
            for (const AnimatorControllerPlayable* playable : animator->m_PlayableList)
                layerCount = std::max(layerCount, playable->GetLayerCount());
            humans.push_back(animator);
            workspace.m_UpdateHints = true;
            workspace.m_HumanOutputPending = true;
            workspace.m_SkeletonOutputPending = true;
        }
        else if (!animator->m_HasTransformHierarchy)
        {
            workspace.m_SkeletonOutputPending = true;
            optimised.push_back(animator);
        }
    }
    // Three groups in this order, with a wait after each: the human pose feeds the IK solve and
    // retargeting, and these feed the skeleton output.
    RunInJobs(humans, &RunHumanPoseJob);
    RunInJobs(humans, &RunIKAndRetargetJob);
    RunInJobs(humans, &RunSkeletonOutputJob);
    RunIKPasses(humans, layerCount);
    RunInJobs(optimised, &RunSkeletonOutputJob);

    // Stays on for the whole write loop, since writing values can wake the changed objects. The
    // loop has no return, so the old state is restored below.
    const bool wasForbidden = IsDestroyImmediateForbidden();
    SetDestroyImmediateForbidden(true);
    for (Animator* animator : kept)
    {
        GameObject* gameObject = animator->GetGameObject();
        Transform* root = OwnTransform(*animator);
        AnimatorCurveBindings* bindings = animator->m_CurveBindings;
        // An IK callback may have cleared the Animator.
        if (animator->m_AvatarOutput == nullptr)
            continue;
        const vantor::ValueArray* values = animator->m_AvatarOutput->m_Values;
        if (!gameObject->IsActiveInHierarchy() || root == nullptr || bindings == nullptr || values == nullptr)
            continue;
        WriteFloatValues(*bindings, *values);
        WriteObjectValues(*bindings, *values);
        // The root's own channels went with the root motion.
        WriteTransformValues(*bindings, *values, root);
        vantor::AvatarMemory* memory = animator->m_AvatarMemory;
        // A hierarchy has its gathered changes sent, including those the skeleton jobs left. An
        // optimised skeleton is placed only when its global pose was finished since the last
        // evaluation.
        if (animator->m_HasTransformHierarchy)
            FlushTransformChanges(*bindings, *root);
        else if (animator->m_SkeletonBinding != nullptr && memory != nullptr &&
                 memory->m_SkeletonPoseOutputReady)
            WriteExposedTransforms(*bindings, *animator->m_SkeletonBinding,
                                   *animator->m_AvatarOutput->m_SkeletonPose);
        if (memory == nullptr)
            continue;
        // Recording goes forward only; with a negative speed PrepareAndEvaluate plays back
        // instead. The recorded step includes the speed: 0.02 at speed 0.5 is stored as 0.01.
        if (animator->m_RecorderMode == Animator::kRecorderRecord && animator->m_Speed >= 0.0f)
        {
            AnimatorControllerPlayable* playable = animator->m_ControllerPlayable;
            animator->m_Recorder.RecordFrame(*memory,
                                             playable != nullptr ? playable->GetControllerMemory() : nullptr,
                                             animator->m_Speed * TimeStepOf(*animator, frameDelta));
        }
        // A write with no time passed keeps the first-evaluation flag up, so even a completely
        // culled Animator is evaluated again next time.
        if (frameDelta != 0.0f)
            StoreIfChanged(memory->m_FirstEval, false);
    }
    SetDestroyImmediateForbidden(wasForbidden);
}

// AnimatorsOf switches the Animators to their bound playables before evaluation starts. Nothing is
// forced, so disabled Animators are left out.
void RunAnimatorEvaluationPhase(const dynamic_array<PhaseBinding>& bindings)
{
    const std::vector<Animator*> animators = AnimatorsOf(bindings);
    PrepareAndEvaluate(animators, FrameDeltaOf(bindings), false);
}

void RunAnimatorWritePhase(const dynamic_array<PhaseBinding>& bindings)
{
    // The list is built again from the bindings, so nothing is carried over from the evaluation
    // phase except what the Animators hold themselves.
    const std::vector<Animator*> animators = AnimatorsOf(bindings);
    WriteAndIK(animators, FrameDeltaOf(bindings), false);
}
