// The Avatar asset: its stored form, its blob in its own allocator, its users, and refused data.
#include "AvatarTestData.h"

#include "Runtime/animation/avatar/Avatar.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/serialization/transfer/SwappedStreamReadTransfer.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/ObjectModelStartFixture.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// A user of an avatar, as an Animator is: its node in the avatar's users, and what it was told.
class AvatarTestUser : public Component
{
    OXLEN_CLASS_WITH_ID(AvatarTestUser, Component, 318, false)

public:
    using Component::Component;

    // The node is built with its user as owner, and that owner pointer is what a walk over the
    // users hands back.
    UserListNode node{this};
    int told = 0;
    bool detachWhenTold = false;

    // The count goes up before the node detaches, so the message that makes a user leave is
    // counted too.
    static void HandleAvatarChange(Component* component, int32_t, MessageData&)
    {
        auto& user = static_cast<AvatarTestUser&>(*component);
        ++user.told;
        if (user.detachWhenTold)
            user.node.Detach();
    }
};

void RegisterAvatarTestUserMessages()
{
    // The parameter kind is taken from the message itself, so the registration can't disagree with
    // what the message carries.
    RegisterMessageCallback(AvatarTestUser::kClassID, Messages::OnDidModifyAvatar,
                            &AvatarTestUser::HandleAvatarChange, Messages::OnDidModifyAvatar.parameterKind);
}

class AvatarTest : public ObjectModelStartTest
{
protected:
    void SetUp() override
    {
        // Serialization starts before the base fixture is set up and stops after it is torn down,
        // so it is available for the whole of the base fixture's life.
        StartSerialization();
        ObjectModelStartTest::SetUp();
    }
    void TearDown() override
    {
        ObjectModelStartTest::TearDown();
        StopSerialization();
    }
    void RegisterClasses() override
    {
        RegisterObjectModelClasses();
        RegisterAvatarClass();
        RegisterClassOf<AvatarTestUser>(&RegisterAvatarTestUserMessages);
    }

    // The bytes of an avatar named "Hero" holding a sound human constant and the table of strings.
    std::vector<uint8_t> HumanAvatarBytes(const std::map<uint32_t, EngineString>& strings = {{7, "Hips"}})
    {
        // The chain holds only the hand-made constant. It lives to the end of the function, while
        // the source avatar reads its own blob from the bytes.
        vantor::memory::ChainedAllocator chain(4096);
        auto* source = Produce<Avatar>();
        source->SetName("Hero");
        {
            // The source's blob comes from a read of a constant written by hand.
            vantor::AvatarConstant& constant = *MakeTestHumanAvatar(chain);
            std::vector<uint8_t> avatarBytes = WriteToBytes(constant);
            StreamBytes bytes;
            // The stored order is the name, the blob size and the constant. "Hero" takes 4 length
            // bytes and 4 characters, so the size lands at 8 and the constant at 12.
            bytes.AddString("Hero").Add<uint32_t>(0).AddRaw(
                std::string(avatarBytes.begin(), avatarBytes.end()));
            // A count of 0 stands for an empty table of strings; the wanted strings are set on the
            // source after this read.
            bytes.Add<int32_t>(0);
            ReadFromBytes<StreamReadTransfer>(*source, bytes.Bytes());
        }
        source->GetTOS() = strings;
        // The result is the avatar's own output, not the bytes put together above, so tests can
        // compare it with what another avatar writes.
        std::vector<uint8_t> written = WriteToBytes(*source);
        DestroyObjectImmediate(source, false);
        return written;
    }

    // Replaces one 4-byte integer equal to the given value, counting matches from 0. Only offsets
    // divisible by 4 are looked at, and any field there can match, lengths and characters
    // included. FAIL returns from this helper alone, so the calling test is marked failed but runs
    // on.
    static void PatchInt(std::vector<uint8_t>& bytes, int32_t from, int32_t to, size_t occurrence = 0)
    {
        for (size_t i = 0; i + 4 <= bytes.size(); i += 4)
        {
            int32_t value;
            std::memcpy(&value, bytes.data() + i, 4);
            // The counter drops only on a match, because the right side of the && is skipped
            // otherwise. With occurrence 2, the first two matches lower it to 0 and the third is
            // patched.
            if (value == from && occurrence-- == 0)
            {
                std::memcpy(bytes.data() + i, &to, 4);
                return;
            }
        }
        FAIL() << "no " << from << " to patch";
    }
};

TEST_F(AvatarTest, EveryReadKindRestoresTheBlobInTheAvatarsOwnAllocator)
{
    std::vector<uint8_t> bytes = HumanAvatarBytes();
    auto* avatar = Produce<Avatar>();
    ReadFromBytes<StreamReadTransfer>(*avatar, bytes);
    ASSERT_NE(avatar->GetAvatarConstant(), nullptr);
    EXPECT_TRUE(avatar->IsHuman());
    EXPECT_STREQ(avatar->GetName(), "Hero");
    EXPECT_EQ(avatar->GetTOS().at(7), "Hips");
    // Stored size 0: the root comes from a first block of the default 4096 bytes.
    const auto* head = avatar->GetAllocator().GetHeadBlock();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->capacity, 4096u);
    auto* root = reinterpret_cast<const uint8_t*>(avatar->GetAvatarConstant());
    EXPECT_TRUE(root >= head->start && root < head->start + head->capacity);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(root) % 16, 0u);
    // Writing the avatar again must give the same bytes, the stored size field among them.
    EXPECT_EQ(WriteToBytes(*avatar), bytes);

    // A stored size reserves one first block of that size.
    std::vector<uint8_t> sized = bytes;
    // Bytes 8-11 are the size field behind the 8 bytes of the name. 10 27 00 00 is 0x2710 with the
    // low byte first, so 10000.
    std::memcpy(sized.data() + 8, "\x10\x27\x00\x00", 4);
    auto* reserved = Produce<Avatar>();
    ReadFromBytes<StreamReadTransfer>(*reserved, sized);
    EXPECT_EQ(reserved->GetAllocator().GetHeadBlock()->capacity, 10000u);

    StoredForm form = MakeStoredForm(*avatar);
    auto* guided = Produce<Avatar>();
    ReadGuided(*guided, form.tree, form.bytes);
    EXPECT_TRUE(guided->IsHuman());
    auto* swapped = Produce<Avatar>();
    ReadFromBytes<SwappedStreamReadTransfer>(*swapped, SwappedStoredBytes(form));
    ASSERT_TRUE(swapped->IsHuman());
    // Human node 2 has ID 100, which is node 0 of the avatar skeleton.
    EXPECT_EQ(swapped->GetAvatarConstant()->m_HumanSkeletonIndexArray[2], 0);
    EXPECT_EQ(swapped->GetTOS().at(7), "Hips");
}

TEST_F(AvatarTest, AHashStoredTwiceKeepsItsFirstString)
{
    std::vector<uint8_t> bytes = HumanAvatarBytes({{5, "a"}, {6, "b"}});
    // The stored hash 6 of "b" becomes 5, which gives two entries with hash 5: "a" and then "b".
    PatchInt(bytes, 6, 5, 0);
    auto* avatar = Produce<Avatar>();
    ReadFromBytes<StreamReadTransfer>(*avatar, bytes);
    EXPECT_EQ(avatar->GetTOS(), (std::map<uint32_t, EngineString>{{5, "a"}}));
}

// A detach moves the last node into the freed place. Walking from the end, that node has already
// been told, so no user is missed or told twice when one leaves during its own call.
TEST_F(AvatarTest, ChangesAndDestructionAreToldToEveryUserFromTheLast)
{
    auto* avatar = Produce<Avatar>();
    auto* first = Produce<AvatarTestUser>();
    auto* second = Produce<AvatarTestUser>();
    avatar->GetUsers().Attach(first->node);
    avatar->GetUsers().Attach(second->node);
    // The last user leaves while it is told; the walk still reaches the first.
    second->detachWhenTold = true;
    // Waking the avatar sends the change message: second is told first and detaches, then first is
    // told, which leaves one user in the list.
    avatar->AwakeFromLoad(kAwakeLoadedFromFile);
    EXPECT_EQ(first->told, 1);
    EXPECT_EQ(second->told, 1);
    EXPECT_EQ(avatar->GetUsers().Size(), 1u);

    avatar->GetUsers().Attach(second->node);
    second->detachWhenTold = false;
    // Destroying the avatar sends the message once more, which brings both counts to 2, and then
    // leaves both nodes detached while their users live on.
    DestroyObjectImmediate(avatar, false);
    EXPECT_EQ(first->told, 2);
    EXPECT_EQ(second->told, 2);
    EXPECT_FALSE(first->node.IsAttached() || second->node.IsAttached());
}

TEST(AvatarUserList, DetachingMovesTheLastNodeIntoTheFreedPlace)
{
    int owners[3] = {};
    // The list handles owners as plain pointers, so addresses of integers are enough to tell the
    // nodes apart.
    UserListNode nodes[3] = {UserListNode(&owners[0]), UserListNode(&owners[1]), UserListNode(&owners[2])};
    UserList list(nullptr);
    for (UserListNode& node : nodes)
        list.Attach(node);
    // The order goes from 0, 1, 2 to 2, 1: the last node fills place 0 and node 1 stays where it
    // was.
    nodes[0].Detach();
    ASSERT_EQ(list.Size(), 2u);
    EXPECT_EQ(list.NodeAt(0), &nodes[2]);
    EXPECT_EQ(list.NodeAt(1), &nodes[1]);
    nodes[2].Detach();
    EXPECT_EQ(list.NodeAt(0), &nodes[1]);
    std::vector<void*> told;
    // The list now holds node 1 and then node 0, so a walk from the end meets owner 0 first.
    list.Attach(nodes[0]);
    // The lambda captures nothing; the vector reaches it through the context pointer.
    list.SendToAll([](void* owner, void* context)
                   { static_cast<std::vector<void*>*>(context)->push_back(owner); },
                   &told);
    EXPECT_EQ(told, (std::vector<void*>{&owners[0], &owners[1]}));
    list.Clear();
    EXPECT_FALSE(nodes[0].IsAttached() || nodes[1].IsAttached());
}

TEST_F(AvatarTest, CheckingConsistencyRebuildsAMissingHumanIndexMap)
{
    std::vector<uint8_t> bytes = HumanAvatarBytes();
    // A human index map that lost its entries (count 0) is built again from the two skeletons' IDs.
    auto* sound = Produce<Avatar>();
    ReadFromBytes<StreamReadTransfer>(*sound, bytes);
    const vantor::AvatarConstant& constant = *sound->GetAvatarConstant();
    // The entries are copied out first, so the later comparison doesn't depend on the array that
    // the rebuild may write to.
    std::vector<int32_t> map(constant.m_HumanSkeletonIndexArray.Get(),
                             constant.m_HumanSkeletonIndexArray.Get() + 3);
    // The human skeleton's IDs are 101, 102 and 100; among the avatar's 100-103 they sit at 1, 2
    // and 0.
    EXPECT_EQ(map, (std::vector<int32_t>{1, 2, 0}));
    // Only the count is cleared, through a cast because the getter gives a const blob.
    // CheckConsistency has to restore both the count and the entries.
    const_cast<vantor::AvatarConstant&>(constant).m_HumanSkeletonIndexCount = 0;
    sound->CheckConsistency();
    ASSERT_EQ(constant.m_HumanSkeletonIndexCount, 3u);
    EXPECT_EQ(std::vector<int32_t>(constant.m_HumanSkeletonIndexArray.Get(),
                                   constant.m_HumanSkeletonIndexArray.Get() + 3),
              map);
}

TEST_F(AvatarTest, DamagedAvatarsAreRefusedNamingThemAndKeepNoBlob)
{
    const std::vector<uint8_t> bytes = HumanAvatarBytes();
    struct Damage
    {
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // The name takes bytes 0-7 and the size 8-11; the avatar skeleton's node count 4 follows at 12, its nodes
    // (-1, -1), (0, -1), (1, -1), (1, -1) at 16, its ID count 4 at 48 and the IDs at 52.
    std::vector<uint8_t> selfParent = bytes;
    // The first integer equal to 1 is the parent of node 2, at offset 32. Patched to 2, the node
    // names itself as its parent.
    PatchInt(selfParent, 1, 2, 0);
    std::vector<uint8_t> fewerIDs = bytes;
    // The integers equal to 4 are the name's length at 0, the node count at 12 and the ID count at
    // 48, so occurrence 2 is the ID count.
    PatchInt(fewerIDs, 4, 3, 2);
    // Bytes 64-67 are the fourth ID. Taking them out along with the lower count keeps the data
    // after the IDs in step, so the two counts are all that disagree.
    fewerIDs.erase(fewerIDs.begin() + 64, fewerIDs.begin() + 68);
    std::vector<uint8_t> truncated(bytes.begin(),
                                   bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
    const Damage damages[] = {
        {selfParent, "a skeleton node's parent is not below it"},
        {fewerIDs, "a skeleton's ID count differs from its node count"},
        {truncated, "the data ends before the avatar does"},
    };
    for (const Damage& damage : damages)
    {
        auto* avatar = Produce<Avatar>();
        ReportCapture reports;
        reports.Ignore("corrupted", "the reader's own report of data that ends early");
        ReadFromBytes<StreamReadTransfer>(*avatar, damage.bytes);
        // The name is stored ahead of the blob, so it has been read by the time the damage is
        // found and the report can use it.
        reports.ExpectReports({std::string("The Avatar 'Hero' could not be read: ") + damage.reason});
        EXPECT_EQ(avatar->GetAvatarConstant(), nullptr) << damage.reason;
        EXPECT_FALSE(avatar->IsHuman());
        // No block is left either: a refused read gives back the memory it took, besides leaving
        // the constant null.
        EXPECT_EQ(avatar->GetAllocator().GetHeadBlock(), nullptr);
    }
}
} // namespace
