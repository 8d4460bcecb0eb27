#pragma once
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/player/input/InputManager.h"
#include "Runtime/player/time/TimeManager.h"
#include "support/PlayerClassesFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>

// The engine's classes with an input manager and a time manager in their slots. Every frame advances game
// time by exactly 1/8 s (the real clock jumps by a second and the maximum delta time holds the step), so
// the axes move by exact binary fractions.
class InputManagerTest : public PlayerClassesTest
{
protected:
    static constexpr float kFrameTime = 0.125f;

    void SetUp() override
    {
        PlayerClassesTest::SetUp();
        time = Produce<TimeManager>();
        time->SetRealTimeSource(&Now);
        time->SetMaximumDeltaTime(kFrameTime);
        time->ResetTime(true);
        // Past the counting frame and the nominal frame after a reset.
        time->Update();
        time->Update();
        SetManagerInSlot(kTimeManagerSlot, time);
        input = Produce<InputManager>();
        SetManagerInSlot(kInputManagerSlot, input);
    }

    // The platform's key states, then the input step of one frame.
    void Frame(std::initializer_list<int32_t> pressed = {}, std::initializer_list<int32_t> released = {})
    {
        for (int32_t key : pressed)
            input->SetKeyState(key, true);
        for (int32_t key : released)
            input->SetKeyState(key, false);
        s_Now += 1.0;
        time->Update();
        ASSERT_EQ(time->GetActiveTime().deltaTime, kFrameTime);
        input->BeginFrame();
    }

    // Only the given axes.
    void UseAxes(std::initializer_list<InputAxis> axes)
    {
        input->GetAxes().clear();
        for (const InputAxis& axis : axes)
            input->GetAxes().push_back(axis);
    }

    static double Now() { return s_Now; }

    static inline double s_Now = 0.0;
    TimeManager* time = nullptr;
    InputManager* input = nullptr;
};
