#pragma once
#include <cstdint>

// How large a texture is made on the current device, from the device's non-power-of-two support (0 none,
// 1 restricted: only without mip levels, 2 full) and whether compressed textures must be power-of-two sized
// when support is not full (devices that sample PVRTC).

// The device edge of a data edge: rounded up to the format's block alignment, then to a power of two unless
// the device takes this size as it is.
int32_t GetDeviceSize(int32_t size, bool hasMipMap, int32_t format);
// Whether a texture of the format can keep a non-power-of-two size on the device.
bool CanUseNPOTSize(int32_t format, bool hasMipMap);
