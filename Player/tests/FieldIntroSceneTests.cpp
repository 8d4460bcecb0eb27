// The field's intro panels in the road and the launch scene's wheel event and event dialog in the player,
// over the game's scenes and their real cameras (768 world units high, centred on the origin).
#include "Platform/UIKit/TouchDispatcher.h"
#include "game/field/AimingActor.h"
#include "game/field/FieldController.h"
#include "game/field/FieldEventDialog.h"
#include "game/field/FieldIntroPanels.h"
#include "game/field/FieldPools.h"
#include "game/field/WheelEvent.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/SceneController.h"
#include "game/services/AchievementRegistry.h"
#include "game/state/GameStateStore.h"
#include "game/state/LookupTexts.h"
#include "game/state/MemberRecord.h"
#include "game/state/SceneNames.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "script_api/application/Application.h"
#include "script_api/objects/HandleCasts.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSpriteBase.h"
#include "support/GameScenesFixture.h"
#include "support/HeldFieldWaves.h"
#include "support/InjectedKeys.h"
#include "support/PresentedFrame.h"
#include "support/PropPictureReadBack.h"
#include "support/RunViewPixels.h"
#include "support/RunViewPoints.h"
#include "support/SheetPictureReadBack.h"
#include "tools/datafolder/FieldKindPictures.h"
#include "tools/datafolder/GameScenes.h"
#include "tools/datafolder/KitSheetPictures.h"
#include "tools/datafolder/KitSpriteScene.h"
#include "tools/datafolder/LaunchScene.h"

#include <optional>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using Store = Morrowcart::GameStateStore;

// Each test hands the store an outcome through EndRun, runs frames until the scene or object it
// asks for has appeared, and then acts by touch or key. Waits are bounded by a number of frames,
// so something that never comes fails an assertion and does not hang the test.
class FieldIntroSceneTest : public FullScreenFrames<GameScenesTest>
{
protected:
    // A skip or fatal failure in the base set-up only returns from that call, so it has to be
    // tested here before anything else is built. ShotMode is static and the spread test sets it to
    // 2, which is why it goes back to 0 before each test.
    void SetUp() override
    {
        GameScenesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        view.emplace();
        Store::Supply8 = 10;
        Store::ScriptedRun = false;
        Morrowcart::SceneController::ShotMode = 0;
    }

    CGPoint Over(float x, float y) const { return view->Over(x, y); }
    void Tap(CGPoint point) { TapAt(fingers, point); }

    // A kind-3 outcome loads the launch scene, whose event dialog has chosen its variant; null when it has
    // not come.
    Morrowcart::FieldEventDialog* LoadEventDialog()
    {
        // The name is set before slot 0 is read, because the member found there is used without a
        // null check. Health 50 is the baseline for the tests' later checks, and StoreIntA 2 is
        // the picture index the avatar is expected to show.
        Store::SetMemberName(Morrowcart::NewString("Ada"), 0);
        Store::MemberInSlot(0)->Health = 50;
        Store::StoreIntA = 2;
        Store::EndRun(Morrowcart::ValueRecord::MakeKind3(), 0);
        if (!RunFramesUntil([] { return LoadedLevel() == Morrowcart::LookupTexts::kLevelL1; }, 120))
            return nullptr;
        Morrowcart::FieldEventDialog* dialog = nullptr;
        // The dialog may exist before it has chosen, so the wait also asks for one of the two
        // variants to be active. The lambda writes to the outer variable, which keeps whatever the
        // last poll found.
        RunFramesUntil(
            [&]
            {
                dialog = api::Object::FindObjectOfType<Morrowcart::FieldEventDialog>();
                return dialog != nullptr &&
                       (dialog->variantA->get_activeSelf() || dialog->variantB->get_activeSelf());
            });
        return dialog;
    }
    // A running total, so the tests read it before the press and compare the difference, not an
    // absolute count.
    static int32_t AchievementCount(int32_t key)
    {
        return Morrowcart::AppLifecycle::Instance->achievements->GetCount(key);
    }

    std::optional<RunViewPoints> view;
    TouchDispatcher fingers;
};

TEST_F(FieldIntroSceneTest, AKind8RecordShowsPanel8WhoseSpreadButtonStartsTheFieldFiringThreeShotsARelease)
{
    Store::EndRun(Morrowcart::ValueRecord::MakeKind8(3, 5, 4, 2, Morrowcart::NewString("Road test"), 20.0f,
                                                     2.0f, 0.5f, 6.0f, 7.0f, 1.5f),
                  1);
    Morrowcart::FieldController* field = nullptr;
    ASSERT_TRUE(RunFramesUntil(
        [&]
        {
            field = Morrowcart::FieldController::get_Instance();
            // The instance can be there before the field has started; a start time other than zero
            // marks the start.
            return field != nullptr && field->startTime != 0.0f;
        },
        40))
        << console->All();
    HoldFieldWaves(*field);
    RunFrame();
    auto* intro = api::Object::FindObjectOfType<Morrowcart::FieldIntroPanels>();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->currentPanel, intro->panel8);
    EXPECT_TRUE(intro->panel8->get_activeSelf());
    EXPECT_FALSE(intro->startObject->get_activeSelf());

    // The card's parchment below its buttons.
    const KitSheetArea card = FieldWidePictureArea(FieldWidePicture::Card);
    // The expected colour is read from the sheet picture itself, at the middle of the card's width
    // and five sixths down its height, so it follows the picture if that is redrawn.
    const ColorRGBA32 parchment =
        KitSheetTexelColour(card.x + card.width / 2, card.row + card.height * 5 / 6);
    const Rgb parchmentShown{parchment.r, parchment.g, parchment.b};
    const PresentedFrame shown(&RunFrame);
    ASSERT_TRUE(shown.decoded) << console->All();
    EXPECT_TRUE(
        Near(PixelOverRunView(shown, kIntroCardPosition.x, kIntroCardPosition.y - 60.0f), parchmentShown));

    Tap(Over(kIntroSpreadButton.x, kIntroSpreadButton.y));
    EXPECT_EQ(Morrowcart::SceneController::ShotMode, 2) << console->All();
    EXPECT_TRUE(intro->startObject->get_activeSelf());
    EXPECT_FALSE(intro->get_gameObject()->get_activeSelf());
    // A new frame has to be presented, because the earlier one still holds the picture from before
    // the tap.
    const PresentedFrame started(&RunFrame);
    ASSERT_TRUE(started.decoded);
    EXPECT_FALSE(
        Near(PixelOverRunView(started, kIntroCardPosition.x, kIntroCardPosition.y - 60.0f), parchmentShown))
        << "the panel is gone";

    // A drag and its release fire a spread of three pooled shots.
    auto* actor = api::AsInstanceOf<Morrowcart::AimingActor>(field->player);
    ASSERT_NE(actor, nullptr);
    // The drag begins only once this flag is set, which can take many frames, hence the high
    // limit.
    ASSERT_TRUE(RunFramesUntil([] { return Morrowcart::FieldController::BarAFull; }, 600));
    // The pool's list of free shots shrinks as shots are taken, so the number fired shows as a
    // drop: 20 free before the release would be 17 after it.
    ScriptingList<api::GameObject*>* freeShots = (*Morrowcart::ShotPool::Instance->pools)[0];
    const int32_t free = freeShots->GetCount();
    const CGPoint from = Over(0.0f, 0.0f);
    CGPoint to = from;
    fingers.ContactBegan(2, from, Now());
    RunFrame();
    // Each offset is measured from the starting point, not from the previous move: 12, 24, 36 and
    // then 48 world units to the left, converted to touch points. The release reuses the last of
    // them, so lifting the finger adds no further movement.
    for (int frame = 1; frame <= 4; ++frame)
    {
        to = CGPoint{from.x + view->Points(-12.0f * static_cast<float>(frame)), from.y};
        fingers.ContactMoved(2, to, Now());
        RunFrame();
    }
    EXPECT_TRUE(actor->aimRoot->get_activeSelf());
    fingers.ContactEnded(2, to, Now());
    RunFrame();
    RunFrame();
    EXPECT_EQ(freeShots->GetCount(), free - 3) << console->All();
}

// The wheel's result changes two meters of the selected member in opposite directions, so both get
// known values before the outcome is handed over.
TEST_F(FieldIntroSceneTest, AKind14OutcomeLoadsTheWheelWhichTheActionKeySpinsIntoTheSelectedMembersHealth)
{
    Store::SetMemberName(Morrowcart::NewString("Ada"), 0);
    Morrowcart::MemberRecord* member = Store::MemberInSlot(0);
    ASSERT_NE(member, nullptr);
    member->Health = 50;
    member->SecondMeter = 60;
    Morrowcart::SceneController::SelectedMember = member;
    Store::StoreIntA = 0;
    Store::EndRun(Morrowcart::ValueRecord::MakeKind14(), 0);
    ASSERT_TRUE(RunFramesUntil([] { return LoadedLevel() == Morrowcart::LookupTexts::kLevelL1; }, 120))
        << LoadedLevel() << console->All();
    Morrowcart::WheelEvent* wheel = nullptr;
    ASSERT_TRUE(RunFramesUntil(
        [&]
        {
            // The key is pressed only once the wheel is seen animating; finding the object alone
            // would not show that it is ready.
            wheel = api::Object::FindObjectOfType<Morrowcart::WheelEvent>();
            return wheel != nullptr && wheel->wheel->get_IsAnimating();
        }))
        << console->All();
    EXPECT_FALSE(wheel->kind14HiddenObject->get_activeSelf()) << "the launch screens are hidden";

    InjectKey(SDL_KEYDOWN, SDLK_SPACE);
    RunFrame();
    InjectKey(SDL_KEYUP, SDLK_SPACE);
    ASSERT_TRUE(wheel->started) << console->All();
    ASSERT_TRUE(RunFramesUntil([&] { return wheel->resultPanel->get_activeSelf(); }, 120)) << console->All();
    // Read as soon as the result panel is up, since the picture and both meters are checked
    // against this one frame number.
    const int32_t stopFrame = wheel->wheel->GetCurAnim()->get_CurrentFrame();
    {
        // The wheel of fortune stands turned to the segment it stopped on, the result beside it shows the
        // member the turn touched.
        const PresentedFrame shown(&RunFrame);
        ASSERT_TRUE(shown.decoded);
        std::vector<KitSheetArea> frames;
        // The order of this list gives the results their meaning. The wheel's frames come first,
        // so a match's index equals its frame number, and the traveller's picture follows at index
        // kKitFortuneWheelFrameCount, the value expected for the result sprite.
        for (int32_t frame = 0; frame < kKitFortuneWheelFrameCount; ++frame)
            frames.push_back(KitFortuneWheelArea(frame));
        frames.push_back(KitCellArea(KitPictureCorner(KitPicture::Traveller)));
        frames = WithPlainCells(frames);
        const api::Vector3 at = wheel->wheel->get_transform()->get_position();
        EXPECT_EQ(ShownOverRunView(shown, frames, at.x, at.y, kWheelSide, kWheelSide), stopFrame);
        const api::Vector3 result = wheel->resultSprite->get_transform()->get_position();
        EXPECT_EQ(ShownOverRunView(shown, frames, result.x, result.y, kWheelResultSide, kWheelResultSide),
                  kKitFortuneWheelFrameCount);
    }
    const int32_t change = Morrowcart::WheelEvent::HealthChange(stopFrame);
    EXPECT_GE(change, 22);
    EXPECT_LE(change, 34);
    // The same change is added to one meter and taken from the other: 22 gives 72 and 38, 34 gives
    // 84 and 26.
    EXPECT_EQ(member->Health, 50 + change) << stopFrame;
    EXPECT_EQ(member->SecondMeter, 60 - change);
}

TEST_F(FieldIntroSceneTest, AKind3OutcomeShowsTheEventDialogAndATouchRewardsTheRun)
{
    Morrowcart::FieldEventDialog* dialog = LoadEventDialog();
    ASSERT_NE(dialog, nullptr) << LoadedLevel() << console->All();
    ASSERT_NE(Morrowcart::AppLifecycle::Instance->achievements, nullptr);
    const int32_t countA = AchievementCount(1);
    const int32_t countB = AchievementCount(13);
    EXPECT_TRUE(dialog->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(api::GameObject::Find(Morrowcart::NewString("Wheel Event"))) << "the wheel is kind 14's";

    // The avatar shows the store's look, the picture of the vehicle the set-up chose; the chosen variant runs
    // its animation, A a fox, B a hare sitting or leaping.
    const PresentedFrame shown(&RunFrame);
    ASSERT_TRUE(shown.decoded) << console->All();
    EXPECT_EQ(ShownOverRunView(shown,
                               WithPlainCells(SheetCells(kKitVehiclePictureCount, &KitVehiclePictureCorner)),
                               kEventAvatarPosition.x, kEventAvatarPosition.y, kEventSide, kEventSide),
              Store::StoreIntA);
    // Animation 1 plays while the dialog waits for a press, and animation 0 once it is done.
    EXPECT_EQ(dialog->sprite->GetCurAnim(), (*dialog->sprite->animations)[1]);
    const api::Vector3 animal = dialog->sprite->get_transform()->get_position();
    const int32_t animalShown = ShownOverRunView(
        shown,
        WithPlainCells({KitCellArea(KitFieldPictureCorner(FieldPicture::Fox)),
                        KitCellArea(KitScreenPropPictureCorner(ScreenPropPicture::HareSitting)),
                        KitCellArea(KitScreenPropPictureCorner(ScreenPropPicture::HareLeaping))}),
        animal.x, animal.y, kEventSide, kEventSide);
    // The hare's animation may be at either of its two pictures when the frame is presented, so
    // index 1 or 2 is accepted; the fox has only index 0.
    if (dialog->usesVariantB)
        EXPECT_TRUE(animalShown == 1 || animalShown == 2) << animalShown;
    else
        EXPECT_EQ(animalShown, 0);

    // Touch 0 presses; the result comes after the press's delay, and the timeline's fail then costs nothing.
    fingers.ContactBegan(1, Over(0.0f, 0.0f), Now());
    RunFrame();
    fingers.ContactEnded(1, Over(0.0f, 0.0f), Now());
    ASSERT_TRUE(RunFramesUntil([&] { return dialog->done; }, 8)) << console->All();
    EXPECT_EQ(dialog->sprite->GetCurAnim(), (*dialog->sprite->animations)[0]);
    EXPECT_EQ(AchievementCount(1), countA + 1);
    EXPECT_EQ(AchievementCount(13), countB + 1);
    // Frames are counted at eight to a second of the timeout, and the loop stops 16 short of the
    // full count so that the dialog can still be seen open. A timeout of 5, for example, would
    // give 40 - 16 = 24 frames.
    for (int frame = 0; frame < static_cast<int>(kEventTimeout * 8.0f) - 16; ++frame)
        RunFrame();
    EXPECT_EQ(Store::MemberInSlot(0)->Health, 50);
    EXPECT_TRUE(dialog->get_gameObject()->get_activeSelf());

    // The won dialog closes at the end of its timeline and the run goes on (the launch scene stayed with
    // nothing shown).
    EXPECT_TRUE(RunFramesUntil([] { return LoadedLevel() == Morrowcart::SceneNames::kTravel; }, 60))
        << LoadedLevel();
    // Checked again after the close, because only now has the whole timeline gone by, including
    // its fail.
    EXPECT_EQ(Store::MemberInSlot(0)->Health, 50);
}

TEST_F(FieldIntroSceneTest, AKind3EventDialogIsPressedByTheConfirmKeyThroughItsInputAdapter)
{
    Morrowcart::FieldEventDialog* dialog = LoadEventDialog();
    ASSERT_NE(dialog, nullptr) << LoadedLevel() << console->All();
    const int32_t count = AchievementCount(1);
    InjectKey(SDL_KEYDOWN, SDLK_SPACE);
    RunFrame();
    InjectKey(SDL_KEYUP, SDLK_SPACE);
    ASSERT_TRUE(RunFramesUntil([&] { return dialog->done; }, 8)) << console->All();
    EXPECT_EQ(AchievementCount(1), count + 1) << "a success";
    // These frames come on top of those already run since the dialog appeared, so the timeline's
    // end is passed and a fail there would show in the health.
    for (int frame = 0; frame < static_cast<int>(kEventTimeout * 8.0f); ++frame)
        RunFrame();
    EXPECT_EQ(Store::MemberInSlot(0)->Health, 50);
}

// The counterpart of the two pressed runs: health drops by the loss exactly once, so a loss of 10
// would leave 40. Here the dialog is already closed when done is set, while a won one stays open
// until its timeline ends.
TEST_F(FieldIntroSceneTest, AKind3EventDialogWithoutAPressFailsAtTheEndOfItsTimeline)
{
    Morrowcart::FieldEventDialog* dialog = LoadEventDialog();
    ASSERT_NE(dialog, nullptr) << LoadedLevel() << console->All();
    // The eight extra frames allow for a fail that lands slightly after the computed end.
    ASSERT_TRUE(RunFramesUntil([&] { return dialog->done; }, static_cast<int>(kEventTimeout * 8.0f) + 8))
        << console->All();
    EXPECT_EQ(Store::MemberInSlot(0)->Health, 50 - kEventHealthLoss);
    EXPECT_FALSE(dialog->get_gameObject()->get_activeSelf()) << "the fail closes the dialog";
    EXPECT_TRUE(RunFramesUntil([] { return LoadedLevel() == Morrowcart::SceneNames::kTravel; }, 60))
        << "the close goes on to the run, not " << LoadedLevel();
}
} // namespace
