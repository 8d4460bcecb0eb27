#pragma once
#include "Runtime/foundation/image/RectInt.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Vector3.h"

// Points between world space and a viewport in pixels. The camera frame is the camera-to-world matrix: its
// position is the camera's, its third column the camera's z axis (the camera looks down -z).

// The point's pixel position in the viewport and its distance in front of the camera (negative behind it).
// False with (0, 0, 0) when the point's clip w is within 1e-7 of zero (a point in the camera plane).
bool ProjectPointToScreen(const Vector3f& point, const Matrix4x4f& cameraToWorld,
                          const Matrix4x4f& worldToClip, const RectInt& viewport, Vector3f& out);

// The world point at the pixel position (x, y) and the distance z in front of the camera. False with
// (0, 0, 0) when the clip-space point does not divide by its w or lies in the camera plane.
bool UnprojectScreenPoint(const Vector3f& screen, const Matrix4x4f& cameraToWorld,
                          const Matrix4x4f& clipToWorld, const RectInt& viewport, Vector3f& out);
