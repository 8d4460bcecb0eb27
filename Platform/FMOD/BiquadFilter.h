#pragma once
// The two-pole (biquad) filters of the kit: the low-pass of Q 1/√2 and the high-pass of its resonance's Q,
// their coefficients made from the cutoff (held between 10 Hz and 0.49 × the rate) and their two frames of
// history per channel kept from block to block.
#include "Platform/FMOD/BuiltInUnit.h"
#include "Platform/FMOD/SpeakerLayout.h"

namespace FMOD
{
class BiquadFilter final : public BuiltInUnit
{
public:
    BiquadFilter(bool highPass, int rate);
    void Process(const float* in, float* out, size_t frames, int channels) override;
    FMOD_RESULT SetParameter(int index, float value) override;
    FMOD_RESULT GetParameter(int index, float& value) const override;

private:
    const bool m_HighPass;
    const int m_Rate;
    float m_Cutoff = 5000.0f;
    float m_Resonance = 1.0f;
    float m_History[kMaximumOutputChannels][4] = {};
};
} // namespace FMOD
