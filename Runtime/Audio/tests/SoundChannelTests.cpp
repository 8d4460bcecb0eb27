// Channel wrappers: the buffer replayed at binding, settings after binding, delays, one-shot volume and the
// end callback's trust in the user data's tag.
#include "Runtime/Audio/tests/SoundLayerFixture.h"

#include <gtest/gtest.h>

namespace
{
constexpr FMOD_MODE kChannelTestMode =
    FMOD_MODE_SAMPLE | FMOD_MODE_SOFTWARE | FMOD_MODE_3D | FMOD_LOOP_NORMAL;

class SoundChannelTest : public SoundLayerTest
{
protected:
    void SetUp() override
    {
        SoundLayerTest::SetUp();
        sound =
            Sounds().GetHandle(WriteResource("channel.wav", ToneWav(44100)), 0, kChannelTestMode, 0, nullptr);
        ASSERT_EQ(sound.GetLoadState(), kSoundLoaded);
    }
    void TearDown() override
    {
        sound.Release();
        SoundLayerTest::TearDown();
    }

    SoundHandle sound;
};

TEST_F(SoundChannelTest, DelaysReadBackAsSetWhetherBoundOrNot)
{
    SoundChannel waiting = SoundChannel::Create(sound, true);
    SoundChannel bound = sound.CreateChannel(true);
    ASSERT_NE(bound->GetFMODChannel(), nullptr);
    for (SoundChannel* channel : {&waiting, &bound})
    {
        EXPECT_EQ((*channel)->setDelay(FMOD_DELAYTYPE_DSPCLOCK_END, 7, 9000), FMOD_OK);
        unsigned int high = 0;
        unsigned int low = 0;
        EXPECT_EQ((*channel)->getDelay(FMOD_DELAYTYPE_DSPCLOCK_END, &high, &low), FMOD_OK);
        EXPECT_EQ(high, 7u);
        EXPECT_EQ(low, 9000u);
    }
    EXPECT_NE(waiting->GetParameterBuffer().dirty & SoundChannelInstance::ParameterBuffer::kEndDelay, 0u);
    EXPECT_EQ(bound->GetParameterBuffer().dirty, 0u);
    unsigned int high = 0;
    unsigned int low = 0;
    bound->GetFMODChannel()->getDelay(FMOD_DELAYTYPE_DSPCLOCK_END, &high, &low);
    EXPECT_EQ(low, 9000u);
    OXLEN_DELETE(waiting.Get(), kMemAudio);
    EXPECT_FALSE(waiting.IsValid());
}

TEST_F(SoundChannelTest, OneShotVolumeScalesTheSourceVolume)
{
    SoundChannel channel = sound.CreateChannel(true);
    channel->SetSourceVolume(0.5f);
    channel->SetOneShotVolume(0.5f);
    channel->UpdateVolume();
    float volume = 0.0f;
    channel->GetFMODChannel()->getVolume(&volume);
    EXPECT_FLOAT_EQ(volume, 0.5f);
    channel->SetOneShot(true);
    channel->UpdateVolume();
    channel->GetFMODChannel()->getVolume(&volume);
    EXPECT_FLOAT_EQ(volume, 0.25f);
}

TEST_F(SoundChannelTest, BoundSettersClampWhatTheKitGetsAndTheBufferKeepsTheValue)
{
    SoundChannel channel = sound.CreateChannel(true);
    EXPECT_EQ(channel->set3DPanLevel(1.5f), FMOD_OK);
    EXPECT_EQ(channel->set3DSpread(400.0f), FMOD_OK);
    EXPECT_EQ(channel->set3DMinMaxDistance(-2.0f, -5.0f), FMOD_OK);
    EXPECT_FLOAT_EQ(channel->GetParameterBuffer().panLevel, 1.5f);
    EXPECT_FLOAT_EQ(channel->GetParameterBuffer().spread, 400.0f);
    EXPECT_FLOAT_EQ(channel->GetParameterBuffer().minDistance, -2.0f);
    unsigned int position = 99;
    EXPECT_EQ(channel->SetPositionPCM(500), FMOD_OK);
    EXPECT_EQ(channel->GetPositionPCM(&position), FMOD_OK);
    EXPECT_EQ(position, 500u);
    bool playing = false;
    EXPECT_EQ(channel->isPlaying(&playing), FMOD_OK);
    EXPECT_TRUE(playing);
}

TEST_F(SoundChannelTest, TheEndCallbackDestroysOnlyChannelInstancesOnTheirEnd)
{
    SoundChannel channel = sound.CreateChannel(false);
    FMOD::Channel* kit = channel->GetFMODChannel();
    CountingChannelOwner owner;
    channel->SetOwner(&owner);

    EXPECT_EQ(SoundChannelInstance::FMODChannelCallback(kit, static_cast<FMOD_CHANNEL_CALLBACKTYPE>(1),
                                                        nullptr, nullptr),
              FMOD_OK);
    EXPECT_TRUE(channel.IsValid());

    SoundUserDataGeneric foreign{SoundInstanceUserDataTag(), channel.Get(), kSoundInstanceUserDataText};
    kit->setUserData(&foreign);
    EXPECT_EQ(SoundChannelInstance::FMODChannelCallback(kit, FMOD_CHANNEL_CALLBACKTYPE_END, nullptr, nullptr),
              FMOD_OK);
    EXPECT_TRUE(channel.IsValid());
    void* userData = nullptr;
    kit->getUserData(&userData);
    EXPECT_EQ(userData, &foreign);

    channel->SetFMODChannel(kit);
    channel->Stop();
    EXPECT_TRUE(channel.IsValid());
    Kit().update();
    EXPECT_FALSE(channel.IsValid());
    EXPECT_EQ(owner.ends, 1);
}

TEST_F(SoundChannelTest, ChannelsOfTheSameSoundShareItsHandleUntilTheyEnd)
{
    SoundChannel channel = sound.CreateChannel(false);
    EXPECT_EQ(sound.GetReferenceCount(), 3);
    channel->Stop();
    Kit().update();
    EXPECT_EQ(sound.GetReferenceCount(), 2);
    EXPECT_TRUE(Sounds().GetChannels().IsEmpty());
}
} // namespace
