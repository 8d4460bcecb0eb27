#pragma once
#include "Runtime/foundation/math/Vector3.h"

// The camp's way back to the title, in world units from the view's middle; like every scene's own screen it
// lies behind the pause menu's backdrop (z -4), which covers it while the menu shows.
inline constexpr Vector3f kCampBackButton{0.0f, -280.0f, -2.5f};
// The camp's heading and its line below it, which wraps within kCampLineWidth.
inline constexpr Vector3f kCampHeadingPosition{-400.0f, 200.0f, -3.0f};
inline constexpr Vector3f kCampLinePosition{-400.0f, 120.0f, -3.0f};
inline constexpr float kCampLineWidth = 800.0f;
