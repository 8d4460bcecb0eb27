#pragma once
// RIFF WAVE files: 8, 16, 24 and 32-bit integer PCM and 32-bit float, 1 to 8 channels, in the "fmt " and
// "data" chunks (other chunks are skipped). Anything else, or a chunk reaching past the end, answers
// FMOD_ERR_UNSUPPORTED_FORMAT.
#include "Platform/FMOD/ByteSource.h"
#include "Platform/FMOD/PcmDecoder.h"

namespace FMOD
{
// True when the bytes start as a RIFF WAVE file.
bool LooksLikeWav(const uint8_t* head, size_t size);

FMOD_RESULT ReadWavLayout(ByteSource& source, PcmLayout& layout);
} // namespace FMOD
