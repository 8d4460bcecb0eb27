/*
 * Checks the matrix code against hand-worked values and against itself: builders, products,
 * inverses, transform classification, bulk point transforms and field-by-field transfer. Matrices
 * are stored column by column, so the element at row r and column c has index r + 4c, and flat
 * lists of expected values read as columns. Many tests start from a matrix filled with 42 or from
 * the identity, so that an output element left unwritten is noticed. Exact comparison is used
 * where two paths must do the same arithmetic, and a tolerance where rounding may differ.
 */
#include "Runtime/foundation/math/Matrix3x3.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/MatrixInversion.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/foundation/math/PointTransforms.h"
#include "Runtime/foundation/math/RotationConversion.h"
#include "Runtime/foundation/math/TransformType.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Lets a test write a matrix as it looks on paper. Copying through the row and column accessor
// keeps the caller independent of the column-wise storage.
Matrix4x4f FromRows(const float rows[4][4])
{
    Matrix4x4f m;
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
            m.Get(r, c) = rows[r][c];
    }
    return m;
}

Matrix4x4f Identity()
{
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}

// A rotation, non-uniform scale and translation: well conditioned and affine.
Matrix4x4f SampleTRS()
{
    // The quaternion is normalised first, as its raw components do not have unit length and would
    // not describe a pure rotation.
    Matrix4x4f m;
    m.SetTranslationRotationScale(Vector3f(1.5f, -2.0f, 3.25f),
                                  Normalize(Quaternionf(0.1f, 0.7f, -0.3f, 0.6f)),
                                  Vector3f(2.0f, 0.5f, 3.0f));
    return m;
}

void ExpectNear(const Matrix4x4f& actual, const Matrix4x4f& expected, float tolerance)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}
} // namespace

TEST(MathMatrix, BuildersWriteEveryElement)
{
    struct Case
    {
        const char* name;
        Matrix4x4f built;
        float expected[16];
    };
    // Each builder starts from a matrix full of garbage so that an element left unwritten shows.
    auto garbage = []
    {
        Matrix4x4f m;
        for (float& e : m.m_Data)
            e = 42.0f;
        return m;
    };
    // Each line of four values is a column, so a translation sits at indices 12 to 14. In the
    // frustum, width and height are 4 and near is 1, so 2 * 1 / 4 = 0.5. Its depth terms are -(5 +
    // 1) / 4 = -1.5 and -2 * 5 * 1 / 4 = -2.5. For the cotangent form, near 1 and far 3 give -4 /
    // 2 = -2 and -6 / 2 = -3. With rotation and scale, the quarter turn sends x to y, so the first
    // column is (0, 2, 0) and the second (-3, 0, 0).
    const Case cases[] = {
        // top 3, bottom -1: top before bottom in the frustum's arguments.
        {"frustum",
         garbage().SetFrustum(-1.0f, 3.0f, 3.0f, -1.0f, 1.0f, 5.0f),
         {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0.5f, 0.5f, -1.5f, -1, 0, 0, -2.5f, 0}},
        // bottom -1, top 3: bottom before top in the orthographic's arguments.
        {"orthographic",
         garbage().SetOrthographic(-1.0f, 3.0f, -1.0f, 3.0f, 1.0f, 5.0f),
         {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, -0.5f, 0, -0.5f, -0.5f, -1.5f, 1}},
        {"perspective cotangent",
         garbage().SetPerspectiveCotan(2.0f, 1.0f, 3.0f),
         {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, -2, -1, 0, 0, -3, 0}},
        {"scale", garbage().SetScale(Vector3f(2, 3, 4)), {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1}},
        {"translation",
         garbage().SetTranslation(Vector3f(2, 3, 4)),
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 2, 3, 4, 1}},
        {"basis",
         garbage().SetBasis(Vector3f(1, 2, 3), Vector3f(4, 5, 6), Vector3f(7, 8, 9)),
         {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 0, 0, 0, 1}},
        {"basis transposed",
         garbage().SetBasisTransposed(Vector3f(1, 2, 3), Vector3f(4, 5, 6), Vector3f(7, 8, 9)),
         {1, 4, 7, 0, 2, 5, 8, 0, 3, 6, 9, 0, 0, 0, 0, 1}},
        {"position and axes",
         garbage().SetPositionAndAxes(Vector3f(10, 11, 12), Vector3f(1, 2, 3), Vector3f(4, 5, 6),
                                      Vector3f(7, 8, 9)),
         {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 1}},
        // A quarter turn about z, moved by (1, 2, 3).
        {"translation rotation",
         garbage().SetTranslationRotation(Vector3f(1, 2, 3),
                                          Quaternionf(0, 0, std::sqrt(0.5f), std::sqrt(0.5f))),
         {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}},
        {"translation rotation scale",
         garbage().SetTranslationRotationScale(
             Vector3f(1, 2, 3), Quaternionf(0, 0, std::sqrt(0.5f), std::sqrt(0.5f)), Vector3f(2, 3, 4)),
         {0, 2, 0, 0, -3, 0, 0, 0, 0, 0, 4, 0, 1, 2, 3, 1}},
    };
    for (const Case& c : cases)
    {
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(c.built[i], c.expected[i], 1e-6f) << c.name << ", element " << i;
    }
}

TEST(MathMatrix, PerspectiveFollowsTheFieldOfViewInDegrees)
{
    Matrix4x4f m;
    for (float& e : m.m_Data)
        e = 42.0f;
    // The angle is the full vertical one, so its half, 30 degrees, gives the cotangent. The aspect
    // of 2 divides only the x term. Near 1 and far 100 give -(100 + 1) / 99 and -2 * 100 * 1 / 99.
    m.SetPerspective(60.0f, 2.0f, 1.0f, 100.0f);
    const float cotangent = 1.7320508f; // cot 30 degrees
    const float expected[16] = {
        cotangent / 2.0f, 0, 0, 0, 0, cotangent, 0, 0, 0, 0, -101.0f / 99.0f, -1, 0, 0, -200.0f / 99.0f, 0};
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m[i], expected[i], 1e-6f) << i;
}

TEST(MathMatrix, InverseTranslationRotationUndoesTheForwardOne)
{
    Quaternionf rotation = Normalize(Quaternionf(0.3f, -0.2f, 0.5f, 0.8f));
    Matrix4x4f forward;
    forward.SetTranslationRotation(Vector3f(4, -5, 6), rotation);
    Matrix4x4f inverse;
    inverse.SetInverseTranslationRotation(Vector3f(4, -5, 6), rotation);
    // The product should be the identity, but rounding in both matrices leaves small errors, hence
    // the tolerance.
    inverse *= forward;
    EXPECT_TRUE(inverse.IsIdentity(1e-5f));
}

TEST(MathMatrix, PostMultipliedTranslationAndScaleMatchTheProduct)
{
    Matrix4x4f m = SampleTRS();
    Matrix4x4f translation;
    translation.SetTranslation(Vector3f(1, 2, 3));
    Matrix4x4f expected = m;
    // The compound product puts the translation on the right, so it acts in the matrix's own
    // rotated and scaled space. Translate must do the same, not simply add to the last column.
    expected *= translation;
    Matrix4x4f translated = m;
    translated.Translate(Vector3f(1, 2, 3));
    ExpectNear(translated, expected, 1e-5f);

    Matrix4x4f scale;
    scale.SetScale(Vector3f(2, -3, 0.5f));
    expected = m;
    expected *= scale;
    Matrix4x4f scaled = m;
    scaled.ApplyScale(Vector3f(2, -3, 0.5f));
    // Exact equality is possible here: in the full product each element is one scaled term plus
    // zeros. The translation above sums several nonzero terms, whose rounding may depend on their
    // order.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(scaled[i], expected[i]) << i;
}

TEST(MathMatrix, AffineProductEqualsTheFullProductOfAffineMatrices)
{
    Matrix4x4f a = SampleTRS();
    Matrix4x4f b;
    b.SetTranslationRotationScale(Vector3f(-1, 0.5f, 2), Normalize(Quaternionf(-0.4f, 0.1f, 0.2f, 0.9f)),
                                  Vector3f(1, 1, 2));
    // Row 3 of a affine matrix contributes exact zeros, so the products agree bit for bit.
    Matrix4x4f full;
    MultiplyMatrices4x4(&a, &b, &full);
    Matrix4x4f affine;
    // The output starts as garbage because the affine product must also write the constant last
    // row. A skipped element would keep 42 and fail the byte comparison.
    for (float& e : affine.m_Data)
        e = 42.0f;
    MultiplyMatrices3x4(a, b, affine);
    EXPECT_EQ(std::memcmp(&affine, &full, sizeof(full)), 0);
}

TEST(MathMatrix, TransposeIsIdentityAndDeterminant)
{
    // The matrix is upper triangular, so its determinant is the product of the diagonal: 1 * 1 * 2
    // * 3 = 6. Transposing must not change it.
    const float rows[4][4] = {{1, 2, 3, 4}, {0, 1, 5, 6}, {0, 0, 2, 7}, {0, 0, 0, 3}};
    Matrix4x4f m = FromRows(rows);
    EXPECT_DOUBLE_EQ(m.GetDeterminant(), 6.0);
    Matrix4x4f t = m;
    t.Transpose();
    EXPECT_EQ(t.Get(3, 0), 4.0f);
    EXPECT_EQ(t.Get(0, 3), 0.0f);
    EXPECT_DOUBLE_EQ(t.GetDeterminant(), 6.0);

    // A permutation of two rows has determinant -1.
    const float swapped[4][4] = {{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    EXPECT_DOUBLE_EQ(FromRows(swapped).GetDeterminant(), -1.0);

    Matrix4x4f nearIdentity = Identity();
    // The tolerance is inclusive: an error equal to it still passes and one twice as large fails.
    // Index 13 is the y translation, so the test for the identity has to look beyond the rotation
    // part.
    nearIdentity[13] = 1e-5f;
    EXPECT_TRUE(nearIdentity.IsIdentity(1e-5f));
    nearIdentity[13] = 2e-5f;
    EXPECT_FALSE(nearIdentity.IsIdentity(1e-5f));
    EXPECT_TRUE(CompareApproximately(nearIdentity, Identity(), 2e-5f));
    EXPECT_FALSE(CompareApproximately(nearIdentity, Identity(), 1e-5f));
}

TEST(MathMatrix, GeneralInverseSucceedsUnlessAPivotIsExactlyZero)
{
    Matrix4x4f m = SampleTRS();
    // A nonzero entry in the last row rules out any shortcut that assumes (0, 0, 0, 1) there.
    m.Get(3, 0) = 0.25f; // not affine
    Matrix4x4f inverse;
    ASSERT_TRUE(InvertMatrixGeneral(m, inverse));
    Matrix4x4f product = m;
    product *= inverse;
    EXPECT_TRUE(product.IsIdentity(1e-5f));

    // in and out may be the same matrix.
    Matrix4x4f inPlace = m;
    ASSERT_TRUE(InvertMatrixGeneral(inPlace, inPlace));
    // Inverting in place must give the same bytes as inverting into a separate matrix, so the
    // input has to be read completely before the output overwrites it.
    EXPECT_EQ(std::memcmp(&inPlace, &inverse, sizeof(inverse)), 0);

    // A column of zeros: false and all zeros.
    Matrix4x4f singular = SampleTRS();
    singular.Get(0, 1) = singular.Get(1, 1) = singular.Get(2, 1) = singular.Get(3, 1) = 0.0f;
    // Starting from the identity shows that a failed inversion really clears the output rather
    // than leaving it as it was.
    Matrix4x4f zeros = Identity();
    EXPECT_FALSE(InvertMatrixGeneral(singular, zeros));
    for (float e : zeros.m_Data)
        EXPECT_EQ(e, 0.0f);

    // Tiny pivots are no failure: only an exact zero is.
    Matrix4x4f tiny;
    // The determinant would be 1e-90, which is zero in single precision, so a test on the
    // determinant would reject this matrix. The pivots themselves are nonzero and give reciprocals
    // near 1e30.
    tiny.SetScale(Vector3f(1e-30f, 1e-30f, 1e-30f));
    ASSERT_TRUE(InvertMatrixGeneral(tiny, inverse));
    // Dividing by 1e30 turns the check into a relative one, as an absolute tolerance means nothing
    // at that size.
    EXPECT_NEAR(inverse[0] / 1e30f, 1.0f, 1e-6f);
    EXPECT_EQ(inverse[15], 1.0f);
}

TEST(MathMatrix, GeneralInversePivotsOnTheLargestMagnitude)
{
    // A zero on the diagonal needs a row exchange; rows with the largest magnitude win.
    const float rows[4][4] = {{0, 2, 0, 0}, {3, 0, 0, 0}, {0, 0, 0, -4}, {0, 0, 5, 0}};
    Matrix4x4f inverse;
    ASSERT_TRUE(InvertMatrixGeneral(FromRows(rows), inverse));
    const float expectedRows[4][4] = {
        {0, 1 / 3.0f, 0, 0}, {0.5f, 0, 0, 0}, {0, 0, 0, 0.2f}, {0, 0, -0.25f, 0}};
    ExpectNear(inverse, FromRows(expectedRows), 1e-7f);
}

TEST(MathMatrix, AffineInverseFailsBelowTheDeterminantThreshold)
{
    Matrix4x4f m = SampleTRS();
    Matrix4x4f affine;
    ASSERT_TRUE(InvertMatrixAffine(m, affine));
    Matrix4x4f general;
    ASSERT_TRUE(InvertMatrixGeneral(m, general));
    // The two inverses take different routes, so they agree only within a tolerance. The last row
    // of the affine one is exact.
    ExpectNear(affine, general, 1e-5f);
    EXPECT_EQ(affine.Get(3, 3), 1.0f);
    EXPECT_EQ(affine.Get(3, 0), 0.0f);

    struct Case
    {
        float scale;
        bool inverted;
    };
    // det^2 of 1e-30 is below 1e-25; 1e-24 is not.
    const Case cases[] = {{1e-5f, false}, {1e-4f, true}};
    for (const Case& c : cases)
    {
        Matrix4x4f scaled;
        scaled.SetScale(Vector3f(c.scale, c.scale, c.scale));
        // The identity put in here must be replaced by zeros when the inversion fails.
        Matrix4x4f out = Identity();
        EXPECT_EQ(InvertMatrixAffine(scaled, out), c.inverted) << c.scale;
        if (!c.inverted)
        {
            for (float e : out.m_Data)
                EXPECT_EQ(e, 0.0f);
        }
    }
}

TEST(MathMatrix, Matrix3x3InverseTransposeIsTheNormalMatrix)
{
    // Takes the rotation and scale part and leaves the translation out.
    Matrix3x3f m(SampleTRS());
    Matrix3x3f normal = m;
    ASSERT_TRUE(normal.InvertTranspose());
    // (M^-1)^T M^T = I.
    Matrix3x3f transposed = m;
    transposed.Transpose();
    for (int r = 0; r < 3; ++r)
    {
        for (int c = 0; c < 3; ++c)
        {
            // The product is written out by hand, so the check does not rely on the library's own
            // 3x3 multiplication.
            float sum = 0.0f;
            for (int k = 0; k < 3; ++k)
                sum += normal.Get(r, k) * transposed.Get(k, c);
            EXPECT_NEAR(sum, r == c ? 1.0f : 0.0f, 1e-5f);
        }
    }

    Matrix3x3f singular;
    // A zero scale on y flattens space to a plane, which cannot be undone.
    singular.SetScale(Vector3f(1, 0, 1));
    EXPECT_FALSE(singular.Invert());

    // Widening to 4x4 must fill the added row and column from the identity, leaving no
    // translation.
    Matrix4x4f embedded(m);
    EXPECT_EQ(embedded.Get(3, 3), 1.0f);
    EXPECT_EQ(embedded.Get(0, 3), 0.0f);
    EXPECT_EQ(embedded.Get(3, 0), 0.0f);
    EXPECT_EQ(embedded.Get(2, 1), m.Get(2, 1));
}

TEST(MathMatrix, TransformTypeFollowsTheColumnLengths)
{
    struct Case
    {
        Vector3f scale;
        TransformType expected;
    };
    // With a tolerance of 1e-5, a scale of 1.000005 still counts as none and 1.00002 does not.
    // Only column lengths matter, so the mirroring scale of -1 also counts as no scale. Three
    // zeros are equal to each other, yet must be classed as non-uniform.
    const Case cases[] = {
        {Vector3f(1, 1, 1), TransformType::NoScale},
        {Vector3f(1, 1, 1.000005f), TransformType::NoScale},
        {Vector3f(-1, 1, 1), TransformType::NoScale},
        {Vector3f(2, 2, 2), TransformType::UniformScale},
        {Vector3f(1, 1, 1.00002f), TransformType::NonUniformScale},
        {Vector3f(1, 2, 1), TransformType::NonUniformScale},
        {Vector3f(0, 0, 0), TransformType::NonUniformScale},
    };
    for (const Case& c : cases)
    {
        Matrix4x4f m;
        // The translation is nonzero to show that it has no influence on the class.
        m.SetTranslationRotationScale(Vector3f(5, 6, 7), Quaternionf(0, 0, 0, 1), c.scale);
        EXPECT_EQ(ComputeTransformType(m, 1e-5f), c.expected)
            << c.scale.x << " " << c.scale.y << " " << c.scale.z;
    }
}

TEST(MathMatrix, BulkPointTransformsUseOrLeaveOutTheTranslation)
{
    Matrix4x4f m = SampleTRS();
    const Vector3f points[3] = {Vector3f(1, 0, 0), Vector3f(0, 2, -1), Vector3f(3, 4, 5)};
    Vector3f directions[3];
    TransformPoints3x3(m, points, directions, 3);
    // Strided: every point padded to 16 bytes on input and 20 on output.
    float strided[3][4];
    // Copies the 12 bytes of the three coordinates and leaves the fourth float unset, since it is
    // padding the transform has no use for.
    for (int i = 0; i < 3; ++i)
        std::memcpy(strided[i], &points[i], 12);
    float placed[3][5];
    // Strides are in bytes and differ on purpose: 16 is a row of four floats and 20 a row of five.
    // Mixing them up would misplace the second and third points.
    TransformPoints3x4Strided(m, strided, 16, placed, 20, 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(directions[i], m.MultiplyVector3(points[i]));
        Vector3f placedPoint;
        std::memcpy(&placedPoint, placed[i], 12);
        EXPECT_EQ(placedPoint, m.MultiplyPoint3(points[i]));
    }
    // Writes into the same buffer as the call before, so it must come after the loop that checks
    // those results. The last point is compared because it depends on both strides being applied
    // twice.
    TransformPoints3x3Strided(m, strided, 16, placed, 20, 3);
    Vector3f lastDirection;
    std::memcpy(&lastDirection, placed[2], 12);
    EXPECT_EQ(lastDirection, directions[2]);
}

namespace
{
// Records the field names and addresses a transfer routine hands over.
struct RecordingTransfer
{
    std::vector<std::string> names;
    std::vector<const void*> addresses;

    // Accepts any field type, as a transfer routine calls it once for each field. It keeps the
    // address rather than the value, which shows which storage a name is tied to.
    template <class T> void Transfer(T& field, const char* name)
    {
        names.push_back(name);
        addresses.push_back(&field);
    }
};
} // namespace

TEST(MathMatrix, TransferListsTheMatrixRowByRow)
{
    Matrix4x4f m;
    // The matrix is never given values: only the addresses of its elements are recorded and
    // compared.
    RecordingTransfer transfer;
    m.Transfer(transfer);
    // Asserted first, because the checks below index into the recorded lists.
    ASSERT_EQ(transfer.names.size(), 16u);
    EXPECT_EQ(transfer.names[0], "e00");
    EXPECT_EQ(transfer.names[1], "e01");
    EXPECT_EQ(transfer.names[4], "e10");
    EXPECT_EQ(transfer.names[15], "e33");
    // "e01" is memory index 4 and "e10" memory index 1.
    EXPECT_EQ(transfer.addresses[1], &m.m_Data[4]);
    // Fields are listed by row while memory runs by column, so the fifth name, for row 1 and
    // column 0, belongs to the second float.
    EXPECT_EQ(transfer.addresses[4], &m.m_Data[1]);
}
