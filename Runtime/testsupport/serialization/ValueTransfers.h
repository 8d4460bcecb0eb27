#pragma once
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/serialization/transfer/SwappedStreamReadTransfer.h"
#include "Runtime/serialization/transfer/TypeTreeBuildTransfer.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

// An owner holding one value as its field "m_Value", so that the value's node is built as any owner's field
// is: with the owner's meta flags, and byte offsets counted from the value's start.
template <typename T> struct ValueHolder
{
    T m_Value;
    TransferMetaFlags m_OwnerFlags = kNoTransferMetaFlags;

    static const char* GetTypeString() { return "ValueHolder"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Value, "m_Value", m_OwnerFlags);
    }
};

// The value's node and everything below it, one line per node, indented two spaces per level:
// "name type", "*" after a type name held in the tree's own buffer rather than the common one, " v<n>" for
// a version other than 1, " flags 0x<hex>" when not 0, " size <byte size>", and " @<offset>" when the
// tree records the field's offset from the value's start.
template <typename T>
std::vector<std::string> DescribeValueTree(const T& value,
                                           TransferMetaFlags ownerFlags = kNoTransferMetaFlags)
{
    ValueHolder<T> holder{value, ownerFlags};
    TypeTree tree;
    TypeTreeBuildTransfer transfer(kNoTransferOptions, tree, &holder, sizeof(holder));
    transfer.TransferRoot(holder, ValueHolder<T>::GetTypeString());

    std::vector<std::string> lines;
    for (size_t position = 1; position < tree.NodeCount(); ++position)
    {
        TypeTreeIterator node(&tree, position);
        const TypeTreeNode& record = node.GetNode();
        std::string line(2 * (record.m_Depth - 1), ' ');
        line += std::string(node.GetName()) + " " + node.GetType();
        if ((record.m_TypeNameOffset & kCommonStringOffsetBit) == 0)
            line += "*";
        if (record.m_Version != 1)
            line += " v" + std::to_string(record.m_Version);
        if (record.m_MetaFlags != 0)
        {
            char flags[16];
            std::snprintf(flags, sizeof(flags), "0x%X", record.m_MetaFlags);
            line += std::string(" flags ") + flags;
        }
        line += " size " + std::to_string(record.m_ByteSize);
        if (node.GetByteOffset() != TypeTree::kNoByteOffset)
            line += " @" + std::to_string(node.GetByteOffset());
        lines.push_back(line);
    }
    return lines;
}

// A value whose every byte differs from what a read stores, so that each field must come from the stream.
template <typename T> T Scribbled()
{
    static_assert(std::is_trivially_copyable_v<T>);
    T value;
    std::memset(static_cast<void*>(&value), 0x5A, sizeof(T));
    return value;
}

template <typename T> bool SameBytes(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// For a value stored as floats only: the write gives exactly these floats in this order; the plain read of
// them and the swapped read of their big-endian image both give the value back and consume every byte.
template <typename T> void ExpectFloatStream(T value, const std::vector<float>& streamOrder)
{
    StreamBytes little(false);
    StreamBytes big(true);
    for (float f : streamOrder)
    {
        little.Add(f);
        big.Add(f);
    }
    EXPECT_EQ(WriteToBytes(value), little.Bytes());

    T read = Scribbled<T>();
    EXPECT_EQ(ReadFromBytes<StreamReadTransfer>(read, little.Bytes()), little.Bytes().size());
    EXPECT_TRUE(SameBytes(read, value));

    T swapped = Scribbled<T>();
    EXPECT_EQ(ReadFromBytes<SwappedStreamReadTransfer>(swapped, big.Bytes()), big.Bytes().size());
    EXPECT_TRUE(SameBytes(swapped, value));
}
