// The fishing scene in the player: the default data folder's "Fishing" scene played by injected touches on
// its real camera and cast button and player 2's keys, the hooks meeting the fish's sensors through the
// engine's physics, the hour passing in the kept controller's time-skip panel.
#include "Platform/UIKit/TouchDispatcher.h"
#include "Runtime/player/startup/GlobalRandomState.h"
#include "game/field/FishSpecies.h"
#include "game/field/FishingBoardTexts.h"
#include "game/field/FishingMainBoard.h"
#include "game/field/FishingPartnerBoard.h"
#include "game/field/FishingTexts.h"
#include "game/field/PondFish.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/screens/EventPopup.h"
#include "game/screens/TimeSkipPanel.h"
#include "game/screens/TimedFade.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/PersistenceStore.h"
#include "game/state/ScriptValues.h"
#include "game/state/StateTexts.h"
#include "script_api/application/Application.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/sprites/StateSpriteBase.h"
#include "sprite_ui/sprites/UVAnimation.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/GameScenesFixture.h"
#include "support/InjectedKeys.h"
#include "support/PresentedFrame.h"
#include "support/PropPictureReadBack.h"
#include "support/RunPopups.h"
#include "support/RunViewPixels.h"
#include "support/RunViewPoints.h"
#include "support/SheetPictureReadBack.h"
#include "tools/datafolder/FishingScene.h"
#include "tools/datafolder/KitSpriteScene.h"

#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using MainBoard = Morrowcart::FishingMainBoard;
using Morrowcart::FishingGameBase;
using Morrowcart::FishSpecies;
using Morrowcart::FishSpeciesTable;
using Morrowcart::PondFish;
using Morrowcart::SceneController;
using Store = Morrowcart::GameStateStore;
namespace BoardTexts = Morrowcart::FishingBoardTexts;

class FishingSceneTest : public GameScenesTest
{
};

TEST_F(FishingSceneTest, TheSpeciesTableHoldsTwentyOneSpeciesOfTheBookOneOfWhichDoesNotSwim)
{
    FishSpeciesTable::InitializeStatics();
    api::Application::LoadLevel(Morrowcart::NewString(kFishingSceneName));
    for (int frame = 0; frame < 20 && !api::Object::op_Implicit(FishSpeciesTable::get_Instance()); ++frame)
        RunFrame();
    ASSERT_TRUE(api::Object::op_Implicit(FishSpeciesTable::get_Instance()));
    ScriptingArrayOf<FishSpecies*>& all = *FishSpeciesTable::get_Instance()->species;
    ASSERT_EQ(all.length, 21u);
    std::set<std::string> names;
    int32_t still = 0;
    int32_t bottom = 0;
    for (int32_t id = 0; id <= 20; ++id)
    {
        FishSpecies* species = FishSpeciesTable::Find(id);
        ASSERT_NE(species, nullptr) << id;
        EXPECT_EQ(species, all[static_cast<uint64_t>(id)]);
        names.insert(Morrowcart::Utf8(species->name));
        EXPECT_GE(species->sizeClass, 0) << id;
        EXPECT_LE(species->sizeClass, 2) << id;
        EXPECT_GT(species->pull, 0.0f) << id;
        still += species->speed == 0.0f ? 1 : 0;
        bottom += species->liesOnBottom ? 1 : 0;
    }
    EXPECT_EQ(names.size(), 21u) << "every species has a name of its own";
    EXPECT_EQ(still, 1);
    EXPECT_GT(bottom, 0);
    EXPECT_EQ(FishSpeciesTable::Find(11)->speed, 0.0f);
}

TEST_F(FishingSceneTest, OnAFreshSaveWithoutAPartyThePondStartsUnderTheEmptyNameWithoutAnException)
{
    Store::Members = nullptr;
    api::Application::LoadLevel(Morrowcart::NewString(kFishingSceneName));
    MainBoard* board = nullptr;
    for (int frame = 0; frame < 30 && (board == nullptr || board->playerName == nullptr); ++frame)
    {
        RunFrame();
        board = api::Object::FindObjectOfType<MainBoard>();
    }
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->playerName, nullptr);
    EXPECT_EQ(Morrowcart::Utf8(board->playerName), "");
    for (int frame = 0; frame < 10; ++frame)
        RunFrame();
    EXPECT_EQ(board->state, 0);
    EXPECT_FALSE(console->Contains("Exception"));
}

// The match of the fishing scene with a party of five well members ("Ada" leading, "Bo" the first companion),
// no species marked yet and the fishing hours given, on a seeded pond once the main board has started.
class FishingMatchTest : public FullScreenFrames<GameScenesTest>
{
protected:
    void StartMatch(int32_t hours)
    {
        view.emplace();
        SeatWellParty();
        Store::Supply2 = 1000;
        Store::Supply8 = 40;
        Store::FlagSetC = Morrowcart::NewArray<bool>(21);
        SeedGlobalRandomState(5);
        SceneController::LoadLevel(Morrowcart::NewString(kFishingSceneName), true);
        RunFramesUntil(
            [&]
            {
                board = api::Object::FindObjectOfType<MainBoard>();
                return board != nullptr && board->playerName != nullptr;
            },
            60);
        SceneController::ActivityHours = hours;
    }
    void TearDown() override
    {
        InjectKey(SDL_KEYUP, SDLK_RSHIFT);
        GameScenesTest::TearDown();
    }

    // A touch that goes down in one frame and comes up in the next, on the pond's middle.
    void Touch(Vector3f at = {0.0f, -100.0f, 0.0f}) { TapAt(fingers, view->Over(at.x, at.y)); }
    // Player 2's fire button, down for one frame.
    static void PressPlayerTwo()
    {
        InjectKey(SDL_KEYDOWN, SDLK_RSHIFT);
        RunFrame();
        InjectKey(SDL_KEYUP, SDLK_RSHIFT);
        RunFrame();
    }
    static float HookY(FishingGameBase* of) { return of->hook->get_transform()->get_position().y; }
    std::vector<PondFish*> PondFishes()
    {
        std::vector<PondFish*> found;
        api::Transform* own = board->get_transform();
        for (int32_t i = 0; i < own->get_childCount(); ++i)
            if (auto* fish = own->GetChild(i)->GetComponent<PondFish>())
                found.push_back(fish);
        return found;
    }
    std::string Label() { return Morrowcart::Utf8(board->messageLabel->get_Text()); }
    // Frames until the board's state is the one given.
    bool WaitForState(FishingGameBase* of, int32_t state, int frames = 120)
    {
        return RunFramesUntil([&] { return of->state == state; }, frames);
    }
    // Past the input delay, a touch.
    void TouchAfterTheDelay()
    {
        RunFramesUntil(
            [&] { return SceneController::get_GameTime() > board->lastStateTime + board->inputDelay; });
        Touch();
    }
    // A short cast: the cast button begins the charge, a touch at once casts the hook close to the shore.
    void CastNearTheShore()
    {
        ASSERT_EQ(board->state, MainBoard::kReady);
        Touch(kFishingCastButton);
        ASSERT_EQ(board->state, FishingGameBase::kCharging) << console->All();
        Touch();
        ASSERT_EQ(board->state, FishingGameBase::kCastFlight);
        ASSERT_TRUE(WaitForState(board, FishingGameBase::kSinking)) << board->state;
    }
    // Every fish of the pond held still at its far side, out of a short cast's way.
    void ClearTheShore()
    {
        for (PondFish* fish : PondFishes())
        {
            fish->speed = 0.0f;
            const api::Vector3 at = fish->get_transform()->get_position();
            fish->get_transform()->set_position({board->rightX - 40.0f, at.y, at.z});
        }
    }
    // The board's presses whenever its hook sinks, until its empty line is back at the shore and it has
    // reached the state.
    bool ReelInEmpty(FishingGameBase* of, const std::function<void()>& press, int32_t until)
    {
        for (int frame = 0; frame < 400 && of->state != until; ++frame)
        {
            if (of->state == FishingGameBase::kSinking)
                press();
            else
                RunFrame();
        }
        return of->state == until;
    }
    // Frames until the time-skip panel is gone, closing each hour's message popup with a tap on its button.
    bool PassTheTimeSkip(int frames = 400)
    {
        for (int frame = 0; frame < frames && api::Object::op_Implicit(board->timeSkipPanel); ++frame)
        {
            if (auto* popup = api::Object::FindObjectOfType<Morrowcart::EventPopup>())
            {
                const api::Vector3 at = FirstPopupButtonPlace(popup);
                Touch({at.x, at.y, 0.0f});
                continue;
            }
            RunFrame();
        }
        return !api::Object::op_Implicit(board->timeSkipPanel);
    }

    std::optional<RunViewPoints> view;
    TouchDispatcher fingers;
    MainBoard* board = nullptr;
};

TEST_F(FishingMatchTest, AnHourLandsAFishMarksItInTheBookPassesInATimeSkipAndTheLastHourLeavesForTheHub)
{
    StartMatch(2);
    ASSERT_NE(board, nullptr) << console->All();
    EXPECT_EQ(Morrowcart::Utf8(board->playerName), "Ada");
    EXPECT_FALSE(board->partner->get_gameObject()->get_activeSelf());
    EXPECT_GE(PondFishes().size(), 6u);
    EXPECT_TRUE(board->startHintA->get_activeSelf());
    {
        // The pond is drawn: the water's picture over the 1400 by 400 units right of the shore below the
        // surface, the shore's over the 600 by 400 left of it, each shown at its bands (the water's surface,
        // its middle and its deep; the shore's grass and earth).
        const PresentedFrame frame(&RunFrame);
        ASSERT_TRUE(frame.decoded);
        const auto pictureAt = [](ScenePicture picture, float u, float v)
        {
            // The sprites' frames keep half a texel from each edge; the points lie on texels' middles.
            const KitSheetTexel corner = KitScenePictureCorner(picture);
            const ColorRGBA32 texel =
                KitSheetTexelColour(corner.x + static_cast<int32_t>(0.5f + u * 31.0f),
                                    corner.row + static_cast<int32_t>(0.5f + v * 31.0f));
            return Rgb{texel.r, texel.g, texel.b};
        };
        // (picture, left edge, width, depth below the surface of the point as shares of the sprite)
        const std::tuple<ScenePicture, float, float, float, float> points[] = {
            {ScenePicture::PondWater, board->leftX, 1400.0f, 0.21f, 0.065f},
            {ScenePicture::PondWater, board->leftX, 1400.0f, 0.21f, 0.371f},
            {ScenePicture::PondWater, board->leftX, 1400.0f, 0.21f, 0.71f},
            {ScenePicture::PondShore, board->leftX - 600.0f, 600.0f, 0.74f, 0.129f},
            {ScenePicture::PondShore, board->leftX - 600.0f, 600.0f, 0.74f, 0.387f}};
        for (const auto& [picture, left, width, u, v] : points)
            EXPECT_TRUE(Near(PixelOverRunView(frame, left + u * width, board->surfaceY - v * 400.0f),
                             pictureAt(picture, u, v)))
                << static_cast<int32_t>(picture) << " at " << u << ", " << v;
    }

    // The fish swim.
    PondFish* swimmer = PondFishes().front();
    for (PondFish* fish : PondFishes())
        if (fish->speed > swimmer->speed)
            swimmer = fish;
    const float swimFrom = swimmer->get_transform()->get_position().x;
    for (int frame = 0; frame < 8; ++frame)
        RunFrame();
    EXPECT_NE(swimmer->get_transform()->get_position().x, swimFrom);

    // The tap on the cast button begins the charge, which swings the rod, and starts the board's music; a
    // touch casts: the hook flies out, splashes down on the surface and sinks.
    std::vector<int32_t> states{board->state};
    const auto note = [&]
    {
        if (states.back() != board->state)
            states.push_back(board->state);
    };
    Morrowcart::SoundPlayer* sounds = Morrowcart::SoundPlayer::instance;
    ASSERT_NE(sounds, nullptr);
    EXPECT_FALSE(sounds->musicSource->get_isPlaying());
    Touch(kFishingCastButton);
    note();
    ASSERT_EQ(board->state, FishingGameBase::kCharging) << console->All();
    EXPECT_FALSE(board->startHintA->get_activeSelf());
    EXPECT_TRUE(sounds->musicSource->get_isPlaying());
    EXPECT_EQ(sounds->musicSource->get_clip(), board->music);
    RunFramesUntil([&] { return board->power->level > 0.5f; }, 20);
    Touch();
    note();
    ASSERT_EQ(board->state, FishingGameBase::kCastFlight);
    EXPECT_GT(board->castPower, 50.0f);
    EXPECT_TRUE(board->hook->get_activeSelf());
    ASSERT_TRUE(RunFramesUntil(
        [&]
        {
            note();
            return board->state == FishingGameBase::kSinking;
        },
        40));
    const float hookX = board->hook->get_transform()->get_position().x;
    EXPECT_NEAR(hookX, board->leftX + (board->rightX - board->leftX) * board->castPower / 120.0f, 1.0f);
    SpriteUI::UVAnimation* splash = board->splash->GetComponent<SpriteUI::StateSpriteBase>()->GetCurAnim();
    ASSERT_NE(splash, nullptr) << "the hook splashed down";
    EXPECT_EQ(Morrowcart::Utf8(splash->name), Morrowcart::FishingTexts::kSplashAnim);

    // A plain swimming fish waits still beside the hook's way down, facing it; it comes to the hook as the
    // hook sinks into its lure and takes it in its mouth.
    PondFish* bait = nullptr;
    for (PondFish* fish : PondFishes())
        if (fish->variant == 0 && fish->speed > 0.0f &&
            !FishSpeciesTable::Find(fish->speciesId)->liesOnBottom)
            bait = fish;
    ASSERT_NE(bait, nullptr);
    bait->speed = 0.0f;
    bait->facingLeft = false;
    bait->ApplyFacing();
    bait->get_transform()->set_position({hookX - 50.0f, HookY(board) - 100.0f, 0.0f});
    ASSERT_TRUE(RunFramesUntil(
        [&]
        {
            note();
            return board->heldFish == bait;
        },
        80))
        << "fish state " << bait->state << ", hook at " << HookY(board);
    EXPECT_TRUE(board->tensionPanel->get_activeSelf());
    {
        // The tension bar is drawn beside the pond, away from its marker.
        const PresentedFrame frame(&RunFrame);
        ASSERT_TRUE(frame.decoded);
        const api::Vector3 panel = board->tensionPanel->get_transform()->get_position();
        const float markerY = board->marker->get_transform()->get_position().y;
        const float quarterBar = board->tensionBar->get_transform()->get_lossyScale().y / 4.0f;
        const float barY = markerY > panel.y ? panel.y - quarterBar : panel.y + quarterBar;
        EXPECT_TRUE(Near(PixelOverRunView(frame, panel.x, barY), KitCellColour(1))) << barY;
        const KitSheetTexel water = KitScenePictureCorner(ScenePicture::PondWater);
        const Rgb beside = PixelOverRunView(frame, panel.x + 20.0f, barY);
        bool inABand = false;
        for (const int32_t band : {2, 12, 26})
        {
            const ColorRGBA32 texel = KitSheetTexelColour(water.x + 16, water.row + band);
            inABand = inABand || Near(beside, Rgb{texel.r, texel.g, texel.b});
        }
        EXPECT_TRUE(inABand) << "the water beside the bar";
    }
    {
        // The hook is a hook under its float and the marker a golden slider, each read back over its sprite
        // made six times larger for the frame.
        constexpr float kLarger = 6.0f;
        api::Transform* hook = board->hook->get_transform();
        api::Transform* marker = board->marker->get_transform();
        const api::Vector3 hookScale = hook->get_localScale();
        const api::Vector3 markerScale = marker->get_localScale();
        hook->set_localScale({hookScale.x * kLarger, hookScale.y * kLarger, hookScale.z});
        marker->set_localScale({markerScale.x * kLarger, markerScale.y * kLarger, markerScale.z});
        const PresentedFrame frame(&RunFrame);
        hook->set_localScale(hookScale);
        marker->set_localScale(markerScale);
        ASSERT_TRUE(frame.decoded);
        const api::Vector3 hookAt = hook->get_position();
        EXPECT_EQ(ShownProp(frame, hookAt.x, hookAt.y, 8.0f * kLarger), PropIndex(PropPicture::Hook));
        const KitSheetTexel slider = KitPropPictureCorner(PropPicture::TensionMarker);
        std::vector<KitSheetArea> bands{{slider.x, slider.row + 10, kKitSheetCellSide, 12}};
        for (int32_t cell = 0; cell < 4; ++cell)
            bands.push_back({kKitSheetCellSide * cell, 10, kKitSheetCellSide, 12});
        const api::Vector3 markerAt = marker->get_position();
        EXPECT_EQ(ShownOverRunView(frame, bands, markerAt.x, markerAt.y, 20.0f * kLarger, 8.0f * kLarger), 0);
    }

    // Touches while the marker crosses the bar reel the fish in, to the shore and out of the water.
    float lastMarker = board->marker->get_transform()->get_localPosition().y;
    for (int frame = 0; frame < 600 && board->state <= FishingGameBase::kReeling; ++frame)
    {
        const float marker = board->marker->get_transform()->get_localPosition().y;
        const float next = 2.0f * marker - lastMarker;
        lastMarker = marker;
        const float halfBar = board->tensionBar->get_transform()->get_lossyScale().y / 2.0f;
        if (std::fabs(next) < halfBar * 0.8f)
        {
            Touch();
            lastMarker = board->marker->get_transform()->get_localPosition().y;
        }
        else
            RunFrame();
        note();
        ASSERT_FALSE(board->lineLost) << "misses " << board->missCount;
    }
    ASSERT_EQ(board->state, FishingGameBase::kLanding) << "hook at " << HookY(board);
    EXPECT_EQ(bait->state, PondFish::kLanded);
    EXPECT_FALSE(board->tensionPanel->get_activeSelf());

    // The hook rises out of the water; the result names the catch and credits its supplies.
    const int32_t supplyBefore = Store::Supply2;
    ASSERT_TRUE(RunFramesUntil(
        [&]
        {
            note();
            return board->state == FishingGameBase::kResults;
        },
        40));
    FishSpecies* species = FishSpeciesTable::Find(bait->speciesId);
    EXPECT_EQ(Label(), std::string(BoardTexts::kAlonePrefix) + std::string(BoardTexts::kSeparator) +
                           std::string(BoardTexts::kArticle) + Morrowcart::Utf8(species->name) +
                           std::string(BoardTexts::kSizeText) + std::to_string(species->sizeClass + 1) +
                           std::string(BoardTexts::kSizeClose) + ".");
    EXPECT_EQ(Store::Supply2, supplyBefore + species->sizeClass + 1);

    // A touch opens the book: the new species blinks, is marked and saved.
    TouchAfterTheDelay();
    note();
    ASSERT_EQ(board->state, MainBoard::kSpeciesBook);
    EXPECT_TRUE(board->bookPanel->get_activeSelf());
    EXPECT_EQ(Morrowcart::Utf8(board->bookCaption->get_Text()), BoardTexts::kNewSpeciesCaption);
    EXPECT_EQ(board->bookIndex, bait->speciesId);
    EXPECT_TRUE((*Store::get_FlagSetC())[static_cast<uint64_t>(bait->speciesId)]);
    const std::string saved =
        Morrowcart::PersistenceStore::GetString(Morrowcart::StateTexts::kFlagSetCKey, "");
    ASSERT_EQ(saved.size(), 21u);
    EXPECT_EQ(saved.substr(static_cast<size_t>(bait->speciesId), 1), Morrowcart::StateTexts::kTrueMark);
    SpriteUI::StateSpriteBase* entry = (*board->bookEntries)[static_cast<uint64_t>(bait->speciesId)];
    std::set<bool> blinks;
    for (int frame = 0; frame < 12; ++frame)
    {
        RunFrame();
        blinks.insert(entry->hidden);
    }
    EXPECT_EQ(blinks.size(), 2u) << "the new entry blinks";
    const int32_t unmarked = (bait->speciesId + 1) % 21;
    EXPECT_TRUE((*board->bookEntries)[static_cast<uint64_t>(unmarked)]->hidden);

    // A touch lets the hour pass in a time-skip panel; the next hour starts with the landed fish replaced.
    TouchAfterTheDelay();
    note();
    ASSERT_EQ(board->state, MainBoard::kTimeSkip);
    EXPECT_FALSE(board->bookPanel->get_activeSelf());
    auto* skip = api::Object::FindObjectOfType<Morrowcart::TimeSkipPanel>();
    ASSERT_NE(skip, nullptr) << console->All();
    EXPECT_EQ(skip->hoursLeft, 1);
    EXPECT_EQ(skip->turnEventKind, 1);
    EXPECT_EQ(SceneController::ActivityHours, 1);
    ASSERT_TRUE(PassTheTimeSkip()) << console->All();
    RunFrame();
    note();
    EXPECT_EQ(states, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 0}));
    EXPECT_FALSE(api::Object::op_Implicit(bait));
    EXPECT_TRUE(board->startHintA->get_activeSelf());

    // The second hour: a short cast reeled in at once catches nothing; its results go straight to the time
    // skip, and with no hours left the series ends in the hub.
    ClearTheShore();
    CastNearTheShore();
    ASSERT_TRUE(ReelInEmpty(
        board, [&] { Touch(); }, FishingGameBase::kResults))
        << board->state << " at " << HookY(board);
    EXPECT_EQ(Label(), BoardTexts::kNothingCaught);
    TouchAfterTheDelay();
    ASSERT_EQ(board->state, MainBoard::kTimeSkip);
    EXPECT_EQ(SceneController::ActivityHours, 0);
    ASSERT_TRUE(PassTheTimeSkip()) << console->All();
    ASSERT_TRUE(RunFramesUntil([] { return LoadedLevel() == BoardTexts::kFollowUpScene; }, 120))
        << LoadedLevel() << console->All();
}

// A fish given a variant shows its find in its place: weed, a tin of food, a boot, a coil of rope, a wheel
// rim, a pouch of coins and an empty crate, each the band of its picture that a fish's look shows.
TEST_F(FishingMatchTest, AFishOfAVariantShowsItsFind)
{
    StartMatch(2);
    ASSERT_NE(board, nullptr) << console->All();
    PondFish* largest = PondFishes().front();
    for (PondFish* fish : PondFishes())
        if (fish->lookSprite->width > largest->lookSprite->width)
            largest = fish;
    largest->speed = 0.0f;
    largest->facingLeft = false;
    largest->ApplyFacing();
    largest->get_transform()->set_position({0.0f, board->surfaceY - 150.0f, -30.0f});
    const KitSheetTexel finds[] = {
        KitPropPictureCorner(PropPicture::Weed),     KitPropPictureCorner(PropPicture::FoodTin),
        KitPropPictureCorner(PropPicture::Boot),     KitPropPictureCorner(PropPicture::Rope),
        KitPropPictureCorner(PropPicture::WheelRim), KitPropPictureCorner(PropPicture::CoinPouch),
        KitFieldPictureCorner(FieldPicture::Crate)};
    std::vector<KitSheetArea> bands;
    for (const KitSheetTexel& find : finds)
        bands.push_back({find.x, find.row + 6, kKitSheetCellSide, 20});
    for (int32_t cell = 0; cell < 4; ++cell)
        bands.push_back({kKitSheetCellSide * cell, 6, kKitSheetCellSide, 20});
    for (int32_t variant = 1; variant <= 7; ++variant)
    {
        largest->SetVariant(variant);
        const PresentedFrame frame(&RunFrame);
        ASSERT_TRUE(frame.decoded);
        api::Transform* look = largest->lookSprite->get_transform();
        const api::Vector3 at = look->get_position();
        const api::Vector3 scale = look->get_lossyScale();
        EXPECT_EQ(ShownOverRunView(frame, bands, at.x, at.y, largest->lookSprite->width * std::fabs(scale.x),
                                   largest->lookSprite->height * std::fabs(scale.y)),
                  variant - 1)
            << "variant " << variant;
    }
}

TEST_F(FishingMatchTest, PlayerTwoJoinsWithAKeyFishesUnderTheFirstCompanionsNameAndItsResultComesSecond)
{
    StartMatch(1);
    ASSERT_NE(board, nullptr) << console->All();
    FishingGameBase* partner = board->partner;
    ClearTheShore();
    PressPlayerTwo();
    ASSERT_TRUE(partner->get_gameObject()->get_activeSelf());
    RunFrame();
    EXPECT_EQ(Morrowcart::Utf8(partner->playerName), "Bo");

    // Player 2 casts with the key and reels in at once: its line comes back empty and it is done.
    PressPlayerTwo();
    ASSERT_EQ(partner->state, FishingGameBase::kCharging);
    PressPlayerTwo();
    ASSERT_TRUE(WaitForState(partner, FishingGameBase::kSinking)) << partner->state;
    ASSERT_TRUE(ReelInEmpty(partner, &PressPlayerTwo, Morrowcart::FishingPartnerBoard::kDone))
        << partner->state << " at " << HookY(partner);
    EXPECT_FALSE(partner->hook->get_activeSelf());

    // Player 1 comes back empty too; the first touch in the results shows the partner's, the second moves on
    // to the time skip.
    CastNearTheShore();
    ASSERT_TRUE(ReelInEmpty(
        board, [&] { Touch(); }, FishingGameBase::kResults))
        << board->state << " at " << HookY(board);
    EXPECT_EQ(Label(), "Ada" + std::string(BoardTexts::kLostText));
    TouchAfterTheDelay();
    EXPECT_EQ(board->state, FishingGameBase::kResults);
    EXPECT_EQ(Label(), "Bo" + std::string(BoardTexts::kLostText));
    TouchAfterTheDelay();
    EXPECT_EQ(board->state, MainBoard::kTimeSkip);
    ASSERT_TRUE(PassTheTimeSkip()) << console->All();
    ASSERT_TRUE(RunFramesUntil([] { return LoadedLevel() == BoardTexts::kFollowUpScene; }, 120))
        << LoadedLevel() << console->All();
}
} // namespace
