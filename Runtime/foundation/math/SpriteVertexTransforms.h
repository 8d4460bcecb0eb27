#pragma once
#include <cstdint>

class Matrix4x4f;

// Builds sprite vertices from packed source vertices (position 3 floats, texture coordinate 2 floats:
// 20 bytes). The position goes through M (p, 1); the colour is written as given and the texture
// coordinate copied. The normal is -(column 2 of M) and the tangent (column 0 of M, -1), taken straight
// from the matrix without normalising. The loop runs while source is below sourceEnd (at least one vertex).

// Writes position, colour, uv: 24 bytes a vertex.
void TransformSpriteVertices(const void* source, const void* sourceEnd, const Matrix4x4f& matrix,
                             void* output, uint32_t colour);
// Writes position, normal, colour, uv: 36 bytes a vertex.
void TransformSpriteVerticesWithNormal(const void* source, const void* sourceEnd, const Matrix4x4f& matrix,
                                       void* output, uint32_t colour);
// Writes position, normal, colour, uv, tangent: 52 bytes a vertex.
void TransformSpriteVerticesWithNormalAndTangent(const void* source, const void* sourceEnd,
                                                 const Matrix4x4f& matrix, void* output, uint32_t colour);
