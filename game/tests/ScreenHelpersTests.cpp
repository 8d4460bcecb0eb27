#include "Runtime/testsupport/engine/TestScreenManager.h"
#include "game/screens/ScreenHelperTexts.h"
#include "game/screens/ScreenHelpers.h"
#include "game/screens/ScreenUtilities.h"
#include "game/state/ScriptValues.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/SpriteUIImage.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/panels/UIPanel.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/GameSceneFixture.h"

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

namespace
{
// A button of a 10 × 10 box whose text spans 100 × 40, under a parent, fitted by a label box fitter.
class LabelBoxFitterTest : public ScreenHelpersTest
{
protected:
    void SetUp() override
    {
        ScreenHelpersTest::SetUp();
        parent = NewGameObject("Row", true);
        GameObject* boxObject = NewGameObject("Box", true);
        box = AddBehaviour<SpriteUI::UIButton>(boxObject, "", "UIButton", SpriteUI::kSpriteUIImageName);
        box->get_transform()->set_parent(Handle<api::GameObject>(parent)->get_transform());
        box->width = 10.0f;
        box->height = 10.0f;
        box->textChild = AddBehaviour<SpriteUI::SpriteText>(NewGameObject("Text", false), "", "SpriteText",
                                                            SpriteUI::kSpriteUIImageName);
        box->textChild->topLeft = api::Vector3{0.0f, 40.0f, 0.0f};
        box->textChild->bottomRight = api::Vector3{100.0f, 0.0f, 0.0f};
        fitter = GameBehaviour<Morrowcart::LabelBoxFitter>(boxObject, "LabelBoxFitter");
        fitter->Start();
    }
    api::Component* Cap(const char* name)
    {
        return GameBehaviour<Morrowcart::PanelLinks>(NewGameObject(name, false), "PanelLinks");
    }

    GameObject* parent = nullptr;
    SpriteUI::UIButton* box = nullptr;
    Morrowcart::LabelBoxFitter* fitter = nullptr;
};

TEST_F(LabelBoxFitterTest, OneCapCountsAsNoneAndTheFixedSidesStay)
{
    fitter->capA = Cap("Cap A");
    fitter->fixedHeight = true;
    fitter->Update();
    EXPECT_FLOAT_EQ(box->width, 130.0f);
    EXPECT_FLOAT_EQ(box->height, 10.0f);
    EXPECT_TRUE(fitter->done);
    box->textChild->bottomRight = api::Vector3{300.0f, 0.0f, 0.0f};
    fitter->Update();
    EXPECT_FLOAT_EQ(box->width, 130.0f);
}

TEST_F(LabelBoxFitterTest, BothCapsSizeTheBoxAndSitAtItsBottom)
{
    fitter->capA = Cap("Cap A");
    fitter->capB = Cap("Cap B");
    fitter->Update();
    EXPECT_FLOAT_EQ(box->width, 130.0f);
    EXPECT_FLOAT_EQ(box->height, 160.0f);
    EXPECT_FLOAT_EQ(box->textChild->get_transform()->get_position().y, 45.0f);
    // The box is at y 0: its bottom at -80, the caps half the cap space above it.
    EXPECT_FLOAT_EQ(fitter->capA->get_transform()->get_position().y, -35.0f);
    EXPECT_FLOAT_EQ(fitter->capB->get_transform()->get_position().y, -35.0f);
}
} // namespace
