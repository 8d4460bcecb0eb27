#pragma once
#include <cstdint>

// Option bits every transfer kind carries; the class routines and the file reader test them.
using TransferOptions = uint32_t;

enum : TransferOptions
{
    kNoTransferOptions = 0,
    // The data belongs to a serialized file: object references travel as (file ID, path ID) pairs.
    kTransferSerializedFile = 0x1,
    // Set by the file reader on every file's flags; carried along.
    kTransferFileReaderMark = 0x100,
    // The data is in the other byte order.
    kTransferSwapEndianess = 0x200,
    // Set when the running tree is built only to compare it with a stored one; carried along.
    kTransferBuildingForComparison = 0x2000,
    // Object copying in memory: the write, the read back and the reference remap; carried along.
    kTransferObjectCopy = 0x4000,
    // The loading path's load mode; carried along.
    kTransferLoadingPath = 0x800000,
    // The built-in resource files; carried along.
    kTransferBuiltinResources = 0x1000000,
    // The read back of an object copy; carried along.
    kTransferReadingObjectCopy = 0x10000000,
};

// Per-field flags: a routine passes them with each field and the tree builder stores them in the field's
// node. Other bits are attached by the classes and stored unchanged.
using TransferMetaFlags = uint32_t;

enum : TransferMetaFlags
{
    kNoTransferMetaFlags = 0,
    // The stored bytes of the next field start at the next multiple of 4.
    kAlignBytesFlag = 0x4000,
    // Some child of the node is followed by alignment, so the node's byte size leaves those bytes out.
    kAnyChildUsesAlignBytesFlag = 0x8000,
};
