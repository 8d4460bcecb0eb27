#pragma once
#include <cstddef>
#include <cstdint>

// Where the scalers sample along one axis: 16.16 fixed-point positions (unsigned 32-bit), the integer part a
// source pixel, from `start` by `step` per destination pixel. Divisions are unsigned and truncate.
struct AxisSteps
{
    uint32_t start;
    uint32_t step;
};

// Point sampling: the centre of each destination pixel.
inline AxisSteps PointSteps(size_t source, size_t destination)
{
    const uint32_t step = (static_cast<uint32_t>(source) << 16) / static_cast<uint32_t>(destination);
    return {step >> 1, step};
}

// Bilinear: pixel centres when shrinking; when enlarging the first and last destination pixels land exactly
// on the first and last source pixels.
inline AxisSteps BilinearSteps(size_t source, size_t destination)
{
    if (destination < source)
    {
        const uint32_t step = (static_cast<uint32_t>(source) << 16) / static_cast<uint32_t>(destination);
        return {(step >> 1) - 0x8000u, step};
    }
    const uint32_t span = destination > 1 ? static_cast<uint32_t>(destination - 1) : 1u;
    return {0, ((static_cast<uint32_t>(source) << 16) - 0x10000u) / span};
}
