/*
 * Records the newest camera frame for the engine and registers its texture; until a graphics
 * device exists only the record changes, and a null record is ignored.
 */
#include "Classes/Video/CameraFrames.h"

#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"

void CameraCaptureFrameArrived(intptr_t textureHandle, void* userData)
{
    CameraFrameRecord* record = static_cast<CameraFrameRecord*>(userData);
    if (record == nullptr)
        return;
    record->nativeTexture = static_cast<uint64_t>(textureHandle);
    record->frameUpdated = 1;
    if (IsGfxDeviceCreated())
        GetRealGfxDevice().RegisterNativeTexture(static_cast<int32_t>(record->textureID), textureHandle, 2);
}
