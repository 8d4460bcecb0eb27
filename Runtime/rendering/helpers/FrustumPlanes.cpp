/*
 * Reads the clip planes straight out of a matrix's rows and publishes those of the current camera
 * as shader built-ins. The update has to be called again whenever the device's view or projection
 * changes, as the built-in vectors keep their last values.
 */
#include "Runtime/rendering/helpers/FrustumPlanes.h"

#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/gfx_device/GfxDevice.h"

namespace
{
// Row 3 of the matrix plus sign times row `row`, normalised by its normal's length.
Plane RowPlane(const Matrix4x4f& m, int row, float sign)
{
    const Vector3f normal(m.Get(3, 0) + sign * m.Get(row, 0), m.Get(3, 1) + sign * m.Get(row, 1),
                          m.Get(3, 2) + sign * m.Get(row, 2));
    const float distance = m.Get(3, 3) + sign * m.Get(row, 3);
    const float length = Magnitude(normal);
    // Dividing by a zero length would fill the plane with infinities or NaNs.
    if (length == 0.0f)
        return Plane(normal, distance);
    return Plane(normal / length, distance / length);
}
} // namespace

void ExtractFrustumPlanes(const Matrix4x4f& matrix, Plane out[kFrustumPlaneCount])
{
    for (int axis = 0; axis < 3; ++axis)
    {
        // For the identity matrix, axis 0 gives normal (1, 0, 0) with distance 1, inside where x
        // >= -1, and then (-1, 0, 0) with distance 1, inside where x <= 1.
        out[axis * 2] = RowPlane(matrix, axis, 1.0f);
        out[axis * 2 + 1] = RowPlane(matrix, axis, -1.0f);
    }
}

void UpdateCameraWorldClipPlanes(GfxDevice& device)
{
    const Matrix4x4f projection = device.GetDeviceProjectionMatrix();
    Matrix4x4f viewProjection;
    MultiplyMatrices4x4(&projection, &device.GetViewMatrix(), &viewProjection);
    Plane planes[kFrustumPlaneCount];
    ExtractFrustumPlanes(viewProjection, planes);
    // Relies on the six built-in vectors having consecutive indices in the order of the planes.
    for (int index = 0; index < kFrustumPlaneCount; ++index)
        device.builtinValues.vectors[kBuiltinVectorCameraWorldClipPlanes0 + index] = Vector4f(
            planes[index].normal.x, planes[index].normal.y, planes[index].normal.z, planes[index].distance);
}
