#pragma once
#include <cstddef>
#include <cstdint>

// Conversion of triangle strips of 16-bit indices into plain triangles. Triangles with two equal corners
// are dropped; odd triangles swap their first two corners so that all keep the winding of the first.

// The number of triangles that are not degenerate; 0 for fewer than three indices.
int CountStripTriangles(const uint16_t* indices, int count);

// Write three indices per triangle; the output must have room for 3 x CountStripTriangles.
void StripToTriangles16(const uint16_t* indices, int count, uint16_t* triangles);
void StripToTriangles32(const uint16_t* indices, int count, int32_t* triangles);

// Grows a growable array of 32-bit ints (resize and data) by the strip's triangles.
template <typename IntArray>
void AppendStripAsTriangles(const uint16_t* indices, int count, IntArray& triangles)
{
    const size_t oldSize = triangles.size();
    triangles.resize(oldSize + 3 * static_cast<size_t>(CountStripTriangles(indices, count)));
    StripToTriangles32(indices, count, triangles.data() + oldSize);
}
