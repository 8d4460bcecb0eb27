/*
 * Checks how a field opens: Start reads the stored record and either shows the one panel for its
 * kind or goes straight into play. Going into play means opening the start object and closing the
 * panel set's own object, which the mode buttons also do after setting the shot mode. Between the
 * two, the supply and page buttons swap the open panel, and currentPanel tracks which one is
 * showing, with one exception. The record, the practice switch and the shot mode are static, so
 * the tests set them before each start.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "game/field/FieldIntroPanels.h"
#include "game/field/IntroTexts.h"
#include "game/flow/SceneController.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/GameSceneFixture.h"
#include "support/TestFont.h"

#include <string>

namespace
{
using Store = Morrowcart::GameStateStore;
namespace api = OxlenEngine;

// The base fixture is handed this callback; its empty body adds nothing to the image for these
// tests.
void RegisterIntroPanelsTestImage(script_runtime::ImageBuilder&) {}

// The intro panel set on an active object with every panel, page, the supply panel and the start object
// closed; the store holds no area record and no practice.
class FieldIntroPanelsTest : public GameSceneTest
{
protected:
    FieldIntroPanelsTest() : GameSceneTest(&RegisterIntroPanelsTestImage) {}

    void SetUp() override
    {
        GameSceneTest::SetUp();
        Morrowcart::SceneController::InitializeStatics();
        Store::ScriptedRun = false;
        Store::OutcomeRecord = nullptr;
        intro = GameBehaviour<Morrowcart::FieldIntroPanels>(NewGameObject("Intro"), "FieldIntroPanels");
        // Reset and OpenPanels work from this list, so a panel added to the component has to be
        // added here too. Left out, it would stay open between cases and its wrongful opening
        // would go unnoticed.
        api::GameObject** panels[] = {&intro->startObject,  &intro->supplyPanel, &intro->defaultPanel,
                                      &intro->panel11,      &intro->panel7,      &intro->panel8,
                                      &intro->panel9,       &intro->panel5,      &intro->panel1,
                                      &intro->panel1Page2,  &intro->panel12,     &intro->panel12Page2,
                                      &intro->panel13,      &intro->panel16,     &intro->panel18,
                                      &intro->panel18Page2, &intro->panel20,     &intro->panel19};
        for (api::GameObject** panel : panels)
        {
            *panel = Handle<api::GameObject>(NewGameObject("Panel", false));
            all.push_back(*panel);
        }
        intro->supplyText = NewTestLabel("Supply", NewTestFontAsset("Font"));
    }
    // Every panel closed again, the set's object open, no panel current.
    void Reset()
    {
        for (api::GameObject* panel : all)
            panel->SetActive(false);
        intro->get_gameObject()->SetActive(true);
        intro->currentPanel = nullptr;
        // No button sets mode 7 (they set 0, 1 or 2), so finding 7 afterwards proves that the mode
        // was left alone.
        Morrowcart::SceneController::ShotMode = 7;
    }
    static void RecordOfKind(int32_t kind)
    {
        Store::OutcomeRecord = script_runtime::New<Morrowcart::ValueRecord>();
        Store::OutcomeRecord->Kind = kind;
    }
    // The panels open after the start, the start object apart.
    std::vector<api::GameObject*> OpenPanels()
    {
        std::vector<api::GameObject*> open;
        for (api::GameObject* panel : all)
            if (panel != intro->startObject && panel->get_activeSelf())
                open.push_back(panel);
        return open;
    }
    // Both halves are needed: the start object is open and the set's own object is closed, so the
    // intro no longer covers the field.
    bool Started()
    {
        return intro->startObject->get_activeSelf() && !intro->get_gameObject()->get_activeSelf();
    }

    Morrowcart::FieldIntroPanels* intro = nullptr;
    std::vector<api::GameObject*> all;
};

// Kinds 0, 4, 6 and 17 share the default panel, and 15 shares panel 7 with kind 7. The five kinds
// with a null entry report an error and leave currentPanel null instead of falling back to the
// default.
TEST_F(FieldIntroPanelsTest, EachKindShowsItsPanelAndTheRunEventKindsShowNone)
{
    const struct
    {
        int32_t kind;
        api::GameObject* Morrowcart::FieldIntroPanels::*panel;
    } cases[] = {{0, &Morrowcart::FieldIntroPanels::defaultPanel},
                 {1, &Morrowcart::FieldIntroPanels::panel1},
                 {4, &Morrowcart::FieldIntroPanels::defaultPanel},
                 {5, &Morrowcart::FieldIntroPanels::panel5},
                 {6, &Morrowcart::FieldIntroPanels::defaultPanel},
                 {7, &Morrowcart::FieldIntroPanels::panel7},
                 {8, &Morrowcart::FieldIntroPanels::panel8},
                 {9, &Morrowcart::FieldIntroPanels::panel9},
                 {11, &Morrowcart::FieldIntroPanels::panel11},
                 {12, &Morrowcart::FieldIntroPanels::panel12},
                 {13, &Morrowcart::FieldIntroPanels::panel13},
                 {15, &Morrowcart::FieldIntroPanels::panel7},
                 {16, &Morrowcart::FieldIntroPanels::panel16},
                 {17, &Morrowcart::FieldIntroPanels::defaultPanel},
                 {18, &Morrowcart::FieldIntroPanels::panel18},
                 {19, &Morrowcart::FieldIntroPanels::panel19},
                 {20, &Morrowcart::FieldIntroPanels::panel20},
                 {2, nullptr},
                 {3, nullptr},
                 {10, nullptr},
                 {14, nullptr},
                 {21, nullptr}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        Reset();
        RecordOfKind(c.kind);
        // Made anew for each kind, after the record is set, so that an error reported for one kind
        // cannot satisfy or spoil the check of the next.
        ReportCapture reports;
        intro->Start();
        if (c.panel == nullptr)
        {
            EXPECT_TRUE(reports.ExpectReports({std::string(Morrowcart::IntroTexts::kNoPanelError)}));
            EXPECT_TRUE(OpenPanels().empty());
            EXPECT_EQ(intro->currentPanel, nullptr);
        }
        else
        {
            EXPECT_TRUE(reports.ExpectNoReports());
            EXPECT_EQ(OpenPanels(), std::vector<api::GameObject*>{intro->*c.panel});
            EXPECT_EQ(intro->currentPanel, intro->*c.panel);
        }
        // Holds for both outcomes: showing a panel, or failing to find one, neither starts the
        // field nor touches the mode. That waits for a button.
        EXPECT_FALSE(intro->startObject->get_activeSelf());
        EXPECT_EQ(Morrowcart::SceneController::ShotMode, 7);
    }
}

TEST_F(FieldIntroPanelsTest, PracticeAndTheSkippedKindOneStartAtOnceWithModeZeroAndNoRecordShowsTheDefault)
{
    Reset();
    Store::ScriptedRun = true;
    // Kind 8 has a panel of its own, so its staying closed shows that practice is tested before
    // the kind. The mode also changes from the marker 7 to 0.
    RecordOfKind(8);
    intro->Start();
    EXPECT_TRUE(Started());
    EXPECT_TRUE(OpenPanels().empty());
    EXPECT_EQ(Morrowcart::SceneController::ShotMode, 0);

    Reset();
    Store::ScriptedRun = false;
    RecordOfKind(1);
    // This result is what makes kind 1 skip its panel; the table test above does not set it and
    // gets panel1 for the same kind.
    Morrowcart::SceneController::FieldLossResult = true;
    intro->Start();
    EXPECT_TRUE(Started());
    EXPECT_TRUE(OpenPanels().empty());
    EXPECT_EQ(Morrowcart::SceneController::ShotMode, 0);

    Reset();
    // FieldLossResult is still true from the step before, as Reset does not clear it. The default
    // panel shows all the same, so the flag alone does not skip the intro.
    Store::OutcomeRecord = nullptr;
    intro->Start();
    EXPECT_EQ(OpenPanels(), std::vector<api::GameObject*>{intro->defaultPanel});
    EXPECT_EQ(intro->currentPanel, intro->defaultPanel);
    EXPECT_FALSE(Started());
}

// The start buttons are pressed straight after Reset, with no panel shown, so they do not depend
// on Start having run. StartKeepMode is expected to leave the marker 7.
TEST_F(FieldIntroPanelsTest, TheButtonsSetTheShotModeAndStartAndThePagesMoveTheCurrentPanelButPairC)
{
    // The buttons' calls as functions (not member-function pointers, which the undefined-behaviour
    // sanitizer's instrumented build of this compiler calls on an unwritten copy of the object).
    using Press = void (*)(Morrowcart::FieldIntroPanels&);
    const struct
    {
        Press start;
        int32_t mode;
    } starts[] = {{[](Morrowcart::FieldIntroPanels& panels) { panels.StartWithMode0(); }, 0},
                  {[](Morrowcart::FieldIntroPanels& panels) { panels.StartWithMode1(); }, 1},
                  {[](Morrowcart::FieldIntroPanels& panels) { panels.StartWithMode2(); }, 2},
                  {[](Morrowcart::FieldIntroPanels& panels) { panels.StartKeepMode(); }, 7}};
    for (const auto& c : starts)
    {
        SCOPED_TRACE(c.mode);
        Reset();
        c.start(*intro);
        EXPECT_TRUE(Started());
        EXPECT_EQ(Morrowcart::SceneController::ShotMode, c.mode);
    }

    Reset();
    RecordOfKind(8);
    // Start opens panel8 and makes it current first. Finding the supply panel as the one open
    // panel then shows that the button closed panel8 as well.
    intro->Start();
    Store::Supply8 = 37;
    intro->ShowSupplyPanel();
    EXPECT_EQ(OpenPanels(), std::vector<api::GameObject*>{intro->supplyPanel});
    EXPECT_EQ(Text(intro->supplyText->get_Text()), std::string(Morrowcart::IntroTexts::kSupplyLabel) + "37");

    const struct
    {
        Press page;
        int32_t kind;
        api::GameObject* Morrowcart::FieldIntroPanels::*first;
        api::GameObject* Morrowcart::FieldIntroPanels::*second;
        // False for pair C alone: its second page opens and its first closes, but currentPanel
        // still points at the closed panel12. Code that closes currentPanel at that point would
        // therefore miss the open page.
        bool becomesCurrent;
    } pages[] = {{[](Morrowcart::FieldIntroPanels& panels) { panels.ShowPanelPairA(); }, 18,
                  &Morrowcart::FieldIntroPanels::panel18, &Morrowcart::FieldIntroPanels::panel18Page2, true},
                 {[](Morrowcart::FieldIntroPanels& panels) { panels.ShowPanelPairB(); }, 1,
                  &Morrowcart::FieldIntroPanels::panel1, &Morrowcart::FieldIntroPanels::panel1Page2, true},
                 {[](Morrowcart::FieldIntroPanels& panels) { panels.ShowPanelPairC(); }, 12,
                  &Morrowcart::FieldIntroPanels::panel12, &Morrowcart::FieldIntroPanels::panel12Page2,
                  false}};
    for (const auto& c : pages)
    {
        SCOPED_TRACE(c.kind);
        Reset();
        RecordOfKind(c.kind);
        intro->Start();
        // The page button needs the start before it, which opens the first page; the check for a
        // single open panel then proves that the page was swapped and not just added.
        c.page(*intro);
        EXPECT_EQ(OpenPanels(), std::vector<api::GameObject*>{intro->*c.second});
        EXPECT_EQ(intro->currentPanel, c.becomesCurrent ? intro->*c.second : intro->*c.first);
        EXPECT_FALSE(Started());
    }
}
} // namespace
