/*
 * Builds smooth normals in three passes that use the output buffer itself as the accumulator:
 * clear it, add each triangle's face vector to its corners, then scale every sum to unit length.
 */
#include "Runtime/meshes/batch/CalculateNormals.h"

#include "Runtime/foundation/math/Vector3.h"

#include <cstring>

namespace
{
Vector3f Read(const uint8_t* base, uint32_t stride, uint32_t index)
{
    Vector3f value;
    // The index is widened before multiplying, so large meshes do not wrap at 32 bits.
    std::memcpy(&value, base + static_cast<size_t>(index) * stride, sizeof(value));
    return value;
}

void Write(uint8_t* base, uint32_t stride, uint32_t index, const Vector3f& value)
{
    std::memcpy(base + static_cast<size_t>(index) * stride, &value, sizeof(value));
}
} // namespace

void CalculateNormals(const uint8_t* positions, uint32_t positionStride, const uint32_t* triangles,
                      int32_t vertexCount, int32_t triangleCount, uint8_t* normals, uint32_t normalStride)
{
    if (vertexCount <= 0)
        return;
    const uint32_t count = static_cast<uint32_t>(vertexCount);
    for (uint32_t vertex = 0; vertex < count; ++vertex)
        Write(normals, normalStride, vertex, Vector3f(0.0f, 0.0f, 0.0f));
    for (int32_t triangle = 0; triangle < triangleCount; ++triangle)
    {
        const uint32_t* corners = triangles + static_cast<size_t>(triangle) * 3;
        // One bad index drops the whole triangle, before any corner is read or written.
        if (corners[0] >= count || corners[1] >= count || corners[2] >= count)
            continue;
        const Vector3f p0 = Read(positions, positionStride, corners[0]);
        // The length is twice the triangle's area: edges (2,0,0) and (0,2,0) give (0,0,4).
        const Vector3f face = Cross(Read(positions, positionStride, corners[1]) - p0,
                                    Read(positions, positionStride, corners[2]) - p0);
        for (int32_t corner = 0; corner < 3; ++corner)
            Write(normals, normalStride, corners[corner],
                  Read(normals, normalStride, corners[corner]) + face);
    }
    for (uint32_t vertex = 0; vertex < count; ++vertex)
    {
        const Vector3f sum = Read(normals, normalStride, vertex);
        const float length = Magnitude(sum);
        // A zero sum is left as it is, which avoids dividing by zero.
        if (length > 0.0f)
            Write(normals, normalStride, vertex, sum / length);
    }
}
