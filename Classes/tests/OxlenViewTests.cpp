/*
 * Checks how the view reacts to layout and to a rebuild request. A layout writes size and
 * orientation to the shared screen state and requests a rebuild only when the bounds changed;
 * recreateGLESSurface then consumes the request.
 */
#include "Classes/OxlenView.h"
#include "Runtime/platform_ios/IPhoneScreenState.h"
#include "support/ShellFixture.h"

#include <gtest/gtest.h>

namespace
{
class OxlenViewTest : public ShellTest
{
protected:
    OxlenView& Start(int32_t graphicsApi)
    {
        graphicsApis = {graphicsApi};
        OxlenAppController& controller = LaunchAndStart();
        return *controller.oxlenView();
    }
};
} // namespace

TEST_F(OxlenViewTest, LayoutReportsTheSizeAndAsksForARebuildOnlyWhenTheBoundsChange)
{
    OxlenView& view = Start(kGraphicsApiOpenGLES3);
    view.willRotateToOrientation(3, 0);
    EXPECT_EQ(view.contentOrientation(), 3);

    // Unchanged bounds: the size still reaches the screen state, and no rebuild is asked for.
    GetIPhoneScreenState().surfaceWidth = 0;
    // surfaceWidth was zeroed first, so 1280 can only have been written by this layout.
    view.LayoutSubviews();
    EXPECT_FALSE(view.recreateViewRequested());
    EXPECT_EQ(GetIPhoneScreenState().surfaceWidth, 1280);
    EXPECT_EQ(GetIPhoneScreenState().currentOrientation, 3);

    // A portrait frame corrects the landscape orientation the view still holds.
    view.SetFrame({{0.0, 0.0}, {720.0, 1280.0}});
    EXPECT_TRUE(view.recreateViewRequested());
    // 720 x 1280 is taller than wide, which contradicts landscape 3, so the view settles on 2.
    EXPECT_EQ(view.contentOrientation(), 2);
    EXPECT_EQ(GetIPhoneScreenState().currentWidth, 720);
    EXPECT_EQ(GetIPhoneScreenState().currentHeight, 1280);
}

TEST_F(OxlenViewTest, BeforeGraphicsAreReadyARebuildOnlyClearsTheRequest)
{
    // The view is made directly, without launching the application, so graphics are not ready when
    // the rebuild is asked for.
    OxlenView view({{0.0, 0.0}, {640.0, 480.0}});
    view.SetFrame({{0.0, 0.0}, {480.0, 640.0}});
    ASSERT_TRUE(view.recreateViewRequested());
    view.recreateGLESSurface();
    EXPECT_FALSE(view.recreateViewRequested());
    EXPECT_EQ(GetMainDisplaySurface(), nullptr) << "no surface is built";
    EXPECT_EQ(PlayerFrames(), 0) << "no frame is drawn";
}
