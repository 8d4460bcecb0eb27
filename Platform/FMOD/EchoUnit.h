#pragma once
// The echo: a delay line per channel whose output is fed back at the decay ratio, so that a sound repeats
// every delay, each repeat the ratio quieter than the one before; out = dry × in + wet × the line's output.
#include "Platform/FMOD/BuiltInUnit.h"

namespace FMOD
{
class EchoUnit final : public BuiltInUnit
{
public:
    EchoUnit(int rate, int channels);
    // False when the line cannot be had.
    bool Allocate();
    void Process(const float* in, float* out, size_t frames, int channels) override;
    FMOD_RESULT SetParameter(int index, float value) override;
    FMOD_RESULT GetParameter(int index, float& value) const override;

private:
    // The line's length for the delay, within the room allocated.
    size_t DelayFrames() const;

    const int m_Rate;
    const int m_Channels;
    float m_Delay = 500.0f;
    float m_Decay = 0.5f;
    float m_Dry = 1.0f;
    float m_Wet = 1.0f;
    // Room for the longest delay, so that a change of delay allocates nothing on the mixing thread.
    KitBuffer<float> m_Line{FMOD_MEMORY_DSP_BUFFER};
    size_t m_LineFrames = 0;
    size_t m_Position = 0;
};
} // namespace FMOD
