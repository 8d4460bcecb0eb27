#pragma once
#include "Platform/Enlighten/GeoStream.h"

#include <cstdint>

// A grid of 32-bit values, row by row; the record and its values live under the GI label, 16-byte aligned.
// Stored as int32 width, int32 height, then width x height int32 values.
struct IntegerGrid2D
{
    int32_t* values;
    int32_t width;
    int32_t height;

    // Values for a positive width x height, none otherwise; null when the memory is not there.
    static IntegerGrid2D* Create(int32_t width, int32_t height);
    static void Destroy(IntegerGrid2D* grid);

    // Reads a stored grid in place of this one's values. A zero dimension gives a grid without values; a
    // negative one, or more values than the stream has bytes left, is refused before anything is allocated
    // and keeps the grid as it was. False when the sizes or values do not read.
    bool Read(Geo::IGeoStream& stream);
};
