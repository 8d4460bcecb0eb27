#include "RenderTextureTestFixture.h"

#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/camera/RenderCameraList.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/textures/TempRenderTexturePool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
// Render textures with the camera list; a camera drawing into the middle half of a 200 x 100 surface of its
// own (pixel rectangle (50, 0, 100, 100)).
class CurrentCameraTargetTest : public RenderTextureTest
{
protected:
    void SetUp() override
    {
        RenderTextureTest::SetUp();
        CreateRenderCameraList();
        surface.width = 200;
        surface.height = 100;
        camera = Produce<Camera>();
        RenderSurfaceBase* colors[] = {&surface};
        const int32_t textureIDs[] = {0};
        camera->SetTargetBuffers(0, 1, colors, nullptr, textureIDs);
        camera->SetNormalizedViewportRect(Rectf(0.25f, 0.0f, 0.5f, 1.0f));
    }
    void TearDown() override
    {
        pool.Clear();
        DestroyRenderCameraList();
        RenderTextureTest::TearDown();
    }
    void RegisterClasses() override
    {
        RenderTextureTest::RegisterClasses();
        RegisterCameraClass();
    }

    static void BindBackBuffer(Camera&) { RenderTexture::SetActive(nullptr, 0, -1, 0); }

    RenderSurfaceBase surface;
    Camera* camera = nullptr;
    TempRenderTexturePool pool;
};

TEST_F(CurrentCameraTargetTest, SizesNotPositiveAreTakenFromTheCurrentCamera)
{
    EXPECT_EQ(pool.GetTemporary(0, 64, kDepthFormat24, kRTFormatARGB32, 0, kTempReadWriteLinear, 1), nullptr);
    GetRenderCameraList()->SetCurrentCamera(camera);
    const struct
    {
        int32_t width;
        int32_t height;
        int32_t madeWidth;
        int32_t madeHeight;
    } cases[] = {{0, 0, 100, 100}, {-2, -4, 50, 25}, {-4, 64, 25, 100}};
    for (const auto& testCase : cases)
    {
        RenderTexture* texture = pool.GetTemporary(testCase.width, testCase.height, kDepthFormat24,
                                                   kRTFormatARGB32, 0, kTempReadWriteLinear, 1);
        ASSERT_NE(texture, nullptr) << testCase.width << " " << testCase.height;
        EXPECT_EQ(texture->GetWidth(), testCase.madeWidth);
        EXPECT_EQ(texture->GetHeight(), testCase.madeHeight);
    }
    EXPECT_EQ(pool.GetTemporary(0, 0, kDepthFormat24, kRTFormatARGB32, kTempRenderTextureCube,
                                kTempReadWriteLinear, 1),
              nullptr);
}

TEST_F(CurrentCameraTargetTest, TheBackBufferTakesTheRenderingCamerasViewport)
{
    GetRenderCameraList()->SetCurrentCamera(camera);
    RenderTexture::SetActive(nullptr, 0, -1, 0);
    EXPECT_THAT(CallsOf("SetViewport"), ::testing::IsEmpty());

    GetGlobalCallbacks().Register(kBeforeCameraRenderCallbacks, &BindBackBuffer);
    camera->StandaloneRender(kRenderKeepDeviceState, nullptr, "");
    GetGlobalCallbacks().Unregister(kBeforeCameraRenderCallbacks, &BindBackBuffer);
    EXPECT_THAT(CallsOf("SetViewport"), ::testing::ElementsAre("SetViewport 50 0 100 100"));
}

TEST_F(CurrentCameraTargetTest, ReleasingARenderTextureDetachesTheCameraDrawingIntoIt)
{
    RenderTexture* texture =
        pool.GetTemporary(64, 64, kDepthFormat24, kRTFormatARGB32, 0, kTempReadWriteLinear, 1);
    ASSERT_NE(texture, nullptr);
    ASSERT_TRUE(texture->IsCreated());
    RenderSurfaceBase* colors[] = {texture->GetColorSurface()};
    const int32_t textureIDs[] = {texture->GetInstanceID()};
    camera->SetTargetBuffers(texture->GetInstanceID(), 1, colors, texture->GetDepthSurface(), textureIDs);
    GetRenderCameraList()->AddCamera(*camera);

    ReportCapture reports;
    texture->Release();
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, "Releasing render texture that is set as Camera.targetTexture!");
    EXPECT_EQ(reports.Reports()[0].instanceID, camera->GetInstanceID());
    EXPECT_EQ(camera->GetTargetTextureID(), 0);
}
} // namespace
