/*
 * Fills the built-in vector table of the current graphics device from one time, two frame deltas
 * and the active colour space. SetShaderTimeValues does it in a single sweep: it settles the time,
 * bounds the deltas, then overwrites ten rows at fixed indexes. Nothing is kept between calls, so
 * a new time or colour space reaches the table only with the next call.
 */
#include "Runtime/shaders/runtime/ShaderTimeValues.h"

#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/player/time/TimeManager.h"

#include <algorithm>
#include <cmath>

namespace Prismatica
{
namespace
{
// Built-in vector indexes.
constexpr int32_t kTime = 70;
constexpr int32_t kSinTime = 71;
constexpr int32_t kCosTime = 72;
constexpr int32_t kPiTime = 73;
constexpr int32_t kDeltaTime = 74;
constexpr int32_t kColorSpaceGrey = 84;
constexpr int32_t kColorSpaceDouble = 85;
constexpr int32_t kColorSpaceLuminance = 86;
constexpr int32_t kLightGammaCorrectionConsts = 87;
constexpr int32_t kColorSpaceDielectricSpec = 98;

constexpr float kPi = 3.1415927f;

float ClampDelta(float delta)
{
    return std::clamp(delta, 0.005f, 0.2f);
}
} // namespace

void SetShaderTimeValues(float time)
{
    // Has to come first, because the table is reached through GetGfxDevice without another test.
    if (!IsGfxDeviceCreated())
        return;
    float delta = 0.0f;
    float smoothDelta = 0.0f;
    const auto* timeManager = static_cast<const TimeManager*>(FindManagerInTable(kTimeManagerSlot));
    if (timeManager != nullptr)
    {
        // Only a negative time is replaced; 0 is a time like any other and is written as given.
        if (time < 0)
            time = static_cast<float>(timeManager->GetCurTime());
        delta = timeManager->GetDeltaTime();
        smoothDelta = timeManager->GetSmoothDeltaTime();
    }
    else if (time < 0)
    {
        time = 0.0f;
    }
    delta = ClampDelta(delta);
    smoothDelta = ClampDelta(smoothDelta);

    Vector4f* vectors = GetGfxDevice().builtinValues.vectors;
    // A time of 40 gives (2, 40, 80, 120).
    vectors[kTime] = Vector4f(time / 20.0f, time, time * 2.0f, time * 3.0f);
    vectors[kSinTime] =
        Vector4f(std::sin(time / 8.0f), std::sin(time / 4.0f), std::sin(time / 2.0f), std::sin(time));
    vectors[kCosTime] =
        Vector4f(std::cos(time / 8.0f), std::cos(time / 4.0f), std::cos(time / 2.0f), std::cos(time));
    // Each multiple is wrapped on its own: a time of 4 gives about 0.858 in x, which is 4 less one
    // turn of pi.
    vectors[kPiTime] = Vector4f(std::fmod(time, kPi), std::fmod(time * 2.0f, kPi),
                                std::fmod(time * 3.0f, kPi), std::fmod(time * 4.0f, kPi));
    vectors[kDeltaTime] = Vector4f(delta, 1.0f / delta, smoothDelta, 1.0f / smoothDelta);

    const ColorSpace colorSpace = GetActiveColorSpace();
    const bool linear = colorSpace == kLinearColorSpace;
    vectors[kColorSpaceGrey] =
        linear ? Vector4f(0.21404114f, 0.21404114f, 0.21404114f, 0.5f) : Vector4f(0.5f, 0.5f, 0.5f, 0.5f);
    vectors[kColorSpaceDouble] =
        linear ? Vector4f(4.5947938f, 4.5947938f, 4.5947938f, 2.0f) : Vector4f(2.0f, 2.0f, 2.0f, 2.0f);
    vectors[kColorSpaceLuminance] = linear ? Vector4f(0.039681915f, 0.45802179f, 0.0060965396f, 1.0f)
                                           : Vector4f(0.22f, 0.707f, 0.071f, 0.0f);
    // This row tests for gamma where the others test for linear: an unknown colour space takes the linear
    // constants here and the gamma ones above.
    vectors[kLightGammaCorrectionConsts] = colorSpace == kGammaColorSpace
                                               ? Vector4f(0.57937318f, 0.021774162f, 97.005867f, 0.60024792f)
                                               : Vector4f(0.78539819f, 0.15915494f, 8.0f, 0.79788452f);
    const float dielectric = linear ? 0.040002052f : 0.22092226f;
    // The last component is what the first three leave of 1: about 0.96 in linear and 0.779
    // otherwise.
    vectors[kColorSpaceDielectricSpec] = Vector4f(dielectric, dielectric, dielectric, 1.0f - dielectric);
}

} // namespace Prismatica
