/*
 * Exercises the screen manager's logic apart from a real display. TestScreenManager records the
 * calls that would reach the platform, while SizedScreen overrides just the two size getters and
 * so exposes the defaults of the base class. Resolution changes take two steps: requests are kept
 * as pending values, and ApplyPendingResolution turns them into one platform call and clears them.
 */
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/player/screen/ScreenPlatform.h"
#include "Runtime/testsupport/engine/TestScreenManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace
{
using ResolutionSet = TestScreenManager::ResolutionSet;

TEST(ScreenManagerTest, PendingResolutionIsAppliedOnceWithTheCurrentValuesForWhatWasNotRequested)
{
    TestScreenManager screen;
    screen.refreshRate = 60;
    // With nothing requested there is nothing to apply, so the answer is false and no platform
    // call is recorded.
    EXPECT_FALSE(screen.ApplyPendingResolution());
    EXPECT_TRUE(screen.resolutionsSet.empty());

    screen.SetPendingFullscreen(true);
    EXPECT_TRUE(screen.ApplyPendingResolution());
    EXPECT_FALSE(screen.ApplyPendingResolution());

    // The arguments are width, height, fullscreen and refresh rate, and -1 leaves a value as it
    // currently is.
    screen.RequestResolution(1024, -1, -1, -1);
    screen.RequestResolution(800, -1, 0, -1); // a later request of the frame overwrites
    EXPECT_TRUE(screen.ApplyPendingResolution());

    // The width falls back to 640, not to the 800 applied before: the test screen records a
    // resolution without taking on its size.
    screen.RequestResolution(-1, 300, -1, 30);
    EXPECT_TRUE(screen.ApplyPendingResolution());

    EXPECT_THAT(screen.resolutionsSet,
                ElementsAre(ResolutionSet{640, 480, true, 60}, ResolutionSet{800, 480, false, 60},
                            ResolutionSet{640, 300, false, 30}));
    EXPECT_EQ(screen.GetPendingWidth(), -1);
    EXPECT_EQ(screen.GetPendingFullScreen(), -1);
}

// Only the size is answered by the platform; everything else has the defaults of a screen without a cursor.
class SizedScreen : public ScreenManager
{
public:
    int32_t GetWidth() const override { return 320; }
    int32_t GetHeight() const override { return 200; }
};

TEST(ScreenManagerTest, BaseAnswersWithoutAPlatform)
{
    SizedScreen screen;
    EXPECT_FALSE(screen.SetResolutionImmediate(1, 1, true, 1));
    EXPECT_TRUE(screen.GetResolutions().empty());
    const Resolution current = screen.GetCurrentResolution();
    EXPECT_EQ(current.width, 320);
    EXPECT_EQ(current.height, 200);
    EXPECT_EQ(current.refreshRate, 0);
    // The base class ignores these three setters, so the getters below still answer 0, -1 and
    // true.
    screen.SetCursorLockMode(1);
    screen.SetSleepTimeout(0);
    screen.SetShowCursor(false);
    EXPECT_EQ(screen.GetCursorLockMode(), 0);
    EXPECT_EQ(screen.GetSleepTimeout(), -1);
    EXPECT_TRUE(screen.GetShowCursor());
    EXPECT_EQ(screen.GetDPI(), 0.0f);
    EXPECT_FALSE(screen.IsStereoscopic());
    EXPECT_FALSE(screen.GetIsFullscreen());
    EXPECT_TRUE(screen.GetAllowCursorLock());
    EXPECT_EQ(screen.GetScreenOrientation(), kPortrait);
    EXPECT_EQ(screen.GetRequestedOrientation(), 0);
    EXPECT_EQ(screen.GetAutorotationMask(), 0u);
}

TEST(ScreenManagerTest, CursorInWindowAndCursorLock)
{
    TestScreenManager screen;
    screen.SetCursorInWindow(true);
    EXPECT_TRUE(screen.GetCursorInWindow());
    screen.SetAllowCursorLock(true);
    screen.SetAllowCursorLock(false);
    // Allowing the lock makes no platform call of its own, which is why two calls are recorded for
    // three setter calls.
    EXPECT_FALSE(screen.GetAllowCursorLock());
    // Moving the cursor in shows it again as it stands; forbidding the lock unlocks.
    EXPECT_THAT(screen.cursorCalls, ElementsAre("show", "lock 0"));
}

class CountingRotation : public DeviceRotationService
{
public:
    int32_t attempts = 0;
    void AttemptRotationToDeviceOrientation() override { ++attempts; }
};

TEST(ScreenManagerTest, AutorotationMaskAndPlatformRotation)
{
    // Declared before the scoped installation, so the service is still alive when the installation
    // is undone.
    CountingRotation rotation;
    ScopedService<DeviceRotationService> installed(&rotation);
    TestScreenManager screen;
    screen.SetAllowedAutorotation(kAutorotateLandscapeRight, true);
    screen.SetAllowedAutorotation(kAutorotateLandscapeLeft, true);
    screen.SetAllowedAutorotation(kAutorotateLandscapeRight, false);
    // The right bit was set and cleared again, which leaves the left bit, 4. Clearing asks for a
    // rotation just as setting does, hence three attempts.
    EXPECT_EQ(screen.GetAutorotationMask(), 4u);
    EXPECT_EQ(rotation.attempts, 3);
}

TEST(ScreenManagerTest, DefaultOrientationRequests)
{
    const struct
    {
        int32_t defaultOrientation;
        // Values outside 0 to 4, such as 7 and -1, request 0, the same as 4 does.
        int32_t requested;
    } cases[] = {{0, 1}, {1, 2}, {2, 4}, {3, 3}, {4, 0}, {7, 0}, {-1, 0}};
    for (const auto& c : cases)
    {
        TestScreenManager screen;
        screen.RequestDefaultOrientation(c.defaultOrientation);
        EXPECT_EQ(screen.GetRequestedOrientation(), c.requested) << c.defaultOrientation;
    }
}

TEST(ScreenManagerTest, TheSingletonExistsOnlyWithAFactory)
{
    // Without a factory the initialization leaves the singleton null instead of failing.
    InitScreenManager();
    EXPECT_EQ(GetScreenManager(), nullptr);

    {
        ScopedTestScreen screen;
        ASSERT_NE(GetScreenManager(), nullptr);
        EXPECT_EQ(GetScreenManager()->GetWidth(), 640);
    }
    EXPECT_EQ(GetScreenManager(), nullptr);
}
} // namespace
