// Reads stored type trees from arbitrary bytes or from damaged valid trees. The first byte picks the format
// version, the byte order and the kind of input; a tree that reads must walk, compare and write back without
// fault, and what it writes must read back equal.
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/serialization/tests/support/TestObjects.h"
#include "Runtime/serialization/transfer/ObjectModelTransfer.h"
#include "Runtime/serialization/transfer/TypeTreeBuildTransfer.h"
#include "Runtime/serialization/typetree/CommonStringPool.h"
#include "Runtime/serialization/typetree/TypeTree.h"
#include "Runtime/testsupport/FuzzSupport.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
const int32_t kFormatVersions[] = {2, 3, 5, 9, 10, 11, 12, 15, 22};

// A valid stored tree of the test object with (offset, value) byte pairs from the input written over it.
dynamic_array<uint8_t> PatchedValidTree(int32_t formatVersion, bool swapped, const uint8_t* patches,
                                        size_t count)
{
    TestObject object;
    TypeTree tree;
    TypeTreeBuildTransfer transfer(kNoTransferOptions, tree, &object, sizeof(object));
    object.BuildObjectTypeTree(transfer);
    dynamic_array<uint8_t> bytes;
    tree.Write(bytes, formatVersion, swapped);
    for (size_t i = 0; i + 2 < count; i += 3)
        bytes[(patches[i] | (size_t(patches[i + 1]) << 8)) % bytes.size()] = patches[i + 2];
    return bytes;
}

void Walk(const TypeTree& tree)
{
    for (size_t position = 0; position < tree.NodeCount(); ++position)
    {
        TypeTreeIterator node(&tree, position);
        FuzzCheck(std::strlen(node.GetName()) < tree.GetStringBuffer().size() + 1043);
        FuzzCheck(std::strlen(node.GetType()) < tree.GetStringBuffer().size() + 1043);
        TypeTreeIterator child = node.Children();
        FuzzCheck(child.IsEnd() || child.GetPosition() == position + 1);
        TypeTreeIterator next = node.Next();
        FuzzCheck(next.IsEnd() || next.GetPosition() > position);
        TypeTreeIterator father = node.Father();
        FuzzCheck(father.IsEnd() || father.GetPosition() < position);
        node.LastChild();
        FuzzCheck(node.GetByteOffset() == TypeTree::kNoByteOffset);
    }
    FindTypeTreeNodeByPath(tree.Root(), "Array.data.first");
    FuzzCheck(TypeTree::Equals(tree.Root(), tree.Root()));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CommonStringPool::Create();
    RegisterObjectModelTransfer<TestObject>();
    InstallQuietConsole();
    if (size < 1)
        return 0;
    int32_t formatVersion = kFormatVersions[(data[0] & 0x3F) % (sizeof(kFormatVersions) / sizeof(int32_t))];
    bool swapped = (data[0] & 0x80) != 0;
    const uint8_t* begin = data + 1;
    const uint8_t* end = data + size;
    dynamic_array<uint8_t> patched;
    if ((data[0] & 0x40) != 0)
    {
        patched = PatchedValidTree(formatVersion, swapped, data + 1, size - 1);
        begin = patched.data();
        end = patched.data() + patched.size();
    }

    TypeTree tree;
    const uint8_t* cursor = begin;
    if (!tree.Read(cursor, end, formatVersion, swapped))
        return 0;
    FuzzCheck(cursor >= begin && cursor <= end);
    Walk(tree);

    dynamic_array<uint8_t> written;
    tree.Write(written, formatVersion, swapped);
    if (TypeTree::UsesBlobForm(formatVersion))
    {
        // The blob is copied as it is, so it writes back byte for byte.
        FuzzCheck(written.size() == static_cast<size_t>(cursor - begin));
        FuzzCheck(std::memcmp(written.data(), begin, written.size()) == 0);
    }
    TypeTree again;
    const uint8_t* rereadCursor = written.data();
    FuzzCheck(again.Read(rereadCursor, written.data() + written.size(), formatVersion, swapped));
    FuzzCheck(rereadCursor == written.data() + written.size());
    FuzzCheck(TypeTree::Equals(tree.Root(), again.Root()));
    return 0;
}
