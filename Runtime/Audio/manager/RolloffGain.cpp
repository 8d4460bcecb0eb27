/*
 * Turns a distance into a gain by the chosen rolloff rule, starting from full gain so that a rule
 * without a usable range leaves 1.
 */
#include "Runtime/Audio/manager/RolloffGain.h"

#include <algorithm>

namespace
{
constexpr float kSmallestRolloffDistance = 1e-6f;
}

float ComputeRolloffGain(int32_t mode, float minDistance, float maxDistance, float rolloffScale,
                         float distance, const AnimationCurve* customCurve)
{
    float gain = 1.0f;
    switch (mode)
    {
    case kRolloffLogarithmic:
        // With min 1, scale 2 and distance 3, the distance becomes 5 and the gain 0.2.
        if (rolloffScale != 1.0f && minDistance < distance)
            distance = minDistance + rolloffScale * (distance - minDistance);
        // The floor keeps a distance of 0 from dividing by zero.
        gain = minDistance / std::max(distance, kSmallestRolloffDistance);
        break;
    case kRolloffLinear:
        if (maxDistance - minDistance > 0.0f)
            gain = (maxDistance - distance) / (maxDistance - minDistance);
        break;
    case kRolloffCustom:
        if (maxDistance > 0.0f && customCurve != nullptr && customCurve->GetKeyCount() > 0)
            gain = customCurve->EvaluateWithoutCache(distance / maxDistance);
        break;
    default:
        break;
    }
    return std::clamp(gain, 0.0f, 1.0f);
}
