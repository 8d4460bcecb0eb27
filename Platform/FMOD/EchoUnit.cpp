/*
 * Mixes an echo from one circular buffer of interleaved frames. Allocate must succeed before
 * Process runs, since it sizes the line for the longest delay and fills it with silence. Process
 * then uses only the first DelayFrames() frames of that room, so SetParameter can change the delay
 * by storing a number.
 */
#include "Platform/FMOD/EchoUnit.h"

#include <algorithm>
#include <cmath>

namespace FMOD
{
namespace
{
constexpr float kShortestDelay = 10.0f;
constexpr float kLongestDelay = 5000.0f;
} // namespace

EchoUnit::EchoUnit(int rate, int channels) : m_Rate(rate), m_Channels(channels) {}

bool EchoUnit::Allocate()
{
    // Rounded up so the longest delay fits whole: at 48000 Hz, 5000 ms takes 240000 frames.
    m_LineFrames = static_cast<size_t>(std::ceil(kLongestDelay / 1000.0f * static_cast<float>(m_Rate)));
    const size_t samples = m_LineFrames * static_cast<size_t>(m_Channels);
    if (!m_Line.Reserve(samples))
        return false;
    std::fill(m_Line.Data(), m_Line.Data() + samples, 0.0f);
    return true;
}

size_t EchoUnit::DelayFrames() const
{
    // The default 500 ms at 48000 Hz gives 24000 frames. The lower bound of 1 keeps a frame to
    // read and write, the upper one keeps Process inside the line.
    const auto frames = static_cast<size_t>(std::lround(m_Delay / 1000.0f * static_cast<float>(m_Rate)));
    return std::clamp<size_t>(frames, 1, m_LineFrames);
}

void EchoUnit::Process(const float* in, float* out, size_t frames, int channels)
{
    const size_t length = DelayFrames();
    float* line = m_Line.Data();
    for (size_t frame = 0; frame < frames; ++frame)
    {
        // Tested before the line is touched, because the delay may have shrunk since the last
        // call: at position 20000 with a new length of 480, the walk restarts at 0.
        if (m_Position >= length)
            m_Position = 0;
        float* delayed = line + m_Position * static_cast<size_t>(channels);
        for (int channel = 0; channel < channels; ++channel)
        {
            const float x = in[frame * channels + channel];
            // The old value is taken before the slot is overwritten below. With the defaults, a
            // single 1.0 comes out as 1.0 at once, then 1.0, 0.5 and 0.25 at each following delay.
            const float echoed = delayed[channel];
            out[frame * channels + channel] = m_Dry * x + m_Wet * echoed;
            delayed[channel] = x + m_Decay * echoed;
        }
        ++m_Position;
    }
}

FMOD_RESULT EchoUnit::SetParameter(int index, float value)
{
    // NaN compares false with both delay limits and would pass that test, so it is refused here. A
    // refused value leaves the former setting in place.
    if (!std::isfinite(value))
        return FMOD_ERR_INVALID_PARAMETER;
    const bool unit = value >= 0.0f && value <= 1.0f;
    switch (index)
    {
    case FMOD_DSP_ECHO_DELAY:
        if (value < kShortestDelay || value > kLongestDelay)
            return FMOD_ERR_INVALID_PARAMETER;
        m_Delay = value;
        return FMOD_OK;
    case FMOD_DSP_ECHO_DECAYRATIO:
        if (!unit)
            return FMOD_ERR_INVALID_PARAMETER;
        m_Decay = value;
        return FMOD_OK;
    case FMOD_DSP_ECHO_DRYMIX:
        if (!unit)
            return FMOD_ERR_INVALID_PARAMETER;
        m_Dry = value;
        return FMOD_OK;
    case FMOD_DSP_ECHO_WETMIX:
        if (!unit)
            return FMOD_ERR_INVALID_PARAMETER;
        m_Wet = value;
        return FMOD_OK;
    default:
        return FMOD_ERR_INVALID_PARAMETER;
    }
}

FMOD_RESULT EchoUnit::GetParameter(int index, float& value) const
{
    const float values[] = {m_Delay, m_Decay, m_Dry, m_Wet};
    if (index < 0 || index >= 4)
        return FMOD_ERR_INVALID_PARAMETER;
    value = values[index];
    return FMOD_OK;
}
} // namespace FMOD
