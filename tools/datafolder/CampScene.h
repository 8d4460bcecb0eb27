#pragma once
#include "Runtime/foundation/math/Vector3.h"

// The camp's way back to the title, in world units from the view's middle.
inline constexpr Vector3f kCampBackButton{0.0f, -280.0f, -5.0f};
