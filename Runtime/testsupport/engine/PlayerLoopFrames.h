#pragma once
#include "Runtime/objects/delayedcalls/DelayedCallManager.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/player/input/InputManager.h"
#include "Runtime/player/loop/ModuleHooks.h"
#include "Runtime/player/loop/PlayerLoop.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/testsupport/Produce.h"

#include <array>
#include <cstdint>
#include <functional>
#include <utility>

// The classes of the managers the player loop reads beside the object model's delayed calls: the time
// manager and the input manager. A test that runs frames registers them with its own classes.
inline void RegisterPlayerLoopClasses()
{
    RegisterTimeManagerClass();
    RegisterInputManagerClass();
}

// Frames run by the player loop as the player entry runs them, on a real-time clock that each frame advances
// by kFrameTime (or the frame time given). Made in an engine started with the player (ScriptEngineStartTest)
// whose classes include RegisterPlayerLoopClasses: puts a time manager with a fixed step of kFrameTime, an
// input manager and a delayed call manager in their managers-table slots, as the player's manager load makes
// a missing one, then runs the two frames that follow a time reset (the first only counts, the second
// advances by the nominal delta), so that every later frame advances game time by the frame time and runs
// exactly one fixed step. The managers stay until the engine stops; the hook slots a test filled are emptied
// with the frames.
class PlayerLoopFrames
{
    // The hook that runs the action of its slot, one per slot.
    template <int32_t Slot> static void CallAction() { s_Actions[Slot](); }
    template <int32_t... Slots>
    static constexpr std::array<ModuleHook, sizeof...(Slots)>
    MakeCallers(std::integer_sequence<int32_t, Slots...>)
    {
        return {&CallAction<Slots>...};
    }

public:
    static constexpr double kFrameTime = 0.125;

    explicit PlayerLoopFrames(double frameTime = kFrameTime) : m_FrameTime(frameTime)
    {
        TimeManager* time = Produce<TimeManager>();
        time->SetRealTimeSource(&Now);
        time->SetFixedDeltaTime(static_cast<float>(frameTime));
        time->ResetTime(true);
        SetManagerInSlot(kTimeManagerSlot, time);
        SetManagerInSlot(kInputManagerSlot, Produce<InputManager>());
        SetManagerInSlot(kDelayedCallManagerSlot, Produce<DelayedCallManager>());
        Run();
        Run();
    }

    ~PlayerLoopFrames()
    {
        for (int32_t slot = 0; slot < ModuleHookTable::kSlotCount; ++slot)
            if (s_Actions[slot])
                OnHook(static_cast<ModuleHookSlot>(slot), nullptr);
    }

    PlayerLoopFrames(const PlayerLoopFrames&) = delete;
    PlayerLoopFrames& operator=(const PlayerLoopFrames&) = delete;

    // One frame.
    void Run()
    {
        s_Now += m_FrameTime;
        PlayerLoop(false, true, nullptr);
    }

    // Runs the action where the loop calls the hook slot, in every frame, as a module registered there would
    // run; an empty action empties the slot.
    void OnHook(ModuleHookSlot slot, std::function<void()> action)
    {
        static constexpr std::array<ModuleHook, ModuleHookTable::kSlotCount> kCallers =
            MakeCallers(std::make_integer_sequence<int32_t, ModuleHookTable::kSlotCount>());
        s_Actions[slot] = std::move(action);
        GetModuleHooks().Set(slot, s_Actions[slot] ? kCallers[slot] : nullptr);
    }

private:
    static double Now() { return s_Now; }

    static inline std::array<std::function<void()>, ModuleHookTable::kSlotCount> s_Actions;
    static inline double s_Now = 0.0;
    double m_FrameTime;
};
