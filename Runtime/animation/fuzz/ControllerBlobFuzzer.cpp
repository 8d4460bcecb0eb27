// Arbitrary bytes read as a controller constant and as a controller memory with the plain and the swapped
// stream read (the first byte picks the block size), in a chained allocator as a reading asset would. No
// read may pass the bytes; what was read is copied as a blob, which must measure as the copy's length. A
// constant read whole goes through the checks a stored controller runs; one they pass has its instance
// records made, which follow every index the checks cover.
#include "Runtime/animation/vantor/blob/BlobCopy.h"
#include "Runtime/animation/vantor/controller/ControllerConstant.h"
#include "Runtime/animation/vantor/controller/ControllerConstantChecks.h"
#include "Runtime/animation/vantor/controller/ControllerRecords.h"
#include "Runtime/animation/vantor/memory/ChainedAllocator.h"
#include "Runtime/animation/vantor/memory/TransferAllocator.h"
#include "Runtime/animation/vantor/memory/VantorAllocator.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/serialization/transfer/SwappedStreamReadTransfer.h"
#include "Runtime/testsupport/FuzzSupport.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace
{
const size_t kBlockSizes[] = {4, 16, 256};

void MakeInstanceRecords(const vantor::ControllerConstant& constant)
{
    vantor::memory::VantorAllocator heap(kMemTempAlloc);
    vantor::ControllerInput* input = vantor::CreateControllerInput(constant, heap);
    vantor::ControllerMemory* memory = vantor::CreateControllerMemory(constant, heap);
    vantor::ControllerWorkspace* workspace = vantor::CreateControllerWorkspace(constant, heap);
    vantor::FreeControllerWorkspace(workspace, heap);
    vantor::FreeControllerMemory(memory, heap);
    vantor::FreeControllerInput(input, heap);
}

template <typename Record, typename ReadTransfer>
void ReadRecord(MemoryCacherReadBlocks& cacher, size_t length, size_t alignment)
{
    vantor::memory::ChainedAllocator chain(4096);
    vantor::memory::ScopedTransferAllocator scope(&chain);
    Record record;
    ReadTransfer transfer(kNoTransferOptions, kMemTempAlloc);
    transfer.GetCachedReader().Init(&cacher, 0, length);
    record.Transfer(transfer);
    FuzzCheck(transfer.GetCachedReader().HasFailed() || transfer.GetCachedReader().End() <= length);
    if constexpr (std::is_same_v<Record, vantor::ControllerConstant>)
    {
        if (!transfer.GetCachedReader().HasFailed() && vantor::FindControllerConstantFault(record) == nullptr)
            MakeInstanceRecords(record);
    }

    vantor::memory::VantorAllocator heap(kMemTempAlloc);
    vantor::BlobCopyStorage storage;
    Record* copy = vantor::CopyBlob(record, alignment, heap, storage);
    FuzzCheck(copy != nullptr);
    FuzzCheck(vantor::BlobSize(record, alignment) == vantor::memory::AlignUp(storage.size, alignment));
    heap.Deallocate(storage.start);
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
    ReadRecord<vantor::ControllerConstant, StreamReadTransfer>(cacher, bytes.size(), 8);
    ReadRecord<vantor::ControllerConstant, SwappedStreamReadTransfer>(cacher, bytes.size(), 8);
    ReadRecord<vantor::ControllerMemory, StreamReadTransfer>(cacher, bytes.size(),
                                                             vantor::kControllerMemoryAlignment);
    ReadRecord<vantor::ControllerMemory, SwappedStreamReadTransfer>(cacher, bytes.size(),
                                                                    vantor::kControllerMemoryAlignment);
    return 0;
}
