#include "Platform/FMOD/ReverbUnit.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace FMOD
{
namespace
{
struct ParameterRange
{
    float lowest;
    float highest;
    float initial;
};

// By parameter index (BuiltInUnit.h). The reverberant level starts silent: a unit only reverberates once
// its room level is raised.
constexpr ParameterRange kRanges[ReverbUnit::kParameters] = {
    {-10000.0f, 0.0f, 0.0f},         // dry level
    {-10000.0f, 0.0f, -10000.0f},    // room
    {0.1f, 20.0f, 1.0f},             // decay time
    {0.1f, 2.0f, 0.5f},              // decay HF ratio
    {-10000.0f, 1000.0f, -10000.0f}, // reflections level
    {0.0f, 0.3f, 0.02f},             // reflections delay
    {-10000.0f, 2000.0f, 0.0f},      // reverb level
    {0.0f, 0.1f, 0.04f},             // reverb delay
    {0.0f, 100.0f, 100.0f},          // diffusion
    {0.0f, 100.0f, 100.0f},          // density
};

// Milliseconds: the combs' lengths at full density, the all-passes', the early reflections' offsets from
// the reflections delay and their gains.
constexpr float kCombMilliseconds[] = {29.7f, 37.1f, 41.1f, 43.7f, 31.3f, 33.9f, 39.7f, 45.1f};
constexpr float kAllPassMilliseconds[] = {12.6f, 10.0f, 7.7f, 5.1f};
constexpr float kRightSideMilliseconds = 0.52f;
constexpr float kReflectionMilliseconds[] = {0.0f, 3.1f, 7.3f, 11.9f, 17.3f, 23.1f};
constexpr float kReflectionGains[] = {0.5f, 0.42f, 0.36f, 0.3f, 0.25f, 0.21f};
// The input line holds the longest reflections delay, the longest reverb delay and the last reflection.
constexpr float kLongestInputSeconds = 0.3f + 0.1f + 0.025f;
// The combs are this long at density 0, as a share of their full length.
constexpr float kShortestDensity = 0.4f;
constexpr float kMostDiffusion = 0.7f;
} // namespace

float GainOfMillibels(float millibels)
{
    // 0 mB, every channel's reverb level unless changed, is exactly 1 without a power taken per block.
    if (millibels == 0.0f)
        return 1.0f;
    return millibels <= -10000.0f ? 0.0f : std::pow(10.0f, millibels / 2000.0f);
}

ReverbUnit::ReverbUnit(int rate) : m_Rate(rate)
{
    for (int index = 0; index < kParameters; ++index)
        m_Values[index] = kRanges[index].initial;
}

bool ReverbUnit::Allocate()
{
    const auto frames = [this](float milliseconds)
    { return std::max<size_t>(1, static_cast<size_t>(std::lround(milliseconds / 1000.0f * m_Rate))); };
    size_t total = 0;
    const auto place = [&total](Line& line, size_t length)
    {
        line.start = total;
        line.length = length;
        total += length;
    };
    place(m_Input, frames(kLongestInputSeconds * 1000.0f));
    for (int comb = 0; comb < kCombs; ++comb)
    {
        m_CombRoom[comb] = frames(kCombMilliseconds[comb]);
        place(m_Combs[comb], m_CombRoom[comb]);
    }
    for (int side = 0; side < 2; ++side)
        for (int pass = 0; pass < kAllPasses; ++pass)
            place(m_AllPasses[side][pass],
                  frames(kAllPassMilliseconds[pass] + side * kRightSideMilliseconds));
    if (!m_Lines.Reserve(total))
        return false;
    std::fill(m_Lines.Data(), m_Lines.Data() + total, 0.0f);
    Prepare();
    return true;
}

void ReverbUnit::Prepare()
{
    const float rate = static_cast<float>(m_Rate);
    const float decay = m_Values[FMOD_DSP_SFXREVERB_DECAYTIME];
    const float ratio = std::min(m_Values[FMOD_DSP_SFXREVERB_DECAYHFRATIO], 1.0f);
    const float density =
        kShortestDensity + (1.0f - kShortestDensity) * m_Values[FMOD_DSP_SFXREVERB_DENSITY] / 100.0f;
    // The loop's low-pass falls to (1 - d) / (1 + d) at the top of the band: the share of a pass's gain that
    // makes the high frequencies' decay time the ratio of the whole's.
    for (int comb = 0; comb < kCombs; ++comb)
    {
        Line& line = m_Combs[comb];
        line.length = std::max<size_t>(1, static_cast<size_t>(std::lround(m_CombRoom[comb] * density)));
        line.position %= line.length;
        const float seconds = static_cast<float>(line.length) / rate;
        m_CombFeedback[comb] = std::pow(10.0f, -3.0f * seconds / decay);
        const float share = std::pow(10.0f, -3.0f * (1.0f / ratio - 1.0f) * seconds / decay);
        m_CombDamping[comb] = (1.0f - share) / (1.0f + share);
    }
    m_AllPassGain = kMostDiffusion * m_Values[FMOD_DSP_SFXREVERB_DIFFUSION] / 100.0f;
    const float reflections = m_Values[FMOD_DSP_SFXREVERB_REFLECTIONSDELAY];
    for (size_t tap = 0; tap < std::size(m_ReflectionTaps); ++tap)
        m_ReflectionTaps[tap] =
            static_cast<size_t>(std::lround((reflections + kReflectionMilliseconds[tap] / 1000.0f) * rate));
    m_TailTap =
        static_cast<size_t>(std::lround((reflections + m_Values[FMOD_DSP_SFXREVERB_REVERBDELAY]) * rate));
    m_Dry = GainOfMillibels(m_Values[FMOD_DSP_SFXREVERB_DRYLEVEL]);
    m_Room = GainOfMillibels(m_Values[FMOD_DSP_SFXREVERB_ROOM]);
    m_Reflections = GainOfMillibels(m_Values[FMOD_DSP_SFXREVERB_REFLECTIONSLEVEL]);
    m_Reverb = GainOfMillibels(m_Values[FMOD_DSP_SFXREVERB_REVERBLEVEL]);
}

void ReverbUnit::Process(const float* in, float* out, size_t frames, int channels)
{
    // With the reverberant level off nothing but the dry input is heard: the lines rest.
    if (m_Room == 0.0f)
    {
        const size_t samples = frames * static_cast<size_t>(channels);
        for (size_t sample = 0; sample < samples; ++sample)
            out[sample] = m_Dry * in[sample];
        return;
    }
    float* lines = m_Lines.Data();
    float* input = lines + m_Input.start;
    const size_t inputLength = m_Input.length;
    const auto tapped = [&](size_t delay)
    { return input[(m_Input.position + inputLength - std::min(delay, inputLength - 1)) % inputLength]; };
    for (size_t frame = 0; frame < frames; ++frame)
    {
        float mono = 0.0f;
        for (int channel = 0; channel < channels; ++channel)
            mono += in[frame * channels + channel];
        input[m_Input.position] = mono / static_cast<float>(channels);

        float early[2] = {0.0f, 0.0f};
        for (size_t tap = 0; tap < std::size(m_ReflectionTaps); ++tap)
            early[tap % 2] += kReflectionGains[tap] * tapped(m_ReflectionTaps[tap]);

        const float feed = tapped(m_TailTap);
        float tail = 0.0f;
        for (int comb = 0; comb < kCombs; ++comb)
        {
            Line& line = m_Combs[comb];
            float& delayed = lines[line.start + line.position];
            tail += delayed;
            m_CombDamped[comb] =
                delayed * (1.0f - m_CombDamping[comb]) + m_CombDamped[comb] * m_CombDamping[comb];
            delayed = feed + m_CombFeedback[comb] * m_CombDamped[comb];
            line.position = line.position + 1 == line.length ? 0 : line.position + 1;
        }
        tail /= static_cast<float>(kCombs);

        float sides[2];
        for (int side = 0; side < 2; ++side)
        {
            float value = tail;
            for (Line& line : m_AllPasses[side])
            {
                float& delayed = lines[line.start + line.position];
                const float passed = delayed - m_AllPassGain * value;
                delayed = value + m_AllPassGain * passed;
                value = passed;
                line.position = line.position + 1 == line.length ? 0 : line.position + 1;
            }
            sides[side] = m_Room * (m_Reflections * early[side] + m_Reverb * value);
        }
        m_Input.position = m_Input.position + 1 == inputLength ? 0 : m_Input.position + 1;

        for (int channel = 0; channel < channels; ++channel)
        {
            const float wet = channels == 1 ? 0.5f * (sides[0] + sides[1]) : sides[channel % 2];
            out[frame * channels + channel] = m_Dry * in[frame * channels + channel] + wet;
        }
    }
}

FMOD_RESULT ReverbUnit::SetParameter(int index, float value)
{
    if (index < 0 || index >= kParameters || !std::isfinite(value) || value < kRanges[index].lowest ||
        value > kRanges[index].highest)
        return FMOD_ERR_INVALID_PARAMETER;
    m_Values[index] = value;
    Prepare();
    return FMOD_OK;
}

FMOD_RESULT ReverbUnit::GetParameter(int index, float& value) const
{
    if (index < 0 || index >= kParameters)
        return FMOD_ERR_INVALID_PARAMETER;
    value = m_Values[index];
    return FMOD_OK;
}

bool ReverbUnit::Audible() const
{
    return m_Dry > 0.0f || m_Room > 0.0f;
}
} // namespace FMOD
