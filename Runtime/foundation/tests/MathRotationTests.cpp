/*
 * Checks the conversions between Euler angles, matrices and quaternions, along with slerp, look
 * and from-to rotations, against expectations built here from elementary axis rotations or known
 * half-angle values. Quaternions are compared component by component where the sign is part of the
 * result, and up to sign where only the rotation matters. Angles are in radians except where a
 * test multiplies by a degree constant. The tests share no state, so their order is free.
 */
#include "Runtime/foundation/math/MathConstants.h"
#include "Runtime/foundation/math/Matrix3x3.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/RotationConversion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Takes the other two axes in cyclic order, which puts the minus sign in the right place for each
// axis. Axis 0 gives i = 1, j = 2 and so m(1,2) = -sin; axis 1 gives i = 2, j = 0 and so m(2,0) =
// -sin. The angle follows the right-hand rule for column vectors.
Matrix3x3f RotationAbout(int axis, float angle)
{
    float c = std::cos(angle);
    float s = std::sin(angle);
    Matrix3x3f m;
    m.SetIdentity();
    int i = (axis + 1) % 3;
    int j = (axis + 2) % 3;
    m.Get(i, i) = c;
    m.Get(i, j) = -s;
    m.Get(j, i) = s;
    m.Get(j, j) = c;
    return m;
}

Matrix3x3f Multiply(const Matrix3x3f& a, const Matrix3x3f& b)
{
    Matrix3x3f out;
    for (int r = 0; r < 3; ++r)
    {
        for (int c = 0; c < 3; ++c)
            out.Get(r, c) = a.Get(r, 0) * b.Get(0, c) + a.Get(r, 1) * b.Get(1, c) + a.Get(r, 2) * b.Get(2, c);
    }
    return out;
}

// Strict about sign: q against -q fails here although both are the same rotation.
void ExpectQuaternionNear(const Quaternionf& actual, const Quaternionf& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

// The same rotation: q and -q are.
void ExpectSameRotation(const Quaternionf& actual, const Quaternionf& expected, float tolerance)
{
    // A negative dot means the two lie in opposite hemispheres, so actual is negated before the
    // comparison. For (0,0,0,-1) against (0,0,0,1) the dot is -1 and the flipped value matches.
    float sign = Dot(actual, expected) < 0.0f ? -1.0f : 1.0f;
    ExpectQuaternionNear(Quaternionf(actual.x * sign, actual.y * sign, actual.z * sign, actual.w * sign),
                         expected, tolerance);
}
} // namespace

TEST(MathRotation, EulerAnglesTurnAboutZThenXThenY)
{
    const Vector3f euler(0.3f, -0.5f, 0.7f);
    Matrix3x3f fromQuaternion;
    QuaternionToMatrix(EulerToQuaternion(euler), fromQuaternion);
    // The rightmost factor acts first on a column vector, so this reads z, then x, then y.
    Matrix3x3f composed =
        Multiply(RotationAbout(1, euler.y), Multiply(RotationAbout(0, euler.x), RotationAbout(2, euler.z)));
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(fromQuaternion.m_Data[i], composed.m_Data[i], 1e-6f) << i;
}

TEST(MathRotation, EulerRoundTripReturnsAnglesInTheWrappedRange)
{
    struct Case
    {
        Vector3f degrees;
        Vector3f expectedDegrees;
    };
    // The x angles stay within 90 degrees of zero, since x is the middle turn and a larger one
    // would come back as a different but equal triple. Negative inputs return a full turn higher:
    // -10 as 350 and -90 as 270.
    const Case cases[] = {
        {Vector3f(10, 20, 30), Vector3f(10, 20, 30)},
        {Vector3f(-10, 0, 0), Vector3f(350, 0, 0)},
        {Vector3f(0, 200, 0), Vector3f(0, 200, 0)},
        {Vector3f(45, -90, 170), Vector3f(45, 270, 170)},
    };
    for (const Case& c : cases)
    {
        Vector3f euler = QuaternionToEuler(EulerToQuaternion(c.degrees * kDeg2Rad));
        for (int i = 0; i < 3; ++i)
        {
            // The accepted window is one turn shifted down by 0.0001, from -0.0001 to 2 pi -
            // 0.0001 = 6.2830853, because tiny negative angles are not wrapped.
            EXPECT_GE(euler[i], -0.0001f);
            EXPECT_LE(euler[i], 6.2830853f);
            EXPECT_NEAR(euler[i] * kRad2Deg, c.expectedDegrees[i], 1e-3f) << i;
        }
    }
}

TEST(MathRotation, MatrixToEulerAtThePolesOfX)
{
    Vector3f euler(9, 9, 9);
    // +90 degrees about x: m(1,2) = -1.
    EXPECT_FALSE(MatrixToEuler(RotationAbout(0, 1.5707964f), euler));
    // At the pole the y and z turns share one axis, so z is set to exactly 0 and y carries the
    // whole turn. The false return reports this case; the angles are still written.
    EXPECT_EQ(euler.x, 1.5707964f);
    EXPECT_EQ(euler.z, 0.0f);

    EXPECT_FALSE(MatrixToEuler(RotationAbout(0, -1.5707964f), euler));
    // -90 degrees comes back wrapped, as 3 pi / 2 = 4.712389.
    EXPECT_EQ(euler.x, 4.712389f);
    EXPECT_EQ(euler.z, 0.0f);

    // A turn about y at the pole still comes back in y.
    Matrix3x3f poleAndYaw = Multiply(RotationAbout(1, 0.5f), RotationAbout(0, 1.5707964f));
    EXPECT_FALSE(MatrixToEuler(poleAndYaw, euler));
    EXPECT_NEAR(euler.y, 0.5f, 1e-5f);
}

TEST(MathRotation, SmallNegativeAnglesWrapOnlyBelowTheThreshold)
{
    Vector3f euler;
    ASSERT_TRUE(MatrixToEuler(RotationAbout(2, -0.00005f), euler));
    EXPECT_LT(euler.z, 0.0f);
    EXPECT_NEAR(euler.z, -0.00005f, 1e-7f);

    ASSERT_TRUE(MatrixToEuler(RotationAbout(2, -0.001f), euler));
    EXPECT_NEAR(euler.z, 6.2831855f - 0.001f, 1e-6f);
}

TEST(MathRotation, SlerpBranches)
{
    const Quaternionf identity(0, 0, 0, 1);
    const float h = std::sqrt(0.5f);
    // A quaternion holds the half angle: sin and cos of 45 degrees are both h. Half way along, the
    // turn is 45 degrees and its half angle is pi / 8 = 0.3926991.
    const Quaternionf quarterTurnZ(0, 0, h, h);

    // Sine branch: half way is an eighth turn.
    ExpectQuaternionNear(Slerp(identity, quarterTurnZ, 0.5f),
                         Quaternionf(0, 0, std::sin(0.3926991f), std::cos(0.3926991f)), 1e-6f);

    // A negative dot takes the shorter arc.
    const Quaternionf flipped(0, 0, -h, -h);
    ExpectQuaternionNear(Slerp(identity, flipped, 0.5f),
                         Quaternionf(0, 0, std::sin(0.3926991f), std::cos(0.3926991f)), 1e-6f);

    // Opposite-sign equal quaternions give the first one for every t.
    const Quaternionf a(0.6f, 0.0f, 0.0f, 0.8f);
    for (float t : {0.0f, 0.3f, 1.0f})
        ExpectQuaternionNear(Slerp(a, Quaternionf(-0.6f, 0.0f, 0.0f, -0.8f), t), a, 1e-7f);

    // A dot of exactly 0.95 takes the linear branch: blend, then normalise.
    const Quaternionf b(0.0f, 0.0f, std::sqrt(1.0f - 0.95f * 0.95f), 0.95f);
    // The branch depends on this value, so it must be exact: the identity's zeros leave only 1 *
    // b.w.
    ASSERT_EQ(Dot(identity, b), 0.95f);
    // The identity has x = y = z = 0, so those blend to b * t, while w becomes 1 - 0.05 * 0.25 =
    // 0.9875.
    Quaternionf linear =
        Normalize(Quaternionf(b.x * 0.25f, b.y * 0.25f, b.z * 0.25f, 1.0f + (b.w - 1.0f) * 0.25f));
    Quaternionf result = Slerp(identity, b, 0.25f);
    EXPECT_EQ(result, linear);
}

TEST(MathRotation, LookRotationFailures)
{
    Matrix3x3f m;
    // Starts from a matrix that is not the identity, so that finding the identity afterwards
    // proves the failing call wrote it.
    m.SetScale(Vector3f(5, 5, 5));
    EXPECT_FALSE(LookRotationToMatrix(Vector3f(0, 1, 0), Vector3f(0, 2, 0), m));
    Matrix3x3f identity;
    identity.SetIdentity();
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(m.m_Data[i], identity.m_Data[i]);

    m.SetScale(Vector3f(5, 5, 5));
    EXPECT_FALSE(LookRotationToMatrix(Vector3f(0, 0, 0), Vector3f(0, 1, 0), m));
    EXPECT_EQ(m.m_Data[0], 1.0f);

    Quaternionf untouched(1, 2, 3, 4);
    // Unlike the matrix form, the quaternion form leaves its output alone on failure.
    EXPECT_FALSE(LookRotationToQuaternion(Vector3f(0, 1, 0), Vector3f(0, 1, 0), untouched));
    EXPECT_EQ(untouched, Quaternionf(1, 2, 3, 4));

    // Looking along +x with y up is a quarter turn about y.
    Quaternionf q;
    ASSERT_TRUE(LookRotationToQuaternion(Vector3f(3, 0, 0), Vector3f(0, 1, 0), q));
    ExpectSameRotation(q, Quaternionf(0, std::sqrt(0.5f), 0, std::sqrt(0.5f)), 1e-6f);
}

TEST(MathRotation, FromToRotations)
{
    // Opposite directions: a half turn about x.
    ExpectSameRotation(FromToQuaternion(Vector3f(0, 0, 1), Vector3f(0, 0, -1)), Quaternionf(1, 0, 0, 0),
                       1e-6f);
    // Opposite along x, where the first perpendicular candidate vanishes: a half turn about y.
    ExpectSameRotation(FromToQuaternion(Vector3f(1, 0, 0), Vector3f(-1, 0, 0)), Quaternionf(0, 1, 0, 0),
                       1e-6f);
    // Zero length: the identity.
    EXPECT_EQ(FromToQuaternion(Vector3f(0, 0, 0), Vector3f(1, 0, 0)), Quaternionf(0, 0, 0, 1));
    // Lengths do not matter: x onto y is a quarter turn about z.
    ExpectSameRotation(FromToQuaternion(Vector3f(2, 0, 0), Vector3f(0, 5, 0)),
                       Quaternionf(0, 0, std::sqrt(0.5f), std::sqrt(0.5f)), 1e-6f);

    // Both are unit vectors, so the rotated one can be compared with the target directly.
    Vector3f from = Normalize(Vector3f(1, 2, 3));
    Vector3f to = Normalize(Vector3f(-2, 0.5f, 1));
    Matrix3x3f m;
    m.SetFromToRotation(from, to);
    Vector3f mapped = m.MultiplyVector3(from);
    EXPECT_NEAR(mapped.x, to.x, 1e-6f);
    EXPECT_NEAR(mapped.y, to.y, 1e-6f);
    EXPECT_NEAR(mapped.z, to.z, 1e-6f);
}

TEST(MathRotation, MatrixToQuaternionAlwaysNormalises)
{
    // The trace equals 4w² - 1, so it is positive only for the first entry, where w is about 0.92.
    // The others have w near 0.1 and reach the cases for the largest diagonal element.
    const Quaternionf rotations[] = {
        Normalize(Quaternionf(0.1f, 0.2f, 0.3f, 0.9f)), // trace > 0
        Normalize(Quaternionf(0.9f, 0.1f, 0.2f, 0.1f)), // x largest
        Normalize(Quaternionf(0.1f, 0.9f, 0.2f, 0.1f)), // y largest
        Normalize(Quaternionf(0.1f, 0.2f, 0.9f, 0.1f)), // z largest
    };
    for (const Quaternionf& q : rotations)
    {
        Matrix4x4f m;
        m.SetTranslationRotation(Vector3f(1, 2, 3), q);
        ExpectSameRotation(MatrixToQuaternion(m), q, 1e-6f);

        // A uniformly scaled rotation still gives a unit quaternion.
        m.SetTranslationRotationScale(Vector3f(1, 2, 3), q, Vector3f(3, 3, 3));
        // Only the length is checked for the scaled matrix, not the rotation.
        EXPECT_NEAR(Magnitude(MatrixToQuaternion(m)), 1.0f, 1e-6f);
    }
}
