/*
 * Turns one clip and a moving clip time into animated values, motion and events. PrepareFrame and
 * SetTime keep the old time beside the new one, and this pair is the interval that evaluation and
 * event collection map into the clip. AllocateMemory has to find the clip's binding entry and make
 * the curve cache and sample buffer before Evaluate can sample; without them Evaluate passes on
 * base values or leaves the value mask empty. Evaluate samples first, then settles motion and
 * human pose, and corrects the values for additive and loop-pose playback last.
 */
#include "Runtime/animation/playables/AnimationClipPlayable.h"

#include "Runtime/animation/clips/AnimationClip.h"
#include "Runtime/animation/playables/AnimationEvaluation.h"
#include "Runtime/animation/vantor/clips/ClipKernels.h"
#include "Runtime/animation/vantor/clips/ClipRootMotion.h"
#include "Runtime/animation/vantor/clips/HumanClipEvaluation.h"
#include "Runtime/animation/vantor/human/HumanPoseOperations.h"
#include "Runtime/animation/vantor/math/Quaternion.h"
#include "Runtime/animation/vantor/math/XformMath.h"
#include "Runtime/animation/vantor/skeleton/SkeletonOperations.h"
#include "Runtime/animation/vantor/values/ValueArrayBlend.h"
#include "Runtime/animation/vantor/values/ValueArrayOperations.h"

#include <algorithm>

namespace
{
// The highest body part a match target may name: the motion, the root and the four goals.
constexpr int32_t kLastClipTargetIndex = 5;

// Nudges that make an event lying exactly on a boundary of the interval fire.
constexpr float kBeforeClipStart = -0.000001f;
constexpr float kAfterClipEnd = 1.000001f;

// MoveRootMotionChain dereferences the avatar and its root-motion skeleton without checks and
// takes the last node of the chain, so this has to hold before it is called.
bool HasRootMotionBone(const vantor::AnimationPlayableEvaluationConstant& constant)
{
    const vantor::AvatarConstant* avatar = constant.m_AvatarConstant;
    return avatar != nullptr && avatar->m_RootMotionBoneIndex != -1 &&
           !avatar->m_RootMotionSkeleton.IsNull() && avatar->m_RootMotionSkeleton->m_NodeCount > 0;
}

void ScaleVector(vantor::float4& vector, float factor)
{
    vector = factor * vector;
}

// The root of the pose placed under the motion transform m.
vantor::xform ComposeRootWithMotion(const vantor::xform& m, const vantor::xform& root)
{
    // Scale applies first, then rotation, then translation: with m.t (1, 0, 0), no rotation and
    // m.s (2, 2, 2), a root at (0, 1, 0) lands at (1, 2, 0). The rotation is normalised again
    // because a product of quaternions drifts from unit length by rounding.
    vantor::xform result;
    result.t = m.t + vantor::Rotate(m.q, root.t * m.s);
    result.q = vantor::NormalizeQuaternion(vantor::QuaternionMultiply(m.q, root.q));
    result.s = m.s * root.s;
    return result;
}

// The loop, range and cycle offset by which a clip's times map, for a clip without compiled data its whole
// length without looping.
struct ClipTiming
{
    bool loop;
    // Start and stop are in seconds of the clip, not fractions of its length.
    float start;
    float stop;
    float cycleOffset;
};

ClipTiming TimingOf(const vantor::ClipMuscleConstant* constant, float length)
{
    if (constant == nullptr)
        return ClipTiming{false, 0.0f, length, 0.0f};
    return ClipTiming{constant->m_LoopTime, constant->m_StartTime, constant->m_StopTime,
                      constant->m_CycleOffset};
}
} // namespace

AnimationClipPlayable::~AnimationClipPlayable()
{
    // Runs before the base class is destroyed, while GetAllocator can still name the allocator the
    // buffers came from.
    DestroyCurveCache();
}

void AnimationClipPlayable::PrepareFrame(const DirectorFrameData& frame)
{
    // A second call with the same frame counter must change nothing: it would advance the time
    // twice and replace the previous time, losing the first part of the interval for events and
    // root motion.
    if (GetPlayState() == kPlayStatePaused || frame.frameCounter == m_LastFrameID)
        return;
    // The old time is saved before the step is added. At playback speed 2 and a frame step of
    // 0.02, a time of 1.00 becomes 1.04 and the previous time 1.00.
    m_PreviousTime = m_Time;
    m_Time += m_PlaybackSpeed * static_cast<float>(frame.time - frame.previousTime);
    m_LastFrameID = frame.frameCounter;
}

void AnimationClipPlayable::SetTime(double time)
{
    // Setting the same time twice makes both times equal, which leaves an empty interval. The
    // frame counter is not touched, so a later PrepareFrame in the same frame can still add its
    // step.
    m_PreviousTime = m_Time;
    m_Time = static_cast<float>(time);
}

double AnimationClipPlayable::GetTime() const
{
    return m_Time;
}

void AnimationClipPlayable::DestroyCurveCache()
{
    vantor::DestroyClipCurveCache(m_CurveCache, GetAllocator());
    vantor::DestroyClipCurveOutput(m_Samples, GetAllocator());
    m_CurveCache = nullptr;
    m_Samples = nullptr;
    // The clip constant goes together with the buffers: Evaluate takes a non-null constant as
    // proof that cache and samples exist and dereferences both.
    m_ClipConstant = nullptr;
}

void AnimationClipPlayable::AllocateMemory(const vantor::AnimationPlayableEvaluationConstant& constant)
{
    // Skipped while memory is allocated, since a second pass would overwrite the cache and sample
    // pointers and leak what they own.
    if (!IsMemoryAllocated() && m_Clip != nullptr && m_Clip->GetRuntimeClip() != nullptr)
    {
        const vantor::ClipMuscleConstant& clipConstant = *m_Clip->GetRuntimeClip();
        for (uint32_t i = 0; i < constant.m_ClipCount; ++i)
        {
            const vantor::ClipBindingEntry& entry = constant.m_ClipEntries[i];
            // Entries are matched by clip pointer and the loop stops at the first match, so
            // further entries of the same clip have no effect. Without a match the clip constant
            // stays null.
            if (entry.m_Clip != m_Clip)
                continue;
            m_ClipBinding = vantor::ClipValueBindingMap{entry.m_PositionCurves,
                                                        entry.m_QuaternionCurves,
                                                        entry.m_ScaleCurves,
                                                        entry.m_FloatCurves,
                                                        entry.m_IntCurves,
                                                        nullptr,
                                                        0};
            const uint32_t curveCount = constant.m_UseStoredCurveCounts
                                            ? entry.m_CurveCount
                                            : vantor::GetClipCurveCount(clipConstant);
            m_CurveCache = vantor::CreateClipCurveCache(*clipConstant.m_Clip, curveCount, GetAllocator());
            m_Samples = vantor::CreateClipCurveOutput(*clipConstant.m_Clip, GetAllocator());
            // Without its cache or samples the clip cannot be sampled: it plays as one without clip constant.
            m_ClipConstant = m_CurveCache != nullptr && m_Samples != nullptr ? &clipConstant : nullptr;
            break;
        }
    }
    AnimationPlayable::AllocateMemory(constant);
}

void AnimationClipPlayable::ReleaseMemory()
{
    // The curve buffers are dropped before the base class releases its part, while
    // IsMemoryAllocated still reports the state they were made under.
    if (IsMemoryAllocated())
        DestroyCurveCache();
    AnimationPlayable::ReleaseMemory();
}

void AnimationClipPlayable::InvalidateBindings()
{
    // The value binding belongs to one set of clip entries, so it is given up with the memory.
    // AllocateMemory has to run again before the clip can be sampled.
    ReleaseMemory();
}

void AnimationClipPlayable::CollectAnimationClips(dynamic_array<AnimationClip*>& clips)
{
    if (m_Clip != nullptr)
        clips.push_back(m_Clip);
    AnimationPlayable::CollectAnimationClips(clips);
}

const Object* AnimationClipPlayable::GetAsset() const
{
    return m_Clip;
}

vantor::ClipEvaluationInput
AnimationClipPlayable::MakeClipEvaluationInput(const vantor::AvatarInput& avatarInput) const
{
    const float length = m_Clip != nullptr ? m_Clip->GetLength() : 0.0f;
    vantor::ClipEvaluationInput input;
    // Seconds become fractions of the clip length: 1.5 s of a 2 s clip gives 0.75 and 5 s gives
    // 2.5. Values outside 0 to 1 are left for the clip time mapping.
    input.m_Time = length != 0.0f ? m_Time / length : 0.0f;
    input.m_PreviousTime = length != 0.0f ? m_PreviousTime / length : 0.0f;
    // An index outside the range is moved to its nearest end, 7 to 5 and -1 to 0.
    input.m_TargetIndex = std::clamp(avatarInput.m_TargetIndex, 0, kLastClipTargetIndex);
    input.m_TargetTime = avatarInput.m_TargetTime;
    input.m_Speed = m_Speed;
    input.m_Mirror = m_Mirror;
    input.m_CycleOffset = m_CycleOffset;
    return input;
}

// Takes the root transform out of the chain's last bone. The bone's global placement is kept while
// the chain's root moves to the given transform, and the bone is then expressed again relative to
// its parent. In a chain of two nodes without rotation, a bone at (0, 1, 3) under a root moved to
// (0, 0, 3) gets the local position (0, 1, 0). The values stay as they are if either temporary
// pose cannot be made.
void AnimationClipPlayable::MoveRootMotionChain(const vantor::AnimationPlayableEvaluationConstant& constant,
                                                const vantor::xform& root, vantor::ValueArray& values)
{
    const vantor::AvatarConstant& avatar = *constant.m_AvatarConstant;
    const vantor::Skeleton& chain = *avatar.m_RootMotionSkeleton;
    const int32_t* nodeMap = avatar.m_RootMotionSkeletonIndexArray.Get();
    vantor::SkeletonPose* local = vantor::CreateSkeletonPose(chain, GetAllocator());
    vantor::SkeletonPose* global = vantor::CreateSkeletonPose(chain, GetAllocator());
    if (local != nullptr && global != nullptr)
    {
        const int32_t bone = static_cast<int32_t>(chain.m_NodeCount) - 1;
        vantor::ValuesToSkeletonPoseChain(chain, *avatar.m_AvatarSkeletonPose, values,
                                          constant.m_SkeletonBindings, nodeMap, *local, bone, -1);
        // The global pose has to be taken before the root is replaced, because it holds the bone
        // placement to be kept.
        vantor::LocalToGlobalPose(chain, *local, *global);
        local->m_X[0] = root;
        if (avatar.m_RootMotionBoneIndex > 0 && bone > 0)
        {
            // Only the nodes from the bone's parent up to the root are recomputed. Including the
            // bone itself would overwrite the global placement that the next call turns back into
            // a local one.
            vantor::LocalToGlobalChain(chain, *local, *global, chain.m_Node[bone].m_ParentId, 0);
            vantor::GlobalToLocalChain(chain, *global, *local, bone, bone);
        }
        // The root is written back as identity because its movement is already in the motion
        // output; leaving it here would apply it twice.
        local->m_X[0] = vantor::xform();
        vantor::SkeletonPoseChainToValues(chain, *local, constant.m_SkeletonBindings, nodeMap, values, bone,
                                          -1);
    }
    vantor::DestroySkeletonPose(local, GetAllocator());
    vantor::DestroySkeletonPose(global, GetAllocator());
}

void AnimationClipPlayable::Evaluate(const vantor::AnimationPlayableEvaluationConstant& constant,
                                     const vantor::AnimationPlayableEvaluationInput& input,
                                     vantor::AnimationPlayableEvaluationOutput& output)
{
    if (m_ClipConstant == nullptr)
    {
        // With base values every mask entry is set, so they count as written. Otherwise the mask
        // is cleared, and EndEvaluation later fills the values from the defaults.
        const bool fromBase = !m_WriteDefaults && input.m_BaseValues != nullptr;
        vantor::SetValueArrayMask(*output.m_ValueMask, fromBase);
        if (fromBase)
            vantor::CopyValueArray(*input.m_BaseValues, *output.m_Values);
        ResetEvaluationMotion(constant, output);
        return;
    }
    const vantor::ClipMuscleConstant& clip = *m_ClipConstant;
    const vantor::ClipCurveData& curves = *clip.m_Clip;
    const vantor::ClipEvaluationInput clipInput = MakeClipEvaluationInput(*input.m_AvatarInput);
    const vantor::MappedClipTime mapped = vantor::MapCurrentClipTime(clip, clipInput);
    const bool withMotion = (constant.m_HasRootMotion || constant.m_IsHuman) && output.m_Motion != nullptr;
    const bool rootMotionBone = HasRootMotionBone(constant);
    // The human case is tested first, so a human with root motion takes only this path.
    // EvaluateHumanClip continues below with the same motion output and curve cache.
    if (withMotion && constant.m_IsHuman)
        vantor::SampleHumanPreviousX(clip, clipInput, *output.m_Motion, *m_CurveCache);
    else if (withMotion && constant.m_HasRootMotion)
        vantor::ComputeClipRootMotion(clip, clipInput, *output.m_Motion, *m_CurveCache);

    vantor::memory::Allocator& allocator = GetAllocator();
    // Each evaluation samples into zeroed values, as into a new output.
    vantor::ClipCurveOutput* samples = m_Samples;
    std::fill_n(samples->m_Values, vantor::GetTotalCurveCount(curves), 0.0f);
    vantor::SampleAllCurves(curves, *m_CurveCache, mapped.m_Time, *samples);
    // Base values are used only when defaults are not to be written and the input supplies them,
    // the same choice as in the branch without a clip constant.
    const vantor::ValueArray& unanimated =
        m_WriteDefaults || input.m_BaseValues == nullptr ? *constant.m_DefaultValues : *input.m_BaseValues;
    vantor::CopyClipSamplesToValues(unanimated, samples->m_Values, m_ClipBinding, constant.m_IntTableStride,
                                    *output.m_Values, *output.m_ValueMask, !m_WriteDefaults);

    const bool loopPose = clip.m_LoopTime && clip.m_LoopBlend;
    vantor::ValueArray* start = nullptr;
    vantor::ValueArray* stop = nullptr;
    if (input.m_Additive || loopPose)
    {
        start = vantor::CreateValueArray(*constant.m_ValuesConstant, allocator);
        stop = vantor::CreateValueArray(*constant.m_ValuesConstant, allocator);
        if (start != nullptr && stop != nullptr)
            vantor::FillClipStartStopValues(clip, m_ClipBinding, *output.m_ValueMask, *start, *stop);
    }
    // If either array could not be made, the additive and loop corrections of the values are both
    // skipped and the sampled values stand.
    const bool startStop = start != nullptr && stop != nullptr;

    if (withMotion)
    {
        vantor::MotionOutput& motion = *output.m_Motion;
        if (constant.m_IsHuman)
        {
            vantor::EvaluateHumanClip(clip, clipInput, samples->m_Values, motion, *output.m_HumanPose,
                                      *m_CurveCache);
            if (input.m_Additive)
            {
                vantor::HumanPose reference;
                vantor::ClipStartValuesToHumanPose(clip, clip.m_ValueArrayDelta.Get(), reference);
                // Two equal mirror flags cancel out, so the reference is mirrored only when
                // exactly one of clip and playable asks for it.
                if (clip.m_Mirror != m_Mirror)
                    vantor::HumanPoseMirror(reference);
                vantor::HumanPose& pose = *output.m_HumanPose;
                // The motion is folded into the pose's root before the reference is subtracted, so
                // the difference includes it. The motion output is then reset below, or the same
                // movement would count twice.
                pose.m_RootX = ComposeRootWithMotion(motion.m_MotionX, pose.m_RootX);
                vantor::HumanPoseSub(pose, pose, reference);
                for (vantor::HumanGoal& goal : pose.m_GoalArray)
                    goal.m_X = vantor::xform();
                vantor::MotionOutputReset(motion);
            }
            // Copied after the additive step, so the second pose also holds the difference and not
            // the full pose.
            if (output.m_SecondHumanPose != nullptr)
                vantor::HumanPoseCopy(*output.m_SecondHumanPose, *output.m_HumanPose, false);
        }
        else if (rootMotionBone && input.m_Additive)
            vantor::MotionOutputReset(motion);
        else if (rootMotionBone)
        {
            MoveRootMotionChain(constant, motion.m_MotionX, *output.m_Values);
            // The start and stop values lose their own root transforms in the same way. Otherwise
            // the distance travelled in one cycle would appear as a pose difference and be blended
            // into the loop.
            if (loopPose && startStop)
            {
                MoveRootMotionChain(constant, motion.m_MotionStartX, *start);
                MoveRootMotionChain(constant, motion.m_MotionStopX, *stop);
            }
        }

        const int32_t gravity = constant.m_GravityWeightIndex;
        // A gravity weight the clip itself wrote wins, which is why the mask is checked and not
        // just the index. Without one, a human or a root-motion bone takes 1 or 0 from the clip's
        // setting, and anything else takes 1.
        if (gravity >= 0 && static_cast<uint32_t>(gravity) < output.m_ValueMask->m_FloatCount &&
            output.m_ValueMask->m_FloatValues[gravity])
            motion.m_GravityWeight = output.m_Values->m_FloatValues[gravity];
        else if (constant.m_IsHuman || rootMotionBone)
            motion.m_GravityWeight = clip.m_KeepOriginalPositionY ? 1.0f : 0.0f;
        else
            motion.m_GravityWeight = 1.0f;
        // Velocities become movement over the time step here, and EndEvaluation divides by the
        // step after the whole graph has run. Both test the same flag and have to stay in step.
        if (!input.m_AvatarInput->m_LinearVelocityBlending)
        {
            ScaleVector(motion.m_Velocity, motion.m_DeltaTime);
            ScaleVector(motion.m_AngularVelocity, motion.m_DeltaTime);
        }
    }

    // Additive output is the distance from the clip's start: a float of 5 with a start value of 3
    // leaves 2.
    if (startStop && input.m_Additive)
        vantor::ValueArraySubtractReference(*start, *output.m_Values, *output.m_ValueMask);
    // The correction grows with the position in the cycle: for a start and stop 0.4 apart, a
    // fraction of 0.25 applies 0.1, and at 1 the full difference closes the gap at the loop.
    if (startStop && loopPose)
        vantor::ValueArrayAddWeightedDifference(*start, *stop, *output.m_Values, *output.m_ValueMask,
                                                mapped.m_Fraction);
    vantor::DestroyValueArray(start, allocator);
    vantor::DestroyValueArray(stop, allocator);
}

void AnimationClipPlayable::CollectAnimationEvents(dynamic_array<AnimationClipEventEntry>& events,
                                                   float weight)
{
    // A state that is being left still reports its events at weight 0, so those of its last step
    // are not lost.
    const bool exiting = (m_Messages & vantor::kStateMessageExit) != 0;
    if (m_Clip == nullptr || !m_Clip->HasEvents() || (!(weight > 0.0f) && !exiting))
        return;
    float length = m_Clip->GetLength();
    if (length == 0.0f)
        length = 1.0f;
    // Events need no curve cache, so the clip's own compiled data gives the timing when this
    // playable has no clip constant.
    const ClipTiming timing =
        TimingOf(m_ClipConstant != nullptr ? m_ClipConstant : m_Clip->GetRuntimeClip(), length);
    const float cycleOffset = timing.cycleOffset + m_CycleOffset;
    // The sign of the current time decides for both ends, so the two are mapped by the same rule
    // even when the previous time had the other sign.
    const bool negative = m_Time < 0.0f;

    AnimationClipEventEntry entry;
    entry.clip = m_Clip;
    entry.stateInfo = m_StateInfo;
    entry.clipInfo = AnimatorClipInfo{m_Clip->GetInstanceID(), weight};
    entry.direction = m_Speed * m_StateInfo.speedMultiplier;
    entry.to = vantor::MapClipTime(timing.loop, negative, m_Time / length, timing.start, timing.stop,
                                   cycleOffset, m_Speed)
                   .m_Time;
    entry.from = vantor::MapClipTime(timing.loop, negative, m_PreviousTime / length, timing.start,
                                     timing.stop, cycleOffset, m_Speed)
                     .m_Time;
    // On entry the start boundary belongs to the interval: a step from 0 to 0.02 is widened to
    // begin at -0.000001, so an event at exactly 0 fires.
    if ((m_Messages & vantor::kStateMessageEnter) != 0)
    {
        if (entry.to == 0.0f)
            entry.from = kBeforeClipStart;
        else if (entry.from == 0.0f || entry.to == 1.0f || entry.from == 1.0f)
            entry.from = entry.from == 0.0f ? kBeforeClipStart : kAfterClipEnd;
    }
    else if (exiting && timing.loop && m_StateMachineMemory != nullptr)
    {
        const float transitionStart = m_StateMachineMemory->m_TransitionStartTime;
        const float end = vantor::MapClipTime(true, transitionStart < 0.0f, transitionStart, timing.start,
                                              timing.stop, cycleOffset, m_Speed)
                              .m_Time +
                          m_StateMachineMemory->m_TransitionDuration;
        // Makes the interval finish where the transition does: a mapped start of 0.8 and a
        // duration of 0.1 give 0.9, and with a stop of 1 the interval ends there. The lower end is
        // pulled down too, so it cannot lie beyond the new end. A transition ending after the stop
        // leaves the interval alone.
        if (timing.stop >= end)
        {
            entry.to = end;
            entry.from = std::min(entry.from, end);
        }
    }
    events.push_back(entry);
    AnimationPlayable::CollectAnimationEvents(events, weight);
}
