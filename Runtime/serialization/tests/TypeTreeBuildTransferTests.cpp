/*
 * Checks the type tree that TypeTreeBuildTransfer makes from an object's transfer routine. The
 * fixture builds one tree from a filled TestObject before each of its tests, which then look nodes
 * up by dotted path and compare names, sizes, flags and byte offsets with literal values. Two
 * tests at the end drive a transfer by hand over local variables, to reach script data and a node
 * without children. Byte offsets are relative to the object handed to the transfer, so that object
 * has to be the one the expectations measure against.
 */
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TypeTreeBuildTransfer.h"
#include "Runtime/serialization/typetree/CommonStringBuffer.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace
{
class TypeTreeBuildTest : public ::testing::Test
{
protected:
    // The transfer gets the object's address and size as the range in which byte offsets are
    // recorded. After the build no node may be open: one left over would mean a BeginTransfer
    // without its EndTransfer.
    void SetUp() override
    {
        FillTestObject(object);
        TypeTreeBuildTransfer transfer(kNoTransferOptions, tree, &object, sizeof(object));
        object.BuildObjectTypeTree(transfer);
        EXPECT_TRUE(transfer.GetOpenNode().IsEnd());
    }

    // A path that leads nowhere fails the test with the path in the message. The expectation is
    // not fatal, so the end iterator is still handed back.
    TypeTreeIterator Find(const char* path) const
    {
        TypeTreeIterator node = FindTypeTreeNodeByPath(tree.Root(), path);
        EXPECT_FALSE(node.IsEnd()) << path;
        return node;
    }

    TestObject object;
    TypeTree tree;
};

TEST_F(TypeTreeBuildTest, RootIsBaseOfTheClassWithItsVersion)
{
    TypeTreeIterator root = tree.Root();
    EXPECT_STREQ(root.GetName(), "Base");
    EXPECT_STREQ(root.GetType(), "TestObject");
    EXPECT_EQ(root.GetNode().m_Version, 3);
    // -1 stands for a variable size: the object holds strings and arrays, so no fixed sum exists.
    EXPECT_EQ(root.GetNode().m_ByteSize, -1);
    EXPECT_EQ(root.GetNode().m_Index, 0);
    EXPECT_EQ(root.GetByteOffset(), 0u);
    // The base class's part comes first.
    EXPECT_STREQ(root.Children().GetName(), "m_Name");
    // Indices follow the visiting order, which is the node order.
    for (size_t position = 0; position < tree.NodeCount(); ++position)
        EXPECT_EQ(tree.GetNode(position).m_Index, static_cast<int32_t>(position));
}

TEST_F(TypeTreeBuildTest, AlignmentMarksTheFieldBeforeItAndEveryEnclosingNode)
{
    // int, bool, Align, float: 4 + 1 (align after) + 4 = 9; the structure and its parent carry 0x8000.
    TypeTreeIterator inner = Find("m_Inner");
    EXPECT_STREQ(inner.GetType(), "TestInner");
    // Alignment padding is not counted. In the stream the bool is followed by three bytes, which
    // makes 12, but the node's size stays at the plain sum of 9.
    EXPECT_EQ(inner.GetNode().m_ByteSize, 9);
    EXPECT_NE(inner.GetNode().m_MetaFlags & kAnyChildUsesAlignBytesFlag, 0u);
    EXPECT_NE(tree.Root().GetNode().m_MetaFlags & kAnyChildUsesAlignBytesFlag, 0u);

    // alignedAfter is true for the field that stands right before an Align call, not for the one
    // behind it: m_Flag carries the flag, while m_Weight, which profits from it, does not.
    struct Expected
    {
        const char* path;
        const char* type;
        int32_t byteSize;
        bool alignedAfter;
    } expected[] = {
        {"m_Inner.m_Count", "int", 4, false},
        {"m_Inner.m_Flag", "bool", 1, true},
        {"m_Inner.m_Weight", "float", 4, false},
        {"m_Short", "SInt16", 2, false},
        {"m_Byte", "UInt8", 1, true},
        {"m_Long", "SInt64", 8, false},
        {"m_Double", "double", 8, false},
    };
    for (const Expected& e : expected)
    {
        TypeTreeIterator node = Find(e.path);
        EXPECT_STREQ(node.GetType(), e.type) << e.path;
        EXPECT_EQ(node.GetNode().m_ByteSize, e.byteSize) << e.path;
        EXPECT_EQ((node.GetNode().m_MetaFlags & kAlignBytesFlag) != 0, e.alignedAfter) << e.path;
    }
}

TEST_F(TypeTreeBuildTest, ContainersHoldAnArrayOfSizeAndData)
{
    // A string: "string" -> "Array" (array, aligned after) -> "size" int, "data" char.
    TypeTreeIterator name = Find("m_Name");
    EXPECT_STREQ(name.GetType(), "string");
    EXPECT_EQ(name.GetNode().m_ByteSize, -1);
    EXPECT_NE(name.GetNode().m_MetaFlags & kAnyChildUsesAlignBytesFlag, 0u);
    TypeTreeIterator array = Find("m_Name.Array");
    EXPECT_EQ(array.GetNode().m_IsArray, 1);
    EXPECT_NE(array.GetNode().m_MetaFlags & kAlignBytesFlag, 0u);
    EXPECT_STREQ(Find("m_Name.Array.size").GetType(), "int");
    EXPECT_EQ(Find("m_Name.Array.size").GetNode().m_ByteSize, 4);
    EXPECT_STREQ(Find("m_Name.Array.data").GetType(), "char");

    // An array of structures: "vector" -> "Array" -> "size", "data" describing one element; variable-sized.
    TypeTreeIterator inners = Find("m_Inners");
    EXPECT_STREQ(inners.GetType(), "vector");
    EXPECT_EQ(inners.GetNode().m_ByteSize, -1);
    // The elements align inside themselves, but nothing aligns after the vector as a whole, so the
    // array node lacks the flag that the string's array has.
    EXPECT_EQ(Find("m_Inners.Array").GetNode().m_MetaFlags & kAlignBytesFlag, 0u);
    EXPECT_STREQ(Find("m_Inners.Array.data").GetType(), "TestInner");
    EXPECT_EQ(Find("m_Inners.Array.data").GetNode().m_ByteSize, 9);
    EXPECT_STREQ(Find("m_Tags.Array.data").GetType(), "string");

    // Raw bytes: a "TypelessData" array of UInt8, aligned after.
    TypeTreeIterator blob = Find("m_Blob");
    EXPECT_STREQ(blob.GetType(), "TypelessData");
    // Here the field's own node is the array. There is no "Array" node between, which is why the
    // path below is "m_Blob.data".
    EXPECT_EQ(blob.GetNode().m_IsArray, 1);
    EXPECT_NE(blob.GetNode().m_MetaFlags & kAlignBytesFlag, 0u);
    EXPECT_STREQ(Find("m_Blob.data").GetType(), "UInt8");
    EXPECT_EQ(Find("m_Blob.data").GetNode().m_ByteSize, 1);
}

TEST_F(TypeTreeBuildTest, ReferencesAreTwelveBytesAndInheritTheirFieldsFlags)
{
    TypeTreeIterator reference = Find("m_Reference");
    EXPECT_STREQ(reference.GetType(), "PPtr<Object>");
    // This compares pointers, not texts: the type name has to be the common buffer's own copy.
    EXPECT_EQ(reference.GetType(), CommonString("PPtr<Object>"));
    // The size is the stored pair, 4 bytes of file ID and 8 of path ID, and not the size of the
    // reference in memory.
    EXPECT_EQ(reference.GetNode().m_ByteSize, 12);
    EXPECT_STREQ(Find("m_Reference.m_FileID").GetType(), "int");
    EXPECT_EQ(Find("m_Reference.m_FileID").GetNode().m_ByteSize, 4);
    EXPECT_EQ(Find("m_Reference.m_FileID").GetNode().m_MetaFlags,
              kTestReferenceFieldFlag | kPPtrMemberMetaFlags);
    EXPECT_STREQ(Find("m_Reference.m_PathID").GetType(), "SInt64");
    EXPECT_EQ(Find("m_Reference.m_PathID").GetNode().m_ByteSize, 8);
    EXPECT_EQ(Find("m_Reference.m_PathID").GetNode().m_MetaFlags,
              kTestReferenceFieldFlag | kPPtrMemberMetaFlags);
    // The "size" child of an array inherits the array field's flags.
    EXPECT_EQ(Find("m_References.Array.size").GetNode().m_MetaFlags, kTestReferenceArrayFlag);
    // A class name that is no common name goes to the tree's own strings.
    TypeTreeIterator element = Find("m_References.Array.data");
    EXPECT_STREQ(element.GetType(), "PPtr<TestObject>");
    EXPECT_EQ(element.GetNode().m_TypeNameOffset & kCommonStringOffsetBit, 0u);
    EXPECT_EQ(element.GetNode().m_ByteSize, 12);
}

// The offset of a member inside the object (offsetof is not defined for classes with virtual functions).
size_t OffsetIn(const void* object, const void* member)
{
    return static_cast<size_t>(static_cast<const char*>(member) - static_cast<const char*>(object));
}

TEST_F(TypeTreeBuildTest, ByteOffsetsAreRecordedForFieldsInsideTheObject)
{
    EXPECT_EQ(Find("m_Long").GetByteOffset(), OffsetIn(&object, &object.m_Long));
    EXPECT_EQ(Find("m_Inner.m_Weight").GetByteOffset(), OffsetIn(&object, &object.m_Inner.m_Weight));
    // The file ID is recorded at the start of the reference itself, the one place in memory that
    // stands for the pair.
    EXPECT_EQ(Find("m_Reference.m_FileID").GetByteOffset(), OffsetIn(&object, &object.m_Reference));
    // The base class's field lies inside the object too.
    EXPECT_LT(Find("m_Name").GetByteOffset(), sizeof(NamedObject));
    // The path ID has no place in the object, and neither have array nodes or elements.
    EXPECT_EQ(Find("m_Reference.m_PathID").GetByteOffset(), TypeTree::kNoByteOffset);
    EXPECT_EQ(Find("m_Inners.Array").GetByteOffset(), TypeTree::kNoByteOffset);
    EXPECT_EQ(Find("m_Inners.Array.data.m_Count").GetByteOffset(), TypeTree::kNoByteOffset);
}

TEST(TypeTreeBuild, ScriptDataFieldsGetTheHighBitAndOutsideFieldsNothing)
{
    struct Holder
    {
        int32_t native = 0;
    } holder;
    int32_t script[4] = {};
    int32_t elsewhere = 0;
    TypeTree tree;
    TypeTreeBuildTransfer transfer(kNoTransferOptions, tree, &holder, sizeof(holder));
    transfer.SetScriptDataRange(script, sizeof(script));
    transfer.BeginTransfer("Base", "MonoBehaviour", &holder, kNoTransferMetaFlags);
    transfer.Transfer(script[2], "m_Script");
    transfer.Transfer(elsewhere, "m_Elsewhere");
    transfer.EndTransfer();
    // script[2] lies 2 * 4 = 8 bytes into the script range; the high bit tells such an offset from
    // one inside the native object. Node 0 is the root, so the two fields are nodes 1 and 2.
    EXPECT_EQ(tree.GetByteOffset(1), 8u | 0x80000000u);
    EXPECT_EQ(tree.GetByteOffset(2), TypeTree::kNoByteOffset);
}

TEST(TypeTreeBuild, AlignWithoutChildrenChangesNothing)
{
    TypeTree tree;
    int32_t value = 0;
    TypeTreeBuildTransfer transfer(kNoTransferOptions, tree, &value, sizeof(value));
    // This call comes before any node is open, the next one while the root is open but has no
    // child. Neither has a field before it to mark, so the flags must stay 0.
    transfer.Align();
    transfer.BeginTransfer("Base", "Empty", &value, kNoTransferMetaFlags);
    transfer.Align();
    transfer.EndTransfer();
    EXPECT_EQ(tree.NodeCount(), 1u);
    EXPECT_EQ(tree.GetNode(0).m_MetaFlags, 0u);
}
} // namespace
