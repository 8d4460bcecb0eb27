#pragma once
#include <cstdint>

class Matrix4x4f;

// The transform flag under which normals go through the inverse transpose of the matrix's 3x3 part (nodes
// scaled non-uniformly).
constexpr uint32_t kBatchTransformRenormalize = 16;

// Writes each source vertex transformed for a dynamic batch, tightly packed: the position by the matrix;
// the normal (at the normal offset from the position, -1: none) by the 3x3 part or, under the renormalise
// flag, its inverse transpose, not renormalised; copy size / 4 words from copy source + i x copy stride (no
// copy source: none); the tangent (at the tangent offset, -1: none) by the 3x3 part with its w copied.
// Common layouts run the vectorised stream kernels, the rest one of four generic loops; both write the same
// bytes.
void TransformVerticesForBatch(uint8_t* destination, const Matrix4x4f& matrix, int32_t vertexCount,
                               const uint8_t* positions, int32_t normalOffset, int32_t tangentOffset,
                               uint32_t sourceStride, const uint8_t* copySource, uint32_t copySize,
                               uint32_t copyStride, uint32_t transformFlags);

// The generic loops alone, whatever the layout.
void TransformVerticesForBatchGeneric(uint8_t* destination, const Matrix4x4f& matrix, int32_t vertexCount,
                                      const uint8_t* positions, int32_t normalOffset, int32_t tangentOffset,
                                      uint32_t sourceStride, const uint8_t* copySource, uint32_t copySize,
                                      uint32_t copyStride, uint32_t transformFlags);

// The code TransformVerticesForBatch runs for a layout ("stream kernel" or "generic loop"), so that a figure
// measured on a layout can say which one it timed.
const char* BatchTransformPathFor(int32_t normalOffset, int32_t tangentOffset, uint32_t sourceStride,
                                  const uint8_t* copySource, uint32_t copySize, uint32_t copyStride,
                                  uint32_t transformFlags);

// How the generic loops were compiled: "optimised" or "not optimised". They are written to be vectorised by
// the compiler, so unoptimised loops run several times slower than their figures assume.
const char* BatchTransformLoopsCompilation();
