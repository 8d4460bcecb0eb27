/*
 * Cuts a convex volume down to a box, one box plane at a time, and lists the vertices left over
 * with the points where rays from them leave the box. CalculateBoxClippedHull starts from the
 * volume's six faces and swaps two fixed polygon sets, so the output of one plane is the input of
 * the next. Crossings made by a plane become a cap polygon, which keeps the volume closed for the
 * planes that follow. FindExit supplies the ray points at the end.
 */
#include "Runtime/foundation/math/BoxClippedHull.h"

#include "Runtime/foundation/math/Plane.h"
#include "Runtime/foundation/math/PolygonClipping.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
// Six faces and one cap for each of the first five box planes.
constexpr int kMaxPolygons = 11;
// A face gains at most one vertex per plane and a cap holds two crossings per polygon; the room to spare
// absorbs rounding near the planes.
constexpr uint8_t kMaxPolygonVertices = 48;

// Only the first polygonCount polygons, and the first counts[i] vertices of each, are meaningful.
struct PolygonSet
{
    int polygonCount = 0;
    uint8_t counts[kMaxPolygons];
    Vector3f vertices[kMaxPolygons][kMaxPolygonVertices];
};

// Where the ray p - t direction (t >= 0) leaves the box, if it passes through it.
bool FindExit(const Vector3f& p, const Vector3f& direction, const MinMaxAABB& box, Vector3f& exit)
{
    float tNear = 0.0f;
    float tFar = 1e30f;
    for (int axis = 2; axis >= 0; --axis)
    {
        float d = direction[axis];
        // The ray runs parallel to this pair of faces: it is between them for its whole length or
        // never, and dividing by d would be meaningless.
        if (std::fabs(d) <= 1e-10f)
        {
            if (p[axis] < box.m_Min[axis] || p[axis] > box.m_Max[axis])
                return false;
            continue;
        }
        // The t at which the ray reaches each face. For p = 2, d = 1 and faces at 0 and 10 these
        // are 2 and -8, so the ray leaves at t = 2, the face at 0.
        float tMin = (p[axis] - box.m_Min[axis]) / d;
        float tMax = (p[axis] - box.m_Max[axis]) / d;
        tNear = std::max(tNear, std::min(tMin, tMax));
        tFar = std::min(tFar, std::max(tMin, tMax));
        if (tNear > tFar)
            return false;
    }
    exit = p - direction * tFar;
    return true;
}
} // namespace

void CalculateBoxClippedHull(const Vector3f corners[8], const Vector3f& direction, const MinMaxAABB& box,
                             std::vector<Vector3f>& points)
{
    static const int kFaces[6][4] = {{0, 1, 2, 3}, {7, 6, 5, 4}, {0, 3, 7, 4},
                                     {1, 5, 6, 2}, {4, 5, 1, 0}, {6, 7, 3, 2}};
    // The normals point into the box: with m_Min.y = 2, a point at y = 5 lies 3 on the inner side.
    const Plane boxPlanes[6] = {
        Plane(Vector3f(0.0f, 1.0f, 0.0f), -box.m_Min.y), Plane(Vector3f(0.0f, -1.0f, 0.0f), box.m_Max.y),
        Plane(Vector3f(1.0f, 0.0f, 0.0f), -box.m_Min.x), Plane(Vector3f(-1.0f, 0.0f, 0.0f), box.m_Max.x),
        Plane(Vector3f(0.0f, 0.0f, 1.0f), -box.m_Min.z), Plane(Vector3f(0.0f, 0.0f, -1.0f), box.m_Max.z),
    };

    PolygonSet sets[2];
    PolygonSet* current = &sets[0];
    PolygonSet* next = &sets[1];
    for (int face = 0; face < 6; ++face)
    {
        for (int v = 0; v < 4; ++v)
            current->vertices[face][v] = corners[kFaces[face][v]];
        current->counts[face] = 4;
    }
    current->polygonCount = 6;

    for (int planeIndex = 0; planeIndex < 6; ++planeIndex)
    {
        next->polygonCount = 0;
        // Gathers the crossings of all polygons with this plane, so it is reset per plane and not
        // per polygon.
        uint8_t createdCount = 0;
        Vector3f created[kMaxPolygonVertices];
        for (int i = 0; i < current->polygonCount; ++i)
        {
            // A polygon clipped away doesn't raise polygonCount, so the next one reuses its slot.
            int target = next->polygonCount;
            uint8_t clippedCount = 0;
            if (ClipPolygonByPlaneWithin(current->counts[i], current->vertices[i], boxPlanes[planeIndex],
                                         clippedCount, next->vertices[target], kMaxPolygonVertices,
                                         createdCount, created, kMaxPolygonVertices))
            {
                next->counts[target] = clippedCount;
                ++next->polygonCount;
            }
        }
        if (next->polygonCount == 0)
            return;

        // The crossings made by this plane close the volume on it.
        if (planeIndex < 5 && createdCount > 0)
        {
            // The last plane needs no cap, as no plane follows to cut it. Six faces and five caps
            // fill kMaxPolygons exactly.
            int cap = next->polygonCount++;
            std::copy(created, created + createdCount, next->vertices[cap]);
            next->counts[cap] = createdCount;
        }
        std::swap(current, next);
    }

    size_t vertexCount = 0;
    for (int i = 0; i < current->polygonCount; ++i)
        vertexCount += current->counts[i];
    // Vertices shared by faces are repeated: an uncut volume has 6 * 4 = 24, which reserves 48
    // points.
    points.reserve(points.size() + vertexCount * 2);

    for (int i = 0; i < current->polygonCount; ++i)
    {
        for (int v = 0; v < current->counts[i]; ++v)
        {
            const Vector3f& p = current->vertices[i][v];
            points.push_back(p);
            Vector3f exit;
            if (FindExit(p, direction, box, exit))
                points.push_back(exit);
        }
    }
}
