#include "Platform/UIKit/UIScreen.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/player/startup/GlobalRandomState.h"
#include "Runtime/testsupport/audio/CaptureAudio.h"
#include "game/field/NamedToggleList.h"
#include "game/field/ToggleTexts.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/PlayScreen.h"
#include "game/flow/RouteScreenTexts.h"
#include "game/flow/RunController.h"
#include "game/flow/RunTexts.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/flow/SoundPlayer.h"
#include "game/screens/ArrivalPresenter.h"
#include "game/screens/RoutePath.h"
#include "game/screens/ScrollingTileRow.h"
#include "game/screens/StopTexts.h"
#include "game/screens/TitleTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/PersistenceStore.h"
#include "game/state/RouteEntry.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/SpriteRoot.h"
#include "sprite_ui/sprites/StateSpriteBase.h"
#include "sprite_ui/sprites/UVAnimation.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/EndlessStop.h"
#include "support/GameScenesFixture.h"
#include "support/LabelFaults.h"
#include "support/PresentedFrame.h"
#include "support/PropPictureReadBack.h"
#include "support/RunPopups.h"
#include "support/RunViewPoints.h"
#include "support/SceneGameObjects.h"
#include "support/SheetPictureReadBack.h"
#include "tools/datafolder/GameScenes.h"
#include "tools/datafolder/KitSpriteScene.h"
#include "tools/datafolder/RunPanels.h"
#include "tools/datafolder/RunScene.h"
#include "tools/datafolder/ScreenHelperPlacements.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using Store = Morrowcart::GameStateStore;

// The player on the game's scenes, in the run scene with two named members heading for entry 1 ("Ford",
// 120 units away at option 1, pace 0 at stage 0: 12 a turn with the halving), leaving the start entry; audio
// mixes into the capture output. Each frame first moves the scene clock by one second and notes the clip the
// sound player's music source starts playing.
class RunSceneTest : public FullScreenFrames<GameScenesTest>
{
protected:
    void SetUp() override
    {
        // The kit mixes only what the test pulls.
        setenv("OXLEN_AUDIO_OUTPUT", "capture", 1);
        GameScenesTest::SetUp();
    }

    // The run scene loaded from the boot scene, with the party's records (the run scene plays none without a
    // leader); its controller once it has started.
    static Morrowcart::RunController* LoadRunScene()
    {
        Store::EnsureMembers();
        Morrowcart::SceneController::LoadLevel(Morrowcart::NewString(Morrowcart::RunTexts::kRunScene), true);
        for (int frame = 0; frame < 40 && Morrowcart::RunController::get_Instance() == nullptr; ++frame)
            RunFrame();
        return Morrowcart::RunController::get_Instance();
    }
    // The run scene's route screen; null when the scene has none.
    static Morrowcart::PlayScreen* RouteScreen()
    {
        GameObject* screenObject = FindSceneGameObject("Route Screen");
        return screenObject != nullptr
                   ? static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(screenObject))
                         ->GetComponent<Morrowcart::PlayScreen>()
                   : nullptr;
    }
    void RunTimedFrame()
    {
        Morrowcart::SceneController::GameTime += 1.0f;
        RunFrame();
        api::AudioSource* music = Morrowcart::SoundPlayer::instance != nullptr
                                      ? Morrowcart::SoundPlayer::instance->musicSource
                                      : nullptr;
        api::AudioClip* playing = music != nullptr && music->get_isPlaying() ? music->get_clip() : nullptr;
        if (playing != nullptr && (musicPlayed.empty() || musicPlayed.back() != playing))
            musicPlayed.push_back(playing);
    }
    // A clip of ten seconds at the level.
    api::AudioClip* NewClip(const char* name, float level)
    {
        return static_cast<api::AudioClip*>(
            GetOrCreateScriptingWrapper(clipFolder.MakeClip(name, 10.0f, level)));
    }

    ToneClipFolder clipFolder;
    std::vector<api::AudioClip*> musicPlayed;
};

TEST_F(RunSceneTest, TheRunTurnsThroughItsStatesAndStopsAtTheFirstEntry)
{
    Store::SetMemberName(Morrowcart::NewString("Ada"), 0);
    Store::SetMemberName(Morrowcart::NewString("Bo"), 1);
    Store::StartOption = 1;
    Store::TravelLevel = 0;
    Store::Supply1 = 100.0f;
    Store::Supply2 = 500;
    Store::EntryIndex = 1;
    // Leaving the start entry: the first turn shows the departure notice.
    Store::TurnState = 4;
    Morrowcart::RunController* run = LoadRunScene();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->state, 4);
    // The road from the start entry has its music, the first entry its arrival music.
    constexpr float kFordLevel = 0.5f;
    api::AudioClip* roadMusic = NewClip("Road Music", 0.25f);
    api::AudioClip* fordMusic = NewClip("Ford Music", kFordLevel);
    ScriptingArrayOf<Morrowcart::RouteLeg*>* startLegs = (*run->routeEntries)[0]->legs;
    for (uint64_t leg = 0; leg < startLegs->length; ++leg)
        if ((*startLegs)[leg]->targetId == 1)
            (*startLegs)[leg]->music = roadMusic;
    (*run->routeEntries)[1]->arrivalMusic = fordMusic;
    ASSERT_NE(Morrowcart::SoundPlayer::instance, nullptr);

    // The ground strip's tiles show the terrain of the entry ahead ("Ford", a river).
    RunFrame();
    Morrowcart::TerrainTileStrip* ground = run->terrainStripA;
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(ground->Tiles, nullptr);
    ASSERT_GE(ground->Tiles->GetCount(), 1);
    auto* tileSprite = (*ground->Tiles)[0]->GetComponent<SpriteUI::StateSpriteBase>();
    ASSERT_NE(tileSprite->GetCurAnim(), nullptr);
    EXPECT_EQ(Morrowcart::Utf8(tileSprite->GetCurAnim()->name), "River");
    api::Transform* tile = (*ground->Tiles)[0]->get_transform();
    const float tileStart = tile->get_localPosition().x;
    // They stand while the run does not wait on the road, and move once it travels.
    RunFrame();
    EXPECT_EQ(tile->get_localPosition().x, tileStart);
    bool tileMoved = false;

    // Seeded draws: the turns' events, members and supplies are the same every run.
    SeedGlobalRandomState(11);
    Morrowcart::SceneController::RunActive = true;
    std::set<int32_t> states;
    int32_t lastTravelled = Store::StoreIntB;
    int32_t turns = 0;
    for (int frame = 0; frame < 2000 && Store::TurnState != 1; ++frame)
    {
        RunTimedFrame();
        states.insert(run->state);
        // At most one popup at a time; each is closed by name, as its close button does.
        api::Transform* popups = run->get_transform();
        int32_t open = 0;
        for (int32_t i = 0; i < popups->get_childCount(); ++i)
            open += popups->GetChild(i)->get_gameObject()->get_activeSelf() &&
                            Morrowcart::Utf8(popups->GetChild(i)->get_name()) != "Popups"
                        ? 1
                        : 0;
        EXPECT_LE(open, 1);
        if (Morrowcart::RunController::get_PopupOpen())
        {
            for (int32_t i = popups->get_childCount() - 1; i >= 0; --i)
                if (Morrowcart::Utf8(popups->GetChild(i)->get_name()) != "Popups")
                    api::Object::DestroyNow(popups->GetChild(i)->get_gameObject());
            static_cast<api::Component*>(run)->SendMessage(Morrowcart::NewString("OnPopupClosed"), nullptr,
                                                           api::SendMessageOptions(1));
        }
        tileMoved = tileMoved || tile->get_localPosition().x != tileStart;
        if (Store::StoreIntB != lastTravelled)
        {
            EXPECT_EQ(Store::StoreIntB - lastTravelled, run->get_DayDistance());
            lastTravelled = Store::StoreIntB;
            ++turns;
        }
    }
    EXPECT_EQ(states, (std::set<int32_t>{0, 1, 2, 3, 4}));
    EXPECT_GE(turns, 2);
    EXPECT_TRUE(tileMoved);
    ASSERT_EQ(Store::TurnState, 1);
    // The arriving turn's distance is cut to what was left.
    for (int frame = 0; frame < 600 && (Store::StoreIntB != 120 || musicPlayed.size() < 3); ++frame)
        RunTimedFrame();
    EXPECT_EQ(Store::StoreIntB, 120);
    EXPECT_TRUE(run->HasArrived());
    // The music asked for: as the first popup closes nothing is travelled yet and the destination counts as
    // reached (its arrival music); on the road the road's music (cross-faded); on arrival the entry's music.
    EXPECT_EQ(musicPlayed, (std::vector<api::AudioClip*>{fordMusic, roadMusic, fordMusic}));
    std::vector<float> mix(4096 * 2);
    GetAudioManager().GetFMODSystem()->pullOutput(mix.data(), 4096);
    EXPECT_NEAR(CaptureAudio::Loudest(mix), kFordLevel, 1e-3f) << "the arrival music heard at full volume";
}

// The stop panel's link to the title: a tap fades the music out and loads the title.
TEST_F(RunSceneTest, TheStopPanelsSceneLinkFadesTheMusicAndLoadsTheTitle)
{
    ASSERT_NE(LoadRunScene(), nullptr) << console->All();
    auto* switcher =
        static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(FindSceneGameObject("Stop Switcher")))
            ->GetComponent<Morrowcart::ScreenSwitcher>();
    switcher->ShowPanelByName(Morrowcart::NewString(Morrowcart::StopTexts::kStopPanelName));
    for (int frame = 0; frame < 20; ++frame)
        RunFrame();
    GameObject* linkObject = FindSceneGameObject("Title Link");
    ASSERT_NE(linkObject, nullptr);
    ASSERT_TRUE(
        static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(linkObject))->get_activeInHierarchy());

    // The link keeps to the screen's left edge.
    const api::Vector3 link = static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(linkObject))
                                  ->get_transform()
                                  ->get_position();
    const RunViewPoints view;
    TouchDispatcher fingers;
    // The departure's popup of the run's first turn lies over the stop on its backdrop: it is closed first.
    if (const std::optional<Vector3f> close = OpenRunPopupCloseButton())
    {
        TapAt(fingers, view.Over(close->x, close->y));
        RunFrame();
    }
    TapAt(fingers, view.Over(link.x, link.y));
    ASSERT_NE(Morrowcart::SoundPlayer::instance, nullptr);
    EXPECT_TRUE(Morrowcart::SoundPlayer::instance->fading) << "the music fades out";
    for (int frame = 0; frame < 80 && Morrowcart::Utf8(api::Application::get_loadedLevelName()) !=
                                          Morrowcart::TitleTexts::kTitleScene;
         ++frame)
        RunFrame();
    EXPECT_EQ(Morrowcart::Utf8(api::Application::get_loadedLevelName()), Morrowcart::TitleTexts::kTitleScene);
}

TEST_F(RunSceneTest, TheDataFoldersRouteMusicIsGeneratedForEveryEntryAndLegAndHeard)
{
    Store::SetMemberName(Morrowcart::NewString("Ada"), 0);
    Store::StartOption = 1;
    Store::EntryIndex = 1;
    Morrowcart::RunController* run = LoadRunScene();
    ASSERT_NE(run, nullptr);
    std::set<api::AudioClip*> clips;
    size_t legs = 0;
    for (int32_t index = 0; index < run->routeEntries->GetCount(); ++index)
    {
        Morrowcart::RouteEntry* entry = (*run->routeEntries)[index];
        clips.insert(entry->arrivalMusic);
        for (uint64_t leg = 0; leg < entry->legs->length; ++leg)
            clips.insert((*entry->legs)[leg]->music);
        legs += entry->legs->length;
    }
    EXPECT_EQ(clips.size(), static_cast<size_t>(run->routeEntries->GetCount()) + legs)
        << "an arrival per entry and a road per leg, each its own clip";
    EXPECT_EQ(clips.count(nullptr), 0u);

    api::AudioClip* arrival = (*run->routeEntries)[1]->arrivalMusic;
    ASSERT_NE(Morrowcart::SoundPlayer::instance, nullptr);
    Morrowcart::SoundPlayer::instance->PlayMusicNow(arrival, 0);
    RunFrame();
    EXPECT_TRUE(Morrowcart::SoundPlayer::instance->musicSource->get_isPlaying());
    std::vector<float> mix(4096 * 2);
    GetAudioManager().GetFMODSystem()->pullOutput(mix.data(), 4096);
    EXPECT_NEAR(CaptureAudio::Loudest(mix), 0.2f, 0.01f) << "the tone at a fifth of full scale";
}

TEST_F(RunSceneTest, TheRunScenesToggleListRestoresASavedEndlessModeToggle)
{
    Store::SetMemberName(Morrowcart::NewString("Ada"), 0);
    Store::StartOption = 1;
    Store::EntryIndex = 1;
    ASSERT_NE(LoadRunScene(), nullptr);
    // A new run writes its scheduling text; then the toggles of an earlier session.
    if (Store::UsedTextMarks == nullptr)
        Store::UsedTextMarks = Morrowcart::NewArray<bool>(1);
    Store::NewRun(false);
    Morrowcart::PersistenceStore::SetString(Morrowcart::ToggleTexts::kStoreKey,
                                            std::string(Morrowcart::ToggleTexts::kStormyToggle) + ";");
    Morrowcart::NamedToggleList* toggles = Morrowcart::NamedToggleList::get_Instance();
    ASSERT_NE(toggles, nullptr);
    ASSERT_EQ(toggles->entries->length, 5u);
    for (uint64_t i = 0; i < toggles->entries->length; ++i)
        EXPECT_FALSE((*toggles->entries)[i]->on) << i;
    Store::LoadGroupA();
    for (uint64_t i = 0; i < toggles->entries->length; ++i)
        EXPECT_EQ((*toggles->entries)[i]->on,
                  Morrowcart::Utf8((*toggles->entries)[i]->name) == Morrowcart::ToggleTexts::kStormyToggle)
            << i;
}

// The run scene as the player presents it, at the start entry "Oxford" with its two legs: the run camera
// shows kRunViewHeight world units from top to bottom around the origin.
class RunSceneFrameTest : public RunSceneTest
{
protected:
    // The run scene of an endless run staying at a stop 240 miles on, its arrival passed by a touch on its
    // continue into the stop's panel, beside which the route screen offers the next two destinations; the
    // run controller, null when the scene or the stop's panel does not show.
    static Morrowcart::RunController* LoadAnEndlessStop()
    {
        StayAtAnEndlessStop(240);
        Morrowcart::RunController* run = LoadRunScene();
        if (run == nullptr)
            return nullptr;
        Morrowcart::ArrivalPresenter* presenter = run->arrivalPresenter;
        for (int frame = 0; frame < 40 && !presenter->get_gameObject()->get_activeInHierarchy(); ++frame)
            RunFrame();
        for (int frame = 0; frame < 3; ++frame)
            RunFrame();
        const RunViewPoints view;
        TouchDispatcher fingers;
        TapAt(fingers, view.Over(kArrivalContinueButton.x, kArrivalContinueButton.y));
        for (int frame = 0; frame < 100 && !presenter->stopPanel->get_activeInHierarchy(); ++frame)
            RunFrame();
        return presenter->stopPanel->get_activeInHierarchy() ? run : nullptr;
    }
    // The frame's pixel over the world point.
    static Rgb Over(const PresentedFrame& frame, api::Vector3 point)
    {
        const float pixelsPerUnit = static_cast<float>(frame.height) / kRunViewHeight;
        return frame.At(
            static_cast<int32_t>(static_cast<float>(frame.width) * 0.5f + point.x * pixelsPerUnit),
            static_cast<int32_t>(static_cast<float>(frame.height) * 0.5f - point.y * pixelsPerUnit));
    }
    static Rgb CellColor(int32_t cell)
    {
        const ColorRGBA32 color = kKitSheetCellColors[cell];
        return {color.r, color.g, color.b};
    }
    // Whether the ground strip shows the ground tile of the terrain across the whole frame: along a row of
    // the tile that is one colour across it (none: false), every twentieth of the width is that colour, so
    // that the row stays that colour as the strip scrolls.
    static bool GroundRowAcross(const PresentedFrame& frame, Morrowcart::TerrainTileStrip& ground,
                                int32_t terrain)
    {
        const KitSheetArea area = KitGroundTileArea(terrain);
        const auto oneColour = [&](int32_t row)
        {
            const ColorRGBA32 left = KitSheetTexelColour(area.x, area.row + row);
            for (int32_t x = 1; x < area.width; ++x)
            {
                const ColorRGBA32 texel = KitSheetTexelColour(area.x + x, area.row + row);
                if (texel.r != left.r || texel.g != left.g || texel.b != left.b)
                    return false;
            }
            return true;
        };
        int32_t sameRow = 2;
        while (sameRow < kKitGroundTileHeight - 2 && !oneColour(sameRow))
            ++sameRow;
        if (sameRow >= kKitGroundTileHeight - 2)
            return false;
        const ColorRGBA32 colour = KitSheetTexelColour(area.x + area.width / 2, area.row + sameRow);
        const float unitsPerTexel = ground.TileWidth / static_cast<float>(kKitTileWidth);
        const float rowY =
            (*ground.Tiles)[0]->get_transform()->get_position().y +
            (static_cast<float>(kKitGroundTileHeight) / 2.0f - (static_cast<float>(sameRow) + 0.5f)) *
                unitsPerTexel;
        const float pixelsPerUnit = static_cast<float>(frame.height) / kRunViewHeight;
        const auto row = static_cast<int32_t>(static_cast<float>(frame.height) * 0.5f - rowY * pixelsPerUnit);
        // Where two tiles overlap by a unit, the nearer tile's edge column may blend with the sheet's texels
        // beside it: a point counts when it or the point three pixels on shows the row's colour.
        const Rgb expected{colour.r, colour.g, colour.b};
        for (int32_t x = frame.width / 40; x < frame.width; x += frame.width / 20)
            if (!Near(frame.At(x, row), expected) && !Near(frame.At(x + 3, row), expected))
                return false;
        return true;
    }
};

TEST_F(RunSceneFrameTest, TheGroundTilesScrollOnlyWhileTheRunWaitsAndTheRouteMapDrawsBothLegsAsDots)
{
    Store::EntryIndex = 0;
    Morrowcart::RunController* run = LoadRunScene();
    ASSERT_NE(run, nullptr);
    Morrowcart::PlayScreen* screen = RouteScreen();
    ASSERT_NE(screen, nullptr);
    // The fresh run's first turn, in the frame the travel screen set the run active, has left the start for
    // "Ford" by the route screen's own choice. The run stands from here: without the flag no turn starts.
    EXPECT_EQ(Store::EntryIndex, 1);
    Morrowcart::SceneController::RunActive = false;
    run->state = 0;
    run->dayDistance = 30;

    // The map drawn around the ford: its one leg (to "Hill Fort") lays a dot a frame, highlighted; the outer
    // ring's leg beyond it follows, unhighlighted in the look-1 cell.
    ASSERT_NE(screen->paths, nullptr);
    ASSERT_GE(screen->paths->GetCount(), 1);
    Morrowcart::RoutePath* first = (*screen->paths)[0];
    auto drawn = [](Morrowcart::RoutePath* path)
    { return path->points != nullptr && path->points->GetCount() > 0 && !path->drawing; };
    for (int frame = 0;
         frame < 120 && !(drawn(first) && screen->paths->GetCount() == 2 && drawn((*screen->paths)[1]));
         ++frame)
        RunFrame();
    ASSERT_EQ(screen->paths->GetCount(), 2);
    Morrowcart::RoutePath* second = (*screen->paths)[1];
    ASSERT_TRUE(drawn(first) && drawn(second));
    EXPECT_EQ(first->look, 2);
    EXPECT_TRUE(first->highlighted);
    EXPECT_EQ(second->look, 1);
    EXPECT_FALSE(second->highlighted);
    ASSERT_GT(first->dots->GetCount(), 10);
    ASSERT_GT(second->dots->GetCount(), 10);

    // Highlighted dots in the look-2 picture (a gold disc); of the outer leg every third dot in the look-1
    // picture (a blue disc), the others hidden. The ford's node shows the map's stop. The three read back are
    // made six times larger for the frame.
    const int32_t middle = first->dots->GetCount() / 2;
    int32_t shown = second->dots->GetCount() / 2;
    while (shown + 1 < second->dots->GetCount() &&
           !((*second->dots)[shown]->get_activeSelf() && !(*second->dots)[shown + 1]->get_activeSelf()))
        ++shown;
    ASSERT_LT(shown + 1, second->dots->GetCount());
    const PresentedFrame standing(&RunFrame);
    ASSERT_TRUE(standing.decoded) << console->All();
    EXPECT_FALSE(
        Near(Over(standing, (*second->dots)[shown + 1]->get_transform()->get_position()), CellColor(2)));
    api::Transform* highlighted = (*first->dots)[middle]->get_transform();
    api::Transform* outer = (*second->dots)[shown]->get_transform();
    api::Transform* node = Store::GetCurrentEntry()->marker->get_transform();
    constexpr float kLarger = 6.0f;
    for (api::Transform* dot : {highlighted, outer, node})
        dot->set_localScale({kLarger, kLarger, 1.0f});
    const PresentedFrame larger(&RunFrame);
    for (api::Transform* dot : {highlighted, outer, node})
        dot->set_localScale({1.0f, 1.0f, 1.0f});
    ASSERT_TRUE(larger.decoded);
    // The side in the world: the sprite's width under the map's scale, made larger.
    const auto largerSide = [&](api::Transform* dot)
    {
        return dot->get_gameObject()->GetComponent<SpriteUI::StateSpriteBase>()->width *
               dot->get_lossyScale().y * kLarger;
    };
    const auto shownDot = [&](api::Transform* dot)
    {
        const api::Vector3 at = dot->get_position();
        return ShownScreenProp(larger, at.x, at.y, largerSide(dot));
    };
    EXPECT_EQ(shownDot(highlighted), ScreenPropIndex(ScreenPropPicture::GoldPathDot));
    EXPECT_EQ(shownDot(outer), ScreenPropIndex(ScreenPropPicture::BluePathDot));
    const api::Vector3 nodeAt = node->get_position();
    EXPECT_EQ(ShownProp(larger, nodeAt.x, nodeAt.y, largerSide(node)), PropIndex(PropPicture::MapStop));

    // The ground strip's tiles show the ground tile of the entry ahead's terrain (the ford's) across the
    // whole screen: along a row of the tile that is one colour across it, the strip has the tiles the
    // screen's extent asks for, so that the row stays that colour as it scrolls. The horizon's tiles, far
    // land, move at a quarter of the ground's speed.
    Morrowcart::TerrainTileStrip* ground = run->terrainStripA;
    Morrowcart::TerrainTileStrip* horizon = run->terrainStripB;
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(horizon, nullptr);
    ASSERT_GT(ground->Tiles->GetCount(), 1);
    api::Transform* tile = (*ground->Tiles)[0]->get_transform();
    api::Transform* farTile = (*horizon->Tiles)[0]->get_transform();
    const int32_t terrain = Store::GetCurrentEntry()->terrainIndex;
    EXPECT_TRUE(GroundRowAcross(standing, *ground, terrain));
    for (int32_t state : {2, 4, 2, 0})
    {
        SCOPED_TRACE(state);
        run->state = state;
        const float before = tile->get_position().x;
        const float farBefore = farTile->get_position().x;
        const PresentedFrame frame(&RunFrame);
        ASSERT_TRUE(frame.decoded);
        const float moved = tile->get_position().x - before;
        if (state == 2)
        {
            EXPECT_GT(moved, 0.0f);
            EXPECT_NEAR(farTile->get_position().x - farBefore, moved / 4.0f, moved * 1.0e-3f);
        }
        else
            EXPECT_EQ(moved, 0.0f);
        EXPECT_TRUE(GroundRowAcross(frame, *ground, terrain));
    }
}

// A party staying at the final stop: its route screen has no leg ahead to name, and the destination's lines
// over the map stay empty (they showed the kit's placeholder "Text").
TEST_F(RunSceneTest, AtTheFinalStopTheDestinationsLinesStayEmpty)
{
    Store::StoreIntB = 320;
    Store::EntryIndex = 21;
    Store::TurnState = 2;
    Store::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
    for (int32_t id = 0; id < 21; ++id)
        Store::EntryHistory->Add(id);
    ASSERT_NE(LoadRunScene(), nullptr);
    RunFrame();
    Morrowcart::PlayScreen* screen = RouteScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(Morrowcart::Utf8(Store::GetCurrentEntry()->name),
              Morrowcart::RouteScreenTexts::kFinalDestinationName);
    for (SpriteUI::SpriteText* label : {screen->destinationNameLabel, screen->destinationInfoLabel})
        EXPECT_EQ(Morrowcart::Utf8(label->get_Text()), "");
}

// At the player's default size and at the two phone sizes the ground strip spans the whole view.
class RunSceneScreenSizeTest : public RunSceneFrameTest, public ::testing::WithParamInterface<CGSize>
{
protected:
    void SetUp() override
    {
        UIScreen::ConfigureMainScreen(GetParam(), 1.0);
        RunSceneFrameTest::SetUp();
    }
    // The run scene at the start entry, standing (no turn starts), three frames on.
    static Morrowcart::RunController* LoadStandingRunScene()
    {
        Store::EntryIndex = 0;
        Morrowcart::RunController* run = LoadRunScene();
        Morrowcart::SceneController::RunActive = false;
        for (int frame = 0; frame < 3; ++frame)
            RunFrame();
        return run;
    }
};

TEST_P(RunSceneScreenSizeTest, TheGroundStripSpansTheViewsWidth)
{
    Store::EntryIndex = 0;
    Morrowcart::RunController* run = LoadRunScene();
    ASSERT_NE(run, nullptr);
    Morrowcart::SceneController::RunActive = false;
    ASSERT_NE(run->terrainStripA, nullptr);
    for (int frame = 0; frame < 3; ++frame)
        RunFrame();
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded);
    EXPECT_EQ(frame.width, static_cast<int32_t>(GetParam().width));
    EXPECT_TRUE(GroundRowAcross(frame, *run->terrainStripA, Store::GetCurrentEntry()->terrainIndex));
}

// A strip's tiles reach furthest to the right just before its right-most tile wraps to the left end: then,
// and while it scrolls on past the wrap, and back again, the ground and the horizon still span the view from
// edge to edge, by their tiles' places and, for the ground, by its row of one colour read back across the
// frame.
TEST_P(RunSceneScreenSizeTest, TheStripsSpanTheViewJustBeforeAndAfterATileWraps)
{
    Morrowcart::RunController* run = LoadStandingRunScene();
    ASSERT_NE(run, nullptr);
    ASSERT_FALSE(OpenRunPopupCloseButton().has_value());
    Morrowcart::TerrainTileStrip* ground = run->terrainStripA;
    Morrowcart::TerrainTileStrip* horizon = run->terrainStripB;
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(horizon, nullptr);
    const float halfExtent = Morrowcart::SceneController::ScreenExtent.x * 0.5f;
    const auto tilesX = [](Morrowcart::TerrainTileStrip& strip)
    {
        std::vector<float> xs;
        for (int32_t index = 0; index < strip.Tiles->GetCount(); ++index)
            xs.push_back((*strip.Tiles)[index]->get_transform()->get_position().x);
        std::sort(xs.begin(), xs.end());
        return xs;
    };
    const auto spansTheView = [&](Morrowcart::TerrainTileStrip& strip) -> testing::AssertionResult
    {
        float reached = -halfExtent;
        for (const float x : tilesX(strip))
        {
            if (x - strip.TileWidth * 0.5f > reached)
                return testing::AssertionFailure()
                       << "no tile from " << reached << " to " << x - strip.TileWidth * 0.5f
                       << " of a view to " << halfExtent;
            reached = std::max(reached, x + strip.TileWidth * 0.5f);
        }
        if (reached < halfExtent)
            return testing::AssertionFailure() << "the tiles end at " << reached << " of " << halfExtent;
        return testing::AssertionSuccess();
    };
    // Each strip moved on until its right-most tile's left edge lies half a unit short of where it wraps.
    for (Morrowcart::TerrainTileStrip* strip : {ground, horizon})
    {
        const float shift =
            halfExtent + strip->WrapMargin - 0.5f - (tilesX(*strip).back() - strip->TileWidth * 0.5f);
        for (int32_t index = 0; index < strip->Tiles->GetCount(); ++index)
        {
            api::Transform* tile = (*strip->Tiles)[index]->get_transform();
            api::Vector3 at = tile->get_position();
            at.x += shift;
            tile->set_position(at);
        }
    }
    run->state = 0;
    const PresentedFrame before(&RunFrame);
    ASSERT_TRUE(before.decoded);
    EXPECT_TRUE(spansTheView(*ground));
    EXPECT_TRUE(spansTheView(*horizon));
    EXPECT_TRUE(GroundRowAcross(before, *ground, Store::GetCurrentEntry()->terrainIndex));

    run->state = 2;
    run->dayDistance = 30;
    const float rightMost = tilesX(*ground).back();
    bool wrapped = false;
    for (int frame = 0; frame < 30 && !wrapped; ++frame)
    {
        RunFrame();
        wrapped = tilesX(*ground).back() < rightMost;
        EXPECT_TRUE(spansTheView(*ground)) << frame;
        EXPECT_TRUE(spansTheView(*horizon)) << frame;
    }
    EXPECT_TRUE(wrapped);

    // A negative day distance (a turn taking the party back to a stop it passed) runs the strips back
    // against their speed, further than the ground's tiles reach past the view: their tiles wrap at the left
    // edge instead, and the ground still spans the view.
    Morrowcart::SceneController::RunActive = false;
    run->dayDistance = -30;
    api::Transform* firstTile = (*ground->Tiles)[0]->get_transform();
    const float firstX = firstTile->get_position().x;
    for (int frame = 0; frame < 12; ++frame)
    {
        RunFrame();
        EXPECT_TRUE(spansTheView(*ground)) << frame;
        EXPECT_TRUE(spansTheView(*horizon)) << frame;
    }
    EXPECT_NE(firstTile->get_position().x, firstX);
    const PresentedFrame after(&RunFrame);
    ASSERT_TRUE(after.decoded);
    EXPECT_TRUE(GroundRowAcross(after, *ground, Store::GetCurrentEntry()->terrainIndex));
}

// The travel view's edge columns keep to the screen's edges and the buttons between them scale their places
// with its width (their x, written for a view 1024 units wide, times the view's width over 1024): each
// button stands at its place, lies inside the screen and is drawn there, its fill read back left of its word
// (past the rim of the column's buttons, and of the wider travel buttons whose cell is stretched further).
TEST_P(RunSceneScreenSizeTest, TheEdgeColumnsKeepToTheScreensEdgesAndTheButtonsBetweenScaleTheirPlaces)
{
    ASSERT_NE(LoadStandingRunScene(), nullptr);
    ASSERT_FALSE(OpenRunPopupCloseButton().has_value());
    const float extent = Morrowcart::SceneController::ScreenExtent.x;
    const float widthScale = extent / 1024.0f;
    struct Placed
    {
        const char* holder;
        const char* button;
        float x;
        float pastTheEdge;
    };
    constexpr float kColumnRim = 16.0f;
    constexpr float kTravelRim = 40.0f;
    // The factory offers' button keeps its right edge's share of the screen's width, the right column's edge.
    const float offersRightEdge = kColumnHolderX * widthScale;
    const Placed buttons[] = {
        {"Travel Controls", "Go", -kColumnHolderX * widthScale + kTravelGoPanelButton.x + kColumnHolderWideX,
         kColumnRim},
        {"Travel Controls", "Main",
         -kColumnHolderX * widthScale + kTravelGoPanelButton.x + kColumnHolderWideX, kColumnRim},
        {"Route Map Panel", "Map", kColumnHolderX * widthScale + kMiniMapButton.x - kColumnHolderWideX,
         kColumnRim},
        {"Factory Offers", "Offers", offersRightEdge - kPanelButtonSize.x / 2.0f, kColumnRim},
        {"Travel Screen", "Go", OnNarrowestView(kTravelGoButton).x * widthScale, kTravelRim},
        {"Travel Screen", "Pause", OnNarrowestView(kTravelPauseButton).x * widthScale, kTravelRim},
    };
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded);
    for (const Placed& placed : buttons)
    {
        SCOPED_TRACE(std::string(placed.holder) + "/" + placed.button);
        GameObject* holder = FindSceneGameObject(placed.holder);
        ASSERT_NE(holder, nullptr);
        api::Transform* button = static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(holder))
                                     ->get_transform()
                                     ->Find(Morrowcart::NewString(placed.button));
        ASSERT_NE(button, nullptr);
        auto* sprite = button->get_gameObject()->GetComponent<SpriteUI::SpriteRoot>();
        ASSERT_NE(sprite, nullptr);
        const api::Vector3 at = button->get_position();
        EXPECT_NEAR(at.x, placed.x, 0.5f);
        EXPECT_LE(std::abs(at.x) + sprite->width * 0.5f, extent * 0.5f);
        EXPECT_TRUE(
            Near(Over(frame, {at.x - sprite->width * 0.5f + placed.pastTheEdge, at.y, at.z}), CellColor(2)));
    }
}

// The route screen's map, drawn around the stop the party stands at, keeps clear of the travel view's
// controls and labels at every stop of the route: the nodes of the stops passed, of the stop and of the
// stops ahead, and the road between them (sampled a few units apart), lie outside the travel buttons, the
// left column's labels and medkit buttons, the destination's lines over the map, the fittings' buttons and
// the cart.
TEST_P(RunSceneScreenSizeTest, TheRouteMapKeepsClearOfTheTravelViewsControlsAtEveryStop)
{
    Morrowcart::RunController* run = LoadStandingRunScene();
    ASSERT_NE(run, nullptr);
    Morrowcart::PlayScreen* screen = RouteScreen();
    ASSERT_NE(screen, nullptr);
    struct WorldBox
    {
        std::string name;
        float left, bottom, right, top;
    };
    const auto boxBetween = [](std::string name, api::Transform* transform, api::Vector3 a, api::Vector3 b)
    {
        const api::Vector3 p = transform->TransformPoint(a);
        const api::Vector3 q = transform->TransformPoint(b);
        return WorldBox{std::move(name), std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x),
                        std::max(p.y, q.y)};
    };
    const auto objectNamed = [](const char* holder, const char* name) -> api::Transform*
    {
        GameObject* found = FindSceneGameObject(holder != nullptr ? holder : name);
        if (found == nullptr)
            return nullptr;
        api::Transform* transform =
            static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(found))->get_transform();
        return holder != nullptr ? transform->Find(Morrowcart::NewString(name)) : transform;
    };
    std::vector<WorldBox> kept;
    struct Named
    {
        const char* holder;
        const char* name;
    };
    for (const Named& control :
         {Named{"Travel Screen", "Go"}, Named{"Travel Screen", "Stop"}, Named{"Travel Screen", "Pause"},
          Named{nullptr, "Medkit Member 0"}, Named{nullptr, "Medkit Member 4"}, Named{nullptr, "Fitting 1"},
          Named{nullptr, "Fitting 3"}, Named{"Equipment Panel", "Cart"}})
    {
        api::Transform* transform = objectNamed(control.holder, control.name);
        ASSERT_NE(transform, nullptr) << control.name;
        auto* sprite = transform->get_gameObject()->GetComponent<SpriteUI::SpriteRoot>();
        ASSERT_NE(sprite, nullptr) << control.name;
        const api::Vector3 middle = sprite->offset;
        kept.push_back(boxBetween(
            control.name, transform,
            {middle.x + sprite->topLeft.x, middle.y + sprite->topLeft.y, middle.z + sprite->topLeft.z},
            {middle.x + sprite->bottomRight.x, middle.y + sprite->bottomRight.y,
             middle.z + sprite->bottomRight.z}));
    }
    for (const char* name : {"Medkit Count", "Pace Label", "Destination Name", "Destination Info"})
    {
        api::Transform* transform = objectNamed(nullptr, name);
        ASSERT_NE(transform, nullptr) << name;
        auto* label = transform->get_gameObject()->GetComponent<SpriteUI::SpriteText>();
        ASSERT_NE(label, nullptr) << name;
        kept.push_back(boxBetween(name, transform, label->topLeft, label->bottomRight));
    }
    // The labels hold their lines by now: each box is a text's.
    for (const WorldBox& box : kept)
        EXPECT_GT(box.right - box.left, 20.0f) << box.name;

    const int32_t last = run->routeEntries->GetCount() - 1;
    Store::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
    Store::EntryHistory->Add(0);
    for (int32_t at = 1; at <= last; ++at)
    {
        SCOPED_TRACE("standing at entry " + std::to_string(at));
        Store::EntryIndex = at;
        screen->BuildMap();
        std::vector<api::Vector3> road;
        for (int32_t id = 0; id <= std::min(at + 1, last); ++id)
            road.push_back(run->GetEntryById(id)->marker->get_transform()->get_position());
        // A node's or a dot's reach about its middle, in world units.
        constexpr float kReach = 12.0f;
        constexpr float kSampleStep = 4.0f;
        for (size_t leg = 0; leg + 1 < road.size(); ++leg)
        {
            const api::Vector3 from = road[leg];
            const api::Vector3 to = road[leg + 1];
            const float length = std::hypot(to.x - from.x, to.y - from.y);
            const int32_t samples = std::max(1, static_cast<int32_t>(length / kSampleStep));
            for (int32_t sample = 0; sample <= samples; ++sample)
            {
                const float t = static_cast<float>(sample) / static_cast<float>(samples);
                const float x = from.x + (to.x - from.x) * t;
                const float y = from.y + (to.y - from.y) * t;
                for (const WorldBox& box : kept)
                    ASSERT_FALSE(x + kReach > box.left && x - kReach < box.right && y + kReach > box.bottom &&
                                 y - kReach < box.top)
                        << "the road from entry " << leg << " to " << leg + 1 << " runs over " << box.name
                        << " at (" << x << ", " << y << "), its box from (" << box.left << ", " << box.bottom
                        << ") to (" << box.right << ", " << box.top << ")";
            }
        }
        Store::EntryHistory->Add(at);
    }
}

// An endless run's route screen offers two destinations side by side: a long name wraps within its offer's
// column, so that the two names read apart, and its second line and the offer's three info lines (the last
// the shorter way's note) keep clear of each other and of the offer's "Accept".
TEST_P(RunSceneScreenSizeTest, ALongOfferNameWrapsWithinItsColumnClearOfTheOtherOffer)
{
    ASSERT_NE(LoadAnEndlessStop(), nullptr) << console->All();
    Morrowcart::PlayScreen* screen = RouteScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->offersRoot->get_activeInHierarchy());
    screen->offerNameLabel0->set_Text(Morrowcart::NewString("Sir Bryckial of the Ridge"));
    screen->offerNameLabel1->set_Text(Morrowcart::NewString("Thoullzoul the Bold"));
    screen->offerInfoLabel0->set_Text(Morrowcart::NewString("274 miles\nKnown for: fairs\nA shorter way"));
    RunFrame();

    const std::vector<ShownLabel> shown = ShownLabels();
    const ShownLabel* name0 = ShownLabelOf(shown, screen->offerNameLabel0);
    const ShownLabel* name1 = ShownLabelOf(shown, screen->offerNameLabel1);
    const ShownLabel* info0 = ShownLabelOf(shown, screen->offerInfoLabel0);
    ASSERT_TRUE(name0 != nullptr && name1 != nullptr && info0 != nullptr);
    GameObject* acceptObject = FindSceneGameObject("Accept Offer 1");
    ASSERT_NE(acceptObject, nullptr);
    auto* accept = static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(acceptObject))
                       ->GetComponent<SpriteUI::SpriteRoot>();
    ASSERT_NE(accept, nullptr);
    const ScreenBox acceptBox =
        ScreenBoxOf(info0->camera, accept->get_transform(), Plus(accept->offset, accept->topLeft),
                    Plus(accept->offset, accept->bottomRight));
    // A letter's size on this screen: the first name ends at least that far short of the second.
    const float letter = kOfferTextSize * static_cast<float>(GetParam().height) / kRunViewHeight;
    EXPECT_GE(name1->box.left - name0->box.right, letter)
        << BoxText(name0->box) << " " << BoxText(name1->box);
    EXPECT_GE(name0->box.bottom, info0->box.top - kLabelSlackPixels)
        << BoxText(name0->box) << " " << BoxText(info0->box);
    EXPECT_GE(info0->box.bottom, acceptBox.top) << BoxText(info0->box) << " " << BoxText(acceptBox);
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, RunSceneScreenSizeTest,
                         ::testing::Values(CGSize{1280.0, 720.0}, CGSize{1136.0, 640.0},
                                           CGSize{2048.0, 1536.0}),
                         [](const ::testing::TestParamInfo<CGSize>& size)
                         {
                             return std::to_string(static_cast<int>(size.param.width)) + "x" +
                                    std::to_string(static_cast<int>(size.param.height));
                         });

// The travel screen's walking party steps between the traveller's two strides while the run waits between
// turns, and holds one stride in every other state.
TEST_F(RunSceneFrameTest, ThePartyWalksThroughItsStagesLookOnlyWhileTheRunWaits)
{
    Store::EntryIndex = 0;
    Store::StageIndex = 2;
    Morrowcart::RunController* run = LoadRunScene();
    ASSERT_NE(run, nullptr);
    Morrowcart::SceneController::RunActive = false;
    GameObject* walkObject = FindSceneGameObject("Party Walk");
    ASSERT_NE(walkObject, nullptr);
    api::Transform* walk =
        static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(walkObject))->get_transform();
    // The strides and, for a look that fell back to them, the sheet's plain cells.
    std::vector<KitSheetArea> looks = SheetCells(4, [](int32_t cell) { return KitSheetTexel{cell * 32, 0}; });
    for (const ScenePicture stride : {ScenePicture::StrideA, ScenePicture::StrideB})
        looks.push_back(KitCellArea(KitScenePictureCorner(stride)));
    const std::set<int32_t> walking = {4, 5};
    for (int32_t state : {4, 2, 0, 2})
    {
        SCOPED_TRACE(state);
        run->state = state;
        std::set<int32_t> shown;
        for (int frame = 0; frame < 8; ++frame)
        {
            const PresentedFrame presented(&RunFrame);
            ASSERT_TRUE(presented.decoded);
            const api::Vector3 at = walk->get_position();
            shown.insert(ClosestSheetPicture(looks,
                                             [&](float u, float v) {
                                                 return Over(presented,
                                                             {at.x + (u - 0.5f) * kPartyWalkSide,
                                                              at.y + (0.5f - v) * kPartyWalkSide, at.z});
                                             }));
        }
        if (state == 2)
            EXPECT_EQ(shown, walking);
        else
        {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_TRUE(walking.contains(*shown.begin()));
        }
    }
}

// A touch on an endless offer's "Accept" makes it the run's destination, at its distance from the party, with
// the name the offer showed; the party sets out for it, not there yet, and the ground strip, in the new
// destination's terrain, still spans the view on the next frame.
TEST_F(RunSceneFrameTest, ATouchOnAnEndlessOffersAcceptSetsOutForItAndTheGroundStaysAcrossTheView)
{
    Morrowcart::RunController* run = LoadAnEndlessStop();
    ASSERT_NE(run, nullptr) << console->All();
    Morrowcart::PlayScreen* screen = RouteScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->offersRoot->get_activeInHierarchy());
    const std::string name = Morrowcart::Utf8(screen->offerNameLabel0->get_Text());
    const int32_t distance = (*screen->offerDistance)[0];
    ASSERT_FALSE(name.empty());

    const RunViewPoints view;
    TouchDispatcher fingers;
    const Vector3f accept = kOfferCorners[0] + kOfferAcceptOffset;
    TapAt(fingers, view.Over(accept.x, accept.y));
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded);
    EXPECT_EQ(Morrowcart::Utf8(Store::EndlessTitle()), name);
    EXPECT_EQ(Store::ScheduledAt, Store::StoreIntB + distance);
    EXPECT_EQ(Store::TurnState, 4);
    EXPECT_FALSE(run->HasArrived());
    EXPECT_FALSE(screen->offersRoot->get_activeSelf());
    EXPECT_TRUE(GroundRowAcross(frame, *run->terrainStripA, Store::ScheduledRollA)) << Store::ScheduledRollA;
}
} // namespace
