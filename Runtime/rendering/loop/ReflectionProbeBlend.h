#pragma once
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/foundation/math/Vector4.h"

#include <cstdint>

// One reflection probe as an object blends it: its box, cube texture (device texture ID), decode values and
// position vector.
struct ReflectionProbeData
{
    Vector3f boxCenter;
    Vector3f boxExtents;
    int32_t cubeTextureID = 0;
    Vector4f decodeValues;
    Vector4f position;

    bool operator==(const ReflectionProbeData&) const = default;
};

// The two reflection probes of an object and how much of the first it takes; filled by the lighting library.
struct ReflectionProbeBlend
{
    ReflectionProbeData probes[2];
    float blend = 0.0f;

    bool operator==(const ReflectionProbeBlend&) const = default;
};
