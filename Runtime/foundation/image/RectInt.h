#pragma once
#include <cstdint>

struct RectInt
{
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

// Shrinks a to its overlap with b; an empty overlap leaves a width or height of 0.
void IntersectRect(RectInt& a, const RectInt& b);
