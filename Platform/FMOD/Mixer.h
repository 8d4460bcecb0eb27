#pragma once
// The software mixer: interleaved float frames of the output's channels, made a block of the DSP buffer
// length at a time; a request of any length is served from the blocks. The DSP clock counts the frames
// mixed. One lock guards the mix, taken on the thread that pulls (SDL's for a device, the caller's for the
// capture output).
#include "Platform/FMOD/Memory.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace FMOD
{
class Mixer : public KitObject
{
public:
    // False when the block's memory cannot be had.
    bool Configure(int channels, unsigned int blockFrames);
    int Channels() const { return m_Channels; }

    // Fills frames frames of out.
    void Render(float* out, size_t frames);
    // Frames mixed so far.
    uint64_t Clock() const { return m_Clock.load(std::memory_order_relaxed); }

private:
    // The next block: the sum of what plays, which with nothing playing is silence.
    void MixBlock();

    std::mutex m_Lock;
    int m_Channels = 2;
    unsigned int m_BlockFrames = 1024;
    KitBuffer<float> m_Block{FMOD_MEMORY_DSP_BUFFER};
    // Frames of the current block not yet handed out.
    size_t m_BlockLeft = 0;
    std::atomic<uint64_t> m_Clock{0};
};
} // namespace FMOD
