/*
 * Scales samples to floats from -1 up to about 1, one loop per format, keeping no state between
 * calls. The scales are powers of two, so the multiplication itself adds no rounding.
 */
#include "Platform/FMOD/PcmConversion.h"

#include <bit>
#include <cstring>

// Samples are little-endian in files; 16 and 32-bit ones are read as the machine's own integers.
static_assert(std::endian::native == std::endian::little);

namespace FMOD
{
int BytesPerSample(FMOD_SOUND_FORMAT format)
{
    switch (format)
    {
    case FMOD_SOUND_FORMAT_PCM8:
        return 1;
    case FMOD_SOUND_FORMAT_PCM16:
        return 2;
    case FMOD_SOUND_FORMAT_PCM24:
        return 3;
    case FMOD_SOUND_FORMAT_PCM32:
    case FMOD_SOUND_FORMAT_FLOAT:
        return 4;
    default:
        return 0;
    }
}

void ConvertToFloat(FMOD_SOUND_FORMAT format, const uint8_t* bytes, size_t samples, float* out)
{
    switch (format)
    {
    case FMOD_SOUND_FORMAT_PCM8:
        // Byte 0 becomes -1, 128 becomes 0 and 255 becomes 127 / 128.
        for (size_t i = 0; i < samples; ++i)
            out[i] = static_cast<float>(static_cast<int>(bytes[i]) - 128) * (1.0f / 128.0f);
        break;
    case FMOD_SOUND_FORMAT_PCM16:
        for (size_t i = 0; i < samples; ++i)
        {
            int16_t value;
            // Copied rather than read through a cast pointer, since the bytes need not be aligned
            // for the type.
            std::memcpy(&value, bytes + 2 * i, sizeof value);
            out[i] = static_cast<float>(value) * (1.0f / 32768.0f);
        }
        break;
    case FMOD_SOUND_FORMAT_PCM24:
        for (size_t i = 0; i < samples; ++i)
        {
            const uint8_t* sample = bytes + 3 * i;
            // The three bytes fill the top of a 32-bit word, so the shift back down by 8 spreads
            // the sign. Bytes 00 00 80 make 0x80000000, then -8388608, which scales to -1.
            const auto value =
                static_cast<int32_t>(static_cast<uint32_t>(sample[0] << 8 | sample[1] << 16 |
                                                           static_cast<uint32_t>(sample[2]) << 24)) >>
                8;
            out[i] = static_cast<float>(value) * (1.0f / 8388608.0f);
        }
        break;
    case FMOD_SOUND_FORMAT_PCM32:
        for (size_t i = 0; i < samples; ++i)
        {
            int32_t value;
            std::memcpy(&value, bytes + 4 * i, sizeof value);
            // A float holds 24 significant bits, so large values are rounded: 2147483647 becomes
            // exactly 1.
            out[i] = static_cast<float>(value) * (1.0f / 2147483648.0f);
        }
        break;
    case FMOD_SOUND_FORMAT_FLOAT:
        std::memcpy(out, bytes, samples * sizeof(float));
        break;
    // Other formats leave out untouched.
    default:
        break;
    }
}
} // namespace FMOD
