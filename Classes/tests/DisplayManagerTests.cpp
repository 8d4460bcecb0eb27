/*
 * Checks a shell launched with graphics on a single screen: it has one display, the main one, and
 * that display refuses calls that do not fit its state or its graphics API. The fixture hands over
 * the main display with its GLES context current, then disconnects the screens and unbinds the
 * context before the base teardown runs.
 */
#include "Classes/ShellAssertion.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "support/ShellFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace
{
class DisplayManagerTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        LaunchWithGraphics();
        main = GetAppController()->mainDisplay();
        EAGLContext::SetCurrentContext(main->glesContext());
        // No multisampling, and -1 x -1 stands for the screen's own size.
        main->recreateSurface({0, -1, -1, 0, 0, 0});
    }

    void TearDown() override
    {
        for (UIScreen* screen : UIScreen::Screens())
            UIScreen::DisconnectScreen(screen);
        EAGLContext::SetCurrentContext(nullptr);
        ShellTest::TearDown();
    }

    DisplayConnection* main = nullptr;
};
} // namespace

TEST_F(DisplayManagerTest, OneScreenGivesOneDisplayTheMainOne)
{
    DisplayManager& displays = DisplayManager::Instance();
    EXPECT_EQ(displays.displayCount(), 1);
    EXPECT_EQ(GetDisplayCount(), 1);
    EXPECT_EQ(displays.mainDisplay(), displays.display(UIScreen::MainScreen()));
    EXPECT_TRUE(IsDisplayAvailable(UIScreen::MainScreen()));
    EXPECT_EQ(UIScreen::MainScreen()->OverscanCompensation(), 2);
    EXPECT_THROW(DisplayManager::Initialize(), ShellException);
    EXPECT_EQ(&DisplayManager::Instance(), &displays);
    EXPECT_THROW(main->createView(true), ShellException);
    EXPECT_THROW(main->surfaceMTL(), ShellException);

    ConsoleCapture console;
    // A size of 0 x 0 is taken as a request for the native resolution.
    RequestDisplayResolution(UIScreen::MainScreen(), 0, 0);
    EXPECT_EQ(console.All(), "Requesting Native Resolution\n");
}
