/*
 * Checks the caller's strided arrays, copies them into a CookedMesh and hands that to
 * WriteCookedMesh. The convex path reads the points, computes their hull and, if it has too many
 * corners, computes a second hull from a chosen subset. The triangle path keeps the points as
 * given and filters the index list instead. Nothing reaches the stream until all checks have
 * passed, so refused input leaves it untouched.
 */
#include "Platform/PhysX/PxCooking.h"
#include "Platform/PhysX/PxFoundation.h"
#include "Platform/PhysX/internal/CookedMeshFormat.h"
#include "Platform/PhysX/internal/KitServices.h"

#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace physx
{
namespace
{
// Both bounds are inclusive and apply to the limit the caller asks for, not to the corner count of
// the hull that results.
constexpr PxU16 kFewestHullVertices = 4;
constexpr PxU16 kMostHullVertices = 256;

// The points of a bounded array; false when one is not finite.
bool ReadPoints(const PxBoundedData& points, std::vector<PxVec3>& out)
{
    out.resize(points.count);
    const auto* bytes = static_cast<const unsigned char*>(points.data);
    for (PxU32 i = 0; i < points.count; ++i)
    {
        // Copying bytes allows any stride and alignment: with a stride of 16, point 2 starts at
        // byte 32. The offset is widened to size_t before multiplying so that large arrays do not
        // wrap in 32 bits.
        std::memcpy(&out[i], bytes + size_t(i) * points.stride, sizeof(PxVec3));
        if (!out[i].isFinite())
            return false;
    }
    return true;
}

struct Hull
{
    std::vector<PxVec3> vertices;
    std::vector<PxU32> triangles;
};

// The hull of the points, its faces fanned into triangles; false when the points span less than a plane.
bool ComputeHull(const std::vector<PxVec3>& points, Hull& hull)
{
    // The points must not be empty, since the address of the first one is taken. They lie packed
    // in the vector, so the stride is the size of one point, and the two zeros ask for a hull that
    // is not shrunk inwards.
    btConvexHullComputer computer;
    computer.compute(&points[0].x, sizeof(PxVec3), static_cast<int>(points.size()), 0.0f, 0.0f);
    if (computer.vertices.size() < 3 || computer.faces.size() == 0)
        return false;
    // Bullet's hull works on rounded coordinates and answers its corners a little off the points (up to about
    // 1e-5 of the hull's size); each corner is one of the points, so it takes the point nearest to it.
    hull.vertices.clear();
    for (int i = 0; i < computer.vertices.size(); ++i)
    {
        const btVector3& v = computer.vertices[i];
        const PxVec3 corner(v.x(), v.y(), v.z());
        const PxVec3* nearest = &points.front();
        for (const PxVec3& point : points)
            if ((point - corner).magnitudeSquared() < (*nearest - corner).magnitudeSquared())
                nearest = &point;
        hull.vertices.push_back(*nearest);
    }
    // The mean of the corners lies within the hull, which makes it a reference for telling the
    // outer side of each face below.
    PxVec3 centroid(0.0f);
    for (const PxVec3& v : hull.vertices)
        centroid += v;
    centroid = centroid / static_cast<PxReal>(hull.vertices.size());
    hull.triangles.clear();
    // Each face is walked edge by edge from its first corner. A face 0, 1, 2, 3 starts at edge
    // 0-1, gives 0, 1, 2 from edge 1-2 and 0, 2, 3 from edge 2-3, and ends at the edge leading
    // back to 0. A face of n corners thus gives n - 2 triangles.
    for (int f = 0; f < computer.faces.size(); ++f)
    {
        const btConvexHullComputer::Edge* first = &computer.edges[computer.faces[f]];
        const int origin = first->getSourceVertex();
        const btConvexHullComputer::Edge* edge = first->getNextEdgeOfFace();
        while (edge->getTargetVertex() != origin)
        {
            PxU32 corners[3] = {static_cast<PxU32>(origin), static_cast<PxU32>(edge->getSourceVertex()),
                                static_cast<PxU32>(edge->getTargetVertex())};
            // Wound so that the face normal points away from the inside.
            const PxVec3& a = hull.vertices[corners[0]];
            const PxVec3 normal = (hull.vertices[corners[1]] - a).cross(hull.vertices[corners[2]] - a);
            if (normal.dot(a - centroid) < 0.0f)
                std::swap(corners[1], corners[2]);
            hull.triangles.insert(hull.triangles.end(), corners, corners + 3);
            edge = edge->getNextEdgeOfFace();
        }
    }
    return !hull.triangles.empty();
}

// The reduction of a hull with too many vertices: keep the vertex farthest from the hull's centroid, then
// again and again the vertex farthest from all kept ones, until limit are kept; their hull has at most
// limit vertices and keeps the hull's extent.
std::vector<PxVec3> FarthestVertices(const std::vector<PxVec3>& vertices, PxU32 limit)
{
    PxVec3 centroid(0.0f);
    for (const PxVec3& v : vertices)
        centroid += v;
    centroid = centroid / static_cast<PxReal>(vertices.size());
    std::vector<PxReal> nearestKept(vertices.size(), 0.0f);
    size_t next = 0;
    for (size_t i = 0; i < vertices.size(); ++i)
    {
        nearestKept[i] = (vertices[i] - centroid).magnitudeSquared();
        if (nearestKept[i] > nearestKept[next])
            next = i;
    }
    std::vector<PxVec3> kept;
    // The caller must pass more vertices than limit. A kept vertex gets distance 0, so it is not
    // picked again while another vertex still has a larger one.
    while (kept.size() < limit)
    {
        kept.push_back(vertices[next]);
        size_t farthest = 0;
        for (size_t i = 0; i < vertices.size(); ++i)
        {
            // Measuring against the newest kept vertex is enough, because the array already
            // carries the minimum over the earlier ones.
            nearestKept[i] = std::min(nearestKept[i], (vertices[i] - vertices[next]).magnitudeSquared());
            if (nearestKept[i] > nearestKept[farthest])
                farthest = i;
        }
        next = farthest;
    }
    return kept;
}

// The stride steps from triangle to triangle, while the three indices of one triangle are packed.
// With 32-bit indices and a stride of 12, corner 1 of triangle 2 is at byte 24 + 4 = 28. Bounds
// are left to the caller, and 16-bit values are widened.
PxU32 IndexAt(const PxBoundedData& triangles, bool sixteenBit, PxU32 triangle, PxU32 corner)
{
    const auto* bytes =
        static_cast<const unsigned char*>(triangles.data) + size_t(triangle) * triangles.stride;
    if (sixteenBit)
    {
        PxU16 value;
        std::memcpy(&value, bytes + corner * sizeof(PxU16), sizeof(value));
        return value;
    }
    PxU32 value;
    std::memcpy(&value, bytes + corner * sizeof(PxU32), sizeof(value));
    return value;
}
} // namespace

PxCooking* PxCreateCooking(PxU32 version, PxFoundation&, const PxCookingParams& params)
{
    // The match is exact, so older and newer numbers are refused alike.
    if (version != PX_PHYSICS_VERSION)
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER,
                  "Wrong version: cooking version is 0x%08x, tried to create 0x%08x", PX_PHYSICS_VERSION,
                  version);
        return nullptr;
    }
    return kit::Create<PxCooking>("PxCooking", params);
}

void PxCooking::release()
{
    kit::Destroy(this);
}

bool PxCooking::cookConvexMesh(const PxConvexMeshDesc& desc, PxOutputStream& stream) const
{
    // These checks come before any point is read, since ReadPoints relies on the pointer and
    // stride, and ComputeHull on having a first point.
    if ((desc.flags & PxConvexFlag::eCOMPUTE_CONVEX) == 0 || desc.points.data == nullptr ||
        desc.points.count < 3 || desc.points.stride < sizeof(PxVec3) ||
        desc.vertexLimit < kFewestHullVertices || desc.vertexLimit > kMostHullVertices)
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER,
                  "PxCooking::cookConvexMesh: the description must ask for a computed hull of at least three "
                  "points, with a vertex limit of 4 to 256.");
        return false;
    }
    std::vector<PxVec3> points;
    Hull hull;
    // The order matters: a point that is not finite stops the test before the hull computation
    // sees it.
    if (!ReadPoints(desc.points, points) || !ComputeHull(points, hull))
    {
        PX_REPORT(PxErrorCode::eINTERNAL_ERROR,
                  "PxCooking::cookConvexMesh: the points are not finite or span no plane.");
        return false;
    }
    // With 300 corners and a limit of 64, 64 corners are chosen and their hull replaces the first.
    // The chosen ones come back in a vector of their own, which matters because ComputeHull clears
    // hull.vertices while it still reads its input.
    if (hull.vertices.size() > desc.vertexLimit &&
        !ComputeHull(FarthestVertices(hull.vertices, desc.vertexLimit), hull))
        return false;
    kit::CookedMesh cooked;
    cooked.convex = true;
    cooked.vertices = std::move(hull.vertices);
    cooked.triangles = std::move(hull.triangles);
    return kit::WriteCookedMesh(cooked, stream);
}

bool PxCooking::cookTriangleMesh(const PxTriangleMeshDesc& desc, PxOutputStream& stream) const
{
    const bool sixteenBit = (desc.flags & PxMeshFlag::e16_BIT_INDICES) != 0;
    // The stride must cover three indices: at least 6 bytes for 16-bit ones and 12 for 32-bit
    // ones.
    const PxU32 indexSize = sixteenBit ? sizeof(PxU16) : sizeof(PxU32);
    if (desc.points.data == nullptr || desc.points.count == 0 || desc.points.stride < sizeof(PxVec3) ||
        desc.triangles.data == nullptr || desc.triangles.count == 0 || desc.triangles.stride < 3 * indexSize)
    {
        PX_REPORT(
            PxErrorCode::eINVALID_PARAMETER,
            "PxCooking::cookTriangleMesh: the description needs points and triangles with their strides.");
        return false;
    }
    kit::CookedMesh cooked;
    if (!ReadPoints(desc.points, cooked.vertices))
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER, "PxCooking::cookTriangleMesh: a point is not finite.");
        return false;
    }
    const bool flip = (desc.flags & PxMeshFlag::eFLIPNORMALS) != 0;
    for (PxU32 t = 0; t < desc.triangles.count; ++t)
    {
        PxU32 corners[3];
        // Each index is tested before it is used as a subscript below. One bad index refuses the
        // whole mesh, even in a triangle that would have been dropped as degenerate.
        for (PxU32 c = 0; c < 3; ++c)
            if ((corners[c] = IndexAt(desc.triangles, sixteenBit, t, c)) >= desc.points.count)
            {
                PX_REPORT(PxErrorCode::eINVALID_PARAMETER,
                          "PxCooking::cookTriangleMesh: triangle %u names a point outside the %u given.", t,
                          desc.points.count);
                return false;
            }
        const PxVec3& a = cooked.vertices[corners[0]];
        const PxVec3 area = (cooked.vertices[corners[1]] - a).cross(cooked.vertices[corners[2]] - a);
        if (corners[0] == corners[1] || corners[1] == corners[2] || corners[0] == corners[2] || area.isZero())
            continue;
        // Swapping two corners reverses the winding and so the normal: 0, 1, 2 becomes 0, 2, 1.
        if (flip)
            std::swap(corners[1], corners[2]);
        cooked.triangles.insert(cooked.triangles.end(), corners, corners + 3);
        // One entry per kept triangle gives its place in the caller's list: if triangle 1 of 0, 1,
        // 2 is dropped, the table holds 0, 2. Points are never removed, so the indices stay valid.
        cooked.remap.push_back(t);
    }
    if (cooked.remap.empty())
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER,
                  "PxCooking::cookTriangleMesh: every triangle is degenerate.");
        return false;
    }
    return kit::WriteCookedMesh(cooked, stream);
}
} // namespace physx
