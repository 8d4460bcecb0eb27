#pragma once
// "SFX Reverb", a reverb of the kit's own: the channels' average goes through a delay line whose taps give
// six early reflections (from the reflections delay on) and, the reverb delay later, the input of the late
// tail: eight parallel comb filters, each fed back at the gain that takes it down 60 dB in the decay time,
// with a one-pole low-pass in the loop that shortens the high frequencies' decay to the decay time × the HF
// ratio, then four all-pass filters per side whose gain follows the diffusion (the right side's a little
// longer, for width). Density scales the combs' lengths. out = dry × in + room × (reflections × early +
// reverb × tail), the left side's on even channels, the right side's on odd ones (their average on mono).
#include "Platform/FMOD/BuiltInUnit.h"

namespace FMOD
{
class ReverbUnit final : public BuiltInUnit
{
public:
    explicit ReverbUnit(int rate);
    // False when the delay lines cannot be had.
    bool Allocate();
    void Process(const float* in, float* out, size_t frames, int channels) override;
    FMOD_RESULT SetParameter(int index, float value) override;
    FMOD_RESULT GetParameter(int index, float& value) const override;
    bool Audible() const override;
    bool Reverberates() const override { return m_Room > 0.0f; }

    static constexpr int kParameters = 10;

private:
    static constexpr int kCombs = 8;
    static constexpr int kAllPasses = 4;

    // A delay line in the unit's one buffer of lines.
    struct Line
    {
        size_t start = 0;
        size_t length = 0;
        size_t position = 0;
    };
    // The coefficients of the current parameters, made again when one changes.
    void Prepare();

    const int m_Rate;
    float m_Values[kParameters];
    KitBuffer<float> m_Lines{FMOD_MEMORY_DSP_BUFFER};
    Line m_Input;
    Line m_Combs[kCombs];
    // Frames of each comb's full length (at density 100 %).
    size_t m_CombRoom[kCombs] = {};
    float m_CombFeedback[kCombs] = {};
    float m_CombDamped[kCombs] = {};
    float m_CombDamping[kCombs] = {};
    Line m_AllPasses[2][kAllPasses];
    float m_AllPassGain = 0.0f;
    size_t m_ReflectionTaps[6] = {};
    size_t m_TailTap = 0;
    float m_Dry = 1.0f;
    float m_Room = 0.0f;
    float m_Reflections = 0.0f;
    float m_Reverb = 1.0f;
};
} // namespace FMOD
