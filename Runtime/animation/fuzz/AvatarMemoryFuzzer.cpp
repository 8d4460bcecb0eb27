// Arbitrary bytes read as an Animator's avatar memory with the plain and the swapped stream read (the first
// byte picks the block size). No read may pass the bytes; a record that was read is copied as a blob, whose
// fields must lie where the record holds them, and it is measured.
#include "Runtime/animation/vantor/avatar/AvatarRecords.h"
#include "Runtime/animation/vantor/blob/BlobCopy.h"
#include "Runtime/animation/vantor/memory/VantorAllocator.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/serialization/transfer/SwappedStreamReadTransfer.h"
#include "Runtime/testsupport/FuzzSupport.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
const size_t kBlockSizes[] = {4, 16, 256};
// The bytes of the record's fields: three transforms, the pivot, its weight and two flags.
constexpr size_t kFieldBytes = 166;

template <typename ReadTransfer> void ReadAvatarMemory(MemoryCacherReadBlocks& cacher, size_t length)
{
    vantor::AvatarMemory memory;
    ReadTransfer transfer(kNoTransferOptions, kMemTempAlloc);
    transfer.GetCachedReader().Init(&cacher, 0, length);
    vantor::TransferAvatarMemory(memory, transfer);
    FuzzCheck(transfer.GetCachedReader().HasFailed() || transfer.GetCachedReader().End() <= length);

    vantor::memory::VantorAllocator heap(kMemTempAlloc);
    vantor::AvatarMemory* copy = vantor::CopyBlob(memory, vantor::kAvatarMemoryAlignment, heap);
    FuzzCheck(copy != nullptr);
    FuzzCheck(std::memcmp(copy, &memory, kFieldBytes) == 0);
    heap.Deallocate(copy);
    FuzzCheck(vantor::BlobSize(memory, vantor::kAvatarMemoryAlignment) == sizeof(vantor::AvatarMemory));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (InstallQuietConsole(), true);
    (void)quiet;
    if (size < 1)
        return 0;
    const size_t blockSize = kBlockSizes[data[0] % (sizeof(kBlockSizes) / sizeof(size_t))];
    std::vector<uint8_t> bytes(data + 1, data + size);
    BlockedBytes blocks(bytes, blockSize);
    MemoryCacherReadBlocks cacher = blocks.Cacher();
    ReadAvatarMemory<StreamReadTransfer>(cacher, bytes.size());
    ReadAvatarMemory<SwappedStreamReadTransfer>(cacher, bytes.size());
    return 0;
}
