/*
 * Checks the fixed answers to display and camera requests, such as 0 for setting up a display.
 */
#include "Classes/PlatformDisplayAnswers.h"

#include <gtest/gtest.h>

TEST(PlatformDisplayAnswers, DisplaysAreNotConfiguredFromScriptAndCamerasHaveNoExternalTarget)
{
    // Starting at 5 shows that the zeros below were written by the call.
    float x = 5.0f, y = 5.0f;
    EXPECT_EQ(DisplayActivate(nullptr, 1, 1, 60), 0);
    EXPECT_EQ(DisplaySetParams(nullptr, 1, 1, 0, 0), 0);
    EXPECT_EQ(DisplayRelativeMouseAt(3.0f, 4.0f, &x, &y), 0);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(CameraExternalTarget(&x), nullptr);
    EXPECT_EQ(CanInitializeEngineGraphics(), 1);
    EXPECT_TRUE(ShouldRenderThisCamera(false));
    EXPECT_FALSE(ShouldRenderThisCamera(true));
}
