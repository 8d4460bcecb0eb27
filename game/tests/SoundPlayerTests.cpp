#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/TemporaryFolder.h"
#include "game/flow/ClickSoundHook.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/RandomClickSound.h"
#include "game/flow/SoundPlayer.h"
#include "game/state/GameStateStore.h"
#include "game/state/PersistenceStore.h"
#include "game/state/ScriptValues.h"
#include "game/state/StateTexts.h"
#include "script_api/random/Random.h"
#include "script_api/time/Time.h"
#include "sprite_ui/support/KitClickSounds.h"
#include "support/GameSceneFixture.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace
{

// A click hook of the tests that keeps the clips it is asked to play.
struct RecordingClickHook : Morrowcart::ClickSoundHook
{
    // One list for all hooks, kept outside the object so that it can still be read after a hook is
    // destroyed. SetUp empties it.
    static std::vector<OxlenEngine::AudioClip*>& Played()
    {
        static std::vector<OxlenEngine::AudioClip*> played;
        return played;
    }
    void PlayClip(OxlenEngine::AudioClip* clip) override { Played().push_back(clip); }
};

void RegisterSoundTestImage(script_runtime::ImageBuilder& image)
{
    image.Class<RecordingClickHook, Morrowcart::ClickSoundHook>("Tests", "RecordingClickHook");
}

// The two levels differ so that loudness tells the clips apart: at volume 0.8 the theme is heard
// at 0.4 and the battle at 0.2.
constexpr float kThemeLevel = 0.5f;
constexpr float kBattleLevel = 0.25f;
// Pulling one block moves a playing clip on by this many samples, so 500 becomes 1524.
constexpr unsigned int kMixBlock = 1024;

// A sound player (not yet awake) with real music, effects and interface sources on the capture output, music
// volume 0.8, and clips of ten seconds: "Theme" (level 0.5), "Battle" (0.25) and "Click1" to "Click3".
class SoundPlayerTest : public GameSceneTest
{
protected:
    SoundPlayerTest() : GameSceneTest(&RegisterSoundTestImage) {}

    void SetUp() override
    {
        GameSceneTest::SetUp();
        StartAudio();
        RecordingClickHook::Played().clear();
        // Created inactive, so that Awake runs only when a test calls Awaken, with the sources and
        // the volume already assigned.
        playerObject = NewGameObject("Sounds", false);
        player = GameBehaviour<Morrowcart::SoundPlayer>(playerObject, "SoundPlayer");
        player->musicSource = NewAudioSource("Music");
        player->effectsSource = NewAudioSource("Effects");
        player->interfaceSource = NewAudioSource("Interface");
        player->musicVolume = 0.8f;
        clips["Theme"] = NewClip("Theme", 10.0f, kThemeLevel);
        clips["Battle"] = NewClip("Battle", 10.0f, kBattleLevel);
        for (const char* name : {"Click1", "Click2", "Click3"})
            clips[name] = NewClip(name, 1.0f);
    }
    void TearDown() override
    {
        // The time scale is global; a test that left it at 0 would hold the fades and delays of
        // the next one.
        OxlenEngine::Time::set_timeScale(1.0f);
        GameSceneTest::TearDown();
    }

    void Awaken() { playerObject->Activate(); }
    OxlenEngine::AudioSource* Music() { return player->musicSource; }
    // The music source holding the clip at the volume, started (and mixing) or stopped.
    void MusicPlays(const char* clip, float volume, bool playing = true)
    {
        // Goes straight to the source and leaves the player's own musicVolume alone, so a test can
        // make the two differ.
        Music()->set_clip(clips[clip]);
        Music()->set_volume(volume);
        if (playing)
            Music()->Play();
        else
            Music()->Stop();
        audio->Frame();
    }
    // Not a passive reading: the pull advances whatever is playing by a block, so its place
    // relative to position checks matters.
    float LoudestNextBlock() { return CaptureAudio::Loudest(audio->Pull(kMixBlock)); }
    // Frames of 1/60 s of scaled time.
    void SixtyFramesPerSecond()
    {
        // An unscaled frame lasts 1/8 s, and 1/8 × 2/15 = 1/60. The frame run afterwards lets the
        // new scale reach the delta time that the next call reads.
        OxlenEngine::Time::set_timeScale(2.0f / 15.0f);
        RunFrame();
    }

    GameObject* playerObject = nullptr;
    Morrowcart::SoundPlayer* player = nullptr;
    std::map<std::string, OxlenEngine::AudioClip*> clips;
};

TEST_F(SoundPlayerTest, AwakeMakesTheInstanceAndTheHookAndNoneIsLogged)
{
    {
        ReportCapture reports;
        // Asking for the instance before Awake returns null and logs once. The block ends this
        // capture before the player wakes.
        EXPECT_EQ(Morrowcart::SoundPlayer::get_Instance(), nullptr);
        ASSERT_TRUE(reports.ExpectReportCount(1));
        EXPECT_EQ(reports.Reports()[0].text, Morrowcart::FlowTexts::kNoSoundPlayer);
    }
    Awaken();
    EXPECT_EQ(Morrowcart::SoundPlayer::get_Instance(), player);
    // The sound player is a click hook itself, so waking it fills both statics with the same
    // object.
    EXPECT_EQ(Morrowcart::ClickSoundHook::get_Instance(), player);
}

TEST_F(SoundPlayerTest, PlayMusicOfTheClipPlayingAtTheMusicVolumeDoesNothing)
{
    Awaken();
    MusicPlays("Theme", 0.8f);
    // Moves the position off 0 first; a restart would otherwise go unnoticed in the comparison
    // below.
    audio->Pull(kMixBlock);
    const int32_t position = Music()->get_timeSamples();
    ReportCapture reports;
    player->PlayMusic(clips["Theme"], false, 0);
    EXPECT_TRUE(reports.ExpectNoReports());
    EXPECT_TRUE(Music()->get_isPlaying());
    EXPECT_EQ(Music()->get_timeSamples(), position) << "not restarted";
}

TEST_F(SoundPlayerTest, AnotherClipWhileOneIsHeardWarnsFadesItOutThenStartsTheClipFromItsPosition)
{
    Awaken();
    SixtyFramesPerSecond();
    MusicPlays("Theme", 0.8f);
    EXPECT_NEAR(LoudestNextBlock(), 0.8f * kThemeLevel, 1e-3f);
    {
        ReportCapture reports;
        // The theme is audible and the change is not immediate, so this call only announces the
        // change and takes the first fade step. The new clip and its position wait until the fade
        // is over.
        player->PlayMusicFrom(clips["Battle"], 500);
        ASSERT_TRUE(reports.ExpectReportCount(1));
        EXPECT_EQ(reports.Reports()[0].text, "Music change: Theme (OxlenEngine.AudioClip) -> Battle "
                                             "(OxlenEngine.AudioClip), source volume 0.8, music volume 0.8, "
                                             "playing True");
    }
    // The volume falls by 1/60 of itself per frame, the first step at the call: 0.8 × (59/60)^n ≤ 0.1 first
    // for n = 124, whose frame starts the clip.
    const int32_t steps = static_cast<int32_t>(std::ceil(std::log(0.1 / 0.8) / std::log(59.0 / 60.0)));
    ASSERT_EQ(steps, 124);
    // Runs 123 frames, since the call above has already taken step one.
    for (int32_t frame = 1; frame < steps; ++frame)
        RunFrame();
    EXPECT_EQ(Music()->get_clip(), clips["Theme"]);
    // About 0.0995, the first value at or below 0.1. The theme is still the clip here; the battle
    // is in place after one more frame.
    const float faded = 0.8f * std::pow(59.0f / 60.0f, static_cast<float>(steps));
    EXPECT_NEAR(Music()->get_volume(), faded, 1e-4f);
    EXPECT_NEAR(LoudestNextBlock(), faded * kThemeLevel, 1e-3f) << "the theme heard at a tenth of its level";
    RunFrame();
    EXPECT_EQ(Music()->get_clip(), clips["Battle"]);
    EXPECT_FLOAT_EQ(Music()->get_volume(), 0.8f);
    // Read before the next pull, which moves the position on.
    EXPECT_EQ(Music()->get_timeSamples(), 500);
    EXPECT_TRUE(Music()->get_isPlaying());
    EXPECT_NEAR(LoudestNextBlock(), 0.8f * kBattleLevel, 1e-3f);
    EXPECT_EQ(Music()->get_timeSamples(), 500 + static_cast<int32_t>(kMixBlock)) << "from its position";
    EXPECT_FALSE(player->fading);
}

TEST_F(SoundPlayerTest, ImmediateSilentOrStoppedMusicChangesAtOnce)
{
    Awaken();
    struct Case
    {
        const char* name;
        bool immediate;
        float volume;
        bool playing;
    };
    // Three separate reasons to skip the fade: the caller asks for it, the music cannot be heard,
    // or nothing is playing. No frame runs between the call and the checks, so the change must
    // happen inside the call.
    for (const Case& c : {Case{"immediate", true, 0.8f, true}, Case{"silent", false, 0.0f, true},
                          Case{"stopped", false, 0.8f, false}})
    {
        SCOPED_TRACE(c.name);
        MusicPlays("Theme", c.volume, c.playing);
        ReportCapture reports;
        reports.Ignore(std::string(Morrowcart::FlowTexts::kMusicChange), "every change is announced");
        player->PlayMusic(clips["Battle"], c.immediate, 7);
        EXPECT_EQ(Music()->get_clip(), clips["Battle"]);
        EXPECT_TRUE(Music()->get_isPlaying());
        // In the silent case the source stood at 0, so the new clip must also bring the music
        // volume back.
        EXPECT_FLOAT_EQ(Music()->get_volume(), 0.8f);
        EXPECT_EQ(Music()->get_timeSamples(), 7);
    }
}

TEST_F(SoundPlayerTest, PlayMusicNowDuringAFadeWinsAndAStoppedClockHoldsTheFade)
{
    Awaken();
    MusicPlays("Theme", 0.8f);
    OxlenEngine::Time::set_timeScale(0.0f);
    RunFrame();
    // With the clock stopped each step takes nothing off: after ten frames the volume is still
    // 0.8, yet the fade counts as running.
    player->StartFade(0, 0.8f);
    for (int32_t frame = 0; frame < 10; ++frame)
        RunFrame();
    EXPECT_FLOAT_EQ(Music()->get_volume(), 0.8f);
    EXPECT_TRUE(player->fading);

    OxlenEngine::Time::set_timeScale(1.0f);
    // At scale 1 a frame is 1/8 s, so a step takes an eighth off the volume, from 0.8 to 0.7.
    RunFrame();
    EXPECT_LT(Music()->get_volume(), 0.8f);
    player->musicVolume = 0.6f;
    player->PlayMusicNow(clips["Battle"], 0);
    // Twenty frames would expose a fade left running: it would have pulled the volume far below
    // the 0.6 expected here.
    for (int32_t frame = 0; frame < 20; ++frame)
        RunFrame();
    EXPECT_EQ(Music()->get_clip(), clips["Battle"]);
    EXPECT_FLOAT_EQ(Music()->get_volume(), 0.6f);
    EXPECT_TRUE(Music()->get_isPlaying());
    EXPECT_NEAR(LoudestNextBlock(), 0.6f * kBattleLevel, 1e-3f);

    // Without a clip the fade ends by stopping the music at the music volume.
    player->FadeOutMusic();
    // More than enough frames: from 0.6, losing an eighth each time, the volume is below 0.1 after
    // 14 steps.
    for (int32_t frame = 0; frame < 30; ++frame)
        RunFrame();
    EXPECT_FALSE(Music()->get_isPlaying());
    // The volume is put back after the stop, so the next clip does not start at the faded level.
    EXPECT_FLOAT_EQ(Music()->get_volume(), 0.6f);
    EXPECT_EQ(LoudestNextBlock(), 0.0f);
}

TEST_F(SoundPlayerTest, PauseAndUnpauseHoldAndResumeThePosition)
{
    Awaken();
    MusicPlays("Theme", 0.8f);
    audio->Pull(kMixBlock);
    player->PauseMusic();
    const int32_t held = player->get_MusicTimeSamples();
    EXPECT_EQ(held, static_cast<int32_t>(kMixBlock));
    // This pull mixes a block while paused. It must be silent and must not move the position,
    // which stays at 1024 and reaches 2048 only after the unpause.
    EXPECT_EQ(LoudestNextBlock(), 0.0f);
    EXPECT_EQ(player->get_MusicTimeSamples(), held);
    player->UnpauseMusic();
    EXPECT_NEAR(LoudestNextBlock(), 0.8f * kThemeLevel, 1e-3f);
    EXPECT_EQ(player->get_MusicTimeSamples(), held + static_cast<int32_t>(kMixBlock));

    player->StopMusic();
    EXPECT_FALSE(Music()->get_isPlaying());
    // Unlike a pause, a stop also takes the clip off the source.
    EXPECT_EQ(Music()->get_clip(), nullptr);
}

TEST_F(SoundPlayerTest, PlayDelayedWaitsScaledTime)
{
    Awaken();
    ::AudioSource& effects = EngineSource(player->effectsSource);
    player->PlayDelayed(clips["Battle"], 0.5f);
    for (int32_t frame = 0; frame < 3; ++frame)
        RunFrame();
    // Three frames make 0.375 s, short of the 0.5 s delay; the fourth reaches it exactly.
    EXPECT_EQ(effects.GetOneShotCount(), 0u);
    RunFrame();
    EXPECT_EQ(effects.GetOneShotCount(), 1u) << "after 4 frames of 1/8 s";
    EXPECT_NEAR(LoudestNextBlock(), kBattleLevel, 1e-3f);

    OxlenEngine::Time::set_timeScale(0.0f);
    player->PlayDelayed(clips["Theme"], 0.5f);
    for (int32_t frame = 0; frame < 10; ++frame)
        RunFrame();
    // Still only the battle clip: with the clock stopped the second delay never runs down.
    EXPECT_EQ(effects.GetOneShotCount(), 1u);
}

TEST_F(SoundPlayerTest, VolumesReachTheSourcesAndTheMusicVolumeWaitsForTheNextClip)
{
    Awaken();
    // Three different values, so that a mix-up between music, effects and interface would show.
    player->SetVolumes(0.5f, 0.25f, 0.75f);
    EXPECT_FLOAT_EQ(Music()->get_volume(), 0.5f);
    EXPECT_FLOAT_EQ(player->effectsSource->get_volume(), 0.25f);
    EXPECT_FLOAT_EQ(player->interfaceSource->get_volume(), 0.75f);
    EXPECT_FLOAT_EQ(player->get_MusicVolume(), 0.5f);

    MusicPlays("Theme", 0.8f);
    // The setter alone leaves the playing source at 0.8; the 0.3 takes effect when the next clip
    // starts. SetVolumes above and the load below change the source at once.
    player->set_MusicVolume(0.3f);
    EXPECT_FLOAT_EQ(Music()->get_volume(), 0.8f);
    player->PlayMusicNow(clips["Battle"], 0);
    EXPECT_FLOAT_EQ(Music()->get_volume(), 0.3f);

    // The stored volumes are handed to the sound player when they are loaded.
    TemporaryFolder data;
    Morrowcart::PersistenceStore::InitializeStatics(data.Path());
    Morrowcart::GameStateStore::InitializeStatics();
    Morrowcart::PersistenceStore::SetFloat(Morrowcart::StateTexts::kVolumeKeys[0], 0.125f);
    Morrowcart::PersistenceStore::SetFloat(Morrowcart::StateTexts::kVolumeKeys[1], 0.5f);
    ReportCapture reports;
    reports.Ignore(std::string(Morrowcart::StateTexts::kVolumesLog), "the load announces itself");
    Morrowcart::GameStateStore::LoadVolumes(false);
    EXPECT_FLOAT_EQ(Music()->get_volume(), 0.125f);
    EXPECT_FLOAT_EQ(player->effectsSource->get_volume(), 0.5f);
    // Only the first two keys were stored, and the interface volume, whose key was not, comes out
    // as 0.
    EXPECT_FLOAT_EQ(player->interfaceSource->get_volume(), 0.0f);
}

TEST_F(SoundPlayerTest, AClickPlaysOnTheInterfaceSourceAndAMissingSourceIsTheNullReferenceError)
{
    Awaken();
    GameObject* button = NewGameObject("Button");
    auto* clickSound = GameBehaviour<Morrowcart::RandomClickSound>(button, "RandomClickSound");
    // A single clip leaves the random pick no choice, so the loudness below is predictable.
    clickSound->clips = Morrowcart::NewArray<OxlenEngine::AudioClip*>(1);
    (*clickSound->clips)[0] = clips["Click1"];
    SpriteUI::PlayClickSound(clickSound);
    EXPECT_EQ(EngineSource(player->interfaceSource).GetOneShotCount(), 1u);
    EXPECT_NEAR(LoudestNextBlock(), 0.5f, 1e-3f);

    player->interfaceSource = nullptr;
    // A missing source raises the script error instead of skipping the click silently.
    EXPECT_EQ(RaisedBy([&] { player->PlayClip(clips["Click1"]); }),
              "System.NullReferenceException: Object reference not set to an instance of an object");
}

TEST_F(SoundPlayerTest, RandomClicksPickEachClipEquallyThroughTheLivingHook)
{
    GameObject* button = NewGameObject("Button");
    auto* clickSound = GameBehaviour<Morrowcart::RandomClickSound>(button, "RandomClickSound");
    clickSound->clips = Morrowcart::NewArray<OxlenEngine::AudioClip*>(3);
    for (size_t i = 0; i < 3; ++i)
        (*clickSound->clips)[i] = clips["Click" + std::to_string(i + 1)];
    auto* hook = TestBehaviour<RecordingClickHook>(NewGameObject("Hook"), "RecordingClickHook");
    // The sound player is never woken in this test, so the recording hook set here is the one the
    // clicks reach.
    Morrowcart::ClickSoundHook::instance = hook;

    // A fixed seed makes the draws the same on each run.
    SeedGlobalRandomState(30000);
    constexpr int32_t kClicks = 30000;
    for (int32_t click = 0; click < kClicks; ++click)
        SpriteUI::PlayClickSound(clickSound);
    std::map<OxlenEngine::AudioClip*, int32_t> counts;
    for (OxlenEngine::AudioClip* clip : RecordingClickHook::Played())
        ++counts[clip];
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [clip, count] : counts)
    {
        EXPECT_TRUE(clip == clips["Click1"] || clip == clips["Click2"] || clip == clips["Click3"]);
        // An even share is 10000 clicks per clip. The tolerance of 0.02 allows 600 either way,
        // more than seven standard deviations of about 82, so only a skewed pick fails.
        EXPECT_NEAR(static_cast<double>(count) / kClicks, 1.0 / 3.0, 0.02);
    }

    // No clips: nothing is drawn or played.
    RecordingClickHook::Played().clear();
    clickSound->clips = Morrowcart::NewArray<OxlenEngine::AudioClip*>(0);
    SeedGlobalRandomState(4);
    clickSound->PlayRandomClick();
    const int32_t next = OxlenEngine::Random::RandomRangeInt(0, 1000000);
    SeedGlobalRandomState(4);
    // Same seed, same next number: had the empty click drawn one, the two values would come from
    // different places in the sequence.
    EXPECT_EQ(OxlenEngine::Random::RandomRangeInt(0, 1000000), next);
    EXPECT_TRUE(RecordingClickHook::Played().empty());

    // A destroyed hook is no hook any more.
    clickSound->clips = Morrowcart::NewArray<OxlenEngine::AudioClip*>(1);
    (*clickSound->clips)[0] = clips["Click1"];
    // The static still holds the pointer, and there is a clip to play, so an empty list shows that
    // a destroyed hook is treated as none.
    OxlenEngine::Object::DestroyImmediateNow(hook);
    clickSound->PlayRandomClick();
    EXPECT_TRUE(RecordingClickHook::Played().empty());
}
} // namespace
