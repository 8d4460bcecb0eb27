#include "Platform/FMOD/Mixer.h"

#include <algorithm>
#include <cstring>

namespace FMOD
{
bool Mixer::Configure(int channels, unsigned int blockFrames)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Channels = channels;
    m_BlockFrames = blockFrames;
    m_BlockLeft = 0;
    m_Clock = 0;
    return m_Block.Reserve(static_cast<size_t>(channels) * blockFrames);
}

void Mixer::Render(float* out, size_t frames)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    const size_t channels = static_cast<size_t>(m_Channels);
    while (frames > 0)
    {
        if (m_BlockLeft == 0)
            MixBlock();
        const size_t piece = std::min(frames, m_BlockLeft);
        const float* from = m_Block.Data() + (m_BlockFrames - m_BlockLeft) * channels;
        std::memcpy(out, from, piece * channels * sizeof(float));
        out += piece * channels;
        frames -= piece;
        m_BlockLeft -= piece;
    }
}

void Mixer::MixBlock()
{
    std::fill(m_Block.Data(), m_Block.Data() + static_cast<size_t>(m_Channels) * m_BlockFrames, 0.0f);
    m_BlockLeft = m_BlockFrames;
    m_Clock.fetch_add(m_BlockFrames, std::memory_order_relaxed);
}
} // namespace FMOD
