#include "Platform/script_runtime/Strings.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/player/startup/GlobalRandomState.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/RunController.h"
#include "game/flow/RunTexts.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/screens/ScrollingTileRow.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSpriteBase.h"
#include "sprite_ui/sprites/UVAnimation.h"
#include "support/GameScenesFixture.h"
#include "support/PlayedSounds.h"
#include "tools/datafolder/GameScenes.h"

#include <set>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using namespace Morrowcart;
using Store = GameStateStore;

// The player on the game's scenes, in the run scene with two named members heading for entry 1 ("Ford",
// 120 units away at option 1, pace 0 at stage 0: 12 a turn with the halving), leaving the start entry, with
// the sounds double installed. Each frame first moves the scene clock by one second.
class RunSceneTest : public GameScenesTest
{
protected:
    static void RunTimedFrame()
    {
        SceneController::GameTime += 1.0f;
        RunFrame();
    }
    // A clip stand-in: audio clips are engine objects to the game.
    static api::Object* NewClip(const char* name)
    {
        auto* clip = script_runtime::New<api::GameObject>();
        clip->ConstructWithName(NewString(name));
        return clip;
    }

    PlayedSounds sounds;
    ScopedService<SpriteUI::KitSounds> audio{&sounds};
};

TEST_F(RunSceneTest, TheRunTurnsThroughItsStatesAndStopsAtTheFirstEntry)
{
    Store::SetMemberName(NewString("Ada"), 0);
    Store::SetMemberName(NewString("Bo"), 1);
    Store::StartOption = 1;
    Store::TravelLevel = 0;
    Store::Supply1 = 100.0f;
    Store::Supply2 = 500;
    Store::EntryIndex = 1;
    // Leaving the start entry: the first turn shows the departure notice.
    Store::TurnState = 4;
    SceneController::LoadLevel(NewString(RunTexts::kRunScene), true);
    for (int frame = 0; frame < 40 && RunController::get_Instance() == nullptr; ++frame)
        RunFrame();
    RunController* run = RunController::get_Instance();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->state, 4);
    // The road from the start entry has its music, the first entry its arrival music.
    api::Object* roadMusic = NewClip("Road Music");
    api::Object* fordMusic = NewClip("Ford Music");
    (*(*run->routeEntries)[0]->legs)[0]->music = roadMusic;
    (*run->routeEntries)[1]->arrivalMusic = fordMusic;
    ASSERT_NE(SoundPlayer::instance, nullptr);
    const std::vector<api::Object*>& music = sounds.clipsPlayed[SoundPlayer::instance->musicSource];

    // The ground strip's tiles show the terrain of the entry ahead ("Ford", a river).
    RunFrame();
    TerrainTileStrip* ground = run->terrainStripA;
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(ground->Tiles, nullptr);
    ASSERT_GE(ground->Tiles->GetCount(), 1);
    auto* tileSprite = (*ground->Tiles)[0]->GetComponent<SpriteUI::StateSpriteBase>();
    ASSERT_NE(tileSprite->GetCurAnim(), nullptr);
    EXPECT_EQ(Utf8(tileSprite->GetCurAnim()->name), "River");
    api::Transform* tile = (*ground->Tiles)[0]->get_transform();
    const float tileStart = tile->get_localPosition().x;
    // They stand while the run does not wait on the road, and move once it travels.
    RunFrame();
    EXPECT_EQ(tile->get_localPosition().x, tileStart);
    bool tileMoved = false;

    // Seeded draws: the turns' events, members and supplies are the same every run.
    SeedGlobalRandomState(11);
    SceneController::RunActive = true;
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
                            Utf8(popups->GetChild(i)->get_name()) != "Popups"
                        ? 1
                        : 0;
        EXPECT_LE(open, 1);
        if (RunController::get_PopupOpen())
        {
            for (int32_t i = popups->get_childCount() - 1; i >= 0; --i)
                if (Utf8(popups->GetChild(i)->get_name()) != "Popups")
                    api::Object::DestroyNow(popups->GetChild(i)->get_gameObject());
            static_cast<api::Component*>(run)->SendMessage(NewString("OnPopupClosed"), nullptr,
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
    for (int frame = 0; frame < 600 && (Store::StoreIntB != 120 || music.size() < 3); ++frame)
        RunTimedFrame();
    EXPECT_EQ(Store::StoreIntB, 120);
    EXPECT_TRUE(run->HasArrived());
    // The music asked for: as the first popup closes nothing is travelled yet and the destination counts as
    // reached (its arrival music); on the road the road's music (cross-faded); on arrival the entry's music.
    EXPECT_EQ(music, (std::vector<api::Object*>{fordMusic, roadMusic, fordMusic}));
}
} // namespace
