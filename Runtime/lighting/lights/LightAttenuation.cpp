#include "Runtime/lighting/lights/LightAttenuation.h"

namespace
{
// The fade's start and length; their sum is exactly 1 in single precision.
constexpr float kAttenuationFadeStart = 0.64000005f;
constexpr float kAttenuationFadeLength = 0.35999995f;
static_assert(kAttenuationFadeStart + kAttenuationFadeLength == 1.0f);
} // namespace

float LightQuadraticFactor(float range)
{
    return 25.0f / (range * range);
}

float LightAttenuationFalloff(float x)
{
    const float attenuation = 1.0f / (1.0f + 25.0f * x);
    if (x < kAttenuationFadeStart)
        return attenuation;
    if (x > 1.0f)
        return 0.0f;
    return attenuation * (1.0f - (x - kAttenuationFadeStart) / kAttenuationFadeLength);
}
