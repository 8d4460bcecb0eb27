/*
 * Plays the repair game by running frames: markers move along their tracks, a press stops them,
 * and the distances from their targets become ratings, a gain for the cart's condition and a
 * combo. The fixture fills in the objects the game works with, while condition, parts and pick are
 * set as statics of the state store. A round starts with one of the Use calls, runs until the
 * result panel shows and is closed by Continue, which brings the menu back. The game's object has
 * to be active, and has had one frame to start up, before a round begins.
 */
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/tags/TagManager.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "game/flow/PartyStatusPanel.h"
#include "game/flow/SceneController.h"
#include "game/input/InputHub.h"
#include "game/screens/RepairGame.h"
#include "game/screens/StopTexts.h"
#include "game/screens/TouchInput.h"
#include "game/services/PlatformServices.h"
#include "game/services/StubPlatformService.h"
#include "game/state/CategoryEntry.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/EventPromptPrefab.h"
#include "support/ServicesFixture.h"
#include "support/SetupScreenSprites.h"
#include "support/TestFont.h"

#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using Store = Morrowcart::GameStateStore;
using namespace Morrowcart::StopTexts;

// Four of the tests let the report with this text pass, so a change in its wording has to be
// followed only here.
constexpr const char* kRepairNoKitManager = "cannot show its text: the scene has no UIManager";

// The repair game on a closed object: its play area and menu, a combo popup prefab, four closed amount
// buttons, its labels in the test font, an empty status panel, the hit flash and the result panel; eight
// targets at x -388 (2 from the markers' start), 40 apart in height, and their eight markers; the scene's
// event prompt prefab. The cart is at condition 50 with 8 parts; no touch is down. Frames of 1/20 s of
// scaled time.
class RepairGameTest : public ServicesTest
{
protected:
    RepairGameTest() : ServicesTest([](script_runtime::ImageBuilder&) {}) {}

    void SetUp() override
    {
        ServicesTest::SetUp();
        TagManager* tags = Produce<TagManager>();
        tags->Reset();
        SetManagerInSlot(kTagManagerSlot, tags);
        Morrowcart::SceneController::InitializeStatics();
        InstallEventPromptPrefab();
        Morrowcart::TouchInput::InitializeStatics();
        Morrowcart::PlatformServices::service =
            Morrowcart::AsPlatformService(script_runtime::New<Morrowcart::StubPlatformService>());
        // Both are statics and would keep what an earlier test left in them, so they are set again
        // for each test.
        Store::Condition = 50;
        Store::Supply12 = 8;
        {
            // The presses read the input hub, made here with its default joysticks.
            ReportCapture reports;
            // These reports are expected only while the hub is made. The block ends this capture,
            // so it does not hide the same reports later in a test.
            reports.Ignore("No input hub in the scene", "the hub is made on demand");
            reports.Ignore("Binding joystick", "the hub binds its default joysticks");
            reports.Ignore("No joystick profile", "the test has no joystick profiles");
            Morrowcart::InputHub::InitializeStatics();
            Morrowcart::InputHub::get_Instance();
        }

        // The object stays inactive until a test switches it on, so the fields below are filled
        // before the game's first active frame.
        game = NewObject("Repair", false)->AddComponent<Morrowcart::RepairGame>();
        game->playArea = NewObject("Play Area", false);
        game->menu = NewObject("Menu", true);
        game->comboPopupPrefab = NewObject("Combo", true);
        game->comboPopupPrefab->AddComponent<Morrowcart::ComboPopup>();
        // The buttons stand in the order of the amounts 1, 2, 4 and 8, which the expected lists of
        // enabled buttons rely on.
        game->amountButtons = Morrowcart::NewArray<SpriteUI::SpriteControlBase*>(4);
        for (uint64_t i = 0; i < 4; ++i)
            (*game->amountButtons)[i] = NewObject("Use", false)->AddComponent<SpriteUI::UIButton>();
        api::TextAsset* font = NewTestFontAsset("Font");
        game->statusLabel = NewTestLabel("Status", font);
        game->partsLabel = NewTestLabel("Parts", font);
        game->countdownLabel = NewTestLabel("Countdown", font);
        game->ratingLabel = NewTestLabel("Ratings", font);
        game->overallLabel = NewTestLabel("Overall", font);
        game->resultLabel = NewTestLabel("Result", font);
        game->statusPanel = NewObject("Party", false)->AddComponent<Morrowcart::PartyStatusPanel>();
        game->resultPanel = NewObject("Result Panel", false);
        game->hitFlash = NewNamedAnimationSprite("Flash", {"flash"});
        game->targets = Morrowcart::NewArray<api::GameObject*>(8);
        game->markers = Morrowcart::NewArray<api::GameObject*>(8);
        for (uint64_t i = 0; i < 8; ++i)
        {
            // The heights run from 0 to 280. The markers are put at x 0 here, and the game itself
            // moves them to its start at x -390, which leaves them 2 short of their targets.
            const float y = 40.0f * static_cast<float>(i);
            (*game->targets)[i] = NewObject("Target", true);
            (*game->targets)[i]->get_transform()->set_position({-388.0f, y, 0.0f});
            (*game->markers)[i] = NewObject("Marker", true);
            (*game->markers)[i]->get_transform()->set_position({0.0f, y, 0.0f});
        }
        // At this scale 1/20 s of scaled time is 1/8 s of unscaled time, so code that counts by
        // the wrong clock shows up: four unscaled seconds would be over after 32 frames and not
        // after 80.
        api::Time::set_timeScale(0.4f);
    }
    void TearDown() override
    {
        // The time scale belongs to the engine and not to the fixture, so it would otherwise stay
        // at 0.4 for the tests that follow.
        api::Time::set_timeScale(1.0f);
        ServicesTest::TearDown();
    }

    static api::GameObject* NewObject(const char* name, bool active)
    {
        auto* gameObject = script_runtime::New<api::GameObject>();
        gameObject->ConstructWithName(S(name));
        gameObject->SetActive(active);
        return gameObject;
    }
    // Touch 0 begins in every frame from now on (nothing polls the touches).
    static void HoldPressing()
    {
        // Since nothing moves the phase on, the game sees a new press in each frame until a test
        // sets the count back to 0.
        Morrowcart::TouchInput::count = 1;
        (*Morrowcart::TouchInput::table)[0].phase = 0;
    }
    // Frames until the result panel shows (at most 400).
    int FramesToResult()
    {
        // A result of 400 means that the panel did not show in time, so callers check for less
        // than 400. The panel must be hidden when a round starts, or the loop ends at once and
        // returns 0.
        int frames = 0;
        for (; frames < 400 && !game->resultPanel->get_activeSelf(); ++frames)
            RunFrames(1);
        return frames;
    }
    // Reads whether the buttons take input, which is separate from whether their objects are
    // active; the fixture leaves those closed.
    std::vector<bool> Enabled() const
    {
        std::vector<bool> enabled;
        for (uint64_t i = 0; i < 4; ++i)
            enabled.push_back((*game->amountButtons)[i]->get_InputEnabled());
        return enabled;
    }
    static std::string Of(const SpriteUI::SpriteText* label) { return Text(label->text); }
    static Morrowcart::CategoryEntry* BonusPick()
    {
        auto* pick = script_runtime::New<Morrowcart::CategoryEntry>();
        pick->category = 3;
        pick->text = S(std::string(kRepairBonusText));
        // A pick without a name is dropped by the run's save.
        pick->name = S("Wheelwright's kit");
        return pick;
    }

    Morrowcart::RepairGame* game = nullptr;
};

TEST_F(RepairGameTest, TheAmountsOnOfferFollowThePartsAndAFullOrPartlessCartOffersNone)
{
    ReportCapture reports;
    reports.Ignore(kRepairNoKitManager, "the buttons' scene has no kit manager");
    struct Case
    {
        int32_t condition;
        int32_t parts;
        std::vector<bool> enabled;
        std::string_view status;
        // The preview goes with an offer: it is expected where at least one amount can be chosen.
        bool preview;
    };
    // With 3 parts the amounts 1 and 2 can be paid for, 4 and 8 cannot. At condition 100 the eight
    // parts do not matter, and the status names the full repair.
    const Case cases[] = {{50, 3, {true, true, false, false}, "", true},
                          {50, 8, {true, true, true, true}, "", true},
                          {50, 0, {false, false, false, false}, kNoParts, false},
                          {100, 8, {false, false, false, false}, kFullyRepaired, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.condition) + " " + std::to_string(c.parts));
        Store::Condition = c.condition;
        Store::Supply12 = c.parts;
        // All cases share one game, so each refresh also has to undo the last one: the third turns
        // off the four buttons that the second turned on, and the fourth replaces the third's
        // status text.
        game->Refresh();
        EXPECT_EQ(Enabled(), c.enabled);
        EXPECT_EQ(Of(game->statusLabel), c.status);
        EXPECT_EQ(game->statusPanel->previewShown, c.preview);
        EXPECT_EQ(Of(game->partsLabel),
                  std::string(kPartsLead) + std::to_string(c.parts) + std::string(kPartsSuffix));
    }
}

TEST_F(RepairGameTest, TheMaximumGainGrowsWithTheAmountAndTheBonusPickAddsToEachAboveOne)
{
    const int32_t amounts[] = {1, 2, 4, 8, 3};
    const int32_t plain[] = {0, 10, 15, 20, 0};
    // The bonus gains are half as much again, cut to a whole number: 10 becomes 15, 15 becomes 22
    // and 20 becomes 30. One part still gains nothing, and so does 3, which no button offers.
    const int32_t bonus[] = {0, 15, 22, 30, 0};
    for (size_t i = 0; i < std::size(amounts); ++i)
    {
        game->amount = amounts[i];
        // The pick is static and still holds the bonus from the previous pass, so it is cleared
        // before the plain gain is read.
        Store::Pick3 = nullptr;
        EXPECT_EQ(game->GetMaxGain(), plain[i]) << amounts[i];
        Store::Pick3 = BonusPick();
        EXPECT_EQ(game->GetMaxGain(), bonus[i]) << amounts[i];
    }
}

TEST_F(RepairGameTest, EightStopsOnTheirTargetsScoreAPerfectGameWithItsGainAndTheComboOfEight)
{
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the saves log and the clips find no sound player");
    reports.Ignore(kRepairNoKitManager, "the buttons' scene has no kit manager");
    reports.Ignore("which is not a Oxlen engine type", "the game's test image has no mesh classes");
    // Both passes use the same game object, so the second one also shows that the first left
    // nothing behind.
    for (const bool withBonus : {false, true})
    {
        SCOPED_TRACE(withBonus);
        Store::Pick3 = withBonus ? BonusPick() : nullptr;
        // The pass before has raised the condition and used up the parts, so both go back to their
        // start values.
        Store::Condition = 50;
        Store::Supply12 = 8;
        game->markerSpeedMin = 0.0f;
        game->markerSpeedMax = 0.0f;
        game->get_gameObject()->SetActive(true);
        RunFrames(1);
        // The press is held from before the start, so each marker is stopped close to its starting
        // point, 2 from its target, which earns the best distance rating.
        HoldPressing();
        game->UseEight();
        // The parts are paid when the round starts: this is read before any of its frames has run.
        EXPECT_EQ(Store::Supply12, 0);
        EXPECT_TRUE(game->playArea->get_activeSelf());
        EXPECT_FALSE(game->menu->get_activeSelf());
        ASSERT_LT(FramesToResult(), 400);
        std::string ratings;
        for (int i = 0; i < 8; ++i)
            ratings += kDistanceRatings[0];
        EXPECT_EQ(Of(game->ratingLabel), ratings);
        EXPECT_EQ(Of(game->overallLabel), std::string(kOverallLead) + std::string(kPerfectRating));
        const int32_t gain = withBonus ? 30 : 20;
        EXPECT_EQ(Of(game->resultLabel),
                  std::string(kResultLead) + std::to_string(gain) + std::string(kComboLead) + "8");
        // The combo count is added on top of the gain: 50 + 20 + 8 = 78 without the bonus and 50 +
        // 30 + 8 = 88 with it.
        EXPECT_EQ(Store::Condition, std::min(50 + gain + 8, 100));
        // Eight stops in a row share one popup that counts up, instead of leaving one popup each.
        ASSERT_EQ(game->comboPopups->GetCount(), 1);
        Morrowcart::ComboPopup* combo = (*game->comboPopups)[0];
        EXPECT_EQ(combo->count, 8);
        EXPECT_EQ(combo->firstY, 0.0f);
        EXPECT_EQ(combo->lastY, 40.0f);
        EXPECT_EQ(combo->get_transform()->get_parent(), game->playArea->get_transform());

        game->Continue();
        // The scene's sequence starts over the menu.
        EXPECT_TRUE(Morrowcart::SceneController::EventPromptOpen);
        // Continue has to drop the popups, as they would otherwise be counted with those of the
        // next round.
        EXPECT_EQ(game->comboPopups->GetCount(), 0);
        EXPECT_FALSE(game->playArea->get_activeSelf());
        EXPECT_TRUE(game->menu->get_activeSelf());
        // The eight parts are spent, so the menu comes back with nothing to offer.
        EXPECT_EQ(Enabled(), (std::vector<bool>(4, false)));
        EXPECT_EQ(Of(game->statusLabel), kNoParts);
        game->get_gameObject()->SetActive(false);
        // Releases the press, so that the frame which starts the next pass does not see one.
        Morrowcart::TouchInput::count = 0;
    }
}

TEST_F(RepairGameTest, OnePartGainsNothingAndAnUnstoppedMarkerLeavesTheTrackAndRatesWhereItLeft)
{
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the saves log and the clips find no sound player");
    reports.Ignore(kRepairNoKitManager, "the buttons' scene has no kit manager");
    reports.Ignore("which is not a Oxlen engine type", "the game's test image has no mesh classes");
    game->get_gameObject()->SetActive(true);
    RunFrames(1);
    // A perfect stop with one part: the good text, and no gain.
    game->markerSpeedMin = 0.0f;
    game->markerSpeedMax = 0.0f;
    HoldPressing();
    game->UseOne();
    ASSERT_LT(FramesToResult(), 400);
    EXPECT_EQ(Of(game->overallLabel), std::string(kOverallLead) + std::string(kGoodRating));
    // No combo is named after the gain, and the condition stays at 50: a single stop adds nothing,
    // neither as gain nor as combo.
    EXPECT_EQ(Of(game->resultLabel), std::string(kResultLead) + "0");
    EXPECT_EQ(Store::Condition, 50);
    // Only target 3 was lit.
    EXPECT_EQ(Of(game->ratingLabel),
              std::string(kInactiveTargetRating) + std::string(kInactiveTargetRating) +
                  std::string(kInactiveTargetRating) + std::string(kDistanceRatings[0]) +
                  std::string(kInactiveTargetRating) + std::string(kInactiveTargetRating) +
                  std::string(kInactiveTargetRating) + std::string(kInactiveTargetRating));
    game->Continue();

    // Unstopped at 1000 a second, the marker passes x 100 and hides there: a miss, the worst rating.
    Morrowcart::TouchInput::count = 0;
    // The held press was released above, so nothing stops the marker on its way. Equal bounds of
    // 1000 make it cover 50 in a frame.
    game->markerSpeedMin = 1000.0f;
    game->markerSpeedMax = 1000.0f;
    game->UseOne();
    ASSERT_LT(FramesToResult(), 400);
    api::GameObject* marker = (*game->markers)[3];
    EXPECT_FALSE(marker->get_activeSelf());
    EXPECT_GE(marker->get_transform()->get_position().x, 100.0f);
    // The marker can overshoot x 100 by less than one frame's step. At exactly 50 a frame from
    // -390, the tenth step would bring it to 110.
    EXPECT_LT(marker->get_transform()->get_position().x, 100.0f + 1000.0f / 20.0f);
    // The worst rating stands somewhere between the texts of the unlit targets, so it is searched
    // for and not compared with the whole label.
    EXPECT_NE(Of(game->ratingLabel).find(kDistanceRatings[4]), std::string::npos);
    EXPECT_EQ(Of(game->overallLabel), std::string(kOverallLead) + std::string(kWorstRating));
    EXPECT_EQ(Store::Condition, 50);
}

TEST_F(RepairGameTest, TheCountdownTakesFourSecondsOfScaledTimeBeforeTheFirstMarkerMoves)
{
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the clips find no sound player");
    reports.Ignore(kRepairNoKitManager, "the buttons' scene has no kit manager");
    game->markerSpeedMin = 100.0f;
    game->markerSpeedMax = 100.0f;
    game->get_gameObject()->SetActive(true);
    RunFrames(1);
    game->UseTwo();
    // The first text is set by UseTwo itself, before a frame has run, so the loop below records
    // only the four later changes.
    EXPECT_EQ(Of(game->countdownLabel), kCountdownTexts[0]);
    api::Transform* marker = (*game->markers)[3]->get_transform();
    std::vector<std::pair<int, std::string>> shown;
    // Stays -1 until the marker has moved, which ends the loop; 100 frames are the limit if it
    // does not.
    int moved = -1;
    for (int frame = 1; frame <= 100 && moved < 0; ++frame)
    {
        const std::string before = Of(game->countdownLabel);
        RunFrames(1);
        if (Of(game->countdownLabel) != before)
            shown.emplace_back(frame, Of(game->countdownLabel));
        // An exact comparison works here, as -390 has an exact float value and a resting marker is
        // not written to.
        if (marker->get_position().x != -390.0f)
            moved = frame;
    }
    // A second is 20 frames; the first marker moves in the frame the countdown ends.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], std::make_pair(20, std::string(kCountdownTexts[1])));
    EXPECT_EQ(shown[1], std::make_pair(40, std::string(kCountdownTexts[2])));
    EXPECT_EQ(shown[2], std::make_pair(60, std::string(kCountdownTexts[3])));
    EXPECT_EQ(shown[3], std::make_pair(80, std::string()));
    // The empty text and the first step fall in the same frame. The speed lies between 100 and
    // 400, so that step is 5 to 20 long and ends between -385 and -370. The check allows 15 around
    // -385, and the small extra covers rounding at the far edge.
    EXPECT_EQ(moved, 80);
    // Two parts add 300 to the least speed, and the draw lies between the bounds either way round.
    EXPECT_NEAR(marker->get_position().x, -390.0f + 100.0f / 20.0f, 300.0f / 20.0f + 1e-3f);
}
} // namespace
