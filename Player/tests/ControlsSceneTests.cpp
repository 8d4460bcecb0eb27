#include "Platform/UIKit/TouchDispatcher.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/script_runtime/Registration.h"
#include "Runtime/platform_ios/IPhoneScreenState.h"
#include "Runtime/testsupport/sprite_ui/ClickCounter.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"
#include "script_api/delegates/Delegate.h"
#include "script_api/events/EventAction.h"
#include "support/GameScenesFixture.h"
#include "support/KitSceneLookups.h"
#include "support/PresentedFrame.h"
#include "tools/datafolder/GameScenes.h"
#include "tools/datafolder/ShowcaseControlsScene.h"
#include "ui_package/controls/Button.h"
#include "ui_package/controls/Toggle.h"
#include "ui_package/event_system/EventSystem.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
namespace api = OxlenEngine;
using State = UIPackage::Selectable::SelectionState;

// The player on the game's scenes with the demonstration scene loaded by its name: its UI controls, placed by
// their panel's layout group, take fingers through the shell's touch intake, the touch input module and the
// graphic raycaster of their canvas, and their tints are read back from the presented frames.
class ShowcaseControlsTest : public GameScenesTest
{
protected:
    void SetUp() override
    {
        GameScenesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        api::Application::LoadLevel(Morrowcart::NewString(kShowcaseSceneName));
        for (int frame = 0;
             frame < 8 && Morrowcart::Utf8(api::Application::get_loadedLevelName()) != kShowcaseSceneName;
             ++frame)
            RunFrame();
        ASSERT_EQ(Morrowcart::Utf8(api::Application::get_loadedLevelName()), kShowcaseSceneName);
        RunFrame();
    }

    // The window point over the canvas point (x, y), whose origin is the screen's centre, y up.
    static CGPoint Over(float x, float y)
    {
        const ScreenResolution resolution = IPhoneGetCurrentResolution();
        const CGSize screen = UIScreen::MainScreen()->Bounds().size;
        const double pointsPerPixel = screen.width / static_cast<double>(resolution.width);
        const double pixelX = resolution.width / 2.0 + x;
        const double pixelY = resolution.height / 2.0 + y;
        return CGPoint{pixelX * pointsPerPixel, screen.height - pixelY * pointsPerPixel};
    }
    static CGPoint Over(const ShowcaseControlRect& rect) { return Over(rect.x, rect.y); }

    // The frame's colour at the canvas point.
    static Rgb AtCanvas(const PresentedFrame& frame, float x, float y)
    {
        return frame.At(frame.width / 2 + static_cast<int32_t>(x),
                        frame.height / 2 - static_cast<int32_t>(y));
    }

    // The colour times the tint, as the frame holds it.
    static Rgb Tinted(const ColorRGBA& colour, float tint)
    {
        return {static_cast<int32_t>(colour.r * tint * 255.0f + 0.5f),
                static_cast<int32_t>(colour.g * tint * 255.0f + 0.5f),
                static_cast<int32_t>(colour.b * tint * 255.0f + 0.5f)};
    }

    TouchDispatcher fingers;
};

TEST_F(ShowcaseControlsTest, AFingerOnTheButtonTintsItPressedAndItsReleaseClicksOnceAndLeavesItSelected)
{
    auto* button = SceneBehaviour<UIPackage::Button>("Showcase Button");
    ASSERT_NE(button, nullptr);
    auto* counter = button->get_gameObject()->AddComponent<ClickCounter>();
    ASSERT_NE(counter, nullptr);
    button->get_onClick()->AddListener(static_cast<api::EventAction<>*>(api::Delegate::Create(
        script_runtime::ClassOf<api::EventAction<>>(), counter,
        ScriptingClassFindMethod(script_runtime::ClassOf<ClickCounter>(), "OnClick", 0))));
    const PresentedFrame normal(&RunFrame);
    ASSERT_TRUE(normal.decoded) << console->All();
    EXPECT_TRUE(Near(AtCanvas(normal, kShowcaseButtonSampleX, kShowcaseButtonRect.y),
                     Tinted(kShowcaseButtonColour, 1.0f)));

    // The label's dark glyphs cover part of the button's centre (their edges blend with the button).
    int32_t labelPixels = 0;
    for (float x = -30.0f; x <= 30.0f; x += 1.0f)
        for (float y = -10.0f; y <= 10.0f; y += 1.0f)
            labelPixels +=
                AtCanvas(normal, kShowcaseButtonRect.x + x, kShowcaseButtonRect.y + y).b < 160 ? 1 : 0;
    EXPECT_GT(labelPixels, 40);

    // Held: pressed within the fade (a tenth of a second, shorter than the frame).
    fingers.ContactBegan(1, Over(kShowcaseButtonRect), Now());
    const PresentedFrame pressed(&RunFrame);
    EXPECT_EQ(button->get_currentSelectionState(), State::Pressed);
    EXPECT_TRUE(Near(AtCanvas(pressed, kShowcaseButtonSampleX, kShowcaseButtonRect.y),
                     Tinted(kShowcaseButtonColour, 200.0f / 255.0f)));
    EXPECT_EQ(counter->clicks, 0);

    // Released: one click, and the button keeps the selection and its highlighted tint.
    fingers.ContactEnded(1, Over(kShowcaseButtonRect), Now());
    const PresentedFrame released(&RunFrame);
    RunFrame();
    const PresentedFrame later(&RunFrame);
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(UIPackage::EventSystem::get_current()->get_currentSelectedGameObject(),
              button->get_gameObject());
    EXPECT_EQ(button->get_currentSelectionState(), State::Highlighted);
    for (const PresentedFrame* frame : {&released, &later})
        EXPECT_TRUE(Near(AtCanvas(*frame, kShowcaseButtonSampleX, kShowcaseButtonRect.y),
                         Tinted(kShowcaseButtonColour, 245.0f / 255.0f)));
}

TEST_F(ShowcaseControlsTest, ATapOnTheSecondToggleSwitchesTheFirstOff)
{
    auto* first = SceneBehaviour<UIPackage::Toggle>("Showcase Toggle A");
    auto* second = SceneBehaviour<UIPackage::Toggle>("Showcase Toggle B");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(first->get_isOn());
    ASSERT_FALSE(second->get_isOn());
    const float checkX = kShowcaseToggleARect.x + kShowcaseCheckOffset;
    const PresentedFrame before(&RunFrame);
    ASSERT_TRUE(before.decoded) << console->All();
    EXPECT_TRUE(Near(AtCanvas(before, checkX, kShowcaseToggleARect.y), Tinted(kShowcaseCheckColour, 1.0f)));
    EXPECT_TRUE(Near(AtCanvas(before, checkX, kShowcaseToggleBRect.y), Tinted(kShowcaseToggleColour, 1.0f)));

    fingers.ContactBegan(2, Over(kShowcaseToggleBRect), Now());
    RunFrame();
    fingers.ContactEnded(2, Over(kShowcaseToggleBRect), Now());
    RunFrame();
    const PresentedFrame after(&RunFrame);
    EXPECT_FALSE(first->get_isOn());
    EXPECT_TRUE(second->get_isOn());
    EXPECT_TRUE(Near(AtCanvas(after, checkX, kShowcaseToggleARect.y), Tinted(kShowcaseToggleColour, 1.0f)));
    EXPECT_TRUE(Near(AtCanvas(after, checkX, kShowcaseToggleBRect.y), Tinted(kShowcaseCheckColour, 1.0f)));
}
} // namespace
