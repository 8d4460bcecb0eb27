#pragma once
#include "Runtime/animation/animator/AvatarPlayback.h"
#include "Runtime/animation/avatar/Avatar.h"
#include "Runtime/animation/controller/RuntimeAnimatorController.h"
#include "Runtime/animation/playables/AnimationClipEventEntry.h"
#include "Runtime/animation/vantor/avatar/EvaluationRecords.h"
#include "Runtime/animation/vantor/memory/VantorAllocator.h"
#include "Runtime/director/player/DirectorPlayer.h"
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/jobs/JobWaitHandle.h"
#include "Runtime/foundation/math/Quaternion.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/foundation/utility/UserList.h"
#include "Runtime/objects/registry/PPtr.h"

#include <cstdint>
#include <span>
#include <vector>

class AnimationPlayable;
class AnimatorControllerPlayable;
class Renderer;
class Transform;
struct AnimatorCurveBindings;
struct AnimatorSkeletonBinding;
struct ClipSetBindings;

namespace vantor
{
struct AvatarConstant;
struct AvatarInput;
struct AvatarMemory;
struct AvatarOutput;
struct AvatarWorkspace;
struct ClipCacheSet;
} // namespace vantor

// The root motion of the last evaluation, in world space: zero (and the identity) until it moves.
struct AnimatorRootMotion
{
    Vector3f deltaPosition{0.0f, 0.0f, 0.0f};
    Quaternionf deltaRotation;
    Vector3f velocity{0.0f, 0.0f, 0.0f};
    Vector3f angularVelocity{0.0f, 0.0f, 0.0f};
    // Human avatars: the pivot, and where the match target's body part stands at the match's end time.
    Vector3f pivotPosition{0.0f, 0.0f, 0.0f};
    Vector3f targetPosition{0.0f, 0.0f, 0.0f};
    Quaternionf targetRotation;
};

// A pending match of a body part to a world target: from the start to the end time (normalized) of the
// state named by its hash, the evaluations move the root motion so that the body part lands on the target.
struct AnimatorMatchTarget
{
    // -1 while no match is pending.
    float startTime = -1.0f;
    float endTime = 1.0f;
    // A full path, name or tag hash of the state.
    int32_t stateHash = 0;
    // 0 root, 1 body, 2-5 the goals left foot, right foot, left hand, right hand.
    int32_t bodyPart = 0;
    Vector3f position{0.0f, 0.0f, 0.0f};
    Quaternionf rotation;
    Vector3f positionWeights{1.0f, 1.0f, 1.0f};
    float rotationWeight = 0.0f;
    // Set by an evaluation whose state did not match (or that ran in a transition); cleared after each one.
    bool interrupted = false;
};

// The component that animates its game object and the hierarchy below it from an animator controller and
// an optional avatar (class 95). It binds the controller's values to the hierarchy, owns the controller's
// playable and the avatar's run-time records, follows its renderers' visibility for culling and forwards
// trigger calls to its playable. Any change of its avatar, controller or clips clears the binding; the next
// query binds again.
//
// Stored form (version 3), after the behaviour's part: "m_Avatar", "m_Controller", "m_CullingMode",
// "m_UpdateMode", "m_ApplyRootMotion", "m_LinearVelocityBlending" (aligned), "m_HasTransformHierarchy",
// "m_AllowConstantClipSamplingOptimization" (aligned). Data of version 2 or older stores "m_AnimatePhysics",
// read into the update mode.
class Animator : public DirectorPlayer
{
    OXLEN_CLASS(Animator, DirectorPlayer)

public:
    // The object event that tells listeners (skinned mesh renderers) that the binding data went away.
    static constexpr int32_t kBindingLostEvent = 3;
    // The answer of the parameter operations without a controller playable.
    static constexpr int32_t kNoControllerPlayable = 64;

    enum CullingMode : int32_t
    {
        kCullingAlwaysAnimate = 0,
        kCullingTransformsWhileInvisible = 1,
        kCullingCompletelyWhileInvisible = 2,
    };
    enum RecorderMode : int32_t
    {
        kRecorderOff = 0,
        kRecorderPlayback = 1,
        kRecorderRecord = 2,
    };
    enum UpdateMode : int32_t
    {
        kUpdateNormal = 0,
        kUpdateAnimatePhysics = 1,
        kUpdateUnscaledTime = 2,
    };

    Animator(MemoryLabel label, ObjectCreationMode mode);
    ~Animator() override;
    OXLEN_DECLARE_TRANSFER

    void Reset() override;
    void CheckConsistency() override {}
    // The player's awake, then the binding and the culling set-up.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Leaves the avatar's and the controller's users, clears and releases the owned controller playable.
    void CleanupBeforeDestroy() override;
    // The animated renderers drop their animated values, the binding is cleared and the renderers left.
    void Deactivate(DeactivateOperation operation) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    int32_t GetTimeUpdateMode() const override;
    // The two passes of its frame: evaluation in phase 0 and writes in phase 1 when it animates physics, else
    // in phases 3 and 4.
    void GetPhaseCallbacks(dynamic_array<PhaseCallbackRequest>& requests) override;

    // Binds again from the avatar and the controller (an inactive game object binds nothing).
    void Rebind();
    // Tells the listeners that the binding goes (event 3), waits for the last job, then releases the avatar
    // data, the controller data and the playable's binding.
    void Clear();
    bool IsInitialized() const;
    // Binds when not bound; answers whether it is bound.
    bool EnsureBound();

    const vantor::AvatarConstant* GetAvatarConstant();
    // The avatar constant bound now, without binding (null while unbound): for readers on other threads.
    const vantor::AvatarConstant* GetBoundAvatarConstant() const { return m_AvatarConstant; }
    Avatar* GetAvatar() const { return m_Avatar; }
    RuntimeAnimatorController* GetRuntimeAnimatorController() const;
    void SetRuntimeAnimatorController(RuntimeAnimatorController* controller);
    void SetAvatar(Avatar* avatar);

    // The current playable's answer (1 done, 2 type mismatch, 4 no such parameter, 8 no memory, 16 driven by
    // a curve), 64 without one.
    int32_t SetTrigger(int32_t id);
    int32_t ResetTrigger(int32_t id);
    // By name: a failure changes nothing and prints nothing.
    void SetTrigger(const char* name);
    void ResetTrigger(const char* name);
    // The CRC-32 of the UTF-8 text; 0 for null.
    static int32_t StringToHash(const char* text);

    bool IsVisible() const { return m_Visible; }
    int32_t GetCullingMode() const { return m_CullingMode; }
    void SetCullingMode(int32_t mode);
    int32_t GetUpdateMode() const { return m_UpdateMode; }
    void SetUpdateMode(int32_t mode) { m_UpdateMode = mode; }
    bool GetHasTransformHierarchy() const { return m_HasTransformHierarchy; }
    // Whether the skeleton has transforms; the next binding follows it.
    void SetHasTransformHierarchy(bool hasHierarchy);

    JobWaitHandle& GetJobFence() { return m_JobFence; }
    AnimatorControllerPlayable* GetControllerPlayable() const { return m_ControllerPlayable; }
    AnimationPlayable* GetCurrentPlayable() const { return m_CurrentPlayable; }
    // Plays the playable from now on (the Director hands one in): the previous one drops its behaviours,
    // the new one makes them for this Animator and gets its memory when bound; the collected events and
    // controller playables are forgotten.
    void SetCurrentPlayable(AnimationPlayable* playable);
    const AnimatorCurveBindings* GetCurveBindings() const { return m_CurveBindings; }
    AnimatorCurveBindings* GetCurveBindings() { return m_CurveBindings; }
    const vantor::AnimationPlayableEvaluationConstant& GetEvaluationConstant() const { return m_Evaluation; }
    const vantor::AvatarInput* GetAvatarInput() const { return m_AvatarInput; }
    vantor::AvatarOutput* GetAvatarOutput() const { return m_AvatarOutput; }
    const vantor::AvatarMemory* GetAvatarMemory() const { return m_AvatarMemory; }
    // The transform the avatar's skeleton is bound under (the game object's own unless the skeleton fits
    // one below better) and the skeleton's transforms; null while unbound or without a skeleton.
    Transform* GetAvatarRoot() const { return m_AvatarRoot; }
    const AnimatorSkeletonBinding* GetSkeletonBinding() const { return m_SkeletonBinding; }
    const std::vector<PPtr<Renderer>>& GetAnimatedRenderers() const { return m_AnimatedRenderers; }
    // The recorder, its mode and the playback state the frame update reads. Nothing in the engine sets the
    // mode or sizes the recorder's ring.
    AvatarPlayback& GetRecorder() { return m_Recorder; }
    int32_t GetRecorderMode() const { return m_RecorderMode; }
    void SetRecorderMode(int32_t mode) { m_RecorderMode = mode; }
    float GetPendingPlaybackStep() const { return m_PendingPlaybackStep; }
    float GetRecorderPlaybackTime() const { return m_RecorderPlaybackTime; }
    float GetSpeed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }
    bool GetFireEvents() const { return m_FireEvents; }
    void SetFireEvents(bool fire) { m_FireEvents = fire; }
    // Plays the recorded frame at time + speed x step back into the avatar memory and the controller memory
    // (both kept as one block each from then on); the pending step is what is left from that frame to the
    // time. Without frames nothing changes but the pending step, which becomes 0.
    void PlaybackStep(float time, float step);

    const AnimatorRootMotion& GetRootMotion() const { return m_RootMotion; }
    const AnimatorMatchTarget& GetMatchTarget() const { return m_MatchTarget; }
    void SetMatchTarget(const AnimatorMatchTarget& match) { m_MatchTarget = match; }
    // While pass 2 calls "OnAnimatorIK" and while the root motion is delivered.
    bool IsInIKPass() const { return m_InIKPass; }
    bool IsDeliveringRootMotion() const { return m_DeliveringRootMotion; }
    bool GetApplyRootMotion() const { return m_ApplyRootMotion; }
    void SetApplyRootMotion(bool apply) { m_ApplyRootMotion = apply; }

    // Redoes the culling set-up (the renderers of the hierarchy).
    void SetUpCulling();

private:
    static void OnRendererEvent(void* userData, Object* sender, int32_t eventCode);
    void BuildAvatarData();
    void ReleaseAvatarData();
    void BindController();
    // The avatar output's motion record made anew (identity transforms, zeros) when the avatar is human, has
    // a root-motion bone or the clips animate the root; dropped otherwise.
    void ReplaceMotionRecord(bool needed);
    void ReleaseControllerData();
    // The renderers whose shader properties the bound values animate, each once per run of its values.
    void CollectAnimatedRenderers();
    // The owned controller playable for the controller, made current; then the current playable gets the
    // Animator and, once bound, its memory.
    void CreateControllerPlayable();
    // Stops the graph and destroys the owned controller playable.
    void ReleaseControllerPlayable();
    void DestroyControllerPlayable();
    // The clip table of the clips the current playable plays, for a playable without controller.
    ClipSetBindings* BuildPlayableClipBindings();
    void UnregisterRenderers();
    void RecomputeVisibility();
    // On becoming visible with a frame time: both passes at once for this Animator alone, forced, on the
    // first evaluation's terms (pass 1 only when it was culled completely or never evaluated), its graph's
    // time advanced by the frame time.
    void CatchUpOnBecomingVisible();
    void CopyRootTransformToAvatar(uint32_t changeMask);
    // Lists the controller playables reachable from the playable and notes whether any of them has state
    // machine behaviours; both are stored only when they changed.
    void RelistControllerPlayables(AnimationPlayable& current);

    friend void InitializeAnimatorClass();
    friend void PrepareAndEvaluate(std::span<Animator* const> animators, float frameDelta, bool forced);
    friend void WriteAndIK(std::span<Animator* const> animators, float frameDelta, bool forced);
    friend void EvaluateAnimator(Animator& animator);
    friend void FireAnimatorEvents(Animator& animator);
    friend void ComputeSkeletonOutput(Animator& animator);
    friend void EvaluateAnimatorHumanPose(Animator& animator);
    friend void SolveAnimatorIKAndRetarget(Animator& animator);
    friend void RunIKPasses(std::span<Animator* const> humans, int32_t layerCount);
    friend void DeliverRootMotion(Animator& animator);
    friend void ApplyBuiltinRootMotion(Animator& animator, Transform& transform);
    friend bool SendListedStateMessages(Animator& animator, uint32_t mask, int32_t layer);

    PPtr<Avatar> m_Avatar;
    PPtr<RuntimeAnimatorController> m_Controller;
    int32_t m_CullingMode = kCullingAlwaysAnimate;
    int32_t m_UpdateMode = kUpdateNormal;
    bool m_ApplyRootMotion = false;
    bool m_LinearVelocityBlending = false;
    bool m_HasTransformHierarchy = true;
    bool m_AllowConstantClipSamplingOptimization = true;

    bool m_Visible = false;
    float m_Speed = 1.0f;
    AnimatorRootMotion m_RootMotion;
    AnimatorMatchTarget m_MatchTarget;
    bool m_InIKPass = false;
    bool m_DeliveringRootMotion = false;

    // The avatar data.
    vantor::memory::VantorAllocator m_AvatarAllocator{kMemAnimation};
    const vantor::AvatarConstant* m_AvatarConstant = nullptr;
    // The default constant made when no avatar is set; owned.
    vantor::AvatarConstant* m_DefaultAvatarConstant = nullptr;
    vantor::AvatarInput* m_AvatarInput = nullptr;
    vantor::AvatarMemory* m_AvatarMemory = nullptr;
    vantor::AvatarWorkspace* m_AvatarWorkspace = nullptr;
    vantor::AvatarOutput* m_AvatarOutput = nullptr;
    Transform* m_AvatarRoot = nullptr;
    AnimatorSkeletonBinding* m_SkeletonBinding = nullptr;
    bool m_AvatarDataBuilt = false;
    // Once played back, the avatar memory is one block of the general allocator.
    vantor::BlobCopyStorage m_AvatarMemoryBlock;

    // The controller data.
    vantor::memory::VantorAllocator m_ControllerAllocator{kMemAnimation};
    AnimatorCurveBindings* m_CurveBindings = nullptr;
    vantor::ClipCacheSet* m_ClipCaches = nullptr;
    // Without a controller: the clip table built from the current playable's clips.
    ClipSetBindings* m_PlayableClipBindings = nullptr;
    vantor::AnimationPlayableEvaluationConstant m_Evaluation;

    // The owned controller playable and the playable being played.
    vantor::memory::VantorAllocator m_PlayableAllocator{kMemAnimation};
    AnimatorControllerPlayable* m_ControllerPlayable = nullptr;
    AnimationPlayable* m_CurrentPlayable = nullptr;
    // Whether an evaluation wrote a motion into m_RootMotion since it was last zeroed (else it is all zero):
    // beside the playables, which the evaluation job reads anyway.
    bool m_RootMotionWritten = false;

    AvatarPlayback m_Recorder{kMemAnimation};
    int32_t m_RecorderMode = kRecorderOff;
    float m_PendingPlaybackStep = 0.0f;
    float m_RecorderPlaybackTime = 0.0f;

    // The clips' events of the last evaluation (fired by pass 1 when the fire-events flag is set) and the
    // controller playables reachable from the current playable; both emptied with the playable.
    dynamic_array<AnimationClipEventEntry> m_AnimationEvents{kMemAnimation};
    dynamic_array<AnimatorControllerPlayable*> m_PlayableList{kMemAnimation};
    // False only when no playable of the list had state machine behaviours as the list was made: the
    // behaviour messages then skip the list. Behaviours made for the current playable set it again.
    bool m_ListedBehaviours = true;
    // The evaluation job's own list, compared with the one above before that is replaced.
    dynamic_array<AnimatorControllerPlayable*> m_CollectedPlayables{kMemAnimation};
    bool m_FireEvents = true;

    JobWaitHandle m_JobFence;
    std::vector<Renderer*> m_Renderers;
    std::vector<PPtr<Renderer>> m_AnimatedRenderers;
    UserListNode m_AvatarLink;
    UserListNode m_ControllerLink;
};

void RegisterAnimatorClass();
