#pragma once
#include <bit>
#include <cstdint>

// The edge and rectangle rules the texture classes share.

// A positive power of two.
inline bool IsPowerOfTwoEdge(int32_t edge)
{
    return edge > 0 && std::has_single_bit(static_cast<uint32_t>(edge));
}

// Moves a negative origin of a rectangle read from a target to 0, shrinking the rectangle by as much.
inline void ClipNegativeOrigin(int32_t& x, int32_t& y, int32_t& width, int32_t& height)
{
    if (x < 0)
    {
        width += x;
        x = 0;
    }
    if (y < 0)
    {
        height += y;
        y = 0;
    }
}
