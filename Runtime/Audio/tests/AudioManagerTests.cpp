// The audio manager: its stored settings, the kit's start-up over the no-sound output (the test machine
// has no playback device), the failures start-up survives or stops at, close and restart.
#include "Platform/FMOD/ErrorText.h"
#include "Platform/FMOD/System.h"
#include "Runtime/Audio/manager/AudioClock.h"
#include "Runtime/Audio/manager/AudioManager.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/serialization/transfer/ReferenceRemapTransfer.h"
#include "Runtime/serialization/transfer/SwappedStreamReadTransfer.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/ObjectModelStartFixture.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/testsupport/serialization/CommonStringPoolEnvironment.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/NotingIDFunctor.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <thread>

using ::testing::ElementsAre;

namespace
{
// Checks the audio manager's settings and the life of the kit's system behind it. Settings arrive
// either as stored bytes, which Load reads and bounds, or directly through the configured
// settings; AwakeFromLoad then starts or restarts the kit with them. Results are read both from
// the manager and from the kit, so a value that was only remembered does not pass for one that was
// applied. A non-null master channel group is the sign of a finished start, because the system
// exists even after a start that failed. The environment registered here is owned by GoogleTest,
// which sets it up before the first test.
const ::testing::Environment* const g_Environment =
    ::testing::AddGlobalTestEnvironment(new CommonStringPoolEnvironment);

// The settings as a stored file holds them, every value chosen by the test.
struct StoredAudioSettings
{
    // These initial values equal the manager's own defaults, so a test sets only the fields it is
    // about.
    float volume = 1.0f;
    float rolloff = 1.0f;
    float doppler = 1.0f;
    int32_t speakerMode = 2;
    int32_t sampleRate = 0;
    int32_t dspBufferSize = 0;
    int32_t virtualVoices = 512;
    int32_t realVoices = 32;
    EngineString spatializer;
    bool disable = false;

    static const char* GetTypeString() { return "AudioManager"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // The stream form carries no names, so the order of these calls is the byte layout. It has
        // to match the order in which the manager transfers its settings.
        transfer.Transfer(volume, "m_Volume");
        transfer.Transfer(rolloff, "Rolloff Scale");
        transfer.Transfer(doppler, "Doppler Factor");
        transfer.Transfer(speakerMode, "Default Speaker Mode");
        transfer.Transfer(sampleRate, "m_SampleRate");
        transfer.Transfer(dspBufferSize, "m_DSPBufferSize");
        transfer.Transfer(virtualVoices, "m_VirtualVoiceCount");
        transfer.Transfer(realVoices, "m_RealVoiceCount");
        transfer.Transfer(spatializer, "m_SpatializerPlugin");
        transfer.Transfer(disable, "m_DisableAudio");
        // The bool before this takes one byte; the padding after it is part of the stored size
        // that Load compares.
        transfer.Align();
    }
};

// Gives each test a manager with default settings in the global slot, but does not start the kit.
// A test starts it with AwakeFromLoad after choosing its settings.
class AudioManagerTest : public ObjectModelStartTest
{
protected:
    void SetUp() override
    {
        // The sound manager the kit's start-up makes checks that it runs on the main thread.
        Thread::SetMainThread();
        // A driver named in the surrounding environment would change which output the kit opens,
        // so both variables go before any start.
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        ObjectModelStartTest::SetUp();
        manager = Produce<AudioManager>();
        // The constructor is followed by Reset, which gives the configured settings their
        // defaults.
        manager->Reset();
        SetManagerInSlot(kAudioManagerSlot, manager);
    }
    void TearDown() override
    {
        // The slot is emptied before the base tears down, so the table does not point at the
        // manager during or after that.
        SetManagerInSlot(kAudioManagerSlot, nullptr);
        ObjectModelStartTest::TearDown();
        // Environment variables belong to the whole process; the test of the device that cannot
        // open sets both, and later tests would inherit them.
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
    // The manager's class is registered beside the object model's, so that Produce can make one.
    void RegisterClasses() override
    {
        RegisterObjectModelClasses();
        RegisterAudioManagerClass();
    }

    // Reads stored settings into the manager as loading does: the read, then the bounds.
    void Load(StoredAudioSettings stored)
    {
        const std::vector<uint8_t> bytes = WriteToBytes(stored);
        // Reading exactly as many bytes as were written shows that the manager and
        // StoredAudioSettings agree on the layout. A field added to just one of them fails here.
        ASSERT_EQ(ReadFromBytes<StreamReadTransfer>(*manager, bytes), bytes.size());
        manager->CheckConsistency();
    }

    // Dereferences the system, which is null until the first start and stays null while audio is
    // disabled. Call it only after a start.
    FMOD::System& Kit() { return *manager->GetFMODSystem(); }

    AudioManager* manager = nullptr;
};

// Expects each out-of-range setting at its nearest bound: volume 1.5 becomes 1, rolloff -1 becomes
// 0, Doppler 11 becomes 10, speaker mode 0 becomes 1, rate 96001 becomes 96000, buffer 9000
// becomes 8192, virtual voices 0 become 1 and real voices 300 become 255. The kind names the
// reader in a failure message.
void ExpectClampedSettings(const AudioManager& read, const char* kind)
{
    EXPECT_FLOAT_EQ(read.GetVolume(), 1.0f) << kind;
    EXPECT_FLOAT_EQ(read.GetRolloffScale(), 0.0f) << kind;
    EXPECT_FLOAT_EQ(read.GetDopplerFactor(), 10.0f) << kind;
    const AudioManager::KitSettings& settings = read.GetConfiguredSettings();
    EXPECT_EQ(settings.speakerMode, 1) << kind;
    EXPECT_EQ(settings.sampleRate, 96000) << kind;
    EXPECT_EQ(settings.dspBufferSize, 8192) << kind;
    EXPECT_EQ(settings.virtualVoiceCount, 1) << kind;
    EXPECT_EQ(settings.realVoiceCount, 255) << kind;
    EXPECT_EQ(read.GetSpatializerPlugin(), "Spatial") << kind;
    EXPECT_TRUE(read.IsAudioDisabled()) << kind;
}

TEST_F(AudioManagerTest, ConstructionAndResetGiveTheDefaults)
{
    auto* fresh = Produce<AudioManager>();
    // The values are speaker mode, sample rate, DSP buffer size, virtual voices and real voices.
    // Before Reset only the active settings and other run-time state are looked at.
    EXPECT_EQ(fresh->GetActiveSettings(), (AudioManager::KitSettings{2, 0, 0, 512, 32}));
    EXPECT_FLOAT_EQ(fresh->GetAppliedVolume(), 1.0f);
    EXPECT_EQ(fresh->GetDriverSpeakerMode(), 2);
    EXPECT_EQ(fresh->GetFMODSystem(), nullptr);

    fresh->Reset();
    EXPECT_FLOAT_EQ(fresh->GetVolume(), 1.0f);
    EXPECT_FLOAT_EQ(fresh->GetRolloffScale(), 1.0f);
    EXPECT_FLOAT_EQ(fresh->GetDopplerFactor(), 1.0f);
    EXPECT_EQ(fresh->GetConfiguredSettings(), (AudioManager::KitSettings{2, 0, 0, 512, 32}));
    EXPECT_EQ(fresh->GetSpatializerPlugin(), "");
    EXPECT_FALSE(fresh->IsAudioDisabled());
}

TEST_F(AudioManagerTest, StoredFormNamesTheSettingsInOrder)
{
    TypeTree tree;
    BuildStoredTree(*manager, tree);
    EXPECT_STREQ(tree.Root().GetType(), "AudioManager");
    EXPECT_STREQ(tree.Root().GetName(), "Base");
    const std::vector<std::string> children = DescribeChildren(tree.Root());
    // Ten children and no more: the manager stores no field of a base class ahead of its volume.
    ASSERT_EQ(children.size(), 10u);
    EXPECT_EQ(children[0], "m_Volume float 0x800 4");
    EXPECT_EQ(children[1], "Rolloff Scale float 0x0 4");
    EXPECT_EQ(children[2], "Doppler Factor float 0x0 4");
    EXPECT_EQ(children[3], "Default Speaker Mode int 0x0 4");
    EXPECT_EQ(children[4], "m_SampleRate int 0x0 4");
    EXPECT_EQ(children[5], "m_DSPBufferSize int 0x0 4");
    EXPECT_EQ(children[6], "m_VirtualVoiceCount int 0x0 4");
    EXPECT_EQ(children[7], "m_RealVoiceCount int 0x0 4");
    // A search with rfind from position 0 can match only at the start, so this is a prefix test.
    // What the description says after the prefix is left open here and for the bool below.
    EXPECT_EQ(children[8].rfind("m_SpatializerPlugin string 0x8000", 0), 0u) << children[8];
    EXPECT_EQ(children[9].rfind("m_DisableAudio bool 0x4000 1", 0), 0u) << children[9];
}

// Starts from values that all lie outside their range, or differ from the default where there is
// no range, so a setting the reader skipped would show.
TEST_F(AudioManagerTest, EveryReadKindKeepsTheSettingsWithinTheirBounds)
{
    StoredAudioSettings stored;
    stored.volume = 1.5f;
    stored.rolloff = -1.0f;
    stored.doppler = 11.0f;
    stored.speakerMode = 0;
    stored.sampleRate = 96001;
    stored.dspBufferSize = 9000;
    stored.virtualVoices = 0;
    stored.realVoices = 300;
    stored.spatializer = "Spatial";
    stored.disable = true;
    Load(stored);
    ExpectClampedSettings(*manager, "stream");

    // The stored form is taken from the manager after its values were bounded. The readers below
    // therefore have to carry the bounded values over unchanged, through their own paths.
    const StoredForm form = MakeStoredForm(*manager);
    {
        auto* read = Produce<AudioManager>();
        EXPECT_EQ(ReadFromBytes<SwappedStreamReadTransfer>(*read, SwappedStoredBytes(form), 256,
                                                           kTransferSwapEndianess),
                  form.bytes.size());
        ExpectClampedSettings(*read, "swapped");
    }
    // The guided read follows the stored type tree instead of relying on the manager's field
    // order, once in native and once in swapped byte order.
    for (bool swapped : {false, true})
    {
        auto* read = Produce<AudioManager>();
        ReadGuided(*read, form.tree, swapped ? SwappedStoredBytes(form) : form.bytes,
                   swapped ? kTransferSwapEndianess : kNoTransferOptions);
        ExpectClampedSettings(*read, swapped ? "guided, swapped" : "guided");
    }

    // The settings hold no references to other objects, so a remap pass must visit nothing.
    NotingIDFunctor functor;
    ReferenceRemapTransfer transfer(kNoTransferOptions, functor, true);
    manager->RemapObjectReferences(transfer);
    EXPECT_TRUE(functor.visits.empty());
}

// NaN compares false with every bound, so a clamp made of comparisons alone can let it through.
// The expected result is the default, not a bound: rolloff reads as 1, not as its minimum 0.
TEST_F(AudioManagerTest, StoredSettingsThatAreNoNumberReadAsTheDefaults)
{
    StoredAudioSettings stored;
    stored.volume = std::numeric_limits<float>::quiet_NaN();
    stored.rolloff = std::numeric_limits<float>::quiet_NaN();
    stored.doppler = std::numeric_limits<float>::quiet_NaN();
    Load(stored);
    EXPECT_EQ(manager->GetVolume(), 1.0f);
    EXPECT_EQ(manager->GetRolloffScale(), 1.0f);
    EXPECT_EQ(manager->GetDopplerFactor(), 1.0f);
}

// With audio disabled, awake, reload and close must all cope with a system that was never created,
// and InitFMOD reports false.
TEST_F(AudioManagerTest, DisabledAudioNeverMakesTheKitsSystem)
{
    manager->SetAudioDisabled(true);
    EXPECT_FALSE(manager->InitFMOD());
    manager->AwakeFromLoad(kAwakeLoadedFromFile);
    manager->ReloadFMODSounds();
    manager->CloseFMOD();
    EXPECT_EQ(manager->GetFMODSystem(), nullptr);
    EXPECT_EQ(manager->GetChannelGroup_FMODMaster(), nullptr);
}

TEST_F(AudioManagerTest, StartUpBuildsTheGroupTreeWithTheVolumeAndTheMasterDSP)
{
    manager->SetVolume(0.25f);
    // A size other than the default shows up again in the clock record and in the step of the
    // clock below.
    manager->GetConfiguredSettings().dspBufferSize = 256;
    manager->AwakeFromLoad(kAwakeLoadedFromFile);
    ASSERT_NE(manager->GetFMODSystem(), nullptr);
    FMOD_OUTPUTTYPE output;
    ASSERT_EQ(Kit().getOutput(&output), FMOD_OK);
    EXPECT_EQ(output, FMOD_OUTPUTTYPE_NOSOUND);
    EXPECT_EQ(manager->GetActiveSettings(), manager->GetConfiguredSettings());
    EXPECT_FLOAT_EQ(manager->GetAppliedVolume(), 0.25f);

    FMOD::ChannelGroup* master = manager->GetChannelGroup_FMODMaster();
    struct Link
    {
        FMOD::ChannelGroup* group;
        FMOD::ChannelGroup* parent;
        float volume;
    };
    // The volume sits only on the two groups that use it. Their parents stay at 1, so a sound put
    // straight into an IgnoreVolume group is not scaled, while one in a UseVolume group plays at
    // 0.25.
    const Link links[] = {
        {manager->GetChannelGroup_FX_IgnoreVolume(), master, 1.0f},
        {manager->GetChannelGroup_FX_UseVolume(), manager->GetChannelGroup_FX_IgnoreVolume(), 0.25f},
        {manager->GetChannelGroup_NoFX_IgnoreVolume(), master, 1.0f},
        {manager->GetChannelGroup_NoFX_UseVolume(), manager->GetChannelGroup_NoFX_IgnoreVolume(), 0.25f},
    };
    for (const Link& link : links)
    {
        ASSERT_NE(link.group, nullptr);
        FMOD::ChannelGroup* parent = nullptr;
        ASSERT_EQ(link.group->getParentGroup(&parent), FMOD_OK);
        EXPECT_EQ(parent, link.parent);
        float volume = 0.0f;
        ASSERT_EQ(link.group->getVolume(&volume), FMOD_OK);
        EXPECT_FLOAT_EQ(volume, link.volume);
    }

    // The master DSP sits right below the master head; below it the reverb has been moved from the output.
    FMOD::DSP* head = nullptr;
    ASSERT_EQ(master->getDSPHead(&head), FMOD_OK);
    FMOD::DSP* below = nullptr;
    // Input 0 of the head is what feeds it, so walking down the inputs goes against the flow of
    // the signal.
    ASSERT_EQ(head->getInput(0, &below, nullptr), FMOD_OK);
    EXPECT_EQ(below, manager->GetMasterDSP());
    char name[32] = {};
    ASSERT_EQ(below->getInfo(name, nullptr, nullptr, nullptr, nullptr), FMOD_OK);
    EXPECT_STREQ(name, "MasterDSP");
    FMOD::DSP* target = nullptr;
    ASSERT_EQ(below->getInput(0, &target, nullptr), FMOD_OK);
    int inputs = 0;
    ASSERT_EQ(target->getNumInputs(&inputs), FMOD_OK);
    bool reverbBelowTarget = false;
    // The reverb is looked for by name among all inputs, because its position among them is not
    // part of the rule.
    for (int n = 0; n < inputs; ++n)
    {
        FMOD::DSP* input = nullptr;
        ASSERT_EQ(target->getInput(n, &input, nullptr), FMOD_OK);
        ASSERT_EQ(input->getInfo(name, nullptr, nullptr, nullptr, nullptr), FMOD_OK);
        reverbBelowTarget = reverbBelowTarget || std::strcmp(name, "SFX Reverb") == 0;
    }
    EXPECT_TRUE(reverbBelowTarget);

    // The no-sound output mixes in real time: the master DSP advances the clock record block by block.
    const AudioClock& clock = GetAudioClock();
    EXPECT_EQ(ReadClockField(clock.dspBufferSize), 256u);
    EXPECT_EQ(ReadClockField(clock.sampleRate), 48000u);
    const uint64_t start = ReadClockField(clock.dspClock);
    // Waits at most 200 * 5 ms, about a second, and stops at the first change. One block of 256
    // samples at 48000 Hz lasts about 5.3 ms, so a running mixer needs only a few rounds.
    for (int wait = 0; wait < 200 && ReadClockField(clock.dspClock) == start; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const uint64_t advanced = ReadClockField(clock.dspClock) - start;
    EXPECT_GT(advanced, 0u);
    // The clock moves by whole blocks, so a remainder would mean it was counted in some other
    // unit.
    EXPECT_EQ(advanced % 256, 0u);
    // Unlike CloseFMOD, which keeps the system for the next start, this gives it up.
    manager->CleanupBeforeDestroy();
    EXPECT_EQ(manager->GetFMODSystem(), nullptr);
}

TEST_F(AudioManagerTest, SpeakerModesUpToTheDriversAndSevenStartAsConfigured)
{
    // The capture output takes any layout, so no mode is lowered; the kit mixes seven (Pro Logic) as stereo,
    // so it starts without the fall-back's warning.
    for (int32_t configured : {6, 1, 7, 3})
    {
        // A capture made anew in each round ties a report to the mode that caused it.
        ReportCapture reports;
        manager->GetConfiguredSettings().speakerMode = configured;
        manager->ReloadFMODSounds();
        manager->AwakeFromLoad(kAwakeLoadedFromFile);
        ASSERT_NE(manager->GetChannelGroup_FMODMaster(), nullptr) << configured;
        FMOD_SPEAKERMODE mode;
        ASSERT_EQ(Kit().getSpeakerMode(&mode), FMOD_OK);
        // The kit must report the configured mode itself, 7 included, although it mixes that one
        // as stereo.
        EXPECT_EQ(mode, configured);
        EXPECT_TRUE(reports.ExpectNoReports()) << configured;
    }
}

TEST_F(AudioManagerTest, SampleRateZeroOrRefusedKeepsTheCurrentRate)
{
    struct Case
    {
        int32_t configured;
        int expected;
    };
    // The system keeps its rate across restarts, so a refused rate keeps the one of the previous start.
    const Case cases[] = {{0, 48000}, {4000, 48000}, {22050, 22050}, {4000, 22050}};
    // The rows depend on their order, because all rounds share one system. The refused 4000 leaves
    // 48000 in the second round but 22050 in the last, where the third round has changed the rate.
    for (const Case& test : cases)
    {
        manager->GetConfiguredSettings().sampleRate = test.configured;
        manager->AwakeFromLoad(kAwakeLoadedFromFile);
        ASSERT_NE(manager->GetChannelGroup_FMODMaster(), nullptr) << test.configured;
        int rate = 0;
        ASSERT_EQ(Kit().getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr, nullptr), FMOD_OK);
        EXPECT_EQ(rate, test.expected) << test.configured;
        // The active settings record what was asked for, not what the kit runs at: after the
        // refused rate they hold 4000.
        EXPECT_EQ(manager->GetActiveSettings().sampleRate, test.configured);
    }
}

// A buffer of 8 samples is refused after the system was created. Start-up ends there, leaving the
// system without channel groups, and just one error is reported.
TEST_F(AudioManagerTest, AFailingStepKeepsTheKitsTextAndCodeAndStopsStartUp)
{
    ReportCapture reports;
    manager->GetConfiguredSettings().dspBufferSize = 8;
    manager->AwakeFromLoad(kAwakeLoadedFromFile);
    EXPECT_NE(manager->GetFMODSystem(), nullptr);
    EXPECT_EQ(manager->GetChannelGroup_FMODMaster(), nullptr);
    EXPECT_EQ(manager->GetLastErrorCode(), FMOD_ERR_INVALID_PARAMETER);
    EXPECT_EQ(manager->GetLastErrorText(), FMOD_ErrorString(FMOD_ERR_INVALID_PARAMETER));
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, std::string("FMOD failed to set DSP Buffer size ... ") +
                                             FMOD_ErrorString(FMOD_ERR_INVALID_PARAMETER));
    EXPECT_EQ(reports.Reports()[0].mode, kReportError);

    // Mended settings start the kit at the next awake.
    manager->GetConfiguredSettings().dspBufferSize = 512;
    manager->AwakeFromLoad(kAwakeLoadedFromFile);
    EXPECT_NE(manager->GetChannelGroup_FMODMaster(), nullptr);
}

TEST_F(AudioManagerTest, ADeviceThatCannotOpenEndsOnTheNoSoundOutput)
{
    TemporaryFolder folder;
    // SDL's disk driver writes the sound to a file. The folder of that file does not exist, so
    // opening the device fails although the driver itself is present.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", folder.Join("absent-folder/played.raw").c_str(), 1);
    ReportCapture reports;
    // The variables have to be set before this call, since it opens the output.
    manager->AwakeFromLoad(kAwakeLoadedFromFile);
    ASSERT_NE(manager->GetChannelGroup_FMODMaster(), nullptr);
    FMOD_OUTPUTTYPE output;
    ASSERT_EQ(Kit().getOutput(&output), FMOD_OK);
    EXPECT_EQ(output, FMOD_OUTPUTTYPE_NOSOUND);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text,
              "FMOD failed to initialize the output device, attempting to initialize the null output.");
}

TEST_F(AudioManagerTest, AChangedBufferSizeRestartsTheKitAndCloseKeepsTheSystem)
{
    manager->AwakeFromLoad(kAwakeLoadedFromFile);
    // Kept to show that a restart reuses the same system object instead of making another.
    FMOD::System* system = manager->GetFMODSystem();
    ASSERT_NE(system, nullptr);
    manager->GetConfiguredSettings().dspBufferSize = 512;
    manager->AwakeFromLoad(kAwakeLoadedFromFile);
    EXPECT_EQ(manager->GetFMODSystem(), system);
    EXPECT_EQ(manager->GetActiveSettings().dspBufferSize, 512);
    unsigned int length = 0;
    int count = 0;
    // Asks the kit too, since the active settings alone would not prove that the new size reached
    // it.
    ASSERT_EQ(Kit().getDSPBufferSize(&length, &count), FMOD_OK);
    EXPECT_EQ(length, 512u);
    EXPECT_NE(manager->GetChannelGroup_FX_UseVolume(), nullptr);

    manager->CloseFMOD();
    EXPECT_EQ(manager->GetFMODSystem(), system);
    // Close must clear these pointers, because the groups and the DSP they named are gone with it.
    EXPECT_EQ(manager->GetChannelGroup_FMODMaster(), nullptr);
    EXPECT_EQ(manager->GetChannelGroup_FX_IgnoreVolume(), nullptr);
    EXPECT_EQ(manager->GetChannelGroup_NoFX_UseVolume(), nullptr);
    EXPECT_EQ(manager->GetMasterDSP(), nullptr);
    // A second close releases nothing again.
    manager->CloseFMOD();
    // The settings have not changed since the last start, so it is the closed state, not a
    // difference in settings, that makes this awake start the kit.
    manager->AwakeFromLoad(kAwakeLoadedFromFile);
    EXPECT_NE(manager->GetChannelGroup_FMODMaster(), nullptr);
}
} // namespace
