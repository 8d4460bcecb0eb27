// Opening a sound as a sample beside the library called directly, on the same file, alternated in one
// process: a 10 s stereo Ogg Vorbis stream (made with libvorbisenc) beside ov_fopen and ov_read_float into
// interleaved floats, and a 10 s stereo 16-bit WAV file, which a sample keeps in 16 bits, beside reading its
// samples into a 16-bit buffer.
// Each row prints both sides' median and spread (lowest to highest) over the rounds, the ratio of the
// medians, the target and whether it is met.
#include "AlternatedComparison.h"

#include "Platform/FMOD/System.h"

#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/testsupport/platform_fmod/SoundFiles.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
constexpr int kRounds = 21;
constexpr double kTarget = 1.1;
constexpr int kRate = 44100;
constexpr int kFrames = 10 * kRate;

volatile float s_Sink = 0.0f;

void OpenAsSample(FMOD::System& system, const std::string& path)
{
    FMOD::Sound* sound = nullptr;
    if (system.createSound(path.c_str(), FMOD_MODE_SAMPLE, nullptr, &sound) != FMOD_OK)
        std::abort();
    s_Sink = s_Sink + static_cast<float>(sound->Length());
    sound->release();
}

void DecodeOggDirectly(const std::string& path)
{
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0)
        std::abort();
    const int channels = ov_info(&file, -1)->channels;
    const auto frames = static_cast<size_t>(ov_pcm_total(&file, -1));
    std::unique_ptr<float[]> samples(new float[frames * channels]);
    size_t done = 0;
    for (;;)
    {
        float** pcm = nullptr;
        int link = 0;
        const long got = ov_read_float(&file, &pcm, 4096, &link);
        if (got <= 0)
            break;
        float* out = samples.get() + done * channels;
        for (long i = 0; i < got; ++i)
            for (int channel = 0; channel < channels; ++channel)
                *out++ = pcm[channel][i];
        done += static_cast<size_t>(got);
    }
    ov_clear(&file);
    s_Sink = s_Sink + samples[done / 2];
}

// A sample keeps 16-bit PCM as it is (the mixer converts as it plays): the same work by hand is reading
// the samples after the canonical 44-byte header into a 16-bit buffer.
void ReadWavDirectly(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::fseek(file, 0, SEEK_END);
    const auto size = static_cast<size_t>(std::ftell(file));
    std::fseek(file, 44, SEEK_SET);
    const size_t samples = (size - 44) / 2;
    std::unique_ptr<int16_t[]> pcm(new int16_t[samples]);
    if (std::fread(pcm.get(), 2, samples, file) != samples)
        std::abort();
    std::fclose(file);
    s_Sink = s_Sink + pcm[samples / 2];
}
} // namespace

int main()
{
    TemporaryFolder folder;
    std::vector<float> signal = SoundFiles::Tone(2, kFrames, kRate, 440.0f);
    const std::vector<float> noise = SoundFiles::Noise(2, kFrames);
    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] = 0.7f * signal[i] + 0.3f * noise[i];
    const std::string oggPath = folder.Join("tone.ogg");
    SoundFiles::WriteFile(oggPath, SoundFiles::MakeOgg(signal, 2, kRate, 0.4f));
    std::vector<int32_t> integers;
    for (float sample : signal)
        integers.push_back(static_cast<int32_t>(sample * 32767.0f));
    const std::string wavPath = folder.Join("tone.wav");
    SoundFiles::WriteFile(wavPath,
                          SoundFiles::MakeWav(1, 2, kRate, 16, SoundFiles::IntegerSampleBytes(integers, 16)));

    FMOD::System* system = nullptr;
    FMOD::System_Create(&system);
    system->setOutput(FMOD_OUTPUTTYPE_CAPTURE);
    system->init(32, FMOD_INIT_DEFAULT, nullptr);
    bench::Compare(
        "10 s stereo Ogg Vorbis opened as a sample, beside ov_fopen and ov_read_float", "audio kit, sample",
        "libvorbisfile directly", kTarget, kRounds, 1, [&] { OpenAsSample(*system, oggPath); },
        [&] { DecodeOggDirectly(oggPath); });
    bench::Compare(
        "10 s stereo 16-bit WAV opened as a sample, beside fread into the same 16-bit layout",
        "audio kit, sample", "fread of the samples", kTarget, kRounds, 1,
        [&] { OpenAsSample(*system, wavPath); }, [&] { ReadWavDirectly(wavPath); });
    system->release();
    return 0;
}
