// Skeletons and poses: their stored forms in every read kind and the pose operations.
#include "VantorTestSupport.h"

#include "Runtime/animation/vantor/math/Quaternion.h"
#include "Runtime/animation/vantor/memory/ChainedAllocator.h"
#include "Runtime/animation/vantor/memory/TransferAllocator.h"
#include "Runtime/animation/vantor/skeleton/SkeletonOperations.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/serialization/transfer/SwappedStreamReadTransfer.h"
#include "Runtime/serialization/typetree/CommonStringPool.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
using vantor::float4;
using vantor::xform;

// An "Axes" as older data stores it: without "m_Type".
struct AxesWithoutType
{
    // Differs from the default (0, 0, 0, 1), as the length of 2 differs from the default 1, so a
    // read that kept its defaults would be noticed.
    vantor::float4 m_PreQ{0.1f, 0.2f, 0.3f, 0.9f};
    vantor::float4 m_PostQ;
    vantor::float4 m_Sgn;
    vantor::Limit m_Limit;
    float m_Length = 2.0f;

    // The stored type carries the name of the real one, so that its data passes for an older form
    // of the same type.
    static const char* GetTypeString() { return "Axes"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // The names tie the stored fields to those of the type being read, and the order of the
        // calls is the order of the bytes.
        transfer.Transfer(m_PreQ, "m_PreQ");
        transfer.Transfer(m_PostQ, "m_PostQ");
        transfer.Transfer(m_Sgn, "m_Sgn");
        transfer.Transfer(m_Limit, "m_Limit");
        transfer.Transfer(m_Length, "m_Length");
    }
};

// A "Skeleton" stored with such axes.
struct SkeletonWithOldAxes
{
    // A single root without a parent that uses axes 0, the one entry of m_AxesArray below.
    std::vector<vantor::Node> m_Node{vantor::Node{-1, 0}};
    std::vector<uint32_t> m_ID{7};
    std::vector<AxesWithoutType> m_AxesArray{AxesWithoutType{}};

    static const char* GetTypeString() { return "Skeleton"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Node, "m_Node");
        transfer.Transfer(m_ID, "m_ID");
        transfer.Transfer(m_AxesArray, "m_AxesArray");
    }
};

void ExpectNearXform(const xform& actual, const xform& expected)
{
    // Walks translation, rotation and scale as 12 floats in a row, which needs the three to lie
    // one after another in xform.
    const float* a = &actual.t.x;
    const float* e = &expected.t.x;
    for (int i = 0; i < 12; ++i)
    {
        // Items 3 and 11 are the w of the translation and of the scale, which carry no meaning
        // here; item 7, the w of the rotation, is compared.
        if (i != 3 && i != 11)
        {
            EXPECT_NEAR(a[i], e[i], 1e-5f) << i;
        }
    }
}

class VantorSkeletonTest : public ::testing::Test
{
protected:
    // The pool lives for one test body. The fixture's members, and with them m_Chain, are
    // destroyed only after TearDown.
    void SetUp() override { CommonStringPool::Create(); }
    void TearDown() override { CommonStringPool::Destroy(); }

    // A chain root -> 1 -> 2 and a second child 3 of the root, IDs 10, 20, 30, 40.
    vantor::Skeleton& FourNodes()
    {
        vantor::Skeleton& skeleton = *vantor::CreateSkeleton(4, 0, m_Chain);
        // Each parent has a lower index than its children, so a pass in index order meets a parent
        // before the nodes that hang on it.
        const int32_t parents[] = {-1, 0, 1, 0};
        for (int i = 0; i < 4; ++i)
        {
            skeleton.m_Node[i].m_ParentId = parents[i];
            skeleton.m_ID[i] = 10u * (i + 1);
        }
        return skeleton;
    }

    vantor::memory::ChainedAllocator m_Chain{4096};
};

TEST_F(VantorSkeletonTest, NewRecordsHoldTheirDefaults)
{
    vantor::Skeleton& skeleton = *vantor::CreateSkeleton(2, 1, m_Chain);
    EXPECT_EQ(skeleton.m_Node[1].m_ParentId, -1);
    EXPECT_EQ(skeleton.m_Node[1].m_AxesId, -1);
    EXPECT_EQ(skeleton.m_ID[1], 0u);
    const vantor::Axes& axes = skeleton.m_AxesArray[0];
    EXPECT_EQ(axes.m_PreQ, float4(0, 0, 0, 1));
    // A lower limit above 0 and an upper one below 0 both let angles through unchanged, so new
    // axes do not limit or scale anything until real limits are set.
    EXPECT_EQ(axes.m_Limit.m_Min, float4(1, 1, 1, 1));
    EXPECT_EQ(axes.m_Limit.m_Max, float4(-1, -1, -1, -1));
    EXPECT_EQ(axes.m_Length, 1.0f);
    EXPECT_EQ(axes.m_Type, 3u);
    vantor::SkeletonPose& pose = *vantor::CreateSkeletonPose(skeleton, m_Chain);
    EXPECT_EQ(pose.m_Count, 2u);
    EXPECT_EQ(pose.m_X[1], xform());
    // A count of 0 gives a null array, so the count must be looked at before an element is.
    vantor::Skeleton& empty = *vantor::CreateSkeleton(0, 0, m_Chain);
    EXPECT_TRUE(empty.m_Node.IsNull() && empty.m_ID.IsNull() && empty.m_AxesArray.IsNull());
}

TEST_F(VantorSkeletonTest, TheStreamHoldsTheNodeCountTwiceAndAOneNodeSkeletonReadsBack)
{
    vantor::Skeleton& skeleton = *vantor::CreateSkeleton(1, 0, m_Chain);
    skeleton.m_ID[0] = 0xABCD;
    // In order: the node count, the parent and axes index of the node, the ID count, the ID and
    // the axes count. The node count thus appears a second time as the length of the ID array.
    StreamBytes expected;
    expected.Add<int32_t>(1)
        .Add<int32_t>(-1)
        .Add<int32_t>(-1)
        .Add<int32_t>(1)
        .Add<uint32_t>(0xABCD)
        .Add<int32_t>(0);
    EXPECT_EQ(WriteToBytes(skeleton), expected.Bytes());

    // Reading creates the arrays, so the scope that names their allocator must be open before the
    // read starts.
    vantor::memory::ScopedTransferAllocator scope(&m_Chain);
    vantor::Skeleton read;
    ReadFromBytes<StreamReadTransfer>(read, expected.Bytes());
    ASSERT_EQ(read.m_NodeCount, 1u);
    EXPECT_EQ(read.m_Node[0].m_ParentId, -1);
    EXPECT_EQ(read.m_ID[0], 0xABCDu);

    // An ID count that differs leaves the skeleton without IDs.
    StreamBytes mismatched;
    // One node but two IDs. The read still has to step over both, or the axes count behind them
    // would be taken from the wrong place; all 7 items of 4 bytes, 28 in total, are consumed.
    mismatched.Add<int32_t>(1)
        .Add<int32_t>(-1)
        .Add<int32_t>(-1)
        .Add<int32_t>(2)
        .Add<uint32_t>(1)
        .Add<uint32_t>(2);
    mismatched.Add<int32_t>(0);
    vantor::Skeleton refused;
    EXPECT_EQ(ReadFromBytes<StreamReadTransfer>(refused, mismatched.Bytes()), mismatched.Bytes().size());
    EXPECT_EQ(refused.m_NodeCount, 1u);
    EXPECT_TRUE(refused.m_ID.IsNull());

    // An empty pose: count 0, read back null.
    vantor::SkeletonPose emptyPose;
    std::vector<uint8_t> poseBytes = WriteToBytes(emptyPose);
    EXPECT_EQ(poseBytes, std::vector<uint8_t>(4, 0));
    vantor::SkeletonPose readPose;
    // The pose first gets three transforms, so the null pointer and the count of 0 afterwards must
    // come from the read and not from a new pose's defaults.
    vantor::CreateBlobArray(readPose.m_Count, readPose.m_X, 3, m_Chain);
    ReadFromBytes<StreamReadTransfer>(readPose, poseBytes);
    EXPECT_EQ(readPose.m_Count, 0u);
    EXPECT_TRUE(readPose.m_X.IsNull());
}

TEST_F(VantorSkeletonTest, AGuidedReadKeepsTheDefaultOfAFieldTheStoredAxesLack)
{
    SkeletonWithOldAxes old;
    StoredForm form = MakeStoredForm(old);
    vantor::memory::ScopedTransferAllocator scope(&m_Chain);
    vantor::Skeleton read;
    // This read goes by the stored type tree and matches fields by name, so a field missing from
    // the data is passed over and the ones around it still land in their places.
    ReadGuided(read, form.tree, form.bytes);
    ASSERT_EQ(read.m_AxesCount, 1u);
    // Type 3 is the default of new axes; nothing in the stored data sets it.
    EXPECT_EQ(read.m_AxesArray[0].m_Type, 3u);
    EXPECT_EQ(read.m_AxesArray[0].m_Length, 2.0f);
    EXPECT_EQ(read.m_AxesArray[0].m_PreQ, float4(0.1f, 0.2f, 0.3f, 0.9f));
    EXPECT_EQ(read.m_Node[0].m_AxesId, 0);
    EXPECT_EQ(read.m_ID[0], 7u);
}

TEST_F(VantorSkeletonTest, ASwappedAxesReadSwapsEachOfItsTwentyTwoItems)
{
    vantor::Axes axes;
    // Five vectors of four floats follow one another: the two rotations, the signs and the two
    // limits. With the length and the type that makes 22 items of 4 bytes, or 88. Each float gets
    // its own value, so items that trade places would show.
    float* items = &axes.m_PreQ.x;
    for (int i = 0; i < 20; ++i)
        items[i] = 1.5f + i;
    axes.m_Length = 0.25f;
    // Four different bytes, so that any order but the right one gives another number.
    axes.m_Type = 0x01020304;
    StoredForm form = MakeStoredForm(axes);
    ASSERT_EQ(form.bytes.size(), 88u);
    std::vector<uint8_t> swapped = SwappedStoredBytes(form);
    vantor::Axes read;
    read.m_Type = 0;
    EXPECT_EQ(ReadFromBytes<SwappedStreamReadTransfer>(read, swapped), 88u);
    // The 22 items lie in the first 88 bytes; the rest is padding.
    EXPECT_EQ(std::memcmp(&read, &axes, 88), 0);
}

TEST_F(VantorSkeletonTest, IndexMapsTakeTheFirstMatchAndTheReverseTheLastSource)
{
    vantor::Skeleton& destination = FourNodes();
    // The IDs are now 10, 20, 30, 20. A search for 20 must stop at node 1 and not go on to node 3.
    destination.m_ID[3] = 20;
    vantor::Skeleton& source = *vantor::CreateSkeleton(3, 0, m_Chain);
    source.m_ID[0] = 20;
    source.m_ID[1] = 99;
    source.m_ID[2] = 20;
    EXPECT_EQ(vantor::FindSkeletonNode(destination, 20), 1);
    EXPECT_EQ(vantor::FindSkeletonNode(destination, 5), -1);
    int32_t map[3];
    // For each source node the map holds the destination node with the same ID, or -1 if there is
    // none, as for 99.
    vantor::BuildSkeletonIndexMap(map, source, destination);
    EXPECT_EQ(std::vector<int32_t>(map, map + 3), (std::vector<int32_t>{1, -1, 1}));
    int32_t reverse[4];
    // The reverse has one entry per destination node and is filled through the map. Sources 0 and
    // 2 both lead to node 1, and the later one stays. Node 3 also has ID 20 but gets -1, since the
    // map never points to it, and source 1 with its -1 must not be written anywhere.
    vantor::BuildReverseIndexMap(reverse, map, source, destination);
    EXPECT_EQ(std::vector<int32_t>(reverse, reverse + 4), (std::vector<int32_t>{-1, 2, -1, -1}));
}

TEST_F(VantorSkeletonTest, PoseCopiesTakeTheSmallerCountAndMappedCopiesSkipNone)
{
    CountingVantorAllocator heap;
    vantor::Skeleton& ten = *vantor::CreateSkeleton(10, 0, m_Chain);
    vantor::Skeleton& seven = *vantor::CreateSkeleton(7, 0, m_Chain);
    vantor::SkeletonPose* large = vantor::CreateSkeletonPose(ten, heap);
    vantor::SkeletonPose* small = vantor::CreateSkeletonPose(seven, heap);
    for (uint32_t i = 0; i < 10; ++i)
        large->m_X[i].t = float4(float(i), 0, 0, 0);
    // Ten transforms go into room for seven, so the copy has to stop at the smaller count; index 6
    // is the last one that fits.
    vantor::CopySkeletonPose(*large, *small);
    EXPECT_EQ(small->m_X[6].t.x, 6.0f);
    // Source i goes to destination map[i]: 0 to 2, 2 to 0, and 1 nowhere because of its -1. Node 1
    // therefore still holds the 1 that the plain copy gave it.
    const int32_t map[] = {2, -1, 0};
    vantor::CopySkeletonPoseToIndices(*large, *small, 3, map);
    EXPECT_EQ(small->m_X[2].t.x, 0.0f);
    EXPECT_EQ(small->m_X[0].t.x, 2.0f);
    EXPECT_EQ(small->m_X[1].t.x, 1.0f);
    vantor::DestroySkeletonPose(large, heap);
    vantor::DestroySkeletonPose(small, heap);
    vantor::Skeleton& none = *vantor::CreateSkeleton(0, 0, m_Chain);
    vantor::SkeletonPose* empty = vantor::CreateSkeletonPose(none, heap);
    int before = heap.deallocations;
    // A pose without transforms owns no array, so destroying it frees one block, the pose itself.
    // The null pointer frees nothing, which makes the total one more than before. A pose must go
    // back to the allocator it came from, or the two counts would not balance.
    vantor::DestroySkeletonPose(empty, heap);
    vantor::DestroySkeletonPose(nullptr, heap);
    EXPECT_EQ(heap.deallocations, before + 1);
    EXPECT_EQ(heap.deallocations, heap.allocations);
}

TEST_F(VantorSkeletonTest, LocalAndGlobalPosesConvertBothWaysAlongTheChains)
{
    vantor::Skeleton& skeleton = FourNodes();
    vantor::SkeletonPose& local = *vantor::CreateSkeletonPose(skeleton, m_Chain);
    vantor::SkeletonPose& global = *vantor::CreateSkeletonPose(skeleton, m_Chain);
    vantor::SkeletonPose& back = *vantor::CreateSkeletonPose(skeleton, m_Chain);
    // A quarter turn about y, which takes z to x and x to -z.
    float4 quarter = vantor::NormalizeQuaternion({0, 0.70710678f, 0, 0.70710678f});
    local.m_X[0] = {{1, 0, 0, 0}, quarter, {2, 2, 2, 1}};
    local.m_X[1] = {{0, 0, 1, 0}, vantor::kIdentityQuaternion, {1, 1, 1, 1}};
    local.m_X[2] = {{1, 0, 0, 0}, quarter, {1, 3, 1, 1}};
    local.m_X[3] = {{0, 1, 0, 0}, vantor::kIdentityQuaternion, {1, 1, 1, 1}};
    vantor::LocalToGlobalPose(skeleton, local, global);
    // Node 1 lies at root + rotate(quarter, 2 * (0, 0, 1)) = (1, 0, 0) + (2, 0, 0).
    ExpectNearXform(global.m_X[1], {{3, 0, 0, 0}, quarter, {2, 2, 2, 1}});
    // Node 3 hangs on the root, whose scale doubles its step and whose turn about y leaves that
    // direction alone: (1, 0, 0) + 2 * (0, 1, 0) = (1, 2, 0).
    ExpectNearXform(global.m_X[3], {{1, 2, 0, 0}, quarter, {2, 2, 2, 1}});

    // Up the chain from node 2 to node 1, then the root: the locals come back (the parent's scale divided).
    vantor::GlobalToLocalChain(skeleton, global, back, 2, 1);
    ExpectNearXform(back.m_X[2], local.m_X[2]);
    ExpectNearXform(back.m_X[1], local.m_X[1]);
    EXPECT_EQ(back.m_X[0], xform());
    // Node 3 is not above the root, so the walk ends at the root, which has no parent; its local
    // transform is its global one, copied exactly.
    vantor::GlobalToLocalChain(skeleton, global, back, 0, 3);
    EXPECT_EQ(back.m_X[0], global.m_X[0]);

    // With node = top only that node is recomputed, from its parent's current global.
    vantor::SkeletonPose& partial = *vantor::CreateSkeletonPose(skeleton, m_Chain);
    // Only the parent of node 2 is filled in. The root stays at the identity, so the right result
    // for node 2 shows that the walk reads no further up than the parent.
    partial.m_X[1] = global.m_X[1];
    vantor::LocalToGlobalChain(skeleton, local, partial, 2, 2);
    ExpectNearXform(partial.m_X[2], global.m_X[2]);
    EXPECT_EQ(partial.m_X[0], xform());
    // This form writes rotations only, from the root down to node 2. The root's translation stays
    // 0 where a full conversion would write (1, 0, 0), and node 2 keeps the translation and scale
    // of the step before.
    vantor::LocalToGlobalRotationChain(skeleton, local, partial, 2, 0);
    EXPECT_EQ(partial.m_X[0].t, float4());
    ExpectNearXform(partial.m_X[2], {global.m_X[2].t, global.m_X[2].q, global.m_X[2].s});
    vantor::GlobalToLocalRotationChain(skeleton, global, back, 3, 3);
    // Node 3 has the same global rotation as its parent, so its local one is the identity, with a
    // w of 1.
    EXPECT_NEAR(back.m_X[3].q.w, 1.0f, 1e-5f);

    // A one-node skeleton copies its single transform.
    vantor::Skeleton& single = *vantor::CreateSkeleton(1, 0, m_Chain);
    vantor::SkeletonPose& one = *vantor::CreateSkeletonPose(single, m_Chain);
    vantor::SkeletonPose& oneGlobal = *vantor::CreateSkeletonPose(single, m_Chain);
    // The transform has a translation, a turn and an uneven scale, so a part that was not copied
    // would show, and the comparison is exact.
    one.m_X[0] = local.m_X[2];
    vantor::LocalToGlobalPose(single, one, oneGlobal);
    EXPECT_EQ(oneGlobal.m_X[0], local.m_X[2]);
}
} // namespace
