/*
 * Filters interleaved samples with a second-order low-pass or high-pass. Parameters are only
 * stored when set; each Process call derives the coefficients from them, so a change takes effect
 * with the next block.
 */
#include "Platform/FMOD/BiquadFilter.h"

#include <algorithm>
#include <cmath>

namespace FMOD
{
namespace
{
constexpr float kLowestCutoff = 10.0f;
constexpr float kHighestCutoff = 22000.0f;
constexpr float kLowestResonance = 1.0f;
constexpr float kHighestResonance = 10.0f;
} // namespace

BiquadFilter::BiquadFilter(bool highPass, int rate) : m_HighPass(highPass), m_Rate(rate) {}

void BiquadFilter::Process(const float* in, float* out, size_t frames, int channels)
{
    // Keeps the cutoff below half the sample rate. At 44100 a stored 22000 filters at 21609, while
    // GetParameter still returns 22000.
    const float cutoff = std::clamp(m_Cutoff, kLowestCutoff, 0.49f * static_cast<float>(m_Rate));
    const double omega = 2.0 * M_PI * cutoff / m_Rate;
    // The low-pass has a fixed q of about 0.707, which gives no peak at the cutoff.
    const double q = m_HighPass ? static_cast<double>(m_Resonance) : std::sqrt(0.5);
    const double alpha = std::sin(omega) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    const double cosine = std::cos(omega);
    // The feed-forward taps of the two filters differ; the feedback taps are the same.
    const auto b0 = static_cast<float>((m_HighPass ? 1.0 + cosine : 1.0 - cosine) / 2.0 / a0);
    const auto b1 = static_cast<float>((m_HighPass ? -(1.0 + cosine) : 1.0 - cosine) / a0);
    const float b2 = b0;
    const auto a1 = static_cast<float>(-2.0 * cosine / a0);
    const auto a2 = static_cast<float>((1.0 - alpha) / a0);
    for (int channel = 0; channel < channels; ++channel)
    {
        // Holds the last two inputs, then the last two outputs, newest first. It carries over
        // between calls, so blocks join without a click, and needs a row for each channel.
        float* history = m_History[channel];
        for (size_t frame = 0; frame < frames; ++frame)
        {
            // Read before the output is stored, so in and out may be the same buffer.
            const float x = in[frame * channels + channel];
            const float y = b0 * x + b1 * history[0] + b2 * history[1] - a1 * history[2] - a2 * history[3];
            history[1] = history[0];
            history[0] = x;
            history[3] = history[2];
            history[2] = y;
            out[frame * channels + channel] = y;
        }
    }
}

FMOD_RESULT BiquadFilter::SetParameter(int index, float value)
{
    // Needed because the low-pass sets no upper limit on its cutoff, so infinity would otherwise
    // pass.
    if (!std::isfinite(value))
        return FMOD_ERR_INVALID_PARAMETER;
    if (index == FMOD_DSP_LOWPASS_CUTOFF && value > 0.0f && (!m_HighPass || value <= kHighestCutoff))
    {
        m_Cutoff = value;
        return FMOD_OK;
    }
    if (m_HighPass && index == FMOD_DSP_HIGHPASS_RESONANCE && value >= kLowestResonance &&
        value <= kHighestResonance)
    {
        m_Resonance = value;
        return FMOD_OK;
    }
    return FMOD_ERR_INVALID_PARAMETER;
}

FMOD_RESULT BiquadFilter::GetParameter(int index, float& value) const
{
    if (index == FMOD_DSP_LOWPASS_CUTOFF)
        value = m_Cutoff;
    else if (m_HighPass && index == FMOD_DSP_HIGHPASS_RESONANCE)
        value = m_Resonance;
    else
        return FMOD_ERR_INVALID_PARAMETER;
    return FMOD_OK;
}
} // namespace FMOD
