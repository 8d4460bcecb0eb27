/*
 * Intersects two rectangles, each stored as a corner and a size, in place.
 */
#include "Runtime/foundation/image/RectInt.h"

#include <algorithm>

void IntersectRect(RectInt& a, const RectInt& b)
{
    // Taken before a.x and a.y change, since the old far edges depend on them.
    const int32_t oldRight = a.x + a.width;
    const int32_t oldTop = a.y + a.height;
    a.x = std::max(a.x, b.x);
    a.y = std::max(a.y, b.y);
    a.width = std::max(0, std::min(oldRight, b.x + b.width) - a.x);
    a.height = std::max(0, std::min(oldTop, b.y + b.height) - a.y);
}
