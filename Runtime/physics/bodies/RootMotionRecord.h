#pragma once
#include "Runtime/foundation/math/Quaternion.h"
#include "Runtime/foundation/math/Vector3.h"

// What an animator hands a body with "OnAnimatorMoveBuiltin": the motion of its root over the frame. The
// first receiver that applies it marks it handled.
struct RootMotionRecord
{
    Vector3f deltaPosition{0.0f, 0.0f, 0.0f};
    Quaternionf targetRotation;
    // How much of the vertical velocity the body keeps from its own fall (1) instead of the animation (0).
    float gravityWeight = 0.0f;
    bool handled = false;
};
