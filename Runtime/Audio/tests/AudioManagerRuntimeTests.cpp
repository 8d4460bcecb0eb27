// The running audio manager: pauses and the DSP clocks they take, the clock record, device changes and the
// distance gain of the rolloff rule.
#include "Platform/FMOD/ErrorText.h"
#include "Runtime/Audio/manager/AudioClock.h"
#include "Runtime/Audio/manager/RolloffGain.h"
#include "Runtime/Audio/tests/SoundLayerFixture.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Drives a running audio manager whose mix the tests pull themselves, so each DSP clock reading
// after a pull is an exact number. Pull produces frames and moves the clock; Update then delivers
// what the kit has queued, such as the end of a sound or a requested restart. State changes are
// read back through the manager, the shared clock record and the channel and clip handles. The
// gain rule at the end is a plain function and needs no running kit.
class AudioManagerRuntimeTest : public SoundLayerTest
{
protected:
    // Mixes frames through the capture output, advancing the DSP clock.
    void Pull(unsigned int frames)
    {
        std::vector<float> out(static_cast<size_t>(frames) * Kit().OutputChannels());
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(Kit().pullOutput(out.data(), frames), FMOD_OK);
    }
};

// Listener pause runs from clock 1024 to 1792 and application pause from 1536 to 2048. The paused
// span is their union, 1024 clocks, not the sum 768 + 512 = 1280.
TEST_F(AudioManagerRuntimeTest, BothPausesThenTheirReleaseCountThePausedSpanOnce)
{
    Pull(1024);
    const uint64_t start = manager->GetDSPClock();
    EXPECT_EQ(start, 1024u);
    manager->SetListenerPause(true);
    EXPECT_TRUE(manager->IsPaused(false));
    // With true the query looks at the application pause alone, so the listener pause does not
    // show.
    EXPECT_FALSE(manager->IsPaused(true));
    Pull(512);
    manager->SetApplicationPause(true);
    EXPECT_TRUE(manager->IsPaused(true));
    Pull(256);
    manager->SetListenerPause(false);
    // A repeated release must not end the application's pause or add to the count.
    manager->SetListenerPause(false);
    Pull(256);
    EXPECT_EQ(manager->GetPausedDSPClocks(), 0u);
    manager->SetApplicationPause(false);
    EXPECT_FALSE(manager->IsPaused(false));
    EXPECT_EQ(manager->GetPausedDSPClocks(), 1024u);
    Pull(256);
    // The 256 clocks just pulled were not paused, so a release without a pause adds nothing.
    manager->SetApplicationPause(false);
    EXPECT_EQ(manager->GetPausedDSPClocks(), 1024u);
}

TEST_F(AudioManagerRuntimeTest, UpdateMarksTheClockRecordAndDeliversTheKitsCallbacks)
{
    AudioClock& clock = GetAudioClock();
    // Cleared first, so the bit found below was set by this Update.
    clock.flags = 0;
    manager->Update();
    EXPECT_EQ(clock.flags & 1u, 1u);
    EXPECT_EQ(clock.sampleRate, 48000u);

    AudioClip* clip = MakeClip(WriteResource("short.wav", ToneWav(64)));
    SoundChannel channel = clip->CreateChannel(false);
    ASSERT_TRUE(channel.IsValid());
    // The 64-sample tone must end within the 1024 frames pulled; a looping one would not end.
    channel->SetLoop(false);
    Pull(1024);
    manager->Update();
    EXPECT_FALSE(channel.IsValid()) << "the end of play reached the channel";
}

TEST_F(AudioManagerRuntimeTest, ADeviceChangeTheKitCannotFollowRestartsTheKitAtTheNextUpdate)
{
    EXPECT_EQ(AudioManager::DeviceChangeCallback(&Kit(), static_cast<FMOD_SYSTEM_CALLBACKTYPE>(5), nullptr,
                                                 nullptr),
              FMOD_OK);
    EXPECT_FALSE(manager->IsResetRequested());

    AudioClip* clip = MakeClip(WriteResource("device.wav", ToneWav(4410)));
    ReportCapture reports;
    const FMOD_RESULT result = AudioManager::DeviceChangeCallback(
        &Kit(), FMOD_SYSTEM_CALLBACKTYPE_DEVICELISTCHANGED, nullptr, nullptr);
    ASSERT_NE(result, FMOD_OK) << "the kit takes no driver once initialised";
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text,
              std::string("Default audio device was changed, but the audio system failed "
                          "to initialize it (") +
                  FMOD_ErrorString(result) + "). Attempting to reset sound system.");
    EXPECT_EQ(reports.Reports()[0].mode, static_cast<uint32_t>(kReportWarning));
    EXPECT_TRUE(manager->IsResetRequested());
    // The callback only requests the reset. The clip keeps its sound until Update closes the kit.
    EXPECT_FALSE(clip->GetSoundHandle().IsNull());

    manager->Update();
    EXPECT_FALSE(manager->IsResetRequested());
    EXPECT_TRUE(clip->GetSoundHandle().IsNull()) << "the kit was closed and started again";
    ASSERT_NE(GetSoundManager(), nullptr);
    EXPECT_TRUE(clip->LoadSound());
}

TEST_F(AudioManagerRuntimeTest, ChannelsNoSourcePlaysOnAreNotAttenuatedByTheRolloffCallback)
{
    AudioClip* clip = MakeClip(WriteResource("near.wav", ToneWav(4410)));
    SoundChannel channel = clip->CreateChannel(true);
    EXPECT_FLOAT_EQ(AudioManager::RolloffCallback(channel->GetFMODChannel(), 100.0f), 1.0f);
}

TEST(RolloffGainTest, EachModeFollowsItsRuleWithinZeroAndOne)
{
    AnimationCurve halfway;
    halfway.AddKey(Keyframe(0.0f, 1.0f));
    halfway.AddKey(Keyframe(1.0f, 0.0f));
    struct Case
    {
        int32_t mode;
        float min;
        float max;
        float scale;
        float distance;
        // Null for the modes that read no curve.
        AnimationCurve* curve;
        float gain;
    };
    // Logarithmic rows agree with min / (min + scale * (distance - min)): 1 / (1 + 2 * 2) = 0.2.
    // Linear gives (11 - 6) / (11 - 1) = 0.5. Custom reads the curve at distance / max, 50 / 100.
    // An empty range, a zero maximum and the unknown mode 7 give full gain.
    const Case cases[] = {
        {kRolloffLogarithmic, 1.0f, 500.0f, 2.0f, 3.0f, nullptr, 0.2f},
        {kRolloffLogarithmic, 1.0f, 500.0f, 2.0f, 0.5f, nullptr, 1.0f},
        {kRolloffLogarithmic, 2.0f, 500.0f, 1.0f, 8.0f, nullptr, 0.25f},
        {kRolloffLinear, 1.0f, 11.0f, 1.0f, 6.0f, nullptr, 0.5f},
        {kRolloffLinear, 1.0f, 11.0f, 1.0f, 20.0f, nullptr, 0.0f},
        {kRolloffLinear, 5.0f, 5.0f, 1.0f, 20.0f, nullptr, 1.0f},
        {kRolloffCustom, 1.0f, 0.0f, 1.0f, 3.0f, &halfway, 1.0f},
        {kRolloffCustom, 1.0f, 100.0f, 1.0f, 50.0f, &halfway, 0.5f},
        {7, 1.0f, 10.0f, 1.0f, 50.0f, nullptr, 1.0f},
    };
    for (const Case& test : cases)
        EXPECT_NEAR(ComputeRolloffGain(test.mode, test.min, test.max, test.scale, test.distance, test.curve),
                    test.gain, 1e-6f)
            << "mode " << test.mode << " at " << test.distance;
}
} // namespace
