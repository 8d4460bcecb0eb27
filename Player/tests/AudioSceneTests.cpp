// The default scene's chime heard through the capture output of the player started in-process: its source
// plays on awake and starts at the loop's late step, and the player's pause silences the mix.
#include "Platform/FMOD/System.h"
#include "Runtime/Audio/listener/AudioListener.h"
#include "Runtime/Audio/manager/AudioManager.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/serialization/scenes/SceneLoadServices.h"
#include "support/PlayerBundleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Counted in frames, not floats: at two channels, one pull fills 8192 floats.
constexpr unsigned int kChimePullFrames = 4096;

class AudioSceneTest : public PlayerBundleTest
{
protected:
    void SetUp() override
    {
        // The kit mixes only what the test pulls.
        setenv("OXLEN_AUDIO_OUTPUT", "capture", 1);
        // Comes after the variable is set, so that whatever the base set-up starts already finds
        // the capture output chosen.
        PlayerBundleTest::SetUp();
    }

    static std::vector<float> PullMix(FMOD::System& kit)
    {
        // Zero-filled, so a pull that writes nothing reads as silence.
        std::vector<float> mix(kChimePullFrames * 2);
        kit.pullOutput(mix.data(), kChimePullFrames);
        return mix;
    }

    // The peak magnitude, sign ignored: {-0.4, 0.1} gives 0.4 and an empty vector 0, so a result
    // of exactly 0 means no sample differs from zero.
    static float Loudest(const std::vector<float>& samples)
    {
        float loudest = 0.0f;
        for (float sample : samples)
            loudest = std::max(loudest, std::abs(sample));
        return loudest;
    }
};

TEST_F(AudioSceneTest, TheChimePlaysThroughTheLateStepAndThePlayersPauseSilencesIt)
{
    AudioManager* audio = GetAudioManagerPtr();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->GetFMODSystem(), nullptr) << console->All();
    FMOD::System& kit = *audio->GetFMODSystem();
    // Starts at another type than the expected one, so a query that leaves it unwritten fails the
    // check.
    FMOD_OUTPUTTYPE output = FMOD_OUTPUTTYPE_DEVICE;
    kit.getOutput(&output);
    EXPECT_EQ(output, FMOD_OUTPUTTYPE_CAPTURE);
    ASSERT_NE(audio->GetActiveListener(), nullptr);
    EXPECT_STREQ(audio->GetActiveListener()->GetGameObject()->GetName(), "Main Camera");

    // The frame has to run before the pull, as its late step starts the source.
    RunFrame();
    EXPECT_GT(Loudest(PullMix(kit)), 0.05f) << console->All();

    ASSERT_NE(GetAudioModule(), nullptr);
    EXPECT_NE(ServiceSlot<AudioSceneChange>::Get(), nullptr) << "the single scene load's step";
    GetAudioModule()->SetPaused(true);
    EXPECT_EQ(Loudest(PullMix(kit)), 0.0f);
    GetAudioModule()->SetPaused(false);
    // One pull was made during the pause, hence 4096; the pull before it is not counted.
    EXPECT_EQ(audio->GetPausedDSPClocks(), kChimePullFrames);
    // A single non-zero sample is enough here, unlike the 0.05 floor of the first pull.
    EXPECT_GT(Loudest(PullMix(kit)), 0.0f) << "the chime goes on";
}
} // namespace
