/*
 * Checks that the script-side quaternion functions give the same numbers as the engine's own
 * rotation functions. Most tests call the wrapper and the engine function with equal inputs and
 * compare the four components exactly, so a different order of float operations can already fail
 * them. Other expectations pin results for edge inputs: zero or tiny axes, factors outside 0 to 1,
 * and a zero viewing vector, which also has to log a report.
 */
#include "Runtime/foundation/math/RotationConversion.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/script_api/ScriptApiFixture.h"
#include "script_api/math/Quaternion.h"

#include <cmath>

namespace
{
namespace api = OxlenEngine;

// Compares components, not rotations: q and -q turn a vector the same way but count as different
// here, and there is no tolerance.
bool SameQuaternion(api::Quaternion a, Quaternionf b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

bool SameQuaternion(api::Quaternion a, api::Quaternion b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

class QuaternionBindingTest : public ScriptApiTest
{
};

TEST_F(QuaternionBindingTest, AngleAxisIsInDegreesAndZeroAxesGiveTheIdentity)
{
    EXPECT_TRUE(SameQuaternion(api::Quaternion::AngleAxis(90.0f, {0.0f, 0.0f, 0.0f}),
                               api::Quaternion::get_identity()));
    // An axis does not have to be exactly zero: a length of 1e-7 is also too short to divide by
    // and gives the identity.
    EXPECT_TRUE(SameQuaternion(api::Quaternion::AngleAxis(90.0f, {1e-7f, 0.0f, 0.0f}),
                               api::Quaternion::get_identity()));
    // The axis is divided by its length: 180 degrees about (0, 2, 0) is (0, 1, 0, cos(pi/2)).
    api::Quaternion half = api::Quaternion::AngleAxis(180.0f, {0.0f, 2.0f, 0.0f});
    EXPECT_EQ(half.x, 0.0f);
    EXPECT_EQ(half.y, 1.0f);
    // The float nearest to pi is not pi, so this cosine is a tiny non-zero number; the expectation
    // repeats the calculation instead of writing 0.
    EXPECT_EQ(half.w, std::cos(3.1415927f * 0.5f));
}

TEST_F(QuaternionBindingTest, WrappersAnswerTheEngineRotations)
{
    api::Vector3 from{1.0f, 0.0f, 0.0f};
    api::Vector3 to{0.0f, 0.0f, 2.0f};
    EXPECT_TRUE(SameQuaternion(api::Quaternion::FromToRotation(from, to),
                               FromToQuaternion(Vector3f(1.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 2.0f))));
    api::Vector3 euler{0.3f, -1.2f, 2.0f};
    EXPECT_TRUE(SameQuaternion(
        api::Quaternion::EulerVector(euler),
        EulerToQuaternion(Vector3f(0.3f * 0.017453292f, -1.2f * 0.017453292f, 2.0f * 0.017453292f))));
    EXPECT_TRUE(
        SameQuaternion(api::Quaternion::Euler(0.3f, -1.2f, 2.0f), api::Quaternion::EulerVector(euler)));
    api::Quaternion rotation{0.1f, 0.2f, 0.3f, 0.9f};
    // Only x, y and z change sign, with no division by the squared length. The input is not a unit
    // quaternion (0.01 + 0.04 + 0.09 + 0.81 = 0.95), so a full inverse would give other numbers.
    EXPECT_TRUE(
        SameQuaternion(api::Quaternion::Inverse(rotation), api::Quaternion{-0.1f, -0.2f, -0.3f, 0.9f}));

    // The getter normalises before it converts, so the engine side has to do the same for the
    // angles to match exactly.
    Vector3f radians = QuaternionToEuler(Normalize(Quaternionf(0.1f, 0.2f, 0.3f, 0.9f)));
    api::Vector3 degrees = rotation.get_eulerAngles();
    EXPECT_EQ(degrees.x, radians.x * 57.29578f);
    EXPECT_EQ(degrees.z, radians.z * 57.29578f);
    // A rotation too short to normalise reads as the identity.
    api::Vector3 tiny = api::Quaternion{0.0f, 0.0f, 1e-6f, 0.0f}.get_eulerAngles();
    EXPECT_EQ(tiny.x + tiny.y + tiny.z, 0.0f);
}

TEST_F(QuaternionBindingTest, SlerpClampsTheFactorInTheNative)
{
    api::Quaternion a = api::Quaternion::get_identity();
    api::Quaternion b = api::Quaternion::AngleAxis(90.0f, {0.0f, 1.0f, 0.0f});
    // A factor of 2 must act as 1 and a factor of -1 as 0; without the clamp the result would run
    // past an end rotation.
    EXPECT_TRUE(SameQuaternion(api::Quaternion::Slerp(a, b, 2.0f), api::Quaternion::Slerp(a, b, 1.0f)));
    EXPECT_TRUE(SameQuaternion(api::Quaternion::Slerp(a, b, -1.0f), api::Quaternion::Slerp(a, b, 0.0f)));
    EXPECT_TRUE(SameQuaternion(api::Quaternion::Slerp(a, b, 0.25f),
                               ::Slerp(Quaternionf::Identity(), Quaternionf(b.x, b.y, b.z, b.w), 0.25f)));
}

TEST_F(QuaternionBindingTest, LookRotation)
{
    api::Vector3 forward{1.0f, 0.0f, 1.0f};
    Quaternionf engine;
    // The engine function writes its result only through the last argument, so a failure has to
    // stop the test before that value is compared.
    ASSERT_TRUE(LookRotationToQuaternion(Vector3f(1.0f, 0.0f, 1.0f), Vector3f(0.0f, 1.0f, 0.0f), engine));
    EXPECT_TRUE(SameQuaternion(api::Quaternion::LookRotationForward(forward), engine));
    EXPECT_TRUE(SameQuaternion(api::Quaternion::LookRotationForward(forward),
                               api::Quaternion::LookRotation(forward, api::Vector3::get_up())));

    // Up parallel to forward: the turn from (0, 0, 1) to the normalised forward.
    api::Quaternion straightUp = api::Quaternion::LookRotation({0.0f, 3.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    api::Vector3 turned = api::Quaternion::op_MultiplyVector(straightUp, api::Vector3::get_forward());
    // The turned vector has unit length, so y close to 1 also means x and z are close to 0.
    EXPECT_NEAR(turned.y, 1.0f, 1e-6f);

    // The capture has to exist before the call that logs. The count is asserted first because the
    // lines below index the first report.
    ReportCapture reports;
    api::Quaternion zero = api::Quaternion::LookRotationForward({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(SameQuaternion(zero, api::Quaternion::get_identity()));
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, "Look rotation viewing vector is zero");
    EXPECT_EQ(reports.Reports()[0].mode, 4u);
}

} // namespace
