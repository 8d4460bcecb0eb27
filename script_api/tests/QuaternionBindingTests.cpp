#include "Runtime/foundation/math/RotationConversion.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/script_api/ScriptApiFixture.h"
#include "script_api/math/Quaternion.h"

#include <cmath>

namespace
{
using namespace OxlenEngine;

bool Same(Quaternion a, Quaternionf b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

bool Same(Quaternion a, Quaternion b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

class QuaternionBindingTest : public ScriptApiTest
{
};

TEST_F(QuaternionBindingTest, AngleAxisIsInDegreesAndZeroAxesGiveTheIdentity)
{
    EXPECT_TRUE(Same(Quaternion::AngleAxis(90.0f, {0.0f, 0.0f, 0.0f}), Quaternion::get_identity()));
    EXPECT_TRUE(Same(Quaternion::AngleAxis(90.0f, {1e-7f, 0.0f, 0.0f}), Quaternion::get_identity()));
    // The axis is divided by its length: 180 degrees about (0, 2, 0) is (0, 1, 0, cos(pi/2)).
    Quaternion half = Quaternion::AngleAxis(180.0f, {0.0f, 2.0f, 0.0f});
    EXPECT_EQ(half.x, 0.0f);
    EXPECT_EQ(half.y, 1.0f);
    EXPECT_EQ(half.w, std::cos(3.1415927f * 0.5f));
}

TEST_F(QuaternionBindingTest, WrappersAnswerTheEngineRotations)
{
    Vector3 from{1.0f, 0.0f, 0.0f};
    Vector3 to{0.0f, 0.0f, 2.0f};
    EXPECT_TRUE(Same(Quaternion::FromToRotation(from, to),
                     FromToQuaternion(Vector3f(1.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 2.0f))));
    Vector3 euler{0.3f, -1.2f, 2.0f};
    EXPECT_TRUE(
        Same(Quaternion::EulerVector(euler),
             EulerToQuaternion(Vector3f(0.3f * 0.017453292f, -1.2f * 0.017453292f, 2.0f * 0.017453292f))));
    EXPECT_TRUE(Same(Quaternion::Euler(0.3f, -1.2f, 2.0f), Quaternion::EulerVector(euler)));
    Quaternion rotation{0.1f, 0.2f, 0.3f, 0.9f};
    EXPECT_TRUE(Same(Quaternion::Inverse(rotation), Quaternion{-0.1f, -0.2f, -0.3f, 0.9f}));

    Vector3f radians = QuaternionToEuler(Normalize(Quaternionf(0.1f, 0.2f, 0.3f, 0.9f)));
    Vector3 degrees = rotation.get_eulerAngles();
    EXPECT_EQ(degrees.x, radians.x * 57.29578f);
    EXPECT_EQ(degrees.z, radians.z * 57.29578f);
    // A rotation too short to normalise reads as the identity.
    Vector3 tiny = Quaternion{0.0f, 0.0f, 1e-6f, 0.0f}.get_eulerAngles();
    EXPECT_EQ(tiny.x + tiny.y + tiny.z, 0.0f);
}

TEST_F(QuaternionBindingTest, SlerpClampsTheFactorInTheNative)
{
    Quaternion a = Quaternion::get_identity();
    Quaternion b = Quaternion::AngleAxis(90.0f, {0.0f, 1.0f, 0.0f});
    EXPECT_TRUE(Same(Quaternion::Slerp(a, b, 2.0f), Quaternion::Slerp(a, b, 1.0f)));
    EXPECT_TRUE(Same(Quaternion::Slerp(a, b, -1.0f), Quaternion::Slerp(a, b, 0.0f)));
    EXPECT_TRUE(Same(Quaternion::Slerp(a, b, 0.25f),
                     ::Slerp(Quaternionf::Identity(), Quaternionf(b.x, b.y, b.z, b.w), 0.25f)));
}

TEST_F(QuaternionBindingTest, LookRotation)
{
    Vector3 forward{1.0f, 0.0f, 1.0f};
    Quaternionf engine;
    ASSERT_TRUE(LookRotationToQuaternion(Vector3f(1.0f, 0.0f, 1.0f), Vector3f(0.0f, 1.0f, 0.0f), engine));
    EXPECT_TRUE(Same(Quaternion::LookRotationForward(forward), engine));
    EXPECT_TRUE(
        Same(Quaternion::LookRotationForward(forward), Quaternion::LookRotation(forward, Vector3::get_up())));

    // Up parallel to forward: the turn from (0, 0, 1) to the normalised forward.
    Quaternion straightUp = Quaternion::LookRotation({0.0f, 3.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    Vector3 turned = Quaternion::op_MultiplyVector(straightUp, Vector3::get_forward());
    EXPECT_NEAR(turned.y, 1.0f, 1e-6f);

    ReportCapture reports;
    Quaternion zero = Quaternion::LookRotationForward({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Same(zero, Quaternion::get_identity()));
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, "Look rotation viewing vector is zero");
    EXPECT_EQ(reports.Reports()[0].mode, 4u);
}

} // namespace
