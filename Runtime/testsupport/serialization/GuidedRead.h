#pragma once
#include "Runtime/objects/Object.h"
#include "Runtime/serialization/ByteSwap.h"
#include "Runtime/serialization/transfer/TypeTreeBuildTransfer.h"
#include "Runtime/serialization/transfer/TypeTreeReadTransfer.h"
#include "Runtime/serialization/typetree/TypeTree.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

// An object's stored form as a serialized file holds it: the tree its routine builds and its bytes.
struct StoredForm
{
    TypeTree tree;
    std::vector<uint8_t> bytes;
};

// The tree of an object (through its entry point) or of a structure (rooted "Base" of its type name).
template <typename T> void BuildStoredTree(T& data, TypeTree& tree)
{
    TypeTreeBuildTransfer transfer(kNoTransferOptions, tree, &data, sizeof(T));
    if constexpr (std::is_base_of_v<Object, T>)
        data.BuildObjectTypeTree(transfer);
    else
        transfer.TransferRoot(data, T::GetTypeString());
}

template <typename T> StoredForm MakeStoredForm(T& data, TransferOptions options = kNoTransferOptions)
{
    StoredForm form;
    BuildStoredTree(data, form.tree);
    form.bytes = WriteToBytes(data, options);
    return form;
}

// The same stored bytes in the other byte order, walking the tree: every scalar of 2, 4 or 8 bytes and every
// array count reversed. "rgba" integers keep their bytes (their stored bytes are a colour's, in either
// order).
inline size_t SwapStoredNode(TypeTreeIterator node, std::vector<uint8_t>& bytes, size_t position)
{
    const TypeTreeNode& record = node.GetNode();
    if (record.m_IsArray != 0)
    {
        int32_t count;
        std::memcpy(&count, bytes.data() + position, 4);
        std::reverse(bytes.begin() + position, bytes.begin() + position + 4);
        position += 4;
        TypeTreeIterator element = node.Children().Next();
        for (int32_t i = 0; i < count; ++i)
            position = SwapStoredNode(element, bytes, position);
    }
    else if (node.Children().IsEnd())
    {
        size_t size = static_cast<size_t>(record.m_ByteSize);
        if (size > 1 && std::strcmp(node.GetName(), "rgba") != 0)
            std::reverse(bytes.begin() + position, bytes.begin() + position + size);
        position += size;
    }
    else
    {
        for (TypeTreeIterator child = node.Children(); !child.IsEnd(); child = child.Next())
            position = SwapStoredNode(child, bytes, position);
    }
    if ((record.m_MetaFlags & kAlignBytesFlag) != 0)
        position = (position + 3) & ~size_t(3);
    return position;
}

inline std::vector<uint8_t> SwappedStoredBytes(const StoredForm& form)
{
    std::vector<uint8_t> bytes = form.bytes;
    SwapStoredNode(form.tree.Root(), bytes, 0);
    return bytes;
}

// Reads an object (through its entry point) or a structure (its root) with the guided read over the whole
// byte range; answers the position End reached.
template <typename T>
size_t ReadGuided(T& data, const TypeTree& tree, const std::vector<uint8_t>& bytes,
                  TransferOptions options = kNoTransferOptions, size_t blockSize = 256)
{
    BlockedBytes blocks(bytes, blockSize);
    MemoryCacherReadBlocks cacher = blocks.Cacher();
    TypeTreeReadTransfer transfer;
    transfer.Setup(options, tree.Root(), 0, bytes.size(), kMemTempAlloc);
    transfer.GetCachedReader().Init(&cacher, 0, bytes.size());
    if constexpr (std::is_base_of_v<Object, T>)
        data.ReadObjectSafe(transfer);
    else
        transfer.TransferRoot(data, T::GetTypeString());
    return transfer.GetCachedReader().End();
}
