#pragma once
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/foundation/math/Vector4.h"

// The weights of the corners a, b and c for the point p, computed in the plane of the triangle's largest
// normal component, then the reciprocal of the projected double area: (wa, wb, wc, 1 / area2).
// A triangle of zero area gives non-finite values.
Vector4f BarycentricCoordinates3DTriangle(const Vector3f triangle[3], const Vector3f& p);
