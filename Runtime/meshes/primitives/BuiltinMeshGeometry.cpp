#include "Runtime/meshes/primitives/BuiltinMeshGeometry.h"

#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/meshes/mesh/Mesh.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr float kPi = 3.14159265358979f;
constexpr float kRadius = 0.5f;
constexpr int32_t kSegments = 24;
constexpr int32_t kRings = 16;
// The light volume meshes are drawn scaled by a light's range, so each encloses the unit sphere: the
// icosahedron's faces lie no nearer the centre than 0.7947 of its corners' radius, the twice subdivided
// icosphere's no nearer than 0.9822.
constexpr float kIcosahedronCornerRadius = 1.259f;
constexpr float kIcosphereCornerRadius = 1.02f;

// The geometry being made: one vertex per position, normal and texture coordinate, and a triangle list.
struct Geometry
{
    std::vector<Vector3f> positions;
    std::vector<Vector3f> normals;
    std::vector<Vector2f> uvs;
    std::vector<uint32_t> indices;

    uint32_t AddVertex(const Vector3f& position, const Vector3f& normal, const Vector2f& uv)
    {
        positions.push_back(position);
        normals.push_back(normal);
        uvs.push_back(uv);
        return static_cast<uint32_t>(positions.size() - 1);
    }

    // Ordered so that the triangle is clockwise seen from the side its vertex normals point to (its
    // face normal, by the left-handed rule, agrees with them); degenerate triangles are dropped.
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c)
    {
        const Vector3f face = Cross(positions[b] - positions[a], positions[c] - positions[a]);
        if (SqrMagnitude(face) == 0.0f)
            return;
        const Vector3f normal = normals[a] + normals[b] + normals[c];
        if (Dot(face, normal) < 0.0f)
            std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }

    void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
    {
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    }
};

// Rings of vertices around the y axis, joined into quads between neighbouring rings. Each ring is given
// by its height, its radius and the normal's vertical and radial parts; the seam is doubled so that the
// texture wraps once.
struct Ring
{
    float height;
    float radius;
    float normalY;
    float normalRadial;
    float v;
};

void AddLathe(Geometry& geometry, const std::vector<Ring>& rings)
{
    std::vector<uint32_t> starts;
    for (const Ring& ring : rings)
    {
        starts.push_back(static_cast<uint32_t>(geometry.positions.size()));
        for (int32_t segment = 0; segment <= kSegments; ++segment)
        {
            const float u = static_cast<float>(segment) / kSegments;
            const float angle = u * 2.0f * kPi;
            const float x = std::cos(angle);
            const float z = std::sin(angle);
            geometry.AddVertex({ring.radius * x, ring.height, ring.radius * z},
                               {ring.normalRadial * x, ring.normalY, ring.normalRadial * z}, {u, ring.v});
        }
    }
    for (size_t ring = 0; ring + 1 < rings.size(); ++ring)
        for (uint32_t segment = 0; segment < kSegments; ++segment)
        {
            const uint32_t lower = starts[ring] + segment;
            const uint32_t upper = starts[ring + 1] + segment;
            geometry.AddQuad(lower, lower + 1, upper + 1, upper);
        }
}

// The rings of a hemisphere of the radius around the height, from its equator to its pole (up or down).
void AppendHemisphereRings(std::vector<Ring>& rings, float centre, float direction, float vFrom, float vTo)
{
    for (int32_t step = 0; step <= kRings / 2; ++step)
    {
        const float t = static_cast<float>(step) / (kRings / 2);
        const float latitude = t * kPi / 2.0f;
        rings.push_back({centre + direction * kRadius * std::sin(latitude), kRadius * std::cos(latitude),
                         direction * std::sin(latitude), std::cos(latitude), vFrom + (vTo - vFrom) * t});
    }
}

void MakeSphere(Geometry& geometry)
{
    std::vector<Ring> rings;
    for (int32_t step = 0; step <= kRings; ++step)
    {
        const float latitude = -kPi / 2.0f + kPi * static_cast<float>(step) / kRings;
        rings.push_back({kRadius * std::sin(latitude), kRadius * std::cos(latitude), std::sin(latitude),
                         std::cos(latitude), static_cast<float>(step) / kRings});
    }
    AddLathe(geometry, rings);
}

// A disc at the height facing up (1) or down (-1).
void AddCap(Geometry& geometry, float height, float facing)
{
    const uint32_t centre = geometry.AddVertex({0.0f, height, 0.0f}, {0.0f, facing, 0.0f}, {0.5f, 0.5f});
    const uint32_t first = static_cast<uint32_t>(geometry.positions.size());
    for (int32_t segment = 0; segment <= kSegments; ++segment)
    {
        const float angle = static_cast<float>(segment) / kSegments * 2.0f * kPi;
        geometry.AddVertex({kRadius * std::cos(angle), height, kRadius * std::sin(angle)},
                           {0.0f, facing, 0.0f},
                           {0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)});
    }
    for (uint32_t segment = 0; segment < kSegments; ++segment)
        geometry.AddTriangle(centre, first + segment, first + segment + 1);
}

// Height 2, radius 0.5, around the y axis.
void MakeCylinder(Geometry& geometry)
{
    AddLathe(geometry, {{-1.0f, kRadius, 0.0f, 1.0f, 0.0f}, {1.0f, kRadius, 0.0f, 1.0f, 1.0f}});
    AddCap(geometry, 1.0f, 1.0f);
    AddCap(geometry, -1.0f, -1.0f);
}

// Height 2 from pole to pole, radius 0.5: two hemispheres joined by a cylinder of height 1.
void MakeCapsule(Geometry& geometry)
{
    std::vector<Ring> lower;
    AppendHemisphereRings(lower, -0.5f, -1.0f, 0.25f, 0.0f);
    std::vector<Ring> rings(lower.rbegin(), lower.rend());
    AppendHemisphereRings(rings, 0.5f, 1.0f, 0.75f, 1.0f);
    AddLathe(geometry, rings);
}

// A square face of side 1 at half a unit along the normal.
void AddCubeFace(Geometry& geometry, const Vector3f& normal, const Vector3f& across, const Vector3f& up)
{
    std::array<uint32_t, 4> corners{};
    constexpr std::array<std::pair<float, float>, 4> kCorners = {{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    for (size_t corner = 0; corner < kCorners.size(); ++corner)
    {
        const auto [s, t] = kCorners[corner];
        corners[corner] = geometry.AddVertex(normal * 0.5f + across * (0.5f * s) + up * (0.5f * t), normal,
                                             {0.5f + 0.5f * s, 0.5f + 0.5f * t});
    }
    geometry.AddQuad(corners[0], corners[1], corners[2], corners[3]);
}

void MakeCube(Geometry& geometry)
{
    AddCubeFace(geometry, {0, 0, -1}, {1, 0, 0}, {0, 1, 0});
    AddCubeFace(geometry, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0});
    AddCubeFace(geometry, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    AddCubeFace(geometry, {-1, 0, 0}, {0, 0, -1}, {0, 1, 0});
    AddCubeFace(geometry, {0, 1, 0}, {1, 0, 0}, {0, 0, 1});
    AddCubeFace(geometry, {0, -1, 0}, {1, 0, 0}, {0, 0, -1});
}

// 10 by 10 units in the xz plane facing up, 10 by 10 cells.
void MakePlane(Geometry& geometry)
{
    constexpr int32_t kCells = 10;
    for (int32_t row = 0; row <= kCells; ++row)
        for (int32_t column = 0; column <= kCells; ++column)
        {
            const float u = static_cast<float>(column) / kCells;
            const float v = static_cast<float>(row) / kCells;
            geometry.AddVertex({5.0f - 10.0f * u, 0.0f, 5.0f - 10.0f * v}, {0, 1, 0}, {u, v});
        }
    for (uint32_t row = 0; row < kCells; ++row)
        for (uint32_t column = 0; column < kCells; ++column)
        {
            const uint32_t first = row * (kCells + 1) + column;
            geometry.AddQuad(first, first + 1, first + kCells + 2, first + kCells + 1);
        }
}

// 1 by 1 in the xy plane, facing the negative z axis.
void MakeQuad(Geometry& geometry)
{
    const Vector3f normal{0, 0, -1};
    const uint32_t a = geometry.AddVertex({-0.5f, -0.5f, 0}, normal, {0, 0});
    const uint32_t b = geometry.AddVertex({0.5f, -0.5f, 0}, normal, {1, 0});
    const uint32_t c = geometry.AddVertex({0.5f, 0.5f, 0}, normal, {1, 1});
    const uint32_t d = geometry.AddVertex({-0.5f, 0.5f, 0}, normal, {0, 1});
    geometry.AddQuad(a, b, c, d);
}

// The texture coordinate of a direction on a sphere: longitude and latitude.
Vector2f SphericalUv(const Vector3f& direction)
{
    return {0.5f + std::atan2(direction.z, direction.x) / (2.0f * kPi), 0.5f + std::asin(direction.y) / kPi};
}

// The twelve corners and twenty faces of the icosahedron, corners on the unit sphere.
struct Icosahedron
{
    std::vector<Vector3f> corners;
    std::vector<std::array<uint32_t, 3>> faces;
};

Icosahedron MakeIcosahedronCorners()
{
    const float golden = (1.0f + std::sqrt(5.0f)) / 2.0f;
    Icosahedron shape;
    for (const Vector3f& corner :
         {Vector3f{-1, golden, 0}, Vector3f{1, golden, 0}, Vector3f{-1, -golden, 0}, Vector3f{1, -golden, 0},
          Vector3f{0, -1, golden}, Vector3f{0, 1, golden}, Vector3f{0, -1, -golden}, Vector3f{0, 1, -golden},
          Vector3f{golden, 0, -1}, Vector3f{golden, 0, 1}, Vector3f{-golden, 0, -1}, Vector3f{-golden, 0, 1}})
        shape.corners.push_back(Normalize(corner));
    shape.faces = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                   {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                   {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    return shape;
}

// Each face split into four, the new corners pushed out onto the unit sphere.
void Subdivide(Icosahedron& shape)
{
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> middles;
    auto middle = [&](uint32_t a, uint32_t b)
    {
        const std::pair<uint32_t, uint32_t> key = a < b ? std::pair{a, b} : std::pair{b, a};
        const auto found = middles.find(key);
        if (found != middles.end())
            return found->second;
        shape.corners.push_back(Normalize(shape.corners[a] + shape.corners[b]));
        const auto index = static_cast<uint32_t>(shape.corners.size() - 1);
        middles.emplace(key, index);
        return index;
    };
    std::vector<std::array<uint32_t, 3>> faces;
    for (const auto& [a, b, c] : shape.faces)
    {
        const uint32_t ab = middle(a, b);
        const uint32_t bc = middle(b, c);
        const uint32_t ca = middle(c, a);
        faces.insert(faces.end(), {{a, ab, ca}, {b, bc, ab}, {c, ca, bc}, {ab, bc, ca}});
    }
    shape.faces = std::move(faces);
}

// Smooth: one vertex per corner with the corner's direction as normal; enclosing the unit sphere.
void MakeIcosphere(Geometry& geometry)
{
    Icosahedron shape = MakeIcosahedronCorners();
    Subdivide(shape);
    Subdivide(shape);
    for (const Vector3f& corner : shape.corners)
        geometry.AddVertex(corner * kIcosphereCornerRadius, corner, SphericalUv(corner));
    for (const auto& [a, b, c] : shape.faces)
        geometry.AddTriangle(a, b, c);
}

// The spherical texture coordinates of a point's direction; the middle for the centre itself.
Vector2f PointUv(const Vector3f& point)
{
    const float length = Magnitude(point);
    return length > 0.0f ? SphericalUv(point / length) : Vector2f{0.5f, 0.5f};
}

// A flat face: its own three vertices with the face's outward normal, wound as every built-in mesh is
// towards its normal (a light volume culls its back or its front faces).
void AddFlatTriangle(Geometry& geometry, const Vector3f& a, const Vector3f& b, const Vector3f& c,
                     const Vector3f& outward)
{
    Vector3f normal = Normalize(Cross(b - a, c - a));
    const bool reversed = Dot(normal, outward) < 0.0f;
    if (reversed)
        normal = normal * -1.0f;
    const uint32_t first = geometry.AddVertex(a, normal, PointUv(a));
    geometry.AddVertex(b, normal, PointUv(b));
    geometry.AddVertex(c, normal, PointUv(c));
    if (reversed)
        geometry.AddTriangle(first, first + 2, first + 1);
    else
        geometry.AddTriangle(first, first + 1, first + 2);
}

void MakeIcosahedron(Geometry& geometry)
{
    const Icosahedron shape = MakeIcosahedronCorners();
    for (const auto& [a, b, c] : shape.faces)
    {
        const Vector3f& pa = shape.corners[a];
        const Vector3f& pb = shape.corners[b];
        const Vector3f& pc = shape.corners[c];
        AddFlatTriangle(geometry, pa * kIcosahedronCornerRadius, pb * kIcosahedronCornerRadius,
                        pc * kIcosahedronCornerRadius, pa + pb + pc);
    }
}

// A spot light's volume: its apex at the origin and its square base at z = 1, spanning -1..1 in x and y.
void MakePyramid(Geometry& geometry)
{
    const Vector3f apex{0, 0, 0};
    const std::array<Vector3f, 4> base = {Vector3f{-1, -1, 1}, Vector3f{1, -1, 1}, Vector3f{1, 1, 1},
                                          Vector3f{-1, 1, 1}};
    const Vector3f inside{0, 0, 0.5f};
    for (size_t side = 0; side < base.size(); ++side)
    {
        const Vector3f& a = base[side];
        const Vector3f& b = base[(side + 1) % base.size()];
        AddFlatTriangle(geometry, a, b, apex, (a + b) * 0.5f - inside);
    }
    const Vector3f back{0, 0, 1};
    AddFlatTriangle(geometry, base[0], base[1], base[2], back);
    AddFlatTriangle(geometry, base[0], base[2], base[3], back);
}

using GeometryMaker = void (*)(Geometry&);

struct BuiltinMesh
{
    const char* name;
    GeometryMaker make;
};

// The older and the newer forms of a shape share its geometry.
constexpr BuiltinMesh kBuiltinMeshes[] = {
    {"Sphere.fbx", &MakeSphere},     {"Cube.fbx", &MakeCube},           {"Cylinder.fbx", &MakeCylinder},
    {"Plane.fbx", &MakePlane},       {"Capsule.fbx", &MakeCapsule},     {"New-Cylinder.fbx", &MakeCylinder},
    {"New-Sphere.fbx", &MakeSphere}, {"New-Capsule.fbx", &MakeCapsule}, {"New-Plane.fbx", &MakePlane},
    {"Quad.fbx", &MakeQuad},         {"icosphere.fbx", &MakeIcosphere}, {"icosahedron.fbx", &MakeIcosahedron},
    {"pyramid.fbx", &MakePyramid},
};

constexpr auto kBuiltinMeshNames = []
{
    std::array<const char*, std::size(kBuiltinMeshes)> names{};
    for (size_t index = 0; index < names.size(); ++index)
        names[index] = kBuiltinMeshes[index].name;
    return names;
}();
} // namespace

std::span<const char* const> BuiltinMeshNames()
{
    return kBuiltinMeshNames;
}

bool MakeBuiltinMeshGeometry(const char* name, Mesh& mesh)
{
    for (const BuiltinMesh& builtin : kBuiltinMeshes)
    {
        if (std::strcmp(builtin.name, name) != 0)
            continue;
        Geometry geometry;
        builtin.make(geometry);
        const auto count = static_cast<uint32_t>(geometry.positions.size());
        mesh.Clear(false);
        mesh.SetVertices(geometry.positions.data(), count);
        mesh.SetNormals(geometry.normals.data(), count);
        mesh.SetUv(0, &geometry.uvs[0].x, count, 2);
        mesh.SetTriangles(0, geometry.indices.data(), static_cast<uint32_t>(geometry.indices.size()),
                          kPrimitiveTriangles);
        mesh.RecalculateBounds();
        const std::string fileName(name);
        mesh.SetName(fileName.substr(0, fileName.rfind('.')).c_str());
        return true;
    }
    return false;
}
