#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Vector3.h"

#include <cstddef>
#include <cstdint>

struct LensFlare;

// What the sky and the lens flares ask of the lighting library's render settings above rendering: the sun,
// whether a reflection probe is being rendered, the fog and the flare assets; installed by that library
// when it starts (ServiceSlot<SkyAndFlareLightingServices>).
// Every function is pure; the tests' null base (Runtime/testsupport/rendering/NullRenderingServices.h) gives
// the answers the comments name for a missing library.
class SkyAndFlareLightingServices
{
public:
    // The sun light's final colour and forward direction (the
    // world direction of (0, 0, -1) in its frame); false without a sun.
    virtual bool GetSunLight(ColorRGBA& color, Vector3f& forward) = 0;
    // Whether a reflection probe is being rendered.
    virtual bool IsRenderingReflectionProbe() = 0;
    // The fog factor at the distance: 0 without fog, up to 1 where the fog hides everything.
    virtual float GetFogFactor(float distance) = 0;
    // The flare asset of an instance ID, which a light's flare names; null when it names none.
    virtual LensFlare* FindLensFlare(int32_t instanceID) = 0;

protected:
    ~SkyAndFlareLightingServices() = default;
};
