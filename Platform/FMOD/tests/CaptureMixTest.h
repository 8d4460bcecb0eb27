/*
 * Gives mix tests a fixture that starts a system, turns vectors of samples into sounds and reads
 * the mix back as vectors. A test makes a sound with MonoSound, starts it with Play and calls
 * PullLeft or PullStereo, where successive pulls return successive frames. Sounds are written at
 * the mix's own rate, so at normal pitch a sample can be compared with the frame it lands on.
 */
#pragma once
// A system on the capture output at 48000 Hz in blocks of 256 frames, with sounds made from samples.
#include "Platform/FMOD/System.h"

#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/testsupport/platform_fmod/SoundFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline constexpr int kRate = 48000;
inline constexpr unsigned int kBlock = 256;

// A mono ramp of distinct values: frame i holds (i + 1) / 4096.
inline std::vector<float> Ramp(int frames)
{
    // Multiples of 1/4096 are exact in a float, so tests can double or add to them and still
    // compare with ==. The first value is not 0, which tells frame 0 from silence.
    std::vector<float> samples;
    for (int frame = 0; frame < frames; ++frame)
        samples.push_back(static_cast<float>(frame + 1) / 4096.0f);
    return samples;
}

class CaptureMixTest : public ::testing::Test
{
protected:
    // Output, buffer size and format have to be set before init. A derived fixture that wants
    // another number of voices must set it before this runs, in its constructor.
    void SetUp() override
    {
        ASSERT_EQ(FMOD::System_Create(&system), FMOD_OK);
        ASSERT_EQ(system->setOutput(FMOD_OUTPUTTYPE_CAPTURE), FMOD_OK);
        ASSERT_EQ(system->setDSPBufferSize(kBlock, 4), FMOD_OK);
        ASSERT_EQ(system->setSoftwareFormat(kRate, FMOD_SOUND_FORMAT_FLOAT, 0, 8, FMOD_DSP_RESAMPLER_LINEAR),
                  FMOD_OK);
        ASSERT_EQ(system->init(voices, FMOD_INIT_DEFAULT, nullptr), FMOD_OK);
    }
    void TearDown() override { system->release(); }

    FMOD::Sound* MonoSound(const std::vector<float>& samples, FMOD_MODE mode = FMOD_MODE_SAMPLE)
    {
        // A new name for each sound (sound1.wav, sound2.wav) keeps a later one from overwriting
        // the file of an earlier one.
        const std::string path = folder.Join("sound" + std::to_string(++sounds) + ".wav");
        SoundFiles::WriteFile(path,
                              SoundFiles::MakeWav(3, 1, kRate, 32, SoundFiles::FloatSampleBytes(samples)));
        FMOD::Sound* sound = nullptr;
        EXPECT_EQ(system->createSound(path.c_str(), mode, nullptr, &sound), FMOD_OK);
        return sound;
    }
    FMOD::Channel* Play(FMOD::Sound* sound, bool paused = false)
    {
        FMOD::Channel* channel = nullptr;
        EXPECT_EQ(system->playSound(FMOD_CHANNEL_FREE, sound, paused, &channel), FMOD_OK);
        return channel;
    }
    // The next frames of the capture output, left channel only.
    std::vector<float> PullLeft(unsigned int frames)
    {
        // Frames are interleaved: frame f has its left sample at 2 * f and its right one at 2 * f
        // + 1.
        std::vector<float> stereo(2 * static_cast<size_t>(frames));
        EXPECT_EQ(system->pullOutput(stereo.data(), frames), FMOD_OK);
        std::vector<float> left;
        for (unsigned int frame = 0; frame < frames; ++frame)
            left.push_back(stereo[2 * frame]);
        return left;
    }
    std::vector<float> PullStereo(unsigned int frames)
    {
        std::vector<float> stereo(2 * static_cast<size_t>(frames));
        EXPECT_EQ(system->pullOutput(stereo.data(), frames), FMOD_OK);
        return stereo;
    }
    static std::vector<float> Scaled(const std::vector<float>& samples, float gain)
    {
        std::vector<float> scaled;
        for (float sample : samples)
            scaled.push_back(sample * gain);
        return scaled;
    }

    int voices = 8;
    int sounds = 0;
    FMOD::System* system = nullptr;
    TemporaryFolder folder;
};
