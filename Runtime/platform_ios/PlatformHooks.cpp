/*
 * Both functions return their argument unchanged, null included, and touch no state.
 */
#include "Runtime/platform_ios/PlatformHooks.h"

int32_t PlatformPauseHook(int32_t pauseState)
{
    return pauseState;
}

AsyncOperation* PlatformSceneLoadHook(AsyncOperation* operation)
{
    return operation;
}
