/*
 * Turns a caller's PCM callbacks into a decoder. Read asks the feed for raw bytes piece by piece
 * into m_Scratch and converts them to floats, while m_Next tracks the position that Seek moves.
 */
#include "Platform/FMOD/UserDecoder.h"

#include "Platform/FMOD/PcmConversion.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace FMOD
{
UserDecoder::UserDecoder(const Feed& feed, FMOD_MEMORY_TYPE scratchType)
    : m_Feed(feed), m_FrameBytes(static_cast<size_t>(BytesPerSample(feed.format)) * feed.channels),
      m_Scratch(scratchType)
{
    m_Channels = feed.channels;
    m_Rate = feed.rate;
    m_Length = feed.frames;
}

FMOD_RESULT UserDecoder::Read(float* out, size_t frames, size_t& delivered)
{
    delivered = 0;
    // Past the end the inner min makes the remainder 0 instead of letting the unsigned subtraction
    // wrap.
    if (m_Feed.frames != kEndlessFrames)
        frames =
            static_cast<size_t>(std::min<uint64_t>(frames, m_Feed.frames - std::min(m_Next, m_Feed.frames)));
    // At least one frame, even when decodeBytes is smaller. With 4096 bytes of 16-bit stereo a
    // piece is 1024 frames, so 2500 frames take calls of 1024, 1024 and 452.
    const size_t framesPerPiece = std::max<size_t>(m_Feed.decodeBytes / m_FrameBytes, 1);
    if (!m_Scratch.Reserve(framesPerPiece * m_FrameBytes))
        return FMOD_ERR_OUT_OF_MEMORY;
    while (delivered < frames)
    {
        const size_t piece = std::min(frames - delivered, framesPerPiece);
        const size_t bytes = piece * m_FrameBytes;
        float* target = out + delivered * m_Channels;
        // A callback that writes less than it is asked leaves silence, never old bytes.
        std::memset(m_Scratch.Data(), 0, bytes);
        if (m_Feed.read(m_Feed.sound, m_Scratch.Data(), static_cast<unsigned int>(bytes)) == FMOD_OK)
            ConvertToFloat(m_Feed.format, m_Scratch.Data(), piece * m_Channels, target);
        else
            std::fill(target, target + piece * m_Channels, 0.0f);
        // Silent pieces advance the position too, so a sound of fixed length still ends on time.
        delivered += piece;
        m_Next += piece;
    }
    return FMOD_OK;
}

FMOD_RESULT UserDecoder::Seek(uint64_t frame)
{
    if (m_Feed.frames != kEndlessFrames && frame > m_Feed.frames)
        return FMOD_ERR_INVALID_PARAMETER;
    m_Next = frame;
    // The callback takes a 32-bit position, so larger frames are clamped; its result does not
    // affect the seek.
    if (m_Feed.setPosition)
        m_Feed.setPosition(m_Feed.sound, 0, static_cast<unsigned int>(std::min<uint64_t>(frame, UINT32_MAX)),
                           FMOD_TIMEUNIT_PCM);
    return FMOD_OK;
}
} // namespace FMOD
