#pragma once
#include "Runtime/foundation/math/Vector3.h"

#include <cstdint>

class CubeFilterPass;
class GfxDevice;

constexpr int32_t kCubeFaceCount = 6;

// The texture coordinates of a cube face's four corners (+X, -X, +Y, -Y, +Z, -Z), in the table's order;
// the face's quad draws them as corners 1, 4, 3, 2.
extern const Vector3f kCubeFaceCorners[kCubeFaceCount][4];

// Draws one face of the destination cube render texture (by instance ID) at a mip level: binds it, clears
// its colour to (1, 0, 0, 0) where the device keeps surfaces' contents by default, loads the full-screen
// orthographic matrices (near -1, far 100), sends the pass's per-draw values and draws one quad over 0..1 at
// the depth whose texture coordinates are the face's corner directions.
void DrawCubeFace(GfxDevice& device, const CubeFilterPass& pass, int32_t destinationID, int32_t mipLevel,
                  int32_t face, float depth);
