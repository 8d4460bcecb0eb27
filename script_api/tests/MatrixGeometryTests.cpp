/*
 * Checks the script-facing matrix, bounds, ray and plane types against hand-worked values and
 * against the engine's own math types. Where an engine counterpart exists, both sides get the same
 * input and matrices are compared bit for bit, so a change in operation order or rounding shows up
 * as a failure. Inputs are mostly small whole numbers, so the expected values can be traced by
 * hand. The fixtures derive from ScriptApiTest, whose helpers box values and turn raised script
 * exceptions into text.
 */
#include "Runtime/foundation/math/BoundsIntersection.h"
#include "Runtime/foundation/math/MatrixInversion.h"
#include "Runtime/foundation/math/RayIntersection.h"
#include "Runtime/testsupport/script_api/ScriptApiFixture.h"
#include "script_api/math/Geometry.h"
#include "script_api/math/Matrix4x4.h"
#include "script_api/math/ValueRules.h"

#include <cstring>

namespace
{
namespace api = OxlenEngine;

// Compares raw memory, so both types must hold their sixteen floats in the same order. It is
// stricter than float equality: 0 and -0 differ here.
bool SameBits(const api::Matrix4x4& a, const Matrix4x4f& b)
{
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

bool SameBits(const api::Matrix4x4& a, const api::Matrix4x4& b)
{
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

// Uses float equality without a tolerance, so unlike SameBits it accepts -0 for 0.
bool Same(api::Vector3 a, api::Vector3 b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Gives each element its flat index plus one. Storage is column by column, so row r, column c
// holds r + 4c + 1, and a swapped row and column shows in the value.
api::Matrix4x4 Sequence()
{
    api::Matrix4x4 m;
    for (int i = 0; i < 16; ++i)
        api::WriteFloatAt(&m, i, static_cast<float>(i + 1));
    return m;
}

class MatrixTest : public ScriptApiTest
{
};

TEST_F(MatrixTest, ElementAccessIsColumnMajorAndRaisesOutsideSixteen)
{
    api::Matrix4x4 m = Sequence();
    // Row 1, column 3 is flat index 1 + 3 * 4 = 13, which holds 14.
    EXPECT_EQ(m.get_ItemRowColumn(1, 3), 14.0f);
    EXPECT_EQ(m.m13, 14.0f);
    EXPECT_EQ(m.GetColumn(1).x, 5.0f);
    // Row 2 reads indices 2, 6, 10 and 14, giving 3, 7, 11 and 15.
    api::Vector4 row = m.GetRow(2);
    EXPECT_EQ(row.y, 7.0f);
    EXPECT_EQ(row.w, 15.0f);
    const char* kRaised = "System.IndexOutOfRangeException: Matrix4x4 index out of range: use 0 to 15.";
    // Row 4 maps to indices 4, 8, 12 and 16; the range check is on the flat index, so it is the
    // last one that raises.
    EXPECT_EQ(RaisedBy([&] { m.GetRow(4); }), kRaised);
    EXPECT_EQ(RaisedBy([&] { m.get_Item(-1); }), kRaised);
    // SetRow(4) writes its first three elements before the fourth raises.
    EXPECT_EQ(RaisedBy([&] { m.SetRow(4, {-1.0f, -2.0f, -3.0f, -4.0f}); }), kRaised);
    // The writes made before the exception stay: -1 at index 4 and -3 at index 12.
    EXPECT_EQ(m.get_Item(4), -1.0f);
    EXPECT_EQ(m.get_Item(12), -3.0f);
    m.SetColumn(0, {9.0f, 8.0f, 7.0f, 6.0f});
    EXPECT_EQ(m.m30, 6.0f);
}

TEST_F(MatrixTest, ProductsPointsAndEquality)
{
    api::Matrix4x4 m = Sequence();
    api::Matrix4x4 identity = api::Matrix4x4::get_identity();
    EXPECT_TRUE(SameBits(api::Matrix4x4::op_Multiply(identity, m), m));
    EXPECT_TRUE(SameBits(api::Matrix4x4::op_Multiply(m, identity), m));
    // The engine multiplies a copy of the same matrix, which fixes the operand order and the
    // rounding of op_Multiply.
    Matrix4x4f engineProduct = api::CopyAs<Matrix4x4f>(m);
    engineProduct *= api::CopyAs<Matrix4x4f>(m);
    EXPECT_TRUE(SameBits(api::Matrix4x4::op_Multiply(m, m), engineProduct));

    // With x and w set to 1 the product is the sum of columns 0 and 3.
    api::Vector4 product = api::Matrix4x4::op_MultiplyVector(m, {1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(product.x, 1.0f + 13.0f);
    EXPECT_EQ(product.w, 4.0f + 16.0f);

    api::Matrix4x4 affine = api::Matrix4x4::TRS(
        {1.0f, 2.0f, 3.0f}, api::Quaternion::AngleAxis(30.0f, {0.0f, 1.0f, 0.0f}), {2.0f, 2.0f, 2.0f});
    api::Vector3 point{0.5f, -1.0f, 4.0f};
    // A translation, rotation and scale matrix has the bottom row 0, 0, 0, 1, so the divide by w
    // changes nothing and both methods agree.
    EXPECT_TRUE(Same(affine.MultiplyPoint(point), affine.MultiplyPoint3x4(point)));
    // MultiplyVector leaves out the translation, so the x results differ by the translation's 1,
    // apart from rounding in the subtraction.
    api::Vector3 direction = affine.MultiplyVector(point);
    api::Vector3 moved = affine.MultiplyPoint3x4(point);
    EXPECT_NEAR(moved.x - direction.x, 1.0f, 1e-5f);

    api::Matrix4x4 scaled = api::Matrix4x4::Scale({2.0f, 3.0f, 4.0f});
    EXPECT_EQ(scaled.m22, 4.0f);
    EXPECT_EQ(scaled.m33, 1.0f);
    EXPECT_EQ(scaled.m01, 0.0f);

    // The equality operator has a tolerance: an element off by 1e-6 still counts as equal, one off
    // by 1e-4 does not.
    api::Matrix4x4 close = identity;
    close.m03 = 1e-6f;
    EXPECT_TRUE(api::Matrix4x4::op_Equality(identity, close));
    close.m03 = 1e-4f;
    EXPECT_TRUE(api::Matrix4x4::op_Inequality(identity, close));
    EXPECT_FALSE(identity.Equals(Boxed(close)));
    EXPECT_TRUE(identity.Equals(Boxed(identity)));

    // The hash combines the four column hashes in column order, so it follows Vector4's hash.
    int32_t expected =
        api::CombineHashes(identity.GetColumn(0).GetHashCode(), identity.GetColumn(1).GetHashCode(),
                           identity.GetColumn(2).GetHashCode(), identity.GetColumn(3).GetHashCode());
    EXPECT_EQ(identity.GetHashCode(), expected);
    // Text runs row by row, with tabs between elements and a newline between rows, although
    // storage runs by column.
    EXPECT_EQ(Text(Sequence().ToString()).substr(0, 12), "1\t5\t9\t13\n2\t6");
}

TEST_F(MatrixTest, NativesAnswerTheEngineMatrices)
{
    api::Matrix4x4 m = api::Matrix4x4::TRS({1.0f, 2.0f, 3.0f}, api::Quaternion::Euler(10.0f, 20.0f, 30.0f),
                                           {1.0f, 2.0f, 3.0f});
    Matrix4x4f trs;
    trs.SetTranslationRotationScale(Vector3f(1.0f, 2.0f, 3.0f),
                                    CopyAs<Quaternionf>(api::Quaternion::Euler(10.0f, 20.0f, 30.0f)),
                                    Vector3f(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(SameBits(m, trs));
    // Starts from zero so that the match proves SetTRS writes the whole matrix, including the 1 in
    // the last corner.
    api::Matrix4x4 set = api::Matrix4x4::get_zero();
    set.SetTRS({1.0f, 2.0f, 3.0f}, api::Quaternion::Euler(10.0f, 20.0f, 30.0f), {1.0f, 2.0f, 3.0f});
    EXPECT_TRUE(SameBits(set, trs));

    Matrix4x4f inverse;
    ASSERT_TRUE(InvertMatrixGeneral(trs, inverse));
    EXPECT_TRUE(SameBits(api::Matrix4x4::Inverse(m), inverse));
    EXPECT_TRUE(SameBits(m.get_inverse(), inverse));
    // Starting from identity makes sure the match comes from what Invert wrote.
    api::Matrix4x4 result = api::Matrix4x4::get_identity();
    EXPECT_TRUE(api::Matrix4x4::Invert(m, result));
    EXPECT_TRUE(SameBits(result, inverse));
    EXPECT_EQ(api::Matrix4x4::Transpose(m).m01, m.m10);
    EXPECT_EQ(m.get_transpose().m32, m.m23);

    // A singular matrix inverts to zeros and Invert answers false.
    api::Matrix4x4 singular = api::Matrix4x4::Scale({1.0f, 0.0f, 1.0f});
    api::Matrix4x4 zero = api::Matrix4x4::get_zero();
    EXPECT_TRUE(SameBits(api::Matrix4x4::Inverse(singular), zero));
    // Reset to identity so that the zeros below must come from the failed Invert, which still
    // writes its output.
    result = api::Matrix4x4::get_identity();
    EXPECT_FALSE(api::Matrix4x4::Invert(singular, result));
    EXPECT_TRUE(SameBits(result, zero));

    // The tolerance lies between the two values: 1e-5 off still counts as identity and 2e-5 does
    // not.
    api::Matrix4x4 nearIdentity = api::Matrix4x4::get_identity();
    nearIdentity.m12 = 1e-5f;
    EXPECT_TRUE(nearIdentity.get_isIdentity());
    nearIdentity.m12 = 2e-5f;
    EXPECT_FALSE(nearIdentity.get_isIdentity());

    Matrix4x4f ortho;
    // The six values all differ, so a swapped pair of arguments would change the matrix.
    ortho.SetOrthographic(-1.0f, 2.0f, -3.0f, 4.0f, 0.5f, 50.0f);
    EXPECT_TRUE(SameBits(api::Matrix4x4::Ortho(-1.0f, 2.0f, -3.0f, 4.0f, 0.5f, 50.0f), ortho));
    Matrix4x4f perspective;
    perspective.SetPerspective(60.0f, 1.5f, 0.3f, 1000.0f);
    EXPECT_TRUE(SameBits(api::Matrix4x4::Perspective(60.0f, 1.5f, 0.3f, 1000.0f), perspective));
}

class GeometryTest : public ScriptApiTest
{
};

TEST_F(GeometryTest, BoundsArithmetic)
{
    api::Bounds box;
    // Construct takes the centre and the full size, while the box stores half of it: size 2 gives
    // extents 1 and a minimum of -1.
    box.Construct({0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    EXPECT_TRUE(Same(box.get_min(), {-1.0f, -1.0f, -1.0f}));
    // On x the box grows from -1..1 to -1..3, which moves the centre to 1 and the extent to 2.
    box.EncapsulatePoint({3.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Same(box.get_center(), {1.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Same(box.get_extents(), {2.0f, 1.0f, 1.0f}));

    api::Bounds other;
    other.Construct({4.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    EXPECT_TRUE(box.Intersects(other)) << "boxes touching in a face intersect";
    EXPECT_TRUE(other.Intersects(box));
    // The other box now spans 3.5 to 5.5 on x, past this box's maximum of 3.
    other.set_center({4.5f, 0.0f, 0.0f});
    EXPECT_FALSE(box.Intersects(other));

    box.EncapsulateBounds(other);
    EXPECT_EQ(box.get_max().x, 5.5f);
    // The amount is added to the full size, so each extent grows by half of it: y goes from 1 to
    // 2. The vector form below takes z from 2 to 4 in the same way.
    box.ExpandScalar(2.0f);
    EXPECT_EQ(box.get_extents().y, 2.0f);
    box.ExpandVector({0.0f, 0.0f, 4.0f});
    EXPECT_EQ(box.get_extents().z, 4.0f);
    box.set_min({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Same(box.get_min(), {0.0f, 0.0f, 0.0f}));
    box.set_size({2.0f, 4.0f, 6.0f});
    EXPECT_TRUE(Same(box.get_extents(), {1.0f, 2.0f, 3.0f}));

    api::Bounds copy = box;
    EXPECT_TRUE(api::Bounds::op_Equality(box, copy));
    EXPECT_TRUE(box.Equals(Boxed(copy)));
    EXPECT_EQ(box.GetHashCode(), api::CombineHashes(box.m_Center.GetHashCode(), box.m_Extents.GetHashCode()));
}

TEST_F(GeometryTest, BoundsQueriesAgainstTheEngine)
{
    api::Bounds box;
    box.Construct({1.0f, 2.0f, 3.0f}, {2.0f, 4.0f, 6.0f});
    // AABB takes half extents, so (1, 2, 3) here matches the size (2, 4, 6) above.
    AABB engineBox(Vector3f(1.0f, 2.0f, 3.0f), Vector3f(1.0f, 2.0f, 3.0f));
    // The centre, the maximum corner and a point outside on two axes. The last is 3 away on both x
    // and y, a squared distance of 18.
    for (api::Vector3 point :
         {api::Vector3{1.0f, 2.0f, 3.0f}, api::Vector3{2.0f, 4.0f, 6.0f}, api::Vector3{5.0f, -3.0f, 0.5f}})
    {
        Vector3f enginePoint = api::CopyAs<Vector3f>(point);
        EXPECT_EQ(box.Contains(point), engineBox.Contains(enginePoint));
        EXPECT_EQ(box.SqrDistance(point), SqrDistancePointAABB(enginePoint, engineBox));
        Vector3f closest;
        float sqrDistance = 0.0f;
        ClosestPointAABB(enginePoint, engineBox, closest, sqrDistance);
        EXPECT_TRUE(Same(box.ClosestPoint(point), api::CopyAs<api::Vector3>(closest)));
    }
    EXPECT_EQ(box.SqrDistance({1.0f, 2.0f, 3.0f}), 0.0f);

    OxlenEngine::Ray ray;
    // The direction has length 2 but the distance below is 10, from z -10 to the face at z 0. It
    // is measured in world units, not in multiples of the given direction.
    ray.Construct({1.0f, 2.0f, -10.0f}, {0.0f, 0.0f, 2.0f});
    float distance = -1.0f;
    EXPECT_TRUE(box.IntersectRayDistance(ray, distance));
    EXPECT_EQ(distance, 10.0f);
    EXPECT_TRUE(box.IntersectRay(ray));
    OxlenEngine::Ray away;
    away.Construct({1.0f, 2.0f, -10.0f}, {0.0f, 0.0f, -1.0f});
    EXPECT_FALSE(box.IntersectRayDistance(away, distance));
}

TEST_F(GeometryTest, RaysAndPlanes)
{
    OxlenEngine::Ray ray;
    ray.Construct({1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 5.0f});
    EXPECT_TRUE(Same(ray.get_direction(), {0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(Same(ray.GetPoint(2.0f), {1.0f, 1.0f, 3.0f}));
    OxlenEngine::Ray tiny;
    // A direction too short to normalise becomes zero instead of being scaled up to length 1.
    tiny.Construct({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1e-6f});
    EXPECT_TRUE(Same(tiny.get_direction(), {0.0f, 0.0f, 0.0f}));

    OxlenEngine::Plane plane;
    // The normal is normalised first, and the distance is minus its dot product with the point:
    // -(1 * 5) = -5. A point's signed distance is then its dot product with the normal plus that
    // value, so y 7 gives 2.
    plane.ConstructNormalPoint({0.0f, 2.0f, 0.0f}, {0.0f, 5.0f, 0.0f});
    EXPECT_TRUE(Same(plane.get_normal(), {0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(plane.get_distance(), -5.0f);
    EXPECT_EQ(plane.GetDistanceToPoint({0.0f, 5.0f, 0.0f}), 0.0f);
    EXPECT_EQ(plane.GetDistanceToPoint({3.0f, 7.0f, 0.0f}), 2.0f);

    OxlenEngine::Plane fromPoints;
    // The normal is the cross product of the edges to the second and third points, z cross x = y.
    // Swapping those two points would flip it.
    fromPoints.ConstructPoints({0.0f, 5.0f, 0.0f}, {0.0f, 5.0f, 1.0f}, {1.0f, 5.0f, 0.0f});
    EXPECT_TRUE(Same(fromPoints.get_normal(), {0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(fromPoints.get_distance(), -5.0f);
    // Unlike the constructors, the setter stores the normal as given, length 3 included.
    fromPoints.set_normal({0.0f, 3.0f, 0.0f});
    EXPECT_EQ(fromPoints.get_normal().y, 3.0f);

    // The plane is y = 5. A parallel ray reports 0, and a ray pointing away reports the negative
    // distance -5 while still answering false.
    struct Case
    {
        api::Vector3 origin;
        api::Vector3 direction;
        bool hit;
        float enter;
    } cases[] = {
        {{0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, true, 5.0f},
        {{0.0f, 10.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, false, 0.0f},
        {{0.0f, 10.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, false, -5.0f},
    };
    for (const Case& c : cases)
    {
        OxlenEngine::Ray cast;
        cast.Construct(c.origin, c.direction);
        // A start value that no row expects shows that Raycast writes the distance on a miss too.
        float enter = 99.0f;
        EXPECT_EQ(plane.Raycast(cast, enter), c.hit);
        EXPECT_EQ(enter, c.enter);
    }
}
} // namespace
