#pragma once
#include "Runtime/animation/clips/AnimationClip.h"
#include "Runtime/animation/sampling/LegacyBindingData.h"
#include "Runtime/animation/states/AnimationState.h"
#include "Runtime/foundation/containers/IntrusiveList.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/objects/behaviours/Behaviour.h"
#include "Runtime/objects/registry/PPtr.h"

#include <cstdint>
#include <vector>

class Renderer;
class Transform;

// The legacy animation component (class 111): one state per attached clip, played, faded, blended and
// queued on request of scripts and advanced once a frame (or once a fixed step with animate-physics) by the
// animation manager. With culling type 1 it advances only while one of the renderers of its hierarchy is
// visible.
//
// Stored form (version 3), after the behaviour's: "m_Animation" (meta 0x800), "m_Animations" (meta 0x800),
// "m_WrapMode", "m_PlayAutomatically" (meta 0x800), "m_AnimatePhysics" (aligned), "m_CullingType". Version-2
// data read through its type tree holds "m_AnimateOnlyIfVisible" after "m_WrapMode", which gives the culling
// type unless "m_CullingType" is stored too; a culling type of 2 or 3 reads as 1. Older field names:
// "m_PlayFixedFrameRate" (now "m_AnimatePhysics"), "m_AnimateIfVisible" (now "m_AnimateOnlyIfVisible").
class Animation : public Behaviour
{
    OXLEN_CLASS(Animation, Behaviour)

public:
    enum CullingType : int32_t
    {
        kCullingAnimateAlways = 0,
        kCullingAnimateWhenVisible = 1,
    };
    // Play modes: the bit of kPlayStopAllLayers affects every layer; kPlayQueued queues instead.
    enum PlayMode : int32_t
    {
        kPlayStopSameLayer = 0,
        kPlayQueued = 1,
        kPlayStopAllLayers = 4,
    };
    // The component's dirty flags (the states' pending changes are merged into them).
    enum DirtyFlags : uint32_t
    {
        kDirtyRebind = AnimationState::kRebindNeeded,
        kDirtyResort = AnimationState::kResortNeeded,
    };
    // A queued clone waiting to start: queue mode 0 starts it when the other states end.
    struct QueuedStateEntry
    {
        int32_t playMode;
        float fadeLength;
        AnimationState* state;
    };

    Animation(MemoryLabel label, ObjectCreationMode mode);
    ~Animation() override;

    OXLEN_DECLARE_TRANSFER

    // Leaves the update list.
    void CleanupBeforeDestroy() override;
    // The behaviour's step; the renderers registered again under culling; a component loaded, added or
    // activated with play-automatically on an active game object plays its default clip.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Stops every state and empties the queue.
    void Deactivate(DeactivateOperation operation) override;
    // Leaves its list, then joins the frame's (or the fixed step's) when enabled, visible or not culled,
    // active and with states.
    void AddToManager() override;
    void RemoveFromManager() override;

    // Script operations.
    bool IsPlaying(const EngineString& name);
    // Mode 1 queues; failures are reported; always true.
    bool Play(const EngineString& name, int32_t mode);
    void Blend(const EngineString& name, float targetWeight, float fadeLength);
    int32_t GetStateCount();
    // Null for an index outside the states.
    AnimationState* GetStateAtIndex(int32_t index);

    AnimationState* FindStateByName(const EngineString& name);
    AnimationState* FindStateByClip(const AnimationClip* clip);
    void StartStateWithFade(AnimationState& target, int32_t mode, bool clearQueued, float fadeLength);
    void BlendStateTo(AnimationState& target, float targetWeight, float fadeLength);
    AnimationState* QueueState(AnimationState& state, int32_t queueMode, int32_t playMode, float fadeLength);
    AnimationState* CloneStateForQueue(AnimationState& state);
    bool PlayDefaultClip(int32_t mode);
    // Builds one state per legacy clip when there are none.
    void EnsureStatesBuilt();
    // One update: synchronised layers, the states advanced (removed ones destroyed), due queue entries
    // started; true when a sample is needed (a state weighs or just stopped).
    bool UpdateLegacyAnimation(double time);

    // Visibility.
    void RegisterRenderers();
    void UnregisterRenderers();
    void RecomputeVisibility();
    void SetVisible(bool visible);
    bool IsVisible() const { return m_Visible; }

    // Fields.
    AnimationClip* GetClip() const { return m_Animation; }
    void SetClip(AnimationClip* clip) { m_Animation = clip; }
    std::vector<PPtr<AnimationClip>>& GetClips() { return m_Animations; }
    // Appends the clip and drops the built states, so that the next use builds them again.
    void AddClip(AnimationClip* clip);
    int32_t GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(int32_t mode) { m_WrapMode = mode; }
    bool GetPlayAutomatically() const { return m_PlayAutomatically; }
    void SetPlayAutomatically(bool play) { m_PlayAutomatically = play; }
    bool GetAnimatePhysics() const { return m_AnimatePhysics; }
    void SetAnimatePhysics(bool animatePhysics);
    int32_t GetCullingType() const { return m_CullingType; }
    void SetCullingType(int32_t type);
    std::vector<int32_t>& GetSynchronizedLayers() { return m_SynchronizedLayers; }

    const std::vector<AnimationState*>& GetStates() const { return m_States; }
    const std::vector<QueuedStateEntry>& GetQueue() const { return m_Queue; }
    const std::vector<Renderer*>& GetRenderers() const { return m_Renderers; }
    uint32_t GetDirtyFlags() const { return m_DirtyFlags; }
    IntrusiveListNode<Animation>& GetListNode() { return m_ListNode; }
    const LegacyBindingData& GetBindingData() const { return m_Binding; }

private:
    friend class LegacyAnimationSampler;

    static void OnRendererEvent(void* userData, Object* sender, int32_t eventCode);
    void DestroyStates();
    void ReportNotAttached(const AnimationState& state) const;
    void ReportNotFound(const EngineString& name) const;
    bool HasState(const AnimationState& state) const;
    void SynchronizeLayers();
    // Starts the queue entries whose wait is over; true when one started.
    bool StartDueQueueEntries();

    int32_t m_WrapMode = kWrapModeDefault;
    bool m_PlayAutomatically = true;
    bool m_AnimatePhysics = false;
    bool m_Visible = false;
    int32_t m_CullingType = kCullingAnimateAlways;
    std::vector<Renderer*> m_Renderers;
    std::vector<AnimationState*> m_States;
    uint32_t m_DirtyFlags = 0;
    IntrusiveListNode<Animation> m_ListNode{this};
    std::vector<int32_t> m_SynchronizedLayers;
    PPtr<AnimationClip> m_Animation;
    std::vector<PPtr<AnimationClip>> m_Animations;
    std::vector<QueuedStateEntry> m_Queue;
    LegacyBindingData m_Binding;
};

void RegisterAnimationClass();
