#pragma once
// The audio manager started on the kit's capture output with the clip classes registered, and what the sound
// layer's tests make: resource files of tones and clips over them.
#include "Runtime/Audio/clips/AudioClip.h"
#include "Runtime/Audio/clips/SampleClip.h"
#include "Runtime/Audio/listener/AudioListener.h"
#include "Runtime/Audio/manager/AudioManager.h"
#include "Runtime/Audio/sound/SoundChannel.h"
#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/Audio/sources/AudioBehaviour.h"
#include "Runtime/Audio/sources/AudioSource.h"
#include "Runtime/foundation/startup/FoundationStartup.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/ObjectModelStartFixture.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/testsupport/platform_fmod/SoundFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

class SoundLayerTest : public ObjectModelStartTest
{
protected:
    static constexpr int kClipRate = 44100;

    void SetUp() override
    {
        // The main thread (which the sound layer checks) and the file system the kit reads through.
        StartFoundation();
        ObjectModelStartTest::SetUp();
        manager = Produce<AudioManager>();
        manager->Reset();
        manager->SetKitOutput(FMOD_OUTPUTTYPE_CAPTURE);
        SetManagerInSlot(kAudioManagerSlot, manager);
        manager->AwakeFromLoad(kAwakePlain);
        ASSERT_NE(GetSoundManager(), nullptr);
    }
    void TearDown() override
    {
        {
            ObjectRegistryLock lock;
            DestroySingleObject(manager);
        }
        SetManagerInSlot(kAudioManagerSlot, nullptr);
        ObjectModelStartTest::TearDown();
        StopFoundation();
    }
    void RegisterClasses() override
    {
        RegisterObjectModelClasses();
        RegisterAudioManagerClass();
        RegisterSampleClipClass();
        RegisterAudioClipClass();
        RegisterAudioBehaviourClass();
        RegisterAudioSourceClass();
        RegisterAudioListenerClass();
    }

    SoundManager& Sounds() { return *GetSoundManager(); }
    FMOD::System& Kit() { return *manager->GetFMODSystem(); }

    // A file of the bytes in the test's folder, as a resource over all of it.
    StreamedResource WriteResource(const std::string& name, const SoundFiles::Bytes& bytes)
    {
        const std::string path = folder.Join(name);
        FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        StreamedResource resource;
        resource.m_Source = path.c_str();
        resource.m_Size = bytes.size();
        return resource;
    }

    // A mono 16-bit WAV of the frames of a tone.
    static SoundFiles::Bytes ToneWav(int frames, int channels = 1)
    {
        std::vector<int32_t> samples;
        for (float value : SoundFiles::Tone(channels, frames, kClipRate, 440.0f))
            samples.push_back(static_cast<int32_t>(value * 16000.0f));
        return SoundFiles::MakeWav(1, channels, kClipRate, 16, SoundFiles::IntegerSampleBytes(samples, 16));
    }

    // A clip over the resource, awoken as loading does.
    AudioClip* MakeClip(const StreamedResource& resource, int32_t loadType = AudioClip::kDecompressOnLoad,
                        bool preload = true)
    {
        auto* clip = Produce<AudioClip>();
        clip->SetResource(resource);
        clip->SetLoadType(loadType);
        clip->SetChannels(1);
        clip->SetFrequency(kClipRate);
        clip->SetLength(1.0f);
        clip->SetPreloadAudioData(preload);
        clip->AwakeFromLoad(kAwakeLoadedFromFile);
        return clip;
    }

    // Updates the sound manager until the sound has left states 1 and 2 (at most a few seconds).
    void UpdateUntilOpened(const SoundHandle& handle)
    {
        for (int pass = 0; pass < 500; ++pass)
        {
            const SoundLoadState state = handle.GetLoadState();
            if (state != kSoundOpeningResource && state != kSoundOpeningSubSound)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Sounds().Update();
        }
        FAIL() << "the sound did not open";
    }

    AudioManager* manager = nullptr;
    TemporaryFolder folder;
};

// An owner that counts the ends it is told of.
class CountingChannelOwner : public SoundChannelOwner
{
public:
    void OnChannelEnded(SoundChannelInstance&) override { ++ends; }
    int ends = 0;
};
