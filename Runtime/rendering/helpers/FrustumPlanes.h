#pragma once
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Plane.h"

class GfxDevice;

enum FrustumPlaneIndex : int
{
    kFrustumPlaneLeft,
    kFrustumPlaneRight,
    kFrustumPlaneBottom,
    kFrustumPlaneTop,
    kFrustumPlaneNear,
    kFrustumPlaneFar,
    kFrustumPlaneCount
};

// The six planes of a view-projection matrix in that order, inside positive, normalised: row 3 plus and minus
// rows 0, 1 and 2. A plane without a normal stays unnormalised.
void ExtractFrustumPlanes(const Matrix4x4f& matrix, Plane out[kFrustumPlaneCount]);

// Writes the planes of the device's projection times its view to the built-in vectors
// "oxlen_CameraWorldClipPlanes0" to "oxlen_CameraWorldClipPlanes5" (normal, distance).
void UpdateCameraWorldClipPlanes(GfxDevice& device);
