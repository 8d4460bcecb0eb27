// Channel wrappers: the buffer replayed at binding, settings after binding, delays, one-shot volume and the
// end callback's trust in the user data's tag.
#include "Runtime/Audio/tests/SoundLayerFixture.h"

#include "Runtime/testsupport/ReportCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace
{
// A download served from memory through a sound's own file callbacks (as a web stream's are): until it has
// arrived, reads past the first part answer "not ready". The streaming thread reads it too, so what the
// test changes or counts while it runs is atomic.
struct ArrivingFile
{
    // The whole file from the start; arrived alone decides how much of it can be read.
    SoundFiles::Bytes bytes;
    std::atomic<size_t> arrived = 0;
    // Moved only by the read and seek callbacks; the test body leaves it alone.
    size_t position = 0;
    std::atomic<int> notReady = 0;
};

// The name is no path but the address of an ArrivingFile, which also becomes the handle. The test
// owns that object, so it must outlive the kit's sound. The full size is reported even while only
// a part has arrived.
FMOD_RESULT OpenArriving(const char* name, int, unsigned int* fileSize, void** handle, void** userData)
{
    auto* file = reinterpret_cast<ArrivingFile*>(const_cast<char*>(name));
    *fileSize = static_cast<unsigned int>(file->bytes.size());
    *handle = file;
    *userData = file;
    return FMOD_OK;
}

FMOD_RESULT CloseArriving(void*, void*)
{
    return FMOD_OK;
}

FMOD_RESULT ReadArriving(void* handle, void* buffer, unsigned int size, unsigned int* bytesRead, void*)
{
    auto* file = static_cast<ArrivingFile*>(handle);
    *bytesRead = 0;
    // All or nothing: a read crossing the arrived part copies nothing and leaves the position, so
    // a retry asks for the same bytes. With 100 of 200 bytes arrived, 20 bytes from 90 are
    // refused. Once everything has arrived the second condition fails, and reads past the end go
    // on to the short read below.
    if (file->position + size > file->arrived && file->arrived < file->bytes.size())
    {
        ++file->notReady;
        return FMOD_ERR_NOT_READY;
    }
    // With 200 bytes in all, 20 asked from 190 give 10 and the end-of-file answer.
    const size_t count = std::min<size_t>(size, file->bytes.size() - file->position);
    std::memcpy(buffer, file->bytes.data() + file->position, count);
    file->position += count;
    *bytesRead = static_cast<unsigned int>(count);
    return count < size ? FMOD_ERR_FILE_END : FMOD_OK;
}

FMOD_RESULT SeekArriving(void* handle, unsigned int position, void*)
{
    // Takes a position that has not arrived as well; it is the next read that answers "not ready".
    static_cast<ArrivingFile*>(handle)->position = position;
    return FMOD_OK;
}

// Looping, so a channel of the fixture's sound does not run out by itself and the tests end it
// with Stop().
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
        // Channels are made straight from this handle, so a sound that is not loaded ends the test
        // here.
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
    // Create() leaves the wrapper without a kit channel, while CreateChannel() binds one at once;
    // the loop puts both through the same calls.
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
    // The dirty bit marks a delay still to be replayed at binding. The bound channel passed its
    // delay on at once and has nothing pending.
    EXPECT_NE(waiting->GetParameterBuffer().dirty & SoundChannelInstance::ParameterBuffer::kEndDelay, 0u);
    EXPECT_EQ(bound->GetParameterBuffer().dirty, 0u);
    unsigned int high = 0;
    unsigned int low = 0;
    // Asks the kit's channel directly, as the wrapper's own getter could answer from the buffer.
    bound->GetFMODChannel()->getDelay(FMOD_DELAYTYPE_DSPCLOCK_END, &high, &low);
    EXPECT_EQ(low, 9000u);
    // Never bound, this instance has no kit channel whose end would destroy it, so the test
    // deletes it. The SoundChannel does not keep it alive and turns invalid.
    OXLEN_DELETE(waiting.Get(), kMemAudio);
    EXPECT_FALSE(waiting.IsValid());
}

TEST_F(SoundChannelTest, OneShotVolumeScalesTheSourceVolume)
{
    SoundChannel channel = sound.CreateChannel(true);
    channel->SetSourceVolume(0.5f);
    channel->SetOneShotVolume(0.5f);
    // The one-shot volume is set but must not count until SetOneShot(true): first 0.5, then 0.5 *
    // 0.5 = 0.25.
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
    // Each value lies outside what the kit takes, and the maximum distance is even below the
    // minimum. The setters still answer FMOD_OK, and the buffer reads back the numbers as given.
    EXPECT_EQ(channel->set3DPanLevel(1.5f), FMOD_OK);
    EXPECT_EQ(channel->set3DSpread(400.0f), FMOD_OK);
    EXPECT_EQ(channel->set3DMinMaxDistance(-2.0f, -5.0f), FMOD_OK);
    EXPECT_FLOAT_EQ(channel->GetParameterBuffer().panLevel, 1.5f);
    EXPECT_FLOAT_EQ(channel->GetParameterBuffer().spread, 400.0f);
    EXPECT_FLOAT_EQ(channel->GetParameterBuffer().minDistance, -2.0f);
    // Starts at a value other than the expected 500, so a getter that wrote nothing would fail.
    unsigned int position = 99;
    EXPECT_EQ(channel->SetPositionPCM(500), FMOD_OK);
    EXPECT_EQ(channel->GetPositionPCM(&position), FMOD_OK);
    EXPECT_EQ(position, 500u);
    bool playing = false;
    EXPECT_EQ(channel->isPlaying(&playing), FMOD_OK);
    EXPECT_TRUE(playing);
}

TEST_F(SoundChannelTest, APositionAStreamIsNotReadyForIsSetAgainEachUpdateUntilItsDataArrives)
{
    // Two seconds of tone, the first half arrived: the ring fills from the start.
    ArrivingFile file;
    file.bytes = ToneWav(2 * kClipRate);
    // Half of the file's bytes, header included: the format can be read, and a little under one
    // second of the tone follows.
    file.arrived = file.bytes.size() / 2;
    FMOD_CREATESOUNDEXINFO info{};
    info.cbsize = kCreateSoundInfoSize;
    info.suggestedsoundtype = FMOD_SOUND_TYPE_WAV;
    info.useropen = &OpenArriving;
    info.userclose = &CloseArriving;
    info.userread = &ReadArriving;
    info.userseek = &SeekArriving;
    FMOD::Sound* kitSound = nullptr;
    ASSERT_EQ(Kit().createSound(reinterpret_cast<const char*>(&file), FMOD_MODE_STREAM | FMOD_LOOP_OFF, &info,
                                &kitSound),
              FMOD_OK);
    SoundHandle streamed = Sounds().GetHandleFromFMODSound(kitSound, 0, nullptr);
    SoundChannel channel = streamed.CreateChannel(true);
    ASSERT_NE(channel->GetFMODChannel(), nullptr);

    // 1.5 seconds in has not arrived: the kit answers "not ready" and the position stays buffered,
    // unreported.
    constexpr unsigned int kAsked = kClipRate * 3 / 2;
    // Spans both failed attempts, so neither the first set nor the retry in Update() may report
    // anything.
    ReportCapture reports;
    EXPECT_EQ(channel->SetPositionPCM(kAsked), FMOD_OK);
    EXPECT_NE(channel->GetParameterBuffer().dirty & SoundChannelInstance::ParameterBuffer::kPositionPCM, 0u);
    // The streaming thread may add to this count too, so the checks ask only that it grows, never
    // for an exact number.
    const int first = file.notReady.load();
    EXPECT_GT(first, 0);
    channel->Update();
    EXPECT_GT(file.notReady.load(), first);
    EXPECT_NE(channel->GetParameterBuffer().dirty & SoundChannelInstance::ParameterBuffer::kPositionPCM, 0u);
    EXPECT_TRUE(reports.ExpectNoReports());

    // Once the rest has arrived the next update sets it, and the channel plays on from there.
    file.arrived = file.bytes.size();
    // The same call as before, but the read now succeeds, so the pending bit is cleared.
    channel->Update();
    EXPECT_EQ(channel->GetParameterBuffer().dirty & SoundChannelInstance::ParameterBuffer::kPositionPCM, 0u);
    unsigned int position = 0;
    ASSERT_EQ(channel->GetFMODChannel()->getPosition(&position, FMOD_TIMEUNIT_PCM), FMOD_OK);
    // Compared exactly while the channel is still paused; after the pull below it can only be
    // checked to have moved on.
    EXPECT_EQ(position, kAsked);
    ASSERT_EQ(channel->GetFMODChannel()->setPaused(false), FMOD_OK);
    int outputChannels = 0;
    ASSERT_EQ(Kit().getSoftwareFormat(nullptr, nullptr, &outputChannels, nullptr, nullptr, nullptr), FMOD_OK);
    // pullOutput() writes 1024 samples for each output channel, so the buffer is sized from the
    // kit's own format.
    std::vector<float> out(static_cast<size_t>(outputChannels) * 1024);
    ASSERT_EQ(Kit().pullOutput(out.data(), 1024), FMOD_OK);
    float loudest = 0.0f;
    for (float sample : out)
        loudest = std::max(loudest, std::fabs(sample));
    // A moving position alone could go with silence; this shows that the late data is really
    // heard.
    EXPECT_GT(loudest, 0.1f);
    ASSERT_EQ(channel->GetFMODChannel()->getPosition(&position, FMOD_TIMEUNIT_PCM), FMOD_OK);
    EXPECT_GT(position, kAsked);
    channel->Stop();
    // The update delivers the end of the stopped channel before the handle is released.
    Kit().update();
    streamed.Release();
}

TEST_F(SoundChannelTest, TheEndCallbackDestroysOnlyChannelInstancesOnTheirEnd)
{
    SoundChannel channel = sound.CreateChannel(false);
    FMOD::Channel* kit = channel->GetFMODChannel();
    CountingChannelOwner owner;
    channel->SetOwner(&owner);

    // A callback type other than the end must be answered with FMOD_OK and leave the instance
    // alone.
    EXPECT_EQ(SoundChannelInstance::FMODChannelCallback(kit, static_cast<FMOD_CHANNEL_CALLBACKTYPE>(1),
                                                        nullptr, nullptr),
              FMOD_OK);
    EXPECT_TRUE(channel.IsValid());

    // Points at the real channel but carries another tag, so only the tag check keeps the end
    // callback from destroying the instance.
    SoundUserDataGeneric foreign{SoundInstanceUserDataTag(), channel.Get(), kSoundInstanceUserDataText};
    kit->setUserData(&foreign);
    EXPECT_EQ(SoundChannelInstance::FMODChannelCallback(kit, FMOD_CHANNEL_CALLBACKTYPE_END, nullptr, nullptr),
              FMOD_OK);
    EXPECT_TRUE(channel.IsValid());
    void* userData = nullptr;
    kit->getUserData(&userData);
    EXPECT_EQ(userData, &foreign);

    // Binding again replaces the foreign user data, without which the real end could not find the
    // instance.
    channel->SetFMODChannel(kit);
    channel->Stop();
    // Stop() does not destroy the instance itself; that happens when the kit's update delivers the
    // end.
    EXPECT_TRUE(channel.IsValid());
    Kit().update();
    EXPECT_FALSE(channel.IsValid());
    // One end in all: the two direct callback calls above did not reach the owner.
    EXPECT_EQ(owner.ends, 1);
}

TEST_F(SoundChannelTest, ChannelsOfTheSameSoundShareItsHandleUntilTheyEnd)
{
    SoundChannel channel = sound.CreateChannel(false);
    // One of the three references belongs to the channel: after its end the count is 2, with the
    // fixture's own handle still held.
    EXPECT_EQ(sound.GetReferenceCount(), 3);
    channel->Stop();
    Kit().update();
    EXPECT_EQ(sound.GetReferenceCount(), 2);
    EXPECT_TRUE(Sounds().GetChannels().IsEmpty());
}
} // namespace
