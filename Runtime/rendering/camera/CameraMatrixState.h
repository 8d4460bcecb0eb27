#pragma once
#include "Runtime/foundation/math/Matrix4x4.h"

// A camera's view and projection as Camera::SaveMatrices copies them out and Camera::RestoreMatrices puts
// them back: the world-to-camera matrix, the projection, the non-oblique projection and whether each is
// implicit.
struct CameraMatrixState
{
    Matrix4x4f worldToCamera;
    Matrix4x4f projection;
    Matrix4x4f nonObliqueProjection;
    bool implicitWorldToCamera = true;
    bool implicitProjection = true;
    bool implicitNonObliqueProjection = true;
};
