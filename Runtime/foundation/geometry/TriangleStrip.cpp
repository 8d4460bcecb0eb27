/*
 * Expands a strip by sliding a three-index window along it one index at a time, so n indices give
 * at most n - 2 triangles. Counting and writing share one degeneracy test, which keeps the count
 * equal to the triangles written.
 */
#include "Runtime/foundation/geometry/TriangleStrip.h"

namespace
{
bool IsDegenerate(const uint16_t* corner)
{
    return corner[0] == corner[1] || corner[1] == corner[2] || corner[0] == corner[2];
}

template <typename Index> void WriteTriangles(const uint16_t* indices, int count, Index* triangles)
{
    for (int position = 0; position + 2 < count; ++position)
    {
        const uint16_t* corner = indices + position;
        if (IsDegenerate(corner))
            continue;
        // Parity follows the strip position, not the triangles written, so dropped ones don't
        // disturb the winding: 0 1 2 3 gives 0 1 2, then 2 1 3.
        const bool odd = (position & 1) != 0;
        *triangles++ = static_cast<Index>(odd ? corner[1] : corner[0]);
        *triangles++ = static_cast<Index>(odd ? corner[0] : corner[1]);
        *triangles++ = static_cast<Index>(corner[2]);
    }
}
} // namespace

int CountStripTriangles(const uint16_t* indices, int count)
{
    int triangles = 0;
    for (int position = 0; position + 2 < count; ++position)
    {
        if (!IsDegenerate(indices + position))
            ++triangles;
    }
    return triangles;
}

void StripToTriangles16(const uint16_t* indices, int count, uint16_t* triangles)
{
    WriteTriangles(indices, count, triangles);
}

void StripToTriangles32(const uint16_t* indices, int count, int32_t* triangles)
{
    WriteTriangles(indices, count, triangles);
}
