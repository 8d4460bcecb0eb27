#pragma once
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/lighting/probes/LightProbeData.h"

// The matrix of an inner cell with the four corner positions: the inverse of the 3 x 3 matrix whose columns
// are the first three corners less the fourth, so that its rows give the corners' weights of a point less the
// fourth corner; column 3 is 0. A flat cell (no inverse) gives the zero matrix.
Matrix3x4f InnerCellMatrix(const Vector3f corners[4]);
