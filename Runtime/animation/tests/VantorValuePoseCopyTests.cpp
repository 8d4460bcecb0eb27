// The copies between a clip's sampled floats, value arrays and skeleton poses.
#include "AvatarTestData.h"
#include "VantorClipTestSupport.h"
#include "VantorTestSupport.h"

#include "Runtime/animation/vantor/memory/ChainedAllocator.h"
#include "Runtime/animation/vantor/values/ValuePoseCopies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
using namespace vantor;

// Checks the copies that carry sampled clip floats into value arrays, and value arrays into
// skeleton poses and back. Plain index tables link the two sides of a copy, and -1 in them means
// that a value is not animated or a node not bound. Targets are first filled with recognisable
// values, so that a place which must stay untouched can be told from one that was written.
// Everything is allocated from chain, and the tests destroy nothing themselves. The chain variants
// walk from a node up to a top node and leave the top out.
class VantorValuePoseCopyTest : public ::testing::Test
{
protected:
    // Two positions, a quaternion, a scale, a float, two ints and a bool.
    ValueArrayConstant& Constant()
    {
        // Indices count within a group, so the valid ones are 0 and 1 for positions and ints and 0
        // for the other groups. Each call makes another constant.
        return *MakeValueConstant({kValueTypePosition, kValueTypePosition, kValueTypeQuaternion,
                                   kValueTypeScale, kValueTypeFloat, kValueTypeInt, kValueTypeInt,
                                   kValueTypeBool},
                                  chain);
    }

    memory::ChainedAllocator chain{4096};
};

TEST_F(VantorValuePoseCopyTest, ClipSamplesFillEveryValueOrItsDefault)
{
    ValueArrayConstant& constant = Constant();
    ValueArray& defaults = *CreateValueArray(constant, chain);
    defaults.m_PositionValues[0] = float4(9, 9, 9, 0);
    defaults.m_PositionValues[1] = float4(8, 8, 8, 0);
    defaults.m_IntValues[1] = 42;
    ValueArray& target = *CreateValueArray(constant, chain);
    // The default is false and the samples have nothing for bools, so this true shows whether the
    // copy touches them.
    target.m_BoolValues[0] = true;
    ValueArrayMask& mask = *CreateValueArrayMask(constant, chain);

    // Samples: a quaternion (0, 0, 0, 2) at 0, a scale at 4, a float at 7, an int sample at 8.
    std::vector<float> samples = {0, 0, 0, 2, 3, 4, 5, 0.5f, 2.7f};
    // Each entry is the offset of a value's first float in samples, or -1 when the clip does not
    // animate the value. The map keeps pointers to these arrays, so they must outlive it.
    const int16_t positions[] = {-1, -1};
    const int16_t quaternions[] = {0};
    const int16_t scales[] = {4};
    const int16_t floats[] = {7};
    const int16_t ints[] = {8, -1};
    // Entries of 8 bytes whose first 32 bits are the value.
    std::vector<uint8_t> table(4 * 8, 0xEE);
    for (int32_t entry = 0; entry < 4; ++entry)
    {
        const int32_t value = 100 + entry;
        std::memcpy(table.data() + 8 * entry, &value, 4);
    }
    const ClipValueBindingMap map{positions, quaternions, scales, floats, ints, table.data(), 4};
    for (bool defaultMask : {false, true})
    {
        // The samples cover the quaternion, the scale, the float and the first int; the rest comes
        // from defaults. Animated values are marked true in both rounds, and defaultMask decides
        // only the flags of those filled from defaults.
        CopyClipSamplesToValues(defaults, samples.data(), map, 8, target, mask, defaultMask);
        // The clip animates no position: defaults, marked with the given value.
        EXPECT_EQ(target.m_PositionValues[0], float4(9, 9, 9, 0));
        EXPECT_EQ(target.m_PositionValues[1], float4(8, 8, 8, 0));
        EXPECT_EQ(mask.m_PositionValues[0], defaultMask);
        EXPECT_EQ(mask.m_PositionValues[1], defaultMask);
        // The sample is not of unit length and arrives as it is: the copy does not normalise.
        EXPECT_EQ(target.m_QuaternionValues[0], float4(0, 0, 0, 2));
        EXPECT_TRUE(mask.m_QuaternionValues[0]);
        // Three floats are read, from 4 to 6, and w is set to 1. The 0.5 that follows at 7 belongs
        // to the float and must not end up in w.
        EXPECT_EQ(target.m_ScaleValues[0], float4(3, 4, 5, 1));
        EXPECT_EQ(target.m_FloatValues[0], 0.5f);
        // 2.7 at a stride of 8 reads the entry at byte 16.
        EXPECT_EQ(target.m_IntValues[0], 102);
        EXPECT_TRUE(mask.m_IntValues[0]);
        EXPECT_EQ(target.m_IntValues[1], 42);
        EXPECT_EQ(mask.m_IntValues[1], defaultMask);
        EXPECT_TRUE(target.m_BoolValues[0]);
    }
    // A position at 4 takes w 0.
    const int16_t animated[] = {4, -1};
    ClipValueBindingMap withPosition = map;
    withPosition.m_PositionCurves = animated;
    // The copied map differs only in its position offsets; its other pointers still lead to the
    // arrays above.
    CopyClipSamplesToValues(defaults, samples.data(), withPosition, 8, target, mask, false);
    EXPECT_EQ(target.m_PositionValues[0], float4(3, 4, 5, 0));
    EXPECT_TRUE(mask.m_PositionValues[0]);

    // Samples that name no entry of the table read 0.
    for (float sample : {-1.0f, 4.0f, 1e20f, std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity()})
    {
        samples[8] = sample;
        CopyClipSamplesToValues(defaults, samples.data(), map, 8, target, mask, false);
        EXPECT_EQ(target.m_IntValues[0], 0) << sample;
    }
    // The last valid entry, at byte 24, sets the int to 103 again, so the 0 expected after the
    // next call must have been written by that call.
    samples[8] = 3.0f;
    CopyClipSamplesToValues(defaults, samples.data(), map, 8, target, mask, false);
    EXPECT_EQ(target.m_IntValues[0], 103);
    // Without a stride the builder has stored, nothing is read either.
    CopyClipSamplesToValues(defaults, samples.data(), map, -1, target, mask, false);
    EXPECT_EQ(target.m_IntValues[0], 0);
}

TEST_F(VantorValuePoseCopyTest, StartAndStopValuesFillOnlyMaskedAnimatedValues)
{
    TestClipCurves curves;
    curves.constants = {1, 2, 3, 4, 5};
    // Each pair holds the start and the stop value of one curve, and the map's offsets count these
    // pairs.
    ClipMuscleConstant& clip =
        *MakeClipConstant(curves, {{1, 10}, {2, 20}, {3, 30}, {0, 0}, {0.5f, 0.75f}}, {}, chain);
    ValueArrayConstant& constant = Constant();
    ValueArray& start = *CreateValueArray(constant, chain);
    ValueArray& stop = *CreateValueArray(constant, chain);
    ValueArrayMask& mask = *CreateValueArrayMask(constant, chain);
    // A new mask is all false, so only the first position, the scale and the float are to be
    // filled.
    mask.m_PositionValues[0] = true;
    mask.m_ScaleValues[0] = true;
    mask.m_FloatValues[0] = true;
    start.m_QuaternionValues[0] = float4(1, 1, 1, 1);
    start.m_PositionValues[1] = float4(7, 7, 7, 0);
    const int16_t positions[] = {0, 1};
    const int16_t quaternions[] = {0};
    const int16_t scales[] = {0};
    const int16_t floats[] = {4};
    // The int offsets and the table are null, and the int flags in the mask are false.
    const ClipValueBindingMap map{positions, quaternions, scales, floats, nullptr, nullptr, 0};
    FillClipStartStopValues(clip, map, mask, start, stop);
    // Position 0 takes the pairs 0 to 2, with the start from their first numbers and the stop from
    // their second. The scale has the same offset but gets w 1 where the position gets 0.
    EXPECT_EQ(start.m_PositionValues[0], float4(1, 2, 3, 0));
    EXPECT_EQ(stop.m_PositionValues[0], float4(10, 20, 30, 0));
    EXPECT_EQ(start.m_ScaleValues[0], float4(1, 2, 3, 1));
    EXPECT_EQ(stop.m_FloatValues[0], 0.75f);
    // Not masked: kept.
    EXPECT_EQ(start.m_PositionValues[1], float4(7, 7, 7, 0));
    EXPECT_EQ(start.m_QuaternionValues[0], float4(1, 1, 1, 1));
}

TEST_F(VantorValuePoseCopyTest, PosesTakeBoundValuesAndDefaultsFromTheFirstNodeOn)
{
    Skeleton& skeleton = *MakeTestSkeleton({-1, 0, 1, 1}, chain);
    SkeletonPose& defaults = *CreateSkeletonPose(skeleton, chain);
    for (uint32_t i = 0; i < 4; ++i)
        defaults.m_X[i].t = float4(static_cast<float>(i), 0, 0, 0);
    ValueArrayConstant& constant = Constant();
    ValueArray& values = *CreateValueArray(constant, chain);
    values.m_PositionValues[0] = float4(5, 5, 5, 0);
    values.m_PositionValues[1] = float4(6, 6, 6, 0);
    values.m_QuaternionValues[0] = float4(0, 1, 0, 0);
    values.m_ScaleValues[0] = float4(2, 2, 2, 1);
    // Node 0 and node 1 bound, node 2 unbound, node 3 skipped.
    const SkeletonValueBinding bindings[] = {{1, -1, -1}, {0, 0, 0}, {-1, -1, -1}, {1, -1, -1}};
    // A node with -1 here is written, and the 7 makes node 3 keep what it has although it is
    // bound.
    const int32_t skip[] = {-1, -1, -1, 7};
    SkeletonPose& target = *CreateSkeletonPose(skeleton, chain);
    const xform marked{{-1, -1, -1, 0}, {0, 0, 0, 1}, {3, 3, 3, 1}};
    for (uint32_t i = 0; i < 4; ++i)
        target.m_X[i] = marked;
    // The last argument is the first node to write. Node 0 is bound to position 1 but lies before
    // it, so it keeps the marked transform, and the unbound node 2 takes its default with x = 2.
    ValuesToSkeletonPose(skeleton, defaults, values, bindings, target, skip, 1);
    EXPECT_EQ(target.m_X[0], marked);
    EXPECT_EQ(target.m_X[1], (xform{{5, 5, 5, 0}, {0, 1, 0, 0}, {2, 2, 2, 1}}));
    EXPECT_EQ(target.m_X[2], defaults.m_X[2]);
    EXPECT_EQ(target.m_X[3], marked);

    // Back into values: the unbound node is left out.
    ValueArray& written = *CreateValueArray(constant, chain);
    // Node 3 is bound to this position, so the 4s must give way to its 7s.
    written.m_PositionValues[1] = float4(4, 4, 4, 0);
    SkeletonPose& pose = *CreateSkeletonPose(skeleton, chain);
    pose.m_X[1].t = float4(1, 2, 3, 0);
    pose.m_X[1].q = float4(0, 0, 1, 0);
    pose.m_X[2].t = float4(8, 8, 8, 0);
    pose.m_X[3].t = float4(7, 7, 7, 0);
    const SkeletonValueBinding back[] = {{-1, -1, -1}, {0, 0, -1}, {-1, -1, -1}, {1, -1, -1}};
    SkeletonPoseToValues(skeleton, pose, back, written);
    EXPECT_EQ(written.m_PositionValues[0], float4(1, 2, 3, 0));
    EXPECT_EQ(written.m_QuaternionValues[0], float4(0, 0, 1, 0));
    // Node 1 has no scale binding, so the value keeps the 1s it was created with.
    EXPECT_EQ(written.m_ScaleValues[0], float4(1, 1, 1, 1));
    EXPECT_EQ(written.m_PositionValues[1], float4(7, 7, 7, 0));
}

TEST_F(VantorValuePoseCopyTest, ChainsRunFromTheTopNodeDownToTheNode)
{
    // Chain 0 - 1 - 2 - 3; chain node i is avatar node 3 - i.
    Skeleton& chainSkeleton = *MakeTestSkeleton({-1, 0, 1, 2}, chain);
    // Bindings and defaults are looked up by avatar node, while poses of the chain are indexed by
    // chain node. The reversed order makes a mix-up of the two visible.
    const int32_t nodeMap[] = {3, 2, 1, 0};
    Skeleton& avatar = *MakeTestSkeleton({-1, 0, 1, 2}, chain);
    SkeletonPose& defaults = *CreateSkeletonPose(avatar, chain);
    for (uint32_t i = 0; i < 4; ++i)
        defaults.m_X[i].t = float4(static_cast<float>(10 + i), 0, 0, 0);
    ValueArrayConstant& constant = Constant();
    ValueArray& values = *CreateValueArray(constant, chain);
    values.m_PositionValues[0] = float4(5, 5, 5, 0);
    // Avatar node 0 (chain node 3) bound to position 0, the others unbound.
    const SkeletonValueBinding bindings[] = {{0, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};
    SkeletonPose& target = *CreateSkeletonPose(chainSkeleton, chain);
    // Runs from node 3 up to, but not including, node 1. Chain node 3 is avatar node 0 and takes
    // position 0; chain node 2 is avatar node 1, unbound, and takes the default with x = 11.
    ValuesToSkeletonPoseChain(chainSkeleton, defaults, values, bindings, nodeMap, target, 3, 1);
    EXPECT_EQ(target.m_X[3].t, float4(5, 5, 5, 0));
    EXPECT_EQ(target.m_X[2].t, defaults.m_X[1].t);
    // The top node and what lies above it stay.
    EXPECT_EQ(target.m_X[1], xform());
    EXPECT_EQ(target.m_X[0], xform());
    // Node = top writes nothing.
    SkeletonPose& untouched = *CreateSkeletonPose(chainSkeleton, chain);
    ValuesToSkeletonPoseChain(chainSkeleton, defaults, values, bindings, nodeMap, untouched, 2, 2);
    EXPECT_EQ(untouched.m_X[2], xform());

    // Into values parents go first: where chain nodes 2 and 3 share a value, the lower node's stays.
    SkeletonPose& pose = *CreateSkeletonPose(chainSkeleton, chain);
    pose.m_X[2].t = float4(2, 0, 0, 0);
    pose.m_X[3].t = float4(3, 0, 0, 0);
    // Avatar nodes 0 and 1 are the chain nodes 3 and 2, and both are bound to position 1. Node 2
    // writes x = 2 first and node 3 then replaces it with 3; the opposite order would leave 2.
    const SkeletonValueBinding shared[] = {{1, -1, -1}, {1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};
    ValueArray& written = *CreateValueArray(constant, chain);
    SkeletonPoseChainToValues(chainSkeleton, pose, shared, nodeMap, written, 3, 1);
    EXPECT_EQ(written.m_PositionValues[1], float4(3, 0, 0, 0));
    // Cleared so that the 3 from the call above cannot be taken for the result of the next one,
    // whose node equals its top.
    written.m_PositionValues[1] = float4();
    SkeletonPoseChainToValues(chainSkeleton, pose, shared, nodeMap, written, 1, 1);
    EXPECT_EQ(written.m_PositionValues[1], float4());
}
} // namespace
