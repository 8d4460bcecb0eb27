// Mixing one 1024-frame float block through the capture output, beside a peer doing the same work:
// - 32 channels of 16-bit stereo sound, each at its own volume and pan, beside a scalar loop doing the same
//   conversion, gain, pan and sum over the same samples (a sample keeps 16-bit PCM; the mixer converts);
// - 32 mono 3D channels of 44100 Hz float sound placed around the listener, mixed to 48000 Hz stereo, beside
//   OpenAL Soft's loopback device (float, the linear resampler) rendering the same sources;
// - the rows of MixBenchRows.h: 32 streamed Ogg Vorbis channels, and one "SFX Reverb" unit.
#include "AlternatedComparison.h"
#include "MixBenchRows.h"

#include "Platform/FMOD/System.h"

#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/testsupport/platform_fmod/SoundFiles.h"

// The extensions' functions (loopback rendering, resampler names) are declared with their prototypes.
#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
// Runs the mixer and a peer over the same material and has bench::Compare time the two lambdas of
// a row. main writes generated samples to WAV files for the kit and keeps them in Source entries
// for MixScalar, with equal volume and pan on both sides; Compare3D feeds the same sounds and the
// positions of PlaceOnCircle to the kit and to OpenALScene. Both sides keep their play positions
// between calls, so a call renders the block after the last one. main owns the temporary folder,
// which outlives the system of each row.
constexpr int kChannels = 32;
constexpr unsigned int kBlock = 1024;
constexpr int kRate = 48000;
constexpr int kSoundFrames = 4 * kRate;
constexpr double kTarget = 1.1;
constexpr double kTarget3D = 1.5;
constexpr int kSourceRate = 44100;

// Volatile, so the load and the store must really happen and the optimizer cannot drop the mixing
// whose result is added here.
volatile float s_Sink = 0.0f;

struct Source
{
    std::vector<int16_t> samples;
    float volume;
    float pan;
    // Counted in stereo frames, not in samples, hence the doubling where MixScalar indexes the
    // data.
    size_t position = 0;
};

// The kit's pan law for a stereo sound: each side at full gain until the pan leans away from it.
void MixScalar(std::vector<Source>& sources, float* block)
{
    std::fill(block, block + 2 * kBlock, 0.0f);
    for (Source& source : sources)
    {
        // A pan of 0.5 gives min(1, 0.5) = 0.5 on the left and min(1, 1.5) = 1 on the right; a pan
        // of -1 silences the right side and leaves the left at the full volume.
        const float left = source.volume * std::min(1.0f, 1.0f - source.pan);
        const float right = source.volume * std::min(1.0f, 1.0f + source.pan);
        const int16_t* frames = source.samples.data() + 2 * source.position;
        for (unsigned int frame = 0; frame < kBlock; ++frame)
        {
            block[2 * frame] += static_cast<float>(frames[2 * frame]) * (1.0f / 32768.0f) * left;
            block[2 * frame + 1] += static_cast<float>(frames[2 * frame + 1]) * (1.0f / 32768.0f) * right;
        }
        // Wrapping one block short of the end keeps position + kBlock inside the samples, so the
        // inner loop needs no wrap test. With 192000 frames the modulus is 190976: after the block
        // at 190464 the next starts at 191488 % 190976 = 512.
        source.position = (source.position + kBlock) % (kSoundFrames - kBlock);
    }
    s_Sink = s_Sink + block[kBlock];
}
// Where source i of 32 stands: on a circle of radius 5 around the listener, a little above or below it.
void PlaceOnCircle(int source, float place[3])
{
    // Source 0 stands at (0, 0.5, 5) and source 8, a quarter turn on, at (5, 0.5, 0).
    const double angle = 2.0 * M_PI * source / kChannels;
    place[0] = static_cast<float>(5.0 * std::sin(angle));
    place[1] = source % 2 == 0 ? 0.5f : -0.5f;
    place[2] = static_cast<float>(5.0 * std::cos(angle));
}

// OpenAL Soft rendering the 32 sources through a loopback device into float stereo at 48000 Hz.
class OpenALScene
{
public:
    explicit OpenALScene(const std::vector<std::vector<float>>& sounds)
    {
        m_Device = alcLoopbackOpenDeviceSOFT(nullptr);
        // Pairs of key and value, closed by the zero. HRTF is turned off because its filtering
        // would be extra work that the kit's side does not do.
        const ALCint attributes[] = {ALC_FREQUENCY,
                                     kRate,
                                     ALC_FORMAT_CHANNELS_SOFT,
                                     ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT,
                                     ALC_FLOAT_SOFT,
                                     ALC_HRTF_SOFT,
                                     ALC_FALSE,
                                     0};
        m_Context = alcCreateContext(m_Device, attributes);
        alcMakeContextCurrent(m_Context);
        ALint linear = 0;
        // The library numbers its resamplers itself, so the linear one is found by name; index 0
        // stays chosen if no name matches.
        const ALint resamplers = alGetInteger(AL_NUM_RESAMPLERS_SOFT);
        for (ALint index = 0; index < resamplers; ++index)
            if (std::strcmp(alGetStringiSOFT(AL_RESAMPLER_NAME_SOFT, index), "Linear") == 0)
                linear = index;
        alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
        const ALfloat orientation[] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
        alListenerfv(AL_ORIENTATION, orientation);
        for (int source = 0; source < kChannels; ++source)
        {
            ALuint buffer = 0;
            alGenBuffers(1, &buffer);
            alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, sounds[source].data(),
                         static_cast<ALsizei>(sounds[source].size() * sizeof(float)), kSourceRate);
            ALuint played = 0;
            alGenSources(1, &played);
            alSourcei(played, AL_BUFFER, static_cast<ALint>(buffer));
            alSourcei(played, AL_LOOPING, AL_TRUE);
            alSourcei(played, AL_SOURCE_RESAMPLER_SOFT, linear);
            float place[3];
            PlaceOnCircle(source, place);
            alSource3f(played, AL_POSITION, place[0], place[1], place[2]);
            // The counterpart of the minimum distance of 1 set in Compare3D. The sources are about
            // 5.02 away, so OpenAL's default inverse distance model gives them a gain of about 1 /
            // 5.02 = 0.2.
            alSourcef(played, AL_REFERENCE_DISTANCE, 1.0f);
            alSourcePlay(played);
            m_Buffers.push_back(buffer);
            m_Sources.push_back(played);
        }
        // OpenAL holds the first error until it is read, so this one check covers the calls made
        // for the listener, the buffers and the sources.
        if (alGetError() != AL_NO_ERROR)
            std::abort();
    }
    ~OpenALScene()
    {
        // The order matters: a buffer still attached to a source cannot be deleted, a context
        // should not be current when it is destroyed, and a device cannot be closed while it has a
        // context.
        alDeleteSources(static_cast<ALsizei>(m_Sources.size()), m_Sources.data());
        alDeleteBuffers(static_cast<ALsizei>(m_Buffers.size()), m_Buffers.data());
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_Context);
        alcCloseDevice(m_Device);
    }
    // The count is in frames, so block must have room for 2 * kBlock floats.
    void Render(float* block) { alcRenderSamplesSOFT(m_Device, block, kBlock); }

private:
    ALCdevice* m_Device = nullptr;
    ALCcontext* m_Context = nullptr;
    std::vector<ALuint> m_Buffers;
    std::vector<ALuint> m_Sources;
};

void Compare3D(TemporaryFolder& folder)
{
    FMOD::System* system = CaptureSystem(kBlock, kRate, kChannels);
    std::vector<std::vector<float>> sounds;
    for (int source = 0; source < kChannels; ++source)
    {
        sounds.push_back(SoundFiles::Tone(1, 2 * kSourceRate, kSourceRate, 90.0f * (source + 1)));
        const std::string path = folder.Join("mono" + std::to_string(source) + ".wav");
        SoundFiles::WriteFile(
            path, SoundFiles::MakeWav(3, 1, kSourceRate, 32, SoundFiles::FloatSampleBytes(sounds.back())));
        FMOD::Sound* sound = nullptr;
        if (system->createSound(path.c_str(), FMOD_MODE_SAMPLE | FMOD_LOOP_NORMAL | FMOD_MODE_3D, nullptr,
                                &sound) != FMOD_OK)
            std::abort();
        FMOD::Channel* channel = nullptr;
        // Started paused, so that position and distances are set before the channel can be mixed.
        system->playSound(FMOD_CHANNEL_FREE, sound, true, &channel);
        float place[3];
        PlaceOnCircle(source, place);
        const FMOD_VECTOR position{place[0], place[1], place[2]};
        channel->set3DAttributes(&position, nullptr);
        channel->set3DMinMaxDistance(1.0f, 10000.0f);
        channel->setPaused(false);
    }
    OpenALScene scene(sounds);
    std::vector<float> kitBlock(2 * kBlock);
    std::vector<float> openALBlock(2 * kBlock);
    // The lambdas capture by reference; the system, the scene and both blocks must live until
    // Compare returns.
    bench::Compare(
        "32 mono 3D channels at 44100 Hz mixed to 48000 Hz stereo", "audio kit, capture output",
        "OpenAL Soft loopback, linear", kTarget3D, 31, 50,
        [&]
        {
            system->pullOutput(kitBlock.data(), kBlock);
            s_Sink = s_Sink + kitBlock[kBlock];
        },
        [&]
        {
            scene.Render(openALBlock.data());
            s_Sink = s_Sink + openALBlock[kBlock];
        });
    system->release();
}
} // namespace

int main()
{
    TemporaryFolder folder;
    FMOD::System* system = CaptureSystem(kBlock, kRate, kChannels);

    std::vector<Source> sources;
    for (int channel = 0; channel < kChannels; ++channel)
    {
        const std::vector<float> tone = SoundFiles::Tone(2, kSoundFrames, kRate, 110.0f * (channel + 1));
        Source source;
        // Scaling by 32767 maps 1.0 to the largest int16_t; 32768 would not fit.
        for (float sample : tone)
            source.samples.push_back(static_cast<int16_t>(sample * 32767.0f));
        source.volume = 0.2f + 0.025f * channel;
        // The float factor comes first, so the division is not an integer one: channel 0 gets -1
        // and channel 31 gets exactly 1.
        source.pan = -1.0f + 2.0f * channel / (kChannels - 1);
        const std::string path = folder.Join("tone" + std::to_string(channel) + ".wav");
        std::vector<int32_t> integers(source.samples.begin(), source.samples.end());
        SoundFiles::WriteFile(
            path, SoundFiles::MakeWav(1, 2, kRate, 16, SoundFiles::IntegerSampleBytes(integers, 16)));
        FMOD::Sound* sound = nullptr;
        // The 4 s sound holds 187.5 blocks, so it must loop to keep sounding through a longer run.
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
    // The rows share the folder, so their file names must differ, as mono, tone, stream and noise
    // do.
    Compare3D(folder);
    CompareStreamedOgg(folder);
    CompareReverb(folder);
    return 0;
}
