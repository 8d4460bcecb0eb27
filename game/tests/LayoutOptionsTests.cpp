/*
 * Tests how anchored objects are placed on a wide screen and how the settings panel reacts to its
 * option buttons. Both areas read static state in SceneController and GameStateStore, so the
 * fixture sets those values before a test body runs. The tests then call Start, Place, Replace or
 * the panel's cycle and toggle methods directly, and check transforms, active flags, label texts
 * and stored values. Helpers build the objects with their fields already wired, so a test only has
 * to choose the starting state and trigger the call.
 */
#include "Runtime/objects/tags/TagManager.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "game/flow/OptionTexts.h"
#include "game/flow/OptionToggles.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenAnchorX.h"
#include "game/state/GameStateStore.h"
#include "game/state/PersistenceStore.h"
#include "game/state/ScriptValues.h"
#include "game/state/StateTexts.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIButton.h"
#include "support/GameSceneFixture.h"

#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;

void RegisterNoLayoutOptionsScripts(script_runtime::ImageBuilder&) {}

// Anchors and the settings panel on game objects; a screen 2048 wide (twice the design width) with the
// adaptive layout on.
class LayoutOptionsTest : public GameSceneTest
{
protected:
    LayoutOptionsTest() : GameSceneTest(&RegisterNoLayoutOptionsScripts) {}

    void SetUp() override
    {
        GameSceneTest::SetUp();
        // The labels tell the kit's observer tag as they are hidden.
        TagManager* tags = Produce<TagManager>();
        tags->Reset();
        SetManagerInSlot(kTagManagerSlot, tags);
        // These are statics, so they outlast a single test. Each test starts from the same layout
        // and zeroed options because they are written again here.
        Morrowcart::SceneController::AdaptiveLayout = true;
        Morrowcart::SceneController::ScreenExtent = {2048.0f, 1536.0f};
        // The expected positions below follow from this factor: a design x of 512 lands on 1024.
        // Changing it means reworking the table of cases.
        Morrowcart::SceneController::WidthScale = 2.0f;
        Morrowcart::GameStateStore::InputSchemeA = 0;
        Morrowcart::GameStateStore::InputSchemeB = 0;
        Morrowcart::GameStateStore::ToggleOption = false;
    }
    void TearDown() override
    {
        // The switch and the manager slot are put back before the base teardown, so neither the
        // wide layout nor this test's tag manager stays set after it.
        Morrowcart::SceneController::AdaptiveLayout = false;
        SetManagerInSlot(kTagManagerSlot, nullptr);
        GameSceneTest::TearDown();
    }

    // Position and flags are set before Activate, so the object is already configured when it
    // becomes active. Start is left to the caller, which lets a test fill in the design position
    // and call Place alone.
    Morrowcart::ScreenAnchorX* Anchor(float x, bool edgeAnchored, bool hideOnStart = false)
    {
        GameObject* gameObject = NewGameObject("Anchored", false);
        gameObject->GetTransformComponent()->SetPosition(Vector3f(x, 30.0f, 5.0f));
        auto* anchor = GameBehaviour<Morrowcart::ScreenAnchorX>(gameObject, "ScreenAnchorX");
        anchor->edgeAnchored = edgeAnchored;
        anchor->hideOnStart = hideOnStart;
        gameObject->Activate();
        return anchor;
    }
    static float X(Morrowcart::ScreenAnchorX* anchor) { return anchor->get_transform()->get_position().x; }

    static SpriteUI::UIButton* Label(const char* name)
    {
        return AddBehaviour<SpriteUI::UIButton>(NewGameObject(name), "", "UIButton",
                                                SpriteUI::kSpriteUIImageName);
    }
    static std::string TextOf(SpriteUI::UIButton* label) { return Morrowcart::Utf8(label->get_Text()); }
    Morrowcart::OptionToggles* Toggles()
    {
        auto* toggles = GameBehaviour<Morrowcart::OptionToggles>(NewGameObject("Options"), "OptionToggles");
        toggles->playerOneLabel = Label("PlayerOne");
        toggles->playerTwoLabel = Label("PlayerTwo");
        toggles->flagLabel = Label("Flag");
        toggles->sharedPadObject = Handle<api::GameObject>(NewGameObject("SharedPad"));
        // Switched off up front so that finding it active after Start proves the panel turned it
        // on.
        toggles->sharedPadObject->SetActive(false);
        toggles->startHiddenObject = Handle<api::GameObject>(NewGameObject("StartHidden"));
        return toggles;
    }
};

TEST_F(LayoutOptionsTest, AnAnchorScalesOrKeepsItsEdgeAndHidesOrStaysWhereAsked)
{
    struct Case
    {
        float designX;
        float width;
        bool edgeAnchored;
        bool mirrored;
        float expected;
    };
    // An edge-anchored object scales the position of one edge and keeps its width. For 412 with
    // width 200 the outer edge is 512, which scales to 1024, and stepping back 100 gives 924.
    // Mirrored, -412 uses the edge nearer the centre: -312 becomes -624, and 100 further out is
    // -724. Without edge anchoring the centre itself scales, so 100 becomes 200 whatever the width
    // or mirroring.
    const Case cases[] = {
        {512.0f, 0.0f, true, false, 1024.0f},   {512.0f, 0.0f, false, false, 1024.0f},
        {412.0f, 200.0f, true, false, 924.0f},  {-412.0f, 200.0f, true, false, -924.0f},
        {-412.0f, 200.0f, true, true, -724.0f}, {100.0f, 200.0f, false, true, 200.0f},
    };
    for (const Case& c : cases)
    {
        Morrowcart::ScreenAnchorX* anchor = Anchor(c.designX, c.edgeAnchored);
        anchor->mirrored = c.mirrored;
        anchor->designPosition = {c.designX, 30.0f, 5.0f};
        anchor->width = c.width;
        anchor->Place();
        // Exact comparison works here because all the values are whole numbers that a float holds
        // exactly.
        EXPECT_EQ(X(anchor), c.expected) << c.designX << " " << c.width << " " << c.edgeAnchored;
        EXPECT_EQ(anchor->get_transform()->get_position().y, 30.0f);
    }

    Morrowcart::ScreenAnchorX* started = Anchor(512.0f, true);
    started->Start();
    EXPECT_TRUE(started->started);
    EXPECT_EQ(X(started), 1024.0f);

    Morrowcart::ScreenAnchorX* hidden = Anchor(512.0f, true, true);
    hidden->Start();
    // Replace after Start must neither show the hidden object again nor move it, so x keeps its
    // unscaled 512.
    hidden->Replace();
    EXPECT_FALSE(hidden->get_gameObject()->get_activeSelf());
    EXPECT_EQ(X(hidden), 512.0f);

    // WidthScale is still 2 here, so an x of 512 on the new anchor shows that the switch alone
    // stops the scaling. The anchor placed earlier must stay at 1024: turning the layout off does
    // not send it back to its design position.
    Morrowcart::SceneController::AdaptiveLayout = false;
    Morrowcart::ScreenAnchorX* fixed = Anchor(512.0f, true);
    fixed->Start();
    fixed->Replace();
    started->Place();
    EXPECT_EQ(X(fixed), 512.0f);
    EXPECT_EQ(X(started), 1024.0f);
}

TEST_F(LayoutOptionsTest, TheSharedPadModeHidesPlayerTwoAndTheCyclesWrap)
{
    ReportCapture reports;
    reports.Ignore("cannot show its text: the scene has no UIManager",
                   "the controls' scene has no kit manager");
    reports.Ignore("which is not a Oxlen engine type", "the game's test image has no mesh classes");
    reports.IgnoreMode(kReportScriptLog, "labels without a font make no text child");
    // Mode 3 is the shared pad mode, and also the last one, so the first press below tests both
    // leaving it and wrapping to 0.
    Morrowcart::GameStateStore::InputSchemeA = 3;
    Morrowcart::GameStateStore::InputSchemeB = 1;
    Morrowcart::OptionToggles* toggles = Toggles();
    toggles->Start();
    EXPECT_FALSE(toggles->startHiddenObject->get_activeSelf());
    EXPECT_EQ(TextOf(static_cast<SpriteUI::UIButton*>(toggles->playerOneLabel)),
              Morrowcart::OptionTexts::kModeTexts[3]);
    EXPECT_FALSE(toggles->playerTwoLabel->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(toggles->sharedPadObject->get_activeSelf());

    std::vector<int32_t> modesOne;
    // Four presses from 3 give 0, 1, 2, 3, which visits every mode and ends in the shared one.
    // Player two's label must therefore come back at 0 and be hidden again after the loop.
    for (int i = 0; i < 4; ++i)
    {
        toggles->CycleModeOne();
        modesOne.push_back(Morrowcart::GameStateStore::InputSchemeA);
        if (Morrowcart::GameStateStore::InputSchemeA == 0)
        {
            EXPECT_TRUE(toggles->playerTwoLabel->get_gameObject()->get_activeSelf());
            EXPECT_FALSE(toggles->sharedPadObject->get_activeSelf());
        }
    }
    EXPECT_EQ(modesOne, (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_FALSE(toggles->playerTwoLabel->get_gameObject()->get_activeSelf());
    std::vector<int32_t> modesTwo;
    // Player two has only three modes, so starting at 1 the presses give 2, 0, 1 and never reach
    // 3.
    for (int i = 0; i < 3; ++i)
    {
        toggles->CycleModeTwo();
        modesTwo.push_back(Morrowcart::GameStateStore::InputSchemeB);
    }
    EXPECT_EQ(modesTwo, (std::vector<int32_t>{2, 0, 1}));
    // The label is hidden at this point because player one is back in mode 3, yet its text must
    // still match the current mode.
    EXPECT_EQ(TextOf(static_cast<SpriteUI::UIButton*>(toggles->playerTwoLabel)),
              Morrowcart::OptionTexts::kModeTexts[1]);
}

TEST_F(LayoutOptionsTest, TheFlagToggleSavesAndHandsOn)
{
    Morrowcart::OptionToggles* toggles = Toggles();
    ReportCapture reports;
    reports.Ignore("cannot show its text: the scene has no UIManager",
                   "the controls' scene has no kit manager");
    reports.IgnoreMode(kReportScriptLog, "labels without a font make no text child");
    // Called without Start, so the toggle has to work from the stored option alone, which SetUp
    // left false.
    toggles->ToggleFlag();
    EXPECT_TRUE(Morrowcart::GameStateStore::ToggleOption);
    // The fallback is the opposite of the expected value, here and in the check for false below,
    // so a key that was never saved fails the test instead of passing by default.
    EXPECT_TRUE(Morrowcart::PersistenceStore::GetBool(Morrowcart::StateTexts::kToggleOptionKey, false));
    EXPECT_EQ(TextOf(static_cast<SpriteUI::UIButton*>(toggles->flagLabel)),
              Morrowcart::OptionTexts::kFlagSet);
    bool handedOn = false;
    // Looks for the log line among all captured reports, so other messages before or after it do
    // not matter.
    for (const ReportCapture::Report& report : reports.Reports())
        handedOn = handedOn || report.text == Morrowcart::StateTexts::kNoLifecycleLog;
    EXPECT_TRUE(handedOn);
    toggles->ToggleFlag();
    EXPECT_FALSE(Morrowcart::PersistenceStore::GetBool(Morrowcart::StateTexts::kToggleOptionKey, true));
    EXPECT_EQ(TextOf(static_cast<SpriteUI::UIButton*>(toggles->flagLabel)),
              Morrowcart::OptionTexts::kFlagClear);
}
} // namespace
