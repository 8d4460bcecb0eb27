// The motion output: reset and clear, the copies, sums and blends over their groups, and the root-motion
// delta and velocities.
#include "Runtime/animation/vantor/human/HumanPoseOperations.h"
#include "Runtime/animation/vantor/math/Quaternion.h"
#include "Runtime/animation/vantor/motion/MotionOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <type_traits>

namespace
{
using namespace vantor;

// Runs the motion output's reset, clear, copy, weighted sum, normalise, blend and velocity
// functions on outputs built by Filled, and tells written fields from kept ones by comparing with
// a fresh Filled of the source's or the destination's base. The two flags of a copy, sum or blend
// choose the motion group and the human group, and the mask narrows the human one to single
// transforms. A sum has a fixed order: clear, add each input with its weight, then normalise by
// the total weight. Some checks compare whole outputs with memcmp, for which the type must stay
// trivially copyable.
static_assert(alignof(MotionOutput) == 16 && std::is_trivially_copyable_v<MotionOutput>);

// Compares component by component, so q and -q count as different although they are the same
// rotation; the tests of sign alignment depend on that.
void ExpectMotionNear(const float4& actual, const float4& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

// Every field set to something of its own.
MotionOutput Filled(float base)
{
    MotionOutput out;
    out.m_DeltaTime = base;
    out.m_Velocity = {base, 1.0f, 0.0f, 0.0f};
    out.m_AngularVelocity = {0.0f, base, 0.0f, 0.0f};
    // The scale of 2 differs from the identity's 1, so a reset or clear that passed over the scale
    // would show.
    xform x{
        {base, base, base, 0.0f}, NormalizeQuaternion({0.0f, base, 0.0f, 1.0f}), {2.0f, 2.0f, 2.0f, 1.0f}};
    out.m_PrevMotionX = out.m_MotionX = out.m_MotionStartX = out.m_MotionStopX = x;
    out.m_PrevRootX = out.m_PrevLeftFootX = out.m_PrevRightFootX = out.m_TargetX = x;
    out.m_GravityWeight = base;
    out.m_PivotWeight = base;
    out.m_LeftFootSpeedT = out.m_LeftFootSpeedQ = out.m_RightFootSpeedT = out.m_RightFootSpeedQ = base;
    return out;
}

// Reset leaves identity transforms, which stand for no motion. Clear leaves zero quaternions,
// because a sum that began at the identity would carry an extra w of 1 into the result.
TEST(VantorMotionOutput, ResetStartsAClipAndClearStartsASum)
{
    MotionOutput reset = Filled(0.5f);
    MotionOutputReset(reset);
    EXPECT_EQ(reset.m_DeltaTime, 0.0f);
    EXPECT_EQ(reset.m_MotionX, xform());
    EXPECT_EQ(reset.m_TargetX, xform());
    EXPECT_EQ(reset.m_GravityWeight, 0.0f);
    // The previous motion transform and the foot speeds stay.
    EXPECT_EQ(reset.m_PrevMotionX, Filled(0.5f).m_PrevMotionX);
    EXPECT_EQ(reset.m_LeftFootSpeedT, 0.5f);

    MotionOutput clear = Filled(0.5f);
    MotionOutputClear(clear);
    EXPECT_EQ(clear.m_MotionX.q, float4(0.0f, 0.0f, 0.0f, 0.0f));
    // Unlike the rotation, the scale is cleared to 1 and not to 0.
    EXPECT_EQ(clear.m_PrevRightFootX.s, float4(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(clear.m_RightFootSpeedQ, 0.0f);
    // Clear keeps the time step, which reset sets to 0.
    EXPECT_EQ(clear.m_DeltaTime, 0.5f);
    EXPECT_EQ(clear.m_PrevMotionX, Filled(0.5f).m_PrevMotionX);
}

TEST(VantorMotionOutput, CopiesTakeTheirGroupsAndNeverTheTimeStepOrThePreviousMotion)
{
    const MotionOutput source = Filled(0.75f);
    HumanPoseMask rootAndLeftFoot;
    rootAndLeftFoot.Set(kMaskRootBit, true);
    // Each goal has its own mask bit, found by adding the goal's index to the first goal bit.
    rootAndLeftFoot.Set(kMaskFirstGoalBit + kLeftFootGoal, true);

    MotionOutput full = Filled(0.25f);
    // The empty mask shows that the motion group hangs on its flag alone.
    MotionOutputCopy(full, source, true, false, HumanPoseMask());
    EXPECT_EQ(full.m_Velocity, source.m_Velocity);
    EXPECT_EQ(full.m_MotionStopX, source.m_MotionStopX);
    EXPECT_EQ(full.m_GravityWeight, 0.75f);
    // Without human: no human transforms, no pivot factor, no foot speeds.
    EXPECT_EQ(full.m_PrevRootX, Filled(0.25f).m_PrevRootX);
    EXPECT_EQ(full.m_PivotWeight, 0.25f);
    EXPECT_EQ(full.m_LeftFootSpeedT, 0.25f);
    EXPECT_EQ(full.m_DeltaTime, 0.25f);
    EXPECT_EQ(full.m_PrevMotionX, Filled(0.25f).m_PrevMotionX);

    MotionOutput human = Filled(0.25f);
    MotionOutputCopy(human, source, false, true, rootAndLeftFoot);
    // The velocity arrives although the motion flag is off, while m_MotionX below stays. It comes
    // through the mask and not through the human flag as such: the copy with an empty mask further
    // down leaves it alone.
    EXPECT_EQ(human.m_Velocity, source.m_Velocity);
    EXPECT_EQ(human.m_PrevRootX, source.m_PrevRootX);
    EXPECT_EQ(human.m_TargetX, source.m_TargetX);
    EXPECT_EQ(human.m_PrevLeftFootX, source.m_PrevLeftFootX);
    EXPECT_EQ(human.m_PrevRightFootX, Filled(0.25f).m_PrevRightFootX);
    EXPECT_EQ(human.m_MotionX, Filled(0.25f).m_MotionX);

    // Human with an empty mask: only the pivot factor and the foot speeds.
    MotionOutput bare = Filled(0.25f);
    MotionOutputCopy(bare, source, false, true, HumanPoseMask());
    MotionOutput expected = Filled(0.25f);
    expected.m_PivotWeight = 0.75f;
    expected.m_LeftFootSpeedT = expected.m_LeftFootSpeedQ = expected.m_RightFootSpeedT =
        expected.m_RightFootSpeedQ = 0.75f;
    // Comparing all bytes also catches a write to a field that no single check names.
    EXPECT_EQ(std::memcmp(&bare, &expected, sizeof(MotionOutput)), 0);

    MotionOutput untouched = Filled(0.25f);
    // With both flags off, neither the set mask bits nor a weight of 0.5 may change anything. The
    // three calls share one output, so a write by one of them shows in the final comparison.
    MotionOutputCopy(untouched, source, false, false, rootAndLeftFoot);
    MotionOutputAddWeighted(untouched, source, false, false, rootAndLeftFoot, 0.5f);
    MotionOutputBlend(untouched, source, false, false, rootAndLeftFoot, 0.5f);
    const MotionOutput original = Filled(0.25f);
    EXPECT_EQ(std::memcmp(&untouched, &original, sizeof(MotionOutput)), 0);
}

TEST(VantorMotionOutput, WeightedSumsAlignRotationsAndLeanTowardsIdentityWhenIncomplete)
{
    const HumanPoseMask mask = HumanPoseMaskFull();
    MotionOutput sum;
    MotionOutputClear(sum);
    MotionOutput identity;
    MotionOutputReset(identity);
    identity.m_GravityWeight = 1.0f;
    // Adds 0.25 * (0, 0, 0, 1) to the zero rotation. The result is no unit quaternion and can't be
    // used as a rotation before it is normalised.
    MotionOutputAddWeighted(sum, identity, true, false, mask, 0.25f);
    EXPECT_EQ(sum.m_MotionX.q, float4(0.0f, 0.0f, 0.0f, 0.25f));
    MotionOutputNormalize(sum, true, false, mask, 0.25f);
    ExpectMotionNear(sum.m_MotionX.q, kIdentityQuaternion);
    // The scalar comes back to its full value, 0.25 / 0.25 = 1; without the division it would stay
    // at the weighted 0.25.
    EXPECT_EQ(sum.m_GravityWeight, 1.0f);

    // q and then -q add up to 2 w q: the second is turned to the sum's side first.
    const float4 q = NormalizeQuaternion({0.0f, 0.6f, 0.0f, 0.8f});
    MotionOutput a;
    a.m_MotionX.q = q;
    MotionOutput b;
    b.m_MotionX.q = -q;
    MotionOutput pair;
    MotionOutputClear(pair);
    // The sum is still zero here, so it has no side to turn to and q goes in with its own sign.
    // Added as it stands, -q would then cancel it: 0.5 q - 0.5 q = 0, which has no direction to
    // normalise.
    MotionOutputAddWeighted(pair, a, true, false, mask, 0.5f);
    MotionOutputAddWeighted(pair, b, true, false, mask, 0.5f);
    ExpectMotionNear(pair.m_MotionX.q, 2.0f * 0.5f * q);
    // Without human the pivot factor and the foot speeds are left alone.
    a.m_PivotWeight = 3.0f;
    a.m_LeftFootSpeedT = 3.0f;
    MotionOutputAddWeighted(pair, a, true, false, mask, 0.5f);
    // Both zeros date from the clear. If the human flag were ignored, the pivot factor would be 3
    // * 0.5 = 1.5 and the foot speed 3.
    EXPECT_EQ(pair.m_PivotWeight, 0.0f);
    EXPECT_EQ(pair.m_LeftFootSpeedT, 0.0f);
}

TEST(VantorMotionOutput, FootSpeedsCombineByTheirMaximumWhateverTheWeight)
{
    MotionOutput slow = Filled(0.3f);
    MotionOutput fast = Filled(0.7f);
    for (float w : {0.0f, 0.2f, 0.9f})
    {
        // The faster value is the source in the sum and the destination in the blend, so the
        // maximum has to win from either side. At weight 0 the source's 0.7 still replaces 0.3.
        MotionOutput added = slow;
        MotionOutputAddWeighted(added, fast, false, true, HumanPoseMask(), w);
        EXPECT_EQ(added.m_LeftFootSpeedT, 0.7f);
        MotionOutput blended = fast;
        MotionOutputBlend(blended, slow, false, true, HumanPoseMask(), w);
        EXPECT_EQ(blended.m_RightFootSpeedQ, 0.7f);
    }
}

TEST(VantorMotionOutput, BlendsInterpolateAndAWholeWeightCopies)
{
    const MotionOutput source = Filled(0.75f);
    MotionOutput copied = Filled(0.25f);
    // At weight 1 the values must equal the source's exactly, with no rounding from interpolating
    // or renormalising, hence the exact comparisons.
    MotionOutputBlend(copied, source, true, false, HumanPoseMask(), 1.0f);
    EXPECT_EQ(copied.m_GravityWeight, 0.75f);
    EXPECT_EQ(copied.m_MotionX, source.m_MotionX);
    EXPECT_EQ(copied.m_DeltaTime, 0.25f);

    MotionOutput half = Filled(0.25f);
    MotionOutputBlend(half, source, true, false, HumanPoseMask(), 0.5f);
    EXPECT_FLOAT_EQ(half.m_GravityWeight, 0.5f);
    EXPECT_FLOAT_EQ(half.m_Velocity.x, 0.5f);
    EXPECT_FLOAT_EQ(half.m_MotionX.t.y, 0.5f);
    // The rotation is interpolated per component and then normalised: (0, 0.243, 0, 0.970) and (0,
    // 0.6, 0, 0.8) meet at (0, 0.421, 0, 0.885), which becomes about (0, 0.430, 0, 0.903).
    const float4 expected = NormalizeQuaternion(Filled(0.25f).m_MotionX.q +
                                                0.5f * (source.m_MotionX.q - Filled(0.25f).m_MotionX.q));
    ExpectMotionNear(half.m_MotionX.q, expected);
    EXPECT_EQ(half.m_PivotWeight, 0.25f);
}

TEST(VantorMotionOutput, VelocitiesTurnIntoTheDeltaAndBack)
{
    MotionOutput motion;
    // No time step is set yet, so there is nothing to divide by: both setters must store zero and
    // not an infinite velocity, and a zero angular velocity must give exactly the identity as the
    // delta.
    SetMotionLinearVelocity(motion, {1.0f, 2.0f, 3.0f, 0.0f});
    EXPECT_EQ(motion.m_Velocity, float4());
    SetMotionAngularVelocity(motion, NormalizeQuaternion({0.0f, 0.3f, 0.0f, 0.9f}));
    EXPECT_EQ(motion.m_AngularVelocity, float4());
    EXPECT_EQ(MotionDeltaRotation(motion), kIdentityQuaternion);

    // A turn of 1 radian about y and a step of (1, 0, -2) over half a second.
    motion.m_DeltaTime = 0.5f;
    const xform delta{{1.0f, 0.0f, -2.0f, 0.0f}, {0.0f, std::sin(0.5f), 0.0f, std::cos(0.5f)}, {}};
    // Dividing by the step of 0.5 gives 1 / 0.5 = 2 and -2 / 0.5 = -4 for the velocity, and 1
    // radian / 0.5 = 2 about y. Any error in the angle is doubled by the same division.
    SetMotionVelocities(motion, delta);
    ExpectMotionNear(motion.m_Velocity, {2.0f, 0.0f, -4.0f, 0.0f});
    ExpectMotionNear(motion.m_AngularVelocity, {0.0f, 2.0f, 0.0f, 0.0f}, 5e-3f);
    const xform back = MotionDeltaTransform(motion);
    ExpectMotionNear(back.t, delta.t);
    ExpectMotionNear(back.q, delta.q, 3e-3f);
    EXPECT_EQ(back.s, float4(1.0f, 1.0f, 1.0f, 1.0f));
    // The angle stays within a half turn whatever the sign of w: -q turns by 1 radian the other way about
    // its axis, not by a whole turn less 1.
    SetMotionAngularVelocity(motion, -delta.q);
    ExpectMotionNear(motion.m_AngularVelocity, {0.0f, -2.0f, 0.0f, 0.0f}, 5e-3f);
}
} // namespace
