// The system's settings, its outputs over SDL's audio drivers and the capture output.
#include "Platform/FMOD/ErrorText.h"
#include "Platform/FMOD/System.h"

#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/testsupport/platform_fmod/SoundFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <thread>

namespace
{
// A global because the callback is a plain function; the test that uses it sets it to zero first.
int s_DeviceListChanges = 0;

FMOD_RESULT CountDeviceListChanges(FMOD_SYSTEM*, FMOD_SYSTEM_CALLBACKTYPE type, void*, void*)
{
    if (type == FMOD_SYSTEM_CALLBACKTYPE_DEVICELISTCHANGED)
        ++s_DeviceListChanges;
    return FMOD_OK;
}

class OutputTests : public ::testing::Test
{
protected:
    // Creates the system without init, as each test picks its output and formats first: several
    // settings are refused once the system is initialised.
    void SetUp() override { ASSERT_EQ(FMOD::System_Create(&system), FMOD_OK); }
    void TearDown() override
    {
        // Released while the variables still stand; they are then removed so that the next test in
        // this process does not inherit its SDL driver or file.
        system->release();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }

    // Joins the clock's two 32-bit halves. The high half is widened before the shift, as shifting
    // a 32-bit value by 32 is undefined: high 1 and low 5 give 4294967301.
    uint64_t Clock()
    {
        unsigned int high = 0;
        unsigned int low = 0;
        EXPECT_EQ(system->getDSPClock(&high, &low), FMOD_OK);
        return static_cast<uint64_t>(high) << 32 | low;
    }
    // True once the output has mixed something on its own thread.
    bool MixesOnItsOwn()
    {
        // The limit makes an output that never mixes a failed check instead of an endless loop.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Clock() == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return Clock() > 0;
    }

    FMOD::System* system = nullptr;
};

TEST_F(OutputTests, EveryResultHasItsTextAndOthersAreUnknown)
{
    // A set drops duplicates, so 96 entries from the results 0 to 95 prove that no two share a
    // text.
    std::set<std::string> texts;
    for (int result = 0; result <= 95; ++result)
        texts.insert(FMOD_ErrorString(static_cast<FMOD_RESULT>(result)));
    EXPECT_EQ(texts.size(), 96u);
    // Distinct texts alone would still let one known result have the fallback text.
    EXPECT_EQ(texts.count("Unknown error."), 0u);
    // 96 and -1 are the nearest values on either side of the known range.
    EXPECT_STREQ(FMOD_ErrorString(static_cast<FMOD_RESULT>(96)), "Unknown error.");
    EXPECT_STREQ(FMOD_ErrorString(static_cast<FMOD_RESULT>(-1)), "Unknown error.");
    EXPECT_STREQ(FMOD_ErrorString(FMOD_ERR_FILE_NOT_FOUND), "The file could not be found.");
}

TEST_F(OutputTests, SettingsOutsideWhatTheMixerTakesAreRefused)
{
    // Each refused call differs from the accepted one at the end in a single argument: the rate
    // too high, the rate too low, nine inputs instead of eight, then a format other than float.
    // The last gets FMOD_ERR_NOT_OFFERED rather than FMOD_ERR_INVALID_PARAMETER.
    EXPECT_EQ(system->setSoftwareFormat(300000, FMOD_SOUND_FORMAT_FLOAT, 0, 8, FMOD_DSP_RESAMPLER_LINEAR),
              FMOD_ERR_INVALID_PARAMETER);
    EXPECT_EQ(system->setSoftwareFormat(7999, FMOD_SOUND_FORMAT_FLOAT, 0, 8, FMOD_DSP_RESAMPLER_LINEAR),
              FMOD_ERR_INVALID_PARAMETER);
    EXPECT_EQ(system->setSoftwareFormat(44100, FMOD_SOUND_FORMAT_FLOAT, 0, 9, FMOD_DSP_RESAMPLER_LINEAR),
              FMOD_ERR_INVALID_PARAMETER);
    EXPECT_EQ(system->setSoftwareFormat(44100, FMOD_SOUND_FORMAT_PCM16, 0, 8, FMOD_DSP_RESAMPLER_LINEAR),
              FMOD_ERR_NOT_OFFERED);
    EXPECT_EQ(system->setSoftwareFormat(44100, FMOD_SOUND_FORMAT_FLOAT, 0, 8, FMOD_DSP_RESAMPLER_LINEAR),
              FMOD_OK);
    EXPECT_EQ(system->setSpeakerMode(FMOD_SPEAKERMODE_RAW), FMOD_ERR_NOT_OFFERED);
    EXPECT_EQ(system->setSpeakerMode(static_cast<FMOD_SPEAKERMODE>(8)), FMOD_ERR_NOT_OFFERED);
    // This gives the single output channel read back below; setSoftwareFormat was passed 0 for it.
    EXPECT_EQ(system->setSpeakerMode(FMOD_SPEAKERMODE_MONO), FMOD_OK);
    EXPECT_EQ(system->setDSPBufferSize(8, 4), FMOD_ERR_INVALID_PARAMETER);
    EXPECT_EQ(system->setDSPBufferSize(512, 2), FMOD_OK);
    // The size is the same in both calls; the unit alone decides.
    EXPECT_EQ(system->setStreamBufferSize(64000, FMOD_TIMEUNIT_PCM), FMOD_ERR_NOT_OFFERED);
    EXPECT_EQ(system->setStreamBufferSize(64000, FMOD_TIMEUNIT_RAW_BYTES), FMOD_OK);
    EXPECT_EQ(system->setSoftwareChannels(-1), FMOD_ERR_INVALID_PARAMETER);
    EXPECT_EQ(system->setFileSystem(nullptr, nullptr, nullptr, nullptr, 2048), FMOD_ERR_NOT_OFFERED);
    // A refused init leaves the system uninitialised, as the update after it shows.
    EXPECT_EQ(system->init(0, FMOD_INIT_DEFAULT, nullptr), FMOD_ERR_INVALID_PARAMETER);
    EXPECT_EQ(system->update(), FMOD_ERR_NOT_INITIALISED);

    int rate = 0;
    FMOD_SOUND_FORMAT format = FMOD_SOUND_FORMAT_NONE;
    int outputChannels = 0;
    int inputs = 0;
    int bits = 0;
    // Reads back the accepted settings, so the refused calls left no trace. The null pointer skips
    // a value the test does not need.
    ASSERT_EQ(system->getSoftwareFormat(&rate, &format, &outputChannels, &inputs, nullptr, &bits), FMOD_OK);
    EXPECT_EQ(rate, 44100);
    EXPECT_EQ(format, FMOD_SOUND_FORMAT_FLOAT);
    EXPECT_EQ(outputChannels, 1);
    EXPECT_EQ(inputs, 8);
    EXPECT_EQ(bits, 32);

    // An output the kit has no row for is refused and the system keeps its own.
    EXPECT_EQ(system->setOutput(static_cast<FMOD_OUTPUTTYPE>(1)), FMOD_ERR_INVALID_PARAMETER);
    // Starts at another output than the one expected, so the check proves that getOutput wrote it.
    FMOD_OUTPUTTYPE output = FMOD_OUTPUTTYPE_CAPTURE;
    ASSERT_EQ(system->getOutput(&output), FMOD_OK);
    EXPECT_EQ(output, FMOD_OUTPUTTYPE_DEVICE);

    uint8_t platformData[8] = {2, 0, 0, 0, 0, 1, 0, 0};
    ASSERT_EQ(system->setOutput(FMOD_OUTPUTTYPE_CAPTURE), FMOD_OK);
    ASSERT_EQ(system->init(32, FMOD_INIT_DEFAULT, platformData), FMOD_OK);
    // The same kinds of call that succeeded above are refused once init has run.
    EXPECT_EQ(system->setSpeakerMode(FMOD_SPEAKERMODE_STEREO), FMOD_ERR_ALREADY_INITIALISED);
    EXPECT_EQ(system->setSoftwareFormat(48000, FMOD_SOUND_FORMAT_FLOAT, 0, 8, FMOD_DSP_RESAMPLER_LINEAR),
              FMOD_ERR_ALREADY_INITIALISED);
    EXPECT_EQ(system->init(32, FMOD_INIT_DEFAULT, nullptr), FMOD_ERR_ALREADY_INITIALISED);
    EXPECT_EQ(system->update(), FMOD_OK);
}

TEST_F(OutputTests, TheCaptureOutputMixesOnlyWhenPulled)
{
    ASSERT_EQ(system->setOutput(FMOD_OUTPUTTYPE_CAPTURE), FMOD_OK);
    // The block size of 256 frames sets every clock value below.
    ASSERT_EQ(system->setDSPBufferSize(256, 4), FMOD_OK);
    // Two floats for each of 300 stereo frames.
    float buffer[2 * 300];
    EXPECT_EQ(system->pullOutput(buffer, 300), FMOD_ERR_NOT_INITIALISED);
    ASSERT_EQ(system->init(32, FMOD_INIT_DEFAULT, nullptr), FMOD_OK);
    // Time enough for a mixing thread, if there were one, to move the clock off zero.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(Clock(), 0u);
    // Filled with a value that is not silence, so the zeros below must have been written by the
    // pull.
    std::fill(std::begin(buffer), std::end(buffer), 9.0f);
    ASSERT_EQ(system->pullOutput(buffer, 300), FMOD_OK);
    // Nothing plays: the mix is silence, made in whole blocks.
    for (float sample : buffer)
        ASSERT_EQ(sample, 0.0f);
    // 300 frames need two blocks of 256, so the clock reads 512 and 212 frames are left over. The
    // next pull of 200 comes out of those, leaving 12 and the clock unmoved; the pull of 13 is one
    // frame short and mixes a third block, giving 768.
    EXPECT_EQ(Clock(), 512u);
    ASSERT_EQ(system->pullOutput(buffer, 200), FMOD_OK);
    EXPECT_EQ(Clock(), 512u);
    ASSERT_EQ(system->pullOutput(buffer, 13), FMOD_OK);
    EXPECT_EQ(Clock(), 768u);
    int drivers = 0;
    ASSERT_EQ(system->getNumDrivers(&drivers), FMOD_OK);
    EXPECT_EQ(drivers, 1);
    ASSERT_EQ(system->close(), FMOD_OK);
    EXPECT_EQ(system->pullOutput(buffer, 1), FMOD_ERR_NOT_INITIALISED);
    // The system can be initialised again after close, and its clock starts over.
    ASSERT_EQ(system->init(32, FMOD_INIT_DEFAULT, nullptr), FMOD_OK);
    EXPECT_EQ(Clock(), 0u);
}

TEST_F(OutputTests, TheNoSoundOutputMixesInRealTimeOverTheDummyDriver)
{
    ASSERT_EQ(system->setOutput(FMOD_OUTPUTTYPE_NOSOUND), FMOD_OK);
    int drivers = 0;
    ASSERT_EQ(system->getNumDrivers(&drivers), FMOD_OK);
    EXPECT_EQ(drivers, 1);
    FMOD_SPEAKERMODE mode = FMOD_SPEAKERMODE_RAW;
    ASSERT_EQ(system->getDriverCaps(0, nullptr, nullptr, &mode), FMOD_OK);
    // The dummy driver takes any channel count.
    EXPECT_EQ(mode, FMOD_SPEAKERMODE_SURROUND_7_1);
    ASSERT_EQ(system->init(32, FMOD_INIT_DEFAULT, nullptr), FMOD_OK);
    EXPECT_TRUE(MixesOnItsOwn());
    float buffer[2];
    // Pulling is refused here although the system is initialised, because this output is mixed by
    // its own thread.
    EXPECT_EQ(system->pullOutput(buffer, 1), FMOD_ERR_INVALID_PARAMETER);
}

TEST_F(OutputTests, ChannelsChangeSafelyWhileSdlsThreadMixes)
{
    ASSERT_EQ(system->setOutput(FMOD_OUTPUTTYPE_NOSOUND), FMOD_OK);
    // Small blocks make the mixer run often, so more of its passes fall between the changes below.
    ASSERT_EQ(system->setDSPBufferSize(64, 4), FMOD_OK);
    ASSERT_EQ(system->init(8, FMOD_INIT_DEFAULT, nullptr), FMOD_OK);
    TemporaryFolder folder;
    const std::string path = folder.Join("tone.wav");
    SoundFiles::WriteFile(
        path, SoundFiles::MakeWav(3, 1, 48000, 32,
                                  SoundFiles::FloatSampleBytes(SoundFiles::Tone(1, 4800, 48000, 300.0f))));
    FMOD::Sound* sound = nullptr;
    // The loop keeps the channel alive: the tone's 4800 frames last 0.1 seconds at 48000 Hz, less
    // than the 300 milliseconds of changes. The 3D mode is there for set3DAttributes.
    ASSERT_EQ(system->createSound(path.c_str(), FMOD_MODE_SAMPLE | FMOD_LOOP_NORMAL | FMOD_MODE_3D, nullptr,
                                  &sound),
              FMOD_OK);
    FMOD::ChannelGroup* group = nullptr;
    ASSERT_EQ(system->createChannelGroup("changing", &group), FMOD_OK);
    FMOD::Channel* channel = nullptr;
    ASSERT_EQ(system->playSound(FMOD_CHANNEL_FREE, sound, false, &channel), FMOD_OK);
    ASSERT_EQ(channel->setChannelGroup(group), FMOD_OK);
    const uint64_t before = Clock();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    // The remainders have different periods, so the settings meet in many combinations; the whole
    // set repeats only after 2100 changes. Volume runs from 0 to 0.9 and frequency from 24000 to
    // 33900.
    for (int change = 0; std::chrono::steady_clock::now() < end; ++change)
    {
        ASSERT_EQ(channel->setVolume(0.1f * (change % 10)), FMOD_OK);
        ASSERT_EQ(channel->setPan(change % 2 == 0 ? -0.5f : 0.5f), FMOD_OK);
        ASSERT_EQ(channel->setFrequency(24000.0f + 100.0f * (change % 100)), FMOD_OK);
        const FMOD_VECTOR place{static_cast<float>(change % 7), 0.0f, 1.0f};
        ASSERT_EQ(channel->set3DAttributes(&place, nullptr), FMOD_OK);
        ASSERT_EQ(group->setVolume(change % 3 == 0 ? 0.5f : 1.0f), FMOD_OK);
        ASSERT_EQ(system->update(), FMOD_OK);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // Shows that mixing really went on while the settings changed.
    EXPECT_GT(Clock(), before);
    // Released while its channel is still looping and the mixing thread is running.
    ASSERT_EQ(sound->release(), FMOD_OK);
}

TEST_F(OutputTests, ADeviceOutputPlaysThroughSdlAndOneThatCannotOpenFailsInit)
{
    TemporaryFolder folder;
    // SDL's disk driver writes the output to a file instead of a device, so the test needs no
    // sound hardware. The file's folder does not exist, which makes opening the output fail.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", folder.Join("absent-folder/played.raw").c_str(), 1);
    int drivers = 0;
    // Counting the drivers does not open the output, so it succeeds even with a path that can't be
    // written.
    ASSERT_EQ(system->getNumDrivers(&drivers), FMOD_OK);
    EXPECT_EQ(drivers, 1);
    EXPECT_EQ(system->init(32, FMOD_INIT_DEFAULT, nullptr), FMOD_ERR_OUTPUT_FAILED);
    // The audio manager's fall-back.
    ASSERT_EQ(system->setOutput(FMOD_OUTPUTTYPE_NOSOUND), FMOD_OK);
    // Succeeds on the same system, so the failed init did not leave it counted as initialised.
    ASSERT_EQ(system->init(32, FMOD_INIT_DEFAULT, nullptr), FMOD_OK);
    ASSERT_EQ(system->close(), FMOD_OK);

    const std::string played = folder.Join("played.raw");
    // Changed while the system is closed, so the next init opens the output with the new path.
    setenv("SDL_DISKAUDIOFILE", played.c_str(), 1);
    ASSERT_EQ(system->setOutput(FMOD_OUTPUTTYPE_DEVICE), FMOD_OK);
    ASSERT_EQ(system->init(32, FMOD_INIT_DEFAULT, nullptr), FMOD_OK);
    EXPECT_TRUE(MixesOnItsOwn());
    // The device list stays as it is: the device-change callback is not called.
    s_DeviceListChanges = 0;
    ASSERT_EQ(system->setCallback(&CountDeviceListChanges), FMOD_OK);
    ASSERT_EQ(system->update(), FMOD_OK);
    // A second update, so that a change wrongly reported only after the first would be counted
    // too.
    ASSERT_EQ(system->update(), FMOD_OK);
    EXPECT_EQ(s_DeviceListChanges, 0);
    // Closed before the file is measured, so the output is no longer writing to it.
    ASSERT_EQ(system->close(), FMOD_OK);
    // Opened at its end, so tellg gives the size. A file that can't be opened gives -1, which
    // fails the check as an empty one does.
    std::ifstream file(played, std::ios::binary | std::ios::ate);
    EXPECT_GT(static_cast<long>(file.tellg()), 0);
}
} // namespace
