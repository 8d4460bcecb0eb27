/*
 * Draws the part of the screen a deferred light can reach, either as a screen-aligned quad or as a
 * sphere or pyramid mesh scaled to the light's range. DrawLightShape makes the choice: quads go to
 * DrawLightQuad with the caller's channels, while meshes are looked up by cached instance ID,
 * placed by LightVolumeMatrix and drawn through the meshes library. Both paths change device
 * matrices under a scoped saver, so the caller's matrices come back afterwards.
 */
#include "Runtime/rendering/deferred/LightVolumes.h"

#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/Object.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/culling/ActiveLights.h"
#include "Runtime/rendering/helpers/DeviceMatrixState.h"
#include "Runtime/rendering/helpers/OrthoMatrices.h"
#include "Runtime/rendering/loop/RenderLoopContext.h"
#include "Runtime/rendering/services/MeshesAndSpritesServices.h"
#include "Runtime/serialization/resources/BuiltinResources.h"

#include <cmath>

namespace
{
// A point light whose screen rectangle is higher than this fraction of the screen gets the fine sphere.
constexpr float kFineSphereScreenHeight = 0.25f;
// Quads sit just beyond the near plane so that they are not clipped by it.
constexpr float kQuadDepthOverNear = 1.001f;

int32_t BuiltinMeshID(const char* name)
{
    Object* mesh = GetBuiltinResources().GetResource(ClassID::Mesh, name);
    return mesh != nullptr ? mesh->GetInstanceID() : 0;
}

// The spot angle is the full cone in degrees, hence the half: 90 gives 1 and 60 gives about 1.732.
// It must lie above 0 and below 180 for a finite positive result.
float SpotCotangent(const ActiveLight& light)
{
    constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
    return 1.0f / std::tan(light.spotAngle * 0.5f * kDegreesToRadians);
}
} // namespace

const LightVolumeMeshes& LoadLightVolumeMeshes()
{
    static LightVolumeMeshes meshes;
    // An ID of 0 doubles as "not found yet", which is why each mesh is tested on its own and a
    // failed lookup is repeated.
    if (meshes.coarseSphere == 0)
        meshes.coarseSphere = BuiltinMeshID("icosahedron.fbx");
    if (meshes.fineSphere == 0)
        meshes.fineSphere = BuiltinMeshID("icosphere.fbx");
    if (meshes.spotPyramid == 0)
        meshes.spotPyramid = BuiltinMeshID("pyramid.fbx");
    return meshes;
}

void DrawLightQuad(RenderLoopContext& context, const VertexInputMap& channels, float x0, float x1, float y0,
                   float y1, float depth)
{
    GfxDevice& device = GetGfxDevice();
    DeviceViewProjectionState saved(device);
    Camera& camera = *context.camera;
    // The corners run around the rectangle's edge, as a quad primitive needs; a row-by-row order
    // would make it cross itself.
    const Vector3f corners[4] = {{x0, y0, depth}, {x0, y1, depth}, {x1, y1, depth}, {x1, y0, depth}};
    Vector2f planePoints[4];
    for (int32_t corner = 0; corner < 4; ++corner)
        planePoints[corner] = camera.ViewportToCameraPlane(corners[corner]);
    LoadFullScreenOrthoMatrix(true, device, 0.0f, camera.GetProjectionFar());
    device.ImmediateBegin(kPrimitiveQuads, &channels);
    for (int32_t corner = 0; corner < 4; ++corner)
    {
        // The normal is no direction here: it carries the camera-plane point and the view depth
        // for the shader. It is given before the vertex it belongs to. The vertex itself has z 0,
        // so the depth reaches the shader only through the normal.
        device.ImmediateNormal(planePoints[corner].x, planePoints[corner].y, depth);
        device.ImmediateVertex(corners[corner].x, corners[corner].y, 0.0f);
    }
    device.ImmediateEnd();
}

int32_t ChooseLightVolumeMesh(const ActiveLight& light, bool asQuad, const LightVolumeMeshes& meshes)
{
    if (asQuad)
        return 0;
    switch (light.lightType)
    {
    case kLightSpot:
        return meshes.spotPyramid;
    case kLightPoint:
        // The height is a fraction of the screen, and exactly 0.25 still takes the coarse sphere.
        return light.screenRect.height > kFineSphereScreenHeight ? meshes.fineSphere : meshes.coarseSphere;
    default:
        return 0;
    }
}

Matrix4x4f LightVolumeMatrix(const ActiveLight& light, const Vector3f& position, const Matrix4x4f& lightFrame)
{
    const float range = light.range;
    Matrix4x4f matrix;
    if (light.lightType == kLightSpot)
    {
        // Dividing by the cotangent multiplies by the tangent of the half angle, the cone's radius
        // at full range: range 10 gives a side of 10 at 90 degrees and about 5.77 at 60. The
        // position argument is not read for a spot light, whose place comes from the light frame.
        const float side = range / SpotCotangent(light);
        matrix = lightFrame;
        matrix.ApplyScale(Vector3f(side, side, range));
        return matrix;
    }
    matrix.SetTranslation(position);
    matrix.ApplyScale(Vector3f(range, range, range));
    return matrix;
}

void DrawLightShape(RenderLoopContext& context, const ActiveLight& light, const Vector3f& position,
                    const Matrix4x4f& lightFrame, bool asQuad, const VertexInputMap& channels)
{
    // Directional and area lights have no volume mesh, so they must become quads here; further
    // down they would resolve to mesh 0 and draw nothing.
    const bool quad = asQuad || light.lightType == kLightDirectional || light.lightType == kLightArea;
    if (quad)
    {
        // The rectangle is stored as origin and size but drawn between edges: x 0.25 with width
        // 0.5 becomes 0.25 to 0.75.
        const Rectf& rect = light.screenRect;
        DrawLightQuad(context, channels, rect.x, rect.x + rect.width, rect.y, rect.y + rect.height,
                      kQuadDepthOverNear * context.camera->GetProjectionNear());
        return;
    }
    MeshesAndSpritesServices* meshes = ServiceSlot<MeshesAndSpritesServices>::Get();
    const int32_t meshID = ChooseLightVolumeMesh(light, false, LoadLightVolumeMeshes());
    Mesh* mesh = meshes != nullptr && meshID != 0 ? meshes->FindMesh(meshID) : nullptr;
    if (mesh == nullptr)
        return;
    // The caller's channels are for the quad; the mesh needs its own.
    VertexInputMap volumeChannels;
    volumeChannels.Set(0, 0);
    volumeChannels.Set(1, 2);
    GfxDevice& device = GetGfxDevice();
    DeviceMatrixState saved(device);
    device.SetWorldMatrix(LightVolumeMatrix(light, position, lightFrame));
    // The volume meshes have a single sub-mesh.
    meshes->DrawMeshSubset(volumeChannels, *mesh, 0);
}
