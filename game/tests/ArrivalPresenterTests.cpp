/*
 * Drives the arrival presenter through its coroutines and its continue action, checking what
 * reaches the screen and the static game state. The fixture builds the tracker, labels, sprite and
 * switcher afresh for each test and writes a saved trade that the arrivals are expected to read
 * back. The coroutine tests work in two stages: they look once right after the coroutine is
 * started and again after frames have run, so the order of the steps is checked as well as the
 * result. Much of the state is static, so the looped cases and the two halves of the last test put
 * back the values they depend on before each pass.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "game/flow/ProgressGoal.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/ArrivalPresenter.h"
#include "game/screens/SceneLoader.h"
#include "game/screens/StopTexts.h"
#include "game/services/PlatformServices.h"
#include "game/services/StubPlatformService.h"
#include "game/state/GameStateStore.h"
#include "game/state/RecordFactory.h"
#include "game/state/ScriptValues.h"
#include "game/state/TradeTexts.h"
#include "game/state/ValueRecord.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/LoaderPrefab.h"
#include "support/ServicesFixture.h"
#include "support/SetupScreenSprites.h"
#include "support/TestFont.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using Store = Morrowcart::GameStateStore;
using Morrowcart::StopTexts::kDayAnimationA;
using Morrowcart::StopTexts::kDayAnimationB;
using Morrowcart::StopTexts::kNightAnimationA;
using Morrowcart::StopTexts::kNightAnimationB;

// The arrival presenter on its own panel of a switcher that also holds the stop panel, with its title and
// two mode labels in the test font and an arrival sprite of two route animations and the four endless ones.
// The run has gone 500 and just arrived (phase 1); a progress tracker holds goal 8 and counts in the endless
// mode; the stop's trade was saved with an extra price of 41 and forgotten since.
class ArrivalPresenterTest : public ServicesTest
{
protected:
    // Nothing is added to the script image, because these tests declare no script class of their
    // own.
    ArrivalPresenterTest() : ServicesTest([](script_runtime::ImageBuilder&) {}) {}

    void SetUp() override
    {
        ServicesTest::SetUp();
        Morrowcart::SceneController::InitializeStatics();
        InstallLoaderPrefab();
        // Saves write the time through the platform service.
        Morrowcart::PlatformServices::service =
            Morrowcart::AsPlatformService(script_runtime::New<Morrowcart::StubPlatformService>());
        Store::TurnState = 1;
        Store::StoreIntB = 500;
        Store::StoreIntC = 12;
        // The price is 41 only while the trade is being saved and goes back to 0 afterwards. A
        // later reading of 41 can therefore only come from a restore, and 0 means that no restore
        // ran.
        Morrowcart::RecordFactory::ExtraPrice = 41;
        Morrowcart::RecordFactory::FormatText(false);
        Morrowcart::RecordFactory::ExtraPrice = 0;

        tracker = NewComponent<Morrowcart::ProgressTracker>("Tracker");
        tracker->goals = Morrowcart::NewArray<Morrowcart::ProgressGoal*>(1);
        auto* goal = script_runtime::New<Morrowcart::ProgressGoal>();
        goal->id = 8;
        goal->text = S("goal 8");
        // Far above the count of 1 that these tests reach at most, so the goal is never completed
        // and no completion gets in the way of the checks.
        goal->target = 100.0f;
        (*tracker->goals)[0] = goal;
        // The goals have to be in place before this call; Goal8Count reads the tracker's entries
        // after it.
        tracker->LoadProgress(false);

        presenter = NewComponent<Morrowcart::ArrivalPresenter>("Arrival");
        api::TextAsset* font = NewTestFontAsset("Font");
        presenter->titleLabel = NewTestLabel("Title", font);
        presenter->modeLabelA = NewTestLabel("Mode A", font);
        presenter->modeLabelB = NewTestLabel("Mode B", font);
        // The order matters for the two routes, which are picked by index: PlayAnimIndex(0) gives
        // "Route 0", and an arrival started with 1 ends on "Route 1".
        presenter->arrivalSprite = NewNamedAnimationSprite(
            "Arrival Sprite",
            {"Route 0", "Route 1", std::string(kDayAnimationA), std::string(kNightAnimationA),
             std::string(kDayAnimationB), std::string(kNightAnimationB)});
        presenter->stopPanel = NewObject("Stop");
        otherPanel = NewObject("Travel");
        // Closed: a switcher's start hides its panels.
        api::GameObject* switcherObject = NewObject("Switcher");
        switcherObject->SetActive(false);
        presenter->switcher = switcherObject->AddComponent<Morrowcart::ScreenSwitcher>();
        presenter->switcher->entries = Morrowcart::NewArray<Morrowcart::PanelEntry*>(2);
        for (uint64_t i = 0; i < 2; ++i)
        {
            auto* entry = script_runtime::New<Morrowcart::PanelEntry>();
            // Entry 0 is the presenter's own panel and entry 1 the travel panel, so an arrival has
            // one panel to open and another to close. The stop panel is not an entry; Continue
            // hands it to the loader instead.
            entry->panelObject = i == 0 ? presenter->get_gameObject() : otherPanel;
            (*presenter->switcher->entries)[i] = entry;
        }
    }

    static api::GameObject* NewObject(const char* name)
    {
        auto* gameObject = script_runtime::New<api::GameObject>();
        gameObject->ConstructWithName(S(name));
        return gameObject;
    }
    // Starting a coroutine runs it at once up to its first yield. What is checked straight after
    // Start is that first part, and the rest needs RunFrames.
    void Start(script_runtime::ScriptIterator routine)
    {
        presenter->StartCoroutine_Auto(api::EnumeratorOf(routine));
    }
    // Index 0 is goal 8 because it is the tracker's only goal.
    int32_t Goal8Count() const { return (*tracker->entries)[0]->count; }
    std::string Title() const { return Text(presenter->titleLabel->get_Text()); }
    // Reads the label's own active flag, so an inactive parent does not make a label count as
    // hidden.
    static bool Shown(SpriteUI::SpriteText* label) { return label->get_gameObject()->get_activeSelf(); }
    // Gives an empty string when no animation has been played yet, which the nameless arrival
    // relies on.
    std::string Playing() const
    {
        return CurrentAnimationName(static_cast<SpriteUI::StateSprite*>(presenter->arrivalSprite));
    }
    // The trade's log lines since the capture opened: each restore logs one.
    static size_t Restores(ReportCapture& reports)
    {
        const std::vector<std::string> texts = reports.ReadAllTexts();
        return static_cast<size_t>(
            std::count(texts.begin(), texts.end(), Morrowcart::TradeTexts::kLoadStateLog));
    }

    Morrowcart::ProgressTracker* tracker = nullptr;
    Morrowcart::ArrivalPresenter* presenter = nullptr;
    api::GameObject* otherPanel = nullptr;
};

// Before the first frame the title and the panel have changed, while the animation and the phase
// are still the old ones. One frame later the animation, label, phase, count and trade follow. For
// example, {1, 0, 2, 0} starts arrived at distance 0: the phase still moves to 2, but goal 8 stays
// at 0.
TEST_F(ArrivalPresenterTest,
       ARouteArrivalShowsItsTitleThenPlaysItsAnimationAndStaysCountingGoal8AwayFromTheStart)
{
    struct Case
    {
        int32_t phase;
        int32_t distance;
        int32_t phaseAfter;
        int32_t goalCount;
    };
    // Arrived becomes staying, counted unless at the start; any other phase stays and counts nothing.
    const Case cases[] = {{1, 500, 2, 1}, {1, 0, 2, 0}, {2, 500, 2, 0}, {4, 500, 4, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.phase) + " at " + std::to_string(c.distance));
        // Opened anew for each case, so the single restore expected at the end belongs to this
        // pass alone.
        ReportCapture reports;
        // Without the reset, the 1 counted by the first case would carry over into the cases that
        // expect 0.
        tracker->ResetCount(8);
        Store::RunMode = true;
        // False selects label B, true label A; the endless test below covers both.
        Store::ScheduledFlag = false;
        Store::TurnState = c.phase;
        Store::StoreIntB = c.distance;
        Morrowcart::RecordFactory::ExtraPrice = 0;
        // The previous pass left this panel closed. Opening it, and showing label B, makes the
        // checks that both get hidden mean something in every pass.
        otherPanel->SetActive(true);
        presenter->modeLabelB->get_gameObject()->SetActive(true);
        // A known animation to start from: still seeing "Route 0" after Start shows that the
        // route's animation waits for the next frame.
        presenter->arrivalSprite->PlayAnimIndex(0);

        Start(presenter->MakeArrivalRoutine(S("Ford"), 1));
        EXPECT_EQ(Title(), "Ford");
        EXPECT_EQ(presenter->switcher->currentPanel, presenter->get_gameObject());
        EXPECT_FALSE(otherPanel->get_activeSelf());
        EXPECT_FALSE(Shown(presenter->modeLabelA));
        EXPECT_FALSE(Shown(presenter->modeLabelB));
        EXPECT_EQ(Playing(), "Route 0");
        EXPECT_EQ(Store::TurnState, c.phase);

        RunFrames(1);
        EXPECT_EQ(Playing(), "Route 1");
        // In the endless mode the label of the offer's kind names the stop.
        EXPECT_FALSE(Shown(presenter->modeLabelA));
        EXPECT_TRUE(Shown(presenter->modeLabelB));
        EXPECT_EQ(Text(presenter->modeLabelB->get_Text()), "Ford");
        EXPECT_EQ(Store::TurnState, c.phaseAfter);
        EXPECT_EQ(Goal8Count(), c.goalCount);
        EXPECT_EQ(Morrowcart::RecordFactory::ExtraPrice, 41);
        EXPECT_EQ(Restores(reports), 1u);
    }
}

// A null name must stop the routine before any of its effects. The title is given a marker text
// first, so that an overwrite would show, and the phase 1 and price 0 left by SetUp serve as
// markers in the same way.
TEST_F(ArrivalPresenterTest, AnArrivalWithoutANameShowsNothingAndKeepsThePhase)
{
    ReportCapture reports;
    presenter->titleLabel->set_Text(S("before"));
    Start(presenter->MakeArrivalRoutine(nullptr, 1));
    RunFrames(2);
    EXPECT_EQ(Title(), "before");
    EXPECT_EQ(presenter->switcher->currentPanel, nullptr);
    EXPECT_EQ(Playing(), "");
    EXPECT_EQ(Store::TurnState, 1);
    EXPECT_EQ(Morrowcart::RecordFactory::ExtraPrice, 0);
    EXPECT_TRUE(reports.ExpectNoReports());
}

TEST_F(ArrivalPresenterTest, TheEndlessArrivalPlaysTheDayLookFromHour7To18AndTheNightLookOtherwise)
{
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the arrivals log their steps");
    Store::RunMode = true;
    Store::ScheduledObject = S("Marsh Town");
    struct Case
    {
        int32_t hour;
        bool kindA;
        std::string_view animation;
    };
    // The hours sit on both sides of each boundary: 6 is night and 7 day, 18 is still day and 19
    // night. Each is tried for both kinds, since the kind selects the animation pair as well as
    // the label.
    const Case cases[] = {{6, true, kNightAnimationA},  {7, true, kDayAnimationA},
                          {18, true, kDayAnimationA},   {19, true, kNightAnimationA},
                          {6, false, kNightAnimationB}, {7, false, kDayAnimationB},
                          {18, false, kDayAnimationB},  {19, false, kNightAnimationB}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.hour) + (c.kindA ? " A" : " B"));
        Store::StoreIntC = c.hour;
        Store::ScheduledFlag = c.kindA;
        // Each pass leaves the phase at 2, so it goes back to arrived for the next one.
        Store::TurnState = 1;
        Start(presenter->MakeEndlessArrivalRoutine());
        EXPECT_EQ(Title(), "");
        EXPECT_FALSE(Shown(presenter->modeLabelA) || Shown(presenter->modeLabelB));
        RunFrames(1);
        SpriteUI::SpriteText* shown = c.kindA ? presenter->modeLabelA : presenter->modeLabelB;
        SpriteUI::SpriteText* hidden = c.kindA ? presenter->modeLabelB : presenter->modeLabelA;
        EXPECT_TRUE(Shown(shown));
        EXPECT_FALSE(Shown(hidden));
        EXPECT_EQ(Text(shown->get_Text()), "Marsh Town");
        EXPECT_EQ(Playing(), c.animation);
        EXPECT_EQ(Store::TurnState, 2);
    }
}

// The title's text alone decides between the two outcomes here: the final stop's title leaves an
// outcome record and does not enter the stop, while any other name, here "Ford", enters the stop
// and leaves no record.
TEST_F(ArrivalPresenterTest, ContinueEndsTheRunAtTheFinalStopAndElsewhereFadesIntoTheStopPanel)
{
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the end's save logs");
    presenter->titleLabel->set_Text(S(std::string(Morrowcart::StopTexts::kFinalStopTitle)));
    presenter->Continue();
    Morrowcart::ValueRecord* record = Store::OutcomeRecord;
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Kind, 1);
    EXPECT_EQ(record->IntC, 8);
    EXPECT_EQ(record->IntA, 20);
    EXPECT_EQ(record->IntB, 900);
    EXPECT_EQ(record->Variant, 1);
    EXPECT_EQ(Text(record->Text), Morrowcart::StopTexts::kEndOfRunText);
    // Compared exactly and as one list, so a failure prints all six values together. FloatF comes
    // first in the list, ahead of FloatA to FloatE.
    EXPECT_EQ(std::vector<float>({record->FloatF, record->FloatA, record->FloatB, record->FloatC,
                                  record->FloatD, record->FloatE}),
              std::vector<float>({0.0f, 0.1f, 0.0f, 0.0f, 0.0f, 2.5f}));
    EXPECT_FALSE(Morrowcart::SceneController::StopEntered);

    // Clears what the first half may have left, so the record and loader seen below can only come
    // from the second Continue.
    Store::OutcomeRecord = nullptr;
    Morrowcart::SceneController::ActiveLoader = nullptr;
    presenter->titleLabel->set_Text(S("Ford"));
    presenter->Continue();
    EXPECT_EQ(Store::OutcomeRecord, nullptr);
    EXPECT_TRUE(Morrowcart::SceneController::StopEntered);
    // The engine's own object test also treats a destroyed object as null. It has to pass before
    // the component is fetched, hence an assertion that ends the test.
    ASSERT_TRUE(api::Object::op_Implicit(Morrowcart::SceneController::ActiveLoader));
    auto* loader = Morrowcart::SceneController::ActiveLoader->GetComponent<Morrowcart::SceneLoader>();
    ASSERT_NE(loader, nullptr);
    // The stop panel is not opened directly: the loader carries it as the panel to show.
    EXPECT_EQ(loader->panelToShow, presenter->stopPanel);
}
} // namespace
