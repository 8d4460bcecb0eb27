#pragma once
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/rendering/particles/XorshiftRandom.h"

#include <array>
#include <cstdint>

// One tree's wind: the parameters loaded with the tree, the transitions of direction and strength, the gusts
// and ten oscillators, and the shader values derived from them each advance.
struct TreeWindState
{
    static constexpr int32_t kParameterCount = 333;
    static constexpr int32_t kOscillatorCount = 10;
    static constexpr int32_t kCurveSamples = 10;
    static constexpr int32_t kOutputVectorCount = 15;

    // The parameter at b (curves of ten samples start there); indices of the scalars used by name below.
    float& Parameter(int32_t index) { return parameters[static_cast<size_t>(index)]; }
    // The curve at b sampled at the wind strength (0..1).
    float SampleCurve(int32_t first, float strength) const;

    // Starts a transition to the direction and one to the strength, each when it differs from its target.
    void SetDirectionAndStrength(const Vector3f& direction, float strength);
    // Moves the wind on to the time: the gusts, the transitions, the oscillators and the outputs; a disabled
    // advance writes the outputs' defaults.
    void Advance(bool enabled, double time);
    void SetLastTime(double time) { lastTime = time; }
    void UpdateGusts(double time, float deltaTime);

    float strengthResponse = 0.0f;
    float directionResponse = 0.0f;
    float anchorOffset = 0.0f;
    float anchorDistanceScale = 0.0f;
    std::array<float, kParameterCount> parameters = {};
    bool scaleBranchByAnchorDistance = false;
    bool scaleFrondByAnchorDistance = false;
    bool gustingEnabled = false;

    float currentStrength = 0.0f;
    Vector3f currentDirection{1.0f, 0.0f, 0.0f};
    // -1 before the first advance.
    double lastTime = -1.0;

    float gustStrength = 0.0f;
    float gustTarget = 0.0f;
    double gustStart = 0.0;
    float gustStartStrength = 0.0f;
    double gustRiseEnd = 0.0;
    double gustHoldEnd = 0.0;
    double gustFallEnd = 0.0;

    double strengthStart = 0.0;
    double strengthEnd = 0.0;
    float oldStrength = 0.0f;
    float targetStrength = 0.0f;

    double directionStart = 0.0;
    double directionEnd = 0.0;
    Vector3f oldDirection{1.0f, 0.0f, 0.0f};
    Vector3f middleDirection{1.0f, 0.0f, 0.0f};
    Vector3f targetDirection{1.0f, 0.0f, 0.0f};

    std::array<float, 2> animation = {};
    std::array<float, kOscillatorCount> oscillatorSteps = {};
    std::array<float, kOscillatorCount> oscillatorPhases = {};
    std::array<Vector4f, kOutputVectorCount> outputs = {};

    // The wind's own xorshift generator, seeded with 0; NextRandom gives its low 23 bits times 2^-23, in [0,
    // 1).
    XorshiftRandom random{0};
    float NextRandom();

private:
    void WriteOutputs(float strength);
    void WriteDisabledOutputs();
};
