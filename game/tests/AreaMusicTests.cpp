/*
 * Checks which clip the area music hands to the sound player when it starts, and when it stays
 * silent. The fixture wakes a real sound player with three sources, and the tests call Start by
 * hand and read the outcome from the music source through Playing. Between starts Silence empties
 * that source, because a clip still playing would affect the next change and the next reading. The
 * random choice is made predictable by seeding the engine's global generator.
 */
#include "Runtime/player/startup/GlobalRandomState.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "game/field/AreaMusic.h"
#include "game/flow/SoundPlayer.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/random/Random.h"
#include "support/GameSceneFixture.h"

#include <set>
#include <string>

namespace
{

void RegisterAreaMusicTestImage(script_runtime::ImageBuilder&) {}

// An awake sound player with its real sources, the music silent, and an area music behaviour not yet
// started; clips are real clips of their names.
class AreaMusicTest : public GameSceneTest
{
protected:
    AreaMusicTest() : GameSceneTest(&RegisterAreaMusicTestImage) {}

    void SetUp() override
    {
        GameSceneTest::SetUp();
        // A static flag that outlives a test. Left set, it would keep the music silent in the next
        // one.
        Morrowcart::GameStateStore::ScriptedRun = false;
        StartAudio();
        GameObject* playerObject = NewGameObject("Sounds", false);
        player = GameBehaviour<Morrowcart::SoundPlayer>(playerObject, "SoundPlayer");
        player->musicSource = NewAudioSource("Music");
        player->effectsSource = NewAudioSource("Effects");
        player->interfaceSource = NewAudioSource("Interface");
        player->musicVolume = 0.8f;
        // Activation wakes the player, so its sources and volume are in place before it.
        playerObject->Activate();
        music = GameBehaviour<Morrowcart::AreaMusic>(NewGameObject("Area"), "AreaMusic");
    }
    OxlenEngine::AudioClip* Clip(const char* name) { return NewClip(name, 1.0f); }
    // The music source's clip while it plays, else null.
    OxlenEngine::AudioClip* Playing()
    {
        return player->musicSource->get_isPlaying() ? player->musicSource->get_clip() : nullptr;
    }
    // Silence, so that the next music starts at once.
    void Silence()
    {
        player->musicSource->Stop();
        player->musicSource->set_clip(nullptr);
    }

    Morrowcart::SoundPlayer* player = nullptr;
    Morrowcart::AreaMusic* music = nullptr;
};

TEST_F(AreaMusicTest, OneOfTheClipsIsDrawnElseTheSingleClipPlays)
{
    const char* names[3] = {"Road", "River", "Pass"};
    music->clips = Morrowcart::NewArray<OxlenEngine::AudioClip*>(3);
    for (uint64_t i = 0; i < 3; ++i)
        (*music->clips)[i] = Clip(names[i]);
    // Set alongside the array, so that the loop also shows the array taking precedence over the
    // single clip.
    music->clip = Clip("Single");
    std::set<int32_t> seen;
    for (uint64_t seed = 1; seed <= 6; ++seed)
    {
        // The seed is used twice: first to learn which index from 0 to 2 it draws, then so that
        // Start draws the same. This holds only while Start's first random number is a draw from
        // that same range.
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
    // The six seeds must reach more than one index, or a Start that favoured a fixed clip could
    // pass.
    EXPECT_GT(seen.size(), 1u);
    // An empty array, not a null one: having no elements is enough to fall back to the single
    // clip.
    music->clips = Morrowcart::NewArray<OxlenEngine::AudioClip*>(0);
    Silence();
    ReportCapture reports;
    reports.Ignore("Music change: ", "the music change's warning");
    reports.IgnoreMode(kReportScriptLog, "the music change's warning");
    music->Start();
    EXPECT_EQ(Playing(), music->clip);
}

TEST_F(AreaMusicTest, NothingPlaysWithoutClipsInAScriptedRunOrWithoutASoundPlayer)
{
    // Neither the array nor the single clip is set yet, so there is nothing to play.
    music->Start();
    EXPECT_EQ(Playing(), nullptr);
    music->clip = Clip("Single");
    // A clip is now present, which leaves the flag as the sole reason for silence.
    Morrowcart::GameStateStore::ScriptedRun = true;
    music->Start();
    EXPECT_EQ(Playing(), nullptr);
    Morrowcart::GameStateStore::ScriptedRun = false;
    // The flag is off again and the clip still set, so only the missing instance can prevent the
    // music. Playing keeps working because it reads the fixture's own pointer.
    Morrowcart::SoundPlayer::instance = nullptr;
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the missing sound player's line");
    music->Start();
    EXPECT_EQ(Playing(), nullptr);
    // Called directly, to see that the behaviour lets go of the clip it was given above.
    music->OnDestroy();
    EXPECT_EQ(music->clip, nullptr);
    EXPECT_EQ(music->clips, nullptr);
}
} // namespace
