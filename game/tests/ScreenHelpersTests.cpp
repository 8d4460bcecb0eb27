#include "Runtime/imgui/GUIState.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/engine/TestScreenManager.h"
#include "Runtime/testsupport/sprite_ui/EngineCameras.h"
#include "game/flow/SceneController.h"
#include "game/screens/ScreenHelperTexts.h"
#include "game/screens/ScreenHelpers.h"
#include "game/state/ScriptValues.h"
#include "script_api/gui/GUI.h"
#include "script_api/math/Matrix4x4.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/SpriteUIImage.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/panels/UIPanel.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/GameSceneFixture.h"
#include "support/TestFont.h"

#include <optional>

namespace
{
namespace api = OxlenEngine;

void RegisterNoHelperScripts(script_runtime::ImageBuilder&) {}

// The helpers on a test screen whose size each test sets.
class ScreenHelpersTest : public GameSceneTest
{
protected:
    ScreenHelpersTest() : GameSceneTest(&RegisterNoHelperScripts) {}

    void SetUp() override
    {
        GameSceneTest::SetUp();
        screen.emplace();
    }
    void TearDown() override
    {
        screen.reset();
        GameSceneTest::TearDown();
    }

    SpriteUI::UIPanel* Panel(const char* name)
    {
        return AddBehaviour<SpriteUI::UIPanel>(NewGameObject(name, false), "", "UIPanel",
                                               SpriteUI::kSpriteUIImageName);
    }

    std::optional<ScopedTestScreen> screen;
};

TEST_F(ScreenHelpersTest, TheDesignSizeKeepsTheHeightAt768AndTheWidthAtItsAspect)
{
    screen->Get().width = 2048;
    screen->Get().height = 1536;
    GameObject* labelObject = NewGameObject("Info", false);
    AddBehaviour<SpriteUI::SpriteText>(labelObject, "", "SpriteText", SpriteUI::kSpriteUIImageName);
    auto* info = GameBehaviour<Morrowcart::ScreenInfoLabel>(labelObject, "ScreenInfoLabel");
    info->Start();
    EXPECT_FLOAT_EQ(info->designWidth, 2560.0f);
    EXPECT_FLOAT_EQ(info->designHeight, 768.0f);
    EXPECT_NE(info->label, nullptr);
}

TEST_F(ScreenHelpersTest, TheLabelListsDesignScreenDisplayAndTheWorldExtentTheMainCameraSees)
{
    // The camera's own screen, a quarter world unit a pixel: the world extent is half the pixel size.
    screen.reset();
    EngineCameras cameras;
    cameras.Start();
    cameras.SetScreenSize(2048, 1536);
    auto* controller = script_runtime::New<Morrowcart::SceneController>();
    controller->mainCamera = cameras.NewCamera("Camera", Vector3f(0.0f, 0.0f, -10.0f), 0.25f);
    Morrowcart::SceneController::Instance = controller;
    SpriteUI::SpriteText* text = NewTestLabel("Info", NewTestFontAsset("Info Font"));
    auto* info = text->get_gameObject()->AddComponent<Morrowcart::ScreenInfoLabel>();
    info->Start();
    ReportCapture reports;
    reports.Ignore("has no font texture in its material", "the test label has no font texture");
    info->Update();
    Morrowcart::SceneController::Instance = nullptr;
    EXPECT_EQ(Text(text->get_Text()),
              "Design 2560 x 768, screen 2048 x 1536, display 2048 x 1536, world 1024 x 768");
}

TEST_F(ScreenHelpersTest, ScalingKeepsItsPivotAtTheOriginOrAtTheScreensCentreInWholePixels)
{
    screen->Get().width = 1025;
    screen->Get().height = 769;
    const struct
    {
        void (*scale)(float);
        api::Vector3 pivot;
    } cases[] = {
        {&Morrowcart::GuiScaling::ScaleAtOrigin, {0.0f, 0.0f, 0.0f}},
        {&Morrowcart::GuiScaling::ScaleAtCentre, {512.0f, 384.0f, 0.0f}},
    };
    GUIState* previous = GetGUIState();
    for (const auto& c : cases)
    {
        // One OnGUI of a GUI state of the test's own, its matrix the identity.
        GUIState state;
        SetGUIState(&state);
        ObjectGUIState objectState;
        state.BeginOnGUI(objectState);
        state.clip.BeginFrame(state.GetEvent());
        c.scale(2.0f);
        const api::Matrix4x4 matrix = api::GUI::get_matrix();
        state.EndOnGUI();
        SetGUIState(previous);
        const api::Vector3 pivot = matrix.MultiplyPoint(c.pivot);
        const api::Vector3 beside =
            matrix.MultiplyPoint(api::Vector3{c.pivot.x + 10.0f, c.pivot.y + 5.0f, 0.0f});
        EXPECT_FLOAT_EQ(pivot.x, c.pivot.x);
        EXPECT_FLOAT_EQ(pivot.y, c.pivot.y);
        EXPECT_FLOAT_EQ(beside.x, c.pivot.x + 20.0f);
        EXPECT_FLOAT_EQ(beside.y, c.pivot.y + 10.0f);
    }
}

TEST_F(ScreenHelpersTest, TheSwitchButtonFillsOnlyAnEmptyTargetAndMethod)
{
    GameObject* named = NewGameObject("Named", false);
    auto* namedButton = AddBehaviour<SpriteUI::UIButton>(named, "", "UIButton", SpriteUI::kSpriteUIImageName);
    GameObject* otherTarget = NewGameObject("Other", false);
    auto* links = GameBehaviour<Morrowcart::PanelLinks>(otherTarget, "PanelLinks");
    namedButton->invokeTarget = links;
    namedButton->invokeMethod = Morrowcart::NewString("Forget");
    GameBehaviour<Morrowcart::PanelSwitchButton>(named, "PanelSwitchButton")->Start();
    EXPECT_EQ(namedButton->invokeTarget, links);
    EXPECT_EQ(Text(namedButton->invokeMethod), "Forget");

    GameObject* empty = NewGameObject("Empty", false);
    auto* emptyButton = AddBehaviour<SpriteUI::UIButton>(empty, "", "UIButton", SpriteUI::kSpriteUIImageName);
    auto* switcher = GameBehaviour<Morrowcart::PanelSwitchButton>(empty, "PanelSwitchButton");
    EXPECT_TRUE(switcher->closeParent);
    switcher->Start();
    EXPECT_EQ(emptyButton->invokeTarget, switcher);
    EXPECT_EQ(Text(emptyButton->invokeMethod), Morrowcart::ScreenHelperTexts::kActivateMethodName);
}

TEST_F(ScreenHelpersTest, ActivateWithoutListsOnlyBringsInItsPanelAndWithListsSwitchesThemAll)
{
    auto* switcher =
        GameBehaviour<Morrowcart::PanelSwitchButton>(NewGameObject("Switch", false), "PanelSwitchButton");
    switcher->closeParent = false;
    switcher->showPanel = Panel("Shown");
    switcher->Activate();
    EXPECT_EQ(switcher->showPanel->currentTransitionIndex,
              static_cast<int32_t>(SpriteUI::ShowMode::BringInForward));

    SpriteUI::UIPanel* parent = Panel("Parent");
    switcher->get_transform()->set_parent(parent->get_transform());
    switcher->closeParent = true;
    switcher->dismissPanels = Morrowcart::NewArray<SpriteUI::UIPanel*>(1);
    (*switcher->dismissPanels)[0] = Panel("Dismissed");
    switcher->activateObjects = Morrowcart::NewArray<api::GameObject*>(1);
    (*switcher->activateObjects)[0] = Handle<api::GameObject>(NewGameObject("On", false));
    switcher->deactivateObjects = Morrowcart::NewArray<api::GameObject*>(1);
    (*switcher->deactivateObjects)[0] = Handle<api::GameObject>(NewGameObject("Off", true));
    switcher->Activate();
    EXPECT_EQ(parent->currentTransitionIndex, static_cast<int32_t>(SpriteUI::ShowMode::DismissForward));
    EXPECT_EQ((*switcher->dismissPanels)[0]->currentTransitionIndex,
              static_cast<int32_t>(SpriteUI::ShowMode::DismissForward));
    EXPECT_TRUE((*switcher->activateObjects)[0]->get_activeSelf());
    EXPECT_FALSE((*switcher->deactivateObjects)[0]->get_activeSelf());

    switcher->Forget();
    EXPECT_EQ(switcher->showPanel, nullptr);
    EXPECT_EQ(switcher->dismissPanels, nullptr);
}
} // namespace
