#pragma once
#include "Platform/Foundation/NotificationCenter.h"

// The application life-cycle notifications a listener may answer.
enum class LifeCycleSelector
{
    didFinishLaunching,
    didBecomeActive,
    willResignActive,
    didEnterBackground,
    willEnterForeground,
    willTerminate,
};

// A plug-in that follows the application's life cycle. Every call is optional: a listener answers the
// selectors it implements through RespondsTo.
class LifeCycleListener
{
public:
    virtual ~LifeCycleListener() = default;

    virtual bool RespondsTo(LifeCycleSelector) const { return false; }
    virtual void didFinishLaunching(const Notification&) {}
    virtual void didBecomeActive(const Notification&) {}
    virtual void willResignActive(const Notification&) {}
    virtual void didEnterBackground(const Notification&) {}
    virtual void willEnterForeground(const Notification&) {}
    virtual void willTerminate(const Notification&) {}
};

// Observes, for each selector the listener answers, the matching application notification.
void RegisterLifeCycleListener(LifeCycleListener* listener);
void UnregisterLifeCycleListener(LifeCycleListener* listener);
