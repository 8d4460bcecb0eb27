// The score table refreshed every frame with ten online rows loaded (its title, two columns, message and
// paging controls rebuilt from its state), run by hand: build/game/oxlen_score_table_bench. The peer sets the
// same texts on the same labels directly. 10,000 frames a side; the sides alternate; prints the medians of
// three runs with their spread and the ratio.
#include "Runtime/foundation/bench/BenchmarkFigures.h"
#include "game/screens/ScoreTablePanel.h"
#include "game/services/LeaderboardWindow.h"
#include "game/services/PlatformCallbacks.h"
#include "game/services/SocialPlatformService.h"
#include "support/MenuPanelFixture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace
{
namespace api = OxlenEngine;
constexpr int kFrames = 10000;
// The printed line reads element 1 of each sorted list as the median, which holds for three runs;
// another count needs that index changed too.
constexpr int kRuns = 3;

// Builds a score table panel with its menus, buttons and labels assigned by hand, so that a
// refresh has real labels to write to.
class ScoreTableBench : public lifecycle_test::MenuPanelTest
{
protected:
    void SetUp() override
    {
        MenuPanelTest::SetUp();
        Morrowcart::ScoreTablePanel::InitializeStatics();
        api::GameObject* panelObject = NewObject("Score Table");
        panel = panelObject->AddComponent<Morrowcart::ScoreTablePanel>();
        panel->boardMenu = NewObject("Boards");
        panel->scopeMenu = NewObject("Scopes");
        panel->onlineControls = NewObject("Online");
        panel->signInControl = NewButton("Sign in");
        // The loop takes the address of each control field, so each of the six gets a button of
        // its own.
        for (SpriteUI::SpriteControlBase** control :
             {&panel->back100Control, &panel->back10Control, &panel->forward10Control,
              &panel->forward100Control, &panel->boardMenuControl, &panel->jumpControl})
            *control = NewButton("Control");
        panel->titleText = NewLabel("Title");
        panel->namesText = NewLabel("Names");
        panel->valuesText = NewLabel("Values");
        panel->messageText = NewLabel("Message");
        // Activated last, so that whatever the activation runs finds the controls and labels
        // already assigned.
        panelObject->SetActive(true);
    }

    Morrowcart::ScoreTablePanel* panel = nullptr;
};

TEST_F(ScoreTableBench, TenOnlineRowsRefreshedAgainstSettingTheSameTextsDirectly)
{
    auto* entries = script_runtime::New<ScriptingList<Morrowcart::IScoreResult*>>();
    // Places 21 to 30 inclusive make the ten rows; the values fall as the place rises, from 90000
    // - 37 * 21 = 89223 to 90000 - 37 * 30 = 88890.
    for (int32_t place = 21; place <= 30; ++place)
    {
        auto* entry = script_runtime::New<Morrowcart::ScoreResult>();
        entry->Label = S("Traveller " + std::to_string(place));
        entry->EntryValueA = 90000 - 37 * place;
        entry->EntryValueB = place;
        entries->Add(script_runtime::ObjectAs<Morrowcart::IScoreResult>(entry));
    }
    panel->scope = 1;
    // The query starts at the first entry's place, and the player's place, 25, lies within the
    // loaded rows.
    panel->query->MoveTo(21);
    panel->playerPlace = 25;
    panel->OnPageLoaded(entries, 400);
    // One refresh before the timing fills the labels, so the texts read back below are the panel's
    // own.
    panel->Refresh();
    ScriptingString* title = panel->titleText->get_Text();
    ScriptingString* names = panel->namesText->get_Text();
    ScriptingString* values = panel->valuesText->get_Text();
    ScriptingString* message = panel->messageText->get_Text();
    // "Traveller 21" and its line break are 13 characters; the check stops the test before timing
    // if the first loaded row does not lead the names column.
    ASSERT_EQ(Text(names).substr(0, 13), "Traveller 21\n");

    using Clock = std::chrono::steady_clock;
    std::vector<double> panelTimes;
    std::vector<double> peerTimes;
    for (int run = 0; run < kRuns; ++run)
        for (int side = 0; side < 2; ++side)
        {
            // Run 0 times the panel first, run 1 the peer, run 2 the panel again, so neither side
            // always goes first.
            const bool panelSide = (side + run) % 2 == 0;
            const Clock::time_point start = Clock::now();
            for (int frame = 0; frame < kFrames; ++frame)
            {
                if (panelSide)
                {
                    panel->Refresh();
                    continue;
                }
                // The peer sets the string objects captured above, so its time holds the label
                // calls but no building of texts.
                panel->titleText->set_Text(title);
                panel->namesText->set_Text(names);
                panel->valuesText->set_Text(values);
                panel->messageText->set_Text(message);
            }
            const double perFrame =
                std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kFrames;
            (panelSide ? panelTimes : peerTimes).push_back(perFrame);
        }
    // The table within 1.3x of the peer.
    bench_figures::PrintRatioOfMedians("score table / peer", panelTimes, peerTimes, 1.3);
    // Sorting puts the lowest time at the front, the median at index 1 and the highest at the
    // back, as the line below reads them.
    std::sort(panelTimes.begin(), panelTimes.end());
    std::sort(peerTimes.begin(), peerTimes.end());
    std::printf(
        "10 online rows: table %.2f us/frame (%.2f-%.2f), peer %.2f us/frame (%.2f-%.2f), ratio %.2fx\n",
        panelTimes[1], panelTimes.front(), panelTimes.back(), peerTimes[1], peerTimes.front(),
        peerTimes.back(), panelTimes[1] / peerTimes[1]);
    EXPECT_EQ(Text(panel->namesText->get_Text()), Text(names));
}
} // namespace
