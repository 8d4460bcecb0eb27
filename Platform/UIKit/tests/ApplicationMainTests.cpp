/*
 * Runs the application's main function in child processes and checks the order of the life cycle
 * calls and the exit status. The delegates write each call to standard error, which is the text a
 * death test matches. WindowSystemDelegate also pushes the next SDL event from inside its
 * callbacks, so the run drives itself from launch to quit with no input from outside.
 */
#include "Platform/UIKit/UIApplication.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace
{
void PushWindowEvent(uint8_t event)
{
    SDL_Event sdlEvent{};
    sdlEvent.type = SDL_WINDOWEVENT;
    sdlEvent.window.event = event;
    // SDL copies the event into its queue, so the local may go out of scope before the event is
    // handled.
    SDL_PushEvent(&sdlEvent);
}

// Walks the window system through focus loss, minimising and quitting, printing each call.
class WindowSystemDelegate : public UIApplicationDelegate
{
public:
    bool DidFinishLaunchingWithOptions(UIApplication&, const NotificationInfo&) override
    {
        std::fputs("launched;", stderr);
        return true;
    }
    void DidBecomeActive(UIApplication&) override
    {
        std::fputs("active;", stderr);
        // The count is the state of the walk: the first activation leads to a focus loss, the
        // second to minimising and the third to quitting.
        ++m_Activations;
        if (m_Activations == 1)
            PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        else if (m_Activations == 2)
            PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
        else
        {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    }
    void WillResignActive(UIApplication&) override
    {
        std::fputs("resign;", stderr);
        // Only the first resignation asks for the focus back. The second happens on the way to the
        // background with the count at 2, and there the restore event pushed by DidEnterBackground
        // brings the application back.
        if (m_Activations == 1)
            PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    }
    void DidEnterBackground(UIApplication&) override
    {
        std::fputs("background;", stderr);
        PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    }
    void WillEnterForeground(UIApplication&) override { std::fputs("foreground;", stderr); }
    void WillTerminate(UIApplication&) override { std::fputs("terminate;", stderr); }

private:
    int m_Activations = 0;
};

// A launch that fails terminates the application with status 1, as a failed start of the player does.
class FailedLaunchDelegate : public UIApplicationDelegate
{
public:
    bool DidFinishLaunchingWithOptions(UIApplication& application, const NotificationInfo&) override
    {
        std::fputs("launched;", stderr);
        // Terminates while the launch is still running; the expected output then has "terminate;"
        // and no "active;".
        application.Terminate(1);
        return false;
    }
    void DidBecomeActive(UIApplication&) override { std::fputs("active;", stderr); }
    void WillTerminate(UIApplication&) override { std::fputs("terminate;", stderr); }
};

// The process ends with the status the application's run answers, as the program's main returns it.
void RunApplication(const char* videoDriver, const char* delegateClass = "WindowSystemDelegate")
{
    // With no display server named, SDL cannot pick up the desktop of the machine running the
    // tests. A null videoDriver also clears a driver choice inherited from the environment.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    if (videoDriver != nullptr)
        setenv("SDL_VIDEODRIVER", videoDriver, 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    RegisterApplicationDelegateClass("WindowSystemDelegate",
                                     [] { return std::make_unique<WindowSystemDelegate>(); });
    RegisterApplicationDelegateClass("FailedLaunchDelegate",
                                     [] { return std::make_unique<FailedLaunchDelegate>(); });
    char program[] = "player";
    char* arguments[] = {program, nullptr};
    // A death test fails if its statement returns, so the run's answer has to leave through exit,
    // where ExitedWithCode can check it.
    std::exit(UIApplicationMain(1, arguments, nullptr, delegateClass));
}
} // namespace

// The closing $ makes "terminate;" the last output, while text printed before "launched;" is
// allowed. The threadsafe style starts the test program anew for the child, so no SDL or
// application state is carried over.
TEST(ApplicationMainDeathTest, WindowEventsDriveTheLifeCycleHeadlessAndQuitTerminates)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(RunApplication(nullptr), ::testing::ExitedWithCode(0),
                "launched;active;resign;active;resign;background;foreground;active;terminate;$");
}

TEST(ApplicationMainDeathTest, ALaunchThatTerminatesEndsWithItsStatusWithoutActivation)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(RunApplication(nullptr, "FailedLaunchDelegate"), ::testing::ExitedWithCode(1),
                "launched;terminate;$");
}

// SDL has no driver of this name, so starting video fails. The pattern asks for at least one
// character of reason after the colon.
TEST(ApplicationMainDeathTest, WithoutAVideoDriverTheReasonIsPrintedAndTheStatusIsOne)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(RunApplication("no-such-driver"), ::testing::ExitedWithCode(1),
                "No video driver could be started: .+");
}
