/*
 * Checks the shared screen state: how surface size, orientation and requested resolution adjust
 * each other, and when cameras are told of a new size. The state is global, so the fixture resets
 * it before and after each test.
 */
#include "Runtime/platform_ios/IPhoneScreenState.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/platform_ios/CameraService.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{
class IPhoneScreen : public ::testing::Test
{
protected:
    void SetUp() override { ResetIPhoneScreenState(); }
    void TearDown() override { ResetIPhoneScreenState(); }
};
} // namespace

// Wide surfaces turn 1 into 3 and 2 into 4; tall ones turn 3 into 2 and 4 into 1. The two mappings
// are not inverses: 1 becomes 3 on a wide surface, and 3 becomes 2 on a tall one.
TEST_F(IPhoneScreen, SurfaceReportsCorrectAnOrientationThatContradictsTheShape)
{
    struct Case
    {
        uint32_t width, height;
        int32_t orientation, answer;
    };
    for (const Case c : {Case{2048, 1536, 1, 3}, Case{2048, 1536, 2, 4}, Case{1536, 2048, 3, 2},
                         Case{1536, 2048, 4, 1}, Case{1536, 2048, 1, 1}, Case{2048, 1536, 4, 4}})
    {
        // Each case starts fresh, so no orientation carries over from the previous one.
        ResetIPhoneScreenState();
        EXPECT_EQ(UpdateSurfaceSize(c.width, c.height, c.orientation), c.answer)
            << c.width << " " << c.orientation;
        const IPhoneScreenState& s = GetIPhoneScreenState();
        EXPECT_EQ(s.currentOrientation, c.answer);
        EXPECT_EQ(s.requestedOrientation, c.answer);
        EXPECT_EQ(s.currentWidth, static_cast<int32_t>(c.width));
        EXPECT_EQ(s.currentHeight, static_cast<int32_t>(c.height));
    }

    // No orientation yet: only the surface size is taken.
    UpdateSurfaceSize(1536, 2048, 0);
    EXPECT_EQ(GetIPhoneScreenState().surfaceWidth, 1536);
    // Still the width from the last case of the loop.
    EXPECT_EQ(GetIPhoneScreenState().currentWidth, 2048);
    EXPECT_EQ(GetIPhoneScreenState().currentOrientation, 0);

    // Under auto rotation the requested orientation stays 5 and the current one answers for it.
    IPhoneSetRequestedOrientation(kAutoRotationOrientation);
    UpdateSurfaceSize(2048, 1536, 3);
    EXPECT_TRUE(IsAutorotationRequested());
    EXPECT_EQ(GetRequestedOrientation(), 3);
}

TEST_F(IPhoneScreen, RequestedResolutionTakesTheShapeOfTheOrientationAndZeroFollowsTheSurface)
{
    UpdateSurfaceSize(1536, 2048, 1);
    // The orientation is 1, so the wide request is stored swapped as 768 by 1024.
    IPhoneRequestResolution(1024, 768);
    EXPECT_EQ(GetIPhoneScreenState().requestedWidth, 768);
    UpdateSurfaceSize(1536, 2048, 1);
    EXPECT_EQ(IPhoneGetCurrentResolution().width, 768);
    EXPECT_EQ(IPhoneGetCurrentResolution().height, 1024);
    EXPECT_EQ(IPhoneGetCurrentResolution().refreshRate, 60);
    EXPECT_EQ(GetRequestedResolution().height, 1024);

    // Turning to landscape turns the request with it.
    IPhoneSetRequestedOrientation(3);
    EXPECT_EQ(GetIPhoneScreenState().requestedWidth, 1024);

    // Zeros drop the fixed size, and the next surface report supplies the resolution.
    IPhoneRequestResolution(0, 0);
    UpdateSurfaceSize(2048, 1536, 3);
    EXPECT_EQ(IPhoneGetCurrentResolution().width, 2048);
    EXPECT_EQ(IPhoneGetCurrentResolution().height, 1536);
    EXPECT_EQ(GetRequestedResolution().width, 2048);
}

TEST_F(IPhoneScreen, SettingTheScreenOrientationDirectlyOnlySaysSo)
{
    UpdateSurfaceSize(2048, 1536, 3);
    ::testing::internal::CaptureStdout();
    IPhoneSetScreenOrientation(1);
    // Buffered output must reach the capture before it is read.
    std::fflush(stdout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "DO NOT CALL ScreenManagerIPhone::SetScreenOrientation\n");
    EXPECT_EQ(IPhoneGetScreenOrientation(), 3);
}

namespace
{
class CountingCameras : public CameraService
{
public:
    void ResetImplicitAspects() override { ++aspectResets; }

    int32_t aspectResets = 0;
};
} // namespace

// The first size is set before the service is installed, so only the change to 960 by 640 is
// counted.
TEST_F(IPhoneScreen, ANewScreenSizeLetsTheCamerasRecomputeTheirAspects)
{
    SetCurrentScreenSize(640, 960);
    CountingCameras cameras;
    ScopedService<CameraService> installed(&cameras);
    SetCurrentScreenSize(960, 640);
    EXPECT_EQ(cameras.aspectResets, 1);
}
