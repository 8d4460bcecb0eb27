// Units of the DSP network: read callbacks in the mix, their order in a group, bypass and inactive units,
// connections and their mix, the reverb unit's re-routing as the audio manager does it, the low-pass.
#include "CaptureMixTest.h"

#include "Platform/FMOD/DSP.h"

#include <cstring>

namespace
{
// The arguments of the latest call to Double, kept so that a test can check them after the pull
// that caused the call.
struct ReadCall
{
    FMOD_DSP* instance = nullptr;
    unsigned int length = 0;
    int inChannels = 0;
    int outChannels = 0;
    int calls = 0;
};

// Shared by the tests of this file, as the callback is a plain function.
ReadCall s_LastRead;

FMOD_RESULT Double(FMOD_DSP_STATE* state, float* in, float* out, unsigned int length, int inChannels,
                   int outChannels)
{
    // The new value is complete before it is assigned, so calls is one more than the previous
    // count.
    s_LastRead = {state->instance, length, inChannels, outChannels, s_LastRead.calls + 1};
    // Samples are interleaved, 256 frames * 2 channels = 512 of them. One index serves both
    // buffers, which holds only while the unit has as many channels in as out.
    for (unsigned int index = 0; index < length * outChannels; ++index)
        out[index] = in[index] * 2.0f;
    return FMOD_OK;
}

// An addition beside Double's multiplication makes the order audible: doubling first gives 2x + 1,
// adding first would give 2x + 2.
FMOD_RESULT AddOne(FMOD_DSP_STATE*, float* in, float* out, unsigned int length, int, int outChannels)
{
    for (unsigned int index = 0; index < length * outChannels; ++index)
        out[index] = in[index] + 1.0f;
    return FMOD_OK;
}

// Succeeds without writing its output.
FMOD_RESULT WritesNothing(FMOD_DSP_STATE*, float*, float*, unsigned int, int, int)
{
    // Reporting success matters: the mix gets no error to react to, so what is heard depends on
    // how it prepared the output buffer.
    return FMOD_OK;
}

class DSPTests : public CaptureMixTest
{
protected:
    // The unit is created but not connected. A null read callback is allowed and gives a unit
    // without processing of its own.
    FMOD::DSP* Unit(const char* name, FMOD_DSP_READCALLBACK read, void* userData = nullptr)
    {
        FMOD_DSP_DESCRIPTION description{};
        // The description starts zeroed and the last byte is never copied over, so a name that is
        // too long is cut and still terminated.
        std::strncpy(description.name, name, sizeof description.name - 1);
        description.read = read;
        description.userdata = userData;
        FMOD::DSP* dsp = nullptr;
        EXPECT_EQ(system->createDSP(&description, &dsp), FMOD_OK);
        return dsp;
    }
    FMOD::ChannelGroup* Master()
    {
        FMOD::ChannelGroup* master = nullptr;
        EXPECT_EQ(system->getMasterChannelGroup(&master), FMOD_OK);
        return master;
    }
};

TEST_F(DSPTests, AReadCallbackReachesTheMixAndUnitsRunInTheOrderAdded)
{
    const std::vector<float> ramp = Ramp(2000);
    // Only its address is used, to recognise the user data when it comes back.
    int marker = 0;
    FMOD::DSP* doubling = Unit("double", &Double, &marker);
    FMOD::DSP* adding = Unit("add one", &AddOne);
    FMOD::ChannelGroup* group = nullptr;
    ASSERT_EQ(system->createChannelGroup("effects", &group), FMOD_OK);
    ASSERT_EQ(group->addDSP(doubling, nullptr), FMOD_OK);
    ASSERT_EQ(group->addDSP(adding, nullptr), FMOD_OK);
    // Paused until it is in the group, so that its first frame already runs through both units.
    FMOD::Channel* channel = Play(MonoSound(ramp), true);
    ASSERT_EQ(channel->setChannelGroup(group), FMOD_OK);
    ASSERT_EQ(channel->setPaused(false), FMOD_OK);
    const std::vector<float> mixed = PullLeft(kBlock);
    for (unsigned int frame = 0; frame < kBlock; ++frame)
        ASSERT_EQ(mixed[frame], ramp[frame] * 2.0f + 1.0f) << frame;
    EXPECT_EQ(s_LastRead.instance, doubling);
    EXPECT_EQ(s_LastRead.length, kBlock);
    // The sound is mono, but the unit works on the stereo mix.
    EXPECT_EQ(s_LastRead.inChannels, 2);
    EXPECT_EQ(s_LastRead.outChannels, 2);
    void* userData = nullptr;
    ASSERT_EQ(doubling->getUserData(&userData), FMOD_OK);
    EXPECT_EQ(userData, &marker);
    FMOD::System* owner = nullptr;
    ASSERT_EQ(doubling->getSystemObject(&owner), FMOD_OK);
    EXPECT_EQ(owner, system);

    // Bypassed, the doubling passes its input; removed, it is out of the chain.
    ASSERT_EQ(doubling->setBypass(true), FMOD_OK);
    // One block has been pulled, so this one begins at ramp[256], and the expected value is
    // 257/4096 + 1. The later pulls begin at 512 and 768 in the same way.
    const std::vector<float> bypassed = PullLeft(kBlock);
    EXPECT_EQ(bypassed[0], ramp[kBlock] + 1.0f);
    ASSERT_EQ(doubling->setBypass(false), FMOD_OK);
    ASSERT_EQ(adding->remove(), FMOD_OK);
    const std::vector<float> removed = PullLeft(kBlock);
    EXPECT_EQ(removed[0], ramp[2 * kBlock] * 2.0f);
    // This unit is released while still in the chain, the other after its removal; the last pull
    // shows the plain ramp in both cases.
    ASSERT_EQ(doubling->release(), FMOD_OK);
    ASSERT_EQ(adding->release(), FMOD_OK);
    EXPECT_EQ(PullLeft(kBlock)[0], ramp[3 * kBlock]);
}

TEST_F(DSPTests, AReadCallbackThatLeavesItsOutputUnwrittenPassesEachBlock)
{
    const std::vector<float> ramp = Ramp(3 * kBlock);
    ASSERT_EQ(Master()->addDSP(Unit("nothing", &WritesNothing), nullptr), FMOD_OK);
    Play(MonoSound(ramp));
    // Two blocks are needed: the ramp never repeats a value, so output left over from the first
    // block would be noticed in the second.
    for (unsigned int block = 0; block < 2; ++block)
    {
        const std::vector<float> mixed = PullLeft(kBlock);
        for (unsigned int frame = 0; frame < kBlock; ++frame)
            ASSERT_EQ(mixed[frame], ramp[block * kBlock + frame]) << block << " " << frame;
    }
}

TEST_F(DSPTests, AnInactiveHeadSilencesItsBranchOnly)
{
    const std::vector<float> ramp = Ramp(2000);
    FMOD::ChannelGroup* group = nullptr;
    ASSERT_EQ(system->createChannelGroup("silenced", &group), FMOD_OK);
    FMOD::Channel* inGroup = Play(MonoSound(ramp), true);
    ASSERT_EQ(inGroup->setChannelGroup(group), FMOD_OK);
    ASSERT_EQ(inGroup->setPaused(false), FMOD_OK);
    // Four times the ramp, so the two channels can be told apart: if the group were still heard,
    // the mix would be five times the ramp.
    FMOD::Channel* inMaster = Play(MonoSound(Scaled(ramp, 4.0f)), true);
    ASSERT_EQ(inMaster->setPaused(false), FMOD_OK);
    FMOD::DSP* head = nullptr;
    ASSERT_EQ(group->getDSPHead(&head), FMOD_OK);
    ASSERT_EQ(head->setActive(false), FMOD_OK);
    const std::vector<float> mixed = PullLeft(kBlock);
    for (unsigned int frame = 0; frame < kBlock; ++frame)
        ASSERT_EQ(mixed[frame], ramp[frame] * 4.0f) << frame;
    // A group's head belongs to the group and cannot be released through its handle.
    EXPECT_EQ(head->release(), FMOD_ERR_INVALID_PARAMETER);
}

TEST_F(DSPTests, ConnectionsCarryTheirMixAndLoopsAreRefused)
{
    const std::vector<float> ramp = Ramp(2000);
    FMOD::DSP* doubling = Unit("double", &Double);
    FMOD::DSPConnection* connection = nullptr;
    ASSERT_EQ(Master()->addDSP(doubling, &connection), FMOD_OK);
    // The mix applies to what the unit hands on, after its doubling: 8/4096 * 2 * 0.25 for frame
    // 7.
    ASSERT_EQ(connection->setMix(0.25f), FMOD_OK);
    Play(MonoSound(ramp));
    const std::vector<float> mixed = PullLeft(kBlock);
    EXPECT_EQ(mixed[7], ramp[7] * 2.0f * 0.25f);
    FMOD::DSP* head = nullptr;
    ASSERT_EQ(Master()->getDSPHead(&head), FMOD_OK);
    // addDSP made the doubling an input of the head, so taking the head as its own input would
    // close a circle. The next line tries the shortest circle, a unit feeding itself.
    EXPECT_EQ(doubling->addInput(head, nullptr), FMOD_ERR_INVALID_PARAMETER);
    EXPECT_EQ(doubling->addInput(doubling, nullptr), FMOD_ERR_INVALID_PARAMETER);
}

TEST_F(DSPTests, TheReverbUnitIsReroutedBelowTheMasterUnitAsTheAudioManagerDoes)
{
    FMOD::ChannelGroup* effects = nullptr;
    ASSERT_EQ(system->createChannelGroup("FX_IgnoreVol", &effects), FMOD_OK);
    // This unit goes in between the master head and what fed it, so the chain is now parent, head,
    // MasterDSP, head of the effects group, from the output inwards.
    ASSERT_EQ(Master()->addDSP(Unit("MasterDSP", nullptr), nullptr), FMOD_OK);

    FMOD::DSP* head = nullptr;
    ASSERT_EQ(Master()->getDSPHead(&head), FMOD_OK);
    FMOD::DSP* parent = nullptr;
    ASSERT_EQ(head->getOutput(0, &parent, nullptr), FMOD_OK);
    FMOD::DSP* target = nullptr;
    ASSERT_EQ(head->getInput(0, &target, nullptr), FMOD_OK);
    char name[32] = {};
    ASSERT_EQ(target->getInfo(name, nullptr, nullptr, nullptr, nullptr), FMOD_OK);
    EXPECT_STREQ(name, "MasterDSP");
    // One step further down, past MasterDSP; the pointer is replaced by the input it had.
    ASSERT_EQ(target->getInput(0, &target, nullptr), FMOD_OK);
    FMOD::DSP* effectsHead = nullptr;
    ASSERT_EQ(effects->getDSPHead(&effectsHead), FMOD_OK);
    EXPECT_EQ(target, effectsHead);
    int inputs = 0;
    ASSERT_EQ(parent->getNumInputs(&inputs), FMOD_OK);
    FMOD::DSP* reverb = nullptr;
    for (int index = 0; index < inputs; ++index)
    {
        FMOD::DSP* input = nullptr;
        ASSERT_EQ(parent->getInput(index, &input, nullptr), FMOD_OK);
        ASSERT_EQ(input->getInfo(name, nullptr, nullptr, nullptr, nullptr), FMOD_OK);
        if (std::strcmp(name, "SFX Reverb") == 0)
            reverb = input;
    }
    ASSERT_NE(reverb, nullptr);
    // Cuts the outputs and keeps the inputs. Without this the reverb would feed the output unit
    // directly as well as the effects head.
    ASSERT_EQ(reverb->disconnectAll(false, true), FMOD_OK);
    ASSERT_EQ(target->addInput(reverb, nullptr), FMOD_OK);
    FMOD::DSP* reverbOutput = nullptr;
    ASSERT_EQ(reverb->getOutput(0, &reverbOutput, nullptr), FMOD_OK);
    EXPECT_EQ(reverbOutput, effectsHead);
    int remaining = 0;
    ASSERT_EQ(parent->getNumInputs(&remaining), FMOD_OK);
    // The parent has lost exactly the reverb; the other inputs are as before.
    EXPECT_EQ(remaining, inputs - 1);
    // Channels still reach the output through the rerouted network.
    const std::vector<float> ramp = Ramp(600);
    FMOD::Channel* channel = Play(MonoSound(ramp), true);
    ASSERT_EQ(channel->setChannelGroup(effects), FMOD_OK);
    ASSERT_EQ(channel->setPaused(false), FMOD_OK);
    EXPECT_EQ(PullLeft(4), std::vector<float>(ramp.begin(), ramp.begin() + 4));
}

TEST_F(DSPTests, TheLowPassKeepsLowFrequenciesAndCutsHighOnes)
{
    FMOD::DSP* lowPass = nullptr;
    EXPECT_EQ(system->createDSPByType(FMOD_DSP_TYPE_UNKNOWN, &lowPass), FMOD_ERR_NOT_OFFERED);
    ASSERT_EQ(system->createDSPByType(FMOD_DSP_TYPE_LOWPASS, &lowPass), FMOD_OK);
    ASSERT_EQ(lowPass->setParameter(FMOD_DSP_LOWPASS_CUTOFF, 1000.0f), FMOD_OK);
    EXPECT_EQ(lowPass->setParameter(1, 1000.0f), FMOD_ERR_INVALID_PARAMETER);
    float cutoff = 0.0f;
    // Starts as "x" so that the empty string expected below must have been written by
    // getParameter.
    char text[8] = "x";
    EXPECT_EQ(lowPass->getParameter(FMOD_DSP_LOWPASS_CUTOFF, &cutoff, text, sizeof(text)), FMOD_OK);
    EXPECT_FLOAT_EQ(cutoff, 1000.0f);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(lowPass->getParameter(1, &cutoff, nullptr, 0), FMOD_ERR_INVALID_PARAMETER);
    ASSERT_EQ(Master()->addDSP(lowPass, nullptr), FMOD_OK);
    std::vector<float> alternating;
    for (int frame = 0; frame < 8000; ++frame)
        alternating.push_back(frame % 2 == 0 ? 0.5f : -0.5f);
    FMOD::Channel* high = Play(MonoSound(alternating));
    // The first block holds the filter's answer to the sudden start and is not judged.
    PullLeft(kBlock);
    const std::vector<float> cut = PullLeft(kBlock);
    for (float sample : cut)
        ASSERT_LT(std::fabs(sample), 0.01f);
    // Stopped before the constant sound begins, or both would be in the mix that is measured.
    ASSERT_EQ(high->stop(), FMOD_OK);
    Play(MonoSound(std::vector<float>(8000, 0.5f)));
    // After 1024 frames the filter has settled on the constant level, which it must pass
    // unchanged.
    PullLeft(4 * kBlock);
    EXPECT_NEAR(PullLeft(kBlock)[100], 0.5f, 1e-3f);
}
} // namespace

namespace
{
// Adds to its input instead of overwriting it, so a played unit that was handed anything but
// silence would be off the expected 0.125.
FMOD_RESULT Constant(FMOD_DSP_STATE*, float* in, float* out, unsigned int length, int, int outChannels)
{
    for (unsigned int index = 0; index < length * outChannels; ++index)
        out[index] = in[index] + 0.125f;
    return FMOD_OK;
}

TEST_F(DSPTests, APlayedUnitMakesItsChannelsFramesAndEndsWithItsRelease)
{
    FMOD::DSP* source = Unit("generator", &Constant);
    FMOD::Channel* channel = nullptr;
    // Started paused so that volume and pan hold from the first frame.
    ASSERT_EQ(system->playDSP(FMOD_CHANNEL_FREE, source, true, &channel), FMOD_OK);
    ASSERT_EQ(channel->setVolume(0.5f), FMOD_OK);
    ASSERT_EQ(channel->setPan(1.0f), FMOD_OK);
    ASSERT_EQ(channel->setPaused(false), FMOD_OK);
    const std::vector<float> mixed = PullStereo(kBlock);
    // Panned fully right, the left side is silent and the right one carries 0.125 * 0.5 = 0.0625.
    EXPECT_EQ(mixed[0], 0.0f);
    EXPECT_EQ(mixed[1], 0.125f * 0.5f);
    ASSERT_EQ(source->release(), FMOD_OK);
    bool playing = true;
    // The channel ends with its unit, so its handle is refused; it does not merely report that
    // nothing is playing.
    EXPECT_EQ(channel->isPlaying(&playing), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(PullStereo(kBlock)[1], 0.0f);
}
} // namespace

namespace
{
TEST_F(DSPTests, AReverbKeepsItsSettings)
{
    FMOD::Reverb* reverb = nullptr;
    ASSERT_EQ(system->createReverb(&reverb), FMOD_OK);
    FMOD_REVERB_PROPERTIES properties{};
    properties.environment = 12;
    properties.decayTime = 2.5f;
    ASSERT_EQ(reverb->setProperties(&properties), FMOD_OK);
    const FMOD_VECTOR place{1.0f, 2.0f, 3.0f};
    ASSERT_EQ(reverb->set3DAttributes(&place, 5.0f, 15.0f), FMOD_OK);
    // A far distance of 1 below the near one of 5 is refused, and the 15 read back later shows
    // that the earlier range is kept.
    EXPECT_EQ(reverb->set3DAttributes(&place, 5.0f, 1.0f), FMOD_ERR_INVALID_PARAMETER);
    ASSERT_EQ(reverb->setActive(false), FMOD_OK);
    FMOD_REVERB_PROPERTIES read{};
    ASSERT_EQ(reverb->getProperties(&read), FMOD_OK);
    EXPECT_EQ(read.environment, 12);
    EXPECT_EQ(read.decayTime, 2.5f);
    FMOD_VECTOR readPlace{};
    float nearest = 0.0f;
    float farthest = 0.0f;
    ASSERT_EQ(reverb->get3DAttributes(&readPlace, &nearest, &farthest), FMOD_OK);
    EXPECT_EQ(readPlace.z, 3.0f);
    EXPECT_EQ(farthest, 15.0f);
    // Starts as the opposite of the expected value, so the check fails if getActive writes
    // nothing.
    bool active = true;
    ASSERT_EQ(reverb->getActive(&active), FMOD_OK);
    EXPECT_FALSE(active);
    EXPECT_EQ(reverb->release(), FMOD_OK);
}
} // namespace
