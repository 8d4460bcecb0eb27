#pragma once
#include "Runtime/animation/events/AnimatorRecords.h"
#include "Runtime/animation/playables/AnimationPlayable.h"
#include "Runtime/animation/vantor/clips/ClipMuscleConstant.h"
#include "Runtime/animation/vantor/controller/StateMachineRecords.h"
#include "Runtime/animation/vantor/values/ValuePoseCopies.h"

#include <cstdint>
#include <limits>

// Plays one animation clip. Bound to an Animator it finds the clip's entry among the Animator's clips and
// its compiled curves; each evaluation maps its time into the clip, samples the curves into the output's
// values, produces root motion (and for a human clip its pose) and applies the additive and loop-pose
// adjustments. Its time advances by itself while it plays, or is set by the state machine that drives it.
class AnimationClipPlayable : public AnimationPlayable
{
public:
    AnimationClipPlayable() = default;
    ~AnimationClipPlayable() override;

    // While playing, once per frame ID: the time moves on by the playback speed times the frame's step.
    void PrepareFrame(const DirectorFrameData& frame) override;
    // The previous time takes the current one.
    void SetTime(double time) override;
    double GetTime() const override;

    // The first clip entry of this clip that has compiled curves gives the value binding and the sampling
    // cache; without one the playable stays without clip constant.
    void AllocateMemory(const vantor::AnimationPlayableEvaluationConstant& constant) override;
    void ReleaseMemory() override;
    void Evaluate(const vantor::AnimationPlayableEvaluationConstant& constant,
                  const vantor::AnimationPlayableEvaluationInput& input,
                  vantor::AnimationPlayableEvaluationOutput& output) override;
    void CollectAnimationClips(dynamic_array<AnimationClip*>& clips) override;
    // The clip's events between the previous and the current time, with the weight along the path.
    void CollectAnimationEvents(dynamic_array<AnimationClipEventEntry>& events, float weight) override;
    void InvalidateBindings() override;
    const Object* GetAsset() const override;
    AnimationClipPlayable* AsClipPlayable() override { return this; }
    // Stored only when they changed: the state machines set them every step, the evaluation job reads the
    // playable on another thread.
    void SetStateMessages(uint32_t messages) override
    {
        if (m_Messages != messages)
            m_Messages = messages;
    }

    // What the clip kernels get for the avatar input: the normalized times (0 for a clip of length 0), the
    // match target clamped to the clip's body parts, the speed, mirroring and cycle offset.
    vantor::ClipEvaluationInput MakeClipEvaluationInput(const vantor::AvatarInput& avatarInput) const;

    void SetClip(AnimationClip* clip) { m_Clip = clip; }
    AnimationClip* GetClip() const { return m_Clip; }
    const vantor::ClipMuscleConstant* GetClipConstant() const { return m_ClipConstant; }
    float GetPreviousTime() const { return m_PreviousTime; }
    void SetSpeed(float speed) { m_Speed = speed; }
    void SetMirror(bool mirror) { m_Mirror = mirror; }
    void SetCycleOffset(float offset) { m_CycleOffset = offset; }
    void SetWriteDefaults(bool writeDefaults) { m_WriteDefaults = writeDefaults; }
    uint32_t GetStateMessages() const { return m_Messages; }
    void SetStateMachineMemory(const vantor::StateMachineMemory* memory) { m_StateMachineMemory = memory; }
    void SetStateInfo(const AnimatorStateInfo& info) { m_StateInfo = info; }
    void SetPlaybackSpeed(float speed) { m_PlaybackSpeed = speed; }

private:
    void DestroyCurveCache();
    // The generic root-motion compensation of one root transform over the avatar's root-motion chain.
    void MoveRootMotionChain(const vantor::AnimationPlayableEvaluationConstant& constant,
                             const vantor::xform& root, vantor::ValueArray& values);

    const vantor::ClipMuscleConstant* m_ClipConstant = nullptr;
    vantor::ClipValueBindingMap m_ClipBinding;
    vantor::ClipCurveCache* m_CurveCache = nullptr;
    // The curve samples of an evaluation, made with the cache so that evaluating allocates nothing.
    vantor::ClipCurveOutput* m_Samples = nullptr;
    // Seconds of clip time before mapping.
    float m_Time = 0.0f;
    float m_PreviousTime = 0.0f;
    float m_Speed = 1.0f;
    bool m_Mirror = false;
    float m_CycleOffset = 0.0f;
    bool m_WriteDefaults = true;
    // The state machine messages due for the state (vantor::StateMachineMessage bits).
    uint32_t m_Messages = 128;
    const vantor::StateMachineMemory* m_StateMachineMemory = nullptr;
    AnimatorStateInfo m_StateInfo;
    AnimationClip* m_Clip = nullptr;
    float m_PlaybackSpeed = 1.0f;
    // No frame yet: every frame ID differs from it until the first advance.
    uint64_t m_LastFrameID = std::numeric_limits<uint64_t>::max();
};
