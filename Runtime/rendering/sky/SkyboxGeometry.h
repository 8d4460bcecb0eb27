#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/rendering/helpers/PositionColorUVLayout.h"

#include <cstdint>
#include <vector>

class VertexBuffer;

// A vertex of the six-sided sky: position, colour (always white), texture coordinate.
using SkyboxFaceVertex = PositionColorUVVertex;

// A vertex of the sky sphere: a unit direction as position and as three-component texture coordinate.
struct SkyboxSphereVertex
{
    Vector3f position;
    ColorRGBA32 color;
    Vector3f uv;
};
static_assert(sizeof(SkyboxSphereVertex) == 28);

constexpr int32_t kSkyboxFaceCount = 6;
constexpr int32_t kSkyboxFaceVertexCount = 6;

// The 36 vertices of the cube, six a face: face k is the triangles (c0, c1, c2) and (c0, c2, c3) of its four
// corners, whose texture coordinates are (0, 1), (1, 1), (1, 0), (0, 0).
std::vector<SkyboxFaceVertex> BuildSkyboxFaces();
// The sphere as a triangle list of unit directions: the octahedron subdivided three times, then its
// triangles near the horizon refined at |y| 0.5 and then 0.25.
std::vector<Vector3f> BuildSkyboxSphere();

// The device's static buffers of the two, made through the current device on first use (null without one).
VertexBuffer* GetSkyboxFaceBuffer();
VertexBuffer* GetSkyboxSphereBuffer();
int32_t GetSkyboxSphereVertexCount();
// Deletes both buffers when a device exists and forgets them either way (engine shut-down; a device made
// later gets buffers of its own).
void ReleaseSkyboxBuffers();
