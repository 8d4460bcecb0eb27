/*
 * Ties the sleep timeout to the application's idle timer and checks both directions: a timeout of
 * -1 disables the timer, 0 enables it again.
 */
#include "Platform/UIKit/UIApplication.h"
#include "Runtime/platform_ios/IdleTimer.h"

#include <gtest/gtest.h>

TEST(IdleTimer, SleepTimeoutFollowsTheIdleTimerBothWays)
{
    UIApplication::Create(std::make_unique<UIApplicationDelegate>());
    EXPECT_EQ(IPhoneGetSleepTimeout(), 15);
    IPhoneSetSleepTimeout(-1);
    EXPECT_TRUE(UIApplication::SharedApplication()->IsIdleTimerDisabled());
    EXPECT_FALSE(IsIdleTimerEnabled());
    EXPECT_EQ(IPhoneGetSleepTimeout(), -1);
    // Zero does not read back as zero: an enabled timer answers 15.
    IPhoneSetSleepTimeout(0);
    EXPECT_TRUE(IsIdleTimerEnabled());
    EXPECT_EQ(IPhoneGetSleepTimeout(), 15);
    UIApplication::Destroy();

    // Without an application the device may sleep, and nothing changes that.
    SetIdleTimerEnabled(false);
    EXPECT_TRUE(IsIdleTimerEnabled());
}
