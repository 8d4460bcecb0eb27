#pragma once
// Real audio for the tests of the libraries above audio: an audio manager mixing into the capture output
// (nothing reaches a device; the test pulls the mix), clips of one constant level written as WAV files, and
// sources on game objects. Made after the engine's start (the audio classes registered with the object
// model's), destroyed before its stop.
#include "Platform/FMOD/System.h"
#include "Runtime/Audio/clips/AudioClip.h"
#include "Runtime/Audio/clips/SampleClip.h"
#include "Runtime/Audio/listener/AudioListener.h"
#include "Runtime/Audio/manager/AudioManager.h"
#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/Audio/sources/AudioBehaviour.h"
#include "Runtime/Audio/sources/AudioSource.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/TemporaryFolder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Clips of one constant level, written as 16-bit mono WAV files at 48000 Hz into a folder of their own and
// loaded by the running audio manager.
class ToneClipFolder
{
public:
    static constexpr int kRate = 48000;

    // A mono clip of the seconds at one level, loaded.
    AudioClip* MakeClip(const char* name, float seconds, float level = 0.5f)
    {
        const int frames = static_cast<int>(seconds * kRate);
        std::vector<uint8_t> bytes = WavHeader(frames);
        const auto sample = static_cast<int16_t>(std::lround(level * 32767.0f));
        for (int frame = 0; frame < frames; ++frame)
        {
            bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(sample) & 0xFF));
            bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(sample) >> 8));
        }
        const std::string path = m_Folder.Join(std::string(name) + ".wav");
        FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        StreamedResource resource;
        resource.m_Source = path.c_str();
        resource.m_Size = bytes.size();
        auto* clip = Produce<AudioClip>();
        clip->SetName(name);
        clip->SetResource(resource);
        clip->SetChannels(1);
        clip->SetFrequency(kRate);
        clip->SetLength(seconds);
        clip->AwakeFromLoad(kAwakeLoadedFromFile);
        return clip;
    }

private:
    static void PutLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int size)
    {
        for (int index = 0; index < size; ++index)
            bytes.push_back(static_cast<uint8_t>(value >> (8 * index)));
    }
    static void PutTag(std::vector<uint8_t>& bytes, const char* tag)
    {
        for (int index = 0; index < 4; ++index)
            bytes.push_back(static_cast<uint8_t>(tag[index]));
    }
    // The RIFF header of a 16-bit mono PCM file of the frames.
    static std::vector<uint8_t> WavHeader(int frames)
    {
        const auto dataSize = static_cast<uint32_t>(frames * 2);
        std::vector<uint8_t> bytes;
        PutTag(bytes, "RIFF");
        PutLittleEndian(bytes, 36 + dataSize, 4);
        PutTag(bytes, "WAVE");
        PutTag(bytes, "fmt ");
        PutLittleEndian(bytes, 16, 4);
        PutLittleEndian(bytes, 1, 2);
        PutLittleEndian(bytes, 1, 2);
        PutLittleEndian(bytes, kRate, 4);
        PutLittleEndian(bytes, kRate * 2, 4);
        PutLittleEndian(bytes, 2, 2);
        PutLittleEndian(bytes, 16, 2);
        PutTag(bytes, "data");
        PutLittleEndian(bytes, dataSize, 4);
        return bytes;
    }

    TemporaryFolder m_Folder;
};

class CaptureAudio
{
public:
    // The mix and the clips run at one rate, so a clip's frames are the mix's frames.
    static constexpr int kRate = ToneClipFolder::kRate;

    // The audio classes, registered with the test's classes before the records are made.
    static void RegisterClasses()
    {
        RegisterAudioManagerClass();
        RegisterSampleClipClass();
        RegisterAudioClipClass();
        RegisterAudioBehaviourClass();
        RegisterAudioSourceClass();
        RegisterAudioListenerClass();
    }

    CaptureAudio()
    {
        // The kit opens the clips' files through the engine's file system, which a test's start may not make.
        m_OwnsFileSystem = GetFileSystem() == nullptr;
        if (m_OwnsFileSystem)
            CreateFileSystem();
        m_Manager = Produce<AudioManager>();
        m_Manager->Reset();
        m_Manager->SetKitOutput(FMOD_OUTPUTTYPE_CAPTURE);
        SetManagerInSlot(kAudioManagerSlot, m_Manager);
        m_Manager->AwakeFromLoad(kAwakePlain);
    }
    ~CaptureAudio()
    {
        {
            ObjectRegistryLock lock;
            DestroySingleObject(m_Manager);
        }
        SetManagerInSlot(kAudioManagerSlot, nullptr);
        if (m_OwnsFileSystem)
            DestroyFileSystem();
    }
    CaptureAudio(const CaptureAudio&) = delete;
    CaptureAudio& operator=(const CaptureAudio&) = delete;

    AudioManager& Manager() { return *m_Manager; }

    // A mono clip of the seconds at one level, loaded.
    AudioClip* MakeClip(const char* name, float seconds, float level = 0.5f)
    {
        return m_Clips.MakeClip(name, seconds, level);
    }

    // A source on the game object (which holds a Transform) that does not play on awake, with the clip; it
    // joins the manager when the game object is activated after.
    static AudioSource* AddSource(GameObject& gameObject, AudioClip* clip = nullptr)
    {
        auto* source = Produce<AudioSource>();
        source->Reset();
        source->SetPlayOnAwake(false);
        gameObject.AddComponentInternal(source);
        if (clip != nullptr)
            source->SetAudioClip(clip);
        return source;
    }

    // The audio frame: the manager's update (scheduled starts), then the sound layer's.
    void Frame()
    {
        m_Manager->Update();
        if (SoundManager* sounds = GetSoundManager())
            sounds->Update();
    }

    // The left samples of the frames mixed next.
    std::vector<float> Pull(unsigned int frames)
    {
        std::vector<float> mix(static_cast<size_t>(frames) * 2);
        m_Manager->GetFMODSystem()->pullOutput(mix.data(), frames);
        std::vector<float> left;
        for (unsigned int frame = 0; frame < frames; ++frame)
            left.push_back(mix[frame * 2]);
        return left;
    }

    static float Loudest(const std::vector<float>& samples)
    {
        float loudest = 0.0f;
        for (float sample : samples)
            loudest = std::max(loudest, std::abs(sample));
        return loudest;
    }

private:
    ToneClipFolder m_Clips;
    AudioManager* m_Manager = nullptr;
    bool m_OwnsFileSystem = false;
};
