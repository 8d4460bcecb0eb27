/*
 * Turns readings of a real-time source into a scaled frame clock, a fixed-step clock that follows
 * it, and an active clock that is a copy of whichever of the two is current. Update runs once per
 * frame and moves the frame clock; StepFixedTime is then called until it returns false, which puts
 * the active clock back on the frame clock. Resets and level loads steer the next frames through
 * flags rather than by moving the clocks at once. The delayed calls read the same clocks through a
 * small adapter that is installed while the manager lives.
 */
#include "Runtime/player/time/TimeManager.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/platform_ios/SecondsSinceStartup.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <cmath>

namespace
{
// The game time of a frame advanced by the nominal delta (after a reset, a pause or a level load).
constexpr float kNominalDeltaTime = 0.02f;
// Below this the real time passed counts as this much, and a delta has no meaningful inverse.
constexpr double kMinimumDeltaTime = 0.00001;
constexpr float kMinimumInvertibleDelta = 0.00001f;
// A time scale this close to 1 lets game time be exactly the real time passed since the zero time.
constexpr float kUnitScaleTolerance = 0.000001f;
constexpr float kSmoothingRate = 0.2f;
// Together with the rate this sums to 1, so the weight climbs 0.2, 0.36, 0.488 and on towards 1;
// changing one constant alone would move that limit.
constexpr float kSmoothingDecay = 0.8f;

// Both comparisons are false for NaN, so NaN counts as out of range; 0 and 100 themselves are
// accepted.
bool IsTimeScaleInRange(float scale)
{
    return scale >= 0.0f && scale <= TimeManager::kMaximumTimeScale;
}
} // namespace

double TimeManagerFrameClocks::GetFixedStepTime() const
{
    return m_Manager.GetFixedTime().currentTime;
}

double TimeManagerFrameClocks::GetFrameTime() const
{
    return m_Manager.GetDynamicTime().currentTime;
}

double TimeManagerFrameClocks::GetActiveTime() const
{
    return m_Manager.GetActiveTime().currentTime;
}

int32_t TimeManagerFrameClocks::GetFrameCount() const
{
    return m_Manager.GetFrameCount();
}

TimeManager::TimeManager(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_RealTimeSource(&SecondsSinceStartup)
{
    // Must come before ResetTime, which divides by the fixed step; a fresh TimeHolder has 0 there.
    m_FixedTime.deltaTime = kDefaultFixedStep;
    ResetTime(IsWorldPlaying());
    ServiceSlot<FrameClocks>::Install(&m_FrameClocks);
}

TimeManager::~TimeManager()
{
    // Clears the slot only while it still points at this manager's clocks, so destroying an older
    // manager does not unhook a newer one that has installed its own.
    if (ServiceSlot<FrameClocks>::Get() == &m_FrameClocks)
        ServiceSlot<FrameClocks>::Install(nullptr);
}

// Restores the three stored settings and leaves the clocks running. The fixed clock's inverse
// delta is not refreshed here; AwakeFromLoad and ResetTime derive it.
void TimeManager::Reset()
{
    Super::Reset();
    m_FixedTime.deltaTime = kDefaultFixedStep;
    m_TimeScale = kDefaultTimeScale;
    m_MaximumDeltaTime = kDefaultMaximumDeltaTime;
}

void TimeManager::CheckConsistency()
{
    Super::CheckConsistency();
    float& step = m_FixedTime.deltaTime;
    // Written as a negated comparison so that NaN also ends up at the minimum.
    if (!(step >= kMinimumFixedStep))
        step = kMinimumFixedStep;
    else if (step > kMaximumFixedStep)
        step = kMaximumFixedStep;
    // Compared after the step is clamped, so the limit is measured against the final step: a step
    // of 0.5 raises a maximum of 1/3 to 0.5.
    if (m_MaximumDeltaTime < step)
        m_MaximumDeltaTime = step;
}

void TimeManager::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    float& step = m_FixedTime.deltaTime;
    if (!(step >= kMinimumFixedStep))
    {
        WarningString(Format("The stored fixed time step %g is below %g; %g is used instead.",
                             static_cast<double>(step), static_cast<double>(kMinimumFixedStep),
                             static_cast<double>(kMinimumFixedStep))
                          .c_str());
        step = kMinimumFixedStep;
    }
    if (!IsTimeScaleInRange(m_TimeScale))
    {
        WarningString(Format("The stored time scale %g is not between 0 and 100; %g is used instead.",
                             static_cast<double>(m_TimeScale), static_cast<double>(kDefaultTimeScale))
                          .c_str());
        m_TimeScale = kDefaultTimeScale;
    }
    // Has to follow the repair above, which guarantees a divisor of at least 0.0001. A step of
    // 0.02 gives 50.
    m_FixedTime.inverseDeltaTime = 1.0f / step;
    m_FixedTime.smoothDeltaTime = step;
}

template <typename TransferFunction> void TimeManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Of the fixed clock only the step is stored; its inverse and smoothed delta are derived again
    // in AwakeFromLoad.
    transfer.Transfer(m_FixedTime.deltaTime, "Fixed Timestep");
    transfer.Transfer(m_MaximumDeltaTime, "Maximum Allowed Timestep");
    transfer.Transfer(m_TimeScale, "m_TimeScale");
}

OXLEN_DEFINE_TRANSFER(TimeManager)

void TimeManager::ResetTime(bool worldPlaying)
{
    m_FixedTime.currentTime = 0.0;
    m_FixedTime.previousTime = 0.0;
    m_DynamicTime.currentTime = 0.0;
    m_DynamicTime.previousTime = 0.0;

    m_DynamicTime.deltaTime = worldPlaying ? kNominalDeltaTime : 0.0f;
    m_DynamicTime.inverseDeltaTime = worldPlaying ? 1.0f / kNominalDeltaTime : 0.0f;
    m_DynamicTime.smoothDeltaTime = 0.0f;
    // With weight 0 the next delta gets a share of 0.2 / 0.2 = 1, so the smoothed delta starts
    // from it and not from the 0 set above.
    m_DynamicTime.smoothingWeight = 0.0f;

    m_ActiveTime = m_DynamicTime;
    m_FixedTime.inverseDeltaTime = 1.0f / m_FixedTime.deltaTime;

    m_SkipNextUpdate = true;
    m_NominalNextDelta = true;
    m_FirstFixedStep = true;
    m_FrameCount = 0;
    m_EngineFrameCount = 0;

    m_ZeroTime = m_RealTimeSource();
    // Both anchors start from one reading. Update moves m_ZeroTime with each advance, while this
    // one stays put so that unscaled time keeps running through clamps and scaling.
    m_RealZeroTime = m_ZeroTime;
    m_RealtimeSinceStartup = 0.0;
    m_RealDeltaTime = 0.0;
    m_LevelLoadOffset = 0.0;
}

double TimeManager::ChooseNextFrameTime(double now) const
{
    const double current = m_DynamicTime.currentTime;
    // The scaled steps are 32-bit products added to the 64-bit time.
    if (m_NominalNextDelta)
        return current + m_TimeScale * kNominalDeltaTime;

    // Because Update anchors m_ZeroTime at now minus game time, this is the real time since the
    // last Update that advanced the clock.
    const double unconverted = (now - m_ZeroTime) - current;
    // With a maximum of 1/3 and scale 1, a frame that took 2 seconds advances game time by about
    // 0.333.
    if (unconverted > m_MaximumDeltaTime)
        return current + m_TimeScale * m_MaximumDeltaTime;
    if (unconverted < kMinimumDeltaTime)
        return current + m_TimeScale * static_cast<float>(kMinimumDeltaTime);
    // Returning the 64-bit difference directly avoids rounding the step to a float, so small
    // errors do not add up over many frames.
    if (std::fabs(m_TimeScale - 1.0f) <= kUnitScaleTolerance)
        return now - m_ZeroTime;
    return current + m_TimeScale * static_cast<float>(unconverted);
}

void TimeManager::Update()
{
    ++m_FrameCount;
    ++m_EngineFrameCount;

    const double now = m_RealTimeSource();
    // Uses the previous frame's m_RealtimeSinceStartup, so it must run before the next line
    // replaces it. This delta is neither scaled nor clamped.
    m_RealDeltaTime = (now - m_RealZeroTime) - m_RealtimeSinceStartup;
    m_RealtimeSinceStartup = now - m_RealZeroTime;

    // Frame counters and real time are already updated here. The nominal flag is left set, so the
    // following Update advances by the nominal delta and the time spent in between never reaches
    // game time.
    if (m_SkipNextUpdate)
    {
        m_SkipNextUpdate = false;
        return;
    }

    const double previous = m_DynamicTime.currentTime;
    const double next = ChooseNextFrameTime(now);
    m_DynamicTime.previousTime = previous;
    m_DynamicTime.currentTime = next;
    const float delta = static_cast<float>(next - previous);
    m_DynamicTime.deltaTime = delta;
    // A paused game (scale 0) has a delta of 0; the inverse is then 1 instead of a division by
    // zero.
    m_DynamicTime.inverseDeltaTime = delta > kMinimumInvertibleDelta ? 1.0f / delta : 1.0f;

    float& weight = m_DynamicTime.smoothingWeight;
    weight = weight * kSmoothingDecay + kSmoothingRate;
    const float newShare = kSmoothingRate / weight;
    // Deltas of 0.02 and then 0.04 from weight 0 give shares 1 and about 0.556, so the smoothed
    // delta goes from 0.02 to about 0.031.
    m_DynamicTime.smoothDeltaTime = (1.0f - newShare) * m_DynamicTime.smoothDeltaTime + newShare * delta;

    m_ActiveTime = m_DynamicTime;
    // Anchored again every frame: real time lost to a clamped frame is never caught up.
    m_ZeroTime = now - next;

    if (m_NominalNextDelta)
    {
        m_NominalNextDelta = false;
        // The next measured delta then takes a full share, which removes the nominal one from the
        // smoothed delta.
        weight = 0.0f;
    }
}

// The first call after a reset reports a step at the current time without advancing. From there,
// with game time 0.05 and a step of 0.02, calls return true at 0, 0.02 and 0.04, then false
// because 0.06 lies ahead of the frame clock.
bool TimeManager::StepFixedTime()
{
    const double next = m_FixedTime.currentTime + m_FixedTime.deltaTime;
    if (next > m_DynamicTime.currentTime)
    {
        if (!m_FirstFixedStep)
        {
            m_ActiveTime = m_DynamicTime;
            m_InFixedStep = false;
            return false;
        }
        m_FixedTime.previousTime = m_FixedTime.currentTime;
    }
    else
    {
        m_FixedTime.previousTime = m_FixedTime.currentTime;
        if (!m_FirstFixedStep)
            m_FixedTime.currentTime = next;
    }

    m_ActiveTime = m_FixedTime;
    m_InFixedStep = true;
    m_FirstFixedStep = false;
    return true;
}

void TimeManager::SetTimeScale(float scale)
{
    if (!IsTimeScaleInRange(scale))
    {
        ErrorString("Time.timeScale is out of range. Needs to be between 0 and 100.");
        return;
    }
    // Affects later frames only: each Update adds to the game time reached so far, so a new scale
    // causes no jump.
    m_TimeScale = scale;
}

void TimeManager::RestartLevelTime()
{
    // Game time itself runs on. At 12 seconds the offset becomes -12, so a later time of 12.5
    // reads as 0.5 since the load.
    m_LevelLoadOffset = -m_DynamicTime.currentTime;
    m_SkipNextUpdate = true;
    m_NominalNextDelta = true;
}

double TimeManager::GetRealtimeSinceStartup() const
{
    // Reads the source again, so within a frame it can be ahead of GetUnscaledTime, which keeps
    // the reading of the last Update.
    return m_RealTimeSource() - m_RealZeroTime;
}

TimeManager& GetTimeManager()
{
    // The cast is unchecked: the slot must already hold a TimeManager.
    return static_cast<TimeManager&>(GetManagerFromTable(kTimeManagerSlot));
}

void RegisterTimeManagerClass()
{
    RegisterClassOf<TimeManager>();
}
