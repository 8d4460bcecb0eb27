// The kit's built-in units heard through the mix: the reverb's tail follows its decay time, the echo repeats
// at its delay and decay, the high-pass takes away what does not change; channels send the output's reverb
// at their reverb properties' levels.
#include "CaptureMixTest.h"

#include "Platform/FMOD/DSP.h"

#include <cmath>
#include <cstring>

namespace
{
// Tests make a unit with Unit, put it under the master group with addDSP, start a sound and read
// the result with Pull. Time is counted in pulled frames, so the frame indices in the checks
// follow from kRate.
class BuiltInUnitTests : public CaptureMixTest
{
protected:
    FMOD::ChannelGroup* Master()
    {
        FMOD::ChannelGroup* master = nullptr;
        EXPECT_EQ(system->getMasterChannelGroup(&master), FMOD_OK);
        return master;
    }
    // Sets the listed parameters on a unit that is not yet in the network; the caller adds it. An
    // empty list leaves the defaults. A refused value fails the test but the unit is still
    // returned.
    FMOD::DSP* Unit(FMOD_DSP_TYPE type, std::initializer_list<std::pair<int, float>> parameters)
    {
        FMOD::DSP* unit = nullptr;
        EXPECT_EQ(system->createDSPByType(type, &unit), FMOD_OK);
        for (const auto& [index, value] : parameters)
            EXPECT_EQ(unit->setParameter(index, value), FMOD_OK) << index;
        return unit;
    }
    // The output's "SFX Reverb", among the output unit's inputs.
    FMOD::DSP* OutputReverb()
    {
        // The walk goes one step up, from the master group's head to the unit it feeds, then over
        // that unit's inputs, because the reverb sits beside the master head and not below it.
        FMOD::DSP* head = nullptr;
        FMOD::DSP* output = nullptr;
        EXPECT_EQ(Master()->getDSPHead(&head), FMOD_OK);
        EXPECT_EQ(head->getOutput(0, &output, nullptr), FMOD_OK);
        int inputs = 0;
        EXPECT_EQ(output->getNumInputs(&inputs), FMOD_OK);
        for (int index = 0; index < inputs; ++index)
        {
            FMOD::DSP* input = nullptr;
            char name[32] = {};
            EXPECT_EQ(output->getInput(index, &input, nullptr), FMOD_OK);
            EXPECT_EQ(input->getInfo(name, nullptr, nullptr, nullptr, nullptr), FMOD_OK);
            if (std::strcmp(name, "SFX Reverb") == 0)
                return input;
        }
        // Callers have to check for null before they use the result.
        return nullptr;
    }
    // An impulse of 1 (a one-frame sound), played at once.
    FMOD::Channel* PlayImpulse() { return Play(MonoSound({1.0f})); }
    // The left channel of the next frames, pulled a block at a time.
    std::vector<float> Pull(size_t frames)
    {
        // Whole blocks are pulled and the surplus is dropped: Pull(4000) runs 16 blocks, 4096
        // frames, and returns 4000. The next pull goes on at frame 4096, so two results join
        // without a gap only when the count is a multiple of kBlock.
        std::vector<float> left;
        while (left.size() < frames)
        {
            const std::vector<float> block = PullLeft(kBlock);
            left.insert(left.end(), block.begin(), block.end());
        }
        left.resize(frames);
        return left;
    }
};

// The seconds over which the energy left in the frames falls by 60 dB, from its fall between -5 and -35 dB
// (its backward-integrated energy), as a room's reverberation time is measured.
double ReverberationTime(const std::vector<float>& frames)
{
    // remaining[i] is the sum of squares from frame i to the end. The extra last element stays 0,
    // so the backward sum needs no special case for the last frame.
    std::vector<double> remaining(frames.size() + 1, 0.0);
    for (size_t index = frames.size(); index-- > 0;)
        remaining[index] = remaining[index + 1] + static_cast<double>(frames[index]) * frames[index];
    size_t at5 = 0;
    size_t at35 = 0;
    for (size_t index = 0; index < frames.size(); ++index)
    {
        // Decibels relative to the whole energy: 0 at index 0, -10 where a tenth remains. Silent
        // frames give 0/0, a NaN that passes neither comparison, so the result is then 0 seconds.
        const double decibels = 10.0 * std::log10(remaining[index] / remaining[0]);
        // Index 0 can stand for "not found yet", as the level there is 0 dB and never the
        // crossing.
        if (at5 == 0 && decibels <= -5.0)
            at5 = index;
        if (decibels <= -35.0)
        {
            at35 = index;
            break;
        }
    }
    // The measured span is 30 dB, half of 60, hence the factor 2. A decay of 0.5 seconds loses 30
    // dB in 12000 frames, and 2 * 12000 / 48000 gives 0.5.
    return 2.0 * static_cast<double>(at35 - at5) / kRate;
}

TEST_F(BuiltInUnitTests, AnImpulseThroughTheReverbDecaysOverItsDecayTime)
{
    FMOD::DSP* reverb = nullptr;
    for (float decay : {0.5f, 1.5f})
    {
        // The dry signal is turned down so that the tail is measured alone. An HF ratio of 1 lets
        // high frequencies ring as long as the rest; with faster damping the energy of the whole
        // band would not follow the decay time.
        reverb = Unit(FMOD_DSP_TYPE_SFXREVERB, {{FMOD_DSP_SFXREVERB_DRYLEVEL, -10000.0f},
                                                {FMOD_DSP_SFXREVERB_ROOM, 0.0f},
                                                {FMOD_DSP_SFXREVERB_DECAYTIME, decay},
                                                {FMOD_DSP_SFXREVERB_DECAYHFRATIO, 1.0f}});
        ASSERT_EQ(Master()->addDSP(reverb, nullptr), FMOD_OK);
        PlayImpulse();
        // At 2.2 decay times the tail is some 132 dB down, so cutting it there hardly bends the
        // energy curve above -35 dB. That is 1.1 seconds of frames for a decay of 0.5.
        const std::vector<float> tail = Pull(static_cast<size_t>(2.2f * decay * kRate));
        EXPECT_NEAR(ReverberationTime(tail), decay, 0.1 * decay);
        // The tail starts after the reflections and reverb delays (0.06 seconds).
        EXPECT_EQ(tail[static_cast<size_t>(0.05f * kRate)], 0.0f);
        EXPECT_NE(tail[static_cast<size_t>(0.2f * kRate)], 0.0f);
        // Released within the loop, or the next reverb would be chained with this one and the
        // measured tail would be that of both.
        ASSERT_EQ(reverb->release(), FMOD_OK);
    }
    // Damped high frequencies die sooner: the same tail with an HF ratio of 0.1 holds less energy late on.
    const auto late = [this](float ratio)
    {
        FMOD::DSP* damped = Unit(FMOD_DSP_TYPE_SFXREVERB, {{FMOD_DSP_SFXREVERB_DRYLEVEL, -10000.0f},
                                                           {FMOD_DSP_SFXREVERB_ROOM, 0.0f},
                                                           {FMOD_DSP_SFXREVERB_DECAYHFRATIO, ratio}});
        EXPECT_EQ(Master()->addDSP(damped, nullptr), FMOD_OK);
        PlayImpulse();
        const std::vector<float> tail = Pull(kRate);
        EXPECT_EQ(damped->release(), FMOD_OK);
        double energy = 0.0;
        // The second half of the one pulled second, from frame 24000 on, where a difference in
        // damping has had time to build up.
        for (size_t index = kRate / 2; index < tail.size(); ++index)
            energy += static_cast<double>(tail[index]) * tail[index];
        return energy;
    };
    EXPECT_LT(late(0.1f), 0.5 * late(1.0f));

    // Values outside their parameter's range, then two indices the unit refuses. NaN has its own
    // row because it compares false with both ends of a range, so a check for "too small or too
    // large" would let it in.
    const struct
    {
        int index;
        float value;
    } refused[] = {{FMOD_DSP_SFXREVERB_DECAYTIME, 0.05f},
                   {FMOD_DSP_SFXREVERB_ROOM, 1.0f},
                   {FMOD_DSP_SFXREVERB_DENSITY, 101.0f},
                   {FMOD_DSP_SFXREVERB_DIFFUSION, NAN},
                   {10, 0.0f},
                   {-1, 0.0f}};
    FMOD::DSP* unit = Unit(FMOD_DSP_TYPE_SFXREVERB, {});
    for (const auto& [index, value] : refused)
        EXPECT_EQ(unit->setParameter(index, value), FMOD_ERR_INVALID_PARAMETER) << index;
    float value = 0.0f;
    ASSERT_EQ(unit->getParameter(FMOD_DSP_SFXREVERB_DECAYTIME, &value, nullptr, 0), FMOD_OK);
    // No call set the decay time successfully, so this is the default, and the refused 0.05 has
    // not been stored.
    EXPECT_EQ(value, 1.0f);
}

TEST_F(BuiltInUnitTests, TheEchoRepeatsAtItsDelayEachRepeatTheDecayQuieter)
{
    // 100 milliseconds are 4800 frames at 48000 Hz, which gives the spacing of the repeats below.
    ASSERT_EQ(Master()->addDSP(Unit(FMOD_DSP_TYPE_ECHO, {{FMOD_DSP_ECHO_DELAY, 100.0f},
                                                         {FMOD_DSP_ECHO_DECAYRATIO, 0.5f},
                                                         {FMOD_DSP_ECHO_DRYMIX, 1.0f},
                                                         {FMOD_DSP_ECHO_WETMIX, 0.8f}}),
                               nullptr),
              FMOD_OK);
    PlayImpulse();
    const std::vector<float> heard = Pull(4 * 4800 + 10);
    // The dry impulse, then the wet mix times the decay ratio once more for each further repeat:
    // 0.8, 0.8 * 0.5 = 0.4, 0.2, 0.1. The pull of 19210 frames just takes in the fourth repeat at
    // 19200.
    const std::vector<std::pair<size_t, float>> repeats = {
        {0, 1.0f}, {4800, 0.8f}, {9600, 0.4f}, {14400, 0.2f}, {19200, 0.1f}};
    for (const auto& [frame, level] : repeats)
        EXPECT_FLOAT_EQ(heard[frame], level) << frame;
    float elsewhere = 0.0f;
    // Absolute values are summed so that stray samples of opposite sign cannot cancel.
    for (size_t frame = 0; frame < heard.size(); ++frame)
        if (frame % 4800 != 0)
            elsewhere += std::fabs(heard[frame]);
    EXPECT_EQ(elsewhere, 0.0f);
}

TEST_F(BuiltInUnitTests, TheHighPassTakesAwayWhatDoesNotChange)
{
    FMOD::DSP* highPass = Unit(FMOD_DSP_TYPE_HIGHPASS,
                               {{FMOD_DSP_HIGHPASS_CUTOFF, 500.0f}, {FMOD_DSP_HIGHPASS_RESONANCE, 2.0f}});
    EXPECT_EQ(highPass->setParameter(FMOD_DSP_HIGHPASS_RESONANCE, 0.5f), FMOD_ERR_INVALID_PARAMETER);
    // 30000 Hz lies above 24000, half the sample rate.
    EXPECT_EQ(highPass->setParameter(FMOD_DSP_HIGHPASS_CUTOFF, 30000.0f), FMOD_ERR_INVALID_PARAMETER);
    ASSERT_EQ(Master()->addDSP(highPass, nullptr), FMOD_OK);
    FMOD::Channel* constant = Play(MonoSound(std::vector<float>(8000, 0.5f)));
    // Lets the filter's answer to the sudden start die away. With the block checked next, 4352 of
    // the sound's 8000 frames are used, so the silence comes from the filter and not from the
    // sound's end.
    Pull(4000);
    for (float sample : PullLeft(kBlock))
        ASSERT_LT(std::fabs(sample), 1e-3f);
    ASSERT_EQ(constant->stop(), FMOD_OK);
    // A sign change on every frame is 24000 Hz, the highest frequency this rate can carry and far
    // above the cutoff.
    std::vector<float> alternating;
    for (int frame = 0; frame < 8000; ++frame)
        alternating.push_back(frame % 2 == 0 ? 0.5f : -0.5f);
    Play(MonoSound(alternating));
    Pull(4 * kBlock);
    EXPECT_NEAR(std::fabs(PullLeft(kBlock)[100]), 0.5f, 0.01f);
}

TEST_F(BuiltInUnitTests, ChannelsSendTheOutputsReverbAtTheirRoomLevel)
{
    FMOD::DSP* reverb = OutputReverb();
    ASSERT_NE(reverb, nullptr);
    const auto heard = [this](int direct, int room)
    {
        // Started paused, since the whole sound is one frame: the levels must be in place before
        // that frame is mixed.
        FMOD::Channel* channel = Play(MonoSound({1.0f}), true);
        FMOD_REVERB_CHANNELPROPERTIES properties{};
        properties.Direct = direct;
        properties.Room = room;
        EXPECT_EQ(channel->setReverbProperties(&properties), FMOD_OK);
        EXPECT_EQ(channel->setPaused(false), FMOD_OK);
        std::vector<float> frames = Pull(kRate / 2);
        // The reverb's lines ring out before the next play.
        Pull(3 * kRate);
        return frames;
    };
    // While the output's reverb is off (as it starts), a channel is heard only directly.
    std::vector<float> impulse(kRate / 2, 0.0f);
    impulse[0] = 1.0f;
    // Exact equality over half a second: the impulse is unchanged and no later frame carries a
    // trace of reverb.
    EXPECT_EQ(heard(0, 0), impulse);

    ASSERT_EQ(reverb->setParameter(FMOD_DSP_SFXREVERB_ROOM, 0.0f), FMOD_OK);
    const std::vector<float> full = heard(-10000, 0);
    // Levels are in hundredths of a decibel: -2000 is -20 dB, a gain of 10^(-20/20) = 0.1.
    const std::vector<float> tenth = heard(-10000, -2000);
    EXPECT_EQ(full[0], 0.0f);
    float loudest = 0.0f;
    for (size_t frame = 0; frame < full.size(); ++frame)
    {
        // Two silent tails would also pass the comparison below, so the peak is kept to prove that
        // there was a tail.
        loudest = std::max(loudest, std::fabs(full[frame]));
        ASSERT_NEAR(tenth[frame], 0.1f * full[frame], 1e-6f) << frame;
    }
    EXPECT_GT(loudest, 0.01f);
    // Direct and sent together: the impulse, then the same tail.
    const std::vector<float> both = heard(0, 0);
    EXPECT_EQ(both[0], 1.0f);
    // Starts at frame 1 because frame 0 holds the direct impulse, which the tail alone lacks.
    for (size_t frame = 1; frame < full.size(); ++frame)
        ASSERT_NEAR(both[frame], full[frame], 1e-6f) << frame;
}
} // namespace
