/*
 * Maps the sleep timeout onto the application's idle timer, which is only on or off, so with an
 * application present a timeout of 60 reads back as 15.
 */
#include "Runtime/platform_ios/IdleTimer.h"

#include "Platform/UIKit/UIApplication.h"

bool IsIdleTimerEnabled()
{
    const UIApplication* application = UIApplication::SharedApplication();
    return application == nullptr || !application->IsIdleTimerDisabled();
}

void SetIdleTimerEnabled(bool enabled)
{
    if (UIApplication* application = UIApplication::SharedApplication())
        application->SetIdleTimerDisabled(!enabled);
}

int32_t IPhoneGetSleepTimeout()
{
    return IsIdleTimerEnabled() ? 15 : -1;
}

void IPhoneSetSleepTimeout(int32_t timeout)
{
    SetIdleTimerEnabled(timeout != -1);
}
