/*
 * Cuts convex polygons by a plane and, on top of that, measures the projected extent of what is
 * left. One walk over the edges does the cutting and takes its crossing points from
 * IntersectSegmentPlane; the simpler entry point runs it with room for 255 vertices, the largest
 * byte count. The bounds function clips into local arrays one polygon at a time and feeds the
 * survivors to the caller's box.
 */
#include "Runtime/foundation/math/PolygonClipping.h"

#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/RayIntersection.h"

#include <cmath>

bool ClipPolygonByPlaneWithin(uint8_t count, const Vector3f* in, const Plane& plane, uint8_t& outCount,
                              Vector3f* out, uint8_t outCapacity, uint8_t& newCount, Vector3f* newPoints,
                              uint8_t newCapacity)
{
    outCount = 0;
    if (count <= 2)
        return false;

    auto emit = [&](const Vector3f& p)
    {
        if (outCount < outCapacity)
            out[outCount++] = p;
    };
    // An edge that runs nearly parallel to the plane gives no crossing and adds nothing. When
    // newPoints is full, the crossing still goes to out.
    auto emitCrossing = [&](const Vector3f& from, const Vector3f& to)
    {
        Vector3f crossing;
        if (outCount >= outCapacity || !IntersectSegmentPlane(from, to, plane, crossing))
            return;
        out[outCount++] = crossing;
        if (newCount < newCapacity)
            newPoints[newCount++] = crossing;
    };

    // A vertex exactly on the plane counts as inside.
    bool fromInside = !(plane.GetDistanceToPoint(in[0]) < 0.0f);
    // Each edge emits its end vertex, never its start. For a triangle A, B, C with only C behind,
    // A-B emits B, B-C a crossing, and C-A a crossing then A: four vertices.
    for (int k = 0; k < count; ++k)
    {
        const Vector3f& from = in[k];
        const Vector3f& to = in[k + 1 < count ? k + 1 : 0];
        bool toInside = !(plane.GetDistanceToPoint(to) < 0.0f);
        if (fromInside && toInside)
            emit(to);
        else if (fromInside)
            emitCrossing(from, to);
        else if (toInside)
        {
            // The crossing comes before the vertex it leads to, which keeps the winding of the
            // input.
            emitCrossing(from, to);
            emit(to);
        }
        fromInside = toInside;
    }
    return outCount > 0;
}

bool ClipPolygonByPlane(uint8_t count, const Vector3f* in, const Plane& plane, uint8_t& outCount,
                        Vector3f* out, uint8_t& newCount, Vector3f* newPoints)
{
    return ClipPolygonByPlaneWithin(count, in, plane, outCount, out, 255, newCount, newPoints, 255);
}

void ClipPolygonsProjectedBounds(const Vector3f* vertices, const uint8_t* counts, int polygonCount,
                                 const Plane& plane, const Matrix4x4f& m, MinMaxAABB& bounds)
{
    Vector3f clipped[255];
    Vector3f created[255];
    const Vector3f* polygon = vertices;
    for (int i = 0; i < polygonCount; ++i)
    {
        uint8_t clippedCount = 0;
        uint8_t createdCount = 0;
        ClipPolygonByPlane(counts[i], polygon, plane, clippedCount, clipped, createdCount, created);
        // Advances by the input count, not the clipped one, so a polygon that was cut away
        // entirely is still stepped over.
        polygon += counts[i];

        for (int v = 0; v < clippedCount; ++v)
        {
            const Vector3f& p = clipped[v];
            float w = m.Get(3, 0) * p.x + m.Get(3, 1) * p.y + m.Get(3, 2) * p.z + m.Get(3, 3);
            bounds.Encapsulate(std::fabs(w) > 1e-7f ? m.MultiplyPoint3(p) / w : Vector3f(0.0f, 0.0f, 0.0f));
        }
    }

    if (bounds.m_Min.x < -1.0f)
        bounds.m_Min.x = -1.0f;
    if (bounds.m_Min.y < -1.0f)
        bounds.m_Min.y = -1.0f;
    if (bounds.m_Max.x > 1.0f)
        bounds.m_Max.x = 1.0f;
    if (bounds.m_Max.y > 1.0f)
        bounds.m_Max.y = 1.0f;
}
