#pragma once
#include <cstdint>

// The fields of the engine's record of a live camera texture that a captured frame writes: the native
// texture of the latest frame, the engine texture ID the frames are shown under (set by the engine), and
// the frame-updated mark.
struct CameraFrameRecord
{
    uint64_t nativeTexture = 0;
    uint32_t textureID = 0;
    uint16_t frameUpdated = 0;
};

// A frame arrived for the record (user data): stores the handle, marks the frame updated and files the
// handle under the record's texture ID with the graphics device, as a two-dimensional texture.
void CameraCaptureFrameArrived(intptr_t textureHandle, void* userData);
