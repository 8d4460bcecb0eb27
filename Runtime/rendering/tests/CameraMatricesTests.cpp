/*
 * Checks the matrices a camera derives from its settings and its transform, and the conversions
 * between world, viewport and screen points built on them. The expected numbers come from the
 * defaults of a new camera: field of view 60, orthographic size 5, near 0.3 and far 1000. Tests
 * that need just the projection take a camera alone; those of the view, of pixels or of rays put
 * it on a game object, often with a 256 x 128 render texture that fixes the pixel size. Matrices
 * are indexed column by column, so element 14 is the z translation.
 */
#include "CameraFixture.h"

#include "Runtime/rendering/helpers/ScreenProjection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr float kEpsilon = 1e-5f;

void ExpectNear(const Vector3f& actual, const Vector3f& expected, float epsilon = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, epsilon);
    EXPECT_NEAR(actual.y, expected.y, epsilon);
    EXPECT_NEAR(actual.z, expected.z, epsilon);
}

class CameraMatricesTest : public CameraTest
{
protected:
    // A camera at the position drawing into a 256 x 128 render texture.
    Camera* CameraOnTexture(const Vector3f& position = Vector3f())
    {
        textures.textures[7] = {1, 256, 128};
        Camera* camera = NewCameraObject(position);
        camera->SetTargetTexture(7);
        return camera;
    }
};

TEST_F(CameraMatricesTest, ThePerspectiveProjectionFollowsFieldOfViewAspectAndClipPlanes)
{
    Camera* camera = NewCamera();
    camera->SetAspect(2.0f);
    const Matrix4x4f& p = camera->GetProjectionMatrix();
    // The cotangent of half of 60 degrees is 1.7320508, which the aspect of 2 halves for x. With
    // near 0.3 and far 1000, p[10] is -1000.3 / 999.7 and p[14] is -600 / 999.7.
    EXPECT_NEAR(p[0], 0.8660254f, kEpsilon);
    EXPECT_NEAR(p[5], 1.7320508f, kEpsilon);
    EXPECT_NEAR(p[10], -1.0006002f, kEpsilon);
    EXPECT_EQ(p[11], -1.0f);
    EXPECT_NEAR(p[14], -0.6001801f, kEpsilon);
    EXPECT_EQ(p[15], 0.0f);

    // A setter dirties the cached projection.
    camera->SetFieldOfView(90.0f);
    EXPECT_NEAR(camera->GetProjectionMatrix()[5], 1.0f, kEpsilon);
}

TEST_F(CameraMatricesTest, TheOrthographicProjectionSpansSizeTimesAspect)
{
    Camera* camera = NewCamera();
    camera->SetOrthographic(true);
    camera->SetAspect(1.5f);
    const Matrix4x4f& p = camera->GetProjectionMatrix();
    // Left -7.5, right 7.5, bottom -5, top 5.
    EXPECT_NEAR(p[0], 2.0f / 15.0f, kEpsilon);
    EXPECT_NEAR(p[5], 2.0f / 10.0f, kEpsilon);
    EXPECT_EQ(p[12], 0.0f);
    EXPECT_EQ(p[13], 0.0f);
    EXPECT_EQ(p[15], 1.0f);
}

TEST_F(CameraMatricesTest, ThePixelRectIsTheViewportOverTheTargetClippedToIt)
{
    Camera* camera = CameraOnTexture();
    camera->SetNormalizedViewportRect(Rectf(0.5f, 0.5f, 1.0f, 1.0f));
    // The viewport starts at (128, 64) and its full size would end at (384, 192), so the target's
    // edge cuts it to 128 x 64.
    EXPECT_EQ(camera->GetPixelRect(), Rectf(128, 64, 128, 64));
    camera->SetNormalizedViewportRect(Rectf(-0.25f, 0.0f, 0.5f, 2.0f));
    // Here x runs from -64 to 64 and y from 0 to 256; clipping moves the left edge to 0 and so
    // also shortens the width to 64.
    EXPECT_EQ(camera->GetPixelRect(), Rectf(0, 0, 64, 128));

    // Without a target texture, the first colour surface that is not the back buffer.
    RenderSurfaceBase surface;
    surface.width = 100;
    surface.height = 50;
    RenderSurfaceBase* surfaces[] = {&surface};
    const int32_t ids[] = {0};
    camera->SetTargetBuffers(0, 1, surfaces, nullptr, ids);
    camera->SetNormalizedViewportRect(Rectf(0, 0, 1, 1));
    EXPECT_EQ(camera->GetPixelRect(), Rectf(0, 0, 100, 50));
    EXPECT_FLOAT_EQ(camera->GetAspect(), 2.0f);
}

TEST_F(CameraMatricesTest, AnExplicitProjectionReportsItsOwnClipPlanesUnlessOblique)
{
    Camera* camera = NewCamera();
    Matrix4x4f projection;
    projection.SetPerspective(90.0f, 1.0f, 0.5f, 200.0f);
    camera->SetProjectionMatrix(projection);
    EXPECT_TRUE(camera->HasNonObliqueProjection());
    // A perspective matrix holds its planes: near is p[14] / (p[10] - 1) and far is p[14] / (p[10]
    // + 1). The far divisor is about -0.005 here, so float rounding weighs more and the tolerance
    // is wider.
    EXPECT_NEAR(camera->GetProjectionNear(), 0.5f, 1e-4f);
    EXPECT_NEAR(camera->GetProjectionFar(), 200.0f, 0.05f);

    // An oblique near plane: the camera's own clip plane, and the skybox from the last non-oblique projection
    // at the camera's near plane.
    Matrix4x4f oblique = projection;
    oblique[2] = 0.25f;
    camera->SetProjectionMatrix(oblique);
    EXPECT_FALSE(camera->HasNonObliqueProjection());
    EXPECT_FLOAT_EQ(camera->GetProjectionNear(), 0.3f);
    EXPECT_FLOAT_EQ(camera->GetProjectionFar(), 1000.0f);
    // The scale of 1 is that of the 90 degree projection set first, not of the camera's own 60
    // degrees. The depth terms join the near of 0.1 passed in to the camera's far of 1000, not to
    // the 200 of the explicit matrix.
    const Matrix4x4f sky = camera->GetSkyboxProjection(0.1f);
    EXPECT_NEAR(sky[0], 1.0f, kEpsilon);
    EXPECT_NEAR(sky[5], 1.0f, kEpsilon);
    EXPECT_NEAR(sky[8], 0.0f, kEpsilon);
    EXPECT_NEAR(sky[10], -1000.1f / 999.9f, kEpsilon);
    EXPECT_NEAR(sky[14], -200.0f / 999.9f, kEpsilon);
    EXPECT_EQ(sky[2], 0.0f);
}

TEST_F(CameraMatricesTest, TheImplicitSkyboxProjectionOnlyMovesTheNearPlane)
{
    Camera* camera = NewCamera();
    Matrix4x4f oblique = camera->GetProjectionMatrix();
    oblique[6] = 0.5f;
    // No non-oblique matrix was set before this one, so the sky falls back to the projection
    // computed from the camera's settings.
    camera->SetProjectionMatrix(oblique);
    EXPECT_TRUE(CompareApproximately(camera->GetSkyboxProjection(0.1f),
                                     camera->CalculateProjection(0.1f, 1000.0f), kEpsilon));
}

TEST_F(CameraMatricesTest, MovingTheTransformMovesTheViewAndSavedMatricesComeBack)
{
    Camera* camera = NewCameraObject(Vector3f(0, 0, 0));
    EXPECT_EQ(camera->GetWorldToCameraMatrix()[14], 0.0f);
    camera->GetGameObject()->GetTransformComponent()->SetPosition(Vector3f(0, 0, 10));
    EXPECT_NEAR(camera->GetWorldToCameraMatrix()[14], 10.0f, kEpsilon);
    // Camera space looks down -z, along the transform's +z: a world point 5 in front has camera z -5.
    EXPECT_NEAR(camera->GetWorldToCameraMatrix().MultiplyPoint3(Vector3f(0, 0, 15)).z, -5.0f, kEpsilon);

    // The state is saved while the view still follows the transform, so restoring it brings back
    // the following and not a frozen matrix: the expected 20 is the position set after the save.
    const CameraMatrixState saved = camera->SaveMatrices();
    Matrix4x4f explicitView;
    explicitView.SetTranslation(Vector3f(1, 2, 3));
    camera->SetWorldToCameraMatrix(explicitView);
    camera->GetGameObject()->GetTransformComponent()->SetPosition(Vector3f(0, 0, 20));
    EXPECT_EQ(camera->GetWorldToCameraMatrix()[12], 1.0f);
    camera->RestoreMatrices(saved);
    EXPECT_NEAR(camera->GetWorldToCameraMatrix()[14], 20.0f, kEpsilon);
}

TEST_F(CameraMatricesTest, ScreenPointsOfPointsInFrontAndBehind)
{
    Camera* camera = CameraOnTexture();
    Vector3f screen;
    ASSERT_TRUE(camera->WorldToScreenPoint(Vector3f(0, 0, 5), screen));
    ExpectNear(screen, Vector3f(128, 64, 5));

    // A point behind the camera still converts; its negative z is what tells a caller that it is
    // not in front.
    ASSERT_TRUE(camera->WorldToScreenPoint(Vector3f(0, 1, -5), screen));
    EXPECT_NEAR(screen.z, -5.0f, kEpsilon);

    // A point in the camera plane has no screen position.
    EXPECT_FALSE(camera->WorldToScreenPoint(Vector3f(3, 1, 0), screen));
    ExpectNear(screen, Vector3f());

    const Vector3f world(3, 2, 10);
    ASSERT_TRUE(camera->WorldToScreenPoint(world, screen));
    ExpectNear(camera->ScreenToWorldPoint(screen), world);
    const Vector3f viewport = camera->WorldToViewportPoint(world);
    ExpectNear(camera->ViewportToWorldPoint(viewport), world);
}

TEST_F(CameraMatricesTest, OrthographicRaysAreParallelAndPerspectiveRaysSpread)
{
    Camera* camera = CameraOnTexture(Vector3f(1, 2, 3));
    camera->SetOrthographic(true);
    for (const Vector2f& point : {Vector2f(0, 0), Vector2f(128, 64), Vector2f(250, 10)})
    {
        const Ray ray = camera->ScreenPointToRay(point);
        ExpectNear(ray.direction, Vector3f(0, 0, 1), kEpsilon);
        // Rays start on the near plane, 0.3 in front of the camera at z 3, and not at the camera
        // itself.
        EXPECT_NEAR(ray.origin.z, 3.0f + 0.3f, 1e-4f);
    }
    camera->SetOrthographic(false);
    const Ray centre = camera->ScreenPointToRay(Vector2f(128, 64));
    const Ray corner = camera->ScreenPointToRay(Vector2f(0, 0));
    ExpectNear(centre.direction, Vector3f(0, 0, 1), 1e-4f);
    EXPECT_LT(corner.direction.x, -0.1f);
    EXPECT_LT(corner.direction.y, -0.1f);
}

TEST_F(CameraMatricesTest, ViewportPointsOnTheCameraPlaneAndTheFarViewWidth)
{
    textures.textures[8] = {2, 128, 128};
    Camera* camera = NewCameraObject();
    camera->SetTargetTexture(8);
    camera->SetFieldOfView(90.0f);
    // At 90 degrees on this square target the view is twice as wide as the distance: 2 * 1000 *
    // tan(45) = 2000.
    EXPECT_NEAR(camera->GetFarViewWidth(), 2000.0f, 0.5f);

    camera->SetOrthographic(true);
    // An explicit aspect takes the place of the square texture's 1, so the half extents are 5 * 2
    // = 10 and 5.
    camera->SetAspect(2.0f);
    const Vector2f corner = camera->ViewportToCameraPlane(Vector3f(1, 1, camera->GetNear()));
    EXPECT_NEAR(corner.x, 10.0f, 1e-4f);
    EXPECT_NEAR(corner.y, 5.0f, 1e-4f);
    const Vector2f centre = camera->ViewportToCameraPlane(Vector3f(0.5f, 0.5f, 500.0f));
    EXPECT_NEAR(centre.x, 0.0f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-5f);

    // Without quality settings the shadows reach the far plane.
    EXPECT_EQ(camera->GetShadowRange(), Vector2f(1000.0f, 1000.0f));
}
} // namespace
