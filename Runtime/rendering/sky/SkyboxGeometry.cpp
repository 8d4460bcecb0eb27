/*
 * Builds the vertices of two sky shapes, a cube and a sphere, and keeps one static vertex buffer
 * for each. The builders are pure functions that return fresh vectors; the buffer getters run them
 * on first use, upload the result through the current device and cache the pointer in file-level
 * state. The sphere's vertex count is part of that state and is known only once its buffer exists,
 * so ask for the buffer before the count. Releasing clears the state, and the next request builds
 * again.
 */
#include "Runtime/rendering/sky/SkyboxGeometry.h"

#include "Runtime/gfx_device/GfxBuffer.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"

#include <array>
#include <cmath>

namespace
{
constexpr ColorRGBA32 kWhite(255, 255, 255, 255);
constexpr int32_t kStaticBuffer = 0;
constexpr int32_t kSubdivisionRounds = 3;
// Widest band first: the second pass works on the output of the first, so triangles close to the
// horizon are split twice.
constexpr float kHorizonThresholds[] = {0.5f, 0.25f};

using Triangle = std::array<Vector3f, 3>;

// Faces in the order +z, -z, +x, -x, +y, -y. A face's index also picks its vertices in the buffer
// (face 2 starts at vertex 12) and its shader pass, so reordering the rows changes which texture
// lands on which side.
constexpr Vector3f kFaceCorners[kSkyboxFaceCount][4] = {
    {{-1, 1, 1}, {1, 1, 1}, {1, -1, 1}, {-1, -1, 1}}, {{1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}},
    {{1, 1, 1}, {1, 1, -1}, {1, -1, -1}, {1, -1, 1}}, {{-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}, {-1, -1, -1}},
    {{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}}, {{-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}},
};
constexpr Vector2f kCornerUVs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
constexpr int32_t kFaceCornerOrder[kSkyboxFaceVertexCount] = {0, 1, 2, 0, 2, 3};

VertexBuffer* s_FaceBuffer = nullptr;
VertexBuffer* s_SphereBuffer = nullptr;
int32_t s_SphereVertexCount = 0;

// Pushes the midpoint back out to the unit sphere: (1, 0, 0) and (0, 1, 0) give (0.5, 0.5, 0),
// then about (0.707, 0.707, 0). Opposite points would give a zero vector, but no edge here joins
// such a pair.
Vector3f UnitMidpoint(const Vector3f& a, const Vector3f& b)
{
    return Normalize((a + b) * 0.5f);
}

// Turns each triangle into four, one at each corner and one in the middle, keeping the winding of
// the input. Three rounds take the 8 starting triangles to 32, 128 and 512.
std::vector<Triangle> Subdivide(const std::vector<Triangle>& triangles)
{
    std::vector<Triangle> result;
    result.reserve(triangles.size() * 4);
    for (const auto& [a, b, c] : triangles)
    {
        const Vector3f ab = UnitMidpoint(a, b);
        const Vector3f ac = UnitMidpoint(a, c);
        const Vector3f bc = UnitMidpoint(b, c);
        result.push_back({a, ab, ac});
        result.push_back({ab, b, bc});
        result.push_back({bc, ac, ab});
        result.push_back({c, ac, bc});
    }
    return result;
}

// Splits each triangle lying within the band |y| <= threshold across its flattest edge into three.
std::vector<Triangle> RefineHorizon(const std::vector<Triangle>& triangles, float threshold)
{
    std::vector<Triangle> result;
    result.reserve(triangles.size() * 3);
    for (const Triangle& triangle : triangles)
    {
        const auto& [a, b, c] = triangle;
        // One corner outside the band is enough to pass the triangle on unsplit.
        if (std::fabs(a.y) > threshold || std::fabs(b.y) > threshold || std::fabs(c.y) > threshold)
        {
            result.push_back(triangle);
            continue;
        }
        const float ab = std::fabs(a.y - b.y);
        const float bc = std::fabs(b.y - c.y);
        const float ca = std::fabs(c.y - a.y);
        // The edge s-p is the one kept whole and q is the corner opposite it. Each choice is a
        // rotation of (a, b, c), which preserves the winding.
        Vector3f s = c, p = a, q = b;
        if (ab < bc && ab < ca)
            s = a, p = b, q = c;
        else if (bc < ab && bc < ca)
            s = b, p = c, q = a;
        const Vector3f l = UnitMidpoint(q, s);
        const Vector3f v = UnitMidpoint(q, p);
        result.push_back({q, l, v});
        // Cutting off the tip at q leaves the quad l, s, p, v. It is divided along its shorter
        // diagonal, which avoids the thinner pair of triangles.
        if (SqrMagnitude(v - s) > SqrMagnitude(l - p))
        {
            result.push_back({l, s, p});
            result.push_back({v, l, p});
        }
        else
        {
            result.push_back({v, l, s});
            result.push_back({v, s, p});
        }
    }
    return result;
}

// Returns null without a device or when the device makes no buffer. The getters then still hold
// null, so a later call tries again.
template <typename Vertex> VertexBuffer* MakeStaticBuffer(const std::vector<Vertex>& vertices)
{
    if (!IsGfxDeviceCreated())
        return nullptr;
    GfxDevice& device = GetGfxDevice();
    VertexBuffer* buffer = device.CreateVertexBuffer();
    if (buffer != nullptr)
        device.UpdateVertexBuffer(buffer, kStaticBuffer, 0, vertices.size() * sizeof(Vertex),
                                  vertices.data());
    return buffer;
}
} // namespace

std::vector<SkyboxFaceVertex> BuildSkyboxFaces()
{
    std::vector<SkyboxFaceVertex> vertices;
    vertices.reserve(kSkyboxFaceCount * kSkyboxFaceVertexCount);
    for (const auto& corners : kFaceCorners)
        for (int32_t corner : kFaceCornerOrder)
            vertices.push_back({corners[corner], kWhite, kCornerUVs[corner]});
    return vertices;
}

std::vector<Vector3f> BuildSkyboxSphere()
{
    const Vector3f up(0, 1, 0), down(0, -1, 0), right(1, 0, 0), left(-1, 0, 0), front(0, 0, 1),
        back(0, 0, -1);
    std::vector<Triangle> triangles = {{up, back, right},   {up, right, front},  {up, front, left},
                                       {up, left, back},    {down, right, back}, {down, front, right},
                                       {down, left, front}, {down, back, left}};
    for (int32_t round = 0; round < kSubdivisionRounds; ++round)
        triangles = Subdivide(triangles);
    for (float threshold : kHorizonThresholds)
        triangles = RefineHorizon(triangles, threshold);
    std::vector<Vector3f> directions;
    directions.reserve(triangles.size() * 3);
    for (const Triangle& triangle : triangles)
        directions.insert(directions.end(), triangle.begin(), triangle.end());
    return directions;
}

VertexBuffer* GetSkyboxFaceBuffer()
{
    if (s_FaceBuffer == nullptr)
        s_FaceBuffer = MakeStaticBuffer(BuildSkyboxFaces());
    return s_FaceBuffer;
}

VertexBuffer* GetSkyboxSphereBuffer()
{
    if (s_SphereBuffer == nullptr)
    {
        std::vector<SkyboxSphereVertex> vertices;
        for (const Vector3f& direction : BuildSkyboxSphere())
            vertices.push_back({direction, kWhite, direction});
        s_SphereBuffer = MakeStaticBuffer(vertices);
        // The count is set only along with a real buffer, so it stays 0 after a failed attempt.
        if (s_SphereBuffer != nullptr)
            s_SphereVertexCount = static_cast<int32_t>(vertices.size());
    }
    return s_SphereBuffer;
}

int32_t GetSkyboxSphereVertexCount()
{
    return s_SphereVertexCount;
}

void ReleaseSkyboxBuffers()
{
    if (IsGfxDeviceCreated())
    {
        GfxDevice& device = GetGfxDevice();
        if (s_FaceBuffer != nullptr)
            device.DeleteVertexBuffer(s_FaceBuffer);
        if (s_SphereBuffer != nullptr)
            device.DeleteVertexBuffer(s_SphereBuffer);
    }
    // Cleared even without a device, since the pointers would otherwise outlive the device that
    // made them.
    s_FaceBuffer = nullptr;
    s_SphereBuffer = nullptr;
    s_SphereVertexCount = 0;
}
