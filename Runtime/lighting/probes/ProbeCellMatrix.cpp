#include "Runtime/lighting/probes/ProbeCellMatrix.h"

Matrix3x4f InnerCellMatrix(const Vector3f corners[4])
{
    const Vector3f a = corners[0] - corners[3];
    const Vector3f b = corners[1] - corners[3];
    const Vector3f c = corners[2] - corners[3];
    // The inverse's rows are the cross products of the other two columns over the determinant.
    const Vector3f rows[3] = {Cross(b, c), Cross(c, a), Cross(a, b)};
    const float determinant = Dot(a, rows[0]);
    Matrix3x4f matrix;
    if (determinant == 0.0f)
        return matrix;
    for (int row = 0; row < 3; ++row)
    {
        matrix.Get(row, 0) = rows[row].x / determinant;
        matrix.Get(row, 1) = rows[row].y / determinant;
        matrix.Get(row, 2) = rows[row].z / determinant;
    }
    return matrix;
}
