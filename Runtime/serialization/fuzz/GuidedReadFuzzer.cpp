// Reads the test object with the type-tree-guided read from a stored tree and object bytes taken from the
// input, in both byte orders: either both arbitrary, or the object's own tree and bytes with byte patches.
// Whatever the tree and the bytes say, the read must stay inside the object's range, end, and never fault.
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/serialization/tests/support/TestObjects.h"
#include "Runtime/serialization/transfer/ObjectModelTransfer.h"
#include "Runtime/serialization/transfer/TypeConversions.h"
#include "Runtime/serialization/transfer/TypeTreeReadTransfer.h"
#include "Runtime/serialization/typetree/CommonStringPool.h"
#include "Runtime/serialization/typetree/TypeTree.h"
#include "Runtime/testsupport/FuzzSupport.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
const size_t kBlockSizes[] = {4, 16, 256, 7168};

void ReadGuided(const TypeTree& tree, const std::vector<uint8_t>& bytes, size_t blockSize,
                TransferOptions options)
{
    BlockedBytes blocks(bytes, blockSize);
    MemoryCacherReadBlocks cacher = blocks.Cacher();
    TestObject object;
    TypeTreeReadTransfer transfer;
    transfer.Setup(options, tree.Root(), 0, bytes.size(), kMemTempAlloc);
    transfer.GetCachedReader().Init(&cacher, 0, bytes.size());
    object.ReadObjectSafe(transfer);
    size_t end = transfer.GetCachedReader().End();
    FuzzCheck(transfer.GetCachedReader().HasFailed() || end <= bytes.size());
}

// The test object's own stored form, the tree in its blob form.
void ValidStoredForm(dynamic_array<uint8_t>& treeBlob, std::vector<uint8_t>& bytes)
{
    TestObject object;
    FillTestObject(object);
    TypeTree tree;
    TypeTreeBuildTransfer build(kNoTransferOptions, tree, &object, sizeof(object));
    object.BuildObjectTypeTree(build);
    tree.WriteBlob(treeBlob, false);
    bytes = WriteToBytes(object);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CommonStringPool::Create();
    RegisterObjectModelTransfer<TestObject>();
    static const bool conversions = (RegisterAllowedConversions(), true);
    (void)conversions;
    InstallQuietConsole();
    if (size < 3)
        return 0;
    size_t blockSize = kBlockSizes[data[0] % (sizeof(kBlockSizes) / sizeof(size_t))];
    dynamic_array<uint8_t> treeBlob;
    std::vector<uint8_t> bytes;
    if ((data[1] & 1) != 0)
    {
        // Patches (16-bit offset, value) over the valid tree, then (offset, value) over the valid bytes.
        ValidStoredForm(treeBlob, bytes);
        size_t treePatchEnd = 3 + std::min<size_t>(size_t(data[2]) * 3, size - 3);
        for (size_t i = 3; i + 2 < treePatchEnd; i += 3)
            treeBlob[(data[i] | (size_t(data[i + 1]) << 8)) % treeBlob.size()] = data[i + 2];
        for (size_t i = treePatchEnd; i + 1 < size; i += 2)
            bytes[data[i] % bytes.size()] = data[i + 1];
    }
    else
    {
        // The first data[2] bytes (times 4) are the tree, the rest the object.
        size_t treeSize = std::min<size_t>(size_t(data[2]) * 4, size - 3);
        treeBlob.assign(data + 3, data + 3 + treeSize);
        bytes.assign(data + 3 + treeSize, data + size);
    }
    TypeTree tree;
    const uint8_t* cursor = treeBlob.data();
    if (!tree.ReadBlob(cursor, treeBlob.data() + treeBlob.size(), false))
        return 0;
    ReadGuided(tree, bytes, blockSize, kNoTransferOptions);
    ReadGuided(tree, bytes, blockSize, kTransferSwapEndianess);
    return 0;
}
