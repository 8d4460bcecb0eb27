/*
 * Checks the arithmetic, comparison, hashing, boxing and text of the script math value types. The
 * first group works on plain values with TEST; the second derives from ScriptApiTest, because it
 * uses boxed objects, raised exceptions, script strings and registered classes. Many results are
 * compared exactly, with inputs picked to give exact floats, so a change in the order of
 * operations can fail a test even when the result is mathematically equal.
 */
#include "Runtime/testsupport/script_api/ScriptApiFixture.h"
#include "script_api/math/Quaternion.h"
#include "script_api/math/ValueRules.h"
#include "script_api/math/Vector2.h"
#include "script_api/math/Vector3.h"
#include "script_api/math/Vector4.h"

#include <limits>

namespace
{
namespace api = OxlenEngine;

// NaN makes every ordered comparison false, which separates the operators from Equals and shows
// the operand order in Min.
constexpr float kVectorNaN = std::numeric_limits<float>::quiet_NaN();

// Exact comparison by component. The tested op_Equality is tolerant and would hide small errors in
// the results checked with it.
bool SameVector(api::Vector3 a, api::Vector3 b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

TEST(VectorTest, NormalisationOnlyStrictlyAboveTheThreshold)
{
    // A length of 1e-6 is too short and gives the zero vector; 2e-5 is long enough and gives a
    // unit vector. The limit lies between the two.
    EXPECT_TRUE(
        SameVector(api::Vector3::NormalizeValue({1e-6f, 0.0f, 0.0f}), api::Vector3{0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(
        SameVector(api::Vector3::NormalizeValue({2e-5f, 0.0f, 0.0f}), api::Vector3{1.0f, 0.0f, 0.0f}));
    api::Vector3 inPlace{0.0f, 3.0f, 4.0f};
    inPlace.Normalize();
    // The length is 5, so the components become 3 / 5 and 4 / 5.
    EXPECT_TRUE(SameVector(inPlace, api::Vector3{0.0f, 0.6f, 0.8f}));
    api::Vector2 small{1e-6f, 0.0f};
    small.Normalize();
    EXPECT_EQ(small.x, 0.0f);
    EXPECT_EQ((api::Vector2{0.0f, 2.0f}.get_normalized().y), 1.0f);
}

TEST(VectorTest, EqualityIsTolerantAndInequalityIsComputedDirectly)
{
    // In the NaN rows both operators return false. Inequality must therefore make its own
    // comparison: written as the negation of equality, it would return true there.
    struct Case
    {
        api::Vector3 a;
        api::Vector3 b;
        bool equal;
        bool unequal;
    } cases[] = {
        {{1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.000001f}, true, false},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1e-6f}, true, false},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1e-4f}, false, true},
        {{kVectorNaN, 0.0f, 0.0f}, {kVectorNaN, 0.0f, 0.0f}, false, false},
        {{kVectorNaN, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(api::Vector3::op_Equality(c.a, c.b), c.equal);
        EXPECT_EQ(api::Vector3::op_Inequality(c.a, c.b), c.unequal);
        // The rows differ in x or z, so these two are kept for Vector2; taking y would lose the
        // difference. The Vector4 check puts z into w to cover the last component.
        api::Vector2 a2{c.a.x, c.a.z};
        api::Vector2 b2{c.b.x, c.b.z};
        EXPECT_EQ(api::Vector2::op_Equality(a2, b2), c.equal);
        EXPECT_EQ(api::Vector2::op_Inequality(a2, b2), c.unequal);
        EXPECT_EQ(api::Vector4::op_Equality({c.a.x, c.a.y, 0.0f, c.a.z}, {c.b.x, c.b.y, 0.0f, c.b.z}),
                  c.equal);
    }
}

TEST(VectorTest, MovementClampingAndInterpolation)
{
    api::Vector3 origin{0.0f, 0.0f, 0.0f};
    api::Vector3 target{0.0f, 0.0f, 10.0f};
    // A step of 20 over a distance of 10 stops at the target instead of passing it.
    EXPECT_TRUE(SameVector(api::Vector3::MoveTowards(origin, target, 20.0f), target));
    EXPECT_TRUE(SameVector(api::Vector3::MoveTowards(origin, target, 4.0f), api::Vector3{0.0f, 0.0f, 4.0f}));
    // Start and target coincide, so the distance is 0. Dividing by it to get a direction would
    // give NaN, which SameVector rejects.
    EXPECT_TRUE(SameVector(api::Vector3::MoveTowards(target, target, 0.0f), target));
    // A length equal to the limit, 5, is left alone. The next vector has length 10 and is halved.
    EXPECT_TRUE(
        SameVector(api::Vector3::ClampMagnitude({3.0f, 4.0f, 0.0f}, 5.0f), api::Vector3{3.0f, 4.0f, 0.0f}));
    EXPECT_TRUE(
        SameVector(api::Vector3::ClampMagnitude({6.0f, 8.0f, 0.0f}, 5.0f), api::Vector3{3.0f, 4.0f, 0.0f}));
    api::Vector3 a{1.0f, 2.0f, 3.0f};
    api::Vector3 b{5.0f, -2.0f, 7.0f};
    // The factor is clamped to 0..1, so 1.5 gives b and -1 gives a. At 0.5 the result is (1 + 2, 2
    // - 2, 3 + 2).
    EXPECT_TRUE(SameVector(api::Vector3::Lerp(a, b, 1.5f), b));
    EXPECT_TRUE(SameVector(api::Vector3::Lerp(a, b, -1.0f), a));
    EXPECT_TRUE(SameVector(api::Vector3::Lerp(a, b, 0.5f), api::Vector3{3.0f, 0.0f, 5.0f}));
    EXPECT_EQ(api::Vector2::Lerp({0.0f, 0.0f}, {2.0f, 4.0f}, 2.0f).y, 4.0f);
    EXPECT_TRUE(SameVector(api::Vector3::Cross({1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}),
                           api::Vector3{0.0f, 0.0f, 1.0f}));
    // The NaN is in the first operand and the second one's 0 is returned, as a test of "first <
    // second" that fails would do. Swapping the operands of that test would let the NaN through.
    EXPECT_TRUE(SameVector(api::Vector3::Min({1.0f, 5.0f, kVectorNaN}, {2.0f, 3.0f, 0.0f}),
                           api::Vector3{1.0f, 3.0f, 0.0f}));
    EXPECT_EQ(api::Vector3::Distance({0.0f, 0.0f, 0.0f}, {2.0f, 3.0f, 6.0f}), 7.0f);
    EXPECT_EQ(api::Vector4::Dot({1.0f, 2.0f, 3.0f, 4.0f}, {1.0f, 1.0f, 1.0f, 1.0f}), 10.0f);
}

TEST(VectorTest, HashesAreTheBitPatternsShiftedAndCombined)
{
    // (0, 0) and (-0, 0) are equal by the operator but hash differently.
    EXPECT_TRUE(api::Vector2::op_Equality({0.0f, 0.0f}, {-0.0f, 0.0f}));
    EXPECT_NE((api::Vector2{0.0f, 0.0f}.GetHashCode()), (api::Vector2{-0.0f, 0.0f}.GetHashCode()));
    // -0 has the sign bit alone set, which read as an integer is INT32_MIN; the zero y adds
    // nothing.
    EXPECT_EQ((api::Vector2{-0.0f, 0.0f}.GetHashCode()), INT32_MIN);

    int32_t h1 = std::bit_cast<int32_t>(1.0f);
    int32_t hMinus2 = std::bit_cast<int32_t>(-2.0f);
    int32_t h3 = std::bit_cast<int32_t>(3.0f);
    int32_t hMinus4 = std::bit_cast<int32_t>(-4.0f);
    // y is shifted left as unsigned, so bits pushed off the top are dropped. Here -2 is 0xC0000000
    // and shifts to 0, which leaves 0x3F800000 ^ 0x10100000 = 0x2F900000.
    int32_t expected3 = h1 ^ static_cast<int32_t>(static_cast<uint32_t>(hMinus2) << 2) ^ (h3 >> 2);
    EXPECT_EQ((api::Vector3{1.0f, -2.0f, 3.0f}.GetHashCode()), expected3);
    // The arithmetic right shift keeps the sign bit of a negative w.
    EXPECT_EQ((api::Quaternion{1.0f, -2.0f, 3.0f, -4.0f}.GetHashCode()), expected3 ^ (hMinus4 >> 1));
    EXPECT_LT(hMinus4 >> 1, 0);
    EXPECT_EQ((api::Vector4{1.0f, -2.0f, 3.0f, -4.0f}.GetHashCode()), expected3 ^ (hMinus4 >> 1));
}

TEST(VectorTest, QuaternionProductsRotationAndSameness)
{
    // 90 degrees about y: (0, sin 45, 0, cos 45).
    const float s = 0.70710677f;
    api::Quaternion turn{0.0f, s, 0.0f, s};
    // A quarter turn about y takes +x to -z. Applied twice it is a half turn: y = 2 * s * s = 1
    // and w = s * s - s * s = 0.
    api::Vector3 rotated = api::Quaternion::op_MultiplyVector(turn, {1.0f, 0.0f, 0.0f});
    EXPECT_NEAR(rotated.x, 0.0f, 1e-6f);
    EXPECT_NEAR(rotated.z, -1.0f, 1e-6f);
    api::Quaternion twice = api::Quaternion::op_Multiply(turn, turn);
    EXPECT_NEAR(twice.y, 1.0f, 1e-6f);
    EXPECT_NEAR(twice.w, 0.0f, 1e-6f);

    // Negating all four components describes the same rotation, yet the operator reports a
    // difference: it compares the quaternions and not the rotations they stand for.
    api::Quaternion negated{-turn.x, -turn.y, -turn.z, -turn.w};
    EXPECT_TRUE(api::Quaternion::op_Inequality(turn, negated));
    EXPECT_FALSE(api::Quaternion::op_Inequality(turn, turn));
    EXPECT_FALSE(api::Quaternion::op_Inequality(api::Quaternion::get_identity(), {0.0f, 0.0f, 0.0f, 1.0f}));
}

class VectorScriptTest : public ScriptApiTest
{
};

TEST_F(VectorScriptTest, EqualsTakesOnlyABoxedValueOfExactlyItsType)
{
    api::Vector2 v2{1.0f, 2.0f};
    api::Vector3 v3{1.0f, 2.0f, 0.0f};
    EXPECT_TRUE(v2.Equals(Boxed(v2)));
    EXPECT_FALSE(v2.Equals(Boxed(v3)));
    EXPECT_FALSE(v2.Equals(nullptr));
    EXPECT_FALSE(v3.Equals(Boxed(int32_t{1})));
    api::Vector3 nan{kVectorNaN, 0.0f, 0.0f};
    // Unlike the operator, Equals treats NaN as equal to NaN, so a value always equals its own
    // boxed copy.
    EXPECT_TRUE(nan.Equals(Boxed(nan)));
    EXPECT_FALSE(api::Vector3::op_Equality(nan, nan));
    api::Quaternion q{0.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_TRUE(q.Equals(Boxed(q)));
    // The four floats are the same; the boxed type alone makes the result false.
    EXPECT_FALSE(q.Equals(Boxed(api::Vector4{0.0f, 0.0f, 0.0f, 1.0f})));
    EXPECT_TRUE((api::Vector4{kVectorNaN, 1.0f, 2.0f, 3.0f}.Equals(
        Boxed(api::Vector4{kVectorNaN, 1.0f, 2.0f, 3.0f}))));
}

TEST_F(VectorScriptTest, IndexersRaiseOutsideTheirComponentsAndWriteNothing)
{
    api::Vector3 v{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(v.get_Item(2), 3.0f);
    for (int32_t index : {-1, 3})
    {
        EXPECT_EQ(
            RaisedBy([&] { v.set_Item(index, 9.0f); }),
            "System.IndexOutOfRangeException: Vector3 index out of range: use 0 for x, 1 for y or 2 for z.");
        EXPECT_NE(RaisedBy([&] { v.get_Item(index); }), "");
    }
    // Checked after the failed writes, to show that an index out of range leaves all components as
    // they were.
    EXPECT_TRUE(SameVector(v, api::Vector3{1.0f, 2.0f, 3.0f}));
    api::Vector2 v2{1.0f, 2.0f};
    api::Vector4 v4{1.0f, 2.0f, 3.0f, 4.0f};
    EXPECT_NE(RaisedBy([&] { v2.set_Item(2, 0.0f); }).find("IndexOutOfRangeException"), std::string::npos);
    EXPECT_NE(RaisedBy([&] { v4.set_Item(4, 0.0f); }).find("IndexOutOfRangeException"), std::string::npos);
    EXPECT_EQ(v2.y, 2.0f);
    EXPECT_EQ(v4.w, 4.0f);
}

TEST_F(VectorScriptTest, TextsListTheComponentsInFieldOrder)
{
    EXPECT_EQ(Text((api::Vector2{1.0f, 0.1f}.ToString())), "(1, 0.1)");
    EXPECT_EQ(Text((api::Vector3{1.5f, -2.0f, 3.0f}.ToString())), "(1.5, -2, 3)");
    // The format applies to each component separately, while the brackets and separators stay the
    // same.
    EXPECT_EQ(Text((api::Vector3{1.5f, -2.0f, 3.0f}.ToStringFormat(script_runtime::NewStringFromUtf8("F2")))),
              "(1.50, -2.00, 3.00)");
    EXPECT_EQ(Text((api::Vector4{1.0f, 2.0f, 3.0f, 4.0f}.ToString())), "(1, 2, 3, 4)");
    EXPECT_EQ(Text((api::Quaternion{0.0f, 0.0f, 0.0f, 1.0f}.ToString())), "(0, 0, 0, 1)");
    // A format the float formatter does not accept raises; it is not ignored.
    EXPECT_NE(RaisedBy([] { api::Vector3{}.ToStringFormat(script_runtime::NewStringFromUtf8("Z")); }), "");
}

TEST_F(VectorScriptTest, ValueTypesAreRegisteredWithTheirFieldsAtTheEngineOffsets)
{
    // The sizes follow from the offsets checked below: fields start at 16 and take 4 bytes each,
    // so Vector3 has offsets 16, 20 and 24 and size 28.
    struct Case
    {
        const char* name;
        int32_t fieldCount;
        int32_t instanceSize;
    } cases[] = {{"Vector2", 2, 24}, {"Vector3", 3, 28}, {"Vector4", 4, 32}, {"Quaternion", 4, 32}};
    for (const Case& c : cases)
    {
        ScriptingClass* valueClass = ApiClass("OxlenEngine", c.name);
        ASSERT_NE(valueClass, nullptr) << c.name;
        EXPECT_TRUE(valueClass->isValueType);
        EXPECT_EQ(valueClass->instanceSize, c.instanceSize) << c.name;
        // An ASSERT, because the loop below indexes this many fields.
        ASSERT_EQ(static_cast<int32_t>(valueClass->fields.size()), c.fieldCount) << c.name;
        for (int32_t i = 0; i < c.fieldCount; ++i)
            EXPECT_EQ(valueClass->fields[static_cast<size_t>(i)]->offset, 16 + 4 * i) << c.name;
    }
}
} // namespace
