#pragma once
#include "Runtime/foundation/math/Vector3.h"

#include <cstdint>

// The natives of OxlenEngine.Random. Each steps the global random state (x, y, z, w) itself: a draw is
// t = x ^ (x << 11); x = y; y = z; z = w; w = w ^ (w >> 19) ^ t ^ (t >> 8), the new w drawn; a fraction is
// (draw & 0x7FFFFF) times 1.1920930e-07, in [0, 1).
namespace random_natives
{
uint32_t DrawNumber();
float DrawFraction();
// f * min + (1 - f) * max of one fraction f.
float Range(float min, float max);
// min without a draw for equal bounds; min + r mod (max - min) for min < max; min - r mod (min - max) for
// min > max; in unsigned 32-bit arithmetic, so no difference overflows.
int32_t RandomRangeInt(int32_t min, int32_t max);
float GetValue();
// A point in the unit ball from three fractions.
void GetInsideUnitSphere(Vector3f* value);
} // namespace random_natives
