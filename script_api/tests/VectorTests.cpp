#include "Runtime/testsupport/script_api/ScriptApiFixture.h"
#include "script_api/math/Quaternion.h"
#include "script_api/math/ValueRules.h"
#include "script_api/math/Vector2.h"
#include "script_api/math/Vector3.h"
#include "script_api/math/Vector4.h"

#include <limits>

namespace
{
using namespace OxlenEngine;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

bool Same(Vector3 a, Vector3 b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

TEST(VectorTest, NormalisationOnlyStrictlyAboveTheThreshold)
{
    EXPECT_TRUE(Same(Vector3::NormalizeValue({1e-6f, 0.0f, 0.0f}), Vector3{0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Same(Vector3::NormalizeValue({2e-5f, 0.0f, 0.0f}), Vector3{1.0f, 0.0f, 0.0f}));
    Vector3 inPlace{0.0f, 3.0f, 4.0f};
    inPlace.Normalize();
    EXPECT_TRUE(Same(inPlace, Vector3{0.0f, 0.6f, 0.8f}));
    Vector2 small{1e-6f, 0.0f};
    small.Normalize();
    EXPECT_EQ(small.x, 0.0f);
    EXPECT_EQ((Vector2{0.0f, 2.0f}.get_normalized().y), 1.0f);
}

TEST(VectorTest, EqualityIsTolerantAndInequalityIsComputedDirectly)
{
    struct Case
    {
        Vector3 a;
        Vector3 b;
        bool equal;
        bool unequal;
    } cases[] = {
        {{1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.000001f}, true, false},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1e-6f}, true, false},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1e-4f}, false, true},
        {{kNaN, 0.0f, 0.0f}, {kNaN, 0.0f, 0.0f}, false, false},
        {{kNaN, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Vector3::op_Equality(c.a, c.b), c.equal);
        EXPECT_EQ(Vector3::op_Inequality(c.a, c.b), c.unequal);
        Vector2 a2{c.a.x, c.a.z};
        Vector2 b2{c.b.x, c.b.z};
        EXPECT_EQ(Vector2::op_Equality(a2, b2), c.equal);
        EXPECT_EQ(Vector2::op_Inequality(a2, b2), c.unequal);
        EXPECT_EQ(Vector4::op_Equality({c.a.x, c.a.y, 0.0f, c.a.z}, {c.b.x, c.b.y, 0.0f, c.b.z}), c.equal);
    }
}

TEST(VectorTest, MovementClampingAndInterpolation)
{
    Vector3 origin{0.0f, 0.0f, 0.0f};
    Vector3 target{0.0f, 0.0f, 10.0f};
    EXPECT_TRUE(Same(Vector3::MoveTowards(origin, target, 20.0f), target));
    EXPECT_TRUE(Same(Vector3::MoveTowards(origin, target, 4.0f), Vector3{0.0f, 0.0f, 4.0f}));
    EXPECT_TRUE(Same(Vector3::MoveTowards(target, target, 0.0f), target));
    EXPECT_TRUE(Same(Vector3::ClampMagnitude({3.0f, 4.0f, 0.0f}, 5.0f), Vector3{3.0f, 4.0f, 0.0f}));
    EXPECT_TRUE(Same(Vector3::ClampMagnitude({6.0f, 8.0f, 0.0f}, 5.0f), Vector3{3.0f, 4.0f, 0.0f}));
    Vector3 a{1.0f, 2.0f, 3.0f};
    Vector3 b{5.0f, -2.0f, 7.0f};
    EXPECT_TRUE(Same(Vector3::Lerp(a, b, 1.5f), b));
    EXPECT_TRUE(Same(Vector3::Lerp(a, b, -1.0f), a));
    EXPECT_TRUE(Same(Vector3::Lerp(a, b, 0.5f), Vector3{3.0f, 0.0f, 5.0f}));
    EXPECT_EQ(Vector2::Lerp({0.0f, 0.0f}, {2.0f, 4.0f}, 2.0f).y, 4.0f);
    EXPECT_TRUE(Same(Vector3::Cross({1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}), Vector3{0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(Same(Vector3::Min({1.0f, 5.0f, kNaN}, {2.0f, 3.0f, 0.0f}), Vector3{1.0f, 3.0f, 0.0f}));
    EXPECT_EQ(Vector3::Distance({0.0f, 0.0f, 0.0f}, {2.0f, 3.0f, 6.0f}), 7.0f);
    EXPECT_EQ(Vector4::Dot({1.0f, 2.0f, 3.0f, 4.0f}, {1.0f, 1.0f, 1.0f, 1.0f}), 10.0f);
}

TEST(VectorTest, HashesAreTheBitPatternsShiftedAndCombined)
{
    // (0, 0) and (-0, 0) are equal by the operator but hash differently.
    EXPECT_TRUE(Vector2::op_Equality({0.0f, 0.0f}, {-0.0f, 0.0f}));
    EXPECT_NE((Vector2{0.0f, 0.0f}.GetHashCode()), (Vector2{-0.0f, 0.0f}.GetHashCode()));
    EXPECT_EQ((Vector2{-0.0f, 0.0f}.GetHashCode()), INT32_MIN);

    int32_t h1 = std::bit_cast<int32_t>(1.0f);
    int32_t hMinus2 = std::bit_cast<int32_t>(-2.0f);
    int32_t h3 = std::bit_cast<int32_t>(3.0f);
    int32_t hMinus4 = std::bit_cast<int32_t>(-4.0f);
    int32_t expected3 = h1 ^ static_cast<int32_t>(static_cast<uint32_t>(hMinus2) << 2) ^ (h3 >> 2);
    EXPECT_EQ((Vector3{1.0f, -2.0f, 3.0f}.GetHashCode()), expected3);
    // The arithmetic right shift keeps the sign bit of a negative w.
    EXPECT_EQ((Quaternion{1.0f, -2.0f, 3.0f, -4.0f}.GetHashCode()), expected3 ^ (hMinus4 >> 1));
    EXPECT_LT(hMinus4 >> 1, 0);
    EXPECT_EQ((Vector4{1.0f, -2.0f, 3.0f, -4.0f}.GetHashCode()), expected3 ^ (hMinus4 >> 1));
}

TEST(VectorTest, QuaternionProductsRotationAndSameness)
{
    // 90 degrees about y: (0, sin 45, 0, cos 45).
    const float s = 0.70710677f;
    Quaternion turn{0.0f, s, 0.0f, s};
    Vector3 rotated = Quaternion::op_MultiplyVector(turn, {1.0f, 0.0f, 0.0f});
    EXPECT_NEAR(rotated.x, 0.0f, 1e-6f);
    EXPECT_NEAR(rotated.z, -1.0f, 1e-6f);
    Quaternion twice = Quaternion::op_Multiply(turn, turn);
    EXPECT_NEAR(twice.y, 1.0f, 1e-6f);
    EXPECT_NEAR(twice.w, 0.0f, 1e-6f);

    Quaternion negated{-turn.x, -turn.y, -turn.z, -turn.w};
    EXPECT_TRUE(Quaternion::op_Inequality(turn, negated));
    EXPECT_FALSE(Quaternion::op_Inequality(turn, turn));
    EXPECT_FALSE(Quaternion::op_Inequality(Quaternion::get_identity(), {0.0f, 0.0f, 0.0f, 1.0f}));
}

class VectorScriptTest : public ScriptApiTest
{
};

TEST_F(VectorScriptTest, EqualsTakesOnlyABoxedValueOfExactlyItsType)
{
    Vector2 v2{1.0f, 2.0f};
    Vector3 v3{1.0f, 2.0f, 0.0f};
    EXPECT_TRUE(v2.Equals(Boxed(v2)));
    EXPECT_FALSE(v2.Equals(Boxed(v3)));
    EXPECT_FALSE(v2.Equals(nullptr));
    EXPECT_FALSE(v3.Equals(Boxed(int32_t{1})));
    Vector3 nan{kNaN, 0.0f, 0.0f};
    EXPECT_TRUE(nan.Equals(Boxed(nan)));
    EXPECT_FALSE(Vector3::op_Equality(nan, nan));
    Quaternion q{0.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_TRUE(q.Equals(Boxed(q)));
    EXPECT_FALSE(q.Equals(Boxed(Vector4{0.0f, 0.0f, 0.0f, 1.0f})));
    EXPECT_TRUE((Vector4{kNaN, 1.0f, 2.0f, 3.0f}.Equals(Boxed(Vector4{kNaN, 1.0f, 2.0f, 3.0f}))));
}

TEST_F(VectorScriptTest, IndexersRaiseOutsideTheirComponentsAndWriteNothing)
{
    Vector3 v{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(v.get_Item(2), 3.0f);
    for (int32_t index : {-1, 3})
    {
        EXPECT_EQ(
            RaisedBy([&] { v.set_Item(index, 9.0f); }),
            "System.IndexOutOfRangeException: Vector3 index out of range: use 0 for x, 1 for y or 2 for z.");
        EXPECT_NE(RaisedBy([&] { v.get_Item(index); }), "");
    }
    EXPECT_TRUE(Same(v, Vector3{1.0f, 2.0f, 3.0f}));
    Vector2 v2{1.0f, 2.0f};
    Vector4 v4{1.0f, 2.0f, 3.0f, 4.0f};
    EXPECT_NE(RaisedBy([&] { v2.set_Item(2, 0.0f); }).find("IndexOutOfRangeException"), std::string::npos);
    EXPECT_NE(RaisedBy([&] { v4.set_Item(4, 0.0f); }).find("IndexOutOfRangeException"), std::string::npos);
    EXPECT_EQ(v2.y, 2.0f);
    EXPECT_EQ(v4.w, 4.0f);
}

TEST_F(VectorScriptTest, TextsListTheComponentsInFieldOrder)
{
    EXPECT_EQ(Text((Vector2{1.0f, 0.1f}.ToString())), "(1, 0.1)");
    EXPECT_EQ(Text((Vector3{1.5f, -2.0f, 3.0f}.ToString())), "(1.5, -2, 3)");
    EXPECT_EQ(Text((Vector3{1.5f, -2.0f, 3.0f}.ToStringFormat(script_runtime::NewStringFromUtf8("F2")))),
              "(1.50, -2.00, 3.00)");
    EXPECT_EQ(Text((Vector4{1.0f, 2.0f, 3.0f, 4.0f}.ToString())), "(1, 2, 3, 4)");
    EXPECT_EQ(Text((Quaternion{0.0f, 0.0f, 0.0f, 1.0f}.ToString())), "(0, 0, 0, 1)");
    EXPECT_NE(RaisedBy([] { Vector3{}.ToStringFormat(script_runtime::NewStringFromUtf8("Z")); }), "");
}

TEST_F(VectorScriptTest, ValueTypesAreRegisteredWithTheirFieldsAtTheEngineOffsets)
{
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
        ASSERT_EQ(static_cast<int32_t>(valueClass->fields.size()), c.fieldCount) << c.name;
        for (int32_t i = 0; i < c.fieldCount; ++i)
            EXPECT_EQ(valueClass->fields[static_cast<size_t>(i)]->offset, 16 + 4 * i) << c.name;
    }
}
} // namespace
