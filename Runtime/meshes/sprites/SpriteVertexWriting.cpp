/*
 * Writes sprite vertices as interleaved bytes for a dynamic batch, picking one of four layouts by
 * whether a normal and a tangent are wanted. The colour is packed into one word up front and
 * repeated in every vertex. Three layouts go to the shared transforms; a tangent alone goes to the
 * local loop.
 */
#include "Runtime/meshes/sprites/SpriteVertexWriting.h"

#include "Runtime/foundation/math/SpriteVertexTransforms.h"

#include <cstring>

namespace
{
// A tangent without a normal has no kernel: each vertex is written on its own.
void WriteWithTangentOnly(uint8_t* destination, const Matrix4x4f& matrix, int32_t vertexCount,
                          const SpriteVertex* vertices, uint32_t color)
{
    // The first column is where the matrix sends the x axis, so one tangent serves the whole
    // sprite. It is not normalised: a uniform scale of 2 gives a tangent of length 2.
    const float tangent[4] = {matrix.Get(0, 0), matrix.Get(1, 0), matrix.Get(2, 0), -1.0f};
    for (int32_t index = 0; index < vertexCount; ++index)
    {
        const Vector3f position = matrix.MultiplyPoint3(vertices[index].position);
        std::memcpy(destination, &position, sizeof(position));
        std::memcpy(destination + 12, &color, sizeof(color));
        std::memcpy(destination + 16, &vertices[index].uv, sizeof(Vector2f));
        std::memcpy(destination + 24, tangent, sizeof(tangent));
        // 12 + 4 + 8 + 16 bytes: position, colour, texture coordinate, tangent.
        destination += 40;
    }
}
} // namespace

void WriteSpriteVertices(uint8_t* destination, const Matrix4x4f& matrix, int32_t vertexCount,
                         const SpriteVertex* vertices, ColorRGBA32 color, bool writeNormal, bool writeTangent)
{
    if (vertexCount <= 0)
        return;
    uint32_t packed = 0;
    std::memcpy(&packed, &color, sizeof(packed));
    const SpriteVertex* end = vertices + vertexCount;
    if (writeNormal && writeTangent)
        TransformSpriteVerticesWithNormalAndTangent(vertices, end, matrix, destination, packed);
    else if (writeNormal)
        TransformSpriteVerticesWithNormal(vertices, end, matrix, destination, packed);
    else if (writeTangent)
        WriteWithTangentOnly(destination, matrix, vertexCount, vertices, packed);
    else
        TransformSpriteVertices(vertices, end, matrix, destination, packed);
}
