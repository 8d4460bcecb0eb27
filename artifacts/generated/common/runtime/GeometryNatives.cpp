/*
 * Backs the script matrix, bounds and spherical harmonics bindings with the engine's math
 * routines. Matrix functions build their result in a local and return it, except Invert, which
 * fills the caller's matrix, while the harmonics functions change the caller's object in place. No
 * state is kept between calls.
 */
#include "artifacts/generated/common/runtime/GeometryNatives.h"

#include "Runtime/foundation/math/BoundsIntersection.h"
#include "Runtime/foundation/math/MatrixInversion.h"
#include "Runtime/foundation/math/RayIntersection.h"

#include <cstring>

namespace matrix_natives
{
Matrix4x4f Inverse(const Matrix4x4f* m)
{
    Matrix4x4f copy = *m;
    Matrix4x4f result;
    // The success flag is dropped here, so a singular input shows only as a zero matrix; Invert
    // hands the flag back.
    InvertMatrixGeneral(copy, result);
    return result;
}

Matrix4x4f Transpose(const Matrix4x4f* m)
{
    Matrix4x4f result = *m;
    result.Transpose();
    return result;
}

bool Invert(const Matrix4x4f* m, Matrix4x4f* result)
{
    return InvertMatrixGeneral(*m, *result);
}

bool IsIdentity(const Matrix4x4f* m)
{
    // With this tolerance a diagonal element of 1.000001 still passes, while 1.001 does not.
    return m->IsIdentity(1e-5f);
}

Matrix4x4f TRS(const Vector3f* position, const Quaternionf* rotation, const Vector3f* scale)
{
    Matrix4x4f result;
    result.SetTranslationRotationScale(*position, *rotation, *scale);
    return result;
}

Matrix4x4f Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    Matrix4x4f result;
    result.SetOrthographic(left, right, bottom, top, zNear, zFar);
    return result;
}

Matrix4x4f Perspective(float fov, float aspect, float zNear, float zFar)
{
    Matrix4x4f result;
    result.SetPerspective(fov, aspect, zNear, zFar);
    return result;
}
} // namespace matrix_natives

namespace bounds_natives
{
bool Contains(const AABB* bounds, const Vector3f* point)
{
    return bounds->Contains(*point);
}

float SqrDistance(const AABB* bounds, const Vector3f* point)
{
    // The result is squared: a point 3 units from the nearest face gives 9.
    return SqrDistancePointAABB(*point, *bounds);
}

bool IntersectRay(const Ray* ray, const AABB* bounds, float* distance)
{
    float tNear = 0.0f;
    float tFar = 0.0f;
    // For a box from -1 to 1 on z and a ray along +z, an origin at z = -5 gives 4 and one at the
    // centre gives -1. A distance of 0 can also be a hit that starts on a face, so callers must
    // test the return value.
    bool hit = IntersectRayAABB(*ray, *bounds, tNear, tFar);
    *distance = hit ? tNear : 0.0f;
    return hit;
}

Vector3f GetClosestPoint(const AABB* bounds, const Vector3f* point)
{
    Vector3f closest;
    float sqrDistance = 0.0f;
    ClosestPointAABB(*point, *bounds, closest, sqrDistance);
    return closest;
}
} // namespace bounds_natives

namespace spherical_harmonics_natives
{
void Clear(SphericalHarmonicsL2* sh)
{
    // The size covers all coefficients only while the member is a true array; for a pointer it
    // would be the pointer's own size.
    std::memset(sh->sh, 0, sizeof(sh->sh));
}

void AddAmbientLight(const ColorRGBA* color, SphericalHarmonicsL2* sh)
{
    sh->AddAmbientLight(*color);
}

void AddDirectionalLight(const Vector3f* direction, const ColorRGBA* color, SphericalHarmonicsL2* sh)
{
    sh->AddDirectionalLight(*direction, *color);
}
} // namespace spherical_harmonics_natives
