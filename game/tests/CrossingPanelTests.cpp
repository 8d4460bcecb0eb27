/*
 * Checks the panels around a crossing: conditions rolled from the hour and the random generator,
 * the panel that displays them, the choices of method, the paid option, the description and the
 * exit. The panels work on one conditions object and one switcher, plus the static Store and
 * SceneController. Waiting and paying both open a time skip and set a waiting state, and a later
 * Update acts only after TimeSkipOpen has been cleared. The tests clear that flag themselves,
 * because the cloned time skips are switched off and never run.
 */
#include "Runtime/player/startup/GlobalRandomState.h"
#include "game/field/CrossingPanels.h"
#include "game/field/CrossingTexts.h"
#include "game/flow/FlowTexts.h"
#include "game/screens/SceneLoader.h"
#include "game/screens/TimeSkipPanel.h"
#include "game/state/CategoryEntry.h"
#include "script_api/random/Random.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/CrossingFixture.h"
#include "support/LoaderPrefab.h"
#include "support/TestFont.h"

#include <string>
#include <vector>

namespace
{
using namespace crossing_test;
using Morrowcart::CrossingDensity;
using Morrowcart::SceneController;
namespace Texts = Morrowcart::CrossingTexts;

// The crossing's panels over the conditions: labels in the test font, and a time-skip prefab held by the
// scene controller whose clones only carry their hours and kind.
class CrossingPanelTest : public CrossingTest
{
protected:
    void SetUp() override
    {
        CrossingTest::SetUp();
        font = NewTestFontAsset("Font");
        // Active with the panel switched off, so that the clones are found and never run.
        auto* prefabObject = Handle<api::GameObject>(NewGameObject("Time Skip", false));
        prefabObject->AddComponent<Morrowcart::TimeSkipPanel>()->set_enabled(false);
        prefabObject->SetActive(true);
        SceneController::TimeSkipPrefab = prefabObject;
    }

    SpriteUI::SpriteText* NewLabel(const char* name) { return NewTestLabel(name, font); }
    // Start is not called here, so a test can still set the conditions and picks before the panel
    // draws them.
    Morrowcart::CrossingInfoPanel* NewInfoPanel()
    {
        auto* panel =
            GameBehaviour<Morrowcart::CrossingInfoPanel>(NewGameObject("Info", false), "CrossingInfoPanel");
        panel->conditions = conditions;
        panel->densityText = NewLabel("Density");
        panel->speedText = NewLabel("Speed");
        panel->warningObject = Handle<api::GameObject>(NewGameObject("Warning"));
        panel->perkText0 = NewLabel("Perk 0");
        panel->perkText1 = NewLabel("Perk 1");
        panel->switcher = switcher;
        panel->nextPanel = runPanel;
        return panel;
    }
    // The time-skip panels open, with their hours and kind.
    static std::vector<std::pair<int32_t, int32_t>> OpenSkips()
    {
        std::vector<std::pair<int32_t, int32_t>> open;
        // The prefab is itself an active object, so the search can return it too; it is left out
        // below, and each remaining panel counts as one opened time skip.
        auto* found = static_cast<ScriptingArrayOf<Morrowcart::TimeSkipPanel*>*>(
            api::Object::FindObjectsOfType(api::SystemTypeOf<Morrowcart::TimeSkipPanel>()));
        for (uint64_t i = 0; i < found->length; ++i)
            if ((*found)[i]->get_gameObject() != SceneController::TimeSkipPrefab)
                open.emplace_back((*found)[i]->hoursLeft, (*found)[i]->turnEventKind);
        return open;
    }
    static Morrowcart::CategoryEntry* NewPick(std::string_view name)
    {
        auto* pick = script_runtime::New<Morrowcart::CategoryEntry>();
        pick->name = Morrowcart::NewString(name);
        return pick;
    }
    static std::string Shown(SpriteUI::SpriteText* label) { return Text(label->get_Text()); }

    api::TextAsset* font = nullptr;
};

TEST_F(CrossingPanelTest, TheDensityFollowsTheHoursDistanceFromNoonAndTheSpeedAndWarningAreDrawn)
{
    // The table holds both sides of each limit in hours from noon: up to 2 is Sparse (10, 14), 3
    // to 5 Scattered (9, 17), 6 to 9 Crowded (18, 3) and 10 Packed (2, 22). Hours before and after
    // noon count alike, 3 and 21 both being 9 away.
    const std::pair<int32_t, CrossingDensity> table[] = {
        {12, CrossingDensity::Sparse},    {17, CrossingDensity::Scattered}, {18, CrossingDensity::Crowded},
        {2, CrossingDensity::Packed},     {22, CrossingDensity::Packed},    {10, CrossingDensity::Sparse},
        {9, CrossingDensity::Scattered},  {3, CrossingDensity::Crowded},    {14, CrossingDensity::Sparse},
        {15, CrossingDensity::Scattered}, {21, CrossingDensity::Crowded},   {7, CrossingDensity::Scattered}};
    for (const auto& [hour, density] : table)
    {
        Store::StoreIntC = hour;
        const uint64_t seed = static_cast<uint64_t>(hour) + 1;
        SeedGlobalRandomState(seed);
        // Draws ahead what Start is going to draw: a speed from 0 to 3, then 0 or 1 for the
        // warning, the upper bound being left out. The order counts, because Start must take its
        // numbers from the generator in the same sequence.
        const int32_t speed = api::Random::RandomRangeInt(0, 4);
        const bool warning = api::Random::RandomRangeInt(0, 2) == 1;
        // Rewinds the generator to the same seed, so that Start meets the very numbers just drawn.
        SeedGlobalRandomState(seed);
        conditions->Start();
        EXPECT_EQ(conditions->density, density) << hour;
        EXPECT_EQ(static_cast<int32_t>(conditions->speed), speed) << hour;
        EXPECT_EQ(conditions->warning, warning) << hour;
    }
    // The text forms: the member's name, or the number of a value without one.
    EXPECT_EQ(Text(Morrowcart::CrossingDensityName(CrossingDensity::Crowded)), Texts::kDensityNames[2]);
    EXPECT_EQ(Text(Morrowcart::CrossingSpeedName(Morrowcart::CrossingSpeed::Raging)), Texts::kSpeedNames[3]);
    EXPECT_EQ(Text(Morrowcart::CrossingDensityName(static_cast<CrossingDensity>(7))), "7");
}

TEST_F(CrossingPanelTest, TheInfoPanelShowsTheLevelsWarningAndPerksAndAWaitedHourRewritesOnlyTheNames)
{
    Store::StoreIntC = 12;
    conditions->speed = Morrowcart::CrossingSpeed::Swift;
    conditions->warning = true;
    // Pick3 has a perk's name, so the first line shows that perk's label; the name in Pick1
    // matches no perk and the second line stays empty.
    Store::Pick3 = NewPick(Texts::kPerkName0);
    Store::Pick1 = NewPick("Some Other Pick");
    Morrowcart::CrossingInfoPanel* panel = NewInfoPanel();
    panel->Start();
    EXPECT_EQ(Shown(panel->densityText), Texts::kDensityNames[0]);
    EXPECT_EQ(Shown(panel->speedText), Texts::kSpeedNames[2]);
    EXPECT_TRUE(panel->warningObject->get_activeSelf());
    EXPECT_EQ(Shown(panel->perkText0), Texts::kPerkLabel0);
    EXPECT_EQ(Shown(panel->perkText1), "");

    panel->Wait();
    EXPECT_TRUE(panel->waiting);
    EXPECT_TRUE(SceneController::TimeSkipOpen);
    // A second tap while the hour passes opens no second time skip.
    panel->Wait();
    // One entry, of 1 hour and kind 2, has to stand for both taps.
    EXPECT_EQ(OpenSkips(), (std::vector<std::pair<int32_t, int32_t>>{{1, 2}}));
    // While the hour passes nothing changes; once its panel has closed the conditions are rolled again.
    Store::StoreIntC = 2;
    Store::Pick3 = nullptr;
    Store::Pick1 = NewPick(Texts::kPerkName1);
    conditions->warning = false;
    panel->Update();
    EXPECT_EQ(Shown(panel->densityText), Texts::kDensityNames[0]);
    SceneController::TimeSkipOpen = false;
    // Only the speed is drawn ahead: it comes first in the sequence, so the warning's draw after
    // it does not affect the expected value.
    SeedGlobalRandomState(4);
    const int32_t speed = api::Random::RandomRangeInt(0, 4);
    SeedGlobalRandomState(4);
    panel->Update();
    EXPECT_FALSE(panel->waiting);
    // The hour is now 2, which is 10 away from noon and therefore Packed.
    EXPECT_EQ(conditions->density, CrossingDensity::Packed);
    EXPECT_EQ(Shown(panel->densityText), Texts::kDensityNames[3]);
    EXPECT_EQ(Shown(panel->speedText), Texts::kSpeedNames[speed]);
    EXPECT_TRUE(panel->warningObject->get_activeSelf());
    // The perk lines keep what Start wrote, although Pick3 is now null and Pick1 holds the other
    // perk's name.
    EXPECT_EQ(Shown(panel->perkText0), Texts::kPerkLabel0);
    EXPECT_EQ(Shown(panel->perkText1), "");
    // A second frame rolls nothing more.
    conditions->speed = static_cast<Morrowcart::CrossingSpeed>(speed == 0 ? 1 : 0);
    // The stored speed now differs from the one on the label, so an Update that wrote the names
    // again would show. The panel is no longer waiting, and the label stays as it was.
    panel->Update();
    EXPECT_EQ(Shown(panel->speedText), Texts::kSpeedNames[speed]);
}

TEST_F(CrossingPanelTest, TheMethodChoicesShowTheRunAndTheRaftCountStopsAtFourAdvancingItsAchievementThere)
{
    Morrowcart::CrossingInfoPanel* panel = NewInfoPanel();
    // Room for every advance to count.
    lifecycle->achievements->GetRecord(19)->target = 10;
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the achievement's advances log their counts");
    std::vector<int32_t> counts;
    std::vector<int32_t> achievements;
    for (int choice = 0; choice < 5; ++choice)
    {
        // Put back for each round, since the choice before it has already moved the switcher to
        // runPanel and the check below could not tell a fresh switch from the old one.
        switcher->currentPanel = infoPanel;
        panel->ChooseMethod1();
        counts.push_back(Store::StoreIntI);
        achievements.push_back(AchievementCount(19));
        EXPECT_EQ(conditions->method, 1);
        EXPECT_EQ(switcher->currentPanel, runPanel);
    }
    // The count climbs by one with each choice and holds at 4. The achievement advances in the
    // choice that brings the count to 4 and again in the next one, which leaves the count alone.
    EXPECT_EQ(counts, (std::vector<int32_t>{1, 2, 3, 4, 4}));
    EXPECT_EQ(achievements, (std::vector<int32_t>{0, 0, 0, 1, 2}));

    switcher->currentPanel = infoPanel;
    panel->ChooseMethod0();
    EXPECT_EQ(conditions->method, 0);
    EXPECT_EQ(switcher->currentPanel, runPanel);
    // Choosing the other method leaves the raft count as it is.
    EXPECT_EQ(Store::StoreIntI, 4);
}

TEST_F(CrossingPanelTest, TheFerryIsGreyedOutBelowFiftyAndOtherwiseCostsTwentyAndFourHoursBeforeMethodTwo)
{
    struct Case
    {
        int32_t supply;
        bool enabled;
    };
    // The limit lies above the price of 20: a supply of 49 would cover the cost, yet the button is
    // off until 50.
    for (const Case& c : {Case{49, false}, Case{50, true}, Case{0, false}})
    {
        Store::Supply9 = c.supply;
        auto* option = GameBehaviour<Morrowcart::PaidCrossingOption>(NewGameObject("Ferry", false),
                                                                     "PaidCrossingOption");
        auto* buttonObject = Handle<api::GameObject>(NewGameObject("Ferry Button"));
        auto* button = buttonObject->AddComponent<SpriteUI::UIButton>();
        SpriteUI::SpriteText* label = NewLabel("Ferry Label");
        label->set_Text(Morrowcart::NewString("Ferry"));
        // The option is given just the button, so the label has to hang below the button for Start
        // to reach it, grey it and replace its text.
        label->get_transform()->set_parent(button->get_transform());
        option->button = button;
        option->Start();
        EXPECT_EQ(button->get_InputEnabled(), c.enabled) << c.supply;
        const float grey = 145.0f / 255.0f;
        const api::Color colour = label->color;
        // All four channels are compared as one condition, so an enabled option passes with any
        // colour other than this exact opaque grey.
        EXPECT_EQ(colour.r == grey && colour.g == grey && colour.b == grey && colour.a == 1.0f, !c.enabled)
            << c.supply;
        EXPECT_EQ(Shown(label), c.enabled ? "Ferry" : std::string(Texts::kUnaffordable)) << c.supply;
    }

    // The loop left the supply at 0. From 60 one payment leaves 40; if the second tap paid as
    // well, 20 would remain.
    Store::Supply9 = 60;
    auto* option =
        GameBehaviour<Morrowcart::PaidCrossingOption>(NewGameObject("Ferry", false), "PaidCrossingOption");
    option->conditions = conditions;
    option->switcher = switcher;
    option->nextPanel = runPanel;
    conditions->method = 0;
    {
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptLog, "the supply change and its save log their lines");
        reports.Ignore("Coroutine couldn't be started", "the save's hand-off finds the app object inactive");
        option->Choose();
        // A second tap while the paid hours pass pays nothing more and opens no second time skip.
        option->Choose();
    }
    EXPECT_EQ(Store::Supply9, 40);
    EXPECT_TRUE(option->waiting);
    EXPECT_TRUE(SceneController::TimeSkipOpen);
    EXPECT_EQ(OpenSkips(), (std::vector<std::pair<int32_t, int32_t>>{{4, 2}}));
    // The time skip is still open, so this Update must change neither the method nor the panel,
    // though the supply is already paid.
    option->Update();
    EXPECT_EQ(conditions->method, 0);
    EXPECT_EQ(switcher->currentPanel, infoPanel);
    SceneController::TimeSkipOpen = false;
    // With the flag down, the waiting option sets method 2, moves on to runPanel and ends its own
    // waiting state.
    option->Update();
    EXPECT_FALSE(option->waiting);
    EXPECT_EQ(conditions->method, 2);
    EXPECT_EQ(switcher->currentPanel, runPanel);
}

TEST_F(CrossingPanelTest, TheDescriptionNamesBothLevelsInLowerCaseAndTheExitLeavesForTheHubAtRouteStepFour)
{
    conditions->density = CrossingDensity::Crowded;
    conditions->speed = Morrowcart::CrossingSpeed::Still;
    auto* description = GameBehaviour<Morrowcart::CrossingDescription>(NewGameObject("Description", false),
                                                                       "CrossingDescription");
    description->conditions = conditions;
    description->label = NewLabel("Sentence");
    description->Start();
    // Only the two level names are put in lower case; the sentence parts around them are joined as
    // they stand.
    EXPECT_EQ(Shown(description->label), std::string(Texts::kDescriptionStart) + "crowded" +
                                             std::string(Texts::kDescriptionMiddle) + "still" +
                                             std::string(Texts::kDescriptionEnd));
    description->ClearReferences();
    EXPECT_EQ(description->conditions, nullptr);
    EXPECT_EQ(description->label, nullptr);

    // Has to come before Leave, which puts up the loader that the last checks read.
    InstallLoaderPrefab();
    Store::TurnState = 1;
    auto* exit =
        GameBehaviour<Morrowcart::CrossingExitButton>(NewGameObject("Exit", false), "CrossingExitButton");
    {
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptLog, "the save logs its lines");
        reports.Ignore("Coroutine couldn't be started", "the save's hand-off finds the app object inactive");
        exit->Leave();
    }
    EXPECT_EQ(Store::TurnState, 4);
    EXPECT_EQ(Text(SceneController::CurrentLevelName), Morrowcart::SceneTexts::kHubScene);
    ASSERT_NE(SceneController::ActiveLoader, nullptr);
    EXPECT_EQ(Text(SceneController::ActiveLoader->GetComponent<Morrowcart::SceneLoader>()->levelName),
              Morrowcart::SceneTexts::kHubScene);
}
} // namespace
