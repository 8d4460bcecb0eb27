#pragma once
#include <cstddef>

class Matrix4x4f;

// The positions-only vertex stream (kind 0, nothing copied) as the plain formula loop, which the compiler
// vectorises across vertices itself (VertexPositionsLoop.cpp is built with -O3): with AVX2, and with 256-bit
// AVX-512 where the processor has it (its two-source permutes gather a run of packed positions in fewer
// steps). Used at the AVX2 kernel level; it gives the scalar formula's bytes. Same contract as
// TransformVertexStreamKernel.
void TransformPositionsLoop(const void* positions, const void* positionsEnd, const void* copySource,
                            const Matrix4x4f& matrix, void* output, size_t stride, const void* tangents);
