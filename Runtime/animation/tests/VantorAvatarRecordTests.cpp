// The avatar's runtime records, the playables' evaluation output, the clip binding and cache sets, and the
// stored form of the avatar memory.
#include "AvatarTestData.h"
#include "VantorClipTestSupport.h"
#include "VantorTestSupport.h"

#include "Runtime/animation/vantor/avatar/AvatarRecords.h"
#include "Runtime/animation/vantor/avatar/EvaluationRecords.h"
#include "Runtime/animation/vantor/blob/BlobCopy.h"
#include "Runtime/animation/vantor/clips/ClipBindingSet.h"
#include "Runtime/animation/vantor/human/HumanPoseOperations.h"
#include "Runtime/animation/vantor/memory/ChainedAllocator.h"
#include "Runtime/serialization/ByteSwap.h"
#include "Runtime/serialization/transfer/BlobWriteTransfer.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/serialization/transfer/SwappedStreamReadTransfer.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>
#include <vector>

namespace
{
using namespace vantor;

// Constants are built in the arena, while the records under test come from the counting heap.
// Comparing its allocations with its deallocations at the end of a test then shows leaks of the
// records alone.
class VantorAvatarRecordTest : public ::testing::Test
{
protected:
    // A non-human avatar of three nodes in a line, without poses or a root-motion skeleton. Pass
    // -1 for no root-motion bone; the bone is what the output test varies.
    AvatarConstant& Generic(int32_t rootMotionBone)
    {
        return *CreateAvatarConstant(MakeTestSkeleton({-1, 0, 1}, chain), nullptr, nullptr, nullptr, nullptr,
                                     rootMotionBone, xform(), chain);
    }

    // Has to be separate from the counting heap: blobs are not destroyed one by one and would
    // upset its balance.
    memory::ChainedAllocator chain{4096};
    CountingVantorAllocator heap;
};

TEST_F(VantorAvatarRecordTest, InputAndMemoryStartAtTheirDefaults)
{
    AvatarConstant& constant = Generic(-1);
    AvatarInput* input = CreateAvatarInput(constant, heap);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->m_DeltaTime, 0.0f);
    // -1 means no target, as 0 would already be a valid index.
    EXPECT_EQ(input->m_TargetIndex, -1);
    EXPECT_EQ(input->m_TargetTime, 1.0f);
    EXPECT_EQ(input->m_Reserved, 1.0f);
    EXPECT_FALSE(input->m_StabilizeFeet || input->m_SingleHumanPose || input->m_LinearVelocityBlending);
    AvatarMemory* memory = CreateAvatarMemory(constant, heap);
    ASSERT_NE(memory, nullptr);
    // The memory holds float4 and xform values, hence the 16-byte alignment.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(memory) % 16, 0u);
    EXPECT_EQ(memory->m_AvatarX, xform());
    EXPECT_EQ(memory->m_Pivot, float4());
    EXPECT_EQ(memory->m_PivotWeight, 0.5f);
    // Set from the start, so that a newly created memory can be told from one that has been
    // through an evaluation.
    EXPECT_TRUE(memory->m_FirstEval);
    EXPECT_FALSE(memory->m_SkeletonPoseOutputReady);
    DestroyAvatarInput(input, heap);
    DestroyAvatarMemory(memory, heap);
    // Destroying null has to be accepted and must not count as a deallocation, or the balance
    // below would fail.
    DestroyAvatarInput(nullptr, heap);
    DestroyAvatarMemory(nullptr, heap);
    EXPECT_EQ(heap.allocations, heap.deallocations);
}

TEST_F(VantorAvatarRecordTest, TheOutputHoldsWhatTheAvatarAndTheAnimatorAskFor)
{
    AvatarConstant& generic = Generic(-1);
    AvatarConstant& rootMotionBone = Generic(1);
    AvatarConstant& human = *MakeTestHumanAvatar(chain);
    struct Case
    {
        // The first three fields are the input of the creation, the last three say which parts
        // must exist afterwards.
        AvatarConstant* constant;
        bool hierarchy;
        bool applyRootMotion;
        bool pose;
        bool motion;
        bool humanPoses;
    };
    // The skeleton pose is made for a human or when there is no hierarchy to write to. Motion is
    // made for a human, for a root-motion bone, or when root motion is applied. The human poses
    // depend on the avatar being human. The first row meets none of these conditions and gets no
    // parts.
    const Case cases[] = {
        {&generic, true, false, false, false, false},       {&generic, true, true, false, true, false},
        {&generic, false, false, true, false, false}, // no hierarchy: the skeleton pose
        {&rootMotionBone, true, false, false, true, false}, {&human, true, false, true, true, true},
    };
    for (const Case& c : cases)
    {
        AvatarOutput* output = CreateAvatarOutput(*c.constant, c.hierarchy, c.applyRootMotion, heap);
        ASSERT_NE(output, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(output) % 8, 0u);
        // The value arrays stay null whatever the flags; creating the output does not make them.
        EXPECT_EQ(output->m_Values, nullptr);
        EXPECT_EQ(output->m_ValueMask, nullptr);
        // Comparing presence with the flag checks both directions: a part that is needed but
        // missing, and one that was made needlessly.
        EXPECT_EQ(output->m_SkeletonPose != nullptr, c.pose);
        if (c.pose)
        {
            // The pose is sized by the avatar skeleton, also for a human, and not by the human's
            // own smaller skeleton.
            EXPECT_EQ(output->m_SkeletonPose->m_Count, c.constant->m_AvatarSkeleton->m_NodeCount);
        }
        EXPECT_EQ(output->m_Motion != nullptr, c.motion);
        EXPECT_EQ(output->m_HumanPose != nullptr, c.humanPoses);
        EXPECT_EQ(output->m_SourceHumanPose != nullptr, c.humanPoses);
        DestroyAvatarOutput(output, heap);
    }
    DestroyAvatarOutput(nullptr, heap);
    EXPECT_EQ(heap.allocations, heap.deallocations);
    // The human case is used because it has the skeleton pose, the motion and both human poses, so
    // it makes the most allocations that have to be undone if a later one fails.
    ExpectAllOrNothing([&](memory::Allocator& a) { return CreateAvatarOutput(human, true, false, a); },
                       [](AvatarOutput* o, memory::Allocator& a) { DestroyAvatarOutput(o, a); });
}

TEST_F(VantorAvatarRecordTest, TheWorkspaceHasHumanSkeletonPosesOnlyForAHumanWithNodes)
{
    AvatarConstant& human = *MakeTestHumanAvatar(chain);
    AvatarWorkspace* workspace = CreateAvatarWorkspace(human, heap);
    ASSERT_NE(workspace, nullptr);
    for (SkeletonPose* pose :
         {workspace->m_SkeletonPoseLocal, workspace->m_SkeletonPoseGlobal, workspace->m_SkeletonPoseScratch})
    {
        ASSERT_NE(pose, nullptr);
        // The human skeleton has fewer nodes than the avatar skeleton in this test data, so a pose
        // sized by the wrong one would be caught.
        EXPECT_EQ(pose->m_Count, human.m_Human->m_Skeleton->m_NodeCount);
    }
    EXPECT_FALSE(workspace->m_UpdateHints || workspace->m_HumanOutputPending ||
                 workspace->m_SkeletonOutputPending);
    // Released before the variable is reused for the second workspace, or the first would be lost
    // and the counts would not match.
    DestroyAvatarWorkspace(workspace, heap);

    // A human whose skeleton has no nodes.
    auto* emptyHuman = AllocateBlobElements<Human>(&chain, 1);
    // The human is present but has nothing to pose, so the workspace must look at the node count
    // and not at the pointer alone.
    emptyHuman->m_Skeleton.Set(CreateSkeleton(0, 0, chain));
    AvatarConstant& empty = *CreateAvatarConstant(MakeTestSkeleton({-1}, chain), nullptr, nullptr, emptyHuman,
                                                  nullptr, -1, xform(), chain);
    workspace = CreateAvatarWorkspace(empty, heap);
    ASSERT_NE(workspace, nullptr);
    // Null rather than a pose of zero nodes, so users of the workspace have to test the pointer
    // before using it.
    EXPECT_EQ(workspace->m_SkeletonPoseLocal, nullptr);
    EXPECT_EQ(workspace->m_SkeletonPoseGlobal, nullptr);
    EXPECT_EQ(workspace->m_SkeletonPoseScratch, nullptr);
    EXPECT_EQ(workspace->m_AvatarX, xform());
    DestroyAvatarWorkspace(workspace, heap);
    DestroyAvatarWorkspace(nullptr, heap);
    EXPECT_EQ(heap.allocations, heap.deallocations);
    ExpectAllOrNothing([&](memory::Allocator& a) { return CreateAvatarWorkspace(human, a); },
                       [](AvatarWorkspace* w, memory::Allocator& a) { DestroyAvatarWorkspace(w, a); });
}

TEST_F(VantorAvatarRecordTest, EvaluationOutputsAreMadeAndCopiedByTheirFlags)
{
    // One float and one position value, enough to check that values and mask are both copied, each
    // through a different type.
    ValueArrayConstant& constant = *MakeValueConstant({kValueTypeFloat, kValueTypePosition}, chain);
    // The three flags decide the parts. Here false, true, true give motion and one human pose;
    // three times false give neither; true, true, false give motion and both poses.
    AnimationPlayableEvaluationOutput* single = CreateEvaluationOutput(constant, false, true, true, heap);
    ASSERT_NE(single, nullptr);
    EXPECT_NE(single->m_Values, nullptr);
    EXPECT_NE(single->m_ValueMask, nullptr);
    EXPECT_NE(single->m_Motion, nullptr);
    EXPECT_NE(single->m_HumanPose, nullptr);
    EXPECT_EQ(single->m_SecondHumanPose, nullptr);
    AnimationPlayableEvaluationOutput* generic = CreateEvaluationOutput(constant, false, false, false, heap);
    EXPECT_EQ(generic->m_Motion, nullptr);
    EXPECT_EQ(generic->m_HumanPose, nullptr);
    AnimationPlayableEvaluationOutput* full = CreateEvaluationOutput(constant, true, true, false, heap);
    // An assertion, because the second pose is written to below.
    ASSERT_NE(full->m_SecondHumanPose, nullptr);

    full->m_Values->m_FloatValues[0] = 2.5f;
    full->m_ValueMask->m_PositionValues[0] = true;
    full->m_Motion->m_MotionX.t = float4(1, 2, 3, 0);
    full->m_HumanPose->m_DoFArray[4] = 0.25f;
    // Differs from the first pose's value at the same index, so that swapping the two poses would
    // be noticed.
    full->m_SecondHumanPose->m_DoFArray[4] = 0.75f;
    // Into a destination without a second pose only the first is copied.
    CopyEvaluationOutput(*full, *single, true, true, HumanPoseMaskFull());
    EXPECT_EQ(single->m_Values->m_FloatValues[0], 2.5f);
    EXPECT_TRUE(single->m_ValueMask->m_PositionValues[0]);
    EXPECT_EQ(single->m_Motion->m_MotionX.t, float4(1, 2, 3, 0));
    EXPECT_EQ(single->m_HumanPose->m_DoFArray[4], 0.25f);
    // Both poses, under the mask.
    AnimationPlayableEvaluationOutput* other = CreateEvaluationOutput(constant, true, true, false, heap);
    HumanPoseMask mask = HumanPoseMaskFull();
    // Takes muscle 4 out of the mask. Muscle 5 stays in as the counterpart that must still be
    // copied.
    mask.Set(kMaskFirstMuscleBit + 4, false);
    full->m_HumanPose->m_DoFArray[5] = 1.5f;
    full->m_SecondHumanPose->m_DoFArray[5] = 2.5f;
    CopyEvaluationOutput(*full, *other, true, true, mask);
    EXPECT_EQ(other->m_HumanPose->m_DoFArray[5], 1.5f);
    EXPECT_EQ(other->m_SecondHumanPose->m_DoFArray[5], 2.5f);
    // The source holds 0.75 here, but the masked muscle keeps the 0 the destination was created
    // with.
    EXPECT_EQ(other->m_SecondHumanPose->m_DoFArray[4], 0.0f);

    for (AnimationPlayableEvaluationOutput* output : {single, generic, full, other})
        DestroyEvaluationOutput(output, heap);
    EXPECT_EQ(heap.allocations, heap.deallocations);
    ExpectAllOrNothing(
        [&](memory::Allocator& a) { return CreateEvaluationOutput(constant, true, true, false, a); },
        [](AnimationPlayableEvaluationOutput* o, memory::Allocator& a) { DestroyEvaluationOutput(o, a); });
}

TEST_F(VantorAvatarRecordTest, AClipBindingSetStartsUnboundAndReleasesWhatTheBuilderAdded)
{
    // Two clips, one mask and three values; the different counts would show two arguments being
    // mixed up.
    ClipBindingSet* set = CreateClipBindingSet(2, 1, 3, heap);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->m_ClipCount, 2u);
    EXPECT_EQ(set->m_MaskCount, 1u);
    EXPECT_EQ(set->m_ValueCount, 3u);
    // The last clip is checked, not the first, so that initialising just one element would not
    // pass.
    EXPECT_EQ(set->m_Clips[1].m_Clip, nullptr);
    EXPECT_EQ(set->m_Clips[1].m_CurveCount, 0u);
    EXPECT_EQ(set->m_Clips[1].m_IntCurves, nullptr);
    // Values start at -1 because 0 is a valid index and would read as a binding to the first
    // entry.
    EXPECT_EQ(std::vector<int32_t>(set->m_ValueBindings, set->m_ValueBindings + 3),
              (std::vector<int32_t>{-1, -1, -1}));
    EXPECT_EQ(set->m_Masks[0], nullptr);
    EXPECT_EQ(set->m_ValueConstant, nullptr);
    EXPECT_EQ(set->m_GravityWeightIndex, -1);
    EXPECT_EQ(set->m_IntTableStride, -1);
    EXPECT_EQ(set->m_ClipFlags, 0);
    // What a builder hangs on it goes with it.
    set->m_ValueConstant = MakeValueConstant({kValueTypeFloat}, heap);
    set->m_Masks[0] = CreateValueArrayMask(*set->m_ValueConstant, heap);
    // Two bytes, room for one int16_t curve entry. Just the first clip gets an array, so the
    // destruction also has to cope with null arrays.
    set->m_Clips[0].m_FloatCurves = static_cast<int16_t*>(heap.Allocate(2, 2));
    DestroyClipBindingSet(set, heap);
    DestroyClipBindingSet(nullptr, heap);
    // Balances only if the value constant, the mask and the curve array were released along with
    // the set.
    EXPECT_EQ(heap.allocations, heap.deallocations);
    ExpectAllOrNothing([](memory::Allocator& a) { return CreateClipBindingSet(2, 1, 3, a); },
                       [](ClipBindingSet* s, memory::Allocator& a) { DestroyClipBindingSet(s, a); });
}

TEST_F(VantorAvatarRecordTest, TheAvatarMemoryBlobLaysItsFieldsOutAndSwapsExactlyItsFloats)
{
    AvatarMemory memory;
    // Translation, rotation and scale, 16 bytes each, so one xform takes 48 bytes. Different
    // numbers in each field let the offsets be checked one by one.
    memory.m_AvatarX = xform{{1, 2, 3, 0}, {0, 0.6f, 0, 0.8f}, {2, 2, 2, 1}};
    memory.m_LeftFootX.t = float4(4, 5, 6, 0);
    memory.m_RightFootX.t = float4(7, 8, 9, 0);
    memory.m_Pivot = float4(0.5f, 0, -0.5f, 0);
    memory.m_PivotWeight = 0.25f;
    // Both flags are set opposite to what a newly created memory has, so a flag that was not
    // transferred would show.
    memory.m_FirstEval = false;
    memory.m_SkeletonPoseOutputReady = true;
    auto write = [&memory](TransferOptions options)
    {
        dynamic_array<uint8_t> blob;
        BlobWriteTransfer writer(blob, options, -2);
        // Reserves the record before its fields are transferred and has to be matched by the Pop.
        // Size and alignment given here determine the padding at the end.
        writer.Push(sizeof(AvatarMemory), &memory, kAvatarMemoryAlignment);
        TransferAvatarMemory(memory, writer);
        writer.Pop();
        return std::vector<uint8_t>(blob.begin(), blob.end());
    };
    const std::vector<uint8_t> plain = write(kNoTransferOptions);
    const std::vector<uint8_t> swapped = write(kTransferSwapEndianess);
    // The fields end at 166; the record is padded to 176, its 16-byte alignment.
    ASSERT_EQ(plain.size(), 176u);
    ASSERT_EQ(swapped.size(), 176u);
    // The padding is zero and not leftover memory, so equal records give equal bytes.
    EXPECT_EQ(std::vector<uint8_t>(plain.begin() + 166, plain.end()), std::vector<uint8_t>(10, 0));
    auto floatAt = [](const std::vector<uint8_t>& bytes, size_t offset)
    {
        float value;
        // Copied bytewise, as a byte buffer may not be read through a float pointer.
        std::memcpy(&value, bytes.data() + offset, 4);
        return value;
    };
    // Three xforms fill 0 to 144, the pivot 144 to 160, the weight 160 to 164, and the flags are
    // at 164 and 165. Offset 4 is thus the y of the first translation, 20 the y of its rotation,
    // 48 the start of the left foot and 100 the y of the right foot, 96 + 4.
    EXPECT_EQ(floatAt(plain, 4), 2.0f);
    EXPECT_EQ(floatAt(plain, 20), 0.6f);
    EXPECT_EQ(floatAt(plain, 48), 4.0f);
    EXPECT_EQ(floatAt(plain, 100), 8.0f);
    EXPECT_EQ(floatAt(plain, 144), 0.5f);
    EXPECT_EQ(floatAt(plain, 160), 0.25f);
    EXPECT_EQ(plain[164], 0);
    EXPECT_EQ(plain[165], 1);
    // The 40 floats of the ten float4 values and the pivot weight are swapped, the two flags are not.
    for (size_t offset = 0; offset < 164; offset += 4)
    {
        std::vector<uint8_t> word(plain.begin() + offset, plain.begin() + offset + 4);
        std::reverse(word.begin(), word.end());
        EXPECT_EQ(std::vector<uint8_t>(swapped.begin() + offset, swapped.begin() + offset + 4), word)
            << offset;
    }
    // The flags are single bytes. Swapping them as part of a larger word would exchange them with
    // each other or with padding.
    EXPECT_EQ(swapped[164], 0);
    EXPECT_EQ(swapped[165], 1);
    // For a record without further parts the computed size is the written size, padding included.
    EXPECT_EQ(BlobSize(memory, kAvatarMemoryAlignment), 176u);

    // The stream forms read back in both byte orders.
    const std::vector<uint8_t> stream = WriteToBytes(memory);
    for (bool bigEndian : {false, true})
    {
        // A fresh copy per pass, because the big-endian case reverses the bytes in place.
        std::vector<uint8_t> bytes = stream;
        // Makes the other byte order by hand instead of with a swapping writer, so the reader is
        // checked independently. It relies on the stream having its floats in the first 164 bytes,
        // as the blob does.
        if (bigEndian)
            for (size_t offset = 0; offset < 164; offset += 4)
                std::reverse(bytes.begin() + offset, bytes.begin() + offset + 4);
        AvatarMemory read;
        // The read returns where it stopped. Ending exactly at the size of the data shows that no
        // field was skipped or read twice.
        const size_t end = bigEndian ? ReadFromBytes<SwappedStreamReadTransfer>(read, bytes)
                                     : ReadFromBytes<StreamReadTransfer>(read, bytes);
        EXPECT_EQ(end, bytes.size());
        EXPECT_EQ(read.m_AvatarX, memory.m_AvatarX);
        EXPECT_EQ(read.m_RightFootX, memory.m_RightFootX);
        EXPECT_EQ(read.m_PivotWeight, 0.25f);
        EXPECT_FALSE(read.m_FirstEval);
        EXPECT_TRUE(read.m_SkeletonPoseOutputReady);
    }
}
} // namespace
