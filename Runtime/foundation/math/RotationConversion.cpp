/*
 * Converts rotations between quaternions, matrices and Euler angles, and builds them from
 * directions. The matrix is the common form: quaternions reach Euler angles through it, and the
 * look and from-to rotations are made as matrices before MatrixToQuaternion turns them into
 * quaternions. The Euler functions must agree on the order Ry Rx Rz, since the elements read in
 * MatrixToEuler hold only for that product.
 */
#include "Runtime/foundation/math/RotationConversion.h"

#include "Runtime/foundation/math/Matrix3x3.h"
#include "Runtime/foundation/math/Matrix4x4.h"

#include <cmath>

namespace
{
// The nine rotation elements of q, written through the caller's element accessor.
template <class Matrix> void WriteQuaternionRotation(const Quaternionf& q, Matrix& m)
{
    // The formula assumes a unit q; another length gives a matrix that is not a pure rotation.
    float x2 = q.x * 2.0f;
    float y2 = q.y * 2.0f;
    float z2 = q.z * 2.0f;
    m.Get(0, 0) = 1.0f - (q.y * y2 + q.z * z2);
    m.Get(1, 1) = 1.0f - (q.x * x2 + q.z * z2);
    m.Get(2, 2) = 1.0f - (q.x * x2 + q.y * y2);
    m.Get(1, 0) = q.x * y2 + q.w * z2;
    m.Get(0, 1) = q.x * y2 - q.w * z2;
    m.Get(2, 0) = q.x * z2 - q.w * y2;
    m.Get(0, 2) = q.x * z2 + q.w * y2;
    m.Get(2, 1) = q.y * z2 + q.w * x2;
    m.Get(1, 2) = q.y * z2 - q.w * x2;
}

// Brings an angle into range once: below -0.0001 a full turn is added, above 6.2830853 one is taken off.
float WrapAngle(float angle)
{
    // The small margin leaves rounding noise just below zero where it is instead of moving it to
    // nearly a full turn. One step is enough because asin and atan2 stay within half a turn of
    // zero.
    if (angle < -0.0001f)
        return angle + 6.2831855f;
    if (angle > 6.2830853f)
        return angle - 6.2831855f;
    return angle;
}
} // namespace

void QuaternionToMatrix(const Quaternionf& q, Matrix3x3f& out)
{
    WriteQuaternionRotation(q, out);
}

void QuaternionToMatrix(const Quaternionf& q, Matrix4x4f& out)
{
    WriteQuaternionRotation(q, out);
    out.Get(3, 0) = 0.0f;
    out.Get(3, 1) = 0.0f;
    out.Get(3, 2) = 0.0f;
    out.Get(0, 3) = 0.0f;
    out.Get(1, 3) = 0.0f;
    out.Get(2, 3) = 0.0f;
    out.Get(3, 3) = 1.0f;
}

Quaternionf MatrixToQuaternion(const Matrix3x3f& m)
{
    Quaternionf q;
    float trace = m.Get(0, 0) + m.Get(1, 1) + m.Get(2, 2);
    // For a rotation, trace + 1 is 4 w w, so a positive trace means w is large enough to divide
    // by. The identity has trace 3: s is 2, w is 1.
    if (trace > 0.0f)
    {
        float s = std::sqrt(trace + 1.0f);
        q.w = s / 2.0f;
        s = 0.5f / s;
        q.x = (m.Get(2, 1) - m.Get(1, 2)) * s;
        q.y = (m.Get(0, 2) - m.Get(2, 0)) * s;
        q.z = (m.Get(1, 0) - m.Get(0, 1)) * s;
    }
    else
    {
        // Start from the largest diagonal element; ties keep the lower index.
        static const int kNext[3] = {1, 2, 0};
        int i = m.Get(1, 1) > m.Get(0, 0) ? 1 : 0;
        if (m.Get(2, 2) > m.Get(i, i))
            i = 2;
        int j = kNext[i];
        int k = kNext[j];
        // The radicand is four times the square of component i, the largest of the vector part,
        // which keeps the division below well away from zero. A half turn about x has diagonal 1,
        // -1, -1, so s is 2 and x is 1.
        float s = std::sqrt(m.Get(i, i) - m.Get(j, j) - m.Get(k, k) + 1.0f);
        float vector[3];
        vector[i] = s / 2.0f;
        s = 0.5f / s;
        q.w = (m.Get(k, j) - m.Get(j, k)) * s;
        vector[j] = (m.Get(j, i) + m.Get(i, j)) * s;
        vector[k] = (m.Get(k, i) + m.Get(i, k)) * s;
        q.x = vector[0];
        q.y = vector[1];
        q.z = vector[2];
    }
    return Normalize(q);
}

Quaternionf MatrixToQuaternion(const Matrix4x4f& m)
{
    return MatrixToQuaternion(Matrix3x3f(m));
}

Quaternionf EulerToQuaternion(const Vector3f& euler)
{
    float halfX = euler.x * 0.5f;
    float halfY = euler.y * 0.5f;
    float halfZ = euler.z * 0.5f;
    Quaternionf qx(std::sin(halfX), 0.0f, 0.0f, std::cos(halfX));
    Quaternionf qy(0.0f, std::sin(halfY), 0.0f, std::cos(halfY));
    Quaternionf qz(0.0f, 0.0f, std::sin(halfZ), std::cos(halfZ));
    // The rightmost factor acts first: z, then x, then y.
    return qy * qx * qz;
}

bool MatrixToEuler(const Matrix3x3f& m, Vector3f& euler)
{
    float m12 = m.Get(1, 2);
    if (m12 < 0.999f && m12 > -0.999f)
    {
        // Element (1, 2) is -sin x. A value of -0.5 gives 0.5236, and 0.5 gives -0.5236, wrapped
        // to 5.7596.
        euler.x = WrapAngle(std::asin(-m12));
        euler.y = WrapAngle(std::atan2(m.Get(0, 2), m.Get(2, 2)));
        euler.z = WrapAngle(std::atan2(m.Get(1, 0), m.Get(1, 1)));
        return true;
    }
    // Here cos x is almost 0, so the elements used above vanish and y and z turn about the same
    // axis. Only their difference can be recovered; it is given to y, with z set to 0.
    if (m12 <= -0.999f)
    {
        euler.x = 1.5707964f;
        euler.y = WrapAngle(std::atan2(m.Get(0, 1), m.Get(0, 0)));
        euler.z = 0.0f;
        return false;
    }
    // At the opposite pole the sum of y and z is what remains, and element (0, 1) is minus its
    // sine, hence the sign change.
    euler.x = 4.712389f;
    euler.y = WrapAngle(std::atan2(-m.Get(0, 1), m.Get(0, 0)));
    euler.z = 0.0f;
    return false;
}

Vector3f QuaternionToEuler(const Quaternionf& q)
{
    Matrix3x3f m;
    QuaternionToMatrix(q, m);
    Vector3f euler;
    // The result is ignored because the angles written near a pole still describe the rotation.
    MatrixToEuler(m, euler);
    return euler;
}

bool LookRotationToMatrix(const Vector3f& forward, const Vector3f& up, Matrix3x3f& out)
{
    float forwardLength = Magnitude(forward);
    if (forwardLength < 1e-5f)
    {
        out.SetIdentity();
        return false;
    }
    Vector3f z = forward / forwardLength;
    Vector3f x = Cross(up, z);
    float xLength = Magnitude(x);
    // up is not normalised, so a very short up ends here as well as one parallel to forward.
    if (xLength < 1e-5f)
    {
        out.SetIdentity();
        return false;
    }
    x = x / xLength;
    Vector3f y = Cross(z, x);
    if (std::fabs(SqrMagnitude(y) - 1.0f) > 1e-6f)
        return false;

    out.SetColumn(0, x);
    out.SetColumn(1, y);
    out.SetColumn(2, z);
    return true;
}

bool LookRotationToQuaternion(const Vector3f& forward, const Vector3f& up, Quaternionf& out)
{
    Matrix3x3f m;
    // The matrix is local, so the identity written for degenerate input does not reach the caller.
    if (!LookRotationToMatrix(forward, up, m))
        return false;
    out = MatrixToQuaternion(m);
    return true;
}

Quaternionf FromToQuaternion(const Vector3f& from, const Vector3f& to)
{
    float fromLength = Magnitude(from);
    float toLength = Magnitude(to);
    // Tested before the divisions, which would otherwise blow up on a zero vector.
    if (fromLength < 1e-5f || toLength < 1e-5f)
        return Quaternionf::Identity();
    return FromToQuaternionSafe(from / fromLength, to / toLength);
}

Quaternionf FromToQuaternionSafe(const Vector3f& from, const Vector3f& to)
{
    Matrix3x3f m;
    m.SetFromToRotation(from, to);
    return MatrixToQuaternion(m);
}
