#include "Platform/UIKit/UIView.h"
#include "Runtime/platform_ios/IPhoneScreenState.h"
#include "Runtime/platform_ios/input/TouchInput.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/platform_ios/EngineDoubles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace
{
// A 320 x 480 point view over a 640 x 960 pixel screen.
class TouchInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetIPhoneScreenState();
        SetCurrentScreenSize(640, 960);
        SetMainGameView(&view);
        InitTouches();
        // The mouse emulation keeps its buttons across resets (its keys must be released): a frame without
        // touches releases what an earlier test left down.
        EngineCallLog settle;
        RecordingPlayerInput input(settle);
        ScopedService<PlayerInputService> slot(&input);
        UpdateTouches();
    }
    void TearDown() override
    {
        ShutdownTouches();
        SetMainGameView(nullptr);
        ResetIPhoneScreenState();
    }

    std::shared_ptr<UITouch> Begin(CGPoint at, double time, UIView* in = nullptr)
    {
        auto touch = std::make_shared<UITouch>(in != nullptr ? in : &view, at, time);
        live.push_back(touch);
        ProcessTouches({touch}, live);
        return touch;
    }
    void Change(const std::shared_ptr<UITouch>& touch, int32_t phase, CGPoint at, double time)
    {
        touch->Update(phase, at, time);
        ProcessTouches({touch}, live);
        if (phase == kTouchEnded || phase == kTouchCancelled)
            std::erase(live, touch);
    }
    Touch Published(uint32_t index)
    {
        Touch touch;
        EXPECT_TRUE(GetTouch(index, touch));
        return touch;
    }

    UIView view{{{0.0, 0.0}, {320.0, 480.0}}};
    UITouchSet live;
    EngineCallLog log;
};
} // namespace

TEST_F(TouchInputTest, ATapWithinOneFrameIsPublishedAsBeganThenEndedThenFreed)
{
    const auto touch = Begin({10.0, 20.0}, 1.0);
    Change(touch, kTouchEnded, {10.0, 20.0}, 1.01);

    UpdateTouches();
    ASSERT_EQ(GetTouchCount(), 1u);
    EXPECT_EQ(Published(0).phase, kTouchBegan);
    EXPECT_FLOAT_EQ(Published(0).pos.x, 20.0f);
    EXPECT_FLOAT_EQ(Published(0).pos.y, 960.0f - 40.0f);
    EXPECT_FLOAT_EQ(Published(0).rawPos.y, 20.0f);

    UpdateTouches();
    ASSERT_EQ(GetTouchCount(), 1u);
    EXPECT_EQ(Published(0).phase, kTouchEnded);
    EXPECT_EQ(GetActiveTouchCount(), 0u);

    UpdateTouches();
    EXPECT_EQ(GetTouchCount(), 0u);
    Touch none;
    EXPECT_FALSE(GetTouch(0, none));
}

TEST_F(TouchInputTest, EventsWithinAFrameCombineAndAStillTouchIsStationary)
{
    const auto first = Begin({0.0, 0.0}, 1.0);
    // A began followed by a move in the same frame stays began.
    Change(first, kTouchMoved, {5.0, 0.0}, 1.1);
    UpdateTouches();
    EXPECT_EQ(Published(0).phase, kTouchBegan);

    // Two moves in one frame add their deltas and their times.
    Change(first, kTouchMoved, {10.0, 0.0}, 1.2);
    Change(first, kTouchMoved, {20.0, 10.0}, 1.3);
    UpdateTouches();
    EXPECT_EQ(Published(0).phase, kTouchMoved);
    EXPECT_FLOAT_EQ(Published(0).deltaPos.x, 30.0f);
    EXPECT_FLOAT_EQ(Published(0).deltaPos.y, -20.0f);
    EXPECT_NEAR(Published(0).deltaTime, 0.2f, 1e-5f);

    // No event in a frame: stationary with no movement.
    UpdateTouches();
    EXPECT_EQ(Published(0).phase, kTouchStationary);
    EXPECT_FLOAT_EQ(Published(0).deltaPos.x, 0.0f);
    EXPECT_EQ(GetActiveTouchCount(), 1u);
    // A move after the stationary frame.
    Change(first, kTouchMoved, {20.0, 12.0}, 1.4);
    UpdateTouches();
    EXPECT_EQ(Published(0).phase, kTouchMoved);
    Touch none;
    EXPECT_FALSE(GetTouch(GetTouchCount(), none));
}

TEST_F(TouchInputTest, RegisteredViewsAreIgnoredOrTakenInTheMainView)
{
    UIView window({{0.0, 0.0}, {320.0, 480.0}});
    UIView toolbar({{0.0, 400.0}, {320.0, 80.0}});
    UIView banner({{0.0, 0.0}, {160.0, 50.0}});
    window.AddSubview(&view);
    window.AddSubview(&toolbar);
    window.AddSubview(&banner);
    RegisterTouchView(&toolbar, 0);
    RegisterTouchView(&banner, 1);

    Begin({10.0, 410.0}, 1.0, &toolbar);
    Begin({80.0, 25.0}, 1.0, &banner);
    UpdateTouches();
    ASSERT_EQ(GetTouchCount(), 1u);
    // Half way across a 160-point banner would be x 320; in the main view it is 80 points: 160 pixels.
    EXPECT_FLOAT_EQ(Published(0).pos.x, 160.0f);
    EXPECT_FLOAT_EQ(Published(0).pos.y, 960.0f - 50.0f);
    // A view on an ignored view (the keyboard's field on its toolbar) is ignored with it.
    UIView field({{0.0, 0.0}, {120.0, 30.0}});
    toolbar.AddSubview(&field);
    Begin({5.0, 5.0}, 1.05, &field);
    UpdateTouches();
    EXPECT_EQ(GetTouchCount(), 1u);
    field.RemoveFromSuperview();

    // Another mode only removes the registration.
    RegisterTouchView(&toolbar, 7);
    Begin({10.0, 410.0}, 1.1, &toolbar);
    UpdateTouches();
    EXPECT_EQ(GetTouchCount(), 2u);
    UnregisterTouchView(&banner);
}

TEST_F(TouchInputTest, ExtraAndStaleTouchesAreReportedWithTheirLines)
{
    ConsoleCapture console;
    for (int32_t index = 0; index < kMaxTouches; ++index)
        Begin({1.0, 1.0}, 1.0);
    EXPECT_FALSE(console.Contains("Out of free touches!"));
    Begin({1.0, 1.0}, 1.0);
    EXPECT_TRUE(console.Contains("Out of free touches!"));
    EXPECT_TRUE(console.Contains("Line: 150"));
    UpdateTouches();
    EXPECT_EQ(GetTouchCount(), 128u);

    // A touch the platform stops reporting is cancelled.
    console.Clear();
    const auto lost = live.front();
    live.erase(live.begin());
    ProcessTouches({}, live);
    EXPECT_TRUE(console.Contains("Stale touch detected!"));
    EXPECT_TRUE(console.Contains("Line: 356"));
    UpdateTouches();
    EXPECT_EQ(Published(0).phase, kTouchCancelled);
    UpdateTouches();
    EXPECT_EQ(GetTouchCount(), 127u);
}

TEST_F(TouchInputTest, FingersBecomeMouseButtonsAndMouseEvents)
{
    RecordingPlayerInput input(log);
    ScopedService<PlayerInputService> slot(&input);

    const auto first = Begin({10.0, 10.0}, 1.0);
    const auto second = Begin({30.0, 10.0}, 1.0);
    second->SetTapCount(2);
    Change(second, kTouchMoved, {30.0, 10.0}, 1.0);
    UpdateTouches();
    EXPECT_THAT(log.Matching("SetKeyState"), ElementsAre("SetKeyState 323 1", "SetKeyState 324 1"));
    // The average of the two, y from the bottom in the input manager, from the top in the events.
    EXPECT_FLOAT_EQ(input.mousePosition.x, 40.0f);
    EXPECT_FLOAT_EQ(input.mousePosition.y, 940.0f);
    EXPECT_THAT(log.Matching("QueueGUIEvent"),
                ElementsAre("QueueGUIEvent 2 0", "QueueGUIEvent 0 0", "QueueGUIEvent 0 1"));
    EXPECT_FLOAT_EQ(input.events[1].mousePositionY, 20.0f);
    EXPECT_EQ(input.events[1].clickCount, 2);
    EXPECT_FLOAT_EQ(input.events[1].pressure, 1.0f);

    // Moving with both held drags the first button only.
    log.calls.clear();
    input.events.clear();
    Change(first, kTouchMoved, {12.0, 10.0}, 1.1);
    Change(second, kTouchMoved, {32.0, 10.0}, 1.1);
    UpdateTouches();
    EXPECT_THAT(log.Matching("QueueGUIEvent"), ElementsAre("QueueGUIEvent 3 0"));

    // Lifting both: each button goes up twice, the second time away from everything.
    log.calls.clear();
    input.events.clear();
    Change(first, kTouchEnded, {12.0, 10.0}, 1.2);
    Change(second, kTouchEnded, {32.0, 10.0}, 1.2);
    UpdateTouches();
    EXPECT_THAT(log.Matching("SetKeyState"), ElementsAre("SetKeyState 323 0", "SetKeyState 324 0"));
    EXPECT_THAT(log.Matching("QueueGUIEvent"), ElementsAre("QueueGUIEvent 1 0", "QueueGUIEvent 1 0",
                                                           "QueueGUIEvent 1 1", "QueueGUIEvent 1 1"));
    EXPECT_FLOAT_EQ(input.events[1].mousePositionX, 3.4028235e38f);
    EXPECT_FLOAT_EQ(input.events[3].mousePositionY, 3.4028235e38f);
    EXPECT_EQ(input.events[0].clickCount, 1);

    // With simulation off no key state is set.
    log.calls.clear();
    input.simulateMouse = false;
    Begin({10.0, 10.0}, 2.0);
    UpdateTouches();
    EXPECT_THAT(log.Matching("SetKeyState"), IsEmpty());
}

TEST_F(TouchInputTest, TheFirstAccelerationSampleAfterARestartHasNoTimeStep)
{
    AddAccelerationEvent(0.0f, 0.0f, -1.0f, 5.0);
    ShutdownTouches();
    InitTouches();
    AddAccelerationEvent(0.0f, 0.0f, -1.0f, 10.0);
    const std::vector<AccelerationEvent> events = GetAccelerationEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FLOAT_EQ(events[0].deltaTime, 0.0f);
}

TEST_F(TouchInputTest, AccelerationKeepsTheFirst120SamplesOfAFrame)
{
    std::thread sensor(
        []
        {
            for (int sample = 0; sample < 121; ++sample)
                AddAccelerationEvent(0.1f * static_cast<float>(sample), 0.0f, -1.0f, 10.0 + 0.01 * sample);
        });
    sensor.join();
    std::vector<AccelerationEvent> events = GetAccelerationEvents();
    ASSERT_EQ(events.size(), 120u);
    EXPECT_FLOAT_EQ(events[0].deltaTime, 0.0f);
    EXPECT_NEAR(events[1].deltaTime, 0.01f, 1e-5f);
    EXPECT_FLOAT_EQ(events[119].x, 11.9f);

    // A new frame starts a new list.
    UpdateTouches();
    AddAccelerationEvent(1.0f, 2.0f, 3.0f, 11.3);
    events = GetAccelerationEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FLOAT_EQ(events[0].y, 2.0f);
    ClearAccelerationEvents();
    EXPECT_THAT(GetAccelerationEvents(), IsEmpty());
}
