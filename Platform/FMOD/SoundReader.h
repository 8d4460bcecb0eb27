#pragma once
// Reads a ready sound's frames from its start, as interleaved floats of its channels: what a playing channel
// pulls. A sample's frames are read in place; a compressed sample gets a decoder of its own over the kept
// bytes; a stream or an open-user sound has one decoder, which the newest reader takes over (an older reader
// then reads nothing more; the sound's decoder lock keeps readers on several threads one at a time in it). A
// read that fails ends the reader: it delivers nothing after, never stale data; only a file that is not ready
// yet (FMOD_ERR_NOT_READY) leaves it to be read or sought again.
#include "Platform/FMOD/Decoder.h"
#include "Platform/FMOD/Memory.h"
#include "Platform/FMOD/PcmDecoder.h"

#include <cstdint>

namespace FMOD
{
class Sound;
class MemorySource;

class SoundReader : public KitObject
{
public:
    // FMOD_ERR_NOT_READY for a sound still opening; the open's failure for one that failed.
    static FMOD_RESULT Open(Sound& sound, SoundReader*& reader);
    ~SoundReader();
    SoundReader(const SoundReader&) = delete;
    SoundReader& operator=(const SoundReader&) = delete;

    int Channels() const;
    // Up to frames frames into out; fewer at the end of the sound. The first failure is answered once and
    // ends the reader.
    FMOD_RESULT Read(float* out, size_t frames, size_t& delivered);
    FMOD_RESULT Seek(uint64_t frame);
    bool Ended() const { return m_Ended; }

private:
    explicit SoundReader(Sound& sound) : m_Sound(sound) {}
    // The decoder this reader reads through, or null when another reader took the sound's decoder over.
    Decoder* ActiveDecoder();

    Sound& m_Sound;
    uint64_t m_Position = 0;
    MemorySource* m_Encoded = nullptr;
    Decoder* m_OwnDecoder = nullptr;
    uint32_t m_Turn = 0;
    bool m_Ended = false;
};
} // namespace FMOD
