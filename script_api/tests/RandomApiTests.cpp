/*
 * Pins the random generator's exact output and how many draws each script call uses up. All calls
 * share one global state of four words, so each test seeds it first, and reseeding with the same
 * number replays the same sequence. Comparing snapshots of the state shows whether two routes took
 * the same number of draws.
 */
#include "Runtime/player/startup/GlobalRandomState.h"
#include "Runtime/testsupport/script_api/ScriptApiFixture.h"
#include "artifacts/generated/common/runtime/RandomNatives.h"
#include "script_api/random/Random.h"

#include <gmock/gmock.h>

#include <climits>
#include <cmath>
#include <vector>

using ::testing::ElementsAre;

namespace
{
using OxlenEngine::Random;

class RandomApiTest : public ScriptApiTest
{
protected:
    // Returns a copy, so a snapshot keeps its values when later draws change the global words.
    static std::vector<uint32_t> State()
    {
        const uint32_t* words = GetGlobalRandomState().words;
        return {words[0], words[1], words[2], words[3]};
    }

    template <typename Draw> static auto Draws(int count, Draw draw)
    {
        std::vector<decltype(draw())> values;
        for (int i = 0; i < count; ++i)
            values.push_back(draw());
        return values;
    }
};

TEST_F(RandomApiTest, TheSequenceFromSecondZero)
{
    SeedGlobalRandomState(0);
    // Each word is the one before times 0x6C078965 plus 1, kept to 32 bits: 0, then 1, then
    // 0x6C078966.
    EXPECT_THAT(State(), ElementsAre(0u, 1u, 0x6C078966u, 0x714ACB3Fu));
    // With a first word of 0, the draw is the last word xor itself shifted right by 19: 0x714ACB3F
    // ^ 0xE29 = 0x714AC516, which is 1900725526.
    EXPECT_EQ(random_natives::DrawNumber(), 1900725526u);
    SeedGlobalRandomState(0);
    // The fraction is the low 23 bits of that draw over 8388607: 4900118 / 8388607 = 0.58413965.
    EXPECT_FLOAT_EQ(Random::get_value(), 0.58413965f);

    SeedGlobalRandomState(0);
    EXPECT_THAT(Draws(5, [] { return Random::RangeInt(0, 10); }), ElementsAre(6, 6, 2, 2, 1));
    SeedGlobalRandomState(0);
    // Reversed bounds subtract the same remainders from the first bound: 1900725526 % 10 is 6,
    // giving 6 above and 10 - 6 = 4 here.
    EXPECT_THAT(Draws(5, [] { return Random::RangeInt(10, 0); }), ElementsAre(4, 4, 8, 8, 9));
}

TEST_F(RandomApiTest, TheSequenceFromSecond12345)
{
    SeedGlobalRandomState(12345);
    EXPECT_THAT(State(), ElementsAre(0x3039u, 0x7770877Eu, 0x3459E2B7u, 0x28CB6134u));
    EXPECT_THAT(Draws(5, [] { return Random::RangeInt(0, 100); }), ElementsAre(16, 56, 99, 70, 89));
    SeedGlobalRandomState(12345);
    const std::vector<float> values = Draws(3, [] { return Random::get_value(); });
    EXPECT_FLOAT_EQ(values[0], 0.5868507f);
    EXPECT_FLOAT_EQ(values[1], 0.8995606f);
    EXPECT_FLOAT_EQ(values[2], 0.5325164f);
    SeedGlobalRandomState(12345);
    // The fraction weighs the lower bound, so a larger fraction gives a smaller result: (1 -
    // 0.5868507) * 10 = 4.131493.
    EXPECT_FLOAT_EQ(Random::Range(0.0f, 10.0f), 4.131493f);
}

TEST_F(RandomApiTest, EqualBoundsDrawOnlyForFloats)
{
    SeedGlobalRandomState(7);
    const std::vector<uint32_t> seeded = State();
    EXPECT_EQ(Random::RangeInt(5, 5), 5);
    EXPECT_EQ(State(), seeded);
    EXPECT_EQ(Random::Range(5.0f, 5.0f), 5.0f);
    random_natives::DrawNumber();
    // This state is two draws past the seed, one from the float range and one from the explicit
    // call, so it must equal the state after the two explicit draws below.
    const std::vector<uint32_t> oneDraw = State();
    SeedGlobalRandomState(7);
    random_natives::DrawNumber();
    random_natives::DrawNumber();
    EXPECT_EQ(State(), oneDraw);
}

TEST_F(RandomApiTest, IntegerRangesKeepTheirOpenEnd)
{
    SeedGlobalRandomState(99);
    bool sawTen = false;
    for (int i = 0; i < 20000; ++i)
    {
        const int32_t up = Random::RangeInt(0, 10);
        // The first bound is the one that can be reached: up covers 0 to 9 and down covers 1 to
        // 10.
        const int32_t down = Random::RangeInt(10, 0);
        ASSERT_TRUE(up >= 0 && up < 10) << up;
        ASSERT_TRUE(down > 0 && down <= 10) << down;
        sawTen = sawTen || down == 10;
    }
    EXPECT_TRUE(sawTen);
    // The widest ranges: the difference is taken unsigned, so nothing overflows.
    for (int i = 0; i < 1000; ++i)
    {
        // The unsigned difference is 4294967295, so the largest remainder is 4294967294 and the
        // result stops at INT_MAX - 1.
        const int32_t wide = Random::RangeInt(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
        const int32_t reversed = Random::RangeInt(INT_MAX, INT_MIN);
        ASSERT_GT(reversed, INT_MIN);
    }
}

TEST_F(RandomApiTest, APointInTheUnitBallTakesThreeFractions)
{
    SeedGlobalRandomState(3);
    const OxlenEngine::Vector3 point = Random::get_insideUnitSphere();
    const std::vector<uint32_t> after = State();
    SeedGlobalRandomState(3);
    const float f1 = random_natives::DrawFraction();
    const float f2 = random_natives::DrawFraction();
    const float f3 = random_natives::DrawFraction();
    // Equal states prove that the point used exactly three draws; their order matters below, since
    // each fraction has its own role.
    EXPECT_EQ(State(), after);
    const float m = 1.0f - 2.0f * f1;
    // Volume grows with the cube of the radius, so the cube root spreads points evenly: a fraction
    // of 0.125 gives radius 0.5.
    const float radius = std::pow(f3, 0.33333334f);
    const float s = std::sqrt(1.0f - m * m);
    const float angle = (1.0f - f2) * 6.2831855f;
    EXPECT_FLOAT_EQ(point.x, radius * s * std::cos(angle));
    EXPECT_FLOAT_EQ(point.y, radius * s * std::sin(angle));
    EXPECT_FLOAT_EQ(point.z, radius * m);
    for (int i = 0; i < 1000; ++i)
    {
        const OxlenEngine::Vector3 p = Random::get_insideUnitSphere();
        // The small margin allows for float rounding on points near the surface.
        ASSERT_LE(p.x * p.x + p.y * p.y + p.z * p.z, 1.0001f);
    }
}
} // namespace
