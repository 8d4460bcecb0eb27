#pragma once
#include <cstdint>

// The quadratic attenuation factor of a light of the range: 25 / range^2, so that the attenuation
// 1 / (1 + factor d^2) is 1/26 at the range.
float LightQuadraticFactor(float range);

// The attenuation at x = the squared distance over the squared range: 1 / (1 + 25 x), faded linearly to 0
// from x = 0.64000005 (the float just above 0.64) to 1, exactly 0 at 1 and beyond.
float LightAttenuationFalloff(float x);

// What the vertex-lit passes read of a light, kept in the light and recomputed while its vertex record is
// dirty: position (w 1) or forward direction (w 0), spot direction, final colour, range, quadratic factor,
// full spot angle (-1 for lights other than spots) and the light's type.
struct VertexLightRecord
{
    float position[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float spotDirection[4] = {1.0f, 0.0f, 0.0f, 0.0f};
    float color[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float range = 0.0f;
    float quadraticFactor = 0.0f;
    float spotAngle = -1.0f;
    int32_t type = 0;
};
static_assert(sizeof(VertexLightRecord) == 16 * 4, "the record is 16 values");
