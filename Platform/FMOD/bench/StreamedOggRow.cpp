// 32 streamed Ogg Vorbis channels of 48000 Hz stereo mixed into 1024-frame blocks. The kit decodes on its
// streaming thread, so both sides are timed by the process's processor time, the kit's after its rings have
// been refilled for the frames taken.
#include "AlternatedComparison.h"
#include "MixBenchRows.h"

#include "Platform/FMOD/System.h"

#include "Runtime/testsupport/platform_fmod/SoundFiles.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace
{
constexpr int kStreams = 32;
constexpr unsigned int kStreamBlock = 1024;
constexpr int kStreamRate = 48000;
constexpr double kStreamTarget = 1.1;
// How long a run waits for the streaming thread to refill the rings: processor time is not spent waiting.
constexpr auto kRefillWait = std::chrono::milliseconds(60);

volatile float s_StreamSink = 0.0f;

// One stream decoded by libvorbisfile straight from its bytes, looping at its end.
struct DirectStream
{
    SoundFiles::Bytes bytes;
    size_t position = 0;
    OggVorbis_File file{};
    float volume = 1.0f;
    float pan = 0.0f;

    static size_t Read(void* buffer, size_t size, size_t count, void* self)
    {
        auto* stream = static_cast<DirectStream*>(self);
        const size_t bytes = std::min(size * count, stream->bytes.size() - stream->position);
        std::memcpy(buffer, stream->bytes.data() + stream->position, bytes);
        stream->position += bytes;
        return bytes / size;
    }
    static int Seek(void* self, ogg_int64_t offset, int whence)
    {
        auto* stream = static_cast<DirectStream*>(self);
        const auto size = static_cast<ogg_int64_t>(stream->bytes.size());
        const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? stream->position : size;
        if (base + offset < 0 || base + offset > size)
            return -1;
        stream->position = static_cast<size_t>(base + offset);
        return 0;
    }
    static long Tell(void* self) { return static_cast<long>(static_cast<DirectStream*>(self)->position); }

    void Open()
    {
        const ov_callbacks callbacks{&Read, &Seek, nullptr, &Tell};
        if (ov_open_callbacks(this, &file, nullptr, 0, callbacks) != 0)
            std::abort();
    }
    // Decodes the block's frames and adds them at the kit's pan law for a stereo sound.
    void MixInto(float* block)
    {
        const float left = volume * std::min(1.0f, 1.0f - pan);
        const float right = volume * std::min(1.0f, 1.0f + pan);
        unsigned int frame = 0;
        while (frame < kStreamBlock)
        {
            float** pcm = nullptr;
            int link = 0;
            const long got = ov_read_float(&file, &pcm, static_cast<int>(kStreamBlock - frame), &link);
            if (got <= 0)
            {
                ov_pcm_seek(&file, 0);
                continue;
            }
            for (long index = 0; index < got; ++index, ++frame)
            {
                block[2 * frame] += pcm[0][index] * left;
                block[2 * frame + 1] += pcm[1][index] * right;
            }
        }
    }
};
} // namespace

void CompareStreamedOgg(TemporaryFolder& folder)
{
    FMOD::System* system = CaptureSystem(kStreamBlock, kStreamRate, kStreams);
    // The audio manager's stream buffer.
    system->setStreamBufferSize(64000, FMOD_TIMEUNIT_RAW_BYTES);
    std::vector<DirectStream> direct(kStreams);
    for (int stream = 0; stream < kStreams; ++stream)
    {
        DirectStream& peer = direct[stream];
        peer.bytes = SoundFiles::MakeOgg(
            SoundFiles::Tone(2, 2 * kStreamRate, kStreamRate, 80.0f * (stream + 1)), 2, kStreamRate, 0.4f);
        peer.volume = 0.2f + 0.02f * stream;
        peer.pan = -1.0f + 2.0f * stream / (kStreams - 1);
        peer.Open();
        const std::string path = folder.Join("stream" + std::to_string(stream) + ".ogg");
        SoundFiles::WriteFile(path, peer.bytes);
        FMOD::Sound* sound = nullptr;
        if (system->createSound(path.c_str(), FMOD_MODE_STREAM | FMOD_LOOP_NORMAL, nullptr, &sound) !=
            FMOD_OK)
            std::abort();
        FMOD::Channel* channel = nullptr;
        system->playSound(FMOD_CHANNEL_FREE, sound, true, &channel);
        channel->setVolume(peer.volume);
        channel->setPan(peer.pan);
        channel->setPaused(false);
    }
    std::vector<float> kitBlock(2 * kStreamBlock);
    std::vector<float> directBlock(2 * kStreamBlock);
    // A run takes fewer frames than a ring holds (8000 of this stereo), so the kit never starves.
    constexpr int kRepeats = 6;
    const auto refilled = [] { std::this_thread::sleep_for(kRefillWait); };
    bench::CompareMeasures(
        "32 streamed Ogg Vorbis channels into one 1024-frame block (processor time)",
        "audio kit, streaming thread and mix", "libvorbisfile and a plain mixing loop", kStreamTarget, 31,
        kRepeats,
        [&]
        {
            return bench::ProcessMicroseconds(
                [&]
                {
                    system->pullOutput(kitBlock.data(), kStreamBlock);
                    s_StreamSink = s_StreamSink + kitBlock[kStreamBlock];
                },
                kRepeats, refilled);
        },
        [&]
        {
            return bench::ProcessMicroseconds(
                [&]
                {
                    std::fill(directBlock.begin(), directBlock.end(), 0.0f);
                    for (DirectStream& stream : direct)
                        stream.MixInto(directBlock.data());
                    s_StreamSink = s_StreamSink + directBlock[kStreamBlock];
                },
                kRepeats, refilled);
        });
    for (DirectStream& stream : direct)
        ov_clear(&stream.file);
    system->release();
}
