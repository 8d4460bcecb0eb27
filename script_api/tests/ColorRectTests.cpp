/*
 * Checks the arithmetic, equality, hashing and text of the script-side value types: colours,
 * rects, bone weights, spherical harmonics and layer masks. Plain tests call the types directly,
 * while those on ValueScriptTest also use the script runtime, for boxed values, strings, raised
 * exceptions or class lookup. Several types have two notions of equality, operators and Equals,
 * which disagree on NaN or on tiny differences, and the tests pin down each one. Expected hashes
 * are rebuilt by hand from the float bits, so a changed shift or field order shows up.
 */
#include "Runtime/foundation/math/SphericalHarmonics.h"
#include "Runtime/testsupport/script_api/ScriptApiFixture.h"
#include "script_api/math/BoneWeight.h"
#include "script_api/math/Color.h"
#include "script_api/math/Rect.h"
#include "script_api/math/SphericalHarmonicsL2.h"
#include "script_api/math/ValueRules.h"
#include "script_api/math/Vector4.h"

#include <limits>

namespace
{
namespace api = OxlenEngine;

// Compares unequal even to itself, which separates the exact operators from Equals in the tests
// below.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(ColorTest, ByteConversionTruncatesAndClampsEachChannel)
{
    // The product with 255 is cut off, not rounded: 0.999 gives 254.745 and so 254, and 0.5 gives
    // 127.5 and so 127. Values outside 0..1 are clamped, and NaN becomes 0.
    struct Case
    {
        float channel;
        uint8_t expected;
    } cases[] = {{0.999f, 254}, {1.0f, 255}, {1.5f, 255}, {-0.1f, 0}, {kNaN, 0}, {0.5f, 127}, {0.0f, 0}};
    for (const Case& c : cases)
    {
        api::Color32 converted = api::Color32::op_ImplicitFromColor({c.channel, 0.0f, 1.0f, c.channel});
        EXPECT_EQ(converted.r, c.expected) << c.channel;
        EXPECT_EQ(converted.a, c.expected) << c.channel;
        EXPECT_EQ(converted.b, 255);
    }
    api::Color back = api::Color::op_ImplicitFromColor32({255, 128, 0, 255});
    EXPECT_EQ(back.r, 1.0f);
    EXPECT_EQ(back.g, 0.501960814f);
    EXPECT_EQ(back.b, 0.0f);
    EXPECT_EQ(back.a, 1.0f);
    // r is the lowest byte of the packed word.
    api::Color32 packed{0x11, 0x22, 0x33, 0x44};
    EXPECT_EQ(std::bit_cast<uint32_t>(packed), 0x44332211u);
}

TEST(ColorTest, ConstantsLerpAndTolerantEquality)
{
    api::Color yellow = api::Color::get_yellow();
    EXPECT_EQ(yellow.g, 235.0f / 255.0f);
    EXPECT_EQ(yellow.b, 4.0f / 255.0f);
    api::Color rgb;
    rgb.ConstructRGB(0.1f, 0.2f, 0.3f);
    EXPECT_EQ(rgb.a, 1.0f);
    // Black has alpha 1 and clear has alpha 0, so halfway the alpha is 0.5.
    api::Color halfway = api::Color::Lerp(api::Color::get_black(), api::Color::get_clear(), 0.5f);
    EXPECT_EQ(halfway.a, 0.5f);
    // A factor of 3 is clamped to 1, so the result stops at blue instead of running past it.
    EXPECT_TRUE(api::Color::op_Equality(api::Color::Lerp(api::Color::get_red(), api::Color::get_blue(), 3.0f),
                                        api::Color::get_blue()));
    EXPECT_TRUE(api::Color::op_Equality({0.5f, 0.5f, 0.5f, 1.0f}, {0.5f, 0.5f, 0.500001f, 1.0f}));
    EXPECT_FALSE(api::Color::op_Equality(api::Color::get_gray(), api::Color::get_white()));
    // A colour hashes like a Vector4 with the same four floats.
    EXPECT_EQ(api::Color::get_gray().GetHashCode(), (api::Vector4{0.5f, 0.5f, 0.5f, 1.0f}.GetHashCode()));
}

TEST(RectTest, ContainmentIsHalfOpenAndOverlapIsStrict)
{
    // Covers x from 1 up to but not including 4, and y from 2 up to but not including 6.
    api::Rect r{1.0f, 2.0f, 3.0f, 4.0f};
    struct Case
    {
        api::Vector2 point;
        bool inside;
    } cases[] = {{{1.0f, 2.0f}, true}, {{4.0f, 2.0f}, false}, {{3.9f, 5.9f}, true}, {{2.0f, 6.0f}, false}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(r.ContainsVector2(c.point), c.inside) << c.point.x << "," << c.point.y;
        // The z of 99 has no influence on the answer.
        EXPECT_EQ(r.ContainsVector3({c.point.x, c.point.y, 99.0f}), c.inside);
    }
    // A width of -3 puts the right edge at -2, left of the x of 1, so no point can be at or beyond
    // the one and still short of the other.
    api::Rect negative{1.0f, 2.0f, -3.0f, 4.0f};
    EXPECT_FALSE(negative.ContainsVector2({0.0f, 3.0f}));
    EXPECT_FALSE(negative.ContainsVector2({1.0f, 3.0f}));

    // Rects that merely share an edge, here x = 4 and below y = 6, do not overlap; the middle case
    // shares a strip 0.1 wide.
    EXPECT_FALSE(r.Overlaps({4.0f, 2.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(r.Overlaps({3.9f, 5.9f, 1.0f, 1.0f}));
    EXPECT_FALSE(r.Overlaps({1.0f, 6.0f, 1.0f, 1.0f}));

    api::Rect edges = api::Rect::MinMaxRect(1.0f, 2.0f, 5.0f, 8.0f);
    EXPECT_EQ(edges.width, 4.0f);
    EXPECT_EQ(edges.get_center().y, 5.0f);
    // Setting a maximum keeps the minimum and changes the size: xMax 3 with x 1 leaves width 2,
    // and yMax 3 with y 2 leaves height 1.
    edges.set_xMax(3.0f);
    edges.set_yMax(3.0f);
    EXPECT_EQ(edges.width, 2.0f);
    EXPECT_EQ(edges.height, 1.0f);
    EXPECT_EQ(edges.get_max().x, 3.0f);
}

TEST(RectTest, ExactEqualityAndTheFieldOrderOfTheHash)
{
    api::Rect r{1.0f, 2.0f, 3.0f, 4.0f};
    EXPECT_TRUE(api::Rect::op_Equality(r, r));
    EXPECT_TRUE(api::Rect::op_Inequality(r, {1.0f, 2.0f, 3.0f, 4.000001f}));
    api::Rect nan{kNaN, 0.0f, 1.0f, 1.0f};
    EXPECT_FALSE(api::Rect::op_Equality(nan, nan));
    EXPECT_TRUE(api::Rect::op_Inequality(nan, nan));
    // The width is mixed in before y, each field with its own shift. Swapping y and width
    // therefore changes the hash, as the last check shows.
    int32_t expected = api::FloatBits(1.0f) ^ api::ShiftLeft(api::FloatBits(3.0f), 2) ^
                       api::ShiftRight(api::FloatBits(2.0f), 2) ^ api::ShiftRight(api::FloatBits(4.0f), 1);
    EXPECT_EQ(r.GetHashCode(), expected);
    EXPECT_NE(r.GetHashCode(), (api::Rect{1.0f, 3.0f, 2.0f, 4.0f}.GetHashCode()));
}

TEST(BoneWeightTest, ToleranceOperatorsAgainstExactEquals)
{
    api::BoneWeight a{0.5f, 0.5f, 0.0f, 0.0f, 1, 2, 3, 4};
    api::BoneWeight near = a;
    // The operators tolerate this difference in a weight, but a bone index has to match exactly.
    near.m_Weight0 += 1e-6f;
    EXPECT_TRUE(api::BoneWeight::op_Equality(a, near));
    EXPECT_FALSE(api::BoneWeight::op_Inequality(a, near));
    api::BoneWeight otherBone = a;
    otherBone.m_BoneIndex3 = 5;
    EXPECT_FALSE(api::BoneWeight::op_Equality(a, otherBone));

    // The bone indices give 1 ^ 8 ^ 0 ^ 2 = 11. The two weights of 0.5 lose their high bits when
    // shifted and leave 0x10000000 between them, so the hash is 0x1000000B.
    int32_t expected = 1 ^ (2 << 2) ^ (3 >> 2) ^ (4 >> 1) ^ api::ShiftLeft(api::FloatBits(0.5f), 5) ^
                       api::ShiftLeft(api::FloatBits(0.5f), 4) ^ 0 ^ 0;
    EXPECT_EQ(a.GetHashCode(), expected);
    // Right shifts must carry the sign: -8 >> 2 is -2, and the bits of -1.0f are negative as an
    // int32 too.
    api::BoneWeight negative{0.0f, 0.0f, -1.0f, 0.0f, 0, 0, -8, 0};
    EXPECT_EQ(negative.GetHashCode(), (-8 >> 2) ^ (api::FloatBits(-1.0f) >> 4));
}

class ValueScriptTest : public ScriptApiTest
{
};

TEST_F(ValueScriptTest, EqualsOfBoxedValues)
{
    api::Rect nan{kNaN, 0.0f, 1.0f, 1.0f};
    // Equals accepts NaN against NaN, unlike op_Equality above. The next check boxes the same four
    // floats as another type, which is refused.
    EXPECT_TRUE(nan.Equals(Boxed(nan)));
    EXPECT_FALSE(nan.Equals(Boxed(api::Vector4{kNaN, 0.0f, 1.0f, 1.0f})));

    api::BoneWeight a{0.5f, 0.5f, 0.0f, 0.0f, 1, 2, 3, 4};
    api::BoneWeight near = a;
    near.m_Weight0 += 1e-6f;
    // Equals has no tolerance, so the weight the operators let through fails here.
    EXPECT_FALSE(a.Equals(Boxed(near)));
    EXPECT_TRUE(a.Equals(Boxed(a)));
    EXPECT_FALSE(a.Equals(Boxed(int32_t{1})));

    api::Color c = api::Color::get_yellow();
    EXPECT_TRUE(c.Equals(Boxed(c)));
    EXPECT_FALSE(c.Equals(Boxed(api::Vector4::op_ImplicitFromColor(c))));
    EXPECT_EQ(Text(c.ToString()), "RGBA(1, 0.9215686, 0.01568628, 1)");
    EXPECT_EQ(Text((api::Color32{255, 128, 0, 7}.ToString())), "RGBA(255, 128, 0, 7)");
    EXPECT_EQ(Text((api::Rect{1.0f, 2.0f, 3.0f, 4.5f}.ToString())), "(x:1, y:2, width:3, height:4.5)");
}

TEST_F(ValueScriptTest, SphericalHarmonicsIndexerOperatorsAndBindings)
{
    api::Rendering::SphericalHarmonicsL2 sh{};
    // Channel and coefficient are joined into one index, channel x 9 + coefficient. (0, 10) and
    // (1, 1) both give 10, which is shg1.
    sh.set_Item(0, 10, 7.0f);
    EXPECT_EQ(sh.shg1, 7.0f);
    EXPECT_EQ(sh.get_Item(1, 1), 7.0f);
    const std::string kRaised =
        "System.IndexOutOfRangeException: SphericalHarmonicsL2 index out of range: channel x 9 + coefficient "
        "must lie in 0..26.";
    // The joined index is what gets checked: 2 x 9 + 9 = 27 is one past the end, and -1 x 9 + 0 =
    // -9 lies before the start. The failed write leaves shb8, index 26, at 0.
    EXPECT_EQ(RaisedBy([&] { sh.set_Item(2, 9, 1.0f); }), kRaised);
    EXPECT_EQ(RaisedBy([&] { sh.get_Item(-1, 0); }), kRaised);
    EXPECT_EQ(sh.shb8, 0.0f);

    api::Rendering::SphericalHarmonicsL2 doubled =
        api::Rendering::SphericalHarmonicsL2::op_MultiplyScalarValue(2.0f, sh);
    EXPECT_EQ(doubled.shg1, 14.0f);
    EXPECT_TRUE(api::Rendering::SphericalHarmonicsL2::op_Equality(
        api::Rendering::SphericalHarmonicsL2::op_Addition(sh, sh), doubled));
    EXPECT_TRUE(doubled.Equals(Boxed(doubled)));
    EXPECT_FALSE(doubled.Equals(Boxed(sh)));

    // Starts at 17 and takes all 27 coefficients in order; zeros add nothing but still multiply by
    // 23. Unsigned arithmetic keeps the overflow well defined.
    uint32_t hash = 17;
    for (int i = 0; i < 27; ++i)
        hash = hash * 23u + (i == 10 ? static_cast<uint32_t>(api::FloatBits(7.0f)) : 0u);
    EXPECT_EQ(sh.GetHashCode(), static_cast<int32_t>(hash));

    sh.Clear();
    EXPECT_TRUE(
        api::Rendering::SphericalHarmonicsL2::op_Equality(sh, api::Rendering::SphericalHarmonicsL2{}));
    // Ambient light goes into the first coefficient of each channel, unscaled.
    sh.AddAmbientLight({0.25f, 0.5f, 0.75f, 1.0f});
    EXPECT_EQ(sh.shr0, 0.25f);
    EXPECT_EQ(sh.shg0, 0.5f);
    EXPECT_EQ(sh.shb0, 0.75f);

    // Intensity 0.5 hands the colour on unscaled.
    api::Rendering::SphericalHarmonicsL2 directional{};
    directional.AddDirectionalLight({0.0f, 1.0f, 0.0f}, {1.0f, 0.5f, 0.25f, 1.0f}, 0.5f);
    ::SphericalHarmonicsL2 engine;
    engine.AddDirectionalLight(Vector3f(0.0f, 1.0f, 0.0f), ColorRGBA(1.0f, 0.5f, 0.25f, 1.0f));
    // Reads the script struct as 27 consecutive floats, which must lie in the same order as the
    // engine's array.
    for (int i = 0; i < 27; ++i)
        EXPECT_EQ(api::ReadFloatAt(&directional, i), engine.sh[i]) << i;
}

TEST_F(ValueScriptTest, LayerMaskCopiesItsBitsBothWays)
{
    // Uses the sign bit together with bits 0 and 2, so the mask must pass through as raw bits even
    // when it is negative as an int.
    EXPECT_EQ(api::LayerMask::op_ImplicitToInt(api::LayerMask::op_ImplicitFromInt(INT32_MIN | 5)),
              INT32_MIN | 5);
    ScriptingClass* mask = ApiClass("OxlenEngine", "LayerMask");
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->instanceSize, 20);
}
} // namespace
