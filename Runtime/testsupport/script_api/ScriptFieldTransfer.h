/*
 * Turns a script object's fields into bytes and reads such bytes back into an object, in memory
 * and without a file. Write produces the bytes; ReadPlain consumes them with no description of
 * their layout, while ReadGuided calls Write itself and pairs the result with a type tree built
 * from the same stored object. ScriptFieldTransfers sets up the shared state around these calls,
 * so it should outlive them.
 */
#pragma once
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/serialization/ScriptFieldCommands.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/classes/FieldRenaming.h"
#include "Runtime/serialization/cache/BlockMemoryCacheWriter.h"
#include "Runtime/serialization/cache/MemoryCacherReadBlocks.h"
#include "Runtime/serialization/renaming/FieldRenameTable.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/serialization/transfer/StreamWriteTransfer.h"
#include "Runtime/serialization/transfer/TypeConversions.h"
#include "Runtime/serialization/transfer/TypeTreeBuildTransfer.h"
#include "Runtime/serialization/transfer/TypeTreeReadTransfer.h"
#include "Runtime/serialization/typetree/CommonStringPool.h"
#include "Runtime/serialization/typetree/TypeTree.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// Script fields written and read back through the script field transfer, with the renaming table, the
// shared type names and the stored value conversions of a running engine, made while the object lives.
struct ScriptFieldTransfers
{
    ScriptFieldTransfers()
    {
        CommonStringPool::Create();
        RegisterAllowedConversions();
        FieldRenameTable::Create();
        ServiceSlot<FieldRenamingFunction>::Install(&RegisterFieldRenaming);
    }
    // Undoes the constructor in reverse order, so the renaming function is uninstalled before the
    // rename table is destroyed.
    ~ScriptFieldTransfers()
    {
        ServiceSlot<FieldRenamingFunction>::Install(nullptr);
        FieldRenameTable::Destroy();
        ClearAllowedConversions();
        CommonStringPool::Destroy();
    }
    // A copy would tear down the same shared state a second time when destroyed.
    ScriptFieldTransfers(const ScriptFieldTransfers&) = delete;
    ScriptFieldTransfers& operator=(const ScriptFieldTransfers&) = delete;
};

using Bytes = std::vector<uint8_t>;

inline Bytes Write(ScriptingObject* instance)
{
    BlockMemoryCacheWriter writer(kMemTempAlloc);
    StreamWriteTransfer transfer(kNoTransferOptions);
    transfer.GetCachedWriter().InitWrite(writer);
    RunScriptFieldTransfer(kScriptTransferWrite, &transfer, instance, ScriptingObjectGetClass(instance),
                           nullptr);
    transfer.GetCachedWriter().CompleteWriting();
    Bytes bytes;
    // Gathers the writer's separate cache blocks into one contiguous vector. The last block is
    // copied only up to the file length: with blocks of 256 bytes and 600 bytes written, the
    // copies are 256, 256 and 88. When nothing was written the result is empty.
    for (size_t position = 0; position < writer.GetFileLength(); position += writer.GetCacheSize())
    {
        const uint8_t* block = writer.GetCacheBlocks()[position / writer.GetCacheSize()];
        bytes.insert(bytes.end(), block,
                     block + std::min(writer.GetCacheSize(), writer.GetFileLength() - position));
    }
    return bytes;
}

// The bytes must have been written from fields laid out like the target's, since no type tree is
// passed to match them. They are taken by value because the buffer is padded here.
inline void ReadPlain(ScriptingObject* target, Bytes bytes)
{
    const size_t size = bytes.size();
    // Pads to a multiple of four and at least 256 bytes, so 5 becomes 256 and 301 becomes 304. The
    // whole buffer then serves as a single block, while size keeps the unpadded length as the end
    // of the data.
    bytes.resize(std::max<size_t>(256, (size + 3) & ~size_t(3)));
    uint8_t* blocks[] = {bytes.data()};
    MemoryCacherReadBlocks provider(blocks, size, bytes.size());
    StreamReadTransfer transfer(kNoTransferOptions, kMemBaseObject);
    transfer.GetCachedReader().Init(&provider, 0, size);
    RunScriptFieldTransfer(kScriptTransferPlainRead, &transfer, target, ScriptingObjectGetClass(target),
                           nullptr);
    transfer.GetCachedReader().End();
}

// Reads the stored instance's written fields into the target against the stored instance's type tree,
// as a script behaviour reads data of another layout.
inline void ReadGuided(ScriptingObject* target, ScriptingObject* stored)
{
    // The tree describes the stored object's class, not the target's, and so matches the bytes
    // written below.
    TypeTree tree;
    TypeTreeBuildTransfer build(kNoTransferOptions, tree, nullptr, 0);
    build.BeginTransfer("Base", "MonoBehaviour", nullptr, kNoTransferMetaFlags);
    RunScriptFieldTransfer(kScriptTransferTypeTreeBuild, &build, stored, ScriptingObjectGetClass(stored),
                           nullptr);
    build.EndTransfer();
    Bytes bytes = Write(stored);
    const size_t size = bytes.size();
    bytes.resize(std::max<size_t>(256, (size + 3) & ~size_t(3)));
    uint8_t* blocks[] = {bytes.data()};
    MemoryCacherReadBlocks provider(blocks, size, bytes.size());
    TypeTreeReadTransfer transfer;
    transfer.Setup(kNoTransferOptions, tree.Root(), 0, size, kMemTempAlloc);
    transfer.GetCachedReader().Init(&provider, 0, size);
    transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, true);
    transfer.SetCurrentTypeName(ScriptingClassGetName(ScriptingObjectGetClass(target)));
    RunScriptFieldTransfer(kScriptTransferTypeTreeRead, &transfer, target, ScriptingObjectGetClass(target),
                           nullptr);
    transfer.EndTransfer();
    transfer.GetCachedReader().End();
}
