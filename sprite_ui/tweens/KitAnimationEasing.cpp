/*
 * Maps elapsed time to a tweened value with stateless functions: each four-argument curve takes a
 * time t from 0 to d, a start b, a change c and a duration d that must not be zero. The families
 * share a scheme: in turns time into progress and shapes it, out is its mirror, in-out joins two
 * half-size pieces, and out-in runs the two whole curves back to back through a helper.
 * EasingFunctionOf picks a curve by its enumeration number. Punch stands apart, since it takes an
 * amplitude and a progress and returns to 0 instead of arriving at a target.
 */
#include "sprite_ui/tweens/KitAnimation.h"

#include <cmath>
#include <iterator>

// The easing curves, in single precision with the constants of the published equations.
namespace SpriteUI
{
namespace
{
constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
// With this factor BackIn dips about 10% of c below the start, and BackOut passes the target by as
// much.
constexpr float kBackOvershoot = 1.70158f;
// Equals 0.3 / (2 * pi), so it belongs to the period of 0.3 that Punch divides by; change the two
// together.
constexpr float kPunchPhaseFactor = 0.047746483f;

float Pow2(float exponent)
{
    return std::pow(2.0f, exponent);
}

// The out-in form of a family: its out over the first half, its in over the second, each with the full d.
template <float (*Out)(float, float, float, float), float (*In)(float, float, float, float)>
float OutIn(float t, float b, float c, float d)
{
    // Each half covers c / 2 but gets the full d, so its time is doubled to run over 0 to d. For
    // QuadraticOut with d = 2 and t = 0.5, Out sees time 1 of 2 and returns b + 0.75 * c / 2. At t
    // = d / 2 the second half starts from b + c / 2, where the first one ends.
    if (t < d / 2.0f)
        return Out(t * 2.0f, b, c / 2.0f, d);
    return In(t * 2.0f - d, b + c / 2.0f, c / 2.0f, d);
}

// The phase of the elastic curves; the amplitude becomes c when below |c|.
float ElasticPhase(float& a, float c, float p)
{
    // The sine must reach the full change, so a smaller amplitude is raised to c, sign included,
    // and the phase is a quarter period. Otherwise |c / a| is at most 1 and asin is defined. The
    // callers return early for c = 0, which with a = 0 would divide zero by zero here.
    if (a < std::fabs(c))
    {
        a = c;
        return p / 4.0f;
    }
    return p / kTwoPi * std::asin(c / a);
}
} // namespace

float KitAnimation::Linear(float t, float b, float c, float d)
{
    return c * t / d + b;
}

float KitAnimation::BackInS(float t, float b, float c, float d, float s)
{
    t /= d;
    // The bracket is negative while progress is below s / (s + 1), which pulls the value behind
    // the start. At progress 0.5 with s = 1.70158 the result is b - 0.088 * c.
    return c * t * t * ((s + 1.0f) * t - s) + b;
}

float KitAnimation::BackOutS(float t, float b, float c, float d, float s)
{
    // Progress is shifted to run from -1 to 0, so the polynomial vanishes at the end and the value
    // lands on b + c.
    t = t / d - 1.0f;
    return c * (t * t * ((s + 1.0f) * t + s) + 1.0f) + b;
}

float KitAnimation::BackInOutS(float t, float b, float c, float d, float s)
{
    // Each half spans only c / 2, so the factor is enlarged to keep the overshoot near 10% of the
    // whole c: 1.70158 becomes about 2.595, which gives 20% of a half.
    s *= 1.525f;
    t /= d / 2.0f;
    if (t < 1.0f)
        return c / 2.0f * (t * t * ((s + 1.0f) * t - s)) + b;
    t -= 2.0f;
    return c / 2.0f * (t * t * ((s + 1.0f) * t + s) + 2.0f) + b;
}

float KitAnimation::BackOutInS(float t, float b, float c, float d, float s)
{
    // The same split as OutIn, written out because the template accepts only four-argument curves
    // and s has to be passed on.
    if (t < d / 2.0f)
        return BackOutS(t * 2.0f, b, c / 2.0f, d, s);
    return BackInS(t * 2.0f - d, b + c / 2.0f, c / 2.0f, d, s);
}

float KitAnimation::BackIn(float t, float b, float c, float d)
{
    return BackInS(t, b, c, d, kBackOvershoot);
}

float KitAnimation::BackOut(float t, float b, float c, float d)
{
    return BackOutS(t, b, c, d, kBackOvershoot);
}

float KitAnimation::BackInOut(float t, float b, float c, float d)
{
    return BackInOutS(t, b, c, d, kBackOvershoot);
}

float KitAnimation::BackOutIn(float t, float b, float c, float d)
{
    return BackOutInS(t, b, c, d, kBackOvershoot);
}

float KitAnimation::BounceOut(float t, float b, float c, float d)
{
    // Four parabolas of one steepness, 7.5625 = 2.75 * 2.75, so the first reaches exactly c at
    // progress 1 / 2.75. Each later one is centred on its own low point (0.75, 0.9375, 0.984375 of
    // c) and meets its neighbours at c. Changing one constant alone breaks the joins.
    t /= d;
    if (t < 1.0f / 2.75f)
        return c * (7.5625f * t * t) + b;
    if (t < 2.0f / 2.75f)
    {
        t -= 1.5f / 2.75f;
        return c * (7.5625f * t * t + 0.75f) + b;
    }
    if (t < 2.5f / 2.75f)
    {
        t -= 2.25f / 2.75f;
        return c * (7.5625f * t * t + 0.9375f) + b;
    }
    t -= 2.625f / 2.75f;
    return c * (7.5625f * t * t + 0.984375f) + b;
}

float KitAnimation::BounceIn(float t, float b, float c, float d)
{
    // BounceOut played backwards in time and value. It runs from 0, so that b is added once, after
    // the subtraction.
    return c - BounceOut(d - t, 0.0f, c, d) + b;
}

float KitAnimation::BounceInOut(float t, float b, float c, float d)
{
    // Both halves run from 0 over the full c and are scaled by 0.5 before b is added; passing b
    // inward would halve it too.
    if (t < d / 2.0f)
        return BounceIn(t * 2.0f, 0.0f, c, d) * 0.5f + b;
    return BounceOut(t * 2.0f - d, 0.0f, c, d) * 0.5f + c * 0.5f + b;
}

float KitAnimation::BounceOutIn(float t, float b, float c, float d)
{
    return OutIn<&KitAnimation::BounceOut, &KitAnimation::BounceIn>(t, b, c, d);
}

float KitAnimation::CircularIn(float t, float b, float c, float d)
{
    t /= d;
    // Progress must stay within -1 to 1, or the square root is of a negative number and gives NaN.
    // At progress 0.6 the root is 0.8 and the value b + 0.2 * c.
    return -c * (std::sqrt(1.0f - t * t) - 1.0f) + b;
}

float KitAnimation::CircularOut(float t, float b, float c, float d)
{
    t = t / d - 1.0f;
    return c * std::sqrt(1.0f - t * t) + b;
}

float KitAnimation::CircularInOut(float t, float b, float c, float d)
{
    t /= d / 2.0f;
    if (t < 1.0f)
        return -c / 2.0f * (std::sqrt(1.0f - t * t) - 1.0f) + b;
    t -= 2.0f;
    return c / 2.0f * (std::sqrt(1.0f - t * t) + 1.0f) + b;
}

float KitAnimation::CircularOutIn(float t, float b, float c, float d)
{
    return OutIn<&KitAnimation::CircularOut, &KitAnimation::CircularIn>(t, b, c, d);
}

float KitAnimation::CubicIn(float t, float b, float c, float d)
{
    t /= d;
    return c * t * t * t + b;
}

float KitAnimation::CubicOut(float t, float b, float c, float d)
{
    t = t / d - 1.0f;
    // The shifted progress is negative and so is its cube, hence the + 1. Halfway, -0.125 + 1
    // gives 0.875 of c.
    return c * (t * t * t + 1.0f) + b;
}

float KitAnimation::CubicInOut(float t, float b, float c, float d)
{
    // Progress now runs from 0 to 2, one unit per half. At the join both branches give c / 2, the
    // second through -1 + 2.
    t /= d / 2.0f;
    if (t < 1.0f)
        return c / 2.0f * t * t * t + b;
    t -= 2.0f;
    return c / 2.0f * (t * t * t + 2.0f) + b;
}

float KitAnimation::CubicOutIn(float t, float b, float c, float d)
{
    return OutIn<&KitAnimation::CubicOut, &KitAnimation::CubicIn>(t, b, c, d);
}

float KitAnimation::ElasticInAP(float t, float b, float c, float d, float a, float p)
{
    // Tested before the division so that the start is exact; c = 0 must also stop here, before
    // ElasticPhase divides by the amplitude.
    if (t == 0.0f || c == 0.0f)
        return b;
    t /= d;
    if (t == 1.0f)
        return b + c;
    const float s = ElasticPhase(a, c, p);
    t -= 1.0f;
    // t * d turns the shifted progress back into time, the unit of both s and p.
    return -(a * Pow2(10.0f * t) * std::sin((t * d - s) * kTwoPi / p)) + b;
}

float KitAnimation::ElasticOutAP(float t, float b, float c, float d, float a, float p)
{
    if (t == 0.0f || c == 0.0f)
        return b;
    t /= d;
    // The decaying sine has not died out at the end (the factor is still 2^-10), so the exact
    // target is returned instead.
    if (t == 1.0f)
        return b + c;
    const float s = ElasticPhase(a, c, p);
    // With the default amplitude and d = 1, time 0.15 gives 2^-1.5 * sin(pi / 2) + 1, about 1.354
    // of c: the first swing beyond the target.
    return a * Pow2(-10.0f * t) * std::sin((t * d - s) * kTwoPi / p) + c + b;
}

float KitAnimation::ElasticInOutAP(float t, float b, float c, float d, float a, float p)
{
    if (t == 0.0f || c == 0.0f)
        return b;
    t /= d / 2.0f;
    if (t == 2.0f)
        return b + c;
    const float s = ElasticPhase(a, c, p);
    if (t < 1.0f)
    {
        t -= 1.0f;
        return -0.5f * (a * Pow2(10.0f * t) * std::sin((t * d - s) * kTwoPi / p)) + b;
    }
    t -= 1.0f;
    return a * Pow2(-10.0f * t) * std::sin((t * d - s) * kTwoPi / p) * 0.5f + c + b;
}

float KitAnimation::ElasticOutInAP(float t, float b, float c, float d, float a, float p)
{
    if (t < d / 2.0f)
        return ElasticOutAP(t * 2.0f, b, c / 2.0f, d, a, p);
    return ElasticInAP(t * 2.0f - d, b + c / 2.0f, c / 2.0f, d, a, p);
}

float KitAnimation::ElasticIn(float t, float b, float c, float d)
{
    // An amplitude of 0 makes ElasticPhase use c itself; the period is 30% of the duration, so the
    // number of swings does not depend on d.
    return ElasticInAP(t, b, c, d, 0.0f, d * 0.3f);
}

float KitAnimation::ElasticOut(float t, float b, float c, float d)
{
    return ElasticOutAP(t, b, c, d, 0.0f, d * 0.3f);
}

float KitAnimation::ElasticInOut(float t, float b, float c, float d)
{
    // The period is half as long again as in the other elastic curves, because time inside is
    // measured in half durations.
    return ElasticInOutAP(t, b, c, d, 0.0f, d * 0.3f * 1.5f);
}

float KitAnimation::ElasticOutIn(float t, float b, float c, float d)
{
    return ElasticOutInAP(t, b, c, d, 0.0f, d * 0.3f);
}

float KitAnimation::ExponentialIn(float t, float b, float c, float d)
{
    // The power never reaches zero: at t = 0 the value is b + c / 1024, while at t = d it is
    // exactly b + c.
    return c * Pow2(10.0f * (t / d - 1.0f)) + b;
}

float KitAnimation::ExponentialOut(float t, float b, float c, float d)
{
    return c * (-Pow2(-10.0f * t / d) + 1.0f) + b;
}

float KitAnimation::ExponentialInOut(float t, float b, float c, float d)
{
    t /= d / 2.0f;
    if (t < 1.0f)
        return c / 2.0f * Pow2(10.0f * (t - 1.0f)) + b;
    t -= 1.0f;
    return c / 2.0f * (-Pow2(-10.0f * t) + 2.0f) + b;
}

float KitAnimation::ExponentialOutIn(float t, float b, float c, float d)
{
    return OutIn<&KitAnimation::ExponentialOut, &KitAnimation::ExponentialIn>(t, b, c, d);
}

float KitAnimation::QuadraticIn(float t, float b, float c, float d)
{
    t /= d;
    return c * t * t + b;
}

float KitAnimation::QuadraticOut(float t, float b, float c, float d)
{
    t /= d;
    // A parabola with roots at progress 0 and 2 and its peak at 1; halfway it gives 0.75 of c.
    return -c * t * (t - 2.0f) + b;
}

float KitAnimation::QuadraticInOut(float t, float b, float c, float d)
{
    t /= d / 2.0f;
    if (t < 1.0f)
        return c / 2.0f * t * t + b;
    // Shifted by 1, not 2 as in the cubic form, because this half uses the root form t * (t - 2),
    // which gives c / 2 at 0 and c at 1.
    t -= 1.0f;
    return -c / 2.0f * (t * (t - 2.0f) - 1.0f) + b;
}

float KitAnimation::QuadraticOutIn(float t, float b, float c, float d)
{
    return OutIn<&KitAnimation::QuadraticOut, &KitAnimation::QuadraticIn>(t, b, c, d);
}

float KitAnimation::QuarticIn(float t, float b, float c, float d)
{
    t /= d;
    return c * t * t * t * t + b;
}

float KitAnimation::QuarticOut(float t, float b, float c, float d)
{
    t = t / d - 1.0f;
    // An even power loses the sign of the shifted progress, so the curve is negated here, unlike
    // the cubic and quintic ones.
    return -c * (t * t * t * t - 1.0f) + b;
}

float KitAnimation::QuarticInOut(float t, float b, float c, float d)
{
    t /= d / 2.0f;
    if (t < 1.0f)
        return c / 2.0f * t * t * t * t + b;
    t -= 2.0f;
    return -c / 2.0f * (t * t * t * t - 2.0f) + b;
}

float KitAnimation::QuarticOutIn(float t, float b, float c, float d)
{
    return OutIn<&KitAnimation::QuarticOut, &KitAnimation::QuarticIn>(t, b, c, d);
}

float KitAnimation::QuinticIn(float t, float b, float c, float d)
{
    t /= d;
    return c * t * t * t * t * t + b;
}

float KitAnimation::QuinticOut(float t, float b, float c, float d)
{
    t = t / d - 1.0f;
    return c * (t * t * t * t * t + 1.0f) + b;
}

float KitAnimation::QuinticInOut(float t, float b, float c, float d)
{
    t /= d / 2.0f;
    if (t < 1.0f)
        return c / 2.0f * t * t * t * t * t + b;
    t -= 2.0f;
    return c / 2.0f * (t * t * t * t * t + 2.0f) + b;
}

float KitAnimation::QuinticOutIn(float t, float b, float c, float d)
{
    return OutIn<&KitAnimation::QuinticOut, &KitAnimation::QuinticIn>(t, b, c, d);
}

float KitAnimation::SinusoidalIn(float t, float b, float c, float d)
{
    return -c * std::cos(t / d * kHalfPi) + c + b;
}

float KitAnimation::SinusoidalOut(float t, float b, float c, float d)
{
    return c * std::sin(t / d * kHalfPi) + b;
}

float KitAnimation::SinusoidalInOut(float t, float b, float c, float d)
{
    // Half a cosine wave covers both halves, so no branch is needed.
    return -c / 2.0f * (std::cos(kPi * t / d) - 1.0f) + b;
}

float KitAnimation::SinusoidalOutIn(float t, float b, float c, float d)
{
    return OutIn<&KitAnimation::SinusoidalOut, &KitAnimation::SinusoidalIn>(t, b, c, d);
}

float KitAnimation::Spring(float t, float b, float c, float d)
{
    float v = t / d;
    // Progress above 1 would give std::pow a negative base with a fractional exponent, which is
    // NaN.
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    // A sine of rising frequency fades out with (1 - v)^2.2, and the last factor shrinks to 1, so
    // v = 1 gives exactly 1. At v = 0.5 the result is about 1.05, already past the target.
    v = (std::sin(v * kPi * (0.2f + 2.5f * v * v * v)) * std::pow(1.0f - v, 2.2f) + v) *
        (1.0f + 1.2f * (1.0f - v));
    return b + c * v;
}

float KitAnimation::Punch(float amplitude, float value)
{
    // At progress 1 the sine is not at a zero, so without this test the subject would keep a small
    // offset.
    if (value == 0.0f || value == 1.0f)
        return 0.0f;
    // asin(0) is 0, so the phase is 0 and the wave starts from rest. The first peak lies near
    // progress 0.075, at about 0.59 of the amplitude.
    const float s = kPunchPhaseFactor * std::asin(0.0f);
    return amplitude * Pow2(-10.0f * value) * std::sin((value - s) * kTwoPi / 0.3f);
}

EasingFunction KitAnimation::EasingFunctionOf(EasingType type)
{
    // Indexed by the number of the EasingType, so the order here must match the enumeration's; a
    // new curve goes into both at the same place.
    static constexpr EasingFunction kCurves[] = {
        &Linear,          &BackIn,        &BackOut,        &BackInOut,        &BackOutIn,
        &BounceIn,        &BounceOut,     &BounceInOut,    &BounceOutIn,      &CircularIn,
        &CircularOut,     &CircularInOut, &CircularOutIn,  &CubicIn,          &CubicOut,
        &CubicInOut,      &CubicOutIn,    &ElasticIn,      &ElasticOut,       &ElasticInOut,
        &ElasticOutIn,    &ExponentialIn, &ExponentialOut, &ExponentialInOut, &ExponentialOutIn,
        &QuadraticIn,     &QuadraticOut,  &QuadraticInOut, &QuadraticOutIn,   &QuarticIn,
        &QuarticOut,      &QuarticInOut,  &QuarticOutIn,   &QuinticIn,        &QuinticOut,
        &QuinticInOut,    &QuinticOutIn,  &SinusoidalIn,   &SinusoidalOut,    &SinusoidalInOut,
        &SinusoidalOutIn, &Spring,
    };
    // The signed index lets negative values be rejected as well; Punch, 42, is one past the last
    // entry.
    const auto index = static_cast<int32_t>(type);
    return index >= 0 && index < static_cast<int32_t>(std::size(kCurves)) ? kCurves[index] : &Linear;
}
} // namespace SpriteUI
