/*
 * Checks the screen that reports how a field ended, by calling its show methods directly and
 * reading back panels, labels, supply counters, route progress and the next scene. A show method
 * books the result and may choose the next scene; OnContinue then acts on that state by ending the
 * run or loading a level. Much of what they read and write is static (the store, the scene
 * controller, the run controller's instance), so the fixture and the tests set what they depend on
 * before each call. The losses test takes its random draws from two queues instead of the engine.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/script_api/BindingOverride.h"
#include "game/field/FieldHud.h"
#include "game/field/HudTexts.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/NamedFlagList.h"
#include "game/flow/OutcomeRoller.h"
#include "game/flow/RunController.h"
#include "game/state/GameStateStore.h"
#include "game/state/ValueRecord.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/FieldShotFixture.h"
#include "support/LoaderPrefab.h"
#include "support/OneLegEntry.h"
#include "support/SupplyCounters.h"
#include "support/TestFont.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace
{
using field_shot_test::FieldShotTest;
namespace api = OxlenEngine;
using Store = Morrowcart::GameStateStore;
using Roller = Morrowcart::OutcomeRoller;

std::deque<int32_t> g_KindDraws;
std::deque<float> g_AmountDraws;
// The bounds are ignored, so a test has to queue results that suit the call. It must queue at
// least as many as there are calls, since front() on an empty deque is undefined behaviour. The
// queues are globals because a plain function has no object to keep them in.
int32_t NextKindDraw(int32_t, int32_t)
{
    const int32_t draw = g_KindDraws.front();
    g_KindDraws.pop_front();
    return draw;
}
float NextAmountDraw(float, float)
{
    const float draw = g_AmountDraws.front();
    g_AmountDraws.pop_front();
    return draw;
}

// The result screen over the shot fixture's field, life cycle and sounds, its panels closed, the supply
// counters at 0 and a flag list holding the carry limit's flag, clear.
class FieldHudTest : public FieldShotTest
{
protected:
    void SetUp() override
    {
        FieldShotTest::SetUp();
        ClearSupplyCounters();
        // Static, so a name left by an earlier test would otherwise steer the choice of the next
        // scene.
        Morrowcart::SceneController::ReturnSceneName = nullptr;
        flags = script_runtime::New<Morrowcart::NamedFlagList>();
        flags->entries = Morrowcart::NewArray<Morrowcart::NamedFlag*>(1);
        bigCart = script_runtime::New<Morrowcart::NamedFlag>();
        bigCart->name = Morrowcart::NewString(Morrowcart::HudTexts::kBigCartFlag);
        (*flags->entries)[0] = bigCart;
        Morrowcart::NamedFlagList::Instance = flags;
        hud = GameBehaviour<Morrowcart::FieldHud>(NewGameObject("Hud", false), "FieldHud");
        api::TextAsset* font = NewTestFontAsset("Font");
        // Pointers to the fields let one loop fill six panels, each closed so that an open one is
        // the work of the call under test. The route, kind-19 and kind-20 panels are not among
        // them; the tests that call those wins make their own.
        for (api::GameObject** panel : {&hud->haulPanel, &hud->failedHaulPanel, &hud->lossesPanel,
                                        &hud->wonPanelA, &hud->lostPanelB, &hud->practicePanel})
            *panel = Handle<api::GameObject>(NewGameObject("Panel", false));
        hud->haulText = NewTestLabel("Haul", font);
        hud->failedHaulText = NewTestLabel("Failed Haul", font);
        hud->lossesText = NewTestLabel("Losses", font);
        // Held in an optional so that the capture begins here, after the steps above, and not when
        // the fixture is constructed.
        reports.emplace();
        reports->IgnoreMode(kReportScriptLog, "the supplies and the saves log their steps");
        reports->Ignore("Coroutine couldn't be started",
                        "the save hands on through the app object, kept inactive");
    }
    int32_t Achievement3() { return (*lifecycle->achievements->counts)[3]; }
    static std::string Label(SpriteUI::SpriteText* text)
    {
        return script_runtime::StringToUtf8(text->get_Text());
    }

    std::optional<ReportCapture> reports;
    Morrowcart::NamedFlagList* flags = nullptr;
    Morrowcart::NamedFlag* bigCart = nullptr;
    Morrowcart::FieldHud* hud = nullptr;
};

// Start runs repeatedly on one screen and decides the scene anew each time from the static return
// name. An absent name, an empty one and "Road" give the default scene; "Elsewhere" gives the
// alternative one. The flag, once set, lifts the limit from 250 to 350 at the next start.
TEST_F(FieldHudTest, TheStartChoosesTheNextSceneByTheReturnSceneAndTheFlagRaisesTheCarryLimit)
{
    EXPECT_EQ(hud->carryLimit, 250);
    const std::pair<const char*, std::string_view> cases[] = {
        {nullptr, Morrowcart::HudTexts::kDefaultScene},
        {"", Morrowcart::HudTexts::kDefaultScene},
        {"Road", Morrowcart::HudTexts::kDefaultScene},
        {"Elsewhere", Morrowcart::HudTexts::kAlternativeScene}};
    for (const auto& [returned, expected] : cases)
    {
        Morrowcart::SceneController::ReturnSceneName = returned ? Morrowcart::NewString(returned) : nullptr;
        hud->Start();
        EXPECT_EQ(Morrowcart::Utf8(hud->nextScene), expected) << (returned ? returned : "none");
    }
    EXPECT_EQ(hud->carryLimit, 250);
    bigCart->isSet = true;
    hud->Start();
    EXPECT_EQ(hud->carryLimit, 350);
}

// Booking is capped at the limit of 250, while the achievement looks at the uncapped tally: 500 is
// twice the limit and advances it by 1, but 499 books the same 250 and advances nothing.
TEST_F(FieldHudTest, AHaulBooksUpToTheCarryLimitAndTwiceTheLimitAdvancesTheAchievement)
{
    struct Case
    {
        int32_t tally0;
        // True when the label has five pieces (start, tally, over-limit words, limit, end) instead
        // of three. That takes a tally above the limit: 499 has them, exactly 250 does not.
        bool fivePieces;
        int32_t booked;
        int32_t achievements;
    };
    const Case cases[] = {{600, true, 250, 1},
                          {500, true, 250, 1},
                          {499, true, 250, 0},
                          {250, false, 250, 0},
                          {40, false, 40, 0}};
    for (const Case& c : cases)
    {
        ClearSupplyCounters();
        (*lifecycle->achievements->counts)[3] = 0;
        const int32_t before = Achievement3();
        hud->ShowHaul(Morrowcart::FieldTallies{c.tally0, 0, 0, 0});
        EXPECT_TRUE(hud->haulPanel->get_activeSelf());
        EXPECT_EQ(Roller::GetSupply(2), c.booked) << c.tally0;
        EXPECT_EQ(Achievement3() - before, c.achievements) << c.tally0;
        const std::string expected =
            std::string(Morrowcart::HudTexts::kHaulStart) + std::to_string(c.tally0) +
            (c.fivePieces ? std::string(Morrowcart::HudTexts::kHaulOverLimit) + "250" : std::string()) +
            std::string(Morrowcart::HudTexts::kHaulEnd);
        EXPECT_EQ(Label(hud->haulText), expected) << c.tally0;
    }
    // The other tallies are booked and named in the order 2, 1, 3, only those caught.
    ClearSupplyCounters();
    hud->ShowHaul(Morrowcart::FieldTallies{10, 4, 0, 2});
    // The tallies do not map to supplies in number order: the second goes to supply 12, the third
    // to 9 and the fourth to 3. The third is 0 here, so the label leaves it out instead of naming
    // 0 hides.
    EXPECT_EQ(Roller::GetSupply(12), 4);
    EXPECT_EQ(Roller::GetSupply(9), 0);
    EXPECT_EQ(Roller::GetSupply(3), 2);
    EXPECT_EQ(Label(hud->haulText), "You gathered 10. Also 4 herbs and 2 trinkets.");
    // The counters still hold the first haul, yet the label names 4 herbs again: it reports the
    // tallies of this call and not the stock.
    hud->ShowHaul(Morrowcart::FieldTallies{10, 4, 1, 2});
    EXPECT_EQ(Label(hud->haulText), "You gathered 10. Also 1 hides, 4 herbs and 2 trinkets.");
}

// Halving drops the remainder for the first three tallies and rounds up for the last: 7 gives 3, 5
// gives 2 and 3 gives 1, but the last 3 gives 2.
TEST_F(FieldHudTest, AFailedHaulBooksHalfOfEachTallyAndTally3RoundsUp)
{
    hud->ShowHaulFailed(Morrowcart::FieldTallies{7, 5, 3, 3});
    EXPECT_TRUE(hud->failedHaulPanel->get_activeSelf());
    EXPECT_EQ(Roller::GetSupply(2), 3);
    EXPECT_EQ(Roller::GetSupply(9), 1);
    EXPECT_EQ(Roller::GetSupply(12), 2);
    EXPECT_EQ(Roller::GetSupply(3), 2);
    EXPECT_EQ(hud->haulTallies.kind3, 2);
    EXPECT_EQ(Label(hud->failedHaulText),
              "You ran for your life and saved 3. Also 1 hides, 2 herbs and 2 trinkets.");
    // Half is still held to the limit.
    ClearSupplyCounters();
    // Halving comes before the cap: 900 becomes 450 and is then cut to 250. Capping first would
    // give 125.
    hud->ShowHaulFailed(Morrowcart::FieldTallies{900, 0, 0, 0});
    EXPECT_EQ(Roller::GetSupply(2), 250);
}

// Three kinds are drawn, repeated ones are drawn again until all differ, and each kind then loses
// a drawn amount. Supply 8 goes from 10 to 6 by losing 4, supply 2 from 3 to 0, and supply 9 from
// 10 to 1 by losing 9.
TEST_F(FieldHudTest, LossesTakeThreeDifferentSuppliesAndListOnlyThoseWithStockLeft)
{
    BindingOverride kinds{"OxlenEngine.Random::RandomRangeInt(System.Int32,System.Int32)", &NextKindDraw};
    BindingOverride amounts{"OxlenEngine.Random::Range(System.Single,System.Single)", &NextAmountDraw};
    // Draws 0, 0, 0 are kind 8 three times; the redraws 0 again, then 1 (kind 2), then 5 (kind 9).
    g_KindDraws = {0, 0, 0, 0, 1, 5};
    g_AmountDraws = {4.0f, 3.0f, 9.0f};
    SetSupplyCounter(8, 10);
    SetSupplyCounter(2, 3);
    SetSupplyCounter(9, 10);
    Morrowcart::SceneController::ReturnSceneName = Morrowcart::NewString("Elsewhere");
    hud->ShowLosses();
    // An empty queue shows that all six scripted draws were used, so the redraws took place.
    EXPECT_TRUE(g_KindDraws.empty());
    EXPECT_TRUE(hud->lossesPanel->get_activeSelf());
    EXPECT_EQ((std::vector<int32_t>{(*hud->lossKinds)[0], (*hud->lossKinds)[1], (*hud->lossKinds)[2]}),
              (std::vector<int32_t>{8, 2, 9}));
    // Losses are stored with a minus sign, though the label prints them without it.
    EXPECT_EQ((*hud->lossAmounts)[0], -4);
    EXPECT_EQ(Roller::GetSupply(8), 6);
    EXPECT_EQ(Roller::GetSupply(2), 0);
    EXPECT_EQ(Roller::GetSupply(9), 1);
    // The money left caps the number shown at 1, and its noun agrees with that number.
    const std::string text = Label(hud->lossesText);
    // Supply 2 is missing from the sentence because its stock is now 0. Supply 8 lost 4 and has 6
    // left, so the loss itself is printed; supply 9 lost 9 but has 1 left, so 1 is printed.
    EXPECT_EQ(text, std::string(Morrowcart::HudTexts::kLossesStart) + " Lost 4 " +
                        Morrowcart::Utf8(Roller::GetUnitNoun(8, -4.0f)) + ". Lost 1 " +
                        Morrowcart::Utf8(Roller::GetUnitNoun(9, 1.0f)) + ".");
    // Backs up the label check above: if the nouns for 1 and -9 were the same word, that check
    // could not tell which number had chosen the noun.
    EXPECT_NE(Morrowcart::Utf8(Roller::GetUnitNoun(9, 1.0f)),
              Morrowcart::Utf8(Roller::GetUnitNoun(9, -9.0f)));
    // The failure forgets the return scene.
    EXPECT_EQ(Morrowcart::Utf8(Morrowcart::SceneController::ReturnSceneName), "");
    EXPECT_EQ(Morrowcart::Utf8(hud->nextScene), Morrowcart::HudTexts::kDefaultScene);
}

TEST_F(FieldHudTest, PastTheFirstLevelContinuingEndsTheRunWithTheKind19Record)
{
    Store::RunMode = false;
    Store::StartOption = 2;
    InstallLoaderPrefab();
    hud->OnContinue();
    ASSERT_NE(Store::OutcomeRecord, nullptr);
    EXPECT_EQ(Store::OutcomeRecord->Kind, 19);
}

// Where the continue leads after each win, at the final stop (the party past entry 20) and short of it: the
// win that completes the final stop ends the run as a game over does, with the leader alive; a won kind-19
// field goes back to the route instead of starting again; the other wins keep their way on.
TEST_F(FieldHudTest, TheWinThatCompletesTheFinalStopEndsTheRunAndAWonKind19FieldIsNotStartedAgain)
{
    InstallLoaderPrefab();
    auto* run = GameBehaviour<Morrowcart::RunController>(NewGameObject("Run", false), "RunController");
    // The object is inactive, so the static instance is assigned by hand instead of relying on the
    // component's own start-up.
    Morrowcart::RunController::instance = run;
    run->routeEntries = script_runtime::New<ScriptingList<Morrowcart::RouteEntry*>>();
    // Entry 20 leads on to 21, and 21 has no onward entry (0), which makes it the final stop.
    // EntryIndex stays at 21 for all cases; the last number in the history is what tells the end
    // from a point short of it.
    run->routeEntries->Add(Morrowcart::OneLegEntry("Last Inn", 20, 21, 100));
    run->routeEntries->Add(Morrowcart::OneLegEntry("Final", 21, 0, 100));
    Store::EntryIndex = 21;
    Store::RunMode = false;
    Store::Members = Morrowcart::NewArray<Morrowcart::MemberRecord*>(5);
    (*Store::Members)[0] = Morrowcart::NewMemberRecord();
    (*Store::Members)[0]->Health = 60;
    hud->winMusic = NewClip("Win", 1.0f, 0.5f);
    reports->Ignore(std::string(Morrowcart::FlowTexts::kMusicChange), "the win music's change is logged");

    using Win = void (Morrowcart::FieldHud::*)();
    struct Case
    {
        const char* what;
        int32_t level;
        int32_t lastPassed;
        Win win;
        // The record kind the continue ends the run with (0: none), else the level it loads.
        int32_t recordKind;
        std::string_view loads;
    };
    const std::string_view gameOver = Morrowcart::SceneTexts::kGameOverScene;
    const std::string_view route = Morrowcart::HudTexts::kRouteScene;
    // The level matters to the lives field and the climb race: on level 2 their wins leave the
    // continue to end the run with a kind 19 record. The kind-19 field's win avoids that record on
    // level 2 too. With 20 passed, the two wins that complete the stop load the game over scene,
    // while the climb race on level 1 still loads the route.
    const Case cases[] = {
        {"the lives field on level 1", 1, 20, &Morrowcart::FieldHud::ShowRouteWin, 0, gameOver},
        {"the lives field on level 2", 2, 20, &Morrowcart::FieldHud::ShowRouteWin, 19, ""},
        {"the kind-19 field on level 2", 2, 20, &Morrowcart::FieldHud::ShowKind19Won, 0, gameOver},
        {"the climb race on level 2", 2, 20, &Morrowcart::FieldHud::ShowKind20Won, 19, ""},
        {"the climb race on level 1", 1, 20, &Morrowcart::FieldHud::ShowKind20Won, 0, route},
        {"the lives field on level 1 short of the end", 1, 19, &Morrowcart::FieldHud::ShowRouteWin, 0, route},
        {"the kind-19 field on level 2 short of the end", 2, 19, &Morrowcart::FieldHud::ShowKind19Won, 0,
         route},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        hud = GameBehaviour<Morrowcart::FieldHud>(NewGameObject("Hud", false), "FieldHud");
        for (api::GameObject** panel : {&hud->routeWonPanel, &hud->kind19WonPanel, &hud->kind20WonPanel})
            *panel = Handle<api::GameObject>(NewGameObject("Panel", false));
        hud->winMusic = NewClip("Win", 1.0f, 0.5f);
        Store::StartOption = c.level;
        Store::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
        Store::EntryHistory->Add(c.lastPassed);
        // The continue writes these statics, so they are put back for each case. A record left by
        // a level 2 case would fail the null check of the next one, and a handled game over would
        // carry into the route cases.
        Store::OutcomeRecord = nullptr;
        Morrowcart::SceneController::CurrentLevelName = Morrowcart::NewString("Road");
        Morrowcart::SceneController::GameOverHandled = false;
        (hud->*c.win)();
        hud->OnContinue();
        if (c.recordKind != 0)
        {
            ASSERT_NE(Store::OutcomeRecord, nullptr);
            EXPECT_EQ(Store::OutcomeRecord->Kind, c.recordKind);
            continue;
        }
        EXPECT_EQ(Store::OutcomeRecord, nullptr);
        EXPECT_EQ(Morrowcart::Utf8(Morrowcart::SceneController::CurrentLevelName), c.loads);
        EXPECT_EQ(Morrowcart::SceneController::GameOverHandled, c.loads == gameOver);
        // The leader's record is shared by all cases and not restored. The climb race on level 1
        // leaves Health at 1, which must still count as alive here and in the cases after it.
        EXPECT_TRUE(Store::IsLeaderAlive());
    }
}

// Leaving the practice resets two fields together: ScriptedRun becomes false and ScriptedStep goes
// from 5 back to 0.
TEST_F(FieldHudTest, APracticeFailureEndsThePracticeAndPanelsShowWithTheirClip)
{
    Store::ScriptedRun = true;
    Store::ScriptedStep = 5;
    hud->ShowPracticeFailed();
    EXPECT_TRUE(hud->practicePanel->get_activeSelf());
    EXPECT_FALSE(Store::ScriptedRun);
    EXPECT_EQ(Store::ScriptedStep, 0);
    EXPECT_EQ(Morrowcart::Utf8(hud->nextScene), Morrowcart::HudTexts::kPracticeExitScene);
    hud->ShowKind5Won();
    EXPECT_TRUE(hud->wonPanelA->get_activeSelf());
    hud->ShowKind9Lost();
    EXPECT_TRUE(hud->lostPanelB->get_activeSelf());
}

// The wins that complete a route entry: the run at route entry 7 ("Ford"), the leader well at 60.
TEST_F(FieldHudTest, TheRouteKind19AndKind20WinsCompleteTheCurrentEntryAndReturnToTheRoute)
{
    auto* run = GameBehaviour<Morrowcart::RunController>(NewGameObject("Run", false), "RunController");
    Morrowcart::RunController::instance = run;
    run->routeEntries = script_runtime::New<ScriptingList<Morrowcart::RouteEntry*>>();
    run->routeEntries->Add(Morrowcart::OneLegEntry("Start", 0, 7, 100));
    run->routeEntries->Add(Morrowcart::OneLegEntry("Ford", 7, 0, 100));
    Store::EntryIndex = 7;
    Store::RunMode = false;
    Store::Members = Morrowcart::NewArray<Morrowcart::MemberRecord*>(5);
    (*Store::Members)[0] = Morrowcart::NewMemberRecord();
    (*Store::Members)[0]->Health = 60;
    for (api::GameObject** panel : {&hud->routeWonPanel, &hud->kind19WonPanel, &hud->kind20WonPanel})
        *panel = Handle<api::GameObject>(NewGameObject("Panel", false));
    const auto completed = []
    {
        ScriptingList<int32_t>* list = Store::GetCompletedEntries();
        std::vector<int32_t> numbers;
        for (int32_t i = 0; i < list->GetCount(); ++i)
            numbers.push_back((*list)[i]);
        return numbers;
    };

    // Past the first level the lives field's win shows its panel and stops there.
    Store::StartOption = 2;
    // "Hub" is a marker: if it is still there the win left the next scene alone, and if the route
    // scene has replaced it the win set it. It is put back before the kind-19 and kind-20 wins for
    // the same reason.
    hud->nextScene = Morrowcart::NewString("Hub");
    hud->ShowRouteWin();
    EXPECT_TRUE(hud->routeWonPanel->get_activeSelf());
    EXPECT_TRUE(completed().empty());
    EXPECT_EQ(Morrowcart::Utf8(hud->nextScene), "Hub");
    Store::StartOption = 1;
    hud->ShowRouteWin();
    EXPECT_EQ(completed(), std::vector<int32_t>{7});
    EXPECT_EQ(Morrowcart::Utf8(hud->nextScene), Morrowcart::HudTexts::kRouteScene);

    hud->nextScene = Morrowcart::NewString("Hub");
    hud->ShowKind19Won();
    EXPECT_TRUE(hud->kind19WonPanel->get_activeSelf());
    // Completing the same entry again adds it again, since EntryIndex stays at 7 and the list
    // keeps duplicates.
    EXPECT_EQ(completed(), (std::vector<int32_t>{7, 7}));
    EXPECT_EQ(Morrowcart::Utf8(hud->nextScene), Morrowcart::HudTexts::kRouteScene);

    hud->nextScene = Morrowcart::NewString("Hub");
    hud->winMusic = NewClip("Win", 1.0f, 0.5f);
    reports->Ignore(std::string(Morrowcart::FlowTexts::kMusicChange), "the win music's change is logged");
    hud->ShowKind20Won();
    EXPECT_TRUE(hud->kind20WonPanel->get_activeSelf());
    EXPECT_EQ(completed(), (std::vector<int32_t>{7, 7, 7}));
    EXPECT_EQ(Morrowcart::Utf8(hud->nextScene), Morrowcart::HudTexts::kRouteScene);
    // The kind-20 win costs the leader nearly everything: Health falls from 60 to 1, not to 0, and
    // the status becomes kDown.
    EXPECT_EQ((*Store::Members)[0]->Health, 1);
    EXPECT_EQ((*Store::Members)[0]->Status, Morrowcart::MemberRecord::kDown);
    EXPECT_EQ(sounds->musicSource->get_clip(), hud->winMusic);
    EXPECT_TRUE(sounds->musicSource->get_isPlaying());
}
} // namespace
