#pragma once
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Vector3.h"

#include <cstdint>

struct ActiveLight;
struct RenderLoopContext;
struct VertexInputMap;

// The built-in meshes a deferred light's volume is drawn with, by instance ID (0 when the built-in resources
// hold none).
struct LightVolumeMeshes
{
    int32_t coarseSphere = 0;
    int32_t fineSphere = 0;
    int32_t spotPyramid = 0;
};

// Looks the three meshes up in the built-in resources ("icosahedron.fbx", "icosphere.fbx", "pyramid.fbx") on
// first use and remembers them; a mesh missing then is looked up again next time.
const LightVolumeMeshes& LoadLightVolumeMeshes();

// A screen-aligned quad over the viewport rectangle [x0, x1] x [y0, y1] (0..1) at the view depth, drawn in
// the full-screen orthographic projection with the camera's far plane; each vertex carries the camera-plane
// point of its corner and the depth as its normal. The device's view and projection are kept.
void DrawLightQuad(RenderLoopContext& context, const VertexInputMap& channels, float x0, float x1, float y0,
                   float y1, float depth);

// Which mesh a light's volume is drawn with: none for a directional or area light or one drawn as a quad;
// the pyramid for a spot light; for a point light the fine sphere when its screen rectangle is more than
// a quarter of the screen high, else the coarse one.
int32_t ChooseLightVolumeMesh(const ActiveLight& light, bool asQuad, const LightVolumeMeshes& meshes);
// The world matrix of a light's volume: the spot pyramid scaled by (r / c, r / c, r) in the light's frame (r
// the range, c the cotangent of half the spot angle), the point sphere scaled by r at its position.
Matrix4x4f LightVolumeMatrix(const ActiveLight& light, const Vector3f& position,
                             const Matrix4x4f& lightFrame);

// Draws the light's area of the screen: its screen rectangle as a quad at 1.001 x the near plane for a
// directional or area light or with asQuad, else its volume mesh with its own channel assignment (mesh
// positions and normals) through the meshes library. A mesh that does not resolve draws nothing.
void DrawLightShape(RenderLoopContext& context, const ActiveLight& light, const Vector3f& position,
                    const Matrix4x4f& lightFrame, bool asQuad, const VertexInputMap& channels);
