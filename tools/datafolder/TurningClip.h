#pragma once
#include "Runtime/foundation/math/Quaternion.h"
#include "Runtime/foundation/math/Vector3.h"

class AnimationClip;

// A looping legacy clip of the transform it plays on: one full turn about the world's up axis from the
// rotation `start` every `turnSeconds`, and a bob of `bobHeight` up and down about `centre` once per turn.
// The keys carry the exact slopes, so that the turn runs at an even speed.
AnimationClip* MakeTurningClip(const char* name, const Quaternionf& start, const Vector3f& centre,
                               float turnSeconds, float bobHeight);
