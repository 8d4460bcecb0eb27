#pragma once
#include "Runtime/objects/Object.h"
#include "Runtime/serialization/cache/BlockMemoryCacheWriter.h"
#include "Runtime/serialization/cache/MemoryCacherReadBlocks.h"
#include "Runtime/serialization/transfer/ReferenceRemapTransfer.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/serialization/transfer/StreamWriteTransfer.h"
#include "Runtime/serialization/transfer/SwappedStreamReadTransfer.h"
#include "Runtime/serialization/transfer/TypeTreeBuildTransfer.h"
#include "Runtime/serialization/transfer/TypeTreeReadTransfer.h"

#include <cstdint>
#include <type_traits>
#include <vector>

// An object's transfer goes through its entry point for the kind, as the engine calls it.
inline void RunObjectTransfer(Object& object, StreamWriteTransfer& transfer)
{
    object.WriteObject(transfer);
}
inline void RunObjectTransfer(Object& object, StreamReadTransfer& transfer)
{
    object.ReadObject(transfer);
}
inline void RunObjectTransfer(Object& object, SwappedStreamReadTransfer& transfer)
{
    object.ReadObjectSwapped(transfer);
}
inline void RunObjectTransfer(Object& object, ReferenceRemapTransfer& transfer)
{
    object.RemapObjectReferences(transfer);
}
inline void RunObjectTransfer(Object& object, TypeTreeBuildTransfer& transfer)
{
    object.BuildObjectTypeTree(transfer);
}

inline void RunObjectTransfer(Object& object, TypeTreeReadTransfer& transfer)
{
    object.ReadObjectSafe(transfer);
}

// Runs an object's entry point, or a structure's routine directly.
template <typename T, typename TransferFunction> void RunTransfer(T& data, TransferFunction& transfer)
{
    if constexpr (std::is_base_of_v<Object, T>)
        RunObjectTransfer(data, transfer);
    else
        data.Transfer(transfer);
}

// Writes an object or structure with StreamWriteTransfer into 256-byte memory blocks and answers the bytes.
template <typename T>
std::vector<uint8_t> WriteToBytes(T& object, TransferOptions options = kNoTransferOptions)
{
    BlockMemoryCacheWriter sink(kMemTempAlloc);
    StreamWriteTransfer transfer(options);
    transfer.GetCachedWriter().InitWrite(sink);
    RunTransfer(object, transfer);
    transfer.GetCachedWriter().CompleteWriting();

    std::vector<uint8_t> bytes(sink.GetFileLength());
    MemoryCacherReadBlocks reader(sink.GetCacheBlocks(), sink.GetFileLength(), sink.GetCacheSize());
    ReadFileCache(reader, bytes.data(), 0, bytes.size());
    return bytes;
}

// Bytes laid out in blocks of a given size, for reading through MemoryCacherReadBlocks.
class BlockedBytes
{
public:
    BlockedBytes(const std::vector<uint8_t>& bytes, size_t blockSize)
        : m_Size(bytes.size()), m_BlockSize(blockSize)
    {
        for (size_t start = 0; start < bytes.size(); start += blockSize)
            m_Blocks.emplace_back(bytes.begin() + start,
                                  bytes.begin() + std::min(bytes.size(), start + blockSize));
        for (std::vector<uint8_t>& block : m_Blocks)
            m_Pointers.push_back(block.data());
    }

    MemoryCacherReadBlocks Cacher() { return {m_Pointers.data(), m_Size, m_BlockSize}; }

private:
    size_t m_Size;
    size_t m_BlockSize;
    std::vector<std::vector<uint8_t>> m_Blocks;
    std::vector<uint8_t*> m_Pointers;
};

// Reads an object from bytes with a binary read kind over the whole range; answers the position End reached.
template <typename ReadTransfer, typename T>
size_t ReadFromBytes(T& object, const std::vector<uint8_t>& bytes, size_t blockSize = 256,
                     TransferOptions options = kNoTransferOptions)
{
    BlockedBytes blocks(bytes, blockSize);
    MemoryCacherReadBlocks cacher = blocks.Cacher();
    ReadTransfer transfer(options, kMemTempAlloc);
    transfer.GetCachedReader().Init(&cacher, 0, bytes.size());
    RunTransfer(object, transfer);
    return transfer.GetCachedReader().End();
}
