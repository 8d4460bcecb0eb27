// 3D channels placed around listener 0: inverse rolloff or the rolloff callback, pan from the direction in
// the listener's frame, the Doppler shift, each blended by the 3D pan level.
#include "CaptureMixTest.h"

#include <limits>

namespace
{
class Placement3DTests : public CaptureMixTest
{
protected:
    // A 3D channel of a constant sound at the place, unpaused.
    FMOD::Channel* PlayAt(const FMOD_VECTOR& place, FMOD_MODE mode = FMOD_MODE_SAMPLE | FMOD_MODE_3D)
    {
        FMOD::Channel* channel = Play(MonoSound(std::vector<float>(20000, 0.5f), mode), true);
        EXPECT_EQ(channel->set3DAttributes(&place, nullptr), FMOD_OK);
        EXPECT_EQ(channel->setPaused(false), FMOD_OK);
        return channel;
    }
    // The left and right output of the next block's first frame.
    std::pair<float, float> FirstFrame()
    {
        const std::vector<float> block = PullStereo(kBlock);
        return {block[0], block[1]};
    }
};

TEST_F(Placement3DTests, DistanceAttenuatesInverselyAndDirectionPans)
{
    const FMOD_VECTOR right{5.0f, 0.0f, 0.0f};
    FMOD::Channel* channel = PlayAt(right);
    // min / distance = 0.2, all of it on the right.
    EXPECT_EQ(FirstFrame(), std::make_pair(0.0f, 0.5f * 0.2f));
    const FMOD_VECTOR left{-2.0f, 0.0f, 0.0f};
    ASSERT_EQ(channel->set3DAttributes(&left, nullptr), FMOD_OK);
    EXPECT_EQ(FirstFrame(), std::make_pair(0.5f * 0.5f, 0.0f));
    // Turned around, the listener hears the same source on its right.
    const FMOD_VECTOR backwards{0.0f, 0.0f, -1.0f};
    ASSERT_EQ(system->set3DListenerAttributes(0, nullptr, nullptr, &backwards, nullptr), FMOD_OK);
    EXPECT_EQ(FirstFrame(), std::make_pair(0.0f, 0.5f * 0.5f));
    // Within the minimum distance: full gain; beyond the maximum the attenuation holds.
    ASSERT_EQ(channel->set3DMinMaxDistance(3.0f, 4.0f), FMOD_OK);
    EXPECT_EQ(FirstFrame(), std::make_pair(0.0f, 0.5f));
    const FMOD_VECTOR far{0.0f, 0.0f, 100.0f};
    ASSERT_EQ(channel->set3DAttributes(&far, nullptr), FMOD_OK);
    EXPECT_EQ(FirstFrame(), std::make_pair(0.5f * 0.75f, 0.5f * 0.75f));
    EXPECT_EQ(system->set3DListenerAttributes(1, nullptr, nullptr, nullptr, nullptr),
              FMOD_ERR_INVALID_PARAMETER);
}

TEST_F(Placement3DTests, PanLevelZeroIgnoresThePlacementAndTwoDimensionalSoundsAreNeverPlaced)
{
    FMOD::Channel* channel = PlayAt(FMOD_VECTOR{4.0f, 0.0f, 0.0f});
    ASSERT_EQ(channel->set3DPanLevel(0.0f), FMOD_OK);
    EXPECT_EQ(FirstFrame(), std::make_pair(0.5f, 0.5f));
    ASSERT_EQ(channel->set3DPanLevel(0.5f), FMOD_OK);
    // Half the way to a quarter on the right: gain 0.625, pan 0.5.
    EXPECT_EQ(FirstFrame(), std::make_pair(0.5f * 0.625f * 0.5f, 0.5f * 0.625f));
    ASSERT_EQ(channel->stop(), FMOD_OK);
    PullStereo(kBlock);
    PlayAt(FMOD_VECTOR{4.0f, 0.0f, 0.0f}, FMOD_MODE_SAMPLE);
    EXPECT_EQ(FirstFrame(), std::make_pair(0.5f, 0.5f));
}

float s_Distance = -1.0f;
FMOD_CHANNEL* s_RolledOff = nullptr;

// Answers the gain handed to the channel, as the engine's callback does on the mixing thread.
float HandedGainRolloff(FMOD_CHANNEL* channel, float distance)
{
    s_Distance = distance;
    s_RolledOff = channel;
    float gain = -1.0f;
    static_cast<FMOD::Channel*>(channel)->get3DDistanceGain(&gain);
    return gain;
}

TEST_F(Placement3DTests, TheRolloffCallbackGivesTheGainOfThreeDimensionalChannelsOnly)
{
    ASSERT_EQ(system->set3DRolloffCallback(&HandedGainRolloff), FMOD_OK);
    FMOD::Channel* placed = PlayAt(FMOD_VECTOR{0.0f, 0.0f, 8.0f});
    EXPECT_EQ(FirstFrame(), std::make_pair(0.5f, 0.5f)) << "a new play holds the gain 1";
    EXPECT_EQ(s_Distance, 8.0f);
    EXPECT_EQ(s_RolledOff, placed);
    ASSERT_EQ(placed->set3DDistanceGain(0.25f), FMOD_OK);
    EXPECT_EQ(FirstFrame(), std::make_pair(0.5f * 0.25f, 0.5f * 0.25f));
    for (const float refused : {-0.1f, 1.5f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_EQ(placed->set3DDistanceGain(refused), FMOD_ERR_INVALID_PARAMETER) << refused;
    float kept = 0.0f;
    ASSERT_EQ(placed->get3DDistanceGain(&kept), FMOD_OK);
    EXPECT_EQ(kept, 0.25f);
    ASSERT_EQ(system->set3DRolloffCallback(nullptr), FMOD_OK);
    EXPECT_EQ(FirstFrame(), std::make_pair(0.5f * 0.125f, 0.5f * 0.125f)) << "the kit's own law ignores it";
    ASSERT_EQ(system->set3DRolloffCallback(&HandedGainRolloff), FMOD_OK);
    ASSERT_EQ(placed->stop(), FMOD_OK);
    PullStereo(kBlock);
    system->update();
    EXPECT_EQ(placed->get3DDistanceGain(&kept), FMOD_ERR_INVALID_HANDLE);
    s_RolledOff = nullptr;
    PlayAt(FMOD_VECTOR{0.0f, 0.0f, 8.0f}, FMOD_MODE_SAMPLE);
    EXPECT_EQ(FirstFrame(), std::make_pair(0.5f, 0.5f));
    EXPECT_EQ(s_RolledOff, nullptr);
    ASSERT_EQ(system->set3DRolloffCallback(nullptr), FMOD_OK);
}

TEST_F(Placement3DTests, ASourceClosingInPlaysHigherByTheDopplerLaw)
{
    FMOD::Channel* channel = PlayAt(FMOD_VECTOR{0.0f, 0.0f, 10.0f});
    const FMOD_VECTOR approaching{0.0f, 0.0f, -34.0f};
    ASSERT_EQ(channel->set3DAttributes(nullptr, &approaching), FMOD_OK);
    ASSERT_EQ(channel->setPosition(0, FMOD_TIMEUNIT_PCM), FMOD_OK);
    PullStereo(kBlock);
    unsigned int position = 0;
    ASSERT_EQ(channel->getPosition(&position, FMOD_TIMEUNIT_PCM), FMOD_OK);
    // 340 / (340 - 34) frames of the sound per frame mixed.
    EXPECT_EQ(position, static_cast<unsigned int>(kBlock * 340.0 / 306.0));
    ASSERT_EQ(system->set3DSettings(0.0f, 1.0f, 1.0f), FMOD_OK);
    PullStereo(kBlock);
    unsigned int unshifted = 0;
    ASSERT_EQ(channel->getPosition(&unshifted, FMOD_TIMEUNIT_PCM), FMOD_OK);
    EXPECT_EQ(unshifted - position, kBlock);
}
} // namespace
