/*
 * Exercises animation curves evaluated with a cache, without one, and clamped to the key range.
 * Cached results are held against uncached ones, fixed numbers or a fresh curve. The tests that
 * edit or rescale a curve evaluate it beforehand, so that a stale cache would show. A tolerance is
 * allowed where wrapping or scaling rounds the time.
 */
#include "Runtime/foundation/curves/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// AddKey answers the new key's index, or -1 when it refuses the key, so a curve with fewer keys
// than listed is recorded as a failure.
AnimationCurve MakeCurve(std::initializer_list<Keyframe> keys, int32_t pre = kWrapClamp,
                         int32_t post = kWrapClamp)
{
    AnimationCurve curve;
    for (const Keyframe& key : keys)
        EXPECT_GE(curve.AddKey(key), 0);
    curve.SetPreInfinity(pre);
    curve.SetPostInfinity(post);
    return curve;
}

// Keys at 0, 1, 2.5 and 3 with slopes of both signs.
AnimationCurve SlopedCurve(int32_t pre, int32_t post)
{
    // Segment lengths (1, 1.5, 0.5), the two slopes at key 1 and the end values (1 and 0.5) all
    // differ, so a wrong segment, slope side or period end shifts the result.
    return MakeCurve({Keyframe(0.0f, 1.0f, 0.0f, 2.0f), Keyframe(1.0f, 3.0f, -1.0f, 0.5f),
                      Keyframe(2.5f, -2.0f, 0.0f, 0.0f), Keyframe(3.0f, 0.5f, 4.0f, 1.0f)},
                     pre, post);
}
} // namespace

TEST(AnimationCurve, TwoKeyCurveInEachWrapMode)
{
    struct Case
    {
        int32_t mode;
        float t;
        float expected;
    };
    // Keys (0, 0) and (1, 1) with flat slopes: the value at s is 3 s^2 - 2 s^3.
    auto smooth = [](float s) { return 3 * s * s - 2 * s * s * s; };
    // The keys span one unit, so repeat keeps the fractional part (-0.75 becomes 0.25), while
    // ping-pong runs every other period backwards (1.25 becomes 2 - 1.25 = 0.75, and 2.25 is 0.25
    // again).
    const Case cases[] = {
        {kWrapClamp, 0.5f, 0.5f},
        {kWrapClamp, 2.0f, 1.0f},
        {kWrapClamp, -3.0f, 0.0f},
        {kWrapRepeat, 1.25f, smooth(0.25f)},
        {kWrapRepeat, -0.75f, smooth(0.25f)},
        {kWrapRepeat, 7.5f, smooth(0.5f)},
        {kWrapPingPong, 1.25f, smooth(0.75f)},
        {kWrapPingPong, -0.25f, smooth(0.25f)},
        {kWrapPingPong, 2.25f, smooth(0.25f)},
        {7, 1.25f, smooth(0.25f)}, // other values repeat
    };
    for (const Case& c : cases)
    {
        AnimationCurve curve = MakeCurve({Keyframe(0, 0), Keyframe(1, 1)}, c.mode, c.mode);
        EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-6) << "mode " << c.mode << " t " << c.t;
        EXPECT_NEAR(curve.EvaluateWithoutCache(c.t), c.expected, 1e-6) << "mode " << c.mode << " t " << c.t;
    }
}

TEST(AnimationCurve, CachedEvaluationAgreesWithUncachedWhateverTheOrderOfTimes)
{
    const int32_t modes[] = {kWrapPingPong, kWrapRepeat, kWrapClamp};
    for (int32_t pre : modes)
    {
        for (int32_t post : modes)
        {
            // This curve serves all the times, so its cache carries over from one to the next; the
            // reference is evaluated only without a cache.
            AnimationCurve curve = SlopedCurve(pre, post);
            const AnimationCurve reference = SlopedCurve(pre, post);
            // Forward in small steps, backward, then jumps across segments and periods.
            std::vector<float> times;
            // Steps of 1/16 are exact in binary, so the keys at 1, 2.5 and 3 are hit exactly.
            for (float t = -4.0f; t < 7.0f; t += 0.0625f)
                times.push_back(t);
            for (float t = 7.0f; t > -4.0f; t -= 0.1f)
                times.push_back(t);
            for (float t : {2.9f, 0.1f, 5.3f, -1.7f, 2.6f, 1.0f, 0.0f, 3.0f, 2.5f, -0.5f, 3.5f})
                times.push_back(t);
            for (float t : times)
            {
                // At the last key the cached repeat starts the next period, the plain evaluation ends this
                // one.
                if (t == 3.0f && post == kWrapRepeat)
                    continue;
                // Wrapped times move by a rounding of the period, so allow a little slack.
                EXPECT_NEAR(curve.Evaluate(t), reference.EvaluateWithoutCache(t), 2e-4)
                    << "pre " << pre << " post " << post << " t " << t;
                // A reused clamp cache gives exactly what a fresh one gives.
                EXPECT_EQ(curve.EvaluateClamp(t), SlopedCurve(pre, post).EvaluateClamp(t)) << t;
            }
        }
    }
}

TEST(AnimationCurve, SegmentCubicAndSteppedSegments)
{
    AnimationCurve curve = MakeCurve({Keyframe(0.0f, 0.0f, 0.0f, 1.0f), Keyframe(2.0f, 4.0f, 0.0f, 0.0f)});
    AnimationCurve::Cache cache;
    // The last argument shifts the segment in time: keys at 0 and 2 are stored as 10 and 12, and
    // the coefficients stay unshifted.
    curve.CalculateCacheData(cache, 0, 1, 10.0f);
    EXPECT_EQ(cache.index, 0);
    EXPECT_EQ(cache.time, 10.0f);
    EXPECT_EQ(cache.timeEnd, 12.0f);
    // With s counted from the segment's start, the value is a s^3 + b s^2 + c s + d; at s = 2 that
    // is -6 + 8 + 2 + 0 = 4, the right key's value.
    EXPECT_EQ(cache.a, -0.75f); // (2 + 0 - 8) / 8
    EXPECT_EQ(cache.b, 2.0f);   // (12 - 4 - 0) / 4
    EXPECT_EQ(cache.c, 1.0f);
    EXPECT_EQ(cache.d, 0.0f);

    // An infinite out slope holds the left value until the next key.
    AnimationCurve stepped =
        MakeCurve({Keyframe(0.0f, 1.0f, 0.0f, kInfinity), Keyframe(1.0f, 5.0f), Keyframe(2.0f, 5.0f)});
    EXPECT_EQ(stepped.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(stepped.Evaluate(0.999f), 1.0f);
    EXPECT_EQ(stepped.Evaluate(1.0f), 5.0f);
    EXPECT_EQ(stepped.EvaluateWithoutCache(0.5f), 1.0f);
    EXPECT_EQ(stepped.EvaluateClamp(0.5f), 1.0f);

    // Vectors step per component, rotations as a whole.
    AnimationCurveVec3 vectors;
    vectors.AddKey(KeyframeTpl<Vector3f>(0.0f, Vector3f(0, 0, 0), Vector3f(), Vector3f(kInfinity, 0, 0)));
    vectors.AddKey(KeyframeTpl<Vector3f>(1.0f, Vector3f(2, 4, -2)));
    Vector3f v = vectors.EvaluateClamp(0.5f);
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_FLOAT_EQ(v.y, 2.0f);
    EXPECT_FLOAT_EQ(v.z, -1.0f);

    AnimationCurveQuat rotations;
    rotations.AddKey(KeyframeTpl<Quaternionf>(0.0f, Quaternionf(0, 0, 0, 1), Quaternionf(0, 0, 0, 0),
                                              Quaternionf(0, 0, kInfinity, 0)));
    rotations.AddKey(KeyframeTpl<Quaternionf>(1.0f, Quaternionf(1, 0, 0, 0)));
    EXPECT_EQ(rotations.EvaluateClamp(0.5f), Quaternionf(0, 0, 0, 1));
    Quaternionf end = rotations.EvaluateClamp(3.0f);
    EXPECT_EQ(end, Quaternionf(1, 0, 0, 0));
}

TEST(AnimationCurve, FindIndexUsesTheHintOrSearches)
{
    AnimationCurve curve;
    for (int i = 0; i < 8; ++i)
        curve.AddKey(Keyframe(float(i), 0.0f));
    struct Case
    {
        int hint;
        float t;
        int lhs;
        int rhs;
    };
    // Keys sit at 0 to 7, so inside the range the left index is the whole part of t. Two equal
    // indices mark a time before the first key, or at or after the last. A wrong hint, even one
    // that is no key's index (-1, 99), must not change the answer.
    const Case cases[] = {
        {2, 3.5f, 3, 4},  {2, 2.0f, 2, 3}, {2, 6.5f, 6, 7}, {5, 4.2f, 4, 5},  {5, 0.5f, 0, 1},
        {-1, 2.5f, 2, 3}, {0, 9.0f, 7, 7}, {7, 7.0f, 7, 7}, {3, -1.0f, 0, 0}, {99, 2.5f, 2, 3},
    };
    for (const Case& c : cases)
    {
        AnimationCurve::Cache cache;
        cache.index = c.hint;
        int lhs = -5;
        int rhs = -5;
        curve.FindIndex(cache, c.t, lhs, rhs);
        EXPECT_EQ(lhs, c.lhs) << "hint " << c.hint << " t " << c.t;
        EXPECT_EQ(rhs, c.rhs) << "hint " << c.hint << " t " << c.t;
    }
}

TEST(AnimationCurve, KeyEditsInvalidateTheCache)
{
    AnimationCurve curve = MakeCurve({Keyframe(0, 0), Keyframe(1, 1)});
    // Fills the cache with the segment from 0 to 1; if it outlived the next edit, it would still
    // answer 0.5 instead of 4.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);

    EXPECT_EQ(curve.AddKey(Keyframe(0.5f, 4.0f)), 1);
    EXPECT_EQ(curve.Evaluate(0.5f), 4.0f);

    // A key at a time already present is refused and changes nothing.
    EXPECT_EQ(curve.AddKey(Keyframe(0.5f, 9.0f)), -1);
    EXPECT_EQ(curve.GetKeyCount(), 3);
    EXPECT_EQ(curve.GetKey(1).value, 4.0f);
    EXPECT_EQ(curve.AddKey(Keyframe(-1.0f, 2.0f)), 0);
    EXPECT_EQ(curve.AddKey(Keyframe(3.0f, 2.0f)), 4);

    // The range excludes its end: of the keys at -1, 0, 0.5, 1 and 3 the first two go. The later
    // call's end of 10 lies beyond the last key and removes just what is there.
    curve.RemoveKeys(0, 2);
    EXPECT_EQ(curve.GetKeyCount(), 3);
    EXPECT_EQ(curve.GetRange(), std::make_pair(0.5f, 3.0f));
    EXPECT_EQ(curve.Evaluate(0.5f), 4.0f);
    EXPECT_EQ(curve.Evaluate(0.25f), 4.0f); // before the first key now
    curve.RemoveKeys(1, 10);
    EXPECT_EQ(curve.GetKeyCount(), 1);
    EXPECT_EQ(curve.Evaluate(7.0f), 4.0f);
}

TEST(AnimationCurve, ScaleTimeStretchesTheCurve)
{
    AnimationCurve scaled = SlopedCurve(kWrapRepeat, kWrapPingPong);
    AnimationCurve original = SlopedCurve(kWrapRepeat, kWrapPingPong);
    scaled.Evaluate(1.0f);
    scaled.ScaleTime(2.0f);
    EXPECT_EQ(scaled.GetRange(), std::make_pair(0.0f, 6.0f));
    // Agreement needs the slopes halved as the times double. The times run past both ends, so the
    // wrapped periods must stretch too.
    for (float t = -2.0f; t < 5.0f; t += 0.3f)
        EXPECT_NEAR(scaled.Evaluate(2.0f * t), original.Evaluate(t), 1e-4) << t;
}

TEST(AnimationCurve, EmptyAndOneKeyAndNearlyCoincidentKeys)
{
    AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(1.0f), 0.0f);
    EXPECT_EQ(empty.EvaluateClamp(1.0f), 0.0f);
    EXPECT_EQ(empty.EvaluateWithoutCache(1.0f), 0.0f);
    // An empty range starts above its end, so taking the minimum and maximum with another range
    // yields that other one.
    EXPECT_EQ(empty.GetRange(), std::make_pair(kInfinity, -kInfinity));
    EXPECT_EQ(AnimationCurveVec3().EvaluateClamp(0.0f), Vector3f(0, 0, 0));
    EXPECT_EQ(AnimationCurveQuat().EvaluateClamp(0.0f), Quaternionf(0, 0, 0, 0));
    EXPECT_EQ(AnimationCurveQuat().GetRange(), std::make_pair(kInfinity, -kInfinity));

    AnimationCurve one = MakeCurve({Keyframe(2.0f, 3.0f)}, kWrapRepeat, kWrapPingPong);
    EXPECT_EQ(one.Evaluate(-5.0f), 3.0f);
    EXPECT_EQ(one.EvaluateClamp(9.0f), 3.0f);

    // Keys 0.00005 apart: the segment is fitted as if 0.0001 long, so nothing divides by zero.
    AnimationCurve close = MakeCurve({Keyframe(0.0f, 0.0f), Keyframe(0.00005f, 1.0f)});
    // Half way between the keys is only a quarter of the assumed length, so the cubic gives 3/16 -
    // 2/64, about 0.16 and not 0.5; hence the loose bounds.
    float middle = close.Evaluate(0.000025f);
    EXPECT_TRUE(std::isfinite(middle));
    EXPECT_GT(middle, 0.0f);
    EXPECT_LT(middle, 1.0f);
    EXPECT_TRUE(std::isfinite(close.EvaluateClamp(0.00001f)));
}
