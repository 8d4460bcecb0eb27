#pragma once
// A decoder turns a sound's data into interleaved float frames, from its start or from a frame sought to.
#include "Platform/FMOD/FmodNumbers.h"
#include "Platform/FMOD/Memory.h"

#include <cstddef>
#include <cstdint>
#include <limits>

namespace FMOD
{
// The length of a sound without an end (an open-user sound of length 0xFFFFFFFF).
inline constexpr uint64_t kEndlessFrames = std::numeric_limits<uint64_t>::max();

class Decoder : public KitObject
{
public:
    virtual ~Decoder() = default;
    int Channels() const { return m_Channels; }
    int Rate() const { return m_Rate; }
    // Frames in the sound, or kEndlessFrames.
    uint64_t Length() const { return m_Length; }

    // Decodes up to frames frames into out (frames × Channels() floats) and reports how many; fewer only at
    // the end. A failed read answers FMOD_ERR_FILE_READ, damaged data FMOD_ERR_UNSUPPORTED_FORMAT.
    virtual FMOD_RESULT Read(float* out, size_t frames, size_t& delivered) = 0;
    // The next Read starts at this frame (within the length).
    virtual FMOD_RESULT Seek(uint64_t frame) = 0;

protected:
    int m_Channels = 0;
    int m_Rate = 0;
    uint64_t m_Length = 0;
};

// Hands a decoder just made to the caller once its start (the opening of its stream, a member of Made)
// succeeds, and frees it otherwise; a decoder that could not be made is out of memory.
template <class Made> FMOD_RESULT HandOverStarted(Made* made, FMOD_RESULT (Made::*start)(), Made*& decoder)
{
    decoder = nullptr;
    if (!made)
        return FMOD_ERR_OUT_OF_MEMORY;
    const FMOD_RESULT result = (made->*start)();
    if (result != FMOD_OK)
    {
        delete made;
        return result;
    }
    decoder = made;
    return FMOD_OK;
}
} // namespace FMOD
