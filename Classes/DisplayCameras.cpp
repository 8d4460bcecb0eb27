/*
 * Finishes outstanding rendering first on APIs other than Metal, and only then moves cameras off
 * the two buffers, which must still exist.
 */
#include "Classes/DisplayCameras.h"

#include "Classes/PlayerEntry.h"
#include "Runtime/platform_ios/entry/RenderingApi.h"
#include "Runtime/platform_ios/entry/ShellBridge.h"
#include "Runtime/rendering/camera/RenderCameraList.h"

void ReleaseDisplayCameras(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    if (OxlenSelectedRenderingAPI() != apiMetal)
        PlayerFinishRendering();
    ReleaseCamerasRenderingIntoDisplay(color, depth);
}
