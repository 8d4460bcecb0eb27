// The launch scene in the player: the default data folder's run scene hands a picked member to "Launch",
// whose last shot is aimed and released by injected touches.
#include "Platform/UIKit/TouchDispatcher.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "game/field/GridAimLine.h"
#include "game/flow/MemberPickPanel.h"
#include "game/flow/RunController.h"
#include "game/flow/RunTexts.h"
#include "game/flow/SceneController.h"
#include "game/screens/LaunchResultScreens.h"
#include "game/screens/LaunchScreen.h"
#include "game/state/GameStateStore.h"
#include "game/state/LookupTexts.h"
#include "game/state/MemberRecord.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "support/GameScenesFixture.h"
#include "support/LaunchPull.h"
#include "support/PresentedFrame.h"
#include "support/PropPictureReadBack.h"
#include "support/RunViewPixels.h"
#include "support/RunViewPoints.h"
#include "support/SceneGameObjects.h"
#include "support/SheetPictureReadBack.h"
#include "tools/datafolder/GameScenes.h"
#include "tools/datafolder/KitSpriteScene.h"

#include <algorithm>
#include <optional>
#include <string>

namespace
{
namespace api = OxlenEngine;
using Store = Morrowcart::GameStateStore;

// The player on the game's scenes and their real cameras (768 world units over the screen's height, the
// screen's middle over the origin): a party of three named members with 5 shot, in the run scene.
class LaunchSceneTest : public FullScreenFrames<GameScenesTest>
{
protected:
    void SetUp() override
    {
        GameScenesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        view.emplace();
        Store::SetMemberName(Morrowcart::NewString("Ada"), 0);
        Store::SetMemberName(Morrowcart::NewString("Bo"), 1);
        Store::SetMemberName(Morrowcart::NewString("Cy"), 2);
        Store::Supply8 = 5;
        Store::ScriptedRun = false;
        Morrowcart::SceneController::PendingEventKey = Morrowcart::NewString("");
        Morrowcart::SceneController::LoadLevel(Morrowcart::NewString(Morrowcart::RunTexts::kRunScene), true);
        for (int frame = 0;
             frame < 40 && !api::Object::op_Implicit(Morrowcart::RunController::get_Instance()); ++frame)
            RunFrame();
    }

    CGPoint Over(float x, float y) const { return view->Over(x, y); }
    CGPoint Over(Vector3f at) const { return view->Over(at.x, at.y); }
    void Tap(CGPoint point) { TapAt(fingers, point); }

    // The run scene's pick panel shown and its second name tapped: the launch scene loads for "Bo".
    testing::AssertionResult PickSecondMember()
    {
        if (Morrowcart::RunController::get_Instance() == nullptr)
            return testing::AssertionFailure() << "no run scene: " << console->All();
        GameObject* pickObject = FindSceneGameObject("Member Pick Panel");
        if (pickObject == nullptr)
            return testing::AssertionFailure() << "no pick panel";
        auto* pick = static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(pickObject));
        pick->SetActive(true);
        pick->GetComponent<Morrowcart::MemberPickPanel>()->ShowNames();
        RunFrame();
        Tap(Over(kMemberPickButtons[1]));
        return testing::AssertionSuccess();
    }

    // The second member picked: the last shot's screen once it takes an aim and its shooter is ready; null
    // when it does not come.
    Morrowcart::LaunchScreenKind2* LastShotReadyToAim()
    {
        Morrowcart::LaunchScreenKind2* screen = nullptr;
        if (!PickSecondMember() ||
            !RunFramesUntil([] { return LoadedLevel() == Morrowcart::LookupTexts::kLevelL1; }, 120) ||
            !RunFramesUntil(
                [&]
                {
                    screen = api::Object::FindObjectOfType<Morrowcart::LaunchScreenKind2>();
                    return screen != nullptr && screen->exitScene != nullptr && screen->CanAim() &&
                           Morrowcart::LaunchScreen::FirstShooterReady;
                }))
            return nullptr;
        return screen;
    }

    std::optional<RunViewPoints> view;
    TouchDispatcher fingers;
};

// The default character's first presented frame already shows its figure: the sprite starts on the first
// frame of its first look (the traveller), not on an empty part of the sheet nor on a plain cell.
TEST_F(LaunchSceneTest, TheDefaultCharactersFirstFrameShowsItsFigure)
{
    ASSERT_TRUE(PickSecondMember());
    const std::vector<KitSheetArea> candidates =
        WithPlainCells({KitCellArea(KitPictureCorner(KitPicture::Traveller)),
                        KitCellArea(KitPictureCorner(KitPicture::Target))});
    constexpr float kFigureSide = 96.0f;
    for (int frame = 0; frame < 160; ++frame)
    {
        const PresentedFrame presented(&RunFrame);
        auto* screen = api::Object::FindObjectOfType<Morrowcart::LaunchScreenKind2>();
        if (screen == nullptr || screen->characterB == nullptr || !screen->characterB->get_activeSelf())
            continue;
        ASSERT_TRUE(presented.decoded);
        EXPECT_EQ(ShownOverRunView(presented, candidates, kLaunchCharacterPosition.x,
                                   kLaunchCharacterPosition.y, kFigureSide, kFigureSide),
                  0)
            << "after " << frame << " frames";
        return;
    }
    FAIL() << "the default character never woke: " << LoadedLevel() << console->All();
}

TEST_F(LaunchSceneTest, APickedMemberGetsTheLastShotADragLaunchesItAndTheResultLeavesForTheRun)
{
    Morrowcart::LaunchScreenKind2* screen = LastShotReadyToAim();
    ASSERT_NE(screen, nullptr) << LoadedLevel() << console->All();
    EXPECT_EQ(Store::OutcomeRecord->Kind, 2);
    EXPECT_EQ(Morrowcart::Utf8(Morrowcart::SceneController::SelectedMember->Name), "Bo");
    api::GameObject* dare = api::GameObject::Find(Morrowcart::NewString("Dare Screen"));
    EXPECT_EQ(dare, nullptr) << "the dare's screen keeps no active object for a kind-2 record";
    EXPECT_TRUE(screen->characterB->get_activeSelf()) << "the default character";

    // The aim line's segments (the sheet's first cell) run up from the anchor once a pull aims, on a grid of
    // 9 with their centres from -198 to -108.
    const Rgb segmentColour{kKitSheetCellColors[0].r, kKitSheetCellColors[0].g, kKitSheetCellColors[0].b};
    const float segmentX = kLaunchAnchor.x;
    const float midLineY = kLaunchAnchor.y + 45.0f;
    const float upperLineY = kLaunchAnchor.y + 81.0f;
    const PresentedFrame unaimed(&RunFrame);
    ASSERT_TRUE(unaimed.decoded) << console->All();
    EXPECT_FALSE(Near(PixelOverRunView(unaimed, segmentX, midLineY), segmentColour)) << "no aim, no line";
    // The badge shows the chosen vehicle's picture.
    constexpr float kBadgeSide = 64.0f;
    EXPECT_EQ(ClosestSheetPicture(SheetCells(kKitVehiclePictureCount, &KitVehiclePictureCorner),
                                  [&](float u, float v)
                                  {
                                      return PixelOverRunView(
                                          unaimed, kLaunchBadgePosition.x + (u - 0.5f) * kBadgeSide,
                                          kLaunchBadgePosition.y + (0.5f - v) * kBadgeSide);
                                  }),
              Store::get_StoreIntA());

    // A drag downwards past the threshold and a release: the shot flies upwards, and one shot is spent.
    const int32_t shotsBefore = Store::Supply8;
    ASSERT_GT(shotsBefore, 0);
    PullDownAndRelease(fingers, *view, Over(0.0f, -100.0f), &RunFrame, &Now);
    ASSERT_NE(screen->firstShot, nullptr);
    const float launchedAt = api::Time::get_time();
    EXPECT_EQ(Store::Supply8, shotsBefore - 1);
    EXPECT_LT(screen->firstLaunchDirection.y, -0.99f) << "the pull went down";
    const PresentedFrame aimed(&RunFrame);
    ASSERT_TRUE(aimed.decoded);
    EXPECT_TRUE(Near(PixelOverRunView(aimed, segmentX, midLineY), segmentColour));
    EXPECT_TRUE(Near(PixelOverRunView(aimed, segmentX, upperLineY), segmentColour));
    EXPECT_FALSE(Near(PixelOverRunView(aimed, segmentX + 27.0f, midLineY), segmentColour))
        << "one segment wide";
    {
        // Each segment is an aim dot, read back over the second made six times larger for the frame, the
        // others out of its way.
        Morrowcart::GridAimLine* aimer = screen->firstAimer;
        ASSERT_NE(aimer, nullptr);
        ASSERT_GT(aimer->activeSegments->GetCount(), 1);
        api::Transform* segment = (*aimer->activeSegments)[1]->get_transform();
        const api::Vector3 scale = segment->get_localScale();
        segment->set_localScale({scale.x * 6.0f, scale.y * 6.0f, scale.z});
        const auto showOthers = [&](bool shown)
        {
            for (int32_t index = 0; index < aimer->activeSegments->GetCount(); ++index)
                if (index != 1)
                    (*aimer->activeSegments)[index]->SetActive(shown);
        };
        showOthers(false);
        const PresentedFrame larger(&RunFrame);
        showOthers(true);
        segment->set_localScale(scale);
        ASSERT_TRUE(larger.decoded);
        // The dot's middle as drawn: halfway between the lowest and the highest of its red points over its
        // object's column (the segment's sprite stands a little above its grid point).
        const api::Vector3 at = segment->get_position();
        const float side = scale.x * 6.0f;
        float lowest = at.y + side;
        float highest = at.y - side;
        for (float y = at.y - side; y <= at.y + side; y += 1.0f)
            if (Near(PixelOverRunView(larger, at.x, y), segmentColour))
            {
                lowest = std::min(lowest, y);
                highest = std::max(highest, y);
            }
        ASSERT_LT(lowest, highest) << "the larger dot is drawn";
        EXPECT_EQ(ShownProp(larger, at.x, (lowest + highest) * 0.5f, side), PropIndex(PropPicture::AimDot))
            << at.x << ", " << at.y;
    }
    EXPECT_GT(screen->firstShot->get_transform()->get_position().y, kLaunchAnchor.y)
        << "opposite to the pull";

    // A scripted contact with the character's target decides the outcome; the result shows 3 s after the
    // launch.
    api::GameObject* target = screen->characterB->get_transform()->GetChild(0)->get_gameObject();
    screen->firstShot->GetComponent<Morrowcart::ShotContactRelay>()->OnContact(target);
    EXPECT_TRUE(screen->outcomeDecided);
    ASSERT_TRUE(RunFramesUntil([&] { return screen->resultPanel->get_activeSelf(); }, 400));
    const float shownAfter = api::Time::get_time() - launchedAt;
    // The frame whose timer first passes the finish delay.
    EXPECT_GT(shownAfter, 3.0f - 1e-3f);
    EXPECT_LT(shownAfter, 3.0f + api::Time::get_deltaTime() + 1e-3f);
    EXPECT_EQ(Store::MemberInSlot(1)->Status, Morrowcart::MemberRecord::kDead);

    Tap(Over(kLaunchContinueButton));
    EXPECT_TRUE(RunFramesUntil([] { return LoadedLevel() == Morrowcart::RunTexts::kRunScene; }, 120))
        << LoadedLevel();
}

// A last shot left for 10 s shows its hints, which hold the aim until a player answers them: "Aim" gives the
// aim back, "Look away" leaves the member behind and goes back to the run.
TEST_F(LaunchSceneTest, TheHintsOfAWaitWithoutAShotHoldTheAimUntilAimOrLookAwayAnswersThem)
{
    Morrowcart::LaunchScreenKind2* screen = LastShotReadyToAim();
    ASSERT_NE(screen, nullptr) << LoadedLevel() << console->All();
    const auto hintsShown = [&] { return screen->firstHint->get_activeInHierarchy(); };
    ASSERT_TRUE(RunFramesUntil(hintsShown, 100)) << "10 s without a shot";
    const int32_t shots = Store::Supply8;
    PullDownAndRelease(fingers, *view, Over(0.0f, -100.0f), &RunFrame, &Now);
    EXPECT_EQ(screen->firstShot, nullptr) << "the hints hold the aim";
    EXPECT_EQ(Store::Supply8, shots);

    Tap(Over(kLaunchAimButton));
    EXPECT_FALSE(hintsShown());
    EXPECT_TRUE(RunFramesUntil([&] { return screen->CanAim(); }, 3)) << "aiming again";

    // Left again without a shot, the hints come back; the member is left behind.
    ASSERT_TRUE(RunFramesUntil(hintsShown, 100));
    Tap(Over(kLaunchLookAwayButton));
    EXPECT_TRUE(RunFramesUntil([] { return LoadedLevel() == Morrowcart::RunTexts::kRunScene; }, 120))
        << LoadedLevel() << console->All();
    EXPECT_EQ(Store::MemberInSlot(1)->Status, Morrowcart::MemberRecord::kDead);
}
} // namespace
