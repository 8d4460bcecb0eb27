#pragma once
// PCM data at a place in a source: the data chunk of a WAV file, or a raw sound's bytes.
#include "Platform/FMOD/ByteSource.h"
#include "Platform/FMOD/Decoder.h"

namespace FMOD
{
struct PcmLayout
{
    FMOD_SOUND_FORMAT format = FMOD_SOUND_FORMAT_NONE;
    int channels = 0;
    int rate = 0;
    // Where the samples start in the source and how many whole frames follow.
    uint64_t dataOffset = 0;
    uint64_t frames = 0;
};

class PcmDecoder final : public Decoder
{
public:
    // The source outlives the decoder; the bytes read on their way to floats sit in memory of scratchType.
    PcmDecoder(ByteSource& source, const PcmLayout& layout, FMOD_MEMORY_TYPE scratchType);
    FMOD_RESULT Read(float* out, size_t frames, size_t& delivered) override;
    FMOD_RESULT Seek(uint64_t frame) override;

private:
    ByteSource& m_Source;
    PcmLayout m_Layout;
    size_t m_FrameBytes;
    uint64_t m_Next = 0;
    KitBuffer<uint8_t> m_Scratch;
};
} // namespace FMOD
