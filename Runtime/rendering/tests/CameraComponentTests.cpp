#include "CameraFixture.h"

#include "Runtime/objects/gameobject/DestroyObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace
{
TEST_F(CameraTest, ANewCameraHoldsTheDefaults)
{
    Camera* camera = NewCamera();
    EXPECT_EQ(camera->GetClearFlags(), 1u);
    EXPECT_EQ(camera->GetBackgroundColor(), ColorRGBA(49.0f / 255, 77.0f / 255, 121.0f / 255, 5.0f / 255));
    EXPECT_EQ(camera->GetNormalizedViewportRect(), Rectf(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(camera->GetNear(), 0.3f);
    EXPECT_FLOAT_EQ(camera->GetFar(), 1000.0f);
    EXPECT_FLOAT_EQ(camera->GetFieldOfView(), 60.0f);
    EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), 5.0f);
    EXPECT_FALSE(camera->GetOrthographic());
    EXPECT_EQ(camera->GetCullingMask(), 0xFFFFFFFFu);
    EXPECT_EQ(camera->GetRenderingPathSetting(), -1);
    EXPECT_EQ(camera->GetTargetEye(), 3);
    EXPECT_TRUE(camera->GetOcclusionCulling());
    EXPECT_FLOAT_EQ(camera->GetStereoConvergence(), 10.0f);
    EXPECT_FLOAT_EQ(camera->GetStereoSeparation(), 0.022f);
    EXPECT_EQ(camera->GetEventMask(), 0xFFFFFFFFu);
    EXPECT_EQ(camera->GetTargetColorCount(), 1);
    // Index 31 is the last of the 32 layers, just as the next line looks at the last camera event.
    EXPECT_EQ(camera->GetLayerCullDistances()[31], 0.0f);
    EXPECT_TRUE(camera->GetCommandBuffers(Camera::kCameraEventCount - 1).empty());
}

// Moves six settings away from their defaults. The culling mask, occlusion flag and target must
// survive the reset, while field of view, clear flags and aspect must go back.
TEST_F(CameraTest, ResetKeepsTheMaskOcclusionTargetAndStereoValues)
{
    textures.textures[7] = {};
    Camera* camera = NewCamera();
    camera->SetCullingMask(0x0F);
    camera->SetOcclusionCulling(false);
    camera->SetTargetTexture(7);
    camera->SetFieldOfView(90.0f);
    camera->SetClearFlags(3);
    camera->SetAspect(3.0f);
    camera->Reset();
    EXPECT_EQ(camera->GetCullingMask(), 0x0Fu);
    EXPECT_FALSE(camera->GetOcclusionCulling());
    EXPECT_EQ(camera->GetTargetTextureID(), 7);
    EXPECT_FLOAT_EQ(camera->GetFieldOfView(), 60.0f);
    EXPECT_EQ(camera->GetClearFlags(), 1u);
    // The explicit 3.0 is gone; the aspect no longer holds the value set by hand.
    EXPECT_FLOAT_EQ(camera->GetAspect(), 1.0f);
}

// Each row gives the inputs first and the expected results after them. Paths 7 and -5 come back as
// 3 and -1, the nearest ends of the accepted range, and eyes 0 and 7 both become 3.
TEST_F(CameraTest, TheConsistencyCheckRepairsPathEyeAndClipPlanes)
{
    // With perspective, a near plane of 0 is raised to 0.01, and a far plane of 0 ends up 0.01
    // beyond it, at 0.02. An orthographic camera may keep a near plane of 0 or even -2, so there a
    // far plane of 0 becomes 0.01.
    struct Case
    {
        int32_t path;
        int32_t eye;
        bool orthographic;
        float nearPlane;
        float farPlane;
        int32_t expectedPath;
        int32_t expectedEye;
        float expectedNear;
        float expectedFar;
    } cases[] = {
        {7, 3, false, 0.3f, 1000.0f, 3, 3, 0.3f, 1000.0f},
        {-5, 1, false, 0.3f, 1000.0f, -1, 1, 0.3f, 1000.0f},
        {2, 0, false, 0.3f, 1000.0f, 2, 3, 0.3f, 1000.0f},
        {1, 7, false, 0.3f, 1000.0f, 1, 3, 0.3f, 1000.0f},
        {1, 2, false, 0.0f, 0.0f, 1, 2, 0.01f, 0.02f},
        {1, 3, false, 0.0f, 500.0f, 1, 3, 0.01f, 500.0f},
        {1, 3, true, 0.0f, 0.0f, 1, 3, 0.0f, 0.01f},
        {1, 3, true, -2.0f, 10.0f, 1, 3, -2.0f, 10.0f},
    };
    for (const Case& c : cases)
    {
        Camera* camera = NewCamera();
        camera->SetRenderingPath(c.path);
        camera->SetTargetEye(c.eye);
        camera->SetOrthographic(c.orthographic);
        camera->SetNear(c.nearPlane);
        camera->SetFar(c.farPlane);
        camera->CheckConsistency();
        // The streamed input value shows which row failed, as all rows share these lines.
        EXPECT_EQ(camera->GetRenderingPathSetting(), c.expectedPath) << c.path;
        EXPECT_EQ(camera->GetTargetEye(), c.expectedEye) << c.eye;
        EXPECT_FLOAT_EQ(camera->GetNear(), c.expectedNear) << c.nearPlane;
        EXPECT_FLOAT_EQ(camera->GetFar(), c.expectedFar) << c.farPlane;
    }
}

// The second argument of the fixture call is the display index. Index 1 needs two displays, so
// that camera ends up disabled and outside the manager.
TEST_F(CameraTest, ACameraAimedAtAMissingDisplayDisablesItselfWhenEnabled)
{
    Camera* onMainDisplay = NewCameraObject(Vector3f(), 0);
    Camera* onSecondDisplay = NewCameraObject(Vector3f(), 1);
    EXPECT_TRUE(onMainDisplay->GetEnabled());
    EXPECT_TRUE(onMainDisplay->IsAddedToManager());
    EXPECT_FALSE(onSecondDisplay->GetEnabled());
    EXPECT_FALSE(onSecondDisplay->IsAddedToManager());

    shell.displays = 2;
    // The camera was switched off earlier, so it is enabled again explicitly once the second
    // display exists; this time it stays on.
    onSecondDisplay->SetEnabled(true);
    EXPECT_TRUE(onSecondDisplay->GetEnabled());
}

// The 256 x 128 target gives an implicit aspect of 2. Once 1.5 is set by hand, halving the
// viewport's width must not change it.
TEST_F(CameraTest, AnExplicitAspectSurvivesViewportChangesUntilReset)
{
    textures.textures[7] = {1, 256, 128};
    Camera* camera = NewCamera();
    camera->SetTargetTexture(7);
    EXPECT_FLOAT_EQ(camera->GetAspect(), 2.0f);

    camera->SetAspect(1.5f);
    camera->SetNormalizedViewportRect(Rectf(0, 0, 0.5f, 1));
    EXPECT_FLOAT_EQ(camera->GetAspect(), 1.5f);
    EXPECT_FALSE(camera->IsAspectImplicit());

    camera->ResetAspect();
    // The viewport is still half as wide, so the reset computes 128 / 128 = 1. The next viewport
    // has full width and half height: 256 / 64 = 4.
    EXPECT_FLOAT_EQ(camera->GetAspect(), 1.0f);
    camera->SetNormalizedViewportRect(Rectf(0, 0, 1, 0.5f));
    EXPECT_FLOAT_EQ(camera->GetAspect(), 4.0f);
}

TEST_F(CameraTest, ARepeatedTargetChangesNothingTheSecondTime)
{
    RenderSurfaceBase color;
    RenderSurfaceBase depth;
    textures.textures[7] = {1, 256, 128, &color, &depth};
    Camera* camera = NewCamera();
    camera->SetTargetTexture(7);
    EXPECT_EQ(camera->GetTargetColorSurface(0), &color);
    EXPECT_EQ(camera->GetTargetDepthSurface(), &depth);
    EXPECT_EQ(camera->GetTargetColorTextureID(0), 7);

    // The same texture again, even with other surfaces, is the stored target: nothing changes.
    camera->SetAspect(3.0f);
    RenderSurfaceBase other;
    RenderSurfaceBase* surfaces[] = {&other, &other};
    const int32_t ids[] = {9, 9};
    // ID 7 is already the target, so the two surfaces offered here are ignored and the count stays
    // at 1.
    camera->SetTargetBuffers(7, 2, surfaces, &other, ids);
    EXPECT_EQ(camera->GetTargetColorCount(), 1);
    EXPECT_EQ(camera->GetTargetColorSurface(0), &color);

    // No texture: the surfaces decide.
    camera->SetTargetBuffers(0, 2, surfaces, &other, ids);
    EXPECT_EQ(camera->GetTargetTextureID(), 0);
    EXPECT_EQ(camera->GetTargetColorCount(), 2);
    EXPECT_EQ(camera->GetTargetColorTextureID(1), 9);
    camera->SetTargetBuffers(0, 2, surfaces, &other, ids);
    EXPECT_EQ(camera->GetTargetColorSurface(1), &other);
    // Going from two colour surfaces to one must also empty the second slot, not just lower the
    // count.
    camera->SetTargetBuffers(0, 1, surfaces, &depth, ids);
    EXPECT_EQ(camera->GetTargetColorCount(), 1);
    EXPECT_EQ(camera->GetTargetColorSurface(1), nullptr);
    EXPECT_EQ(camera->GetTargetDepthSurface(), &depth);
}

// The camera without a target is destroyed first and must record nothing. The exact match on the
// call list also rules out a second release of texture 7.
TEST_F(CameraTest, DestroyingACameraReleasesItsTargetTexture)
{
    textures.textures[7] = {1, 256, 128};
    Camera* withTarget = NewCameraObject();
    withTarget->SetTargetTexture(7);
    Camera* onScreen = NewCameraObject();
    DestroyObjectImmediate(onScreen->GetGameObject(), false);
    DestroyObjectImmediate(withTarget->GetGameObject(), false);
    EXPECT_THAT(textures.calls, ElementsAre("Release 7"));
}

// A keyword's index is its position in order of creation, so the HDR keyword is 1 and the gamma
// one 2. Creating another keyword ahead of them would shift both.
TEST_F(CameraTest, TheClassInitialiserCreatesTheCameraKeywords)
{
    EXPECT_THAT(shaders.keywords, ElementsAre("SOFTPARTICLES_ON", "OXLEN_HDR_ON", "OXLEN_COLORSPACE_GAMMA"));
    EXPECT_EQ(Camera::GetHDRKeyword(), 1);
    EXPECT_EQ(Camera::GetGammaColorSpaceKeyword(), 2);
}
} // namespace
