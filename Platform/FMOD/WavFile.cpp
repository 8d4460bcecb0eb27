/*
 * Finds the sample data of a RIFF WAVE file and describes it as a PcmLayout, without reading the
 * samples. ReadWavLayout checks the 12-byte header, then walks the chunks in file order: the
 * format chunk fills in the format, channels and rate, and the data chunk ends the walk with its
 * offset and frame count. Refusals are logged and answer FMOD_ERR_UNSUPPORTED_FORMAT, while read
 * errors are passed on as they are. The layout is complete only when the result is FMOD_OK.
 */
#include "Platform/FMOD/WavFile.h"

#include "Platform/FMOD/Debug.h"
#include "Platform/FMOD/PcmConversion.h"

#include <cstring>

namespace FMOD
{
namespace
{
constexpr int kMaximumWavChannels = 8;
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t Read16(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

uint32_t Read32(const uint8_t* bytes)
{
    // Little-endian: 44 AC 00 00 gives 44100. The top byte is cast before its shift because as a
    // promoted int it could reach the sign bit.
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

FMOD_RESULT Refuse(const char* reason)
{
    KitLog("WAV refused: %s", reason);
    return FMOD_ERR_UNSUPPORTED_FORMAT;
}

FMOD_RESULT ReadFormatChunk(ByteSource& source, uint64_t offset, uint32_t size, PcmLayout& layout)
{
    if (size < 16)
        return Refuse("the format chunk is shorter than 16 bytes");
    uint8_t chunk[40] = {};
    // Bytes beyond the first 40 of a longer chunk are not needed and stay unread.
    const size_t wanted = size < sizeof chunk ? size : sizeof chunk;
    const FMOD_RESULT result = source.ReadExactly(offset, chunk, wanted);
    if (result != FMOD_OK)
        return result;
    uint16_t tag = Read16(chunk);
    const uint16_t channels = Read16(chunk + 2);
    const uint32_t rate = Read32(chunk + 4);
    const uint16_t blockAlign = Read16(chunk + 12);
    const uint16_t bits = Read16(chunk + 14);
    if (tag == kFormatExtensible)
    {
        // The sub-format starts at byte 24, and its first two bytes hold the real format tag, so
        // 26 bytes must be present.
        if (wanted < 26)
            return Refuse("an extensible format chunk without its sub-format");
        tag = Read16(chunk + 24);
    }
    if (channels < 1 || channels > kMaximumWavChannels)
        return Refuse("the channel count is not 1 to 8");
    // The upper bound is the largest int, the type layout.rate is stored in.
    if (rate == 0 || rate > 0x7FFFFFFF)
        return Refuse("the sample rate is 0");
    if (tag == kFormatPcm)
    {
        switch (bits)
        {
        case 8:
            layout.format = FMOD_SOUND_FORMAT_PCM8;
            break;
        case 16:
            layout.format = FMOD_SOUND_FORMAT_PCM16;
            break;
        case 24:
            layout.format = FMOD_SOUND_FORMAT_PCM24;
            break;
        case 32:
            layout.format = FMOD_SOUND_FORMAT_PCM32;
            break;
        default:
            return Refuse("integer samples are not 8, 16, 24 or 32 bits");
        }
    }
    else if (tag == kFormatFloat && bits == 32)
        layout.format = FMOD_SOUND_FORMAT_FLOAT;
    else
        return Refuse("an unknown format tag");
    // Accepts only tightly packed frames, so stereo 24-bit must give 6. Samples padded into wider
    // containers are refused.
    if (blockAlign != channels * (bits / 8))
        return Refuse("the block align does not match the channels and bits");
    layout.channels = channels;
    layout.rate = static_cast<int>(rate);
    return FMOD_OK;
}
} // namespace

bool LooksLikeWav(const uint8_t* head, size_t size)
{
    // Bytes 4 to 7 hold the RIFF size, which is not compared; the chunk walk is bounded by the
    // source's size instead.
    return size >= 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0;
}

FMOD_RESULT ReadWavLayout(ByteSource& source, PcmLayout& layout)
{
    layout = PcmLayout{};
    uint8_t head[12];
    FMOD_RESULT result = source.ReadExactly(0, head, sizeof head);
    if (result != FMOD_OK)
        return result;
    if (!LooksLikeWav(head, sizeof head))
        return Refuse("no RIFF WAVE header");
    const uint64_t end = source.Size();
    uint64_t offset = 12;
    bool formatRead = false;
    while (offset + 8 <= end)
    {
        uint8_t chunkHead[8];
        result = source.ReadExactly(offset, chunkHead, sizeof chunkHead);
        if (result != FMOD_OK)
            return result;
        const uint32_t size = Read32(chunkHead + 4);
        const uint64_t body = offset + 8;
        // The loop condition guarantees body <= end, so the subtraction cannot wrap. Comparing
        // this way also avoids adding an unchecked size to an offset.
        if (size > end - body)
            return Refuse("a chunk reaches past the end of the data");
        if (std::memcmp(chunkHead, "fmt ", 4) == 0)
        {
            result = ReadFormatChunk(source, body, size, layout);
            if (result != FMOD_OK)
                return result;
            formatRead = true;
        }
        else if (std::memcmp(chunkHead, "data", 4) == 0)
        {
            if (!formatRead)
                return Refuse("the data chunk comes before the format chunk");
            layout.dataOffset = body;
            // A partial frame at the end is dropped: 1003 bytes of 16-bit stereo give 250 frames.
            // The divisor is not zero, as an accepted format chunk has at least one channel and 8
            // bits.
            layout.frames = size / (static_cast<uint64_t>(layout.channels) * BytesPerSample(layout.format));
            return FMOD_OK;
        }
        // Chunks start on even sizes, so an odd one is followed by a pad byte: a size of 5 moves
        // on by 6.
        offset = body + size + (size & 1);
    }
    return Refuse("no data chunk");
}
} // namespace FMOD
