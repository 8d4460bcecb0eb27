// 32 sources played through AudioSource components, as a game plays them, each 1024-frame block pulled from
// the capture output, beside a plain loop mixing the same samples with the kit's stereo pan law, at the same
// volumes and pans (the first block of both sides compared first):
// - float stereo sounds at the output rate (48000 Hz);
// - 16-bit mono sounds at 44100 Hz, resampled to 48000 Hz by blending each frame with the next.
// The sides alternate in one process, each round starting with the other side.
#include "Platform/FMOD/System.h"
#include "Platform/FMOD/bench/AlternatedComparison.h"
#include "Runtime/Audio/clips/AudioClip.h"
#include "Runtime/Audio/sources/AudioSource.h"
#include "Runtime/foundation/startup/FoundationStartup.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/testsupport/audio/CaptureAudio.h"
#include "Runtime/testsupport/objects/ObjectWithTransform.h"
#include "Runtime/testsupport/platform_fmod/SoundFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr int kSourceCount = 32;
constexpr unsigned int kBlock = 1024;
constexpr int kOutputRate = 48000;
constexpr int kResampledRate = 44100;
constexpr double kTarget = 1.5;
constexpr int kFractionBits = 32;

volatile float s_Sink = 0.0f;

void RegisterBenchClasses(void*)
{
    RegisterObjectModelClasses();
    CaptureAudio::RegisterClasses();
}

// One source of the plain loop: its float samples or its 16-bit ones (converted as the kit converts them, in
// the loop), its gains and its place.
struct PlainSource
{
    std::vector<float> samples;
    std::vector<int16_t> pcm;
    int channels = 1;
    int rate = kOutputRate;
    float left = 0.0f;
    float right = 0.0f;
    // 32.32 frames into the samples.
    int64_t position = 0;
};

// The plain loop: each source's frames (blended with the next by the position's fraction when the rate
// differs from the output's) times its two gains, summed, looping at the sound's end.
void MixPlain(std::vector<PlainSource>& sources, float* block)
{
    std::fill(block, block + 2 * kBlock, 0.0f);
    for (PlainSource& source : sources)
    {
        if (source.channels == 2)
        {
            const int64_t frames = static_cast<int64_t>(source.samples.size()) / 2;
            const float* samples = source.samples.data();
            int64_t frame = source.position >> kFractionBits;
            for (unsigned int out = 0; out < kBlock; ++out)
            {
                block[2 * out] += samples[2 * frame] * source.left;
                block[2 * out + 1] += samples[2 * frame + 1] * source.right;
                frame = frame + 1 == frames ? 0 : frame + 1;
            }
            source.position = frame << kFractionBits;
            continue;
        }
        const int64_t frames = static_cast<int64_t>(source.pcm.size());
        const int16_t* samples = source.pcm.data();
        const int64_t step = (static_cast<int64_t>(source.rate) << kFractionBits) / kOutputRate;
        const int64_t end = frames << kFractionBits;
        int64_t position = source.position;
        for (unsigned int out = 0; out < kBlock; ++out)
        {
            const int64_t index = position >> kFractionBits;
            const float towards =
                static_cast<float>(position & ((int64_t{1} << kFractionBits) - 1)) * (1.0f / 4294967296.0f);
            const float current = static_cast<float>(samples[index]) * (1.0f / 32768.0f);
            const float next =
                static_cast<float>(samples[index + 1 == frames ? 0 : index + 1]) * (1.0f / 32768.0f);
            const float value = current + (next - current) * towards;
            block[2 * out] += value * source.left;
            block[2 * out + 1] += value * source.right;
            position += step;
            if (position >= end)
                position -= end;
        }
        source.position = position;
    }
    s_Sink = s_Sink + block[kBlock];
}

float VolumeOf(int index)
{
    return 0.2f + 0.02f * static_cast<float>(index);
}

float PanOf(int index)
{
    return -1.0f + 2.0f * static_cast<float>(index) / (kSourceCount - 1);
}

// The engine's side: the capture output's audio manager (CaptureAudio.h) and the playing sources of the
// clips, each on a game object of its own.
class SourcePlayers
{
public:
    FMOD::System& Kit() { return *m_Audio.Manager().GetFMODSystem(); }

    static AudioClip* MakeClip(const std::string& path, int channels, int rate, float seconds)
    {
        StreamedResource resource;
        resource.m_Source = path.c_str();
        auto* clip = Produce<AudioClip>();
        clip->SetResource(resource);
        clip->SetChannels(channels);
        clip->SetFrequency(rate);
        clip->SetLength(seconds);
        clip->AwakeFromLoad(kAwakeLoadedFromFile);
        return clip;
    }

    void Play(AudioClip* clip, float volume, float pan)
    {
        GameObject* gameObject = NewInactiveObjectWithTransform("Source");
        AudioSource* source = CaptureAudio::AddSource(*gameObject, clip);
        source->SetLoop(true);
        source->SetVolume(volume);
        source->SetPan2D(pan);
        gameObject->Activate();
        source->Play(0.0);
        m_Sources.push_back(source);
    }

    // The managers' frame, as the player loop runs it once a frame.
    void Update() { m_Audio.Frame(); }

    void StopAll()
    {
        for (AudioSource* source : m_Sources)
            source->Stop(true);
        m_Sources.clear();
        Update();
    }

private:
    CaptureAudio m_Audio;
    std::vector<AudioSource*> m_Sources;
};

// Largest difference between the two sides' blocks.
float LargestDifference(const std::vector<float>& a, const std::vector<float>& b)
{
    float largest = 0.0f;
    for (size_t index = 0; index < a.size(); ++index)
        largest = std::max(largest, std::fabs(a[index] - b[index]));
    return largest;
}

// Plays the sounds through the sources and through the plain loop, checks their first blocks agree, then
// times both. False when the blocks differ.
bool CompareRow(const char* title, SourcePlayers& players, std::vector<PlainSource>& plain,
                const std::vector<AudioClip*>& clips)
{
    for (int index = 0; index < kSourceCount; ++index)
        players.Play(clips[static_cast<size_t>(index)], VolumeOf(index), PanOf(index));
    players.Update();
    std::vector<float> kitBlock(2 * kBlock);
    std::vector<float> plainBlock(2 * kBlock);
    players.Kit().pullOutput(kitBlock.data(), kBlock);
    MixPlain(plain, plainBlock.data());
    const float difference = LargestDifference(kitBlock, plainBlock);
    std::printf("\n%s: first blocks differ by at most %.2e\n", title, static_cast<double>(difference));
    if (difference > 1e-4f)
    {
        std::printf("  the two sides do not mix the same\n");
        players.StopAll();
        return false;
    }
    int blocks = 0;
    bench::Compare(
        title, "AudioSource components, pulled", "plain loop, same law", kTarget, 31, 50,
        [&]
        {
            // The managers' frame once every block, as at a 47 Hz frame rate.
            players.Update();
            players.Kit().pullOutput(kitBlock.data(), kBlock);
            s_Sink = s_Sink + kitBlock[kBlock];
            ++blocks;
        },
        [&] { MixPlain(plain, plainBlock.data()); });
    players.StopAll();
    return blocks > 0;
}
} // namespace

int main()
{
    StartFoundation();
    StartObjectModel(&RegisterBenchClasses, nullptr);
    PostInitializeAllClasses();
    bool same = true;
    {
        TemporaryFolder folder;
        SourcePlayers players;
        int rate = 0;
        FMOD_SOUND_FORMAT format{};
        int outputs = 0;
        players.Kit().getSoftwareFormat(&rate, &format, &outputs, nullptr, nullptr, nullptr);
        std::printf("output: %d Hz, %d channels\n", rate, outputs);

        std::vector<AudioClip*> stereoClips;
        std::vector<PlainSource> stereo;
        std::vector<AudioClip*> monoClips;
        std::vector<PlainSource> mono;
        for (int index = 0; index < kSourceCount; ++index)
        {
            const float pan = std::clamp(PanOf(index), -1.0f, 1.0f);
            const float volume = VolumeOf(index);
            PlainSource source;
            source.left = volume * std::min(1.0f, 1.0f - pan);
            source.right = volume * std::min(1.0f, 1.0f + pan);

            source.channels = 2;
            source.rate = kOutputRate;
            source.samples =
                SoundFiles::Tone(2, kOutputRate, kOutputRate, 110.0f * static_cast<float>(index + 1));
            const std::string stereoPath = folder.Join("stereo" + std::to_string(index) + ".wav");
            SoundFiles::WriteFile(
                stereoPath,
                SoundFiles::MakeWav(3, 2, kOutputRate, 32, SoundFiles::FloatSampleBytes(source.samples)));
            stereoClips.push_back(SourcePlayers::MakeClip(stereoPath, 2, kOutputRate, 1.0f));
            stereo.push_back(source);

            source.channels = 1;
            source.rate = kResampledRate;
            std::vector<int32_t> integers;
            source.samples.clear();
            for (float value :
                 SoundFiles::Tone(1, kResampledRate, kResampledRate, 90.0f * static_cast<float>(index + 1)))
            {
                const auto sample = static_cast<int16_t>(value * 32767.0f);
                integers.push_back(sample);
                source.pcm.push_back(sample);
            }
            const std::string monoPath = folder.Join("mono" + std::to_string(index) + ".wav");
            SoundFiles::WriteFile(
                monoPath,
                SoundFiles::MakeWav(1, 1, kResampledRate, 16, SoundFiles::IntegerSampleBytes(integers, 16)));
            monoClips.push_back(SourcePlayers::MakeClip(monoPath, 1, kResampledRate, 1.0f));
            mono.push_back(source);
        }
        same = CompareRow("32 float stereo sources at the output rate", players, stereo, stereoClips) && same;
        same = CompareRow("32 16-bit mono sources resampled 44100 to 48000 Hz", players, mono, monoClips) &&
               same;
    }
    StopObjectModel();
    StopFoundation();
    return same ? 0 : 1;
}
