// Muscle values and joint rotations: the limits' mapping, wrapping and the half-angle tangent, and the two
// conversions through each type of axes.
#include "VantorHumanTestSupport.h"

#include "Runtime/animation/vantor/math/FastMath.h"
#include "Runtime/animation/vantor/memory/ChainedAllocator.h"
#include "Runtime/animation/vantor/skeleton/MuscleConversion.h"
#include "Runtime/animation/vantor/skeleton/SkeletonOperations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using vantor::float4;

// The tangent of the fast sine over the fast cosine, and the fast atan2 of the Euler split, are accurate to
// about this in the rotations they make.
constexpr float kFastTangentTolerance = 2e-3f;
// Used where a rotation has passed through RotationToMuscles with type 3. The way from muscles to
// a rotation alone is held to 1e-3 for that type.
constexpr float kFastAtan2Tolerance = 6e-3f;

// One node with axes that turn its joint frame away from its local frame, limits of both signs on every
// axis and a mix of signs.
vantor::Axes TurnedAxes(uint32_t type)
{
    vantor::Axes axes;
    axes.m_PreQ = AxisRotation(0.3f, 1.0f, -0.2f, 0.7f);
    axes.m_PostQ = AxisRotation(-0.5f, 0.2f, 1.0f, 0.4f);
    // The sign bit decides, so x and z flip here and y does not; -0.0 compares equal to 0 and
    // would be missed by a test for values below 0.
    axes.m_Sgn = {-1.0f, 1.0f, -0.0f, 1.0f};
    // The two limits of an axis differ in size, so taking the wrong one for a sign would change
    // the result.
    axes.m_Limit.m_Min = {-1.2f, -0.9f, -1.5f, 0.0f};
    axes.m_Limit.m_Max = {0.8f, 1.1f, 1.3f, 0.0f};
    axes.m_Type = type;
    return axes;
}

class VantorMuscleConversionTest : public ::testing::Test
{
protected:
    // A skeleton of two nodes: node 0 without axes, node 1 with the given ones.
    void MakeSkeleton(const vantor::Axes& axes)
    {
        // Each call takes new records from m_Chain and points the members at them, so a test can
        // call this in a loop. Pointers and references kept from an earlier call still refer to
        // the earlier skeleton.
        m_Skeleton = vantor::CreateSkeleton(2, 1, m_Chain);
        m_Skeleton->m_Node[1].m_ParentId = 0;
        // Node 0 keeps the default axes index of -1 and so has no axes.
        m_Skeleton->m_Node[1].m_AxesId = 0;
        // The skeleton holds a copy: to change the axes afterwards, a test must write to
        // m_AxesArray[0] and not to the object it passed in.
        m_Skeleton->m_AxesArray[0] = axes;
        m_Pose = vantor::CreateSkeletonPose(*m_Skeleton, m_Chain);
    }

    vantor::memory::ChainedAllocator m_Chain{4096};
    vantor::Skeleton* m_Skeleton = nullptr;
    vantor::SkeletonPose* m_Pose = nullptr;
};

TEST(VantorMuscleLimits, EachSideMapsByItsOwnLimitAndAZeroOrWrongSignedLimitIsSpecial)
{
    struct Case
    {
        // The value is the angle that goes in, muscle is what it must become, and angle is what
        // that muscle must give back. The last differs from the value only where a limit is 0: 0.3
        // under an upper limit of 0 becomes muscle 0, and that returns angle 0.
        float value, min, max, angle, muscle;
    };
    // angle <-> muscle under (min, max).
    const Case cases[] = {
        {-0.8f, -0.8f, 0.5f, -0.8f, -1.0f}, // the lower limit is -1
        {0.25f, -0.8f, 0.5f, 0.25f, 0.5f},  // half the upper limit
        {0.3f, -0.8f, 0.0f, 0.0f, 0.0f},    // no room above
        {-0.3f, 0.0f, 0.5f, 0.0f, 0.0f},    // no room below
        {0.3f, -0.8f, -0.2f, 0.3f, 0.3f},   // an upper limit below 0 passes through
        {-0.3f, 0.4f, 0.5f, -0.3f, -0.3f},  // a lower limit above 0 passes through
    };
    for (const Case& c : cases)
    {
        float4 min{c.min, c.min, c.min, 0.0f};
        float4 max{c.max, c.max, c.max, 0.0f};
        EXPECT_FLOAT_EQ(vantor::AngleToMuscle({c.value, 0.0f, 0.0f, 0.0f}, min, max).x, c.muscle) << c.value;
        EXPECT_FLOAT_EQ(vantor::MuscleToAngle({c.muscle, 0.0f, 0.0f, 0.0f}, min, max).x, c.angle) << c.value;
    }
    // The lower limit scales a negative muscle: -1 * 0.8 = -0.8. On the next line an upper limit
    // of 0 turns muscle 0.5 into angle 0.
    EXPECT_FLOAT_EQ(vantor::MuscleToAngle({-1.0f, 0, 0, 0}, {-0.8f, 0, 0, 0}, {1, 0, 0, 0}).x, -0.8f);
    EXPECT_EQ(vantor::MuscleToAngle({0.5f, 0, 0, 0}, {-1, 0, 0, 0}, {0, 0, 0, 0}).x, 0.0f);
}

TEST(VantorMuscleLimits, AnglesWrapByWholeTurnsAndTheHalfAngleTangentStaysFinite)
{
    float4 wrapped = vantor::WrapAngle({4.0f, -4.0f, 1.5f, 0.0f});
    // 4 lies beyond pi, so one whole turn is taken off: 4 - 6.283 = -2.283. The mirrored input
    // gives 2.283, and 1.5 is in range and stays.
    EXPECT_FLOAT_EQ(wrapped.x, 4.0f - vantor::kTwoPi);
    EXPECT_FLOAT_EQ(wrapped.y, vantor::kTwoPi - 4.0f);
    EXPECT_FLOAT_EQ(wrapped.z, 1.5f);
    // Three turns have to go at once, 20 - 18.850 = 1.150; taking off a single turn would leave
    // 13.717.
    EXPECT_NEAR(vantor::WrapAngle({20.0f, 0, 0, 0}).x, 20.0f - 3.0f * vantor::kTwoPi, 1e-5f);

    float4 tangent = vantor::HalfAngleTangent({0.6f, -1.9f, vantor::kPi, 0.0f});
    EXPECT_NEAR(tangent.x, std::tan(0.3f), 1e-3f);
    EXPECT_NEAR(tangent.y, std::tan(-0.95f), 2e-3f);
    // pi halves to just under the clamp: large but finite.
    EXPECT_TRUE(std::isfinite(tangent.z));
    EXPECT_GT(tangent.z, 1e4f);
    // Far outside the usable range the two signs must still mirror each other exactly.
    EXPECT_EQ(vantor::HalfAngleTangent({-100.0f, 0, 0, 0}).x, -vantor::HalfAngleTangent({100.0f, 0, 0, 0}).x);
}

TEST_F(VantorMuscleConversionTest, ZeroMusclesGiveTheJointsNeutralRotation)
{
    for (uint32_t type : {1u, 2u, 0u, 3u})
    {
        MakeSkeleton(TurnedAxes(type));
        // Zero muscles are zero angles under every limit, so the joint rotation is the identity
        // and only the frames remain: m_PreQ times the conjugate of m_PostQ.
        vantor::MusclesToRotation(*m_Skeleton, *m_Pose, {0, 0, 0, 0}, 1);
        const vantor::Axes& axes = m_Skeleton->m_AxesArray[0];
        ExpectSameRotation(m_Pose->m_X[1].q,
                           vantor::NormalizeQuaternion(
                               vantor::QuaternionMultiply(axes.m_PreQ, vantor::Conjugate(axes.m_PostQ))),
                           1e-5f);
    }
}

TEST_F(VantorMuscleConversionTest, EachTypeComposesTwistAndSwingsInItsOwnOrder)
{
    // The limits below are -1 and 1, so these numbers serve both as muscles and as angles in
    // radians.
    const float4 angle{0.4f, 0.3f, -0.2f, 0.0f};
    auto half = [](float a) { return std::tan(a * 0.5f); };
    // A turn by a about x is (sin(a/2), 0, 0, cos(a/2)); divided by its cosine it is (tan(a/2), 0,
    // 0, 1), the same rotation before normalising. For 0.4 the x is tan(0.2) = 0.203.
    const float4 twist{half(angle.x), 0, 0, 1};
    // Both swings share one quaternion, so they form a single turn about an axis in the yz plane,
    // not one turn after another.
    const float4 swing{0, half(angle.y), half(angle.z), 1};
    auto turn = [](float x, float y, float z, float a) { return AxisRotation(x, y, z, a); };
    struct Case
    {
        uint32_t type;
        float4 joint;
        float tolerance;
    };
    // In a product the right-hand factor acts first: type 1 twists and then swings, type 2 swings
    // and then twists. Type 0 puts the three tangents into one quaternion without a product, and
    // type 3 turns about x, then y, then z.
    const Case cases[] = {
        {1, vantor::NormalizeQuaternion(vantor::QuaternionMultiply(swing, twist)), kFastTangentTolerance},
        {2, vantor::NormalizeQuaternion(vantor::QuaternionMultiply(twist, swing)), kFastTangentTolerance},
        {0, vantor::NormalizeQuaternion({twist.x, swing.y, swing.z, 1}), kFastTangentTolerance},
        {3,
         vantor::QuaternionMultiply(
             turn(0, 0, 1, angle.z),
             vantor::QuaternionMultiply(turn(0, 1, 0, angle.y), turn(1, 0, 0, angle.x))),
         1e-3f}};
    for (const Case& c : cases)
    {
        vantor::Axes axes;
        axes.m_Type = c.type;
        axes.m_Limit.m_Min = {-1, -1, -1, 0};
        axes.m_Limit.m_Max = {1, 1, 1, 0};
        MakeSkeleton(axes);
        vantor::MusclesToRotation(*m_Skeleton, *m_Pose, angle, 1);
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        ExpectSameRotation(m_Pose->m_X[1].q, c.joint, c.tolerance);
    }
}

TEST_F(VantorMuscleConversionTest, RotationsComeBackThroughMusclesForEveryType)
{
    const float4 rotations[] = {AxisRotation(1.0f, 0.2f, 0.1f, 0.5f), AxisRotation(-0.3f, 1.0f, 0.4f, 0.9f),
                                AxisRotation(0.2f, -0.6f, 1.0f, 1.1f), AxisRotation(0.7f, 0.7f, -0.7f, 0.3f)};
    for (uint32_t type : {1u, 2u, 0u, 3u})
    {
        MakeSkeleton(TurnedAxes(type));
        for (const float4& rotation : rotations)
        {
            // A rotation near the joint's neutral one, so that its angles lie inside the limits' range.
            const vantor::Axes& axes = m_Skeleton->m_AxesArray[0];
            // Puts the rotation between the two frames, so that undoing m_PreQ and m_PostQ leaves
            // exactly this rotation as the joint's.
            float4 local = vantor::NormalizeQuaternion(vantor::QuaternionMultiply(
                vantor::QuaternionMultiply(axes.m_PreQ, rotation), vantor::Conjugate(axes.m_PostQ)));
            m_Pose->m_X[1].q = local;
            float4 muscles = vantor::RotationToMuscles(*m_Skeleton, *m_Pose, 1);
            EXPECT_EQ(muscles.w, 0.0f);
            // The pose is wiped before the way back; otherwise a conversion that wrote nothing
            // would pass on the old rotation.
            m_Pose->m_X[1].q = {};
            vantor::MusclesToRotation(*m_Skeleton, *m_Pose, muscles, 1);
            SCOPED_TRACE(testing::Message() << "type " << type);
            ExpectSameRotation(m_Pose->m_X[1].q, local,
                               type == 3 ? kFastAtan2Tolerance : kFastTangentTolerance);
        }
    }
}

TEST_F(VantorMuscleConversionTest, TheSignBitFlipsAnAxisOfTheTangentSplitsOnly)
{
    vantor::Axes axes;
    axes.m_Type = 0;
    // The limits have to be symmetric here: under unequal ones a flipped angle would be divided by
    // the other limit, and its muscle would not be the plain one negated.
    axes.m_Limit.m_Min = {-1, -1, -1, 0};
    axes.m_Limit.m_Max = {1, 1, 1, 0};
    axes.m_Sgn = {1, 1, 1, 1};
    MakeSkeleton(axes);
    m_Pose->m_X[1].q = AxisRotation(1.0f, 0.5f, -0.5f, 0.6f);
    float4 plain = vantor::RotationToMuscles(*m_Skeleton, *m_Pose, 1);

    // -0 flips like -1; the magnitude does not count.
    m_Skeleton->m_AxesArray[0].m_Sgn = {-0.0f, 2.0f, -3.0f, 1.0f};
    ExpectFloat4Near(vantor::RotationToMuscles(*m_Skeleton, *m_Pose, 1), {-plain.x, plain.y, -plain.z, 0},
                     1e-6f);

    // The type and signs are changed in the skeleton while the pose stays the same, so a
    // difference can only come from the axes. The last comparison has a tolerance of 0, as type 3
    // must not use the signs at all.
    m_Skeleton->m_AxesArray[0].m_Type = 3;
    m_Skeleton->m_AxesArray[0].m_Sgn = {1, 1, 1, 1};
    float4 euler = vantor::RotationToMuscles(*m_Skeleton, *m_Pose, 1);
    m_Skeleton->m_AxesArray[0].m_Sgn = {-1, -1, -1, 1};
    ExpectFloat4Near(vantor::RotationToMuscles(*m_Skeleton, *m_Pose, 1), euler, 0.0f);
}

TEST_F(VantorMuscleConversionTest, AnAngleBeyondHalfATurnWrapsBeforeHalving)
{
    vantor::Axes axes;
    axes.m_Type = 0;
    // Muscle 1 under a limit of 4 is an angle of 4 radians. Its half, 2, lies past pi/2, where the
    // tangent's clamp would turn it into about half a turn; wrapped first, the angle is -2.283 and
    // its half, -1.142, is in range.
    axes.m_Limit.m_Min = {-4, -4, -4, 0};
    axes.m_Limit.m_Max = {4, 4, 4, 0};
    MakeSkeleton(axes);
    vantor::MusclesToRotation(*m_Skeleton, *m_Pose, {1.0f, 0.0f, 0.0f, 0.0f}, 1);
    ExpectSameRotation(m_Pose->m_X[1].q, AxisRotation(1, 0, 0, 4.0f - vantor::kTwoPi), kFastTangentTolerance);
}

TEST_F(VantorMuscleConversionTest, AJointFrameWOfZeroGivesAnAngleNearHalfATurn)
{
    vantor::Axes axes;
    axes.m_Type = 1;
    axes.m_Limit.m_Min = {-vantor::kPi, -1, -1, 0};
    axes.m_Limit.m_Max = {vantor::kPi, 1, 1, 0};
    MakeSkeleton(axes);
    // A half turn about x, whose w of 0 can't be divided by, so a tiny value takes its place. The
    // angle then falls short of pi by about 2e-6, and the muscle is that angle over the limit of
    // pi, about 0.9999994.
    m_Pose->m_X[1].q = {1.0f, 0.0f, 0.0f, 0.0f};
    float4 muscles = vantor::RotationToMuscles(*m_Skeleton, *m_Pose, 1);
    // tan = 1 / 0.000001: the angle is 2 atan (1e6), a hair under pi.
    EXPECT_NEAR(muscles.x, 2.0f * std::atan(1e6f) / vantor::kPi, 1e-6f);
    EXPECT_EQ(muscles.y, 0.0f);
    EXPECT_EQ(muscles.z, 0.0f);
}

TEST_F(VantorMuscleConversionTest, TheEulerSplitAtItsPolesPutsTheWholeTurnOnX)
{
    vantor::Axes axes;
    axes.m_Type = 3;
    // The y limits lie exactly at the poles, so a pitch of a quarter turn either way must give a
    // muscle of exactly -1 or 1.
    axes.m_Limit.m_Min = {-vantor::kPi, -vantor::kHalfPi, -1, 0};
    axes.m_Limit.m_Max = {vantor::kPi, vantor::kHalfPi, 1, 0};
    MakeSkeleton(axes);
    for (float pitch : {-vantor::kHalfPi, vantor::kHalfPi})
    {
        // At a pole the x and z turns act about the same line, and only their combination can be
        // recovered. The split gives it all to x and sets z to 0, so the 0.4 comes back as muscle
        // 0.4 / pi = 0.127 or so.
        float4 joint = vantor::QuaternionMultiply(AxisRotation(0, 1, 0, pitch), AxisRotation(1, 0, 0, 0.4f));
        m_Pose->m_X[1].q = joint;
        float4 muscles = vantor::RotationToMuscles(*m_Skeleton, *m_Pose, 1);
        EXPECT_FLOAT_EQ(muscles.y, pitch < 0 ? -1.0f : 1.0f);
        EXPECT_EQ(muscles.z, 0.0f);
        // Shows that giving z's share to x loses nothing: the rebuilt rotation is the one that
        // went in.
        vantor::MusclesToRotation(*m_Skeleton, *m_Pose, muscles, 1);
        ExpectSameRotation(m_Pose->m_X[1].q, joint, kFastAtan2Tolerance);
    }
}

TEST_F(VantorMuscleConversionTest, ANodeWithoutAxesTradesRatiosOverW)
{
    MakeSkeleton(vantor::Axes{});
    // The length is not 1, which does no harm to the ratios: 0.2 / 0.8 = 0.25, -0.4 / 0.8 = -0.5
    // and 0.1 / 0.8 = 0.125. The way back normalises (0.25, -0.5, 0.125, 1).
    float4 rotation{0.2f, -0.4f, 0.1f, 0.8f};
    m_Pose->m_X[0].q = rotation;
    ExpectFloat4Near(vantor::RotationToMuscles(*m_Skeleton, *m_Pose, 0), {0.25f, -0.5f, 0.125f, 0.0f}, 1e-7f);
    vantor::MusclesToRotation(*m_Skeleton, *m_Pose, vantor::RotationToMuscles(*m_Skeleton, *m_Pose, 0), 0);
    ExpectSameRotation(m_Pose->m_X[0].q, vantor::NormalizeQuaternion(rotation), 1e-6f);

    // With w at 0 the divisor is again 0.000001, so the ratio is large but finite: 1 / 0.000001 =
    // 1e6.
    m_Pose->m_X[0].q = {0.0f, 1.0f, 0.0f, 0.0f};
    EXPECT_FLOAT_EQ(vantor::RotationToMuscles(*m_Skeleton, *m_Pose, 0).y, 1e6f);
}
} // namespace
