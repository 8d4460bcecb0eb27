#pragma once
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Ray.h"
#include "Runtime/foundation/math/SphericalHarmonics.h"

// The natives of the OxlenEngine.Matrix4x4, OxlenEngine.Bounds and
// OxlenEngine.Rendering.SphericalHarmonicsL2 bindings: values arrive by address, results return by value.
namespace matrix_natives
{
// The general inverse; a singular matrix gives zeros.
Matrix4x4f Inverse(const Matrix4x4f* m);
Matrix4x4f Transpose(const Matrix4x4f* m);
// False, with a zero result, when singular.
bool Invert(const Matrix4x4f* m, Matrix4x4f* result);
// Every element within 1e-5 of the identity's.
bool IsIdentity(const Matrix4x4f* m);
Matrix4x4f TRS(const Vector3f* position, const Quaternionf* rotation, const Vector3f* scale);
Matrix4x4f Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
// Field of view in degrees.
Matrix4x4f Perspective(float fov, float aspect, float zNear, float zFar);
} // namespace matrix_natives

namespace bounds_natives
{
bool Contains(const AABB* bounds, const Vector3f* point);
// 0 inside.
float SqrDistance(const AABB* bounds, const Vector3f* point);
// The distance along the ray to where it enters the box (negative when the origin is inside); 0 on a miss.
bool IntersectRay(const Ray* ray, const AABB* bounds, float* distance);
Vector3f GetClosestPoint(const AABB* bounds, const Vector3f* point);
} // namespace bounds_natives

namespace spherical_harmonics_natives
{
// All 27 coefficients zero.
void Clear(SphericalHarmonicsL2* sh);
// r, g, b to coefficient 0 of red, green, blue.
void AddAmbientLight(const ColorRGBA* color, SphericalHarmonicsL2* sh);
void AddDirectionalLight(const Vector3f* direction, const ColorRGBA* color, SphericalHarmonicsL2* sh);
} // namespace spherical_harmonics_natives
