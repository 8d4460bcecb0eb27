/*
 * Turns a wind direction and strength into the shader vectors of one tree. SetDirectionAndStrength
 * starts eased transitions from the current values; Advance then moves the clock on, runs the
 * gusts, evaluates both transitions, steps the animation offsets and oscillator phases, and writes
 * the outputs. The parameter block supplies single scalars and curves of ten samples, which are
 * read at the combined strength of wind and gust. Transitions start at lastTime, so new targets
 * have to be set before Advance moves it.
 */
#include "Runtime/meshes/wind/TreeWindState.h"

#include <algorithm>
#include <cmath>

namespace
{
// Where the parameter block holds its scalars.
constexpr int32_t kOscillatorCurves = 0;
constexpr int32_t kAnimationScale = 316;
constexpr int32_t kGustFrequency = 322;
constexpr int32_t kGustStrengthMax = 323;
constexpr int32_t kGustStrengthMin = 324;
constexpr int32_t kGustDurationMax = 325;
constexpr int32_t kGustDurationMin = 326;
constexpr int32_t kGustRiseScalar = 327;
constexpr int32_t kGustFallScalar = 328;
constexpr int32_t kAnchorPosition = 329;
constexpr int32_t kAnchorDistance = 332;
constexpr float kTwoPowerMinus23 = 1.0f / 8388608.0f;

float Clamp01(double value)
{
    return static_cast<float>(std::clamp(value, 0.0, 1.0));
}

float Lerp(float from, float to, float t)
{
    return from + (to - from) * t;
}

Vector3f Lerp(const Vector3f& from, const Vector3f& to, float t)
{
    return from + (to - from) * t;
}

Vector3f WindNormalizedOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 0.0f ? v / length : Vector3f();
}

float Sigmoid(float g)
{
    return 1.0f / (1.0f + std::exp(-(6.0f * g - 6.0f * (1.0f - g))));
}

// The response time of a change of the given size.
float ResponseTime(float response, float change)
{
    // No change still takes half the response, and a change of 1 takes all of it: response 4 and
    // change 0.5 give 3.
    return response * (change + 0.5f * (1.0f - change));
}
} // namespace

float TreeWindState::NextRandom()
{
    return static_cast<float>(random.Get() & 0x7FFFFFu) * kTwoPowerMinus23;
}

float TreeWindState::SampleCurve(int32_t first, float strength) const
{
    // Ten samples have nine gaps: strength 0.5 gives position 4.5, halfway between samples 4 and
    // 5.
    const float position = 9.0f * strength;
    const float* curve = parameters.data() + first;
    // Outside (-1, 9) the index int(9w) is below 0 or above 8 (not a number counts as below).
    if (!(position > -1.0f))
        return curve[0];
    if (!(position < static_cast<float>(kCurveSamples - 1)))
        return curve[kCurveSamples - 1];
    const auto index = static_cast<int32_t>(position);
    return Lerp(curve[index], curve[index + 1], position - static_cast<float>(index));
}

void TreeWindState::SetDirectionAndStrength(const Vector3f& direction, float strength)
{
    // Restarts the transition for a new target only; the same target passed every frame would
    // otherwise keep pushing the end away.
    if (!(direction == targetDirection))
    {
        oldDirection = currentDirection;
        directionStart = lastTime;
        // The turn goes by way of this midpoint. For exactly opposite directions it is zero, so
        // the old direction holds until halfway and then gives way to the new one.
        middleDirection = WindNormalizedOrZero((currentDirection + direction) * 0.5f);
        // For unit vectors this is 0 for the same direction, 0.5 for a right angle and 1 for the
        // opposite one.
        const float change = 1.0f - (Dot(currentDirection, direction) + 1.0f) * 0.5f;
        directionEnd = lastTime + ResponseTime(directionResponse, change);
        targetDirection = direction;
    }
    if (strength != targetStrength)
    {
        strengthStart = lastTime;
        strengthEnd = lastTime + ResponseTime(strengthResponse, std::fabs(strength - currentStrength));
        oldStrength = currentStrength;
        targetStrength = strength;
    }
}

void TreeWindState::UpdateGusts(double time, float deltaTime)
{
    // A new gust can start once the last one has faded or while it holds, but not while it rises
    // or falls.
    const bool inHold = time > gustRiseEnd && time < gustHoldEnd;
    if (time > gustFallEnd || inHold)
    {
        const float draw = NextRandom();
        // The time step cancels out: a frequency of 5 passes when the draw exceeds 0.95, about one
        // eligible advance in twenty. With no time passed both sides are 0 and no gust starts.
        if ((1.0f - draw) * deltaTime < Parameter(kGustFrequency) * deltaTime * 0.01f)
        {
            gustStart = time;
            gustStartStrength = gustStrength;
            // Capped so that wind and gust together stay within 1: at a current strength of 0.7
            // the gust gets at most 0.3.
            gustTarget =
                std::min(Lerp(Parameter(kGustStrengthMin), Parameter(kGustStrengthMax), NextRandom()),
                         1.0f - currentStrength);
            const float response = ResponseTime(strengthResponse, std::fabs(gustTarget - currentStrength));
            const float rise = NextRandom();
            const float scalar =
                gustTarget > gustStrength ? Parameter(kGustRiseScalar) : Parameter(kGustFallScalar);
            // The rise lasts one to two responses and the fall two to three, each times its
            // scalar. The draws share one generator, so reordering them changes the gusts that
            // follow from the same seed.
            gustRiseEnd = time + scalar * (response * rise + 2.0f * response * (1.0f - rise));
            gustHoldEnd =
                gustRiseEnd + Lerp(Parameter(kGustDurationMin), Parameter(kGustDurationMax), NextRandom());
            const float fall = NextRandom();
            gustFallEnd = gustHoldEnd + Parameter(kGustFallScalar) *
                                            (2.0f * response * fall + 3.0f * response * (1.0f - fall));
        }
    }
    // Between gustRiseEnd and gustHoldEnd neither branch runs, and the gust keeps its strength.
    if (time < gustRiseEnd)
    {
        const auto g = static_cast<float>((time - gustStart) / (gustRiseEnd - gustStart));
        gustStrength = Lerp(gustStartStrength, gustTarget, Sigmoid(g));
    }
    else if (time > gustHoldEnd && gustFallEnd > 0.0 && gustFallEnd != gustHoldEnd &&
             gustFallEnd >= gustHoldEnd)
    {
        // Once the fall is over g passes 1, and a positive target soon gives a negative value,
        // which the clamp below turns into 0.
        const auto g = static_cast<float>((time - gustHoldEnd) / (gustFallEnd - gustHoldEnd));
        gustStrength = gustTarget * (1.0f - (0.5f * g + 0.5f * Sigmoid(g)));
    }
    gustStrength = std::clamp(gustStrength, 0.0f, 1.0f);
}

void TreeWindState::Advance(bool enabled, double time)
{
    // The first advance has no earlier time to measure from and counts as no time passed.
    const auto deltaTime = static_cast<float>(lastTime == -1.0 ? 0.0 : time - lastTime);
    lastTime = time;
    if (!enabled)
    {
        WriteDisabledOutputs();
        return;
    }
    if (gustingEnabled)
        UpdateGusts(time, deltaTime);

    const float t = directionEnd == directionStart
                        ? 1.0f
                        : Clamp01((time - directionStart) / (directionEnd - directionStart));
    // The mean of a straight line and a smoothstep: t = 0.25 gives 0.125 + 0.078 = 0.203, about 41
    // percent of the way from the old direction to the middle one.
    const float eased = 0.5f * t + 0.5f * t * t * (3.0f - 2.0f * t);
    currentDirection =
        WindNormalizedOrZero(eased < 0.5f ? Lerp(oldDirection, middleDirection, 2.0f * eased)
                                          : Lerp(middleDirection, targetDirection, 2.0f * (eased - 0.5f)));
    const float u =
        strengthEnd == strengthStart ? 0.0f : Clamp01((time - strengthStart) / (strengthEnd - strengthStart));
    currentStrength = Lerp(oldStrength, targetStrength, u * u * (3.0f - 2.0f * u));

    // The gust was capped by the strength at its start, which may have grown since, so the sum is
    // limited again.
    const float strength = std::clamp(gustStrength + currentStrength, 0.0f, 1.0f);
    const float animationStep = deltaTime * Parameter(kAnimationScale) * strength;
    animation[0] += animationStep * currentDirection.x;
    animation[1] += animationStep * currentDirection.y;
    for (int32_t oscillator = 0; oscillator < kOscillatorCount; ++oscillator)
    {
        const auto index = static_cast<size_t>(oscillator);
        // Each step is added to a running phase, so a change of strength alters the oscillator's
        // speed without making its phase jump.
        oscillatorSteps[index] =
            deltaTime * SampleCurve(kOscillatorCurves + kCurveSamples * oscillator, strength);
        oscillatorPhases[index] += oscillatorSteps[index];
    }
    WriteOutputs(strength);
}

void TreeWindState::WriteOutputs(float w)
{
    auto curve = [this, w](int32_t first) { return SampleCurve(first, w); };
    auto scalar = [this](int32_t index) { return Parameter(index); };
    auto phase = [this](int32_t oscillator) { return oscillatorPhases[static_cast<size_t>(oscillator)]; };
    auto perFrequency = [&](int32_t index, int32_t oscillator)
    {
        // Reads the curve that also drives the oscillator's phase. A scalar of 0.5 and a frequency
        // of 2 give 2.5; a frequency near 0 gives 0 instead of a huge quotient.
        const float frequency = curve(kOscillatorCurves + kCurveSamples * oscillator);
        return frequency < kTwoPowerMinus23 ? 0.0f : scalar(index) * 10.0f / frequency;
    };
    const Vector3f& d = currentDirection;
    outputs[0] = Vector4f(d.x, d.y, d.z, w);
    outputs[1] = Vector4f(phase(0), curve(102), scalar(100) == 0.0f ? 1.0f : 1.0f / scalar(100), scalar(101));
    outputs[2] = Vector4f(phase(1), curve(122), phase(2), curve(155));
    outputs[3] = Vector4f(scalar(153), scalar(154), scalar(186), scalar(187));
    outputs[4].x = curve(142);
    outputs[4].y = curve(175);

    const Vector3f lean = WindNormalizedOrZero(Vector3f(d.x, d.y + anchorOffset, d.z));
    const Vector3f anchorBase(scalar(kAnchorPosition), scalar(kAnchorPosition + 1),
                              scalar(kAnchorPosition + 2));
    const Vector3f anchor = anchorBase + lean * (scalar(kAnchorDistance) * anchorDistanceScale);
    const float anchorLength = Magnitude(anchor);
    outputs[5] = anchorLength > 0.0f ? Vector4f(anchor.x / anchorLength, anchor.y / anchorLength,
                                                anchor.z / anchorLength, anchorLength)
                                     : Vector4f();

    outputs[6].x = curve(112);
    outputs[6].y = curve(132) * (scaleBranchByAnchorDistance ? scalar(kAnchorDistance) : 1.0f);
    outputs[6].z = curve(165) * (scaleFrondByAnchorDistance ? scalar(kAnchorDistance) : 1.0f);
    outputs[7].x = scalar(152);
    outputs[7].y = scalar(185);
    outputs[8].x = phase(3);
    outputs[8].y = curve(188);
    outputs[8].z = scalar(243);
    outputs[9] = Vector4f(phase(4), curve(198), curve(208), curve(218));
    outputs[10].x = curve(228);
    outputs[10].y = perFrequency(238, 5);
    outputs[10].z = phase(5);
    outputs[11].x = phase(6);
    outputs[11].y = curve(244);
    outputs[11].z = scalar(299);
    outputs[12] = Vector4f(phase(7), curve(254), curve(264), curve(274));
    outputs[13].x = curve(284);
    outputs[13].y = perFrequency(294, 8);
    outputs[13].z = phase(8);
    outputs[14] = Vector4f(phase(9), curve(300), scalar(310), scalar(311));
}

// Overwrites outputs alone. Phases, transitions and gusts keep their state, so the next enabled
// advance carries on from them.
void TreeWindState::WriteDisabledOutputs()
{
    outputs[0] = Vector4f(1.0f, 0.0f, 0.0f, 0.0f);
    outputs[1] = Vector4f(0.0f, 0.0f, 1.0f, 1.0f);
    for (int32_t vector : {2, 3, 9, 12})
        outputs[static_cast<size_t>(vector)] = Vector4f();
    outputs[4].x = outputs[4].y = 0.0f;
    outputs[7].x = outputs[7].y = 0.0f;
    for (int32_t vector : {5, 6, 10, 13})
    {
        Vector4f& output = outputs[static_cast<size_t>(vector)];
        output.x = output.y = output.z = 0.0f;
    }
    for (int32_t vector : {8, 11})
    {
        Vector4f& output = outputs[static_cast<size_t>(vector)];
        output.x = output.y = 0.0f;
        output.z = 1.0f;
    }
    outputs[14] = Vector4f(0.0f, 0.0f, 0.0f, 1.0f);
}
