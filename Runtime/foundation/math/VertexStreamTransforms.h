#pragma once
#include <cstddef>

class Matrix4x4f;

// Transforms an interleaved vertex stream by one matrix into a packed output stream. Positions are
// points (M (p, 1), no division); normals and tangent directions go through the upper 3x3 only and are
// not renormalised; the tangent's w is copied. The output holds, with no gaps: position, normal (kinds 1
// and 2), the copied bytes, tangent (kind 2).
//
// positions: the first vertex's position, its normal directly after it for kinds 1 and 2.
// positionsEnd: positions + count x stride, count at least 1; the loop stops when it reaches it exactly.
// copySource: the first vertex's bytes to copy verbatim. tangents: the first vertex's tangent (kind 2).
// All input streams share stride.
using TransformVertexStreamKernel = void (*)(const void* positions, const void* positionsEnd,
                                             const void* copySource, const Matrix4x4f& matrix, void* output,
                                             size_t stride, const void* tangents);

enum VertexStreamKind
{
    kStreamPositions = 0,
    kStreamPositionsNormals = 1,
    kStreamPositionsNormalsTangents = 2,
};

// Indexed by kind x 6 + copied bytes / 4, for 0, 4, 8, 12, 16 or 20 copied bytes.
extern const TransformVertexStreamKernel kTransformVertexStreamKernels[18];
