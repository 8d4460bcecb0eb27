#pragma once
#include "Runtime/objects/classes/DeclareClass.h"
#include "Runtime/objects/delayedcalls/FrameClocks.h"
#include "Runtime/objects/managers/GameManager.h"
#include "Runtime/player/time/TimeHolder.h"

#include <cstdint>

class TimeManager;

// The time manager as the delayed calls read it.
class TimeManagerFrameClocks : public FrameClocks
{
public:
    explicit TimeManagerFrameClocks(const TimeManager& manager) : m_Manager(manager) {}

    double GetFixedStepTime() const override;
    double GetFrameTime() const override;
    double GetActiveTime() const override;
    int32_t GetFrameCount() const override;

private:
    const TimeManager& m_Manager;
};

// The engine's clocks (the global manager of managers-table slot 7): the scaled game time that advances once
// per frame, the fixed-step time that the player loop steps in equal increments behind it, the unscaled real
// time, the time scale and the frame counters.
//
// Game time follows real time, scaled, but one frame never advances it by more than the maximum delta time
// × the scale: the real time a clamped frame loses is given away, not caught up later. The fixed clock
// steps by the fixed step while it stays at or behind the frame clock.
//
// Stored form: the base, then "Fixed Timestep", "Maximum Allowed Timestep" and "m_TimeScale" (floats).
// A time manager is the delayed call manager's source of clocks from its construction to its destruction.
class TimeManager : public GlobalGameManager
{
    OXLEN_CLASS(TimeManager, GlobalGameManager)

public:
    // Seconds since start-up from the monotonic clock.
    using RealTimeSource = double (*)();

    static constexpr float kDefaultFixedStep = 0.02f;
    static constexpr float kDefaultTimeScale = 1.0f;
    static constexpr float kDefaultMaximumDeltaTime = 1.0f / 3.0f;
    static constexpr float kMinimumFixedStep = 0.0001f;
    static constexpr float kMaximumFixedStep = 10.0f;
    static constexpr float kMaximumTimeScale = 100.0f;

    TimeManager(MemoryLabel label, ObjectCreationMode mode);
    ~TimeManager() override;

    // Fixed step 0.02, time scale 1, maximum delta time 1/3.
    void Reset() override;
    // Clamps the fixed step to [0.0001, 10], then raises the maximum delta time to it when smaller.
    void CheckConsistency() override;
    // Sets the fixed clock's inverse and smoothed delta from the fixed step. A stored fixed step below
    // 0.0001 (or not a number) would make the fixed-step loop run for ever, and a stored time scale outside
    // [0, 100] would too or make game time NaN: such a step becomes 0.0001 and such a scale 1, each
    // reported as a warning with the stored value.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    OXLEN_DECLARE_TRANSFER

    // Puts every clock at 0 and anchors real time at now. The next Update only counts the frame, the one
    // after advances by 0.02 × the scale, and the next StepFixedTime steps without advancing.
    void ResetTime(bool worldPlaying);
    // Once per frame: counts the frame, takes the real time and advances game time.
    void Update() override;
    // The fixed-step loop's condition: true while a fixed step is due, with the active clock on the fixed
    // clock; false once the fixed clock caught up, with the active clock back on the frame clock.
    bool StepFixedTime();
    // Refuses a scale above 100, below 0 or not a number with an error and keeps the old one.
    void SetTimeScale(float scale);
    // The next Update advances game time by 0.02 × the scale instead of the real time that passed.
    void SetNominalNextDelta() { m_NominalNextDelta = true; }
    // Time since level load starts again; the next Update only counts the frame.
    void RestartLevelTime();

    // Seconds since the last reset of the real clock, taken now.
    double GetRealtimeSinceStartup() const;

    // The values the scripts read.
    double GetCurTime() const { return m_ActiveTime.currentTime; }
    double GetTimeSinceLevelLoad() const { return m_ActiveTime.currentTime + m_LevelLoadOffset; }
    float GetDeltaTime() const { return m_ActiveTime.deltaTime; }
    float GetSmoothDeltaTime() const { return m_ActiveTime.smoothDeltaTime; }
    float GetFixedDeltaTime() const { return m_FixedTime.deltaTime; }
    double GetUnscaledTime() const { return m_RealtimeSinceStartup; }
    double GetUnscaledDeltaTime() const { return m_RealDeltaTime; }
    float GetTimeScale() const { return m_TimeScale; }
    int32_t GetFrameCount() const { return m_FrameCount; }
    int32_t GetEngineFrameCount() const { return m_EngineFrameCount; }

    float GetMaximumDeltaTime() const { return m_MaximumDeltaTime; }
    void SetMaximumDeltaTime(float maximum) { m_MaximumDeltaTime = maximum; }
    void SetFixedDeltaTime(float step) { m_FixedTime.deltaTime = step; }
    bool IsInFixedStep() const { return m_InFixedStep; }

    const TimeHolder& GetFixedTime() const { return m_FixedTime; }
    const TimeHolder& GetDynamicTime() const { return m_DynamicTime; }
    const TimeHolder& GetActiveTime() const { return m_ActiveTime; }

    // Where real time comes from (SecondsSinceStartup unless replaced); tests drive exact times with it.
    void SetRealTimeSource(RealTimeSource source) { m_RealTimeSource = source; }

private:
    // The real time not yet turned into game time, turned into the next frame's game time.
    double ChooseNextFrameTime(double now) const;

    TimeHolder m_FixedTime;
    TimeHolder m_DynamicTime;
    TimeHolder m_ActiveTime;
    bool m_SkipNextUpdate = true;
    bool m_NominalNextDelta = true;
    bool m_FirstFixedStep = true;
    int32_t m_FrameCount = 0;
    int32_t m_EngineFrameCount = 0;
    // The real time at which game time would have been 0.
    double m_ZeroTime = 0.0;
    double m_RealZeroTime = 0.0;
    // Minus the frame time at the end of the last scene load.
    double m_LevelLoadOffset = 0.0;
    double m_RealtimeSinceStartup = 0.0;
    double m_RealDeltaTime = 0.0;
    bool m_InFixedStep = false;
    float m_TimeScale = kDefaultTimeScale;
    float m_MaximumDeltaTime = kDefaultMaximumDeltaTime;

    RealTimeSource m_RealTimeSource;
    TimeManagerFrameClocks m_FrameClocks{*this};
};

// The manager of managers-table slot 7.
TimeManager& GetTimeManager();

void RegisterTimeManagerClass();
