#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/rendering/culling/ActiveLights.h"
#include "Runtime/rendering/deferred/LightVolumes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr LightVolumeMeshes kMeshes{11, 12, 13};

ActiveLight LightOf(int32_t type, float screenHeight)
{
    ActiveLight light;
    light.lightType = type;
    light.screenRect = Rectf(0.1f, 0.2f, 0.3f, screenHeight);
    light.range = 4.0f;
    light.spotAngle = 90.0f;
    return light;
}

// A point light over 30 % of the screen height gets the fine sphere, at 20 % the coarse one; a spot light the
// pyramid; directional and area lights and lights drawn as quads no mesh.
TEST(DeferredLightVolumeTest, VolumeMeshFollowsLightTypeAndScreenHeight)
{
    const struct
    {
        int32_t type;
        float height;
        bool asQuad;
        int32_t mesh;
    } cases[] = {
        {kLightPoint, 0.3f, false, kMeshes.fineSphere},
        {kLightPoint, 0.2f, false, kMeshes.coarseSphere},
        {kLightPoint, 0.25f, false, kMeshes.coarseSphere},
        {kLightSpot, 0.9f, false, kMeshes.spotPyramid},
        {kLightPoint, 0.3f, true, 0},
        {kLightDirectional, 1.0f, false, 0},
        {kLightArea, 0.5f, false, 0},
    };
    for (const auto& row : cases)
        EXPECT_EQ(ChooseLightVolumeMesh(LightOf(row.type, row.height), row.asQuad, kMeshes), row.mesh)
            << row.type << " at " << row.height;
}

// The pyramid (apex at the origin, base -1..1 at z = 1) reaches the range along the light's forward axis and
// the cone's edge at the base: a 90 degree spot has cotangent 1, so the base half-width is the range too. A
// point light's sphere is scaled by the range about its position.
TEST(DeferredLightVolumeTest, VolumeMatrixScalesTheUnitShapesToTheLight)
{
    Matrix4x4f frame;
    frame.SetTranslation(Vector3f(1.0f, 2.0f, 3.0f));
    ActiveLight spot = LightOf(kLightSpot, 0.5f);
    const Matrix4x4f spotMatrix = LightVolumeMatrix(spot, Vector3f(1.0f, 2.0f, 3.0f), frame);
    const Vector3f corner = spotMatrix.MultiplyPoint3(Vector3f(1.0f, 1.0f, 1.0f));
    EXPECT_NEAR(corner.x, 5.0f, 1e-4f);
    EXPECT_NEAR(corner.y, 6.0f, 1e-4f);
    EXPECT_NEAR(corner.z, 7.0f, 1e-4f);
    spot.spotAngle = 60.0f;
    const Vector3f narrow =
        LightVolumeMatrix(spot, Vector3f(1.0f, 2.0f, 3.0f), frame).MultiplyPoint3(Vector3f(1.0f, 0.0f, 1.0f));
    EXPECT_NEAR(narrow.x - 1.0f, 4.0f * std::tan(30.0f * 3.14159265f / 180.0f), 1e-4f);

    const ActiveLight point = LightOf(kLightPoint, 0.5f);
    const Vector3f top = LightVolumeMatrix(point, Vector3f(-1.0f, 0.0f, 2.0f), frame)
                             .MultiplyPoint3(Vector3f(0.0f, 1.0f, 0.0f));
    EXPECT_NEAR(top.x, -1.0f, 1e-4f);
    EXPECT_NEAR(top.y, 4.0f, 1e-4f);
    EXPECT_NEAR(top.z, 2.0f, 1e-4f);
}
} // namespace
