#pragma once
#include "artifacts/generated/common/runtime/RegisterAllBindings.h"

// The binding list that script images run on in the fixtures and the fuzz targets: every library's natives,
// the one list the player registers.
inline constexpr auto kScriptApiBindings = &RegisterAllBindings;
