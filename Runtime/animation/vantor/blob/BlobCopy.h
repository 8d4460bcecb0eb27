#pragma once
#include "Runtime/animation/vantor/blob/BlobTransfer.h"
#include "Runtime/animation/vantor/memory/Allocator.h"
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/serialization/transfer/BlobWriteTransfer.h"

#include <cstddef>

namespace vantor
{
// The root alignments of the two kinds of runtime memory blobs.
constexpr size_t kAvatarMemoryAlignment = 16;
constexpr size_t kControllerMemoryAlignment = 8;

// The byte length of a blob's written form: the root record at the root's alignment, each pointed record and
// each array's elements appended in visiting order at its own alignment, and the total padded to the root's
// alignment.
template <typename T> size_t BlobSize(T& root, size_t rootAlignment)
{
    BlobSizeTransfer measure;
    measure.Push(sizeof(T), rootAlignment);
    root.Transfer(measure);
    measure.AlignSize(rootAlignment);
    return measure.GetSize();
}

// Where a blob copy lives: its start as the allocator answered it and the bytes obtained there.
struct BlobCopyStorage
{
    void* start = nullptr;
    size_t size = 0;
};

// Places written blob bytes at a 16-byte boundary of the storage: an earlier copy's storage is reused when,
// its start rounded up to 16, it still holds them; else it is released with one Deallocate and new storage
// is obtained. Answers the copy, or null (the storage then empty) when no storage could be had.
void* PlaceBlobBytes(const dynamic_array<uint8_t>& bytes, memory::Allocator& allocator,
                     BlobCopyStorage& storage);

// Deep-copies the blob under root into storage of the allocator: the blob writer lays it out for the running
// platform (8-byte offsets and the cached pointer word, native byte order, no de-duplication) and the bytes
// are copied in one piece. The copy is released with one Deallocate of storage.start.
template <typename T>
T* CopyBlob(T& root, size_t rootAlignment, memory::Allocator& allocator, BlobCopyStorage& storage)
{
    dynamic_array<uint8_t> bytes(kMemDynamicArray);
    {
        BlobWriteTransfer writer(bytes, kNoTransferOptions, -2);
        writer.SetReduceCopy(false);
        writer.Push(sizeof(T), &root, rootAlignment);
        root.Transfer(writer);
        writer.Pop();
    }
    return static_cast<T*>(PlaceBlobBytes(bytes, allocator, storage));
}

// A copy in new storage.
template <typename T> T* CopyBlob(T& root, size_t rootAlignment, memory::Allocator& allocator)
{
    BlobCopyStorage storage;
    return CopyBlob(root, rootAlignment, allocator, storage);
}
} // namespace vantor
