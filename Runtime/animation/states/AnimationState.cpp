/*
 * Runs the clock, weight and event cursor of one playing clip. A step adds elapsed time to the
 * unwrapped time, maps that into the clip's range by the wrap mode, fires the events passed on the
 * way, then moves the weight, which may stop the state. During a step the wrapped time keeps the
 * old position until the events have fired, because the event search starts from it. A handler may
 * change time or speed in mid-step, and the position it leaves then stands. Clip and mixing
 * changes are only noted as pending bits for a caller to take.
 */
#include "Runtime/animation/states/AnimationState.h"

#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/animation/clips/AnimationClip.h"
#include "Runtime/animation/events/AnimationEventFiring.h"
#include "Runtime/animation/states/EngineClock.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/transform/Transform.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// The weight of a stopped state's last sample: the float of these bits, just above the 0.0001 at which a
// state counts as weightless.
constexpr uint32_t kStoppedSampleWeightBits = 0x38D1ECC8;
// A fade this short or shorter is no fade.
constexpr float kShortestFade = 0.001f;
// Weight per second. Multiplied by the weight still to go, it overshoots the target in any step
// longer than 0.00001 s, so the next update ends the fade.
constexpr float kInstantFadeRate = 100000.0f;
constexpr float kSameTargetTolerance = 0.0001f;

// Unlike fmod, the result is not negative for a negative value: -0.25 with length 2 gives -0.25 +
// 2 = 1.75. The length must be above 0.
double PositiveModulo(double value, double length)
{
    return value - length * std::floor(value / length);
}
} // namespace

AnimationState::AnimationState() = default;

AnimationState::~AnimationState()
{
    CleanupState();
    if (m_ScriptHandle != 0)
        ScriptingGCHandleFree(m_ScriptHandle);
}

// The handle's address is passed on so that the object is made once and found again later; the
// destructor frees the handle if it was ever filled.
ScriptingObject* AnimationState::GetOrCreateScriptObject()
{
    auto* manager = static_cast<ScriptingManager*>(FindManagerInTable(kMonoManagerSlot));
    if (manager == nullptr || manager->GetCommonClasses().animationState == nullptr)
        return nullptr;
    return GetOrCreateTrackedScriptingObject(&m_ScriptHandle, manager->GetCommonClasses().animationState);
}

void AnimationState::InitState(const EngineString& name, AnimationClip* clip, int32_t wrapMode, bool isClone,
                               double engineTime)
{
    // Unlinked first, so a state that is initialised again leaves its former clip's list before it
    // joins the new one.
    m_ClipNode.Unlink();
    m_Clip = clip;
    if (clip != nullptr)
        clip->GetStates().PushBack(m_ClipNode);
    m_Name = name;
    m_Range = clip != nullptr ? clip->GetRange() : ClipTimeRange{};
    SetFlag(kClipHasEvents, clip != nullptr && clip->HasEvents());
    SetFlag(kIsClone, isClone);
    m_Weight = 0.0f;
    m_TargetWeight = 0.0f;
    m_FadeOutLength = 0.0f;
    m_Time = 0.0;
    m_WrappedTime = 0.0f;
    m_EventIndex = -1;
    m_LastUpdateTime = engineTime;
    m_Speed = 1.0f;
    m_AppliedSpeed = 1.0f;
    // The mask keeps only the event-firing, clone, has-events and owns-curves bits among the named
    // flags. Fades, enabling and removal marks of an earlier use are dropped, and the cursor must
    // seek.
    m_Flags = static_cast<uint16_t>((m_Flags & 0xF990) | kCursorNeedsSeek);
    // Comes after the range and speed are set, because the stop time is worked out from both.
    SetWrapMode(wrapMode);
    m_WrappedTime = WrapTime(m_Range, m_WrapMode, 0.0f);
    m_PendingChanges = kRebindNeeded | kResortNeeded;
}

void AnimationState::CleanupState()
{
    m_ClipNode.Unlink();
    m_Clip = nullptr;
    FreeCurves();
}

void AnimationState::SetWrapMode(int32_t mode)
{
    m_WrapMode = mode;
    // Wrapped anew from the unwrapped time, so the passes already played count: at time 2.5 in a
    // range of 0 to 2, loop gives 0.5 and ping-pong 1.5.
    m_WrappedTime = WrapTime(m_Range, mode, static_cast<float>(m_Time));
    UpdateStopTime();
}

// Only modes 0 and 1 have a finite stop time, and it lies at the end the speed runs towards: for a
// range of 0 to 2 it is 2 forwards and 0 backwards. Must run again whenever the mode, the speed's
// sign or the range changes.
void AnimationState::UpdateStopTime()
{
    if (m_WrapMode > kWrapModeOnce)
        m_StopTime = m_Speed >= 0.0f ? std::numeric_limits<double>::infinity()
                                     : -std::numeric_limits<double>::infinity();
    else
        m_StopTime = m_Speed >= 0.0f ? m_Range.end : m_Range.start;
}

void AnimationState::SetTime(double time)
{
    m_Time = time;
    m_WrappedTime = WrapTime(m_Range, m_WrapMode, static_cast<float>(time));
    // FireEvents also reads this mark after a handler returns, to learn that the handler set the
    // time.
    SetEventCursor(kCursorNeedsSeek);
}

void AnimationState::SetEnabled(bool enabled)
{
    // Without this the first step after switching on would add the whole time spent disabled. A
    // state that is already enabled keeps its last update time, so no elapsed time is lost.
    if (enabled && !IsEnabled())
        m_LastUpdateTime = AnimationEngineTime();
    SetFlag(kEnabled, enabled);
}

void AnimationState::SetSpeed(float speed)
{
    m_Speed = speed;
    m_AppliedSpeed = speed;
    UpdateStopTime();
}

void AnimationState::SetWeightTarget(bool stop, float target, float length)
{
    float speed =
        length > kShortestFade ? (target - m_Weight) / length : (target - m_Weight) * kInstantFadeRate;
    // A repeated request for the same target keeps the faster rate. Fading from 1 to 0 over 1 s
    // runs at -1; asked again at weight 0.5 the rate would drop to -0.5, and a caller that asks
    // every frame would never see the fade finish on time.
    const bool sameFade = IsFading() && std::fabs(m_TargetWeight - target) <= kSameTargetTolerance;
    if (sameFade && std::fabs(m_FadeSpeed) > std::fabs(speed))
        speed = m_FadeSpeed;
    // With the weight already at its target the rate is 0 and the end test in UpdateFade would
    // never pass. A large positive rate makes the next update overshoot and land on the target.
    if (std::fabs(speed) <= kSameTargetTolerance)
        speed = kInstantFadeRate;
    m_FadeSpeed = speed;
    m_TargetWeight = target;
    m_Flags &= static_cast<uint16_t>(~(kFading | kStopWhenFaded | kAutoFadeStarted));
    m_Flags |= kFading;
    SetFlag(kStopWhenFaded, stop);
}

void AnimationState::SetWeight(bool stop, float value)
{
    m_Weight = value;
    m_Flags &= static_cast<uint16_t>(~(kFading | kStopWhenFaded | kAutoFadeStarted));
    SetFlag(kStopWhenFaded, stop);
}

bool AnimationState::UpdateFade(bool instant, float dt)
{
    m_Weight += m_FadeSpeed * dt;
    // The end is found by overshooting in the direction of the rate, so a weight that lands
    // exactly on the target is ended by a later step. The weight is then set to the target to
    // remove the overshoot.
    const bool ended = instant || (m_FadeSpeed > 0.0f && m_Weight > m_TargetWeight) ||
                       (m_FadeSpeed <= 0.0f && m_Weight < m_TargetWeight);
    if (!ended)
        return false;
    m_Weight = m_TargetWeight;
    m_Flags &= static_cast<uint16_t>(~(kFading | kAutoFadeStarted));
    if (!HasFlag(kStopWhenFaded))
        return false;
    // Must be saved before Stop rewinds the wrapped time; BeginStoppedSample uses it to show the
    // last pose.
    m_SavedTime = m_WrappedTime;
    Stop();
    return true;
}

void AnimationState::Stop()
{
    // Tested before kEnabled is cleared below, so stopping a state that is already disabled does
    // not mark it.
    if (IsEnabled() && HasFlag(kRemoveWhenStopped))
        m_Flags |= kMarkedForRemoval;
    m_Flags &= static_cast<uint16_t>(~(kFading | kEnabled | kStopWhenFaded));
    m_Time = 0.0;
    m_WrappedTime = WrapTime(m_Range, m_WrapMode, 0.0f);
    SetEventCursor(kCursorNeedsSeek);
}

// Walks the event index from where the last call left it up to and including target. The index
// moves past each fired event, so one lying exactly on target does not fire again in the next
// step. A true result tells UpdateState to leave the wrapped time alone.
bool AnimationState::FireEvents(float origin, double base, bool reversed, float target, bool forward,
                                Component* owner)
{
    if (m_Clip == nullptr || owner == nullptr || owner->GetGameObject() == nullptr)
        return false;
    std::vector<AnimationEvent>& events = m_Clip->GetEvents();
    const int32_t count = static_cast<int32_t>(events.size());
    const uint16_t cursor = GetEventCursor();
    if (cursor == kCursorNeedsSeek)
    {
        // The search starts at the wrapped time of before this step and includes an event exactly
        // there. It takes the first match in the direction of travel, which relies on the events
        // being ordered by time.
        m_EventIndex = -1;
        if (forward)
        {
            for (int32_t i = 0; i < count && m_EventIndex < 0; ++i)
                if (events[static_cast<size_t>(i)].time >= m_WrappedTime)
                    m_EventIndex = i;
        }
        else
        {
            for (int32_t i = count - 1; i >= 0 && m_EventIndex < 0; --i)
                if (events[static_cast<size_t>(i)].time <= m_WrappedTime)
                    m_EventIndex = i;
        }
        // Finding nothing leaves the index at -1, and the separate cursor value stops later steps
        // from searching again until the time is set or a pass begins.
        SetEventCursor(m_EventIndex < 0 ? kCursorSeekFoundNothing : kCursorNormal);
    }
    else if (cursor == kCursorParked)
    {
        // Leaves the event a handler stopped on without firing it again.
        m_EventIndex += forward ? 1 : -1;
        SetEventCursor(kCursorNormal);
    }
    const bool speedWasForward = m_AppliedSpeed >= 0.0f;
    while (m_EventIndex >= 0 && m_EventIndex < count)
    {
        const int32_t fired = m_EventIndex;
        // The clip may lose events while a handler runs.
        if (fired >= static_cast<int32_t>(m_Clip->GetEvents().size()))
            return true;
        AnimationEvent& event = m_Clip->GetEvents()[static_cast<size_t>(fired)];
        if (forward ? !(event.time <= target) : !(event.time >= target))
            return false;
        // Copied before the call, since a handler that changes the clip's events can leave the
        // reference dangling.
        const float eventTime = event.time;
        const float wrappedBefore = m_WrappedTime;
        FireAnimationEvent(event, *owner->GetGameObject(), this, nullptr, nullptr);
        m_EventIndex = fired + (forward ? 1 : -1);
        const bool speedIsForward = m_AppliedSpeed >= 0.0f;
        const bool timeSet = GetEventCursor() == kCursorNeedsSeek;
        // The usual case: the handler touched neither the time nor the direction, so the walk goes
        // on to the next event.
        if (!timeSet && speedIsForward == speedWasForward)
            continue;
        // The handler chose a new position itself, and that one stands.
        if (speedIsForward == speedWasForward || m_WrappedTime != wrappedBefore)
            return true;
        // The handler turned the state round on this event: it goes on from here the other way.
        const double offset = static_cast<double>(eventTime) - origin;
        // Turns clip time back into unwrapped time. In the third pass of a 0 to 2 loop the base is
        // 4, so an event at 0.5 gives 4.5; on a reversed ping-pong leg with base 4 it gives 3.5.
        m_Time = base + (reversed ? -offset : offset);
        m_WrappedTime = eventTime;
        // Speed 0 counts as forward, so a state arrives here halted only if it ran backwards
        // before. Parking makes the next call step past this event.
        if (m_AppliedSpeed == 0.0f)
        {
            m_EventIndex = fired;
            SetEventCursor(kCursorParked);
        }
        else
        {
            m_EventIndex = fired + (speedIsForward ? 1 : -1);
            SetEventCursor(kCursorNormal);
        }
        return true;
    }
    return false;
}

// Expects the unwrapped time to be advanced already and the wrapped time not yet. The wrapped time
// is returned, not stored, as the caller must drop it after an interruption.
float AnimationState::AdvanceWrapped(double previousTime, float delta, Component* owner, bool& interrupted)
{
    const bool fire = HasFlag(kFireEvents);
    const bool forward = m_AppliedSpeed >= 0.0f;
    const float start = m_Range.start;
    const float end = m_Range.end;
    const float length = end - start;
    float t = m_WrappedTime + delta;
    // A clip without length has nowhere to repeat to: it holds its start.
    if ((m_WrapMode == kWrapModeLoop || m_WrapMode == kWrapModePingPong) && !(length > 0.0f))
        return start;
    switch (m_WrapMode)
    {
    case kWrapModeDefault:
        if (fire)
            interrupted = FireEvents(start, start, false, t, forward, owner);
        return t;
    case kWrapModeOnce:
    case kWrapModeClampForever:
        // Only the returned pose time is clamped; the events below are compared with the unclamped
        // time.
        t = std::clamp(static_cast<float>(m_Time), start, end);
        if (fire)
            interrupted = FireEvents(start, start, false, static_cast<float>(m_Time), forward, owner);
        return t;
    case kWrapModeLoop:
        if (t >= end)
        {
            // For a range of 0 to 2 going from 3.75 to 4.5, the new wrapped time is 0.5 and the
            // base of the pass just finished is 4.5 - 0.5 - 2 = 2. Its remaining events fire up to
            // the end, then the new pass fires from base 4 up to 0.5.
            t = static_cast<float>(start + PositiveModulo(m_Time - start, length));
            const double base = m_Time - (static_cast<double>(t) - start) - length;
            if (fire)
            {
                interrupted = FireEvents(start, base, false, end, forward, owner);
                if (!interrupted)
                {
                    // Set by hand, because a seek would start from the wrapped time, which still
                    // holds the position in the finished pass.
                    m_EventIndex = 0;
                    SetEventCursor(kCursorNormal);
                    interrupted = FireEvents(start, base + length, false, t, forward, owner);
                }
            }
        }
        else if (t >= start)
        {
            if (fire)
                interrupted =
                    FireEvents(start, m_Time - (static_cast<double>(t) - start), false, t, forward, owner);
        }
        else
        {
            // The backward crossing: from 4.25 to 3.75 in a range of 0 to 2 the new wrapped time
            // is 1.75 and the pass being left has base 0.25 + 3.75 = 4. The pass entered then
            // fires from its last event down, with base 2.
            t = static_cast<float>(start + PositiveModulo(m_Time - start, length));
            const double base = (static_cast<double>(end) - t) + m_Time;
            if (fire)
            {
                interrupted = FireEvents(start, base, false, start, forward, owner);
                if (!interrupted)
                {
                    m_EventIndex =
                        static_cast<int32_t>(m_Clip != nullptr ? m_Clip->GetEvents().size() : 0) - 1;
                    SetEventCursor(kCursorNormal);
                    interrupted = FireEvents(start, base - length, false, t, forward, owner);
                }
            }
        }
        return t;
    case kWrapModePingPong:
    {
        t = WrapTime(m_Range, kWrapModePingPong, static_cast<float>(m_Time));
        // Legs are numbered by whole clip lengths of unwrapped time: in a range of 0 to 2, time
        // 1.5 is on leg 0 and 2.5 on leg 1.
        const double previousLeg = std::floor((previousTime - start) / length);
        const double leg = std::floor((m_Time - start) / length);
        // Compared with 0 and not with 1, since fmod of a negative odd leg is -1.
        const bool evenLeg = std::fmod(leg, 2.0) == 0.0;
        const bool movingForward = evenLeg == forward;
        // A leg's anchor: an even leg runs with the clip, an odd one against it.
        auto legBase = [&](double number, bool& reversed)
        {
            // The anchor is the unwrapped time at which clip time is at the start of the range.
            // Leg 1 of a 0 to 2 range runs from 2 to 4 and reaches the start at 4, so its anchor
            // is (1 + 1) * 2 = 4.
            reversed = std::fmod(number, 2.0) != 0.0;
            return start + (reversed ? number + 1.0 : number) * length;
        };
        if (!fire)
            return t;
        bool reversed = false;
        if (leg == previousLeg)
        {
            const double base = legBase(leg, reversed);
            interrupted = FireEvents(start, base, reversed, t, movingForward, owner);
            return t;
        }
        const std::vector<AnimationEvent>* events = m_Clip != nullptr ? &m_Clip->GetEvents() : nullptr;
        const int32_t count = events != nullptr ? static_cast<int32_t>(events->size()) : 0;
        const double finishedBase = legBase(previousLeg, reversed);
        if (movingForward)
        {
            interrupted = FireEvents(start, finishedBase, reversed, start, false, owner);
            if (interrupted)
                return t;
            // An event exactly on the turning point has just fired as the last one of the finished
            // leg, so it is skipped here; the other branch does the same at the end of the range.
            m_EventIndex = count > 0 && (*events)[0].time == start ? 1 : 0;
        }
        else
        {
            interrupted = FireEvents(start, finishedBase, reversed, end, true, owner);
            if (interrupted)
                return t;
            m_EventIndex = count - 1;
            if (count > 0 && (*events)[static_cast<size_t>(count - 1)].time == end)
                --m_EventIndex;
        }
        SetEventCursor(kCursorNormal);
        const double base = legBase(leg, reversed);
        interrupted = FireEvents(start, base, reversed, t, movingForward, owner);
        return t;
    }
    default:
        ErrorString("Unknown wrapMode");
        return t;
    }
}

bool AnimationState::UpdateState(double now, Component* owner)
{
    const float dt = static_cast<float>(now - m_LastUpdateTime);
    m_LastUpdateTime = now;
    const float delta = m_AppliedSpeed * dt;
    if (delta != 0.0f)
    {
        const double previousTime = m_Time;
        m_Time += delta;
        bool interrupted = false;
        const float t = AdvanceWrapped(previousTime, delta, owner, interrupted);
        // After an interruption FireEvents or the handler has already set the position, and
        // storing t would undo it.
        if (!interrupted)
            m_WrappedTime = t;
    }

    if (!HasFlag(kAutoFadeStarted) && m_WrapMode <= kWrapModeOnce)
    {
        // How far the time is inside the closing fade. With a stop time of 2, a fade-out of 0.5
        // and time 1.75 it is 0.25; from weight 1 the rate is -2, so the UpdateFade below takes
        // off 0.5. A fade-out of 0 ends at once and stops the state in this step.
        const double passed = m_Speed >= 0.0f ? m_Time - (m_StopTime - m_FadeOutLength)
                                              : (m_StopTime + m_FadeOutLength) - m_Time;
        if (passed > 0.0)
        {
            SetWeightTarget(true, 0.0f, m_FadeOutLength);
            // Set after SetWeightTarget, which clears it. It keeps later steps from starting the
            // fade-out again.
            m_Flags |= kAutoFadeStarted;
            if (UpdateFade(m_FadeOutLength == 0.0f, static_cast<float>(passed)))
                return true;
        }
    }
    if (IsFading())
        return UpdateFade(false, dt);
    return false;
}

bool AnimationState::ShouldMixTransform(Transform& transform) const
{
    if (m_MixingTransforms.empty())
        return true;
    for (const MixingTransform& entry : m_MixingTransforms)
    {
        if (entry.transformInstanceID == transform.GetInstanceID())
            return true;
        if (!entry.recursive)
            continue;
        // Climbs from the transform towards the root, so a recursive entry covers its descendants
        // at any depth.
        for (Transform* parent = transform.GetParent(); parent != nullptr; parent = parent->GetParent())
            if (parent->GetInstanceID() == entry.transformInstanceID)
                return true;
    }
    return false;
}

void AnimationState::AddMixingTransform(const Transform& transform, bool recursive)
{
    m_MixingTransforms.push_back({transform.GetInstanceID(), recursive});
    m_PendingChanges |= kRebindNeeded;
}

// Must be paired with EndStoppedSample. In between, the saved time holds the rewound time, and a
// weight set there is lost when the old one is restored. Meant for a disabled state, as the end
// disables it whatever it was before.
void AnimationState::BeginStoppedSample()
{
    std::swap(m_SavedTime, m_WrappedTime);
    m_SavedWeight = m_Weight;
    m_Weight = std::bit_cast<float>(kStoppedSampleWeightBits);
    m_Flags |= kEnabled;
}

void AnimationState::EndStoppedSample()
{
    std::swap(m_SavedTime, m_WrappedTime);
    m_Weight = m_SavedWeight;
    m_Flags &= static_cast<uint16_t>(~kEnabled);
}

void AnimationState::AllocateCurves(size_t count)
{
    FreeCurves();
    m_Curves = count > 0 ? static_cast<void**>(OXLEN_MALLOC(kMemAnimation, count * sizeof(void*))) : nullptr;
    // Zeroed because a null slot means the key has no curve in this clip.
    if (m_Curves != nullptr)
        std::memset(m_Curves, 0, count * sizeof(void*));
    m_CurveCount = count;
    m_Flags |= kOwnsCurves;
}

void AnimationState::FreeCurves()
{
    // Frees only the array of pointers, not the curves they point to. A shared array is merely
    // forgotten.
    if (HasFlag(kOwnsCurves) && m_Curves != nullptr)
        OXLEN_FREE(kMemAnimation, m_Curves);
    m_Curves = nullptr;
    m_CurveCount = 0;
    m_Flags &= static_cast<uint16_t>(~kOwnsCurves);
}

void AnimationState::ShareCurves(const AnimationState& other)
{
    // Also clears the owning bit, so this state will not free the borrowed array. The other state
    // must keep its array for as long as this one uses it.
    FreeCurves();
    m_Curves = other.m_Curves;
    m_CurveCount = other.m_CurveCount;
}

void AnimationState::ClipWasModified()
{
    if (m_Clip == nullptr)
        return;
    m_Range = m_Clip->GetRange();
    SetFlag(kClipHasEvents, m_Clip->HasEvents());
    // The stop time comes from the range, so a clip that changed length would otherwise stop at
    // the old end.
    UpdateStopTime();
    m_PendingChanges |= kRebindNeeded;
}

void AnimationState::ClipWasDestroyed()
{
    // The old range stays, so the time can still advance; FireEvents does nothing without a clip.
    m_Clip = nullptr;
    SetFlag(kClipHasEvents, false);
    m_PendingChanges |= kRebindNeeded;
}

uint32_t AnimationState::TakePendingChanges()
{
    const uint32_t changes = m_PendingChanges;
    m_PendingChanges = 0;
    return changes;
}
