#include "Platform/UIKit/TouchDispatcher.h"
#include "Platform/UIKit/UIScreen.h"
#include "Runtime/imgui/GUIManager.h"
#include "Runtime/imgui/GUIWindows.h"
#include "support/GameScenesFixture.h"
#include "support/PresentedFrame.h"
#include "support/SceneScriptBehaviour.h"
#include "support/SceneScripts.h"
#include "tools/datafolder/GameScenes.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
namespace api = OxlenEngine;
using Pair = scene_scripts::GUIWindowPair;

// The player with the demonstration scene loaded and a test behaviour registering two overlapping GUI
// windows, each with a button: fingers reach them through the shell's touch intake and the frames are read
// back from the presented frames.
class WindowSceneTest : public FullScreenFrames<GameScenesTest>
{
protected:
    void SetUp() override
    {
        GameScenesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(LoadSceneNamed(kShowcaseSceneName)) << console->All();
        Pair::backClicks = Pair::frontClicks = 0;
        AddSceneScriptBehaviour("GUIWindowPair", "Windows");
        scale = static_cast<float>(UIScreen::MainScreen()->Scale());
        RunFrame();
        RunFrame();
    }

    // A finger down and up at the GUI point, a frame each.
    void Tap(float x, float y) { TapAt(fingers, CGPoint{x / scale, y / scale}); }

    static std::vector<int32_t> FrontToBack()
    {
        std::vector<int32_t> ids;
        if (const GUIWindowList* list = GetGUIManager()->GetKeyboardState().windows)
            for (const GUIWindow* window : list->windows)
                ids.push_back(window->id);
        return ids;
    }

    float scale = 1.0f;
    TouchDispatcher fingers;
};

// A point of each window's frame alone and of their overlap, outside the buttons.
constexpr float kBackOnlyX = 60.0f, kBackOnlyY = 60.0f;
constexpr float kOverlapX = 145.0f, kOverlapY = 105.0f;
// Inside both buttons.
constexpr float kButtonsX = 190.0f, kButtonsY = 140.0f;
} // namespace

TEST_F(WindowSceneTest, TheWindowsAreDrawnBackToFrontAndATapInTheOverlapPressesOnlyTheFrontButton)
{
    ASSERT_EQ(FrontToBack(), (std::vector<int32_t>{2, 1})) << console->All();
    {
        const PresentedFrame frame(&RunFrame);
        ASSERT_TRUE(frame.decoded) << console->All();
        const Rgb back = frame.At(int32_t(kBackOnlyX), int32_t(kBackOnlyY));
        const Rgb overlap = frame.At(int32_t(kOverlapX), int32_t(kOverlapY));
        EXPECT_GT(back.r, back.b) << "the back window's red frame";
        EXPECT_GT(overlap.b, overlap.r) << "the front window's blue frame over the back one";
    }

    Tap(kButtonsX, kButtonsY);
    EXPECT_EQ(Pair::frontClicks, 1);
    EXPECT_EQ(Pair::backClicks, 0);
    EXPECT_EQ(FrontToBack(), (std::vector<int32_t>{2, 1}));

    // A press on the back window brings it to the front, drawn so from the next repaint on.
    Tap(kBackOnlyX, kBackOnlyY);
    EXPECT_EQ(FrontToBack(), (std::vector<int32_t>{1, 2}));
    const PresentedFrame frame(&RunFrame);
    const Rgb overlap = frame.At(int32_t(kOverlapX), int32_t(kOverlapY));
    EXPECT_GT(overlap.r, overlap.b) << "the back window's frame now in front";
}
