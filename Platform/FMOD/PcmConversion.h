#pragma once
// Integer and float samples to floats: an n-bit integer sample s becomes s / 2^(n-1), 8-bit samples being
// unsigned around 128; float samples stay as they are.
#include "Platform/FMOD/FmodNumbers.h"

#include <cstddef>
#include <cstdint>

namespace FMOD
{
// Bytes of one sample of the format, 0 for a format that is no PCM layout.
int BytesPerSample(FMOD_SOUND_FORMAT format);

// Converts samples little-endian samples of the format from bytes into out.
void ConvertToFloat(FMOD_SOUND_FORMAT format, const uint8_t* bytes, size_t samples, float* out);
} // namespace FMOD
