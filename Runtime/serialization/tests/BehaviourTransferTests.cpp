/*
 * Pins down how a behaviour is stored: the bytes written, the reading of them in both byte orders,
 * and the type tree that describes them. The expected bytes are built by hand and compared with
 * what a small behaviour class writes, then fed back to a second instance. A manager class that
 * stores no fields is checked the same way, giving no bytes but still a root node.
 */
#include "Runtime/objects/behaviours/Behaviour.h"
#include "Runtime/objects/delayedcalls/DelayedCallManager.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/serialization/transfer/ObjectModelTransfer.h"
#include "Runtime/serialization/typetree/TypeTree.h"
#include "Runtime/serialization/typetree/TypeTreeIterator.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
// A behaviour of the tests' own that counts its registrations; its transfer runs through a record, as a
// behaviour class of the object model's would.
class StoredBehaviour : public Behaviour
{
    OXLEN_CLASS_WITH_ID(StoredBehaviour, Behaviour, 309, false)

public:
    StoredBehaviour() : Behaviour(kMemBaseObject, kCreateObjectDefault) {}

    // Counts calls and does nothing else, so a test can tell whether reading a behaviour also
    // registered it.
    void AddToManager() override { ++registrations; }
    void RemoveFromManager() override {}

    int registrations = 0;
};

class BehaviourTransferTest : public ::testing::Test
{
protected:
    // The class belongs to the tests, so its transfer is registered here before a test writes,
    // reads or describes an instance.
    void SetUp() override { RegisterObjectModelTransfer<StoredBehaviour>(); }
};

// The component's detached game object (file ID 0, path ID 0), then the flag and its alignment.
std::vector<uint8_t> BehaviourBytes(uint8_t enabled, bool bigEndian)
{
    StreamBytes bytes(bigEndian);
    // The parts take 4 + 8 + 1 = 13 bytes, and the alignment pads them to 16.
    bytes.Add<int32_t>(0).Add<int64_t>(0).Add<uint8_t>(enabled).Align();
    return bytes.Bytes();
}

TEST_F(BehaviourTransferTest, TheEnabledFlagFollowsTheComponentPartAsAnAlignedByte)
{
    // A new behaviour is enabled without any call, so its flag is written as 1.
    StoredBehaviour enabled;
    EXPECT_EQ(WriteToBytes(enabled), BehaviourBytes(1, false));
    StoredBehaviour disabled;
    disabled.SetEnabled(false);
    EXPECT_EQ(WriteToBytes(disabled), BehaviourBytes(0, false));

    for (bool bigEndian : {false, true})
    {
        StoredBehaviour read;
        // The flag is switched off first, so finding it on afterwards proves that it came from the
        // bytes.
        read.SetEnabled(false);
        std::vector<uint8_t> bytes = BehaviourBytes(1, bigEndian);
        size_t end = bigEndian ? ReadFromBytes<SwappedStreamReadTransfer>(read, bytes)
                               : ReadFromBytes<StreamReadTransfer>(read, bytes);
        // Ending at the full size shows that the padding behind the flag was consumed too, not
        // just the flag.
        EXPECT_EQ(end, bytes.size());
        EXPECT_TRUE(read.GetEnabled());
        // Reading does not register; waking does.
        EXPECT_EQ(read.registrations, 0);
        EXPECT_FALSE(read.IsAddedToManager());
    }
}

TEST_F(BehaviourTransferTest, TheTypeTreeNamesTheFlagAsAnAlignedUInt8)
{
    StoredBehaviour behaviour;
    TypeTree tree;
    TypeTreeBuildTransfer transfer(kNoTransferOptions, tree, &behaviour, sizeof(behaviour));
    behaviour.BuildObjectTypeTree(transfer);

    ASSERT_EQ(tree.NodeCount(), 5u);
    TypeTreeIterator root(&tree, 0);
    EXPECT_STREQ(root.GetName(), "Base");
    EXPECT_STREQ(root.GetType(), "StoredBehaviour");
    EXPECT_STREQ(TypeTreeIterator(&tree, 1).GetType(), "PPtr<GameObject>");
    // Node 0 is the root and node 1 the game object pointer, with two more nodes before the flag
    // at index 4. Depth 1 makes the flag a direct child of the root.
    TypeTreeIterator enabled(&tree, 4);
    EXPECT_STREQ(enabled.GetName(), "m_Enabled");
    EXPECT_STREQ(enabled.GetType(), "UInt8");
    EXPECT_EQ(enabled.GetNode().m_Depth, 1);
    EXPECT_EQ(enabled.GetNode().m_ByteSize, 1);
    EXPECT_EQ(enabled.GetNode().m_MetaFlags, 0x101u | kAlignBytesFlag);
}

TEST(DelayedCallManagerTransfer, StoresNothingButItsClassName)
{
    DelayedCallManager manager(kMemBaseObject, kCreateObjectDefault);
    // No fields means no bytes at all, not even padding, while the tree below still holds its
    // root.
    EXPECT_TRUE(WriteToBytes(manager).empty());

    TypeTree tree;
    TypeTreeBuildTransfer transfer(kNoTransferOptions, tree, &manager, sizeof(manager));
    manager.BuildObjectTypeTree(transfer);
    ASSERT_EQ(tree.NodeCount(), 1u);
    EXPECT_STREQ(TypeTreeIterator(&tree, 0).GetName(), "Base");
    EXPECT_STREQ(TypeTreeIterator(&tree, 0).GetType(), "DelayedCallManager");
}
} // namespace
