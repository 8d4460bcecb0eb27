#pragma once
#include <cstdint>

// Smooth vertex normals from triangles: each vertex gets the normalised sum of the unnormalised cross
// products (p1 - p0) x (p2 - p0) of the triangles that use it, so larger triangles weigh more; a vertex no
// triangle uses, or whose sum is zero, gets (0, 0, 0). Positions and normals are three floats at their
// strides; a triangle with an index outside the vertex count is skipped.
void CalculateNormals(const uint8_t* positions, uint32_t positionStride, const uint32_t* triangles,
                      int32_t vertexCount, int32_t triangleCount, uint8_t* normals, uint32_t normalStride);
