/*
 * Sends a NamedObject through every kind of transfer: writing, reading in both byte orders,
 * building its type tree and visiting its references. All of these find their functions through
 * the class's transfer record, so serialization has to be started before the tests run. The last
 * tests look at the records themselves: what a class without one does, and what starting and
 * stopping serialization adds and removes.
 */
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/classes/ClassTransferFunctions.h"
#include "Runtime/objects/cloning/ObjectDataCopier.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/serialization/transfer/ReferenceRemapTransfer.h"
#include "Runtime/serialization/typetree/TypeTree.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace
{
// NamedObject is abstract only in the class registry; the tests make plain instances of it, whose transfer
// runs through the record serialization registered for class 130.

TEST(NamedObjectTransfer, NameIsItsLengthCharactersAndAlignmentInEveryBinaryKind)
{
    // The length is a 32-bit count without the padding. The characters are then filled with zeros
    // to a multiple of four: "abcde" takes 4 + 5 = 9 bytes and gets 3 more, "abcd" ends at 8 and
    // gets none.
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"", {0, 0, 0, 0}},
        {"abcd", {4, 0, 0, 0, 'a', 'b', 'c', 'd'}},
        {"abcde", {5, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        NamedObject named(kMemBaseObject, kCreateObjectDefault);
        named.SetName(c.name);
        EXPECT_EQ(WriteToBytes(named), c.bytes) << c.name;

        NamedObject read(kMemBaseObject, kCreateObjectDefault);
        // The earlier name makes the empty case meaningful: a length of zero has to clear the name
        // and not leave it alone.
        read.SetName("earlier");
        // The count of bytes read includes the padding, 12 for "abcde", so that a following field
        // would start aligned.
        EXPECT_EQ(ReadFromBytes<StreamReadTransfer>(read, c.bytes), c.bytes.size()) << c.name;
        EXPECT_STREQ(read.GetName(), c.name);

        std::vector<uint8_t> bigEndian = c.bytes;
        // Only the length depends on byte order, so reversing its four bytes is enough: 5, 0, 0, 0
        // becomes 0, 0, 0, 5. The characters are single bytes and stay in place.
        std::swap(bigEndian[0], bigEndian[3]);
        std::swap(bigEndian[1], bigEndian[2]);
        NamedObject swapped(kMemBaseObject, kCreateObjectDefault);
        swapped.SetName("earlier");
        EXPECT_EQ(ReadFromBytes<SwappedStreamReadTransfer>(swapped, bigEndian), c.bytes.size()) << c.name;
        EXPECT_STREQ(swapped.GetName(), c.name);
    }
}

TEST(NamedObjectTransfer, TypeTreeIsBaseWithOneAlignedString)
{
    NamedObject named(kMemBaseObject, kCreateObjectDefault);
    named.SetName("abcde");
    TypeTree tree;
    // The builder gets the live object and its size, from which the byte offsets checked at the
    // end are measured.
    TypeTreeBuildTransfer transfer(kNoTransferOptions, tree, &named, sizeof(named));
    named.BuildObjectTypeTree(transfer);

    // One row per node, parents before children. A byte size of -1 marks a node whose size depends
    // on its content. The align flag sits on the Array node, and both nodes above it carry the
    // flag that says a child aligns; 0x1 reaches the nodes below m_Name but not Base.
    struct Expected
    {
        const char* name;
        const char* type;
        uint8_t depth;
        int32_t byteSize;
        uint8_t isArray;
        TransferMetaFlags metaFlags;
    } expected[] = {
        {"Base", "NamedObject", 0, -1, 0, kAnyChildUsesAlignBytesFlag},
        {"m_Name", "string", 1, -1, 0, 0x1 | kAnyChildUsesAlignBytesFlag},
        {"Array", "Array", 2, -1, 1, 0x1 | kAlignBytesFlag},
        {"size", "int", 3, 4, 0, 0x1},
        {"data", "char", 3, 1, 0, 0x1},
    };
    // Stops the test on a different count, since the loop uses the same position for the tree and
    // the table.
    ASSERT_EQ(tree.NodeCount(), std::size(expected));
    for (size_t position = 0; position < tree.NodeCount(); ++position)
    {
        const Expected& e = expected[position];
        TypeTreeIterator node(&tree, position);
        EXPECT_STREQ(node.GetName(), e.name) << position;
        EXPECT_STREQ(node.GetType(), e.type) << position;
        EXPECT_EQ(node.GetNode().m_Depth, e.depth) << position;
        EXPECT_EQ(node.GetNode().m_ByteSize, e.byteSize) << position;
        EXPECT_EQ(node.GetNode().m_IsArray, e.isArray) << position;
        EXPECT_EQ(node.GetNode().m_MetaFlags, e.metaFlags) << position;
        EXPECT_EQ(node.GetNode().m_Version, 1) << position;
        // Every field name is a common one.
        EXPECT_NE(node.GetNode().m_FieldNameOffset & kCommonStringOffsetBit, 0u) << position;
    }
    // Of the type names only the class's own is not.
    EXPECT_EQ(std::string(tree.GetStringBuffer().begin(), tree.GetStringBuffer().end()),
              std::string("NamedObject", sizeof("NamedObject")));
    EXPECT_EQ(tree.GetByteOffset(0), 0u);
    // The name's offset is only required to lie inside the object, so the members may be laid out
    // differently without breaking the test.
    EXPECT_LT(tree.GetByteOffset(1), sizeof(NamedObject));
}

class CountingFunctor : public GenerateIDFunctor
{
public:
    int32_t GenerateInstanceID(int32_t instanceID, TransferMetaFlags) override
    {
        // Counts the calls and answers the ID unchanged, so a call would show in the count alone.
        ++calls;
        return instanceID;
    }
    int calls = 0;
};

TEST(NamedObjectTransfer, NameHoldsNoReference)
{
    NamedObject named(kMemBaseObject, kCreateObjectDefault);
    named.SetName("abcde");
    CountingFunctor functor;
    // Write-back is on, so the name check below also covers a visit that is allowed to store.
    ReferenceRemapTransfer transfer(kNoTransferOptions, functor, true);
    named.RemapObjectReferences(transfer);
    EXPECT_EQ(functor.calls, 0);
    EXPECT_STREQ(named.GetName(), "abcde");
}

TEST(ObjectModelTransfers, ClassesWithoutARecordTransferNothing)
{
    EditorExtension extension(kMemBaseObject, kCreateObjectDefault);
    // A missing record is no error when writing: the object simply gives no bytes.
    EXPECT_TRUE(WriteToBytes(extension).empty());
    EXPECT_EQ(FindClassTransferFunctions(EditorExtension::kClassID), nullptr);
    // A lookup with a negative ID or a very large one must answer null like any class without a
    // record.
    EXPECT_EQ(FindClassTransferFunctions(-1), nullptr);
    EXPECT_EQ(FindClassTransferFunctions(100000), nullptr);
}

// Run in a child process, so that the records and the copier of the other tests stay as they are.
TEST(ObjectModelTransfers, StartFillsTheRecordsAndInstallsTheCopierStopRemovesThem)
{
    // Failed expectations inside the child would not reach this process, so the exit code carries
    // the result: 1 if something is left after the first stop, 2 if the start left a function or
    // the copier out, 3 if the second stop left something behind, 0 if all held. The first stop is
    // needed because the test environment has already started serialization.
    EXPECT_EXIT(
        {
            StopSerialization();
            if (FindClassTransferFunctions(NamedObject::kClassID) != nullptr ||
                ServiceSlot<ObjectDataCopier>::Get() != nullptr)
                std::exit(1);
            StartSerialization();
            const ClassTransferFunctions* named = FindClassTransferFunctions(NamedObject::kClassID);
            if (named == nullptr || named->writeObject == nullptr || named->readObject == nullptr ||
                named->readObjectSwapped == nullptr || named->buildObjectTypeTree == nullptr ||
                named->remapObjectReferences == nullptr || ServiceSlot<ObjectDataCopier>::Get() == nullptr)
                std::exit(2);
            StopSerialization();
            std::exit(FindClassTransferFunctions(NamedObject::kClassID) == nullptr &&
                              ServiceSlot<ObjectDataCopier>::Get() == nullptr
                          ? 0
                          : 3);
        },
        ::testing::ExitedWithCode(0), "");
}
} // namespace
