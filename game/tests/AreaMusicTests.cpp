#include "Runtime/player/startup/GlobalRandomState.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "game/field/AreaMusic.h"
#include "game/flow/SoundPlayer.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/random/Random.h"
#include "support/GameSceneFixture.h"
#include "support/RecordingSounds.h"

#include <set>
#include <string>

namespace
{

void RegisterAreaMusicTestImage(script_runtime::ImageBuilder& image)
{
    RegisterSourceStandIn(image);
}

// An awake sound player with its music source silent, and an area music behaviour not yet started; clips
// are game objects of their names.
class AreaMusicTest : public GameSceneTest
{
protected:
    AreaMusicTest() : GameSceneTest(&RegisterAreaMusicTestImage) {}

    void SetUp() override
    {
        GameSceneTest::SetUp();
        Morrowcart::GameStateStore::ScriptedRun = false;
        GameObject* playerObject = NewGameObject("Sounds", false);
        player = GameBehaviour<Morrowcart::SoundPlayer>(playerObject, "SoundPlayer");
        for (const char* name : {"Music", "Effects", "Interface"})
        {
            OxlenEngine::Object* source = TestBehaviour<SourceStandIn>(NewGameObject(name), "SourceStandIn");
            (name == std::string("Music")     ? player->musicSource
             : name == std::string("Effects") ? player->effectsSource
                                              : player->interfaceSource) =
                static_cast<OxlenEngine::Component*>(source);
        }
        player->musicVolume = 0.8f;
        playerObject->Activate();
        music = GameBehaviour<Morrowcart::AreaMusic>(NewGameObject("Area"), "AreaMusic");
    }
    OxlenEngine::Object* Clip(const char* name) { return Handle<OxlenEngine::Object>(NewGameObject(name)); }
    OxlenEngine::Object* Playing() { return sounds.sources[player->musicSource].clip; }
    // Silence, so that the next music starts at once.
    void Silence() { sounds.sources[player->musicSource] = {}; }

    RecordingSounds sounds;
    Morrowcart::SoundPlayer* player = nullptr;
    Morrowcart::AreaMusic* music = nullptr;
};

TEST_F(AreaMusicTest, OneOfTheClipsIsDrawnElseTheSingleClipPlays)
{
    const char* names[3] = {"Road", "River", "Pass"};
    music->clips = Morrowcart::NewArray<OxlenEngine::Object*>(3);
    for (uint64_t i = 0; i < 3; ++i)
        (*music->clips)[i] = Clip(names[i]);
    music->clip = Clip("Single");
    std::set<int32_t> seen;
    for (uint64_t seed = 1; seed <= 6; ++seed)
    {
        SeedGlobalRandomState(seed);
        const int32_t drawn = OxlenEngine::Random::RandomRangeInt(0, 3);
        seen.insert(drawn);
        SeedGlobalRandomState(seed);
        Silence();
        ReportCapture reports;
        reports.Ignore("Music change: ", "the music change's warning");
        reports.IgnoreMode(kReportScriptLog, "the music change's warning");
        music->Start();
        EXPECT_EQ(Playing(), (*music->clips)[static_cast<uint64_t>(drawn)]) << seed;
    }
    EXPECT_GT(seen.size(), 1u);
    music->clips = Morrowcart::NewArray<OxlenEngine::Object*>(0);
    Silence();
    ReportCapture reports;
    reports.Ignore("Music change: ", "the music change's warning");
    reports.IgnoreMode(kReportScriptLog, "the music change's warning");
    music->Start();
    EXPECT_EQ(Playing(), music->clip);
}

TEST_F(AreaMusicTest, NothingPlaysWithoutClipsInAScriptedRunOrWithoutASoundPlayer)
{
    music->Start();
    EXPECT_EQ(Playing(), nullptr);
    music->clip = Clip("Single");
    Morrowcart::GameStateStore::ScriptedRun = true;
    music->Start();
    EXPECT_EQ(Playing(), nullptr);
    Morrowcart::GameStateStore::ScriptedRun = false;
    Morrowcart::SoundPlayer::instance = nullptr;
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the missing sound player's line");
    music->Start();
    EXPECT_EQ(Playing(), nullptr);
    EXPECT_TRUE(sounds.requests.empty());
    music->OnDestroy();
    EXPECT_EQ(music->clip, nullptr);
    EXPECT_EQ(music->clips, nullptr);
}
} // namespace
