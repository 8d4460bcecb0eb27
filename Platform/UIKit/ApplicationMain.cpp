/*
 * Starts the application on SDL, feeds it window-system events and takes everything down again.
 * UIApplicationMain brings up video, the window, the event source and the application in that
 * order, then hands control to the main run loop. WindowEventSource drains SDL's queue in Poll and
 * sends each event on to the application's life cycle, the extra screens, the keyboard path or the
 * contacts. A termination sets a flag on the application, and the next Poll turns that flag into a
 * stop of the loop.
 */
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/KeyForwarding.h"
#include "Platform/UIKit/PlayerWindow.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UIWindow.h"
#include "Platform/UIKit/WindowContacts.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
// Window-system events turned into the application's life cycle; polled by the main run loop.
class WindowEventSource : public RunLoopEventSource
{
public:
    void Poll() override
    {
        // Read once for the whole drain. The source is installed before the application is
        // created, so null is possible here.
        UIApplication* application = UIApplication::SharedApplication();
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0)
        {
            // Without an application the queue is still emptied, and its events are dropped.
            if (application == nullptr)
                continue;
            if (event.type == SDL_QUIT)
                application->Terminate();
            else if (event.type == SDL_WINDOWEVENT)
                HandleWindowEvent(*application, event.window);
            else if (event.type == SDL_DISPLAYEVENT)
                HandleDisplayEvent(event.display);
            else if (event.type == SDL_TEXTINPUT || event.type == SDL_KEYDOWN || event.type == SDL_KEYUP)
                ForwardKeyboardEvent(event);
            else
                m_Contacts.Handle(event);
        }
        // Tested after the drain and outside it, so a termination that came from a delegate or a
        // view, with no SDL_QUIT in the queue, stops the loop as well.
        if (application != nullptr && application->IsTerminating())
            RunLoop::Main().Stop();
    }

    std::chrono::nanoseconds MaxWait() const override { return std::chrono::milliseconds(10); }

    // The displays present at start after the first, as screens.
    void ConnectInitialDisplays()
    {
        const int count = SDL_GetNumVideoDisplays();
        // Ascending order matters: HandleDisplayEvent accepts a display only when the screens
        // before it are already in the list.
        for (int index = 1; index < count; ++index)
        {
            SDL_DisplayEvent event{};
            event.event = SDL_DISPLAYEVENT_CONNECTED;
            event.display = static_cast<uint32_t>(index);
            HandleDisplayEvent(event);
        }
    }

private:
    // The entry at position i is SDL's display i + 1, because display 0 has no entry here. The
    // indices shift on insert and erase just as SDL's do.
    std::vector<UIScreen*> m_Screens;
    WindowContacts m_Contacts;

    // Displays after the first become screens of their desktop mode's size at scale 1, in SDL's order.
    void HandleDisplayEvent(const SDL_DisplayEvent& event)
    {
        const size_t index = event.display;
        if (index == 0)
            return;
        // A new display may land inside the list or directly at its end. With one screen held,
        // display 2 gives 1 <= 1 and is appended, while display 3 gives 2 <= 1 and is ignored.
        if (event.event == SDL_DISPLAYEVENT_CONNECTED && index - 1 <= m_Screens.size())
        {
            SDL_DisplayMode mode;
            if (SDL_GetDesktopDisplayMode(static_cast<int>(index), &mode) != 0)
                return;
            UIScreen* screen =
                UIScreen::ConnectScreen({static_cast<double>(mode.w), static_cast<double>(mode.h)}, 1.0);
            m_Screens.insert(m_Screens.begin() + static_cast<std::ptrdiff_t>(index - 1), screen);
        }
        else if (event.event == SDL_DISPLAYEVENT_DISCONNECTED && index - 1 < m_Screens.size())
        {
            // The pointer is taken out of the list first, so the list no longer holds the screen
            // while it is being disconnected.
            UIScreen* screen = m_Screens[index - 1];
            m_Screens.erase(m_Screens.begin() + static_cast<std::ptrdiff_t>(index - 1));
            UIScreen::DisconnectScreen(screen);
        }
    }

    void HandleWindowEvent(UIApplication& application, const SDL_WindowEvent& event)
    {
        switch (event.event)
        {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UIWindow::ResizeKeyWindow({static_cast<double>(event.data1), static_cast<double>(event.data2)});
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // BecomeActive would also accept the background state. This test keeps a focus gain
            // from skipping EnterForeground and its delegate call.
            if (application.ApplicationState() == UIApplication::kStateInactive)
                application.BecomeActive();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // SDL stamps events in milliseconds and contacts count in seconds: 2500 becomes 2.5.
            // Contacts are cancelled before the delegate hears that the application resigns.
            m_Contacts.CancelAll(event.timestamp / 1000.0);
            application.ResignActive();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            application.EnterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
            // SDL also reports a restore after a maximize. EnterForeground ignores that one, since
            // the state is not background.
            application.EnterForeground();
            break;
        default:
            break;
        }
    }
};

// SDL's offscreen driver when there is no display to show a window on.
void ChooseVideoDriver()
{
    // Either variable counts as a display, X11's or Wayland's. A driver named in SDL_VIDEODRIVER
    // is left to win.
    const bool hasDisplay = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    if (!hasDisplay && std::getenv("SDL_VIDEODRIVER") == nullptr)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
}

// The window shows the frames when the video driver puts it on a display; under the offscreen and dummy
// drivers nobody sees it, so nothing is copied into it.
void ChoosePresentingWindow(PlayerWindow& window)
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)
        return;
    // Asked for once as a trial, because ShowImage depends on this surface. A failure is not
    // fatal: the application runs on with no presenting window.
    if (SDL_GetWindowSurface(window.Handle()) == nullptr)
    {
        std::fprintf(stderr, "The player's window cannot show the frames: %s\n", SDL_GetError());
        return;
    }
    PlayerWindow::SetPresenting(&window);
}
} // namespace

int UIApplicationMain(int, char**, const char*, const char* delegateClassName)
{
    // Has to precede SDL_Init, which picks the video driver.
    ChooseVideoDriver();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
    {
        std::fprintf(stderr, "No video driver could be started: %s\n", SDL_GetError());
        return 1;
    }

    std::unique_ptr<PlayerWindow> window = PlayerWindow::Create(UIScreen::MainScreen()->Bounds().size);
    if (window == nullptr)
    {
        std::fprintf(stderr, "The player's window could not be made: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    ChoosePresentingWindow(*window);

    WindowEventSource events;
    events.ConnectInitialDisplays();
    RunLoop::Main().SetEventSource(&events);
    // A std::string cannot be built from a null pointer, hence the substitute. A name nobody
    // registered gives a null delegate, which UIApplication accepts.
    UIApplication& application =
        UIApplication::Create(MakeApplicationDelegate(delegateClassName ? delegateClassName : ""));
    application.Launch({});
    // The delegate may terminate during launch, and again while becoming active, so the flag is
    // tested before each further step.
    if (!application.IsTerminating())
        application.BecomeActive();
    if (!application.IsTerminating())
        RunLoop::Main().Run();

    // The run loop holds a pointer to a local object, so it is detached before this function
    // returns.
    RunLoop::Main().SetEventSource(nullptr);
    // The destructor calls SDL_DestroyWindow and therefore has to run while SDL is still up.
    window.reset();
    SDL_Quit();
    return application.ExitStatus();
}
