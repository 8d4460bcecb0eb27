// Loaded sounds against the kit: sharing, containers, one sound per play, loading in the background with
// plays that wait for it, disposal, and the fatal checks of the sound layer.
#include "Platform/FMOD/ErrorText.h"
#include "Runtime/Audio/sound/SoundLayerChecks.h"
#include "Runtime/Audio/tests/SoundLayerFixture.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace
{
// Without the nonblocking flag a sound opened with this mode is loaded by the time the call
// returns, so tests that want a background load add FMOD_MODE_NONBLOCKING themselves. The mode
// also takes part in matching a request to a loaded sound, so tests that expect sharing must pass
// the same bits.
constexpr FMOD_MODE kSampleMode = FMOD_MODE_SAMPLE | FMOD_MODE_SOFTWARE | FMOD_MODE_3D | FMOD_LOOP_NORMAL;

using SoundManagerTest = SoundLayerTest;

TEST_F(SoundManagerTest, ShareableSoundsAreSharedOnceLoadedAndForceNewOpensAnother)
{
    const StreamedResource resource = WriteResource("tone.wav", ToneWav(4410));
    SoundHandle first = Sounds().GetHandle(resource, 0, kSampleMode, kSoundShareable, nullptr);
    ASSERT_EQ(first.GetLoadState(), kSoundLoaded);
    SoundHandle second = Sounds().GetHandle(resource, 0, kSampleMode, kSoundShareable, nullptr);
    EXPECT_EQ(second.GetInstance(), first.GetInstance());
    // The test holds two handles, first and second, so the expected count of 3 includes one
    // reference beyond its own.
    EXPECT_EQ(first.GetReferenceCount(), 3);

    // Resource, index, mode and flags all match the loaded sound here; only the last argument,
    // true, makes the manager open another instance.
    SoundHandle forced = Sounds().GetHandle(resource, 0, kSampleMode, kSoundShareable, nullptr, true);
    EXPECT_NE(forced.GetInstance(), first.GetInstance());
    // A single differing mode bit is enough to rule out sharing.
    SoundHandle otherMode =
        Sounds().GetHandle(resource, 0, kSampleMode | FMOD_MODE_HARDWARE, kSoundShareable, nullptr);
    EXPECT_NE(otherMode.GetInstance(), first.GetInstance());
    // This request passes no flags and still gets the shared sound, so it is the loaded sound's
    // flag that permits sharing, not the request's. The forced instance matches as well, which
    // means the earlier one has to be the one returned.
    EXPECT_EQ(Sounds().GetHandle(resource, 0, kSampleMode, 0, nullptr).GetInstance(), first.GetInstance());

    const StreamedResource other = WriteResource("other.wav", ToneWav(4410));
    // Neither request finds a shareable sound over this file, so the second opens its own instance
    // although all its arguments equal the first's.
    SoundHandle notShareable = Sounds().GetHandle(other, 0, kSampleMode, 0, nullptr);
    SoundHandle again = Sounds().GetHandle(other, 0, kSampleMode, 0, nullptr);
    EXPECT_NE(again.GetInstance(), notShareable.GetInstance());
}

TEST_F(SoundManagerTest, AContainerWithoutSubSoundsPlaysAsItselfAndAnEntryPlaysAsItsSubSound)
{
    const StreamedResource bare = WriteResource("bare.wav", ToneWav(4410));
    SoundHandle plain = Sounds().GetHandle(bare, 0, kSampleMode, 0, nullptr);
    ASSERT_EQ(plain.GetLoadState(), kSoundLoaded);
    // A plain file has no container around it: m_FSB stays null and m_Sound is the opened file
    // itself, 4410 frames long, or 0.1 seconds at 44100 Hz.
    EXPECT_EQ(plain.GetInstance()->m_FSB, nullptr);
    ASSERT_NE(plain.GetInstance()->m_Sound, nullptr);
    EXPECT_EQ(plain.GetInstance()->m_Sound->Length(), 4410u);
    EXPECT_TRUE(plain.CreateChannel(false).IsValid());

    const StreamedResource container =
        WriteResource("clips.oxcl", SoundFiles::MakeContainer({ToneWav(1000), ToneWav(3000)}));
    // Indices count from zero, so 1 picks the 3000-frame tone. The two entries differ in length so
    // that the check on Length() can tell which one was opened.
    SoundHandle entry = Sounds().GetHandle(container, 1, kSampleMode, 0, nullptr);
    ASSERT_EQ(entry.GetLoadState(), kSoundLoaded);
    ASSERT_NE(entry.GetInstance()->m_FSB, nullptr);
    EXPECT_EQ(entry.GetInstance()->m_Sound->Length(), 3000u);
    void* userData = nullptr;
    entry.GetInstance()->m_Sound->getUserData(&userData);
    // The kit's user data points at the instance's m_UserData member, not at the instance.
    // SoundUserDataObject, given the matching tag, turns that pointer back into the instance.
    EXPECT_EQ(userData, &entry.GetInstance()->m_UserData);
    EXPECT_EQ(SoundUserDataObject(userData, SoundInstanceUserDataTag()), entry.GetInstance());
}

TEST_F(SoundManagerTest, AOnePerPlaySoundOpensASiblingForASecondPlayAndUnloadingDisposesBoth)
{
    const StreamedResource resource = WriteResource("stream.wav", ToneWav(44100));
    // Preloading is off, so the explicit LoadAudioData call below is what opens the first
    // instance.
    AudioClip* clip = MakeClip(resource, AudioClip::kStreaming, false);
    ASSERT_TRUE(clip->LoadAudioData());
    SoundHandle::Instance* first = clip->GetSoundHandle().GetInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_Flags, kSoundOnePerPlay);

    // The first play uses the instance already loaded. That instance can serve one play only, so
    // the second play opens a sibling and the clip's handle moves on to it.
    SoundChannel one = clip->CreateChannel(false);
    SoundChannel two = clip->CreateChannel(false);
    ASSERT_TRUE(one.IsValid());
    ASSERT_TRUE(two.IsValid());
    SoundHandle::Instance* second = clip->GetSoundHandle().GetInstance();
    ASSERT_NE(second, first);
    // Two siblings form a ring, each naming the other as next, so both can be reached from
    // whichever one the clip's handle holds.
    EXPECT_EQ(first->GetNextSibling(), second);
    EXPECT_EQ(second->GetNextSibling(), first);
    EXPECT_EQ(one->GetSound().GetInstance(), first);
    EXPECT_EQ(two->GetSound().GetInstance(), second);

    // The clip's handle names only the second instance, yet unloading must dispose the first as
    // well, hence the count of 2 below.
    EXPECT_TRUE(clip->UnloadAudioData());
    EXPECT_TRUE(clip->GetSoundHandle().IsNull());
    EXPECT_EQ(Sounds().CountDisposal(), 2);
    Sounds().Update();
    Kit().update();
    EXPECT_EQ(Sounds().CountDisposal(), 0);
    EXPECT_FALSE(one.IsValid());
    EXPECT_FALSE(two.IsValid());
    EXPECT_FALSE(Sounds().IsModified(*clip));
}

TEST_F(SoundManagerTest, APlayWhileLoadingStartsWhenTheSoundIsReadyWithEverySettingApplied)
{
    const StreamedResource resource = WriteResource("late.wav", ToneWav(44100));
    SoundHandle handle = Sounds().GetHandle(resource, 0, kSampleMode | FMOD_MODE_NONBLOCKING, 0, nullptr);
    ASSERT_FALSE(handle.IsNull());
    EXPECT_EQ(Sounds().CountLoading(), 1);

    // The channel is created paused, so its position cannot advance past the value set below
    // before the test reads it back.
    SoundChannel channel = handle.CreateChannel(true);
    ASSERT_TRUE(channel.IsValid());
    // There is no kit channel until the sound has opened. The settings that follow are held in the
    // channel's parameter buffer and applied when the kit channel is made.
    EXPECT_EQ(channel->GetFMODChannel(), nullptr);
    const FMOD_REVERB_CHANNELPROPERTIES reverb{-300, -600, 1, nullptr};
    channel->setReverbProperties(&reverb);
    channel->SetPositionPCM(1234);
    channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_START, 0, 4096);
    channel->setChannelGroup(manager->GetChannelGroup_NoFX_UseVolume());
    channel->SetSourceVolume(0.5f);
    channel->SetPitch(2.0f);
    channel->SetLoop(false);

    UpdateUntilOpened(handle);
    ASSERT_EQ(handle.GetLoadState(), kSoundLoaded);
    FMOD::Channel* kit = channel->GetFMODChannel();
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(Sounds().CountLoading(), 0);
    EXPECT_EQ(Sounds().CountLoaded(), 1);

    unsigned int position = 0;
    kit->getPosition(&position, FMOD_TIMEUNIT_PCM);
    EXPECT_EQ(position, 1234u);
    FMOD_REVERB_CHANNELPROPERTIES readReverb{};
    kit->getReverbProperties(&readReverb);
    EXPECT_EQ(readReverb.Direct, -300);
    EXPECT_EQ(readReverb.Room, -600);
    // It starts at 1, unlike the expected 0, so the check passes only if getDelay really wrote the
    // value.
    unsigned int high = 1;
    unsigned int low = 0;
    kit->getDelay(FMOD_DELAYTYPE_DSPCLOCK_START, &high, &low);
    EXPECT_EQ(high, 0u);
    EXPECT_EQ(low, 4096u);
    FMOD::ChannelGroup* group = nullptr;
    kit->getChannelGroup(&group);
    EXPECT_EQ(group, manager->GetChannelGroup_NoFX_UseVolume());
    float volume = 0.0f;
    kit->getVolume(&volume);
    EXPECT_FLOAT_EQ(volume, 0.5f);
    float frequency = 0.0f;
    kit->getFrequency(&frequency);
    // The pitch scales the clip's own rate: 2.0 * 44100 = 88200 Hz.
    EXPECT_FLOAT_EQ(frequency, 2.0f * kClipRate);
    bool paused = false;
    kit->getPaused(&paused);
    EXPECT_TRUE(paused);
    // No dirty bits may remain once the stored settings have reached the kit channel.
    EXPECT_EQ(channel->GetParameterBuffer().dirty, 0u);

    // With a kit channel present a setting goes straight through, so nothing is marked as waiting.
    channel->setPan(-0.5f);
    EXPECT_EQ(channel->GetParameterBuffer().dirty, 0u);
}

TEST_F(SoundManagerTest, APlayStoppedBeforeTheLoadNeverStartsAndItsSoundIsDisposed)
{
    const StreamedResource resource = WriteResource("stopped.wav", ToneWav(44100));
    SoundHandle handle = Sounds().GetHandle(resource, 0, kSampleMode | FMOD_MODE_NONBLOCKING, 0, nullptr);
    SoundChannel channel = handle.CreateChannel(false);
    CountingChannelOwner owner;
    channel->SetOwner(&owner);
    // The sound is still loading, so no kit channel exists to end. The owner must nevertheless be
    // told at once and then detached.
    channel->Stop();
    EXPECT_EQ(owner.ends, 1);
    EXPECT_EQ(channel->GetOwner(), nullptr);
    EXPECT_TRUE(channel->WasStoppedBeforeStart());

    UpdateUntilOpened(handle);
    EXPECT_FALSE(channel.IsValid());
    // The test never released this handle. It is emptied because the sound is disposed when its
    // load ends with its only play already stopped.
    EXPECT_TRUE(handle.IsNull());
    EXPECT_EQ(Sounds().CountLoaded(), 0);
    Sounds().Update();
    EXPECT_EQ(Sounds().CountDisposal(), 0);
    // The end was reported by Stop, and finishing the load must not report it a second time.
    EXPECT_EQ(owner.ends, 1);
}

TEST_F(SoundManagerTest, DroppingTheLastHandleDisposesTheSoundAtTheNextUpdate)
{
    const StreamedResource resource = WriteResource("drop.wav", ToneWav(4410));
    SoundHandle handle = Sounds().GetHandle(resource, 0, kSampleMode, 0, nullptr);
    SoundHandle copy = handle;
    handle.Release();
    // The copy still refers to the sound, so releasing one of the two handles disposes nothing.
    EXPECT_EQ(Sounds().CountDisposal(), 0);
    copy = SoundHandle();
    // Losing the last handle takes the sound off the loaded list and puts it on the disposal list
    // at once; the destruction itself waits for Update.
    EXPECT_EQ(Sounds().CountDisposal(), 1);
    EXPECT_EQ(Sounds().CountLoaded(), 0);
    Sounds().Update();
    EXPECT_EQ(Sounds().CountDisposal(), 0);
    EXPECT_EQ(Sounds().GetStatistics().disposalVisited, 1);
}

TEST_F(SoundManagerTest, ASoundDisposedWhileLoadingIsDestroyedOnceItsLoadEnds)
{
    const StreamedResource resource = WriteResource("unloaded.wav", ToneWav(44100));
    SoundHandle handle = Sounds().GetHandle(resource, 0, kSampleMode | FMOD_MODE_NONBLOCKING, 0, nullptr);
    SoundHandle::Instance* instance = handle.GetInstance();
    // Unloading empties the handles that still refer to the instance, even in the middle of a
    // load.
    Sounds().DynamicUnload(instance);
    EXPECT_TRUE(handle.IsNull());
    // A single flush must leave both lists empty, although the background load may still be
    // running when it is called.
    Sounds().FlushDisposedSounds();
    EXPECT_EQ(Sounds().CountDisposal(), 0);
    EXPECT_EQ(Sounds().CountLoading(), 0);
}

TEST_F(SoundManagerTest, AnEmptyHandleReportsNoInstanceAndMakesNoChannel)
{
    SoundHandle empty;
    // The arrow operator has to work on an empty handle and reach something that answers
    // kSoundNoInstance.
    EXPECT_EQ(empty->GetLoadState(), kSoundNoInstance);
    EXPECT_FALSE(empty.CreateChannel(false).IsValid());
    EXPECT_TRUE(Sounds().GetHandleFromFMODSound(nullptr, 0, nullptr).IsNull());
}

TEST_F(SoundManagerTest, ADamagedResourceReportsTheCreateErrorAndItsClipPlaysNothing)
{
    SoundFiles::Bytes damaged = ToneWav(4410);
    // A WAV needs 12 bytes of RIFF header and at least 8 + 16 of format chunk, 36 in all, so 30
    // bytes end the file before any sample data.
    damaged.resize(30);
    const StreamedResource resource = WriteResource("damaged.wav", damaged);
    // The capture must exist before the clip is made, because MakeClip preloads by default and the
    // failure is reported during AwakeFromLoad.
    ReportCapture reports;
    AudioClip* clip = MakeClip(resource);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, "Error: Cannot create FMOD::Sound instance for resource " +
                                             std::string(resource.m_Source.c_str()) + ", (" +
                                             FMOD_ErrorString(FMOD_ERR_UNSUPPORTED_FORMAT) + ")");
    EXPECT_EQ(reports.Reports()[0].instanceID, clip->GetInstanceID());
    EXPECT_TRUE(clip->GetSoundHandle().IsNull());
    EXPECT_EQ(clip->GetLoadState(), kSoundNoInstance);
    EXPECT_FALSE(clip->CreateChannel(false).IsValid());
    // The attempted play adds a report of its own to the one from loading.
    EXPECT_TRUE(reports.ExpectReportCount(2));
}

TEST_F(SoundManagerTest, AdoptedKitSoundsAreFoundAgainAndPlayingADisposedSoundIsRefused)
{
    const StreamedResource resource = WriteResource("adopted.wav", ToneWav(4410));
    FMOD::Sound* sound = nullptr;
    // The sound is created directly on the kit, so the sound manager first learns of it from the
    // adoption below.
    ASSERT_EQ(Kit().createSound(resource.m_Source.c_str(), kSampleMode, nullptr, &sound), FMOD_OK);
    SoundHandle adopted = Sounds().GetHandleFromFMODSound(sound, 0, nullptr);
    EXPECT_EQ(adopted.GetInstance()->m_Mode, kSampleMode);
    EXPECT_EQ(Sounds().GetHandleFromFMODSound(sound, 0, nullptr).GetInstance(), adopted.GetInstance());

    // The raw pointer is taken before disposal so the test does not depend on the handle still
    // naming the instance. No Update runs in between, and that is where disposed sounds are
    // destroyed.
    SoundHandle::Instance* instance = adopted.GetInstance();
    Sounds().DisposeSound(instance);
    ReportCapture reports;
    EXPECT_FALSE(instance->CreateChannel(adopted, false).IsValid());
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, "Error: Trying to play disposed sound!\n");
}

TEST_F(SoundManagerTest, CreateSoundFromMemoryLoadsAtOnce)
{
    const SoundFiles::Bytes bytes = ToneWav(2000);
    const StreamedResource resource = WriteResource("memory.wav", bytes);
    SoundHandle handle;
    EXPECT_EQ(Sounds().createSound(resource.m_Source.c_str(), kSampleMode, nullptr, handle, 0, nullptr),
              FMOD_OK);
    EXPECT_EQ(handle.GetLoadState(), kSoundLoaded);
    // The handle still holds the sound from the first call. A failed open must empty it and not
    // leave the old sound in place.
    EXPECT_EQ(
        Sounds().createSound(folder.Join("missing.wav").c_str(), kSampleMode, nullptr, handle, 0, nullptr),
        FMOD_ERR_FILE_NOT_FOUND);
    EXPECT_TRUE(handle.IsNull());
}

using SoundLayerDeathTest = SoundManagerTest;

TEST_F(SoundLayerDeathTest, ACallFromAnotherThreadStopsTheProgram)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The statement runs in a child process, so the exit does not end the test run. The expected
    // text is a regular expression, which is why its parentheses are escaped.
    EXPECT_EXIT(
        {
            std::thread other([] { GetSoundManager()->Update(); });
            other.join();
        },
        ::testing::ExitedWithCode(1),
        "Function void SoundManager::Update\\(\\) may only be called from main thread!");
}

// It lives at namespace scope so that a lambda without captures can read it as the clock.
double g_LoopClockNow = 0.0;

TEST_F(SoundLayerDeathTest, ALoopStuckForMoreThanFifteenSecondsEndsTheProcess)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The guard is created at time 0 and checked at 15.0 and 15.5, so the second check lies past
    // the fifteen-second limit without any real waiting. The clock is replaced inside the child
    // process, which leaves the parent's untouched.
    EXPECT_EXIT(
        {
            SetSoundLoopClock([] { return g_LoopClockNow; });
            const SoundLoopGuard guard("Runtime/Audio/sound/SoundManager.cpp", 42);
            g_LoopClockNow = 15.0;
            guard.Check();
            g_LoopClockNow = 15.5;
            guard.Check();
        },
        ::testing::ExitedWithCode(1), "Stuck in loop at Runtime/Audio/sound/SoundManager.cpp line 42");
}
} // namespace

namespace
{
using SoundChannelShortageTest = SoundLayerTest;

TEST_F(SoundChannelShortageTest, APlayWithoutAFreeVoiceWarnsWithTheClipAndMakesNoChannel)
{
    manager->GetConfiguredSettings().virtualVoiceCount = 1;
    // Changing the configured settings has no effect by itself; waking the manager again makes
    // them the active ones. The clip is made afterwards, so it belongs to the one-voice setup.
    manager->AwakeFromLoad(kAwakePlain);
    ASSERT_EQ(manager->GetActiveSettings().virtualVoiceCount, 1);
    AudioClip* clip = MakeClip(WriteResource("crowded.wav", ToneWav(44100)));
    SoundChannel first = clip->CreateChannel(false);
    ASSERT_TRUE(first.IsValid());
    ReportCapture reports;
    // The first channel holds the only voice, so this play has to fail.
    EXPECT_FALSE(clip->CreateChannel(false).IsValid());
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, "Ran out of virtual channels. Sound will not be played.");
    EXPECT_EQ(reports.Reports()[0].mode, static_cast<uint32_t>(kReportWarning));
    EXPECT_EQ(reports.Reports()[0].instanceID, clip->GetInstanceID());
    // The refused play must not displace the channel that is playing: the list still begins with
    // the first one.
    EXPECT_EQ(Sounds().GetChannels().Begin()->GetOwner(), first.Get());
}
} // namespace
