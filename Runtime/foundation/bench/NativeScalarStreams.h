#pragma once
// The scalar vertex stream loops compiled with -O3 -march=native in a translation unit of their own
// (NativeScalarStreams.cpp): the compiler's own vectorisation of the formulas, the peer of the kernels.
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/SkinningKernels.h"

#include <cstddef>
#include <cstdint>

namespace native_scalar
{
// Kind 0 positions (stride 12), 1 positions, normals and 8 bytes of uv (stride 32), 2 the same with a tangent
// (stride 48), as the benchmark's stream cases.
void TransformVertexStream(int kind, const void* positions, size_t count, const void* copySource,
                           const Matrix4x4f& matrix, void* output, size_t stride, const void* tangents);
void TransformSpriteVerticesWithNormalAndTangent(const void* source, size_t count, const Matrix4x4f& matrix,
                                                 void* output, uint32_t colour);
void SkinVertices4BonesNormalsTangents(const Matrix4x4f* bones, const void* source, size_t count,
                                       const BoneInfluence4* influences, void* output);
} // namespace native_scalar
