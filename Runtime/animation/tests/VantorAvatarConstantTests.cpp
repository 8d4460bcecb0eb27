// The avatar constant: creation with its index maps, the upgrades of older stored versions, the former field
// names, and the checks that refuse stored data the runtime would read out of bounds.
#include "AvatarTestData.h"
#include "VantorTestSupport.h"

#include "Runtime/animation/vantor/blob/BlobCopy.h"
#include "Runtime/animation/vantor/memory/ChainedAllocator.h"
#include "Runtime/animation/vantor/memory/TransferAllocator.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/serialization/typetree/CommonStringPool.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// An avatar constant as data written before the fields were renamed holds its skeleton.
struct FormerAvatarConstant
{
    // The member is a skeleton pointer of the same kind as the current record's, so the stored
    // bytes fit the renamed field and only the name has to be translated on reading.
    vantor::OffsetPtr<vantor::Skeleton> m_Skeleton;

    // The type string is the current record's name. The tree written from this struct therefore
    // describes an AvatarConstant, and the field name below is what sets it apart.
    static const char* GetTypeString() { return "AvatarConstant"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // This name ends up in the stored tree, and it has to stay the old one: with
        // m_AvatarSkeleton here the renaming test would pass without any renaming.
        transfer.Transfer(m_Skeleton, "m_Skeleton");
    }
};

// Copies an index map out as a vector so that a failed comparison prints the entries. The pointer
// carries no length, so the caller passes the count stored beside it; with a count of 0 nothing is
// read.
std::vector<int32_t> Entries(uint32_t count, const vantor::OffsetPtr<int32_t>& entries)
{
    return std::vector<int32_t>(entries.Get(), entries.Get() + count);
}

// Each test gets serialization and the common string pool started afresh, since the guided reads
// work on type trees, and an arena that owns the blobs it builds.
class VantorAvatarConstantTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartSerialization();
        CommonStringPool::Create();
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp, the pool before the serialization it was
        // created under.
        CommonStringPool::Destroy();
        StopSerialization();
    }

    // Writes the constant and reads it back guided, its stored version set to the one given.
    vantor::AvatarConstant& ReadAsVersion(vantor::AvatarConstant& constant, uint16_t version)
    {
        // The bytes and the tree are both made from the current layout, so just the version number
        // differs from a normal round trip. A test that needs old contents has to put them into
        // the constant before calling this.
        StoredForm form = MakeStoredForm(constant);
        // Node 0 is the root of the tree, the constant itself. Its version selects the upgrades
        // that run on reading; the versions of nested types stay as written.
        form.tree.GetNode(0).m_Version = version;
        // The record is placed in the arena and not on the stack, because the returned reference
        // is used after this function ends.
        vantor::AvatarConstant& read = *vantor::AllocateBlobElements<vantor::AvatarConstant>(&m_Chain, 1);
        // Has to be in place before the read, so that the skeletons, poses and maps created while
        // reading come from the arena too. The scope ends on return, but the memory lasts as long
        // as the fixture.
        vantor::memory::ScopedTransferAllocator scope(&m_Chain);
        ReadGuided(read, form.tree, form.bytes);
        return read;
    }

    // Blobs built here are not freed one by one; they stay valid until the fixture goes, which
    // lets tests share parts such as one skeleton between several constants.
    vantor::memory::ChainedAllocator m_Chain{4096};
};

TEST_F(VantorAvatarConstantTest, AnEmptyConstantIsTheRecordAlone)
{
    CountingVantorAllocator heap;
    // The five null pointers leave out each optional part, and -1 stands for no root-motion bone.
    vantor::AvatarConstant* constant =
        vantor::CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, vantor::xform(), heap);
    ASSERT_NE(constant, nullptr);
    // A single allocation shows that no empty arrays are created for the index maps.
    EXPECT_EQ(heap.allocations, 1);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(constant) % 16, 0u);
    EXPECT_TRUE(constant->m_AvatarSkeleton.IsNull() && constant->m_Human.IsNull() &&
                constant->m_RootMotionSkeleton.IsNull() && constant->m_RootMotionSkeletonPose.IsNull());
    EXPECT_EQ(constant->m_HumanSkeletonIndexCount + constant->m_RootMotionSkeletonIndexCount, 0u);
    EXPECT_EQ(constant->m_RootMotionBoneIndex, -1);
    EXPECT_FALSE(vantor::IsHumanAvatar(*constant));
    // Missing parts are not a fault in themselves: the check has to accept null skeletons as long
    // as the counts are 0 and the bone is -1.
    EXPECT_EQ(vantor::FindAvatarConstantFault(*constant), nullptr);
    vantor::DestroyAvatarConstant(constant, heap);
    EXPECT_EQ(heap.deallocations, 1);
}

TEST_F(VantorAvatarConstantTest, AHumanGetsItsIndexMapsAndOnlyANonHumanItsRootMotionMap)
{
    vantor::Skeleton* avatar = MakeTestSkeleton({-1, 0, 0}, m_Chain, {10, 20, 30});
    auto* human = vantor::AllocateBlobElements<vantor::Human>(&m_Chain, 1);
    // The maps match nodes by ID. The human IDs hold one that the avatar lacks (99) and one that
    // occurs twice (20), to cover both edge cases.
    human->m_Skeleton.Set(MakeTestSkeleton({-1, 0, 0, 0}, m_Chain, {20, 99, 10, 20}));
    // A root-motion skeleton and bone 1 are passed as well, so the empty root-motion map expected
    // below comes from the avatar being human and not from missing input.
    vantor::AvatarConstant& humanConstant =
        *vantor::CreateAvatarConstant(avatar, nullptr, nullptr, human, avatar, 1, vantor::xform(), m_Chain);
    // One entry per human node, giving the avatar node of the same ID: 20 is at 1, 99 is nowhere
    // and gives -1, 10 is at 0, and the second 20 is at 1 again.
    EXPECT_EQ(Entries(humanConstant.m_HumanSkeletonIndexCount, humanConstant.m_HumanSkeletonIndexArray),
              (std::vector<int32_t>{1, -1, 0, 1}));
    // One entry per avatar node, giving the human node. ID 10 is human node 2. ID 20 is at human
    // nodes 0 and 3, and the later one wins. ID 30 has no human node and gives -1.
    EXPECT_EQ(Entries(humanConstant.m_HumanSkeletonReverseIndexCount,
                      humanConstant.m_HumanSkeletonReverseIndexArray),
              (std::vector<int32_t>{2, 3, -1}));
    EXPECT_EQ(humanConstant.m_RootMotionSkeletonIndexCount, 0u);
    EXPECT_TRUE(vantor::IsHumanAvatar(humanConstant));

    vantor::Skeleton* chain = MakeTestSkeleton({-1, 0}, m_Chain, {30, 77});
    vantor::AvatarConstant& generic =
        *vantor::CreateAvatarConstant(avatar, nullptr, nullptr, nullptr, chain, 2, vantor::xform(), m_Chain);
    // The root-motion map runs from chain node to avatar node: ID 30 is avatar node 2, and 77 is
    // unknown and gives -1.
    EXPECT_EQ(Entries(generic.m_RootMotionSkeletonIndexCount, generic.m_RootMotionSkeletonIndexArray),
              (std::vector<int32_t>{2, -1}));
    EXPECT_EQ(generic.m_HumanSkeletonIndexCount, 0u);

    // A human of no nodes is not human.
    auto* emptyHuman = vantor::AllocateBlobElements<vantor::Human>(&m_Chain, 1);
    // The human pointer is set and its skeleton exists, so testing the pointer for null would not
    // be enough; the node count decides.
    emptyHuman->m_Skeleton.Set(vantor::CreateSkeleton(0, 0, m_Chain));
    vantor::AvatarConstant& empty = *vantor::CreateAvatarConstant(avatar, nullptr, nullptr, emptyHuman,
                                                                  nullptr, -1, vantor::xform(), m_Chain);
    EXPECT_FALSE(vantor::IsHumanAvatar(empty));
}

TEST_F(VantorAvatarConstantTest, ACopiedHumanAvatarReadsTheSameAtItsNewAddress)
{
    vantor::AvatarConstant& constant = *MakeTestHumanAvatar(m_Chain);
    // Recognisable values deep inside nested parts, so that a part that was left out or copied
    // from the wrong place shows up below.
    constant.m_Human->m_HumanBoneMass[23] = 0.75f;
    constant.m_AvatarSkeletonPose->m_X[3].t = vantor::float4(3, 2, 1, 0);
    CountingVantorAllocator heap;
    vantor::BlobCopyStorage storage;
    vantor::AvatarConstant* copy = vantor::CopyBlob(constant, vantor::kAvatarMemoryAlignment, heap, storage);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(heap.allocations, 1);
    // BlobSize is an upper bound here, not the exact size, so the comparison is not an equality.
    EXPECT_LE(storage.size, vantor::BlobSize(constant, vantor::kAvatarMemoryAlignment));
    // Every part lies inside the copy.
    const uint8_t* start = static_cast<const uint8_t*>(storage.start);
    // The range is half open: a part that starts at the end of the block counts as outside.
    auto inside = [&](const void* part) { return part >= start && part < start + storage.size; };
    // An offset still leading to the source would read correct values while the source lives, so
    // the value checks alone could not prove the copy independent. These are assertions because
    // the lines below dereference the parts.
    ASSERT_TRUE(inside(copy->m_AvatarSkeleton.Get()) && inside(copy->m_Human.Get()));
    const vantor::Skeleton& skeleton = *copy->m_AvatarSkeleton;
    ASSERT_TRUE(inside(skeleton.m_ID.Get()) && inside(skeleton.m_Node.Get()));
    EXPECT_EQ(skeleton.m_ID[3], 103u);
    EXPECT_EQ(skeleton.m_Node[3].m_ParentId, 1);
    EXPECT_EQ(copy->m_AvatarSkeletonPose->m_X[3].t, vantor::float4(3, 2, 1, 0));
    const vantor::Human& human = *copy->m_Human;
    EXPECT_EQ(human.m_HumanBoneMass[23], 0.75f);
    EXPECT_EQ(human.m_HumanBoneIndex[2], 2);
    EXPECT_EQ(human.m_LeftHand->m_HandBoneIndex[0], 2);
    EXPECT_TRUE(human.m_RightHand.IsNull());
    EXPECT_EQ(human.m_Skeleton->m_ID[2], 100u);
    // Avatar node 0 has ID 100, which is human node 2 (checked just above), hence the leading 2.
    // Avatar node 3 has no human counterpart and gives -1.
    EXPECT_EQ(Entries(copy->m_HumanSkeletonReverseIndexCount, copy->m_HumanSkeletonReverseIndexArray),
              (std::vector<int32_t>{2, 0, 1, -1}));
    EXPECT_TRUE(vantor::IsHumanAvatar(*copy));
    EXPECT_EQ(vantor::FindAvatarConstantFault(*copy), nullptr);
    // The copy is one block, so this single call releases the record and its parts together.
    heap.Deallocate(storage.start);
}

TEST_F(VantorAvatarConstantTest, VersionOneDataGetsItsRootMotionChainFromTheAvatarSkeleton)
{
    vantor::Skeleton* avatar = vantor::CreateSkeleton(12, 1, m_Chain);
    for (int32_t i = 0; i < 12; ++i)
    {
        // A straight chain: node 0 gets parent -1 and each later node the one before it, which
        // keeps parents below their children.
        avatar->m_Node[i].m_ParentId = i - 1;
        avatar->m_ID[i] = 500 + i;
    }
    // One node with axes, to show that the upgrade carries the axes over along with the nodes.
    avatar->m_Node[3].m_AxesId = 0;
    vantor::SkeletonPose* pose = vantor::CreateSkeletonPose(*avatar, m_Chain);
    pose->m_X[7].t = vantor::float4(7, 0, 0, 0);
    // The constant names root-motion bone 5 but has no root-motion skeleton, pose or map, which is
    // the state the upgrade has to fill in.
    vantor::AvatarConstant& constant =
        *vantor::CreateAvatarConstant(avatar, pose, nullptr, nullptr, nullptr, 5, vantor::xform(), m_Chain);

    vantor::AvatarConstant& read = ReadAsVersion(constant, 1);
    ASSERT_FALSE(read.m_RootMotionSkeleton.IsNull());
    const vantor::Skeleton& chain = *read.m_RootMotionSkeleton;
    // The chain takes in the whole avatar skeleton, not just the nodes up to bone 5.
    ASSERT_EQ(chain.m_NodeCount, 12u);
    EXPECT_EQ(chain.m_AxesCount, 1u);
    EXPECT_EQ(chain.m_Node[11].m_ParentId, 10);
    EXPECT_EQ(chain.m_Node[3].m_AxesId, 0);
    EXPECT_EQ(chain.m_ID[11], 511u);
    EXPECT_EQ(read.m_RootMotionSkeletonPose->m_X[7].t.x, 7.0f);
    // The chain has the avatar's nodes in the avatar's order, so the map is the identity.
    EXPECT_EQ(Entries(read.m_RootMotionSkeletonIndexCount, read.m_RootMotionSkeletonIndexArray),
              (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(vantor::FindAvatarConstantFault(read), nullptr);

    // Without a root-motion bone there is no chain; version 3 data is taken as stored.
    constant.m_RootMotionBoneIndex = -1;
    for (uint16_t version : {1, 3})
    {
        vantor::AvatarConstant& none = ReadAsVersion(constant, version);
        // The constant was written with a null root-motion skeleton, yet the read one is
        // dereferenced here: reading gives an empty skeleton in its place.
        EXPECT_EQ(none.m_RootMotionSkeleton->m_NodeCount, 0u) << version;
        EXPECT_EQ(none.m_RootMotionSkeletonIndexCount, 0u) << version;
    }
}

TEST_F(VantorAvatarConstantTest, VersionTwoHumanDataGetsItsReverseMapRebuilt)
{
    vantor::AvatarConstant& constant = *MakeTestHumanAvatar(m_Chain);
    std::vector<int32_t> reverse = Entries(4, constant.m_HumanSkeletonReverseIndexArray);
    EXPECT_EQ(reverse, (std::vector<int32_t>{2, 0, 1, -1}));
    // Zeros are in range for the map but wrong, so the rebuilt map cannot be mistaken for the
    // stored one. Version 3 below returns these zeros and so shows that newer data is not rebuilt.
    std::fill_n(constant.m_HumanSkeletonReverseIndexArray.Get(), 4, 0);
    EXPECT_EQ(Entries(4, ReadAsVersion(constant, 2).m_HumanSkeletonReverseIndexArray), reverse);
    EXPECT_EQ(Entries(4, ReadAsVersion(constant, 3).m_HumanSkeletonReverseIndexArray),
              (std::vector<int32_t>{0, 0, 0, 0}));
}

TEST_F(VantorAvatarConstantTest, DataUnderTheFormerFieldNameReadsIntoTheAvatarSkeleton)
{
    // The renaming has to be declared before the read, since the guided read looks up the stored
    // name while matching fields.
    vantor::DeclareAvatarConstantRenamings();
    FormerAvatarConstant former;
    former.m_Skeleton.Set(MakeTestSkeleton({-1, 0}, m_Chain));
    StoredForm form = MakeStoredForm(former);
    vantor::AvatarConstant read;
    vantor::memory::ScopedTransferAllocator scope(&m_Chain);
    ReadGuided(read, form.tree, form.bytes);
    ASSERT_FALSE(read.m_AvatarSkeleton.IsNull());
    EXPECT_EQ(read.m_AvatarSkeleton->m_NodeCount, 2u);
    // The test skeleton numbers its IDs from 100 when none are given, so node 1 has 101.
    EXPECT_EQ(read.m_AvatarSkeleton->m_ID[1], 101u);
}

TEST_F(VantorAvatarConstantTest, ConstantsThatWouldBeReadOutOfBoundsAreFound)
{
    struct Damage
    {
        // A fragment of the expected message. It is searched for as a substring, so the rest of
        // the wording may change without breaking the test.
        const char* fault;
        std::function<void(vantor::AvatarConstant&)> apply;
    };
    // Each entry breaks one rule, mostly by the smallest step. The test avatar has 4 nodes and its
    // human skeleton 3, so avatar index 4 and human index 3 are the first ones outside, and -2 is
    // just below the -1 that means none. A node that is its own parent fails too, since a parent
    // must have a lower index.
    const Damage damages[] = {
        {"ID count differs", [](vantor::AvatarConstant& c) { c.m_AvatarSkeleton->m_ID.Set(nullptr); }},
        {"parent is not below it",
         [](vantor::AvatarConstant& c) { c.m_AvatarSkeleton->m_Node[2].m_ParentId = 2; }},
        {"parent is not below it",
         [](vantor::AvatarConstant& c) { c.m_Human->m_Skeleton->m_Node[0].m_ParentId = 1; }},
        {"axes lie outside", [](vantor::AvatarConstant& c) { c.m_AvatarSkeleton->m_Node[1].m_AxesId = 0; }},
        {"human bone lies outside", [](vantor::AvatarConstant& c) { c.m_Human->m_HumanBoneIndex[4] = 3; }},
        {"finger bone lies outside",
         [](vantor::AvatarConstant& c) { c.m_Human->m_LeftHand->m_HandBoneIndex[9] = -2; }},
        {"collider lies outside", [](vantor::AvatarConstant& c) { c.m_Human->m_ColliderIndex[1] = 1; }},
        {"root-motion bone lies outside", [](vantor::AvatarConstant& c) { c.m_RootMotionBoneIndex = 4; }},
        {"human index map's length", [](vantor::AvatarConstant& c) { c.m_HumanSkeletonIndexCount = 2; }},
        {"human index map entry", [](vantor::AvatarConstant& c) { c.m_HumanSkeletonIndexArray[1] = 4; }},
        {"reverse index map's length",
         [](vantor::AvatarConstant& c) { c.m_HumanSkeletonReverseIndexCount = 3; }},
        {"reverse index map entry",
         [](vantor::AvatarConstant& c) { c.m_HumanSkeletonReverseIndexArray[3] = 3; }},
        {"avatar pose is shorter", [](vantor::AvatarConstant& c) { c.m_AvatarSkeletonPose->m_Count = 3; }},
        {"human pose is shorter", [](vantor::AvatarConstant& c) { c.m_Human->m_SkeletonPose->m_Count = 0; }},
    };
    for (const Damage& damage : damages)
    {
        // A fresh avatar for each damage, checked to be faultless first, so that the fault found
        // comes from this damage and not from an earlier one.
        vantor::AvatarConstant& constant = *MakeTestHumanAvatar(m_Chain);
        ASSERT_EQ(vantor::FindAvatarConstantFault(constant), nullptr);
        damage.apply(constant);
        const char* fault = vantor::FindAvatarConstantFault(constant);
        // Must stop the test on null, because the next line builds a std::string from the pointer.
        ASSERT_NE(fault, nullptr) << damage.fault;
        EXPECT_NE(std::string(fault).find(damage.fault), std::string::npos) << fault;
    }

    // A non-human avatar with a root-motion bone must carry its chain's map.
    vantor::Skeleton* avatar = MakeTestSkeleton({-1, 0}, m_Chain);
    // The avatar skeleton doubles as its own root-motion chain, which gives a valid map of two
    // entries.
    vantor::AvatarConstant& generic =
        *vantor::CreateAvatarConstant(avatar, vantor::CreateSkeletonPose(*avatar, m_Chain), nullptr, nullptr,
                                      avatar, 1, vantor::xform(), m_Chain);
    EXPECT_EQ(vantor::FindAvatarConstantFault(generic), nullptr);
    // Only the count is cleared; the array stays. The check has to compare the count with the
    // chain's nodes and not settle for a pointer that is set.
    generic.m_RootMotionSkeletonIndexCount = 0;
    EXPECT_NE(vantor::FindAvatarConstantFault(generic), nullptr);
}
} // namespace
