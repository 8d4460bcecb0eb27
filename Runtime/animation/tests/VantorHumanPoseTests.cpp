// Human poses: construction, clearing, copies under masks, the arithmetic of the mixers and layers, and the
// mirror.
#include "VantorHumanTestSupport.h"

#include "Runtime/animation/vantor/human/HumanPoseOperations.h"
#include "Runtime/animation/vantor/math/XformMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using vantor::float4;
using vantor::HumanPose;
using vantor::xform;

// The scale expected wherever an operation doesn't carry scales, as in the zero pose, differences
// and weighted sums. Its w is 1 like that of the numbered scales, so whole vectors can be
// compared.
constexpr float4 kUnitScale{1, 1, 1, 1};

// A pose whose every field holds its own value: transforms turned and moved, muscles, fingers and
// translations numbered from the seed.
HumanPose NumberedPose(float seed)
{
    HumanPose pose;
    // With seed 1 and i = 0 this gives translation {1, 2, 0, 0}, an angle of 0.3 and scale {1, 1,
    // 1.2, 1}. The seed shifts the scale's z away from 1 for each nonzero seed, so a test can see
    // whether a scale was kept or dropped.
    auto transform = [seed](float i)
    {
        return xform{{seed + i, 2 * seed - i, 0.5f * i, 0.0f},
                     AxisRotation(1.0f, seed, i, 0.3f + 0.1f * i),
                     {1.0f + 0.1f * i, 1.0f, 1.0f + 0.2f * seed, 1.0f}};
    };
    pose.m_RootX = transform(0);
    pose.m_LookAtPosition = {seed, 1, 2, 0};
    // These weights, like the goals' weights, are the same for each seed. Among the parts no mask
    // selects, two seeds are told apart by the look-at position, the hints and the hand
    // transforms.
    pose.m_LookAtWeight = {0.5f, 0.2f, 0.3f, 0.4f};
    for (int goal = 0; goal < 4; ++goal)
    {
        pose.m_GoalArray[goal].m_X = transform(goal + 1.0f);
        pose.m_GoalArray[goal].m_WeightT = 0.1f * goal;
        pose.m_GoalArray[goal].m_WeightR = 0.2f * goal;
        pose.m_GoalArray[goal].m_HintT = {seed, 0, goal + 0.0f, 0};
        pose.m_GoalArray[goal].m_HintWeightT = 0.3f;
    }
    pose.m_LeftHandPose.m_HandX = transform(7);
    pose.m_RightHandPose.m_HandX = transform(8);
    for (int i = 0; i < 20; ++i)
    {
        pose.m_LeftHandPose.m_DoFArray[i] = seed + 0.01f * i;
        // The right fingers are the left ones negated (finger 4 is 1.04 and -1.04 for seed 1), so
        // a value taken from the wrong hand shows up.
        pose.m_RightHandPose.m_DoFArray[i] = -seed - 0.01f * i;
    }
    // Seed 1 runs from 0.1 to 1.12 in steps of 0.02. Neighbours differ, so a copy that is off by
    // one index fails.
    for (int i = 0; i < 52; ++i)
        pose.m_DoFArray[i] = seed * 0.1f + 0.02f * i;
    for (int i = 0; i < 7; ++i)
        pose.m_TDoFArray[i] = {seed + i, 0.1f * i, -0.2f * i, 0};
    return pose;
}

void ExpectSameTransform(const xform& actual, const xform& expected, float tolerance)
{
    ExpectFloat4Near(actual.t, expected.t, tolerance);
    // The rotation goes through ExpectSameRotation and needs a real rotation on both sides; the
    // all-zero quaternions of a zeroed pose are compared directly in their own test instead.
    ExpectSameRotation(actual.q, expected.q, tolerance);
    ExpectFloat4Near(actual.s, expected.s, tolerance);
}

// The parts a mask can select: root and goal transforms, muscles, fingers, translations.
void ExpectSameMaskableParts(const HumanPose& actual, const HumanPose& expected, float tolerance = 0.0f)
{
    // With the default tolerance of 0 the numbers must match exactly, which suits copies and
    // resets. Callers whose values went through quaternion arithmetic pass a small tolerance.
    ExpectSameTransform(actual.m_RootX, expected.m_RootX, tolerance);
    for (int goal = 0; goal < 4; ++goal)
        ExpectSameTransform(actual.m_GoalArray[goal].m_X, expected.m_GoalArray[goal].m_X, tolerance);
    for (int i = 0; i < 52; ++i)
        EXPECT_NEAR(actual.m_DoFArray[i], expected.m_DoFArray[i], tolerance) << "muscle " << i;
    for (int i = 0; i < 20; ++i)
    {
        EXPECT_NEAR(actual.m_LeftHandPose.m_DoFArray[i], expected.m_LeftHandPose.m_DoFArray[i], tolerance);
        EXPECT_NEAR(actual.m_RightHandPose.m_DoFArray[i], expected.m_RightHandPose.m_DoFArray[i], tolerance);
    }
    for (int i = 0; i < 7; ++i)
        ExpectFloat4Near(actual.m_TDoFArray[i], expected.m_TDoFArray[i], tolerance);
}

// The parts no mask selects: look-at, goal weights and hints, hand transforms and reserved floats.
void ExpectSameUnmaskedParts(const HumanPose& actual, const HumanPose& expected)
{
    // Exact equality is right here even after arithmetic, because the tested operations are
    // expected to leave these fields of the destination untouched.
    EXPECT_EQ(actual.m_LookAtPosition, expected.m_LookAtPosition);
    EXPECT_EQ(actual.m_LookAtWeight, expected.m_LookAtWeight);
    for (int goal = 0; goal < 4; ++goal)
    {
        EXPECT_EQ(actual.m_GoalArray[goal].m_WeightT, expected.m_GoalArray[goal].m_WeightT);
        EXPECT_EQ(actual.m_GoalArray[goal].m_WeightR, expected.m_GoalArray[goal].m_WeightR);
        EXPECT_EQ(actual.m_GoalArray[goal].m_HintT, expected.m_GoalArray[goal].m_HintT);
        EXPECT_EQ(actual.m_GoalArray[goal].m_HintWeightT, expected.m_GoalArray[goal].m_HintWeightT);
    }
    EXPECT_EQ(actual.m_LeftHandPose.m_HandX, expected.m_LeftHandPose.m_HandX);
    EXPECT_EQ(actual.m_RightHandPose.m_HandX, expected.m_RightHandPose.m_HandX);
}

TEST(VantorHumanPose, ResetGivesIdentitiesAndZerosWhereZeroStartsASumWithZeroRotations)
{
    HumanPose fresh;
    EXPECT_EQ(fresh.m_RootX, xform{});
    EXPECT_EQ(fresh.m_GoalArray[3].m_X, xform{});
    EXPECT_EQ(fresh.m_LookAtWeight, float4{});
    EXPECT_EQ(fresh.m_GoalArray[2].m_HintWeightT, 0.0f);
    EXPECT_EQ(fresh.m_RightHandPose.m_Reserved[3], 0.0f);

    HumanPose numbered = NumberedPose(2.0f);
    HumanPose reset = numbered;
    vantor::HumanPoseReset(reset);
    ExpectSameMaskableParts(reset, fresh);
    // A reset pose is therefore not the same as a fresh one: the look-at, goal weights, hints and
    // hand transforms keep their old values.
    ExpectSameUnmaskedParts(reset, numbered);

    HumanPose zero = numbered;
    vantor::HumanPoseZero(zero);
    // A zero quaternion is no rotation but the neutral start of a sum: weighted quaternions are
    // added to it and normalized at the end. Starting from the identity would add a w of 1 that no
    // input contributed. The scale starts at 1 because the weighted sum doesn't gather scales.
    const xform zeroSum{{0, 0, 0, 0}, {0, 0, 0, 0}, kUnitScale};
    EXPECT_EQ(zero.m_RootX, zeroSum);
    EXPECT_EQ(zero.m_GoalArray[1].m_X, zeroSum);
    // Indices 51, 19 and 6 are the last of their arrays, so a loop that stops one short is caught.
    EXPECT_EQ(zero.m_DoFArray[51], 0.0f);
    EXPECT_EQ(zero.m_LeftHandPose.m_DoFArray[19], 0.0f);
    EXPECT_EQ(zero.m_TDoFArray[6], float4{});
    ExpectSameUnmaskedParts(zero, numbered);
}

TEST(VantorHumanPose, MasksSelectTheirPartsBitByBit)
{
    const vantor::HumanPoseMask full = vantor::HumanPoseMaskFull();
    // The mask has 66 bits, 32 + 32 + 2. The unused bits of the last word stay clear, otherwise
    // comparing masks word by word would fail.
    EXPECT_EQ(full, (vantor::HumanPoseMask{{0xFFFFFFFFu, 0xFFFFFFFFu, 0x3u}}));
    vantor::HumanPoseMask mask;
    mask.Set(vantor::kMaskFirstGoalBit + 1, true);
    EXPECT_FALSE(vantor::HumanPoseMaskHasLeftFootGoal(mask));
    EXPECT_TRUE(vantor::HumanPoseMaskHasRightFootGoal(mask));
    // The second goal is bit 54, which falls in word 1 at position 54 - 32 = 22. Clearing it by
    // its plain number below must give the empty mask again.
    EXPECT_EQ(mask.m_Words[1], 1u << (54 - 32));
    mask.Set(54, false);
    EXPECT_EQ(mask, vantor::HumanPoseMask{});
}

TEST(VantorHumanPose, MaskedCopiesCopyWhatIsSetAndResetTheRest)
{
    const HumanPose source = NumberedPose(1.0f);
    HumanPose copied = NumberedPose(5.0f);
    HumanPose masked = copied;
    vantor::HumanPoseCopy(copied, source, false);
    // A full mask must give the same result as the plain copy, whose last argument of false
    // includes the transforms.
    vantor::HumanPoseCopyMasked(masked, source, vantor::HumanPoseMaskFull());
    ExpectSameMaskableParts(masked, copied);
    ExpectSameUnmaskedParts(masked, copied);
    // Seed 5 here, not 1: what no mask selects stays with the destination and isn't taken from the
    // source.
    ExpectSameUnmaskedParts(copied, NumberedPose(5.0f));

    // Word 2 of 1: bit 64 (translation 5) set, bit 65 (translation 6) clear.
    HumanPose partial = NumberedPose(5.0f);
    vantor::HumanPoseCopyMasked(partial, source, {{0xFFFFFFFFu, 0xFFFFFFFFu, 0x1u}});
    HumanPose expected = source;
    // A clear bit resets the part rather than keeping it: translation 6 becomes zero, neither the
    // source's x of 7 nor the destination's old 11.
    expected.m_TDoFArray[6] = {};
    ExpectSameMaskableParts(partial, expected);

    // Muscles only: the transforms stay.
    HumanPose musclesOnly = NumberedPose(5.0f);
    // The fingers count as muscles here and are copied along with the body's.
    vantor::HumanPoseCopy(musclesOnly, source, true);
    EXPECT_EQ(musclesOnly.m_RootX, NumberedPose(5.0f).m_RootX);
    EXPECT_EQ(musclesOnly.m_DoFArray[7], source.m_DoFArray[7]);
    EXPECT_EQ(musclesOnly.m_RightHandPose.m_DoFArray[3], source.m_RightHandPose.m_DoFArray[3]);
}

TEST(VantorHumanPose, ClearingKeepsTheMaskedPartsAndResetsTheOthers)
{
    const HumanPose numbered = NumberedPose(3.0f);
    HumanPose kept = numbered;
    vantor::HumanPoseClearMasked(kept, vantor::HumanPoseMaskFull());
    ExpectSameMaskableParts(kept, numbered);

    HumanPose cleared = numbered;
    // In a clear, a set bit means keep, so the empty mask resets everything a mask can select and
    // must match HumanPoseReset.
    vantor::HumanPoseClearMasked(cleared, {});
    HumanPose reset = numbered;
    vantor::HumanPoseReset(reset);
    ExpectSameMaskableParts(cleared, reset);
    ExpectSameUnmaskedParts(cleared, numbered);

    vantor::HumanPoseMask leftHandAndMuscle3;
    // One bit stands for the left hand's fingers, while each body muscle has its own. The checks
    // below look at a neighbour of each: muscle 4 and the right hand must be reset.
    leftHandAndMuscle3.Set(vantor::kMaskLeftHandBit, true);
    leftHandAndMuscle3.Set(vantor::kMaskFirstMuscleBit + 3, true);
    HumanPose some = numbered;
    vantor::HumanPoseClearMasked(some, leftHandAndMuscle3);
    EXPECT_EQ(some.m_DoFArray[3], numbered.m_DoFArray[3]);
    EXPECT_EQ(some.m_DoFArray[4], 0.0f);
    EXPECT_EQ(some.m_LeftHandPose.m_DoFArray[0], numbered.m_LeftHandPose.m_DoFArray[0]);
    EXPECT_EQ(some.m_RightHandPose.m_DoFArray[0], 0.0f);
    EXPECT_EQ(some.m_RootX, xform{});
}

TEST(VantorHumanPose, SubtractionThenAdditionGivesThePoseBack)
{
    const HumanPose a = NumberedPose(1.5f);
    HumanPose self;
    vantor::HumanPoseSub(self, a, a);
    // Subtracting a pose from itself leaves identities and zeros. The tolerance covers rounding in
    // the rotation product.
    ExpectSameMaskableParts(self, HumanPose{}, 1e-5f);

    HumanPose z = NumberedPose(-0.5f);
    // Seed -0.5 gives scales whose z is 0.9. They are set to 1 because the pose rebuilt from z is
    // expected to have unit scales.
    z.m_RootX.s = kUnitScale;
    for (vantor::HumanGoal& goal : z.m_GoalArray)
        goal.m_X.s = kUnitScale;
    HumanPose difference;
    vantor::HumanPoseSub(difference, a, z);
    EXPECT_EQ(difference.m_RootX.s, kUnitScale);
    HumanPose back;
    // The base comes first and the difference second, since rotations don't commute. For muscle 0
    // the difference is 0.15 - (-0.05) = 0.2, and adding it to -0.05 gives 0.15 back.
    vantor::HumanPoseAdd(back, z, difference);
    // Scales are not carried by a difference.
    HumanPose expected = a;
    expected.m_RootX.s = kUnitScale;
    for (vantor::HumanGoal& goal : expected.m_GoalArray)
        goal.m_X.s = kUnitScale;
    ExpectSameMaskableParts(back, expected, 1e-5f);

    // The output may be an input.
    HumanPose inPlace = z;
    // The result must equal the separate output exactly, so each field has to be read before it is
    // overwritten.
    vantor::HumanPoseAdd(inPlace, inPlace, difference);
    ExpectSameMaskableParts(inPlace, back);
}

TEST(VantorHumanPose, ScalingWeakensRotationsAndDropsScales)
{
    const HumanPose in = NumberedPose(2.0f);
    HumanPose out;
    vantor::HumanPoseScale(out, in, 0.5f);
    ExpectFloat4Near(out.m_GoalArray[2].m_X.t, 0.5f * in.m_GoalArray[2].m_X.t, 0.0f);
    // A rotation is weakened through ScaledQuaternion, not by multiplying its four components,
    // which would leave its direction unchanged once normalized.
    ExpectFloat4Near(out.m_RootX.q, vantor::ScaledQuaternion(in.m_RootX.q, 0.5f), 0.0f);
    // The input's scale has a z of 1.4; it is replaced by 1, not halved.
    EXPECT_EQ(out.m_RootX.s, kUnitScale);
    EXPECT_FLOAT_EQ(out.m_DoFArray[10], 0.5f * in.m_DoFArray[10]);
    EXPECT_FLOAT_EQ(out.m_RightHandPose.m_DoFArray[2], 0.5f * in.m_RightHandPose.m_DoFArray[2]);
}

TEST(VantorHumanPose, AWeightedSumFillsWhatItsTotalLacksWithTheIdentity)
{
    const HumanPose in = NumberedPose(1.0f);
    HumanPose sum = NumberedPose(9.0f);
    // Seed 9 leaves large values behind, so the sum comes out right only if zeroing clears them
    // first.
    vantor::HumanPoseZero(sum);
    vantor::HumanPoseWeightedAdd(sum, in, 0.25f);
    EXPECT_FLOAT_EQ(sum.m_DoFArray[5], 0.25f * in.m_DoFArray[5]);
    ExpectFloat4Near(sum.m_GoalArray[0].m_X.t, 0.25f * in.m_GoalArray[0].m_X.t, 0.0f);
    EXPECT_EQ(sum.m_GoalArray[0].m_X.s, kUnitScale);
    // The finish step takes the total of the weights added. At 0.25 the missing 0.75 is added to w
    // as identity, then the quaternion is normalized.
    vantor::HumanPoseWeightedAddFinish(sum, 0.25f);
    ExpectFloat4Near(sum.m_RootX.q,
                     vantor::NormalizeQuaternion(0.25f * in.m_RootX.q + float4{0, 0, 0, 0.75f}), 1e-6f);

    // Past 1 nothing is filled in; below 0 the whole identity is.
    struct Case
    {
        float total;
        float filled;
    };
    // The filled share is 1 - total held between 0 and 1. For -0.5 it is 1, not 1.5, so {0.2, 0,
    // 0, 0.2} becomes {0.2, 0, 0, 1.2} before normalizing; for 1.5 and 1 it stays as gathered.
    for (Case c : {Case{1.5f, 0.0f}, Case{-0.5f, 1.0f}, Case{1.0f, 0.0f}})
    {
        HumanPose gathered;
        gathered.m_RootX.q = {0.2f, 0.0f, 0.0f, 0.2f};
        vantor::HumanPoseWeightedAddFinish(gathered, c.total);
        ExpectFloat4Near(gathered.m_RootX.q, vantor::NormalizeQuaternion({0.2f, 0, 0, 0.2f + c.filled}),
                         1e-6f);
    }

    // An input of the opposite sign adds the same rotation.
    HumanPose flipped = in;
    // q and -q are the same rotation. Added without aligning signs, the two halves would cancel to
    // zero, and a total of 1 fills in no identity to normalize.
    flipped.m_RootX.q = -in.m_RootX.q;
    HumanPose twice;
    vantor::HumanPoseZero(twice);
    vantor::HumanPoseWeightedAdd(twice, in, 0.5f);
    vantor::HumanPoseWeightedAdd(twice, flipped, 0.5f);
    vantor::HumanPoseWeightedAddFinish(twice, 1.0f);
    ExpectSameRotation(twice.m_RootX.q, in.m_RootX.q, 1e-6f);
}

TEST(VantorHumanPose, LayersBlendOnlyWhereMaskedAndOnlyForAPositiveWeight)
{
    const HumanPose source = NumberedPose(1.0f);
    const HumanPose destination = NumberedPose(4.0f);
    // NaN is neither above nor below 0, so the weight has to be tested for being positive; a check
    // for w <= 0 would let it through and spread it into the pose.
    for (float w : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        HumanPose overridden = destination;
        vantor::HumanPoseBlendOverride(overridden, source, vantor::HumanPoseMaskFull(), w);
        ExpectSameMaskableParts(overridden, destination);
        HumanPose added = destination;
        vantor::HumanPoseBlendAdditive(added, source, vantor::HumanPoseMaskFull(), w);
        ExpectSameMaskableParts(added, destination);
    }

    vantor::HumanPoseMask rootAndMuscle0;
    rootAndMuscle0.Set(vantor::kMaskRootBit, true);
    rootAndMuscle0.Set(vantor::kMaskFirstMuscleBit, true);

    HumanPose full = destination;
    vantor::HumanPoseBlendOverride(full, source, rootAndMuscle0, 1.0f);
    // At weight 1 the source must arrive bit for bit, without rounding from a blend or a
    // normalization.
    EXPECT_EQ(full.m_RootX, source.m_RootX);
    EXPECT_EQ(full.m_DoFArray[0], source.m_DoFArray[0]);
    EXPECT_EQ(full.m_DoFArray[1], destination.m_DoFArray[1]);
    EXPECT_EQ(full.m_GoalArray[0].m_X, destination.m_GoalArray[0].m_X);

    HumanPose half = destination;
    vantor::HumanPoseBlendOverride(half, source, rootAndMuscle0, 0.25f);
    // With the weight of 0.25, muscle 0 goes from 0.4 toward 0.1 and lands on 0.325.
    EXPECT_FLOAT_EQ(half.m_DoFArray[0], 0.75f * destination.m_DoFArray[0] + 0.25f * source.m_DoFArray[0]);
    ExpectFloat4Near(half.m_RootX.t,
                     destination.m_RootX.t + 0.25f * (source.m_RootX.t - destination.m_RootX.t), 1e-6f);
    const float4& d = destination.m_RootX.q;
    // The source is first brought to the destination's sign, so the blend takes the shorter way
    // round; the straight-line mix is then normalized.
    ExpectFloat4Near(half.m_RootX.q,
                     vantor::NormalizeQuaternion(d + 0.25f * (vantor::SignAligned(source.m_RootX.q, d) - d)),
                     1e-6f);

    HumanPose added = destination;
    vantor::HumanPoseBlendAdditive(added, source, rootAndMuscle0, 0.5f);
    // An additive layer doesn't weaken the destination: 0.4 + 0.5 * 0.1 = 0.45.
    EXPECT_FLOAT_EQ(added.m_DoFArray[0], destination.m_DoFArray[0] + 0.5f * source.m_DoFArray[0]);
    EXPECT_EQ(added.m_DoFArray[2], destination.m_DoFArray[2]);
    const xform& base = destination.m_RootX;
    // The source is an offset in the destination's own frame: its weighted translation is scaled
    // and rotated by the base before it is added. For the same reason the weighted rotation is
    // multiplied on the right of the base's.
    ExpectFloat4Near(added.m_RootX.t, base.t + vantor::Rotate(base.q, (0.5f * source.m_RootX.t) * base.s),
                     1e-5f);
    ExpectFloat4Near(added.m_RootX.q,
                     vantor::NormalizeQuaternion(vantor::QuaternionMultiply(
                         base.q, vantor::ScaledQuaternion(source.m_RootX.q, 0.5f))),
                     1e-6f);
    EXPECT_EQ(added.m_RootX.s, base.s);
}

TEST(VantorHumanPose, MirroringSwapsSidesReflectsTransformsAndTwiceRestoresThePose)
{
    const HumanPose pose = NumberedPose(1.0f);
    HumanPose mirrored = pose;
    vantor::HumanPoseMirror(mirrored);

    EXPECT_EQ(mirrored.m_DoFArray[0], pose.m_DoFArray[0]);    // Spine Front-Back
    EXPECT_EQ(mirrored.m_DoFArray[1], -pose.m_DoFArray[1]);   // Spine Left-Right
    EXPECT_EQ(mirrored.m_DoFArray[13], -pose.m_DoFArray[13]); // Left Eye In-Out, eyes not exchanged
    EXPECT_EQ(mirrored.m_DoFArray[14], pose.m_DoFArray[14]);
    // Muscles 18 to 25 swap with 26 to 33, a distance of 8, and 34 to 42 with 43 to 51, a distance
    // of 9. The checks take the first and the last of these ranges.
    EXPECT_EQ(mirrored.m_DoFArray[18], pose.m_DoFArray[26]);
    EXPECT_EQ(mirrored.m_DoFArray[33], pose.m_DoFArray[25]);
    EXPECT_EQ(mirrored.m_DoFArray[34], pose.m_DoFArray[43]);
    EXPECT_EQ(mirrored.m_DoFArray[51], pose.m_DoFArray[42]);
    EXPECT_EQ(mirrored.m_LeftHandPose.m_DoFArray[4], pose.m_RightHandPose.m_DoFArray[4]);
    EXPECT_EQ(mirrored.m_TDoFArray[0], (float4{-pose.m_TDoFArray[0].x, 0, 0, 0}));
    // Translations 3 and 4 swap, as do 5 and 6. The x changes sign and the y is kept.
    EXPECT_EQ(mirrored.m_TDoFArray[3].x, -pose.m_TDoFArray[4].x);
    EXPECT_EQ(mirrored.m_TDoFArray[6].y, pose.m_TDoFArray[5].y);

    const xform& root = pose.m_RootX;
    EXPECT_EQ(mirrored.m_RootX.t, (float4{-root.t.x, root.t.y, root.t.z, root.t.w}));
    // Reflecting across the plane x = 0 keeps a turn about x and reverses turns about y and z,
    // hence the signs of y and z.
    EXPECT_EQ(mirrored.m_RootX.q, (float4{root.q.x, -root.q.y, -root.q.z, root.q.w}));
    const xform& rightFoot = pose.m_GoalArray[1].m_X;
    // Foot goals swap sides and, after the reflection, get a half turn about their own y; hand
    // goals get one about their own z. The root gets no such turn.
    ExpectFloat4Near(mirrored.m_GoalArray[0].m_X.q,
                     vantor::NormalizeQuaternion(vantor::QuaternionMultiply(
                         {rightFoot.q.x, -rightFoot.q.y, -rightFoot.q.z, rightFoot.q.w}, {0, 1, 0, 0})),
                     1e-6f);
    const xform& leftHand = pose.m_GoalArray[2].m_X;
    ExpectFloat4Near(mirrored.m_GoalArray[3].m_X.q,
                     vantor::NormalizeQuaternion(vantor::QuaternionMultiply(
                         {leftHand.q.x, -leftHand.q.y, -leftHand.q.z, leftHand.q.w}, {0, 0, 1, 0})),
                     1e-6f);
    EXPECT_EQ(mirrored.m_GoalArray[3].m_X.t.x, -leftHand.t.x);
    EXPECT_EQ(mirrored.m_GoalArray[3].m_X.s, leftHand.s);
    // Goal weights and hints stay with their index although the transforms swap; goals 0 and 1
    // have different weights, so exchanging whole goals would fail here.
    ExpectSameUnmaskedParts(mirrored, pose);

    // The second reflection negates the half turn of the first, and {0, -1, 0, 0} times {0, 1, 0,
    // 0} is the identity, so the goals return too. The tolerance covers the normalizations.
    vantor::HumanPoseMirror(mirrored);
    ExpectSameMaskableParts(mirrored, pose, 1e-6f);
}
} // namespace
