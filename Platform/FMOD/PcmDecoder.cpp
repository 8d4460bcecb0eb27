/*
 * Reads raw samples from a source in pieces, through a scratch buffer, and converts each piece to
 * floats. The next frame to read is the only position kept, and every read works out its byte
 * offset from it, so Seek needs no access to the source.
 */
#include "Platform/FMOD/PcmDecoder.h"

#include "Platform/FMOD/PcmConversion.h"

#include <algorithm>

namespace FMOD
{
namespace
{
// Bytes read from the source at a time.
constexpr size_t kScratchBytes = 256 * 1024;
} // namespace

PcmDecoder::PcmDecoder(ByteSource& source, const PcmLayout& layout, FMOD_MEMORY_TYPE scratchType)
    : m_Source(source), m_Layout(layout),
      m_FrameBytes(static_cast<size_t>(BytesPerSample(layout.format)) * layout.channels),
      m_Scratch(scratchType)
{
    m_Channels = layout.channels;
    m_Rate = layout.rate;
    m_Length = layout.frames;
}

FMOD_RESULT PcmDecoder::Read(float* out, size_t frames, size_t& delivered)
{
    delivered = 0;
    // At the end, success with nothing delivered.
    if (m_Next >= m_Layout.frames)
        return FMOD_OK;
    // The minimum is taken in 64 bits before narrowing, so a long sound's remainder is not cut
    // off.
    frames = static_cast<size_t>(std::min<uint64_t>(frames, m_Layout.frames - m_Next));
    // For 16-bit stereo, 262144 / 4 = 65536 frames; at least one, even if a frame is larger than
    // the scratch size.
    const size_t framesPerPiece = std::max<size_t>(kScratchBytes / m_FrameBytes, 1);
    if (!m_Scratch.Reserve(std::min(frames, framesPerPiece) * m_FrameBytes))
        return FMOD_ERR_OUT_OF_MEMORY;
    while (delivered < frames)
    {
        const size_t piece =
            std::min({frames - delivered, framesPerPiece, m_Scratch.Capacity() / m_FrameBytes});
        const FMOD_RESULT result = m_Source.ReadExactly(m_Layout.dataOffset + m_Next * m_FrameBytes,
                                                        m_Scratch.Data(), piece * m_FrameBytes);
        // The layout was settled before reading began, so this answer from the source is passed on
        // as a read failure, not as a bad format.
        if (result != FMOD_OK)
            return result == FMOD_ERR_UNSUPPORTED_FORMAT ? FMOD_ERR_FILE_READ : result;
        ConvertToFloat(m_Layout.format, m_Scratch.Data(), piece * m_Layout.channels,
                       out + delivered * m_Layout.channels);
        // Both advance only after a piece is converted, so after a failure delivered counts the
        // good frames and the next Read starts at the failed piece.
        delivered += piece;
        m_Next += piece;
    }
    return FMOD_OK;
}

FMOD_RESULT PcmDecoder::Seek(uint64_t frame)
{
    if (frame > m_Layout.frames)
        return FMOD_ERR_INVALID_PARAMETER;
    m_Next = frame;
    return FMOD_OK;
}
} // namespace FMOD
