// Channels mixed through the capture output: volumes, the pan law, pause, frequency, loops, delays, groups,
// the end of play and its callback.
#include "CaptureMixTest.h"

namespace
{
// Plays ramps through a capture output and compares the pulled frames with values worked out by
// index, so a wrong gain or a shift of one frame shows. Most tests start a channel paused, set it
// up, unpause it and pull whole blocks, because settings take effect at block boundaries. The ends
// of channels are collected in this list by a callback that system->update() runs, not the mixing.
// The list outlives each test, so the fixture empties it before the next.
std::vector<FMOD_CHANNEL*> s_Ended;

// Records ends only, but checks the user data on every call. A test that installs it must
// therefore also set the channel's user data to &s_Ended. The channel handle must still be valid
// while the callback runs.
FMOD_RESULT RecordEnd(FMOD_CHANNEL* channel, FMOD_CHANNEL_CALLBACKTYPE type, void*, void*)
{
    if (type == FMOD_CHANNEL_CALLBACKTYPE_END)
        s_Ended.push_back(channel);
    void* userData = nullptr;
    EXPECT_EQ(static_cast<FMOD::Channel*>(channel)->getUserData(&userData), FMOD_OK);
    EXPECT_EQ(userData, &s_Ended);
    return FMOD_OK;
}

class MixingTests : public CaptureMixTest
{
protected:
    void SetUp() override
    {
        // The list is static and would otherwise carry channels over from an earlier test.
        s_Ended.clear();
        CaptureMixTest::SetUp();
    }
};

TEST_F(MixingTests, VolumeAndPanGiveThePanLawsExactFloats)
{
    const std::vector<float> ramp = Ramp(600);
    // Starts paused so that the volume already holds for the first frame mixed.
    FMOD::Channel* channel = Play(MonoSound(ramp), true);
    ASSERT_EQ(channel->setVolume(0.5f), FMOD_OK);
    ASSERT_EQ(channel->setPaused(false), FMOD_OK);
    const std::vector<float> centre = PullStereo(kBlock);
    for (unsigned int frame = 0; frame < kBlock; ++frame)
    {
        // In the centre both sides get the full volume, with no reduction for the pan.
        ASSERT_EQ(centre[2 * frame], ramp[frame] * 0.5f) << frame;
        ASSERT_EQ(centre[2 * frame + 1], ramp[frame] * 0.5f) << frame;
    }
    // Settings reach the mix at the next block.
    ASSERT_EQ(channel->setPan(0.5f), FMOD_OK);
    const std::vector<float> right = PullStereo(kBlock);
    for (unsigned int frame = 0; frame < kBlock; ++frame)
    {
        // Panning right by 0.5 scales only the left side, by 1 - 0.5; the right one keeps the
        // volume. For a ramp value v that gives 0.25v on the left and 0.5v on the right.
        ASSERT_EQ(right[2 * frame], ramp[kBlock + frame] * (0.5f * 0.5f)) << frame;
        ASSERT_EQ(right[2 * frame + 1], ramp[kBlock + frame] * 0.5f) << frame;
    }
}

TEST_F(MixingTests, APausedChannelIsSilentAndKeepsItsPosition)
{
    const std::vector<float> ramp = Ramp(2000);
    FMOD::Channel* channel = Play(MonoSound(ramp));
    // Whole blocks, so the pause takes effect right after the frames pulled here.
    PullLeft(2 * kBlock);
    ASSERT_EQ(channel->setPaused(true), FMOD_OK);
    unsigned int position = 0;
    ASSERT_EQ(channel->getPosition(&position, FMOD_TIMEUNIT_PCM), FMOD_OK);
    EXPECT_EQ(position, 2 * kBlock);
    EXPECT_EQ(PullLeft(3 * kBlock), std::vector<float>(3 * kBlock, 0.0f));
    unsigned int held = 0;
    ASSERT_EQ(channel->getPosition(&held, FMOD_TIMEUNIT_PCM), FMOD_OK);
    EXPECT_EQ(held, position);
    ASSERT_EQ(channel->setPaused(false), FMOD_OK);
    // Playing goes on with the very next frame: none is skipped or repeated by the three silent
    // blocks.
    EXPECT_EQ(PullLeft(4), std::vector<float>(ramp.begin() + 2 * kBlock, ramp.begin() + 2 * kBlock + 4));
}

TEST_F(MixingTests, FrequencyStepsThroughTheSoundAndANegativeOnePlaysItBackwards)
{
    const std::vector<float> ramp = Ramp(1200);
    FMOD::Channel* faster = Play(MonoSound(ramp), true);
    // Twice the output rate moves two source frames per output frame, so output frame 5 is
    // ramp[10], with nothing to interpolate.
    ASSERT_EQ(faster->setFrequency(2.0f * kRate), FMOD_OK);
    ASSERT_EQ(faster->setPaused(false), FMOD_OK);
    const std::vector<float> doubled = PullLeft(kBlock);
    for (unsigned int frame = 0; frame < kBlock; ++frame)
        ASSERT_EQ(doubled[frame], ramp[2 * frame]) << frame;
    // Stopped before the next part, because a channel still playing would be added to its mix.
    ASSERT_EQ(faster->stop(), FMOD_OK);

    FMOD::Channel* backwards = Play(MonoSound(ramp), true);
    // The position comes first in the output: frame 0 is ramp[1000], frame 1 is ramp[999] and so
    // on down.
    ASSERT_EQ(backwards->setPosition(1000, FMOD_TIMEUNIT_PCM), FMOD_OK);
    ASSERT_EQ(backwards->setFrequency(-static_cast<float>(kRate)), FMOD_OK);
    ASSERT_EQ(backwards->setPaused(false), FMOD_OK);
    const std::vector<float> reversed = PullLeft(kBlock);
    for (unsigned int frame = 0; frame < kBlock; ++frame)
        ASSERT_EQ(reversed[frame], ramp[1000 - frame]) << frame;

    FMOD::Channel* half = Play(MonoSound(ramp), true);
    ASSERT_EQ(half->setFrequency(0.5f * kRate), FMOD_OK);
    ASSERT_EQ(backwards->stop(), FMOD_OK);
    ASSERT_EQ(half->setPaused(false), FMOD_OK);
    const std::vector<float> slow = PullLeft(kBlock);
    // At half speed, output frame 2 lies exactly on source frame 1, and frame 3 at 1.5, halfway
    // between two samples by linear interpolation.
    EXPECT_EQ(slow[2], ramp[1]);
    EXPECT_EQ(slow[3], ramp[1] + (ramp[2] - ramp[1]) * 0.5f);
}

TEST_F(MixingTests, LoopPointsWrapWithoutAGapAndLoopOffEnds)
{
    const std::vector<float> ramp = Ramp(40);
    FMOD::Sound* sound = MonoSound(ramp, FMOD_MODE_SAMPLE | FMOD_LOOP_NORMAL);
    // Both points belong to the loop, so 10 to 19 makes ten frames.
    ASSERT_EQ(sound->setLoopPoints(10, FMOD_TIMEUNIT_PCM, 19, FMOD_TIMEUNIT_PCM), FMOD_OK);
    Play(sound);
    const std::vector<float> looped = PullLeft(60);
    for (int frame = 0; frame < 60; ++frame)
    {
        // The run-in plays frames 0 to 19 once, then the loop repeats: output 20 gives ramp[10],
        // 29 gives ramp[19] and 30 gives ramp[10] again.
        const int expected = frame < 20 ? frame : 10 + (frame - 20) % 10;
        ASSERT_EQ(looped[frame], ramp[expected]) << frame;
    }

    FMOD::Sound* once = MonoSound(ramp);
    FMOD::Channel* channel = Play(once);
    ASSERT_EQ(channel->setCallback(&RecordEnd), FMOD_OK);
    ASSERT_EQ(channel->setUserData(&s_Ended), FMOD_OK);
    // Releasing the looping sound must also end its channel, or it would be added to the pull
    // below.
    ASSERT_EQ(sound->release(), FMOD_OK);
    // The block under way ends with what was mixed; the next holds the whole sound, then silence.
    PullLeft(kBlock - 60);
    const std::vector<float> played = PullLeft(100);
    EXPECT_EQ(std::vector<float>(played.begin(), played.begin() + 40), ramp);
    EXPECT_EQ(std::vector<float>(played.begin() + 40, played.end()), std::vector<float>(60, 0.0f));
    bool playing = true;
    // The channel has ended but its handle still answers, because the end has not been delivered
    // by update yet.
    ASSERT_EQ(channel->isPlaying(&playing), FMOD_OK);
    EXPECT_FALSE(playing);
    EXPECT_TRUE(s_Ended.empty());
    // update delivers the end, exactly once. From then on the handle is stale, which the last
    // check confirms.
    ASSERT_EQ(system->update(), FMOD_OK);
    ASSERT_EQ(s_Ended.size(), 1u);
    EXPECT_EQ(s_Ended[0], channel);
    ASSERT_EQ(system->update(), FMOD_OK);
    EXPECT_EQ(s_Ended.size(), 1u);
    EXPECT_EQ(channel->isPlaying(&playing), FMOD_ERR_INVALID_HANDLE);
}

TEST_F(MixingTests, AReusedVoicesOldHandleIsStale)
{
    FMOD::Sound* sound = MonoSound(Ramp(100));
    FMOD::Channel* first = Play(sound);
    ASSERT_EQ(first->stop(), FMOD_OK);
    FMOD::Channel* second = Play(sound);
    // The handles must differ even if both plays use the same voice; otherwise a call through the
    // old one would change the new sound.
    ASSERT_NE(first, second);
    EXPECT_EQ(first->setVolume(0.5f), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(second->setVolume(0.5f), FMOD_OK);
}

class FewVoicesTests : public MixingTests
{
protected:
    // Set in the constructor because it has to be in place before SetUp runs.
    FewVoicesTests() { voices = 2; }
};

TEST_F(FewVoicesTests, PlaysPastTheVirtualVoicesAnswerOutOfChannels)
{
    FMOD::Sound* sound = MonoSound(Ramp(100));
    Play(sound);
    Play(sound);
    FMOD::Channel* channel = nullptr;
    // Both voices are taken, so the third play fails and leaves the channel null.
    EXPECT_EQ(system->playSound(FMOD_CHANNEL_FREE, sound, false, &channel), FMOD_ERR_OUT_OF_CHANNELS);
    EXPECT_EQ(channel, nullptr);
}

TEST_F(MixingTests, DelaysActOnTheirExactClockFrames)
{
    const std::vector<float> ramp = Ramp(2000);
    FMOD::Channel* channel = Play(MonoSound(ramp), true);
    ASSERT_EQ(channel->setCallback(&RecordEnd), FMOD_OK);
    ASSERT_EQ(channel->setUserData(&s_Ended), FMOD_OK);
    // The clock is passed as two halves, high then low, and has not yet advanced in this test.
    // Start at 100 and pause at 300 let 200 frames through.
    ASSERT_EQ(channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_START, 0, 100), FMOD_OK);
    ASSERT_EQ(channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_PAUSE, 0, 300), FMOD_OK);
    ASSERT_EQ(channel->setPaused(false), FMOD_OK);
    const std::vector<float> started = PullLeft(512);
    for (int frame = 0; frame < 512; ++frame)
    {
        // The delay postpones the sound without eating into it: output 100 is ramp[0] and output
        // 299 is ramp[199].
        const float expected = frame >= 100 && frame < 300 ? ramp[frame - 100] : 0.0f;
        ASSERT_EQ(started[frame], expected) << frame;
    }
    bool paused = false;
    ASSERT_EQ(channel->getPaused(&paused), FMOD_OK);
    EXPECT_TRUE(paused);
    // Both start with values other than the expected ones, so the call must write them.
    unsigned int high = 1;
    unsigned int low = 0;
    ASSERT_EQ(channel->getDelay(FMOD_DELAYTYPE_DSPCLOCK_START, &high, &low), FMOD_OK);
    EXPECT_EQ(high, 0u);
    EXPECT_EQ(low, 100u);

    // 512 frames have been mixed, so the end lies 50 frames into the next pull.
    ASSERT_EQ(channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_END, 0, 512 + 50), FMOD_OK);
    ASSERT_EQ(channel->setPaused(false), FMOD_OK);
    const std::vector<float> ended = PullLeft(256);
    // Continues at ramp[200], where the pause caught it, and goes silent at the exact frame of the
    // end.
    for (int frame = 0; frame < 256; ++frame)
        ASSERT_EQ(ended[frame], frame < 50 ? ramp[200 + frame] : 0.0f) << frame;
    bool playing = true;
    ASSERT_EQ(channel->isPlaying(&playing), FMOD_OK);
    EXPECT_FALSE(playing);
}

TEST_F(MixingTests, GroupsScaleTheirChannelsAndMoveWithAddGroup)
{
    const std::vector<float> ramp = Ramp(3000);
    FMOD::ChannelGroup* master = nullptr;
    FMOD::ChannelGroup* outer = nullptr;
    FMOD::ChannelGroup* inner = nullptr;
    ASSERT_EQ(system->getMasterChannelGroup(&master), FMOD_OK);
    ASSERT_EQ(system->createChannelGroup("outer", &outer), FMOD_OK);
    ASSERT_EQ(system->createChannelGroup("inner", &inner), FMOD_OK);
    FMOD::Channel* channel = Play(MonoSound(ramp), true);
    ASSERT_EQ(channel->setChannelGroup(inner), FMOD_OK);
    ASSERT_EQ(channel->setVolume(0.5f), FMOD_OK);
    ASSERT_EQ(inner->setVolume(0.5f), FMOD_OK);
    ASSERT_EQ(outer->setVolume(0.5f), FMOD_OK);
    ASSERT_EQ(channel->setPaused(false), FMOD_OK);
    // outer is not yet above inner, so its volume does not count: 0.5 * 0.5 = 0.25.
    EXPECT_EQ(PullLeft(kBlock), Scaled(std::vector<float>(ramp.begin(), ramp.begin() + kBlock), 0.25f));

    // Moves inner from the master to outer. The next block gets all three volumes, 0.5 * 0.5 * 0.5
    // = 0.125.
    ASSERT_EQ(outer->addGroup(inner), FMOD_OK);
    FMOD::ChannelGroup* parent = nullptr;
    ASSERT_EQ(inner->getParentGroup(&parent), FMOD_OK);
    EXPECT_EQ(parent, outer);
    int count = 0;
    // The master counts only its direct children: outer remains, while inner is now one level
    // lower.
    ASSERT_EQ(master->getNumGroups(&count), FMOD_OK);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(inner->getNumChannels(&count), FMOD_OK);
    EXPECT_EQ(count, 1);
    // outer is already the parent of inner, so this would close a circle and is refused.
    EXPECT_EQ(inner->addGroup(outer), FMOD_ERR_INVALID_PARAMETER);
    EXPECT_EQ(PullLeft(kBlock),
              Scaled(std::vector<float>(ramp.begin() + kBlock, ramp.begin() + 2 * kBlock), 0.125f));

    ASSERT_EQ(outer->setMute(true), FMOD_OK);
    // A muted channel keeps moving, which is why the pitched block below begins at 3 * kBlock and
    // not at 2 * kBlock.
    EXPECT_EQ(PullLeft(kBlock), std::vector<float>(kBlock, 0.0f));
    ASSERT_EQ(outer->setMute(false), FMOD_OK);
    // The pitch of a group reaches channels in the groups below it, and here doubles their step
    // through the sound.
    ASSERT_EQ(outer->setPitch(2.0f), FMOD_OK);
    const std::vector<float> pitched = PullLeft(kBlock);
    for (unsigned int frame = 0; frame < kBlock; ++frame)
        ASSERT_EQ(pitched[frame], ramp[3 * kBlock + 2 * frame] * 0.125f) << frame;
    // Groups under a released group are not lost but move to the master, which itself cannot be
    // released.
    ASSERT_EQ(outer->release(), FMOD_OK);
    ASSERT_EQ(inner->getParentGroup(&parent), FMOD_OK);
    EXPECT_EQ(parent, master);
    EXPECT_EQ(master->release(), FMOD_ERR_INVALID_PARAMETER);
}

// A group's mix holds only the block's channels: one that moves to another group, or stops, leaves nothing of
// the block before in the group it left.
TEST_F(MixingTests, AGroupAChannelLeftMixesNothingOfItsLastBlock)
{
    const std::vector<float> ramp = Ramp(3000);
    FMOD::ChannelGroup* master = nullptr;
    FMOD::ChannelGroup* group = nullptr;
    ASSERT_EQ(system->getMasterChannelGroup(&master), FMOD_OK);
    ASSERT_EQ(system->createChannelGroup("group", &group), FMOD_OK);
    FMOD::Channel* channel = Play(MonoSound(ramp), true);
    ASSERT_EQ(channel->setChannelGroup(group), FMOD_OK);
    ASSERT_EQ(group->setVolume(0.5f), FMOD_OK);
    ASSERT_EQ(channel->setPaused(false), FMOD_OK);
    EXPECT_EQ(PullLeft(kBlock), Scaled(std::vector<float>(ramp.begin(), ramp.begin() + kBlock), 0.5f));

    ASSERT_EQ(channel->setChannelGroup(master), FMOD_OK);
    // The group's volume no longer applies, and the ramp must come out exactly: a leftover of the
    // previous block would be added to it.
    EXPECT_EQ(PullLeft(kBlock), std::vector<float>(ramp.begin() + kBlock, ramp.begin() + 2 * kBlock));
    ASSERT_EQ(channel->stop(), FMOD_OK);
    EXPECT_EQ(PullLeft(kBlock), std::vector<float>(kBlock, 0.0f));
}

TEST_F(MixingTests, OnlyTheSoftwareChannelsOfTheLowestPrioritiesAreHeard)
{
    // The number of software channels is set ahead of init, so the system from SetUp is replaced.
    // TearDown releases the new one through the same member.
    system->release();
    ASSERT_EQ(FMOD::System_Create(&system), FMOD_OK);
    ASSERT_EQ(system->setOutput(FMOD_OUTPUTTYPE_CAPTURE), FMOD_OK);
    ASSERT_EQ(system->setDSPBufferSize(kBlock, 4), FMOD_OK);
    ASSERT_EQ(system->setSoftwareFormat(kRate, FMOD_SOUND_FORMAT_FLOAT, 0, 8, FMOD_DSP_RESAMPLER_LINEAR),
              FMOD_OK);
    ASSERT_EQ(system->setSoftwareChannels(1), FMOD_OK);
    ASSERT_EQ(system->init(8, FMOD_INIT_DEFAULT, nullptr), FMOD_OK);
    const std::vector<float> ramp = Ramp(2000);
    FMOD::Channel* low = Play(MonoSound(ramp), true);
    // Twice the ramp, so the output shows which of the two channels was heard.
    FMOD::Channel* high = Play(MonoSound(Scaled(ramp, 2.0f)), true);
    // A lower number is more important: with one software channel, 10 is heard and 200 is not.
    ASSERT_EQ(low->setPriority(200), FMOD_OK);
    ASSERT_EQ(high->setPriority(10), FMOD_OK);
    ASSERT_EQ(low->setPaused(false), FMOD_OK);
    ASSERT_EQ(high->setPaused(false), FMOD_OK);
    EXPECT_EQ(PullLeft(kBlock), Scaled(std::vector<float>(ramp.begin(), ramp.begin() + kBlock), 2.0f));
    unsigned int position = 0;
    ASSERT_EQ(low->getPosition(&position, FMOD_TIMEUNIT_PCM), FMOD_OK);
    // The unheard channel still advances, so it would come back at the right place.
    EXPECT_EQ(position, kBlock);
}

TEST_F(MixingTests, StreamsAndCompressedSamplesMixThroughTheirReaders)
{
    // A ring that holds every frame pulled here: filled as the play starts, it never waits on the thread.
    ASSERT_EQ(system->setStreamBufferSize(5000 * sizeof(float), FMOD_TIMEUNIT_RAW_BYTES), FMOD_OK);
    const std::vector<float> ramp = Ramp(3000);
    for (FMOD_MODE kind : {FMOD_MODE_STREAM, FMOD_MODE_COMPRESSED_SAMPLE})
    {
        FMOD::Sound* sound = MonoSound(ramp, kind | FMOD_LOOP_NORMAL);
        // Inclusive points again: 1000 to 2999 repeats 2000 frames.
        ASSERT_EQ(sound->setLoopPoints(1000, FMOD_TIMEUNIT_PCM, 2999, FMOD_TIMEUNIT_PCM), FMOD_OK);
        FMOD::Channel* channel = Play(sound);
        const std::vector<float> played = PullLeft(20 * kBlock);
        for (int frame = 0; frame < 5000; ++frame)
        {
            // The wrap falls after the last frame: output 3000 is ramp[1000] and output 4999 is
            // ramp[2999], which ends the first repeat.
            const int expected = frame < 3000 ? frame : 1000 + (frame - 3000) % 2000;
            ASSERT_EQ(played[frame], ramp[expected]) << frame << " mode " << kind;
        }
        ASSERT_EQ(channel->stop(), FMOD_OK);
        // Mixes one more block after the stop before the next kind is played.
        PullLeft(kBlock);
    }
}

TEST_F(MixingTests, TheClockCountsTheFramesMixedAndRunsRepeatExactly)
{
    // One whole run, called twice. The odd frequency lands between source frames and the pan makes
    // the sides differ, so interpolation and gains both take part in the comparison.
    auto run = [this]
    {
        FMOD::Sound* sound = MonoSound(SoundFiles::Tone(1, 5000, kRate, 440.0f));
        FMOD::Channel* channel = Play(sound);
        channel->setFrequency(kRate * 0.77f);
        channel->setPan(-0.3f);
        const std::vector<float> mixed = PullStereo(3000);
        sound->release();
        return mixed;
    };
    unsigned int high = 0;
    unsigned int low = 0;
    const std::vector<float> first = run();
    ASSERT_EQ(system->getDSPClock(&high, &low), FMOD_OK);
    // The clock advances by whole blocks, not by the frames pulled: 3000 frames need 12 blocks,
    // the last only partly used.
    EXPECT_EQ(low, 12u * kBlock);
    // Uses up the rest of the block under way, so that the second run starts on a block boundary
    // as the first did; otherwise old frames would come first.
    PullLeft(kBlock - 3000 % kBlock);
    const std::vector<float> second = run();
    EXPECT_EQ(first, second);
}
} // namespace
