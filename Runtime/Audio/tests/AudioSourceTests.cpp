// Audio sources played through the capture output: the manager's frame starts them, scheduled starts land on
// the DSP clock, pauses hold them, one-shots play beside the main channel; and the settings with their
// checks, formulas and stored form.
#include "Runtime/Audio/filters/LowPassFilter.h"
#include "Runtime/Audio/manager/RolloffGain.h"
#include "Runtime/Audio/sources/AudioSource.h"
#include "Runtime/Audio/tests/SoundLayerFixture.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/player/loop/PhysicsModule.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/ReferenceRemapTransfer.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/serialization/CommonStringPoolEnvironment.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/NotingIDFunctor.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
// GoogleTest takes ownership of the environment, so it must not be deleted here. The pointer
// exists to give the registration an initialiser that runs at namespace scope, before the first
// test starts.
const ::testing::Environment* const g_SourceEnvironment =
    ::testing::AddGlobalTestEnvironment(new CommonStringPoolEnvironment);

// Half of full scale leaves headroom: the main channel and a one-shot of the same level add up to
// 1.0. It is also exact in 16 bits, as 0.5 x 32768 = 16384.
constexpr float kToneLevel = 0.5f;
// The kit mixes whole blocks of its DSP buffer length; pulls of whole blocks show each frame's state.
constexpr unsigned int kKitBlock = 1024;

// Each test starts from an active game object with one enabled source and a clip of constant
// level, and steps two things by hand. Pull mixes output and moves the DSP clock on, while Frame
// runs the manager's update that starts waiting sources. Nothing advances between those calls, so
// clocks, clip positions and sample indices can be compared as exact numbers. A test that needs
// another component class registers it in RegisterClasses.
class AudioSourceTest : public SoundLayerTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the objects, the clip's resource and the manager
        // used below all rest on it.
        SoundLayerTest::SetUp();
        // 192000 frames are four seconds. The longest test mixes 35 blocks, or 35840 frames, so
        // the main clip does not reach its end during a test.
        clip = MakeConstantClip("source.wav", 48000 * 4);
        gameObject = Produce<GameObject>();
        gameObject->Reset();
        gameObject->SetName("Speaker");
        auto* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        source = Produce<AudioSource>();
        source->Reset();
        // Turned off before Activate, so that waking the object does not start the source and each
        // test decides when playback begins.
        source->SetPlayOnAwake(false);
        gameObject->AddComponentInternal(source);
        gameObject->Activate();
        // Frame starts sources through the manager, so a source that is not in the manager would
        // make the later checks meaningless. The assertion ends the set-up at once.
        ASSERT_TRUE(source->IsAddedToManager());
        source->SetAudioClip(clip);
    }

    // A clip of one constant mono level at the output's rate, so mixed frames show the gains.
    AudioClip* MakeConstantClip(const char* name, int frames)
    {
        // The cast has to fit a signed 16-bit sample: 0.5 gives 16384, whereas a level of 1.0
        // would give 32768, one more than the largest value.
        const std::vector<int32_t> samples(static_cast<size_t>(frames),
                                           static_cast<int32_t>(kToneLevel * 32768));
        const StreamedResource resource = WriteResource(
            name, SoundFiles::MakeWav(1, 1, 48000, 16, SoundFiles::IntegerSampleBytes(samples, 16)));
        auto* made = Produce<AudioClip>();
        made->SetResource(resource);
        made->SetChannels(1);
        made->SetFrequency(48000);
        // The length is in seconds and must agree with the frames written: 4800 frames at 48000
        // per second give 0.1.
        made->SetLength(static_cast<float>(frames) / 48000.0f);
        made->AwakeFromLoad(kAwakeLoadedFromFile);
        return made;
    }

    // The left samples of the frames mixed next.
    std::vector<float> Pull(unsigned int frames)
    {
        // The output is interleaved stereo, so the buffer holds two floats a frame and the left
        // sample of a frame is at frame * 2. Each call also moves the DSP clock on by the frames
        // asked for.
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        Kit().pullOutput(out.data(), frames);
        std::vector<float> left;
        for (unsigned int frame = 0; frame < frames; ++frame)
            left.push_back(out[frame * 2]);
        return left;
    }

    // Compares with exactly zero, without a tolerance, so even a very faint remainder of a channel
    // counts as sound. An empty vector is silent.
    static bool Silent(const std::vector<float>& samples)
    {
        for (float sample : samples)
            if (sample != 0.0f)
                return false;
        return true;
    }

    // The index of the first sample that is not silent, or -1.
    static int FirstSound(const std::vector<float>& samples)
    {
        for (size_t index = 0; index < samples.size(); ++index)
            if (samples[index] != 0.0f)
                return static_cast<int>(index);
        return -1;
    }

    // FMOD hands the 64-bit start clock out as two 32-bit halves. The high half is widened before
    // the shift, since shifting a 32-bit value by 32 would be undefined.
    uint64_t StartDelayOf(const SoundChannel& channel)
    {
        unsigned int high = 0;
        unsigned int low = 0;
        channel->getDelay(FMOD_DELAYTYPE_DSPCLOCK_START, &high, &low);
        return (static_cast<uint64_t>(high) << 32) | low;
    }

    // One game frame without any mixing. The manager goes first, so channels it starts or changes
    // are already in place when the sound layer updates; the effect is heard in the next Pull.
    void Frame()
    {
        manager->Update();
        Sounds().Update();
    }

    AudioClip* clip = nullptr;
    GameObject* gameObject = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayIsSilentUntilTheManagersNextUpdateButIsPlayingAtOnce)
{
    // A time of 0.0 asks for a start without delay. The source counts as playing from here on,
    // although the block pulled before the frame is still silent.
    source->Play(0.0);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(Silent(Pull(kKitBlock)));
    Frame();
    const std::vector<float> heard = Pull(kKitBlock);
    EXPECT_EQ(FirstSound(heard), 0);
    EXPECT_NEAR(heard[100], kToneLevel, 1e-4f);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ANegativeTimeStartsThatLongAfterTheClockReadInTheFrame)
{
    // Moves the clock to 1024 first. At clock zero, a start relative to the clock and one at an
    // absolute time would give the same number.
    Pull(kKitBlock);
    source->Play(-0.01);
    Frame();
    // 0.01 seconds at 48000 are 480 clocks, added to the 1024 read in the frame: 1504. The next
    // block covers clocks 1024 to 2047, so the sound begins at its index 480.
    const uint64_t expected = 480 + kKitBlock;
    EXPECT_EQ(StartDelayOf(source->GetMainChannel()), expected);
    EXPECT_TRUE(source->HasScheduledStart());
    EXPECT_EQ(FirstSound(Pull(kKitBlock)), 480);
}

TEST_F(AudioSourceTest, APositiveTimeStartsAtThatDSPTimePlusTheClocksSpentPaused)
{
    // This block is mixed before the pause and must not count as paused time. Only the two blocks
    // pulled during the pause do, which gives 2048 and not 3072.
    Pull(kKitBlock);
    manager->SetListenerPause(true);
    Pull(2 * kKitBlock);
    manager->SetListenerPause(false);
    ASSERT_EQ(manager->GetPausedDSPClocks(), 2 * kKitBlock);
    source->Play(2.0);
    Frame();
    // 2.0 seconds are 96000 clocks on a time line that stands still during pauses. Adding the 2048
    // paused clocks turns that into the raw DSP clock 98048.
    EXPECT_EQ(StartDelayOf(source->GetMainChannel()), 96000u + 2 * kKitBlock);
}

TEST_F(AudioSourceTest, AScheduledStartPausedForAWhileStartsThatMuchLater)
{
    Pull(kKitBlock);
    source->Play(-0.5);
    Frame();
    const uint64_t scheduled = StartDelayOf(source->GetMainChannel());
    // The start is 24000 + 1024 = 25024. It has to lie ahead of the clock when the pause begins,
    // or there would be no waiting start left to move.
    EXPECT_EQ(scheduled, 24000u + kKitBlock);
    manager->SetListenerPause(true);
    Pull(10 * kKitBlock);
    manager->SetListenerPause(false);
    // Lifting the pause rewrites the delay of a channel that has not started yet: 25024 + 10240 =
    // 35264.
    EXPECT_EQ(StartDelayOf(source->GetMainChannel()), scheduled + 10 * kKitBlock);
    // 11 blocks are mixed so far and these 12 bring the clock to 23 blocks, or 23552. That is past
    // the old start of 25024 - 1024 blocks' worth of waiting only in part, so silence must last
    // until 35264, which falls at index 11712 of the next 12 blocks.
    EXPECT_TRUE(Silent(Pull(12 * kKitBlock)));
    EXPECT_EQ(FirstSound(Pull(12 * kKitBlock)),
              static_cast<int>(scheduled + 10 * kKitBlock - 23 * kKitBlock));
}

// A pause of the source itself, unlike the listener pause in the next test, makes IsPlaying false.
// The clip position is read before and after a silent block to show that it stands still while the
// clock runs on.
TEST_F(AudioSourceTest, PauseSilencesAndKeepsThePositionAndUnPauseResumesFromIt)
{
    source->Play(0.0);
    Frame();
    Pull(kKitBlock);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    const uint32_t position = source->GetTimeSamples();
    // One block was mixed since the start, and clip and output share a rate at pitch 1, so the
    // position is exactly 1024.
    EXPECT_EQ(position, kKitBlock);
    EXPECT_TRUE(Silent(Pull(kKitBlock)));
    EXPECT_EQ(source->GetTimeSamples(), position);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(FirstSound(Pull(kKitBlock)), 0);
    EXPECT_GT(source->GetTimeSamples(), position);
}

// The listener pause works on the output as a whole and leaves the source's own state alone, so
// IsPlaying stays true through the silence and no second Play or frame is needed afterwards.
TEST_F(AudioSourceTest, AListenerPauseSilencesButKeepsTheSourcePlaying)
{
    source->Play(0.0);
    Frame();
    manager->SetListenerPause(true);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(Silent(Pull(kKitBlock)));
    manager->SetListenerPause(false);
    EXPECT_EQ(FirstSound(Pull(kKitBlock)), 0);
}

// One-shots and the main channel have separate lives. A one-shot sounds without a frame and leaves
// the main channel invalid, and IsPlaying is true as long as either kind plays.
TEST_F(AudioSourceTest, PlayOneShotStartsAtOnceBesideTheMainChannelAndOnlyStopTrueEndsIt)
{
    AudioClip* shot = MakeConstantClip("shot.wav", 48000);
    source->PlayOneShot(*shot, 1.0f);
    EXPECT_EQ(source->GetOneShotCount(), 1u);
    EXPECT_FALSE(source->GetMainChannel().IsValid());
    EXPECT_NEAR(Pull(kKitBlock)[100], kToneLevel, 1e-4f) << "the one-shot plays without a frame";
    source->Play(0.0);
    Frame();
    // Both channels carry the same constant level, so their sum is 0.5 + 0.5 = 1.0.
    EXPECT_NEAR(Pull(kKitBlock)[100], 2.0f * kToneLevel, 1e-4f);

    // Stop(false) ends the main channel alone. The one-shot has 48000 frames and only a few blocks
    // are mixed, so the half level that remains is the one-shot still running.
    source->Stop(false);
    Frame();
    EXPECT_NEAR(Pull(kKitBlock)[100], kToneLevel, 1e-4f);
    EXPECT_FALSE(source->GetMainChannel().IsValid());
    EXPECT_TRUE(source->IsPlaying());

    source->Stop(true);
    // A block and a frame pass before the count is checked, which gives the manager's update the
    // chance to drop the ended one-shot from the source.
    Pull(kKitBlock);
    Frame();
    EXPECT_EQ(source->GetOneShotCount(), 0u);
    EXPECT_TRUE(Silent(Pull(kKitBlock)));
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsNeverLoopAndScaleTheSourceVolume)
{
    // 300 frames fit well inside one block, so a one-shot that took over the source's loop setting
    // would still be heard in the rest of it.
    AudioClip* shot = MakeConstantClip("short-shot.wav", 300);
    source->SetLoop(true);
    source->SetVolume(0.5f);
    source->PlayOneShot(*shot, 0.5f);
    const std::vector<float> heard = Pull(kKitBlock);
    // Source volume and one-shot scale multiply: 0.5 x 0.5 = 0.25, which makes 0.125 of the clip's
    // level of 0.5.
    EXPECT_NEAR(heard[10], 0.25f * kToneLevel, 1e-4f);
    // The clip covers indices 0 to 299. The check begins at 301, leaving out the single frame
    // right after the end.
    EXPECT_TRUE(Silent(std::vector<float>(heard.begin() + 301, heard.end())));
}

TEST_F(AudioSourceTest, VolumeHalvesTheMixedSamples)
{
    source->SetVolume(0.5f);
    source->Play(0.0);
    Frame();
    EXPECT_NEAR(Pull(kKitBlock)[100], 0.5f * kToneLevel, 1e-4f);
    // Volumes above 1 are clamped, not refused, so the getter gives 1.0 and not the earlier 0.5.
    source->SetVolume(1.5f);
    EXPECT_FLOAT_EQ(source->GetVolume(), 1.0f);
}

TEST_F(AudioSourceTest, AssigningAnotherClipStopsTheSource)
{
    source->Play(0.0);
    Frame();
    // Assigning the clip the source already has changes nothing and playback goes on. A different
    // clip stops the source at once, without waiting for a frame.
    source->SetAudioClip(clip);
    EXPECT_TRUE(source->IsPlaying());
    source->SetAudioClip(MakeConstantClip("other.wav", 4800));
    EXPECT_FALSE(source->GetMainChannel().IsValid());
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ADisabledSourceWarnsOnPlayAndPlayOneShot)
{
    // Disabled before the capture begins, so the two reports counted below come from Play and
    // PlayOneShot alone.
    source->SetEnabled(false);
    ReportCapture reports;
    source->Play(0.0);
    source->PlayOneShot(*clip, 1.0f);
    ASSERT_TRUE(reports.ExpectReportCount(2));
    for (const ReportCapture::Report& report : reports.Reports())
    {
        EXPECT_EQ(report.text, "Can not play a disabled audio source");
        EXPECT_EQ(report.mode, static_cast<uint32_t>(kReportWarning));
        EXPECT_EQ(report.instanceID, source->GetInstanceID());
    }
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ASourceWithoutClipOrFilterWarnsWithItsGameObjectsName)
{
    // With neither a clip nor a filter on the game object there is nothing to play. The name in
    // the message is the one given to the game object in SetUp.
    source->SetAudioClip(nullptr);
    ReportCapture reports;
    source->Play(0.0);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text,
              "Only custom filters can be played. Please add a custom filter or an "
              "audioclip to the audiosource (Speaker).");
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ChannelsPlayIntoTheDryGroupBelowTheWetGroupOrStraightBelowTheOutput)
{
    // Play already creates the channel and its groups, so the routing can be read without a frame:
    // channel, dry group, wet group, then the manager's group.
    source->Play(0.0);
    FMOD::ChannelGroup* parent = nullptr;
    source->GetDryGroup()->getParentGroup(&parent);
    EXPECT_EQ(parent, source->GetWetGroup());
    source->GetWetGroup()->getParentGroup(&parent);
    EXPECT_EQ(parent, manager->GetChannelGroup_FX_UseVolume());
    FMOD::ChannelGroup* channelGroup = nullptr;
    source->GetMainChannel()->GetFMODChannel()->getChannelGroup(&channelGroup);
    EXPECT_EQ(channelGroup, source->GetDryGroup());

    // The three settings act together. Bypassing effects takes the wet group out of the path, and
    // the other two choose the manager's group without listener effects and without the listener's
    // volume.
    source->SetBypassEffects(true);
    source->SetBypassListenerEffects(true);
    source->SetSkipListenerVolume(true);
    // Called directly to put the new settings into the routing without running a frame.
    source->AssignOutputGroups();
    source->GetDryGroup()->getParentGroup(&parent);
    EXPECT_EQ(parent, manager->GetChannelGroup_NoFX_IgnoreVolume());
}

TEST_F(AudioSourceTest, SpatialValuesReachTheKitsChannel)
{
    source->Play(0.0);
    SoundChannelInstance& channel = *source->GetMainChannel().Get();
    // Old keys have to go first, as Reset leaves keys in the curves. With one key left, the curve
    // has the same value at every distance, so the distance does not matter to the cases below.
    const auto singleKey = [](AnimationCurve& curve, float value)
    {
        curve.RemoveKeys(0, curve.GetKeyCount());
        curve.AddKey(Keyframe(0.0f, value));
    };
    struct ReverbCase
    {
        float mix;
        bool bypass;
        int room;
    };
    // FMOD's room level is in hundredths of a decibel. A mix of 0.5 is 2000 x log10(0.5) = -602, a
    // mix of 1 is 0, and a mix of 0 gives the floor of -10000. Above 1 the mix boosts, with 1.1
    // giving 1000. Bypassing gives the floor whatever the mix.
    for (const ReverbCase& test :
         {ReverbCase{1.1f, false, 1000}, ReverbCase{1.0f, false, 0}, ReverbCase{0.5f, false, -602},
          ReverbCase{0.0f, false, -10000}, ReverbCase{1.0f, true, -10000}})
    {
        singleKey(source->GetReverbZoneMixCurve(), test.mix);
        source->SetBypassReverbZones(test.bypass);
        source->ApplySpatialParameters(channel, 0.0f);
        FMOD_REVERB_CHANNELPROPERTIES properties{};
        channel.GetFMODChannel()->getReverbProperties(&properties);
        EXPECT_EQ(properties.Room, test.room) << test.mix << (test.bypass ? " bypassed" : "");
    }
    // The curve's 0 to 1 stands for 0 to 360 degrees: 0.5 gives 180. Values outside are clamped,
    // so 1.2 gives 360 and -0.1 gives 0.
    for (const auto& [value, degrees] :
         {std::pair{1.2f, 360.0f}, std::pair{-0.1f, 0.0f}, std::pair{0.5f, 180.0f}})
    {
        singleKey(source->GetSpreadCurve(), value);
        source->ApplySpatialParameters(channel, 0.0f);
        EXPECT_FLOAT_EQ(channel.GetParameterBuffer().spread, degrees) << value;
    }

    AnimationCurve falling;
    falling.AddKey(Keyframe(0.0f, 0.8f));
    falling.AddKey(Keyframe(1.0f, 0.0f));
    source->SetMinDistance(0.0f);
    // With a maximum of 0 there is no range to divide a distance by, so the result is the curve's
    // first key and not a division by zero.
    source->SetMaxDistance(0.0f);
    EXPECT_FLOAT_EQ(source->EvaluateDistanceCurve(falling, 50.0f), 0.8f) << "no range: the first key";
    AnimationCurve single;
    single.AddKey(Keyframe(0.0f, 0.3f));
    source->SetMaxDistance(100.0f);
    EXPECT_FLOAT_EQ(source->EvaluateDistanceCurve(single, 80.0f), 0.3f);
    // Curve times are distances divided by the maximum: 100 / 100 = 1, the time of the last key,
    // whose value is 0.
    EXPECT_FLOAT_EQ(source->EvaluateDistanceCurve(falling, 100.0f), 0.0f);
}

TEST_F(AudioSourceTest, SettersKeepTheirRangesAndRefusedPitchesKeepTheOldOne)
{
    source->SetMinDistance(5.0f);
    // The maximum cannot go below the minimum: asking for 2 with a minimum of 5 gives 5. A
    // negative minimum becomes 0.
    source->SetMaxDistance(2.0f);
    EXPECT_FLOAT_EQ(source->GetMaxDistance(), 5.0f);
    source->SetMinDistance(-1.0f);
    EXPECT_FLOAT_EQ(source->GetMinDistance(), 0.0f);

    // An accepted pitch that differs from 1, so the check after the refusals shows that the old
    // value was kept and not reset.
    source->SetPitch(1.5f);
    ReportCapture reports;
    source->SetPitch(std::numeric_limits<float>::quiet_NaN());
    source->SetPitch(std::numeric_limits<float>::infinity());
    clip->SetCompressionFormat(2);
    // The load type decides here: with the same compression format, -1 is refused while the clip
    // streams and accepted once it is decompressed on load.
    clip->SetLoadType(AudioClip::kStreaming);
    source->SetPitch(-1.0f);
    ASSERT_TRUE(reports.ExpectReportCount(3));
    EXPECT_EQ(reports.Reports()[0].text,
              "Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!");
    EXPECT_EQ(reports.Reports()[1].text,
              "Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!");
    EXPECT_EQ(
        reports.Reports()[2].text.rfind("Attempt to set pitch to a negative value in AudioSource::SetPitch "
                                        "ignored!",
                                        0),
        0u);
    EXPECT_FLOAT_EQ(source->GetPitch(), 1.5f);
    clip->SetLoadType(AudioClip::kDecompressOnLoad);
    source->SetPitch(-1.0f);
    EXPECT_FLOAT_EQ(source->GetPitch(), -1.0f);
}

TEST_F(AudioSourceTest, ResetAndConsistencyGiveTheDefaultCurvesAndRanges)
{
    // SetUp has only reset the source and assigned a clip, so these are the defaults from Reset.
    // Rolloff times run from 0 to 1, as fractions of the maximum distance.
    EXPECT_EQ(source->GetRolloffCurve().GetKeyCount(), 2);
    EXPECT_FLOAT_EQ(source->GetRolloffCurve().GetKey(1).time, 1.0f);
    EXPECT_EQ(source->GetPanLevelCurve().GetKeyCount(), 1);
    EXPECT_FLOAT_EQ(source->GetPanLevelCurve().GetKey(0).value, 0.0f);
    EXPECT_FLOAT_EQ(source->GetReverbZoneMixCurve().GetKey(0).value, 1.0f);
    source->SetMinDistance(3.0f);
    source->SetMaxDistance(3.0f);
    source->CheckConsistency();
    EXPECT_FLOAT_EQ(source->GetMaxDistance(), 3.0f + 0.000001f);
}

TEST_F(AudioSourceTest, StoredFormNamesTheFieldsInOrderWithPlayOnAwakesMetaFlag)
{
    TypeTree tree;
    BuildStoredTree(*source, tree);
    std::vector<std::string> names;
    // Each description begins with the field's name, followed by a space, so cutting there leaves
    // the name. The order matters as well, because it is the order in which the stored bytes are
    // written.
    for (const std::string& child : DescribeChildren(tree.Root()))
        names.push_back(child.substr(0, child.find(' ')));
    EXPECT_EQ(names, (std::vector<std::string>{"m_GameObject",
                                               "m_Enabled",
                                               "OutputAudioMixerGroup",
                                               "m_audioClip",
                                               "m_PlayOnAwake",
                                               "m_Volume",
                                               "m_Pitch",
                                               "Loop",
                                               "Mute",
                                               "Spatialize",
                                               "Priority",
                                               "DopplerLevel",
                                               "MinDistance",
                                               "MaxDistance",
                                               "Pan2D",
                                               "rolloffMode",
                                               "BypassEffects",
                                               "BypassListenerEffects",
                                               "BypassReverbZones",
                                               "rolloffCustomCurve",
                                               "panLevelCustomCurve",
                                               "spreadCustomCurve",
                                               "reverbZoneMixCustomCurve"}));
    const std::vector<std::string> children = DescribeChildren(tree.Root());
    // Index 4 is m_PlayOnAwake in the list above. The flags are read as hexadecimal from the 0x in
    // its description, and only one bit is tested, so other flags may change freely.
    const size_t flags = children[4].find("0x");
    ASSERT_NE(flags, std::string::npos);
    EXPECT_NE(std::stoul(children[4].substr(flags), nullptr, 16) & 0x800u, 0u) << children[4];

    source->SetVolume(0.25f);
    source->SetMaxDistance(40.0f);
    source->GetSpreadCurve().AddKey(Keyframe(0.5f, 0.75f));
    // Tree and bytes are taken after the changes above, so the second source can get these values
    // only through the stored form. Its clip is a stored reference that resolves to the same
    // object.
    const StoredForm form = MakeStoredForm(*source);
    auto* read = Produce<AudioSource>();
    ReadGuided(*read, form.tree, form.bytes, kNoTransferOptions);
    EXPECT_FLOAT_EQ(read->GetVolume(), 0.25f);
    EXPECT_FLOAT_EQ(read->GetMaxDistance(), 40.0f);
    EXPECT_EQ(read->GetSpreadCurve().GetKeyCount(), 2);
    EXPECT_EQ(read->GetAudioClip(), clip);
}
} // namespace

namespace
{
using AudioSourceVersionTest = AudioSourceTest;

// One set of bytes is read back as three versions. Version 2 divides the rolloff times by the
// maximum distance, so 50 / 100 = 0.5, while 3 and 4 keep 50. Versions 2 and 3 bring the pan level
// to 0, and version 4 keeps the stored 1. The reverb key at 20 stays where it is in all three.
TEST_F(AudioSourceVersionTest, OlderStoredVersionsNormaliseTheirCurvesAndOld2DSourcesStay2D)
{
    source->SetMaxDistance(100.0f);
    AnimationCurve& rolloff = source->GetRolloffCurve();
    rolloff.RemoveKeys(0, rolloff.GetKeyCount());
    rolloff.AddKey(Keyframe(50.0f, 0.5f));
    rolloff.AddKey(Keyframe(100.0f, 0.0f));
    source->GetReverbZoneMixCurve().RemoveKeys(0, 1);
    source->GetReverbZoneMixCurve().AddKey(Keyframe(20.0f, 1.0f));
    source->GetPanLevelCurve().RemoveKeys(0, 1);
    source->GetPanLevelCurve().AddKey(Keyframe(0.0f, 1.0f));
    StoredForm form = MakeStoredForm(*source);

    for (const int version : {2, 3, 4})
    {
        // The version sits on the root node of the tree. Changing only this keeps the data the
        // same, so differences in the result come from the version handling.
        form.tree.GetNode(0).m_Version = static_cast<uint16_t>(version);
        auto* read = Produce<AudioSource>();
        ReadGuided(*read, form.tree, form.bytes, kNoTransferOptions);
        {
            // The copy names the test's game object, which does not list it.
            ReportCapture reports;
            read->CheckConsistency();
            ASSERT_TRUE(reports.ExpectReportCount(1));
            EXPECT_EQ(reports.Reports()[0].text,
                      "CheckConsistency: GameObject does not reference component AudioSource. Fixing.");
        }
        const float firstKey = read->GetRolloffCurve().GetKey(0).time;
        EXPECT_FLOAT_EQ(firstKey, version == 2 ? 0.5f : 50.0f) << "version " << version;
        EXPECT_FLOAT_EQ(read->GetReverbZoneMixCurve().GetKey(0).time, 20.0f) << "version " << version;
        EXPECT_FLOAT_EQ(read->GetPanLevelCurve().GetKey(0).value, version == 4 ? 1.0f : 0.0f)
            << "version " << version;
    }
}
} // namespace

namespace
{
TEST_F(AudioSourceVersionTest, AVersion1SourceKeepsItsLegacyFallOffOverDistancesScaledToTheMaximum)
{
    StoredForm form = MakeStoredForm(*source);
    form.tree.GetNode(0).m_Version = 1;
    auto* read = Produce<AudioSource>();
    ReadGuided(*read, form.tree, form.bytes, kNoTransferOptions);
    ASSERT_EQ(read->GetRolloffMode(), kRolloffCustom);
    const AnimationCurve& rolloff = read->GetRolloffCurve();
    // More than the two keys of the default curve shows that the rolloff was built anew from the
    // legacy law.
    ASSERT_GT(rolloff.GetKeyCount(), 2);
    EXPECT_FLOAT_EQ(rolloff.GetKey(rolloff.GetKeyCount() - 1).time, 1.0f) << "the key at MaxDistance 500";
    // The legacy law without stored volumes: 1 / ((d - 1) x 0.1 + 1), here at a key's distance.
    const float distance = 12.8f;
    EXPECT_NEAR(read->EvaluateDistanceCurve(read->GetRolloffCurve(), distance),
                1.0f / ((distance - 1.0f) * 0.1f + 1.0f), 1e-4f);
}
} // namespace

namespace
{
using AudioSourceRoutingTest = AudioSourceTest;

TEST_F(AudioSourceRoutingTest, TheRemapVisitsTheMixerGroupThenTheClipAndSourcesUpdatePerFrameWithoutABody)
{
    NotingIDFunctor functor;
    ReferenceRemapTransfer transfer(kNoTransferOptions, functor, false);
    source->RemapObjectReferences(transfer);
    // Other references may be visited before these two, so the checks count from the end of the
    // list. The mixer group is not set, which shows up as 0/0.
    ASSERT_GE(functor.visits.size(), 2u);
    const std::string clipVisit = std::to_string(clip->GetInstanceID()) + "/0";
    EXPECT_EQ(functor.visits.back(), clipVisit);
    EXPECT_EQ(functor.visits[functor.visits.size() - 2], "0/0") << "the mixer group comes before the clip";
    EXPECT_EQ(AudioManager::GetAutomaticUpdateMode(gameObject), 2);
}

TEST_F(AudioSourceRoutingTest, ClosingTheKitCleansTheSourcesUpAndARestartAwakensThem)
{
    source->Play(0.0);
    Frame();
    // Makes sure that the groups exist first, so the null after closing is the result of the
    // clean-up.
    ASSERT_NE(source->GetDryGroup(), nullptr);
    manager->CloseFMOD();
    EXPECT_EQ(source->GetDryGroup(), nullptr);
    EXPECT_FALSE(source->GetMainChannel().IsValid());
    EXPECT_FALSE(source->IsPlaying());
    ASSERT_TRUE(manager->InitFMOD());
    // The clip's sound belonged to the closed FMOD system, so it is loaded again before the source
    // plays in the new one.
    clip->LoadSound();
    source->Play(0.0);
    Frame();
    EXPECT_EQ(FirstSound(Pull(kKitBlock)), 0);
}
} // namespace

namespace
{
// A low-pass filter component over the kit's low-pass unit.
class TestLowPassFilter : public LowPassFilter
{
    OXLEN_CLASS_WITH_ID(TestLowPassFilter, LowPassFilter, 318, false)

public:
    TestLowPassFilter(MemoryLabel label, ObjectCreationMode mode) : LowPassFilter(label, mode) {}

    // Creates the unit on the first call with create set and returns the same one from then on.
    // With create false it only reports what exists, so null means that nobody has asked for the
    // unit yet.
    FMOD::DSP* GetDSP(bool create) override
    {
        if (m_DSP == nullptr && create)
            GetAudioManager().GetFMODSystem()->createDSPByType(FMOD_DSP_TYPE_LOWPASS, &m_DSP);
        return m_DSP;
    }
    void ReleaseDSP() override
    {
        if (m_DSP != nullptr)
            m_DSP->release();
        // Cleared after the release, so a later GetDSP(true) makes a new unit and does not return
        // the released one.
        m_DSP = nullptr;
    }
    AnimationCurve& GetLowpassLevelCurve() override { return level; }
    // The filter joins no manager list. The source has to find it as a component of its game
    // object.
    void AddToManager() override {}
    void RemoveFromManager() override {}

    AnimationCurve level;

private:
    FMOD::DSP* m_DSP = nullptr;
};

class AudioSourceFilterTest : public AudioSourceTest
{
protected:
    void RegisterClasses() override
    {
        // The base classes are registered first, and the filter has to be registered before a test
        // can produce one.
        AudioSourceTest::RegisterClasses();
        RegisterClassOf<TestLowPassFilter>();
    }
};

TEST_F(AudioSourceFilterTest, ALowPassFilterRunsInTheWetGroupWithItsCurvesCutoffAndBypassingEffectsDisablesIt)
{
    source->Play(0.0);
    auto* filter = Produce<TestLowPassFilter>();
    filter->level.AddKey(Keyframe(0.0f, 0.5f));
    // Added after Play, so it is the frame that has to notice the filter, create its unit and
    // place it in the wet group of a source already playing.
    gameObject->AddComponentInternal(filter);
    Frame();
    FMOD::DSP* unit = filter->GetDSP(false);
    ASSERT_NE(unit, nullptr);
    float cutoff = 0.0f;
    ASSERT_EQ(unit->getParameter(0, &cutoff, nullptr, 0), FMOD_OK);
    // The level runs over the unit's cutoff range of 10 to 22000 Hz: 10 + 0.5 x 21990 = 11005.
    EXPECT_FLOAT_EQ(cutoff, 11005.0f);
    FMOD::DSP* head = nullptr;
    source->GetWetGroup()->getDSPHead(&head);
    FMOD::DSP* belowHead = nullptr;
    // The first input of the group's head is the unit right below it, so the filter works on the
    // signal coming up from the dry group.
    head->getInput(0, &belowHead, nullptr);
    EXPECT_EQ(belowHead, unit);
    bool active = false;
    unit->getActive(&active);
    EXPECT_TRUE(active);

    source->SetBypassEffects(true);
    // Bypassing keeps the unit but makes it inactive, and the dry group moves from the wet group
    // to the manager's group. The listener's effects and volume still apply, as only the source's
    // effects are bypassed.
    source->AssignOutputGroups();
    unit->getActive(&active);
    EXPECT_FALSE(active);
    FMOD::ChannelGroup* parent = nullptr;
    source->GetDryGroup()->getParentGroup(&parent);
    EXPECT_EQ(parent, manager->GetChannelGroup_FX_UseVolume());
}
} // namespace

namespace
{
// A component of the rigid body's class ID, so the source finds a body on its game object.
class DopplerTestBody : public Component
{
    OXLEN_CLASS_WITH_ID(DopplerTestBody, Component, 54, false)

public:
    DopplerTestBody(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
};

// A physics module whose every body moves at one velocity; the other calls are never reached here.
class OneVelocityPhysics final : public IPhysics
{
public:
    void SetRigidbodyState(Rigidbody&, const RigidbodyState&) override {}
    RigidbodyState GetRigidbodyState(const Rigidbody&) override { return {}; }
    Vector3f GetRigidbodyVelocity(const Rigidbody&) override { return velocity; }
    Vector3f GetGravity() override { return {}; }
    void SetCapsuleColliderHeight(Component&, float) override {}
    int32_t GetColliderMaterial(const Collider&) override { return 0; }
    int32_t GetMeshColliderSharedMesh(const MeshCollider&) override { return 0; }
    void CookMeshToBuffer(Mesh&, bool, int32_t, dynamic_array<uint8_t>& bytes) override { bytes.resize(0); }
    void FreeCookedData(void*) override {}
    PhysicsCollisionMesh* CreateMeshFromBakedData(bool, const void*, size_t) override { return nullptr; }
    PhysicsCollisionMesh* CreateMeshFromMesh(Mesh&, bool, const Matrix4x4f&, uint32_t) override
    {
        return nullptr;
    }
    void ReleaseTriangleMesh(PhysicsCollisionMesh*) override {}
    void ReleaseConvexMesh(PhysicsCollisionMesh*) override {}
    void SetClothSkinnedVertices(PhysicsCloth&, const void*, const void*, const void*, int32_t, int32_t,
                                 bool) override
    {
    }
    AABB GetClothWorldBounds(const PhysicsCloth&) override { return {}; }

    Vector3f velocity;
};

class AudioSourceDopplerTest : public AudioSourceTest
{
protected:
    void RegisterClasses() override
    {
        AudioSourceTest::RegisterClasses();
        RegisterClassOf<DopplerTestBody>();
    }

    // The clip frames the main channel plays over one block of the mix after a fixed step.
    unsigned int FramesPlayedInABlock()
    {
        // The fixed step comes before the first reading, so the pitch it sets holds for the whole
        // block. The difference of positions relies on the clip not wrapping, and with 192000
        // frames it stays far from its end.
        manager->FixedUpdate();
        const uint32_t before = source->GetTimeSamples();
        Pull(kKitBlock);
        return source->GetTimeSamples() - before;
    }
};

TEST_F(AudioSourceDopplerTest, ABodysVelocityTowardsTheListenerRaisesThePitchByTheDopplerLaw)
{
    gameObject->GetTransformComponent()->SetPosition(Vector3f(0.0f, 0.0f, 10.0f));
    gameObject->AddComponentInternal(Produce<DopplerTestBody>());
    // Reset leaves the pan level at 0. A single key of 1 makes the source fully spatial at every
    // distance.
    source->GetPanLevelCurve().RemoveKeys(0, source->GetPanLevelCurve().GetKeyCount());
    source->GetPanLevelCurve().AddKey(Keyframe(0.0f, 1.0f));
    source->Play(0.0);
    Frame();
    EXPECT_EQ(FramesPlayedInABlock(), kKitBlock) << "without a physics module: a source standing still";

    OneVelocityPhysics physics;
    physics.velocity = Vector3f(0.0f, 0.0f, -34.0f);
    // Declared after the physics object, so it is destroyed first and the service is gone before
    // the object it points to. The expected count is 1024 x 340 / 306 = 1137.8, cut to 1137.
    ScopedService<IPhysics> installed{&physics};
    // Closing in at 34 of the speed of sound's 340: 340 / (340 - 34) frames of the clip per frame mixed,
    // though the transform has not moved.
    EXPECT_EQ(FramesPlayedInABlock(), static_cast<unsigned int>(kKitBlock * 340.0 / 306.0));
    // 1024 x 340 / 374 = 930.9, so the tolerance accepts 930 or 931.
    physics.velocity = Vector3f(0.0f, 0.0f, 34.0f);
    // Moving away, lower; the fraction of a frame the block before left over may add one.
    EXPECT_NEAR(FramesPlayedInABlock(), kKitBlock * 340.0 / 374.0, 1.0);
}
} // namespace
