/*
 * Pins the exact numeric results of the Mathf functions, first by calling them directly from C++
 * and then through the script runtime. The direct tests mostly fill a table of results and
 * expected values and compare them in one loop, so a failure reports its row. Expected values are
 * exact rather than approximate, because scripts depend on the same rounding, NaN and overflow
 * behaviour. The last test invokes SmoothDamp as a script would and compares it with the direct
 * call, which ties the two routes together.
 */
#include "Runtime/testsupport/script_api/ScriptApiFixture.h"
#include "script_api/math/Mathf.h"

#include <cmath>
#include <limits>

namespace
{
using OxlenEngine::Mathf;

// NaN never equals anything, itself included, so rows that feed it in expect an ordinary number
// and the remaining checks use std::isnan.
constexpr float kMathfNaN = std::numeric_limits<float>::quiet_NaN();

TEST(MathfTest, EpsilonIsTheSmallestNormalFloat)
{
    EXPECT_EQ(Mathf::Epsilon, 1.17549435e-38f);
    // Compares the bit pattern, since bit pattern 1 is the smallest denormal and a float
    // comparison could treat it as zero where denormals are flushed.
    EXPECT_EQ(std::bit_cast<uint32_t>(OxlenEngine::MathfFloatLimits::FloatMinDenormal), 1u);
}

TEST(MathfTest, RoundingAndIntegerConversions)
{
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. NaN and values beyond the int
    // range, such as 3e9 against a maximum of 2147483647, give INT32_MIN. AbsInt(INT32_MIN)
    // returns its input because 2147483648 does not fit.
    struct Case
    {
        const char* name;
        int32_t result;
        int32_t expected;
    } cases[] = {
        {"RoundToInt(2.5)", Mathf::RoundToInt(2.5f), 2},
        {"RoundToInt(3.5)", Mathf::RoundToInt(3.5f), 4},
        {"RoundToInt(-2.5)", Mathf::RoundToInt(-2.5f), -2},
        {"RoundToInt(-3.5)", Mathf::RoundToInt(-3.5f), -4},
        {"RoundToInt(2.4999)", Mathf::RoundToInt(2.4999f), 2},
        {"RoundToInt(-2.6)", Mathf::RoundToInt(-2.6f), -3},
        {"CeilToInt(-0.5)", Mathf::CeilToInt(-0.5f), 0},
        {"FloorToInt(-0.5)", Mathf::FloorToInt(-0.5f), -1},
        {"RoundToInt(NaN)", Mathf::RoundToInt(kMathfNaN), INT32_MIN},
        {"CeilToInt(NaN)", Mathf::CeilToInt(kMathfNaN), INT32_MIN},
        {"FloorToInt(3e9)", Mathf::FloorToInt(3e9f), INT32_MIN},
        {"RoundToInt(-3e9)", Mathf::RoundToInt(-3e9f), INT32_MIN},
        {"FloorToInt(-2147483648)", Mathf::FloorToInt(-2147483648.0f), INT32_MIN},
        {"Abs(int min)", Mathf::AbsInt(INT32_MIN), INT32_MIN},
        {"Abs(-7)", Mathf::AbsInt(-7), 7},
        {"Clamp(int)", Mathf::ClampInt(12, 0, 10), 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.name;
    EXPECT_EQ(Mathf::Round(0.5f), 0.0f);
    EXPECT_EQ(Mathf::Round(1.5f), 2.0f);
}

TEST(MathfTest, FloatHelpersTable)
{
    // SmoothDamp updates this through a reference, so it has to start at zero like the separate
    // velocity in the row's expected value.
    float velocity = 0.0f;
    // Angles take the short way round: from 10 to 350 is 340, which wraps to -20. LerpAngle adds
    // half of the 20 degree difference to 350 and gives 360, not wrapped back to 0.
    struct Case
    {
        const char* name;
        float result;
        float expected;
    } cases[] = {
        {"Sign(0)", Mathf::Sign(0.0f), 1.0f},
        {"Sign(-0)", Mathf::Sign(-0.0f), 1.0f},
        {"Sign(NaN)", Mathf::Sign(kMathfNaN), 1.0f},
        {"Sign(-2)", Mathf::Sign(-2.0f), -1.0f},
        {"Abs(-0)", Mathf::AbsFloat(-0.0f), 0.0f},
        {"InverseLerp(5, 5, 7)", Mathf::InverseLerp(5.0f, 5.0f, 7.0f), 0.0f},
        {"InverseLerp(0, 10, 15)", Mathf::InverseLerp(0.0f, 10.0f, 15.0f), 1.0f},
        {"InverseLerp(0, 10, -5)", Mathf::InverseLerp(0.0f, 10.0f, -5.0f), 0.0f},
        {"Repeat(-1, 360)", Mathf::Repeat(-1.0f, 360.0f), 359.0f},
        {"DeltaAngle(10, 350)", Mathf::DeltaAngle(10.0f, 350.0f), -20.0f},
        {"DeltaAngle(350, 10)", Mathf::DeltaAngle(350.0f, 10.0f), 20.0f},
        {"LerpAngle(350, 10, 0.5)", Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f},
        {"MoveTowards(0, 10, 3)", Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f},
        {"MoveTowards(0, 2, 3)", Mathf::MoveTowards(0.0f, 2.0f, 3.0f), 2.0f},
        {"MoveTowardsAngle(350, 10, 5)", Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f},
        {"Lerp(2, 4, 1.5)", Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f},
        {"Log(8, 2)", Mathf::Log(8.0f, 2.0f), 3.0f},
        {"Pow(2, 10)", Mathf::Pow(2.0f, 10.0f), 1024.0f},
        {"Min(1, 2)", Mathf::MinFloat(1.0f, 2.0f), 1.0f},
        {"Max(1, 2)", Mathf::MaxFloat(1.0f, 2.0f), 2.0f},
        {"Sin(pi/2) via double", Mathf::Sin(1.5707964f), static_cast<float>(std::sin(1.5707963705062866))},
        {"SmoothDamp(smoothTime 0) = SmoothDamp(0.0001)",
         Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.0f, 100.0f, 0.00001f),
         []
         {
             float v = 0.0f;
             return Mathf::SmoothDamp(0.0f, 1.0f, v, 0.0001f, 100.0f, 0.00001f);
         }()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.name;

    float zeroLog = Mathf::Log(1.0f, 10.0f);
    EXPECT_EQ(zeroLog, 0.0f);
    // The equality above also accepts -0, so the sign bit needs its own check.
    EXPECT_FALSE(std::signbit(zeroLog)) << "a zero quotient is +0";

    // Clamping does not turn NaN into a bound, and Lerp passes on a NaN factor.
    EXPECT_TRUE(std::isnan(Mathf::ClampFloat(kMathfNaN, 0.0f, 1.0f)));
    EXPECT_TRUE(std::isnan(Mathf::Clamp01(kMathfNaN)));
    EXPECT_TRUE(std::isnan(Mathf::Lerp(0.0f, 1.0f, kMathfNaN)));
}

TEST(MathfTest, ApproximatelyUsesARelativeToleranceFlooredNearZero)
{
    // Near 1 a difference of 9e-7 passes and 1e-5 fails, while near 1000 a difference of about
    // 9e-4 still passes. Against zero the limit lies between 5e-38 and 1e-37.
    struct Case
    {
        float a;
        float b;
        bool expected;
    } cases[] = {
        {1.0f, 1.0000009f, true}, {1.0f, 1.00001f, false},     {0.0f, 1e-37f, false},
        {0.0f, 5e-38f, true},     {1000.0f, 1000.0009f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " " << c.b;
}

TEST(MathfTest, SmoothDampLandsExactlyOnTheTargetWhenItWouldPassIt)
{
    // Moving fast towards the target, the step would carry it past.
    float velocity = 100.0f;
    // At speed 100 a step of 0.1 could cover about 10 units, while the target is 1 away. The
    // result stops on the target and the velocity is cleared, so the next step does not overshoot.
    float output = Mathf::SmoothDamp(0.0f, 1.0f, velocity, 1.0f, 1000.0f, 0.1f);
    EXPECT_EQ(output, 1.0f);
    EXPECT_EQ(velocity, 0.0f);

    // A short step approaches without arriving and gains speed towards the target.
    velocity = 0.0f;
    output = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, 1000.0f, 0.1f);
    EXPECT_GT(output, 0.0f);
    EXPECT_LT(output, 10.0f);
    EXPECT_GT(velocity, 0.0f);
}

class MathfScriptTest : public ScriptApiTest
{
};

TEST_F(MathfScriptTest, OverloadsAreRegisteredByNameAndParameterTypes)
{
    ScriptingClass* mathf = ApiClass("OxlenEngine", "Mathf");
    ASSERT_NE(mathf, nullptr);
    ScriptingObject* exception = nullptr;
    int abses = 0;
    // The integer and float forms have different C++ names but share the script name Abs.
    for (ScriptingMethodInfo* method : mathf->methods)
        abses += method->name == "Abs" ? 1 : 0;
    EXPECT_EQ(abses, 2);

    float velocity = 1.0f;
    float current = 0.0f, target = 10.0f, smoothTime = 0.5f, maxSpeed = 100.0f, deltaTime = 0.02f;
    // One pointer per parameter, in declaration order. The velocity entry points at the local
    // itself, which is how the call can write it back.
    void* smoothArguments[] = {&current, &target, &velocity, &smoothTime, &maxSpeed, &deltaTime};
    ScriptingMethod smoothDamp = ScriptingClassFindMethod(mathf, "SmoothDamp", 6);
    ASSERT_NE(smoothDamp, nullptr);
    ScriptingObject* result = ScriptingMethodInvoke(smoothDamp, nullptr, smoothArguments, &exception);
    ASSERT_EQ(exception, nullptr);
    // Starts at the same 1.0 as the invoked call's velocity, so both the result and the updated
    // velocity can be compared exactly.
    float expectedVelocity = 1.0f;
    EXPECT_EQ(script_runtime::Unbox<float>(result),
              Mathf::SmoothDamp(0.0f, 10.0f, expectedVelocity, 0.5f, 100.0f, 0.02f));
    EXPECT_EQ(velocity, expectedVelocity) << "the velocity is written back through the reference";
}
} // namespace
