/*
 * Ties a life-cycle listener to the default notification center. A constant table pairs a selector
 * with a notification name and a member function; registration walks it and adds an observer for
 * each selector the listener answers, and unregistration removes the observers by listener.
 */
#include "Classes/LifeCycleListener.h"

namespace
{
struct Observation
{
    LifeCycleSelector selector;
    const char* notification;
    void (LifeCycleListener::*call)(const Notification&);
};

constexpr Observation kObservations[] = {
    {LifeCycleSelector::didFinishLaunching, "UIApplicationDidFinishLaunchingNotification",
     &LifeCycleListener::didFinishLaunching},
    {LifeCycleSelector::didBecomeActive, "UIApplicationDidBecomeActiveNotification",
     &LifeCycleListener::didBecomeActive},
    {LifeCycleSelector::willResignActive, "UIApplicationWillResignActiveNotification",
     &LifeCycleListener::willResignActive},
    {LifeCycleSelector::didEnterBackground, "UIApplicationDidEnterBackgroundNotification",
     &LifeCycleListener::didEnterBackground},
    {LifeCycleSelector::willEnterForeground, "UIApplicationWillEnterForegroundNotification",
     &LifeCycleListener::willEnterForeground},
    {LifeCycleSelector::willTerminate, "UIApplicationWillTerminateNotification",
     &LifeCycleListener::willTerminate},
};
} // namespace

void RegisterLifeCycleListener(LifeCycleListener* listener)
{
    // RespondsTo is asked once per entry, here, so a selector answered only later gets no
    // observer. The lambda holds the plain listener pointer: unregister the listener before it is
    // destroyed.
    for (const Observation& observation : kObservations)
        if (listener->RespondsTo(observation.selector))
            NotificationCenter::Default().AddObserver(
                listener, observation.notification,
                [listener, call = observation.call](const Notification& notification)
                { (listener->*call)(notification); });
}

void UnregisterLifeCycleListener(LifeCycleListener* listener)
{
    NotificationCenter::Default().RemoveObserver(listener);
}
