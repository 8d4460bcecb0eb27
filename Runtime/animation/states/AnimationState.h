#pragma once
#include "Runtime/animation/states/WrapTime.h"
#include "Runtime/foundation/containers/IntrusiveList.h"
#include "Runtime/foundation/curves/AnimationCurve.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/objects/Object.h"

#include <cstdint>
#include <vector>

class AnimationClip;
class Component;
class Transform;

// One clip playing on a legacy Animation component: its time (unwrapped, and wrapped into the clip by the
// wrap mode), weight with its fade, the clip's events fired as the time passes them, and the automatic
// fade-out and stop of a state played once. The component creates, orders and destroys the states.
class AnimationState
{
public:
    // The flags word.
    enum Flags : uint16_t
    {
        kFading = 1 << 0,
        kEnabled = 1 << 1,
        kStopWhenFaded = 1 << 2,
        // Set by the creator: an enabled state that stops is marked for removal.
        kRemoveWhenStopped = 1 << 3,
        kOwnsCurves = 1 << 4,
        kAutoFadeStarted = 1 << 5,
        // Stopped while enabled with kRemoveWhenStopped: the creator destroys it.
        kMarkedForRemoval = 1 << 6,
        kClipHasEvents = 1 << 7,
        // Set by the creator: a queued clone of another state.
        kIsClone = 1 << 8,
        kEventCursorMask = 0x600,
        kFireEvents = 1 << 15,
    };
    // The event cursor (bits 9 and 10).
    enum EventCursor : uint16_t
    {
        kCursorNormal = 0,
        kCursorNeedsSeek = 0x200,
        kCursorSeekFoundNothing = 0x400,
        kCursorParked = 0x600,
    };
    // The pending-change mask.
    enum PendingChange : uint32_t
    {
        kRebindNeeded = 1,
        kResortNeeded = 2,
    };
    // One entry of the mixing-transform set.
    struct MixingTransform
    {
        int32_t transformInstanceID;
        bool recursive;
    };

    AnimationState();
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Joins the clip's state list; the name, the clip's range and event flag; weight, times and fade-out 0,
    // speeds 1, last update at engine time; the wrap mode applied. isClone sets kIsClone.
    void InitState(const EngineString& name, AnimationClip* clip, int32_t wrapMode, bool isClone,
                   double engineTime);
    // Leaves the clip's list and frees owned curves.
    void CleanupState();

    void SetWrapMode(int32_t mode);
    int32_t GetWrapMode() const { return m_WrapMode; }
    // The time (and wrapped time); the events seek again from there.
    void SetTime(double time);
    double GetTime() const { return m_Time; }
    float GetWrappedTime() const { return m_WrappedTime; }
    // Switching on sets the last update time to the time manager's current time.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return (m_Flags & kEnabled) != 0; }
    // The speed and the applied speed; the stop time follows the sign.
    void SetSpeed(float speed);
    float GetSpeed() const { return m_Speed; }
    // The speed that multiplies elapsed time (a synchronised layer sets it apart from the speed).
    void SetAppliedSpeed(float speed) { m_AppliedSpeed = speed; }
    float GetAppliedSpeed() const { return m_AppliedSpeed; }

    // Starts a fade to the target over length seconds (no fade at 0.001 s or less); stop stops the state
    // when the fade ends.
    void SetWeightTarget(bool stop, float target, float length);
    // Sets the weight at once and ends any fade.
    void SetWeight(bool stop, float value);
    float GetWeight() const { return m_Weight; }
    float GetTargetWeight() const { return m_TargetWeight; }
    float GetFadeSpeed() const { return m_FadeSpeed; }
    bool IsFading() const { return (m_Flags & kFading) != 0; }
    // The length of the fade-out that ends at the stop time of a state of wrap mode 0 or 1.
    void SetFadeOutLength(float length) { m_FadeOutLength = length; }
    float GetFadeOutLength() const { return m_FadeOutLength; }

    // Disables, ends any fade, rewinds; an enabled state with kRemoveWhenStopped is marked for removal.
    void Stop();
    // Advances the time to the engine time, firing the clip's events into the owner's game object, then the
    // automatic fade-out and the fade. True when a stop-when-faded fade ended in this step (the wrapped time
    // it stopped at is kept as the saved time).
    bool UpdateState(double now, Component* owner);

    // Whether the transform is animated by this state: every one with an empty mixing set; otherwise one that
    // an entry names, or that lies below a recursive entry's transform.
    bool ShouldMixTransform(Transform& transform) const;
    void AddMixingTransform(const Transform& transform, bool recursive);

    // The stopped state's last pose for one sample: the saved time swapped in, a weight just above the
    // zero threshold, enabled; the end swaps back, restores the weight and disables.
    void BeginStoppedSample();
    void EndStoppedSample();

    // The curve array of the binding, one slot per bound key: the clip's curve for that key (a quaternion
    // curve for a rotation, a vector curve for a position or scale, a float curve otherwise) or null. n null
    // slots, owned.
    void AllocateCurves(size_t count);
    // Frees the array when owned.
    void FreeCurves();
    // Uses the other state's array without owning it.
    void ShareCurves(const AnimationState& other);
    void** GetCurves() const { return m_Curves; }
    size_t GetCurveCount() const { return m_CurveCount; }

    // A clip read again: its range and event flag, rebind needed.
    void ClipWasModified();
    // A clip that goes: no clip, no event flag, rebind needed.
    void ClipWasDestroyed();

    const EngineString& GetName() const { return m_Name; }
    const EngineString& GetParentName() const { return m_ParentName; }
    void SetParentName(const EngineString& name) { m_ParentName = name; }
    AnimationClip* GetClip() const { return m_Clip; }
    int32_t GetLayer() const { return m_Layer; }
    void SetLayer(int32_t layer) { m_Layer = layer; }
    int32_t GetBlendMode() const { return m_BlendMode; }
    void SetBlendMode(int32_t mode) { m_BlendMode = mode; }
    const ClipTimeRange& GetRange() const { return m_Range; }
    double GetStopTime() const { return m_StopTime; }
    float GetSavedTime() const { return m_SavedTime; }
    int32_t GetEventIndex() const { return m_EventIndex; }

    uint16_t GetFlags() const { return m_Flags; }
    bool HasFlag(uint16_t flag) const { return (m_Flags & flag) != 0; }
    void SetFlag(uint16_t flag, bool on) { m_Flags = on ? (m_Flags | flag) : (m_Flags & ~flag); }
    uint16_t GetEventCursor() const { return m_Flags & kEventCursorMask; }
    uint32_t GetPendingChanges() const { return m_PendingChanges; }
    // The pending changes, cleared.
    uint32_t TakePendingChanges();

    IntrusiveListNode<AnimationState>& GetClipNode() { return m_ClipNode; }

    // The script AnimationState of the state, made on first use and held (a strong handle) until the state
    // is destroyed; null without a script runtime.
    ScriptingObject* GetOrCreateScriptObject();

private:
    void SetEventCursor(uint16_t cursor) { m_Flags = (m_Flags & ~kEventCursorMask) | cursor; }
    void UpdateStopTime();
    // Advances the weight by the fade; true when the fade ended and stopped the state.
    bool UpdateFade(bool instant, float dt);
    // Fires the events between the wrapped time and target (the unwrapped time of clip time origin being
    // base, reversed when clip time runs against it); true when a handler changed the state's time.
    bool FireEvents(float origin, double base, bool reversed, float target, bool forward, Component* owner);
    // The step of each wrap mode, firing as it goes; the new wrapped time.
    float AdvanceWrapped(double previousTime, float delta, Component* owner, bool& interrupted);

    EngineString m_Name;
    EngineString m_ParentName;
    AnimationClip* m_Clip = nullptr;
    int32_t m_Layer = 0;
    float m_Weight = 0.0f;
    float m_TargetWeight = 0.0f;
    float m_FadeSpeed = 0.0f;
    float m_WrappedTime = 0.0f;
    double m_Time = 0.0;
    double m_LastUpdateTime = 0.0;
    float m_Speed = 1.0f;
    float m_AppliedSpeed = 1.0f;
    double m_StopTime = 0.0;
    float m_FadeOutLength = 0.0f;
    float m_SavedTime = 0.0f;
    float m_SavedWeight = 0.0f;
    int32_t m_EventIndex = -1;
    int32_t m_WrapMode = kWrapModeDefault;
    int32_t m_BlendMode = 0;
    ClipTimeRange m_Range;
    std::vector<MixingTransform> m_MixingTransforms;
    uint16_t m_Flags = kCursorNeedsSeek;
    uint32_t m_PendingChanges = 0;
    void** m_Curves = nullptr;
    size_t m_CurveCount = 0;
    IntrusiveListNode<AnimationState> m_ClipNode{this};
    ScriptingGCHandle m_ScriptHandle = 0;
};
