/*
 * Answers the display and camera queries with constants, except ShouldRenderThisCamera, which
 * inverts its flag.
 */
#include "Classes/PlatformDisplayAnswers.h"

int32_t DisplayActivate(void*, int32_t, int32_t, int32_t)
{
    return 0;
}

int32_t DisplaySetParams(void*, int32_t, int32_t, int32_t, int32_t)
{
    return 0;
}

int32_t DisplayRelativeMouseAt(float, float, float* relativeX, float* relativeY)
{
    // Either output may be null; the other is still written, and the input position is ignored.
    if (relativeX != nullptr)
        *relativeX = 0.0f;
    if (relativeY != nullptr)
        *relativeY = 0.0f;
    return 0;
}

void* CameraExternalTarget(void*)
{
    return nullptr;
}

int32_t CanInitializeEngineGraphics()
{
    return 1;
}

bool ShouldRenderThisCamera(bool flag)
{
    return !flag;
}
