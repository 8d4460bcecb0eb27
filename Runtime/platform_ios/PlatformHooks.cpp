#include "Runtime/platform_ios/PlatformHooks.h"

#include "Runtime/platform_ios/keyboard/KeyboardDelegate.h"

int32_t PlatformPauseHook(int32_t pauseState)
{
    return pauseState;
}

AsyncOperation* PlatformSceneLoadHook(AsyncOperation* operation)
{
    // The on-screen keyboard does not outlive the scene it was opened in.
    if (operation != nullptr)
        KeyboardHide();
    return operation;
}
