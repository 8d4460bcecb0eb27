#pragma once
// An open-user sound: its data comes from the PCM read callback, in the format, channels and rate of its
// extra information, a decode buffer at a time; a seek tells the set-position callback. A read the callback
// does not fill (any result but FMOD_OK) gives silence for that buffer, and the sound goes on: a sound fed
// from a queue answers "not ready" while the queue is short.
#include "Platform/FMOD/CreateSoundInfo.h"
#include "Platform/FMOD/Decoder.h"

namespace FMOD
{
class UserDecoder final : public Decoder
{
public:
    struct Feed
    {
        FMOD_SOUND* sound = nullptr;
        FMOD_SOUND_PCMREADCALLBACK read = nullptr;
        FMOD_SOUND_PCMSETPOSCALLBACK setPosition = nullptr;
        FMOD_SOUND_FORMAT format = FMOD_SOUND_FORMAT_NONE;
        int channels = 0;
        int rate = 0;
        // Frames, or kEndlessFrames.
        uint64_t frames = 0;
        // Bytes asked of the callback at a time (whole frames).
        size_t decodeBytes = 0;
    };

    explicit UserDecoder(const Feed& feed, FMOD_MEMORY_TYPE scratchType);
    FMOD_RESULT Read(float* out, size_t frames, size_t& delivered) override;
    FMOD_RESULT Seek(uint64_t frame) override;

private:
    Feed m_Feed;
    size_t m_FrameBytes;
    uint64_t m_Next = 0;
    KitBuffer<uint8_t> m_Scratch;
};
} // namespace FMOD
