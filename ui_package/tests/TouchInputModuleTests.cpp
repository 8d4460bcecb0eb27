/*
 * Simulated UIKit touches are pushed through the real touch intake, and the resulting pointer
 * events are compared as a trace. TouchDown and TouchUp only queue a change; TouchFrameTrace
 * publishes it and runs a frame, so each step of a test is a touch change followed by that call.
 * The module's m_PointerData is checked alongside, since it must hold one record per finger that
 * is down.
 */
#include "Platform/UIKit/UITouch.h"
#include "Platform/UIKit/UIView.h"
#include "Runtime/platform_ios/IPhoneScreenState.h"
#include "Runtime/platform_ios/input/TouchInput.h"
#include "support/InputModuleFixture.h"
#include "ui_package/event_system/TouchInputModule.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>

namespace
{
using ::testing::ElementsAre;
using UIPackage::TouchInputModule;

// The touch module current on a 320 x 480 screen; touches come through the touch intake of a view of that
// size (a touch at pixel (x, y) is at view point (x, 480 - y)) and are published at the start of each frame.
class TouchInputModuleTest : public InputModuleTest
{
protected:
    // The screen size and the main view are in place before the touch intake starts. The closing
    // frame lets the system make the new module current, which the first test relies on.
    void SetUp() override
    {
        InputModuleTest::SetUp();
        ResetIPhoneScreenState();
        SetCurrentScreenSize(320, 480);
        SetMainGameView(&view);
        InitTouches();
        module = AddModule<TouchInputModule>("TouchInputModule");
        Frame();
    }
    // Touches go first because they point at the view; the intake is shut down before the view is
    // withdrawn.
    void TearDown() override
    {
        live.clear();
        ShutdownTouches();
        SetMainGameView(nullptr);
        ResetIPhoneScreenState();
        InputModuleTest::TearDown();
    }

    // The y axis is turned over: a touch at y = 60 is handed over at 420. The touch joins the live
    // list before processing, since the intake receives both the changed touch and all live ones.
    std::shared_ptr<UITouch> TouchDown(float x, float y)
    {
        auto touch = std::make_shared<UITouch>(&view, CGPoint{x, 480.0 - y}, ++stamp);
        live.push_back(touch);
        ProcessTouches({touch}, live);
        return touch;
    }
    // The touch ends where it last was, so no movement is added. It stays in the live list while
    // its end is processed and is erased afterwards. It must come from TouchDown and be lifted
    // once, because the erase needs a valid position.
    void TouchUp(const std::shared_ptr<UITouch>& touch)
    {
        touch->Update(kTouchEnded, touch->LocationInView(nullptr), ++stamp);
        ProcessTouches({touch}, live);
        live.erase(std::find(live.begin(), live.end(), touch));
    }
    std::vector<std::string> TouchFrameTrace()
    {
        UpdateTouches();
        return FrameTrace();
    }

    TouchInputModule* module = nullptr;
    UIView view{CGRect{{0, 0}, {320, 480}}};
    std::vector<std::shared_ptr<UITouch>> live;
    // Raised before each use, so every touch change carries a later time than the one before.
    double stamp = 0.0;
};

TEST_F(TouchInputModuleTest, ATapEntersBeforeThePressAndExitsAfterTheClick)
{
    EXPECT_EQ(system->get_currentInputModule(), module);
    OxlenEngine::GameObject* panel = NewObject("Panel");
    Add<RecordingHandler>(panel, "RecordingHandler");
    OxlenEngine::GameObject* button = NewObject("Button", panel);
    Add<PressRecorder>(button, "PressRecorder");
    PointAt(button);
    std::shared_ptr<UITouch> finger = TouchDown(50.0f, 60.0f);
    // Panel has no part in the press but is the parent of the touched button, so it receives the
    // enter. On release its exit comes last, after the click.
    EXPECT_THAT(TouchFrameTrace(), ElementsAre("Panel:enter", "Button:down"));
    EXPECT_EQ(module->m_PointerData->GetCount(), 1);
    TouchUp(finger);
    EXPECT_THAT(TouchFrameTrace(), ElementsAre("Button:up", "Button:click", "Panel:exit"));
    EXPECT_EQ(module->m_PointerData->GetCount(), 0) << "the ended touch's record is gone";
}

TEST_F(TouchInputModuleTest, EachFingerKeepsARecordOfItsOwn)
{
    OxlenEngine::GameObject* button = NewObject("Button");
    Add<PressRecorder>(button, "PressRecorder");
    PointAt(button);
    std::shared_ptr<UITouch> first = TouchDown(10.0f, 10.0f);
    std::shared_ptr<UITouch> second = TouchDown(200.0f, 300.0f);
    EXPECT_THAT(TouchFrameTrace(), ElementsAre("Button:down", "Button:down"));
    ASSERT_EQ(module->m_PointerData->GetCount(), 2);
    // Separate pointer ids keep the two presses apart even though both land on the same button.
    // The y of 300 shows that the flip made in TouchDown is undone on the way in.
    EXPECT_NE((*module->m_PointerData)[0]->pointerId, (*module->m_PointerData)[1]->pointerId);
    EXPECT_FLOAT_EQ((*module->m_PointerData)[1]->position.y, 300.0f);
    TouchUp(first);
    EXPECT_THAT(TouchFrameTrace(), ElementsAre("Button:up", "Button:click"));
    EXPECT_EQ(module->m_PointerData->GetCount(), 1);
    TouchUp(second);
    // One more frame consumes the second finger's release; its trace is not compared.
    TouchFrameTrace();
}
} // namespace
