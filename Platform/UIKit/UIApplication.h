#pragma once
#include "Platform/Foundation/NotificationCenter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class UIApplication;
class UIWindow;

// The application delegate: life-cycle calls from the application, each optional.
class UIApplicationDelegate
{
public:
    virtual ~UIApplicationDelegate() = default;

    virtual bool WillFinishLaunchingWithOptions(UIApplication&, const NotificationInfo&) { return true; }
    virtual bool DidFinishLaunchingWithOptions(UIApplication&, const NotificationInfo&) { return true; }
    virtual void DidBecomeActive(UIApplication&) {}
    virtual void WillResignActive(UIApplication&) {}
    virtual void DidEnterBackground(UIApplication&) {}
    virtual void WillEnterForeground(UIApplication&) {}
    virtual void DidReceiveMemoryWarning(UIApplication&) {}
    virtual void WillTerminate(UIApplication&) {}
};

// Delegates are made by class name, as the application's entry names its delegate.
using ApplicationDelegateFactory = std::function<std::unique_ptr<UIApplicationDelegate>()>;
void RegisterApplicationDelegateClass(const std::string& name, ApplicationDelegateFactory factory);
std::unique_ptr<UIApplicationDelegate> MakeApplicationDelegate(const std::string& name);

// The application object. Life-cycle changes come from the window system (or tests): each calls the
// delegate, then posts its UIKit notification with the application as object.
class UIApplication
{
public:
    enum State
    {
        kStateActive,
        kStateInactive,
        kStateBackground,
    };

    // The process's application; null before one is made.
    static UIApplication* SharedApplication();
    // Makes the process's application with its delegate (replacing an earlier one).
    static UIApplication& Create(std::unique_ptr<UIApplicationDelegate> delegate);
    static void Destroy();

    UIApplicationDelegate* Delegate() const { return m_Delegate.get(); }
    State ApplicationState() const { return m_State; }

    // Will and did finish launching, with the launch options.
    bool Launch(const NotificationInfo& options);
    // Each does nothing when the application is already in the state it leads to.
    void BecomeActive();
    void ResignActive();
    void EnterBackground();
    void EnterForeground();
    void ReceiveMemoryWarning();
    // Will terminate, then the run loop of UIApplicationMain ends and it answers the status (0: a normal end,
    // 1: a failed start). A second termination changes nothing.
    void Terminate(int exitStatus = 0);
    bool IsTerminating() const { return m_Terminating; }
    int ExitStatus() const { return m_ExitStatus; }

    // The idle timer: while disabled the screen saver of the window system (when one runs) is kept off.
    bool IsIdleTimerDisabled() const { return m_IdleTimerDisabled; }
    void SetIdleTimerDisabled(bool disabled);

    // The interface orientation (1 portrait, 2 upside down, 3 landscape right, 4 landscape left) and the
    // status bar's visibility: kept for the application and its controllers; a desktop shows no status bar.
    int32_t StatusBarOrientation() const { return m_StatusBarOrientation; }
    void SetStatusBarOrientation(int32_t orientation) { m_StatusBarOrientation = orientation; }
    bool IsStatusBarHidden() const { return m_StatusBarHidden; }
    // The height the status bar takes: 20 points while shown, 0 while hidden.
    double StatusBarHeight() const { return m_StatusBarHidden ? 0.0 : 20.0; }
    void SetStatusBarHidden(bool hidden) { m_StatusBarHidden = hidden; }

private:
    explicit UIApplication(std::unique_ptr<UIApplicationDelegate> delegate);
    void Post(const char* name);

    std::unique_ptr<UIApplicationDelegate> m_Delegate;
    State m_State = kStateInactive;
    bool m_Terminating = false;
    int m_ExitStatus = 0;
    bool m_IdleTimerDisabled = false;
    int32_t m_StatusBarOrientation = 1;
    bool m_StatusBarHidden = false;
};

// Runs the application: the window system (SDL video; its offscreen driver without a display), the delegate
// made by class name, launch and activation (none when the launch terminated the application), then the main
// run loop until termination. Answers the termination's exit status, for the program's main to return.
// Without a usable video driver the reason is printed on standard error and the answer is 1.
int UIApplicationMain(int argc, char** argv, const char* principalClassName, const char* delegateClassName);
