#pragma once
#include "Runtime/rendering/loop/BuiltinValueIndices.h"

#include <cstdint>

// Where the shadow code writes in the device's built-in vectors, by the names' indices in the device's name
// tables: "oxlen_LightShadowBias" ("_WorldSpaceLightPos0" is the loops').
constexpr int32_t kBuiltinVectorLightShadowBias = 50;
// The receivers' values: "_LightPositionRange", "oxlen_LightmapFade", "_ShadowOffsets0" to "_ShadowOffsets3"
// (consecutive), "_LightShadowData" and "oxlen_ShadowFadeCenterAndType" among the vectors, "_World2Shadow"
// among the frame matrices.
constexpr int32_t kBuiltinVectorLightPositionRange = 42;
constexpr int32_t kBuiltinVectorLightmapFade = 44;
constexpr int32_t kBuiltinVectorShadowOffsets0 = 45;
constexpr int32_t kBuiltinVectorLightShadowData = 49;
constexpr int32_t kBuiltinVectorShadowFadeCenterAndType = 59;
constexpr int32_t kBuiltinMatrixWorldToShadow = 5;
