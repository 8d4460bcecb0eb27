// The effect plug-in bridge: plug-in definitions into kit DSPs on the capture output, the registry's refresh
// from the native plug-ins, and the manager's spatializer lookup.
#include "Platform/FMOD/System.h"
#include "Runtime/Audio/effects/AudioEffectWrapper.h"
#include "Runtime/Audio/manager/AudioClock.h"
#include "Runtime/Audio/manager/AudioManager.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/player/startup/NativePluginRegistry.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/ObjectModelStartFixture.h"
#include "Runtime/testsupport/Produce.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// Test definitions whose callbacks write to one global log are wrapped, turned into kit DSPs and
// mixed, and the log shows what the bridge called and with which state. The first fixture runs a
// bare kit on the capture output and moves the audio clock by hand, so a skipped block can be
// acted out without a manager. The second offers definitions as a native plug-in and follows them
// through the audio manager, from registration over a started kit to the plug-in's removal. Both
// reset the log first, as it outlives a test.
constexpr unsigned int kBlock = 64;

// What the test plug-in's callbacks saw.
struct PluginLog
{
    int creates = 0;
    int releases = 0;
    // Set by a test, not by the callbacks: this and createResult are what process and create
    // return, and a non-zero createResult makes the creation fail.
    int processResult = 0;
    int createResult = 0;
    std::vector<float> sideChainAtProcess;
    // Valid only while the DSP it belongs to exists; a released DSP takes its state with it.
    AudioEffectState* lastState = nullptr;
};
PluginLog g_Log;

int32_t CountCreate(AudioEffectState* state)
{
    ++g_Log.creates;
    g_Log.lastState = state;
    return g_Log.createResult;
}
int32_t CountRelease(AudioEffectState*)
{
    ++g_Log.releases;
    return 0;
}
int32_t NoteProcess(AudioEffectState* state, float* in, float* out, uint32_t length, int32_t inChannels,
                    int32_t)
{
    if (state->sideChainBuffer != nullptr)
        g_Log.sideChainAtProcess.push_back(state->sideChainBuffer[0]);
    std::memcpy(out, in, sizeof(float) * length * static_cast<size_t>(inChannels));
    return g_Log.processResult;
}
int32_t RefuseParameter(AudioEffectState*, int32_t, float)
{
    // Non-zero refuses the value, which the caller of setParameter sees as FMOD_ERR_NOT_OFFERED.
    return 1;
}

AudioEffectParameterDefinition g_Parameters[1] = {
    {"Gain", "dB", "The gain", -80.0f, 20.0f, 0.0f, 1.0f, 1.0f, 0}};

AudioEffectDefinition MakeDefinition(const char* name, uint64_t flags)
{
    // Zeroing the whole definition leaves unset callbacks null and, as the copy below stops one
    // short of the array, keeps a longer name terminated.
    AudioEffectDefinition definition{};
    definition.structSize = sizeof(AudioEffectDefinition);
    definition.parameterStructSize = sizeof(AudioEffectParameterDefinition);
    definition.flags = flags;
    std::strncpy(definition.name, name, sizeof(definition.name) - 1);
    definition.create = &CountCreate;
    definition.release = &CountRelease;
    definition.process = &NoteProcess;
    definition.parameterCount = 1;
    definition.parameters = g_Parameters;
    definition.setFloatParameter = &RefuseParameter;
    return definition;
}

AudioEffectDefinition g_Echo = MakeDefinition("Echo", 0);
// Same name as g_Echo but another object, so the registry test can see that a second offer of a
// name adds no entry.
AudioEffectDefinition g_EchoAgain = MakeDefinition("Echo", 0);
AudioEffectDefinition g_Space = MakeDefinition("Space", kAudioEffectFlagSpatializer);
AudioEffectDefinition* g_Definitions[] = {&g_Echo, &g_EchoAgain, &g_Space};

int32_t OfferDefinitions(void* definitions)
{
    *static_cast<AudioEffectDefinition***>(definitions) = g_Definitions;
    // Must equal the number of entries in g_Definitions, as the array itself carries no length.
    return 3;
}

class AudioEffectBridgeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_Log = PluginLog{};
        ASSERT_EQ(FMOD::System_Create(&system), FMOD_OK);
        ASSERT_EQ(system->setOutput(FMOD_OUTPUTTYPE_CAPTURE), FMOD_OK);
        // One pull of kBlock frames then mixes exactly one block, so each pull gives one process
        // call.
        ASSERT_EQ(system->setDSPBufferSize(kBlock, 1), FMOD_OK);
        ASSERT_EQ(system->init(16, FMOD_INIT_DEFAULT, nullptr), FMOD_OK);
        ASSERT_EQ(system->getMasterChannelGroup(&master), FMOD_OK);
        GetAudioClock() = AudioClock{};
    }
    void TearDown() override { system->release(); }

    // Mixes one block after moving the clock record on by the given number of frames.
    void PullAfter(uint64_t frames)
    {
        // Only the record is moved; the kit still mixes one block. A step of 128 therefore looks
        // to the effect like 64 frames in which it was not run.
        GetAudioClock().dspClock += frames;
        std::vector<float> out(kBlock * 2);
        ASSERT_EQ(system->pullOutput(out.data(), kBlock), FMOD_OK);
    }

    FMOD::System* system = nullptr;
    FMOD::ChannelGroup* master = nullptr;
};

TEST_F(AudioEffectBridgeTest, AWrapperCopiesTheDefinitionAndDescribesItsParametersToTheKit)
{
    AudioEffectWrapper* wrapper = AudioEffectWrapper::Create(g_Echo);
    const FMOD_DSP_DESCRIPTION& description = wrapper->GetDescription();
    EXPECT_STREQ(description.name, "Echo");
    ASSERT_EQ(description.numparameters, 1);
    EXPECT_FLOAT_EQ(description.paramdesc[0].min, -80.0f);
    EXPECT_FLOAT_EQ(description.paramdesc[0].max, 20.0f);
    EXPECT_STREQ(description.paramdesc[0].name, "Gain");
    EXPECT_STREQ(description.paramdesc[0].label, "dB");
    EXPECT_STREQ(description.paramdesc[0].description, "The gain");
    // Equal text at another address: the wrapper must own its strings and its parameter table, so
    // that it does not depend on the plug-in's memory.
    EXPECT_NE(description.paramdesc[0].description, g_Parameters[0].description);
    EXPECT_NE(wrapper->GetDefinition().parameters, g_Parameters);
    wrapper->Release();
}

TEST_F(AudioEffectBridgeTest, StatesLiveFromCreationToReleaseAndFailuresBecomeResult80)
{
    AudioEffectEntry entry(AudioEffectWrapper::Create(g_Space));
    AudioEffectSpatializerData* spatializer = nullptr;
    FMOD::DSP* dsp = entry.CreateDSP(*system, this, nullptr, &spatializer);
    ASSERT_NE(dsp, nullptr);
    EXPECT_EQ(g_Log.creates, 1);
    EXPECT_EQ(entry.GetStateCount(), 1u);
    AudioEffectState* state = g_Log.lastState;
    EXPECT_EQ(state->structSize, 80u);
    EXPECT_EQ(state->hostVersion, 0x10300u);
    EXPECT_EQ(state->effectData, this);
    ASSERT_NE(spatializer, nullptr);
    EXPECT_EQ(state->spatializerData, spatializer);
    // In a flattened 4x4 matrix index 5 is 1 * 4 + 1, on the diagonal, and index 1 is off it, so
    // both values fit an identity matrix.
    EXPECT_FLOAT_EQ(spatializer->listenerMatrix[5], 1.0f);
    EXPECT_FLOAT_EQ(spatializer->sourceMatrix[1], 0.0f);
    EXPECT_EQ(dsp->setParameter(0, 1.0f), FMOD_ERR_NOT_OFFERED);
    ASSERT_EQ(dsp->release(), FMOD_OK);
    EXPECT_EQ(g_Log.releases, 1);
    EXPECT_EQ(entry.GetStateCount(), 0u);

    // A DSP whose state is gone answers 36 (invalid handle).
    dsp = entry.CreateDSP(*system, nullptr, nullptr, nullptr);
    ASSERT_NE(dsp, nullptr);
    state = g_Log.lastState;
    // The callbacks reach their state through the DSP's user data. It is put back before the
    // release, which would otherwise find no state to remove from the entry.
    ASSERT_EQ(dsp->setUserData(nullptr), FMOD_OK);
    EXPECT_EQ(dsp->setParameter(0, 1.0f), FMOD_ERR_INVALID_HANDLE);
    ASSERT_EQ(dsp->setUserData(state), FMOD_OK);
    ASSERT_EQ(dsp->release(), FMOD_OK);
    EXPECT_EQ(entry.GetStateCount(), 0u);

    // A refused creation leaves no state behind.
    g_Log.createResult = 1;
    EXPECT_EQ(entry.CreateDSP(*system, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(entry.GetStateCount(), 0u);
}

TEST_F(AudioEffectBridgeTest, ABuiltInEntryMakesKitDSPsOfItsTypeWithoutStates)
{
    AudioEffectEntry entry(nullptr, FMOD_DSP_TYPE_LOWPASS);
    FMOD::DSP* dsp = entry.CreateDSP(*system, nullptr, nullptr, nullptr);
    ASSERT_NE(dsp, nullptr);
    EXPECT_EQ(dsp->setParameter(FMOD_DSP_LOWPASS_CUTOFF, 1000.0f), FMOD_OK);
    EXPECT_EQ(entry.GetStateCount(), 0u);
    EXPECT_EQ(dsp->release(), FMOD_OK);
}

TEST_F(AudioEffectBridgeTest, ASideChainTargetAfterASkippedBlockStartsFromAClearedBuffer)
{
    AudioEffectEntry entry(
        AudioEffectWrapper::Create(MakeDefinition("Duck", kAudioEffectFlagSideChainTarget)));
    std::vector<float> sideChain(kBlock * 2, 0.0f);
    FMOD::DSP* dsp = entry.CreateDSP(*system, nullptr, sideChain.data(), nullptr);
    ASSERT_NE(dsp, nullptr);
    EXPECT_NE(g_Log.lastState->flags & kAudioEffectStateSideChainTarget, 0u);
    ASSERT_EQ(master->addDSP(dsp, nullptr), FMOD_OK);

    // The first block follows tick 0 by one block; the next follows a skipped block.
    const uint64_t steps[] = {kBlock, kBlock, 2 * kBlock, kBlock};
    // The clock goes 64, 128, 256, 320. Before the third block the last tick seen is 128, and 128
    // + 64 is not 256, so the stale side chain is cleared before the plug-in reads it and the log
    // shows 0.
    for (uint64_t step : steps)
    {
        // Refilled for each step, since processing clears the buffer; without this the blocks
        // after the first would read 0 and the skipped one could not be told apart.
        std::fill(sideChain.begin(), sideChain.end(), 1.0f);
        PullAfter(step);
    }
    ASSERT_EQ(g_Log.sideChainAtProcess.size(), 4u);
    EXPECT_FLOAT_EQ(g_Log.sideChainAtProcess[0], 1.0f);
    EXPECT_FLOAT_EQ(g_Log.sideChainAtProcess[1], 1.0f);
    EXPECT_FLOAT_EQ(g_Log.sideChainAtProcess[2], 0.0f);
    EXPECT_FLOAT_EQ(g_Log.sideChainAtProcess[3], 1.0f);
    // Processed in turn, the buffer is cleared after the plug-in has read it.
    EXPECT_FLOAT_EQ(sideChain[0], 0.0f);
    EXPECT_EQ(g_Log.lastState->previousDSPTick, GetAudioClock().dspClock);
}

class EffectRegistryTest : public ObjectModelStartTest
{
protected:
    void SetUp() override
    {
        // The sound manager the kit's start-up makes checks that it runs on the main thread.
        Thread::SetMainThread();
        g_Log = PluginLog{};
        ObjectModelStartTest::SetUp();
        manager = Produce<AudioManager>();
        manager->Reset();
        SetManagerInSlot(kAudioManagerSlot, manager);
        GetNativePluginRegistry().RegisterPlugin("TestEffects",
                                                 NativePluginRecord{nullptr, &OfferDefinitions});
    }
    void TearDown() override
    {
        GetNativePluginRegistry().UnregisterPlugin("TestEffects");
        // Emptied before the base class tears the objects down, so the slot does not point to a
        // destroyed manager.
        SetManagerInSlot(kAudioManagerSlot, nullptr);
        ObjectModelStartTest::TearDown();
    }
    void RegisterClasses() override
    {
        RegisterObjectModelClasses();
        RegisterAudioManagerClass();
    }

    AudioManager* manager = nullptr;
};

TEST_F(EffectRegistryTest, DefinitionsAreRegisteredOnceByNameAndLeaveWithTheirPlugin)
{
    size_t count = 0;
    AudioEffectEntry** entries = manager->GetRegisteredEffects(count);
    ASSERT_EQ(count, 2u);
    EXPECT_STREQ(entries[0]->wrapper->GetDefinition().name, "Echo");
    EXPECT_STREQ(entries[1]->wrapper->GetDefinition().name, "Space");
    // Kept to check that asking again does not make new entries, and used later to create a DSP.
    AudioEffectEntry* echo = entries[0];
    manager->GetRegisteredEffects(count);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(entries[0], echo);

    ASSERT_EQ(manager->GetSpatializers().size(), 1u);
    // A spatializer is registered but none is named yet, so the lookup gives null. Naming Echo
    // below also gives null, as its definition lacks the spatializer flag.
    EXPECT_EQ(manager->FindSpatializer(), nullptr);
    manager->SetSpatializerPlugin("Space");
    EXPECT_EQ(manager->FindSpatializer(), entries[1]);
    manager->SetSpatializerPlugin("Echo");
    EXPECT_EQ(manager->FindSpatializer(), nullptr);

    manager->AwakeFromLoad(kAwakeLoadedFromFile);
    ASSERT_NE(manager->GetFMODSystem(), nullptr);
    // The test does not release this DSP itself, so the one release logged further down comes from
    // the entry leaving with its plug-in.
    ASSERT_NE(echo->CreateDSP(*manager->GetFMODSystem(), nullptr, nullptr, nullptr), nullptr);
    GetNativePluginRegistry().UnregisterPlugin("TestEffects");
    manager->GetRegisteredEffects(count);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(g_Log.releases, 1);

    manager->SetAudioDisabled(true);
    EXPECT_EQ(manager->GetRegisteredEffects(count), nullptr);
    EXPECT_EQ(count, 0u);
}
} // namespace
