#include "Classes/Video/CameraFrames.h"

#include "Runtime/platform_ios/entry/GraphicsDeviceService.h"

void CameraCaptureFrameArrived(intptr_t textureHandle, void* userData)
{
    CameraFrameRecord* record = static_cast<CameraFrameRecord*>(userData);
    if (record == nullptr)
        return;
    record->nativeTexture = static_cast<uint64_t>(textureHandle);
    record->frameUpdated = 1;
    if (GraphicsDeviceService* device = ServiceSlot<GraphicsDeviceService>::Get())
        device->RegisterNativeTexture(record->textureID, textureHandle, 2);
}
