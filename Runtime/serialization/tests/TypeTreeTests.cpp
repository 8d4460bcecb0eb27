/*
 * Checks the common string buffer, the pool that finds names in it, and TypeTree itself: its
 * strings, its node order, its equality and its stored forms. Names are kept as offsets, and a bit
 * in the offset tells the common buffer from the tree's own one, so many expectations compare
 * offsets or pointers rather than texts. The stored-form tests write or compose bytes, read them
 * with a cursor, and look at the result, the tree and where the cursor stopped. Format version 15
 * is read as a blob of flat nodes, version 9 as a recursive form.
 */
#include "Runtime/foundation/startup/StartupCallbacks.h"
#include "Runtime/foundation/strings/CommonStringPoolLookup.h"
#include "Runtime/serialization/transfer/TypeTreeBuildTransfer.h"
#include "Runtime/serialization/typetree/CommonStringBuffer.h"
#include "Runtime/serialization/typetree/CommonStringPool.h"
#include "Runtime/serialization/typetree/TypeTree.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace
{
// Adds a child under a parent with the given names and byte size.
size_t AddTreeNode(TypeTree& tree, size_t parent, const char* type, const char* name, int32_t byteSize)
{
    size_t node = tree.AddChildNode(parent).GetPosition();
    tree.SetTypeName(node, type);
    tree.SetFieldName(node, name);
    tree.GetNode(node).m_ByteSize = byteSize;
    return node;
}

TEST(CommonStrings, NamesSitAtTheirStoredOffsets)
{
    // Stored trees refer to these names by offset: the buffer is part of the file format.
    const struct
    {
        uint32_t offset;
        const char* name;
    } stored[] = {{0, "AABB"},     {161, "float"},    {172, "GameObject"},
                  {222, "int"},    {427, "m_Name"},   {894, "TypelessData"},
                  {981, "vector"}, {997, "Vector3f"}, {1015, "m_ScriptingClassIdentifier"},
                  {1042, ""}};
    for (const auto& entry : stored)
        EXPECT_STREQ(kCommonStringBuffer + entry.offset, entry.name) << entry.offset;
}

TEST(CommonStrings, BufferHoldsDistinctNamesBackToBackEndingWithTheEmptyOne)
{
    // The closing empty name is the array's last byte, at 1042, so the size is 1043. The loop
    // below relies on that final NUL to end every text it reads.
    ASSERT_EQ(sizeof(kCommonStringBuffer), 1043u);
    ASSERT_EQ(kCommonStringBuffer[sizeof(kCommonStringBuffer) - 1], '\0');
    std::set<std::string> names;
    size_t offset = 0;
    size_t count = 0;
    // Each step passes one name and its NUL: "AABB" takes 5 bytes, so the next name starts at 5.
    // An empty name would show as two NULs in a row.
    while (offset < sizeof(kCommonStringBuffer) - 1)
    {
        const std::string name = kCommonStringBuffer + offset;
        EXPECT_FALSE(name.empty()) << "an empty name before the end, at " << offset;
        EXPECT_TRUE(names.insert(name).second) << name << " twice";
        offset += name.size() + 1;
        ++count;
    }
    EXPECT_EQ(offset, sizeof(kCommonStringBuffer) - 1) << "the last name runs into the closing empty one";
    // The closing empty name is not among the 99, because the loop stops in front of it.
    EXPECT_EQ(count, 99u);
}

TEST(CommonStrings, PoolResolvesTextsToTheBuffersOwnCopy)
{
    const CommonStringPool* pool = GetCommonStringPool();
    ASSERT_NE(pool, nullptr);
    // The std::string gives the text an address outside the buffer, so the pool has to find it by
    // its characters. The comparison below is one of pointers.
    std::string vector3 = "Vector3f";
    EXPECT_EQ(pool->Lookup(vector3.c_str()), kCommonStringBuffer + 997);
    EXPECT_EQ(pool->Lookup(""), kCommonStringBuffer + 1042);
    // A pointer into the buffer comes back unchanged, even from the middle of an entry.
    EXPECT_EQ(pool->Lookup(kCommonStringBuffer + 2), kCommonStringBuffer + 2);
    EXPECT_EQ(pool->Lookup("NotACommonName"), nullptr);
    EXPECT_EQ(pool->Lookup(nullptr), nullptr);
    // The pool is the foundation's lookup, so pooled strings share the buffer.
    EXPECT_EQ(FindCommonString(vector3.c_str()), kCommonStringBuffer + 997);
    EXPECT_EQ(CommonEmptyString(), kCommonStringBuffer + 1042);
}

// Run in a child process: the process's start-up and shut-down callbacks run once.
TEST(CommonStrings, PoolLivesFromStartUpToShutDown)
{
    // The exit code names the step that failed: 1 if Destroy left a pool or the foundation's
    // lookup behind, 2 if start-up did not bring them back, 3 if shut-down did not remove them.
    // Destroy comes first because the running test process already has a pool.
    EXPECT_EXIT(
        {
            CommonStringPool::Destroy();
            if (GetCommonStringPool() != nullptr || FindCommonString("int") != nullptr)
                std::exit(1);
            RunStartupCallbacks();
            if (GetCommonStringPool() == nullptr || FindCommonString("int") != CommonString("int"))
                std::exit(2);
            RunShutdownCallbacks();
            std::exit(GetCommonStringPool() == nullptr && FindCommonString("int") == nullptr ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(CommonStrings, EqualStringsComparesPooledNamesByPointer)
{
    std::string copy = "int";
    // Only one side points into the buffer here, so the texts have to be compared.
    EXPECT_TRUE(EqualStrings(CommonString("int"), copy.c_str()));
    EXPECT_TRUE(EqualStrings(CommonString("int"), CommonString("int")));
    // Two pointers into the buffer differ even when one is a suffix of the other's text.
    EXPECT_FALSE(EqualStrings(CommonString("unsigned int") + 9, CommonString("int")));
    // A null is equal to another null only, not to an empty text.
    EXPECT_FALSE(EqualStrings(nullptr, ""));
    EXPECT_TRUE(EqualStrings(nullptr, nullptr));
}

TEST(TypeTreeStrings, InternPrefersTheCommonBufferAndSharesOwnTexts)
{
    TypeTree tree;
    EXPECT_EQ(tree.InternString("int"), 222u | kCommonStringOffsetBit);
    EXPECT_EQ(tree.InternString(""), 1042u | kCommonStringOffsetBit);
    uint32_t first = tree.InternString("m_Custom");
    size_t size = tree.GetStringBuffer().size();
    EXPECT_EQ(tree.InternString("m_Custom"), first);
    EXPECT_EQ(tree.GetStringBuffer().size(), size);
    // The buffer holds this one text and its NUL, 9 bytes. The two common names interned before it
    // took no room.
    EXPECT_EQ(size, sizeof("m_Custom"));
    EXPECT_STREQ(tree.GetString(first), "m_Custom");
}

TEST(TypeTreeShape, NewTreeHasOneRootNode)
{
    TypeTree tree;
    ASSERT_EQ(tree.NodeCount(), 1u);
    const TypeTreeNode& root = tree.GetNode(0);
    EXPECT_EQ(root.m_Version, 1);
    EXPECT_EQ(root.m_Depth, 0);
    EXPECT_EQ(root.m_ByteSize, -1);
    // -1 marks a node without an index; the tree has made its root, but nothing has numbered it.
    EXPECT_EQ(root.m_Index, -1);
    EXPECT_EQ(root.m_MetaFlags, 0u);
    EXPECT_EQ(tree.Root().GetByteOffset(), TypeTree::kNoByteOffset);
}

TEST(TypeTreeShape, IteratorsWalkTheFlatPreOrder)
{
    // Base { a { a1 { deep } }, b, c { c1 } }
    TypeTree tree;
    // Nodes are added in visiting order, which gives the positions a 1, a1 2, deep 3, b 4, c 5 and
    // c1 6.
    size_t a = AddTreeNode(tree, 0, "A", "a", 4);
    size_t a1 = AddTreeNode(tree, a, "int", "a1", 4);
    size_t deep = AddTreeNode(tree, a1, "int", "deep", 4);
    size_t b = AddTreeNode(tree, 0, "int", "b", 4);
    size_t c = AddTreeNode(tree, 0, "C", "c", 4);
    size_t c1 = AddTreeNode(tree, c, "int", "c1", 4);

    TypeTreeIterator root = tree.Root();
    EXPECT_EQ(root.Children().GetPosition(), a);
    EXPECT_EQ(TypeTreeIterator(&tree, a).Next().GetPosition(), b);
    // The last child of a has no sibling although deeper nodes follow.
    EXPECT_TRUE(TypeTreeIterator(&tree, a1).Next().IsEnd());
    EXPECT_TRUE(TypeTreeIterator(&tree, b).Children().IsEnd());
    EXPECT_EQ(TypeTreeIterator(&tree, deep).Father().GetPosition(), a1);
    EXPECT_EQ(TypeTreeIterator(&tree, c1).Father().GetPosition(), c);
    EXPECT_TRUE(root.Father().IsEnd());
    // LastChild starts from a child and runs along its siblings: from a past b to c. For an only
    // child, as in the next line, it is that child itself.
    EXPECT_EQ(root.Children().LastChild().GetPosition(), c);
    EXPECT_EQ(TypeTreeIterator(&tree, c1).LastChild().GetPosition(), c1);
    EXPECT_EQ(FindTypeTreeNodeByPath(root, "a.a1.deep").GetPosition(), deep);
    // Each part of a path must be a whole name: "a" does not find "a1" by its beginning.
    EXPECT_TRUE(FindTypeTreeNodeByPath(root, "a.a").IsEnd());
    EXPECT_TRUE(FindTypeTreeNodeByPath(root, "c.c1.x").IsEnd());
}

TEST(TypeTreeEquality, OnlyLayoutFieldsCount)
{
    // Gives both sides the same tree, with s at 1, x at 2 and y at 3. The changes below address
    // the nodes by these positions.
    auto build = [](TypeTree& tree)
    {
        size_t s = AddTreeNode(tree, 0, "S", "s", 5);
        AddTreeNode(tree, s, "int", "x", 4);
        AddTreeNode(tree, s, "bool", "y", 1);
    };
    struct Case
    {
        const char* change;
        void (*apply)(TypeTree&);
        bool equal;
    } cases[] = {
        {"nothing", [](TypeTree&) {}, true},
        {"is-array", [](TypeTree& t) { t.GetNode(2).m_IsArray = 1; }, true},
        {"index", [](TypeTree& t) { t.GetNode(2).m_Index = 9; }, true},
        {"other meta flags",
         [](TypeTree& t) { t.GetNode(2).m_MetaFlags |= 0x800 | kAnyChildUsesAlignBytesFlag; }, true},
        {"byte offsets", [](TypeTree& t) { t.SetByteOffset(2, 4); }, true},
        {"align flag", [](TypeTree& t) { t.GetNode(3).m_MetaFlags |= kAlignBytesFlag; }, false},
        {"byte size", [](TypeTree& t) { t.GetNode(3).m_ByteSize = 2; }, false},
        {"version", [](TypeTree& t) { t.GetNode(1).m_Version = 2; }, false},
        {"field name", [](TypeTree& t) { t.SetFieldName(2, "z"); }, false},
        {"type name", [](TypeTree& t) { t.SetTypeName(2, "float"); }, false},
        {"extra child", [](TypeTree& t) { AddTreeNode(t, 1, "int", "w", 4); }, false},
    };
    for (const Case& c : cases)
    {
        TypeTree left, right;
        build(left);
        build(right);
        c.apply(right);
        EXPECT_EQ(TypeTree::Equals(left.Root(), right.Root()), c.equal) << c.change;
        // Asked in both directions, because the extra child exists on one side only and a walk led
        // by the shorter tree could miss it.
        EXPECT_EQ(TypeTree::Equals(right.Root(), left.Root()), c.equal) << c.change;
    }
}

// Holds a tree built from the unfilled TestObject, as the source that the tests write out and read
// back.
class StoredTypeTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TypeTreeBuildTransfer transfer(kNoTransferOptions, built, &object, sizeof(object));
        object.BuildObjectTypeTree(transfer);
    }

    TestObject object;
    TypeTree built;
};

TEST_F(StoredTypeTreeTest, BothFormsRoundTripInBothByteOrders)
{
    // Pairs a format version with a byte order. Both stored forms appear in both orders, with
    // older versions beside them, since each version may lay out its fields in its own way.
    struct Case
    {
        int32_t formatVersion;
        bool swapped;
    } cases[] = {{15, false}, {15, true}, {10, true}, {9, false}, {9, true}, {11, false}, {2, true}};
    for (const Case& c : cases)
    {
        dynamic_array<uint8_t> stored;
        built.Write(stored, c.formatVersion, c.swapped);
        stored.push_back(0xEE); // whatever follows the tree stays unread

        TypeTree read;
        const uint8_t* cursor = stored.data();
        ASSERT_TRUE(read.Read(cursor, stored.data() + stored.size(), c.formatVersion, c.swapped))
            << c.formatVersion << " " << c.swapped;
        // The cursor must stop at the extra byte, so that a caller can go on reading behind the
        // tree.
        EXPECT_EQ(cursor, stored.data() + stored.size() - 1);
        EXPECT_TRUE(TypeTree::Equals(built.Root(), read.Root())) << c.formatVersion << " " << c.swapped;
        ASSERT_EQ(read.NodeCount(), built.NodeCount());
        for (size_t position = 0; position < built.NodeCount(); ++position)
        {
            const TypeTreeNode& a = built.GetNode(position);
            const TypeTreeNode& b = read.GetNode(position);
            // These are compared one by one because Equals ignores the is-array mark, the index
            // and most meta flags, and would not notice their loss.
            EXPECT_EQ(a.m_Depth, b.m_Depth);
            EXPECT_EQ(a.m_IsArray, b.m_IsArray);
            EXPECT_EQ(a.m_Index, b.m_Index);
            EXPECT_EQ(a.m_MetaFlags, b.m_MetaFlags);
            // Stored trees carry no byte offsets.
            EXPECT_EQ(read.GetByteOffset(position), TypeTree::kNoByteOffset);
        }
    }
}

TEST_F(StoredTypeTreeTest, FormatVersion3HasNoIndexOrMetaFlags)
{
    dynamic_array<uint8_t> stored;
    // Nodes read from this version keep the index and flags that a new node starts with, -1 and 0.
    built.WriteRecursive(stored, 3, false);
    TypeTree read;
    const uint8_t* cursor = stored.data();
    ASSERT_TRUE(read.Read(cursor, stored.data() + stored.size(), 3, false));
    ASSERT_EQ(read.NodeCount(), built.NodeCount());
    for (size_t position = 0; position < read.NodeCount(); ++position)
    {
        EXPECT_EQ(read.GetNode(position).m_Index, -1);
        EXPECT_EQ(read.GetNode(position).m_MetaFlags, 0u);
    }
    // Without the align flags the layouts no longer compare equal.
    EXPECT_FALSE(TypeTree::Equals(built.Root(), read.Root()));
}

TEST_F(StoredTypeTreeTest, TruncatedOrNegativeBlobsLeaveTheTreeUnchanged)
{
    dynamic_array<uint8_t> stored;
    built.WriteBlob(stored, false);
    // A blob starts with two 32-bit numbers, the node count and the size of the string buffer.
    // This returns a copy with both replaced and all other bytes as written.
    auto withHeader = [&](int32_t nodes, int32_t strings)
    {
        dynamic_array<uint8_t> copy = stored;
        std::memcpy(copy.data(), &nodes, 4);
        std::memcpy(copy.data() + 4, &strings, 4);
        return copy;
    };
    int32_t nodeCount = static_cast<int32_t>(built.NodeCount());
    int32_t stringSize = static_cast<int32_t>(built.GetStringBuffer().size());
    dynamic_array<uint8_t> unterminated = stored;
    unterminated.back() = 'x';
    // The length is kept apart from the bytes, so a blob can be cut without copying it. Seven
    // bytes are one short of the 8-byte header. A count of 0x7FFFFFFF times the node size does not
    // fit 32 bits, so the check must not wrap around and accept it. The last byte of a blob is the
    // NUL that ends its strings; without it, reading a name could run off the buffer.
    struct Case
    {
        const char* name;
        dynamic_array<uint8_t> bytes;
        size_t length;
    } cases[] = {
        {"one byte short", stored, stored.size() - 1},
        {"header only", stored, 7},
        {"node count beyond the data", withHeader(nodeCount + 1, stringSize), stored.size()},
        {"huge node count", withHeader(0x7FFFFFFF, stringSize), stored.size()},
        {"negative node count", withHeader(-1, stringSize), stored.size()},
        {"negative string size", withHeader(nodeCount, -1), stored.size()},
        {"string buffer without final NUL", unterminated, unterminated.size()},
    };
    for (const Case& c : cases)
    {
        TypeTree read;
        const uint8_t* cursor = c.bytes.data();
        EXPECT_FALSE(read.Read(cursor, c.bytes.data() + c.length, 15, false)) << c.name;
        // A refused blob moves nothing: the cursor is still at its start, and the tree still has
        // the single root it was made with.
        EXPECT_EQ(cursor, c.bytes.data()) << c.name;
        EXPECT_EQ(read.NodeCount(), 1u) << c.name;
    }
}

TEST(StoredTypeTree, BlobOfZeroNodesHasNoRoot)
{
    // The header alone, with zero nodes and zero string bytes, is valid. The tree then loses even
    // the root it was made with.
    uint8_t blob[8] = {};
    TypeTree tree;
    const uint8_t* cursor = blob;
    ASSERT_TRUE(tree.ReadBlob(cursor, blob + 8, false));
    EXPECT_EQ(tree.NodeCount(), 0u);
    EXPECT_TRUE(tree.Root().IsEnd());
}

TEST(StoredTypeTree, NameOffsetsOutsideTheirBufferReadAsEmpty)
{
    // Both name offsets point outside. 5000 with the common bit lies beyond the 1043 bytes of the
    // common buffer, and 2 is just past the tree's own two bytes, "a" and its NUL. Loading
    // succeeds; it is the lookup of each name that must answer with an empty text.
    TypeTreeNode node{1, 0, 0, 5000u | kCommonStringOffsetBit, 2, 4, 0, 0};
    std::vector<uint8_t> blob =
        StreamBytes()
            .Add<int32_t>(1)
            .Add<int32_t>(2)
            .AddRaw(std::string_view(reinterpret_cast<const char*>(&node), sizeof(node)))
            .AddRaw(std::string_view("a\0", 2))
            .Bytes();
    TypeTree tree;
    const uint8_t* cursor = blob.data();
    ASSERT_TRUE(tree.ReadBlob(cursor, blob.data() + blob.size(), false));
    EXPECT_STREQ(tree.Root().GetType(), "");
    EXPECT_STREQ(tree.Root().GetName(), "");
}

// One node of the recursive form of format version 9: type, name, byte size, index, is-array, version, meta
// flags, child count.
StreamBytes& AddRecursiveNode(StreamBytes& bytes, const char* type, const char* name, int32_t childCount)
{
    // The names are stored with their NUL and without a length, so it is added to each by hand.
    bytes.AddRaw(std::string(type) + '\0').AddRaw(std::string(name) + '\0');
    // Six 4-byte values follow the names. The children themselves are not written here: the caller
    // has to add as many nodes as childCount says, right after this one.
    return bytes.Add<int32_t>(4)
        .Add<int32_t>(0)
        .Add<int32_t>(0)
        .Add<int32_t>(1)
        .Add<uint32_t>(0)
        .Add<int32_t>(childCount);
}

bool ReadRecursive(TypeTree& tree, const std::vector<uint8_t>& bytes)
{
    const uint8_t* cursor = bytes.data();
    return tree.Read(cursor, bytes.data() + bytes.size(), 9, false);
}

TEST(StoredTypeTree, RecursiveFormRenamesLegacyIntegerTypes)
{
    StreamBytes bytes;
    AddRecursiveNode(bytes, "Base", "Base", 2);
    AddRecursiveNode(bytes, "SInt32", "m_A", 0);
    AddRecursiveNode(bytes, "UInt32", "m_B", 0);
    TypeTree tree;
    ASSERT_TRUE(ReadRecursive(tree, bytes.Bytes()));
    // "SInt32" is stored under its newer name "int", at 222 in the common buffer, so old trees
    // compare equal to trees built now.
    EXPECT_EQ(tree.GetNode(1).m_TypeNameOffset, 222u | kCommonStringOffsetBit);
    EXPECT_STREQ(TypeTreeIterator(&tree, 2).GetType(), "unsigned int");
    EXPECT_EQ(tree.GetNode(2).m_Depth, 1);
}

TEST(StoredTypeTree, RecursiveFormLimitsReportTheInvalidHeader)
{
    const char* kReport = "Fatal error while reading file. Header is invalid!";
    StreamBytes tooManyChildren;
    // No children follow in the bytes. Data that merely ends fails without a message, so the
    // report shows that the count itself was refused.
    AddRecursiveNode(tooManyChildren, "Base", "Base", 5001);
    StreamBytes negativeChildren;
    AddRecursiveNode(negativeChildren, "Base", "Base", -1);
    StreamBytes tooDeep;
    // Writes 51 nodes, each the only child of the one before, so the last has depth 50. The chain
    // below stops at 50 nodes, depth 49, and closes with a child count of 0 so that it is
    // complete.
    for (int depth = 0; depth <= 50; ++depth)
        AddRecursiveNode(tooDeep, "S", "s", 1);
    StreamBytes deepestAllowed;
    for (int depth = 0; depth < 50; ++depth)
        AddRecursiveNode(deepestAllowed, "S", "s", depth < 49 ? 1 : 0);

    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        bool succeeds;
    } cases[] = {
        {"5001 children", tooManyChildren.Bytes(), false},
        {"negative child count", negativeChildren.Bytes(), false},
        {"depth 50", tooDeep.Bytes(), false},
        {"depth 49", deepestAllowed.Bytes(), true},
    };
    for (const Case& c : cases)
    {
        ConsoleCapture console;
        TypeTree tree;
        EXPECT_EQ(ReadRecursive(tree, c.bytes), c.succeeds) << c.name;
        EXPECT_EQ(console.Contains(kReport), !c.succeeds) << c.name;
    }
}

TEST(StoredTypeTree, TruncatedRecursiveFormFailsQuietly)
{
    StreamBytes bytes;
    AddRecursiveNode(bytes, "Base", "Base", 1);
    AddRecursiveNode(bytes, "int", "m_Value", 0);
    std::vector<uint8_t> full = bytes.Bytes();
    // The cuts fall at different places: no data at all, inside the first type name before its
    // NUL, two bytes into the number after the two 5-byte names, and one byte short of the second
    // node's child count.
    for (size_t length : {size_t(0), size_t(3), size_t(12), full.size() - 1})
    {
        ConsoleCapture console;
        TypeTree tree;
        EXPECT_FALSE(ReadRecursive(tree, std::vector<uint8_t>(full.begin(), full.begin() + length)))
            << length;
        EXPECT_TRUE(console.Texts().empty()) << length;
    }
}
// A tree that already holds nodes is replaced, never merged into: the result is the stored tree alone.
TEST(StoredTypeTree, RecursiveFormReplacesWhatTheTreeHeld)
{
    StreamBytes first;
    AddRecursiveNode(first, "Old", "Base", 2);
    AddRecursiveNode(first, "int", "m_A", 0);
    AddRecursiveNode(first, "int", "m_B", 0);
    StreamBytes second;
    AddRecursiveNode(second, "New", "Base", 1);
    AddRecursiveNode(second, "float", "m_C", 0);

    TypeTree tree;
    ASSERT_TRUE(ReadRecursive(tree, first.Bytes()));
    ASSERT_TRUE(ReadRecursive(tree, second.Bytes()));
    // The first tree had three nodes and the second has two: 5 would mean appending, 3 overwriting
    // without dropping the rest.
    ASSERT_EQ(tree.NodeCount(), 2u);
    EXPECT_STREQ(tree.Root().GetType(), "New");
    EXPECT_STREQ(tree.Root().Children().GetName(), "m_C");
    EXPECT_TRUE(tree.Root().Children().Next().IsEnd());
    EXPECT_EQ(tree.GetByteOffset(0), TypeTree::kNoByteOffset);
}
} // namespace
