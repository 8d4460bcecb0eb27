// The human description: defaults of a new human and hand, fixed arrays, and the stored form.
#include "Runtime/animation/vantor/human/Human.h"
#include "Runtime/animation/vantor/memory/ChainedAllocator.h"
#include "Runtime/animation/vantor/memory/TransferAllocator.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/serialization/transfer/SwappedStreamReadTransfer.h"
#include "Runtime/serialization/typetree/CommonStringPool.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace
{
// A fixed array of 24 followed by a float, as the human bones' arrays are stored.
struct FixedArrayHolder
{
    int32_t m_Bones[24] = {};
    float m_After = 0.0f;

    static const char* GetTypeString() { return "FixedArrayHolder"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // The float behind the array shows where reading stopped: if entries beyond the capacity
        // were left in the stream, m_After would take its bits from one of them.
        vantor::TransferStaticArray(transfer, m_Bones, "m_Bones");
        transfer.Transfer(m_After, "m_After");
    }
};

// A "Collider" as older data stores it: without "m_MaxLimitZ".
struct ColliderWithoutLimitZ
{
    vantor::xform m_X{{1, 2, 3, 0}, {0, 0, 0, 1}, {1, 1, 1, 1}};
    uint32_t m_Type = 2;
    uint32_t m_XMotionType = 1;
    uint32_t m_YMotionType = 1;
    uint32_t m_ZMotionType = 1;
    float m_MinLimitX = -5.0f;
    float m_MaxLimitX = 5.0f;
    float m_MaxLimitY = 6.0f;

    // Answers the real type's name, so that the tree made from this struct describes a Collider
    // and not a type of its own.
    static const char* GetTypeString() { return "Collider"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_X, "m_X");
        transfer.Transfer(m_Type, "m_Type");
        transfer.Transfer(m_XMotionType, "m_XMotionType");
        transfer.Transfer(m_YMotionType, "m_YMotionType");
        transfer.Transfer(m_ZMotionType, "m_ZMotionType");
        transfer.Transfer(m_MinLimitX, "m_MinLimitX");
        transfer.Transfer(m_MaxLimitX, "m_MaxLimitX");
        transfer.Transfer(m_MaxLimitY, "m_MaxLimitY");
    }
};

class VantorHumanTest : public ::testing::Test
{
protected:
    // The string pool is created anew for each test and destroyed after it. m_Chain is a member of
    // the fixture, so its memory outlives both the test's locals and TearDown.
    void SetUp() override { CommonStringPool::Create(); }
    void TearDown() override { CommonStringPool::Destroy(); }

    vantor::memory::ChainedAllocator m_Chain{4096};
};

TEST_F(VantorHumanTest, ANewHumanHasNormalisedMassesAndItsDefaultSettings)
{
    vantor::Human human;
    EXPECT_NEAR(human.m_HumanBoneMass[8], 0.2909091f, 1e-6f);
    // The masses are shares of their total. This check allows four units in the last place, about
    // 1.2e-7 here, which is tighter than the 1e-6 above.
    EXPECT_FLOAT_EQ(human.m_HumanBoneMass[8], 24.0f / 82.499992f);
    EXPECT_EQ(human.m_HumanBoneMass[23], 0.0f);
    EXPECT_NEAR(std::accumulate(human.m_HumanBoneMass, human.m_HumanBoneMass + 24, 0.0f), 1.0f, 1e-6f);
    // -1 means that no node is assigned; 0 could not serve, being a valid node index.
    EXPECT_TRUE(
        std::all_of(human.m_HumanBoneIndex, human.m_HumanBoneIndex + 24, [](int32_t i) { return i == -1; }));
    EXPECT_TRUE(
        std::all_of(human.m_ColliderIndex, human.m_ColliderIndex + 24, [](int32_t i) { return i == -1; }));
    EXPECT_EQ(human.m_RootX, vantor::xform());
    EXPECT_EQ(human.m_Scale, 1.0f);
    EXPECT_EQ(human.m_ForeArmTwist, 0.5f);
    EXPECT_EQ(human.m_ArmStretch, 0.05f);
    EXPECT_EQ(human.m_LegStretch, 0.05f);
    EXPECT_EQ(human.m_FeetSpacing, 0.0f);
    EXPECT_TRUE(human.m_Skeleton.IsNull() && human.m_LeftHand.IsNull() && human.m_Handles.IsNull());
    EXPECT_FALSE(human.m_HasLeftHand || human.m_HasRightHand || human.m_HasTDoF);

    vantor::Handle& handle = *vantor::CreateHandleArray(m_Chain, 1);
    // The parent index is unsigned, so its "none" is -1 wrapped to the largest 32-bit value.
    EXPECT_EQ(handle.m_ParentHumanIndex, 0xFFFFFFFFu);
    vantor::Collider& collider = *vantor::CreateColliderArray(m_Chain, 2);
    EXPECT_EQ(collider.m_Type, 1u);
    // An array of no elements is a null pointer, so callers must go by the count before they touch
    // the first element.
    EXPECT_EQ(vantor::CreateColliderArray(m_Chain, 0), nullptr);
}

TEST_F(VantorHumanTest, AFixedArrayKeepsItsCapacityAndConsumesOrKeepsTheRest)
{
    StreamBytes longer;
    longer.Add<int32_t>(26);
    for (int32_t i = 0; i < 26; ++i)
        longer.Add<int32_t>(100 + i);
    longer.Add(2.5f);
    // Both byte orders are read, as the count and every entry have to be swapped one by one for
    // the second.
    for (bool swapped : {false, true})
    {
        FixedArrayHolder read;
        StreamBytes bytes(swapped);
        bytes.Add<int32_t>(26);
        for (int32_t i = 0; i < 26; ++i)
            bytes.Add<int32_t>(100 + i);
        bytes.Add(2.5f);
        size_t end = swapped ? ReadFromBytes<SwappedStreamReadTransfer>(read, bytes.Bytes(), 16)
                             : ReadFromBytes<StreamReadTransfer>(read, bytes.Bytes(), 16);
        // The whole stream is consumed: 4 bytes of count, 26 * 4 of entries and 4 of float make
        // 112. Entries 24 and 25 (values 124 and 125) are read past without being stored.
        EXPECT_EQ(end, bytes.Bytes().size());
        EXPECT_EQ(read.m_Bones[23], 123);
        EXPECT_EQ(read.m_After, 2.5f);
    }

    // A hand of ten stored entries sets 0-9 and keeps 10-14.
    StreamBytes ten;
    ten.Add<int32_t>(10);
    for (int32_t i = 0; i < 10; ++i)
        ten.Add<int32_t>(i);
    vantor::Hand hand;
    ReadFromBytes<StreamReadTransfer>(hand, ten.Bytes());
    EXPECT_EQ(hand.m_HandBoneIndex[9], 9);
    // A short array leaves the tail at what the object held before the read, here the -1 of a new
    // hand, and does not clear it to 0.
    EXPECT_EQ(hand.m_HandBoneIndex[10], -1);
    EXPECT_EQ(hand.m_HandBoneIndex[14], -1);
    // Written always at full capacity.
    EXPECT_EQ(WriteToBytes(hand).size(), 4u + 15 * 4);
}

TEST_F(VantorHumanTest, AHumanWithoutHandsReadsBackWithTwoEmptyHandsAndEndsAligned)
{
    vantor::Human human;
    // Two values that differ from their defaults, so that the reads below can't pass on an object
    // left untouched.
    human.m_HasTDoF = true;
    human.m_HumanBoneIndex[5] = 3;
    std::vector<uint8_t> bytes = WriteToBytes(human);
    ASSERT_EQ(bytes.size() % 4, 0u);
    // The three bools are the last fields, with m_HasTDoF third, and one zero byte pads them to a
    // multiple of four.
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 4, bytes.end()), (std::vector<uint8_t>{0, 0, 1, 0}));
    // Root 48, empty skeleton 12, empty pose 4, two hands 64 each, handles and colliders 4 each, three fixed
    // arrays 100 each, eight floats, three bools and the padding.
    EXPECT_EQ(bytes.size(), 48u + 12 + 4 + 128 + 8 + 300 + 32 + 4);

    // Reading creates the objects behind the human's pointers, so an allocator has to be in scope
    // before the first read. It stays in scope for the guided read at the end as well.
    vantor::memory::ScopedTransferAllocator scope(&m_Chain);
    vantor::Human read;
    EXPECT_EQ(ReadFromBytes<StreamReadTransfer>(read, bytes), bytes.size());
    // Null does not survive storing: a hand that was null when written comes back as an object
    // with default contents. Whether a human has a hand is therefore told by m_HasLeftHand and
    // m_HasRightHand, not by the pointers.
    ASSERT_FALSE(read.m_LeftHand.IsNull() || read.m_RightHand.IsNull());
    EXPECT_TRUE(std::all_of(read.m_RightHand->m_HandBoneIndex, read.m_RightHand->m_HandBoneIndex + 15,
                            [](int32_t i) { return i == -1; }));
    EXPECT_EQ(read.m_HumanBoneIndex[5], 3);
    EXPECT_TRUE(read.m_HasTDoF);
    EXPECT_EQ(read.m_Skeleton->m_NodeCount, 0u);

    StoredForm form = MakeStoredForm(human);
    std::vector<std::string> lines = DescribeTree(form.tree);
    EXPECT_EQ(lines.back(), "  m_HasTDoF bool 0x4000 1");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  m_HumanBoneIndex staticvector 0x0 -1"), lines.end());
    vantor::Human guided;
    // The same bytes again, this time read by following the stored tree instead of relying on the
    // type's own field order.
    ReadGuided(guided, form.tree, form.bytes);
    EXPECT_EQ(guided.m_HumanBoneIndex[5], 3);
    EXPECT_TRUE(guided.m_HasTDoF);
}

TEST_F(VantorHumanTest, AColliderStoredWithoutALimitKeepsItAtZero)
{
    ColliderWithoutLimitZ old;
    StoredForm form = MakeStoredForm(old);
    vantor::Collider read;
    // The stored tree has no entry for m_MaxLimitZ, so nothing is assigned to it and the new
    // collider's own value stays. The fields that are stored still have to land in the right
    // members.
    ReadGuided(read, form.tree, form.bytes);
    EXPECT_EQ(read.m_MaxLimitZ, 0.0f);
    EXPECT_EQ(read.m_MaxLimitY, 6.0f);
    // A new collider has type 1, so the 2 can only come from the stored data.
    EXPECT_EQ(read.m_Type, 2u);
    EXPECT_EQ(read.m_X.t, vantor::float4(1, 2, 3, 0));
    // Written again it has the current layout: 48 bytes of transform, four integers and four
    // floats, 80 in all. The older form, one float shorter, takes 76.
    EXPECT_EQ(WriteToBytes(read).size(), 80u);
}
} // namespace
