#pragma once
#include "Runtime/foundation/math/Vector3.h"

class Matrix4x4f;

// Corners of view volumes, in ring order: (min x, min y), (max x, min y), (max x, max y), (min x, max y)
// on the near plane (corners 0-3), then the same on the far plane (corners 4-7).

// The corners of the clip-space cube taken through an inverse view-projection matrix with division by
// w; a corner whose w is within 1e-7 of zero becomes the origin.
void GetFrustumCorners(const Matrix4x4f& inverseViewProjection, Vector3f out[8]);
// The part of a frustum between the fractions a and b of the way from the near to the far plane.
void GetFrustumSliceCorners(const Vector3f corners[8], float a, float b, Vector3f out[8]);
// A spot light's volume as a pyramid: out[0] is the apex (column 3 of m), out[1..4] the base corners at
// range along column 2, spread by range / k along columns 0 and 1.
void GetSpotLightPyramid(const Matrix4x4f& m, float range, float k, Vector3f out[5]);
