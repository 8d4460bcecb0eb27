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
#include "support/RecordingSounds.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace
{

void RegisterSoundTestImage(script_runtime::ImageBuilder& image)
{
    RegisterSourceStandIn(image);
}

// A sound player (not yet awake) with its music, effects and interface sources, music volume 0.8, and
// clips: game objects named "Theme", "Battle" and "Click1" to "Click3".
class SoundPlayerTest : public GameSceneTest
{
protected:
    SoundPlayerTest() : GameSceneTest(&RegisterSoundTestImage) {}

    void SetUp() override
    {
        GameSceneTest::SetUp();
        playerObject = NewGameObject("Sounds", false);
        player = GameBehaviour<Morrowcart::SoundPlayer>(playerObject, "SoundPlayer");
        player->musicSource = Source("Music");
        player->effectsSource = Source("Effects");
        player->interfaceSource = Source("Interface");
        player->musicVolume = 0.8f;
        for (const char* name : {"Theme", "Battle", "Click1", "Click2", "Click3"})
            clips[name] = Handle<OxlenEngine::Object>(NewGameObject(name));
    }
    void TearDown() override
    {
        OxlenEngine::Time::set_timeScale(1.0f);
        GameSceneTest::TearDown();
    }

    void Awaken() { playerObject->Activate(); }
    OxlenEngine::Component* Source(const char* name)
    {
        GameObject* gameObject = NewGameObject(name);
        return TestBehaviour<SourceStandIn>(gameObject, "SourceStandIn");
    }
    // The music source holding the clip at the volume, playing or stopped.
    void MusicPlays(const char* clip, float volume, bool playing = true)
    {
        RecordingSounds::SourceState& music = sounds.sources[player->musicSource];
        music.clip = clips[clip];
        music.volume = volume;
        music.playing = playing;
    }
    RecordingSounds::SourceState& Music() { return sounds.sources[player->musicSource]; }
    // Frames of 1/60 s of scaled time.
    void SixtyFramesPerSecond()
    {
        OxlenEngine::Time::set_timeScale(2.0f / 15.0f);
        RunFrame();
    }

    RecordingSounds sounds;
    GameObject* playerObject = nullptr;
    Morrowcart::SoundPlayer* player = nullptr;
    std::map<std::string, OxlenEngine::Object*> clips;
};

TEST_F(SoundPlayerTest, AwakeMakesTheInstanceAndTheHookAndNoneIsLogged)
{
    {
        ReportCapture reports;
        EXPECT_EQ(Morrowcart::SoundPlayer::get_Instance(), nullptr);
        ASSERT_TRUE(reports.ExpectReportCount(1));
        EXPECT_EQ(reports.Reports()[0].text, Morrowcart::FlowTexts::kNoSoundPlayer);
    }
    Awaken();
    EXPECT_EQ(Morrowcart::SoundPlayer::get_Instance(), player);
    EXPECT_EQ(Morrowcart::ClickSoundHook::get_Instance(), player);
}

TEST_F(SoundPlayerTest, PlayMusicOfTheClipPlayingAtTheMusicVolumeDoesNothing)
{
    Awaken();
    MusicPlays("Theme", 0.8f);
    ReportCapture reports;
    player->PlayMusic(clips["Theme"], false, 0);
    EXPECT_TRUE(sounds.requests.empty());
    reports.ExpectNoReports();
}

TEST_F(SoundPlayerTest, AnotherClipWhileOneIsHeardWarnsFadesItOutThenStartsTheClipFromItsPosition)
{
    Awaken();
    SixtyFramesPerSecond();
    MusicPlays("Theme", 0.8f);
    {
        ReportCapture reports;
        player->PlayMusicFrom(clips["Battle"], 500);
        ASSERT_TRUE(reports.ExpectReportCount(1));
        EXPECT_EQ(reports.Reports()[0].text, "Music change: Theme (OxlenEngine.GameObject) -> Battle "
                                             "(OxlenEngine.GameObject), source volume 0.8, music volume 0.8, "
                                             "playing True");
    }
    // The volume falls by 1/60 of itself per frame, the first step at the call: 0.8 × (59/60)^n ≤ 0.1 first
    // for n = 124, whose frame starts the clip.
    const int32_t steps = static_cast<int32_t>(std::ceil(std::log(0.1 / 0.8) / std::log(59.0 / 60.0)));
    ASSERT_EQ(steps, 124);
    for (int32_t frame = 1; frame < steps; ++frame)
        RunFrame();
    EXPECT_EQ(Music().clip, clips["Theme"]);
    EXPECT_NEAR(Music().volume, 0.8f * std::pow(59.0f / 60.0f, static_cast<float>(steps)), 1e-4f);
    RunFrame();
    EXPECT_EQ(Music().clip, clips["Battle"]);
    EXPECT_FLOAT_EQ(Music().volume, 0.8f);
    EXPECT_EQ(Music().position, 500);
    EXPECT_EQ(sounds.requests, std::vector<std::string>{"Play Music Battle"});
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
    for (const Case& c : {Case{"immediate", true, 0.8f, true}, Case{"silent", false, 0.0f, true},
                          Case{"stopped", false, 0.8f, false}})
    {
        SCOPED_TRACE(c.name);
        MusicPlays("Theme", c.volume, c.playing);
        sounds.requests.clear();
        ReportCapture reports;
        reports.Ignore(std::string(Morrowcart::FlowTexts::kMusicChange), "every change is announced");
        player->PlayMusic(clips["Battle"], c.immediate, 7);
        EXPECT_EQ(sounds.requests, std::vector<std::string>{"Play Music Battle"});
        EXPECT_FLOAT_EQ(Music().volume, 0.8f);
        EXPECT_EQ(Music().position, 7);
    }
}

TEST_F(SoundPlayerTest, PlayMusicNowDuringAFadeWinsAndAStoppedClockHoldsTheFade)
{
    Awaken();
    MusicPlays("Theme", 0.8f);
    OxlenEngine::Time::set_timeScale(0.0f);
    RunFrame();
    player->StartFade(0, 0.8f);
    for (int32_t frame = 0; frame < 10; ++frame)
        RunFrame();
    EXPECT_FLOAT_EQ(Music().volume, 0.8f);
    EXPECT_TRUE(player->fading);

    OxlenEngine::Time::set_timeScale(1.0f);
    RunFrame();
    EXPECT_LT(Music().volume, 0.8f);
    player->musicVolume = 0.6f;
    player->PlayMusicNow(clips["Battle"], 0);
    for (int32_t frame = 0; frame < 20; ++frame)
        RunFrame();
    EXPECT_EQ(Music().clip, clips["Battle"]);
    EXPECT_FLOAT_EQ(Music().volume, 0.6f);
    EXPECT_TRUE(Music().playing);
    EXPECT_EQ(sounds.requests, std::vector<std::string>{"Play Music Battle"});

    // Without a clip the fade ends by stopping the music at the music volume.
    player->FadeOutMusic();
    for (int32_t frame = 0; frame < 30; ++frame)
        RunFrame();
    EXPECT_FALSE(Music().playing);
    EXPECT_FLOAT_EQ(Music().volume, 0.6f);
}

TEST_F(SoundPlayerTest, PlayDelayedWaitsScaledTime)
{
    Awaken();
    player->PlayDelayed(clips["Battle"], 0.5f);
    for (int32_t frame = 0; frame < 3; ++frame)
        RunFrame();
    EXPECT_TRUE(sounds.requests.empty());
    RunFrame();
    EXPECT_EQ(sounds.requests, std::vector<std::string>{"PlayOneShot Effects Battle"});

    sounds.requests.clear();
    OxlenEngine::Time::set_timeScale(0.0f);
    player->PlayDelayed(clips["Theme"], 0.5f);
    for (int32_t frame = 0; frame < 10; ++frame)
        RunFrame();
    EXPECT_TRUE(sounds.requests.empty());
}

TEST_F(SoundPlayerTest, VolumesReachTheSourcesAndTheMusicVolumeWaitsForTheNextClip)
{
    Awaken();
    player->SetVolumes(0.5f, 0.25f, 0.75f);
    EXPECT_FLOAT_EQ(Music().volume, 0.5f);
    EXPECT_FLOAT_EQ(sounds.sources[player->effectsSource].volume, 0.25f);
    EXPECT_FLOAT_EQ(sounds.sources[player->interfaceSource].volume, 0.75f);
    EXPECT_FLOAT_EQ(player->get_MusicVolume(), 0.5f);

    MusicPlays("Theme", 0.8f);
    player->set_MusicVolume(0.3f);
    EXPECT_FLOAT_EQ(Music().volume, 0.8f);
    player->PlayMusicNow(clips["Battle"], 0);
    EXPECT_FLOAT_EQ(Music().volume, 0.3f);

    // The stored volumes are handed to the sound player when they are loaded.
    TemporaryFolder data;
    Morrowcart::PersistenceStore::InitializeStatics(data.Path());
    Morrowcart::GameStateStore::InitializeStatics();
    Morrowcart::PersistenceStore::SetFloat(Morrowcart::StateTexts::kVolumeKeys[0], 0.125f);
    Morrowcart::PersistenceStore::SetFloat(Morrowcart::StateTexts::kVolumeKeys[1], 0.5f);
    ReportCapture reports;
    reports.Ignore(std::string(Morrowcart::StateTexts::kVolumesLog), "the load announces itself");
    Morrowcart::GameStateStore::LoadVolumes(false);
    EXPECT_FLOAT_EQ(Music().volume, 0.125f);
    EXPECT_FLOAT_EQ(sounds.sources[player->effectsSource].volume, 0.5f);
    EXPECT_FLOAT_EQ(sounds.sources[player->interfaceSource].volume, 0.0f);
}

TEST_F(SoundPlayerTest, RandomClicksPickEachClipEquallyThroughTheLivingHook)
{
    Awaken();
    GameObject* button = NewGameObject("Button");
    auto* clickSound = GameBehaviour<Morrowcart::RandomClickSound>(button, "RandomClickSound");
    clickSound->clips = Morrowcart::NewArray<OxlenEngine::Object*>(3);
    for (size_t i = 0; i < 3; ++i)
        (*clickSound->clips)[i] = clips["Click" + std::to_string(i + 1)];

    SeedGlobalRandomState(30000);
    constexpr int32_t kClicks = 30000;
    for (int32_t click = 0; click < kClicks; ++click)
        SpriteUI::PlayClickSound(clickSound);
    std::map<std::string, int32_t> counts;
    for (const std::string& request : sounds.requests)
        ++counts[request];
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [request, count] : counts)
    {
        EXPECT_EQ(request.rfind("PlayOneShot Interface Click", 0), 0u) << request;
        EXPECT_NEAR(static_cast<double>(count) / kClicks, 1.0 / 3.0, 0.02) << request;
    }

    // No clips: nothing is drawn or played.
    sounds.requests.clear();
    clickSound->clips = Morrowcart::NewArray<OxlenEngine::Object*>(0);
    SeedGlobalRandomState(4);
    clickSound->PlayRandomClick();
    const int32_t next = OxlenEngine::Random::RandomRangeInt(0, 1000000);
    SeedGlobalRandomState(4);
    EXPECT_EQ(OxlenEngine::Random::RandomRangeInt(0, 1000000), next);
    EXPECT_TRUE(sounds.requests.empty());

    // A destroyed sound player is no hook any more.
    clickSound->clips = Morrowcart::NewArray<OxlenEngine::Object*>(1);
    (*clickSound->clips)[0] = clips["Click1"];
    OxlenEngine::Object::DestroyImmediateNow(player);
    clickSound->PlayRandomClick();
    EXPECT_TRUE(sounds.requests.empty());
}
} // namespace
