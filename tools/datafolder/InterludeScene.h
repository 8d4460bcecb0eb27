#pragma once
#include "Runtime/foundation/math/Vector3.h"

// The interlude's phrase text, reward line and continue button, in world units from the view's middle.
inline constexpr Vector3f kInterludePhrasePosition{-450.0f, 250.0f, -1.0f};
inline constexpr Vector3f kInterludeRewardPosition{-450.0f, 50.0f, -1.0f};
inline constexpr Vector3f kInterludeContinueButton{0.0f, -250.0f, -1.0f};
