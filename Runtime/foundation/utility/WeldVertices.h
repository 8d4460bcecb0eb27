#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/Vector3.h"

#include <cstdint>

// A 32-byte per-vertex record that welding compares besides the position: two vertices merge only when
// the first floats of their records lie within 1e-6 of each other and the last four words are identical
// bit for bit. The three words between them take no part in the comparison.
struct VertexWeldAttributes
{
    float first = 0.0f;
    uint32_t unchecked[3] = {};
    uint32_t exact[4] = {};
};
static_assert(sizeof(VertexWeldAttributes) == 32);

// Merges vertices with equal positions (used when a collision mesh is built from a mesh). Vertex j keeps
// its place when no earlier vertex has its position, else it maps to that vertex: remap[j] is its new
// index, the kept vertices move to the front in their order, and every index is rewritten through the
// remap. Answers false when nothing merged: positions and indices are then unchanged and the remap holds
// the identity.
//
// Indices that name no vertex, or more vertices than 16-bit indices can name, are refused: false with
// every array unchanged.
bool WeldVertices(dynamic_array<Vector3f>& positions, dynamic_array<uint16_t>& indices,
                  dynamic_array<uint16_t>& remap);

// The same, with an optional record per vertex (null: positions alone decide) that must match too and is
// moved and shrunk with the positions. A record array whose size differs from the vertex count is refused.
bool WeldVertices(dynamic_array<Vector3f>& positions, dynamic_array<VertexWeldAttributes>* attributes,
                  dynamic_array<uint16_t>& indices, dynamic_array<uint16_t>& remap);

// The position hash that picks a vertex's bucket: the coordinates' bit patterns combined as
// (x + 11 y - 17 z) & 0x7FFFFFFF with 32-bit wrap-around.
uint32_t HashWeldPosition(const Vector3f& position);
