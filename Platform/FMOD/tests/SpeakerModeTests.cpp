// Speaker modes above stereo are mixed over their layouts: 2D sounds on the front pair, 3D sounds between the
// speakers around their direction; a driver that takes any channel count (SDL's disk driver) gets all of
// them.
#include "CaptureMixTest.h"

#include "Platform/FMOD/DSP.h"
#include "Platform/FMOD/SpeakerLayout.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace
{
// Speakers by their place in the frame.
enum Speaker
{
    kFrontLeft,
    kFrontRight,
    kCentre,
    kLowFrequency,
};

class SpeakerModeTests : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (system)
            system->release();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
    void Start(FMOD_OUTPUTTYPE output, FMOD_SPEAKERMODE mode)
    {
        ASSERT_EQ(FMOD::System_Create(&system), FMOD_OK);
        ASSERT_EQ(system->setOutput(output), FMOD_OK);
        ASSERT_EQ(system->setDSPBufferSize(kBlock, 4), FMOD_OK);
        ASSERT_EQ(system->setSoftwareFormat(kRate, FMOD_SOUND_FORMAT_FLOAT, 0, 8, FMOD_DSP_RESAMPLER_LINEAR),
                  FMOD_OK);
        ASSERT_EQ(system->setSpeakerMode(mode), FMOD_OK);
        ASSERT_EQ(system->init(8, FMOD_INIT_DEFAULT, nullptr), FMOD_OK);
    }
    // A channel of a constant mono sound at 0.5, unpaused.
    FMOD::Channel* PlayConstant(FMOD_MODE mode)
    {
        const std::string path = folder.Join("constant" + std::to_string(++sounds) + ".wav");
        SoundFiles::WriteFile(
            path, SoundFiles::MakeWav(3, 1, kRate, 32,
                                      SoundFiles::FloatSampleBytes(std::vector<float>(4800, 0.5f))));
        FMOD::Sound* sound = nullptr;
        EXPECT_EQ(system->createSound(path.c_str(), mode | FMOD_LOOP_NORMAL, nullptr, &sound), FMOD_OK);
        FMOD::Channel* channel = nullptr;
        EXPECT_EQ(system->playSound(FMOD_CHANNEL_FREE, sound, false, &channel), FMOD_OK);
        return channel;
    }
    // The first frame of the next block, one value per speaker.
    std::vector<float> FirstFrame(int channels)
    {
        std::vector<float> block(static_cast<size_t>(channels) * kBlock);
        EXPECT_EQ(system->pullOutput(block.data(), kBlock), FMOD_OK);
        return std::vector<float>(block.begin(), block.begin() + channels);
    }

    FMOD::System* system = nullptr;
    TemporaryFolder folder;
    int sounds = 0;
};

TEST_F(SpeakerModeTests, ASourceToTheLeftRearSoundsBetweenTheSpeakersAroundIt)
{
    struct LayoutCase
    {
        FMOD_SPEAKERMODE mode;
        int channels;
        // The two speakers around 135 degrees to the left, behind, and their constant-power gains.
        int first;
        float firstGain;
        int second;
        float secondGain;
    };
    constexpr float kPi = 3.14159265f;
    const LayoutCase cases[] = {
        // Back left at -135: all of it there.
        {FMOD_SPEAKERMODE_QUAD, 4, 2, 1.0f, 2, 1.0f},
        // Between back right (110) and back left (-110) across the back: 115 of the 140 degrees from the
        // right.
        {FMOD_SPEAKERMODE_SURROUND_5_1, 6, 4, std::sin(115.0f / 140.0f * kPi / 2), 5,
         std::cos(115.0f / 140.0f * kPi / 2)},
        // Between side left (-90) and back left (-150): 45 of the 60 degrees from the side.
        {FMOD_SPEAKERMODE_SURROUND_7_1, 8, 4, std::sin(45.0f / 60.0f * kPi / 2), 6,
         std::cos(45.0f / 60.0f * kPi / 2)},
    };
    for (const LayoutCase& layout : cases)
    {
        Start(FMOD_OUTPUTTYPE_CAPTURE, layout.mode);
        int channels = 0;
        ASSERT_EQ(system->getSoftwareFormat(nullptr, nullptr, &channels, nullptr, nullptr, nullptr), FMOD_OK);
        ASSERT_EQ(channels, layout.channels);
        FMOD::Channel* channel = PlayConstant(FMOD_MODE_SAMPLE | FMOD_MODE_3D);
        // Within the minimum distance: no attenuation. The listener looks along +z with +x on its right.
        const FMOD_VECTOR leftRear{-0.5f, 0.0f, -0.5f};
        ASSERT_EQ(channel->set3DAttributes(&leftRear, nullptr), FMOD_OK);
        const std::vector<float> frame = FirstFrame(layout.channels);
        for (int speaker = 0; speaker < layout.channels; ++speaker)
        {
            float expected = 0.0f;
            if (speaker == layout.first)
                expected = 0.5f * layout.firstGain;
            else if (speaker == layout.second)
                expected = 0.5f * layout.secondGain;
            EXPECT_NEAR(frame[speaker], expected, 1e-6f) << "mode " << layout.mode << ", speaker " << speaker;
        }
        // Nothing on the front pair, the centre or the low-frequency speaker.
        EXPECT_EQ(frame[kFrontLeft], 0.0f);
        EXPECT_EQ(frame[kFrontRight], 0.0f);
        system->release();
        system = nullptr;
    }
}

TEST_F(SpeakerModeTests, TwoDimensionalSoundsPanOnTheFrontPairAndSpreadSoundsReachEverySpeaker)
{
    Start(FMOD_OUTPUTTYPE_CAPTURE, FMOD_SPEAKERMODE_SURROUND_5_1);
    FMOD::Channel* flat = PlayConstant(FMOD_MODE_SAMPLE);
    ASSERT_EQ(flat->setPan(0.5f), FMOD_OK);
    EXPECT_EQ(FirstFrame(6), (std::vector<float>{0.25f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f}));
    ASSERT_EQ(flat->stop(), FMOD_OK);

    // Ahead: all on the centre; fully spread, the five speakers share it evenly; the low-frequency none.
    FMOD::Channel* placed = PlayConstant(FMOD_MODE_SAMPLE | FMOD_MODE_3D);
    const FMOD_VECTOR ahead{0.0f, 0.0f, 0.5f};
    ASSERT_EQ(placed->set3DAttributes(&ahead, nullptr), FMOD_OK);
    EXPECT_EQ(FirstFrame(6), (std::vector<float>{0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f}));
    ASSERT_EQ(placed->set3DSpread(360.0f), FMOD_OK);
    const float even = 0.5f / std::sqrt(5.0f);
    const std::vector<float> spread = FirstFrame(6);
    for (int speaker : {0, 1, 2, 4, 5})
        EXPECT_NEAR(spread[speaker], even, 1e-6f) << speaker;
    EXPECT_EQ(spread[kLowFrequency], 0.0f);
}

TEST_F(SpeakerModeTests, FiltersKeepEverySpeakersOwnHistory)
{
    Start(FMOD_OUTPUTTYPE_CAPTURE, FMOD_SPEAKERMODE_SURROUND_7_1);
    FMOD::DSP* lowPass = nullptr;
    ASSERT_EQ(system->createDSPByType(FMOD_DSP_TYPE_LOWPASS, &lowPass), FMOD_OK);
    FMOD::ChannelGroup* master = nullptr;
    ASSERT_EQ(system->getMasterChannelGroup(&master), FMOD_OK);
    ASSERT_EQ(master->addDSP(lowPass, nullptr), FMOD_OK);
    // Ahead-left between the front left and the centre: after the filter settles, each speaker holds its
    // own level and the rest stay silent.
    FMOD::Channel* channel = PlayConstant(FMOD_MODE_SAMPLE | FMOD_MODE_3D);
    const FMOD_VECTOR aheadLeft{-0.1f, 0.0f, 0.5f};
    ASSERT_EQ(channel->set3DAttributes(&aheadLeft, nullptr), FMOD_OK);
    for (int block = 0; block < 8; ++block)
        FirstFrame(8);
    const std::vector<float> settled = FirstFrame(8);
    float expected[8] = {};
    FMOD::DirectionalGains(*FMOD::LayoutOfMode(FMOD_SPEAKERMODE_SURROUND_7_1),
                           std::atan2(-0.1f, 0.5f) * 180.0f / 3.14159265f, expected);
    for (int speaker = 0; speaker < 8; ++speaker)
        EXPECT_NEAR(settled[speaker], 0.5f * expected[speaker], 1e-4f) << speaker;
}

TEST_F(SpeakerModeTests, SdlsDiskDriverTakesEveryChannelOfSevenPointOne)
{
    const std::string played = folder.Join("played.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", played.c_str(), 1);
    ASSERT_EQ(FMOD::System_Create(&system), FMOD_OK);
    FMOD_SPEAKERMODE driverMode = FMOD_SPEAKERMODE_RAW;
    ASSERT_EQ(system->getDriverCaps(0, nullptr, nullptr, &driverMode), FMOD_OK);
    EXPECT_EQ(driverMode, FMOD_SPEAKERMODE_SURROUND_7_1);
    system->release();
    system = nullptr;
    Start(FMOD_OUTPUTTYPE_DEVICE, FMOD_SPEAKERMODE_SURROUND_7_1);
    PlayConstant(FMOD_MODE_SAMPLE);
    unsigned int high = 0;
    unsigned int low = 0;
    for (int wait = 0; wait < 2000 && low < 8 * kBlock; ++wait)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(system->getDSPClock(&high, &low), FMOD_OK);
    }
    ASSERT_EQ(system->close(), FMOD_OK);
    // Frames of eight floats: the constant on the front pair, nothing elsewhere.
    std::ifstream file(played, std::ios::binary);
    std::vector<float> samples;
    float value = 0.0f;
    while (file.read(reinterpret_cast<char*>(&value), sizeof value))
        samples.push_back(value);
    ASSERT_GE(samples.size(), 8u * kBlock);
    ASSERT_EQ(samples.size() % 8, 0u);
    size_t sounding = 0;
    for (size_t frame = 0; frame < samples.size() / 8; ++frame)
    {
        const float* speakers = &samples[8 * frame];
        if (speakers[0] == 0.0f)
            continue;
        ++sounding;
        EXPECT_EQ(std::vector<float>(speakers, speakers + 8),
                  (std::vector<float>{0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}))
            << frame;
    }
    EXPECT_GT(sounding, 0u);
}
} // namespace
