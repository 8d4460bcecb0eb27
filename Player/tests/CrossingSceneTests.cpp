// The crossing in the player: the default data folder's "Crossing" scene played by injected taps on its real
// camera and the kit's buttons, the party's raft meeting the drifting things through the engine's physics.
#include "Platform/UIKit/TouchDispatcher.h"
#include "Runtime/player/startup/GlobalRandomState.h"
#include "game/field/CrossingConditions.h"
#include "game/field/CrossingPanels.h"
#include "game/field/CrossingPartyDisplay.h"
#include "game/field/CrossingRun.h"
#include "game/field/CrossingTexts.h"
#include "game/field/WanderingTarget.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/SceneController.h"
#include "game/screens/AvatarList.h"
#include "game/screens/EventPopup.h"
#include "game/screens/TimeSkipPanel.h"
#include "game/services/AchievementRecord.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/ScriptValues.h"
#include "game/state/TurnTexts.h"
#include "script_api/application/Application.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/GameScenesFixture.h"
#include "support/LabelFaults.h"
#include "support/PresentedFrame.h"
#include "support/PropPictureReadBack.h"
#include "support/RunPopups.h"
#include "support/RunViewPixels.h"
#include "support/RunViewPoints.h"
#include "tools/datafolder/CrossingScene.h"
#include "tools/datafolder/GameScenes.h"
#include "tools/datafolder/KitSheetPictures.h"

#include <optional>
#include <string>

namespace
{
namespace api = OxlenEngine;
using Store = Morrowcart::GameStateStore;
namespace Texts = Morrowcart::CrossingTexts;

// The player on the game's scenes with a party of five well members, 100 of supply kind 9, plenty of food
// and the hour 23 (the drifting things all shown), in the crossing scene once its info panel has started.
class CrossingSceneTest : public FullScreenFrames<GameScenesTest>
{
protected:
    void SetUp() override
    {
        GameScenesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        view.emplace();
        SeatWellParty();
        Store::Supply9 = 100;
        Store::Supply2 = 1000;
        Store::Supply8 = 40;
        Store::Condition = 80;
        Store::StoreIntC = 23;
        Store::TurnState = 1;
        Morrowcart::SceneController::LoadLevel(Morrowcart::NewString(kCrossingSceneName), true);
        RunFramesUntil(
            [&]
            {
                info = api::Object::FindObjectOfType<Morrowcart::CrossingInfoPanel>();
                return info != nullptr && info->densityText != nullptr &&
                       Morrowcart::Utf8(info->densityText->get_Text()) ==
                           Morrowcart::Utf8(Morrowcart::CrossingDensityName(info->conditions->density));
            },
            60);
    }

    void Tap(CGPoint point) { TapAt(fingers, point); }
    void Tap(Vector3f at) { Tap(view->Over(at.x, at.y)); }
    // A tap on the button of the open message popup, if one is open (an hour's); whether one was.
    bool TapOpenPopup()
    {
        auto* popup = api::Object::FindObjectOfType<Morrowcart::EventPopup>();
        if (popup == nullptr)
            return false;
        const api::Vector3 at = FirstPopupButtonPlace(popup);
        Tap(view->Over(at.x, at.y));
        return true;
    }
    // Frames until the run has begun, closing each hour's message popup with a tap on its button.
    Morrowcart::CrossingRun* WaitForTheRun(int frames = 240)
    {
        Morrowcart::CrossingRun* run = nullptr;
        for (int frame = 0; frame < frames && run == nullptr; ++frame)
        {
            if (TapOpenPopup())
                continue;
            RunFrame();
            run = api::Object::FindObjectOfType<Morrowcart::CrossingRun>();
        }
        return run;
    }
    static float MoverX(Morrowcart::CrossingRun* run)
    {
        return run->mover->get_transform()->get_position().x;
    }
    static std::string PopupText(Morrowcart::CrossingRun* run)
    {
        auto* control = run->GetComponentInChildren<SpriteUI::UIButton>();
        return control != nullptr ? Morrowcart::Utf8(control->get_Text()) : "no popup";
    }

    std::optional<RunViewPoints> view;
    TouchDispatcher fingers;
    Morrowcart::CrossingInfoPanel* info = nullptr;
};

TEST_F(CrossingSceneTest,
       TheFerryWaitsFourHoursThenCrossesInTenSecondsThePartyReactsAndTheExitLeavesForTheHub)
{
    ASSERT_NE(info, nullptr) << console->All();
    Morrowcart::CrossingConditions* conditions = info->conditions;
    EXPECT_EQ(conditions->density, Morrowcart::CrossingDensity::Packed);
    EXPECT_EQ(Morrowcart::Utf8(info->speedText->get_Text()),
              Morrowcart::Utf8(Morrowcart::CrossingSpeedName(conditions->speed)));

    Tap(kCrossingButtons[3]);
    EXPECT_EQ(Store::Supply9, 80) << console->All();
    auto* skip = api::Object::FindObjectOfType<Morrowcart::TimeSkipPanel>();
    ASSERT_NE(skip, nullptr) << console->All();
    EXPECT_EQ(skip->turnEventKind, 2);
    EXPECT_TRUE(Morrowcart::SceneController::TimeSkipOpen);
    const int32_t hourBefore = Store::StoreIntC;

    Morrowcart::CrossingRun* run = WaitForTheRun();
    ASSERT_NE(run, nullptr) << console->All();
    EXPECT_EQ((Store::StoreIntC - hourBefore + 24) % 24, 4) << "four hours passed";
    EXPECT_EQ(conditions->method, 2);
    EXPECT_TRUE(run->extraSprite->get_gameObject()->get_activeSelf());
    RunFrame();
    EXPECT_TRUE(run->success);
    int frames = 0;
    while (!run->done && frames < 200)
    {
        RunFrame();
        ++frames;
    }
    ASSERT_TRUE(run->done) << MoverX(run);
    EXPECT_NEAR(frames, 80, 2) << "10 s of 1/8 s frames";
    EXPECT_GE(MoverX(run), kCrossingTarget.x);

    // The raft met the drifting things on its way: they are hit, and the companions reacted in turn.
    int32_t hit = 0;
    for (uint64_t i = 0; i < run->fieldObjects->length; ++i)
        hit += (*run->fieldObjects)[i]->hit ? 1 : 0;
    EXPECT_GT(hit, 0);
    auto* party = run->mover->GetComponent<Morrowcart::CrossingPartyDisplay>();
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(party->companions, 4);
    EXPECT_GT(party->lastReactionTime, 0.0f);
    {
        // The drifting things are logs, a struck one its splash; the companion who reacted last calls out
        // over his head (his call made six times larger for the frame).
        constexpr float kLarger = 6.0f;
        api::Transform* call =
            (*party->reactions)[static_cast<uint64_t>(party->reactionIndex)]->get_transform();
        call->set_localScale({kLarger, kLarger, 1.0f});
        const PresentedFrame frame(&RunFrame);
        call->set_localScale({1.0f, 1.0f, 1.0f});
        ASSERT_TRUE(frame.decoded);
        const api::Vector3 callAt = call->get_position();
        EXPECT_EQ(ShownScreenProp(frame, callAt.x, callAt.y, kCrossingFigureSide * 0.5f * kLarger),
                  ScreenPropIndex(ScreenPropPicture::ReactionCall));
        for (uint64_t i = 0; i < run->fieldObjects->length; ++i)
        {
            Morrowcart::WanderingTarget* drift = (*run->fieldObjects)[i];
            const api::Vector3 at = drift->get_transform()->get_position();
            EXPECT_EQ(
                ShownScreenProp(frame, at.x, at.y, kCrossingFieldObjectSide),
                ScreenPropIndex(drift->hit ? ScreenPropPicture::DriftSplash : ScreenPropPicture::DriftLog))
                << i;
        }
    }

    RunFrame();
    EXPECT_EQ(PopupText(run), Texts::kSuccessTexts[2]);
    EXPECT_EQ(LabelFaultsShownNow(), "");
    Tap(kCrossingResultButton);
    ASSERT_TRUE(RunFramesUntil([] { return LoadedLevel() == Morrowcart::SceneTexts::kHubScene; }, 120))
        << LoadedLevel() << console->All();
    EXPECT_EQ(Store::TurnState, 4);
}

// A crossing's success advances the ford-and-raft achievement (key 16); the advance that reaches its target
// reports it to the scene's popup queue, which the crossing holds.
TEST_F(CrossingSceneTest, TheAchievementACrossingUnlocksIsCountedAndQueuedWithoutAnError)
{
    ASSERT_NE(info, nullptr) << console->All();
    constexpr int32_t kFordAndRaft = 16;
    Morrowcart::AppLifecycle* app = Morrowcart::AppLifecycle::get_Instance();
    ASSERT_NE(app, nullptr);
    const int32_t target = app->GetAchievementRecord(kFordAndRaft)->target;
    for (int32_t count = app->GetStatValue(kFordAndRaft); count < target; ++count)
        app->AdvanceAchievement(kFordAndRaft);
    EXPECT_EQ(app->GetStatValue(kFordAndRaft), target);
    ASSERT_NE(Morrowcart::AvatarList::get_Instance(), nullptr);
    for (const ConsoleCapture::Line& line : console->Texts())
        EXPECT_EQ(line.text.find(Morrowcart::SceneTexts::kGuardAdvance), std::string::npos) << line.text;
}

TEST_F(CrossingSceneTest, AFailedFordStopsHalfWayAndItsPopupListsTheLosses)
{
    ASSERT_NE(info, nullptr) << console->All();
    // A draw that the ford misses.
    SeedGlobalRandomState(11);
    Tap(kCrossingButtons[1]);
    Morrowcart::CrossingRun* run = WaitForTheRun(10);
    ASSERT_NE(run, nullptr) << console->All();
    EXPECT_EQ(info->conditions->method, 0);
    EXPECT_FALSE(run->extraSprite->get_gameObject()->get_activeSelf());
    RunFramesUntil([&] { return run->done; }, 200);
    ASSERT_TRUE(run->done);
    ASSERT_FALSE(run->success) << "roll " << run->roll << " threshold " << run->threshold;
    EXPECT_GE(MoverX(run), 0.0f);
    EXPECT_LT(MoverX(run), kCrossingTarget.x * 0.5f);
    RunFrame();
    const std::string text = PopupText(run);
    EXPECT_EQ(text.rfind(std::string(Texts::kFailureOpening), 0), 0u) << text;
    EXPECT_NE(text.find(std::string(Texts::kLossSeparator)), std::string::npos) << text;
    // The losses stand on their own lines within the result's button.
    EXPECT_EQ(LabelFaultsShownNow(), "");
    // Below the result its "OK" shows the way on, to the hub.
    auto* ok = run->get_transform()->GetComponentsInChildren<SpriteUI::UIButton>();
    ASSERT_NE(ok, nullptr);
    ASSERT_EQ(ok->length, 2u);
    auto* word = (*ok)[1]->GetComponentInChildren<SpriteUI::SpriteText>();
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(Morrowcart::Utf8(word->get_Text()), "OK");
    Tap(kCrossingResultOkButton);
    ASSERT_TRUE(RunFramesUntil([] { return LoadedLevel() == Morrowcart::SceneTexts::kHubScene; }, 120))
        << LoadedLevel() << console->All();
    EXPECT_EQ(Store::TurnState, 4);
}
TEST_F(CrossingSceneTest, WaitingAnHourPassesItUnderTheTimeSkipRollsTheConditionsAgainAndTheFordGoesOn)
{
    ASSERT_NE(info, nullptr) << console->All();
    const int32_t hourBefore = Store::StoreIntC;
    const auto methodFill = [](const PresentedFrame& frame)
    { return PixelOverRunView(frame, kCrossingButtons[3].x - 90.0f, kCrossingButtons[3].y); };
    Rgb bright{};
    {
        const PresentedFrame frame(&RunFrame);
        ASSERT_TRUE(frame.decoded);
        bright = methodFill(frame);
    }
    Tap(kCrossingButtons[0]);
    ASSERT_NE(api::Object::FindObjectOfType<Morrowcart::TimeSkipPanel>(), nullptr) << console->All();
    EXPECT_TRUE(info->waiting);
    // The skip's panel lies on a backdrop that dims the crossing and takes its touches: its words read alone,
    // and a touch on the ford starts no run.
    RunFrame();
    {
        const PresentedFrame frame(&RunFrame);
        ASSERT_TRUE(frame.decoded);
        const Rgb dimmed = methodFill(frame);
        EXPECT_LT(dimmed.b, bright.b / 2) << dimmed.r << ", " << dimmed.g << ", " << dimmed.b;
    }
    EXPECT_EQ(LabelFaultsShownNow(), "");
    Tap(kCrossingButtons[1]);
    EXPECT_EQ(api::Object::FindObjectOfType<Morrowcart::CrossingRun>(), nullptr);
    // A message of the hour, as the skip shows one, reads on the popup's own line above its "OK".
    auto* skip = api::Object::FindObjectOfType<Morrowcart::TimeSkipPanel>();
    skip->OpenEventPopup(Morrowcart::NewString(Morrowcart::TurnTexts::kSupply2Gone));
    RunFrame();
    auto* popup = api::Object::FindObjectOfType<Morrowcart::EventPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Morrowcart::Utf8(popup->messageText->get_Text()), Morrowcart::TurnTexts::kSupply2Gone);
    EXPECT_EQ(LabelFaultsShownNow(), "");
    // The hour's popups closed by taps on their buttons end the skip.
    for (int frame = 0; frame < 240 && Morrowcart::SceneController::TimeSkipOpen; ++frame)
        if (!TapOpenPopup())
            RunFrame();
    ASSERT_FALSE(Morrowcart::SceneController::TimeSkipOpen) << console->All();
    RunFramesUntil([&] { return !info->waiting; }, 5);
    EXPECT_EQ((Store::StoreIntC - hourBefore + 24) % 24, 1) << "one hour passed";
    EXPECT_FALSE(info->waiting) << "the conditions were rolled again";
    EXPECT_EQ(api::Object::FindObjectOfType<Morrowcart::TimeSkipPanel>(), nullptr) << "no skip panel stays";
    EXPECT_EQ(Morrowcart::Utf8(info->densityText->get_Text()),
              Morrowcart::Utf8(Morrowcart::CrossingDensityName(info->conditions->density)));

    // The crossing goes on: the ford starts its run.
    Tap(kCrossingButtons[1]);
    Morrowcart::CrossingRun* run = WaitForTheRun(10);
    ASSERT_NE(run, nullptr) << console->All();
    EXPECT_EQ(info->conditions->method, 0);
}

// Each method button's word lies within it, short of its right edge: no word pixel (white, or the grey of
// an unaffordable ferry) in its last units or in the gap beyond it.
TEST_F(CrossingSceneTest, TheMethodButtonsWordsFitTheirButtons)
{
    ASSERT_NE(info, nullptr) << console->All();
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded) << console->All();
    const auto wordPixels = [&](float left, float right, float bottom, float top)
    {
        int32_t count = 0;
        for (float x = left; x <= right; x += 1.0f)
            for (float y = bottom; y <= top; y += 1.0f)
            {
                const Rgb pixel = PixelOverRunView(frame, x, y);
                count += pixel.r > 100 && pixel.g > 100 ? 1 : 0;
            }
        return count;
    };
    const float halfWidth = kCrossingButtonSize.x / 2.0f;
    const float halfHeight = kCrossingButtonSize.y / 2.0f;
    for (const Vector3f& at : kCrossingButtons)
    {
        SCOPED_TRACE(at.x);
        const float edge = at.x + halfWidth;
        EXPECT_GT(wordPixels(at.x - halfWidth, edge - 10.0f, at.y - halfHeight, at.y + halfHeight), 20)
            << "its word shows";
        // The button's own edge, blended over two pixels, lies between the two strips.
        EXPECT_EQ(wordPixels(edge - 8.0f, edge - 3.0f, at.y - halfHeight, at.y + halfHeight), 0)
            << "nothing of it at its right edge";
        EXPECT_EQ(wordPixels(edge + 2.0f, edge + 12.0f, at.y - halfHeight, at.y + halfHeight), 0)
            << "nor beyond it";
    }
}
} // namespace
