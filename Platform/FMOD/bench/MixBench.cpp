// One 1024-frame float block of 32 channels of 16-bit stereo sound, each at its own volume and pan, mixed
// through the capture output, beside a scalar loop doing the same conversion, gain, pan and sum over the same
// samples. The kit decodes the sounds to floats when they open; the loop converts the 16-bit samples as it
// goes.
#include "AlternatedComparison.h"

#include "Platform/FMOD/System.h"

#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/testsupport/platform_fmod/SoundFiles.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
constexpr int kChannels = 32;
constexpr unsigned int kBlock = 1024;
constexpr int kRate = 48000;
constexpr int kSoundFrames = 4 * kRate;
constexpr double kTarget = 1.1;

volatile float s_Sink = 0.0f;

struct Source
{
    std::vector<int16_t> samples;
    float volume;
    float pan;
    size_t position = 0;
};

// The kit's pan law for a stereo sound: each side at full gain until the pan leans away from it.
void MixScalar(std::vector<Source>& sources, float* block)
{
    std::fill(block, block + 2 * kBlock, 0.0f);
    for (Source& source : sources)
    {
        const float left = source.volume * std::min(1.0f, 1.0f - source.pan);
        const float right = source.volume * std::min(1.0f, 1.0f + source.pan);
        const int16_t* frames = source.samples.data() + 2 * source.position;
        for (unsigned int frame = 0; frame < kBlock; ++frame)
        {
            block[2 * frame] += static_cast<float>(frames[2 * frame]) * (1.0f / 32768.0f) * left;
            block[2 * frame + 1] += static_cast<float>(frames[2 * frame + 1]) * (1.0f / 32768.0f) * right;
        }
        source.position = (source.position + kBlock) % (kSoundFrames - kBlock);
    }
    s_Sink = s_Sink + block[kBlock];
}
} // namespace

int main()
{
    TemporaryFolder folder;
    FMOD::System* system = nullptr;
    FMOD::System_Create(&system);
    system->setOutput(FMOD_OUTPUTTYPE_CAPTURE);
    system->setDSPBufferSize(kBlock, 4);
    system->setSoftwareFormat(kRate, FMOD_SOUND_FORMAT_FLOAT, 0, 8, FMOD_DSP_RESAMPLER_LINEAR);
    system->init(kChannels, FMOD_INIT_DEFAULT, nullptr);

    std::vector<Source> sources;
    for (int channel = 0; channel < kChannels; ++channel)
    {
        const std::vector<float> tone = SoundFiles::Tone(2, kSoundFrames, kRate, 110.0f * (channel + 1));
        Source source;
        for (float sample : tone)
            source.samples.push_back(static_cast<int16_t>(sample * 32767.0f));
        source.volume = 0.2f + 0.025f * channel;
        source.pan = -1.0f + 2.0f * channel / (kChannels - 1);
        const std::string path = folder.Join("tone" + std::to_string(channel) + ".wav");
        std::vector<int32_t> integers(source.samples.begin(), source.samples.end());
        SoundFiles::WriteFile(
            path, SoundFiles::MakeWav(1, 2, kRate, 16, SoundFiles::IntegerSampleBytes(integers, 16)));
        FMOD::Sound* sound = nullptr;
        if (system->createSound(path.c_str(), FMOD_MODE_SAMPLE | FMOD_LOOP_NORMAL, nullptr, &sound) !=
            FMOD_OK)
            return 1;
        FMOD::Channel* played = nullptr;
        system->playSound(FMOD_CHANNEL_FREE, sound, true, &played);
        played->setVolume(source.volume);
        played->setPan(source.pan);
        played->setPaused(false);
        sources.push_back(std::move(source));
    }

    std::vector<float> kitBlock(2 * kBlock);
    std::vector<float> scalarBlock(2 * kBlock);
    bench::Compare(
        "32 channels of 16-bit stereo into one 1024-frame block", "audio kit, capture output",
        "scalar conversion, gain, pan and sum", kTarget, 31, 50,
        [&]
        {
            system->pullOutput(kitBlock.data(), kBlock);
            s_Sink = s_Sink + kitBlock[kBlock];
        },
        [&] { MixScalar(sources, scalarBlock.data()); });
    system->release();
    return 0;
}
