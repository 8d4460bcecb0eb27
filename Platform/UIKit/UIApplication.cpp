/*
 * Holds the process's application and moves it between active, inactive and background. Each
 * transition stores the new state first, then calls the delegate if there is one, then posts the
 * notification, so both listeners already see the new state. Delegates come from a registry of
 * factories keyed by class name.
 */
#include "Platform/UIKit/UIApplication.h"

#include <SDL2/SDL.h>

#include <map>

namespace
{
std::map<std::string, ApplicationDelegateFactory>& DelegateClasses()
{
    // Built on first use, so registrations made by static initializers in other source files work
    // in any order.
    static std::map<std::string, ApplicationDelegateFactory> classes;
    return classes;
}

std::unique_ptr<UIApplication>& Shared()
{
    static std::unique_ptr<UIApplication> application;
    return application;
}
} // namespace

void RegisterApplicationDelegateClass(const std::string& name, ApplicationDelegateFactory factory)
{
    // Registering a name again replaces its earlier factory.
    DelegateClasses()[name] = std::move(factory);
}

std::unique_ptr<UIApplicationDelegate> MakeApplicationDelegate(const std::string& name)
{
    const auto found = DelegateClasses().find(name);
    return found != DelegateClasses().end() ? found->second() : nullptr;
}

UIApplication::UIApplication(std::unique_ptr<UIApplicationDelegate> delegate)
    : m_Delegate(std::move(delegate))
{
}

UIApplication* UIApplication::SharedApplication()
{
    return Shared().get();
}

UIApplication& UIApplication::Create(std::unique_ptr<UIApplicationDelegate> delegate)
{
    // The new application is constructed before the old one is destroyed.
    Shared().reset(new UIApplication(std::move(delegate)));
    return *Shared();
}

void UIApplication::Destroy()
{
    Shared().reset();
}

void UIApplication::Post(const char* name)
{
    NotificationCenter::Default().Post(name, this);
}

bool UIApplication::Launch(const NotificationInfo& options)
{
    bool launched = true;
    if (m_Delegate)
    {
        launched = m_Delegate->WillFinishLaunchingWithOptions(*this, options);
        // The call stands left of && so that it runs even when the first answer was false. Launch
        // answers true when both did.
        launched = m_Delegate->DidFinishLaunchingWithOptions(*this, options) && launched;
    }
    Post("UIApplicationDidFinishLaunchingNotification");
    return launched;
}

void UIApplication::BecomeActive()
{
    if (m_State == kStateActive)
        return;
    m_State = kStateActive;
    if (m_Delegate)
        m_Delegate->DidBecomeActive(*this);
    Post("UIApplicationDidBecomeActiveNotification");
}

void UIApplication::ResignActive()
{
    if (m_State != kStateActive)
        return;
    m_State = kStateInactive;
    if (m_Delegate)
        m_Delegate->WillResignActive(*this);
    Post("UIApplicationWillResignActiveNotification");
}

void UIApplication::EnterBackground()
{
    if (m_State == kStateBackground)
        return;
    // From active, the delegate gets WillResignActive and then DidEnterBackground. From inactive,
    // ResignActive returns at once and just the second call is made.
    ResignActive();
    m_State = kStateBackground;
    if (m_Delegate)
        m_Delegate->DidEnterBackground(*this);
    Post("UIApplicationDidEnterBackgroundNotification");
}

void UIApplication::EnterForeground()
{
    if (m_State != kStateBackground)
        return;
    // Passes through inactive, so the delegate hears WillEnterForeground before BecomeActive calls
    // DidBecomeActive.
    m_State = kStateInactive;
    if (m_Delegate)
        m_Delegate->WillEnterForeground(*this);
    Post("UIApplicationWillEnterForegroundNotification");
    BecomeActive();
}

void UIApplication::ReceiveMemoryWarning()
{
    if (m_Delegate)
        m_Delegate->DidReceiveMemoryWarning(*this);
    Post("UIApplicationDidReceiveMemoryWarningNotification");
}

void UIApplication::Terminate(int exitStatus)
{
    if (m_Terminating)
        return;
    // Set before the delegate is called, so a Terminate from inside WillTerminate returns at once.
    // The first status stays: Terminate(1) followed by Terminate(0) leaves 1.
    m_Terminating = true;
    m_ExitStatus = exitStatus;
    if (m_Delegate)
        m_Delegate->WillTerminate(*this);
    Post("UIApplicationWillTerminateNotification");
}

void UIApplication::SetIdleTimerDisabled(bool disabled)
{
    m_IdleTimerDisabled = disabled;
    // The flag is stored either way; SDL's screen saver calls need the video subsystem.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return;
    if (disabled)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}
