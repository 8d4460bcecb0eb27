#pragma once
#include "Runtime/rendering/loop/BuiltinValueIndices.h"

#include <cstdint>

// Where the shadow code writes in the device's built-in vectors, by the names' indices in the device's name
// tables: "oxlen_LightShadowBias" ("_WorldSpaceLightPos0" is the loops').
constexpr int32_t kBuiltinVectorLightShadowBias = 50;
