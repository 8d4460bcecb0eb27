// Built with -O3 -march=native (see the foundation's CMakeLists.txt). The scalar loops are included inside an
// unnamed namespace so that their instantiations here are this file's own: shared template instantiations
// would let the linker hand the benchmark's plain scalar rows this file's code, or the other way round.
#include "Runtime/foundation/bench/NativeScalarStreams.h"

#include <cstring>

namespace native_scalar
{
namespace
{
#include "Runtime/testsupport/ScalarVertexStreams.h"
} // namespace

void TransformVertexStream(int kind, const void* positions, size_t count, const void* copySource,
                           const Matrix4x4f& matrix, void* output, size_t stride, const void* tangents)
{
    if (kind == 0)
        scalar_streams::TransformVertexStream<0, 0>(positions, count, copySource, matrix, output, stride,
                                                    tangents);
    else if (kind == 1)
        scalar_streams::TransformVertexStream<1, 8>(positions, count, copySource, matrix, output, stride,
                                                    tangents);
    else
        scalar_streams::TransformVertexStream<2, 8>(positions, count, copySource, matrix, output, stride,
                                                    tangents);
}

void TransformSpriteVerticesWithNormalAndTangent(const void* source, size_t count, const Matrix4x4f& matrix,
                                                 void* output, uint32_t colour)
{
    scalar_streams::TransformSpriteVertices<true, true>(source, count, matrix, output, colour);
}

void SkinVertices4BonesNormalsTangents(const Matrix4x4f* bones, const void* source, size_t count,
                                       const BoneInfluence4* influences, void* output)
{
    scalar_streams::SkinVertices<true, true>(bones, source, count, influences, output);
}
} // namespace native_scalar
