/*
 * Compares the easing curves with known values, checks that they start and end where they should,
 * and then tests how a curve is looked up by its type and wrapped in a callable interpolator. The
 * curves are plain functions and need no fixture, whereas the interpolators are made under the
 * script fixture.
 */
#include "sprite_ui/tweens/KitAnimation.h"
#include "support/KitScriptFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using SpriteUI::EasingType;
using SpriteUI::KitAnimation;

TEST(EasingTest, TheCurvesGiveThePublishedValuesInSinglePrecision)
{
    const struct
    {
        const char* name;
        // The arguments are the time, the start value, the change and the duration, in this order.
        // With 0, 1 and 1 for the last three the result is the bare curve.
        float (*curve)(float, float, float, float);
        float t;
        float expected;
    } cases[] = {
        {"Linear", &KitAnimation::Linear, 0.25f, 0.25f},
        {"QuadraticInOut", &KitAnimation::QuadraticInOut, 0.25f, 0.125f},
        {"QuadraticInOut", &KitAnimation::QuadraticInOut, 0.75f, 0.875f},
        {"ExponentialIn", &KitAnimation::ExponentialIn, 0.0f, 0.0009765625f},
        {"ExponentialOut", &KitAnimation::ExponentialOut, 1.0f, 0.9990234375f},
        {"ExponentialInOut", &KitAnimation::ExponentialInOut, 0.5f, 0.5f},
        {"SinusoidalIn", &KitAnimation::SinusoidalIn, 0.5f, 0.29289322f},
        {"CircularIn", &KitAnimation::CircularIn, 0.5f, 0.1339746f},
        {"BackIn", &KitAnimation::BackIn, 0.5f, -0.0876975f},
        {"BackOut", &KitAnimation::BackOut, 0.5f, 1.0876975f},
        {"BounceOut", &KitAnimation::BounceOut, 0.5f, 0.765625f},
        {"BounceOut", &KitAnimation::BounceOut, 0.2f, 0.3025f},
        {"BounceIn", &KitAnimation::BounceIn, 0.5f, 0.234375f},
        {"ElasticOut", &KitAnimation::ElasticOut, 0.5f, 1.015625f},
        {"ElasticIn", &KitAnimation::ElasticIn, 0.5f, -0.015625f},
        {"ElasticOut", &KitAnimation::ElasticOut, 1.0f, 1.0f},
        {"Spring", &KitAnimation::Spring, 1.0f, 1.0f},
        {"Spring", &KitAnimation::Spring, 3.0f, 1.0f},
        // Out-in: the family's out over the first half, its in over the second, each with the full d.
        {"CubicOutIn", &KitAnimation::CubicOutIn, 0.25f, KitAnimation::CubicOut(0.5f, 0.0f, 0.5f, 1.0f)},
        {"CubicOutIn", &KitAnimation::CubicOutIn, 0.75f, KitAnimation::CubicIn(0.5f, 0.5f, 0.5f, 1.0f)},
        {"ElasticOutIn", &KitAnimation::ElasticOutIn, 0.75f,
         KitAnimation::ElasticInAP(0.5f, 0.5f, 0.5f, 1.0f, 0.0f, 0.3f)},
    };
    // Values may leave the range 0 to 1: BackIn dips to -0.0876975 and BackOut passes 1 by the
    // same amount. An in curve mirrors its out curve, so BounceIn at 0.5 is 1 - 0.765625 =
    // 0.234375.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.t));
        EXPECT_NEAR(c.curve(c.t, 0.0f, 1.0f, 1.0f), c.expected, 1e-6f);
    }
    // Every curve starts at b and ends at b + c, but the exponential ends (no special case there).
    for (int32_t type = 0; type <= 41; ++type)
    {
        SCOPED_TRACE(type);
        auto curve = KitAnimation::EasingFunctionOf(static_cast<EasingType>(type));
        // At its ends the exponential is off by 2^-10 of the change, here 3 / 1024, or about
        // 0.003. That is far above 1e-5 but within 0.01.
        const bool exponential = type >= 21 && type <= 24;
        // With start 2, change 3 and duration 2, the curve has to run from 2 to 5.
        EXPECT_NEAR(curve(0.0f, 2.0f, 3.0f, 2.0f), 2.0f, exponential ? 0.01f : 1e-5f);
        EXPECT_NEAR(curve(2.0f, 2.0f, 3.0f, 2.0f), 5.0f, exponential ? 0.01f : 1e-5f);
    }
    // With no change to make, the elastic curve must return the start value exactly, with no swing
    // around it.
    for (float t : {0.0f, 0.3f, 0.7f})
        EXPECT_EQ(KitAnimation::ElasticOut(t, 4.0f, 0.0f, 1.0f), 4.0f);
}

TEST(EasingTest, PunchIsZeroAtBothEndsAndADecayingSineBetween)
{
    // The first argument is the amplitude. At 0.075 the sine is at its first peak, so what remains
    // is the decay, 2^-0.75 = 0.5946; at 0.15 the sine crosses zero.
    EXPECT_NEAR(KitAnimation::Punch(1.0f, 0.075f), 0.59460356f, 1e-6f);
    EXPECT_EQ(KitAnimation::Punch(3.0f, 0.0f), 0.0f);
    // The end needs a zero of its own: the decaying sine would still be about -0.0025 there for
    // amplitude 3.
    EXPECT_EQ(KitAnimation::Punch(3.0f, 1.0f), 0.0f);
    EXPECT_NEAR(KitAnimation::Punch(1.0f, 0.15f), 0.0f, 1e-6f);
}

class InterpolatorTest : public KitScriptTest
{
};

TEST_F(InterpolatorTest, GetInterpolatorBindsTheCurveAndFallsBackToLinear)
{
    // The valid types are 0 to 41, so these lie just outside on both sides. Linear then gives 1 +
    // 2 × 0.25 = 1.5.
    for (int32_t type : {-1, 42, 43})
    {
        SCOPED_TRACE(type);
        EXPECT_EQ(KitAnimation::EasingFunctionOf(static_cast<EasingType>(type)), &KitAnimation::Linear);
        EXPECT_NEAR(
            KitAnimation::GetInterpolator(static_cast<EasingType>(type))->Invoke(0.25f, 1.0f, 2.0f, 1.0f),
            1.5f, 1e-6f);
    }
    SpriteUI::Interpolator* bounce = KitAnimation::GetInterpolator(EasingType::BounceOut);
    // A new interpolator is made on each call, so two of the same type must not be compared by
    // pointer.
    EXPECT_NE(bounce, KitAnimation::GetInterpolator(EasingType::BounceOut));
    EXPECT_EQ(bounce->Invoke(0.5f, 0.0f, 1.0f, 1.0f), KitAnimation::BounceOut(0.5f, 0.0f, 1.0f, 1.0f));
    // Through the script invocation (boxed arguments and result) the same value comes back.
    float t = 0.5f;
    float b = 0.0f;
    float c = 1.0f;
    float d = 1.0f;
    // The script call takes pointers to the arguments in the curve's own order, so the four locals
    // must live until it returns.
    void* arguments[] = {&t, &b, &c, &d};
    EXPECT_EQ(script_runtime::Unbox<float>(bounce->InvokeWithArguments(arguments)), 0.765625f);
}
} // namespace
