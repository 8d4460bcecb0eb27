// One "SFX Reverb" unit (reflections and tail on, at the unit's other defaults) over a looping stereo
// channel's 1024-frame block, beside the same reverb written as one plain loop over the same samples.
#include "AlternatedComparison.h"
#include "MixBenchRows.h"

#include "Platform/FMOD/DSP.h"
#include "Platform/FMOD/System.h"

#include "Runtime/testsupport/platform_fmod/SoundFiles.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
// Measures the kit's reverb unit against PlainReverb, a hand-written version with the same
// structure. Its input is folded to mono into a delay line; six taps of it make the early
// reflections, and a later tap feeds eight parallel damped combs, whose average runs through four
// all-passes per side. CompareReverb gives both sides the same looping noise, and both carry their
// delay state from one block to the next, so blocks must follow each other in order.
constexpr unsigned int kReverbBlock = 1024;
constexpr int kReverbRate = 48000;
constexpr double kReverbTarget = 1.2;

volatile float s_ReverbSink = 0.0f;

// The reverb of the kit's unit at its defaults but for the reflections level (0 mB), as plain loops.
class PlainReverb
{
public:
    PlainReverb()
    {
        for (int comb = 0; comb < 8; ++comb)
        {
            // The buffer's length is the delay itself: 29.7 ms at 48000 Hz is 1425.6, rounded to
            // 1426 frames.
            m_Combs[comb].assign(Frames(kCombs[comb]), 0.0f);
            // Decay 1 s; HF ratio 0.5.
            const float seconds = static_cast<float>(m_Combs[comb].size()) / kReverbRate;
            // A trip through the comb must lose its share of 60 dB per second. For 1426 frames,
            // 0.0297 s, the gain is about 0.814, and the 33.7 trips in a second bring the level to
            // 0.001.
            m_Feedback[comb] = std::pow(10.0f, -3.0f * seconds);
            const float share = std::pow(10.0f, -3.0f * seconds);
            // The one-pole filter in Process passes (1 - d) / (1 + d) at the highest frequency;
            // solving that for share gives this d. High frequencies then decay in half the time.
            // For the first comb d is about 0.102.
            m_Damping[comb] = (1.0f - share) / (1.0f + share);
        }
        // The right side's all-passes are 0.52 ms longer, 630 frames against 605 in the first
        // pass, so the one mono tail comes out different on each side.
        for (int side = 0; side < 2; ++side)
            for (int pass = 0; pass < 4; ++pass)
                m_AllPasses[side][pass].assign(Frames(kAllPasses[pass] + side * 0.52f), 0.0f);
        // This must stay longer than the furthest tap, the tail's 2880 frames; it holds 20400.
        m_Input.assign(Frames(425.0f), 0.0f);
        for (int tap = 0; tap < 6; ++tap)
            m_Taps[tap] = Frames(20.0f + kReflections[tap]);
        m_TailTap = Frames(60.0f);
    }

    void Process(const float* in, float* out)
    {
        const size_t inputLength = m_Input.size();
        for (unsigned int frame = 0; frame < kReverbBlock; ++frame)
        {
            m_Input[m_InputAt] = 0.5f * (in[2 * frame] + in[2 * frame + 1]);
            float early[2] = {0.0f, 0.0f};
            // Even taps go left and odd ones right. Adding inputLength before subtracting keeps
            // the unsigned index from going below zero: at 100 with a tap of 960 it reads 19540.
            for (int tap = 0; tap < 6; ++tap)
                early[tap % 2] +=
                    kReflectionGains[tap] * m_Input[(m_InputAt + inputLength - m_Taps[tap]) % inputLength];
            const float feed = m_Input[(m_InputAt + inputLength - m_TailTap) % inputLength];
            float tail = 0.0f;
            for (int comb = 0; comb < 8; ++comb)
            {
                // A reference to the oldest entry, so it must be added to the tail and filtered
                // before the new value overwrites it.
                float& delayed = m_Combs[comb][m_CombAt[comb]];
                tail += delayed;
                m_Damped[comb] = delayed * (1.0f - m_Damping[comb]) + m_Damped[comb] * m_Damping[comb];
                delayed = feed + m_Feedback[comb] * m_Damped[comb];
                m_CombAt[comb] = m_CombAt[comb] + 1 == m_Combs[comb].size() ? 0 : m_CombAt[comb] + 1;
            }
            tail *= 0.125f;
            for (int side = 0; side < 2; ++side)
            {
                float value = tail;
                for (int pass = 0; pass < 4; ++pass)
                {
                    float& delayed = m_AllPasses[side][pass][m_PassAt[side][pass]];
                    // Schroeder's all-pass: it smears the sound in time but leaves the level of
                    // each frequency alone. A single 1 into an empty buffer gives -0.7 now and
                    // stores 0.51, which comes out one buffer length later.
                    const float passed = delayed - 0.7f * value;
                    delayed = value + 0.7f * passed;
                    value = passed;
                    size_t& at = m_PassAt[side][pass];
                    at = at + 1 == m_AllPasses[side][pass].size() ? 0 : at + 1;
                }
                out[2 * frame + side] = in[2 * frame + side] + early[side] + value;
            }
            m_InputAt = m_InputAt + 1 == inputLength ? 0 : m_InputAt + 1;
        }
    }

private:
    static constexpr float kCombs[8] = {29.7f, 37.1f, 41.1f, 43.7f, 31.3f, 33.9f, 39.7f, 45.1f};
    static constexpr float kAllPasses[4] = {12.6f, 10.0f, 7.7f, 5.1f};
    static constexpr float kReflections[6] = {0.0f, 3.1f, 7.3f, 11.9f, 17.3f, 23.1f};
    static constexpr float kReflectionGains[6] = {0.5f, 0.42f, 0.36f, 0.3f, 0.25f, 0.21f};
    static size_t Frames(float milliseconds)
    {
        return static_cast<size_t>(std::lround(milliseconds / 1000.0f * kReverbRate));
    }

    std::vector<float> m_Combs[8];
    size_t m_CombAt[8] = {};
    float m_Feedback[8] = {};
    float m_Damping[8] = {};
    float m_Damped[8] = {};
    std::vector<float> m_AllPasses[2][4];
    size_t m_PassAt[2][4] = {};
    std::vector<float> m_Input;
    size_t m_InputAt = 0;
    size_t m_Taps[6] = {};
    size_t m_TailTap = 0;
};
} // namespace

void CompareReverb(TemporaryFolder& folder)
{
    FMOD::System* system = CaptureSystem(kReverbBlock, kReverbRate, 4);
    const std::vector<float> noise = SoundFiles::Noise(2, kReverbRate);
    const std::string path = folder.Join("noise.wav");
    SoundFiles::WriteFile(path,
                          SoundFiles::MakeWav(3, 2, kReverbRate, 32, SoundFiles::FloatSampleBytes(noise)));
    FMOD::Sound* sound = nullptr;
    if (system->createSound(path.c_str(), FMOD_MODE_SAMPLE | FMOD_LOOP_NORMAL, nullptr, &sound) != FMOD_OK)
        std::abort();
    FMOD::Channel* channel = nullptr;
    system->playSound(FMOD_CHANNEL_FREE, sound, false, &channel);
    FMOD::DSP* reverb = nullptr;
    system->createDSPByType(FMOD_DSP_TYPE_SFXREVERB, &reverb);
    reverb->setParameter(FMOD_DSP_SFXREVERB_ROOM, 0.0f);
    reverb->setParameter(FMOD_DSP_SFXREVERB_REFLECTIONSLEVEL, 0.0f);
    FMOD::ChannelGroup* master = nullptr;
    system->getMasterChannelGroup(&master);
    // On the master group the unit works on the mixed stereo block, after the channel.
    master->addDSP(reverb, nullptr);

    PlainReverb plain;
    std::vector<float> kitBlock(2 * kReverbBlock);
    std::vector<float> plainIn(2 * kReverbBlock);
    std::vector<float> plainOut(2 * kReverbBlock);
    size_t position = 0;
    bench::Compare(
        "one SFX Reverb over a stereo 1024-frame block", "audio kit, channel and reverb unit",
        "the same reverb as a plain loop", kReverbTarget, 31, 50,
        [&]
        {
            system->pullOutput(kitBlock.data(), kReverbBlock);
            s_ReverbSink = s_ReverbSink + kitBlock[kReverbBlock];
        },
        [&]
        {
            // The channel's part: its frames copied into the block.
            for (size_t sample = 0; sample < plainIn.size(); ++sample)
                plainIn[sample] = noise[(2 * position + sample) % noise.size()];
            // A second is 46.875 blocks, so the wrap falls inside a block. From frame 47104 the
            // copy runs over the end into the first 128 frames, and the next position is 48128 %
            // 48000 = 128, with no gap.
            position = (position + kReverbBlock) % kReverbRate;
            plain.Process(plainIn.data(), plainOut.data());
            s_ReverbSink = s_ReverbSink + plainOut[kReverbBlock];
        });
    system->release();
}
