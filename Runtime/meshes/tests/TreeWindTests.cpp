/*
 * Checks the wind simulation behind the tree shaders at two levels. The first tests drive one
 * TreeWindState by hand: they write parameters by index, call Advance with an absolute time and
 * read back phases, strengths and output vectors. The time step is the difference from the
 * previous Advance, so tests that need movement make a first call just to set the clock. The
 * fixture's tests go through the global manager, whose Update turns a shared list of zones into
 * targets for its winds, and so they run between a create and a destroy.
 */
#include "Runtime/meshes/wind/TreeWindManager.h"
#include "Runtime/meshes/wind/TreeWindState.h"
#include "Runtime/player/loop/ModuleHooks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A wind whose oscillator k runs at k + 1 cycles a second at every strength and whose curve at 102 rises from
// 10 to 19 over its samples.
TreeWindState MakeWind()
{
    TreeWindState wind;
    // All samples of an oscillator's curve are equal, so its phase can be predicted from time
    // alone: oscillator 3 moves 4 cycles a second whatever the strength.
    for (int32_t oscillator = 0; oscillator < TreeWindState::kOscillatorCount; ++oscillator)
        for (int32_t sample = 0; sample < TreeWindState::kCurveSamples; ++sample)
            wind.Parameter(10 * oscillator + sample) = static_cast<float>(oscillator + 1);
    for (int32_t sample = 0; sample < TreeWindState::kCurveSamples; ++sample)
        wind.Parameter(102 + sample) = 10.0f + static_cast<float>(sample);
    wind.Parameter(316) = 2.0f;
    return wind;
}

TEST(TreeWindRandom, DrawsTheXorshiftSequenceOfItsSeed)
{
    TreeWindState wind;
    EXPECT_FLOAT_EQ(wind.NextRandom(), 0.5841395855f);
    EXPECT_FLOAT_EQ(wind.NextRandom(), 0.5840823650f);
    EXPECT_FLOAT_EQ(wind.NextRandom(), 0.6736068726f);
}

TEST(TreeWindState, CurvesAreSampledAtNineTimesTheStrength)
{
    const TreeWindState wind = MakeWind();
    // 0.95 x 9 = 8.55 falls between samples 8 and 9, which are 18 and 19, and interpolates to
    // 18.55. Strengths outside 0 to 1 take the nearest end, and NaN takes the first sample.
    const struct
    {
        float strength;
        float value;
    } cases[] = {{0.0f, 10.0f}, {0.5f, 14.5f},  {0.95f, 18.55f},        {1.0f, 19.0f},
                 {1.5f, 19.0f}, {-0.5f, 10.0f}, {std::nanf(""), 10.0f}, {1e30f, 19.0f}};
    for (const auto& test : cases)
        EXPECT_NEAR(wind.SampleCurve(102, test.strength), test.value, 1e-4f) << test.strength;
}

TEST(TreeWindState, TheFirstAdvanceMovesNothingAndLaterOnesMoveByTheirTimeStep)
{
    TreeWindState wind = MakeWind();
    wind.oldStrength = wind.targetStrength = wind.currentStrength = 0.5f;
    wind.Advance(true, 5.0);
    EXPECT_EQ(wind.lastTime, 5.0);
    EXPECT_EQ(wind.oscillatorPhases[3], 0.0f);
    EXPECT_EQ(wind.animation[0], 0.0f);
    EXPECT_EQ(wind.outputs[0], Vector4f(1.0f, 0.0f, 0.0f, 0.5f));

    wind.Advance(true, 5.5);
    // Oscillator 3 runs at 4 cycles a second, and 4 x 0.5 s = 2. The step equals the phase because
    // the phase was still 0.
    EXPECT_FLOAT_EQ(wind.oscillatorPhases[3], 2.0f);
    EXPECT_FLOAT_EQ(wind.oscillatorSteps[3], 2.0f);
    // dt x animation scale x direction x x strength.
    EXPECT_FLOAT_EQ(wind.animation[0], 0.5f);
    EXPECT_EQ(wind.animation[1], 0.0f);
    EXPECT_FLOAT_EQ(wind.outputs[8].x, 2.0f);
}

TEST(TreeWindState, AtFullStrengthEveryCurveGivesItsLastSample)
{
    TreeWindState wind = MakeWind();
    wind.Parameter(111) = 7.0f;
    wind.Parameter(238) = 3.0f;
    // The current strength is left unset: Advance derives it from the old and the target one, even
    // on a first call with no time step.
    wind.oldStrength = wind.targetStrength = 1.0f;
    wind.Advance(true, 1.0);
    EXPECT_EQ(wind.outputs[0].w, 1.0f);
    EXPECT_EQ(wind.outputs[1].y, 7.0f);
    // b238 x 10 / the frequency of oscillator 5 (6 at full strength).
    EXPECT_FLOAT_EQ(wind.outputs[10].y, 5.0f);
    EXPECT_EQ(wind.outputs[1].z, 1.0f);
}

TEST(TreeWindState, DirectionAndStrengthEaseFromTheOldToTheTargetOverTheirResponseTimes)
{
    TreeWindState wind;
    wind.strengthResponse = 2.0f;
    wind.directionResponse = 4.0f;
    // Sets the clock to 0, from which the change below counts its end times.
    wind.Advance(true, 0.0);
    wind.SetDirectionAndStrength(Vector3f(0.0f, 0.0f, 1.0f), 1.0f);
    // A change of the whole strength takes the whole response; a quarter turn three quarters of it.
    EXPECT_EQ(wind.strengthEnd, 2.0);
    EXPECT_EQ(wind.directionEnd, 3.0);
    wind.Advance(true, 1.0);
    EXPECT_FLOAT_EQ(wind.currentStrength, 0.5f);
    wind.Advance(true, 3.0);
    EXPECT_EQ(wind.currentStrength, 1.0f);
    EXPECT_EQ(wind.currentDirection, Vector3f(0.0f, 0.0f, 1.0f));
}

TEST(TreeWindState, ADisabledAdvanceWritesTheDefaultsAndKeepsTheRest)
{
    TreeWindState wind = MakeWind();
    // Filling with 7 exposes which components the disabled path leaves alone: a 7 in the table
    // below marks one that is not written.
    wind.outputs.fill(Vector4f(7.0f, 7.0f, 7.0f, 7.0f));
    wind.animation = {3.0f, 4.0f};
    wind.Advance(false, 2.0);
    const Vector4f expected[15] = {
        {1, 0, 0, 0}, {0, 0, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 7, 7},
        {0, 0, 0, 7}, {0, 0, 0, 7}, {0, 0, 7, 7}, {0, 0, 1, 7}, {0, 0, 0, 0},
        {0, 0, 0, 7}, {0, 0, 1, 7}, {0, 0, 0, 0}, {0, 0, 0, 7}, {0, 0, 0, 1},
    };
    for (size_t vector = 0; vector < 15; ++vector)
        EXPECT_EQ(wind.outputs[vector], expected[vector]) << vector;
    EXPECT_EQ(wind.animation[0], 3.0f);
    EXPECT_EQ(wind.animation[1], 4.0f);
    // The clock is still set while disabled, so enabling the wind again does not turn the pause
    // into one large step.
    EXPECT_EQ(wind.lastTime, 2.0);
    EXPECT_EQ(wind.oscillatorPhases[0], 0.0f);
}

TEST(TreeWindState, GustsStartByTheirFrequencyOnlyWhenTimeHasPassed)
{
    // Frequency 0 must give no gust at all, while 100 over steps of 0.1 s means 10 expected gusts
    // a frame, which leaves nothing to chance.
    for (float frequency : {0.0f, 100.0f})
    {
        SCOPED_TRACE(frequency);
        TreeWindState wind;
        wind.gustingEnabled = true;
        wind.Parameter(322) = frequency;
        wind.Parameter(323) = wind.Parameter(324) = 0.5f;
        // The first advance has no time step: no gust yet, whatever the frequency.
        wind.Advance(true, 1.0);
        EXPECT_EQ(wind.gustStart, 0.0);
        int32_t started = 0;
        for (int32_t frame = 1; frame <= 20; ++frame)
        {
            const double time = 1.0 + 0.1 * frame;
            wind.Advance(true, time);
            started += wind.gustStart == time ? 1 : 0;
        }
        // Without response or duration each gust has ended by the next frame, which may start another.
        EXPECT_EQ(started, frequency == 0.0f ? 0 : 20);
    }
}

TEST(TreeWindState, AGustRisesHoldsAndFalls)
{
    TreeWindState wind;
    wind.gustingEnabled = true;
    wind.strengthResponse = 1.0f;
    wind.Parameter(322) = 100.0f;
    // With 323 and 324 both 0.5 the target comes out at exactly 0.5, and with 325 to 328 all 1 the
    // hold lasts exactly 1 second, so the random draws do not disturb the checks below.
    wind.Parameter(323) = wind.Parameter(324) = 0.5f;
    wind.Parameter(325) = wind.Parameter(326) = 1.0f;
    wind.Parameter(327) = wind.Parameter(328) = 1.0f;
    wind.Advance(true, 0.0);
    wind.Advance(true, 0.01);
    ASSERT_EQ(wind.gustStart, 0.01);
    EXPECT_EQ(wind.gustTarget, 0.5f);
    EXPECT_GT(wind.gustRiseEnd, 0.01);
    EXPECT_EQ(wind.gustHoldEnd, wind.gustRiseEnd + 1.0);
    EXPECT_GT(wind.gustFallEnd, wind.gustHoldEnd);
    // Halfway through the rise the gust has half its target, 0.25. The high frequency does not
    // start another gust while this one is running.
    wind.Advance(true, (wind.gustStart + wind.gustRiseEnd) / 2);
    EXPECT_NEAR(wind.gustStrength, 0.25f, 1e-4f);
    const double fallEnd = wind.gustFallEnd;
    wind.Advance(true, fallEnd - 1e-4);
    EXPECT_LT(wind.gustStrength, 0.01f);
}

// The manager made as the meshes' start makes it, and the zones it reads.
class TreeWindManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { CreateTreeWind(); }
    void TearDown() override { DestroyTreeWind(); }

    static TreeWindManager& Manager() { return *GetTreeWindManager(); }
    static void AddZone(int32_t mode, const Vector3f& position, const Vector3f& forward, float radius,
                        float strength)
    {
        GetTreeWindZones().push_back({position, forward, mode, radius, strength});
    }
};

TEST_F(TreeWindManagerTest, TheStartInstallsTheFrameHookAndTheStopTakesEverythingAway)
{
    EXPECT_NE(GetModuleHooks().Get(kHookTreeWind), nullptr);
    AddZone(TreeWindZone::kDirectional, Vector3f(), Vector3f(0, 0, 1), 0.0f, 1.0f);
    DestroyTreeWind();
    EXPECT_EQ(GetModuleHooks().Get(kHookTreeWind), nullptr);
    EXPECT_EQ(GetTreeWindManager(), nullptr);
    EXPECT_TRUE(GetTreeWindZones().empty());
    // Pairs with the DestroyTreeWind in TearDown, as this test has already undone the create from
    // SetUp.
    CreateTreeWind();
}

TEST_F(TreeWindManagerTest, ZonesContributeByModeAndReach)
{
    // A directional zone ignores its position and radius, and its forward of length 2 is
    // normalised: it adds (0, 0, 3), not (0, 0, 6).
    AddZone(TreeWindZone::kDirectional, Vector3f(50, 0, 0), Vector3f(0, 0, 2), 0.0f, 3.0f);
    AddZone(TreeWindZone::kDirectional, Vector3f(), Vector3f(1, 0, 0), 0.0f, 1.0f);
    // Reaching the box (2 away, radius 3) and blowing towards its point at half its height; one too far.
    AddZone(TreeWindZone::kSpherical, Vector3f(0, 1, -3), Vector3f(), 3.0f, 2.0f);
    AddZone(TreeWindZone::kSpherical, Vector3f(0, 0, -10), Vector3f(), 3.0f, 5.0f);
    // The box is a centre and half sizes, so its near face is at z = -1. The zone at z = -3 blows
    // from (0, 1, -3) to (0, 1, 0), giving (0, 0, 2) with no loss over the distance; the one at z
    // = -10 is 9 away, beyond its radius of 3.
    const AABB bounds(Vector3f(0, 0, 0), Vector3f(1, 2, 1));
    EXPECT_EQ(GetWindZoneContribution(TreeWindZone::kDirectional, bounds), Vector3f(1, 0, 3));
    EXPECT_EQ(GetWindZoneContribution(TreeWindZone::kSpherical, bounds), Vector3f(0, 0, 2));
    EXPECT_EQ(Manager().GetGlobalWind(), Vector3f(1, 0, 3));
    // Cached until an update at another time.
    GetTreeWindZones().clear();
    EXPECT_EQ(Manager().GetGlobalWind(), Vector3f(1, 0, 3));
    Manager().Update(1.0);
    EXPECT_EQ(Manager().GetGlobalWind(), Vector3f(0, 0, 0));
}

TEST_F(TreeWindManagerTest, OnlyRequestedWindsFollowTheWindAndAZeroWindKeepsTheirDirection)
{
    const size_t waiting = Manager().AddGlobalWind();
    const size_t requested = Manager().AddGlobalWind();
    TreeLocalWind* local = Manager().CreateLocalWind();
    ASSERT_NE(local, nullptr);
    local->bounds = AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    AddZone(TreeWindZone::kDirectional, Vector3f(), Vector3f(0, 0, 1), 0.0f, 0.5f);
    // Within reach of the local box and blowing along z as well, so the local wind sums 0.5 + 0.5
    // = 1 while the global one takes 0.5.
    AddZone(TreeWindZone::kSpherical, Vector3f(0, 0.5f, -2), Vector3f(), 5.0f, 0.5f);
    Manager().GetGlobalWindEntry(requested).updateRequested = true;
    local->updateRequested = true;
    Manager().Update(2.0);

    const TreeWindState& still = Manager().GetGlobalWindEntry(waiting).wind;
    EXPECT_EQ(still.lastTime, 2.0);
    EXPECT_EQ(still.targetStrength, 0.0f);
    const TreeGlobalWindEntry& moved = Manager().GetGlobalWindEntry(requested);
    EXPECT_FALSE(moved.updateRequested);
    EXPECT_EQ(moved.wind.targetDirection, Vector3f(0, 0, 1));
    EXPECT_EQ(moved.wind.targetStrength, 0.5f);
    EXPECT_FALSE(local->updateRequested);
    EXPECT_EQ(local->wind.targetDirection, Vector3f(0, 0, 1));
    EXPECT_EQ(local->wind.targetStrength, 1.0f);

    // No zones: the targets keep their direction and the strength goes to 0.
    GetTreeWindZones().clear();
    TreeGlobalWindEntry& entry = Manager().GetGlobalWindEntry(requested);
    // Update has cleared the flag, so following the wind once more needs a new request.
    entry.updateRequested = true;
    Manager().Update(3.0);
    EXPECT_EQ(entry.wind.targetDirection, Vector3f(0, 0, 1));
    EXPECT_EQ(entry.wind.targetStrength, 0.0f);
    Manager().DestroyLocalWind(local);
}

TEST(TreeWindPropertyNames, TheShaderValuesKeepTheirNamesInOrder)
{
    // The position in the table is what counts: the first 15 names equal in number the vectors
    // checked in the disabled test, then come the animation and the enabled flag.
    EXPECT_STREQ(kTreeWindPropertyNames[0], "_ST_WindVector");
    EXPECT_STREQ(kTreeWindPropertyNames[6], "_ST_WindBranchAdherences");
    EXPECT_STREQ(kTreeWindPropertyNames[14], "_ST_WindFrondRipple");
    EXPECT_STREQ(kTreeWindPropertyNames[15], "_ST_WindAnimation");
    EXPECT_STREQ(kTreeWindPropertyNames[16], "_WindEnabled");
}
} // namespace
