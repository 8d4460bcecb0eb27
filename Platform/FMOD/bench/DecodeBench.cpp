// Opening a sound as a sample beside the library called directly, on the same file, alternated in one
// process: a 10 s stereo Ogg Vorbis stream (made with libvorbisenc) beside ov_fopen and ov_read_float into
// interleaved floats, and a 10 s stereo 16-bit WAV file beside reading the file and a plain conversion loop.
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

void ConvertWavDirectly(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::fseek(file, 0, SEEK_END);
    const auto size = static_cast<size_t>(std::ftell(file));
    std::fseek(file, 0, SEEK_SET);
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[size]);
    if (std::fread(bytes.get(), 1, size, file) != size)
        std::abort();
    std::fclose(file);
    // The canonical 44-byte header, then the samples.
    const size_t samples = (size - 44) / 2;
    const uint8_t* pcm = bytes.get() + 44;
    std::unique_ptr<float[]> floats(new float[samples]);
    for (size_t i = 0; i < samples; ++i)
    {
        int16_t value;
        std::memcpy(&value, pcm + 2 * i, sizeof value);
        floats[i] = static_cast<float>(value) * (1.0f / 32768.0f);
    }
    s_Sink = s_Sink + floats[samples / 2];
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
    bench::Compare("10 s stereo Ogg Vorbis opened as a sample, beside ov_fopen and ov_read_float",
                   "audio kit, sample", "libvorbisfile directly", kTarget, kRounds, 1,
                   [&] { OpenAsSample(*system, oggPath); }, [&] { DecodeOggDirectly(oggPath); });
    bench::Compare("10 s stereo 16-bit WAV opened as a sample, beside fread and a conversion loop",
                   "audio kit, sample", "fread and a conversion loop", kTarget, kRounds, 1,
                   [&] { OpenAsSample(*system, wavPath); }, [&] { ConvertWavDirectly(wavPath); });
    system->release();
    return 0;
}
