// The camera's cached view and projection matrices and what is derived from them.
#include "Runtime/rendering/camera/Camera.h"

#include "Runtime/foundation/math/MatrixInversion.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/rendering/helpers/FrustumPlanes.h"

#include <algorithm>
#include <cmath>

namespace
{
// A projection has no oblique near plane when the x and y terms of its third row are zero.
bool IsNonOblique(const Matrix4x4f& projection)
{
    // Elements are stored column by column, so indices 2 and 6 are the third row of columns 0 and
    // 1.
    return projection[2] == 0.0f && projection[6] == 0.0f;
}

// Whether any off-diagonal element of the upper-left 3x3 block is not zero.
bool HasOffDiagonalTerms(const Matrix4x4f& m)
{
    // A centred perspective or orthographic projection passes with false. An off-centre
    // perspective has terms in the third column of this block and gives true.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            if (row != column && m.Get(row, column) != 0.0f)
                return true;
    return false;
}
} // namespace

// Rebuilds the view from the transform only when it is both dirty and implicit; a matrix given to
// SetWorldToCameraMatrix is returned as it was set. The reference points at the cache, so a later
// rebuild changes what the caller sees.
const Matrix4x4f& Camera::GetWorldToCameraMatrix()
{
    if (m_DirtyWorldToCamera && m_ImplicitWorldToCamera)
    {
        // View space looks along negative z while the transform looks along positive z. A point 5
        // units ahead has local z 5 and gets view z -5.
        Matrix4x4f flipZ;
        flipZ.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
        const GameObject* gameObject = GetGameObject();
        const Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
        if (transform != nullptr)
        {
            // Scale is left out so that a scaled game object does not stretch the view.
            const Matrix4x4f worldToLocal = transform->GetWorldToLocalMatrixNoScale();
            MultiplyMatrices4x4(&flipZ, &worldToLocal, &m_WorldToCamera);
        }
        else
            m_WorldToCamera = flipZ;
    }
    m_DirtyWorldToCamera = false;
    return m_WorldToCamera;
}

const Matrix4x4f& Camera::GetProjectionMatrix()
{
    if (m_DirtyProjection && m_ImplicitProjection)
        m_Projection = CalculateProjection(m_NearClip, m_FarClip);
    m_DirtyProjection = false;
    return m_Projection;
}

const Matrix4x4f& Camera::GetWorldToClipMatrix()
{
    if (m_DirtyWorldToClip)
    {
        const Matrix4x4f projection = GetProjectionMatrix();
        const Matrix4x4f worldToCamera = GetWorldToCameraMatrix();
        // The product applies the view first and the projection second. It is guarded by its own
        // flag alone, so code that changes either input must also set m_DirtyWorldToClip or
        // callers keep getting the old product.
        MultiplyMatrices4x4(&projection, &worldToCamera, &m_WorldToClip);
        m_DirtyWorldToClip = false;
    }
    return m_WorldToClip;
}

Matrix4x4f Camera::GetCameraToWorldMatrix()
{
    Matrix4x4f cameraToWorld;
    // Computed anew on each call. The general inverse is needed because a view matrix set
    // explicitly may hold more than rotation and translation.
    InvertMatrixGeneral(GetWorldToCameraMatrix(), cameraToWorld);
    return cameraToWorld;
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4f& matrix)
{
    m_WorldToCamera = matrix;
    // From now on the transform no longer drives the view, until ResetWorldToCameraMatrix or a
    // restored implicit state hands it back.
    m_ImplicitWorldToCamera = false;
    m_DirtyWorldToClip = true;
}

void Camera::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_Projection = matrix;
    m_ImplicitProjection = false;
    m_DirtyWorldToClip = true;
    // An oblique matrix is not copied here, so m_NonObliqueProjection keeps the last plain one for
    // GetSkyboxProjection.
    if (IsNonOblique(matrix))
    {
        m_NonObliqueProjection = matrix;
        m_ImplicitNonObliqueProjection = false;
        m_DirtyNonObliqueProjection = false;
    }
}

// Copies the caches without refreshing them, so an implicit matrix may be out of date in the copy.
// That does no harm, because RestoreMatrices marks everything dirty and implicit matrices are
// rebuilt on next use.
CameraMatrixState Camera::SaveMatrices() const
{
    CameraMatrixState state;
    state.worldToCamera = m_WorldToCamera;
    state.projection = m_Projection;
    state.nonObliqueProjection = m_NonObliqueProjection;
    state.implicitWorldToCamera = m_ImplicitWorldToCamera;
    state.implicitProjection = m_ImplicitProjection;
    state.implicitNonObliqueProjection = m_ImplicitNonObliqueProjection;
    return state;
}

void Camera::RestoreMatrices(const CameraMatrixState& state)
{
    m_WorldToCamera = state.worldToCamera;
    m_Projection = state.projection;
    m_NonObliqueProjection = state.nonObliqueProjection;
    m_ImplicitWorldToCamera = state.implicitWorldToCamera;
    m_ImplicitProjection = state.implicitProjection;
    m_ImplicitNonObliqueProjection = state.implicitNonObliqueProjection;
    m_DirtyWorldToCamera = true;
    m_DirtyProjection = true;
    m_DirtyWorldToClip = true;
    m_DirtyNonObliqueProjection = true;
}

bool Camera::HasNonObliqueProjection()
{
    return IsNonOblique(GetProjectionMatrix());
}

float Camera::GetProjectionNear()
{
    const Matrix4x4f& projection = GetProjectionMatrix();
    // The clip field is the answer for an implicit projection, and the fallback for a matrix whose
    // off-diagonal terms tilt or shift its planes.
    if (m_ImplicitProjection || HasOffDiagonalTerms(projection))
        return m_NearClip;
    Plane planes[kFrustumPlaneCount];
    ExtractFrustumPlanes(projection, planes);
    // The near plane's normal points into the frustum, so its distance in view space is negative:
    // a near clip of 0.3 gives -0.3, returned as 0.3. The far plane faces back, so
    // GetProjectionFar needs no sign change.
    return -planes[kFrustumPlaneNear].distance;
}

float Camera::GetProjectionFar()
{
    const Matrix4x4f& projection = GetProjectionMatrix();
    if (m_ImplicitProjection || HasOffDiagonalTerms(projection))
        return m_FarClip;
    Plane planes[kFrustumPlaneCount];
    ExtractFrustumPlanes(projection, planes);
    return planes[kFrustumPlaneFar].distance;
}

// Gives the camera's non-oblique view with another near plane. Implicit projections are simply
// calculated again; explicit ones have their frustum edges recovered from the matrix.
Matrix4x4f Camera::GetSkyboxProjection(float nearPlane)
{
    if (m_ImplicitNonObliqueProjection)
    {
        if (m_DirtyNonObliqueProjection)
        {
            m_NonObliqueProjection = CalculateProjection(m_NearClip, m_FarClip);
            m_DirtyNonObliqueProjection = false;
        }
        return CalculateProjection(nearPlane, m_FarClip);
    }
    // An off-centre frustum through the last non-oblique projection's edges at the camera's near plane,
    // scaled to the other near plane.
    const Matrix4x4f& n = m_NonObliqueProjection;
    // n[0] is 2 * near / width, so this recovers the width at the near plane, and halfX is the
    // right edge's share of it. With near 1, n[0] 1 and n[8] 0.5 the width is 2 and halfX 0.75, so
    // the edges are -0.5 and 1.5. For a near plane of 0.5, k halves them to -0.25 and 0.75, which
    // keeps the view angles.
    const float columnScale = 2.0f * m_NearClip / n[0];
    const float rowScale = 2.0f * m_NearClip / n[5];
    const float k = nearPlane / m_NearClip;
    const float halfX = (n[8] + 1.0f) / 2.0f;
    const float halfY = (n[9] + 1.0f) / 2.0f;
    const float left = k * columnScale * (halfX - 1.0f);
    const float right = k * columnScale * halfX;
    const float top = k * rowScale * halfY;
    const float bottom = k * rowScale * (halfY - 1.0f);
    Matrix4x4f frustum;
    frustum.SetFrustum(left, right, top, bottom, nearPlane, m_FarClip);
    return frustum;
}

Matrix4x4f Camera::CalculateProjection(float nearPlane, float farPlane) const
{
    Matrix4x4f projection;
    // The orthographic size is half the view's height: size 5 with aspect 2 spans -10 to 10 across
    // and -5 to 5 up.
    if (m_Orthographic)
        projection.SetOrthographic(-m_OrthographicSize * m_Aspect, m_OrthographicSize * m_Aspect,
                                   -m_OrthographicSize, m_OrthographicSize, nearPlane, farPlane);
    else
        projection.SetPerspective(m_FieldOfView, m_Aspect, nearPlane, farPlane);
    return projection;
}

Vector3f Camera::GetPosition() const
{
    const GameObject* gameObject = GetGameObject();
    const Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    // A camera without a transform counts as standing at the origin.
    return transform != nullptr ? transform->GetPosition() : Vector3f();
}

// The first component is where shadows end, the second the far clip. Shadows cannot reach past the
// far clip: a shadow distance of 150 with a far clip of 100 gives 100 for both.
Vector2f Camera::GetShadowRange() const
{
    const QualitySettings* quality = FindQualitySettings();
    const float distance = quality != nullptr ? std::min(m_FarClip, quality->GetShadowDistance()) : m_FarClip;
    return Vector2f(distance, m_FarClip);
}

void Camera::ResetWorldToCameraMatrix()
{
    m_ImplicitWorldToCamera = true;
    m_DirtyWorldToCamera = true;
    // GetWorldToClipMatrix looks only at its own flag, so marking the view alone would leave the
    // old product in use.
    m_DirtyWorldToClip = true;
}
