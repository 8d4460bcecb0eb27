/*
 * Copies an object by writing the source into a temporary block stream, reading the copy from
 * those same blocks and then remapping the copy's references. The stream must outlive the read,
 * because the block reader only points into it.
 */
#include "Runtime/serialization/cloning/StreamObjectDataCopier.h"

#include "Runtime/serialization/cache/BlockMemoryCacheWriter.h"
#include "Runtime/serialization/cache/MemoryCacherReadBlocks.h"
#include "Runtime/serialization/transfer/ReferenceRemapTransfer.h"
#include "Runtime/serialization/transfer/RemapFunctorTempRemapTable.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/serialization/transfer/StreamWriteTransfer.h"

void StreamObjectDataCopier::CopyObjectData(Object& source, Object& copy, const CloneRemapTable& table)
{
    BlockMemoryCacheWriter stream(kMemTempAlloc);
    StreamWriteTransfer write(kTransferObjectCopy);
    write.GetCachedWriter().InitWrite(stream);
    source.WriteObject(write);
    // Writing is completed before the block list and the length are taken below.
    write.GetCachedWriter().CompleteWriting();

    MemoryCacherReadBlocks blocks(stream.GetCacheBlocks(), stream.GetFileLength(),
                                  BlockMemoryCacheWriter::kBlockSize);
    StreamReadTransfer read(kTransferObjectCopy | kTransferReadingObjectCopy, copy.GetMemoryLabel());
    read.GetCachedReader().Init(&blocks, 0, stream.GetFileLength());
    copy.ReadObject(read);
    read.GetCachedReader().End();

    // Until this visit the copy still holds the instance IDs the source wrote; the table supplies
    // the clone's own.
    RemapFunctorTempRemapTable functor(table);
    ReferenceRemapTransfer remap(kTransferObjectCopy, functor, true);
    copy.RemapObjectReferences(remap);
}
