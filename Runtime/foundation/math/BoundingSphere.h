#pragma once
#include "Runtime/foundation/math/Vector3.h"

// A sphere around a slice of a view frustum (corners in the ring order of GetFrustumCorners): the
// sphere on the far diagonal's midpoint when it holds the near corners, else the one on the near
// diagonal's midpoint when it holds the far corners, else the sphere through four corners.
void GetFrustumSliceBoundingSphere(const Vector3f corners[8], Vector3f& center, float& radius);

// The sphere through four points, from 4x4 determinants in double precision. Four coplanar points
// give non-finite values.
void CircumscribedSphere(const Vector3f points[4], Vector3f& center, float& radius);
